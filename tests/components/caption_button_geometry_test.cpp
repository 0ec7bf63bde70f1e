#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "components/caption_button_host.h"
#include "components/lumavex_cbuttons.h"
#include "platform/system_metrics.h"

namespace flickvane {
namespace {

using namespace wm;

// Classic metrics: SM_CXFRAME 4, SM_CXDLGFRAME 3, SM_CXSIZE = SM_CYSIZE 18,
// SM_CXSMSIZE 12, SM_CYSMSIZE 15. Window width 400.
constexpr std::uint32_t kThick = WS_CAPTION | WS_THICKFRAME;
constexpr std::uint32_t kBoxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

struct GeometryCase {
  const char* what;
  std::uint32_t style, exStyle;
  std::vector<int> widths;
  std::vector<CaptionButtonRect> rects;
};
void PrintTo(const GeometryCase& row, std::ostream* os) { *os << row.what; }

class CaptionButtonGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(CaptionButtonGeometry, RectanglesFromStylesAndMetrics) {
  const GeometryCase& row = GetParam();
  const std::vector<CaptionButtonRect> rects = CaptionButtonRects(row.style, row.exStyle, 400, row.widths);
  ASSERT_EQ(rects.size(), row.rects.size());
  for (size_t i = 0; i < rects.size(); ++i) {
    EXPECT_EQ(rects[i].Left, row.rects[i].Left) << "button " << i;
    EXPECT_EQ(rects[i].Top, row.rects[i].Top) << "button " << i;
    EXPECT_EQ(rects[i].Right, row.rects[i].Right) << "button " << i;
    EXPECT_EQ(rects[i].Bottom, row.rects[i].Bottom) << "button " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, CaptionButtonGeometry,
    ::testing::Values(
        // inset 4 + 18 + 34 = 56, x0 344, top 6, bottom 6 + 18 - 4 = 20.
        GeometryCase{"ThickSysMenuMinMax", kThick | WS_SYSMENU | kBoxes, 0, {0}, {{325, 6, 341, 20}}},
        // Minimise box alone counts as the boxes.
        GeometryCase{
            "ThickSysMenuMinimiseOnly", kThick | WS_SYSMENU | WS_MINIMIZEBOX, 0, {0}, {{325, 6, 341, 20}}},
        // inset 3 + 18 = 21, x0 379, top 5, bottom 19.
        GeometryCase{"DialogFrameSysMenu", WS_CAPTION | WS_SYSMENU, 0, {0}, {{360, 5, 376, 19}}},
        // inset 4 + 18 + 16 = 38, x0 362.
        GeometryCase{"ThickContextHelp", kThick | WS_SYSMENU, WS_EX_CONTEXTHELP, {0}, {{343, 6, 359, 20}}},
        // The boxes win over context help.
        GeometryCase{"ThickContextHelpWithBoxes",
                     kThick | WS_SYSMENU | kBoxes,
                     WS_EX_CONTEXTHELP,
                     {0},
                     {{325, 6, 341, 20}}},
        // Context help without the system menu adds nothing: inset 4, x0 396.
        GeometryCase{"ThickNoSysMenu", kThick | kBoxes, WS_EX_CONTEXTHELP, {0}, {{377, 6, 393, 20}}},
        // Tool window: inset 4 + 2 + 12 + 2 = 20, x0 380, height 15, first width 12.
        GeometryCase{
            "ToolWindowThickSysMenu", kThick | WS_SYSMENU, WS_EX_TOOLWINDOW, {0}, {{367, 6, 377, 17}}},
        // inset 3 + 2 = 5, x0 395, top 5, bottom 16.
        GeometryCase{"ToolWindowDialogFrame", WS_CAPTION, WS_EX_TOOLWINDOW, {0}, {{382, 5, 392, 16}}},
        // Static edge: inset 55, top 5.
        GeometryCase{"StaticEdge", kThick | WS_SYSMENU | kBoxes, WS_EX_STATICEDGE, {0}, {{326, 5, 342, 19}}},
        // ... unless the modal frame is there too.
        GeometryCase{"StaticEdgeWithModalFrame",
                     kThick | WS_SYSMENU | kBoxes,
                     WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME,
                     {0},
                     {{325, 6, 341, 20}}},
        GeometryCase{
            "ModalFrameAlone", kThick | WS_SYSMENU | kBoxes, WS_EX_DLGMODALFRAME, {0}, {{325, 6, 341, 20}}},
        // Extra widths 0, 10, 5: 325 - 19 - 10 = 296, then 296 - 19 - 5 = 272.
        GeometryCase{"ThreeButtonsWithExtraWidths",
                     kThick | WS_SYSMENU | kBoxes,
                     0,
                     {0, 10, 5},
                     {{325, 6, 341, 20}, {296, 6, 324, 20}, {272, 6, 295, 20}}},
        // Width 4 on a tool window: 380 - 13 - 4 = 363; the next button is a
        // full caption button wide: 363 - 19 = 344.
        GeometryCase{"ToolWindowTwoButtons",
                     kThick | WS_SYSMENU,
                     WS_EX_TOOLWINDOW,
                     {4, 0},
                     {{363, 6, 377, 17}, {344, 6, 362, 17}}}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.what); });

TEST(CaptionButtonMetrics, ClassicValuesAndStandardFontSize) {
  EXPECT_EQ(GetSystemMetrics(sm::SM_CXSIZE), 18);
  EXPECT_EQ(GetSystemMetrics(sm::SM_CYFRAME), 4);
  EXPECT_EQ(GetSystemMetrics(sm::SM_CYDLGFRAME), 3);
  EXPECT_EQ(GetSystemMetrics(sm::SM_CYSMSIZE), 15);
  EXPECT_EQ(GetSystemMetrics(9999), 0);
  EXPECT_EQ(CaptionButtonFontSize(), 9);
}

// The collection places its buttons from the host window's state.
TEST(CaptionButtonGeometry, CollectionUsesTheWindowState) {
  testing_support::FakeCaptionHost host;
  TLumavex_CButtons buttons(host);
  buttons.Add();
  buttons.Add().SetWidth(10);
  host.state.Width = 500;
  buttons.RecomputeRects();
  EXPECT_EQ(buttons.Items(0).Rect(), (CaptionButtonRect{425, 6, 441, 20}));
  EXPECT_EQ(buttons.Items(1).Rect(), (CaptionButtonRect{396, 6, 424, 20}));
}

}  // namespace
}  // namespace flickvane
