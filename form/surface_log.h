#pragma once
// What the game has drawn straight onto the window surface, kept so that each front-end can paint
// it at the window's own resolution: whole one-pixel edges at any scale, redrawn after a resize.
// A rectangle wholly covered by a later one is dropped, so the log stays a handful of entries.
#include "controls.h"
#include "form.h"

#include <utility>
#include <vector>

namespace vext::form {

struct SurfaceRect {
    Rect place; // design pixels; right and bottom edges exclusive
    Rgb pen, brush;
};

class SurfaceLog {
  public:
    void setPen(Rgb c) { pen_ = c; }
    void setBrush(Rgb c) { brush_ = c; }
    Rgb pen() const { return pen_; }
    Rgb brush() const { return brush_; }

    // Records a rectangle given by its corners; returns it (empty for corners that enclose nothing).
    Rect drawRect(int x1, int y1, int x2, int y2) {
        if (x2 < x1) std::swap(x1, x2);
        if (y2 < y1) std::swap(y1, y2);
        const Rect r{x1, y1, x2 - x1, y2 - y1};
        if (r.w <= 0 || r.h <= 0) return {};
        std::erase_if(rects_, [&](const SurfaceRect& old) {
            return old.place.x >= r.x && old.place.y >= r.y && old.place.right() <= r.right() &&
                   old.place.bottom() <= r.bottom();
        });
        rects_.push_back({r, pen_, brush_});
        return r;
    }
    // View::frameSlot: kSlotFrame around the board slot, or kBackground over it when taken away.
    // Returns the rectangle drawn; the pen and brush stay as they were.
    Rect frameSlot(Ctl slot, bool framed) {
        const Rect p = control(slot).place;
        const int w = kSlotFrame.width;
        const Rgb paint = framed ? kSlotFrame.colour : kBackground;
        const Rgb pen = pen_, brush = brush_;
        pen_ = brush_ = paint;
        const Rect drawn = drawRect(p.x - w, p.y - w, p.right() + w, p.bottom() + w);
        pen_ = pen;
        brush_ = brush;
        return drawn;
    }
    const std::vector<SurfaceRect>& rects() const { return rects_; }

    // The edge width in window pixels at a scale: one design pixel, never thinner than one.
    static int edgeWidth(const Fit& f) { return f.px(1); }

  private:
    std::vector<SurfaceRect> rects_;
    Rgb pen_ = colour::black;
    Rgb brush_ = kBackground;
};

} // namespace vext::form
