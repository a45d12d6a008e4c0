// The options both editions understand, and what is refused before anything starts.
#include "command_line.h"

#include <gtest/gtest.h>

using namespace vext;

TEST(CommandLine, KnownOptionsAreTakenAndAnyOtherIsRefused) {
    struct Case {
        std::vector<std::string> args;
        Command command;
        std::string unknown;
    };
    // Only the first element names Case: that is enough to deduce the list's type, and the bare
    // braces after it convert to it. Help wins over a known option beside it, but an unknown
    // argument wins over help. Two known options that ask for different work are refused too, and
    // the second is the one named. In the last case the refused argument is itself empty, so only
    // the command tells it from an accepted line.
    for (const Case& c :
         {Case{{}, Command::Play, ""},
          {{"--report"}, Command::Report, ""},
          {{"--help"}, Command::Help, ""},
          {{"-h"}, Command::Help, ""},
          {{"--version"}, Command::Version, ""},
          {{"--words"}, Command::Words, ""},
          {{"--report", "--help"}, Command::Help, ""}, // asked for help, nothing is done
          {{"--report", "--words"}, Command::Unknown, "--words"},
          {{"--raport"}, Command::Unknown, "--raport"},
          {{"--REPORT"}, Command::Unknown, "--REPORT"},
          {{"--report", "Ki.txt"}, Command::Unknown, "Ki.txt"}, // a file dropped on the program
          {{"--help", "--bogus"}, Command::Unknown, "--bogus"},
          {{""}, Command::Unknown, ""}}) {
        // front() on an empty vector is undefined, so the case without arguments needs a label of
        // its own.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        const CommandLine line = parseCommandLine(c.args);
        EXPECT_EQ(line.command, c.command);
        EXPECT_EQ(line.unknown, c.unknown);
    }
}

TEST(CommandLine, TheHelpFollowsTheSystemsLanguage) {
    EXPECT_TRUE(russianLocale("ru_RU.UTF-8"));
    EXPECT_TRUE(russianLocale("ru"));
    EXPECT_FALSE(russianLocale("C.UTF-8"));
    EXPECT_FALSE(russianLocale("en_US.UTF-8"));
    EXPECT_FALSE(russianLocale(""));
    EXPECT_NE(helpText("PVext", true).find("Использование: PVext [--report | --words | --help | --version]"),
              std::string::npos);
    EXPECT_NE(helpText("PVext", false).find("Usage: PVext [--report | --words | --help | --version]"),
              std::string::npos);
    // The text ends with its own line break, so it can go to the terminal as it is.
    EXPECT_EQ(unknownOptionText("PVext.exe", "--raport", true),
              "PVext.exe: неизвестный параметр «--raport». Параметры: PVext.exe --help\n");
}
