#pragma once

// A fixture base for fetch tests: the log goes to a fresh temporary program
// folder, proxy variables are cleared, and the log's lines can be read back
// without their time stamps.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"

namespace testsupport {

class NetTestEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/flickvane-net-XXXXXX";
    home_ = ::mkdtemp(pattern);
    ::setenv("FLICKVANE_HOME", home_.c_str(), 1);
    for (const char* name : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"}) ::unsetenv(name);
    flickvane::SetLogToStderr(false);
    flickvane::SetLogEnabled(true);
    flickvane::ResetLogForNewRun();
  }
  void TearDown() override {
    flickvane::SetLogEnabled(false);
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
    ::unsetenv("FLICKVANE_HOME");
  }

  // The log's messages, "H:MM:SS.mmm: " cut off.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::ifstream in(home_ + "/Flickvane.log", std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      size_t sep = line.find(": ");
      lines.push_back(sep == std::string::npos ? line : line.substr(sep + 2));
    }
    return lines;
  }

  std::string home_;
};

}  // namespace testsupport
