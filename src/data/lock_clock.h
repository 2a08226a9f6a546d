#pragma once
// The clock by which locks are stamped and judged stale. Every program
// instance must read the same clock, so it is the database server's (in
// embedded mode, this machine's, which is the only one): the connection's
// ServerNow. Tests install a clock they set themselves.
#include <cmath>
#include <cstdint>

#include "data/engine/connection.h"
#include "foundation/date_value.h"

namespace kelm {

class TLockClock {
 public:
  virtual ~TLockClock() = default;
  // Milliseconds since 30 December 1899, as date-time fields are stored.
  virtual int64_t NowMs(db::Connection& connection) = 0;

  static int64_t ToMs(TpDateTime value) { return std::llround(value * 86400000.0); }
  static TpDateTime FromMs(int64_t ms) { return static_cast<double>(ms) / 86400000.0; }
};

// The server's clock through the session's connection.
class TServerLockClock final : public TLockClock {
 public:
  int64_t NowMs(db::Connection& connection) override { return ToMs(connection.ServerNow()); }
};

// A clock that stands still until it is set or advanced.
class TSettableLockClock final : public TLockClock {
 public:
  explicit TSettableLockClock(int64_t nowMs = 0) : nowMs_(nowMs) {}
  int64_t NowMs(db::Connection&) override { return nowMs_; }
  void Set(int64_t nowMs) { nowMs_ = nowMs; }
  void SetDateTime(TpDateTime now) { nowMs_ = ToMs(now); }
  void AdvanceSeconds(int64_t seconds) { nowMs_ += seconds * 1000; }

 private:
  int64_t nowMs_;
};

namespace lock_clock_detail {
inline TLockClock*& Installed() {
  static TLockClock* installed = nullptr;
  return installed;
}
}  // namespace lock_clock_detail

// The clock in use: an installed one, else the server's.
inline TLockClock& CurrentLockClock() {
  static TServerLockClock server;
  TLockClock* installed = lock_clock_detail::Installed();
  return installed ? *installed : server;
}

// Installs a clock for its lifetime and restores the previous one.
class LockClockGuard {
 public:
  explicit LockClockGuard(TLockClock& clock) : previous_(lock_clock_detail::Installed()) {
    lock_clock_detail::Installed() = &clock;
  }
  ~LockClockGuard() { lock_clock_detail::Installed() = previous_; }
  LockClockGuard(const LockClockGuard&) = delete;
  LockClockGuard& operator=(const LockClockGuard&) = delete;

 private:
  TLockClock* previous_;
};

}  // namespace kelm
