/*
 * Turns the program's arguments into one Command and builds the texts it answers with. runProgram
 * parses first, then passes the chosen text on to be shown; nothing here prints or keeps state
 * between calls. The option names are spelled out both in the parser and in the two help texts, so
 * a new option has to be added in all three places.
 */
#include "command_line.h"

namespace vext {

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    // Flags are gathered first and ranked after the loop, so the order and repetition of known
    // options do not matter, while an unknown one wins over everything: "--help --raport" gives
    // Unknown with "--raport".
    bool help = false, version = false, report = false, words = false;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h")
            help = true;
        else if (arg == "--version")
            version = true;
        else if (arg == "--report")
            report = true;
        else if (arg == "--words")
            words = true;
        else
            return {Command::Unknown, arg}; // a typo such as --raport must not start the game
    }
    // Help and version are tested before the clash below, so "--report --words --help" still shows
    // the help.
    if (help) return {Command::Help, {}};
    if (version) return {Command::Version, {}};
    if (report && words) return {Command::Unknown, "--words"}; // two programs asked: neither is guessed
    if (report) return {Command::Report, {}};
    if (words) return {Command::Words, {}};
    // The defaults of CommandLine: Play, with no unknown argument.
    return {};
}

// One option a line, "option — what it does", which reads the same in a terminal and in a box.
std::string helpText(const std::string& program, bool russian) {
    if (russian)
        return "Использование: " + program +
               " [--report | --words | --help | --version]\n"
               "Игра «Быстрое чтение» для детей, которые учатся читать быстро.\n"
               "Без параметров — начать игру.\n"
               "--report — записать отчёты об успехах игроков в папку игры\n"
               "    и открыть их в браузере, не начиная игру.\n"
               "--words — открыть окно «слова и картинки» для взрослых: поменять\n"
               "    слова игры и их картинки, не начиная игру.\n"
               "--help — показать эту справку.\n"
               "--version — показать версию.\n";
    return "Usage: " + program +
           " [--report | --words | --help | --version]\n"
           "Быстрое чтение, a game for children who are learning to read quickly.\n"
           "No option — start the game.\n"
           "--report — write each player's progress report into the game folder\n"
           "    and open it in the web browser, without starting the game.\n"
           "--words — open the words-and-pictures window for grown-ups: change\n"
           "    the game's words and their pictures, without starting the game.\n"
           "--help — show this help.\n"
           "--version — show the version.\n";
}

std::string versionText() {
    // VEXT_VERSION must expand to a string literal, because the compiler joins it to its
    // neighbours.
    return "Быстрое чтение " VEXT_VERSION "\n";
}

std::string unknownOptionText(const std::string& program, const std::string& option, bool russian) {
    if (russian)
        return program + ": неизвестный параметр «" + option + "». Параметры: " + program + " --help\n";
    return program + ": unknown option '" + option + "'. Options: " + program + " --help\n";
}

std::string needsADesktopText(const std::string& program, const std::string& option, bool russian) {
    if (russian)
        return program + ": для " + option +
               " нужен рабочий стол (не задан ни DISPLAY, ни WAYLAND_DISPLAY).\n";
    return program + ": " + option + " needs a desktop (neither DISPLAY nor WAYLAND_DISPLAY is set).\n";
}

bool russianLocale(const std::string& locale) {
    // Searching backwards from position 0 can match only at the start: "ru_RU.UTF-8" passes,
    // "en_US.UTF-8" and an empty name do not. Case counts.
    return locale.rfind("ru", 0) == 0;
}

} // namespace vext
