#pragma once
// The grown-ups' window for the game's words and pictures («Быстрое чтение — слова и картинки»):
// the list in its four groups with thumbnails and marks, and buttons made from the core's
// descriptions. The core's WordsPage holds every dialogue and word of the page; this window draws
// what it is told, asks what it is asked, and hands every event on.
#include "form.h"
#include "start_folders.h"
#include "words_page.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vext {

class ChildrenPage;
class Microphone;
class Sounds;
class SystemVoice;
class WindowSpeech;

// The width of a word in the game's font at the size and boldness of a control, in design pixels:
// what the core compares with the level-one word box.
int measureInGameFont(std::string_view utf8, const form::Font& font);

// The picture made from a chosen file, shown as the game will show it, before it is taken.
class PicturePreview : public QDialog {
    Q_OBJECT
  public:
    PicturePreview(const Pixels& picture, const QString& title, const QString& prompt, QWidget* parent);
};

class WordsWindow : public QWidget, private WordsPageView {
    Q_OBJECT
  public:
    // files is the game folder. Its read() is called from several threads at once while the
    // thumbnails are made (DiskFiles keeps no state between calls).
    explicit WordsWindow(Files& files, QWidget* parent = nullptr);
    ~WordsWindow() override;

    // Reads the list and the pictures and fills the window (before it is shown).
    void load();
    // Says, once and in one box, what the grown-up must know before changing anything. Call once
    // the window is on the screen.
    void tellProblemsAtOpening(bool gameRunning = false);

    // Asks for a file to open: title, a filter as QFileDialog takes it and the folder to start in;
    // empty when none was chosen. The standard open-file dialog; tests put their own answer in its
    // place.
    using ChooseFile =
        std::function<QString(const QString& title, const QString& filter, const QString& folder)>;
    void setChooseFile(ChooseFile choose);
    // The microphone «Запись голоса…» records from: the default input (Qt Multimedia), or source
    // (a test's) when not null.
    void setMicrophone(AudioSource* source);

    // The word selected in the list (1..135), 0 when none (or a group's title) is.
    int selectedWord() const;
    void selectWord(int number) override;

    // For tests.
    const WordsPage& page() const { return *page_; }
    const WordBook& book() const { return page_->book(); }
    QTreeWidget* list() const { return list_; }
    QComboBox* sayWordsChoice() const { return sayWords_; }
    QCheckBox* wordsReturnChoice() const { return wordsReturn_; }
    QLabel* voiceLabel() const { return voiceLabel_; }
    QLabel* folderLabel() const { return folder_; }
    QLabel* statusLabel() const { return status_; }
    QPushButton* button(WordsAction action) const { return buttons_.at(action); }
    // The «Дети» page, and the pages' tabs (the words are the first page, the children the second).
    ChildrenPage* children() const { return children_; }
    QTabWidget* pages() const { return pages_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What the page asks of the window.
    std::string chooseFile(const std::string& title, FileKind kind) override;
    Answer ask(const Question& question) override;
    std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override;
    int askNumber(const std::string& title, const std::string& prompt, int initial) override;
    bool previewPicture(const std::string& title, const std::string& prompt, const Pixels& preview) override;
    std::optional<std::string> chooseFormerPicture(const std::string& prompt,
                                                   const std::vector<std::string>& names) override;
    void tell(const std::string& text, Tone tone) override;
    void showRow(int number) override;
    void showAll() override;
    void showVoice(const std::string& text) override;
    void showSayWords(SayWords when) override;
    void showWordsReturn(bool on) override;
    void busy(bool on) override;
    void runRecorder(VoiceRecorder& recorder) override;

    // The size the window opens at on a screen that has room for it.
    static constexpr QSize kLargest{1100, 760};
    // No larger than the screen's free area, its frame included, and within it.
    void fitOnScreen();
    void updateItem(int number);
    void makeThumbnails(int first, int last);

    Files& files_;
    QTreeWidget* list_ = nullptr;
    std::map<WordsAction, QPushButton*> buttons_;
    std::map<int, QTreeWidgetItem*> items_; // word number → its row
    ChooseFile chooseFile_;
    StartFolders startFolders_;
    ChildrenPage* children_ = nullptr;
    QTabWidget* pages_ = nullptr;
    Sounds* sounds_ = nullptr;
    SystemVoice* voice_ = nullptr;
    WindowSpeech* speech_ = nullptr;
    std::unique_ptr<Microphone> microphone_;
    QComboBox* sayWords_ = nullptr;
    QCheckBox* wordsReturn_ = nullptr;
    QLabel* voiceLabel_ = nullptr;
    QLabel* folder_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<WordsPage> page_;
    bool framed_ = false;          // the window manager's frame is known since the window was shown
    bool loading_ = false;         // the rows are drawn at load, their thumbnails in two rounds
    int thumbnailRound_ = 0;       // counts the times all thumbnails were begun anew
    bool thumbnailsBelow_ = false; // the thumbnails below the first frame are still to be made
};

} // namespace vext
