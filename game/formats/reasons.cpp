/*
 * Turns failures into Russian sentences for the player. A system error becomes a short reason
 * through reasonText, and fileProblem wraps a reason with the file's name as shownPath spells it.
 * Nothing here keeps state or touches a file, so the functions may be called in any order.
 */
#include "reasons.h"

namespace vext {

std::string reasonText(std::error_code e) {
    using std::errc;
    // Error numbers differ between systems, so the code is first mapped to its portable condition
    // and the tests below work on that. The last line goes back to e.value(), because the system's
    // own number is the one that can be looked up.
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
    if (c == errc::file_exists) return "файл с таким именем уже есть";
    if (c == errc::device_or_resource_busy || c == errc::text_file_busy)
        return "файл занят другой программой";
    if (c == errc::too_many_files_open || c == errc::too_many_files_open_in_system)
        return "открыто слишком много файлов";
    if (c == errc::not_enough_memory) return "не хватает памяти";
    if (c == errc::too_many_symbolic_link_levels) return "в пути к файлу ссылка на саму себя";
    if (c == errc::no_such_device || c == errc::no_such_device_or_address) return "диск недоступен";
    // The system's own words would be English (or another language than the game's): the box says
    // what it can in Russian, with the number a helper can look up.
    return "ошибка системы № " + std::to_string(e.value());
}

// Both kinds of slash are replaced: with '\\' as separator, "voices/лев.wav" becomes
// "voices\лев.wav". Going byte by byte does not harm UTF-8 letters, whose bytes are all 0x80 or
// above.
std::string shownPath(std::string_view path, char separator) {
    std::string shown(path);
    for (char& c : shown)
        if (c == '/' || c == '\\') c = separator;
    return shown;
}

std::string shownPath(std::string_view path) {
#ifdef _WIN32
    return shownPath(path, '\\');
#else
    return std::string(path); // «\» is a letter of a file name here, not a separator
#endif
}

std::string fileProblem(const std::string& name, const std::string& what) {
    return "Файл «" + shownPath(name) + "»: " + what + ".";
}

std::string builtInPicturesUnread(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return "Не удалось прочитать встроенные картинки: " + list + ".";
}

} // namespace vext
