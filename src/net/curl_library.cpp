#include "net/curl_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace flickvane {
namespace {

// The library's own file name (its SONAME), taken from the build's libcurl.
constexpr char kCurlSoname[] = FLICKVANE_CURL_SONAME;

template <typename F>
void Bind(void* library, F& slot, const char* name) {
  void* symbol = dlsym(library, name);
  if (!symbol) throw std::runtime_error(std::string(kCurlSoname) + " has no " + name);
  slot = reinterpret_cast<F>(symbol);
}

CurlApi Open() {
  // Local: its symbols serve only these pointers; nothing else resolves against it.
  void* library = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    throw std::runtime_error(std::string("The HTTP library ") + kCurlSoname + " could not be loaded (" +
                             (why ? why : "unknown reason") + "). Reinstall Flickvane or the libcurl4 package.");
  }
  CurlApi api{};
  Bind(library, api.easyInit, "curl_easy_init");
  Bind(library, api.easyCleanup, "curl_easy_cleanup");
  Bind(library, api.easySetopt, "curl_easy_setopt");
  Bind(library, api.easyGetinfo, "curl_easy_getinfo");
  Bind(library, api.multiInit, "curl_multi_init");
  Bind(library, api.multiCleanup, "curl_multi_cleanup");
  Bind(library, api.multiAddHandle, "curl_multi_add_handle");
  Bind(library, api.multiRemoveHandle, "curl_multi_remove_handle");
  Bind(library, api.multiPerform, "curl_multi_perform");
  Bind(library, api.multiPoll, "curl_multi_poll");
  Bind(library, api.multiInfoRead, "curl_multi_info_read");
  Bind(library, api.slistAppend, "curl_slist_append");
  Bind(library, api.slistFreeAll, "curl_slist_free_all");
  decltype(&curl_global_init) globalInit = nullptr;
  Bind(library, globalInit, "curl_global_init");
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    throw std::runtime_error(std::string("The HTTP library ") + kCurlSoname + " could not start.");
  // The library stays open for the rest of the process.
  return api;
}

}  // namespace

const CurlApi& Curl() {
  // A local static is made once while other threads wait; one whose making
  // threw is made again on the next call, so a failed open is not
  // remembered and the next request gives its own error.
  static const CurlApi api = Open();
  return api;
}

}  // namespace flickvane
