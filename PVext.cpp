// The program's entry: the window, the game behind it, and the message loop.
#include "state.h"
#include "tfvext.h"

#include <QApplication>
#include <QMessageBox>

#include <chrono>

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
    vext::Game game(form.view(), clock, random);
    form.attach(game);
    if (!game.FormCreate()) return 1;
    form.showOnScreen();
    return QApplication::exec();
}
