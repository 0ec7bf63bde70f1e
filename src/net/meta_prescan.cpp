#include "net/meta_prescan.h"

#include <set>
#include <string>

namespace flickvane {
namespace {

bool IsSpace(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool StartsWithIgnoringCase(std::string_view text, size_t at, std::string_view lower) {
  if (text.size() - at < lower.size()) return false;
  for (size_t i = 0; i < lower.size(); ++i)
    if (Lower(text[at + i]) != lower[i]) return false;
  return true;
}

struct Attribute {
  std::string name;
  std::string value;
};

// Walks the first bytes of a page the way browsers pre-scan it. Running out
// of bytes in the middle of a tag or a comment ends the scan with nothing:
// the rest of that tag is beyond what may be looked at.
class Prescan {
 public:
  explicit Prescan(std::string_view page) : s_(page.substr(0, kMetaPrescanBytes)) {}

  std::optional<TextEncoding> Run() {
    while (at_ < s_.size() && !outOfBytes_) {
      if (s_.compare(at_, 4, "<!--") == 0) {
        // The comment's "--" may be the ones that open it: "<!-->" ends it.
        const size_t end = s_.find("-->", at_ + 2);
        if (end == std::string_view::npos) return std::nullopt;
        at_ = end + 3;
        continue;
      }
      if (StartsWithIgnoringCase(s_, at_, "<meta") && at_ + 5 < s_.size() &&
          (IsSpace(s_[at_ + 5]) || s_[at_ + 5] == '/')) {
        at_ += 5;
        if (std::optional<TextEncoding> found = Meta()) return found;
      } else if (s_[at_] == '<' && at_ + 1 < s_.size() &&
                 (IsLetter(s_[at_ + 1]) ||
                  (s_[at_ + 1] == '/' && at_ + 2 < s_.size() && IsLetter(s_[at_ + 2])))) {
        // Another tag: its attributes are stepped over, so a "<meta" or a
        // "charset" inside an attribute value is not taken for one.
        while (at_ < s_.size() && !IsSpace(s_[at_]) && s_[at_] != '>') ++at_;
        while (NextAttribute()) {
        }
      } else if (s_.compare(at_, 2, "<!") == 0 || s_.compare(at_, 2, "</") == 0 ||
                 s_.compare(at_, 2, "<?") == 0) {
        const size_t end = s_.find('>', at_ + 1);
        if (end == std::string_view::npos) return std::nullopt;
        at_ = end;
      }
      ++at_;
    }
    return std::nullopt;
  }

 private:
  // The attributes of one <meta>: a charset attribute, or a content whose
  // value names a charset beside http-equiv="content-type".
  std::optional<TextEncoding> Meta() {
    std::set<std::string> seen;
    bool gotPragma = false;
    enum class Need { Unset, Pragma, NoPragma } need = Need::Unset;
    bool charsetSet = false;  // set also by a label no browser knows
    std::optional<TextEncoding> charset;
    while (std::optional<Attribute> a = NextAttribute()) {
      if (!seen.insert(a->name).second) continue;
      if (a->name == "http-equiv") {
        if (a->value == "content-type") gotPragma = true;
      } else if (a->name == "content") {
        if (charsetSet) continue;
        const std::string_view label = CharsetInContentValue(a->value);
        if (label.empty()) continue;
        if (std::optional<TextEncoding> e = EncodingForLabel(label)) {
          charset = std::move(e);
          charsetSet = true;
          need = Need::Pragma;
        }
      } else if (a->name == "charset") {
        charset = EncodingForLabel(a->value);
        charsetSet = true;
        need = Need::NoPragma;
      }
    }
    if (outOfBytes_ || need == Need::Unset || (need == Need::Pragma && !gotPragma) || !charset)
      return std::nullopt;
    if (charset->name == "UTF-16LE" || charset->name == "UTF-16BE") return Utf8Encoding();
    return charset;
  }

  // The next attribute of the tag at the position, or nothing at its end.
  std::optional<Attribute> NextAttribute() {
    while (Has() && (IsSpace(s_[at_]) || s_[at_] == '/')) ++at_;
    if (!Has() || s_[at_] == '>') return std::nullopt;
    Attribute a;
    for (;;) {
      if (!Has()) return std::nullopt;
      const char c = s_[at_];
      if (c == '=' && !a.name.empty()) {
        ++at_;
        return Value(std::move(a));
      }
      if (IsSpace(c)) break;
      if (c == '/' || c == '>') return a;
      a.name += Lower(c);
      ++at_;
    }
    while (Has() && IsSpace(s_[at_])) ++at_;
    if (!Has()) return std::nullopt;
    if (s_[at_] != '=') return a;
    ++at_;
    return Value(std::move(a));
  }

  std::optional<Attribute> Value(Attribute a) {
    while (Has() && IsSpace(s_[at_])) ++at_;
    if (!Has()) return std::nullopt;
    const char first = s_[at_];
    if (first == '"' || first == '\'') {
      for (++at_; Has(); ++at_) {
        if (s_[at_] == first) {
          ++at_;
          return a;
        }
        a.value += Lower(s_[at_]);
      }
      return std::nullopt;
    }
    if (first == '>') return a;
    for (; Has(); ++at_) {
      if (IsSpace(s_[at_]) || s_[at_] == '>') return a;
      a.value += Lower(s_[at_]);
    }
    return std::nullopt;
  }

  // False, and the scan is over, once the bytes are used up.
  bool Has() {
    if (at_ < s_.size()) return true;
    outOfBytes_ = true;
    return false;
  }

  std::string_view s_;
  size_t at_ = 0;
  bool outOfBytes_ = false;
};

}  // namespace

std::optional<TextEncoding> EncodingFromMetaPrescan(std::string_view page) { return Prescan(page).Run(); }

std::string_view CharsetInContentValue(std::string_view content) {
  size_t at = 0;
  for (;;) {
    size_t found = std::string_view::npos;
    for (size_t i = at; i + 7 <= content.size(); ++i)
      if (StartsWithIgnoringCase(content, i, "charset")) {
        found = i;
        break;
      }
    if (found == std::string_view::npos) return {};
    at = found + 7;
    size_t p = at;
    while (p < content.size() && IsSpace(content[p])) ++p;
    // "charset" not followed by "=" (a word such as "charsets"): look on.
    if (p >= content.size() || content[p] != '=') continue;
    ++p;
    while (p < content.size() && IsSpace(content[p])) ++p;
    if (p >= content.size()) return {};
    const char quote = content[p];
    if (quote == '"' || quote == '\'') {
      const size_t end = content.find(quote, p + 1);
      if (end == std::string_view::npos) return {};
      return content.substr(p + 1, end - p - 1);
    }
    size_t end = p;
    while (end < content.size() && !IsSpace(content[end]) && content[end] != ';') ++end;
    return content.substr(p, end - p);
  }
}

}  // namespace flickvane
