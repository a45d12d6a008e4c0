#pragma once
// What the window did and when, for the exposure benchmark and the end-to-end tests: with
// VEXT_TRACE naming a file, one line per event ("<ms> <event> <detail>") on the performance counter,
// flushed at once. Without it nothing is written.
#include <windows.h>

#include <cstdio>
#include <string>

namespace vext::win32 {

class Trace {
  public:
    Trace() {
        wchar_t path[MAX_PATH];
        if (GetEnvironmentVariableW(L"VEXT_TRACE", path, MAX_PATH) - 1u < MAX_PATH - 1u)
            file_ = _wfopen(path, L"ab");
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        frequency_ = static_cast<double>(f.QuadPart);
    }
    ~Trace() {
        if (file_) std::fclose(file_);
    }
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool on() const { return file_ != nullptr; }
    void note(const char* event, const std::string& detail = {}) {
        if (!file_) return;
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        std::fprintf(file_, "%.3f %s %s\n", 1000.0 * static_cast<double>(now.QuadPart) / frequency_, event,
                     detail.c_str());
        std::fflush(file_);
    }

  private:
    std::FILE* file_ = nullptr;
    double frequency_ = 1;
};

} // namespace vext::win32
