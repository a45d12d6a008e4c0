#pragma once
// What the program is asked to do by its command line, and what it answers on its own: the help,
// the version, an unknown option. The same options and texts on Linux and Windows.
#include <string>
#include <vector>

namespace vext {

enum class Command { Play, Report, Words, Help, Version, Unknown };

struct CommandLine {
    Command command = Command::Play;
    std::string unknown; // the first argument not understood, for Command::Unknown
};

// args without the program's own name, UTF-8.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The options, as the manual page gives them, in Russian or in English (for a system in another
// language). program is the name the user typed.
std::string helpText(const std::string& program, bool russian);
std::string versionText();
std::string unknownOptionText(const std::string& program, const std::string& option, bool russian);
// An option that opens a window, asked for where there is no desktop to show it on.
std::string needsADesktopText(const std::string& program, const std::string& option, bool russian);

// Whether a locale name (LC_ALL, LANG: "ru_RU.UTF-8") is Russian.
bool russianLocale(const std::string& locale);

} // namespace vext
