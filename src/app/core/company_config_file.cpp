#include "app/core/company_config_file.h"

#include <array>
#include <cstring>
#include <span>
#include <utility>

#include "foundation/cipher.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {
namespace {

constexpr std::size_t kOptionBytes = 13;

// Offsets of the fields in the current and the earlier layout.
struct Layout {
  std::size_t name, address, phone, options;
};
constexpr Layout kCurrent{0, 51, 182, 327};
constexpr Layout kOld{18, 69, 200, 346};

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
  return rec;
}

static_assert((kMaxUserOption + 1 + 7) / 8 == kOptionBytes);

}  // namespace

CompanyConfigRead ReadCompanyRecord(const std::string& fileName, TpCompanyRecord& record, std::string* message) {
  std::array<std::byte, kCompanyRecordSize> rec{};
  EncryptStatus st = ReadAndDecrypt(rec, fileName);
  if (st == EncryptStatus::Done) {
    record = Decode(rec, kCurrent);
    return CompanyConfigRead::Done;
  }
  if (st == EncryptStatus::WrongFileSize) {
    std::array<std::byte, kOldCompanyRecordSize> old{};
    if (ReadAndDecrypt(old, fileName) == EncryptStatus::Done) {
      TpCompanyRecord converted = Decode(old, kOld);
      try {
        WriteCompanyRecord(fileName, converted);
      } catch (const TpExceptionGeneral&) {
        // The record read is good; the file stays in the earlier layout.
      }
      record = std::move(converted);
      return CompanyConfigRead::Done;
    }
    if (message) *message = Format("Company: \"%s\", invalid company-configuration file length", {fileName});
    return CompanyConfigRead::WrongLength;
  }
  return CompanyConfigRead::NoFile;
}

void WriteCompanyRecord(const std::string& fileName, const TpCompanyRecord& record) {
  auto rec = Encode(record);
  EncryptAndWrite(rec, fileName);
}

}  // namespace kelm
