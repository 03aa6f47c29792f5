// The test program's main: every test runs under the listener of
// fresh_state.h, so it starts from the state of a fresh process and no test
// depends on another having run before it (--gtest_shuffle holds).
#include "fresh_state.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  keep_initial_records();
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshStateListener);
  return RUN_ALL_TESTS();
}
