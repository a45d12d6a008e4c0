#include "program.h"

#include "chance.h"
#include "clock.h"
#include "command_line.h"
#include "disk_files.h"
#include "folder_lock.h"
#include "reasons.h"
#include "report.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace vext {

void Toolkit::writeOut(const std::string& text) {
    std::fputs(text.c_str(), stdout);
}

void Toolkit::writeError(const std::string& text) {
    std::fputs(text.c_str(), stderr);
}

namespace {

// A text the program answers with: to the terminal where there is one, else in a box.
void say(Toolkit& toolkit, BoxKind kind, const std::string& text, bool asError) {
    if (!toolkit.hasConsole())
        toolkit.showBox(kind, text);
    else if (asError)
        toolkit.writeError(text);
    else
        toolkit.writeOut(text);
}

// The rounds' words are drawn from a seed taken once from the clock; an end-to-end test that must
// see a known word in its first round names the seed in VEXT_SEED.
std::uint32_t roundSeed() {
    if (const char* seed = std::getenv("VEXT_SEED"); seed && *seed)
        return static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Writes the reports into the game folder (or, when it takes no writing, into a folder of the
// game's own in the user's cache folder, and says so), names them on the terminal and opens them
// where there is a desktop; the game's window never shows. A problem is said in a box and on the
// terminal.
int openReports(Toolkit& toolkit, const std::filesystem::path& folder) {
    DiskFiles game(folder);
    std::optional<DiskFiles> cache;
    if (const std::filesystem::path place = toolkit.userCacheFolder(); !place.empty()) cache.emplace(place);
    // The lock's key is the game folder's, whatever its spelling: "PVext-" and 16 hex digits.
    std::string key = FolderLock::keyOf(folder);
    key.erase(0, key.find('-') + 1);
    SystemWallClock wallClock;
    const ReportsMade made = writeReportsWhereWritable(game, cache ? &*cache : nullptr, key, wallClock);
    Files& where = made.movedTo.empty() ? static_cast<Files&>(game) : *cache;
    const std::string moved = made.movedTo.empty() ? std::string() : movedText(made.movedTo);
    if (toolkit.hasConsole()) {
        if (!moved.empty()) toolkit.writeOut(moved + "\n");
        for (const std::string& name : made.written) toolkit.writeOut(where.path(name) + "\n");
    }
    std::string problem = made.problem;
    if (toolkit.hasDesktop() && (!made.toOpen.empty() || !problem.empty())) {
        for (const std::string& name : made.toOpen)
            if (!toolkit.openInBrowser(where.path(name)))
                problem += (problem.empty() ? "" : "\n") + browserDidNotOpen(where.path(name));
        // Where the pages went, in the one box there is; without a terminal in a box of its own.
        if (!problem.empty())
            toolkit.showBox(BoxKind::Warning, moved.empty() ? problem : moved + "\n" + problem);
        else if (!moved.empty() && !toolkit.hasConsole())
            toolkit.showBox(BoxKind::Information, moved);
    }
    if (problem.empty()) return 0;
    if (toolkit.hasConsole()) toolkit.writeError(problem + "\n");
    return 1;
}

// The grown-ups' window for the words and pictures of the game folder; it needs a desktop.
int openWordsWindow(Toolkit& toolkit, const ProgramStart& start) {
    if (!toolkit.hasDesktop()) {
        say(toolkit, BoxKind::Warning, needsADesktopText(start.name, "--words", toolkit.russianSystem()),
            true);
        return 2;
    }
    DiskFiles files(start.folder);
    return toolkit.runWordsWindow(files, files.gameRuns());
}

int playGame(Toolkit& toolkit, const std::filesystem::path& folder) {
    const FolderLock lock(folder); // one game per folder; a report may run beside it
    if (!lock.held()) {
        if (!toolkit.bringRunningGameForward(lock.key()))
            toolkit.showBox(BoxKind::Information, std::string(kAlreadyRunning));
        return 0;
    }
    const std::unique_ptr<GameWindow> window = toolkit.makeGameWindow();
    if (const std::vector<std::string> unread = window->unreadBuiltInPictures(); !unread.empty()) {
        toolkit.showBox(BoxKind::Error, builtInPicturesUnread(unread));
        return 2;
    }
    SteadyClock clock;
    SeededRandom random(roundSeed());
    DiskFiles files(folder);
    SystemWallClock wallClock;
    Game game(window->view(), clock, random, files, wallClock, window->speech());
    window->attach(game);
    if (!game.start()) return 1;
    window->showOnScreen();
    window->answerSecondStarts(lock.key());
    return window->run();
}

} // namespace

int runProgram(Toolkit& toolkit, const ProgramStart& start) {
    const CommandLine line = parseCommandLine(start.args);
    switch (line.command) {
    case Command::Help:
        say(toolkit, BoxKind::Information, helpText(start.name, toolkit.russianSystem()), false);
        return 0;
    case Command::Version:
        say(toolkit, BoxKind::Information, versionText(), false);
        return 0;
    case Command::Unknown:
        say(toolkit, BoxKind::Warning, unknownOptionText(start.name, line.unknown, toolkit.russianSystem()),
            true);
        return 2;
    case Command::Words:
        return openWordsWindow(toolkit, start);
    case Command::Report:
        return openReports(toolkit, start.folder); // a report may run beside a game
    case Command::Play:
        break;
    }
    return playGame(toolkit, start.folder);
}

} // namespace vext
