#include "data/xact_line_table.h"

#include "data/xact_document_table.h"
#include "foundation/date_range.h"
#include "foundation/format.h"
#include "foundation/program_exceptions.h"
#include "foundation/strings.h"

namespace kelm {

namespace {

// The document class of a line table's partner.
const TpXactTblDoc& PartnerDocument(const TpTableClass* partner) {
  if (partner == nullptr) throw TpExceptionProgram("a line table without its document table");
  return dynamic_cast<const TpXactTblDoc&>(partner->Prototype());
}

}  // namespace

int NextLineNumber(int number, int step) { return step <= 1 ? number + 1 : (number / step + 1) * step; }

// ==== Declaration =============================================================================

void TpXactTblLin::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.PrimaryIndexFields = 2;
  props.DeleteOptions = TDeleteOptions{doDelContentsRecorded};
}

void TpXactTblLin::DefineField(int fieldNo, const CompanyContext* company) {
  (void)company;
  const TpTableClass* partner = GetTableProps().PartnerTableClass;
  switch (fieldNo) {
    case SERIALID:
      if (partner)
        DefFldSerialIDrel("SERIALID", *partner, {}, {}, rfReportFailure);
      else
        DefFldSerialID("SERIALID");
      break;
    case LINENO: DefFldInt32("LINENO", 0, 2147483647, {frExportable}); break;
    case INPUTDATE:
      DefFldDate("INPUTDATE", false, kSystemMinDate, kSystemMaxDate, {},
                 [](TpCustomTable& table, int field, TpFieldValueScope scope) {
                   if (scope != fvsRestructFieldAdd) return;
                   auto& line = static_cast<TpXactTblLin&>(table);
                   TpXactTblDoc* header = line.GetPublicDocRecord();
                   line.FldWrDate(field, header ? header->GetInputDate() : line.GetWorkingDate());
                 });
      break;
    case DOCTYPE:
      if (partner) {
        const TpXactTblDoc& documents = PartnerDocument(partner);
        DefFldOptionTag("DOCTYPE", documents.GetDocTypeOptionChars(), documents.GetDocTypeOptionString(), {},
                        [](TpCustomTable& table, int field, TpFieldValueScope scope) {
                          if (scope != fvsRestructFieldAdd) return;
                          auto& line = static_cast<TpXactTblLin&>(table);
                          if (TpXactTblDoc* header = line.GetPublicDocRecord())
                            line.FldWrOptionTag(field, header->FldRdOptionTag(TpXactTblDoc::DOCTYPE));
                        });
      }
      break;
    case EXTRAFIELD:
      DefFldString("EXTRAFIELD", 1, {}, [](TpCustomTable& table, int, TpFieldValueScope scope) {
        if (scope == fvsRestructFieldAdd) static_cast<TpXactTblLin&>(table).AjustmentToDoOnExtraFldCreation();
      });
      break;
    default: break;
  }
}

void TpXactTblLin::DefineCalcFields() {
  inherited::DefineCalcFields();
  // The header's references; "???" for a line without its header.
  auto fromHeader = [](int headerField) {
    return [headerField](TpCustomTable& table, int) -> std::string {
      TpXactTblDoc* header = static_cast<TpXactTblLin&>(table).GetPublicDocRecord();
      return header ? header->FldRdString(headerField) : "???";
    };
  };
  DefCalcFieldString("YURREF", kYourRefWidth, fromHeader(TpXactTblDoc::YURREF));
  DefCalcFieldString("OURREF", kOurRefWidth, fromHeader(TpXactTblDoc::OURREF));
  DefCalcFieldString("LEGALNBR", kLegalNumberWidth, fromHeader(TpXactTblDoc::LEGALNBR));
}

void TpXactTblLin::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("ByInputDate", "INPUTDATE;SERIALID;LINENO");
}

// ==== Header ==================================================================================

TpXactTblDoc& TpXactTblLin::GetPublicDocTable() { return static_cast<TpXactTblDoc&>(GetPublicPartnerTable()); }

TpXactTblDoc* TpXactTblLin::GetPublicDocRecord() {
  TpXactTblDoc& documents = GetPublicDocTable();
  return SeekDocRecord(documents) ? &documents : nullptr;
}

bool TpXactTblLin::SeekDocRecord(TpXactTblDoc& documents) {
  documents.SetOrderPrimary();
  return documents.SeekExact({TpKey(FldRdSerialID(SERIALID))});
}

int TpXactTblLin::GetVersionOfPosting() {
  TpXactTblDoc* header = GetPublicDocRecord();
  return header ? static_cast<int>(header->FldRdInteger(TpXactTblDoc::VERSIONOFPOSTING)) : 0;
}

std::string TpXactTblLin::RecordFriendlyCode() {
  TpXactTblDoc* header = GetPublicDocRecord();
  const std::string document = header ? header->RecordFriendlyCode() : "<no-doc>";
  return Format("%s.%s", {document, StrPadLeft(std::to_string(FriendlyLineNumber()), 5, U'0')});
}

std::string TpXactTblLin::GetLineTypeOptionChars() const {
  throw TpExceptionProgram(Format("%s.GetDocTypeOptionsXXX not implemented", {ClassType().Name()}));
}

std::vector<std::string> TpXactTblLin::GetLineTypeOptionString() const {
  throw TpExceptionProgram(Format("%s.GetDocTypeOptionsXXX not implemented", {ClassType().Name()}));
}

void TpXactTblLin::SetOrderByInputDate(TpDate fromDate, TpDate toDate) {
  SetOrderIndexRange("ByInputDate", {TpKey::Date(fromDate)}, {TpKey::Date(toDate)});
}

// ==== Appending ===============================================================================

int TpXactTblLin::AppendXactLine(std::string_view serialID, int lineNumber) {
  int number = lineNumber;
  if (number == 0) {
    number = FLineNumberModulo;
  } else if (number < 0) {
    // After the document's last line, on an instance of its own.
    auto scan = CloneTable();
    scan->SetOrderPrimary();
    number = FLineNumberModulo;
    if (scan->SeekNearest({TpKey(serialID)}))
      for (; !scan->Eof() && scan->FldRdSerialID(SERIALID) == serialID; scan->Next())
        number = NextLineNumber(static_cast<int>(scan->FldRdInteger(LINENO)), FLineNumberModulo);
  }
  Insert();
  FldWrSerialID(SERIALID, serialID);
  FldWrInteger(LINENO, number);
  TpXactTblDoc* header = GetPublicDocRecord();
  if (header == nullptr) throw TpExceptionProgram("AppendXactLine, failed locating header document");
  FldWrDate(INPUTDATE, header->GetInputDate());
  FldWrOptionTag(DOCTYPE, header->FldRdOptionTag(TpXactTblDoc::DOCTYPE));
  return NextLineNumber(number, FLineNumberModulo);
}

}  // namespace kelm
