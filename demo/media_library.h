#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>

namespace flickvane::demo {

// The sample videos and preview images, read once from a folder and served
// from memory. Range requests are answered with 206 by the HTTP server, which
// the video element relies on to seek and to learn the length.
class MediaLibrary {
 public:
  explicit MediaLibrary(std::string folder) : folder_(std::move(folder)) {}

  // Answers with the file called name ("river.webm"); 404 when it does not exist.
  void Serve(const std::string& name, const httplib::Request& req, httplib::Response& res);

  static std::string ContentTypeOf(const std::string& name);

 private:
  bool Read(const std::string& name, std::string& bytes);

  std::string folder_;
  std::mutex mutex_;
  std::map<std::string, std::string> cache_;
};

// The folder that holds the running executable, with a trailing '/'. Unlike
// the program folder it ignores FLICKVANE_HOME, which tests point elsewhere.
std::string ExecutableFolder();

}  // namespace flickvane::demo
