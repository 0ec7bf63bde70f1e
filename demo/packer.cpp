#include "demo/packer.h"

#include <algorithm>
#include <map>
#include <vector>

namespace flickvane::demo {
namespace {

// The unpacking function, as packers print it. When run, it turns every code
// back into its word.
constexpr const char* kUnpacker =
    R"(eval(function(p,a,c,k,e,d){e=function(c){return(c<a?'':e(parseInt(c/a)))+((c=c%a)>35?)"
    R"(String.fromCharCode(c+29):c.toString(36))};if(!''.replace(/^/,String)){while(c--){d[e(c)]=k[c]||e(c)})"
    R"(k=[function(e){return d[e]}];e=function(){return'\\w+'};c=1};while(c--){if(k[c]){p=p.replace(new )"
    R"(RegExp('\\b'+e(c)+'\\b','g'),k[c])}}return p}(')";

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The payload stands in a single-quoted script string.
std::string Quoted(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '\'') {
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

}  // namespace

std::string Base62Code(unsigned n) {
  const unsigned digit = n % 62;
  const char c = digit < 10 ? char('0' + digit) : digit < 36 ? char('a' + digit - 10) : char('A' + digit - 36);
  return (n < 62 ? std::string() : Base62Code(n / 62)) + c;
}

std::string PackScript(const std::string& source) {
  // Words in order of first appearance, with their counts.
  std::vector<std::string> words;
  std::map<std::string, unsigned> count;
  for (size_t i = 0; i < source.size();) {
    if (!IsWordChar(source[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < source.size() && IsWordChar(source[j])) ++j;
    const std::string word = source.substr(i, j - i);
    if (count[word]++ == 0) words.push_back(word);
    i = j;
  }
  std::stable_sort(words.begin(), words.end(),
                   [&count](const std::string& a, const std::string& b) { return count[a] > count[b]; });
  std::map<std::string, std::string> code;
  for (unsigned n = 0; n < words.size(); ++n) code[words[n]] = Base62Code(n);

  std::string payload;
  for (size_t i = 0; i < source.size();) {
    if (!IsWordChar(source[i])) {
      payload += source[i++];
      continue;
    }
    size_t j = i;
    while (j < source.size() && IsWordChar(source[j])) ++j;
    payload += code[source.substr(i, j - i)];
    i = j;
  }
  std::string dictionary;
  for (size_t n = 0; n < words.size(); ++n) dictionary += (n ? "|" : "") + words[n];
  return kUnpacker + Quoted(payload) + "'," + std::to_string(62) + "," + std::to_string(words.size()) + ",'" +
         dictionary + "'.split('|'),0,{}))";
}

}  // namespace flickvane::demo
