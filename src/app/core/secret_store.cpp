#include "app/core/secret_store.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/core/settings_file.h"
#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {

namespace {

constexpr std::string_view kSealMarker = "sealed1:";

void InitSodium() {
  if (sodium_init() < 0) throw TpExceptionRuntime("The encryption library could not be started.");
}

[[noreturn]] void KeyFileError(const std::string& path, const std::string& why) {
  throw TpExceptionRuntime("The secret key file \"" + path + "\" " + why);
}

}  // namespace

std::string DefaultSecretKeyFilePath() {
  return (std::filesystem::path(DefaultSettingsFilePath()).parent_path() / "secret.key").string();
}

SecretStore::SecretStore(std::string keyFilePath) : path_(std::move(keyFilePath)) {
  // A key made by a program that stopped before it took its name: a stray
  // copy of key material. A young one may be another instance's at work.
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path temp = path_ + ".tmp";
  const auto written = fs::last_write_time(temp, ec);
  if (!ec && written < fs::file_time_type::clock::now() - std::chrono::minutes(kStaleSettingsTemporaryMinutes))
    fs::remove(temp, ec);
}

bool SecretStore::IsSealed(std::string_view stored) { return stored.substr(0, kSealMarker.size()) == kSealMarker; }

bool SecretStore::KeyFileExists() const {
  struct stat st {};
  return ::lstat(path_.c_str(), &st) == 0;
}

void SecretStore::RaiseMissingKeyFile() const {
  throw TpExceptionRuntime(
      Format("The secret key file \"%s\" is missing. It protects the cipher key of the company files and the "
             "stored passwords (backup archives, e-mail); without it they cannot be read, and a new key would not "
             "open them. Restore the key file from a backup of this installation's settings.",
             {path_}));
}

void SecretStore::LoadKey(bool createWhenMissing) const {
  if (!key_.empty()) return;
  InitSodium();
  std::string key(crypto_secretbox_KEYBYTES, '\0');
  int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && !createWhenMissing) RaiseMissingKeyFile();
  if (fd < 0 && errno == ENOENT) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    randombytes_buf(key.data(), key.size());
    std::string temp = path_ + ".tmp";
    ::unlink(temp.c_str());
    int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) KeyFileError(path_, std::string("cannot be created: ") + std::strerror(errno));
    bool ok = ::write(out, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(out) == 0;
    ok = ::close(out) == 0 && ok;
    // link() fails when another process created the key first: use theirs.
    if (!ok || (::link(temp.c_str(), path_.c_str()) != 0 && errno != EEXIST)) {
      ::unlink(temp.c_str());
      KeyFileError(path_, "cannot be written.");
    }
    ::unlink(temp.c_str());
    fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0) KeyFileError(path_, std::string("cannot be opened: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    KeyFileError(path_, "is not a regular file.");
  }
  if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    ::close(fd);
    KeyFileError(path_, "may be read by other users; it must belong to you and have mode 0600.");
  }
  ssize_t n = ::read(fd, key.data(), key.size());
  char extra;
  ssize_t more = ::read(fd, &extra, 1);
  ::close(fd);
  if (n != static_cast<ssize_t>(key.size()) || more != 0) KeyFileError(path_, "is damaged.");
  key_ = std::move(key);
}

std::string SecretStore::Seal(std::string_view secret) const {
  LoadKey(true);
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size());
  unsigned char* nonce = box.data();
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(secret.data()),
                        secret.size(), nonce, reinterpret_cast<const unsigned char*>(key_.data()));
  std::string text(sodium_base64_encoded_len(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
  text.resize(std::strlen(text.c_str()));
  return std::string(kSealMarker) + text;
}

std::string SecretStore::Open(std::string_view sealed) const {
  const std::string damaged = "A stored password is damaged and cannot be read; enter it again.";
  if (!IsSealed(sealed)) throw TpExceptionRuntime(damaged);
  LoadKey(false);
  std::string_view b64 = sealed.substr(kSealMarker.size());
  std::vector<unsigned char> box(b64.size());
  size_t len = 0;
  if (sodium_base642bin(box.data(), box.size(), b64.data(), b64.size(), nullptr, &len, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      len < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    throw TpExceptionRuntime(damaged);
  std::string plain(len - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box.data() + crypto_secretbox_NONCEBYTES,
                                 len - crypto_secretbox_NONCEBYTES, box.data(),
                                 reinterpret_cast<const unsigned char*>(key_.data())) != 0)
    throw TpExceptionRuntime(damaged);
  return plain;
}

}  // namespace kelm
