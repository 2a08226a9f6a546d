#pragma once
// Serial IDs: the keys of document headers and lines, cheques, contacts and
// many other records. A serial ID has eight characters: a two-character
// branch code ("00" when no branch applies) and a number written in six
// base-36 digits ("0"-"9" are 0-9, "A"-"Z" are 10-35), most significant
// first. Within a branch they sort in the order in which they were issued;
// numbers advance in steps (100 by default) so that later records can be
// slotted between two existing ones. A branch's first number is 10,000
// (0007PS); the largest is 2,147,483,647 (ZIK0ZJ), the largest signed 32-bit
// integer.
//
// Characters are code points: a branch code is its first two characters.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "foundation/errors.h"

namespace kelm {

class CompanyContext;

// A link field's value while the record it names is being made again (a
// document's voucher during a rebuild): stored as it is, never a record's key.
inline constexpr std::string_view kPendingSerialID = "<<<<<<<<";
// The branch code of serial IDs built without a branch.
inline constexpr std::string_view NoBranchCode = "00";
// The first number of a branch (0007PS) and the default step.
inline constexpr int32_t FirstSerialNumber = 10000;
inline constexpr int32_t DefaultSerialStep = 100;

// A serial ID value: a text of at most eight characters, held without
// allocating.
class TSerialID {
 public:
  static constexpr std::size_t MaxChars = 8;

  constexpr TSerialID() = default;
  // The first eight characters of the text.
  explicit TSerialID(std::string_view text);

  std::string_view view() const { return {bytes_, size_}; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  bool empty() const { return size_ == 0; }

  friend bool operator==(const TSerialID& a, const TSerialID& b) { return a.view() == b.view(); }
  friend bool operator==(const TSerialID& a, std::string_view b) { return a.view() == b; }
  friend auto operator<=>(const TSerialID& a, const TSerialID& b) { return a.view() <=> b.view(); }
  friend std::ostream& operator<<(std::ostream& out, const TSerialID& id);

 private:
  friend TSerialID BuildSerialID(int32_t number, std::string_view branch, bool useBranch);

  char bytes_[MaxChars * 4] = {};  // up to four bytes a character
  uint8_t size_ = 0;
};

// A number beyond 2,147,483,647 (ZIK0ZJ), read from a serial ID or reached by
// adding a step.
class ESerialIDOverflow : public TpExceptionRuntime {
 public:
  using TpExceptionRuntime::TpExceptionRuntime;
};

// The branch (its first two characters; "00" without useBranch) followed by
// the number in six base-36 digits. A branch shorter than two characters and
// a negative number are programming faults.
TSerialID BuildSerialID(int32_t number, std::string_view branch, bool useBranch);
// 000007PS.
TSerialID FirstSerialID();
// The branch as the company validates it (an empty one is the company's
// current branch), followed by 0007PS.
TSerialID FirstSerialID(const CompanyContext& company, std::string_view branch);
// The number plus the step (0: 100), on the serial ID's branch when useBranch
// is set, else on "00". A sum beyond ZIK0ZJ or below zero (a negative step
// goes down) raises ESerialIDOverflow.
TSerialID NextSerialID(std::string_view serialID, int32_t step, bool useBranch);
// Characters 1-2.
std::string BranchOfSerialID(std::string_view serialID);
// The number held in characters 3-8. A character outside "0"-"9" and "A"-"Z"
// (or a serial ID too short to hold six digits) raises the run-time error
// "Serial-ID [%s] invalid char"; a number beyond ZIK0ZJ raises ESerialIDOverflow.
int32_t SerialOfSerialID(std::string_view serialID);
// Exactly eight characters, each "0"-"9" or "A"-"Z". Never raises.
bool IsValidSerialID(std::string_view serialID);

// Out of a record line of an XML import file (`    <RECORD SERIALID="010007PS">`):
// the serial ID held by the attribute `fieldName`. `removeFirst`, when not
// empty, is removed from the line before anything else.
std::string ExtractSerialIDFromXMLImportFile(std::string_view line, std::string_view fieldName,
                                             std::string_view removeFirst);
// Out of a record line of an XML import file (`    <RECORD CODE="A100">`):
// the code held by the attribute `tagName`, without the double quotes around
// it (a double quote inside the code stays).
std::string ExtractCodeIDFromXMLImportFile(std::string_view line, std::string_view tagName,
                                           std::string_view removeFirst);

}  // namespace kelm
