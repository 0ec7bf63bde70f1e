/*
 * Tests NamedMutex, a lock taken by name whose Create reports Created, AlreadyExists or Failed.
 * SetUp points XDG_RUNTIME_DIR at a fresh temporary folder, so each test's lock files land there
 * and nowhere else. InChild forks a child to show that a held lock refuses other processes and
 * that a lock whose process ends is free again. Six children started together show that exactly
 * one wins. Other tests cover the fallback to TMPDIR with a per-user file name, and show that an
 * unusable lock path is a failure rather than a refusal.
 */
#include "platform/named_mutex.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace flickvane {
namespace {

using Result = NamedMutex::Result;

class NamedMutexTest : public ::testing::Test {
 protected:
  // The variable is set before any NamedMutex is built in the test body, and TearDown removes it
  // so later suites do not inherit this test's folder.
  void SetUp() override { ::setenv("XDG_RUNTIME_DIR", folder_.Path().c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }

  // Runs body in a child process and returns its exit code.
  template <typename Body>
  int InChild(Body body) {
    pid_t pid = ::fork();
    // _exit ends the child with the body's value and skips gtest's teardown and static
    // destructors, which belong to the parent.
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Only the low eight bits of the body's value survive WEXITSTATUS. A child that ended by a
    // signal reports -1, which matches no expected value.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  testing::TempFolder folder_;
};

TEST_F(NamedMutexTest, SecondHolderIsRefusedUntilTheFirstReleases) {
  NamedMutex first("Flickvane");
  ASSERT_EQ(first.Create(), Result::Created);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("Flickvane.lock")));

  NamedMutex second("Flickvane");
  // A second object in the same process is refused, so the lock belongs to each holder object and
  // not to the process.
  EXPECT_EQ(second.Create(), Result::AlreadyExists);
  NamedMutex other("Another");
  EXPECT_EQ(other.Create(), Result::Created);

  first.Release();
  // An object that was refused can call Create again once the holder lets go.
  EXPECT_EQ(second.Create(), Result::Created);
  {
    NamedMutex third("Flickvane");
    EXPECT_EQ(third.Create(), Result::AlreadyExists);
  }
  second.Release();
  second.Release();  // twice is harmless
  {
    NamedMutex fourth("Flickvane");
    EXPECT_EQ(fourth.Create(), Result::Created);
  }  // the destructor releases
  NamedMutex fifth("Flickvane");
  // Succeeds only because fourth's destructor released the lock when its block closed.
  EXPECT_EQ(fifth.Create(), Result::Created);
}

TEST_F(NamedMutexTest, OtherProcessIsRefusedWhileHeld) {
  auto tryInChild = [] {
    NamedMutex m("Flickvane");
    return static_cast<int>(m.Create());
  };
  NamedMutex held("Flickvane");
  ASSERT_EQ(held.Create(), Result::Created);
  // The child's Result comes back as its exit code, so the two sides compare the integer casts.
  EXPECT_EQ(InChild(tryInChild), static_cast<int>(Result::AlreadyExists));
  held.Release();
  EXPECT_EQ(InChild(tryInChild), static_cast<int>(Result::Created));
}

TEST_F(NamedMutexTest, DeadHolderLeavesNoLock) {
  int code = InChild([] {
    // The object is deliberately leaked. The lock must still be freed when the process exits, as
    // the next Create expects.
    auto* m = new NamedMutex("Flickvane");  // never released: the process just ends
    return m->Create() == Result::Created ? 0 : 1;
  });
  ASSERT_EQ(code, 0);
  NamedMutex next("Flickvane");
  EXPECT_EQ(next.Create(), Result::Created);
}

TEST_F(NamedMutexTest, SimultaneousStartsLetExactlyOneRun) {
  constexpr int kStarts = 6;
  int go[2], results[2], hold[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(results), 0);
  ASSERT_EQ(::pipe(hold), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kStarts; ++i) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // Each child closes its inherited write ends of go and hold. Otherwise its own open copies
    // would keep its reads from ever seeing end-of-file.
    if (pid == 0) {
      ::close(go[1]);
      ::close(hold[1]);
      char c;
      (void)!::read(go[0], &c, 1);  // all wait here until the parent lets go
      NamedMutex m("Flickvane");
      Result result = m.Create();
      // A Failed result is sent as 'F', which counts toward neither expected total below.
      char r = result == Result::Created ? 'C' : (result == Result::AlreadyExists ? 'A' : 'F');
      (void)!::write(results[1], &r, 1);
      (void)!::read(hold[0], &c, 1);  // keep the lock while the others try
      ::_exit(0);
    }
    children.push_back(pid);
  }
  ::close(go[0]);
  ::close(go[1]);  // every child's read returns at once
  ::close(results[1]);
  std::string seen;
  char r;
  while (seen.size() < kStarts && ::read(results[0], &r, 1) == 1) seen += r;
  ::close(hold[1]);
  for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
  ::close(results[0]);
  ::close(hold[0]);
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kStarts));
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 'C'), 1) << seen;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 'A'), kStarts - 1) << seen;
}

// With no runtime folder, the lock file name carries the user id, e.g. uid 1000 gives
// Flickvane-1000.lock in TMPDIR.
TEST_F(NamedMutexTest, WithoutRuntimeFolderTheTempFolderIsUsedPerUser) {
  ::unsetenv("XDG_RUNTIME_DIR");
  ::setenv("TMPDIR", folder_.Path().c_str(), 1);
  {
    NamedMutex a("Flickvane");
    NamedMutex b("Flickvane");
    EXPECT_EQ(a.Create(), Result::Created);
    EXPECT_EQ(b.Create(), Result::AlreadyExists);
    EXPECT_TRUE(std::filesystem::exists(folder_.File("Flickvane-" + std::to_string(::getuid()) + ".lock")));
  }
  ::unsetenv("TMPDIR");
}

TEST_F(NamedMutexTest, UnusableLockFileIsAFailureNotARefusal) {
  // A directory in place of the lock file makes Create return Failed, not AlreadyExists.
  std::filesystem::create_directory(folder_.File("Flickvane.lock"));
  NamedMutex m("Flickvane");
  EXPECT_EQ(m.Create(), Result::Failed);
}

}  // namespace
}  // namespace flickvane
