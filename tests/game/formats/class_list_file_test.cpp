// The class list's file: which names a child may have, and the list read back byte for byte.
#include "class_list_file.h"
#include "reasons.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

using namespace vext;
using ::testing::HasSubstr;

// Each name with the words its refusal must say, or nullptr for a name the class takes.
TEST(ChildNames, AreRefusedWithTheirReasonOrTaken) {
    struct Case {
        std::string name;
        const char* says; // nullptr: taken
    };
    const Case cases[] = {
        {"Аня", nullptr},
        {"М. Петрова", nullptr},
        {"Маша К.", nullptr}, // as teachers write it: the files are «Маша К..txt» and so on
        {"Анна-Мария", nullptr},
        {"Д'Артаньян", nullptr},
        {"Ёжик", nullptr},
        {"Zoë", nullptr},
        {"Петя 2", nullptr},
        {"Әлия", nullptr},                 // a Tatar or Kazakh letter
        {"абвгдеёжзийклмнопрст", nullptr}, // 20 letters
        {"абвгдеёжзийклмнопрсту", "длиннее 20 букв"},
        {std::string(300, 'a'), "длиннее 20 букв"},
        {"", "пустое"},
        {"Аня/Петя", "«/»"},
        {"..\\Аня", "«\\»"},
        {"Аня..", "«..»"},
        {"..", "«..»"},
        {".Аня", "точки"},
        {"Аня.", nullptr},
        {"CON", "устройство"},
        {"con", "устройство"},
        {"Nul.txt", "устройство"},
        {"COM1", "устройство"},
        {"lpt9.Петя", "устройство"},
        {"Аня\tПетя", "управляющий"},
        {std::string("Аня\0x", 8), "управляющий"},
        {"Аня\x7F", "управляющий"},
        {"Аня 🐱", "смайлики"},
        {"⭐Аня", "смайлики"},
        {"Аня❤️", "смайлики"},
        {"👨‍👩‍👧", "смайлики"},
        {"Аня*", "«*»"},
        {"Аня?", "«?»"},
        {"А:Б", "«:»"},
        {"<b>Аня</b>", "«<»"},
        {"Аня|", "«|»"},
        {"\xD0", "кодировке"},     // a letter cut in half
        {"\xC0\xAF", "кодировке"}, // an overlong «/»
        {" Аня", "пробел"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> problem = nameProblem(c.name);
        if (!c.says) {
            EXPECT_FALSE(problem) << *problem;
        } else {
            ASSERT_TRUE(problem);
            EXPECT_THAT(*problem, HasSubstr(c.says));
        }
    }
}

TEST(ChildNames, AreQuotedWithEachEmojiSaidInWords) {
    // A box on Windows draws an emoji as an empty square: the message says what was there.
    const std::pair<std::string, std::string> cases[] = {
        {"Аня 🐱", "Аня (смайлик)"},
        {"Аня❤️ и 👨‍👩‍👧",
         "Аня(смайлик) и (смайлик)"},                       // a heart with its selector, a joined family
        {"👍🏽Петя👍", "(смайлик)Петя(смайлик)"}, // a skin tone is part of its hand
        {"Мария-Луиза", "Мария-Луиза"},
        {"\xD0", "\xD0"}, // not UTF-8: left for the caller's own care
    };
    for (const auto& [name, said] : cases) EXPECT_EQ(withEmojiSaid(name), said) << name;
}

TEST(ChildNames, AreTheSameWithoutRegardToCaseAndSortedAsInAClassRegister) {
    EXPECT_EQ(foldedName("Аня"), foldedName("аня"));
    EXPECT_EQ(foldedName("ЁЖИК"), foldedName("ёжик"));
    EXPECT_EQ(foldedName("Zoë"), foldedName("ZOË"));
    EXPECT_NE(foldedName("Ёлка"), foldedName("Елка"));
    EXPECT_EQ(cleanName("  Маша   К.  "), "Маша К.");
    std::vector<std::string> names = {"Женя", "ёжик", "Ева", "Яна", "аня", "Борис", "Bob"};
    std::sort(names.begin(), names.end(), comesBefore);
    EXPECT_EQ(names, std::vector<std::string>({"Bob", "аня", "Борис", "Ева", "ёжик", "Женя", "Яна"}));
}

TEST(ClassListFile, IsReadBackAsWrittenAndStepsOverWhatIsNotAChild) {
    const std::vector<Child> children = {{"Аня", 3}, {"Петя", 1}};
    const std::string bytes = formatClassList(children);
    EXPECT_EQ(bytes, "3\tАня\r\n1\tПетя\r\n");
    const ClassRead back = parseClassList(bytes);
    EXPECT_EQ(back.children, children);
    EXPECT_EQ(back.problem, "");

    const ClassRead bad = parseClassList("\xEF\xBB\xBF"
                                         "1\tПетя\n"
                                         "\r\n"
                                         "2\tаня\r\n"
                                         "garbage\r\n"
                                         "3\tАНЯ\r\n"       // the same child twice
                                         "4\tCON\r\n"       // a device
                                         "5\t../../etc\r\n" // out of класс/
                                         "1\tВаня\r\n"      // a picture taken: another is given
                                         "99\tГоша\r\n"     // no such picture
                                         "6\tтут");         // the last line: no line end is fine
    EXPECT_EQ(bad.children,
              std::vector<Child>({{"аня", 2}, {"Ваня", 3}, {"Гоша", 4}, {"Петя", 1}, {"тут", 6}}));
    EXPECT_THAT(bad.problem, HasSubstr("«" + shownPath(kClassListFile) + "»"));
    EXPECT_THAT(bad.problem, HasSubstr("пропущено 4 повреждённые строки"));
    EXPECT_THAT(bad.problem, HasSubstr("2 детям дана другая картинка"));
}

TEST(ClassListFile, OfThousandsOfNamesKeepsTheFirstFortyAndSaysSo) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += "1\tРебёнок " + std::to_string(i) + "\r\n";
    const ClassRead r = parseClassList(bytes);
    EXPECT_EQ(r.children.size(), 40u);
    std::set<int> pictures;
    for (const Child& c : r.children) pictures.insert(c.picture);
    EXPECT_EQ(pictures.size(), 40u); // each its own
    EXPECT_THAT(r.problem, HasSubstr("больше 40 детей"));
}
