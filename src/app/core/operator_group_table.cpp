#include "app/core/operator_group_table.h"

#include <cstdlib>

#include "app/core/operator_table.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "foundation/string_codes.h"
#include "foundation/warning_sink.h"

namespace kelm {

TTblOperGroup::~TTblOperGroup() { PostOrCancelPending(); }

void TTblOperGroup::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "OpGroup";
  props.Description = "KELM operators groups";
  props.ObjNameSingular = "group";
  props.ObjNamePlural = "groups";
  props.MainCodeSize = kCodeWidth;
  props.Persistence = TblPrsCustom;
  props.DefaultBrowsingForm = "TSelectorOperGroup";
  props.DeleteOptions = TDeleteOptions{};
}

void TTblOperGroup::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CODE:
      DefFldString("CODE", kCodeWidth);
      break;
    case NAME:
      DefFldString("NAME", 50, TFieldRoles{frMainDescription});
      break;
    default:
      break;
  }
}

void TTblOperGroup::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("ByName", "NAME;CODE");
}

std::string TTblOperGroup::NextFreeCode() {
  // A private walk in code order, so the instance's own order stays.
  auto walk = Create<TTblOperGroup>(*this);
  walk->SetOrderPrimary();
  std::string candidate = "01";
  for (walk->First(); !walk->Eof(); walk->Next()) {
    if (walk->FldRdString(CODE) > candidate) break;
    candidate = StrSmartInc(candidate, false);
  }
  if (std::atoi(candidate.c_str()) > kMaxGroups || candidate.size() != 2) return {};
  return candidate;
}

bool TTblOperGroup::InsertNewGroup() {
  FInDuplicateMode = false;
  FDuplicateSrceCode.clear();
  return BeginInsert();
}

bool TTblOperGroup::InsertDuplicateOf(std::string_view sourceCode) {
  FInDuplicateMode = true;
  FDuplicateSrceCode = std::string(sourceCode);
  return BeginInsert();
}

bool TTblOperGroup::BeginInsert() {
  FNewCodeStr = NextFreeCode();
  if (FNewCodeStr.empty()) {
    WarnOperator(XFormat("Groups capacity reached, cannot create more"));
    FInDuplicateMode = false;
    FDuplicateSrceCode.clear();
    return false;
  }
  Insert();
  FldWrString(CODE, FNewCodeStr);
  return true;
}

void TTblOperGroup::AfterInsertPost() {
  inherited::AfterInsertPost();
  FInDuplicateMode = false;
  FDuplicateSrceCode.clear();
}

void TTblOperGroup::DoBeforePost() {
  inherited::DoBeforePost();
  // Codes outside "01" to "24" have no place in a rights string.
  const std::string code = FldRdString(CODE);
  const int number = std::atoi(code.c_str());
  if (code.size() != 2 || number < 1 || number > kMaxGroups)
    throw TpExceptionRuntime("Groups capacity reached, cannot create more");
}

}  // namespace kelm
