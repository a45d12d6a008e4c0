/*
 * Checks how the bytes of a word list become an array of words indexed by line number. A table of
 * small byte strings goes through parseWordList; the entries from 1 on are compared with the
 * expected words, and those past them must be empty. A second test gives more lines than the array
 * holds and looks at where it stops.
 */
#include "wordlist.h"

#include <gtest/gtest.h>

#include <QStringEncoder>
#include <QStringList>

using vext::parseWordList;

namespace {

struct Case {
    const char* name;
    QByteArray bytes;
    QStringList words; // words 1..n; every entry past them must be empty
};

// The encoder gives a lazy result that becomes bytes only on conversion to QByteArray; the return
// does this while the temporary encoder still lives.
QByteArray cp1251(const QString& s) {
    return QStringEncoder("windows-1251").encode(s);
}

std::vector<Case> cases() {
    const QString cat = QStringLiteral("кот");
    const QString hedgehog = QStringLiteral("ёж");
    // The Ctrl-Z literal is split because "b" is a hex digit and would otherwise be read as part
    // of \x1A. In the last case 25 letters take 50 bytes of UTF-8; 20 letters, or 40 bytes, must
    // remain, so a cut at 20 bytes would fail.
    return {
        {"crlf", "cat\r\ndog\r\n", {"cat", "dog"}},
        {"lone lf", "cat\ndog\n", {"cat", "dog"}},
        {"no final break", "cat\r\ndog", {"cat", "dog"}},
        {"lone cr is dropped", "ca\rt\r\ndog", {"cat", "dog"}},
        {"ctrl-z ends the file",
         "cat\r\ndog\r\n\x1A"
         "bird\r\n",
         {"cat", "dog"}},
        {"empty line keeps its place", "cat\r\n\r\ndog\r\n", {"cat", "", "dog"}},
        {"only a break is one empty word", "\r\n", {""}},
        {"empty file", "", {}},
        {"first twenty characters", "abcdefghijklmnopqrstuvwxy\r\nz\r\n", {"abcdefghijklmnopqrst", "z"}},
        {"windows-1251", cp1251(cat + "\r\n" + hedgehog + "\r\n"), {cat, hedgehog}},
        {"windows-1251 cut at twenty letters",
         cp1251(QString(25, QChar(u'ж')) + "\r\n"),
         {QString(20, QChar(u'ж'))}},
        {"utf-8", (cat + "\r\n" + hedgehog + "\r\n").toUtf8(), {cat, hedgehog}},
        {"utf-8 with bom", "\xEF\xBB\xBF" + (cat + "\n").toUtf8(), {cat}},
        {"utf-8 cut counts characters",
         (QString(25, QChar(u'ж')) + "\n").toUtf8(),
         {QString(20, QChar(u'ж'))}},
    };
}

} // namespace

TEST(WordList, ReadsEachLineAsItsWordByTheFileRules) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto words = parseWordList(c.bytes);
        // Expected words count from 0 and parsed ones from 1, hence i + 1; entry 0 belongs to no
        // line and is not checked.
        for (int i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(words[static_cast<std::size_t>(i + 1)], c.words[i]) << i + 1;
        for (std::size_t i = static_cast<std::size_t>(c.words.size()) + 1; i < words.size(); ++i)
            EXPECT_TRUE(words[i].isEmpty()) << i;
    }
}

// Of 140 lines w136 to w140 are dropped; the size is 136 because entry 0 comes before the 135
// words.
TEST(WordList, KeepsTheFirst135LinesOfALongerFile) {
    QByteArray bytes;
    for (int i = 1; i <= 140; ++i) bytes += "w" + QByteArray::number(i) + "\r\n";
    const auto words = parseWordList(bytes);
    EXPECT_EQ(words[1], "w1");
    EXPECT_EQ(words[116], "w116");
    EXPECT_EQ(words[135], "w135");
    EXPECT_EQ(words.size(), 136u);
}
