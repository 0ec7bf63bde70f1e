/*
 * Checks the two fixed declutter style sheets and how they are put into a page. Both sheets must
 * equal the expected texts exactly. DeclutterSheetRules strips the opening style tag and the
 * closing tag. The two declutter calls create a new style sheet holding those rules after the
 * sheets the document already has. SheetDocument is a fake PageDocument that keeps a list of
 * sheets, records each creation and can throw DocumentError. Its other members do nothing.
 */
#include "series/declutter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace flickvane {
namespace {

// The sheets as the display pages must get them, character for character.
const std::string kTopSeriesText =
    "\t<style type=\"text/css\"> .tt:hover span{visibility: hidden; display:none;}  .tt span{visibility: "
    "hidden; display:none;}  .navbar-fixed-top .container {display:none;} .footer-line-wrapper {visibility: "
    "hidden;} .fb-root {visibility: hidden;} .popup_login {visibility: hidden;} .bottom-bar {visibility: "
    "hidden;} .fb_edge_widget_with_comment{visibility: hidden;} </style>";

const std::string kSeriesIndexText =
    "\t<style type=\"text/css\"> #menu {display:none;}  #menu-top {display:none;}  #header {visibility: "
    "hidden; "
    "display:none;}  #header-1 {visibility: hidden; display:none;}  #header-2 {visibility: hidden; "
    "display:none;}  #header-3 {display:none;}  #header-6 {display:none;}  #header-5 {display:none;}  "
    "#header-4 {display:none;}  .sp-leader {display:none;}  .s-mpu-list {display:none;}  .sp-leader-bottom "
    "{display:none;}  .footer {display:none;}  .sp-sidetower {display:none;}  .bk-grey-long {width: 870px; "
    "background:#000000 url('');} ul#topnav {width: 870px; } a {color: #8cb4ff;} ul#topnav {display:none;}  "
    ".centeres {width: 870px; padding: 0; background:#000000 url('');} .episode-wrap1 {width: 870px; "
    "padding: "
    "0; background:#000000 url('');} #header {width: 870px; background:#000000 url('');} body {font-family: "
    "Verdana; font-size:12px; width: 100%; background:#000000 url('');} #menu {width: 870px; height: 0px; "
    "background:#000000 url('');} .bg-tr {background:#000000 url('');} .fullwrap {min-height: 600px;} "
    "body {color: #dddddd;} h1, h2, h3, h4, h5, h6 {color: #ffffff;} </style>";

// The size checks fail with a plain number before the long text comparisons.
TEST(DeclutterSheets, AreTheFixedTexts) {
  EXPECT_EQ(kTopSeriesDeclutterSheet.size(), 367u);
  EXPECT_EQ(kSeriesIndexDeclutterSheet.size(), 1080u);
  EXPECT_EQ(kTopSeriesDeclutterSheet, kTopSeriesText);
  EXPECT_EQ(kSeriesIndexDeclutterSheet, kSeriesIndexText);
}

TEST(DeclutterSheets, RulesLeaveOutOnlyTheStyleTags) {
  // The tab before the opening tag and the space after it are kept, so the result starts with a
  // tab and then a space.
  EXPECT_EQ(DeclutterSheetRules("\t<style type=\"text/css\"> #menu {display:none;}  a {b:c;} </style>"),
            "\t #menu {display:none;}  a {b:c;} ");
  // The opening tag with its type attribute is 23 characters and "</style>" is 8, so 367 - 23 - 8
  // = 336 characters remain.
  EXPECT_EQ(DeclutterSheetRules(kTopSeriesDeclutterSheet).size(), 367u - 23u - 8u);
  // Text without style tags comes back unchanged.
  EXPECT_EQ(DeclutterSheetRules("p {x:y;}"), "p {x:y;}");
}

// A document that keeps its style sheets and can refuse to be one.
class SheetDocument : public PageDocument {
 public:
  // Set to false to make the two style-sheet members throw, as a non-HTML document would.
  bool isHtml = true;
  // Two sheets to start with, so the first created sheet lands at position 2.
  std::vector<std::string> sheets{"site.css", "print.css"};
  // One (position, text) pair for each CreateStyleSheet call, in call order.
  std::vector<std::pair<int, std::string>> created;

  Task<std::string> BodyAttribute(const std::string&) override { co_return {}; }
  Task<> SetBodyAttribute(const std::string&, const std::string&) override { co_return; }
  Task<std::string> BodyStyle(const std::string&) override { co_return {}; }
  Task<> SetBodyStyle(const std::string&, const std::string&) override { co_return; }
  Task<> SetDocumentProperty(const std::string&, const std::string&) override { co_return; }
  Task<std::string> ElementStyle(const std::string&, const std::string&) override { co_return {}; }
  Task<> SetElementStyle(const std::string&, const std::string&, const std::string&) override { co_return; }
  // The throw happens inside the coroutine body, and the last test expects it to come out of
  // RunNow.
  Task<int> StyleSheetCount() override {
    if (!isHtml) throw DocumentError("no document");
    co_return static_cast<int>(sheets.size());
  }
  Task<> CreateStyleSheet(int position, const std::string& cssText) override {
    if (!isHtml) throw DocumentError("no document");
    created.emplace_back(position, cssText);
    // The text is also inserted into sheets so a later StyleSheetCount sees one more sheet.
    sheets.insert(sheets.begin() + position, cssText);
    co_return;
  }
  Task<std::string> BodyInnerHtml() override { co_return {}; }
  Task<std::string> BodyText() override { co_return {}; }
};

// A second call adds a second copy instead of finding the first. With two starting sheets the
// positions are 2 and then 3, each equal to the count at the time of the call.
TEST(Declutter, AddsTheSheetAfterEverySheetAtEachCall) {
  SheetDocument doc;
  DeclutterSeriesIndexPage(doc).RunNow();
  DeclutterSeriesIndexPage(doc).RunNow();
  // The sheet's text from the tab to the space before the closing tag, tags left out.
  const std::string rules = "\t" + kSeriesIndexText.substr(24, 1080 - 24 - 8);
  // Index 24 skips the tab and the 23-character opening tag, and 1080 - 24 - 8 = 1048 characters
  // end before "</style>". This assert confirms those offsets before they are used.
  ASSERT_EQ(rules.substr(0, 25), "\t #menu {display:none;}  ");
  ASSERT_EQ(doc.created.size(), 2u);
  EXPECT_EQ(doc.created[0], (std::pair<int, std::string>{2, rules}));
  EXPECT_EQ(doc.created[1], (std::pair<int, std::string>{3, rules}));
  EXPECT_EQ(doc.sheets.back(), rules);

  SheetDocument top;
  // With no sheets at all the new sheet goes to position 0.
  top.sheets.clear();
  DeclutterTopSeriesPage(top).RunNow();
  ASSERT_EQ(top.created.size(), 1u);
  EXPECT_EQ(top.created[0].first, 0);
  // Same arithmetic for the shorter sheet: the tab plus 367 - 24 - 8 = 335 characters, 336 in all,
  // which matches the DeclutterSheetRules length above.
  EXPECT_EQ(top.created[0].second, "\t" + kTopSeriesText.substr(24, 367 - 24 - 8));
  EXPECT_EQ(top.created[0].second.substr(0, 17), "\t .tt:hover span{");
}

// DocumentError from the document reaches the caller unchanged from both functions, so neither
// swallows it.
TEST(Declutter, ADocumentThatIsNoPageReachesTheCaller) {
  SheetDocument doc;
  doc.isHtml = false;
  EXPECT_THROW(DeclutterTopSeriesPage(doc).RunNow(), DocumentError);
  EXPECT_THROW(DeclutterSeriesIndexPage(doc).RunNow(), DocumentError);
}

}  // namespace
}  // namespace flickvane
