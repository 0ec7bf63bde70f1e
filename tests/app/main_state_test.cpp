/*
 * Checks that a freshly constructed MainState has the defaults a new process starts with: both
 * flags off, skin on, English, and a zero saved control word.
 */
#include "app/main_state.h"

#include <gtest/gtest.h>

namespace flickvane {
namespace {

TEST(MainState, StartsAsANewProcessDoes) {
  MainState state;
  EXPECT_FALSE(state.ProgrammaticChange);
  EXPECT_FALSE(state.FormShowDone);
  EXPECT_TRUE(state.SkinEnabled);
  EXPECT_EQ(state.LanguageName, "English");
  EXPECT_EQ(state.SavedFpuControlWord, 0);
}

}  // namespace
}  // namespace flickvane
