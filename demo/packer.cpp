#include "demo/packer.h"

#include <algorithm>
#include <map>
#include <vector>

namespace flickvane::demo {
namespace {

// The decoding functions, as packers print them (a, the base, is known when
// the script runs). Each begins with the encoding function e that numbers
// the words; the rest turns every code back into its word.
constexpr const char* kEncode62 =
    R"(e=function(c){return(c<a?'':e(parseInt(c/a)))+((c=c%a)>35?String.fromCharCode(c+29):c.toString(36))};)";
constexpr const char* kEncode36 = R"(e=function(c){return c.toString(36)};)";
constexpr const char* kEncode10 = R"(e=function(c){return c};)";
constexpr const char* kEncode95 = R"(e=function(c){return(c<a?'':e(c/a))+String.fromCharCode(c%a+161)};)";
// The fast path: one dictionary and one pass over the payload. {KEY} is how
// index c is written as a code; {WORD} the pattern of a code.
constexpr const char* kDecode =
    R"(if(!''.replace(/^/,String)){while(c--){d[{KEY}]=k[c]||{KEY}}k=[function(e){return d[e]}];)"
    R"(e=function(){return'{WORD}'};c=1};while(c--){if(k[c]){p=p.replace(new RegExp({PATTERN},'g'),k[c])}}return p)";

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
}

char Base36Digit(unsigned d) { return d < 10 ? char('0' + d) : char('a' + d - 10); }

std::string Base36(unsigned n) { return (n < 36 ? std::string() : Base36(n / 36)) + Base36Digit(n % 36); }

std::string Base62In(unsigned n, unsigned radix) {
  const unsigned digit = n % radix;
  const char c = digit > 35 ? char(digit + 29) : Base36Digit(digit);
  return (n < radix ? std::string() : Base62In(n / radix, radix)) + c;
}

std::string HighAscii(unsigned n, unsigned radix) {
  const unsigned code = n % radix + 161;
  const std::string digit{char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F))};
  return (n < radix ? std::string() : HighAscii(n / radix, radix)) + digit;
}

// The source's own characters U+00A1..U+00FF (UTF-8 C2 A1 .. C3 BF) as \xNN,
// so that none of them is read as a code.
std::string EscapeHighAscii(const std::string& source) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < source.size(); ++i) {
    const auto lead = static_cast<unsigned char>(source[i]);
    if ((lead == 0xC2 || lead == 0xC3) && i + 1 < source.size()) {
      const unsigned cp = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(source[i + 1]) & 0x3F);
      if (cp >= 0xA1) {
        out += std::string("\\x") + kHex[cp >> 4] + kHex[cp & 15];
        ++i;
        continue;
      }
    }
    out += source[i];
  }
  return out;
}

// The payload or word list inside a quote-delimited script string; with
// escapeHighAscii, the characters U+00A1..U+00FF (only codes are left by
// then) as \xNN escapes.
std::string Quoted(const std::string& text, char quote, bool escapeHighAscii) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto lead = static_cast<unsigned char>(c);
    if (escapeHighAscii && (lead == 0xC2 || lead == 0xC3) && i + 1 < text.size()) {
      const unsigned cp = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
      out += std::string("\\x") + kHex[cp >> 4] + kHex[cp & 15];
    } else if (c == '\\' || c == quote) {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// The words of text that the packer replaces, in order: \w+, or \w\w+ in
// the high-ASCII form. Calls visit(start, length) for each.
template <typename Visit>
void ForEachWord(const std::string& text, size_t shortest, Visit visit) {
  for (size_t i = 0; i < text.size();) {
    if (!IsWordChar(text[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && IsWordChar(text[j])) ++j;
    if (j - i >= shortest) visit(i, j - i);
    i = j;
  }
}

std::string Pack(const std::string& original, const PackOptions& options, bool stateBase62) {
  const bool high = options.base == 95;
  const std::string source = high ? EscapeHighAscii(original) : original;
  const size_t shortest = high ? 2 : 1;

  std::vector<std::string> words;  // in order of first appearance
  std::map<std::string, unsigned> count;
  ForEachWord(source, shortest, [&](size_t at, size_t length) {
    const std::string word = source.substr(at, length);
    if (count[word]++ == 0) words.push_back(word);
  });
  const unsigned n = unsigned(words.size());
  const unsigned radix = stateBase62 ? 62 : std::max(1u, std::min(n, options.base));
  const auto code = [&](unsigned index) {
    if (high) return HighAscii(index, radix);
    if (stateBase62 || radix > 36) return Base62In(index, radix);
    return radix <= 10 ? std::to_string(index) : Base36(index);
  };

  // A word that is itself the code of an index keeps that index and stands
  // empty in the list: its code decodes to itself.
  std::vector<std::string> slots(n);
  std::vector<bool> kept(n, false);
  std::map<std::string, unsigned> index;
  std::map<std::string, unsigned> codeIndex;
  for (unsigned i = 0; i < n; ++i) codeIndex[code(i)] = i;
  for (const std::string& word : words) {
    const auto own = codeIndex.find(word);
    if (own == codeIndex.end()) continue;
    index[word] = own->second;
    kept[own->second] = true;
  }
  std::vector<std::string> byFrequency;
  for (const std::string& word : words)
    if (!index.count(word)) byFrequency.push_back(word);
  std::stable_sort(byFrequency.begin(), byFrequency.end(),
                   [&count](const std::string& a, const std::string& b) { return count[a] > count[b]; });
  unsigned slot = 0;
  for (const std::string& word : byFrequency) {
    while (kept[slot]) ++slot;
    slots[slot] = word;
    index[word] = slot++;
  }

  std::string payload;
  size_t copied = 0;
  ForEachWord(source, shortest, [&](size_t at, size_t length) {
    payload += source.substr(copied, at - copied);
    payload += code(index[source.substr(at, length)]);
    copied = at + length;
  });
  payload += source.substr(copied);
  std::string list;
  for (unsigned i = 0; i < n; ++i) list += (i ? "|" : "") + slots[i];

  std::string decode = kDecode;
  std::string body;
  if (high) {
    body = kEncode95;
    Replace(decode, "{KEY}", "e(c)");
    Replace(decode, "{WORD}", "[\\xa1-\\xff]+");
    Replace(decode, "{PATTERN}", "e(c)");
  } else {
    body = stateBase62 || radix > 36 ? kEncode62 : radix > 10 ? kEncode36 : kEncode10;
    // Small word lists name their codes inline, as the packer writes them.
    Replace(decode, "{KEY}",
            stateBase62 || radix > 36 || radix == 36 ? "e(c)"
            : radix > 10                             ? "c.toString(a)"
                                                     : "c");
    Replace(decode, "{WORD}", "\\\\w+");
    Replace(decode, "{PATTERN}", "'\\\\b'+e(c)+'\\\\b'");
  }
  body += decode;
  const std::string q(1, options.quote);
  const std::string comma = options.spaced ? ", " : ",";
  const std::string args = (options.spaced ? " (" : "(") + q +
                           Quoted(payload, options.quote, high && options.escapeHighAscii) + q + comma +
                           std::to_string(radix) + comma + std::to_string(n) + comma + q + list + q +
                           ".split('|')" + comma + "0" + comma + "{}))";
  std::string head = "eval(function(p,a,c,k,e,d){";
  if (options.spaced) {
    head = "eval(function (p, a, c, k, e, d) {\n  ";
    Replace(body, ";", ";\n  ");
    Replace(body, "{", "{\n  ");
    Replace(body, "=", " = ");
    body += "\n";
  }
  return head + body + "}" + args;
}

}  // namespace

std::string Base62Code(unsigned n) { return Base62In(n, 62); }

std::string PackScriptWith(const std::string& source, const PackOptions& options) {
  return Pack(source, options, false);
}

std::string PackScript(const std::string& source) { return Pack(source, PackOptions{}, true); }

}  // namespace flickvane::demo
