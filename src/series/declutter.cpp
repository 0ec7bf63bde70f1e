/*
 * Keeps the two sheets that tidy the series sites' pages and adds one to a page's document.
 * DeclutterSheetRules strips a sheet's style tags, and AddSheet asks the document for its sheet
 * count and then creates the rules at that position, after every existing sheet. The two awaits
 * must stay in that order, since the count is the position.
 */
#include "series/declutter.h"

namespace flickvane {
namespace {

// These tags are matched exactly as the sheets spell them. A tag with other spacing or attributes
// is not found and stays in the rules.
const char* const kOpenTag = "<style type=\"text/css\">";
const char* const kCloseTag = "</style>";

// A sheet the page adds between the two awaits would land after this one. sheetText is held by
// reference across both suspensions, so it must outlive the task, as the global sheets do.
Task<> AddSheet(PageDocument& document, const std::string& sheetText) {
  const int position = co_await document.StyleSheetCount();
  co_await document.CreateStyleSheet(position, DeclutterSheetRules(sheetText));
}

}  // namespace

const std::string kTopSeriesDeclutterSheet =
    "\t<style type=\"text/css\">"
    " .tt:hover span{visibility: hidden; display:none;}"
    "  .tt span{visibility: hidden; display:none;}"
    "  .navbar-fixed-top .container {display:none;}"
    " .footer-line-wrapper {visibility: hidden;}"
    " .fb-root {visibility: hidden;}"
    " .popup_login {visibility: hidden;}"
    " .bottom-bar {visibility: hidden;}"
    " .fb_edge_widget_with_comment{visibility: hidden;}"
    " </style>";

// Later rules give #menu, #header and ul#topnav widths and backgrounds but never reset display, so
// the earlier display:none still hides them.
const std::string kSeriesIndexDeclutterSheet =
    "\t<style type=\"text/css\">"
    " #menu {display:none;}"
    "  #menu-top {display:none;}"
    "  #header {visibility: hidden; display:none;}"
    "  #header-1 {visibility: hidden; display:none;}"
    "  #header-2 {visibility: hidden; display:none;}"
    "  #header-3 {display:none;}"
    "  #header-6 {display:none;}"
    "  #header-5 {display:none;}"
    "  #header-4 {display:none;}"
    "  .sp-leader {display:none;}"
    "  .s-mpu-list {display:none;}"
    "  .sp-leader-bottom {display:none;}"
    "  .footer {display:none;}"
    "  .sp-sidetower {display:none;}"
    "  .bk-grey-long {width: 870px; background:#000000 url('');}"
    " ul#topnav {width: 870px; }"
    // Text and links light on the black background (the site's own colours
    // are dark, made for its paper-coloured page).
    " a {color: #8cb4ff;}"
    " ul#topnav {display:none;}"
    "  .centeres {width: 870px; padding: 0; background:#000000 url('');}"
    " .episode-wrap1 {width: 870px; padding: 0; background:#000000 url('');}"
    " #header {width: 870px; background:#000000 url('');}"
    " body {font-family: Verdana; font-size:12px; width: 100%; background:#000000 url('');}"
    " #menu {width: 870px; height: 0px; background:#000000 url('');}"
    " .bg-tr {background:#000000 url('');}"
    " .fullwrap {min-height: 600px;}"
    " body {color: #dddddd;}"
    " h1, h2, h3, h4, h5, h6 {color: #ffffff;}"
    " </style>";

// The first opening tag and the last closing tag are cut, and the tab and spaces around them stay,
// which CSS ignores. For "\t<style type=\"text/css\"> a {} </style>" the result is "\t a {} ".
std::string DeclutterSheetRules(const std::string& sheetText) {
  std::string rules = sheetText;
  if (auto open = rules.find(kOpenTag); open != std::string::npos)
    rules.erase(open, std::char_traits<char>::length(kOpenTag));
  if (auto close = rules.rfind(kCloseTag); close != std::string::npos)
    rules.erase(close, std::char_traits<char>::length(kCloseTag));
  return rules;
}

Task<> DeclutterTopSeriesPage(PageDocument& document) { return AddSheet(document, kTopSeriesDeclutterSheet); }

Task<> DeclutterSeriesIndexPage(PageDocument& document) { return AddSheet(document, kSeriesIndexDeclutterSheet); }

}  // namespace flickvane
