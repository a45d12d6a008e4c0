/*
 * Checks that 0 and 255 are both held, and that asking for 256 does not find 0.
 */
#include "numberset.h"

#include <gtest/gtest.h>

TEST(NumberSet, HoldsTheNumbersAddedUntilRemoved) {
    vext::NumberSet s;
    s.add(0);
    s.add(255);
    s.add(12);
    s.remove(12);
    EXPECT_TRUE(s.contains(0));
    EXPECT_TRUE(s.contains(255));
    EXPECT_FALSE(s.contains(12));
    EXPECT_FALSE(s.contains(256));
    EXPECT_EQ(s.size(), 2);
}
