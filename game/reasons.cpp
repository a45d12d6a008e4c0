/*
 * Turns a system error code into a short Russian reason, and builds the one-sentence message that
 * carries such a reason together with the file's name.
 */
#include "reasons.h"

namespace vext {

std::string reasonText(std::error_code e) {
    using std::errc;
    // The platform's own code, a Windows one for example, is first mapped to its portable
    // condition, so that the errc comparisons below hold on each platform.
    const std::error_condition c = e.default_error_condition();
    if (c == errc::no_such_file_or_directory) return "файл не найден";
    if (c == errc::permission_denied || c == errc::operation_not_permitted) return "нет доступа";
    if (c == errc::is_a_directory) return "это папка, а не файл";
    if (c == errc::invalid_seek) return "это не обычный файл, а канал или устройство";
    if (c == errc::not_a_directory) return "в пути к файлу вместо папки стоит файл";
    if (c == errc::no_space_on_device || c == errc::file_too_large) return "диск заполнен";
    if (c == errc::read_only_file_system) return "диск только для чтения";
    if (c == errc::filename_too_long) return "слишком длинное имя файла";
    if (c == errc::io_error) return "ошибка ввода-вывода на диске";
    if (c == errc::value_too_large) return "файл слишком велик";
    return e.message();
}

std::string fileProblem(const std::string& name, const std::string& what) {
    return "Файл «" + name + "»: " + what + ".";
}

} // namespace vext
