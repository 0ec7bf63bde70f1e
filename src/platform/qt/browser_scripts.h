#pragma once

#include <string>

// Every script the program runs inside a page. Each document script evaluates
// to a two-item array: [true, value] on success, [false, reason] when the
// document, body, element or property is missing or a value is rejected.
// Property names are matched without regard to letter case or hyphens, as the
// callers pass them the way the old document object model spelt them.
namespace flickvane::scripts {

// text as a JavaScript string literal, safe inside any script.
std::string JsString(const std::string& text);

std::string GetBodyAttribute(const std::string& name);
std::string SetBodyAttribute(const std::string& name, const std::string& value);
std::string GetBodyStyle(const std::string& property);
std::string SetBodyStyle(const std::string& property, const std::string& value);
std::string SetDocumentProperty(const std::string& name, const std::string& value);
std::string GetElementStyle(const std::string& id, const std::string& property);
std::string SetElementStyle(const std::string& id, const std::string& property, const std::string& value);
std::string StyleSheetCount();
std::string CreateStyleSheet(int position, const std::string& cssText);
std::string BodyInnerHtml();
std::string BodyText();

// What the page shows, as "<elements> <links to its own host> <characters
// of text>" counted in its body ("0 0 0" without one); a plain value, not
// the two-item array of the document scripts.
std::string PageSummary();

// The document's link addresses in document order, one a line.
std::string DocumentLinks();
// Asks the player page to offer the next episode when its video has ended.
std::string OfferNextEpisode();

// Watches every frame for its load and for clicks on script links, and
// reports them in console lines that begin with token.
std::string FrameWatcher(const std::string& token);
// Runs the script link that the frame watcher reported as id.
std::string RunScriptLink(const std::string& token, const std::string& id);

}  // namespace flickvane::scripts
