// The program's entry on Linux: the window, the game behind it, and the message loop.
#include "disk_files.h"
#include "state.h"
#include "tfvext.h"

#include <QApplication>
#include <QMessageBox>

#include <chrono>
#include <filesystem>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Быстрое чтение"));

    vext::TFVext form;
    if (const QString problem = form.builtInPicturesProblem(); !problem.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Быстрое чтение"), problem);
        return 2;
    }
    vext::SteadyClock clock;
    vext::SeededRandom random(static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count())); // seeded once from the clock
    std::error_code ignored;
    vext::DiskFiles files(std::filesystem::current_path(ignored)); // the game folder is where it runs
    vext::SystemWallClock wallClock;
    vext::Game game(form.view(), clock, random, files, wallClock);
    form.attach(game);
    if (!game.FormCreate()) return 1;
    form.showOnScreen();
    return QApplication::exec();
}
