/*
 * Tests TLumavex_FormStore, which writes a form's size, position, window state and visibility
 * through a TLumavex_DataSave into a registry section and reads them back. Value names are
 * StoreKey + "Movie_Main_" + field. Each save also writes a value named StoreKey that holds
 * StoreKey itself, and Loaded in TLumavex_AppSettings restores only when that marker matches. The
 * four switches choose which fields are saved, and turning one on while a store is attached saves
 * at once. SetUp points XDG_CONFIG_HOME at a fresh temporary folder for every test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "components/fake_form.h"
#include "components/lumavex_app_settings.h"
#include "components/lumavex_form_store.h"
#include "platform/registry.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testing::FakeForm;

class FormStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("FLICKVANE_HOME");
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    store_ = std::make_unique<TLumavex_DataSave>();
    store_->DataStore.Section = "VideoWindow";
    store_->DataStore.Registry.SetPath("\\Software\\Flickvane");
  }
  void TearDown() override {
    // Drains messages posted to the shared hook list so that none of them carries into a later
    // test.
    TLumavex_HookList::Instance().ProcessPosted();
    ::unsetenv("XDG_CONFIG_HOME");
  }
  std::string Stored(const std::string& name) {
    auto key = RegistryKey::Open(RegRoot::CurrentUser, "Software\\Flickvane\\VideoWindow", RegAccess::Read);
    // Reports "<absent>" when either the key or the value is missing.
    return key ? key->ReadString(name, "<absent>") : "<absent>";
  }
  void Store(const std::string& name, const std::string& value) {
    // The final true creates the key if needed, so a test can seed values before any save.
    RegistryKey::Open(RegRoot::CurrentUser, "Software\\Flickvane\\VideoWindow", RegAccess::ReadWrite, true)
        ->WriteString(name, value);
  }
  // The main window's settings: all four switches, key "VideoWindow".
  void SetUpLikeTheMainWindow(TLumavex_FormStore& fs) {
    fs.StoreKey = "VideoWindow";
    fs.SetStore(store_.get());
    fs.SetSize(true);
    fs.SetLocation(true);
    fs.SetState(true);
    fs.SetVisible(true);
  }
  testing::TempFolder config_;
  std::unique_ptr<TLumavex_DataSave> store_;
  FakeForm form_;
};

TEST_F(FormStoreTest, SavesTheValueNamesAndCodes) {
  TLumavex_FormStore fs(&form_);
  SetUpLikeTheMainWindow(fs);
  form_.width = 800;
  form_.height = 600;
  form_.left = 30;
  form_.top = 40;
  fs.Save();
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Width"), "800");
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Height"), "600");
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Top"), "40");
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Left"), "30");
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Visible"), "1");
  // Window-state codes are 1 for minimised, 2 for normal and 3 for maximised; Visible is stored as
  // 1 or 0.
  EXPECT_EQ(Stored("VideoWindowMovie_Main_WindowState"), "2");
  // This is the marker value that Loaded checks.
  EXPECT_EQ(Stored("VideoWindow"), "VideoWindow");

  // Maximised: code 3, the last normal bounds stay.
  form_.state = TWindowState::wsMaximized;
  form_.width = 1920;
  form_.left = 0;
  form_.visible = false;
  fs.Save();
  EXPECT_EQ(Stored("VideoWindowMovie_Main_WindowState"), "3");
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Width"), "800");
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Left"), "30");
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Visible"), "0");
  form_.state = TWindowState::wsMinimized;
  fs.Save();
  EXPECT_EQ(Stored("VideoWindowMovie_Main_WindowState"), "1");
}

TEST_F(FormStoreTest, SwitchSetTrueSavesAtOnce) {
  TLumavex_FormStore fs(&form_);
  fs.StoreKey = "K";
  fs.SetSize(true);  // no store yet: nothing
  fs.SetStore(store_.get());
  fs.SetLocation(false);
  EXPECT_EQ(Stored("K"), "<absent>");
  fs.SetSize(true);
  // 931 x 554 is the FakeForm's starting size. It is written because SetSize(true) saves at once
  // when a store is attached, and Location is off, so Left is not stored.
  EXPECT_EQ(Stored("KMovie_Main_Width"), "931");
  EXPECT_EQ(Stored("KMovie_Main_Height"), "554");
  EXPECT_EQ(Stored("KMovie_Main_Left"), "<absent>");
  EXPECT_EQ(Stored("K"), "K");
}

TEST_F(FormStoreTest, RestoreStepByStep) {
  // A null width or left means that value is left deleted rather than stored.
  struct Row {
    const char* name;
    const char* width;
    const char* left;
    const char* state;
    int expectWidth;
    int expectLeft;
    TWindowState expectState;
  } rows[] = {
      {"all stored", "700", "5", "3", 700, 5, TWindowState::wsMaximized},
      {"left missing keeps the current left", "700", nullptr, "1", 700, 10, TWindowState::wsMinimized},
      {"state 0 leaves the state", "700", "5", "0", 700, 5, TWindowState::wsNormal},
      {"state 4 leaves the state", "700", "5", "4", 700, 5, TWindowState::wsNormal},
      {"width abc keeps the current width", "abc", "5", "2", 931, 5, TWindowState::wsNormal},
      {"width -1 is handed on", "-1", "5", "2", -1, 5, TWindowState::wsNormal},
      {"width 100000 is handed on", "100000", "5", "2", 100000, 5, TWindowState::wsNormal},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto key = RegistryKey::Open(RegRoot::CurrentUser, "Software\\Flickvane\\VideoWindow",
                                 RegAccess::ReadWrite, true);
    // Clears earlier rows' values so each row sees only what it stores.
    for (const char* n :
         {"VideoWindowMovie_Main_Width", "VideoWindowMovie_Main_Left", "VideoWindowMovie_Main_WindowState"})
      key->DeleteValue(n);
    // Out-of-range state codes 0 and 4 leave the state alone, and text that is not a number keeps
    // the current width. Numbers such as -1 and 100000 are handed to the form unchanged.
    if (row.width) Store("VideoWindowMovie_Main_Width", row.width);
    if (row.left) Store("VideoWindowMovie_Main_Left", row.left);
    Store("VideoWindowMovie_Main_WindowState", row.state);
    FakeForm form;
    TLumavex_FormStore fs(&form);
    fs.StoreKey = "VideoWindow";
    fs.SetStore(store_.get());
    // Switches set without saving, as loading the form's settings does.
    fs.SetStore(nullptr);
    fs.SetSize(true);
    fs.SetLocation(true);
    fs.SetState(true);
    fs.SetStore(store_.get());
    fs.Restore();
    EXPECT_EQ(form.width, row.expectWidth);
    // Height is never stored in this test, so it stays at the FakeForm's 554.
    EXPECT_EQ(form.height, 554);
    EXPECT_EQ(form.left, row.expectLeft);
    EXPECT_EQ(form.state, row.expectState);
  }
}

// Loaded restores only when the marker value equals StoreKey exactly, including letter case.
TEST_F(FormStoreTest, LoadedRestoresOnlyWithTheMarker) {
  Store("VideoWindowMovie_Main_Width", "640");
  {
    TLumavex_AppSettings settings(&form_);
    settings.FormStore().StoreKey = "VideoWindow";
    settings.FormStore().SetSize(true);
    settings.FormStore().SetStore(store_.get());
    settings.Loaded();
    EXPECT_EQ(form_.width, 931);  // first start: no marker, designed bounds stay
    Store("VideoWindow", "videowindow");
    settings.Loaded();
    EXPECT_EQ(form_.width, 931);  // the marker must match exactly
    Store("VideoWindow", "VideoWindow");
    settings.Loaded();
    EXPECT_EQ(form_.width, 640);

    form_.width = 500;
    form_.Send(wm::WM_CLOSE);  // both handlers save
    EXPECT_EQ(Stored("VideoWindowMovie_Main_Width"), "500");
    form_.width = 510;
    store_.reset();  // the store goes: one last save, then it is dropped
    EXPECT_EQ(Stored("VideoWindowMovie_Main_Width"), "510");
    EXPECT_EQ(settings.FormStore().Store(), nullptr);
    // After the store is dropped, a later close still passes through the handlers without a store
    // to write to.
    form_.Send(wm::WM_CLOSE);
  }
}

TEST_F(FormStoreTest, SaveErrorEndsTheSaveQuietly) {
  TLumavex_FormStore fs(&form_);
  fs.StoreKey = "VideoWindow";
  // A file named flickvane sitting where the store's folder belongs makes writing fail. Both
  // SetSize and Save must absorb that error.
  testing::WriteFileBytes(config_.File("flickvane"), "a file where the folder belongs");
  fs.SetStore(store_.get());
  EXPECT_NO_THROW(fs.SetSize(true));  // the store raises inside; the save ends there
  EXPECT_NO_THROW(fs.Save());
}

}  // namespace
}  // namespace flickvane
