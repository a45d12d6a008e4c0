#pragma once
// The lines of a teacher's file that an import left out, each with its number and why, said in the
// one message that tells what was put in.
#include <string>
#include <string_view>
#include <vector>

namespace vext {

class RefusedLines {
  public:
    // line counts every line of the file from 1, blank ones too, as an editor numbers them.
    void add(int line, const std::string& shown, const std::string& why);
    bool empty() const { return count_ == 0; }
    // A new line, the heading, then one line a refused line («строка 7, «Ан@я»: …»); empty when
    // none was refused. A file that is no list at all would make a box taller than the screen: past
    // kListed lines only their number is said.
    std::string said(std::string_view heading) const;

    static constexpr int kListed = 40;

  private:
    std::vector<std::string> listed_;
    int count_ = 0;
};

} // namespace vext
