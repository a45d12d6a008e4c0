#pragma once
// A voice that only notes what it was asked to say or play; a test hands the finished events back.
#include "voice.h"

#include <string>
#include <vector>

namespace vext::test {

class FakeSpeech final : public Speech {
  public:
    struct Said {
        std::string what; // the word, or the recording's path
        int ms = 0;       // a recording's length; 0 for a word said by the computer's voice
        int ticket = 0;
        friend bool operator==(const Said&, const Said&) = default;
    };
    std::string systemVoice() override { return voice; }
    void say(const std::string& text, int ticket) override { said.push_back({text, 0, ticket}); }
    void play(const std::string& path, int ms, int ticket) override { said.push_back({path, ms, ticket}); }
    void stop() override { ++stops; }

    std::vector<std::string> what() const {
        std::vector<std::string> w;
        for (const Said& s : said) w.push_back(s.what);
        return w;
    }

    std::string voice; // the computer's voice; empty: none
    std::vector<Said> said;
    int stops = 0;
};

} // namespace vext::test
