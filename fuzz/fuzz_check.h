#pragma once
// What a fuzz target states about the code under test: a broken property is a finding, reported with
// its place and stopped at once, so libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

#define VEXT_FUZZ_REQUIRE(condition)                                                                         \
    ((condition) ? static_cast<void>(0) : vext::fuzz::broken(#condition, __FILE__, __LINE__))

namespace vext::fuzz {

[[noreturn]] inline void broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

} // namespace vext::fuzz
