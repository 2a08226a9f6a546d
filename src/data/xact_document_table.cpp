#include "data/xact_document_table.h"

#include <algorithm>
#include <cctype>

#include "data/data_services.h"
#include "data/late_master_classes.h"
#include "data/query.h"
#include "data/table_system.h"
#include "data/xact_numbering_company.h"
#include "foundation/date_range.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "foundation/strings.h"
#include "foundation/system_clock.h"
#include "foundation/utf8.h"

namespace kelm {

namespace {

constexpr int kExportFlagCount = 36;
constexpr int kBranchCodeWidth = 2;
constexpr int kOperatorCodeWidth = 8;

[[noreturn]] void RaiseMissingHook(const TpXactTblDoc& table, std::string_view format) {
  throw TpExceptionProgram(Format(format, {table.ClassType().Name()}));
}

std::string Upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

// A field the restructure adds: the procedure fills it for each old record.
TpFieldValueProc OnFieldAdded(std::function<void(TpXactTblDoc& table)> fill) {
  return [fill = std::move(fill)](TpCustomTable& table, int, TpFieldValueScope scope) {
    if (scope == fvsRestructFieldAdd) fill(static_cast<TpXactTblDoc&>(table));
  };
}

// A branch's tag, for references widened by a restructure (empty when the
// branch has no record).
std::string BranchTagOf(TpXactTblDoc& table) {
  const CompanyContext* company = table.GetCompany();
  if (company == nullptr) return {};
  return InstalledXactNumberingCompany().BranchTag(*company, table.FldRdString(TpXactTblDoc::BRANCH)).value_or("");
}

}  // namespace

// ==== Declaration =============================================================================

void TpXactTblDoc::DefineField(int fieldNo, const CompanyContext* company) {
  (void)company;
  const TFieldRoles exportable{frExportable};
  // A related field where its master's layer is there; a plain code otherwise.
  auto related = [&](std::string_view name, TLateMaster master, int width, TFieldRoles roles,
                     TpFieldValueProc valueProc) {
    if (const TpTableClass* masterClass = LateMasterClass(master))
      DefFldStrRelated(name, *masterClass, roles, {}, rfAutoAssignMaster, std::move(valueProc));
    else
      DefFldString(name, width, roles, std::move(valueProc));
  };
  switch (fieldNo) {
    case SERIALID: DefFldSerialID("SERIALID", exportable); break;
    case OURREF:
      DefFldString("OURREF", kOurRefWidth, exportable, [](TpCustomTable& table, int field, TpFieldValueScope scope) {
        if (scope != fvsRestructFieldResize) return;
        auto& doc = static_cast<TpXactTblDoc&>(table);
        std::string ref = doc.FldRdString(field);
        if (utf8::Length(ref) == 7) ref = Format("%s-%s", {BranchTagOf(doc), ref});
        const std::size_t length = utf8::Length(ref);
        // A per-type reference gets its sixth digit: 1-AB-00012 becomes 1-AB-000012.
        if (doc.FOurRefMethod != ormGlobalRandom && length != 11 && length != 0 && length >= 6 &&
            !std::isdigit(static_cast<unsigned char>(ref[ref.size() - 6])))
          ref.insert(5, "0");
        doc.FldWrString(field, ref);
      });
      break;
    case YURREF: DefFldString("YURREF", kYourRefWidth, exportable); break;
    case LEGALNBR:
      DefFldString("LEGALNBR", kLegalNumberWidth, exportable,
                   [](TpCustomTable& table, int field, TpFieldValueScope scope) {
                     if (scope != fvsRestructFieldResize) return;
                     auto& doc = static_cast<TpXactTblDoc&>(table);
                     const std::string number = doc.FldRdString(field);
                     if (number.size() == 7)
                       doc.FldWrString(field, Format("%s-0%s", {BranchTagOf(doc), number}));
                     else if (number.size() == 9)
                       doc.FldWrString(field, number.substr(0, 3) + "0" + number.substr(3));
                   });
      break;
    case INPUTDATE: DefFldDate("INPUTDATE", false, kSystemMinDate, kSystemMaxDate, exportable); break;
    case PREOPENING: DefFldBoolean("PREOPENING"); break;
    case BRANCH: related("BRANCH", TLateMaster::Branch, kBranchCodeWidth, exportable, {}); break;
    case OPERATOR: related("OPERATOR", TLateMaster::Operator, kOperatorCodeWidth, exportable, {}); break;
    case EXPORTNEEDED: DefFldString("EXPORTNEEDED", kExportFlagCount); break;
    case LASTEDITIMPORTDATE: DefFldTimeStamp("LASTEDITIMPORTDATE"); break;
    case LINKSERIALID: DefFldSerialID("LINKSERIALID"); break;
    case LINKVALID: DefFldBoolean("LINKVALID"); break;
    case DOCTYPE: DefFldOptionTag("DOCTYPE", GetDocTypeOptionChars(), GetDocTypeOptionString(), exportable); break;
    case LINKSTATUS:
      DefFldOptionTag("LINKSTATUS", OptionTags(TLinkStatus{}), {}, OnFieldAdded([](TpXactTblDoc& doc) {
                        doc.SetLinkStatus(doc.FldRdBoolean(LINKVALID) ? lsLinkValid : lsNoLink);
                      }));
      break;
    case LASTOPERATOR:
      related("LASTOPERATOR", TLateMaster::Operator, kOperatorCodeWidth, exportable,
              OnFieldAdded([](TpXactTblDoc& doc) { doc.FldWrString(LASTOPERATOR, doc.FldRdString(OPERATOR)); }));
      break;
    case EDITDATE:
      DefFldTimeStamp("EDITDATE", exportable,
                      OnFieldAdded([](TpXactTblDoc& doc) { doc.FldWrTimeStamp(EDITDATE, doc.GetInputDate()); }));
      break;
    case AUTOCOPYCOMPANYCODE: DefFldString("AUTOCOPYCOMPANYCODE", 8); break;
    case AUTOCOPYSERIALID: DefFldSerialID("AUTOCOPYSERIALID"); break;
    case AUTOCOPYLINKSTATUS: DefFldOptionTag("AUTOCOPYLINKSTATUS", OptionTags(TAutoCopyLinkStatus{})); break;
    case SCOPEINFO:
      DefFldString("SCOPEINFO", 5, exportable, OnFieldAdded([](TpXactTblDoc& doc) { doc.FldWrString(SCOPEINFO, "0"); }));
      break;
    case VERSIONOFPOSTING:
      DefFldInt16("VERSIONOFPOSTING", 0, 32767, exportable,
                  OnFieldAdded([](TpXactTblDoc& doc) { doc.FldWrInteger(VERSIONOFPOSTING, 0); }));
      break;
    case CREATIONDATE:
      DefFldDate("CREATIONDATE", false, kSystemMinDate, kSystemMaxDate, exportable,
                 [](TpCustomTable& table, int field, TpFieldValueScope scope) {
                   if (scope == fvsRestructFieldAdd)
                     table.FldWrDate(field, table.FldRdDate(INPUTDATE));
                   else if (scope != fvsRestructFieldResize)
                     table.FldWrDate(field, SystemDate());
                 });
      break;
    case EXTRAFIELD:
      DefFldString("EXTRAFIELD", 1, {}, OnFieldAdded([](TpXactTblDoc& doc) { doc.AjustmentToDoOnExtraFldCreation(); }));
      break;
    case IMPORTMODEL: DefFldString("IMPORTMODEL", 50); break;
    case INPUTTIME:
      DefFldTime("INPUTTIME", ttTimeClock, OnFieldAdded([](TpXactTblDoc& doc) { doc.FldWrTime(INPUTTIME, 0); }),
                 exportable);
      break;
    default: break;
  }
}

void TpXactTblDoc::DefineCalcFields() {
  inherited::DefineCalcFields();
  DefCalcFieldString("OURREFDISP", kOurRefWidth,
                     [](TpCustomTable& table, int) { return static_cast<TpXactTblDoc&>(table).GetOurRef(); });
  DefCalcFieldString("LGLNBRDISP", kLegalNumberWidth,
                     [](TpCustomTable& table, int) { return static_cast<TpXactTblDoc&>(table).GetLegalNumber(); });
}

void TpXactTblDoc::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("ByInputDate", "INPUTDATE;SERIALID");
  DefineIndexSecondary("ByYourRef", "DOCTYPE;YURREF");
  DefineIndexSecondary("ByYourRefInputDate", "DOCTYPE;INPUTDATE;YURREF");
  DefineIndexSecondary("DocTypeInputDate", "DOCTYPE;INPUTDATE;SERIALID");
  DefineIndexSecondary("DocTypeEditDate", "DOCTYPE;EDITDATE;SERIALID");
  DefineIndexSecondary("BranchDocType", "BRANCH;DOCTYPE;INPUTDATE;OURREF");
  DefineIndexSecondary("DocTypeOurRefInputDate", "DOCTYPE;BRANCH;OURREF;INPUTDATE");
  DefineIndexSecondary("DocTypeLegalNbr", "DOCTYPE;BRANCH;SCOPEINFO;LEGALNBR");
  DefineIndexSecondary("DocTypeLglNbrDate", "DOCTYPE;BRANCH;SCOPEINFO;INPUTDATE;SERIALID;LEGALNBR");
  DefineIndexSecondary("ByEditDate", "EDITDATE;SERIALID");
}

void TpXactTblDoc::DoBeforeRestructure(const TpRestructureProgress& progress) {
  inherited::DoBeforeRestructure(progress);
  if (const CompanyContext* company = GetCompany())
    FOurRefMethod = InstalledXactNumberingCompany().OurRefMethod(*company);
}

// ==== The current record ======================================================================

void TpXactTblDoc::SetLegalNumber(std::string_view value) {
  FldWrString(LEGALNBR, StrLeft(value, kLegalNumberWidth));
}

std::string TpXactTblDoc::GetYourRef() { return Upper(FldRdString(YURREF)); }
void TpXactTblDoc::SetYourRef(std::string_view value) { FldWrString(YURREF, Upper(value)); }

std::string TpXactTblDoc::GetExportNeeded() {
  std::string flags = FldRdString(EXPORTNEEDED);
  flags.resize(kExportFlagCount, 'T');
  return flags;
}

void TpXactTblDoc::SetExportNeeded(std::string_view value) {
  std::string flags(value.substr(0, kExportFlagCount));
  flags.resize(kExportFlagCount, 'T');
  FldWrString(EXPORTNEEDED, flags);
}

void TpXactTblDoc::CurrentOperatorSignature() {
  FldWrString(OPERATOR, System().Services().CurrentOperatorCode());
}

bool TpXactTblDoc::IsVoucherLinkValid() {
  return FldRdSerialID(LINKSERIALID) != kPendingSerialID && GetLinkStatus() != lsDamaged;
}

std::string TpXactTblDoc::RecordFriendlyCode() {
  const int type = FldRdOptionTag(DOCTYPE);
  const std::vector<std::string> captions = GetDocTypeOptionString();
  const std::string caption =
      type >= 0 && type < static_cast<int>(captions.size()) ? XFormat(captions[static_cast<std::size_t>(type)]) : "";
  return Format("%s %s", {caption, GetOurRef()});
}

std::string TpXactTblDoc::GetDocDescription() {
  return Format("%s %s", {XFormat(GetTableProps().ObjNameSingular), GetOurRef()});
}

// ==== Family hooks ============================================================================

std::string TpXactTblDoc::GetDocTypeOptionChars() const {
  RaiseMissingHook(*this, "%s.GetDocTypeOptionsXXX not implemented");
}
std::vector<std::string> TpXactTblDoc::GetDocTypeOptionString() const {
  RaiseMissingHook(*this, "%s.GetDocTypeOptionsXXX not implemented");
}
std::vector<std::string> TpXactTblDoc::GetDocSubTypeOptionString() const {
  RaiseMissingHook(*this, "%s.GetDocTypeOptionsXXX not implemented");
}

void TpXactTblDoc::UnPostDocument(std::string_view serialID, bool deleted) {
  (void)deleted;
  SetOrderPrimary();
  if (!SeekExact({TpKey(serialID)}))
    throw TpExceptionGeneral(Format("UnPostDocument: SerialID <%s> not found", {serialID}));
  FOriginalOperator = FldRdString(OPERATOR);
}

std::string TpXactTblDoc::DocTypeChar(int docType) const {
  const std::string chars = GetDocTypeOptionChars();
  if (docType < 0 || docType >= static_cast<int>(chars.size()))
    throw TpExceptionProgram(Format("%s: document type %d out of range", {ClassType().Name(), docType}));
  return std::string(1, chars[static_cast<std::size_t>(docType)]);
}

// ==== Orders ==================================================================================

void TpXactTblDoc::SetOrderByInputDate(TpDate fromDate, TpDate toDate) {
  SetOrderIndexRange("ByInputDate", {TpKey::Date(fromDate)}, {TpKey::Date(toDate)});
}

void TpXactTblDoc::SetOrderByEditDate(TpDate fromDate, TpDate toDate) {
  SetOrderIndexRange("ByEditDate", {TpKey::Date(fromDate)}, {TpKey::Date(toDate)});
}

void TpXactTblDoc::SetOrderByYourRef(int docType) { SetOrderIndexKey("ByYourRef", DocTypeChar(docType)); }

void TpXactTblDoc::SetOrderByYourRef(int docType, std::string_view yourRef) {
  SetOrderIndexKeys("ByYourRef", {TpKey(DocTypeChar(docType)), TpKey(Upper(yourRef))});
}

void TpXactTblDoc::SetOrderByYourRefInputDate(int docType) {
  SetOrderIndexKey("ByYourRefInputDate", DocTypeChar(docType));
}

void TpXactTblDoc::SetOrderRangeDocTypeInputDate(int docType) {
  SetOrderIndexKey("DocTypeInputDate", DocTypeChar(docType));
}

void TpXactTblDoc::SetOrderRangeDocTypeInputDate(int fromType, int toType) {
  SetOrderIndexRange("DocTypeInputDate", {TpKey(DocTypeChar(fromType))}, {TpKey(DocTypeChar(toType))});
}

void TpXactTblDoc::SetOrderRangeDocTypeInputDate(int docType, TpDate fromDate, TpDate toDate) {
  SetOrderIndexKey("DocTypeInputDate", DocTypeChar(docType));
  SetRangeFromToDate(fromDate, toDate);
}

void TpXactTblDoc::SetOrderRangeDocTypeEditDate(int docType) {
  SetOrderIndexKey("DocTypeEditDate", DocTypeChar(docType));
}

void TpXactTblDoc::SetOrderRangeBranchDocTypeInputDateOurRef(std::string_view branch) {
  SetOrderIndexKey("BranchDocType", branch);
}

void TpXactTblDoc::SetOrderRangeBranchDocTypeInputDateOurRef(std::string_view branch, int docType, TpDate fromDate,
                                                             TpDate toDate) {
  SetOrderIndexKeys("BranchDocType", {TpKey(branch), TpKey(DocTypeChar(docType))});
  SetRangeFromToDate(fromDate, toDate);
}

void TpXactTblDoc::SetOrderRangeDocTypeOurRefInputDate(int docType, std::string_view branch, std::string_view ourRef) {
  SetOrderIndexKeys("DocTypeOurRefInputDate", {TpKey(DocTypeChar(docType)), TpKey(branch), TpKey(ourRef)});
}

void TpXactTblDoc::SetOrderRangeLegalNumberInputDate(int docType) {
  SetOrderIndexKey("DocTypeLglNbrDate", DocTypeChar(docType));
}

void TpXactTblDoc::SetOrderRangeBranchLegalNumber(std::string_view branch) {
  SetOrderIndexRange("DocTypeLegalNbr", {TpKey(""), TpKey(branch)}, {TpKey(""), TpKey(branch)});
}

void TpXactTblDoc::SetOrderRangeBranchLegalNumberAllScopeInfo(std::string_view branch) {
  SetOrderIndexRange("DocTypeLegalNbr", {TpKey(""), TpKey(branch), TpKey("00000")},
                     {TpKey(""), TpKey(branch), TpKey("ZZZZZ")});
}

void TpXactTblDoc::SetOrderRangeDocTypeBrchScopeLegalNumber(int docType) {
  SetOrderIndexKey("DocTypeLegalNbr", DocTypeChar(docType));
}

void TpXactTblDoc::SetOrderRangeDocTypeBrchScopeLegalNumber(int docType, std::string_view branch,
                                                            std::string_view scopeInfo) {
  SetOrderIndexKeys("DocTypeLegalNbr", {TpKey(DocTypeChar(docType)), TpKey(branch), TpKey(scopeInfo)});
}

void TpXactTblDoc::SetOrderRangeBranchDocTypeAndSubTypeInputDateOurRef(std::string_view, int, int) {
  RaiseMissingHook(*this, "%s.SetOrderRangeBranchDocTypeAndSubTypeInputDateOurRef should be defined in descendant");
}
void TpXactTblDoc::SetOrderRangeDocTypeAndSubTypeOurRefInputDate(int, int) {
  RaiseMissingHook(*this, "%s.SetOrderRangeDocTypeAndSubTypeOurRefInputDate should be defined in descendant");
}
void TpXactTblDoc::SetOrderRangeDocAndSubTypeBrchScopeLegalNumber(int, int) {
  RaiseMissingHook(*this, "%s.SetOrderRangeDocAndSubTypeBrchScopeLegalNumber should be defined in descendant");
}
void TpXactTblDoc::SetOrderRangeDocAndSubTypeBrchScopeLegalNumber(int, int, std::string_view, std::string_view) {
  RaiseMissingHook(*this, "%s.SetOrderRangeDocAndSubTypeBrchScopeLegalNumber should be defined in descendant");
}
void TpXactTblDoc::SetOrderRangeLegalNumberInputDateBySubType(int, int) {
  RaiseMissingHook(*this, "%s.SetOrderRangeLegalNumberInputDateBySubTYpe should be defined in descendant");
}

// ==== Your references =========================================================================

void TpXactTblDoc::GetMinMaxYourRefs(std::string& minimum, std::string& maximum, std::string_view subTypeChars,
                                     std::string_view typeChars, bool withType) {
  minimum.clear();
  maximum.clear();
  std::string condition;
  std::vector<db::DbValue> values;
  if (withType) {
    condition = " where  (DOCTYPE = ?)";
    values.emplace_back(std::string(typeChars));
    if (!subTypeChars.empty()) {
      condition += " and (SUBTYPE = ?)";
      values.emplace_back(std::string(subTypeChars));
    }
  }
  // The first column of a one-row statement, as text (empty when null).
  auto first = [&](const std::string& sql, const std::vector<db::DbValue>& params) {
    TpQuery query(System());
    query.Add(sql);
    query.SetParams(params);
    query.Open();
    return query.IsNull(0) ? std::string() : query.AsString(0);
  };
  // An empty reference is stored as an empty text or as nothing.
  TpQuery empties(System());
  empties.Add("select count(*) as EMPTYYURREFS from " + SQLTableName() + " where (YURREF is null) or (YURREF = '')");
  empties.Open();
  if (empties.AsInteger(0) == 0) minimum = first("select min(YURREF) as MINYURREF from " + SQLTableName() + condition, values);
  maximum = first("select max(YURREF) as MAXYURREF from " + SQLTableName() + condition, values);
}

}  // namespace kelm
