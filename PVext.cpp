// The program's entry on Linux: the window, the game behind it, and the message loop; or, with
// --report, the players' progress reports opened in the browser («Успехи»).
#include "disk_files.h"
#include "folder_lock.h"
#include "report.h"
#include "running_game.h"
#include "state.h"
#include "tfvext.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include <chrono>
#include <filesystem>

namespace {

// Writes the reports into the game folder and opens them; the game's window never shows.
int openReports(vext::DiskFiles& files) {
    vext::SystemWallClock wallClock;
    const vext::ReportsMade made = vext::writeReports(files, wallClock);
    QString problem = QString::fromStdString(made.problem);
    for (const std::string& name : made.toOpen) {
        const QString path = QString::fromStdString(files.path(name));
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            problem +=
                (problem.isEmpty() ? "" : "\n") +
                QStringLiteral("Отчёт записан в «%1», но браузер не открылся: откройте этот файл сами.")
                    .arg(path);
    }
    if (problem.isEmpty()) return 0;
    QMessageBox::warning(nullptr, QStringLiteral("Быстрое чтение"), problem);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Быстрое чтение"));
    const std::filesystem::path folder = vext::DiskFiles::gameFolder();
    if (QApplication::arguments().contains(QStringLiteral("--report"))) {
        vext::DiskFiles files(folder);
        return openReports(files);
    }
    const vext::FolderLock lock(folder); // one game per folder; a report may run beside it
    if (!lock.held()) return vext::handOverToRunningGame(QString::fromStdString(lock.key()));

    vext::TFVext form;
    if (const QString problem = form.builtInPicturesProblem(); !problem.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Быстрое чтение"), problem);
        return 2;
    }
    vext::SteadyClock clock;
    vext::SeededRandom random(static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count())); // seeded once from the clock
    vext::DiskFiles files(folder);
    vext::SystemWallClock wallClock;
    vext::Game game(form.view(), clock, random, files, wallClock);
    form.attach(game);
    if (!game.FormCreate()) return 1;
    form.showOnScreen();
    vext::answerSecondStarts(form, QString::fromStdString(lock.key()));
    return QApplication::exec();
}
