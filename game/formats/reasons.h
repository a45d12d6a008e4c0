#pragma once
// Why a file could not be read or written, said in Russian for the player's box.
#include <string>
#include <system_error>

namespace vext {

// The reason in Russian: the common ones in words, any other as the system's error number.
std::string reasonText(std::error_code error);
// «Файл «name»: what.» — every message about a file names it.
std::string fileProblem(const std::string& name, const std::string& what);

} // namespace vext
