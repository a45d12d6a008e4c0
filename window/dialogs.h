#pragma once
// The game's message boxes, with Russian buttons whatever the system's language; their text is
// shown as written, never as markup.
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

namespace vext {

// The core's UTF-8 text as Qt's.
QString qstr(std::string_view utf8);

// «Вы действительно хотите выйти?»-style question: a warning with «Да» and «Нет»; true for «Да».
// Enter answers «Да» when yesByDefault, otherwise «Нет»; Escape answers «Нет».
bool askYesNo(QWidget* owner, const QString& caption, const QString& question, bool yesByDefault);
// An error with «ОК».
void showErrorBox(QWidget* owner, const QString& caption, const QString& message);
// One line of text offered as initial, with «Готово» and «Отмена»; nothing when cancelled.
std::optional<std::string> askText(QWidget* owner, const std::string& title, const std::string& prompt,
                                   const std::string& initial);

} // namespace vext
