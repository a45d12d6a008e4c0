/*
 * Turns the setting's file into an on/off value and back, with a message naming the file when
 * reading or saving goes wrong. Reading yields a usable value on every path: off needs an exact
 * match, and whatever else is found means on.
 */
#include "word_return_setting.h"

#include "reasons.h"
#include "text.h"

namespace vext {

WordReturnSetting readWordReturnSetting(Files& files) {
    const FileRead read = files.read(kWordReturnSettingFile, text::kSettingReadLimit);
    // A file that was never written is no problem to report.
    if (read.error == std::errc::no_such_file_or_directory) return {};
    if (read.error)
        return {true, fileProblem(kWordReturnSettingFile,
                                  "настройка не прочитана (" + reasonText(read.error) + ")")};
    const std::string_view text = text::settingText(read.bytes);
    // A cut-off text is refused even if its beginning matches.
    if (!read.truncated && text == kWordsReturn) return {true, {}};
    if (!read.truncated && text == kWordsDoNotReturn) return {false, {}};
    return {true,
            fileProblem(kWordReturnSettingFile, "в файле должно быть «возвращаются» или «не возвращаются»")};
}

std::string formatWordReturnSetting(bool on) {
    return std::string(on ? kWordsReturn : kWordsDoNotReturn) + "\r\n";
}

std::string saveWordReturnSetting(Files& files, bool on) {
    if (const std::error_code e = files.replace(kWordReturnSettingFile, formatWordReturnSetting(on)))
        return fileProblem(kWordReturnSettingFile, "настройка не сохранена (" + reasonText(e) + ")");
    return {};
}

} // namespace vext
