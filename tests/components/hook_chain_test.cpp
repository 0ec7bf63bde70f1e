/*
 * Tests hooks on a window's message procedure, which form a chain: the hook installed last sees a
 * message first and passes it inward through earlier hooks to the window. BeforeMessage can mark a
 * message handled, which stops it before the window, and AfterMessage runs once the window has had
 * it. The hook list is a single shared instance, so TearDown removes every hook of the test's
 * owner and drains posted messages. Recreating the window takes the hooks off; they come back only
 * when the posted re-hook messages are processed, and only while neither the owner nor the
 * application is going away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/fake_form.h"
#include "components/lumavex_hook_class.h"

namespace flickvane {
namespace {

using testing::FakeForm;

// An owner whose destroying flag a test can flip to block re-hooking.
struct NoOwner : HookOwner {
  bool OwnerDestroying() const override { return destroying; }
  bool destroying = false;
};

// A hook that writes its name into a trace before passing the message on.
TLumavex_HookClass* AddTracingHook(FakeForm& form, NoOwner& owner, std::vector<std::string>& trace,
                                   const std::string& name) {
  // The list takes ownership of the hook, and the caller keeps only the raw pointer it returns.
  auto* hook = TLumavex_HookList::Instance().Add(std::make_unique<TLumavex_HookClass>(&form, &owner, 0));
  hook->BeforeMessage = [&trace, name](WindowMessage&, bool&) { trace.push_back(name); };
  hook->Install();
  return hook;
}

class HookChainTest : public ::testing::Test {
 protected:
  void TearDown() override {
    TLumavex_HookList::Instance().RemoveAllOf(&owner_);
    TLumavex_HookList::Instance().ProcessPosted();
  }
  FakeForm form_;
  NoOwner owner_;
  std::vector<std::string> trace_;
};

TEST_F(HookChainTest, RemovingTheInnerHookClosesTheChain) {
  auto* inner = AddTracingHook(form_, owner_, trace_, "inner");
  AddTracingHook(form_, owner_, trace_, "outer");
  form_.Send(wm::WM_MOVE);
  EXPECT_EQ(trace_, (std::vector<std::string>{"outer", "inner"}));
  // reachedWindow records only the messages that got past every hook.
  EXPECT_EQ(form_.reachedWindow, std::vector<std::uint32_t>{wm::WM_MOVE});

  // With the inner hook gone, the outer hook passes messages straight to the window.
  TLumavex_HookList::Instance().Delete(inner);
  trace_.clear();
  form_.Send(wm::WM_SIZE);
  EXPECT_EQ(trace_, std::vector<std::string>{"outer"});
  EXPECT_EQ(form_.reachedWindow, (std::vector<std::uint32_t>{wm::WM_MOVE, wm::WM_SIZE}));
}

TEST_F(HookChainTest, RemovingTheOuterHookPutsTheInnerBackOnTheWindow) {
  AddTracingHook(form_, owner_, trace_, "inner");
  auto* outer = AddTracingHook(form_, owner_, trace_, "outer");
  // Deleting the outer hook reconnects the inner hook to the window. After RemoveAllOf no hook is
  // left, and both WM_MOVE messages reach the window.
  TLumavex_HookList::Instance().Delete(outer);
  form_.Send(wm::WM_MOVE);
  EXPECT_EQ(trace_, std::vector<std::string>{"inner"});
  TLumavex_HookList::Instance().RemoveAllOf(&owner_);
  trace_.clear();
  form_.Send(wm::WM_MOVE);
  EXPECT_TRUE(trace_.empty());
  EXPECT_EQ(form_.reachedWindow.size(), 2u);
}

TEST_F(HookChainTest, HandledMessagesStopBeforeTheWindow) {
  auto* hook = AddTracingHook(form_, owner_, trace_, "hook");
  hook->BeforeMessage = [](WindowMessage& m, bool& handled) {
    // Result is set on every message, but only WM_CLOSE is marked handled. So Send returns 5 for
    // it, and neither the window nor AfterMessage sees it.
    m.Result = 5;
    handled = m.Msg == wm::WM_CLOSE;
  };
  std::vector<std::uint32_t> after;
  hook->AfterMessage = [&after](WindowMessage& m, bool&) { after.push_back(m.Msg); };
  EXPECT_EQ(form_.Send(wm::WM_CLOSE), 5);
  form_.Send(wm::WM_MOVE);
  EXPECT_EQ(form_.reachedWindow, std::vector<std::uint32_t>{wm::WM_MOVE});
  EXPECT_EQ(after, std::vector<std::uint32_t>{wm::WM_MOVE});
}

TEST_F(HookChainTest, ShutdownGetsConsentAndNobodySeesIt) {
  AddTracingHook(form_, owner_, trace_, "hook");
  // WM_QUERYENDSESSION is answered with 1 before any hook callback or the window. The shared
  // utility window procedure gives the same answer.
  EXPECT_EQ(form_.Send(wm::WM_QUERYENDSESSION), 1);
  EXPECT_TRUE(trace_.empty());
  EXPECT_TRUE(form_.reachedWindow.empty());
  WindowMessage utility{wm::WM_QUERYENDSESSION, 0, 0, 0};
  TLumavex_HookList::Instance().UtilityWindowProcedure(utility);
  EXPECT_EQ(utility.Result, 1);
}

TEST_F(HookChainTest, ReHooksByPostedMessageAfterTheWindowIsRecreated) {
  auto* inner = AddTracingHook(form_, owner_, trace_, "inner");
  auto* outer = AddTracingHook(form_, owner_, trace_, "outer");
  int reloads = 0;
  for (auto* hook : {inner, outer}) hook->OnReloadHook = [&reloads](TLumavex_HookClass*) { ++reloads; };

  // Recreate uninstalls both hooks and posts one re-hook message for each of them.
  form_.Recreate();
  EXPECT_FALSE(inner->Installed());
  EXPECT_FALSE(outer->Installed());
  EXPECT_EQ(TLumavex_HookList::Instance().PendingMessages(), 2u);
  trace_.clear();
  form_.Send(wm::WM_MOVE);  // the new window, not hooked yet
  EXPECT_TRUE(trace_.empty());

  TLumavex_HookList::Instance().ProcessPosted();
  EXPECT_EQ(reloads, 2);
  form_.Send(wm::WM_MOVE);
  // After re-hooking, the chain order matches the original, with outer before inner.
  EXPECT_EQ(trace_, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(HookChainTest, NoReHookWhileTheOwnerOrTheApplicationGoes) {
  auto* hook = AddTracingHook(form_, owner_, trace_, "hook");
  // While the application is going away, Recreate posts no re-hook message.
  TLumavex_HookList::Instance().SetApplicationDestroying(true);
  form_.Recreate();
  TLumavex_HookList::Instance().SetApplicationDestroying(false);
  EXPECT_EQ(TLumavex_HookList::Instance().PendingMessages(), 0u);

  hook->Install();
  form_.Recreate();
  owner_.destroying = true;
  // The owner is marked as going away before the posted message runs, so the hook stays off.
  TLumavex_HookList::Instance().ProcessPosted();
  EXPECT_FALSE(hook->Installed());
}

TEST_F(HookChainTest, AHookThatLostItsControlTakesItselfOff) {
  auto* hook = AddTracingHook(form_, owner_, trace_, "hook");
  hook->Detach();
  // The first message after Detach makes the hook remove itself, and that message does not reach
  // the window.
  form_.Send(wm::WM_MOVE);
  EXPECT_FALSE(hook->Installed());
  EXPECT_TRUE(trace_.empty());
  form_.Send(wm::WM_MOVE);
  EXPECT_EQ(form_.reachedWindow.size(), 1u);  // the first went nowhere, as the hook left
}

TEST_F(HookChainTest, AnErrorInAHandlerRemovesTheHook) {
  auto* hook = AddTracingHook(form_, owner_, trace_, "hook");
  hook->BeforeMessage = [](WindowMessage&, bool&) { throw std::runtime_error("boom"); };
  // An exception from a handler uninstalls the hook, and the message that raised it never reaches
  // the window; the next one does.
  form_.Send(wm::WM_MOVE);
  EXPECT_FALSE(hook->Installed());
  form_.Send(wm::WM_MOVE);
  EXPECT_EQ(form_.reachedWindow, std::vector<std::uint32_t>{wm::WM_MOVE});
}

}  // namespace
}  // namespace flickvane
