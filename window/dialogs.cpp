/*
 * Builds the game's modal boxes on Qt's own dialogs, with button texts taken from box_words. Each
 * function makes its box on the stack, blocks in exec() until the user answers, and returns the
 * answer, if there is one.
 */
#include "dialogs.h"

#include "box_words.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vext {

QString qstr(std::string_view utf8) {
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool askYesNo(QWidget* owner, const QString& caption, const QString& question, bool yesByDefault) {
    QMessageBox box(QMessageBox::Warning, caption, question, QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText); // a word in the text is shown as written, never as markup
    QPushButton* yes = box.addButton(qstr(box_words::kYes), QMessageBox::YesRole);
    QPushButton* no = box.addButton(qstr(box_words::kNo), QMessageBox::NoRole);
    box.setDefaultButton(yesByDefault ? yes : no);
    // Closing the box without pressing a button counts as this one too.
    box.setEscapeButton(no);
    box.exec();
    // With custom buttons the result of exec() has no fixed meaning, so the button itself is
    // compared.
    return box.clickedButton() == yes;
}

void showErrorBox(QWidget* owner, const QString& caption, const QString& message) {
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    box.addButton(qstr(box_words::kOk), QMessageBox::AcceptRole);
    box.exec();
}

std::optional<std::string> askText(QWidget* owner, const std::string& title, const std::string& prompt,
                                   const std::string& initial) {
    QInputDialog dialog(owner);
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextValue(QString::fromStdString(initial));
    dialog.setOkButtonText(qstr(box_words::kDone));
    dialog.setCancelButtonText(qstr(box_words::kCancel));
    // Follows the texts, as the height hint depends on them.
    dialog.resize(420, dialog.sizeHint().height());
    // Accepting an empty line gives an empty string, which callers can tell from a cancel.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

} // namespace vext
