#pragma once
// A class at one computer: the named children who play in turn, each with a picture of their own,
// as the start screen shows them and the grown-ups' «Дети» page changes them (class_list.h); here
// the list's file and the rules of a child's name.
//
// The list lives in the game folder as «класс/список.tsv»: UTF-8 without a byte order mark, one
// child a line, sorted by name: the picture's number (1..kChildPictures, decimal), one tab, the
// name, CR LF. Each child keeps beside it «класс/<имя>.txt» (score CR LF, exposure CR LF, as Ki.txt),
// «класс/<имя>-history.csv» and «класс/<имя>-report.html». No child file can take the list's name or
// the class page's and table's («класс/класс.html», «класс/класс.csv»): a child's files end in
// «.txt», «-history.csv» or «-report.html». Nothing a child earned is ever deleted: removing a child
// moves their files into «класс/прежние/».
#include "files.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vext {

inline const std::string kClassFolder = "класс";
inline const std::string kClassListFile = "класс/список.tsv";
inline const std::string kFormerChildrenFolder = "класс/прежние";
inline const std::string kClassPageFile = "класс/класс.html";
inline const std::string kClassSheetFile = "класс/класс.csv";
inline constexpr int kMaxChildren = 40;
inline constexpr std::size_t kChildNameLength = 20; // characters
// The children's pictures shipped with the game: «children/1.bmp» .. «children/48.bmp», 200 × 200.
inline constexpr int kChildPictures = 48;
// A list of 40 names of 20 letters takes under 4 KB; a file far larger is not a class list.
inline constexpr std::size_t kClassListReadLimit = 64u << 10;

struct Child {
    std::string name; // UTF-8, as typed (the case kept)
    int picture = 0;  // 1..kChildPictures
    friend bool operator==(const Child&, const Child&) = default;
};

// «children/7.bmp».
std::string childPictureFile(int picture);
// «класс/Аня.txt»; the history and report files follow from it (historyFileOf, reportFileOf).
std::string childProgressFile(const std::string& name);

// Why name cannot be a child's name (Russian, one sentence, without the name itself), or nothing.
// Checked: not empty, at most kChildNameLength characters, well-formed UTF-8, letters (Latin and
// Cyrillic), digits, spaces inside, «-», «'», «.» inside or at the end; no control character, no emoji,
// nothing a file name cannot hold on Linux or Windows (the rules the game has for words: no «/», «\», «..»,
// no Windows device name such as CON or COM1, also with an extension). Surrounding blanks are the
// caller's to trim (cleanName).
std::optional<std::string> nameProblem(std::string_view name);
// A name as a message quotes it: each run of emoji (pictures, flags and the joiners and selectors
// that build them) said as «(смайлик)», since a box on Windows draws them as empty squares.
std::string withEmojiSaid(std::string_view name);
// The name with blanks at either end taken off and runs of blanks inside made one space.
std::string cleanName(std::string_view name);
// The name as compared for sameness: lower case, Latin and Cyrillic alike («Аня» and «аня» are one),
// ё kept apart from е.
std::string foldedName(std::string_view name);
// Names in the order the class is shown: by folded name, ё after е.
bool comesBefore(const std::string& a, const std::string& b);

struct ClassRead {
    std::vector<Child> children; // sorted by name, at most kMaxChildren, names and pictures distinct
    std::string problem;         // one Russian message naming the file when lines were stepped over
    bool exists = false;         // the list file is there (a class was made)
    // Whether the game shows the class instead of the girl and the boy: the list has a child.
    bool isClass() const { return !children.empty(); }
};
// The list file's bytes: every good line kept; a damaged, duplicate or refused line, a picture out
// of range or taken twice (given a free one), lines past the fortieth child: stepped over and said.
ClassRead parseClassList(std::string_view bytes);
std::string formatClassList(const std::vector<Child>& children);

// The list in the game folder, as the game and the report read it: a missing list is no class, and
// so is an empty one; a list that cannot be read, or stepped-over lines, give the message to show
// (problem), with every good line kept.
ClassRead readClassList(Files& files);

} // namespace vext
