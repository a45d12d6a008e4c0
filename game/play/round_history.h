#pragma once
// The rounds as the game records them in each player's history (history.h), one line as each round is
// settled.
#include "clock.h"
#include "files.h"
#include "history.h"

#include <string>
#include <system_error>
#include <vector>

namespace vext {

struct GameState;

// The round just settled in state, by the player of progressFile, at time.
RoundLine settledRound(const GameState& state, const std::string& progressFile, const LocalTime& time);

// Appends the rounds as they are settled, without ever interrupting play: a line that cannot be
// written is kept and goes with the next append; what is still unwritten at exit is reported once.
class History {
  public:
    explicit History(Files& files) : files_(files) {}

    // Records the round just settled at time by the player of progressFile. Never a box, never throws.
    void recordSettled(const std::string& progressFile, const GameState& state, const LocalTime& time);
    // At exit: tries the unwritten lines once more; a message for the player when some are still
    // unwritten (they are lost with the program), otherwise empty.
    std::string flush();

    std::size_t unwritten() const { return pending_.size(); }

  private:
    struct Pending {
        std::string file, line;
    };
    void writePending();

    Files& files_;
    std::vector<Pending> pending_;
    std::error_code lastError_;
};

} // namespace vext
