#include "word_fit.h"

namespace vext::form {

// A binary search: a text's width grows with its size, and each measurement asks the system's
// font engine, so a few are asked rather than one for each size on the way down.
int wordBoxTextPx(Ctl c, int boxWidth, const Fit& fit, const TextWidth& width) {
    const int own = fit.textPx(control(c));
    const int room = wordBoxRoom(boxWidth, fit);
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

} // namespace vext::form
