#pragma once
// What the game remembers of a child's words (word_memory.h), from the child's history: every settled
// round the game wrote, with the words found only after a wrong click. The words are matched by
// their text to the numbers of the word list in use, so a word a teacher has since moved is
// remembered at its new number, and one taken out of the list is forgotten.
#include "clock.h"
#include "history.h"
#include "word_memory.h"

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vext {

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
int dayNumber(int year, int month, int day);
// The day a history line's time names, as its writer's clock read it (YYYY-MM-DD…).
int dayNumberOf(std::string_view isoTime);
inline int dayNumberOf(const LocalTime& t) {
    return dayNumber(t.year, t.month, t.day);
}

// The word list's numbers by word; a word listed twice keeps its first number.
class WordNumbers {
  public:
    template <typename Words> explicit WordNumbers(const Words& words) {
        for (int n = 1; n < static_cast<int>(std::size(words)) && n <= kWordLines; ++n)
            if (!words[static_cast<std::size_t>(n)].empty())
                numbers_.try_emplace(words[static_cast<std::size_t>(n)], n);
    }
    // 0 for a word the list does not have.
    int of(const std::string& word) const {
        const auto at = numbers_.find(word);
        return at == numbers_.end() ? 0 : at->second;
    }

  private:
    std::unordered_map<std::string, int> numbers_;
};

// The outcomes of one round as the memory takes them; a word of an older line that does not say
// whether it was read (a round of several words with a wrong click) is left out.
std::vector<WordOutcome> outcomesOf(const RoundLine& round, const WordNumbers& numbers);
// The memory of the rounds, in order of play.
WordMemory rememberedWords(std::span<const RoundLine> rounds, const WordNumbers& numbers);

} // namespace vext
