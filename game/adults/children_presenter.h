#pragma once
// The «Дети» page of the grown-ups' window as both editions show it: every dialogue of the page (a
// child added, renamed, given another picture, taken off the list into «класс/прежние», the names of
// a teacher's file put in with its one message, and the girl and the boy offered for the class it
// made), every Russian word of the page, its buttons with their tips and keys, and which of them work
// when. A window only draws what it is told and hands each event here, through ChildrenPageView.
//
// Named apart from the two editions' own children_page.h, which include this by its bare name.
#include "class_list.h"
#include "files.h"
#include "words_page.h" // FileKind, FileFilter, Tone

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vext {

// The page's buttons, in the order both windows lay them out.
enum class ChildrenAction { Add, Rename, Picture, Remove, PutNames };

// A key of the page without a toolkit: Ctrl with a Latin letter, or Delete alone (letter 0).
struct ChildrenKey {
    char letter = 0;
    std::string_view name; // as the tooltips write it
};

struct ChildrenButton {
    ChildrenAction action;
    std::string_view label;
    std::string_view tip; // the tooltip names the key after it: see tooltip()
    ChildrenKey key;
};
inline constexpr std::array<ChildrenButton, 5> kChildrenButtons = {{
    {ChildrenAction::Add, "Добавить…", "Добавить ребёнка в класс", {'N', "Ctrl+N"}},
    {ChildrenAction::Rename,
     "Переименовать…",
     "Изменить имя; файлы успехов переименуются вместе с ним (двойной щелчок по имени — то же)",
     {'R', "Ctrl+R"}},
    {ChildrenAction::Picture, "Другая картинка…", "Выбрать ребёнку другую картинку", {'K', "Ctrl+K"}},
    {ChildrenAction::Remove,
     "Убрать из класса…",
     "Убрать ребёнка из списка; его успехи и история переносятся в папку «прежние» папки «класс»",
     {0, "Del"}},
    {ChildrenAction::PutNames,
     "Имена из файла…",
     "Добавить имена из текстового файла: по имени в строке, UTF-8 или Windows-1251; из таблицы — "
     "первый столбец",
     {'L', "Ctrl+L"}},
}};
const ChildrenButton& childrenButton(ChildrenAction action);
// The button's tip with its key: «Добавить ребёнка в класс (Ctrl+N)».
std::string tooltip(const ChildrenButton& button);

// The page's other words.
namespace children_page {
inline constexpr std::string_view kTitle = "Быстрое чтение — дети"; // the title of the page's boxes
inline constexpr std::string_view kHint =
    "Когда в списке есть дети, игра показывает их вместо девочки и мальчика: каждый выбирает свою "
    "картинку. Девочка и мальчик, которые уже играли, остаются после детей, если их не взяли в класс. "
    "Изменения записываются сразу; убранный ребёнок переносится в папку «прежние» папки «класс» "
    "со всеми успехами. Имена остаются на этом компьютере.";
// The button that takes the picture chosen (beside «Отмена»).
inline constexpr std::string_view kTakePicture = "Взять";
// Said instead of a change that moves a child's files (a new name, a child taken out, the girl and
// the boy taken into the class being made) while a game plays in the folder.
inline constexpr std::string_view kChildWhileGameRuns =
    "Сейчас в этой папке идёт игра, и она записывает успехи детей под их именами. Закройте игру, а "
    "потом переименуйте или уберите ребёнка.";
inline constexpr std::string_view kClassWhileGameRuns =
    "Сейчас в этой папке идёт игра. Закройте её, а потом создавайте класс: девочку и мальчика, которые "
    "здесь играли, можно взять в класс только вместе со всеми их успехами.";
// A child knows their picture at this size (design pixels) in the list and in the choice.
inline constexpr int kThumbnail = 64;
} // namespace children_page

// A row of the list: the child's name and the number of their picture (ClassList::picture).
struct ChildRow {
    std::string name;
    int picture = 0;
};

// What the page asks of its window. Every call but the four that draw returns only when the
// grown-up has answered.
class ChildrenPageView {
  public:
    virtual ~ChildrenPageView() = default;
    // The standard open-file dialog, started where files of kind are looked for, showing filter; a
    // full path, or empty when cancelled.
    virtual std::string chooseFile(const std::string& title, FileKind kind, const FileFilter& filter) = 0;
    // A question with two answers; true for the first, the one that changes something. Enter,
    // Escape and closing the box answer the second: nothing is done that was not asked for.
    virtual bool choose(const std::string& question, std::string_view change, std::string_view keep) = 0;
    // One line of text offered as initial; nullopt when cancelled.
    virtual std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                               const std::string& initial) = 0;
    // One of the pictures offered (their numbers, each drawn from ClassList::picture), current chosen
    // at first when offered; 0 when cancelled.
    virtual int choosePicture(const std::string& title, const std::string& prompt,
                              const std::vector<int>& offered, int current) = 0;
    virtual void tell(const std::string& text, Tone tone) = 0;
    // Drawing: every row with the line under the list; one child selected (by name; none when
    // empty); whether a button works.
    virtual void showChildren(const std::vector<ChildRow>& rows, const std::string& countLine) = 0;
    virtual void selectChild(const std::string& name) = 0;
    virtual void enable(ChildrenAction action, bool on) = 0;
    // What was done, as the Windows edition's trace notes it («child-added», "Tim"), before any box.
    virtual void noted(std::string_view, const std::string&) {}
};

class ChildrenPresenter {
  public:
    // files is the game folder.
    ChildrenPresenter(Files& files, ChildrenPageView& view);

    // Reads the class list and shows it, the first child selected; empty when read, otherwise the
    // message to tell once the window is up.
    std::string load();

    const ClassList& classList() const { return list_; }
    const std::vector<ChildRow>& rows() const { return rows_; }
    Pixels picture(int number) const { return list_.picture(number); }

    // The buttons, the keys and a double click (Rename); selected is the name selected in the list,
    // empty for none.
    void run(ChildrenAction action, const std::string& selected);
    void addChild();
    void renameChild(const std::string& selected);
    void changePicture(const std::string& selected);
    void removeChild(const std::string& selected);
    void putNamesFromFile(const std::string& selected);

    // The pictures a child may take: their own and those no other child has, in order.
    std::vector<int> picturesFor(const std::string& name) const;

  private:
    // The selected child, or said that one must be chosen first (empty then).
    std::string childToActOn(const std::string& selected);
    // Shows an operation's outcome (noted as event first when done); true when done.
    bool report(const Outcome& outcome, std::string_view event, const std::string& detail);
    // The rows, the count line and the buttons as the list now is, and name selected (or the first).
    void refresh(const std::string& name);
    // After children were put in: when that made the class, the girl and the boy who have played
    // here are offered for it (home_players.h).
    void offerHomePlayers(bool hadClass);
    // Said and true when a game plays in the folder and the change must wait for it to end.
    bool classWaitsForTheGame();
    bool childWaitsForTheGame();

    Files& files_;
    ClassList list_;
    ChildrenPageView& view_;
    std::vector<ChildRow> rows_;
};

} // namespace vext
