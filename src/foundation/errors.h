#pragma once
// The program's own exception hierarchy. Every fault the system raises is one
// of these: a programming fault (a routine used against its contract) or a
// run-time condition (bad data, a missing file). Logging of faults is added by
// the error-log layer; the classes themselves carry only the message.
#include <stdexcept>
#include <string>

namespace kelm {

class TpExceptionGeneral : public std::runtime_error {
 public:
  explicit TpExceptionGeneral(const std::string& message) : std::runtime_error(message) {}
};

class TpExceptionProgram : public TpExceptionGeneral {
 public:
  using TpExceptionGeneral::TpExceptionGeneral;
};

class TpExceptionRuntime : public TpExceptionGeneral {
 public:
  using TpExceptionGeneral::TpExceptionGeneral;
};

}  // namespace kelm
