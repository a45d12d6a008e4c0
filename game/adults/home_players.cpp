/*
 * Offers each home player who has played in the folder a place in a class that has just come into
 * being. One function words the question, adding the points found in the player's progress file;
 * the other goes through the players, puts the question to the view, asks for a name and hands it
 * to the class list. It stays with a player until the list accepts the name or the grown-up
 * chooses to keep the player beside the class.
 */
#include "home_players.h"

#include "progress.h"
#include "text.h"

namespace vext {

namespace {
// A progress file holds two short numbers; anything longer is not one.
constexpr std::size_t kProgressReadLimit = 4096;
} // namespace

std::string takeInQuestion(Files& files, const Player& player) {
    std::string said = player.name + " (" + player.progressFile + ")";
    const FileRead progress = files.read(player.progressFile, kProgressReadLimit);
    // A progress file that cannot be read, or holds no score, leaves the points out; the question
    // is still asked.
    if (!progress.error)
        if (const ProgressRead read = parseProgress(progress.bytes); read.score)
            said += ": " + text::counted(*read.score, "очко", "очка", "очков");
    const std::string& her = player.possessive;
    return "В этой папке уже играет " + said + ". Взять " + her + " в класс? Тогда " + her +
           " очки, выдержка и история перейдут к ребёнку класса под именем, которое вы напишете. Если "
           "оставить " +
           her + " рядом с классом, " + her + " картинка будет в игре после детей, а успехи останутся в " +
           player.progressFile + ".";
}

void offerHomePlayers(bool hadClass, ClassList& list, Files& files, HomePlayersView& view) {
    if (hadClass || !list.exists()) return;
    for (const Player& player : playersWhoPlayed(files)) {
        const std::string question = takeInQuestion(files, player);
        // Declared outside both loops, so that a refused name, or a trip back to the question,
        // offers the last name typed again and not the player's own.
        std::string typed = player.shownName;
        bool settled = false;
        while (!settled) {
            if (!view.chooseTakeIn(question, home_players::kTakeIn, home_players::kKeepBeside)) {
                view.tell(player.shownName + " остаётся рядом с классом: " + player.possessive +
                              " картинка будет в игре после детей, успехи — в " + player.progressFile + ".",
                          false);
                break;
            }
            for (;;) {
                const std::optional<std::string> name =
                    view.askName("Быстрое чтение — " + player.name + " в классе",
                                 "Под каким именем " + player.name + " будет в классе (до " +
                                     std::to_string(kChildNameLength) + " букв)?",
                                 typed);
                // A blank name counts as a cancel and does not overwrite typed.
                if (!name || cleanName(*name).empty()) break; // back to the question
                typed = *name;
                const Outcome outcome = list.takeIn(player, typed);
                view.tell(outcome.message, !outcome.done());
                if (outcome.done()) {
                    settled = true;
                    break;
                }
            }
        }
    }
}

} // namespace vext
