#include "shell/scope_exit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Leaves its scope early, at the end, or by an exception, as the case asks.
int Leave(int way, int& cleanups) {
  ScopeExit cleanup([&] { ++cleanups; });
  if (way == 0) return 0;
  if (way == 1) throw std::runtime_error("failed half-way");
  return 2;
}

TEST(ScopeExitTest, CleansUpOnceWhicheverWayTheScopeEnds) {
  for (int way : {0, 1, 2}) {
    int cleanups = 0;
    try {
      Leave(way, cleanups);
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(cleanups, 1) << "way " << way;
  }
}

}  // namespace
