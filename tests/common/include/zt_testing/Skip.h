// Skipping a test on purpose. A test program fails a test that ends skipped
// any other way (tests/common/src/Main.cpp): GoogleTest skips every test of
// a suite whose set-up failed, and those must not pass silently.
#pragma once

#include <gtest/gtest.h>

namespace zt_testing {

// What the skip message of a test that skips on purpose starts with.
inline constexpr char kSkippedOnPurpose[] = "skipped on purpose: ";

}  // namespace zt_testing

// ZT_SKIP() << "why the test does not apply";
#define ZT_SKIP() GTEST_SKIP() << ::zt_testing::kSkippedOnPurpose
