// Tests that show windows need an X display behind Wine. They fail loudly
// without one instead of skipping, so a missing display is never mistaken
// for a pass.
#pragma once

#include <gtest/gtest.h>

namespace zt_testing {

// True when Wine can create a top-level window.
bool DisplayAvailable();

}  // namespace zt_testing

#define ZT_REQUIRE_DISPLAY()                                                   \
    ASSERT_TRUE(::zt_testing::DisplayAvailable())                              \
        << "no display for windows: run the tests through scripts/test.sh, "  \
           "which starts a virtual one"
