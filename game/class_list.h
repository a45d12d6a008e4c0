#pragma once
// A class at one computer: the named children who play in turn, each with a picture of their own,
// as the start screen shows them and the grown-ups' «Дети» page changes them.
//
// The list lives in the game folder as «класс/список.tsv»: UTF-8 without a byte order mark, one
// child a line, sorted by name: the picture's number (1..kChildPictures, decimal), one tab, the
// name, CR LF. Each child keeps beside it «класс/<имя>.txt» (score CR LF, exposure CR LF, as Ki.txt),
// «класс/<имя>-history.csv» and «класс/<имя>-report.html». No child file can take the list's name or
// the class page's («класс/класс.html»): a child's files end in «.txt», «-history.csv» or
// «-report.html». Nothing a child earned is ever deleted: removing a child moves their files into
// «класс/прежние/».
#include "files.h"
#include "game_picture.h"
#include "word_book.h" // Outcome

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vext {

inline const std::string kClassFolder = "класс";
inline const std::string kClassListFile = "класс/список.tsv";
inline const std::string kFormerChildrenFolder = "класс/прежние";
inline const std::string kClassPageFile = "класс/класс.html";
inline constexpr int kMaxChildren = 40;
inline constexpr std::size_t kChildNameLength = 20; // characters
// The children's pictures shipped with the game: «children/1.bmp» .. «children/48.bmp», 200 × 200.
inline constexpr int kChildPictures = 48;
// A list of 40 names of 20 letters takes under 4 KB; a file far larger is not a class list.
inline constexpr std::size_t kClassListReadLimit = 64u << 10;
// A teacher's file of names to put in (a spreadsheet's column saved as text).
inline constexpr std::size_t kNamesFileLimit = 1u << 20;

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
// Cyrillic), digits, spaces inside, «-», «'», «.» inside; no control character, no emoji, nothing a
// file name cannot hold on Linux or Windows (the rules the game has for words: no «/», «\», «..»,
// no Windows device name such as CON or COM1, also with an extension). Surrounding blanks are the
// caller's to trim (cleanName).
std::optional<std::string> nameProblem(std::string_view name);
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
};
// The list file's bytes: every good line kept; a damaged, duplicate or refused line, a picture out
// of range or taken twice (given a free one), lines past the fortieth child: stepped over and said.
ClassRead parseClassList(std::string_view bytes);
std::string formatClassList(const std::vector<Child>& children);

// The class as the «Дети» page changes it. Each operation is done on the disk when it returns Done:
// the list is written beside and moved into place, and a child's files are moved with them.
class ClassList {
  public:
    explicit ClassList(Files& files) : files_(files) {}

    // Reads the list (a missing one is an empty class). Empty when read; otherwise the message to show.
    std::string load();
    const std::vector<Child>& children() const { return children_; }
    // Whether a class was made: the game then shows it instead of the girl and the boy.
    bool exists() const { return exists_; }

    // Adds a child with the first picture no other child has.
    Outcome add(const std::string& name);
    // Renames a child and their progress, history and report files.
    Outcome rename(const std::string& name, const std::string& newName);
    // Takes a child off the list; their files go to «класс/прежние/» (a name there already taken
    // gets « (2)», « (3)» …).
    Outcome remove(const std::string& name);
    // Gives a child another picture; refused when another child has it.
    Outcome changePicture(const std::string& name, int picture);
    // Puts in the names of a text file (full path; one per line, UTF-8 or Windows-1251; blank lines
    // skipped; what follows a tab or «;» on a line is another column and is left out). Names already
    // in the class are skipped and said. Refused, changing nothing, when a name is refused (the line
    // is named), the file is larger than kNamesFileLimit, or the class would pass kMaxChildren.
    Outcome putNamesFrom(const std::string& path);

    // The picture for a thumbnail; 0 × 0 when its file cannot be read.
    Pixels picture(int number) const;

  private:
    Outcome save(std::vector<Child> children);
    Files& files_;
    std::vector<Child> children_;
    bool exists_ = false;
};

} // namespace vext
