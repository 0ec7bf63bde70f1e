#include <httplib.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  int port = 8750;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--port") port = std::stoi(argv[i + 1]);
  httplib::Server server;
  server.Get("/blank.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><body bgcolor=\"#000000\"></body></html>", "text/html");
  });
  std::printf("demo sites on 127.0.0.1:%d\n", port);
  return server.listen("127.0.0.1", port) ? 0 : 1;
}
