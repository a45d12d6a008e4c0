#pragma once
// The grown-ups' window for the game's words and pictures («Быстрое чтение — слова и картинки»):
// the list in its four groups with thumbnails and marks, and buttons that hand every change to the
// core's WordBook. Nothing here decides a rule; the window shows, asks and passes answers on.
#include "voice.h"
#include "word_book.h"
#include "word_return_setting.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vext {

class ChildrenPage;
class SoundBank;
class SystemVoice;
class WindowSpeech;

// The width of a word in the game's font at the size and boldness of a control, in design pixels:
// what the core compares with the level-one word box.
int measureInGameFont(std::string_view utf8, const form::Font& font);

// The picture made from a chosen file, shown as the game will show it, before it is taken.
class PicturePreview : public QDialog {
    Q_OBJECT
  public:
    PicturePreview(const Pixels& picture, const QString& word, const QString& file, QWidget* parent);
};

class WordsWindow : public QWidget {
    Q_OBJECT
  public:
    enum class Action { ChangeText, ChoosePicture, PutBack, Move, PutWords, Save, Recording, Listen };

    // files is the game folder. Its read() is called from several threads at once while the
    // thumbnails are made (DiskFiles keeps no state between calls).
    explicit WordsWindow(Files& files, QWidget* parent = nullptr);
    ~WordsWindow() override;

    // Reads the list and the pictures and fills the window (before it is shown).
    void load();
    // Says, once and in one box, what the grown-up must know before changing anything: a list that
    // cannot be read, a folder that cannot be written. Call once the window is on the screen.
    void tellProblemsAtOpening(bool gameRunning = false);

    // Asks for a file to open: title, a filter as QFileDialog takes it; empty when none was chosen.
    // The standard open-file dialog; tests put their own answer in its place.
    using ChooseFile = std::function<QString(const QString& title, const QString& filter)>;
    void setChooseFile(ChooseFile choose);

    // The word selected in the list (1..135), 0 when none (or a group's title) is.
    int selectedWord() const;
    void selectWord(int number);

    // The actions, as the buttons and the list's menu run them, on the selected word.
    void changeText();
    void choosePicture();
    void putBackPicture();
    void moveWord();
    void putWordsFromFile();
    bool save();
    // Hearing the words: a WAV file as the selected word's recording (taken at once), the selected
    // word said as the game would say it, and when the game says the words (stored at once).
    void chooseRecording();
    void listen();
    void setSayWords(SayWords when);
    void setWordsReturn(bool on);

    // For tests.
    const WordBook& book() const { return book_; }
    QTreeWidget* list() const { return list_; }
    QComboBox* sayWordsChoice() const { return sayWords_; }
    QCheckBox* wordsReturnChoice() const { return wordsReturn_; }
    // What the window says of the voice the game will use.
    QString voiceText() const;
    QPushButton* button(Action action) const;
    // The «Дети» page, and the pages' tabs (the words are the first page, the children the second).
    ChildrenPage* children() const { return children_; }
    QTabWidget* pages() const { return pages_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refresh();
    void updateItem(int number);
    void makeThumbnails(int first, int last);
    // Shows the outcome of an operation: its message when there is one, a warning when refused.
    void report(const Outcome& outcome);
    void say(const std::string& text, bool problem);
    // The selected word, or a box asking to choose one first (0 then).
    int wordToActOn();
    void showVoice();

    Files& files_;
    WordBook book_;
    QTreeWidget* list_ = nullptr;
    std::map<Action, QPushButton*> buttons_;
    std::map<int, QTreeWidgetItem*> items_; // word number → its row
    ChooseFile chooseFile_;
    ChildrenPage* children_ = nullptr;
    QTabWidget* pages_ = nullptr;
    SoundBank* sounds_ = nullptr;
    SystemVoice* voice_ = nullptr;
    WindowSpeech* speech_ = nullptr;
    QComboBox* sayWords_ = nullptr;
    QCheckBox* wordsReturn_ = nullptr;
    QLabel* voiceLabel_ = nullptr;
    int listenTicket_ = 0;
    std::string loadProblem_;
    int thumbnailRound_ = 0;       // counts the times all thumbnails were begun anew
    bool thumbnailsBelow_ = false; // the thumbnails below the first frame are still to be made
};

} // namespace vext
