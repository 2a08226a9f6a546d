#include "accounting/auxiliary/aux_groups_buffer.h"

#include <algorithm>
#include <array>

#include "accounting/auxiliary/aux_group_dtl_table.h"
#include "accounting/auxiliary/aux_group_values.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/query.h"

namespace kelm {

void TBufAuxGroups::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "BufAuxGr";
  props.Description = "Buffer Auxiliary Properties";
  props.Persistence = TblPrsBuffer;
}

void TBufAuxGroups::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  // As wide as the account codes it holds: a narrower owner would be cut and
  // an own value taken for an inherited one.
  if (fieldNo == FATHER) DefFldString("FATHER", kAuxCodeSize);
}

void TBufAuxGroups::DefineCalcFields() {
  inherited::DefineCalcFields();
  valueDescField_ = DefCalcFieldString("VALUEDESC", 50, [](TpCustomTable& table, int) {
    return static_cast<TBufAuxGroups&>(table).GetCalcFldValueDesc();
  });
}

void TBufAuxGroups::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary(kIdxAuxFatherGroupValue, "AUXCODE;FATHER;GROUPCODE;VALUECODE");
}

void TBufAuxGroups::SetOrderByAuxFatherGroupValue() {
  if (GetADVIndexName() != kIdxAuxFatherGroupValue) SetOrderIndex(kIdxAuxFatherGroupValue);
}

TBufAuxGroups& TBufAuxGroups::GetCloneBuffer() {
  if (!clone_) clone_.reset(static_cast<TBufAuxGroups*>(CloneTable().release()));
  return *clone_;
}

uint8_t TBufAuxGroups::GetLocalGroupsNumber() {
  TBufAuxGroups& clone = GetCloneBuffer();
  clone.Refresh();
  clone.SetOrderByAuxGroupValue();
  int count = 0;
  for (clone.First(); !clone.Eof(); clone.Next())
    if (clone.FldRdString(AUXCODE) == clone.FldRdString(FATHER)) ++count;
  return static_cast<uint8_t>(std::min(count, 255));
}

std::string TBufAuxGroups::GetCalcFldValueDesc() {
  const std::array<db::DbValue, 2> keys{db::DbValue(FldRdString(GROUPCODE)), db::DbValue(FldRdString(VALUECODE))};
  return TTblAuxGroupDtl::RecordDescriptionFor(keys, GetCompany());
}

void TBufAuxGroups::FillForAccount(const TpTableClass& auxiliaryClass, std::string_view aAuxCode, int aLineNo) {
  DeleteAllRecordsInScope(ByAuto);
  const std::string code(aAuxCode);
  auto accounts = CreateOfClass(auxiliaryClass, System(), GetCompany());
  accounts->SetOrderPrimary();
  if (!code.empty() && accounts->SeekExact({TpKey(code)})) {
    TAuxilGroupArray values;
    LoadFlexiGroupValues(System(), *GetCompany(), auxiliaryClass, code, values);
    for (const TAuxilGroupValue& value : values) {
      Insert();
      FldWrString(AUXCODE, code);
      FldWrString(FATHER, value.Father);
      FldWrInteger(LINENO, value.LevelDepth == 0 ? value.LineNo : value.LineNo - kInheritedLineOffset);
      FldWrString(GROUPCODE, value.Group);
      FldWrString(VALUECODE, value.Value);
      Post();
    }
  }
  SetOrderPrimary();
  SeekNearest({TpKey(code), TpKey(aLineNo)});
}

void TBufAuxGroups::SaveToAccount(std::string_view aAuxCode) {
  if (State() != TableState::Browse) Post();
  const std::string code(aAuxCode);
  auto groups = CreateSameCompany<TTblAuxGroups>(*this);
  TBufAuxGroups& own = GetCloneBuffer();
  own.Refresh();
  own.SetOrderPrimary();
  try {
    db::Transaction transaction(System().Connection());
    TpQuery query(System(), "AuxGrpsDeleteAccount");
    query.Add("delete from " + groups->SQLTableName() + " where " + db::QuoteIdentifier("AUXCODE") + " = ?");
    query.SetParams({code});
    query.ExecSQL();
    for (own.First(); !own.Eof(); own.Next()) {
      if (own.FldRdString(AUXCODE) != code || own.FldRdString(FATHER) != code) continue;
      groups->Insert();
      groups->FldWrString(AUXCODE, code);
      groups->FldWrInteger(LINENO, own.FldRdInteger(LINENO));
      groups->FldWrString(GROUPCODE, own.FldRdString(GROUPCODE));
      groups->FldWrString(VALUECODE, own.FldRdString(VALUECODE));
      groups->Post();
    }
    transaction.Commit();
  } catch (...) {
    // A row left pending would be posted when the table goes, after the rollback.
    if (groups->State() != TableState::Browse) groups->Cancel();
    throw;
  }
  groups->StampAllRelatedInstancesAsNeedRefresh();
}

}  // namespace kelm
