// The real game behind the real window: clicks on the controls reach the game, and what the game
// does shows on the window.
#include "form_support.h"

#include <gtest/gtest.h>

namespace vext::test {
namespace {} // namespace
} // namespace vext::test
