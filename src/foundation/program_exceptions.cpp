#include "foundation/program_exceptions.h"

namespace kelm {

namespace {

ErrorLogSink* gSink = nullptr;
thread_local bool tWriting = false;

std::string Log(bool isRuntime, std::string_view message, std::string_view location) {
  std::string text(message);
  if (tWriting || !gSink) return text;
  tWriting = true;
  try {
    gSink->WriteError(isRuntime, location, text);
  } catch (...) {
    // A failing log must never hide the fault being reported.
  }
  tWriting = false;
  return text;
}

std::string SafeFormat(std::string_view format, std::initializer_list<FormatArg> args) {
  try {
    return Format(format, args);
  } catch (const EFormatError&) {
    return std::string(format);
  }
}

}  // namespace

void InstallErrorLogSink(ErrorLogSink* sink) { gSink = sink; }
ErrorLogSink* InstalledErrorLogSink() { return gSink; }

std::string ErrorProgramLog(std::string_view message, std::string_view location) {
  return Log(false, message, location);
}
std::string ErrorRuntimeLog(std::string_view message, std::string_view location) {
  return Log(true, message, location);
}
std::string ErrorProgramLogFmt(std::string_view format, std::initializer_list<FormatArg> args,
                               std::string_view location) {
  return Log(false, SafeFormat(format, args), location);
}
std::string ErrorRuntimeLogFmt(std::string_view format, std::initializer_list<FormatArg> args,
                               std::string_view location) {
  return Log(true, SafeFormat(format, args), location);
}

TpExceptionProgram ExceptionProgram(std::string_view message, std::string_view location) {
  return TpExceptionProgram(ErrorProgramLog(message, location));
}
TpExceptionProgram ExceptionProgramFmt(std::string_view format, std::initializer_list<FormatArg> args,
                                       std::string_view location) {
  return TpExceptionProgram(ErrorProgramLogFmt(format, args, location));
}
TpExceptionRuntime ExceptionRuntime(std::string_view message, std::string_view location) {
  return TpExceptionRuntime(ErrorRuntimeLog(message, location));
}
TpExceptionRuntime ExceptionRuntimeFmt(std::string_view format, std::initializer_list<FormatArg> args,
                                       std::string_view location) {
  return TpExceptionRuntime(ErrorRuntimeLogFmt(format, args, location));
}

void ExceptionProgramFmtSystemAbort(std::string_view format, std::initializer_list<FormatArg> args,
                                    std::string_view location) {
  std::string text = ErrorProgramLogFmt(format, args, location);
  if (gSink) {
    try {
      gSink->RequestTerminate(text);
    } catch (...) {
      // The abort below still happens.
    }
  }
  throw TpSilentAbort();
}

void SilentExceptionProgram() { throw TpSilentAbort(); }

std::string ReportUnhandledException(std::string_view message) {
  ErrorProgramLog(message);
  return CurrentStackTrace();
}

}  // namespace kelm
