#include "app/config_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "net/text_helpers.h"

namespace flickvane {
namespace {

constexpr const char* kRootName = "Configuration";

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Signed decimal, surrounding blanks allowed (a hand-edited file may carry
// them); anything else, an empty text and values beyond int are not numbers.
bool ParseInteger(const std::string& text, int& value) {
  std::string t = TrimBlanksAndControls(text);
  if (t.empty()) return false;
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return false;
  for (std::size_t j = i; j < t.size(); ++j)
    if (t[j] < '0' || t[j] > '9') return false;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(t.c_str(), &end, 10);
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

std::vector<std::string> SplitKey(const std::string& key) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : key) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Indentation left between container elements by the parser would be written
// back as mixed content; a container only ever holds elements.
void DropBlankText(pugi::xml_node parent) {
  for (pugi::xml_node child = parent.first_child(); child;) {
    pugi::xml_node next = child.next_sibling();
    if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
        TrimBlanksAndControls(child.value()).empty())
      parent.remove_child(child);
    child = next;
  }
}

bool FileIsReadOnly(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;  // missing: created at flush
  // The owner's write bit is the read-only mark; access() alone would call
  // every file writable for root.
  if ((st.st_mode & S_IWUSR) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes data to a temporary file beside path and renames it over path, so a
// crash or a full disk never leaves a half-written configuration.
bool ReplaceFileAtomically(const std::string& path, const std::string& data) {
  std::filesystem::path target(path);
  std::string pattern = (target.parent_path() / (target.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  std::string tempPath(name.data());

  mode_t mode = 0666;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tempPath.c_str(), path.c_str()) == 0) return true;
  ::unlink(tempPath.c_str());
  return false;
}

// Levels that are indented: the root, its sections and their keys. Whatever a
// key holds below that is written as it is, without indentation: indenting it
// would grow the file with the square of its depth (a 112 KB file nested
// 16 000 deep became 512 MB).
constexpr int kIndentedLevels = 3;

void WriteIndent(std::ostream& out, int depth) {
  for (int i = 0; i < depth; ++i) out << "  ";
}

// "<name attributes", escaped by the library: a copy without children prints
// as "<name attributes/>".
std::string OpenTag(pugi::xml_node element) {
  pugi::xml_document shell;
  pugi::xml_node copy = shell.append_child(element.name());
  for (pugi::xml_attribute a : element.attributes()) copy.append_copy(a);
  std::ostringstream tag;
  copy.print(tag, "", pugi::format_raw, pugi::encoding_utf8);
  std::string text = tag.str();
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "/>") == 0) text.erase(text.size() - 2);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// As the library's indented form for the configuration's own levels; a node
// at the last indented level, or one holding no element, goes out on one line.
void WriteNode(std::ostream& out, pugi::xml_node node, int depth) {
  WriteIndent(out, depth);
  const pugi::xml_node first = node.first_child();
  const bool element = node.type() == pugi::node_element;
  const bool onlyText = first && first == node.last_child() &&
                        (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata);
  if (element && !first) {
    out << OpenTag(node) << " />";
  } else if (!element || onlyText || depth + 1 >= kIndentedLevels) {
    node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
  } else {
    out << OpenTag(node) << ">\n";
    for (pugi::xml_node child : node.children()) WriteNode(out, child, depth + 1);
    WriteIndent(out, depth);
    out << "</" << node.name() << '>';
  }
  out << '\n';
}

// The document's text; linear in its size however deeply it nests.
std::string DocumentText(const pugi::xml_document& doc) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\"?>\n";
  for (pugi::xml_node node : doc.children()) WriteNode(out, node, 0);
  return out.str();
}

}  // namespace

struct ConfigStore::Impl {
  std::string path;
  pugi::xml_document doc;
  bool loaded = false;
  bool readOnly = false;
  bool malformed = false;  // the file on disk is not ours to overwrite yet
  bool backupDone = false;

  pugi::xml_node Root() {
    pugi::xml_node root = doc.child(kRootName);
    if (!root) root = doc.append_child(kRootName);
    return root;
  }

  pugi::xml_node Find(const std::string& key) const {
    pugi::xml_node node = doc.child(kRootName);
    for (const std::string& part : SplitKey(key)) {
      if (!node) break;
      node = node.child(part.c_str());
    }
    return node;
  }

  pugi::xml_node FindOrCreate(const std::string& key) {
    std::vector<std::string> parts = SplitKey(key);
    if (parts.empty()) return {};
    pugi::xml_node node = Root();
    for (const std::string& part : parts) {
      pugi::xml_node child = node.child(part.c_str());
      if (!child) {
        DropBlankText(node);
        child = node.append_child(part.c_str());
      }
      node = child;
    }
    return node;
  }

  void Write(const std::string& key, const std::string& text) {
    if (readOnly) return;
    pugi::xml_node node = FindOrCreate(key);
    if (node) node.text().set(text.c_str());
  }

  void Reset() {
    doc.reset();
    loaded = readOnly = malformed = backupDone = false;
  }
};

ConfigStore::ConfigStore() : impl_(std::make_unique<Impl>()) {}

ConfigStore::~ConfigStore() { Flush(); }

void ConfigStore::Load(const std::string& path) {
  impl_->Reset();
  impl_->path = path;
  impl_->loaded = true;
  impl_->readOnly = FileIsReadOnly(path);

  std::string content;
  try {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return;  // missing file: every key takes its default
    if (!std::filesystem::is_regular_file(status)) throw std::runtime_error("not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("unreadable");
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("unreadable");
  } catch (...) {
    // Whatever is there is not ours to replace without a backup.
    impl_->malformed = true;
    return;
  }
  if (TrimBlanksAndControls(content).empty()) return;  // an empty file holds no settings

  // A NUL byte never occurs in XML: such a file is binary, not ours.
  bool ok = content.find('\0') == std::string::npos;
  if (ok) {
    pugi::xml_parse_result result =
        impl_->doc.load_buffer(content.data(), content.size(),
                               pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata_single);
    ok = result && impl_->doc.document_element() &&
         std::string(impl_->doc.document_element().name()) == kRootName;
  }
  if (!ok) {
    // Start on defaults; the file is kept as ".bak" before the first flush.
    impl_->doc.reset();
    impl_->malformed = true;
  }
}

const std::string& ConfigStore::Path() const { return impl_->path; }

bool ConfigStore::ReadOnly() const { return impl_->readOnly; }

bool ConfigStore::LoadedMalformedFile() const { return impl_->malformed; }

int ConfigStore::ReadInteger(const std::string& key, int defaultValue) const {
  pugi::xml_node node = impl_->Find(key);
  if (!node) return defaultValue;
  std::string text = node.text().get();
  int value = 0;
  if (!ParseInteger(text, value)) throw ConversionError("\"" + text + "\" is not a valid integer value");
  return value;
}

void ConfigStore::WriteInteger(const std::string& key, int value) {
  impl_->Write(key, std::to_string(value));
}

std::string ConfigStore::ReadString(const std::string& key, const std::string& defaultValue) const {
  pugi::xml_node node = impl_->Find(key);
  if (!node) return defaultValue;
  return node.text().get();
}

bool ConfigStore::ReadBoolean(const std::string& key, bool defaultValue) const {
  pugi::xml_node node = impl_->Find(key);
  if (!node) return defaultValue;
  std::string text = node.text().get();
  std::string word = Upper(TrimBlanksAndControls(text));
  if (word == "TRUE" || word == "YES" || word == "Y") return true;
  if (word == "FALSE" || word == "NO" || word == "N") return false;
  int value = 0;
  if (!ParseInteger(text, value)) throw ConversionError("\"" + text + "\" is not a valid Boolean value");
  return value != 0;
}

void ConfigStore::WriteBoolean(const std::string& key, bool value) {
  impl_->Write(key, value ? "TRUE" : "FALSE");
}

void ConfigStore::WriteString(const std::string& key, const std::string& value) { impl_->Write(key, value); }

bool ConfigStore::Flush() {
  try {
    Impl& d = *impl_;
    if (!d.loaded || d.path.empty() || d.readOnly) return false;
    // Marked read-only while the program ran: still the user's word.
    if (FileIsReadOnly(d.path)) return false;

    std::filesystem::path target(d.path);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

    if (d.malformed && !d.backupDone) {
      // Without its backup the hand-edited file must not be replaced.
      std::filesystem::copy_file(target, d.path + ".bak", std::filesystem::copy_options::overwrite_existing,
                                 ec);
      if (ec && std::filesystem::exists(target)) return false;
      d.backupDone = true;
    }

    d.Root();  // an empty store still writes its root element
    return ReplaceFileAtomically(d.path, DocumentText(d.doc));
  } catch (...) {
    return false;
  }
}

}  // namespace flickvane
