#pragma once
// Secrets of one installation (mail and backup-zip passwords): sealed with a
// per-installation key kept in a private key file beside the settings file,
// so the settings file never holds them in clear. Secrets are never logged.
#include <string>
#include <string_view>

namespace kelm {

// The key file beside the settings file: $XDG_CONFIG_HOME/kelm/secret.key.
std::string DefaultSecretKeyFilePath();

class SecretStore {
 public:
  // The key file is created (mode 0600) by the first Seal; an existing one
  // that others may read or that is damaged is refused with a run-time error.
  explicit SecretStore(std::string keyFilePath);

  const std::string& Path() const { return path_; }
  bool KeyFileExists() const;
  // Raises the run-time error that says the key file is missing and what it
  // protects.
  [[noreturn]] void RaiseMissingKeyFile() const;
  // Drops the key read or made, so the next use reads the file again (after
  // a key file made for nothing was removed).
  void ForgetKey() const { key_.clear(); }

  // The sealed text to store: a marker, then base64 of nonce and cipher text.
  std::string Seal(std::string_view secret) const;
  // The secret back; a damaged or forged sealed text raises a run-time error.
  // A missing key file is never replaced here: a new key could not open what
  // the lost one sealed.
  std::string Open(std::string_view sealed) const;
  // Whether a stored text is sealed (older installations stored it in clear).
  static bool IsSealed(std::string_view stored);

 private:
  void LoadKey(bool createWhenMissing) const;
  std::string path_;
  mutable std::string key_;  // loaded or created on first use
};

}  // namespace kelm
