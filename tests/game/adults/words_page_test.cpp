// The words page's dialogues on a window that only records what it was asked and answers from a
// script: what is asked in what order, what is told and how, what the rows say, and the files after.
#include "reasons.h"
#include "words_page.h"

#include "disk_files.h"
#include "fake_microphone.h"
#include "fake_speech.h"
#include "forwarding_files.h"
#include "game_picture.h"
#include "picture_maker.h"
#include "scripted_answers.h"
#include "temp_folder.h"
#include "text.h"
#include "wav_fixture.h"
#include "word_return_setting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>

namespace {

using namespace vext;
using vext::test::FakeSpeech;
using vext::test::readBytes;
using vext::test::TempFolder;
using vext::test::writeBytes;
namespace fs = std::filesystem;

// Names in these tests are UTF-8 strings; they go through the conversion of DiskFiles itself, so a
// Cyrillic file made by a test gets the name the page will look for.
fs::path u8(const std::string& s) {
    return DiskFiles::fromUtf8(s);
}

// A window that answers from queues and writes down every call, one line each: "ask: …",
// "tell problem: …", "choose file 0: …" and so on. An answer the script lacks cancels.
class RecordingView final : public WordsPageView {
  public:
    // One queue for each kind of question. The script therefore fixes the order within a kind,
    // while the order between kinds can be seen only in calls.
    std::deque<std::string> files;
    std::deque<Answer> answers;
    // A scripted nullopt is a text box given up, while an empty string is an empty text accepted.
    // The page treats them differently: the first leaves the word, the second makes the row an
    // empty line.
    std::deque<std::optional<std::string>> texts;
    // Word numbers start at 1, so 0 is free to mean that the box was given up.
    std::deque<int> numbers;
    std::deque<bool> previews;
    std::deque<std::optional<std::string>> formerChoices;

    // The full record in order of asking. Boxes told are written both here and in told, which
    // keeps the tone as a value for exact comparison.
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, Tone>> told;
    std::vector<std::string> notes; // "moved 40 1"
    std::vector<std::string> formerOffered;
    // selected stays 0 until the page selects a word, which is how a test sees that nothing was
    // selected.
    int selected = 0, rowsShown = 0, allShown = 0;
    // Empty until the page shows the setting, so a setting that was not shown differs from one
    // shown with its first value.
    std::optional<SayWords> sayWords;
    std::optional<bool> wordsReturn;
    std::string voice;

    std::string chooseFile(const std::string& title, FileKind kind) override {
        // The kind is written as the number of its enumerator, so the expected lines depend on the
        // order in FileKind.
        calls.push_back("choose file " + std::to_string(static_cast<int>(kind)) + ": " + title);
        return take(files, std::string());
    }
    Answer ask(const Question& q) override {
        // The three button labels stay in their places even when one is empty: a question without
        // a second button reads "[Заменить||Отмена]".
        calls.push_back("ask: " + q.text + " [" + q.yes + "|" + q.no + "|" + q.cancel + "]");
        return take(answers, Answer::Cancel);
    }
    std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override {
        calls.push_back("text: " + title + " | " + prompt + " | " + initial);
        return take(texts, std::optional<std::string>());
    }
    int askNumber(const std::string& title, const std::string& prompt, int initial) override {
        calls.push_back("number: " + title + " | " + prompt + " | " + std::to_string(initial));
        return take(numbers, 0);
    }
    bool previewPicture(const std::string& title, const std::string& prompt, const Pixels& preview) override {
        // Only the size of the picture is recorded, which is enough to see that the page previews
        // the picture it made and not the file's own size.
        calls.push_back("preview " + std::to_string(preview.width) + "x" + std::to_string(preview.height) +
                        ": " + title + " | " + prompt);
        return take(previews, false);
    }
    std::optional<std::string> chooseFormerPicture(const std::string& prompt,
                                                   const std::vector<std::string>& names) override {
        calls.push_back("former: " + prompt);
        formerOffered = names;
        return take(formerChoices, std::optional<std::string>());
    }
    void tell(const std::string& text, Tone tone) override {
        calls.push_back(std::string(tone == Tone::Problem ? "tell problem: " : "tell info: ") + text);
        told.emplace_back(text, tone);
    }
    // The row's number is dropped; tests ask only how often a row was redrawn.
    void showRow(int) override { ++rowsShown; }
    void showAll() override { ++allShown; }
    void selectWord(int number) override { selected = number; }
    void showVoice(const std::string& text) override { voice = text; }
    void showSayWords(SayWords when) override { sayWords = when; }
    void showWordsReturn(bool on) override { wordsReturn = on; }
    void noted(std::string_view event, const std::string& detail) override {
        // The space is added only before a detail. A word changed to an empty line still ends in a
        // space, "text-changed 2 ", because there the detail itself is "2 " with nothing after the
        // number.
        notes.push_back(std::string(event) + (detail.empty() ? "" : " " + detail));
    }
    // What a grown-up does in the recording's dialog; none: an unscripted dialog, given up.
    std::function<void(VoiceRecorder&)> recorder;
    // Runs the dialog to its end before returning, as a modal window would: the script presses the
    // buttons and the page then reads the outcome from the same dialog.
    void runRecorder(VoiceRecorder& dialog) override {
        calls.push_back("recorder: " + dialog.screen().title);
        // Calling an empty std::function would throw. The failure is recorded instead, and Cancel
        // is pressed so that the page gets a finished dialog and the test can go on.
        if (!recorder) {
            ADD_FAILURE() << "unscripted: " << calls.back();
            return dialog.press(RecorderButton::Cancel);
        }
        recorder(dialog);
    }

    // Every call so far starting with prefix.
    std::vector<std::string> callsOf(std::string_view prefix) const {
        // rfind with position 0 can match only at the start of the line, so the prefix is not
        // found in the middle of a title or prompt.
        std::vector<std::string> found;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) found.push_back(c);
        return found;
    }
    // Asked after an action to prove that each scripted answer was called for: one left in its
    // queue means a question that did not come. The recorder script is not counted here.
    bool allAnswered() const {
        return files.empty() && answers.empty() && texts.empty() && numbers.empty() && previews.empty() &&
               formerChoices.empty();
    }

  private:
    // Each caller passes as none what giving up means for its kind: an empty path, Answer::Cancel,
    // nullopt, 0 or false.
    template <class T> T take(std::deque<T>& queue, T none) {
        return test::takeScripted(queue, std::move(none), calls);
    }
};

// A game folder whose writes fail, for the settings' undo and a folder that cannot be written.
class ClosedFiles final : public vext::test::ForwardingFiles {
  public:
    using ForwardingFiles::ForwardingFiles;
    // Only the calls that change the folder, or ask whether it can be changed, are refused. The
    // rest keeps the base's behaviour, so a page on such a folder still reads its words and
    // settings.
    std::error_code replace(const std::string&, std::string_view) override { return closed(); }
    std::error_code move(const std::string&, const std::string&) override { return closed(); }
    std::error_code makeFolder(const std::string&) override { return closed(); }
    std::error_code checkWritable(const std::string&) override { return closed(); }

  private:
    // One error for the four calls, an ordinary std::error_code, so the page meets the refusal as
    // a returned value and not as an exception.
    static std::error_code closed() { return std::make_error_code(std::errc::read_only_file_system); }
};

// Five words: кот (a picture), дом (a picture and a recording), сок (no picture), мёд (a picture and
// a recording that is no sound), then an empty line.
class WordsPageTest : public ::testing::Test {
  protected:
    // disk_ is built from dir_'s path, so dir_ has to be declared before it: members are
    // initialised in the order of declaration, not in the order written here.
    WordsPageTest() : disk_(dir_.path()) {
        fs::create_directories(dir_.path() / "subjects");
        fs::create_directories(dir_.path() / "voices");
        std::string list;
        // The list is stored in code page 1251 with CRLF line ends, one word a line. The result of
        // the conversion is used without a check because these Cyrillic letters are all in that
        // page.
        for (const char* w : {"кот", "дом", "сок", "мёд"}) list += *text::toCp1251(w) + "\r\n";
        writeBytes(dir_.path() / "Word116.str", list);
        // сок is left out on purpose: it is the word whose row shows the fault of a missing
        // picture.
        for (const char* w : {"кот", "дом", "мёд"})
            writeBytes(dir_.path() / "subjects" / u8(std::string(w) + ".bmp"),
                       encodeBmp555(vext::test::solid(200, 200, 40, 90, 200)));
        writeBytes(dir_.path() / "voices" / u8("дом.wav"), vext::test::wav());
        // The file exists and starts like a WAV but has no sound in it, so the word has a
        // recording by name and none that can be played.
        writeBytes(dir_.path() / "voices" / u8("мёд.wav"), "RIFF....WAVEjunk");
    }

    // A page on the folder (or on another view of it), loaded.
    std::unique_ptr<WordsPage> open(Files& files) {
        // The page goes on using the fixture's own speech_, view_ and microphone_. Tests rely on
        // it when they assign a new value to one of these after opening: the object stays the same
        // and the page sees its new contents.
        auto page = std::make_unique<WordsPage>(files, WiderThanWordBox{}, speech_, view_, microphone_);
        page->load();
        return page;
    }
    std::unique_ptr<WordsPage> open() { return open(disk_); }
    // Reads the bytes from the disk without asking the page, so a comparison shows what was really
    // stored and not what the page holds unsaved.
    std::string file(const std::string& name) const { return readBytes(dir_.path() / u8(name)); }
    // The path as DiskFiles writes it, so that it can be compared with the text of the page's
    // messages.
    std::string pathOf(const std::string& name) const { return disk_.path(name); }

    // Has to stay the first member: disk_ is made from its path, and members are destroyed in
    // reverse order, so the folder outlives what works on it.
    TempFolder dir_;
    DiskFiles disk_;
    FakeSpeech speech_;
    RecordingView view_;
    // Hears a word said after half a second.
    vext::test::FakeMicrophone microphone_{16000, vext::test::quietLoudQuiet(16000, 500, 500, 3000)};
};

TEST_F(WordsPageTest, EachRowSaysItsMarksAndARecordingIsANoteNotAFault) {
    // Gives сок a recording besides its missing picture, so that one row has a fault and a note
    // together. The fault decides the mark: row 3 is still expected to be a Fault.
    writeBytes(dir_.path() / "voices" / u8("сок.wav"), vext::test::wav());
    const auto page = open();
    struct Case {
        int number;
        std::string text;
        std::string marksContain;
        RowMark mark;
    } cases[] = {
        {1, "кот", "", RowMark::None},
        {2, "дом", "есть запись голоса", RowMark::Note},
        {3, "сок", "нет картинки", RowMark::Fault},
        {4, "мёд", "запись", RowMark::Fault}, // a recording the game passes over
        {5, "(пустая строка)", "", RowMark::None},
    };
    for (const Case& c : cases) {
        const WordsRow& row = page->row(c.number);
        EXPECT_EQ(row.text, c.text);
        // An empty line has a placeholder as its text, so the flag, and not an empty string, tells
        // it from a word.
        EXPECT_EQ(row.empty, c.number == 5);
        EXPECT_EQ(row.mark, c.mark) << c.text << ": " << row.marks;
        if (c.marksContain.empty())
            EXPECT_EQ(row.marks, "") << c.text;
        else
            EXPECT_NE(row.marks.find(c.marksContain), std::string::npos) << c.text << ": " << row.marks;
    }
    EXPECT_NE(markColour(RowMark::Note), markColour(RowMark::Fault));

    // A fault and a note (сок has a recording): one line in the list, one a line in the tip.
    EXPECT_NE(page->row(3).marks.find("; есть запись голоса"), std::string::npos) << page->row(3).marks;
    // The list's marks join the parts with "; " and the tip puts them on lines of their own. Both
    // are checked, since a tip made by copying the marks would pass a test for the words alone.
    EXPECT_NE(page->row(3).tip.find('\n'), std::string::npos);
    EXPECT_EQ(page->row(3).tip.find("; "), std::string::npos);
}

TEST_F(WordsPageTest, ChangingATextAsksAboutAPictureTheNewWordHasAndEachAnswerDoesWhatItSays) {
    // бык's picture is there, and no word has it.
    writeBytes(dir_.path() / "subjects" / u8("бык.bmp"), encodeBmp555(vext::test::solid(200, 200, 0, 0, 0)));
    struct Case {
        std::optional<std::string> typed;
        std::optional<Answer> answer; // the picture question, when it comes
        std::string textAfter;
        bool unsavedAfter;
        std::string note;
    } cases[] = {
        {std::nullopt, std::nullopt, "дом", false, ""},                      // the text box cancelled
        {"  сокол \t", std::nullopt, "сокол", true, "text-changed 2 сокол"}, // blanks typed by chance
        {"", std::nullopt, "(пустая строка)", true, "text-changed 2 "},
        {"бык", Answer::Cancel, "дом", false, ""},
        {"бык", Answer::Yes, "бык", true, "text-changed 2 бык"},
        {"бык", Answer::No, "бык", true, "text-changed 2 бык"},
    };
    // Nothing is saved in this loop, so each new page reads дом again as word 2. The view is
    // emptied before the page opens, which makes the text box the first entry in calls.
    for (const Case& c : cases) {
        view_ = RecordingView{};
        const auto page = open();
        view_.texts = {c.typed};
        if (c.answer) view_.answers = {*c.answer};
        page->changeText(2);
        // With an answer scripted, an empty queue also proves that the question about the picture
        // came.
        EXPECT_TRUE(view_.allAnswered()) << c.textAfter;
        EXPECT_EQ(view_.calls.front(), "text: Быстрое чтение — слово номер 2 | Слово номер 2 (пусто — строка "
                                       "без слова): | дом");
        if (c.answer) {
            // Stops the test here when the question did not come, because calls[1] below would
            // then be out of range. calls[0] is the text box.
            ASSERT_EQ(view_.callsOf("ask: ").size(), 1u);
            EXPECT_NE(view_.calls[1].find("«бык»"), std::string::npos) << view_.calls[1];
            EXPECT_NE(view_.calls[1].find("[Да|Нет|Отмена]"), std::string::npos) << view_.calls[1];
        }
        // Yes and No end in the same text, the same unsaved state and the same note; Cancel leaves
        // дом and writes no note.
        EXPECT_EQ(page->row(2).text, c.textAfter);
        EXPECT_EQ(page->unsaved(), c.unsavedAfter) << c.textAfter;
        EXPECT_EQ(view_.notes,
                  c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note});
        EXPECT_TRUE(view_.callsOf("tell problem").empty());
    }
}

TEST_F(WordsPageTest, APictureIsPreviewedBeforeItIsTakenAndAFileThatIsNoPictureIsNamed) {
    const std::string png = pathOf("с телефона.png");
    // Twice as wide as high, so that the preview's 200x200 can only come from fitting the picture
    // and not from passing it on as it is.
    writeBytes(dir_.path() / u8("с телефона.png"), vext::test::pngOf(vext::test::solid(300, 150, 200, 0, 0)));
    // Ends like a picture but holds text, so the refusal must come from the contents and not from
    // the name.
    writeBytes(dir_.path() / u8("список.png"), "кот\r\nдом\r\n");
    struct Case {
        std::string chosen;          // empty: the file dialog cancelled
        std::optional<bool> take;    // the preview's answer, when it comes
        std::string problemContains; // the one box, when the file is refused
        RowMark markAfter;
    } cases[] = {
        {"", std::nullopt, "", RowMark::Fault},
        {pathOf("список.png"), std::nullopt, pathOf("список.png"), RowMark::Fault},
        {png, false, "", RowMark::Fault},
        {png, true, "", RowMark::Note}, // a new picture to be saved: a note
    };
    for (const Case& c : cases) {
        view_ = RecordingView{};
        const auto page = open();
        // An empty path is still one scripted answer: the file dialog was opened and cancelled,
        // and allAnswered can tell that it was.
        view_.files = {c.chosen};
        if (c.take) view_.previews = {*c.take};
        // Word 3 is сок, which has no picture at first. The mark therefore stays a Fault whenever
        // the new picture is not taken.
        page->choosePicture(3);
        EXPECT_TRUE(view_.allAnswered()) << c.chosen;
        EXPECT_EQ(view_.calls.front(), "choose file 0: Быстрое чтение — картинка для слова «сок»");
        if (c.take) {
            // at(0) throws when no preview was shown, which fails the test with a message instead
            // of reading past the end.
            const std::string preview = view_.callsOf("preview").at(0);
            EXPECT_EQ(preview.rfind("preview 200x200: ", 0), 0u) << preview;
            EXPECT_NE(preview.find(png), std::string::npos) << preview;
        }
        if (!c.problemContains.empty()) {
            ASSERT_EQ(view_.told.size(), 1u);
            EXPECT_EQ(view_.told[0].second, Tone::Problem);
            EXPECT_NE(view_.told[0].first.find(c.problemContains), std::string::npos) << view_.told[0].first;
        }
        EXPECT_EQ(page->row(3).mark, c.markAfter) << c.chosen << ": " << page->row(3).marks;
        // Only an accepted preview changes anything. A cancelled dialog, a refused file and a
        // preview turned down leave the page without unsaved changes and without a note.
        EXPECT_EQ(page->unsaved(), c.take.value_or(false));
        EXPECT_EQ(view_.notes.size(), c.take.value_or(false) ? 1u : 0u);
    }
}

TEST_F(WordsPageTest, AnOldPictureIsPutBackFromTheFolderItWasKeptIn) {
    auto page = open();
    // With no former pictures the page must stop after telling so, as a plain message and not as a
    // problem.
    view_.previews = {}; // nothing kept yet: said, and nothing asked
    page->putBack(1);
    ASSERT_EQ(view_.told.size(), 1u);
    EXPECT_EQ(view_.told[0],
              std::make_pair("В папке " + pathOf("subjects/прежние") + " нет прежних картинок.", Tone::Info));

    // кот's picture replaced and saved: the old one is kept, and comes back.
    const std::string before = file("subjects/кот.bmp");
    writeBytes(dir_.path() / "red.png", vext::test::pngOf(vext::test::solid(200, 200, 250, 0, 0)));
    view_.files = {pathOf("red.png")};
    view_.previews = {true};
    page->choosePicture(1);
    view_.answers = {Answer::Yes}; // closing asks: save
    // Answering Yes makes mayClose do the saving itself. It must succeed, since the old picture is
    // put into the folder of former ones by this save.
    ASSERT_TRUE(page->mayClose());
    EXPECT_NE(file("subjects/кот.bmp"), before);

    // A new page, so what it offers comes from the folder on the disk and not from the memory of
    // the page that replaced the picture.
    page = open();
    view_.formerChoices = {"кот.bmp"};
    page->putBack(1);
    EXPECT_EQ(view_.formerOffered, std::vector<std::string>{"кот.bmp"});
    // The first putBack asked nothing, so the question at place 0 belongs to this one.
    EXPECT_NE(view_.callsOf("former: ").at(0).find("«кот»"), std::string::npos);
    EXPECT_EQ(view_.notes.back(), "put-back 1");
    // Putting back changes only the page until it is saved; the file is compared after the save
    // for that reason.
    ASSERT_TRUE(page->save());
    EXPECT_EQ(file("subjects/кот.bmp"), before);
}

TEST_F(WordsPageTest, MovingSelectsTheWordWhereItWentAndWordsFromAFileStartAfterTheLast) {
    const auto page = open();
    struct Case {
        int answer;
        std::string firstAfter;
        int selectedAfter;
    } moves[] = {{0, "кот", 0}, {1, "кот", 0}, {3, "сок", 3}};
    // 0 gives up and 1 is the place the word already has, so both leave the list and the selection
    // alone. With 3, row 1 becomes сок and not дом: the two words change places, and the ones
    // between do not slide up.
    for (const Case& c : moves) {
        view_.numbers = {c.answer};
        page->moveWord(1);
        EXPECT_EQ(page->row(1).text, c.firstAfter) << c.answer;
        EXPECT_EQ(view_.selected, c.selectedAfter);
    }
    EXPECT_NE(view_.calls.front().find("«кот» (номер 1)"), std::string::npos) << view_.calls.front();
    // Three calls but one note, because a note is written only for a move that changed the list.
    EXPECT_EQ(view_.notes, std::vector<std::string>{"moved 1 3"});

    // The blank line in the middle is passed over: the two words land on rows 5 and 6 next to each
    // other, and the message counts 2 words.
    writeBytes(dir_.path() / "new.txt", "снег\r\n\r\nзима\r\n");
    view_.files = {pathOf("new.txt")};
    view_.numbers = {5};
    page->putWordsFromFile(0); // needs no word selected
    // The last number asked for, since the moves above asked for numbers too.
    const std::string asked = view_.callsOf("number: ").back();
    EXPECT_EQ(asked.rfind("number: Быстрое чтение — слова из файла |", 0), 0u) << asked;
    // The number offered is the last field of the recorded line, so its last four characters are "
    // | 5".
    EXPECT_EQ(asked.substr(asked.size() - 4), " | 5") << asked; // offered: the line after мёд
    EXPECT_EQ(page->row(5).text, "снег");
    EXPECT_EQ(page->row(6).text, "зима");
    EXPECT_EQ(view_.selected, 5);
    EXPECT_EQ(view_.told.back(),
              std::make_pair(std::string("Вставлено 2 слова: с номера 5 по 6.\nНовые слова попадут в игру "
                                         "только после «Сохранить»."),
                             Tone::Info));
}

// Words from a file over words of the list: the words to be replaced are shown first, «Отмена»
// changes nothing, and the result says what was replaced and that only «Сохранить» makes it so.
TEST_F(WordsPageTest, WordsFromAFileShowWhatTheyWouldReplaceBeforeReplacing) {
    // The middle word is the one that already stands in row 3. Put in from number 2, the words
    // fall on rows 2, 3 and 4, yet only дом and мёд are named as replaced, because сок stays сок.
    writeBytes(dir_.path() / "new.txt", "снег\nсок\nзима\n");
    const std::string listBefore = file("Word116.str");
    struct Case {
        const char* what;
        int first;
        std::optional<Answer> answer;       // none: nothing to ask
        std::vector<std::string> rowsAfter; // rows 1..6
        std::string told;                   // empty: nothing told
    } cases[] = {
        {"after the last word",
         5,
         std::nullopt,
         {"кот", "дом", "сок", "мёд", "снег", "сок"},
         "Вставлено 3 слова: с номера 5 по 7.\nНовые слова попадут в игру только после «Сохранить»."},
        {"cancelled",
         2,
         Answer::Cancel,
         {"кот", "дом", "сок", "мёд", "(пустая строка)", "(пустая строка)"},
         ""},
        {"replaced",
         2,
         Answer::Yes,
         {"кот", "снег", "сок", "зима", "(пустая строка)", "(пустая строка)"},
         "Вставлено 3 слова: с номера 2 по 4.\nЗаменены: 2 «дом», 4 «мёд».\nПрежние слова вернутся, если "
         "закрыть окно без сохранения: новые попадут в игру только после «Сохранить»."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view_ = RecordingView();
        const auto page = open();
        view_.files = {pathOf("new.txt")};
        view_.numbers = {c.first};
        if (c.answer) view_.answers = {*c.answer};
        page->putWordsFromFile(1);
        EXPECT_TRUE(view_.allAnswered());

        const auto asked = view_.callsOf("ask: ");
        // Compared whole, so a word listed by mistake or a second question would fail. The
        // question has no No button: the words are replaced or everything stays.
        if (c.answer)
            EXPECT_EQ(asked,
                      std::vector<std::string>{"ask: Слова из файла заменят 2 слова списка:\n2 «дом»\n4 "
                                               "«мёд»\n\nЗаменить эти слова? [Заменить||Отмена]"});
        else
            EXPECT_TRUE(asked.empty()) << asked.front();
        // Rows past the last word can be read too and count as empty lines. From number 5 the
        // third word goes to row 7, beyond this check, and shows only in the message's "с номера 5
        // по 7".
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(page->row(n).text, c.rowsAfter[static_cast<std::size_t>(n - 1)]) << n;
        if (c.told.empty()) {
            EXPECT_TRUE(view_.told.empty()) << view_.told.front().first;
            EXPECT_FALSE(page->unsaved());
            EXPECT_TRUE(view_.notes.empty());
            // After Отмена there is nothing unsaved, so the question at closing below would not
            // come.
            continue;
        }
        EXPECT_EQ(view_.told, (std::vector<std::pair<std::string, Tone>>{{c.told, Tone::Info}}));
        // The selection goes to the first word put in, not to the last one nor to the row that was
        // selected before.
        EXPECT_EQ(view_.selected, c.first);

        // Closing without saving leaves the game's list as it was.
        view_.answers = {Answer::No};
        EXPECT_TRUE(page->mayClose());
        EXPECT_EQ(file("Word116.str"), listBefore);
    }
}

// Every action on a word asks for one first, and asks nothing else.
TEST_F(WordsPageTest, AnActionOnAWordWithNoneSelectedSaysSoAndAsksNothing) {
    const auto page = open();
    for (const WordsButton& button : kWordsButtons) {
        // These two need no selected word: putting words in asks for its own starting number, and
        // saving concerns the whole list.
        if (button.action == WordsAction::PutWords || button.action == WordsAction::Save) continue;
        view_.calls.clear();
        // 0 stands for no word selected, the same value the view holds before any selection.
        page->run(button.action, 0);
        // The whole record must be this single line, so an action that opened its dialog first and
        // checked the selection later would fail.
        EXPECT_EQ(view_.calls, std::vector<std::string>{"tell info: Сначала выберите слово в списке."})
            << button.label;
    }
}

TEST_F(WordsPageTest, ARecordingIsTakenAtOnceAndListeningTellsOnlyWhatIsWrong) {
    const auto page = open();
    writeBytes(dir_.path() / u8("голос.wav"), vext::test::wav());
    view_.files = {pathOf("голос.wav")};
    page->chooseRecording(1);
    // The recording is on the disk with no save in between, and that is also why unsaved stays
    // false below: unlike a picture, it does not wait for «Сохранить».
    EXPECT_EQ(file("voices/кот.wav"), vext::test::wav());
    EXPECT_EQ(page->row(1).mark, RowMark::Note);
    EXPECT_EQ(view_.rowsShown, 1);
    EXPECT_FALSE(page->unsaved());
    EXPECT_EQ(view_.notes, std::vector<std::string>{"recording-taken 1"});

    struct Case {
        int word;
        std::optional<std::string> systemVoice; // nullopt: the voice has not answered yet
        std::string heard;                      // what was played or said
        std::string told;                       // the start of the one box, if any
    } cases[] = {
        {2, std::nullopt, pathOf("voices/дом.wav"), ""},
        {3, std::nullopt, "", "Голос компьютера ещё проверяется"},
        {3, "", "", "У слова «сок» нет записи голоса"},
        {3, "Irina", "сок", ""},
        {4, "Irina", "мёд", ""}, // the recording passed over, and said why
        {5, "Irina", "", "В строке 5 нет слова."},
    };
    for (const Case& c : cases) {
        // A new page for each case, because a page remembers the answer about the system voice and
        // would carry it into the next one.
        const auto fresh = open();
        view_.told.clear();
        speech_ = FakeSpeech{};
        speech_.voice = c.systemVoice.value_or("");
        // No answer and an empty answer are two states. Without an answer the page says that the
        // voice is still being checked; an empty one means there is no voice, and the message is
        // about the missing recording.
        if (c.systemVoice) fresh->voiceAnswered(*c.systemVoice);
        fresh->listen(c.word);
        // A recording is heard as the path of its file and the system voice as the word itself.
        // Word 2 plays its recording although the voice has not answered: a recording does not
        // need it.
        EXPECT_EQ(speech_.what(),
                  c.heard.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.heard})
            << c.word;
        // The one case in which something is both heard and told: the system voice says the word,
        // and the box explains why the recording was not used.
        if (c.word == 4) {
            ASSERT_EQ(view_.told.size(), 1u);
            EXPECT_EQ(view_.told[0].second, Tone::Problem);
            EXPECT_NE(view_.told[0].first.find("Слово произносит голос компьютера."), std::string::npos);
        } else if (c.told.empty()) {
            EXPECT_TRUE(view_.told.empty()) << c.word << ": " << view_.told[0].first;
        } else {
            ASSERT_EQ(view_.told.size(), 1u) << c.word;
            EXPECT_EQ(view_.told[0].first.rfind(c.told, 0), 0u) << view_.told[0].first;
        }
    }
}

// «Запись голоса…»: the dialog's outcome stored at once as the word's recording, or nothing stored.
TEST_F(WordsPageTest, ARecordingFromTheMicrophoneIsStoredWhenKeptAndNothingElseIs) {
    // The dialog gets the time as an argument, so seconds of recording pass without waiting. The
    // count starts from 0 at each call, so a case calls this once.
    const auto tick = [](VoiceRecorder& dialog, int ms) {
        for (long long now = 0; now < ms; now += recording::kTickMs) dialog.tick(now);
    };
    struct Case {
        const char* what;
        int word;
        int rate; // the microphone's; 0 for none
        // Empty when the dialog must not open at all, as without a microphone or on an empty line;
        // the number of recorder calls is checked against it.
        std::function<void(VoiceRecorder&)> act;
        std::string told; // the start of the box after, if any
    } cases[] = {
        {"kept after four seconds", 1, 16000,
         [&](VoiceRecorder& d) {
             tick(d, recording::kLimitMs + 2000); // it stops, plays back and offers
             d.press(RecorderButton::Keep);
         },
         "Запись для слова «кот» сохранена"},
        {"kept over a recording the word had", 2, 16000,
         [&](VoiceRecorder& d) {
             // The word sounds from 500 to 1000 ms, so a stop by hand at 1200 ms still has all of
             // it.
             tick(d, 1200);
             d.press(RecorderButton::Stop);
             d.press(RecorderButton::Keep);
         },
         "Запись для слова «дом» сохранена"},
        {"cancelled", 1, 16000, [](VoiceRecorder& d) { d.press(RecorderButton::Cancel); }, ""},
        {"no microphone", 1, 0, nullptr, std::string(recording::kNoMicrophone)},
        {"an empty line", 5, 16000, nullptr, "В строке 5 нет слова."},
    };
    const std::string domBefore = file("voices/дом.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have stored this file, and the later ones must show that nothing was
        // stored. Removing a file that is not there is no error.
        fs::remove(dir_.path() / "voices" / u8("кот.wav"));
        // Only the rate changes from case to case; the sound heard stays the same, and a rate of 0
        // means there is no microphone.
        microphone_ = vext::test::FakeMicrophone(c.rate, vext::test::quietLoudQuiet(16000, 500, 500, 3000));
        const auto page = open();
        // Emptied after opening and not before, so the settings and the voice label shown at
        // loading are dropped as well. The recorder script must be set after this, or it would be
        // lost.
        view_ = RecordingView{};
        view_.recorder = c.act;
        page->run(WordsAction::Recording, c.word);
        EXPECT_EQ(view_.callsOf("recorder: ").size(), c.act ? 1u : 0u);
        // However the dialog ended, and also when it did not open, the microphone must not be left
        // capturing.
        EXPECT_FALSE(microphone_.capturing);
        if (c.told.empty()) {
            EXPECT_TRUE(view_.told.empty());
        } else {
            ASSERT_EQ(view_.told.size(), 1u);
            EXPECT_EQ(view_.told[0].first.rfind(c.told, 0), 0u) << view_.told[0].first;
        }
        // The empty line has no file name of its own, so its case looks at кот's file, removed
        // above, to see that nothing was stored.
        const std::string stored = c.word == 2 ? "voices/дом.wav" : "voices/кот.wav";
        const std::string kept = fs::exists(dir_.path() / u8(stored)) ? file(stored) : "";
        // The message that the recording was saved also marks the cases in which a file is
        // expected.
        if (c.told.rfind("Запись для слова", 0) == 0) {
            const RecordingCheck check = checkRecording(kept);
            ASSERT_TRUE(check.ok()) << check.problem;
            // The silence around the word is cut away: the length is the 500 ms of sound plus the
            // two margins, the same whether the dialog ran to its limit or was stopped at 1200 ms.
            EXPECT_EQ(check.durationMs, 500 + recording::kMarginBeforeMs + recording::kMarginAfterMs);
            EXPECT_EQ(page->row(c.word).mark, RowMark::Note) << page->row(c.word).marks;
            EXPECT_FALSE(page->unsaved());
        } else {
            EXPECT_EQ(kept, "");
        }
    }
    // The recording дом had was kept aside; nothing else is left in voices/.
    EXPECT_EQ(file("voices/прежние/дом.wav"), domBefore);
    std::error_code listed;
    std::vector<std::string> left;
    for (const Files::Entry& entry : disk_.list("voices", listed)) left.push_back(entry.name);
    // A folder's entries come in no fixed order, so they are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"дом.wav", "мёд.wav", "прежние"}));
}

// A word's recording goes with its word: to its new name at «Сохранить», never over another
// recording, and not at all when the word is closed without saving or only moved.
TEST_F(WordsPageTest, ARenamedWordTakesItsRecordingWithItWhenSaved) {
    // A sound of another length than the fixture's own, so its bytes tell which of two recordings
    // ended up under a name.
    const auto shortWav = [] {
        vext::test::WavShape shape;
        shape.frames = 100;
        return vext::test::wav(shape);
    };
    const std::string dom = file("voices/дом.wav");
    // бык is not in the list but already has a recording, the one that a rename of дом must not
    // overwrite.
    writeBytes(dir_.path() / "voices" / u8("бык.wav"), shortWav());
    struct Case {
        const char* what;
        std::string newName; // word 2, дом, renamed
        bool save;
        std::vector<std::pair<std::string, std::string>> after; // file → bytes ("" for none)
        std::string saidContains;
    } cases[] = {
        {"renamed and saved", "домик", true, {{"voices/домик.wav", dom}, {"voices/дом.wav", ""}}, ""},
        {"renamed, closed without saving",
         "домик",
         false,
         {{"voices/домик.wav", ""}, {"voices/дом.wav", dom}},
         ""},
        {"renamed to a word with a recording of its own",
         "бык",
         true,
         {{"voices/бык.wav", shortWav()}, {"voices/дом.wav", dom}},
         "осталась под прежним именем"},
        {"moved to another number only", "", true, {{"voices/дом.wav", dom}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The page lives only in this inner block. Leaving it without a save is the case of
            // closing without saving, and the page is gone before the files are put back below.
            const auto page = open();
            view_ = RecordingView{};
            if (c.newName.empty()) {
                // Beyond the last word: the move leaves row 2 but does not change the name, so the
                // recording has no reason to move.
                view_.numbers = {7};
                page->moveWord(2);
            } else {
                view_.texts = {c.newName};
                view_.answers = {Answer::Yes}; // бык's picture question, if asked: keep theirs
                page->changeText(2);
                // Before the save the recording is still under its old name; the row only
                // announces that it will go along.
                if (c.newName == "домик") {
                    EXPECT_NE(
                        page->row(2).marks.find("запись голоса " + shownPath("voices/дом.wav") + " перейдёт"),
                        std::string::npos)
                        << page->row(2).marks;
                }
            }
            if (c.save) {
                // Drops what was told while the text was changed, so the last box below belongs to
                // the save.
                view_.told.clear();
                EXPECT_TRUE(page->save());
                ASSERT_FALSE(view_.told.empty());
                // An empty text is found in any string, so the cases without one check only that
                // the save told something.
                EXPECT_NE(view_.told.back().first.find(c.saidContains), std::string::npos)
                    << view_.told.back().first;
            }
        }
        // Each name is checked both ways: the file exists exactly when bytes are given for it. A
        // copy left under the old name would fail as well as a recording that did not move.
        for (const auto& [name, bytes] : c.after) {
            EXPECT_EQ(fs::exists(dir_.path() / u8(name)), !bytes.empty()) << name;
            if (!bytes.empty()) {
                EXPECT_EQ(file(name), bytes) << name;
            }
        }
        // Back as it was for the next case.
        if (fs::exists(dir_.path() / "voices" / u8("домик.wav")))
            fs::rename(dir_.path() / "voices" / u8("домик.wav"), dir_.path() / "voices" / u8("дом.wav"));
        // A save writes the new name or the new place into the list, so the list is written again
        // with дом as word 2 for the next case.
        std::string list;
        for (const char* w : {"кот", "дом", "сок", "мёд"}) list += *text::toCp1251(w) + "\r\n";
        writeBytes(dir_.path() / "Word116.str", list);
    }
}

TEST_F(WordsPageTest, TheVoiceLabelSaysWhatTheGameWillUse) {
    const auto page = open();
    // The label is filled in while the page loads, before the system voice has answered; each
    // answer then replaces it.
    EXPECT_NE(view_.voice.find("(проверяется…)"), std::string::npos) << view_.voice;
    page->voiceAnswered("");
    EXPECT_NE(view_.voice.find("русского голоса на компьютере нет"), std::string::npos) << view_.voice;
    page->voiceAnswered("Irina");
    EXPECT_NE(view_.voice.find("голос компьютера «Irina»."), std::string::npos) << view_.voice;
    EXPECT_EQ(view_.notes, (std::vector<std::string>{"voice none", "voice Irina"}));
}

// The two settings are stored at once; a folder that takes no file says so and shows the setting back
// as the game will read it.
TEST_F(WordsPageTest, TheSettingsAreStoredAtOnceAndShownBackWhenTheyCannotBe) {
    auto page = open();
    // With no setting files in the folder the page shows its defaults.
    EXPECT_EQ(view_.sayWords, SayWords::AfterMiss);
    EXPECT_EQ(view_.wordsReturn, true);
    page->setSayWords(SayWords::EveryRound);
    page->setWordsReturn(false);
    // The file is read right after the call, with no save of the page between, to show that a
    // setting does not wait for «Сохранить».
    EXPECT_EQ(file(kVoiceSettingFile), "после каждого раунда\r\n");
    EXPECT_EQ(file(kWordReturnSettingFile), "не возвращаются\r\n");
    EXPECT_TRUE(view_.told.empty());
    EXPECT_EQ(view_.notes, (std::vector<std::string>{"say-words после каждого раунда", "words-return off"}));

    // Reads still reach the same folder, so the page opened on it finds the two settings stored
    // above and can only fail to change them.
    ClosedFiles closed(disk_);
    page = open(closed);
    EXPECT_EQ(view_.sayWords, SayWords::EveryRound);
    EXPECT_EQ(view_.wordsReturn, false);
    view_.told.clear();
    // Both new values differ from the stored ones; otherwise a page that did not show the setting
    // back would pass unnoticed.
    page->setSayWords(SayWords::Never);
    page->setWordsReturn(true);
    // One box for each setting that could not be stored.
    ASSERT_EQ(view_.told.size(), 2u);
    for (const auto& [text, tone] : view_.told) {
        EXPECT_EQ(tone, Tone::Problem);
        EXPECT_FALSE(text.empty());
    }
    EXPECT_EQ(view_.sayWords, SayWords::EveryRound);
    EXPECT_EQ(view_.wordsReturn, false);
}

TEST_F(WordsPageTest, ClosingWithUnsavedChangesAsks) {
    const std::string listBefore = file("Word116.str");
    struct Case {
        bool change;
        std::optional<Answer> answer;
        bool mayClose;
        bool saved;
    } cases[] = {
        {false, std::nullopt, true, false},
        {true, Answer::Cancel, false, false},
        {true, Answer::No, true, false},
        {true, Answer::Yes, true, true},
    };
    for (const Case& c : cases) {
        view_ = RecordingView{};
        const auto page = open();
        if (c.change) {
            // A new name that brings no question about a picture, so the only question in calls is
            // the one at closing.
            view_.texts = {"сокол"};
            page->changeText(3);
        }
        if (c.answer) view_.answers = {*c.answer};
        // mayClose does more than answer: with Yes it saves first, and with Cancel it keeps the
        // window open.
        EXPECT_EQ(page->mayClose(), c.mayClose);
        EXPECT_TRUE(view_.allAnswered());
        if (c.answer) {
            EXPECT_EQ(view_.callsOf("ask: "),
                      std::vector<std::string>{"ask: Сохранить изменения в словах и "
                                               "картинках? [Сохранить|Не сохранять|Отмена]"});
        }
        // The list may differ from the old one only where it was saved. That case stands last,
        // because the file is not put back afterwards.
        EXPECT_EQ(file("Word116.str") != listBefore, c.saved);
    }
}

TEST_F(WordsPageTest, TheProblemsAtOpeningAreToldOnceInOneBox) {
    // A text that is not one of the setting's values, so each case of the first table has this
    // problem to tell at least.
    writeBytes(dir_.path() / u8(kVoiceSettingFile), "иногда\r\n");
    struct Case {
        bool closedFolder;
        bool gameRunning;
        std::vector<std::string> contains; // in the one box, told as a problem
    } cases[] = {
        {false, false, {kVoiceSettingFile}},
        {false, true, {kVoiceSettingFile, std::string(WordBook::kGameRunningNote)}},
        {true, false, {kVoiceSettingFile, disk_.path("")}},
    };
    for (const Case& c : cases) {
        view_ = RecordingView{};
        ClosedFiles closed(disk_);
        // Built by hand because load gets a text here, which open does not pass. The cast gives
        // both arms of the conditional a common type; ClosedFiles and DiskFiles have none by
        // themselves.
        auto page = std::make_unique<WordsPage>(c.closedFolder ? static_cast<Files&>(closed) : disk_,
                                                WiderThanWordBox{}, speech_, view_);
        // A problem found before the page existed is handed in and must be told in the same box as
        // the page's own.
        page->load("Список класса не читается.");
        page->tellProblemsAtOpening(c.gameRunning);
        // However many problems there are, up to three sources in a case, the user closes one box.
        ASSERT_EQ(view_.told.size(), 1u);
        EXPECT_EQ(view_.told[0].second, Tone::Problem);
        for (const std::string& part : c.contains)
            EXPECT_NE(view_.told[0].first.find(part), std::string::npos) << view_.told[0].first;
        EXPECT_NE(view_.told[0].first.find("Список класса не читается."), std::string::npos);
    }

    // Nothing wrong: nothing said, or only that a game plays in the folder.
    fs::remove(dir_.path() / u8(kVoiceSettingFile));
    // The note that a game is running is plain information when it stands alone; joined to a
    // problem, as in the table above, it goes into a box told as a problem.
    for (const bool running : {false, true}) {
        view_ = RecordingView{};
        const auto page = open();
        page->tellProblemsAtOpening(running);
        using Told = std::vector<std::pair<std::string, Tone>>;
        const Told expected = running ? Told{{std::string(WordBook::kGameRunningNote), Tone::Info}} : Told{};
        EXPECT_EQ(view_.told, expected);
    }
    EXPECT_EQ(open()->folderLine(), "Папка игры: " + disk_.path(""));
}

// The buttons are the windows' only source: each shortcut used once, each tip naming its shortcut.
TEST(WordsButtons, EachShortcutIsUsedOnceAndNamedInItsTip) {
    for (std::size_t i = 0; i < kWordsButtons.size(); ++i) {
        const WordsButton& button = kWordsButtons[i];
        // The addresses are compared, not the contents: the lookup has to give back this very
        // entry. A second entry for the same action would fail here, because the lookup can return
        // only one of the two.
        EXPECT_EQ(&wordsButton(button.action), &button);
        // Exactly one of the two is set: a shortcut with both a letter and a function key fails,
        // and so does one with neither.
        EXPECT_NE(button.shortcut.letter != 0, button.shortcut.functionKey != 0) << button.label;
        const std::string tip = tooltip(button);
        // The tip must end in the shortcut's name in brackets. The 2 is for the brackets: for a
        // name of two characters the last four are compared.
        EXPECT_EQ(tip.substr(tip.size() - button.shortcut.name.size() - 2),
                  "(" + std::string(button.shortcut.name) + ")");
        // Starting after i compares each pair once and keeps a button from being compared with
        // itself.
        for (std::size_t j = i + 1; j < kWordsButtons.size(); ++j)
            EXPECT_FALSE(button.shortcut.letter == kWordsButtons[j].shortcut.letter &&
                         button.shortcut.functionKey == kWordsButtons[j].shortcut.functionKey)
                << button.label << " and " << kWordsButtons[j].label;
    }
}

// A dialog first opens in the user's own folder for what it looks for: photos among the pictures,
// word and name lists among the documents, recordings at home.
TEST(FileDialogs, EachKindOfFileIsFirstLookedForInItsOwnFolder) {
    const struct {
        FileKind kind;
        UserFolder folder;
        std::string_view ending; // a file the dialog's filter shows
    } cases[] = {
        {FileKind::Picture, UserFolder::Pictures, "jpg"},
        {FileKind::Text, UserFolder::Documents, "txt"},
        {FileKind::Recording, UserFolder::Home, "wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(userFolderOf(c.kind), c.folder) << static_cast<int>(c.kind);
        const FileFilter filter = filterOf(c.kind);
        // Endings are compared without a dot, the way the filter holds them.
        EXPECT_NE(std::find(filter.endings.begin(), filter.endings.end(), c.ending), filter.endings.end())
            << static_cast<int>(c.kind);
    }
}

} // namespace
