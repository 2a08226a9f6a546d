#include "data/serial_id.h"

#include <cstring>
#include <ostream>

#include "data/company_context.h"
#include "foundation/format.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

// Blanks and control characters at both ends.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// Every occurrence removed in one pass from left to right.
void RemoveAll(std::string& text, std::string_view searched) {
  if (searched.empty()) return;
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(searched, from)) != std::string::npos; from = at + searched.size())
    out.append(text, from, at - from);
  out.append(text, from);
  text = std::move(out);
}

void RemoveChars(std::string& text, std::string_view chars) {
  std::erase_if(text, [&](char c) { return chars.find(c) != std::string_view::npos; });
}

void Trim(std::string& text) {
  const std::string_view t = Trimmed(text);
  if (t.size() != text.size()) text = std::string(t);
}

}  // namespace

// ==== The value ==========================================================================

TSerialID::TSerialID(std::string_view text) {
  const std::string_view kept = utf8::Left(text, MaxChars);
  std::memcpy(bytes_, kept.data(), kept.size());
  size_ = static_cast<uint8_t>(kept.size());
}

std::ostream& operator<<(std::ostream& out, const TSerialID& id) { return out << id.view(); }

// ==== Arithmetic ==========================================================================

TSerialID BuildSerialID(int32_t number, std::string_view branch, bool useBranch) {
  if (number < 0) throw TpExceptionProgram(Format("BuildSerialID: negative number %d", {number}));
  std::string_view code = NoBranchCode;
  if (useBranch) {
    code = utf8::Left(branch, 2);
    if (utf8::Length(code) < 2)
      throw TpExceptionProgram(Format("BuildSerialID: branch [%s] shorter than two characters", {branch}));
  }
  TSerialID id;
  std::memcpy(id.bytes_, code.data(), code.size());
  char* digits = id.bytes_ + code.size();
  // Six digits hold every non-negative 32-bit number.
  for (int i = 5; i >= 0; --i) {
    digits[i] = kDigits[number % 36];
    number /= 36;
  }
  id.size_ = static_cast<uint8_t>(code.size() + 6);
  return id;
}

TSerialID FirstSerialID() { return BuildSerialID(FirstSerialNumber, {}, false); }

TSerialID FirstSerialID(const CompanyContext& company, std::string_view branch) {
  return BuildSerialID(FirstSerialNumber, company.ValidateBranchCode(branch), true);
}

TSerialID NextSerialID(std::string_view serialID, int32_t step, bool useBranch) {
  if (step == 0) step = DefaultSerialStep;
  int32_t number = 0;
  if (__builtin_add_overflow(SerialOfSerialID(serialID), step, &number))
    throw ESerialIDOverflow(Format("Serial-ID [%s] + %d: integer overflow", {serialID, step}));
  // A negative step (a period's opening voucher sorts before its day) stops at the first number.
  if (number < 0)
    throw ESerialIDOverflow(Format("Serial-ID [%s] - %d: below the first serial ID", {serialID, -step}));
  return BuildSerialID(number, useBranch ? utf8::Left(serialID, 2) : NoBranchCode, useBranch);
}

std::string BranchOfSerialID(std::string_view serialID) { return std::string(utf8::Left(serialID, 2)); }

int32_t SerialOfSerialID(std::string_view serialID) {
  // Characters 3-8; a well-formed serial ID is plain ASCII.
  const std::string_view digits =
      serialID.size() == 8 ? serialID.substr(2) : utf8::Substr(serialID, 2, 6);
  if (digits.size() < 6) throw TpExceptionRuntime(Format("Serial-ID [%s] invalid char", {serialID}));
  int32_t result = 0;
  for (const char c : digits.substr(0, 6)) {
    const int value = DigitValue(c);
    if (value < 0) throw TpExceptionRuntime(Format("Serial-ID [%s] invalid char", {serialID}));
    if (__builtin_mul_overflow(result, 36, &result) || __builtin_add_overflow(result, value, &result))
      throw ESerialIDOverflow(Format("Serial-ID [%s] integer overflow", {serialID}));
  }
  return result;
}

bool IsValidSerialID(std::string_view serialID) {
  if (serialID.size() != 8) return false;
  for (const char c : serialID)
    if (DigitValue(c) < 0) return false;
  return true;
}

// ==== Import lines ==========================================================================

std::string ExtractSerialIDFromXMLImportFile(std::string_view line, std::string_view fieldName,
                                             std::string_view removeFirst) {
  std::string s(line);
  RemoveAll(s, removeFirst);
  Trim(s);
  RemoveChars(s, "\"<=>");
  RemoveAll(s, fieldName);
  RemoveAll(s, "RECORD");
  Trim(s);
  return s;
}

std::string ExtractCodeIDFromXMLImportFile(std::string_view line, std::string_view tagName,
                                           std::string_view removeFirst) {
  std::string s(line);
  RemoveAll(s, removeFirst);
  Trim(s);
  RemoveAll(s, "</");
  // The quotes around the value stay for now, so that the ones inside it survive.
  RemoveChars(s, "<=>");
  if (tagName != "CODE") {
    RemoveAll(s, tagName);
    RemoveAll(s, "RECORD");
  } else {
    RemoveAll(s, "RECORD CODE");
  }
  Trim(s);
  if (!s.empty() && s.front() == '"') {
    s.erase(0, 1);
    if (!s.empty() && s.back() == '"') s.pop_back();
  }
  return s;
}

}  // namespace kelm
