#pragma once
// When the reports of the fixture history (history_fixture.h) are made: the evening after its last
// day, at UTC+3; and a wall clock that always reads it.
#include "clock.h"

namespace vext::test {

inline const LocalTime kMadeAt{2024, 3, 5, 19, 7, 0, 180};

struct MadeAtClock : WallClock {
    LocalTime now() const override { return kMadeAt; }
};

} // namespace vext::test
