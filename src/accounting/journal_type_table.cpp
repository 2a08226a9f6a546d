#include "accounting/journal_type_table.h"

#include "accounting/branch_table.h"
#include "app/core/company.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/table_layout.h"
#include "data/journal_identifiers.h"
#include "data/query.h"
#include "data/table_register.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"

namespace kelm {
namespace {

TpCompany* AsCompany(const CompanyContext* company) {
  return const_cast<TpCompany*>(dynamic_cast<const TpCompany*>(company));
}

// A private instance of the company's journal types, ordered by code.
std::unique_ptr<TTblJournalType> OwnInstance(const CompanyContext* company) {
  auto types = TpCustomTable::CreateSameCompany<TTblJournalType>(TTblJournalType::PublicTable(company));
  types->SetOrderPrimary();
  return types;
}

bool SeekType(TTblJournalType& types, std::string_view code) {
  return !code.empty() && types.HasRecords() && types.SeekExact({TpKey(code)});
}

// An empty leading character counts as the standard one, as certification
// repairs it.
bool IsOtherLeadingChr(std::string_view leading) {
  return !leading.empty() && leading != TTblJournalType::kStandardLeadingChr;
}

}  // namespace

TTblJournalType::~TTblJournalType() { PostOrCancelPending(); }

// ==== Declaration ===============================================================================

void TTblJournalType::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "JrnlTyp";
  props.Description = "journal type";
  props.ObjNameSingular = "journal type";
  props.ObjNamePlural = "journal types";
  props.MainCodeSize = kCodeSize;
  props.Persistence = TblPrsUserData;
  props.DefaultBrowsingForm = "TSelectorJournalType";
}

void TTblJournalType::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CODE: DefFldString("CODE", kCodeSize); break;
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case TYPEID: DefFldString("TYPEID", 2); break;
    case LEADINGCHR: DefFldString("LEADINGCHR", 1); break;
    case HASAUTOCOPY: DefFldBoolean("HASAUTOCOPY"); break;
    case TARGETCOMPANY: DefFldString("TARGETCOMPANY", 8); break;
    case ISEXPORTEDTOBRANCH: DefFldString("ISEXPORTEDTOBRANCH", kBranchFlagPositions); break;
    // InitIsDefaultJrlType: a table that gets the field keeps "STANDARD" as its default.
    case ISDEFAULTJRLTYPE:
      DefFldBoolean("ISDEFAULTJRLTYPE", {}, [](TpCustomTable& t, int no, TpFieldValueScope scope) {
        if (scope == fvsRestructFieldAdd) t.FldWrBoolean(no, t.FldRdString(CODE) == kStandardCode);
      });
      break;
    default: break;
  }
}

// ==== Class operations ============================================================================

std::string TTblJournalType::DefaultJrlTypeCode(const CompanyContext* company) {
  TTblJournalType& types = PublicTable(company);
  TpQuery query(types.System(), "JrnlTypDefault");
  query.Add("select " + db::QuoteIdentifier("CODE") + " from " + types.SQLTableName() + " where " +
            db::QuoteIdentifier("ISDEFAULTJRLTYPE") + " = ? order by " + db::QuoteIdentifier("CODE"));
  query.SetParams({int64_t{1}});
  query.Open();
  if (query.Eof()) return std::string(kStandardCode);
  return query.AsString(0);
}

std::string TTblJournalType::GetJrnlTypeLeadingChar(std::string_view aJrnlType, const CompanyContext* company) {
  auto types = OwnInstance(company);
  if (!SeekType(*types, aJrnlType)) return std::string(kStandardLeadingChr);
  return types->FldRdString(LEADINGCHR);
}

bool TTblJournalType::IsJournalTypeCodeExists(std::string_view aCode, const CompanyContext* company) {
  auto types = OwnInstance(company);
  return SeekType(*types, aCode);
}

bool TTblJournalType::IsJournalTypeExportable(std::string_view aJrnlType, const CompanyContext* company,
                                              std::string_view aDestinationBranch) {
  const std::string code = aJrnlType.empty() ? DefaultJrlTypeCode(company) : std::string(aJrnlType);
  auto types = OwnInstance(company);
  if (!SeekType(*types, code)) return false;
  return types->GetIsExportedToBranchFlag(aDestinationBranch) == efToBeExported;
}

void TTblJournalType::CheckIfMulipleLeadingChrAreApplied(const CompanyContext* company) {
  TpCompany* owner = AsCompany(company);
  if (!owner || owner->HasMultipleLeadingChr) return;
  auto types = OwnInstance(company);
  if (!types->HasRecords()) return;
  for (types->First(); types->HasRecord() && !types->Eof(); types->Next()) {
    if (IsOtherLeadingChr(types->FldRdString(LEADINGCHR))) {
      owner->HasMultipleLeadingChr = true;
      return;
    }
  }
}

// ==== Instance operations =========================================================================

void TTblJournalType::AdjustAutocopySettings(std::string_view aCode, bool aHasAutoCopy,
                                             std::string_view aTargetCompany) {
  SetOrderPrimary();
  if (!SeekType(*this, aCode))
    throw TpExceptionRuntime(Format("AdjustAutocopySettings: journal type %s not found", {aCode}));
  FldWrBoolean(HASAUTOCOPY, aHasAutoCopy);
  FldWrString(TARGETCOMPANY, aTargetCompany);
  Post();
}

bool TTblJournalType::AnyJrnlTypeHasAutocopy() {
  TpQuery query(System(), "JrnlTypAnyAutocopy");
  query.Add("select " + db::QuoteIdentifier("HASAUTOCOPY") + " from " + SQLTableName() + " where " +
            db::QuoteIdentifier("HASAUTOCOPY") + " = ?");
  query.SetParams({int64_t{1}});
  query.Open();
  return !query.Eof();
}

bool TTblJournalType::SetJournalTypeAsDefault(std::string_view aCode) {
  if (State() != TableState::Browse) Post();
  {
    auto probe = CreateSameCompany<TTblJournalType>(*this);
    probe->SetOrderPrimary();
    if (!SeekType(*probe, aCode)) return false;
  }
  // One statement over every row, the row versions of the changed rows
  // raised, so that a window still showing an old flag cannot post it back.
  const std::string flag = db::QuoteIdentifier("ISDEFAULTJRLTYPE");
  const std::string code = db::QuoteIdentifier("CODE");
  const std::string version = db::QuoteIdentifier(db::kRowVersionColumn);
  const std::string newFlag = "case when " + code + " = ? then 1 else 0 end";
  TpQuery query(System(), "JrnlTypSetDefault");
  query.Add("update " + SQLTableName() + " set " + version + " = case when " + flag + " <> " + newFlag + " then " +
            version + " + 1 else " + version + " end, " + flag + " = " + newFlag);
  const std::string value(aCode);
  query.SetParams({value, value});
  db::Transaction transaction(System().Connection());
  query.ExecSQL();
  transaction.Commit();
  StampAllRelatedInstancesAsNeedRefresh();
  if (HasRecord()) Refresh();
  return true;
}

std::string TTblJournalType::GetIsExportedToBranch() { return PaddedExportFlags(FldRdString(ISEXPORTEDTOBRANCH)); }

void TTblJournalType::SetIsExportedToBranch(std::string_view value) {
  FldWrString(ISEXPORTEDTOBRANCH, PaddedExportFlags(value));
}

TExportNeededFlag TTblJournalType::GetIsExportedToBranchFlag(std::string_view aBranchCode) {
  try {
    const int rank = TTblBranch::RankOfBranch(aBranchCode, *GetCompany());
    if (rank <= 0) return efToBeExported;
    return ExportFlagAtRank(FldRdString(ISEXPORTEDTOBRANCH), rank);
  } catch (const std::exception&) {
    return efToBeExported;  // the rank cannot be read
  }
}

void TTblJournalType::SetIsExportedToBranchFlag(std::string_view aBranchCode, TExportNeededFlag aFlag) {
  const int rank = TTblBranch::RankOfBranch(aBranchCode, *GetCompany());
  if (rank <= 0) return;
  SetIsExportedToBranch(WithExportFlagAtRank(FldRdString(ISEXPORTEDTOBRANCH), rank, aFlag));
}

void TTblJournalType::SetNewTableValues() {
  SetOrderPrimary();
  if (SeekType(*this, kStandardCode)) return;
  Insert();
  FldWrString(CODE, kStandardCode);
  FldWrString(NAME, kStandardName);
  FldWrString(TYPEID, kDefaultTypeID);
  FldWrString(LEADINGCHR, kStandardLeadingChr);
  Post();
}

void TTblJournalType::CreateDefaultRecord() { SetNewTableValues(); }

void TTblJournalType::NewTableInitialValues() {
  inherited::NewTableInitialValues();
  SetNewTableValues();
}

// ==== Life cycle ==================================================================================

void TTblJournalType::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  FldWrString(TYPEID, kDefaultTypeID);
  FldWrString(LEADINGCHR, kStandardLeadingChr);
}

void TTblJournalType::Post() {
  inherited::Post();
  CheckIfMulipleLeadingChrAreApplied(GetCompany());
}

void TTblJournalType::SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const {
  inherited::SessionInitAfterLogin(reg, currentOperAccessCompany);
  CheckIfMulipleLeadingChrAreApplied(reg.FCompany());
}

bool TTblJournalType::MayDeleteCurrentRecord(std::string& reason) {
  if (FldRdString(CODE) == kStandardCode) {
    reason = XFormat("you cannot delete the standard journal type");
    return false;
  }
  if (FldRdBoolean(ISDEFAULTJRLTYPE)) {
    reason = XFormat("you cannot delete the deafault journal type");
    return false;
  }
  return inherited::MayDeleteCurrentRecord(reason);
}

bool TTblJournalType::AllowChangePrimaryCodeValue(std::string_view newCode, std::string_view oldCode,
                                                  std::string& whyNotMessage, bool& autocopyWarningEnabled) {
  if (!inherited::AllowChangePrimaryCodeValue(newCode, oldCode, whyNotMessage, autocopyWarningEnabled)) return false;
  if (oldCode == kStandardCode) {
    whyNotMessage = XFormat("you cannot change the code of the standard journal type");
    return false;
  }
  return true;
}

// ==== Certification ===============================================================================

void TTblJournalType::BeforeCertifyTable() {
  inherited::BeforeCertifyTable();
  standardSeen_ = false;
}

void TTblJournalType::AfterCertifyTable() {
  if (!standardSeen_) CreateSameCompany<TTblJournalType>(*this)->SetNewTableValues();
  inherited::AfterCertifyTable();
}

bool TTblJournalType::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  if (FldRdString(CODE) == kStandardCode) standardSeen_ = true;
  const auto store = [this] {
    if (State() != TableState::Browse) Post();
  };
  if (IDTypeConflictWithSystemOnes(FldRdString(TYPEID))) {
    FldWrString(TYPEID, kDefaultTypeID);
    store();
    CertifyError("type ID is set same as one of system ID types, reset to default", csCorrected);
  }
  if (FldRdString(LEADINGCHR).empty()) {
    FldWrString(LEADINGCHR, kStandardLeadingChr);
    store();
    CertifyError("no leading character defined, default value was set", csCorrected);
  }
  if (!FldRdBoolean(HASAUTOCOPY)) return true;
  const std::string target = FldRdString(TARGETCOMPANY);
  if (target.empty()) {
    FldWrBoolean(HASAUTOCOPY, false);
    store();
    CertifyError("no target company specified for autocopy (autocopy is now set to False)", csCorrected);
    return true;
  }
  bool exists = false;
  for (const CompanyContext* company : System().Companies()) exists |= company->CodeUpper() == UpperStr(target);
  if (!exists) CertifyError("target company [%s] specified for autocopy does not exist", {target}, csWarning);
  if (UpperStr(target) == GetCompany()->CodeUpper()) {
    FldWrBoolean(HASAUTOCOPY, false);
    FldWrString(TARGETCOMPANY, "");
    store();
    CertifyError("target company for autocopy is the same as source company (autocopy is now set to False)",
                 csCorrected);
  }
  return true;
}

}  // namespace kelm
