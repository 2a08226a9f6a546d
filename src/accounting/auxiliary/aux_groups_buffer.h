#pragma once
// TBufAuxGroups ("BufAuxGr"): the property values of one auxiliary account
// as its browser edits them. Beside the account's own values (FATHER = the
// account) it shows the values inherited from its ancestors (FATHER = the
// owner, line numbers 1000 lower so that they come first). Saving writes
// back the own values alone, replacing the account's rows in one transaction.
#include <cstdint>
#include <memory>
#include <string_view>

#include "accounting/auxiliary/aux_groups_table.h"

namespace kelm {

class TBufAuxGroups : public TTblAuxGroups {
  KELM_TABLE_CLASS(TBufAuxGroups, TTblAuxGroups)

 public:
  enum : int { FATHER = kAuxGroupsFieldCount, kBufAuxGroupsFieldCount };
  static constexpr std::string_view kIdxAuxFatherGroupValue = "IdxAuxFatherGroupValue";
  // How far below its owner's line an inherited value is shown.
  static constexpr int kInheritedLineOffset = 1000;

  void SetOrderByAuxFatherGroupValue();
  // A second cursor on the same rows, made on first use.
  TBufAuxGroups& GetCloneBuffer();
  // The rows the account owns itself.
  uint8_t GetLocalGroupsNumber();
  // The description of the current row's value, empty without one.
  std::string GetCalcFldValueDesc();
  int ValueDescFieldNo() const { return valueDescField_; }

  // Empties the buffer and, when the account exists in the tree of
  // `auxiliaryClass`, fills it with the account's effective values; then
  // stands on the account's line `aLineNo` (or the nearest after it).
  void FillForAccount(const TpTableClass& auxiliaryClass, std::string_view aAuxCode, int aLineNo);
  // Replaces the account's rows of "AuxGrps" by the buffer's own rows, all
  // of it or nothing.
  void SaveToAccount(std::string_view aAuxCode);

 protected:
  TBufAuxGroups() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineCalcFields() override;
  void DefineIndexes() override;

 private:
  std::unique_ptr<TBufAuxGroups> clone_;
  int valueDescField_ = -1;
};

}  // namespace kelm
