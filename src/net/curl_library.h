#pragma once

#include <curl/curl.h>

namespace flickvane {

// The libcurl functions the HTTP client calls. libcurl is opened when the
// first request needs it, not when the program starts: it brings some twenty
// libraries (TLS, LDAP, SSH, RTMP ...) whose loading alone took about 15 ms of
// the window's first show.
struct CurlApi {
  decltype(&curl_easy_init) easyInit;
  decltype(&curl_easy_cleanup) easyCleanup;
  decltype(&curl_easy_setopt) easySetopt;
  decltype(&curl_easy_getinfo) easyGetinfo;
  decltype(&curl_multi_init) multiInit;
  decltype(&curl_multi_cleanup) multiCleanup;
  decltype(&curl_multi_add_handle) multiAddHandle;
  decltype(&curl_multi_remove_handle) multiRemoveHandle;
  decltype(&curl_multi_perform) multiPerform;
  decltype(&curl_multi_poll) multiPoll;
  decltype(&curl_multi_info_read) multiInfoRead;
  decltype(&curl_slist_append) slistAppend;
  decltype(&curl_slist_free_all) slistFreeAll;
};

// Opens libcurl and sets it up, once per process, from whichever thread asks
// first; the others wait for that. Throws std::runtime_error saying what to
// do when the library cannot be opened.
const CurlApi& Curl();

}  // namespace flickvane
