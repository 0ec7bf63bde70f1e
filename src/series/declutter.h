#pragma once

#include <string>

// The document interface may move to the platform folder; this is the one
// include of it in the series code.
#include "platform/page_document.h"

namespace flickvane {

// The style sheets added to the series sites' pages so they fit the black
// display: menus, headers, footers, log-in pop-ups, social widgets and ad
// blocks hidden, the series index content narrowed to 870 px on black. Each is
// a tab, the opening style tag, the rules, a space and the closing tag.
extern const std::string kTopSeriesDeclutterSheet;    // 367 characters
extern const std::string kSeriesIndexDeclutterSheet;  // 1080 characters

// The CSS a sheet's text hands to the browser: the text without its opening
// and closing style tags. A CSS parser reads the tag as part of the first
// selector and drops that rule, which would leave the series index menu
// (its first rule) on screen.
std::string DeclutterSheetRules(const std::string& sheetText);

// Adds the sheet after every sheet the page has, so its rules win over the
// site's rules of equal weight. Document errors go to the caller.
Task<> DeclutterTopSeriesPage(PageDocument& document);
Task<> DeclutterSeriesIndexPage(PageDocument& document);

}  // namespace flickvane
