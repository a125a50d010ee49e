/*
 * A background thread polls a loopback listener and answers one connection at a time, matching the
 * path of each request against routes that a test may change while the server runs. The route and
 * request maps are shared between the test's thread and the server's under one mutex. The
 * destructor raises the stop flag, joins the thread and only then closes the listener, so the
 * thread does not poll a closed descriptor.
 */
#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace tandomo::test {

namespace {

bool SendAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that has
    // hung up into a failed send instead of a SIGPIPE that would end the test program.
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // the system picks a free one
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    listener_ = -1;
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
}

void LocalHttpServer::Serve(const std::string& path, Kind kind, std::string body, size_t keep) {
  std::lock_guard lock(mutex_);
  routes_[path] = Route{kind, std::move(body), keep};
}

std::string LocalHttpServer::Address(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::Requests(const std::string& path) {
  std::lock_guard lock(mutex_);
  return requests_[path];
}

void LocalHttpServer::Run() {
  while (!stop_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 50 ms limit lets the loop notice stop_ soon; a blocking accept would keep the
    // destructor's join waiting for another client.
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Answer(client);
    ::close(client);
  }
}

// One request per connection; the answer closes it.
void LocalHttpServer::Answer(int client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    pollfd readable{client, POLLIN, 0};
    if (::poll(&readable, 1, 2000) <= 0) return;
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  const size_t first = request.find(' ');
  // In "GET /clip.avi HTTP/1.1" the spaces are at 3 and 13, so the path is the 9 characters from
  // 4.
  const size_t second = first == std::string::npos ? first : request.find(' ', first + 1);
  if (second == std::string::npos) return;
  const std::string path = request.substr(first + 1, second - first - 1);
  Route route;
  {
    // The route is copied so that the lock is not held while sending. An unknown path is counted
    // too and keeps the default route, Missing.
    std::lock_guard lock(mutex_);
    ++requests_[path];
    if (auto found = routes_.find(path); found != routes_.end()) route = found->second;
  }
  if (route.kind == Kind::Silent) {
    // Until the client closes its end (or the server ends).
    while (!stop_) {
      pollfd closed{client, POLLIN, 0};
      if (::poll(&closed, 1, 50) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0) return;
    }
    return;
  }
  std::string head;
  switch (route.kind) {
    case Kind::Missing:
      route.body = "<html><body>Not Found</body></html>";
      head = "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n";
      break;
    case Kind::Page:
      head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n";
      break;
    case Kind::File:
    case Kind::Cut:
    case Kind::Silent:
      head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
      break;
  }
  head += "Content-Length: " + std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n";
  if (!SendAll(client, head.data(), head.size())) return;
  // The head has already announced the whole body: with 1000 bytes and keep 300 the client expects
  // 1000 and gets 300.
  const size_t send =
      route.kind == Kind::Cut ? std::min(route.keep, route.body.size()) : route.body.size();
  (void)SendAll(client, route.body.data(), send);
}

}  // namespace tandomo::test
