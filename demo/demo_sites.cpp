#include "demo/demo_sites.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "demo/demo_context.h"
#include "platform/program_folder.h"
#include "demo/file_host_sites.h"
#include "demo/hostile_sites.h"

#ifndef FLICKVANE_DEMO_SOURCE_MEDIA
#define FLICKVANE_DEMO_SOURCE_MEDIA ""
#endif

namespace flickvane::demo {

namespace {
// Uploads are the largest requests; everything above is refused by the server.
constexpr size_t kMaxRequestBytes = 4 << 20;
// Requests remembered for Requests().
constexpr size_t kRequestsKept = 20000;
// Every connection is served on a thread of its own. A hostile hang holds its
// thread until the rules change, also after the client has given up and
// closed its end (the library tells a handler nothing of that); with a fixed
// pool, a few dozen abandoned hangs plus a browser's kept-alive connections
// left every later request queued behind them, so a movie chosen after Stop
// took many seconds, or never came.
class ThreadPerConnection : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override {
    std::lock_guard<std::mutex> lock(mutex_);
    // Threads of connections already served are joined as new ones come.
    std::erase_if(threads_, [](Worker& w) {
      if (!w.done->load()) return false;
      w.thread.join();
      return true;
    });
    auto done = std::make_shared<std::atomic<bool>>(false);
    threads_.push_back({std::thread([fn = std::move(fn), done] {
                          fn();
                          done->store(true);
                        }),
                        done});
  }
  void shutdown() override {
    std::vector<Worker> threads;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      threads.swap(threads_);
    }
    for (Worker& w : threads) w.thread.join();
  }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::mutex mutex_;
  std::vector<Worker> threads_;
};

std::string MediaFolder(const DemoSitesOptions& options) {
  if (!options.mediaFolder.empty()) return options.mediaFolder;
  // Beside the program in a build, in the share folder when installed.
  const std::string shipped = ShippedFilePath("demo-media");
  if (std::filesystem::is_directory(shipped)) return shipped;
  return FLICKVANE_DEMO_SOURCE_MEDIA;
}
}  // namespace

struct DemoSites::State {
  DemoSitesOptions options;
  std::unique_ptr<httplib::Server> server;
  std::unique_ptr<DemoContext> context;
  SiteRouter router;
  HostileSwitch hostile;
  mutable std::mutex requestsMutex;
  std::vector<std::string> requests;
  std::thread thread;
  int port = -1;
};

DemoSites::DemoSites(DemoSitesOptions options) : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
}

DemoSites::~DemoSites() { Stop(); }

int DemoSites::Start(int port) {
  Stop();
  auto& s = *state_;
  s.server = std::make_unique<httplib::Server>();
  // Address reuse only: with the library's default port sharing, a second
  // server would silently bind a port that is already serving.
  s.server->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  int bound = port == 0 ? s.server->bind_to_any_port("127.0.0.1")
                        : (s.server->bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    s.server.reset();
    return -1;
  }
  s.port = bound;
  // Built in place: the media library and the store hold mutexes and cannot move.
  s.context.reset(new DemoContext{DemoSitesForPort(bound), MediaLibrary(MediaFolder(s.options)),
                                  SubtitleStore(), s.options.playerScriptFile});
  if (s.context->playerScriptFile.empty())
    s.context->playerScriptFile = ExecutableFolder() + "player/jwplayer.js";
  s.router = SiteRouter();
  s.hostile.SetRules(s.options.hostileRules);
  AddProductSite(s.router, *s.context);
  AddAdNetworkSite(s.router, *s.context);
  AddVideoNetworkSite(s.router, *s.context);
  AddShareSites(s.router, *s.context);
  AddOtherSites(s.router, *s.context);
  AddTopSeriesSite(s.router, *s.context);
  AddSeriesIndexSite(s.router, *s.context);
  AddFileHostSites(s.router, *s.context);

  s.server->new_task_queue = [] { return new ThreadPerConnection; };
  s.server->set_payload_max_length(kMaxRequestBytes);
  auto usual = [&s](const httplib::Request& req, httplib::Response& res) {
    if (!s.router.Dispatch(req, res)) NotFound(req, res);
  };
  auto handler = [&s, usual](const httplib::Request& req, httplib::Response& res) {
    {
      const std::string host = req.get_header_value("Host");
      std::lock_guard<std::mutex> lock(s.requestsMutex);
      // A demo left running for days keeps only the recent ones.
      if (s.requests.size() >= kRequestsKept) s.requests.erase(s.requests.begin(), s.requests.begin() + kRequestsKept / 2);
      s.requests.push_back(host.substr(0, host.find(':')) + " " + req.path);
    }
    if (!s.hostile.Misbehave(req, res, usual)) usual(req, res);
  };
  s.server->Get(".*", handler);
  s.server->Post(".*", handler);
  s.thread = std::thread([server = s.server.get()] { server->listen_after_bind(); });
  // A stop that comes before the accept loop runs would not end it, and
  // joining the thread would then wait for ever: serve before returning.
  for (int waited = 0; !s.server->is_running() && waited < 5000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return bound;
}

void DemoSites::Stop() {
  auto& s = *state_;
  if (!s.server) return;
  // Held requests would keep the worker threads the stop joins.
  s.hostile.Release();
  s.server->stop();
  if (s.thread.joinable()) s.thread.join();
  s.server.reset();
  s.port = -1;
}

void DemoSites::SetHostileRules(std::vector<HostileRule> rules) { state_->hostile.SetRules(std::move(rules)); }

std::vector<std::string> DemoSites::Requests() const {
  std::lock_guard<std::mutex> lock(state_->requestsMutex);
  return state_->requests;
}

void DemoSites::ClearRequests() {
  std::lock_guard<std::mutex> lock(state_->requestsMutex);
  state_->requests.clear();
}

int DemoSites::Port() const { return state_->port; }

const SiteConfig& DemoSites::Sites() const {
  static const SiteConfig defaults;
  return state_->context ? state_->context->sites : defaults;
}

}  // namespace flickvane::demo
