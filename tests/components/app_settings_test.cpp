/*
 * Drives TLumavex_AppSettings on a FakeForm, which records the messages that reach the window's
 * own procedure, its style bits, posted messages and top-most calls. Each message enters through
 * form_.Send, and reachedWindow then shows whether the component's hook handled the message or let
 * it pass. Hooks live in the process-wide TLumavex_HookList, whose posted work must be run before
 * a test ends. The tests expect each WM_MOVE and WM_COMPACTING to reach the component's event
 * twice for one component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/fake_form.h"
#include "components/lumavex_app_settings.h"

namespace flickvane {
namespace {

using testing::FakeForm;

class AppSettingsTest : public ::testing::Test {
 protected:
  // Runs the work the shared hook list has posted, so a component destroyed at the end of a test
  // leaves nothing queued for the next one.
  void TearDown() override { TLumavex_HookList::Instance().ProcessPosted(); }
  FakeForm form_;
};

// Construction without a form throws ELumavex_OwnerFormNeeded. A second component on the same form
// throws ELumavex_DuplicateError and must add no hook, which the comparison of the hook list's
// size before and after confirms. Both messages are compared exactly, including their \r\n breaks.
TEST_F(AppSettingsTest, ConstructionErrorsWithTheirMessages) {
  try {
    TLumavex_AppSettings none(nullptr);
    FAIL() << "no error";
  } catch (const ELumavex_OwnerFormNeeded& e) {
    EXPECT_STREQ(e.what(), "TLumavex_AppSettings needs to reside on a TCustomForm descendant");
  }
  TLumavex_AppSettings first(&form_);
  const auto hooks = TLumavex_HookList::Instance().Hooks().size();
  try {
    TLumavex_AppSettings second(&form_);
    FAIL() << "no error";
  } catch (const ELumavex_DuplicateError& e) {
    EXPECT_STREQ(
        e.what(),
        "You can have one and only one \r\nTLumavex_AppSettings Component \r\nper form in your project");
  }
  EXPECT_EQ(TLumavex_HookList::Instance().Hooks().size(), hooks);
  int moves = 0;
  first.OnMove = [&moves](TLumavex_AppSettings*) { ++moves; };
  form_.Send(wm::WM_MOVE);
  EXPECT_EQ(moves, 2);  // both hooks sit on the one window
}

// Each SC_ code fires only its own event, even with low bits set (SC_MINIMIZE | 0x2 still
// minimises). An unknown code such as 0xF200 goes to OnSysOther. The message reaches the window
// every time, and once the form is inactive no event fires.
TEST_F(AppSettingsTest, SystemCommandsFireOnlyWhileActiveAndStillProceed) {
  TLumavex_AppSettings settings(&form_);
  std::vector<std::string> fired;
  auto record = [&fired](const char* name) {
    return [&fired, name](TLumavex_AppSettings*) { fired.push_back(name); };
  };
  settings.OnSysMinimize = record("minimize");
  settings.OnSysMaximize = record("maximize");
  settings.OnSysRestore = record("restore");
  settings.OnSysClose = record("close");
  settings.OnSysOther = record("other");
  struct Row {
    std::uintptr_t command;
    const char* event;
  } rows[] = {{wm::SC_MINIMIZE, "minimize"}, {wm::SC_MINIMIZE | 0x2, "minimize"},
              {wm::SC_MAXIMIZE, "maximize"}, {wm::SC_RESTORE, "restore"},
              {wm::SC_CLOSE, "close"},       {0xF200, "other"}};
  for (const Row& row : rows) {
    fired.clear();
    form_.reachedWindow.clear();
    form_.Send(wm::WM_SYSCOMMAND, row.command);
    EXPECT_EQ(fired, std::vector<std::string>{row.event}) << std::hex << row.command;
    EXPECT_EQ(form_.reachedWindow, std::vector<std::uint32_t>{wm::WM_SYSCOMMAND});
  }
  form_.active = false;
  fired.clear();
  form_.Send(wm::WM_SYSCOMMAND, wm::SC_MINIMIZE);
  EXPECT_TRUE(fired.empty());
}

TEST_F(AppSettingsTest, DroppedFiles) {
  TLumavex_AppSettings settings(&form_);
  std::vector<std::string> listed, each;
  int count = -1, x = 0, y = 0;
  settings.OnDropFiles = [&](TLumavex_AppSettings*, int px, int py, const std::vector<std::string>& files,
                             int n) {
    listed = files;
    count = n;
    x = px;
    y = py;
  };
  settings.OnEachDroppedFile = [&each](TLumavex_AppSettings*, const std::string& f) { each.push_back(f); };
  // The names are 255 characters ("/" plus 254) and 254 characters ("/" plus 253) long. The first
  // is dropped from the list and from the per-file calls, and the second is kept.
  DroppedFilesRecord drop{
      12, 34, {"/home/u/Movie.srt", "/" + std::string(254, 'a'), "/" + std::string(253, 'b')}};
  form_.Send(wm::WM_DROPFILES, reinterpret_cast<std::uintptr_t>(&drop));
  const std::vector<std::string> expected{"/HOME/U/MOVIE.SRT", "/" + std::string(253, 'B')};
  EXPECT_EQ(listed, expected);  // the 255-character name is left out ...
  EXPECT_EQ(count, 3);          // ... yet counted
  EXPECT_EQ(each, expected);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 34);
  EXPECT_TRUE(form_.reachedWindow.empty());  // handled

  count = -1;
  // A record with no files calls no event, yet counts as handled. A zero wParam, with no record at
  // all, passes on to the window.
  DroppedFilesRecord empty{};
  form_.Send(wm::WM_DROPFILES, reinterpret_cast<std::uintptr_t>(&empty));
  EXPECT_EQ(count, -1);
  EXPECT_TRUE(form_.reachedWindow.empty());
  form_.Send(wm::WM_DROPFILES, 0);
  EXPECT_EQ(form_.reachedWindow, std::vector<std::uint32_t>{wm::WM_DROPFILES});
}

TEST_F(AppSettingsTest, PropertiesAsStyles) {
  TLumavex_AppSettings settings(&form_);
  // Read from the window: no WS_DLGFRAME-only / WS_BORDER-only split, the
  // caption bits set both and the caption.
  EXPECT_EQ(settings.Properties(), PropertyBit(wsDlgFrame) | PropertyBit(wsThickframe) |
                                       PropertyBit(wsBorder) | PropertyBit(wsCaption) |
                                       PropertyBit(wsMinimizeBox) | PropertyBit(wsMaximizeBox) |
                                       PropertyBit(wsSysMenu) | PropertyBit(wsexAppWindow));
  // The wsexAcceptFiles bit also switches the form's file dropping on. WS_EX_CONTROLPARENT is
  // present in both results, so it comes from the form rather than from the bits given.
  settings.SetProperties(PropertyBit(wsCaption) | PropertyBit(wsBorder) | PropertyBit(wsexAcceptFiles) |
                         PropertyBit(wsexToolwindow));
  EXPECT_EQ(form_.style, wm::WS_BORDER);  // the single bits win over the caption element
  EXPECT_EQ(form_.exStyle, wm::WS_EX_TOOLWINDOW | wm::WS_EX_CONTROLPARENT | wm::WS_EX_ACCEPTFILES);
  EXPECT_TRUE(form_.acceptsFiles);
  settings.SetProperties(kDefaultFormProperties | PropertyBit(wsexAppWindow));
  EXPECT_EQ(form_.style,
            wm::WS_CAPTION | wm::WS_THICKFRAME | wm::WS_MINIMIZEBOX | wm::WS_MAXIMIZEBOX | wm::WS_SYSMENU);
  EXPECT_EQ(form_.exStyle, wm::WS_EX_APPWINDOW | wm::WS_EX_CONTROLPARENT);
  EXPECT_FALSE(form_.acceptsFiles);
}

// Only nonzero constraints overwrite the window's limits: MinWidth 400 replaces 305, while
// MinHeight 0 leaves 275. Changing a constraint posts WM_SIZE with SIZE_RESTORED, but
// WM_GETMINMAXINFO itself still reaches the window.
TEST_F(AppSettingsTest, TopMostAndConstraints) {
  {
    TLumavex_AppSettings settings(&form_);
    settings.SetTopMost(true);
    settings.SetTopMost(false);
    EXPECT_EQ(form_.topMostCalls, (std::vector<bool>{true, false}));

    settings.Constraints().SetMinWidth(400);
    ASSERT_EQ(form_.posted.size(), 1u);
    EXPECT_EQ(form_.posted[0].Msg, wm::WM_SIZE);
    EXPECT_EQ(form_.posted[0].WParam, wm::SIZE_RESTORED);
    MinMaxInfo info{305, 275, 5000, 4000};
    form_.Send(wm::WM_GETMINMAXINFO, 0, reinterpret_cast<std::intptr_t>(&info));
    EXPECT_EQ(info.minTrackWidth, 400);
    EXPECT_EQ(info.minTrackHeight, 275);  // 0: the window's own limit stays
    EXPECT_EQ(info.maxTrackWidth, 5000);
    EXPECT_EQ(form_.reachedWindow.back(), wm::WM_GETMINMAXINFO);  // not handled

    // Values set by the handler are written back into Constraints (MaxWidth becomes 800) without
    // posting the change notification.
    settings.OnGetConstraints = [](TLumavex_AppSettings*, int&, int& maxW, int&, int& maxH) {
      maxW = 800;
      maxH = 600;
    };
    form_.posted.clear();
    form_.Send(wm::WM_GETMINMAXINFO, 0, reinterpret_cast<std::intptr_t>(&info));
    EXPECT_EQ(info.maxTrackWidth, 800);
    EXPECT_EQ(info.maxTrackHeight, 600);
    EXPECT_EQ(settings.Constraints().MaxWidth(), 800);
    EXPECT_TRUE(form_.posted.empty());  // no change notification
  }
  EXPECT_EQ(form_.topMostCalls.back(), false);  // destruction leaves the top-most band
}

TEST_F(AppSettingsTest, HooksKeepWorkingAfterTheWindowIsRecreated) {
  TLumavex_AppSettings settings(&form_);
  settings.SetProperties(kDefaultFormProperties | PropertyBit(wsexAcceptFiles));
  int moves = 0;
  settings.OnMove = [&moves](TLumavex_AppSettings*) { ++moves; };
  // Running the posted work after recreating the window reinstalls the hooks. The accept-files
  // setting is read back from the window's state, not from the bits given earlier.
  form_.Recreate();
  TLumavex_HookList::Instance().ProcessPosted();
  form_.Send(wm::WM_MOVE);
  EXPECT_EQ(moves, 2);
  // Re-applied from what the window has, so the drop switch stays on.
  EXPECT_TRUE(form_.acceptsFiles);
}

// Setting the form's own panel as parent is ignored: Parent stays null and the hooks keep firing.
// Another panel embeds the form with the align chosen beforehand and clears WS_DLGFRAME, and
// Notification for that panel drops the reference.
TEST_F(AppSettingsTest, ParentOnTheFormItselfChangesNothing) {
  TLumavex_AppSettings settings(&form_);
  FormPanel own, other;
  form_.ownPanel = &own;
  settings.SetParent(&own);
  EXPECT_EQ(settings.Parent(), nullptr);
  EXPECT_EQ(form_.embeddedIn, nullptr);
  int moves = 0;
  settings.OnMove = [&moves](TLumavex_AppSettings*) { ++moves; };
  form_.Send(wm::WM_MOVE);
  EXPECT_EQ(moves, 2);

  settings.SetParentAlign(TAlign::alClient);
  settings.SetParent(&other);
  EXPECT_EQ(form_.embeddedIn, &other);
  EXPECT_EQ(form_.align, TAlign::alClient);
  EXPECT_EQ(form_.style & wm::WS_DLGFRAME, 0u);  // no dialog frame while embedded
  form_.Send(wm::WM_MOVE);
  EXPECT_EQ(moves, 4);
  settings.Notification(&other);
  EXPECT_EQ(settings.Parent(), nullptr);
}

// An exception from an event goes to the component error handler instead of out of Send, once per
// call, and the message still reaches the window. The handler is reset before the checks so that
// nothing later calls into the local vector.
TEST_F(AppSettingsTest, HandlerErrorsGoToTheApplicationReport) {
  std::vector<std::string> reported;
  SetComponentErrorHandler([&reported](const std::string& m) { reported.push_back(m); });
  TLumavex_AppSettings settings(&form_);
  settings.OnMove = [](TLumavex_AppSettings*) { throw std::runtime_error("move failed"); };
  form_.Send(wm::WM_MOVE);
  SetComponentErrorHandler(nullptr);
  EXPECT_EQ(reported, (std::vector<std::string>{"move failed", "move failed"}));
  EXPECT_EQ(form_.reachedWindow,
            std::vector<std::uint32_t>{wm::WM_MOVE});  // not handled: the window still acts
}

// OnSysMemLow receives WM_COMPACTING's wParam unchanged. With no caption buttons added, WM_NCPAINT
// goes on to the window.
TEST_F(AppSettingsTest, MessagesWithoutASourceHereReachTheirEvents) {
  TLumavex_AppSettings settings(&form_);
  std::vector<std::uintptr_t> ratios;
  settings.OnSysMemLow = [&ratios](TLumavex_AppSettings*, std::uintptr_t r) { ratios.push_back(r); };
  form_.Send(wm::WM_COMPACTING, 0x2000);
  EXPECT_EQ(ratios, (std::vector<std::uintptr_t>{0x2000, 0x2000}));
  form_.reachedWindow.clear();
  form_.Send(wm::WM_NCPAINT);
  EXPECT_EQ(form_.reachedWindow, std::vector<std::uint32_t>{wm::WM_NCPAINT});
}

}  // namespace
}  // namespace flickvane
