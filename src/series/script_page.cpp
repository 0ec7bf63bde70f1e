/*
 * Wraps a script in an HTML page whose one paragraph document.write fills with the script's value,
 * then rewrites every evaluator call and every "divx" across the whole page.
 */
#include "series/script_page.h"

namespace flickvane {
namespace {

constexpr const char* kOpening = "<html><body><script type='text/javascript'>document.write(\"<p>\"+";
constexpr const char* kClosing = "+\"</p>\")";
constexpr const char* kEnd = "</script></body></html>";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  // Each search resumes after the previous hit, so text inserted by a replacement is never
  // searched again.
  for (size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(text, pos, hit - pos);
    out += to;
  }
  out.append(text, pos, std::string::npos);
  text.swap(out);
}

}  // namespace

std::string ScriptPageText(const std::string& script) {
  std::string page = kOpening;
  page += TrimBlanksAndControls(script);
  page += kClosing;
  page += '\r';
  page += kEnd;
  ReplaceAll(page, "eval(", "(");
  ReplaceAll(page, "divx", "diva");
  return page;
}

}  // namespace flickvane
