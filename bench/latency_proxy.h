#pragma once
// A TCP relay on 127.0.0.1 that holds every byte a client sends for a fixed
// time before passing it to the server: each round trip through it costs that
// much more, as across a network between a workstation and its database
// server, while the data flows as fast as before (bytes sent in a row stay
// in a row, each delayed the same). Answers pass at once.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class LatencyProxy {
 public:
  // Relays to host:port (an address of this machine in dotted form).
  LatencyProxy(const std::string& host, int port, std::chrono::microseconds delay);
  ~LatencyProxy();
  LatencyProxy(const LatencyProxy&) = delete;
  LatencyProxy& operator=(const LatencyProxy&) = delete;

  // The port clients connect to, on 127.0.0.1.
  int port() const { return port_; }

 private:
  void Accept();

  std::string host_;
  int targetPort_;
  std::chrono::microseconds delay_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> relays_;
  std::vector<int> sockets_;
};

}  // namespace bench
