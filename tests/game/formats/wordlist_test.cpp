/*
 * Checks how a word file's bytes become a numbered list of words: line breaks, the two encodings,
 * the twenty-character cut and the limit on lines. One table drives the small cases through a
 * single loop, and a separate test builds a file longer than the list can hold.
 */
#include "wordlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vext::parseWordList;

namespace {

struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> words; // words 1..n; every entry past them must be empty
};

// Repeats whole strings, so a character of several bytes is never split and n counts characters,
// not bytes.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Expected words are UTF-8 even where the input is Windows-1251: 25 bytes of \xE6 become 20
// letters taking 40 bytes. The literal after \x1A is split because the hex escape would otherwise
// swallow the "b" of "bird".
std::vector<Case> cases() {
    const std::string cat = "кот", hedgehog = "ёж";
    const std::string cat1251 = "\xEA\xEE\xF2", hedgehog1251 = "\xB8\xE6"; // the same in Windows-1251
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
        {"windows-1251", cat1251 + "\r\n" + hedgehog1251 + "\r\n", {cat, hedgehog}},
        {"windows-1251 cut at twenty letters", repeat("\xE6", 25) + "\r\n", {repeat("ж", 20)}},
        {"utf-8", cat + "\r\n" + hedgehog + "\r\n", {cat, hedgehog}},
        {"utf-8 with bom", "\xEF\xBB\xBF" + cat + "\n", {cat}},
        {"utf-8 cut counts characters", repeat("ж", 25) + "\n", {repeat("ж", 20)}},
        // A character outside the basic plane takes four bytes; the cut never splits one.
        {"utf-8 cut keeps whole emoji",
         repeat("\xF0\x9F\x90\xB1", 22) + "\n",
         {repeat("\xF0\x9F\x90\xB1", 20)}},
    };
}

} // namespace

TEST(WordList, ReadsEachLineAsItsWordByTheFileRules) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const vext::WordList list = parseWordList(c.bytes);
        // Empty lines count, but a final break opens no further line: "cat\r\n\r\ndog\r\n" gives
        // 3.
        EXPECT_EQ(list.lines, static_cast<int>(c.words.size()));
        for (std::size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(list.words[i + 1], c.words[i]) << i + 1;
        // Word i of the case sits at index i + 1, so with two words the entries from index 3 on
        // must be empty.
        for (std::size_t i = c.words.size() + 1; i < list.words.size(); ++i)
            EXPECT_TRUE(list.words[i].empty()) << i;
    }
}

TEST(WordList, KeepsTheFirst135LinesOfALongerFile) {
    std::string bytes;
    for (int i = 1; i <= 140; ++i) bytes += "w" + std::to_string(i) + "\r\n";
    const vext::WordList list = parseWordList(bytes);
    EXPECT_EQ(list.words[1], "w1");
    EXPECT_EQ(list.words[116], "w116");
    EXPECT_EQ(list.words[135], "w135");
    EXPECT_EQ(list.lines, 135);
    // 135 words and the entry at index 0, which the numbering from 1 leaves over.
    EXPECT_EQ(list.words.size(), 136u);
}
