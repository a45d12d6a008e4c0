#pragma once
// The words on the buttons of every box and small dialogue both editions draw, in Russian whatever
// the system's own language: a toolkit or a system box would otherwise label them itself.
#include <string_view>

namespace vext::box_words {

inline constexpr std::string_view kOk = "ОК";
inline constexpr std::string_view kYes = "Да";
inline constexpr std::string_view kNo = "Нет";
inline constexpr std::string_view kCancel = "Отмена";
// The button that answers a text or number question.
inline constexpr std::string_view kDone = "Готово";

// The kinds of entry an open-file dialog lists, for a toolkit that has no Russian of its own.
inline constexpr std::string_view kFolder = "Папка";
inline constexpr std::string_view kDrive = "Диск";
inline constexpr std::string_view kFile = "Файл";

} // namespace vext::box_words
