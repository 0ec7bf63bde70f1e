/*
 * Serves sample files from one folder. Serve gets the bytes from Read and picks the content type
 * from the extension; a name Read cannot supply gets NotFound. Read rejects names containing "/"
 * or "..", returns a cached copy when there is one, and otherwise reads the whole file and caches
 * it under the mutex. A cached file is never read again.
 */
#include "demo/media_library.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "demo/site_router.h"

namespace flickvane::demo {

// Checks the extensions in order. Example: "tide0.ts" gives video/mp2t; any extension not listed
// gives application/octet-stream.
std::string MediaLibrary::ContentTypeOf(const std::string& name) {
  auto ends = [&name](const char* ext) { return name.ends_with(ext); };
  if (ends(".webm")) return "video/webm";
  if (ends(".mp4")) return "video/mp4";
  if (ends(".m3u8")) return "application/vnd.apple.mpegurl";
  if (ends(".ts")) return "video/mp2t";
  if (ends(".jpg")) return "image/jpeg";
  if (ends(".srt")) return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

bool MediaLibrary::Read(const std::string& name, std::string& bytes) {
  // Only plain names of files in the folder; nothing from a request reaches a path otherwise.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    return false;
  // The lock is held through the file read, so first reads of files run one at a time and a file
  // is not read twice at once.
  std::lock_guard lock(mutex_);
  if (auto it = cache_.find(name); it != cache_.end()) {
    bytes = it->second;
    return true;
  }
  std::ifstream in(folder_ + "/" + name, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  cache_[name] = bytes;
  return true;
}

void MediaLibrary::Serve(const std::string& name, const httplib::Request& req, httplib::Response& res) {
  std::string bytes;
  if (!Read(name, bytes)) return NotFound(req, res);
  res.set_header("Accept-Ranges", "bytes");
  res.set_header("Access-Control-Allow-Origin", "*");
  res.set_content(std::move(bytes), ContentTypeOf(name).c_str());
}

// Uses the /proc/self/exe link and falls back to the current directory when it cannot be read. The
// result always ends in '/'.
std::string ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string folder = ec ? std::filesystem::current_path().string() : exe.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace flickvane::demo
