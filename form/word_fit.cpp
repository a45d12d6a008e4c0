#include "word_fit.h"

#include <algorithm>
#include <utility>

namespace vext::form {

namespace {

// A binary search: a text's width grows with its size, and each measurement asks the system's
// font engine, so a few are asked rather than one for each size on the way down.
int largestFitting(int own, int room, const TextWidth& width) {
    if (width(own) <= room) return own;
    int lo = 1, hi = own - 1; // the largest size that fits lies in lo..hi
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (width(mid) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

} // namespace

int wordBoxTextPx(Ctl c, int boxWidth, const Fit& fit, const TextWidth& width) {
    return largestFitting(fit.textPx(control(c)), wordBoxRoom(boxWidth, fit), width);
}

Rect wordCaptionBand(const Rect& slot, const Fit& fit) {
    const Rect b = kWordCaption.band;
    auto scaled = [&fit](int designPx) { return static_cast<int>(designPx * fit.factor + 0.5); };
    // Scaled from the slot's corner, and never beyond the slot it is written on.
    const int x = slot.x + std::min(slot.w, scaled(b.x));
    const int y = slot.y + std::min(slot.h, scaled(b.y));
    return {x, y, std::min(fit.px(b.w), slot.right() - x), std::min(fit.px(b.h), slot.bottom() - y)};
}

int wordCaptionTextPx(int bandWidth, const Fit& fit, const TextWidth& width) {
    return largestFitting(fit.px(kWordCaption.font.px), wordCaptionRoom(bandWidth, fit), width);
}

std::function<bool(std::string_view utf8)> widerThanWordBox(FontTextWidth width) {
    const Control& box = control(Ctl::WordBox1);
    const int room = wordBoxRoom(box.place.w, Fit{});
    return [measure = std::move(width), font = box.font, room](std::string_view utf8) {
        return measure(utf8, font) > room;
    };
}

} // namespace vext::form
