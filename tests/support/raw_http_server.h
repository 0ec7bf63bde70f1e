#pragma once

// A loopback HTTP server on raw sockets for tests where the exact bytes
// matter: it records every request as received and answers with the bytes a
// test scripts (including broken answers: cut short, never sent).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct RawRequest {
  std::string head;  // request line and headers, through the blank line
  std::string body;

  std::string RequestLine() const { return head.substr(0, head.find("\r\n")); }
  // "Name: value" lines after the request line, in order.
  std::vector<std::string> HeaderLines() const {
    std::vector<std::string> lines;
    size_t pos = head.find("\r\n") + 2;
    for (;;) {
      size_t end = head.find("\r\n", pos);
      if (end == std::string::npos || end == pos) break;
      lines.push_back(head.substr(pos, end - pos));
      pos = end + 2;
    }
    return lines;
  }
  std::string Header(const std::string& name) const {
    for (const auto& line : HeaderLines()) {
      if (line.size() > name.size() && line[name.size()] == ':' &&
          strncasecmp(line.c_str(), name.c_str(), name.size()) == 0) {
        size_t v = line.find_first_not_of(' ', name.size() + 1);
        return v == std::string::npos ? std::string() : line.substr(v);
      }
    }
    return {};
  }
  bool HasHeader(const std::string& name) const {
    for (const auto& line : HeaderLines())
      if (line.size() > name.size() && line[name.size()] == ':' &&
          strncasecmp(line.c_str(), name.c_str(), name.size()) == 0)
        return true;
    return false;
  }
};

struct RawReply {
  std::string bytes;      // sent as they are
  int delayMs = 0;        // wait before answering
  bool hang = false;      // never answer; hold the connection open
  bool keepOpen = false;  // read another request on the same connection
  int trickleMs = 0;      // send the head at once, then one byte at a time this far apart
};

// An answer that never comes: the connection is held open.
inline RawReply Hang() {
  RawReply r;
  r.hang = true;
  return r;
}

// A complete answer with Content-Length; extraHeaders are "Name: value\r\n" lines.
inline RawReply Answer(int status, const std::string& body, const std::string& extraHeaders = "",
                       const std::string& reason = "") {
  std::string text = reason;
  if (text.empty())
    text = status == 200 ? "OK" : status == 302 ? "Found" : status == 404 ? "Not Found" : "Status";
  RawReply r;
  r.bytes = "HTTP/1.1 " + std::to_string(status) + " " + text +
            "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
            extraHeaders + "\r\n" + body;
  return r;
}

inline bool SendAll(int fd, const char* data, size_t n) {
  while (n > 0) {
    ssize_t w = ::send(fd, data, n, MSG_NOSIGNAL);
    if (w <= 0) return false;
    data += w;
    n -= size_t(w);
  }
  return true;
}

class RawHttpServer {
 public:
  using Handler = std::function<RawReply(const RawRequest&)>;

  explicit RawHttpServer(Handler handler) : handler_(std::move(handler)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 64);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  ~RawHttpServer() {
    stop_ = true;
    acceptor_.join();
    std::vector<std::thread> connections;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      connections.swap(connections_);
    }
    for (auto& t : connections) t.join();
    ::close(listen_);
  }

  int Port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Hung requests whose client closed the connection.
  int ClosedByClient() const { return closedByClient_; }
  std::vector<RawRequest> Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      connections_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  // Reads into buffer until it holds at least want bytes; false on close or stop.
  bool ReadUntil(int fd, std::string& buffer, const std::function<bool()>& enough) {
    char chunk[65536];
    while (!enough()) {
      if (stop_) return false;
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      buffer.append(chunk, size_t(n));
    }
    return true;
  }

  void Serve(int fd) {
    std::string buffer;
    for (;;) {
      if (!ReadUntil(fd, buffer, [&] { return buffer.find("\r\n\r\n") != std::string::npos; })) break;
      RawRequest request;
      size_t headEnd = buffer.find("\r\n\r\n") + 4;
      request.head = buffer.substr(0, headEnd);
      size_t length = 0;
      if (std::string cl = request.Header("Content-Length"); !cl.empty()) length = std::stoul(cl);
      if (!ReadUntil(fd, buffer, [&] { return buffer.size() >= headEnd + length; })) break;
      request.body = buffer.substr(headEnd, length);
      buffer.erase(0, headEnd + length);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
      }
      RawReply reply = handler_(request);
      if (reply.hang) {
        // Held until the server stops or the client closes the connection.
        while (!stop_) {
          pollfd p{fd, POLLIN, 0};
          if (::poll(&p, 1, 20) <= 0) continue;
          char c;
          if (::recv(fd, &c, 1, MSG_PEEK) <= 0) {
            ++closedByClient_;
            break;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        break;
      }
      if (reply.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
      if (reply.trickleMs) {
        Trickle(fd, reply);
        break;
      }
      if (!SendAll(fd, reply.bytes.data(), reply.bytes.size())) break;
      if (!reply.keepOpen) break;
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
  }

  void Trickle(int fd, const RawReply& reply) {
    size_t sent = reply.bytes.find("\r\n\r\n");
    sent = sent == std::string::npos ? 0 : sent + 4;
    if (!SendAll(fd, reply.bytes.data(), sent)) return;
    for (; sent < reply.bytes.size() && !stop_; ++sent) {
      const auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.trickleMs);
      while (!stop_ && std::chrono::steady_clock::now() < next)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (stop_ || !SendAll(fd, reply.bytes.data() + sent, 1)) return;
    }
  }

  Handler handler_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> closedByClient_{0};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::vector<RawRequest> requests_;
};

// A forward proxy's handler: passes an absolute-form request on to its origin
// (as origin-form, "Connection: close") and answers with what came back.
inline RawReply ForwardToOrigin(const RawRequest& request) {
  const std::string line = request.RequestLine();
  const size_t sp1 = line.find(' '), sp2 = line.rfind(' ');
  const std::string method = line.substr(0, sp1);
  std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  const std::string prefix = "http://";
  if (target.compare(0, prefix.size(), prefix) != 0) return Answer(400, "not a proxy request");
  target.erase(0, prefix.size());
  const size_t slash = target.find('/');
  const std::string hostPort = target.substr(0, slash);
  const std::string path = slash == std::string::npos ? "/" : target.substr(slash);
  const size_t colon = hostPort.find(':');
  const int port = colon == std::string::npos ? 80 : std::stoi(hostPort.substr(colon + 1));

  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // tests only proxy to loopback origins
  addr.sin_port = htons(uint16_t(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return Answer(502, "origin down");
  }
  std::string out = method + " " + path + line.substr(sp2) + "\r\n";
  for (const auto& h : request.HeaderLines()) {
    if (strncasecmp(h.c_str(), "Proxy-Connection:", 17) == 0 ||
        strncasecmp(h.c_str(), "Connection:", 11) == 0)
      continue;
    out += h + "\r\n";
  }
  out += "Connection: close\r\n\r\n" + request.body;
  SendAll(fd, out.data(), out.size());
  RawReply reply;
  char chunk[65536];
  for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;) reply.bytes.append(chunk, size_t(n));
  ::close(fd);
  return reply;
}

}  // namespace testsupport
