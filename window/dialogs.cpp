#include "dialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace vext {

bool askYesNo(QWidget* owner, const QString& caption, const QString& question, bool yesByDefault) {
    QMessageBox box(QMessageBox::Warning, caption, question, QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText); // a word in the text is shown as written, never as markup
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yesByDefault ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void showErrorBox(QWidget* owner, const QString& caption, const QString& message) {
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace vext
