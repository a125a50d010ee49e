#pragma once
// A small HTTP server on 127.0.0.1 for tests that play network addresses:
// each path answers with a file, a 404, a page, or a file that breaks off.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace tandomo::test {

class LocalHttpServer {
 public:
  enum class Kind {
    File,     // 200 with the whole body
    Cut,      // 200 announcing the whole body, then closing after the part given
    Page,     // 200 text/html
    Missing,  // 404
    Silent,   // reads the request and answers nothing until the client gives up
  };
  // Listens on a free port of 127.0.0.1; port() is 0 when that failed.
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // What path ("/clip.avi") answers. For Cut, keep is how many bytes of body
  // are sent before the connection is closed.
  void Serve(const std::string& path, Kind kind, std::string body = {}, size_t keep = 0);
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  std::string Address(const std::string& path) const;
  // How many requests came for path.
  int Requests(const std::string& path);

 private:
  struct Route {
    Kind kind = Kind::Missing;
    std::string body;
    size_t keep = 0;
  };
  void Run();
  void Answer(int client);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> requests_;
  std::thread thread_;
};

}  // namespace tandomo::test
