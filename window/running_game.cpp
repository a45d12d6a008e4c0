#include "running_game.h"

#include "form.h"
#include "state.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QWidget>

namespace vext {

void answerSecondStarts(QWidget& window, const QString& key) {
    auto* server = new QLocalServer(&window);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // The folder's lock is this game's: a socket left under the name is a crashed game's.
    QLocalServer::removeServer(key);
    if (!server->listen(key)) return; // the game plays on; a second start then only says it is open
    QObject::connect(server, &QLocalServer::newConnection, &window, [server, &window] {
        while (QLocalSocket* knock = server->nextPendingConnection()) {
            knock->disconnectFromServer();
            knock->deleteLater();
        }
        if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
        if (QWidget* box = QApplication::activeModalWidget()) { // the question stays on top
            box->raise();
            box->activateWindow();
        }
    });
}

int handOverToRunningGame(const QString& key) {
    QLocalSocket socket;
    socket.connectToServer(key);
    if (socket.waitForConnected(2000)) {
        socket.disconnectFromServer();
        return 0;
    }
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(form::kCaption.data(), form::kCaption.size()),
                    QString::fromUtf8(kAlreadyRunning.data(), static_cast<qsizetype>(kAlreadyRunning.size())),
                    QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
    box.exec();
    return 0;
}

} // namespace vext
