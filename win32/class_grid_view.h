#pragma once
// The class on the start screen (Win32): each child's picture with the name under it, laid out by
// form::classGrid over the whole window and painted with GDI into the window's back buffer; the
// window asks which child a click fell on.
#include "bitmap_decode.h"
#include "class_grid.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vext::win32 {

// The names' type (bold, in the game's face), made once per character height.
class NameFonts {
  public:
    // The face is asked for when the first name is drawn.
    explicit NameFonts(std::function<const std::wstring&()> face) : face_(std::move(face)) {}
    ~NameFonts();
    NameFonts(const NameFonts&) = delete;
    NameFonts& operator=(const NameFonts&) = delete;
    HFONT at(int px);
    // The width of text in dc at a character height.
    form::MeasureText measure(HDC dc);

  private:
    std::function<const std::wstring&()> face_;
    std::map<int, HFONT> fonts_;
};

class ClassGridView {
  public:
    struct Child {
        std::string name;                      // UTF-8
        std::shared_ptr<const Pixels> picture; // null: the name alone
    };

    // The face is asked for when the first name is drawn.
    explicit ClassGridView(std::function<const std::wstring&()> face) : fonts_(std::move(face)) {}
    ClassGridView(const ClassGridView&) = delete;
    ClassGridView& operator=(const ClassGridView&) = delete;

    void setChildren(std::vector<Child> children);
    bool shown() const { return !children_.empty(); }
    // Lays the grid out for a client area of width × height.
    void layout(int width, int height);
    void paint(HDC dc, const RECT& clip);
    // The child (from 0) whose cell holds the point, or -1.
    int childAt(POINT p) const { return shown() ? form::childAt(grid_, p.x, p.y) : -1; }
    const form::ClassGrid& grid() const { return grid_; }
    const std::string& nameOf(std::size_t k) const { return children_.at(k).name; }

  private:
    NameFonts fonts_;
    std::vector<Child> children_;
    form::ClassGrid grid_;
    int width_ = 0, height_ = 0;
    int namesPx_ = -1; // every name of the class in this one size; -1 until measured
};

// The child in play (form::childInPlay), painted by the window under its controls.
class ChildInPlayView {
  public:
    explicit ChildInPlayView(std::function<const std::wstring&()> face) : fonts_(std::move(face)) {}
    // An empty name shows none.
    void set(std::string name, std::shared_ptr<const Pixels> picture);
    bool shown() const { return !name_.empty(); }
    // The area it takes on a client area of width × height, to be repainted when it changes.
    static RECT area(int width, int height);
    void paint(HDC dc, const RECT& clip, int width, int height);

  private:
    NameFonts fonts_;
    std::string name_;                      // UTF-8
    std::shared_ptr<const Pixels> picture_; // null: the name alone
};

} // namespace vext::win32
