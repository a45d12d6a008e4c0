#pragma once
// Why a file could not be read or written, said in Russian for the player's box.
#include <string>
#include <system_error>

namespace vext {

// The common reasons in Russian; an uncommon one as the system gives it.
std::string reasonText(std::error_code error);
// «Файл «name»: what.» — every message about a file names it.
std::string fileProblem(const std::string& name, const std::string& what);

} // namespace vext
