// The class list: every change the «Дети» page makes, on a real game folder (the names and the
// list's file: formats/class_list_file_test.cpp).
#include "class_list.h"
#include "forwarding_files.h"
#include "game_fixture.h"
#include "reasons.h"
#include "refused_lines.h"

#include <algorithm>
#include <optional>
#include <set>

using namespace vext;
using namespace vext::test;

namespace {

// Runs a ClassList on a real folder and checks its changes from two sides: the Outcome handed
// back, and what is then on disk. The tests put a child's files beside the list by hand, ask for a
// change, and read back both the list's raw bytes and the files it should have moved or left
// alone. Reloading into a second ClassList shows that what was written is what is held in memory.
// Where a change must fail halfway, a ClassList of the test's own sits on a ForwardingFiles
// subclass that refuses one kind of call and passes the rest on, so the undoing runs on real
// files.
class ClassListTest : public GameTest {
  protected:
    // Made but not loaded: tests that begin without a list go straight to add(), while one that
    // writes the list file by hand has to call load() before the list knows of it.
    ClassList list{files};
    // The bytes as they are, so that expectations fix the picture number, the tab, the CRLF and
    // the order of the lines too.
    std::string listFile() { return readFile("класс/список.tsv"); }
};

// No list file is the ordinary state of a folder without a class, so load() answers with an empty
// string, its sign for no problem.
TEST_F(ClassListTest, WithoutAListThereIsNoClass) {
    EXPECT_EQ(list.load(), "");
    EXPECT_FALSE(list.exists());
    EXPECT_TRUE(list.children().empty());
}

TEST_F(ClassListTest, ChildrenAddedGetPicturesOfTheirOwnAndTheListIsWrittenSortedByName) {
    // Spaces around a name are dropped before it is kept: the file below has «Петя» with none.
    EXPECT_TRUE(list.add("  Петя ").done());
    EXPECT_TRUE(list.add("Аня").done());
    // Names are compared without regard to case, Cyrillic letters included, and the refusal quotes
    // the spelling already in the list, not the one typed.
    const Outcome twice = list.add("аНЯ");
    EXPECT_FALSE(twice.done());
    EXPECT_THAT(twice.message, HasSubstr("уже есть «Аня»"));
    const Outcome device = list.add("aux");
    EXPECT_THAT(device.message, HasSubstr("Имя «aux» не годится: так Windows называет устройство"));
    // The number is the child's picture, not a place in the list: Петя came first and has 1, Аня
    // came second and has 2, yet her line is written first.
    EXPECT_EQ(listFile(), "2\tАня\r\n1\tПетя\r\n");
    EXPECT_TRUE(list.exists());

    // A second list reads what the first wrote; equal children in equal order mean nothing is held
    // in memory alone.
    ClassList again(files);
    EXPECT_EQ(again.load(), "");
    EXPECT_EQ(again.children(), std::vector<Child>({{"Аня", 2}, {"Петя", 1}}));

    // A picture is refused when another child has it or when it is past the last one: 49 fails and
    // 48 is accepted. The two refusals must leave Аня's 2 alone, and the success is written at
    // once.
    EXPECT_FALSE(list.changePicture("Аня", 1).done()); // Петя's
    EXPECT_FALSE(list.changePicture("Аня", 49).done());
    EXPECT_TRUE(list.changePicture("Аня", 48).done());
    EXPECT_EQ(listFile(), "48\tАня\r\n1\tПетя\r\n");
    // A new child gets the lowest free picture, not one past the highest: with 48 and 1 in use,
    // Ваня gets 2. Sorting puts him between Аня and Петя, hence index 1.
    EXPECT_TRUE(list.add("Ваня").done());
    EXPECT_EQ(list.children()[1], (Child{"Ваня", 2})); // the first picture free again
}

TEST_F(ClassListTest, HoldsFortyChildrenEachWithAnotherPicture) {
    // ASSERT stops at the first refusal, since the limit below means nothing unless forty children
    // are really in.
    for (int i = 1; i <= 40; ++i) ASSERT_TRUE(list.add("Ребёнок " + std::to_string(i)).done()) << i;
    const Outcome full = list.add("Ещё один");
    EXPECT_THAT(full.message, HasSubstr("уже 40 детей"));
    std::set<int> pictures;
    // A set drops repeats, so forty entries prove that no two children share a picture. With
    // pictures up to 48, a full class still leaves some free.
    for (const Child& c : list.children()) pictures.insert(c.picture);
    EXPECT_EQ(pictures.size(), 40u);
}

TEST_F(ClassListTest, RenamingRenamesTheChildsFilesAndNeverTakesAnotherChildsFile) {
    ASSERT_TRUE(list.add("Аня").done());
    ASSERT_TRUE(list.add("Петя").done());
    writeFile("класс/Аня.txt", "7\r\n6\r\n");
    writeFile("класс/Аня-history.csv", "история");
    writeFile("класс/Аня-pace.txt", "авто\r\n");
    writeFile("класс/Вера.txt", "left by someone\r\n"); // a file of that name, on no list

    // Another child's name is refused in a different case too, because on Windows both would lead
    // to the same files.
    EXPECT_FALSE(list.rename("Аня", "петя").done());
    // The names in the list are not enough to tell whether a name is free: a file left in the
    // folder blocks it as well, and the message says which file. Without that look at the disk the
    // rename could overwrite it.
    const Outcome taken = list.rename("Аня", "Вера");
    EXPECT_FALSE(taken.done());
    EXPECT_THAT(taken.message, HasSubstr(shownPath("«класс/Вера.txt»")));
    EXPECT_EQ(readFile("класс/Вера.txt"), "left by someone\r\n");

    // Score, history and pace move together and the child keeps picture 1. A file left under the
    // old name would pass to the next child called «Аня».
    ASSERT_TRUE(list.rename("Аня", "Анна").done());
    EXPECT_EQ(readFile("класс/Анна.txt"), "7\r\n6\r\n");
    EXPECT_EQ(readFile("класс/Анна-history.csv"), "история");
    EXPECT_EQ(readFile("класс/Анна-pace.txt"), "авто\r\n"); // «Авто» stays with the child
    EXPECT_FALSE(exists("класс/Аня.txt"));
    EXPECT_FALSE(exists("класс/Аня-pace.txt"));
    EXPECT_EQ(listFile(), "1\tАнна\r\n2\tПетя\r\n");

    // A change of case alone (Windows takes the two names for one file).
    ASSERT_TRUE(list.rename("Анна", "АННА").done());
    // Where the disk ignores case, a look for «АННА.txt» finds the child's own «Анна.txt». The
    // check for a taken name must not count that as somebody else's file, or this rename would be
    // refused.
    EXPECT_EQ(readFile("класс/АННА.txt"), "7\r\n6\r\n");
    std::error_code error; // by listing: Windows finds «Анна.txt» under either case
    std::set<std::string> names;
    for (const Files::Entry& e : files.list("класс", error)) names.insert(e.name);
    EXPECT_TRUE(names.contains("АННА.txt"));
    EXPECT_FALSE(names.contains("Анна.txt"));
}

// Names as teachers write them, «Саша П.» beside «Саша П»: each child keeps files of their own, on
// Windows too (no file name ends in the dot it would drop), through a rename and back.
TEST_F(ClassListTest, ANameWithAFinalDotHasFilesOfItsOwn) {
    ASSERT_TRUE(list.add("Саша П.").done());
    ASSERT_TRUE(list.add("Саша П").done());
    // Two dots in a row: the first is the end of the name, the second begins the extension.
    // Dropping either would bring this file together with the one of «Саша П» below.
    writeFile("класс/Саша П..txt", "7\r\n6\r\n");
    writeFile("класс/Саша П.txt", "3\r\n8\r\n");
    // The two names differ by the dot alone, so this shows that the files are picked by the exact
    // name: the neighbour's 3 and 8 must stay where they are.
    ASSERT_TRUE(list.rename("Саша П.", "Саша Петров").done());
    EXPECT_EQ(readFile("класс/Саша Петров.txt"), "7\r\n6\r\n");
    EXPECT_EQ(readFile("класс/Саша П.txt"), "3\r\n8\r\n");
    ASSERT_TRUE(list.rename("Саша Петров", "С. П.").done());
    EXPECT_EQ(readFile("класс/С. П..txt"), "7\r\n6\r\n");
    EXPECT_EQ(childProgressFile("С. П."), "класс/С. П..txt");
    // The history's name is made from the progress file's by putting «-history.csv» in place of
    // the last «.txt» only: «С. П..txt» gives «С. П.-history.csv», with the name's own dot kept.
    EXPECT_EQ(historyFileOf(childProgressFile("С. П.")), "класс/С. П.-history.csv");
    // Picture 1 has stayed with the child through both renames; only the name in the line is new.
    EXPECT_EQ(listFile(), "1\tС. П.\r\n2\tСаша П\r\n");
}

TEST_F(ClassListTest, RemovingMovesTheChildsFilesAsideAndNeverOverAnEarlierChilds) {
    // Two children of the same name, one after the other. The round's number goes into the score
    // and the history, so the checks after the loop can tell whose file ended up where.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(list.add("Аня").done());
        writeFile("класс/Аня.txt", std::to_string(round) + "\r\n6\r\n");
        writeFile("класс/Аня-history.csv", "раунд " + std::to_string(round));
        writeFile("класс/Аня-pace.txt", "авто\r\n");
        // In the second round «Аня.txt» is already in the folder of former children, so this
        // child's files go in under «Аня (2)».
        const Outcome removed = list.remove("Аня");
        ASSERT_TRUE(removed.done()) << removed.message;
        EXPECT_THAT(removed.message, HasSubstr(shownPath("класс/прежние")));
    }
    EXPECT_EQ(readFile("класс/прежние/Аня.txt"), "1\r\n6\r\n");
    EXPECT_EQ(readFile("класс/прежние/Аня-history.csv"), "раунд 1");
    // The number joins the name, before «-history» or «-pace», and is the same for the child's
    // three files, so they can still be recognised as one set.
    EXPECT_EQ(readFile("класс/прежние/Аня (2).txt"), "2\r\n6\r\n");
    EXPECT_EQ(readFile("класс/прежние/Аня (2)-history.csv"), "раунд 2");
    EXPECT_EQ(readFile("класс/прежние/Аня (2)-pace.txt"), "авто\r\n");
    EXPECT_FALSE(exists("класс/Аня.txt"));
    EXPECT_FALSE(exists("класс/Аня-pace.txt")); // a new «Аня» starts without the old one's «Авто»
    EXPECT_EQ(listFile(), "");
    EXPECT_FALSE(list.exists()); // every child gone: the girl and the boy come back
}

// A list file that cannot be written: the change is refused and the child's files stay where they were.
TEST_F(ClassListTest, AFailedWriteOfTheListUndoesTheMoves) {
    struct NoListWrite : ForwardingFiles {
        using ForwardingFiles::ForwardingFiles;
        // Off at first, so that Аня can be added; switched on later, it makes the writing of the
        // list the one step that fails.
        bool refuse = false;
        // Moves are not refused here: the child's files can really be moved before the list's
        // write fails, and then have to be moved back.
        std::error_code replace(const std::string& n, std::string_view bytes) override {
            if (refuse) return std::make_error_code(std::errc::no_space_on_device);
            return ForwardingFiles::replace(n, bytes);
        }
    } spoilt(files);
    // Only this list works through the refusing files. The fixture's writeFile and readFile go
    // past it, so the test can still prepare and inspect the folder while refuse is on.
    ClassList mine(spoilt);
    ASSERT_TRUE(mine.add("Аня").done());
    writeFile("класс/Аня.txt", "3\r\n6\r\n");
    spoilt.refuse = true;
    // Both changes run, in this order, before the first check of the loop: braces evaluate their
    // elements from left to right. So the removal starts from whatever the failed rename left, and
    // needs «Аня» to be back in the list.
    for (const Outcome& o : {mine.rename("Аня", "Анна"), mine.remove("Аня")}) {
        EXPECT_FALSE(o.done());
        EXPECT_THAT(o.message, HasSubstr("диск заполнен"));
    }
    EXPECT_EQ(readFile("класс/Аня.txt"), "3\r\n6\r\n");
    EXPECT_FALSE(exists("класс/Анна.txt"));
    EXPECT_FALSE(exists("класс/прежние/Аня.txt"));
    // The list in memory is put back too, not only the files; otherwise the page would show a
    // change that the disk does not have.
    EXPECT_EQ(mine.children(), std::vector<Child>({{"Аня", 1}}));
}

// The girl taken into the class: every file she has is moved (none copied) to the child's, and she
// gets a picture no other child has.
TEST_F(ClassListTest, TakingTheGirlInMovesHerFilesToTheChildsAndGivesHerAPictureOfHerOwn) {
    // The first home player is the girl, with files named from «Ki»; the boy's begin with «Tu».
    const Player& girl = players()[0];
    ASSERT_TRUE(list.add("Аня").done());
    writeFile("Ki.txt", "18\r\n5\r\n");
    writeFile("Ki-history.csv", "история");
    writeFile("Ki-pace.txt", "авто\r\n");
    writeFile("Ki-report.html", "отчёт");
    writeFile("Tu.txt", "3\r\n8\r\n"); // the boy's stay

    // The typed name is trimmed here just as in add(), so the message and the new file names have
    // no spaces around «Маша».
    const Outcome taken = list.takeIn(girl, " Маша ");
    ASSERT_TRUE(taken.done()) << taken.message;
    EXPECT_EQ(taken.message, "Девочка теперь в классе под именем «Маша»: её успехи перенесены в «" +
                                 shownPath("класс/Маша.txt") + "».");
    EXPECT_EQ(readFile("класс/Маша.txt"), "18\r\n5\r\n");
    EXPECT_EQ(readFile("класс/Маша-history.csv"), "история");
    EXPECT_EQ(readFile("класс/Маша-pace.txt"), "авто\r\n");
    EXPECT_EQ(readFile("класс/Маша-report.html"), "отчёт");
    for (const char* gone : {"Ki.txt", "Ki-history.csv", "Ki-pace.txt", "Ki-report.html"})
        EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_EQ(readFile("Tu.txt"), "3\r\n8\r\n");
    // She is added like any other child: 1 is Аня's, so the first free picture is 2.
    EXPECT_EQ(listFile(), "1\tАня\r\n2\tМаша\r\n");
    // Whether a home player has played is read from the files, so moving them away is enough to
    // make her count as one who has not.
    EXPECT_FALSE(hasPlayed(files, girl)); // nothing of hers is left to show beside the class
}

TEST_F(ClassListTest, TakingAHomePlayerInIsRefusedWithTheReasonAndMovesNothing) {
    ASSERT_TRUE(list.add("Аня").done());
    writeFile("Ki.txt", "18\r\n5\r\n");
    writeFile("Ki-history.csv", "история");
    // A history alone, with no score file beside it, is enough to make the name taken; taking the
    // girl in would otherwise mix two children's rounds.
    writeFile("класс/Вера-history.csv", "left by a former Вера"); // on no list
    struct Case {
        const Player& player;
        std::string name, reason;
    };
    // Each case breaks one rule: a name in the class in another case, a name whose file exists, a
    // name unfit for a file, an empty one, and a player with nothing to bring. In the last «Петя»
    // is a good name, so the reason can only be the player.
    const Case cases[] = {
        {players()[0], "аня", "В классе уже есть «Аня»: имена должны различаться."},
        {players()[0], "Вера",
         shownPath("«класс/Вера-history.csv»") + ": такой файл уже есть, имя «Вера» занято"},
        {players()[0], "Ki/..", "Имя «Ki/..» не годится"},
        {players()[0], "", "Имя «» не годится"},
        {players()[1], "Петя", "У игрока «Мальчик» нет успехов в этой папке."},
    };
    // The cases share one list and one folder, which works because a refusal changes nothing. The
    // checks after the loop therefore speak for the five together.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome refused = list.takeIn(c.player, c.name);
        EXPECT_FALSE(refused.done());
        EXPECT_THAT(refused.message, HasSubstr(c.reason));
    }
    EXPECT_EQ(readFile("Ki.txt"), "18\r\n5\r\n");
    EXPECT_EQ(readFile("Ki-history.csv"), "история");
    EXPECT_EQ(readFile("класс/Вера-history.csv"), "left by a former Вера");
    EXPECT_EQ(listFile(), "1\tАня\r\n");
}

// A move or the list's write that fails puts back what was moved: the girl stays at home whole.
TEST_F(ClassListTest, ATakingInThatFailsLeavesTheGirlsFilesWhereTheyWere) {
    struct Spoilt : ForwardingFiles {
        using ForwardingFiles::ForwardingFiles;
        std::string refusedMove; // the file whose move fails
        bool refuseList = false;
        std::error_code move(const std::string& from, const std::string& to) override {
            // Compared with the source name only: moving files back out of the class folder has
            // another source and still succeeds.
            if (from == refusedMove) return std::make_error_code(std::errc::permission_denied);
            return ForwardingFiles::move(from, to);
        }
        std::error_code replace(const std::string& n, std::string_view bytes) override {
            if (refuseList) return std::make_error_code(std::errc::no_space_on_device);
            return ForwardingFiles::replace(n, bytes);
        }
    } spoilt(files);
    ClassList mine(spoilt);
    ASSERT_TRUE(mine.add("Аня").done());
    writeFile("Ki.txt", "18\r\n5\r\n");
    writeFile("Ki-history.csv", "история");
    spoilt.refusedMove = "Ki-history.csv";
    EXPECT_THAT(mine.takeIn(players()[0], "Маша").message, HasSubstr("«Ki-history.csv»: не перенесён"));
    // Now the moves succeed and only the list's write fails, so both files have to come back from
    // the class folder, not just those moved before a failed one.
    spoilt.refusedMove.clear();
    spoilt.refuseList = true;
    EXPECT_THAT(mine.takeIn(players()[0], "Маша").message, HasSubstr("диск заполнен"));
    EXPECT_EQ(readFile("Ki.txt"), "18\r\n5\r\n");
    EXPECT_EQ(readFile("Ki-history.csv"), "история");
    EXPECT_FALSE(exists("класс/Маша.txt"));
    EXPECT_FALSE(exists("класс/Маша-history.csv"));
    // Neither attempt may leave «Маша» in memory. The second would otherwise have been refused as
    // a repeated name instead of reaching the full disk.
    EXPECT_EQ(mine.children(), std::vector<Child>({{"Аня", 1}}));
}

TEST_F(ClassListTest, NamesComeFromATeachersFileInEitherEncoding) {
    ASSERT_TRUE(list.add("Аня").done());
    // Windows-1251: «Петя», «Ваня;3 класс», «аня» (already in), a blank line.
    writeFile("names-1251.txt", "\xCF\xE5\xF2\xFF\r\n\xC2\xE0\xED\xFF;3 \xEA\xEB\xE0\xF1\xF1\r\n\r\n"
                                "\xE0\xED\xFF\r\n");
    // The encoding is told from the bytes, with nothing asked of the teacher. The name ends at
    // «;», blank lines are passed over, and a child already in the class is reported apart from
    // the additions, in the list's spelling «Аня».
    const Outcome fromWindows = list.putNamesFrom(path("names-1251.txt"));
    ASSERT_TRUE(fromWindows.done()) << fromWindows.message;
    EXPECT_EQ(fromWindows.message, "В класс добавлено 2 ребёнка. Уже были в классе: Аня.");
    // UTF-8 with a byte order mark: the mark and the quotes must not become part of the name, and
    // a tab ends it as «;» does.
    writeFile("names-utf8.txt", "\xEF\xBB\xBF\"Гоша\"\tГ.\nЁжик\n");
    ASSERT_TRUE(list.putNamesFrom(path("names-utf8.txt")).done());
    // Pictures follow the order of the files: Петя 2 and Ваня 3 from the first, Гоша 4 and Ёжик 5
    // from the second. Lines follow the alphabet, with Ё after Г; by character codes Ё would come
    // before А.
    EXPECT_EQ(listFile(), "1\tАня\r\n3\tВаня\r\n4\tГоша\r\n5\tЁжик\r\n2\tПетя\r\n");
}

// A teacher's file is taken name by name: each line left out is said with its line in the file
// (blank lines counted, as an editor counts them) and why, in the one message.
TEST_F(ClassListTest, EveryGoodNameOfAFileIsTakenAndEachLineLeftOutIsSaid) {
    // Two short of the limit, so that a file of five lines fills the class and runs over it.
    std::vector<std::string> thirtyEight;
    for (int i = 1; i <= 38; ++i) thirtyEight.push_back("Ребёнок " + std::to_string(i));
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::string bytes;
        std::string says; // the whole message
        std::size_t children;
    };
    const Case cases[] = {
        {"bad names among good ones, after a blank line",
         {},
         "Аня\r\n\r\nCON\r\nБоря\r\n../Петя\r\n",
         "В класс добавлено 2 ребёнка.\nНе добавлены:\nстрока 3, «CON»: так Windows называет устройство: "
         "файла с таким именем на Windows не создать\nстрока 5, «../Петя»: в имени не может быть знаков «/» "
         "и «\\»: имя станет именем файла",
         2},
        {"a name twice in the file is no name of the class",
         {"Вера"},
         "Аня\nБоря\n\nаня\nвера\n",
         "В класс добавлено 2 ребёнка. Уже были в классе: Вера.\nНе добавлены:\nстрока 4, «аня»: это имя уже "
         "было в строке 1",
         3},
        {"past forty, with a repeat of a name left out", thirtyEight, "Аня\nБоря\nГоша\nДаша\nгоша\n",
         "В класс добавлено 2 ребёнка.\nНе добавлены:\nстрока 3, «Гоша»: в классе уже 40 детей, больше не "
         "помещается\nстрока 4, «Даша»: в классе уже 40 детей, больше не помещается\nстрока 5, «гоша»: это "
         "имя уже было в строке 3",
         40},
        {"every name already in the class",
         {"Аня"},
         "аня\nАня\n",
         "В класс добавлено 0 детей. Уже были в классе: Аня.",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting class is written straight to the file, with pictures counted from 1, so a
        // case depends on nothing the one before it added.
        std::string listed;
        for (std::size_t i = 0; i < c.before.size(); ++i)
            listed += std::to_string(i + 1) + "\t" + c.before[i] + "\r\n";
        std::filesystem::create_directories(fsPath("класс"));
        writeFile("класс/список.tsv", listed);
        // The same list serves each case, so load() has to replace the children of the previous
        // one, even with none when the file is empty.
        ASSERT_EQ(list.load(), "");
        writeFile("names.txt", c.bytes);
        const Outcome o = list.putNamesFrom(path("names.txt"));
        // Done even when nobody was added: in the last case the names are already in the class,
        // which is no failure.
        EXPECT_TRUE(o.done());
        EXPECT_EQ(o.message, c.says);
        EXPECT_EQ(list.children().size(), c.children);
        ClassList again(files);
        EXPECT_EQ(again.load(), "");
        EXPECT_EQ(again.children(), list.children());
    }
}

TEST_F(ClassListTest, AFileOfNamesWithNoNameToTakeChangesNothing) {
    struct Case {
        std::string bytes;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"CON\n\nАня 🐱\n" + std::string(300, 'x') + "\n",
         {"ни одно имя не добавлено.\nНе подошли строки:\nстрока 1, «CON»: так Windows называет устройство",
          "\nстрока 3, «Аня (смайлик)»: смайлики",
          "\nстрока 4, «xxxxxxxxxxxxxxxxxxxxxxxxxxx…»: имя длиннее 20 букв"}},
        {"\n  \n", {"в файле нет ни одного имени"}},
        {"\xFF\xFE\x10\x04", {"UTF-16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says.front());
        writeFile("names.txt", c.bytes);
        const Outcome o = list.putNamesFrom(path("names.txt"));
        EXPECT_FALSE(o.done());
        for (const std::string& part : c.says) EXPECT_THAT(o.message, HasSubstr(part));
        EXPECT_THAT(o.message, HasSubstr(path("names.txt")));
    }
    // Refused files must not leave even an empty list behind, since the class is made by its first
    // child.
    EXPECT_FALSE(exists("класс/список.tsv"));
    // One byte over a mebibyte, 1048577 in all, is refused for its size.
    writeFile("huge.txt", std::string((1u << 20) + 1, 'a'));
    EXPECT_THAT(list.putNamesFrom(path("huge.txt")).message, HasSubstr("слишком велик"));
}

// A file that is no list of names (a long one taken by mistake) is said in a box that fits a screen.
TEST_F(ClassListTest, AFileOfManyNamesListsTheFirstLinesLeftOutAndCountsTheRest) {
    std::string many;
    for (int i = 1; i <= 3000; ++i) many += "Ребёнок " + std::to_string(i) + "\n";
    writeFile("names.txt", many);
    const Outcome o = list.putNamesFrom(path("names.txt"));
    ASSERT_TRUE(o.done()) << o.message;
    EXPECT_EQ(list.children().size(), 40u);
    // One line break comes before the heading, one before each listed line and one before the
    // closing count: 2 besides the listed ones.
    EXPECT_EQ(std::count(o.message.begin(), o.message.end(), '\n'), 2 + RefusedLines::kListed);
    EXPECT_THAT(o.message, HasSubstr("\nстрока 41, «Ребёнок 41»: в классе уже 40 детей"));
    // Forty of the 3000 are taken and 2960 left out; with the first 40 of these listed, 2920
    // remain for the count.
    EXPECT_THAT(o.message, HasSubstr("\nи ещё 2920 строк."));
}

} // namespace
