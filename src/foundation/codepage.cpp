#include "foundation/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {
namespace {

// One iconv descriptor per direction and thread: opening one costs far more
// than a short conversion, and a descriptor must not be shared between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw TpExceptionRuntime(
          Format("The system cannot convert from %s to %s: %s", {from, to, std::strerror(errno)}));
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `in` into `out` (sized by the caller for the worst case).
  // Returns 0 when done, else errno with `consumed` at the failing input byte.
  int Convert(std::string_view in, std::string& out, std::size_t& consumed) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    std::size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
    int err = r == static_cast<std::size_t>(-1) ? errno : 0;
    consumed = in.size() - inLeft;
    out.resize(out.size() - outLeft);
    return err;
  }

 private:
  iconv_t cd_;
};

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The well-formed UTF-8 character at `pos`, or nothing (0) when the bytes
// there are not one: overlong forms, surrogates and values past U+10FFFF are
// not characters.
std::size_t WellFormedCharAt(std::string_view s, std::size_t pos, char32_t& cp) {
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
  unsigned char lead = b(0);
  std::size_t n = lead < 0x80             ? 1
                  : (lead & 0xE0) == 0xC0 ? 2
                  : (lead & 0xF0) == 0xE0 ? 3
                  : (lead & 0xF8) == 0xF0 ? 4
                                          : 0;
  if (n == 0 || pos + n > s.size()) return 0;
  cp = n == 1 ? lead : n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (std::size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

[[noreturn]] void RaiseUnconvertible(std::string_view text, std::size_t pos) {
  char32_t cp = 0;
  std::size_t n = WellFormedCharAt(text, pos, cp);
  if (n == 0)
    throw TpExceptionRuntime(
        Format("The text is not valid UTF-8 at byte %d", {static_cast<unsigned long long>(pos + 1)}));
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
  throw TpExceptionRuntime(Format("The character \"%s\" (%s) has no form in the Arabic code page 1256",
                                  {text.substr(pos, n), code}));
}

}  // namespace

std::string Cp1256ToUtf8(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  thread_local Converter converter("UTF-8", "CP1256");
  std::string out(text.size() * 3, '\0');  // every character of the code page is in the BMP
  std::size_t consumed = 0;
  if (converter.Convert(text, out, consumed) != 0)
    throw TpExceptionRuntime(Format("The byte %d has no character in the Arabic code page 1256",
                                    {static_cast<unsigned>(static_cast<unsigned char>(text[consumed]))}));
  return out;
}

std::string Utf8ToCp1256(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  thread_local Converter converter("CP1256", "UTF-8");
  std::string out(text.size(), '\0');  // one byte per character at most
  std::size_t consumed = 0;
  if (converter.Convert(text, out, consumed) != 0) RaiseUnconvertible(text, consumed);
  return out;
}

bool HasCp1256Form(char32_t character) {
  if (character < 0x80) return true;
  // The characters of the upper half, read once from the converter itself.
  static const std::array<char32_t, 128> upperHalf = [] {
    std::array<char32_t, 128> characters{};
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const std::string utf8 = Cp1256ToUtf8(std::string(1, static_cast<char>(0x80 + i)));
      std::size_t pos = 0;
      char32_t cp = 0;
      WellFormedCharAt(utf8, pos, cp);
      characters[i] = cp;
    }
    std::sort(characters.begin(), characters.end());
    return characters;
  }();
  return std::binary_search(upperHalf.begin(), upperHalf.end(), character);
}

}  // namespace kelm
