#include "foundation/cipher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/application_services.h"
#include "foundation/codepage.h"
#include "foundation/format.h"

namespace kelm {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

std::uint32_t RandomWord() {
  thread_local std::random_device device;
  return device();
}

std::uint8_t RandomSeed() { return static_cast<std::uint8_t>(RandomWord() & 0xFF); }

void CheckStrKey(std::string_view key) {
  if (key.empty()) throw EncryptError("encryption key empty");
}

void CheckRecordKey(std::string_view key) {
  if (key.empty()) throw EncryptError("Encryption Key Empty");
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int HexPair(std::string_view x, std::size_t pos) {
  int hi = HexValue(x[pos]), lo = HexValue(x[pos + 1]);
  if (hi < 0 || lo < 0) throw EncryptError("The enciphered text is not hexadecimal");
  return hi * 16 + lo;
}

void AppendHex(std::string& out, unsigned value) {
  out += kHexDigits[value >> 4];
  out += kHexDigits[value & 0x0F];
}

std::string DecipherStr(std::string_view x, std::string_view key) {
  CheckStrKey(key);
  if (x.size() < 2 || x.size() % 2 != 0) throw EncryptError("The enciphered text has a wrong length");
  std::string out;
  out.reserve(x.size() / 2 - 1);
  int s = HexPair(x, 0);
  std::size_t p = 0;
  for (std::size_t pos = 2; pos < x.size(); pos += 2) {
    int b = HexPair(x, pos);
    int c = b ^ static_cast<unsigned char>(key[p]);
    out += static_cast<char>(c < s ? c - s + 255 : c - s);
    s = b;
    if (++p == key.size()) p = 0;
  }
  return out;
}

void CheckRecordSizes(std::span<const std::byte> in, std::span<std::byte> out, bool decipher) {
  bool fits = decipher ? in.size() == out.size() + 1 : out.size() == in.size() + 1;
  if (!fits)
    throw TpExceptionProgram(
        "EncryptEnginePtr: the output must be one byte longer (enciphering) or shorter (deciphering) than "
        "the input");
}

void DecipherRecord(std::span<const std::byte> in, std::span<std::byte> out, std::string_view key) {
  unsigned r = std::to_integer<unsigned>(in[0]);
  std::size_t p = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned e = std::to_integer<unsigned>(in[i + 1]);
    unsigned d = e ^ static_cast<unsigned char>(key[p]);
    out[i] = static_cast<std::byte>((d - r) & 0xFF);  // d - r, plus 256 when d < r
    r = e;
    if (++p == key.size()) p = 0;
  }
}

// The installation key in the single-byte form the stored values were made with.
std::string InstallationKey() {
  std::string key = AppServices().CipherKey();
  try {
    return Utf8ToCp1256(key);
  } catch (const TpExceptionRuntime&) {
    // The message would show a character of the key: it stays secret.
    throw EncryptError("The encryption key has a character with no form in the Arabic code page 1256");
  }
}

[[noreturn]] void RaiseFileError(const char* action, const std::string& fileName, int err) {
  throw EncryptError(
      Format("Cannot %s file %s: %s", {action, fileName, std::system_category().message(err)}));
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool WriteAll(int fd, std::span<const std::byte> data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data = data.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads up to data.size() bytes; the count read, or -1.
ssize_t ReadUpTo(int fd, std::span<std::byte> data) {
  std::size_t total = 0;
  while (total < data.size()) {
    ssize_t n = ::read(fd, data.data() + total, data.size() - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(total);
}

// Writes `data` to a new file beside `fileName` and renames it over it. A new
// file is private to its owner: the record files are nobody else's business.
void ReplaceFile(const std::string& fileName, std::span<const std::byte> data) {
  std::string tempName;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".~%08x", static_cast<unsigned>(RandomWord()));
    tempName = fileName + suffix;
    fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && (errno != EEXIST || attempt == 10)) RaiseFileError("write", fileName, errno);
  }
  FileDescriptor file(fd);
  auto fail = [&](int err) {
    ::unlink(tempName.c_str());
    RaiseFileError("write", fileName, err);
  };
  struct stat old;
  if (::stat(fileName.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
    fail(errno);
  if (!WriteAll(fd, data) || ::fsync(fd) != 0) fail(errno);
  if (::close(file.release()) != 0) fail(errno);
  if (::rename(tempName.c_str(), fileName.c_str()) != 0) fail(errno);
  // Make the rename itself durable; the file is already in place, so a
  // failure here is not reported.
  std::string::size_type slash = fileName.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : fileName.substr(0, slash);
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

std::string EncryptEngineStrSeeded(std::string_view text, std::string_view key, std::uint8_t seed) {
  CheckStrKey(key);
  // Codes are reduced modulo 255: the byte 255 would come back as 0.
  if (text.find('\xFF') != std::string_view::npos)
    throw EncryptError("The text cannot be enciphered: it holds the byte 255");
  std::string out;
  out.reserve(EncryptedLength(text.size()));
  unsigned s = seed;
  AppendHex(out, s);
  std::size_t p = 0;
  for (char c : text) {
    s = ((s + static_cast<unsigned char>(c)) % 255) ^ static_cast<unsigned char>(key[p]);
    AppendHex(out, s);
    if (++p == key.size()) p = 0;
  }
  return out;
}

std::string EncryptEngineStr(std::string_view text, std::string_view key, bool decipher) {
  if (decipher) return DecipherStr(text, key);
  CheckStrKey(key);
  return EncryptEngineStrSeeded(text, key, RandomSeed());
}

std::string EncryptStr(std::string_view text) { return EncryptEngineStr(text, InstallationKey(), false); }

std::string DecryptStr(std::string_view cipherText) {
  if (cipherText.empty()) return {};
  return EncryptEngineStr(cipherText, InstallationKey(), true);
}

void EncryptEnginePtrSeeded(std::span<const std::byte> in, std::span<std::byte> out, std::string_view key,
                            std::uint8_t seed) {
  CheckRecordKey(key);
  CheckRecordSizes(in, out, false);
  unsigned r = seed;
  out[0] = static_cast<std::byte>(r);
  std::size_t p = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    r = ((std::to_integer<unsigned>(in[i]) + r) & 0xFF) ^ static_cast<unsigned char>(key[p]);
    out[i + 1] = static_cast<std::byte>(r);
    if (++p == key.size()) p = 0;
  }
}

void EncryptEnginePtr(std::span<const std::byte> in, std::span<std::byte> out, std::string_view key,
                      bool decipher) {
  CheckRecordKey(key);
  CheckRecordSizes(in, out, decipher);
  if (decipher)
    DecipherRecord(in, out, key);
  else
    EncryptEnginePtrSeeded(in, out, key, RandomSeed());
}

void EncryptAndWrite(std::span<const std::byte> record, const std::string& fileName) {
  std::vector<std::byte> enciphered(record.size() + 1);
  EncryptEnginePtr(record, enciphered, InstallationKey(), false);
  ReplaceFile(fileName, enciphered);
}

EncryptStatus ReadAndDecrypt(std::span<std::byte> record, const std::string& fileName) {
  FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return EncryptStatus::NoFile;
    RaiseFileError("read", fileName, errno);
  }
  struct stat info;
  if (::fstat(file.get(), &info) != 0) RaiseFileError("read", fileName, errno);
  if (!S_ISREG(info.st_mode)) return EncryptStatus::NoFile;
  const std::size_t expected = record.size() + 1;
  if (static_cast<std::uint64_t>(info.st_size) != expected) return EncryptStatus::WrongFileSize;
  // One byte more than expected shows a file that grew since fstat.
  std::vector<std::byte> enciphered(expected + 1);
  ssize_t n = ReadUpTo(file.get(), enciphered);
  if (n < 0) RaiseFileError("read", fileName, errno);
  if (static_cast<std::size_t>(n) != expected) return EncryptStatus::WrongFileSize;
  enciphered.pop_back();
  std::vector<std::byte> plain(record.size());
  EncryptEnginePtr(enciphered, plain, InstallationKey(), true);
  std::copy(plain.begin(), plain.end(), record.begin());
  return EncryptStatus::Done;
}

}  // namespace kelm
