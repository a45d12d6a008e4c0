// The program's entry on Linux: the window, the game behind it, and the message loop; or, with
// --report, the players' progress reports opened in the browser («Успехи»); with --words, the
// grown-ups' window for the game's words and pictures; or the help, the version.
#include "command_line.h"
#include "disk_files.h"
#include "folder_lock.h"
#include "report.h"
#include "running_game.h"
#include "state.h"
#include "tfvext.h"
#include "words_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

bool russianSystem() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return vext::russianLocale(value);
    return false;
}

// A desktop to open a browser and show a box on; without one, the terminal is all there is.
bool desktopSession() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

void showPlainBox(QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, QStringLiteral("Быстрое чтение"), QString::fromStdString(text));
    box.setTextFormat(Qt::PlainText); // a word or a file name is never taken for markup
    box.exec();
}

// Writes the reports into the game folder, says where they are, and opens them where there is a
// desktop; the game's window never shows. Making the pages needs no screen.
int openReports(const std::filesystem::path& folder, int argc, char** argv) {
    vext::DiskFiles files(folder);
    vext::SystemWallClock wallClock;
    const vext::ReportsMade made = vext::writeReports(files, wallClock);
    for (const std::string& name : made.written) std::printf("%s\n", files.path(name).c_str());
    std::string problem = made.problem;
    if (desktopSession() && (!made.toOpen.empty() || !problem.empty())) {
        QApplication app(argc, argv);
        for (const std::string& name : made.toOpen)
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(files.path(name)))))
                problem += (problem.empty() ? "" : "\n") + vext::browserDidNotOpen(files.path(name));
        if (!problem.empty()) showPlainBox(QMessageBox::Warning, problem);
    }
    if (problem.empty()) return 0;
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
}

// The grown-ups' window for the words and pictures of the game folder. It needs a desktop: without one it
// says so instead of aborting in Qt.
int openWordsWindow(const std::filesystem::path& folder, int argc, char** argv, const std::string& program) {
    if (!desktopSession()) {
        std::fputs(vext::needsADesktopText(program, "--words", russianSystem()).c_str(), stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Быстрое чтение"));
    // Qt's own dialogs (the file dialog, the input boxes' buttons) in Russian, where Qt's
    // translations are installed (Debian: qt6-translations-l10n, a recommended package).
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    // Held a moment only: a game started while the window is open must find the folder free.
    const bool gameRunning = !vext::FolderLock(folder).held();
    vext::DiskFiles files(folder);
    vext::WordsWindow window(files);
    window.load();
    window.show();
    // Said once the window is there to be seen behind the box.
    QTimer::singleShot(0, &window, [&window, gameRunning] { window.tellProblemsAtOpening(gameRunning); });
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    const vext::CommandLine line = vext::parseCommandLine(args);
    const std::string program = std::filesystem::path(argc > 0 ? argv[0] : "PVext").filename().string();
    const std::filesystem::path folder = vext::DiskFiles::gameFolder();
    switch (line.command) {
    case vext::Command::Help:
        std::fputs(vext::helpText(program, russianSystem()).c_str(), stdout);
        return 0;
    case vext::Command::Version:
        std::fputs(vext::versionText().c_str(), stdout);
        return 0;
    case vext::Command::Unknown:
        std::fputs(vext::unknownOptionText(program, line.unknown, russianSystem()).c_str(), stderr);
        return 2;
    case vext::Command::Words:
        return openWordsWindow(folder, argc, argv, program);
    case vext::Command::Report:
        return openReports(folder, argc, argv); // a report may run beside a game
    case vext::Command::Play:
        break;
    }

    // The system's font configuration and caches are read in a worker thread while Qt connects to
    // the display: the window's first text would wait for them (fontconfig is safe to start from
    // any thread; Qt finds it started).
    std::thread fontConfig([] { FcInit(); });
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Быстрое чтение"));
    const vext::FolderLock lock(folder); // one game per folder
    fontConfig.join();
    if (!lock.held()) return vext::handOverToRunningGame(QString::fromStdString(lock.key()));

    vext::TFVext form;
    if (const QString problem = form.builtInPicturesProblem(); !problem.isEmpty()) {
        showPlainBox(QMessageBox::Critical, problem.toStdString());
        return 2;
    }
    vext::SteadyClock clock;
    vext::SeededRandom random(static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count())); // seeded once from the clock
    vext::DiskFiles files(folder);
    vext::SystemWallClock wallClock;
    vext::Game game(form.view(), clock, random, files, wallClock, form.speech());
    form.attach(game);
    if (!game.FormCreate()) return 1;
    form.showOnScreen();
    vext::answerSecondStarts(form, QString::fromStdString(lock.key()));
    return QApplication::exec();
}
