#pragma once
// The program both editions run, in standard C++: the command line answered (the help, the
// version, an unknown option), the players' progress reports written and opened, the grown-ups'
// window, or the game wired to its window (one game per folder, the built-in pictures checked, the
// clocks, the files and the round seed). Each edition's entry supplies only what its toolkit does,
// through Toolkit and GameWindow.
#include "files.h"
#include "game.h"
#include "view.h"
#include "voice.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vext {

// The game's one window as the program drives it.
class GameWindow {
  public:
    virtual ~GameWindow() = default;
    // What the game drives: the controls, the surface, sound and dialogs of the window.
    virtual View& view() = 0;
    // The window's voice, for the game to say the words with.
    virtual Speech& speech() = 0;
    // Hands every event of the window's controls and timers to the game.
    virtual void attach(GameEvents& game) = 0;
    // The built-in pictures that cannot be read (their file names); empty when every one can.
    virtual std::vector<std::string> unreadBuiltInPictures() const = 0;
    // Covers the whole screen.
    virtual void showOnScreen() = 0;
    // From now on a second start in the game folder named key brings this window to the front.
    virtual void answerSecondStarts(const std::string& key) = 0;
    // The window's loop until it is closed; the program's exit status.
    virtual int run() = 0;
};

// Said by a second start when the game folder's game is running and its window cannot be brought up.
inline constexpr std::string_view kAlreadyRunning = "Игра уже открыта.";

enum class BoxKind { Information, Warning, Error };

// What the program asks of its toolkit and system.
class Toolkit {
  public:
    virtual ~Toolkit() = default;
    // Whether a terminal reads what the program writes (a Linux program); without one (a Windows
    // program) what it has to say is said in a box.
    virtual bool hasConsole() const = 0;
    // To the terminal: by default the standard output and the standard error.
    virtual void writeOut(const std::string& text);
    virtual void writeError(const std::string& text);
    // Whether there is a desktop to show a box, a window or a browser on.
    virtual bool hasDesktop() const = 0;
    // Whether the system speaks Russian: the help and the refusals are in Russian then, else English.
    virtual bool russianSystem() const = 0;
    // A plain box with the game's caption: a word or a file name in it is never taken for markup.
    virtual void showBox(BoxKind kind, const std::string& text) = 0;
    // Opens the page at path (UTF-8) in the browser; false when none opened.
    virtual bool openInBrowser(const std::string& path) = 0;
    // The user's own folder for files a program can make again (Linux: $XDG_CACHE_HOME or ~/.cache;
    // Windows: %LOCALAPPDATA%), where the reports go when the game folder takes no writing; empty
    // when the system names none.
    virtual std::filesystem::path userCacheFolder() const = 0;
    // The grown-ups' window for the words and pictures in files, until it is closed; gameRunning when
    // a game plays in the folder. The program's exit status.
    virtual int runWordsWindow(Files& files, bool gameRunning) = 0;
    // In a second start in a game folder whose game runs: asks that game to come to the front;
    // false when it could not be reached.
    virtual bool bringRunningGameForward(const std::string& key) = 0;
    // The game's window, made and not yet shown.
    virtual std::unique_ptr<GameWindow> makeGameWindow() = 0;
};

struct ProgramStart {
    std::vector<std::string> args; // the command line without the program's own name, UTF-8
    std::string name;              // the program's name as the user typed it, for the help
    std::filesystem::path folder;  // the game folder
};

// Does what the command line asks; the program's exit status: 0 done, 1 a report or the game's files
// failed, 2 refused (an unknown option, no desktop for a window, broken built-in pictures).
int runProgram(Toolkit& toolkit, const ProgramStart& start);

} // namespace vext
