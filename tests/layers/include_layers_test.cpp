// Includes point down: app > roads > components, net > platform, and only
// the window's own room includes the main window. Every #include "..." under
// src/ is read and each one that breaks a rule is listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Layer {
  std::string_view folder;  // top folder under src/
  int height;               // an include may name its own height or lower
};

// The programs sit on top; the roads may use one another, and so may the
// components and net.
constexpr Layer kLayers[] = {
    {"app", 3}, {"cli", 3},        {"catalogue", 2}, {"series", 2},   {"player", 2},
    {"ads", 2}, {"history", 2},    {"components", 1}, {"net", 1}, {"platform", 0},
};

std::string_view TopFolder(std::string_view path) { return path.substr(0, path.find('/')); }

std::optional<int> HeightOf(std::string_view path) {
  const std::string_view top = TopFolder(path);
  for (const Layer& layer : kLayers)
    if (layer.folder == top) return layer.height;
  return std::nullopt;
}

// The main window is wired in its own room: the roads reach it through
// their interfaces, and the program's main() through its run function.
bool WindowStaysInItsRoom(std::string_view file, std::string_view header) {
  const bool windowHeader = header == "app/ui/main_window.h" || header == "app/ui/main_window_start.h";
  return !windowHeader || file.substr(0, 7) == "app/ui/";
}

// True when file (a path under src/) may include header (as written in the
// include line). A header outside the layer table (a system-like name) is
// not ours to judge.
bool PointsDownOrAcross(std::string_view file, std::string_view header) {
  if (!WindowStaysInItsRoom(file, header)) return false;
  const std::optional<int> from = HeightOf(file);
  const std::optional<int> to = header.find('/') == std::string_view::npos ? from : HeightOf(header);
  if (!from || !to) return true;
  return *to <= *from;
}

struct IncludeCase {
  const char* name;
  const char* file;
  const char* header;
  bool allowed;
};

const IncludeCase kIncludeCases[] = {
    {"own_folder", "net/fetch.cpp", "net/fetch.h", true},
    {"same_folder_without_path", "net/fetch.cpp", "fetch.h", true},
    {"road_to_net", "series/mirror_lists.cpp", "net/text_helpers.h", true},
    {"road_to_road", "catalogue/movie_playback.cpp", "player/player_page.h", true},
    {"components_to_net", "components/translate.cpp", "net/charset.h", true},
    {"app_to_platform", "app/ui/main_window.cpp", "platform/qt/browser_control.h", true},
    {"platform_to_components", "platform/qt/caption_strip.h", "components/lumavex_cbuttons.h", false},
    {"platform_to_net", "platform/qt/browser_scripts.cpp", "net/script_text.h", false},
    {"components_to_app", "components/lumavex_ini_ctrl.cpp", "app/translate.h", false},
    {"components_qt_to_app", "components/qt/qt_form_window.cpp", "app/ui/application.h", false},
    {"road_to_app", "series/mirror_road.cpp", "app/translate.h", false},
    {"net_to_road", "net/fetch.cpp", "series/mirror_lists.h", false},
    {"series_room_to_main_window", "series/mirror_list_road.cpp", "app/ui/main_window.h", false},
    {"series_room_to_failure_notice", "series/series_list_road.cpp", "app/ui/failure_notice.h", false},
    {"ads_room_to_main_window", "ads/ad_road.cpp", "app/ui/main_window.h", false},
    {"navigation_room_to_main_window", "player/display_navigation_road.cpp", "app/ui/main_window.h", false},
    {"program_main_to_main_window", "app/main.cpp", "app/ui/main_window.h", false},
    {"program_main_to_window_start", "app/main.cpp", "app/ui/main_window_start.h", false},
    {"program_main_to_its_run", "app/main.cpp", "app/ui/run_main_window.h", true},
    {"window_room_to_main_window", "app/ui/series_tab_handlers.cpp", "app/ui/main_window.h", true},
    {"subtitle_room_to_main_window", "player/subtitle_road.cpp", "app/ui/main_window.h", false},
    {"movie_room_to_main_window", "catalogue/movie_playback_road.cpp", "app/ui/main_window.h", false},
    {"movie_room_to_failure_notice", "catalogue/movie_list_road.cpp", "app/ui/failure_notice.h", false},
    {"net_to_main_window", "net/fetch.cpp", "app/ui/main_window.h", false},
    {"qt_startup_to_net", "platform/qt/qt_startup.cpp", "net/http_session.h", false},
    {"outside_the_table", "platform/log.cpp", "gtest/gtest.h", true},
};

class IncludeRuleTest : public testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeRuleTest, Decides) {
  const IncludeCase& c = GetParam();
  EXPECT_EQ(PointsDownOrAcross(c.file, c.header), c.allowed) << c.file << " -> " << c.header;
}

INSTANTIATE_TEST_SUITE_P(Rows, IncludeRuleTest, testing::ValuesIn(kIncludeCases),
                         [](const testing::TestParamInfo<IncludeCase>& info) { return info.param.name; });

TEST(IncludeLayersTest, EveryTopFolderHasALayer) {
  std::vector<std::string> missing;
  for (const auto& entry : std::filesystem::directory_iterator(FLICKVANE_SOURCE_DIR))
    if (entry.is_directory() && !HeightOf(entry.path().filename().string()))
      missing.push_back(entry.path().filename().string());
  EXPECT_TRUE(missing.empty()) << "folders without a layer: " << testing::PrintToString(missing);
}

TEST(IncludeLayersTest, NoIncludeUnderSrcPointsUp) {
  const std::filesystem::path root(FLICKVANE_SOURCE_DIR);
  const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> upward;
  std::size_t filesRead = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    ++filesRead;
    const std::string file = entry.path().lexically_relative(root).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (std::regex_search(line, m, includeLine) && !PointsDownOrAcross(file, m[1].str()))
        upward.push_back(file + ":" + std::to_string(number) + " includes " + m[1].str());
    }
  }
  ASSERT_GT(filesRead, 0u) << "no sources found under " << root;
  std::string listing;
  for (const std::string& u : upward) listing += "\n  " + u;
  EXPECT_TRUE(upward.empty()) << upward.size() << " includes point up:" << listing;
}

}  // namespace
