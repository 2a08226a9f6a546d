#include "app/core/operator_password.h"

#include <sodium.h>

#include <charconv>
#include <cstring>
#include <vector>

#include "app/core/system_options.h"
#include "foundation/char_types.h"
#include "foundation/cipher.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/utf8.h"

namespace kelm {

namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;
constexpr int kMaxIterations = 10000000;  // beyond it a stored value is taken as damaged

void StartSodium() {
  if (sodium_init() < 0) throw TpExceptionRuntime("The encryption library could not be started.");
}

std::string ToBase64(const std::string& bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(std::strlen(out.c_str()));
  return out;
}

bool FromBase64(std::string_view text, std::string& bytes) {
  bytes.assign(text.size(), '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                        nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return false;
  bytes.resize(length);
  return true;
}

// Equal texts in time that depends on their lengths only.
bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size() || a.empty()) return a.size() == b.size() && a.empty();
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The parts of a stored form; false when it is not one.
bool ParseStored(std::string_view stored, int& iterations, std::string& salt, std::string& key) {
  if (!stored.starts_with(kPasswordTag)) return false;
  std::string_view rest = stored.substr(kPasswordTag.size());
  const std::size_t d1 = rest.find('$');
  if (d1 == std::string_view::npos) return false;
  const std::size_t d2 = rest.find('$', d1 + 1);
  if (d2 == std::string_view::npos) return false;
  const std::string_view count = rest.substr(0, d1);
  const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), iterations);
  if (ec != std::errc() || end != count.data() + count.size()) return false;
  if (iterations < kPasswordMinIterations || iterations > kMaxIterations) return false;
  return FromBase64(rest.substr(d1 + 1, d2 - d1 - 1), salt) && salt.size() == kSaltBytes &&
         FromBase64(rest.substr(d2 + 1), key) && key.size() == kKeyBytes;
}

}  // namespace

std::string Pbkdf2HmacSha256(std::string_view password, std::string_view salt, int iterations, std::size_t length) {
  if (iterations < 1) throw TpExceptionProgram("Pbkdf2HmacSha256: iteration count below 1");
  StartSodium();
  // The keyed state is made once and copied for every round.
  crypto_auth_hmacsha256_state keyed;
  crypto_auth_hmacsha256_init(&keyed, reinterpret_cast<const unsigned char*>(password.data()), password.size());
  std::string out;
  out.reserve(length);
  unsigned char u[crypto_auth_hmacsha256_BYTES];
  unsigned char t[crypto_auth_hmacsha256_BYTES];
  for (uint32_t block = 1; out.size() < length; ++block) {
    const unsigned char index[4] = {static_cast<unsigned char>(block >> 24), static_cast<unsigned char>(block >> 16),
                                    static_cast<unsigned char>(block >> 8), static_cast<unsigned char>(block)};
    crypto_auth_hmacsha256_state state = keyed;
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(salt.data()), salt.size());
    crypto_auth_hmacsha256_update(&state, index, sizeof index);
    crypto_auth_hmacsha256_final(&state, u);
    std::memcpy(t, u, sizeof t);
    for (int round = 1; round < iterations; ++round) {
      state = keyed;
      crypto_auth_hmacsha256_update(&state, u, sizeof u);
      crypto_auth_hmacsha256_final(&state, u);
      for (std::size_t i = 0; i < sizeof t; ++i) t[i] ^= u[i];
    }
    const std::size_t take = std::min(sizeof t, length - out.size());
    out.append(reinterpret_cast<const char*>(t), take);
  }
  sodium_memzero(u, sizeof u);
  sodium_memzero(t, sizeof t);
  sodium_memzero(&keyed, sizeof keyed);
  return out;
}

std::string HashOperatorPassword(std::string_view password) {
  StartSodium();
  std::string salt(kSaltBytes, '\0');
  randombytes_buf(salt.data(), salt.size());
  const std::string key = Pbkdf2HmacSha256(password, salt, kPasswordIterations, kKeyBytes);
  return std::string(kPasswordTag) + std::to_string(kPasswordIterations) + "$" + ToBase64(salt) + "$" + ToBase64(key);
}

bool IsHashedPasswordForm(std::string_view stored) { return stored.starts_with(kPasswordTag); }

TPasswordCheck CheckOperatorPassword(std::string_view password, std::string_view stored) {
  if (IsHashedPasswordForm(stored)) {
    int iterations = 0;
    std::string salt, key;
    if (!ParseStored(stored, iterations, salt, key)) return TPasswordCheck::Refused;
    const std::string derived = Pbkdf2HmacSha256(password, salt, iterations, kKeyBytes);
    return SameBytes(derived, key) ? TPasswordCheck::Accepted : TPasswordCheck::Refused;
  }
  // An earlier version's value: enciphered code page 1256 bytes.
  if (stored.empty()) return TPasswordCheck::Refused;
  std::string plain;
  try {
    plain = Cp1256ToUtf8(DecryptStr(stored));
  } catch (const TpExceptionGeneral&) {
    return TPasswordCheck::Refused;
  }
  const bool same = SameBytes(plain, password);
  sodium_memzero(plain.data(), plain.size());
  return same ? TPasswordCheck::AcceptedLegacy : TPasswordCheck::Refused;
}

TPasswordRules ReadPasswordRules(TpTableOwner* owner) {
  TPasswordRules rules;
  rules.AtLeastOneNum = GetAtLeastOneNum(owner);
  rules.AtLeastOneAlpha = GetAtLeastOneAlpha(owner);
  rules.SetMinLength = GetSetMinLength(owner);
  rules.MinLength = GetMinLength(owner);
  rules.AtLeastOneUpperAlpha = GetAtLeastOneUpperaAlpha(owner);
  rules.AtLeastOneSign = GetAtLeastOneSign(owner);
  return rules;
}

bool IsPasswordValid(std::string_view password, const TPasswordRules& rules, std::string& message) {
  bool hasDigit = false, hasLetter = false, hasUpper = false, hasSign = false;
  std::size_t length = 0;
  for (std::size_t pos = 0; pos < password.size();) {
    const char32_t c = utf8::Next(password, pos);
    if (c >= U'0' && c <= U'9') hasDigit = true;
    if (IsLetterChar(c)) hasLetter = true;
    if (IsUpperCaseChar(c)) hasUpper = true;
    // A sign counts anywhere but in the first position.
    if (length > 0 && c < 0x80 && std::string_view("\"$&-./:[]").find(static_cast<char>(c)) != std::string_view::npos)
      hasSign = true;
    ++length;
  }
  const bool numOk = !rules.AtLeastOneNum || hasDigit;
  const bool alphaOk = !rules.AtLeastOneAlpha || hasLetter;
  const bool lengthOk = !rules.SetMinLength || static_cast<int64_t>(length) >= rules.MinLength;
  const bool upperOk = !rules.AtLeastOneUpperAlpha || hasUpper;
  const bool signOk = !rules.AtLeastOneSign || hasSign;

  message = "   password should:\r\n";
  if (!numOk) message += " * include at least one numeric character\r\n";
  if (!alphaOk) message += " * include at least one alpha character \r\n";
  if (!lengthOk) message += Format(" * abide by minimum length of %d characters\r\n", {rules.MinLength});
  if (!upperOk) message += " * include at least one upper case alpha character\r\n";
  if (!signOk) message += " * include at least one of the following signs: [ - \" ] . / $ & :   (not the first character)";
  return numOk && alphaOk && lengthOk && upperOk && signOk;
}

}  // namespace kelm
