#include "platform/cancel_token.h"

#include <gtest/gtest.h>

using namespace flickvane;

namespace {

enum class Step { Begin, WithinEpisode, CancelAll, Close };

// What one step does to the load and the episode before it, and whether the
// episode after it is alive.
struct Row {
  const char* name;
  Step step;
  bool endsLoad, endsEpisode, episodeAfterAlive;
};

const Row kRows[] = {
    {"Begin", Step::Begin, true, true, true},
    {"WithinEpisode", Step::WithinEpisode, true, false, true},
    // Stop: what the next load keeps lives until the episode after it ends.
    {"CancelAll", Step::CancelAll, true, true, true},
    {"Close", Step::Close, true, true, false},
};

}  // namespace

TEST(NewestLoadTest, WhatEachStepEnds) {
  for (const Row& row : kRows) {
    NewestLoad loads;
    const CancelToken load = loads.Begin();
    const CancelToken episode = loads.Episode();
    int episodeEnded = 0;
    episode.OnCancel([&] { ++episodeEnded; });
    switch (row.step) {
      case Step::Begin:
        loads.Begin();
        break;
      case Step::WithinEpisode:
        loads.BeginWithinEpisode();
        break;
      case Step::CancelAll:
        loads.CancelAll();
        break;
      case Step::Close:
        loads.Close();
        break;
    }
    EXPECT_EQ(load.Cancelled(), row.endsLoad) << row.name;
    EXPECT_EQ(episode.Cancelled(), row.endsEpisode) << row.name;
    EXPECT_EQ(episodeEnded, row.endsEpisode ? 1 : 0) << row.name;
    EXPECT_EQ(loads.Episode().Cancelled(), !row.episodeAfterAlive) << row.name;
  }
}

// Loads within one episode replace each other; the episode lasts until a
// load that is not within it.
TEST(NewestLoadTest, AnEpisodeOutlivesTheLoadsWithinIt) {
  NewestLoad loads;
  loads.Begin();
  const CancelToken episode = loads.Episode();
  const CancelToken first = loads.BeginWithinEpisode();
  const CancelToken second = loads.BeginWithinEpisode();
  EXPECT_TRUE(first.Cancelled());
  EXPECT_FALSE(second.Cancelled());
  EXPECT_FALSE(episode.Cancelled());
  loads.Begin();
  EXPECT_TRUE(second.Cancelled());
  EXPECT_TRUE(episode.Cancelled());
}

TEST(NewestLoadTest, AfterCloseNothingIsWanted) {
  NewestLoad loads;
  loads.Close();
  EXPECT_TRUE(loads.Begin().Cancelled());
  EXPECT_TRUE(loads.BeginWithinEpisode().Cancelled());
  EXPECT_TRUE(loads.Episode().Cancelled());
}
