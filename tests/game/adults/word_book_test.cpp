// The words-and-pictures model on a real game folder: the marks, each operation, saving beside and
// moving into place with nothing a teacher had deleted, and the files that are not what they should be.
#include "forwarding_files.h"
#include "reasons.h"
#include "word_book.h"

#include "disk_files.h"
#include "game_picture.h"
#include "picture_maker.h"
#include "temp_folder.h"
#include "text.h"
#include "wav_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#ifdef __unix__
#include <unistd.h>
#endif

namespace {

using namespace vext;
using vext::test::ForwardingFiles;
using vext::test::readBytes;
using vext::test::TempFolder;
using vext::test::writeBytes;
namespace fs = std::filesystem;

// Non-ASCII names must pass through here before they join a path: on Windows a path built straight
// from a narrow string is read in the system code page, not as UTF-8, and «кот» would name another
// file.
fs::path u8(const std::string& s) {
    return DiskFiles::fromUtf8(s);
}

// Give it only text that Windows-1251 can hold. The result is dereferenced with no check, which is
// why the list with «λάμα» is written to disk as UTF-8 instead.
std::string cp1251(const std::string& utf8) {
    return *text::toCp1251(utf8);
}

// A picture of the game of one colour, so that each file can be told from the others.
std::string bitmap(std::uint8_t shade) {
    // Five bits per colour cannot keep close shades apart, so two that are only a few units from
    // each other may come out as the same bytes. Comparisons between pictures therefore use shades
    // at least ten apart.
    return encodeBmp555(vext::test::solid(200, 200, shade, 0, 0));
}

// A game folder that forwards to the disk and fails where a test says: the n-th write (a full
// disk) or the n-th move, or says the folder cannot be written.
class FailingFiles final : public ForwardingFiles {
  public:
    using ForwardingFiles::ForwardingFiles;
    // Both count down from zero: 0 fails the next call, 2 lets two calls through and fails the
    // third. The failing call leaves -1 behind, so just one call fails and whatever the save does
    // afterwards to undo its work reaches the disk. At the default -1 the counter starts below
    // zero and no call fails.
    int failWrite = -1, failMove = -1;
    // Changes the answer of checkWritable and nothing else; writes and moves still go through to
    // the disk.
    bool readOnly = false;

    // A failed write returns before the disk is touched, so not even part of the file appears. The
    // error code matters: the saving test looks for «диск заполнен» in the message.
    std::error_code replace(const std::string& n, std::string_view bytes) override {
        if (failWrite-- == 0) return std::make_error_code(std::errc::no_space_on_device);
        return disk_.replace(n, bytes);
    }
    // On the chosen failure the source stays where it was and the target is not created, as with a
    // rename the system refused.
    std::error_code move(const std::string& f, const std::string& t) override {
        if (failMove-- == 0) return std::make_error_code(std::errc::io_error);
        return disk_.move(f, t);
    }
    std::error_code checkWritable(const std::string& f) override {
        return readOnly ? std::make_error_code(std::errc::permission_denied) : disk_.checkWritable(f);
    }
};

// GoogleTest builds a new fixture for each test, so every test has its own temporary folder and no
// file passes from one to the next.
class WordBookTest : public ::testing::Test {
  protected:
    // Only subjects/ is made here. The word list is left to the test, which has to write it before
    // open(), since loading without one is an error.
    WordBookTest() : disk_(dir_.path()), files_(disk_) { fs::create_directories(dir_.path() / "subjects"); }

    // Each word ends with CR LF, the last one too, and an empty string makes an empty line. The
    // element at index k is thus word k + 1: {"кот", "", "сыр"} puts «сыр» at number 3.
    void writeList(const std::vector<std::string>& words) {
        std::string bytes;
        for (const std::string& w : words) bytes += cp1251(w) + "\r\n";
        writeBytes(dir_.path() / "Word116.str", bytes);
    }
    void writePicture(const std::string& name, const std::string& bytes) {
        writeBytes(dir_.path() / "subjects" / u8(name), bytes);
    }
    // Takes a UTF-8 path relative to the game folder, with forward slashes, and reads the disk
    // directly, so failures set in files_ do not affect what a test sees.
    std::string file(const std::string& name) const { return readBytes(dir_.path() / u8(name)); }
    bool has(const std::string& name) const { return fs::exists(dir_.path() / u8(name)); }

    // Every file of the folder and its bytes.
    std::map<std::string, std::string> snapshot() const {
        // Keys are relative UTF-8 paths with forward slashes on every platform, so a test can look
        // up "subjects/кот.bmp". Folders are not recorded: two equal snapshots mean the same files
        // with the same bytes, while an empty folder may have come or gone.
        std::map<std::string, std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(dir_.path()))
            if (e.is_regular_file())
                all[DiskFiles::toUtf8(fs::relative(e.path(), dir_.path()).generic_u8string())] =
                    readBytes(e.path());
        return all;
    }
    // A folder that was never made gives the same empty list as one with nothing in it, so tests
    // can ask for the names without knowing whether a save had to create it.
    std::vector<std::string> former() const {
        std::vector<std::string> names;
        if (fs::exists(dir_.path() / u8("subjects/прежние")))
            for (const auto& e : fs::directory_iterator(dir_.path() / u8("subjects/прежние")))
                names.push_back(DiskFiles::toUtf8(e.path().filename()));
        // Directory order is unspecified, so the names are sorted by bytes. A space comes before a
        // full stop, which puts "кот (2).bmp" ahead of "кот.bmp".
        std::sort(names.begin(), names.end());
        return names;
    }
    // Loads the list as it is on disk now. The book before it is destroyed, with its unsaved
    // changes, so a reference kept from an earlier call must not be used again; tests that loop
    // over cases take a new one in each round.
    WordBook& open() {
        // A one-word box with room for ten letters (the window layer measures the real one).
        book_.emplace(files_, [](std::string_view word) { return text::charCount(word) > 10; });
        EXPECT_EQ(book_->load(), "");
        return *book_;
    }

    // The order of these four members counts. files_ is built over disk_, disk_ over the path of
    // dir_, and book_ works through files_; destruction runs backwards, so the book goes first and
    // the folder last.
    TempFolder dir_;
    DiskFiles disk_;
    FailingFiles files_;
    std::optional<WordBook> book_;
};

// Keeps the order of the marks and drops their reason texts, so that a case can state the exact
// sequence in one line.
std::vector<WordMarkKind> kinds(const WordEntry& w) {
    std::vector<WordMarkKind> k;
    for (const WordMark& m : w.marks) k.push_back(m.kind);
    return k;
}

TEST(WordLayout, LevelsAndGroupsComeFromOnePlace) {
    EXPECT_EQ(lastWordOfLevel(1), 39);
    EXPECT_EQ(lastWordOfLevel(2), 59);
    EXPECT_EQ(lastWordOfLevel(3), 115);
    // Level 5 ends at the same word as level 3: the words from 116 on belong to no level.
    EXPECT_EQ(lastWordOfLevel(5), 115);
    const std::pair<int, int> numberGroup[] = {{1, 0},  {39, 0},  {40, 1},  {59, 1},
                                               {60, 2}, {115, 2}, {116, 3}, {135, 3}};
    // The numbers are the two ends of each group, where an off-by-one would show: 39 is still in
    // group 0 and 40 already in group 1.
    for (auto [number, group] : numberGroup) EXPECT_EQ(groupOfWord(number), group) << number;
    EXPECT_EQ(kWordGroups[0].first, 1);
    // Each group must start right after the one before, as 40 follows 39. With the first starting
    // at 1 and the last ending at kWordLines, no number is left without a group and none falls
    // into two.
    for (std::size_t g = 1; g < kWordGroups.size(); ++g)
        EXPECT_EQ(kWordGroups[g].first, kWordGroups[g - 1].last + 1);
    EXPECT_EQ(kWordGroups[3].last, kWordLines);
}

TEST_F(WordBookTest, MarksEachWordWithItsReasons) {
    // Written in UTF-8: the list holds a word Windows-1251 cannot.
    std::string list;
    for (const char* w : {"кот", "собака", "ёж", "кот", "а:б", "λάμα", "велосипедист", ""})
        list += std::string(w) + "\r\n";
    // Filler for numbers 9 to 119, so that the next line lands on 120. The longest, «слово119»,
    // has eight letters and stays within the ten that fit the box.
    for (int n = 9; n <= 119; ++n) list += "слово" + std::to_string(n) + "\r\n";
    list += "велосипедист2\r\n"; // 120: never shown, so never too wide
    writeBytes(dir_.path() / "Word116.str", list);
    // One file serves words 1 and 4, since a picture is found by the word's text and not by its
    // number.
    writePicture("кот.bmp", bitmap(200));
    // The file exists but holds plain text, which must be told apart from having no picture: word
    // 3 becomes Damaged, not None.
    writePicture("ёж.bmp", "не картинка");
    WordBook& book = open();

    using K = WordMarkKind;
    struct Case {
        int number;
        PictureState picture;
        std::vector<WordMarkKind> marks;
    };
    // The marks are compared in order, with NoPicture ahead of those about the text. Word 7 has
    // twelve letters against the ten allowed; word 120 has thirteen and gets no TooWide. The empty
    // word 8 has no mark at all, not even for its picture.
    const Case cases[] = {
        {1, PictureState::OnDisk, {K::Twice}},
        {2, PictureState::None, {K::NoPicture}},
        {3, PictureState::Damaged, {K::BadPicture}},
        {4, PictureState::OnDisk, {K::Twice}},
        {5, PictureState::None, {K::NoPicture, K::NotAFileName}},
        {6, PictureState::None, {K::NoPicture, K::NotInCodePage}},
        {7, PictureState::None, {K::NoPicture, K::TooWide}},
        {8, PictureState::None, {}},
        {120, PictureState::None, {K::NoPicture}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(book.word(c.number).picture, c.picture);
        EXPECT_EQ(kinds(book.word(c.number)), c.marks);
    }
    // Reasons give one-based numbers, and each of the two equal words points at the other.
    EXPECT_EQ(book.word(1).marks[0].reason, "такое же слово под номером 4");
    EXPECT_EQ(book.word(3).marks[0].reason, "игра не прочтёт картинку: это не картинка BMP");
    EXPECT_EQ(book.word(6).marks[1].reason, "знака «λ» нет в кодировке списка (Windows-1251)");
    EXPECT_EQ(book.picture(1).width, 200);
    // A damaged picture yields an empty image of width 0, not an error the caller has to handle.
    EXPECT_EQ(book.picture(3).width, 0);
    // A word Windows-1251 cannot hold stops the save, naming it; nothing is written.
    const auto before = snapshot();
    // Nothing was edited here. The list loads from UTF-8 without complaint, and the refusal comes
    // only when it has to be turned into Windows-1251.
    const Outcome saved = book.save();
    EXPECT_EQ(saved.status, Outcome::Refused);
    EXPECT_NE(saved.message.find("«λάμα» (номер 6)"), std::string::npos) << saved.message;
    EXPECT_EQ(snapshot(), before);
}

TEST_F(WordBookTest, SavesTheListByteForByteAsTheGameReadsIt) {
    writeList({"кот", "дом", "", "сыр"});
    WordBook& book = open();
    EXPECT_FALSE(book.unsaved());
    EXPECT_TRUE(book.changeText(2, "  ёлка ").done()); // blanks at the ends are dropped
    EXPECT_TRUE(book.changeText(6, "Юла").done());
    EXPECT_TRUE(book.unsaved());
    EXPECT_TRUE(book.save().done());
    EXPECT_FALSE(book.unsaved());
    // These are the Windows-1251 bytes of «кот», «ёлка», an empty line, «сыр», another empty line
    // and «Юла», each ended by CR LF. The file stops after the last word and is not padded to 135
    // lines.
    EXPECT_EQ(file("Word116.str"),
              "\xea\xee\xf2\r\n\xb8\xeb\xea\xe0\r\n\r\n\xf1\xfb\xf0\r\n\r\n\xde\xeb\xe0\r\n");
    // The parsed words are indexed by number, so index 2 is the second line.
    EXPECT_EQ(parseWordList(file("Word116.str")).words[2], "ёлка");
    // The new list is written under this name first and then moved into place, so nothing may be
    // left under it after a good save.
    EXPECT_FALSE(has("Word116.str.new"));
}

TEST_F(WordBookTest, RefusesTextsTheListCannotHold) {
    writeList({"кот"});
    WordBook& book = open();
    // The limit is twenty letters, not bytes: in UTF-8 this text takes 42 bytes.
    EXPECT_EQ(book.changeText(1, "абвгдеёжзийклмнопрсту").status, Outcome::Refused); // 21 letters
    // A line break inside a word would split it into two lines and push each later word up by one
    // number.
    EXPECT_EQ(book.changeText(1, "кот\nпёс").status, Outcome::Refused);
    // Numbers run from 1 to 135, so 0 and 136 are the nearest ones outside.
    EXPECT_EQ(book.changeText(0, "пёс").status, Outcome::Refused);
    EXPECT_EQ(book.changeText(136, "пёс").status, Outcome::Refused);
    EXPECT_EQ(book.word(1).text, "кот");
    // A refused change must leave the book as if it had not been tried; otherwise the window would
    // ask to save nothing.
    EXPECT_FALSE(book.unsaved());
}

TEST_F(WordBookTest, AChangedWordTakesItsPictureWithIt) {
    // Word 1 «кот» has a picture; the new word may have one already (asked), or not.
    struct Case {
        const char* what;
        bool newWordHasPicture;
        PictureChoice choice;
        std::string kept;                // subjects/кошка.bmp after saving
        std::vector<std::string> former; // what went to subjects/прежние
    };
    // Two shades far enough apart show by the bytes which picture ended up under the new name.
    const std::string mine = bitmap(100), theirs = bitmap(200);
    // Whichever picture loses is kept under its own name: with KeepTheirs it is «кот.bmp» that
    // goes to the former ones, with TakeMine the «кошка.bmp» that was there. With no rival picture
    // the file is simply renamed and nothing is set aside.
    const Case cases[] = {
        {"no picture yet", false, PictureChoice::Ask, mine, {}},
        {"keep theirs", true, PictureChoice::KeepTheirs, theirs, {"кот.bmp"}},
        {"take mine", true, PictureChoice::TakeMine, mine, {"кошка.bmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The former pictures lie inside subjects/, so removing it also stops one case's leftovers
        // from being counted in the next.
        fs::remove_all(dir_.path() / "subjects");
        fs::create_directories(dir_.path() / "subjects");
        writeList({"кот", "дом"});
        writePicture("кот.bmp", mine);
        if (c.newWordHasPicture) writePicture("кошка.bmp", theirs);
        WordBook& book = open();
        if (c.newWordHasPicture) {
            // Called without a choice, the change only asks, and text and pictures stay as they
            // were. The caller repeats the same call with the answer, as is done below.
            const Outcome asked = book.changeText(1, "кошка");
            EXPECT_EQ(asked.status, Outcome::Ask);
            EXPECT_NE(asked.message.find("subjects/кошка.bmp"), std::string::npos) << asked.message;
            EXPECT_EQ(book.word(1).text, "кот");
            EXPECT_FALSE(book.unsaved());
        }
        EXPECT_TRUE(book.changeText(1, "кошка", c.choice).done());
        // Before saving, the files have not moved yet, but the word already reports a picture on
        // disk. A rename does not make it New, which is the state for a picture just taken.
        EXPECT_EQ(book.word(1).picture, PictureState::OnDisk);
        EXPECT_TRUE(book.save().done());
        EXPECT_EQ(file("subjects/кошка.bmp"), c.kept);
        EXPECT_FALSE(has("subjects/кот.bmp"));
        EXPECT_EQ(former(), c.former);
        EXPECT_EQ(book.word(1).picture, PictureState::OnDisk);
    }
}

TEST_F(WordBookTest, AWordWithoutAPictureTakesTheOneItsNewNameHas) {
    writeList({"кот"});
    writePicture("пёс.bmp", bitmap(50));
    WordBook& book = open();
    // There is nothing to choose between, as «кот» has no picture of its own, so this is Done at
    // once and not Ask.
    EXPECT_EQ(book.changeText(1, "пёс").status, Outcome::Done);
    EXPECT_EQ(book.word(1).picture, PictureState::OnDisk);
    EXPECT_TRUE(book.save().done());
    EXPECT_EQ(file("subjects/пёс.bmp"), bitmap(50));
    // The picture already has the right name, so the save neither moves it nor puts anything
    // aside.
    EXPECT_EQ(former(), std::vector<std::string>{});
}

TEST_F(WordBookTest, MovingAWordSwapsItWithTheWordThere) {
    writeList({"кот", "дом", "сыр"});
    writePicture("кот.bmp", bitmap(10));
    writePicture("сыр.bmp", bitmap(30));
    WordBook& book = open();
    // Taken before the moves, to show afterwards that changing numbers leaves the picture file
    // untouched: it is tied to the text.
    const auto pictures = snapshot();
    // Number 3 lies within 1 to 39, hence the first level in the message; number 100 below lies
    // within 60 to 115, hence the third.
    const Outcome moved = book.moveWord(1, 3);
    EXPECT_EQ(moved.message, "Слово «кот» теперь под номером 3 и показывается с первого уровня.");
    EXPECT_EQ(book.word(3).text, "кот");
    EXPECT_EQ(book.word(3).picture, PictureState::OnDisk);
    EXPECT_EQ(book.word(1).text, "сыр");
    EXPECT_EQ(book.moveWord(3, 100).message,
              "Слово «кот» теперь под номером 100 и показывается с третьего уровня.");
    EXPECT_TRUE(book.save().done());
    EXPECT_EQ(parseWordList(file("Word116.str")).words[100], "кот");
    EXPECT_EQ(parseWordList(file("Word116.str")).words[3], "");
    EXPECT_EQ(file("subjects/кот.bmp"), pictures.at("subjects/кот.bmp"));
    EXPECT_EQ(former(), std::vector<std::string>{});
}

TEST_F(WordBookTest, ANewPictureKeepsEachOldOneAndCanBePutBack) {
    writeList({"кот"});
    writePicture("кот.bmp", bitmap(10));
    WordBook& book = open();
    // The first round sets shade 10 aside as «кот.bmp». In the second that name is taken, so shade
    // 20 becomes «кот (2).bmp» and neither overwrites the other.
    for (const std::uint8_t shade : {std::uint8_t{20}, std::uint8_t{30}}) {
        // Only the bytes are filled in. The error stays empty, which takePicture needs in order to
        // accept the picture.
        const MadePicture made{{}, {}, bitmap(shade)};
        EXPECT_TRUE(book.takePicture(1, made).done());
        EXPECT_EQ(book.word(1).picture, PictureState::New);
        EXPECT_TRUE(book.save().done());
    }
    EXPECT_EQ(file("subjects/кот.bmp"), bitmap(30));
    EXPECT_EQ(former(), (std::vector<std::string>{"кот (2).bmp", "кот.bmp"}));
    EXPECT_EQ(book.formerPictures(), former());

    // Putting back copies: the file stays among the former ones. With shade 30 set aside as well,
    // that makes 2 + 1 = 3 files.
    EXPECT_TRUE(book.putBack("кот.bmp", 1).done());
    EXPECT_TRUE(book.save().done());
    EXPECT_EQ(file("subjects/кот.bmp"), bitmap(10));
    EXPECT_EQ(former().size(), 3u); // the one replaced is kept in its turn
    EXPECT_EQ(book.putBack("нет такой.bmp", 1).status, Outcome::Refused);
    EXPECT_EQ(book.takePicture(2, MadePicture{{}, {}, bitmap(1)}).status,
              Outcome::Refused); // word 2 is empty
}

TEST_F(WordBookTest, MakesAPictureFromAPhotoFileForThePreview) {
    writeList({"кот"});
    WordBook& book = open();
    const fs::path photo = dir_.path() / u8("фото.jpg");
    // The photo is smaller than the game's picture and carries an orientation mark, so it has to
    // be enlarged to the width of 200 checked below.
    writeBytes(photo, vext::test::withOrientation(vext::test::jpegOf(vext::test::quarters(80, 40)), 6, true));
    const MadePicture made = book.makePicture(DiskFiles::toUtf8(photo));
    ASSERT_EQ(made.error, "");
    EXPECT_EQ(made.preview.width, 200);
    EXPECT_TRUE(book.takePicture(1, made).done());
    EXPECT_TRUE(book.save().done());
    // The saved file is exactly the bytes made for the preview, with no second encoding in
    // between.
    EXPECT_EQ(file("subjects/кот.bmp"), made.bmp);

    // The name ends in .jpg but the content is text, so the refusal has to come from what is in
    // the file.
    writeBytes(dir_.path() / u8("не фото.jpg"), "просто текст");
    const MadePicture bad = book.makePicture(DiskFiles::toUtf8(dir_.path() / u8("не фото.jpg")));
    EXPECT_NE(bad.error.find("не фото.jpg»: это не картинка"), std::string::npos) << bad.error;
    // A picture that carries an error is refused here too, so a caller that did not look at the
    // error cannot put empty bytes in the game.
    EXPECT_EQ(book.takePicture(1, bad).status, Outcome::Refused);
    EXPECT_NE(book.makePicture(DiskFiles::toUtf8(dir_.path())).error.find("это папка"), std::string::npos);
}

TEST_F(WordBookTest, PutsInWordsFromATextFile) {
    struct Case {
        const char* what;
        std::string bytes;
        int first;
        Outcome::Status status;
        std::vector<std::string> words; // from first on, when put in
    };
    // In the first case the mark is dropped, blank lines take no number, blanks around «кит» are
    // cut and the last line counts without a line end, so words 2 to 4 are filled. From 134 two
    // words fit exactly, at 134 and 135; a third would need 136, and then none is put in.
    const Case cases[] = {
        {"UTF-8 with a byte order mark, CR LF, blank lines",
         "\xEF\xBB\xBFрыба\r\n\r\n  кит \r\nёж",
         2,
         Outcome::Done,
         {"рыба", "кит", "ёж"}},
        {"Windows-1251", cp1251("рыба\nкит\n"), 134, Outcome::Done, {"рыба", "кит"}},
        {"more than fit", "рыба\nкит\nёж\n", 134, Outcome::Refused, {}},
        {"no words", "\r\n  \r\n", 1, Outcome::Refused, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeList({"кот", "дом", "сыр"});
        writePicture("кит.bmp", bitmap(5));
        WordBook& book = open();
        const fs::path list = dir_.path() / u8("новые слова.txt");
        writeBytes(list, c.bytes);
        // Replace is given at once because some cases start on words already in the list and would
        // otherwise be answered with a question.
        const Outcome put = book.putWordsFrom(DiskFiles::toUtf8(list), c.first, WordBook::Replacing::Replace);
        EXPECT_EQ(put.status, c.status) << put.message;
        if (c.status == Outcome::Refused) {
            EXPECT_NE(put.message.find("новые слова.txt"), std::string::npos) << put.message;
            EXPECT_FALSE(book.unsaved());
            EXPECT_EQ(book.word(1).text, "кот");
            continue;
        }
        for (std::size_t k = 0; k < c.words.size(); ++k)
            EXPECT_EQ(book.word(c.first + static_cast<int>(k)).text, c.words[k]);
        // A new word with a picture on disk takes it; the others show they have none.
        EXPECT_EQ(book.word(c.first + 1).picture, PictureState::OnDisk);
        // «рыба» has no picture file, so that is its one mark. Nothing else may be found wrong
        // with a word just because it came from a file.
        EXPECT_EQ(kinds(book.word(c.first)), std::vector<WordMarkKind>{WordMarkKind::NoPicture});
    }
}

// A teacher's file is taken line by line: a line too long for a word is left out and said with its
// line in the file, blank lines counted as an editor counts them; the words replaced are named.
TEST_F(WordBookTest, WordsFromAFileSayEachLineLeftOutAndEachWordReplaced) {
    // This ending is expected only when words were replaced. With none replaced, the message
    // closes with the shorter sentence about saving.
    const std::string kept = "\nПрежние слова вернутся, если закрыть окно без сохранения: новые попадут в "
                             "игру только после «Сохранить».";
    struct Case {
        const char* what;
        std::string bytes;
        int first;
        Outcome::Status status;
        std::string says;               // the whole message, or for a refusal a part of it
        std::vector<std::string> words; // words 1.. after it
    };
    const Case cases[] = {
        {"after the last word, a long line after two blank ones",
         "рыба\n\n\nабвгдеёжзийклмнопрсту\r\nкит\n",
         4,
         Outcome::Done,
         "Вставлено 2 слова: с номера 4 по 5.\nНе вставлены:\nстрока 4, «абвгдеёжзийклмнопрст…»: длиннее 20 "
         "букв\nНовые слова попадут в игру только после «Сохранить».",
         {"кот", "дом", "сыр", "рыба", "кит"}},
        {"over words of the list, the same word not counted as replaced",
         "кот\nкит\nёж\n",
         1,
         Outcome::Done,
         "Вставлено 3 слова: с номера 1 по 3.\nЗаменены: 2 «дом», 3 «сыр»." + kept,
         {"кот", "кит", "ёж"}},
        {"Windows-1251, «ё» counted as a letter",
         cp1251("ёжикёжикёжикёжикёжикё\r\n\r\nёжик\r\n"),
         2,
         Outcome::Done,
         "Вставлено 1 слово: под номером 2.\nЗаменены: 2 «дом».\nНе вставлены:\nстрока 1, "
         "«ёжикёжикёжикёжикёжик…»: длиннее 20 букв" +
             kept,
         {"кот", "ёжик", "сыр"}},
        {"no line can be a word",
         "абвгдеёжзийклмнопрсту\n\nабвгдеёжзийклмнопрстуф\n",
         4,
         Outcome::Refused,
         "ни одно слово не вставлено.\nНе подошли строки:\nстрока 1, «абвгдеёжзийклмнопрст…»: длиннее 20 "
         "букв\nстрока 3, «абвгдеёжзийклмнопрст…»: длиннее 20 букв",
         {"кот", "дом", "сыр"}},
        {"the words left do not fit",
         "рыба\nабвгдеёжзийклмнопрсту\nкит\nёж\n",
         134,
         Outcome::Refused,
         "в файле 3 слова, а с номера 134 помещается только 2",
         {"кот", "дом", "сыр"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeList({"кот", "дом", "сыр"});
        WordBook& book = open();
        const fs::path list = dir_.path() / u8("слова.txt");
        writeBytes(list, c.bytes);
        const Outcome put = book.putWordsFrom(DiskFiles::toUtf8(list), c.first, WordBook::Replacing::Replace);
        EXPECT_EQ(put.status, c.status) << put.message;
        // A finished operation has to match word for word. A refusal is only searched for its
        // part.
        if (c.status == Outcome::Done)
            EXPECT_EQ(put.message, c.says);
        else
            EXPECT_NE(put.message.find(c.says), std::string::npos) << put.message;
        // A refusal must not mark the list as changed, even when some lines of the file would have
        // done.
        EXPECT_EQ(book.unsaved(), c.status == Outcome::Done);
        for (std::size_t k = 0; k < c.words.size(); ++k)
            EXPECT_EQ(book.word(static_cast<int>(k) + 1).text, c.words[k]) << k + 1;
        // The word just past the expected ones must be empty, which shows that no extra line
        // slipped in.
        EXPECT_EQ(book.word(static_cast<int>(c.words.size()) + 1).text, "");
    }
}

// Before a word of the list is replaced, the grown-up is shown which: nothing changes until asked
// again with Replace, and a long list is cut short so that the box fits the screen.
TEST_F(WordBookTest, WordsFromAFileAskBeforeReplacingAndNameTheWordsReplaced) {
    std::vector<std::string> full;
    // Fills all 135 lines with different words, so that in a question each name can be checked
    // against its number.
    for (int n = 1; n <= kWordLines; ++n) full.push_back("слово" + std::to_string(n));
    struct Case {
        const char* what;
        std::vector<std::string> list;
        std::string file;
        int first;
        std::string asked; // empty: put in at once
    };
    // Empty lines and equal words do not count as replaced, so the first two cases go in without a
    // question. Ten words from 126 end exactly at 135 and are all named; twelve from 1 give ten
    // names and «ещё 2».
    const Case cases[] = {
        {"after the last word", {"кот", "дом"}, "кит\nёж\n", 3, ""},
        {"over empty lines and the same word", {"кот", "", "сыр"}, "кот\nкит\nсыр\n", 1, ""},
        {"one word",
         {"кот", "дом", "сыр"},
         "кит\n",
         2,
         "Слова из файла заменят 1 слово списка:\n2 «дом»\n\nЗаменить эти слова?"},
        {"two of three, the same word left",
         {"кот", "дом", "сыр"},
         "кот\nкит\nёж\n",
         1,
         "Слова из файла заменят 2 слова списка:\n2 «дом»\n3 «сыр»\n\nЗаменить эти слова?"},
        {"ten named in full", full, "а\nб\nв\nг\nд\nе\nж\nз\nи\nк\n", 126,
         "Слова из файла заменят 10 слов списка:\n126 «слово126»\n127 «слово127»\n128 «слово128»\n129 "
         "«слово129»\n130 «слово130»\n131 «слово131»\n132 «слово132»\n133 «слово133»\n134 "
         "«слово134»\n135 «слово135»\n\nЗаменить эти слова?"},
        {"past ten, the rest counted", full, "а\nб\nв\nг\nд\nе\nж\nз\nи\nк\nл\nм\n", 1,
         "Слова из файла заменят 12 слов списка:\n1 «слово1»\n2 «слово2»\n3 «слово3»\n4 «слово4»\n5 "
         "«слово5»\n6 «слово6»\n7 «слово7»\n8 «слово8»\n9 «слово9»\n10 «слово10»\n…и ещё 2 "
         "слова\n\nЗаменить эти слова?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeList(c.list);
        WordBook& book = open();
        const fs::path list = dir_.path() / "list.txt";
        writeBytes(list, c.file);
        const std::string path = DiskFiles::toUtf8(list);
        // Without the third argument the call may put words in only where no different word is
        // lost; otherwise it answers Ask.
        const Outcome put = book.putWordsFrom(path, c.first);
        if (c.asked.empty()) {
            EXPECT_EQ(put.status, Outcome::Done) << put.message;
            EXPECT_EQ(put.message.find("Заменены"), std::string::npos) << put.message;
            continue;
        }
        // Stops the whole test when no question came, since the checks below make sense only after
        // one.
        ASSERT_EQ(put.status, Outcome::Ask) << put.message;
        EXPECT_EQ(put.message, c.asked);
        EXPECT_FALSE(book.unsaved());
        EXPECT_EQ(book.word(c.first).text, c.list[static_cast<std::size_t>(c.first - 1)]);
        // The book keeps no pending request: the second call gets the path and the starting number
        // again.
        const Outcome replaced = book.putWordsFrom(path, c.first, WordBook::Replacing::Replace);
        EXPECT_EQ(replaced.status, Outcome::Done) << replaced.message;
        EXPECT_NE(replaced.message.find("Заменены: "), std::string::npos) << replaced.message;
        EXPECT_TRUE(book.unsaved());
    }
}

// Words from a file are offered the number after the list's last word, so that none is replaced;
// a list whose last line has a word offers the word selected (or 1), to replace on purpose.
TEST_F(WordBookTest, WordsFromAFileAreOfferedTheNumberAfterTheLastWord) {
    std::vector<std::string> full;
    for (int n = 1; n <= kWordLines; ++n) full.push_back("слово" + std::to_string(n));
    // 134 empty lines and one word at 135. The list is nearly empty, yet no number follows its
    // last word, so the selected one is offered.
    std::vector<std::string> lastOnly(kWordLines);
    lastOnly.back() = "кот";
    struct Case {
        std::vector<std::string> words;
        int selected, offered;
    };
    // Gaps do not matter, only the last word: {"кот", "", "сыр", "", ""} gives 4, not 2 or 6. A
    // selection of 0 means none and falls back to 1 when the list is full to the end.
    const Case cases[] = {
        {{}, 0, 1},
        {{"кот", "дом", "сыр"}, 2, 4},
        {{"кот", "", "сыр", "", ""}, 0, 4},
        {full, 7, 7},
        {full, 0, 1},
        {lastOnly, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.words.size()) + " lines, selected " + std::to_string(c.selected));
        writeList(c.words);
        EXPECT_EQ(open().offeredNumber(c.selected), c.offered);
    }
    // The answer follows the words in memory, not the file.
    writeList({"кот"});
    WordBook& book = open();
    writeBytes(dir_.path() / "more.txt", "кит\nёж\n");
    // Number 2 follows the only word, so no Replace is needed. Memory then holds three words while
    // the file still holds one, and the offer has to be 4.
    ASSERT_TRUE(book.putWordsFrom(DiskFiles::toUtf8(dir_.path() / "more.txt"), 2).done());
    EXPECT_EQ(book.offeredNumber(1), 4);
}

TEST_F(WordBookTest, AFailureWhileSavingLeavesEveryFileAsItWas) {
    writeList({"кот", "дом", "сыр"});
    writePicture("кот.bmp", bitmap(10));
    writePicture("дом.bmp", bitmap(20));
    writePicture("сыр.bmp", bitmap(30));
    // One snapshot serves all the rounds, so anything a failed save leaves behind also shows up in
    // the rounds after it.
    const auto before = snapshot();
    // A rename (a move), a new picture over an old one (a write and a move aside), a word dropped (its
    // picture moved aside), the list: every step of the save can fail.
    const auto change = [](WordBook& book) {
        // Applied afresh in each round, because open() drops the changes that the failed save left
        // in memory.
        EXPECT_TRUE(book.changeText(1, "кошка").done());
        EXPECT_TRUE(book.takePicture(2, MadePicture{{}, {}, bitmap(40)}).done());
        EXPECT_TRUE(book.changeText(3, "").done());
    };
    // Two writes (the new picture, the list) and five moves (the renamed picture beside, two aside,
    // two into place).
    for (bool write : {true, false})
        for (int step = 0; step < (write ? 2 : 5); ++step) {
            SCOPED_TRACE((write ? "write " : "move ") + std::to_string(step));
            // Reloads from the disk, which also shows that the list can still be read after the
            // failure of the round before.
            WordBook& book = open();
            change(book);
            (write ? files_.failWrite : files_.failMove) = step;
            const Outcome saved = book.save();
            // The calls after the failure went on counting below zero, so both counters are put
            // back before the next round sets one of them.
            files_.failWrite = files_.failMove = -1;
            EXPECT_EQ(saved.status, Outcome::Refused);
            EXPECT_NE(saved.message.find("остались как были"), std::string::npos) << saved.message;
            // Only a failed write reports a full disk; the failed moves give a general
            // input/output error with another text.
            if (write) {
                EXPECT_NE(saved.message.find("диск заполнен"), std::string::npos) << saved.message;
            }
            // Equality also rules out half-done work: no file written beside may remain, and
            // nothing may stay among the former pictures.
            EXPECT_EQ(snapshot(), before);
            // The changes stay in memory after a failure, so the same save can be tried again once
            // the cause is gone.
            EXPECT_TRUE(book.unsaved());
        }
    WordBook& book = open();
    change(book);
    EXPECT_TRUE(book.save().done());
    // The same changes with no failure must go through, or the rounds above would prove little.
    // The renamed picture keeps its bytes and is not among the former ones, while the replaced and
    // the dropped ones are.
    EXPECT_EQ(file("subjects/кошка.bmp"), bitmap(10));
    EXPECT_EQ(file("subjects/дом.bmp"), bitmap(40));
    EXPECT_EQ(former(), (std::vector<std::string>{"дом.bmp", "сыр.bmp"}));
}

TEST_F(WordBookTest, SaysWhenTheGameFolderCannotBeWritten) {
    writeList({"кот"});
    WordBook& book = open();
    EXPECT_EQ(book.checkWritable(), "");
    // Simulates the refusal, so that the message is checked on each platform and for each user.
    // The real permissions are tried further down.
    files_.readOnly = true;
    const std::string said = book.checkWritable();
    EXPECT_NE(said.find("закрыта для записи (нет доступа)"), std::string::npos) << said;
    EXPECT_NE(said.find(disk_.path("")), std::string::npos) << said;
#ifdef __unix__
    // Lets the question reach the disk again; otherwise the simulated answer would hide the real
    // one.
    files_.readOnly = false;
    if (::geteuid() != 0) { // the superuser writes everywhere
        // The folder can still be listed and entered, but no file can be created in it.
        fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_NE(book.checkWritable(), "");
        // Gives the rights back before the fixture ends, as the temporary folder could not be
        // emptied without them.
        fs::permissions(dir_.path(), fs::perms::owner_all);
    }
#endif
}

TEST_F(WordBookTest, AListThatIsNotAListIsNamedAndReadNoFurtherThanTheGameReads) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* said; // empty: read (as far as the game reads)
    };
    // The gigabyte is two short lines followed by zero bytes up to the size, and has to load as
    // those two words. /dev/zero has no end, so it has to be turned down by its kind before
    // anything is read.
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "это папка, а не файл"},
        {"missing", [](const fs::path&) {}, "файл не найден"},
        {"a gigabyte",
         [](const fs::path& p) {
             writeBytes(p, cp1251("кот\r\nдом\r\n"));
             fs::resize_file(p, std::uintmax_t{1} << 30);
         },
         ""},
#ifdef __unix__
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "не обычный файл"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path list = dir_.path() / "Word116.str";
        // The path may hold a file, a folder or a link. For a link this removes the link itself
        // and not what it points to.
        fs::remove_all(list);
        c.make(list);
        // Made directly and not through open(), which expects loading to succeed. The width check
        // is left empty, as no width is looked at here.
        WordBook book(files_, {});
        const std::string said = book.load();
        if (*c.said == 0) {
            EXPECT_EQ(said, "");
            EXPECT_EQ(book.word(2).text, "дом");
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_NE(said.find("Word116.str"), std::string::npos) << said;
            // After a failed load the book can still be asked for words and has them empty.
            EXPECT_EQ(book.word(1).text, "");
        }
        fs::remove_all(list);
    }

    // subjects/ a file: named, and the save stops before anything changes.
    writeList({"кот"});
    fs::remove_all(dir_.path() / "subjects");
    writeBytes(dir_.path() / "subjects", "x");
    WordBook book(files_, {});
    // The trouble with the folder is reported, yet the words are loaded all the same: the change
    // to word 1 right after this succeeds.
    EXPECT_NE(book.load().find("subjects»: это файл, а на его месте должна быть папка"), std::string::npos);
    EXPECT_TRUE(book.changeText(1, "пёс").done());
    // The change above is in memory only, so this is still the folder as it was before the save.
    const auto before = snapshot();
    EXPECT_EQ(book.save().status, Outcome::Refused);
    EXPECT_EQ(snapshot(), before);
}

// Uses DiskFiles with no book above it, because the promise that nothing deleted is lost rests on
// moves that refuse to overwrite.
TEST(DiskFilesMoves, NeverOverwriteAndListFolders) {
    TempFolder dir;
    DiskFiles files(dir.path());
    // An error code that tests false means success, so asking for a folder that already exists has
    // to succeed too.
    EXPECT_FALSE(files.makeFolder("папка"));
    EXPECT_FALSE(files.makeFolder("папка")); // there already
    writeBytes(dir.path() / u8("папка/а.bmp"), "a");
    writeBytes(dir.path() / u8("папка/б.bmp"), "b");
    // A plain rename on POSIX would silently replace the target. Here both files must keep their
    // bytes.
    EXPECT_EQ(files.move("папка/а.bmp", "папка/б.bmp"), std::errc::file_exists);
    EXPECT_EQ(readBytes(dir.path() / u8("папка/б.bmp")), "b");
    EXPECT_EQ(readBytes(dir.path() / u8("папка/а.bmp")), "a");
    // A move may also cross folders. It leaves only «б.bmp» in «папка», so the listing below has
    // two entries at the top.
    EXPECT_FALSE(files.move("папка/а.bmp", "в.bmp"));
    EXPECT_EQ(readBytes(dir.path() / u8("в.bmp")), "a");
    std::error_code e;
    auto entries = files.list("", e);
    EXPECT_FALSE(e);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // Stops here if the count is wrong, since the lines below index both entries.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "в.bmp");
    EXPECT_FALSE(entries[0].folder);
    EXPECT_EQ(entries[1].name, "папка");
    EXPECT_TRUE(entries[1].folder);
    // A folder that does not exist gives an empty list together with an error, so the error code
    // is what tells it from an empty folder.
    EXPECT_TRUE(files.list("нет", e).empty());
    EXPECT_TRUE(e);
    EXPECT_TRUE(files.makeFolder("в.bmp")); // a file in the folder's place
    EXPECT_FALSE(files.checkWritable(""));
    EXPECT_EQ(files.list("", e).size(), 2u); // the check left nothing behind
}

} // namespace

namespace {

using vext::test::wav;
using vext::test::WavShape;

// Recordings do not wait for save(): each takeRecording changes the voices folder at once, which
// is why the files are checked right after the calls.
TEST_F(WordBookTest, ARecordingIsTakenAtOnceAndTheOneBeforeIsKept) {
    writeList({"кот", "", "пёс"});
    WordBook& book = open();
    const fs::path chosen = dir_.path() / "chosen.wav";
    // No recording is an ordinary state and gives an empty note, not a complaint.
    EXPECT_EQ(book.recordingNote(1), "");

    writeBytes(chosen, wav());
    Outcome taken = book.takeRecording(1, chosen.string());
    EXPECT_TRUE(taken.done()) << taken.message;
    EXPECT_EQ(file("voices/кот.wav"), wav());
    EXPECT_EQ(book.recordingNote(1), "есть запись голоса, 0,5 с");

    // Differs from the first recording, so that the bytes show which one is in use and which was
    // set aside.
    const std::string longer = wav({1, 16, 22050, 33075, 1, ""});
    writeBytes(chosen, longer);
    taken = book.takeRecording(1, chosen.string());
    EXPECT_TRUE(taken.done());
    // The message must say where the earlier recording went, in the form in which paths are shown
    // to the user.
    EXPECT_NE(taken.message.find(shownPath("voices/прежние/кот.wav")), std::string::npos) << taken.message;
    EXPECT_EQ(file("voices/кот.wav"), longer);
    EXPECT_EQ(file("voices/прежние/кот.wav"), wav());

    // A file that is no recording, a line without a word, a failed write: nothing changes.
    const auto before = snapshot();
    // Starts like a WAV file but holds no sound, so looking at the first letters alone would not
    // be enough to refuse it.
    writeBytes(chosen, "RIFF....WAVEdata");
    taken = book.takeRecording(1, chosen.string());
    EXPECT_EQ(taken.status, Outcome::Refused);
    EXPECT_NE(taken.message.find("chosen.wav"), std::string::npos) << taken.message;
    EXPECT_EQ(book.takeRecording(2, (dir_.path() / "voices" / u8("кот.wav")).string()).status,
              Outcome::Refused);
    // A proper recording again, so that the failed write is the one reason for the refusal.
    writeBytes(chosen, wav());
    files_.failWrite = 0;
    taken = book.takeRecording(1, chosen.string());
    EXPECT_EQ(taken.status, Outcome::Refused);
    EXPECT_NE(taken.message.find(shownPath("voices/кот.wav")), std::string::npos) << taken.message;
    auto after = snapshot();
    // The test itself has rewritten the chosen file since the first snapshot, so it is taken out
    // of both sides before they are compared.
    after.erase("chosen.wav");
    auto expected = before;
    expected.erase("chosen.wav");
    EXPECT_EQ(after, expected);

    writeBytes(dir_.path() / "voices" / u8("пёс.wav"), "not a sound");
    bool broken = false;
    // The note looks at the disk when asked, so a file put there after loading is seen without
    // another load(). The flag starts as false, so the next check shows that the call set it.
    EXPECT_NE(book.recordingNote(3, &broken).find("не годится"), std::string::npos);
    EXPECT_TRUE(broken);
}

} // namespace
