// The Windows program's entry: the window, the game behind it, and the message loop, as PVext.cpp.
#include "disk_files.h"
#include "form.h"
#include "services.h"
#include "state.h"
#include "text.h"
#include "tfvext.h"

#include <windows.h>

#include <chrono>
#include <filesystem>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The window covers the monitor in real pixels, scaled by the form's own rule, not by Windows.
    SetProcessDPIAware();

    vext::win32::TFVext form(instance);
    if (const std::string problem = form.builtInPicturesProblem(); !problem.empty()) {
        MessageBoxW(nullptr, vext::win32::widen(problem).c_str(),
                    vext::win32::widen(vext::form::kCaption).c_str(), MB_OK | MB_ICONERROR);
        return 2;
    }
    vext::SteadyClock clock;
    vext::SeededRandom random(static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count())); // seeded once from the clock
    vext::DiskFiles files(std::filesystem::current_path());            // the game folder
    vext::SystemWallClock wallClock;
    vext::Game game(form.view(), clock, random, files, wallClock);
    form.attach(game);
    if (!game.FormCreate()) return 1;
    form.showOnScreen();
    return form.run();
}
