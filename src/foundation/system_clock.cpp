#include "foundation/system_clock.h"

#include <ctime>
#include <iostream>

#include "foundation/civil_calendar.h"
#include "foundation/date_text.h"
#include "foundation/format.h"
#include "foundation/times.h"

namespace kelm {

namespace {

bool MachineClock(LocalDateTime& now) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  if (t == static_cast<std::time_t>(-1) || localtime_r(&t, &tm) == nullptr) return false;
  now = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  return true;
}

void WriteToStandardError(const std::string& message) { std::cerr << message << '\n'; }

LocalClock gClock = MachineClock;
ClockJumpHandler gJumpHandler = WriteToStandardError;
TpDate gLastSystemDate = 0;
bool gHaltRequested = false;

}  // namespace

LocalClock InstallLocalClock(LocalClock clock) {
  const LocalClock previous = gClock;
  gClock = clock ? clock : MachineClock;
  return previous;
}

bool ReadLocalClock(LocalDateTime& now) { return gClock(now); }

ClockJumpHandler InstallClockJumpHandler(ClockJumpHandler handler) {
  const ClockJumpHandler previous = gJumpHandler;
  gJumpHandler = handler ? handler : WriteToStandardError;
  return previous;
}

TpDate SystemDate() {
  LocalDateTime now{};
  if (!ReadLocalClock(now) || !civil::IsValidDate(now.year, now.month, now.day)) return gLastSystemDate;
  const TpDate today = civil::SerialFromCivil(now.year, now.month, now.day);
  if (gLastSystemDate == 0 || today == gLastSystemDate || today == gLastSystemDate + 1) {
    gLastSystemDate = today;
    return today;
  }
  const TpDate before = gLastSystemDate;
  gLastSystemDate = today;
  gHaltRequested = true;
  gJumpHandler(Format("system-clock changed from %s to %s, system halted", {Date2Short(before), Date2Short(today)}));
  return today;
}

TpDateTime SystemDateTime() { return SystemDate() + SystemTime() / 86400.0; }

bool SystemHaltRequested() { return gHaltRequested; }

void ResetSystemDateGuard() {
  gLastSystemDate = 0;
  gHaltRequested = false;
}

}  // namespace kelm
