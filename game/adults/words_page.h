#pragma once
// The words page of the grown-ups' window as both editions show it: every dialogue of the page (a
// word's text and the question about its picture, a picture chosen, previewed and taken, an old
// picture put back, a word moved, words and recordings from files, listening, the two settings with
// their undo when a file cannot be written, closing with unsaved changes, the problems told at
// opening), every row's text and mark, and every Russian word of the page. A window only draws what
// it is told and hands each event here, through the small WordsPageView below.
#include "controls.h"
#include "files.h"
#include "voice.h"
#include "voice_recorder.h"
#include "word_book.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vext {

// The page's buttons, in the order both windows lay them out.
enum class WordsAction {
    ChangeText,
    ChoosePicture,
    PutBack,
    Move,
    PutWords,
    Recording,
    RecordingFile,
    Listen,
    Save
};

// A keyboard shortcut without a toolkit: Ctrl with a Latin letter, or a function key alone.
struct Shortcut {
    char letter = 0;       // 'O' for Ctrl+O; 0 for a function key
    int functionKey = 0;   // 2 for F2; 0 with a letter
    std::string_view name; // as the tooltips write it
};

struct WordsButton {
    WordsAction action;
    std::string_view label;
    std::string_view tip; // the tooltip names the shortcut after it: see tooltip()
    Shortcut shortcut;
    bool hearing; // one of the voice's buttons (the Qt window puts them beside the voice's settings)
};
inline constexpr std::array<WordsButton, 9> kWordsButtons = {{
    {WordsAction::ChangeText,
     "Изменить слово…",
     "Написать другое слово (двойной щелчок по слову — то же)",
     {0, 2, "F2"},
     false},
    {WordsAction::ChoosePicture,
     "Картинка из файла…",
     "Сделать картинку слова из фотографии или рисунка (PNG, JPEG, BMP, GIF)",
     {'O', 0, "Ctrl+O"},
     false},
    {WordsAction::PutBack,
     "Прежняя картинка…",
     "Вернуть слову картинку из папки «прежние» папки «subjects»",
     {'B', 0, "Ctrl+B"},
     false},
    {WordsAction::Move,
     "Переставить…",
     "Поставить слово на другой номер; слово с того номера встанет на его место",
     {'M', 0, "Ctrl+M"},
     false},
    {WordsAction::PutWords,
     "Слова из файла…",
     "Вставить слова из текстового файла (по слову в строке), начиная с выбранного номера",
     {'T', 0, "Ctrl+T"},
     false},
    {WordsAction::Recording,
     "Запись голоса…",
     "Записать с микрофона, как взрослый произносит выбранное слово (сохраняется в папку voices)",
     {'R', 0, "Ctrl+R"},
     true},
    {WordsAction::RecordingFile,
     "Голос из файла…",
     "Взять звукозапись WAV как голос выбранного слова (копируется в папку voices)",
     {'G', 0, "Ctrl+G"},
     true},
    {WordsAction::Listen,
     "Послушать",
     "Произнести выбранное слово, как его произнесёт игра",
     {'L', 0, "Ctrl+L"},
     true},
    {WordsAction::Save,
     "Сохранить",
     "Записать список слов и картинки в папку игры",
     {'S', 0, "Ctrl+S"},
     false},
}};
const WordsButton& wordsButton(WordsAction action);
// The button's tip with its shortcut: «Записать … в папку игры (Ctrl+S)».
std::string tooltip(const WordsButton& button);

// The page's other words.
namespace words_page {
inline constexpr std::string_view kTitle = "Быстрое чтение — слова и картинки";
inline constexpr std::string_view kWordsTab = "Слова и картинки";
inline constexpr std::string_view kChildrenTab = "Дети";
inline constexpr std::array<std::string_view, 3> kColumns = {"№", "Слово", "Что не так"};
inline constexpr std::string_view kHint =
    "Выберите слово в списке. Двойной щелчок — изменить слово. Изменения попадут в игру после "
    "«Сохранить»; заменённые картинки остаются в папке «прежние» папки «subjects».";
inline constexpr std::string_view kUnsaved = "Есть несохранённые изменения.";
inline constexpr std::string_view kSayWordsLabel = "Озвучивать слова:";
inline constexpr std::string_view kSayWordsTip = "Когда игра произносит слова раунда, показывая их картинки";
inline constexpr std::string_view kNumberRange = "Номер слова — от 1 до 135.";
// The buttons that answer the picture's preview and the choice of an old picture (beside «Отмена»).
inline constexpr std::string_view kTakePicture = "Взять";
inline constexpr std::string_view kPutBackPicture = "Вернуть";
} // namespace words_page

// What a row's marks are: nothing, a note (a recording, a picture to be saved) or a fault the
// grown-up should mend. Each has one colour, the same in both windows.
enum class RowMark { None, Note, Fault };
Rgb markColour(RowMark mark);
// The colour of «(пустая строка)».
inline constexpr Rgb kEmptyRowColour{128, 128, 128};

struct WordsRow {
    std::string text;  // the word, or «(пустая строка)»
    bool empty = true; // no word: drawn in kEmptyRowColour
    std::string marks; // one line, the marks joined by «; »
    std::string tip;   // the marks one a line, for a tooltip
    RowMark mark = RowMark::None;
};

// The files a grown-up chooses; each window writes its filter from filterOf().
enum class FileKind { Picture, Text, Recording };
struct FileFilter {
    std::string_view name;                 // «Картинки»
    std::vector<std::string_view> endings; // without the dot, lower case
    std::string_view all;                  // «Все файлы»
};
FileFilter filterOf(FileKind kind);
// The user's own folder an open-file dialog first starts in for a kind of file; each window names
// it as its system does, and from then on starts where the last file of that kind was taken.
// Recordings start at home: a voice recorded for a word is no music, and lands wherever the
// recorder or the phone put it.
enum class UserFolder { Pictures, Documents, Home };
UserFolder userFolderOf(FileKind kind);

// How a told text is shown: Info with the information icon, Problem with the warning icon, the same
// in both windows (a refusal or a failed file is something to mend, not a crash).
enum class Tone { Info, Problem };
enum class Answer { Yes, No, Cancel };
// A question and its three answers' labels; Escape or closing the box is Cancel. A question with
// no «no» has two buttons, yes and cancel («Заменить», «Отмена»).
struct Question {
    std::string text;
    std::string yes, no, cancel;
};

// What the page asks of its window. Every call but the four that draw returns only when the
// grown-up has answered.
class WordsPageView {
  public:
    virtual ~WordsPageView() = default;
    // The standard open-file dialog: a full path, or empty when cancelled.
    virtual std::string chooseFile(const std::string& title, FileKind kind) = 0;
    virtual Answer ask(const Question& question) = 0;
    // One line of text; nullopt when cancelled.
    virtual std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                               const std::string& initial) = 0;
    // A word number 1..135; 0 when cancelled.
    virtual int askNumber(const std::string& title, const std::string& prompt, int initial) = 0;
    // The picture as the game will show it, with «Взять» and «Отмена»; true for «Взять».
    virtual bool previewPicture(const std::string& title, const std::string& prompt,
                                const Pixels& preview) = 0;
    // One of the kept pictures (file names in subjects/прежние/); nullopt when cancelled.
    virtual std::optional<std::string> chooseFormerPicture(const std::string& prompt,
                                                           const std::vector<std::string>& names) = 0;
    virtual void tell(const std::string& text, Tone tone) = 0;
    // Drawing: a row (its thumbnail too) or every row with the unsaved state; the selection; the
    // voice label; the two settings as they now are.
    virtual void showRow(int number) = 0;
    virtual void showAll() = 0;
    virtual void selectWord(int number) = 0;
    virtual void showVoice(const std::string& text) = 0;
    virtual void showSayWords(SayWords when) = 0;
    virtual void showWordsReturn(bool on) = 0;
    // A long wait begins (true) or ends: a busy cursor.
    virtual void busy(bool) {}
    // What was done, as the Windows edition's trace notes it («moved», "40 1"), before any box.
    virtual void noted(std::string_view, const std::string&) {}
    // The recording's dialog, modal, until recorder.finished(): drawn from recorder.screen() when it
    // opens and again after each event handed on, its buttons (recorder.press) and the ticks of a
    // timer every recording::kTickMs (recorder.tick, with the clock's milliseconds). Closing it by
    // its frame or Escape is «Отмена».
    virtual void runRecorder(VoiceRecorder& recorder) = 0;
};

class WordsPage {
  public:
    // files is the game folder; tooWide as for WordBook; speech says a word on «Послушать» and
    // plays a recording back; microphone records one.
    WordsPage(Files& files, WiderThanWordBox tooWide, Speech& speech, WordsPageView& view,
              AudioSource& microphone = noMicrophone());

    // Reads the list, the pictures and both settings, and shows them. extraProblem (the children
    // page's) is told with the page's own problems by tellProblemsAtOpening.
    void load(const std::string& extraProblem = {});
    // Says, once and in one box, what the grown-up must know before changing anything: a list or a
    // setting that cannot be read, a folder that cannot be written, a game playing in the folder.
    void tellProblemsAtOpening(bool gameRunning);

    // The line above the pages: where the game's files are.
    std::string folderLine() const;
    const WordsRow& row(int number) const { return rows_.at(static_cast<std::size_t>(number)); }
    const WordBook& book() const { return book_; }
    bool unsaved() const { return book_.unsaved(); }

    // The buttons and the list: selected is the word selected in the list, 0 for none.
    void run(WordsAction action, int selected);
    void changeText(int selected);
    void choosePicture(int selected);
    void putBack(int selected);
    void moveWord(int selected);
    void putWordsFromFile(int selected);
    // «Запись голоса…»: from the microphone; «Голос из файла…»: a WAV file.
    void recordVoice(int selected);
    void chooseRecording(int selected);
    void listen(int selected);
    bool save();
    // The settings as the grown-up changed them: stored at once; on failure told and shown back as
    // the file has them.
    void setSayWords(SayWords when);
    void setWordsReturn(bool on);
    // The computer's voice has answered: its name, empty for none.
    void voiceAnswered(const std::string& name);
    std::string voiceText() const;
    // The window is asked to close: true when it may (saved, or changes given up).
    bool mayClose();

  private:
    int wordToActOn(int selected);
    std::string wordName(int number) const;
    // Shows an operation's outcome; true when done (noted as event first).
    bool report(const Outcome& outcome, std::string_view event, const std::string& detail);
    // A recording's outcome: only the word's own row changes.
    void reportRecording(int number, const Outcome& outcome);
    void makeRow(int number);
    void refreshRows();
    void refreshAll();

    Files& files_;
    WordBook book_;
    Speech& speech_;
    WordsPageView& view_;
    AudioSource& microphone_;
    std::vector<WordsRow> rows_;
    std::string loadProblem_;
    std::optional<std::string> voice_; // the computer's voice once known; empty for none
    int listenTicket_ = 0;
};

} // namespace vext
