#pragma once
// Operator passwords: the rules a new password must meet, and the stored
// form. A stored password is a salted PBKDF2-HMAC-SHA-256 derivation that
// cannot be turned back into the password; values written by earlier
// versions (the reversible string cipher) are still accepted so that their
// owners can log in once and have them rewritten.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelm {

class TpTableOwner;

// The iteration count written into new stored forms.
inline constexpr int kPasswordIterations = 210000;
// Stored forms with fewer iterations than this are refused as damaged.
inline constexpr int kPasswordMinIterations = 100000;
// The tag that starts every stored form of this version.
inline constexpr std::string_view kPasswordTag = "$pbkdf2-sha256$";

// PBKDF2 (RFC 8018) with HMAC-SHA-256: `length` bytes derived from the password and salt.
std::string Pbkdf2HmacSha256(std::string_view password, std::string_view salt, int iterations, std::size_t length);

// The stored form of a password: "$pbkdf2-sha256$<iterations>$<salt>$<key>",
// a fresh random 16-byte salt and a 32-byte key, both in Base64.
std::string HashOperatorPassword(std::string_view password);

enum class TPasswordCheck {
  Refused,
  Accepted,
  // Accepted against a value of an earlier version: the caller rewrites it
  // with HashOperatorPassword.
  AcceptedLegacy,
};
// Derives the key again with the stored salt and count and compares in
// constant time. A value without the tag is deciphered with the
// installation's string cipher and compared; a damaged value is refused.
TPasswordCheck CheckOperatorPassword(std::string_view password, std::string_view stored);
inline bool VerifyOperatorPassword(std::string_view password, std::string_view stored) {
  return CheckOperatorPassword(password, stored) != TPasswordCheck::Refused;
}
// Whether a stored value is of the current form.
bool IsHashedPasswordForm(std::string_view stored);

// The global password rules; a rule switched off counts as met.
struct TPasswordRules {
  bool AtLeastOneNum = false;
  bool AtLeastOneAlpha = false;
  bool SetMinLength = false;
  int MinLength = 1;
  bool AtLeastOneUpperAlpha = false;
  bool AtLeastOneSign = false;
};
// The rules as the global settings hold them (`owner` gives the system of
// tables; none: the current one).
TPasswordRules ReadPasswordRules(TpTableOwner* owner = nullptr);

// True when every rule is met. `message` always starts with the header line
// and lists each rule not met, one line each.
bool IsPasswordValid(std::string_view password, const TPasswordRules& rules, std::string& message);

}  // namespace kelm
