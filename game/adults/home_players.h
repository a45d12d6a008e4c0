#pragma once
// The girl and the boy when a class is made in their folder. A class takes the place of their two
// pictures on the start screen, so the grown-up who makes it is asked, for each of them who has
// played here, whether to take them into the class under a name typed (their progress, pace,
// history and report move to that child's files) or to keep them beside it (nothing moves: they
// stay in the class grid after the children and play into their own files). Every word of that
// dialogue is here; the «Дети» page (children_presenter.h) draws it through HomePlayersView.
#include "class_list.h"
#include "files.h"
#include "players.h"

#include <optional>
#include <string>
#include <string_view>

namespace vext {

namespace home_players {
inline constexpr std::string_view kTakeIn = "Взять в класс…";
inline constexpr std::string_view kKeepBeside = "Оставить рядом";
} // namespace home_players

class HomePlayersView {
  public:
    virtual ~HomePlayersView() = default;
    // A question with two answers, take and keep; true for take. Keep is the default (Enter), and a
    // box closed without an answer keeps too: nothing is moved that the grown-up did not ask for.
    virtual bool chooseTakeIn(const std::string& question, std::string_view take, std::string_view keep) = 0;
    // One line of text offered as typed; nothing when cancelled.
    virtual std::optional<std::string> askName(const std::string& title, const std::string& prompt,
                                               const std::string& typed) = 0;
    // A message; problem: a warning.
    virtual void tell(const std::string& message, bool problem) = 0;
};

// The question for one home player: who it is, how far they got, and what each answer does.
std::string takeInQuestion(Files& files, const Player& player);

// Called by the «Дети» page after it put children in (one added, or a file's names); hadClass is
// whether the list had a child before. When that change made the class, each home player who has
// played in the folder is offered in turn, once. A name refused is said and asked again with the
// name typed; cancelling the name goes back to the question.
void offerHomePlayers(bool hadClass, ClassList& list, Files& files, HomePlayersView& view);

} // namespace vext
