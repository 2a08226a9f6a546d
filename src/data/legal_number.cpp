#include "data/legal_number.h"

#include "data/query.h"
#include "data/table_system.h"
#include "data/xact_document_table.h"
#include "data/xact_numbering_company.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "foundation/strings.h"
#include "foundation/utf8.h"

namespace kelm {

namespace {

constexpr std::size_t kDigitCount = 7;

bool AllDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string FirstChar(std::string_view text) { return text.empty() ? std::string() : std::string(text.substr(0, 1)); }

std::string Right(std::string_view text, std::size_t count) {
  return std::string(text.size() <= count ? text : text.substr(text.size() - count));
}

}  // namespace

std::string InitialLegalNumber() { return std::string(kInitialLegalNumber); }

bool CheckLegalNumberAsDigits(std::string_view text) { return text.size() == kDigitCount && AllDigits(text); }

std::string FirstLegalNumber(std::string_view branchTag, std::string_view scopeInfo) {
  return StrLeft(Format("%s-%s%s", {branchTag, FirstChar(scopeInfo), kInitialLegalNumber}), kLegalNumberWidth);
}

void SetLegalNbrAccordingToTheNewBranchTag(bool& found, std::string& legalNumber, const TLegalNumberSeries& series) {
  const std::string tag = series.BranchTag.value_or("");
  std::optional<std::string> highest;
  if (series.HighestWithTag) highest = series.HighestWithTag(tag);
  found = highest.has_value();
  legalNumber = found ? *highest : FirstLegalNumber(tag, series.ScopeInfo);
}

bool CheckLegalNumber(const TLegalNumberSeries& series, std::string& legalNumber, std::string& message,
                      bool& takenFromSeries) {
  message = Format("has invalid LegalNumber [%s]", {legalNumber});
  takenFromSeries = false;
  // Legal numbers are ASCII: any other character is invalid, counted in bytes.
  if (legalNumber.empty() || utf8::Length(legalNumber) > static_cast<std::size_t>(kLegalNumberWidth)) {
    legalNumber = InitialLegalNumber();
    return false;
  }
  if (series.BranchTag) {
    const std::string& tag = *series.BranchTag;
    if (legalNumber.size() < 9) {
      legalNumber = StrLeft(Format("%s-%s", {tag, legalNumber}), kLegalNumberWidth);
    } else if (legalNumber.size() == 10 && FirstChar(legalNumber) != tag) {
      message = Format("Legal Number [%s] has invalid branch tag for branch [%s]", {legalNumber, series.BranchCode});
      bool found = false;
      SetLegalNbrAccordingToTheNewBranchTag(found, legalNumber, series);
      takenFromSeries = true;
      if (!found) return false;  // a first number, used unchanged
    }
  }
  if (legalNumber.size() > 3 && !AllDigits(std::string_view(legalNumber).substr(3))) {
    legalNumber = InitialLegalNumber();
    return false;
  }
  bool valid = true;
  if (legalNumber.size() < 3 || legalNumber.substr(2, 1) != FirstChar(series.ScopeInfo)) {
    message = Format("LegalNumber has invalid leading-character [%s]", {legalNumber});
    valid = false;
  }
  while (legalNumber.size() < 9) {
    legalNumber.insert(0, "0");
    message = Format("LegalNumber has invalid Length [%s]", {legalNumber});
    valid = false;
  }
  return valid;
}

std::string IncrementLegalNumber(std::string_view legalNumber) {
  std::string next(legalNumber);
  if (next.size() < kDigitCount || !AllDigits(std::string_view(next).substr(next.size() - kDigitCount)))
    throw TpExceptionProgram(Format("IncrementLegalNumber: [%s] has no seven-digit part", {legalNumber}));
  std::size_t i = next.size();
  for (; i > next.size() - kDigitCount; --i) {
    char& digit = next[i - 1];
    if (digit != '9') {
      ++digit;
      break;
    }
    digit = '0';
  }
  if (i == next.size() - kDigitCount)
    throw TpExceptionGeneral(XFormat("legal number series [%s] is full", {legalNumber}));
  return next;
}

void NextLegalNumber(const TLegalNumberSeries& series, std::string_view previous, bool& takenFromSeries,
                     std::string& next) {
  next = std::string(previous);
  std::string message;
  if (CheckLegalNumber(series, next, message, takenFromSeries)) next = IncrementLegalNumber(next);
}

std::string ReturnLglNumToDisp(std::string_view stored, bool multiBranch, bool multipleLeadingChr) {
  if (stored.size() == kDigitCount) return std::string(stored);
  if (multiBranch)
    return multipleLeadingChr ? std::string(stored)
                              : std::string(stored.substr(0, 2)) + Right(stored.substr(std::min<std::size_t>(2, stored.size())), kDigitCount);
  return Right(stored, multipleLeadingChr ? kDigitCount + 1 : kDigitCount);
}

std::string ReturnLglNumToDisp(std::string_view stored, const CompanyContext& company) {
  XactNumberingCompany& facts = InstalledXactNumberingCompany();
  return ReturnLglNumToDisp(stored, facts.IsMultiBranch(company), facts.HasMultipleLeadingChr(company));
}

std::string ReturnDispToLglNum(std::string_view typed, bool multiBranch, bool multipleLeadingChr,
                               std::string_view singleBranchTag) {
  if (typed.size() == static_cast<std::size_t>(kLegalNumberWidth)) return std::string(typed);
  if (multiBranch)
    return multipleLeadingChr ? std::string(typed) : std::string(typed.substr(0, 2)) + "0" + Right(typed, kDigitCount);
  const std::string digits = multipleLeadingChr ? Right(typed, kDigitCount + 1) : "0" + Right(typed, kDigitCount);
  return Format("%s-%s", {singleBranchTag, digits});
}

std::string ReturnDispToLglNum(std::string_view typed, const CompanyContext& company) {
  XactNumberingCompany& facts = InstalledXactNumberingCompany();
  return ReturnDispToLglNum(typed, facts.IsMultiBranch(company), facts.HasMultipleLeadingChr(company),
                            facts.SingleBranchTag(company).value_or(""));
}

bool CheckLegalNumber(TpXactTblDoc& table, std::string& legalNumber, std::string& message, bool& takenFromSeries) {
  TLegalNumberSeries series;
  series.BranchCode = table.FldRdString(TpXactTblDoc::BRANCH);
  series.ScopeInfo = table.FldRdString(TpXactTblDoc::SCOPEINFO);
  series.BranchTag = InstalledXactNumberingCompany().BranchTag(*table.GetCompany(), series.BranchCode);
  const std::string docType = table.FldRdString(TpXactTblDoc::DOCTYPE);
  series.HighestWithTag = [&](std::string_view tag) -> std::optional<std::string> {
    TpQuery query(table.System());
    query.Add("select max(LEGALNBR) from " + table.SQLTableName() +
              " where (substr(LEGALNBR, 1, 1) = ?) and (DOCTYPE = ?) and (BRANCH = ?) and (SCOPEINFO = ?)");
    query.SetParams({std::string(tag), docType, series.BranchCode, series.ScopeInfo});
    query.Open();
    if (query.Eof() || query.IsNull(0)) return std::nullopt;
    return query.AsString(0);
  };
  return CheckLegalNumber(series, legalNumber, message, takenFromSeries);
}

}  // namespace kelm
