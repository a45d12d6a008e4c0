// The class list on any bytes: every child read has a name the rules take, keeps its files inside
// класс/, is distinct from the others without regard to case and has a picture of its own; at most
// 40 children; and what is read is written back and read again as the same class.
#include "class_list.h"
#include "fuzz_check.h"
#include "text.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vext::ClassRead read = vext::parseClassList(bytes);
    VEXT_FUZZ_REQUIRE(read.children.size() <= static_cast<std::size_t>(vext::kMaxChildren));
    std::set<std::string> names;
    std::set<int> pictures;
    for (const vext::Child& c : read.children) {
        VEXT_FUZZ_REQUIRE(!vext::nameProblem(c.name));
        const std::string file = vext::childProgressFile(c.name);
        VEXT_FUZZ_REQUIRE(file.rfind('/') == vext::kClassFolder.size());
        // No way out of класс/: no «..» in the name, no hidden first dot («Саша П.» gives
        // «Саша П..txt», a file name like any other).
        VEXT_FUZZ_REQUIRE(c.name.find("..") == std::string::npos && c.name.front() != '.');
        VEXT_FUZZ_REQUIRE(names.insert(vext::foldedName(c.name)).second);
        VEXT_FUZZ_REQUIRE(c.picture >= 1 && c.picture <= vext::kChildPictures);
        VEXT_FUZZ_REQUIRE(pictures.insert(c.picture).second);
    }
    VEXT_FUZZ_REQUIRE(vext::parseClassList(vext::formatClassList(read.children)).children == read.children);
    // A name typed or put in from a file: when taken, its files lie directly in класс/.
    const std::string name = vext::cleanName(bytes.substr(0, 96));
    if (!vext::nameProblem(name)) {
        const std::string file = vext::childProgressFile(name);
        VEXT_FUZZ_REQUIRE(file.rfind('/') == vext::kClassFolder.size());
        VEXT_FUZZ_REQUIRE(name.find_first_of(std::string_view("/\\:*?\"<>|\0", 10)) == std::string::npos);
        VEXT_FUZZ_REQUIRE(vext::text::charCount(name) <= vext::kChildNameLength);
    }
    return 0;
}
