// Includes point down: app > roads > components, net > platform. Every
// #include "..." under src/ is read and each one that points up is listed.
#include <gtest/gtest.h>

#include <algorithm>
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
    {"ads", 2}, {"components", 1}, {"net", 1},       {"platform", 0},
};

struct AllowedUpward {
  std::string_view fromFolder;  // a top folder, or a file under src/
  std::string_view header;
};

// Being removed: the roads become objects of their own that reach the window
// through narrow interfaces. Each handler file still to move is named, so a
// road already moved (or a new one) cannot reach the window again.
constexpr AllowedUpward kBeingRemoved[] = {
    {"series/mirror_list_handlers.cpp", "app/ui/main_window.h"},
    {"series/mirror_list_handlers.cpp", "app/ui/failure_notice.h"},
    {"series/series_list_handlers.cpp", "app/ui/main_window.h"},
    {"series/series_list_handlers.cpp", "app/ui/failure_notice.h"},
    {"series/mirror_selection_handlers.cpp", "app/ui/main_window.h"},
    {"player/navigation_handlers.cpp", "app/ui/main_window.h"},
    {"ads/ad_panel_handlers.cpp", "app/ui/main_window.h"},
    {"ads/share_link_handlers.cpp", "app/ui/main_window.h"},
};

std::string_view TopFolder(std::string_view path) { return path.substr(0, path.find('/')); }

std::optional<int> HeightOf(std::string_view path) {
  const std::string_view top = TopFolder(path);
  for (const Layer& layer : kLayers)
    if (layer.folder == top) return layer.height;
  return std::nullopt;
}

bool Allowed(std::string_view file, std::string_view header) {
  return std::any_of(std::begin(kBeingRemoved), std::end(kBeingRemoved), [&](const AllowedUpward& a) {
    return a.header == header && (a.fromFolder == file || a.fromFolder == TopFolder(file));
  });
}

// True when file (a path under src/) may include header (as written in the
// include line). A header outside the layer table (a system-like name) is
// not ours to judge.
bool PointsDownOrAcross(std::string_view file, std::string_view header) {
  const std::optional<int> from = HeightOf(file);
  const std::optional<int> to = header.find('/') == std::string_view::npos ? from : HeightOf(header);
  if (!from || !to) return true;
  return *to <= *from || Allowed(file, header);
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
    {"road_to_app", "series/mirror_list_handlers.cpp", "app/translate.h", false},
    {"net_to_road", "net/fetch.cpp", "series/mirror_lists.h", false},
    {"road_to_main_window_being_removed", "player/navigation_handlers.cpp", "app/ui/main_window.h", true},
    {"road_to_failure_notice_being_removed", "series/series_list_handlers.cpp", "app/ui/failure_notice.h",
     true},
    {"new_handler_to_main_window", "series/episode_handlers.cpp", "app/ui/main_window.h", false},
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
