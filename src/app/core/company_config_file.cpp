#include "app/core/company_config_file.h"

#include <sys/stat.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include "foundation/cipher.h"
#include "foundation/codepage.h"
#include "foundation/date_range.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

constexpr std::size_t kOptionBytes = 13;

// Offsets of the fields in the current and the earlier layout.
struct Layout {
  std::size_t name, address, phone, options;
};
constexpr Layout kCurrent{0, 51, 182, 327};
constexpr Layout kOld{18, 69, 200, 346};

// The reserved fields of the current layout. Nothing reads them, so each
// holds what a sound file holds there: a flag 0 or 1, a date 0 or inside the
// system's range, a text no longer than its field.
constexpr std::size_t kFlagOffsets[] = {325, 326, 395, 459, 523, 587};
constexpr std::size_t kDateOffsets[] = {396, 460, 524, 588};
constexpr std::size_t kReservedTextOffsets[] = {344, 408, 472, 536};
constexpr std::size_t kReservedTextMax = 50;

// The first reserved integer holds a CRC-32 of the record (taken with that
// field zero), so that a damaged byte anywhere, even inside a name, is seen.
// Files of earlier installations hold zero there and are checked by their
// fields alone.
constexpr std::size_t kCheckOffset = 313;

std::uint32_t Crc32(std::span<const std::byte> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::byte b : bytes) {
    crc ^= std::to_integer<std::uint32_t>(b);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::uint32_t RecordCheck(std::span<const std::byte> rec) {
  std::array<std::byte, kCompanyRecordSize> copy{};
  std::memcpy(copy.data(), rec.data(), kCompanyRecordSize);
  std::memset(copy.data() + kCheckOffset, 0, 4);
  return Crc32(copy);
}

std::uint32_t GetUint32(std::span<const std::byte> rec, std::size_t offset) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= std::to_integer<std::uint32_t>(rec[offset + i]) << (8 * i);
  return v;
}

void PutUint32(std::span<std::byte> rec, std::size_t offset, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) rec[offset + i] = static_cast<std::byte>((v >> (8 * i)) & 0xFF);
}

// A text field holds its length, at most `max`, and no control character
// other than tab and line ends.
bool TextFieldSound(std::span<const std::byte> rec, std::size_t offset, std::size_t max) {
  const std::size_t len = std::to_integer<std::size_t>(rec[offset]);
  if (len > max) return false;
  for (std::size_t i = 0; i < len; ++i) {
    const auto c = std::to_integer<unsigned>(rec[offset + 1 + i]);
    if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) return false;
  }
  return true;
}

bool DateFieldSound(std::span<const std::byte> rec, std::size_t offset) {
  std::array<std::byte, 8> raw{};
  std::memcpy(raw.data(), rec.data() + offset, 8);
  static_assert(std::endian::native == std::endian::little, "the file holds little-endian dates");
  const double day = std::bit_cast<double>(raw);
  if (day == 0) return true;
  return std::isfinite(day) && day >= kSystemMinDate && day < kSystemMaxDate + 1;
}

bool CommonFieldsSound(std::span<const std::byte> rec, const Layout& at) {
  return TextFieldSound(rec, at.name, kCompanyNameMax) && TextFieldSound(rec, at.address, kCompanyAddressMax) &&
         TextFieldSound(rec, at.phone, kCompanyPhoneMax);
}

// Deciphering with another installation's key, or a damaged file, gives
// bytes that fail these checks (almost surely, and always for a file this
// program wrote, through its check sum).
bool CurrentRecordSound(std::span<const std::byte> rec) {
  if (!CommonFieldsSound(rec, kCurrent)) return false;
  for (std::size_t at : kFlagOffsets)
    if (std::to_integer<unsigned>(rec[at]) > 1) return false;
  for (std::size_t at : kDateOffsets)
    if (!DateFieldSound(rec, at)) return false;
  for (std::size_t at : kReservedTextOffsets)
    if (!TextFieldSound(rec, at, kReservedTextMax)) return false;
  const std::uint32_t check = GetUint32(rec, kCheckOffset);
  return check == 0 || check == RecordCheck(rec);
}

std::string RefusedMessage(const std::string& fileName) {
  return XFormat(
      "Company: \"%s\", the company-configuration file is damaged or was written by another installation (with "
      "another cipher key); it is left as it is. Restore the company, or this installation's settings, from a backup",
      {fileName});
}

// Length-prefixed single-byte text: one length byte, then `max` bytes.
std::string GetText(std::span<const std::byte> rec, std::size_t offset, std::size_t max) {
  std::size_t len = static_cast<std::size_t>(rec[offset]);
  if (len > max) len = max;  // a damaged length byte must not reach past the field
  std::string bytes(reinterpret_cast<const char*>(rec.data() + offset + 1), len);
  return Cp1256ToUtf8(bytes);
}

void PutText(std::span<std::byte> rec, std::size_t offset, std::size_t max, const std::string& text) {
  std::string bytes = Utf8ToCp1256(text);
  if (bytes.size() > max) bytes.resize(max);
  rec[offset] = static_cast<std::byte>(bytes.size());
  std::memcpy(rec.data() + offset + 1, bytes.data(), bytes.size());
}

TUserOptionSet GetOptions(std::span<const std::byte> rec, std::size_t offset) {
  TUserOptionSet set;
  for (int o = 0; o <= kMaxUserOption; ++o) {
    auto byte = static_cast<unsigned>(rec[offset + static_cast<std::size_t>(o / 8)]);
    if (byte & (1u << (o % 8))) set.Include(o);
  }
  return set;
}

void PutOptions(std::span<std::byte> rec, std::size_t offset, const TUserOptionSet& set) {
  for (int o = 0; o <= kMaxUserOption; ++o) {
    if (!set.Has(o)) continue;
    auto& b = rec[offset + static_cast<std::size_t>(o / 8)];
    b = static_cast<std::byte>(static_cast<unsigned>(b) | (1u << (o % 8)));
  }
}

TpCompanyRecord Decode(std::span<const std::byte> rec, const Layout& at) {
  TpCompanyRecord r;
  r.fullName = GetText(rec, at.name, kCompanyNameMax);
  r.address = GetText(rec, at.address, kCompanyAddressMax);
  r.phone = GetText(rec, at.phone, kCompanyPhoneMax);
  r.options = GetOptions(rec, at.options);
  return r;
}

std::array<std::byte, kCompanyRecordSize> Encode(const TpCompanyRecord& r) {
  std::array<std::byte, kCompanyRecordSize> rec{};
  PutText(rec, kCurrent.name, kCompanyNameMax, r.fullName);
  PutText(rec, kCurrent.address, kCompanyAddressMax, r.address);
  PutText(rec, kCurrent.phone, kCompanyPhoneMax, r.phone);
  PutOptions(rec, kCurrent.options, r.options);
  PutUint32(rec, kCheckOffset, RecordCheck(rec));
  return rec;
}

static_assert((kMaxUserOption + 1 + 7) / 8 == kOptionBytes);

}  // namespace

CompanyConfigRead ReadCompanyRecord(const std::string& fileName, TpCompanyRecord& record, std::string* message) {
  auto refuse = [&](CompanyConfigRead result, std::string text) {
    if (message) *message = std::move(text);
    return result;
  };
  try {
    std::array<std::byte, kCompanyRecordSize> rec{};
    EncryptStatus st = ReadAndDecrypt(rec, fileName);
    if (st == EncryptStatus::Done) {
      if (!CurrentRecordSound(rec)) return refuse(CompanyConfigRead::Refused, RefusedMessage(fileName));
      record = Decode(rec, kCurrent);
      return CompanyConfigRead::Done;
    }
    if (st == EncryptStatus::WrongFileSize) {
      std::array<std::byte, kOldCompanyRecordSize> old{};
      if (ReadAndDecrypt(old, fileName) == EncryptStatus::Done) {
        // A record that fails is never converted: the conversion would replace the file.
        if (!CommonFieldsSound(old, kOld)) return refuse(CompanyConfigRead::Refused, RefusedMessage(fileName));
        TpCompanyRecord converted = Decode(old, kOld);
        try {
          WriteCompanyRecord(fileName, converted);
        } catch (const TpExceptionGeneral&) {
          // The record read is good; the file stays in the earlier layout.
        }
        record = std::move(converted);
        return CompanyConfigRead::Done;
      }
      return refuse(CompanyConfigRead::WrongLength,
                    Format("Company: \"%s\", invalid company-configuration file length", {fileName}));
    }
  } catch (const TpExceptionGeneral& e) {
    // An unreadable file, or no cipher key: the folder is reported, the start goes on.
    return refuse(CompanyConfigRead::Refused,
                  XFormat("Company: \"%s\", the company-configuration file cannot be read: %s", {fileName, e.what()}));
  }
  return CompanyConfigRead::NoFile;
}

void WriteCompanyRecord(const std::string& fileName, const TpCompanyRecord& record) {
  auto rec = Encode(record);
  EncryptAndWrite(rec, fileName);
  // Only its owner reads it, also when an earlier program made it readable by all.
  ::chmod(fileName.c_str(), 0600);
}

}  // namespace kelm
