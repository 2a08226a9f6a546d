#include "reports/paper_forms_table.h"

#include "data/engine/db_value.h"
#include "data/engine/keyset_query.h"
#include "data/engine/row_window.h"
#include "foundation/amount.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "foundation/warning_sink.h"
#include "reports/text_form_design_import.h"

namespace kelm {

using namespace amount_literals;

namespace {

// An empty band: the designer adds its items. The band's kind is known from
// the field that holds it.
constexpr const char* kEmptyBandDesign = R"({"items":[]})";

// Field-value procedures: they set their field on a new record and on a
// field added to existing records, and leave a widened field alone.
TpFieldValueProc SetTrue() {
  return [](TpCustomTable& table, int no, TpFieldValueScope scope) {
    if (scope != fvsRestructFieldResize) table.FldWrBoolean(no, true);
  };
}

TpFieldValueProc SetMemo(std::string (*design)()) {
  return [design](TpCustomTable& table, int no, TpFieldValueScope scope) {
    if (scope != fvsRestructFieldResize) table.FldWrMemo(no, design());
  };
}

}  // namespace

TTblPaperForms::~TTblPaperForms() { PostOrCancelPending(); }

std::string TTblPaperForms::DefaultFooterDesign() { return kEmptyBandDesign; }
std::string TTblPaperForms::DefaultHeaderDesign() { return kEmptyBandDesign; }

void TTblPaperForms::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "PaperFrm";
  props.Description = "paper-forms layouts for reports printing";
  props.ObjNameSingular = "layout";
  props.ObjNamePlural = "layouts";
  props.MainCodeSize = kCodeWidth;
  props.Persistence = TblPrsCustom;
  props.DefaultBrowsingForm = "TSelectorPaperForms";
}

void TTblPaperForms::DefineField(int fieldNo, const CompanyContext*) {
  const auto margin = [this](const char* name) { DefFldAmount(name, 1, true, 0_amt, true, 120_amt); };
  switch (fieldNo) {
    case CODE: DefFldString("CODE", kCodeWidth); break;
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case TOPMARGIN: margin("TOPMARGIN"); break;
    case BOTMARGIN: margin("BOTMARGIN"); break;
    case PRTHEADER: DefFldBoolean("PRTHEADER"); break;
    case VERTSHORT: DefFldBoolean("VERTSHORT"); break;
    case PRTCOPIES: DefFldInt16("PRTCOPIES", 1, 6); break;
    case FOOTERTEXT: DefFldMemo("FOOTERTEXT"); break;
    case USEGRAYSHADING: DefFldBoolean("USEGRAYSHADING", {}, SetTrue()); break;
    case PRTVERTLINES: DefFldBoolean("PRTVERTLINES", {}, SetTrue()); break;
    case ADVANCEDDESIGN: DefFldBoolean("ADVANCEDDESIGN"); break;
    case FOOTERSPECIALDSGN: DefFldMemo("FOOTERSPECIALDSGN", {}, SetMemo(&DefaultFooterDesign)); break;
    case FOOTERONLASTPAGE: DefFldBoolean("FOOTERONLASTPAGE"); break;
    case ADVANCEDHEADERDESIGN: DefFldBoolean("ADVANCEDHEADERDESIGN"); break;
    case HEADERSPECIALDSGN: DefFldMemo("HEADERSPECIALDSGN", {}, SetMemo(&DefaultHeaderDesign)); break;
    case HEADERONFIRSTPAGE: DefFldBoolean("HEADERONFIRSTPAGE"); break;
    case USELARGEFONTFORDESC: DefFldBoolean("USELARGEFONTFORDESC"); break;
    case PRTCOPIESCOLLATE: DefFldBoolean("PRTCOPIESCOLLATE", {}, SetTrue()); break;
    case MARKCOPIES: DefFldBoolean("MARKCOPIES"); break;
    case WATERMARKMSG: DefFldString("WATERMARKMSG", 25); break;
    case CUSTOMINVHEADER: DefFldBoolean("CUSTOMINVHEADER"); break;
    case CUSTOMINVHEADERTEXT: DefFldString("CUSTOMINVHEADERTEXT", 50); break;
    case CUSTOMQUOTHEADER: DefFldBoolean("CUSTOMQUOTHEADER"); break;
    case CUSTOMQUOTHEADERTEXT: DefFldString("CUSTOMQUOTHEADERTEXT", 50); break;
    case CUSTOMSUPORDHEADER: DefFldBoolean("CUSTOMSUPORDHEADER"); break;
    case CUSTOMSUPORDHEADERTEXT: DefFldString("CUSTOMSUPORDHEADERTEXT", 50); break;
    case CUSTOMCLIORDHEADER: DefFldBoolean("CUSTOMCLIORDHEADER"); break;
    case CUSTOMCLIORDHEADERTEXT: DefFldString("CUSTOMCLIORDHEADERTEXT", 50); break;
    case CUSTOMCLIRTNHEADER: DefFldBoolean("CUSTOMCLIRTNHEADER"); break;
    case CUSTOMCLIRTNHEADERTEXT: DefFldString("CUSTOMCLIRTNHEADERTEXT", 50); break;
    default: break;
  }
}

void TTblPaperForms::NewTableInitialValues() {
  Insert();
  FldWrString(CODE, kFirstLayoutCode);
  FldWrString(NAME, "A4 paper, portrait");
  Post();
}

void TTblPaperForms::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  FldWrAmount(TOPMARGIN, 12.7_amt);
  FldWrAmount(BOTMARGIN, 12.7_amt);
  FldWrBoolean(PRTHEADER, true);
  FldWrInteger(PRTCOPIES, 1);
}

void TTblPaperForms::DoBeforePost() {
  inherited::DoBeforePost();
  // The editors keep typed values within the limits; a value written by
  // other means is refused here rather than printed on a page it cannot fit.
  for (int field : {TOPMARGIN, BOTMARGIN}) {
    const TAmount margin = FldRdAmount(field);
    if (margin < 0_amt || margin > 120_amt)
      throw TpExceptionRuntime(XFormat("paper layout %s: %s must be from %s to %s",
                                       {FldRdString(CODE), FieldPropsPtr(field).Name, "0", "120"}));
  }
  const int64_t copies = FldRdInteger(PRTCOPIES);
  if (copies < 1 || copies > 6)
    throw TpExceptionRuntime(XFormat("paper layout %s: %s must be from %s to %s",
                                     {FldRdString(CODE), FieldPropsPtr(PRTCOPIES).Name, "1", "6"}));
}

bool TTblPaperForms::MayDeleteCurrentRecord(std::string& reason) {
  auto count = Create<TTblPaperForms>(*this);
  if (count->GetRecordCount() < 2) {
    reason = "should keep at least one paper-layout definition";
    return false;
  }
  return inherited::MayDeleteCurrentRecord(reason);
}

bool TTblPaperForms::FindClosestPaperLayout(std::string_view code) {
  SetOrderPrimary();
  First();
  SeekNearest({std::string(code)});
  return HasRecord() && FldRdString(CODE) == code;
}

TTblPaperForms& TTblPaperForms::GetTablePaperForms() {
  if (!duplicationSource_) duplicationSource_ = Create<TTblPaperForms>(*this);
  return *duplicationSource_;
}

bool TTblPaperForms::DuplicatePaperForm(std::string_view sourceCode, std::string_view newCode) {
  TTblPaperForms& source = GetTablePaperForms();
  source.Refresh();
  source.SetOrderPrimary();
  if (!source.SeekExact({std::string(sourceCode)})) return false;
  db::CursorRow row;
  source.CurrentRow(row);
  for (int i = 0; i < StoredFieldCount(); ++i) {
    const db::TpDataKind kind = FieldPropsPtr(i).Kind;
    const bool nullValue = db::IsNull(row.values[static_cast<std::size_t>(db::FieldSlot(i))]);
    switch (kind) {
      case db::pdkString:
        if (!nullValue) FldWrString(i, source.FldRdString(i));
        break;
      case db::pdkMemo:
        if (!nullValue) FldWrMemo(i, source.FldRdMemo(i));
        break;
      case db::pdkTAmount: FldWrAmount(i, source.FldRdAmount(i)); break;
      case db::pdkBoolean: FldWrBoolean(i, source.FldRdBoolean(i)); break;
      case db::pdkInt16:
      case db::pdkInt32: FldWrInteger(i, source.FldRdInteger(i)); break;
      default: break;
    }
  }
  FldWrString(CODE, newCode.empty() ? std::string_view(" ") : newCode);
  return true;
}

bool TTblPaperForms::StoreHeaderDesign(std::string_view design, int bandHeight) {
  if (bandHeight > kMaxHeaderBandHeight) {
    WarnOperator(XFormat("Header band should not be larger than 10 cm"));
    return false;
  }
  FldWrMemo(HEADERSPECIALDSGN, design);
  return true;
}

void TTblPaperForms::StoreFooterDesign(std::string_view design) { FldWrMemo(FOOTERSPECIALDSGN, design); }

std::string TTblPaperForms::ReadHeaderDesign() { return reports::DesignAsJson(FldRdMemo(HEADERSPECIALDSGN)); }

std::string TTblPaperForms::ReadFooterDesign() { return reports::DesignAsJson(FldRdMemo(FOOTERSPECIALDSGN)); }

}  // namespace kelm
