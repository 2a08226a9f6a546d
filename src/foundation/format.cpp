#include "foundation/format.h"

#include <cstdio>
#include <string>

#include "foundation/amount.h"
#include "foundation/utf8.h"

namespace kelm {

FormatArg::FormatArg(const TAmount& v) : value_(Amount{v.raw()}) {}

namespace {

[[noreturn]] void Fail(std::string_view format) {
  throw EFormatError("Format \"" + std::string(format) + "\" is invalid or does not match its arguments");
}

struct FieldSpec {
  bool leftAlign = false;
  int width = -1;
  int precision = -1;
  char type = 0;
};

// Reads a count: digits, or "*" taken from the arguments.
bool ReadCount(std::string_view f, std::size_t& i, const std::vector<const FormatArg*>& args,
               std::size_t& next, int& out) {
  if (i < f.size() && f[i] == '*') {
    ++i;
    if (next >= args.size()) return false;
    const auto* v = std::get_if<int64_t>(&args[next++]->value());
    if (!v || *v < 0 || *v > 1000) return false;
    out = static_cast<int>(*v);
    return true;
  }
  if (i >= f.size() || f[i] < '0' || f[i] > '9') return false;
  int n = 0;
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
    n = n * 10 + (f[i++] - '0');
    if (n > 1000) return false;  // no sane message pads a field that wide
  }
  out = n;
  return true;
}

std::string Digits(uint64_t v) {
  char buf[24];
  int n = std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(v));
  return std::string(buf, static_cast<std::size_t>(n));
}

// Inserts "," between groups of three in the whole part of a number text.
std::string Group(const std::string& s) {
  std::size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
  std::size_t end = s.find('.');
  if (end == std::string::npos) end = s.size();
  std::string out = s.substr(0, start);
  for (std::size_t i = start; i < end; ++i) {
    out += s[i];
    std::size_t left = end - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  out += s.substr(end);
  return out;
}

// An amount with a fixed number of decimals, exactly, rounding half away
// from zero beyond the fourth decimal's precision.
std::string FixedAmount(TAmount a, int decimals) {
  int64_t raw = a.raw();
  bool negative = raw < 0;
  uint64_t mag = negative ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  int kept = decimals < 4 ? decimals : 4;
  uint64_t divisor = 1;
  for (int k = kept; k < 4; ++k) divisor *= 10;
  uint64_t scaled = mag / divisor + ((mag % divisor) * 2 >= divisor && divisor > 1 ? 1 : 0);
  uint64_t unit = 1;
  for (int k = 0; k < kept; ++k) unit *= 10;
  std::string out = negative && scaled != 0 ? "-" : "";
  out += Digits(scaled / unit);
  if (decimals > 0) {
    std::string frac = Digits(scaled % unit);
    out += '.';
    out.append(static_cast<std::size_t>(kept) - frac.size(), '0');
    out += frac;
    out.append(static_cast<std::size_t>(decimals - kept), '0');
  }
  return out;
}

bool AsDouble(const FormatArg& arg, double& out) {
  if (const auto* d = std::get_if<double>(&arg.value())) return out = *d, true;
  if (const auto* i = std::get_if<int64_t>(&arg.value())) return out = static_cast<double>(*i), true;
  if (const auto* u = std::get_if<uint64_t>(&arg.value())) return out = static_cast<double>(*u), true;
  if (const auto* a = std::get_if<FormatArg::Amount>(&arg.value())) return out = TAmount::FromRaw(a->raw).toDouble(), true;
  return false;
}

std::string Printf(const char* fmt, int precision, double v) {
  char buf[512];
  int n = std::snprintf(buf, sizeof buf, fmt, precision, v);
  if (n < 0) return {};
  if (static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, static_cast<std::size_t>(n));
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), fmt, precision, v);
  big.resize(static_cast<std::size_t>(n));
  return big;
}

// Scientific form with at least three exponent digits: -1.50000000000000E+003.
std::string Scientific(double v, int precision, bool upper) {
  std::string s = Printf(upper ? "%.*E" : "%.*e", precision - 1, v);
  std::size_t e = s.find_first_of("eE");
  if (e != std::string::npos && e + 2 < s.size() && s.size() - (e + 2) < 3)
    s.insert(e + 2, 3 - (s.size() - (e + 2)), '0');
  return s;
}

std::string FormatOne(std::string_view format, const FieldSpec& field, const FormatArg& arg) {
  const auto& v = arg.value();
  const char type = static_cast<char>(field.type | 0x20);  // case-insensitive
  switch (type) {
    case 'd':
    case 'u': {
      uint64_t mag;
      bool negative = false;
      if (const auto* i = std::get_if<int64_t>(&v)) {
        if (type == 'u') {
          mag = static_cast<uint64_t>(*i);
        } else {
          negative = *i < 0;
          mag = negative ? 0 - static_cast<uint64_t>(*i) : static_cast<uint64_t>(*i);
        }
      } else if (const auto* u = std::get_if<uint64_t>(&v)) {
        mag = *u;
      } else {
        Fail(format);
      }
      std::string digits = Digits(mag);
      if (field.precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<std::size_t>(field.precision) - digits.size(), '0');
      return negative ? "-" + digits : digits;
    }
    case 'x': {
      uint64_t mag;
      if (const auto* i = std::get_if<int64_t>(&v))
        mag = static_cast<uint64_t>(*i);
      else if (const auto* u = std::get_if<uint64_t>(&v))
        mag = *u;
      else
        Fail(format);
      char buf[24];
      std::snprintf(buf, sizeof buf, field.type == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(mag));
      std::string digits = buf;
      if (field.precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<std::size_t>(field.precision) - digits.size(), '0');
      return digits;
    }
    case 'f':
    case 'n':
    case 'm': {
      int decimals = field.precision < 0 ? 2 : field.precision;
      std::string s;
      if (const auto* a = std::get_if<FormatArg::Amount>(&v)) {
        s = FixedAmount(TAmount::FromRaw(a->raw), decimals);
      } else {
        double d;
        if (!AsDouble(arg, d)) Fail(format);
        s = Printf("%.*f", decimals, d);
      }
      return type == 'f' ? s : Group(s);
    }
    case 'e':
    case 'g': {
      double d;
      if (!AsDouble(arg, d)) Fail(format);
      int precision = field.precision < 0 ? 15 : (field.precision == 0 ? 1 : field.precision);
      if (type == 'e') return Scientific(d, precision, true);
      return Printf("%.*G", precision, d);
    }
    case 's': {
      std::string s;
      if (const auto* str = std::get_if<std::string>(&v))
        s = *str;
      else if (const auto* i = std::get_if<int64_t>(&v))
        s = std::to_string(*i);
      else if (const auto* u = std::get_if<uint64_t>(&v))
        s = Digits(*u);
      else if (const auto* a = std::get_if<FormatArg::Amount>(&v))
        s = FixedAmount(TAmount::FromRaw(a->raw), 4);
      else
        s = Printf("%.*G", 15, std::get<double>(v));
      if (field.precision >= 0) s = std::string(utf8::Left(s, static_cast<std::size_t>(field.precision)));
      return s;
    }
    default:
      Fail(format);
  }
}

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> argList) {
  std::vector<const FormatArg*> args;
  args.reserve(argList.size());
  for (const auto& a : argList) args.push_back(&a);

  std::string out;
  out.reserve(format.size() + 16 * args.size());
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < format.size()) {
    std::size_t pct = format.find('%', i);
    if (pct == std::string_view::npos) {
      out.append(format.substr(i));
      break;
    }
    out.append(format.substr(i, pct - i));
    i = pct + 1;
    if (i >= format.size()) Fail(format);
    if (format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    FieldSpec wanted;
    // An argument index "n:" or "*:" before the rest of the specifier.
    {
      std::size_t j = i;
      int index = 0;
      if (j < format.size() && (format[j] == '*' || (format[j] >= '0' && format[j] <= '9'))) {
        std::size_t probe = j;
        std::size_t probeNext = next;
        if (ReadCount(format, probe, args, probeNext, index) && probe < format.size() && format[probe] == ':') {
          next = static_cast<std::size_t>(index);
          i = probe + 1;
        }
      }
    }
    if (i < format.size() && format[i] == '-') {
      wanted.leftAlign = true;
      ++i;
    }
    if (i < format.size() && (format[i] == '*' || (format[i] >= '0' && format[i] <= '9'))) {
      if (!ReadCount(format, i, args, next, wanted.width)) Fail(format);
    }
    if (i < format.size() && format[i] == '.') {
      ++i;
      if (!ReadCount(format, i, args, next, wanted.precision)) Fail(format);
    }
    if (i >= format.size()) Fail(format);
    wanted.type = format[i++];
    if (next >= args.size()) Fail(format);
    std::string text = FormatOne(format, wanted, *args[next++]);
    std::size_t len = utf8::Length(text);
    if (wanted.width > 0 && len < static_cast<std::size_t>(wanted.width)) {
      std::string pad(static_cast<std::size_t>(wanted.width) - len, ' ');
      text = wanted.leftAlign ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}

}  // namespace kelm
