#pragma once
// The company configuration file: one enciphered fixed-size record with the
// company's name, address, phone and module options. Texts are code page 1256
// in the file and UTF-8 here.
#include <cstddef>
#include <string>

#include "data/user_options.h"

namespace kelm {

inline constexpr std::size_t kCompanyRecordSize = 596;
// Earlier installations wrote a larger record; it is still read and converted.
inline constexpr std::size_t kOldCompanyRecordSize = 1000;

inline constexpr std::size_t kCompanyNameMax = 50;
inline constexpr std::size_t kCompanyAddressMax = 130;
inline constexpr std::size_t kCompanyPhoneMax = 130;

struct TpCompanyRecord {
  std::string fullName;  // at most 50 characters in the file
  std::string address;   // at most 130
  std::string phone;     // at most 130
  TUserOptionSet options;
  bool operator==(const TpCompanyRecord&) const = default;
};

enum class CompanyConfigRead {
  Done,
  NoFile,
  WrongLength,
  // The file deciphers to a record that fails its checks (damaged, or
  // enciphered with another installation's key), or cannot be read.
  Refused,
};

// Reads the record and checks every field of it (texts, flags, dates and
// the record's check sum). A sound file in the earlier layout is converted
// and written back at once in the current one (a failure of that write is
// ignored: the record read stays good). On any other result `record` is
// left as it was and the file is untouched; WrongLength and Refused put the
// message naming the file and the cause in `message` when given.
CompanyConfigRead ReadCompanyRecord(const std::string& fileName, TpCompanyRecord& record,
                                    std::string* message = nullptr);

// Writes the record in the current layout with its check sum, replacing the
// file (mode 0600; a failure raises and leaves the former file). Texts longer than their field are cut;
// a character without a code page 1256 form raises before anything is written.
void WriteCompanyRecord(const std::string& fileName, const TpCompanyRecord& record);

}  // namespace kelm
