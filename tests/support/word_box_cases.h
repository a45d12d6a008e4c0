#pragma once
// Lines for a word box, each with whether it must be set smaller than the level's size to fit on one
// line inside the box's padding: one word, a long word, five words that fit, five that do not.
#include "controls.h"

namespace vext::test {

struct WordBoxCase {
    Ctl box;
    const char* text;
    bool shrinks;
};

inline constexpr WordBoxCase kWordBoxCases[] = {
    {Ctl::WordBox1, "кот", false},
    {Ctl::WordBox1, "волшебник-звездочёт", true},
    {Ctl::WordBox5, "велосипед, мороженое, черепаха, холодильник, крокодил", false},
    {Ctl::WordBox5,
     "абвгдеёжзийклмнопрст, абвгдеёжзийклмнопрст, абвгдеёжзийклмнопрст, абвгдеёжзийклмнопрст, "
     "абвгдеёжзийклмнопрст",
     true},
};

} // namespace vext::test
