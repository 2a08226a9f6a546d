// The numbers a business document receives: serial ID, our reference, legal
// number and automatic your reference. They are drawn inside the save
// transaction under a lock per company document table, so that two sessions
// never draw the same number, and a save rolled back consumes none.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "data/company_context.h"
#include "data/engine/connection.h"
#include "data/engine/db_error.h"
#include "data/legal_number.h"
#include "data/our_reference.h"
#include "data/query.h"
#include "data/table_system.h"
#include "data/xact_document_table.h"
#include "data/xact_numbering_company.h"
#include "foundation/civil_calendar.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "foundation/string_codes.h"
#include "foundation/strings.h"
#include "foundation/system_clock.h"
#include "foundation/warning_sink.h"

namespace kelm {

namespace {

// The journal modules whose vouchers take their legal numbers in the main branch.
constexpr int kJmEndOfPeriod = 1;
constexpr int kJmPeriodOpening = 2;
constexpr int kJmFixedAssetsDepreciation = 35;
constexpr std::string_view kMainBranch = "00";
constexpr int kExportFlagCount = 36;

int64_t DayOf(TpDate date) { return static_cast<int64_t>(date); }

civil::CivilDate Civil(TpDate date) { return civil::CivilFromSerial(static_cast<int32_t>(date)); }

int FiscalYearOf(TpDate date, int monthStart) { return FiscalYearOfDate(date, monthStart); }

struct Period {
  TpDate from = 0, to = 0;
};

Period FiscalYearPeriod(TpDate date, int monthStart) {
  const int year = FiscalYearOf(date, monthStart);
  const int lastMonth = monthStart == 1 ? 12 : monthStart - 1;
  const int lastYear = monthStart == 1 ? year : year + 1;
  return {TpDate(civil::SerialFromCivil(year, monthStart, 1)),
          TpDate(civil::SerialFromCivil(lastYear, lastMonth, civil::DaysInMonth(lastYear, lastMonth)))};
}

Period MonthPeriod(TpDate date) {
  const civil::CivilDate day = Civil(date);
  return {TpDate(civil::SerialFromCivil(day.year, day.month, 1)),
          TpDate(civil::SerialFromCivil(day.year, day.month, civil::DaysInMonth(day.year, day.month)))};
}

Period NumberingPeriod(TOurRefMethod method, TpDate date, int monthStart) {
  switch (method) {
    case ormPerDocTypeYearly: return FiscalYearPeriod(date, monthStart);
    case ormPerDocTypeMonthly: return MonthPeriod(date);
    default: return {date, date};
  }
}

// A stable key of the numbering lock: the same on every workstation.
int64_t NumberingLockKey(std::string_view company, std::string_view table) {
  uint64_t hash = 1469598103934665603ull;
  auto add = [&](std::string_view text) {
    for (unsigned char c : text) {
      hash ^= c;
      hash *= 1099511628211ull;
    }
  };
  add("KELM numbering:");
  add(company);
  add(":");
  add(table);
  return static_cast<int64_t>(hash & 0x7FFFFFFFFFFFFFFFull);
}

// The first column of the first row, or none.
std::optional<std::string> FirstText(TableSystem& system, const std::string& sql, std::vector<db::DbValue> params) {
  TpQuery query(system);
  query.Add(sql);
  query.SetParams(std::move(params));
  query.Open();
  if (query.Eof() || query.IsNull(0)) return std::nullopt;
  return query.AsString(0);
}

}  // namespace

// ==== The numbering lock ======================================================================

void TpXactTblDoc::GetSemaphoreLock() {
  if (FNumberingLockDepth++ > 0) return;
  db::Connection& connection = System().Connection();
  FOwnNumberingTransaction = !connection.InTransaction();
  try {
    // Embedded, the transaction's write lock (BEGIN IMMEDIATE) serialises
    // every writer of the company file; the server takes an advisory lock
    // held until the transaction ends.
    if (FOwnNumberingTransaction) connection.Begin();
    const std::string sql = connection.dialect().TransactionLockStatement();
    if (!sql.empty()) {
      auto statement = connection.Prepare(sql);
      statement->BindInt(1, NumberingLockKey(GetCompany()->CodeUpper(), SQLTableName()));
      while (statement->Step()) {
      }
    }
  } catch (const db::DbError& e) {
    --FNumberingLockDepth;
    if (FOwnNumberingTransaction && connection.InTransaction()) connection.Rollback();
    FOwnNumberingTransaction = false;
    if (e.kind() == db::DbErrorKind::Locked) throw TpExceptionGeneral(XFormat("could not obtain lock to post document"));
    throw;
  } catch (...) {
    --FNumberingLockDepth;
    if (FOwnNumberingTransaction && connection.InTransaction()) connection.Rollback();
    FOwnNumberingTransaction = false;
    throw;
  }
}

void TpXactTblDoc::ReleaseSemaphoreLock(bool succeeded) {
  if (FNumberingLockDepth == 0 || --FNumberingLockDepth > 0) return;
  if (!FOwnNumberingTransaction) return;
  FOwnNumberingTransaction = false;
  db::Connection& connection = System().Connection();
  if (!connection.InTransaction()) return;
  if (succeeded)
    connection.Commit();
  else
    connection.Rollback();
}

// ==== Appending a new header ==================================================================

TSerialID TpXactTblDoc::NewXactDoc(int docType, int subType, int32_t gap, TJrlModule generatingModule,
                                   std::string_view branch, std::string_view scopeInfo, int32_t inputTime,
                                   TpDate inputDate) {
  TLegalNumber legalNumber;
  TOurRef ourRef;
  bool modified = false;
  return AppendNewHeader(docType, subType, gap, generatingModule, branch, false, legalNumber, ourRef, scopeInfo,
                         inputTime, inputDate, modified);
}

TSerialID TpXactTblDoc::NewXactDayStart(int docType, int subType, int32_t gap, TJrlModule generatingModule,
                                        std::string_view branch, std::string_view scopeInfo, TpDate inputDate) {
  return NewXactDoc(docType, subType, gap, generatingModule, branch, scopeInfo, 0, inputDate);
}

TSerialID TpXactTblDoc::NewXactDocNumbers(int docType, int subType, std::string_view branch,
                                          TJrlModule generatingModule, bool notify, TLegalNumber& legalNumber,
                                          TOurRef& ourRef, std::string_view scopeInfo, int32_t inputTime,
                                          TpDate inputDate, bool& lglNbrBranchTagModified) {
  return AppendNewHeader(docType, subType, 0, generatingModule, branch, notify, legalNumber, ourRef, scopeInfo,
                         inputTime, inputDate, lglNbrBranchTagModified);
}

TSerialID TpXactTblDoc::AppendNewHeader(int docType, int subType, int32_t gap, TJrlModule generatingModule,
                                        std::string_view branch, bool notify, TLegalNumber& legalNumber,
                                        TOurRef& ourRef, std::string_view scopeInfo, int32_t inputTime,
                                        TpDate inputDate, bool& lglNbrBranchTagModified) {
  lglNbrBranchTagModified = false;
  const std::string savedIndex = GetADVIndexName();
  GetSemaphoreLock();
  try {
    const std::string numberingBranch = NumberingBranch(branch);
    TSerialID serialID = InternalAllocNextSerialID(numberingBranch, gap, generatingModule, inputDate);
    std::string yourRef;
    inputDate = DocumentProperties(nullptr, docType, subType, generatingModule, kNoLinkSerialID, yourRef,
                                   legalNumber, ourRef, numberingBranch, scopeInfo, inputDate, true, true, notify,
                                   lglNbrBranchTagModified);
    Insert();
    FldWrSerialID(SERIALID, serialID.view());
    FldWrDate(INPUTDATE, inputDate);
    FldWrTime(INPUTTIME, inputTime);
    FldWrString(BRANCH, numberingBranch);
    FldWrOptionTag(DOCTYPE, docType);
    SetXactSubType(subType);
    SetOurRef(ourRef);
    SetLegalNumber(legalNumber);
    const std::string operatorCode = System().Services().CurrentOperatorCode();
    FldWrString(OPERATOR, operatorCode);
    FldWrString(LASTOPERATOR, operatorCode);
    FldWrString(EXPORTNEEDED, std::string(kExportFlagCount, 'T'));
    FldWrString(SCOPEINFO, scopeInfo);
    FKeyViolationOccured = false;
    Post();
    serialID = TSerialID(GetSerialID());
    if (FKeyViolationOccured) {
      ourRef = GetOurRef();
      legalNumber = GetLegalNumber();
    }
    SetOrderIndex(savedIndex);
    ReleaseSemaphoreLock(true);
    return serialID;
  } catch (...) {
    if (State() == TableState::Insert) Cancel();
    ReleaseSemaphoreLock(false);
    throw;
  }
}

// ==== Document properties =====================================================================

std::string TpXactTblDoc::NumberingBranch(std::string_view branch) {
  const std::string imported = InstalledXactNumberingCompany().BranchOfDataToImport(*GetCompany());
  if (!imported.empty()) return imported;
  std::string valid = GetCompany()->ValidateBranchCode(branch);
  return valid.empty() ? std::string(kMainBranch) : valid;
}

TpDate TpXactTblDoc::DocumentProperties(TXactNbrsChangedReceiver* control, int docType, int subType,
                                        TJrlModule generatingModule, std::string_view previousSerialID,
                                        std::string& yourRef, TLegalNumber& legalNumber, TOurRef& ourRef,
                                        std::string_view branch, std::string_view scopeInfo, TpDate inputDate,
                                        bool renumber, bool assign, bool notify, bool& lglNbrBranchTagModified) {
  XactNumberingCompany& facts = InstalledXactNumberingCompany();
  const CompanyContext& company = *GetCompany();
  const TOurRef ourRefBefore = ourRef;
  const TLegalNumber legalNumberBefore = legalNumber;
  bool suggested = false;
  if (DayOf(inputDate) == 0) {
    suggested = true;
    const TpDate workingDate = Owner() != nullptr && Owner()->OwnerWorkingDate() != 0 ? Owner()->OwnerWorkingDate()
                                                                                       : SystemDate();
    inputDate = workingDate;
    if (facts.SuggestLastXactionDate(company)) {
      const auto last = FirstText(System(),
                                  "select max(INPUTDATE) from " + SQLTableName() + " where (DOCTYPE = ?)",
                                  {DocTypeChar(docType)});
      if (last && !last->empty()) {
        const TpDate lastDate = TpDate(std::stoll(*last));
        const TpDate seal = facts.SealDate(company);
        inputDate = DayOf(seal) != 0 && seal >= lastDate ? seal + 1 : lastDate;
      }
    }
  }
  const TpXactNumberingOptions options = GetNumberingOptions(docType, subType, generatingModule);
  if (!options.OurRefApplies)
    ourRef.clear();
  else if (suggested || ourRef.empty() || (renumber && facts.OurRefMethod(company) != ormGlobalRandom))
    ourRef = DoAssignNewOurRef(docType, subType, branch, options, inputDate);
  if (assign && options.LegalNumberApplies)
    legalNumber = NewXactlegalnumber(docType, subType, generatingModule, scopeInfo, branch, lglNbrBranchTagModified);
  if (assign && yourRef.empty() && facts.AutomaticYourRef(company))
    yourRef = DoAssignNewYourRef(docType, subType, previousSerialID, generatingModule, company);
  if (notify && facts.BranchOfDataToImport(company).empty() &&
      (ourRef != ourRefBefore || legalNumber != legalNumberBefore))
    NotifyNumbersChanged(control, ourRefBefore, legalNumber, legalNumberBefore, ourRef);
  return inputDate;
}

void TpXactTblDoc::GetNewDocProps(int docType, int subType, TJrlModule generatingModule, std::string_view branch,
                                  std::string_view previousSerialID, std::string& yourRef, TLegalNumber& legalNumber,
                                  TOurRef& ourRef, std::string_view scopeInfo, int32_t inputTime, TpDate& inputDate) {
  (void)inputTime;
  GetSemaphoreLock();
  try {
    bool modified = false;
    inputDate = DocumentProperties(nullptr, docType, subType, generatingModule, previousSerialID, yourRef,
                                   legalNumber, ourRef, NumberingBranch(branch), scopeInfo, inputDate, true, true,
                                   false, modified);
    ReleaseSemaphoreLock(true);
  } catch (...) {
    ReleaseSemaphoreLock(false);
    throw;
  }
}

void TpXactTblDoc::UpdateDocProps(TXactNbrsChangedReceiver* control, int docType, bool notify,
                                  TLegalNumber& legalNumber, TOurRef& ourRef, std::string_view branch,
                                  std::string_view scopeInfo, int32_t timeAfter, int32_t timeBefore, TpDate dateAfter,
                                  TpDate dateBefore, bool newDocument, int subType) {
  (void)timeAfter, (void)timeBefore;
  XactNumberingCompany& facts = InstalledXactNumberingCompany();
  const CompanyContext& company = *GetCompany();
  bool renumber = false;
  switch (facts.OurRefMethod(company)) {
    case ormPerDocTypeYearly: {
      const int monthStart = facts.FiscalYearMonthStart(company);
      renumber = DayOf(dateBefore) == 0 || DayOf(dateAfter) == 0 ||
                 FiscalYearOf(dateBefore, monthStart) != FiscalYearOf(dateAfter, monthStart);
      break;
    }
    case ormPerDocTypeMonthly:
      renumber = DayOf(dateBefore) == 0 || DayOf(dateAfter) == 0 ||
                 MonthPeriod(dateBefore).from != MonthPeriod(dateAfter).from;
      break;
    case ormPerDocTypeDaily: renumber = DayOf(dateBefore) != DayOf(dateAfter); break;
    default: renumber = false;
  }
  GetSemaphoreLock();
  try {
    std::string yourRef;
    bool modified = false;
    DocumentProperties(control, docType, subType, static_cast<TJrlModule>(0), kNoLinkSerialID, yourRef, legalNumber,
                       ourRef, NumberingBranch(branch), scopeInfo, dateAfter, renumber, newDocument, notify,
                       modified);
    ReleaseSemaphoreLock(true);
  } catch (...) {
    ReleaseSemaphoreLock(false);
    throw;
  }
}

// ==== Our references ==========================================================================

std::string TpXactTblDoc::NumberingSubTypeChar(int subType) const {
  (void)subType;
  throw TpExceptionProgram(Format("%s.NumberingSubTypeChar should be defined in descendant", {ClassType().Name()}));
}

TOurRef TpXactTblDoc::DoAssignNewOurRef(int docType, int subType, std::string_view branch,
                                        const TpXactNumberingOptions& options, TpDate inputDate) {
  XactNumberingCompany& facts = InstalledXactNumberingCompany();
  const CompanyContext& company = *GetCompany();
  const std::string numberingBranch = NumberingBranch(branch);
  const std::optional<std::string> tag = facts.BranchTag(company, numberingBranch);
  const TOurRefMethod method = facts.OurRefMethod(company);
  if (method == ormGlobalRandom) {
    std::string code;
    if (!OurRefGetNewGlobal(*this, code)) return {};
    return tag ? StrLeft(Format("%s-%s", {*tag, code}), kOurRefWidth) : code;
  }
  const int monthStart = facts.FiscalYearMonthStart(company);
  const Period period = NumberingPeriod(method, inputDate, monthStart);
  // The sequence: same branch and type (and sub-type), dated in the period.
  std::string condition = " where (BRANCH = ?) and (DOCTYPE = ?) and (INPUTDATE >= ?) and (INPUTDATE <= ?)";
  std::vector<db::DbValue> values{numberingBranch, DocTypeChar(docType), DayOf(period.from), DayOf(period.to)};
  const bool bySubType = IsNumberBySubType(docType) && FieldPropsIndex("SUBTYPE") >= 0;
  if (bySubType) {
    condition += " and (SUBTYPE = ?)";
    values.emplace_back(NumberingSubTypeChar(subType));
  }
  const auto count = FirstText(System(), "select count(*) from " + SQLTableName() + condition, values);
  if (!count || *count == "0") return tag ? Format("%s-%s-000001", {*tag, options.OurRefLeader}) : std::string();
  const auto last = FirstText(System(),
                              "select max(OURREF) from " + SQLTableName() + condition + " and (OURREF <> '')", values);
  std::string result;
  if (last) {
    const std::string previous = *last;
    if (facts.CheckLastOurRefBeforeNumbering() && !facts.CertificationRunning()) {
      std::string repaired;
      const std::vector<TOurRefFinding> findings = CheckOurRef(previous, method, options, tag, repaired);
      if (!findings.empty())
        WarnOperator(XFormat("Last Our Ref [%s] value for this document type is invalid. %s. Run certification and "
                             "correct the erroneous instances before proceeding.",
                             {previous, XFormat(findings.back().Message)}));
    }
    result = IncrementOurRef(previous.size() > 9 ? previous.substr(previous.size() - 9) : previous, true);
  } else {
    result = Format("%s-000001", {options.OurRefLeader});
  }
  result.replace(0, std::min<std::size_t>(2, result.size()), StrLeft(options.OurRefLeader, 2));
  if (tag) result = StrLeft(Format("%s-%s", {*tag, result}), kOurRefWidth);
  if (method == ormPerDocTypeYearly || method == ormPerDocTypeMonthly) {
    // Another document of the period may already carry it.
    for (;;) {
      std::vector<db::DbValue> dupValues = values;
      dupValues.emplace_back(result);
      const auto dup =
          FirstText(System(), "select count(*) from " + SQLTableName() + condition + " and (OURREF = ?)", dupValues);
      if (!dup || *dup == "0") break;
      result = IncrementOurRef(result, true);
    }
  }
  return result;
}

// ==== Your references =========================================================================

std::string TpXactTblDoc::DoAssignNewYourRef(int docType, int subType, std::string_view previousSerialID,
                                             TJrlModule generatingModule, const CompanyContext& company) {
  (void)company;
  std::string condition = " where (DOCTYPE = ?) and (YURREF <> '')";
  std::vector<db::DbValue> values{DocTypeChar(docType)};
  if (previousSerialID != kNoLinkSerialID && !previousSerialID.empty()) {
    condition += " and (SERIALID = ?)";
    values.emplace_back(std::string(previousSerialID));
  } else {
    YourRefNumberingCondition(generatingModule, condition, values);
    if (IsNumberBySubType(docType) && FieldPropsIndex("SUBTYPE") >= 0) {
      condition += " and (SUBTYPE = ?)";
      values.emplace_back(NumberingSubTypeChar(subType));
    }
  }
  const auto last = FirstText(System(), "select max(YURREF) from " + SQLTableName() + condition, values);
  if (!last || last->empty()) return {};
  const std::string next = StrSmartInc(*last, false);
  return next != *last ? next : std::string();
}

// ==== Legal numbers ===========================================================================

TLegalNumber TpXactTblDoc::NewXactlegalnumber(int docType, int subType, TJrlModule generatingModule,
                                              std::string_view scopeInfo, std::string_view branch,
                                              bool& branchTagModified) {
  branchTagModified = false;
  const int module = static_cast<int>(generatingModule);
  const std::string numberingBranch =
      module == kJmEndOfPeriod || module == kJmPeriodOpening || module == kJmFixedAssetsDepreciation
          ? std::string(kMainBranch)
          : NumberingBranch(branch);
  if (!GetNumberingOptions(docType, subType, generatingModule).LegalNumberApplies || scopeInfo.empty()) return {};
  const CompanyContext& company = *GetCompany();
  TLegalNumberSeries series;
  series.BranchCode = numberingBranch;
  series.ScopeInfo = std::string(scopeInfo);
  series.BranchTag = InstalledXactNumberingCompany().BranchTag(company, numberingBranch);
  std::string condition = " where (DOCTYPE = ?) and (BRANCH = ?) and (SCOPEINFO = ?)";
  std::vector<db::DbValue> values{DocTypeChar(docType), numberingBranch, std::string(scopeInfo)};
  if (IsNumberBySubType(docType) && FieldPropsIndex("SUBTYPE") >= 0) {
    condition += " and (SUBTYPE = ?)";
    values.emplace_back(NumberingSubTypeChar(subType));
  }
  series.HighestWithTag = [&](std::string_view tag) -> std::optional<std::string> {
    std::vector<db::DbValue> withTag = values;
    withTag.emplace_back(std::string(tag));
    return FirstText(System(), "select max(LEGALNBR) from " + SQLTableName() + condition + " and (substr(LEGALNBR, 1, 1) = ?)",
                     withTag);
  };
  // Gap-free: the highest valid number of the series, read in this
  // transaction, plus one. A stored number the check would have to repair
  // is passed over, never taken again as the next one.
  TpQuery query(System());
  query.Add("select LEGALNBR from " + SQLTableName() + condition + " and (LEGALNBR <> '') order by LEGALNBR desc");
  query.SetParams(values);
  for (query.Open(); !query.Eof(); query.Next()) {
    std::string number = query.AsString(0);
    const std::string stored = number;
    std::string message;
    bool taken = false;
    if (!CheckLegalNumber(series, number, message, taken)) continue;
    if (!taken && number != stored) continue;
    branchTagModified = taken;
    return IncrementLegalNumber(number);
  }
  return series.BranchTag ? FirstLegalNumber(*series.BranchTag, scopeInfo) : TLegalNumber();
}

// ==== Notification, key violations and order checks ==========================================

void TpXactTblDoc::NotifyNumbersChanged(TXactNbrsChangedReceiver* control, std::string_view ourRefBefore,
                                        std::string_view legalNumberAfter, std::string_view legalNumberBefore,
                                        std::string_view ourRefAfter) {
  FNumbersChanged = {this, std::string(ourRefBefore), std::string(ourRefAfter), std::string(legalNumberBefore),
                     std::string(legalNumberAfter)};
  TXactNbrsChangedReceiver* target = control != nullptr ? control : dynamic_cast<TXactNbrsChangedReceiver*>(Owner());
  if (target != nullptr) target->ReceiveXactNbrsChanged(PrivateMessage::PMNotifyXactNbrsChanged, FNumbersChanged);
}

void TpXactTblDoc::DoKeyViolation(bool& tryAgain, bool& keepQuiet) {
  // The serial ID first: a new one of the branch, taken on a clone.
  tryAgain = false;
  inherited::DoKeyViolation(tryAgain, keepQuiet);
  if (!tryAgain) return;  // another unique key than the serial ID's
  if (FldRdString(SCOPEINFO).empty()) FldWrString(SCOPEINFO, GetScopingInfoValue());
  TLegalNumber legalNumber = GetLegalNumber();
  TOurRef ourRef = GetOurRef();
  UpdateDocProps(nullptr, FldRdOptionTag(DOCTYPE), true, legalNumber, ourRef, FldRdString(BRANCH),
                 FldRdString(SCOPEINFO), FldRdTime(INPUTTIME), 0, FldRdDate(INPUTDATE), 0, true,
                 GetXactDocSubType());
  SetOurRef(ourRef);
  SetLegalNumber(legalNumber);
  tryAgain = true;
  keepQuiet = false;
  FKeyViolationOccured = true;
}

bool TpXactTblDoc::CheckifLglNumbersInOrder(TXactDocRangeBy rangeBy, int docType, std::string_view legalNumberFrom,
                                            std::string_view legalNumberTo, TpDate toDate, TpDate fromDate) {
  (void)legalNumberFrom, (void)legalNumberTo;
  XactNumberingCompany& facts = InstalledXactNumberingCompany();
  const CompanyContext& company = *GetCompany();
  const bool restartYearly = facts.LegalNumbersRestartYearly(company);
  const int monthStart = facts.FiscalYearMonthStart(company);
  const std::string savedIndex = GetADVIndexName();
  if (rangeBy == rbInputDate) SetOrderByInputDate(fromDate, toDate);
  // Each series (branch and scoping information) is followed on its own.
  struct Last {
    std::string number;
    TpDate date = 0;
    int fiscalYear = 0;
  };
  std::map<std::string, Last> series;
  bool inOrder = true;
  for (First(); inOrder && HasRecord() && !Eof(); Next()) {
    if (FldRdOptionTag(DOCTYPE) != docType) continue;
    const std::string number = GetLegalNumber();
    if (number.empty()) continue;
    const TpDate date = GetInputDate();
    const std::string key = FldRdString(BRANCH) + '\x1f' + FldRdString(SCOPEINFO);
    const auto found = series.find(key);
    const int fiscalYear = FiscalYearOf(date, monthStart);
    if (found == series.end()) {
      series[key] = {number, date, fiscalYear};
      continue;
    }
    Last& last = found->second;
    if (rangeBy == rbInputDate) {
      if (number < last.number) {
        if (restartYearly && fiscalYear != last.fiscalYear)
          last.fiscalYear = fiscalYear;
        else
          inOrder = false;
      }
    } else if (date < last.date) {
      inOrder = false;
    }
    last.number = number;
    last.date = date;
  }
  SetOrderIndex(savedIndex);
  return inOrder;
}

}  // namespace kelm
