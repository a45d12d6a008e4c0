#pragma once
// The class as the grown-ups' «Дети» page changes it: the operations on the list and on each child's
// files (the list's file and the rules of a name: class_list_file.h).
#include "class_list_file.h"
#include "files.h"
#include "game_picture.h"
#include "players.h"
#include "word_book.h" // Outcome

#include <string>
#include <vector>

namespace vext {

// A teacher's file of names to put in (a spreadsheet's column saved as text).
inline constexpr std::size_t kNamesFileLimit = 1u << 20;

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
    // Takes a home player (the girl or the boy) into the class as the child name, with the first
    // picture no other child has: their progress, pace, history and report files are moved (never
    // copied) to the child's files in класс/. Refused, moving nothing, when the name is refused or
    // taken, when a child's file of that name is already there, when the player has not played here,
    // or when the class is full; a move that fails puts back what was moved.
    Outcome takeIn(const Player& player, const std::string& name);
    // Gives a child another picture; refused when another child has it.
    Outcome changePicture(const std::string& name, int picture);
    // Puts in the names of a text file (full path; one per line, UTF-8 or Windows-1251; blank lines
    // skipped; what follows a tab or «;» on a line is another column and is left out). Every good
    // name is taken, up to kMaxChildren; the one message says how many, the names already in the
    // class, and each line left out with its number (blank lines counted) and why: a name the rules
    // refuse, a name an earlier line of the file had, a name past kMaxChildren. Refused, changing
    // nothing, when lines were left out and none taken (they are listed all the same), when the file
    // has no name, or is larger than kNamesFileLimit.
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
