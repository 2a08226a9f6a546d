#include "accounting/auxiliary/auxiliary_names.h"

#include "foundation/string_lists.h"
#include "foundation/strings.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

constexpr std::string_view kSeparator = " / ";
constexpr std::size_t kSmarterWidth = 53;
constexpr std::size_t kPartWidth = 25;
constexpr std::size_t kBothParts = kSmarterWidth - kSeparator.size();

std::string Joined(std::string_view first, std::string_view second) {
  return std::string(first) + std::string(kSeparator) + std::string(second);
}

}  // namespace

std::string AuxSmartName(std::string_view adminName, std::string_view name) {
  if (UpperStr(name).find(UpperStr(adminName)) != std::string::npos) return std::string(name);
  return StrSmartConcatenateWithSeparator(adminName, name, kSeparator);
}

std::string AuxSmarterName(std::string_view adminName, std::string_view name, std::string_view smartName) {
  if (utf8::Length(smartName) <= kSmarterWidth) return std::string(smartName);
  const std::size_t a = utf8::Length(adminName);
  const std::size_t n = utf8::Length(name);
  if (a > kPartWidth && n > kPartWidth) return Joined(utf8::Left(adminName, kPartWidth), utf8::Left(name, kPartWidth));
  if (a > kPartWidth) return Joined(utf8::Left(adminName, kBothParts - n), name);
  if (n > kPartWidth) return Joined(adminName, utf8::Left(name, kBothParts - a));
  return AuxSmartName(adminName, name);
}

}  // namespace kelm
