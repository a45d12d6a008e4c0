// The Windows program's entry: the window, the game behind it, and the message loop, as
// window/PVext.cpp; or, with --report, the players' progress reports opened in the browser («Успехи»).
#include "command_line.h"
#include "disk_files.h"
#include "folder_lock.h"
#include "form.h"
#include "report.h"
#include "running_game.h"
#include "services.h"
#include "state.h"
#include "text.h"
#include "tfvext.h"
#include "words_window.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <chrono>
#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> arguments() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 1; argv && i < argc; ++i) args.push_back(vext::win32::narrow(argv[i]));
    LocalFree(argv);
    return args;
}

void showBox(const std::string& text, UINT icon) {
    MessageBoxW(nullptr, vext::win32::widen(text).c_str(), vext::win32::widen(vext::form::kCaption).c_str(),
                MB_OK | icon);
}

// Writes the reports into the game folder and opens them with the shell; the window never shows.
int openReports() {
    vext::DiskFiles files(vext::DiskFiles::gameFolder());
    vext::SystemWallClock wallClock;
    const vext::ReportsMade made = vext::writeReports(files, wallClock);
    std::string problem = made.problem;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE); // as ShellExecute asks
    for (const std::string& name : made.toOpen) {
        const std::wstring path = vext::win32::widen(files.path(name));
        const auto done = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        if (done <= 32) problem += (problem.empty() ? "" : "\n") + vext::browserDidNotOpen(files.path(name));
    }
    if (problem.empty()) return 0;
    showBox(problem, MB_ICONWARNING);
    return 1;
}

// The rounds' words are drawn from a seed taken once from the clock; an end-to-end test that must
// see a known word in its first round names the seed in VEXT_SEED.
std::uint32_t roundSeed() {
    wchar_t text[16];
    const DWORD length = GetEnvironmentVariableW(L"VEXT_SEED", text, 16);
    if (length > 0 && length < 16) return static_cast<std::uint32_t>(std::wcstoul(text, nullptr, 10));
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // A program without a console answers its options in a box.
    const vext::CommandLine line = vext::parseCommandLine(arguments());
    const bool russian = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN;
    switch (line.command) {
    case vext::Command::Help:
        showBox(vext::helpText("PVext.exe", russian), MB_ICONINFORMATION);
        return 0;
    case vext::Command::Version:
        showBox(vext::versionText(), MB_ICONINFORMATION);
        return 0;
    case vext::Command::Words: {
        // The grown-ups' window, on the game's folder; per-monitor DPI-aware as the manifest says.
        const std::filesystem::path folder = vext::DiskFiles::gameFolder();
        // Held a moment only: a game started while the window is open must find the folder free.
        const bool gameRunning = !vext::FolderLock(folder).held();
        vext::DiskFiles files(folder);
        return vext::win32::runWordsWindow(instance, files, gameRunning);
    }
    case vext::Command::Unknown:
        showBox(vext::unknownOptionText("PVext.exe", line.unknown, russian), MB_ICONWARNING);
        return 2;
    case vext::Command::Report:
        return openReports();
    case vext::Command::Play:
        break;
    }
    const std::filesystem::path folder = vext::DiskFiles::gameFolder();
    const vext::FolderLock lock(folder); // one game per folder; a report may run beside it
    if (!lock.held()) return vext::win32::handOverToRunningGame(lock.key());
    // The window covers the monitor in real pixels, scaled by the form's own rule, not by Windows.
    SetProcessDPIAware();

    vext::win32::TFVext form(instance);
    if (const std::string problem = form.builtInPicturesProblem(); !problem.empty()) {
        showBox(problem, MB_ICONERROR);
        return 2;
    }
    vext::SteadyClock clock;
    vext::SeededRandom random(roundSeed());
    vext::DiskFiles files(folder);
    vext::SystemWallClock wallClock;
    vext::Game game(form.view(), clock, random, files, wallClock, form.speech());
    form.attach(game);
    if (!game.FormCreate()) return 1;
    form.showOnScreen();
    vext::win32::answerSecondStarts(form.handle(), lock.key());
    return form.run();
}
