#pragma once
// Reporting a fault: every programming fault and every run-time condition is
// written to the error log first, and the exception raised afterwards carries
// the text that was logged. The error log itself lives in the data layer; it
// plugs in here through ErrorLogSink so that the foundation needs no tables.
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {

// Where reports go. `location` is the component path of the object where the
// fault arose (may be empty). Implementations must not throw.
class ErrorLogSink {
 public:
  virtual ~ErrorLogSink() = default;
  virtual void WriteError(bool isRuntime, std::string_view location, std::string_view message) = 0;
  // The program cannot go on: the application is asked to end. Must not throw.
  virtual void RequestTerminate(std::string_view message) { (void)message; }
};

// The silent abort: unwinds to the top of the program, where it is neither
// shown nor logged (whatever caused it has been reported already, or needs
// no report).
class TpSilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

// The process's sink (nullptr: reports are only returned, nothing is stored).
void InstallErrorLogSink(ErrorLogSink* sink);
ErrorLogSink* InstalledErrorLogSink();

// Log a report and give back the logged text. A report raised while another
// one is being written is dropped (the logging chain must never recurse).
std::string ErrorProgramLog(std::string_view message, std::string_view location = {});
std::string ErrorRuntimeLog(std::string_view message, std::string_view location = {});
// A malformed format logs the raw format text instead of failing.
std::string ErrorProgramLogFmt(std::string_view format, std::initializer_list<FormatArg> args,
                               std::string_view location = {});
std::string ErrorRuntimeLogFmt(std::string_view format, std::initializer_list<FormatArg> args,
                               std::string_view location = {});

// Log and return the exception for the caller to raise: `throw ExceptionProgram("...")`.
TpExceptionProgram ExceptionProgram(std::string_view message, std::string_view location = {});
TpExceptionProgram ExceptionProgramFmt(std::string_view format, std::initializer_list<FormatArg> args,
                                       std::string_view location = {});
TpExceptionRuntime ExceptionRuntime(std::string_view message, std::string_view location = {});
TpExceptionRuntime ExceptionRuntimeFmt(std::string_view format, std::initializer_list<FormatArg> args,
                                       std::string_view location = {});

// Logs a program error, asks the application to end (also when the log is
// unavailable or busy), then raises TpSilentAbort.
[[noreturn]] void ExceptionProgramFmtSystemAbort(std::string_view format, std::initializer_list<FormatArg> args,
                                                 std::string_view location = {});
// Raises TpSilentAbort; nothing is logged.
[[noreturn]] void SilentExceptionProgram();

// An exception that reached the top of the program: the message is logged as a
// program error; the call stack at this point is returned for the error window
// (shown only, never stored).
std::string ReportUnhandledException(std::string_view message);
// The current call stack as text, one frame a line.
std::string CurrentStackTrace();

}  // namespace kelm
