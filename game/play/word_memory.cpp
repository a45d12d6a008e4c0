#include "word_memory.h"

#include "numberset.h"

#include <algorithm>

namespace vext {

namespace {

bool inMemory(int word) {
    return word >= 1 && word <= kWordLines;
}

// The reads right since the last miss that were at the pace: exposure or shorter.
std::vector<int> daysReadAtPace(const WordRecord& r, int exposure) {
    std::vector<int> days;
    for (const ReadRight& read : r.sinceLastMiss)
        if (read.exposure <= exposure) days.push_back(read.day);
    return days;
}

} // namespace

void WordMemory::recordRound(std::span<const WordOutcome> round) {
    ++rounds_;
    for (const WordOutcome& o : round) {
        // A word the list does not have (a history written by another list) is nothing to remember.
        if (!inMemory(o.word)) continue;
        const auto day = std::lower_bound(playDays_.begin(), playDays_.end(), o.day);
        if (day == playDays_.end() || *day != o.day) playDays_.insert(day, o.day);
        WordRecord& r = words_[static_cast<std::size_t>(o.word)];
        ++r.shown;
        r.lastShownDay = o.day;
        r.lastShownRound = rounds_;
        if (o.readRight) {
            ++r.readRight;
            r.lastReadRightDay = o.day;
            r.sinceLastMiss.push_back({o.day, o.exposure});
        } else {
            ++r.missed;
            r.lastMissedDay = o.day;
            r.sinceLastMiss.clear();
        }
    }
}

const WordRecord& WordMemory::of(int word) const {
    static const WordRecord never;
    return inMemory(word) ? words_[static_cast<std::size_t>(word)] : never;
}

int WordMemory::playDaysAfter(int day, int today) const {
    if (today <= day) return 0;
    const auto from = std::upper_bound(playDays_.begin(), playDays_.end(), day);
    const auto to = std::lower_bound(playDays_.begin(), playDays_.end(), today);
    return static_cast<int>(to - from) + 1;
}

WordStanding WordMemory::standing(int word, int today, int exposure) const {
    const WordRecord& r = of(word);
    WordStanding s;
    if (r.shown == 0) return s;
    if (r.missed > 0) {
        // Still returning, or read right twice in a row only on the day of its miss and not yet shown
        // on a day of play after it.
        const bool returning = r.rightInRow() < kRightInRowAfterMiss;
        const bool onceMore = !returning && r.lastShownDay == r.lastMissedDay;
        if (returning || onceMore) {
            s.kind = WordStanding::Missed;
            s.overdue = rounds_ + 1 - r.lastShownRound - kMissedWordDueAfter;
            if (onceMore) s.overdue = today > r.lastShownDay ? std::max(s.overdue, 0) : -1;
            s.due = s.overdue >= 0;
            return s;
        }
    }
    // Known from the read at the pace that first makes kReadsToKnow of them on two days or more (the
    // days come in order of play, so a second day is any day other than the first's).
    const std::vector<int> days = daysReadAtPace(r, exposure);
    if (days.size() < static_cast<std::size_t>(kReadsToKnow)) return s;
    const auto secondDay = std::find_if(days.begin(), days.end(), [&](int d) { return d != days.front(); });
    if (secondDay == days.end()) return s;
    const auto knownAt =
        std::max<std::size_t>(kReadsToKnow, static_cast<std::size_t>(secondDay - days.begin()) + 1);
    const std::size_t step = std::min(days.size() - knownAt, kKnownWordWaits.size() - 1);
    s.kind = WordStanding::Known;
    s.wait = kKnownWordWaits[step];
    s.overdue = playDaysAfter(r.lastShownDay, today) - s.wait;
    s.due = s.overdue >= 0;
    return s;
}

std::vector<int> chooseRoundWords(const WordMemory& memory, const RoundToChoose& round, Random& random) {
    const int top = std::clamp(round.rangeTop, 0, kWordLines);
    const auto count = static_cast<std::size_t>(std::clamp(round.wordCount, 0, top));
    struct Candidate {
        int word, overdue;
    };
    std::vector<Candidate> missed, known, heldBack;
    for (int w = 1; w <= top; ++w) {
        const WordStanding s = memory.standing(w, round.today, round.exposure);
        if (s.kind == WordStanding::Missed && s.due) missed.push_back({w, s.overdue});
        if (s.kind == WordStanding::Known) (s.due ? known : heldBack).push_back({w, s.overdue});
    }
    // The most overdue first; among equals the lower number, for a choice that never depends on the
    // sort's order of equals.
    const auto mostOverdueFirst = [](const Candidate& a, const Candidate& b) {
        return a.overdue != b.overdue ? a.overdue > b.overdue : a.word < b.word;
    };
    std::sort(missed.begin(), missed.end(), mostOverdueFirst);
    std::sort(known.begin(), known.end(), mostOverdueFirst);
    std::sort(heldBack.begin(), heldBack.end(), mostOverdueFirst);

    std::vector<int> chosen;
    NumberSet taken;
    for (const std::vector<Candidate>* due : {&missed, &known})
        for (const Candidate& c : *due)
            if (chosen.size() < count) {
                chosen.push_back(c.word);
                taken.add(c.word);
            }

    // The draw passes over the taken words and the known ones not yet due, unless too few would be
    // left for the round: then the held-back words nearest to their day go back into the draw.
    NumberSet passedOver = taken;
    const std::size_t left = count - chosen.size();
    std::size_t open = static_cast<std::size_t>(top) - chosen.size();
    for (auto c = heldBack.rbegin(); c != heldBack.rend(); ++c)
        if (open > left) {
            passedOver.add(c->word);
            --open;
        }
    while (chosen.size() < count) {
        int w = 0;
        do w = 1 + random.below(top);
        while (passedOver.contains(w));
        chosen.push_back(w);
        passedOver.add(w);
    }
    return chosen;
}

} // namespace vext
