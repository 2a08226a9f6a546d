#pragma once
// Legal numbers: a document's number in the legal books, counted per
// document type, branch and leading character. Stored as the branch tag,
// "-", the leading character and seven digits ("M-00000001"). Here: the
// check and repair of a stored number, the next number of a series, and the
// forms shown to and typed by users.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelm {

class CompanyContext;
class TpXactTblDoc;

inline constexpr std::string_view kInitialLegalNumber = "0000001";

// The series a legal number belongs to, as the check needs it.
struct TLegalNumberSeries {
  std::string BranchCode;
  std::optional<std::string> BranchTag;  // none: the branch has no record
  std::string ScopeInfo;
  // The highest number of the series that begins with the tag (none when there is none).
  std::function<std::optional<std::string>(std::string_view tag)> HighestWithTag;
};

// The seven-digit first number of a series.
std::string InitialLegalNumber();
// Exactly seven characters, all digits.
bool CheckLegalNumberAsDigits(std::string_view text);

// Checks and repairs a legal number of the series; true when the (possibly
// repaired) number can serve as the base of the next one. Never raises:
// every finding is in the message.
bool CheckLegalNumber(const TLegalNumberSeries& series, std::string& legalNumber, std::string& message,
                      bool& takenFromSeries);
// The same for the current record of a document table (its branch, scoping
// information and type).
bool CheckLegalNumber(TpXactTblDoc& table, std::string& legalNumber, std::string& message, bool& takenFromSeries);
// The highest number of the series with the branch's tag, or a first number.
void SetLegalNbrAccordingToTheNewBranchTag(bool& found, std::string& legalNumber, const TLegalNumberSeries& series);

// The first number of a series: tag, "-", leading character, "0000001" (at most 10 characters).
std::string FirstLegalNumber(std::string_view branchTag, std::string_view scopeInfo);
// The number after a valid one: its seven-digit part raised by one. A series
// at 9999999 cannot grow: that raises "legal number series [%s] is full".
std::string IncrementLegalNumber(std::string_view legalNumber);
// The next number after `previous`: raised when the check accepts it, else
// the repaired value itself.
void NextLegalNumber(const TLegalNumberSeries& series, std::string_view previous, bool& takenFromSeries,
                     std::string& next);

// What users see of a stored number, and the stored form of what they type.
std::string ReturnLglNumToDisp(std::string_view stored, bool multiBranch, bool multipleLeadingChr);
std::string ReturnLglNumToDisp(std::string_view stored, const CompanyContext& company);
std::string ReturnDispToLglNum(std::string_view typed, bool multiBranch, bool multipleLeadingChr,
                               std::string_view singleBranchTag);
std::string ReturnDispToLglNum(std::string_view typed, const CompanyContext& company);

}  // namespace kelm
