// The program's entry on Windows: what Win32 does for the program both editions run
// (program/program.h): the boxes, the browser, the game's window and the grown-ups' window, and their
// message loop. A program without a console answers its options in a box.
#include "com_apartment.h"
#include "dialogs.h"
#include "disk_files.h"
#include "form.h"
#include "game_form.h"
#include "program.h"
#include "running_game.h"
#include "system_function.h"
#include "text.h"
#include "words_window.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// As the C runtime split the command line for wWinMain (the rules of CommandLineToArgvW, without
// loading shell32 for it).
std::vector<std::string> arguments() {
    std::vector<std::string> args;
    for (int i = 1; __wargv && i < __argc; ++i) args.push_back(vext::win32::narrow(__wargv[i]));
    return args;
}

class GameWindow final : public vext::GameWindow {
  public:
    explicit GameWindow(HINSTANCE instance) : form_(instance) {}
    vext::View& view() override { return form_.view(); }
    vext::Speech& speech() override { return form_.speech(); }
    void attach(vext::GameEvents& game) override { form_.attach(game); }
    std::vector<std::string> unreadBuiltInPictures() const override { return form_.unreadBuiltInPictures(); }
    void showOnScreen() override { form_.showOnScreen(); }
    void answerSecondStarts(const std::string& key) override {
        vext::win32::answerSecondStarts(form_.handle(), key);
    }
    int run() override { return form_.run(); }

  private:
    vext::win32::GameForm form_;
};

class Win32Toolkit final : public vext::Toolkit {
  public:
    explicit Win32Toolkit(HINSTANCE instance) : instance_(instance) {}

    bool hasConsole() const override { return false; }
    bool hasDesktop() const override { return true; }
    bool russianSystem() const override { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN; }
    void showBox(vext::BoxKind kind, const std::string& text) override {
        // Through the game's own boxes: «ОК» on every Windows, as in the game's other boxes.
        const std::wstring caption = vext::win32::widen(vext::form::kCaption),
                           message = vext::win32::widen(text);
        if (kind == vext::BoxKind::Error)
            vext::win32::showErrorBox(nullptr, caption, message);
        else if (kind == vext::BoxKind::Warning)
            vext::win32::showWarningBox(nullptr, caption, message);
        else
            vext::win32::showInfoBox(nullptr, caption, message);
    }
    bool openInBrowser(const std::string& path) override {
        static auto* const shellExecute =
            vext::win32::systemFunction<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
        vext::win32::joinComApartment(); // as ShellExecute asks
        if (!shellExecute) return false;
        const std::wstring file = vext::win32::widen(path);
        const auto done = reinterpret_cast<INT_PTR>(
            shellExecute(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        return done > 32;
    }
    std::filesystem::path userCacheFolder() const override {
        // The user's local application data, the installer's place too; the game's own folder in it
        // is the program's to name.
        std::wstring folder(MAX_PATH, L'\0');
        DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", folder.data(), static_cast<DWORD>(folder.size()));
        if (n >= folder.size()) {
            folder.resize(n);
            n = GetEnvironmentVariableW(L"LOCALAPPDATA", folder.data(), static_cast<DWORD>(folder.size()));
        }
        if (n == 0 || n >= folder.size()) return {};
        folder.resize(n);
        return folder;
    }
    // Per-monitor DPI-aware, as the manifest says.
    int runWordsWindow(vext::Files& files, bool gameRunning) override {
        vext::win32::WordsWindow window(instance_, files);
        if (!window.load()) return 1;
        window.show();
        // Said once the window is there to be seen behind the box.
        window.tellProblemsAtOpening(gameRunning);
        return window.run();
    }
    bool bringRunningGameForward(const std::string& key) override {
        return vext::win32::bringRunningGameForward(key);
    }
    std::unique_ptr<vext::GameWindow> makeGameWindow() override {
        // The window covers the monitor in real pixels, scaled by the form's own rule, not by Windows.
        SetProcessDPIAware();
        return std::make_unique<GameWindow>(instance_);
    }

  private:
    HINSTANCE instance_;
};

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    Win32Toolkit toolkit(instance);
    return vext::runProgram(toolkit, {arguments(), "PVext.exe", vext::DiskFiles::gameFolder()});
}
