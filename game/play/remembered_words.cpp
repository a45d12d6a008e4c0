/*
 * Replays a child's history into a WordMemory: each round's date becomes a day number, its words
 * become list numbers, and the outcomes are recorded in the order given, on which runs and waits
 * depend.
 */
#include "remembered_words.h"

namespace vext {

// The days-from-civil count of the proleptic Gregorian calendar, by eras of 400 years.
int dayNumber(int year, int month, int day) {
    // January and February count with the year before, so a leap day falls at the year's end.
    year -= month <= 2;
    // Division truncates toward zero, so negative years are shifted first: -1 gives era -1, not 0.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // Counted from 1 March as 0; 1 April gives (153 + 2) / 5 = 31.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int dayNumberOf(std::string_view t) {
    const auto digits = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n && i < t.size(); ++i) v = v * 10 + (t[i] - '0');
        return v;
    };
    return dayNumber(digits(0, 4), digits(5, 2), digits(8, 2)); // the history keeps only valid times
}

std::vector<WordOutcome> outcomesOf(const RoundLine& round, const WordNumbers& numbers) {
    std::vector<WordOutcome> outcomes;
    const int day = dayNumberOf(round.time);
    for (int place = 1; place <= static_cast<int>(round.words.size()); ++place) {
        const std::optional<bool> readRight = wordReadRight(round, place);
        const int word = numbers.of(round.words[static_cast<std::size_t>(place - 1)]);
        if (readRight && word != 0) outcomes.push_back({word, day, round.exposure, *readRight});
    }
    return outcomes;
}

WordMemory rememberedWords(std::span<const RoundLine> rounds, const WordNumbers& numbers) {
    WordMemory memory;
    // A round with no outcomes is still recorded, because missed words fall due by the count of
    // rounds.
    for (const RoundLine& round : rounds) memory.recordRound(outcomesOf(round, numbers));
    return memory;
}

} // namespace vext
