// Nothing in the program waits by running the event loop inside a handler:
// a click never runs inside another handler's wait. Every source file under
// src/ is read, comments and string literals left out, and each call that
// pumps or nests the event loop is listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The code of a C++ source without its comments and the contents of its
// string and character literals, so a comment or a message naming a call
// is not one.
std::string CodeOnly(const std::string& text) {
  std::string code;
  code.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      code += '\n';
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? text.size() : end + 1;
    } else if (c == '"' || c == '\'') {
      code += c;
      for (++i; i < text.size() && text[i] != c; ++i)
        if (text[i] == '\\') ++i;
      code += c;
    } else {
      code += c;
    }
  }
  return code;
}

// Calls that run the event loop inside the caller: pumping it, a local
// loop, a modal dialog's or menu's own loop, or a sleep between pumps.
const std::regex kNestedLoop(
    R"(processEvents\s*\(|QEventLoop|\bexec\s*\(|WaitWithMessages|ProcessMessages|QThread::(m|u)?sleep|qWait)");

struct Hit {
  std::string file;
  int line;
  std::string text;
};

std::vector<Hit> NestedLoopsIn(const std::filesystem::path& root) {
  std::vector<Hit> hits;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::istringstream code(CodeOnly(text.str()));
    const std::string file = std::filesystem::relative(entry.path(), root).string();
    int number = 0;
    for (std::string line; std::getline(code, line);) {
      ++number;
      if (!std::regex_search(line, kNestedLoop)) continue;
      // The programs' own event loops, each the one loop of its program:
      // main() of each, and the main window's run that main() calls.
      if (line.find("app.exec()") != std::string::npos &&
          (file == "app/main.cpp" || file == "app/ui/run_main_window.cpp" || file == "cli/eval/main.cpp"))
        continue;
      hits.push_back({file, number, line});
    }
  }
  return hits;
}

TEST(NoNestedLoops, CodeOnlyDropsCommentsAndLiterals) {
  EXPECT_EQ(CodeOnly("a(); // processEvents()\nb(\"exec()\"); /* QEventLoop */ c('x');"),
            "a(); \nb(\"\");  c('');");
  EXPECT_TRUE(std::regex_search(CodeOnly("  QCoreApplication::processEvents();"), kNestedLoop));
  EXPECT_TRUE(std::regex_search(CodeOnly("  dialog.exec ();"), kNestedLoop));
  EXPECT_TRUE(std::regex_search(CodeOnly("  QEventLoop loop;"), kNestedLoop));
  EXPECT_FALSE(std::regex_search(CodeOnly("  dialog->open(); executor();"), kNestedLoop));
}

TEST(NoNestedLoops, NoSourceRunsTheEventLoopInsideAHandler) {
  const std::vector<Hit> hits = NestedLoopsIn(FLICKVANE_SOURCE_DIR);
  for (const Hit& hit : hits) ADD_FAILURE() << hit.file << ":" << hit.line << ": " << hit.text;
  EXPECT_TRUE(hits.empty());
}

}  // namespace
