#include "latency_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <stdexcept>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

void NoDelay(int fd) {
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Client to server: a reader stamps each chunk with the time it may leave,
// a writer sends it then. Both end when either side closes.
void RelayDelayed(int from, int to, std::chrono::microseconds delay) {
  struct Chunk {
    Clock::time_point due;
    std::string bytes;
  };
  std::mutex m;
  std::condition_variable ready;
  std::deque<Chunk> queue;
  bool ended = false;
  std::thread writer([&] {
    std::unique_lock lock(m);
    for (;;) {
      ready.wait(lock, [&] { return ended || !queue.empty(); });
      if (queue.empty()) break;
      Chunk c = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      std::this_thread::sleep_until(c.due);
      const bool ok = WriteAll(to, c.bytes.data(), c.bytes.size());
      lock.lock();
      if (!ok) break;
    }
    ::shutdown(to, SHUT_WR);
  });
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    std::lock_guard lock(m);
    queue.push_back({Clock::now() + delay, std::string(buffer, static_cast<size_t>(n))});
    ready.notify_one();
  }
  {
    std::lock_guard lock(m);
    ended = true;
    ready.notify_one();
  }
  writer.join();
}

void RelayAtOnce(int from, int to) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
    if (n <= 0 || !WriteAll(to, buffer, static_cast<size_t>(n))) break;
  }
  ::shutdown(to, SHUT_WR);
}

}  // namespace

LatencyProxy::LatencyProxy(const std::string& host, int port, std::chrono::microseconds delay)
    : host_(host), targetPort_(port), delay_(delay) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t length = sizeof a;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &length) != 0)
    throw std::runtime_error("latency proxy: cannot listen on 127.0.0.1");
  port_ = ntohs(a.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

LatencyProxy::~LatencyProxy() {
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  ::close(listener_);
  acceptor_.join();
  {
    std::lock_guard lock(mutex_);
    for (int fd : sockets_) ::shutdown(fd, SHUT_RDWR);
  }
  for (std::thread& t : relays_) t.join();
  for (int fd : sockets_) ::close(fd);
}

void LatencyProxy::Accept() {
  for (;;) {
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    if (stopping_) {
      ::close(client);
      return;
    }
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(targetPort_));
    ::inet_pton(AF_INET, host_.c_str(), &a.sin_addr);
    if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(client);
      if (server >= 0) ::close(server);
      continue;
    }
    NoDelay(client);
    NoDelay(server);
    std::lock_guard lock(mutex_);
    sockets_.push_back(client);
    sockets_.push_back(server);
    relays_.emplace_back([client, server, d = delay_] { RelayDelayed(client, server, d); });
    relays_.emplace_back([client, server] { RelayAtOnce(server, client); });
  }
}

}  // namespace bench
