#pragma once
// Today and now, in the machine's local time. The reading of the clock can be
// replaced (tests install a clock of their own), and today's date is guarded
// against clock jumps: a date that goes back, or forward by more than one day
// between two calls, is reported and asks the application to stop.
#include <string>

#include "foundation/date_value.h"

namespace kelm {

// A reading of the local clock.
struct LocalDateTime {
  int year;
  int month;  // 1..12
  int day;
  int hour;
  int minute;
  int second;
};

// Reads the clock into `now`; false when it cannot be read.
using LocalClock = bool (*)(LocalDateTime& now);

// Installs a clock (nullptr restores the machine's clock); returns the one replaced.
LocalClock InstallLocalClock(LocalClock clock);
// Reads the installed clock.
bool ReadLocalClock(LocalDateTime& now);

// Receives the run-time error of a clock jump. By default it is written to
// standard error; the error log installs its own.
using ClockJumpHandler = void (*)(const std::string& message);
// Installs the handler (nullptr restores the default); returns the one replaced.
ClockJumpHandler InstallClockJumpHandler(ClockJumpHandler handler);

// Today's date. The first call remembers it; a later call that sees the next
// day moves on silently; any other change (back, or ahead by more than one
// day) reports "system-clock changed from %s to %s, system halted" and sets
// SystemHaltRequested. Either way the call returns today's date. When the
// clock cannot be read, the date last returned.
TpDate SystemDate();
// SystemDate plus the current time of day.
TpDateTime SystemDateTime();
// True once a clock jump asked the application to stop; the main loop ends
// the program when it sees it.
bool SystemHaltRequested();
// Forgets the date last returned and any halt request: the guard starts afresh.
void ResetSystemDateGuard();

}  // namespace kelm
