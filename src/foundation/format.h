#pragma once
// Format: the message formatter. Format strings are those of the system's
// messages and translations: "%s", "%d", "%.2d", "%0:s", "%-10s", "%8.2f",
// "%x", "%%". Width and precision count characters (code points). A format
// that does not match its arguments raises EFormatError; it never crashes.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/errors.h"

namespace kelm {

// Declared only: messages are formatted everywhere, amounts used in few
// places, and a change to the amount type should not rebuild every caller.
class TAmount;

class EFormatError : public TpExceptionProgram {
 public:
  using TpExceptionProgram::TpExceptionProgram;
};

class FormatArg {
 public:
  // An amount argument, kept as its count of ten-thousandths.
  struct Amount {
    int64_t raw;
  };
  using Value = std::variant<int64_t, uint64_t, double, std::string, Amount>;

  FormatArg(int v) : value_(int64_t{v}) {}
  FormatArg(long v) : value_(int64_t{v}) {}
  FormatArg(long long v) : value_(int64_t{v}) {}
  FormatArg(unsigned v) : value_(uint64_t{v}) {}
  FormatArg(unsigned long v) : value_(uint64_t{v}) {}
  FormatArg(unsigned long long v) : value_(uint64_t{v}) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(const TAmount& v);
  FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  FormatArg(const std::string& v) : value_(v) {}
  FormatArg(std::string&& v) : value_(std::move(v)) {}
  FormatArg(char v) : value_(std::string(1, v)) {}

  const Value& value() const { return value_; }

 private:
  Value value_;
};

// Formats the arguments into the format string.
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace kelm
