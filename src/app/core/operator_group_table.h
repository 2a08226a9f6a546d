#pragma once
// Operator groups: access rights are held per group, one character of a
// 24-character rights string for each group "01" to "24".
#include <string>
#include <string_view>

#include "data/global_table.h"

namespace kelm {

class TTblOperGroup : public TpGlobalTable {
  KELM_TABLE_CLASS(TTblOperGroup, TpGlobalTable)

 public:
  enum : int { CODE, NAME };
  static constexpr int kCodeWidth = 2;
  static constexpr int kMaxGroups = 24;

  // The public instance on the group, or null.
  static TTblOperGroup* Find(std::string_view code) { return PublicFind(code); }

  // The code a new group takes: the first free one from "01" on; empty when
  // all 24 are taken.
  std::string NextFreeCode();
  // Appends a group (left in insert for the caller to name and post). With
  // all 24 codes taken it warns "Groups capacity reached, cannot create more"
  // and creates nothing.
  bool InsertNewGroup();
  // The same as a copy of another group: until the post, the group being
  // inserted is in duplicate mode with its source code (the rights tables
  // copy the source's rights).
  bool InsertDuplicateOf(std::string_view sourceCode);
  bool InDuplicateMode() const { return FInDuplicateMode; }
  const std::string& DuplicateSrceCode() const { return FDuplicateSrceCode; }

  bool TableAllowChangeOfCode() const override { return false; }
  ~TTblOperGroup() override;

 protected:
  TTblOperGroup() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  void DoBeforePost() override;
  void AfterInsertPost() override;

 private:
  bool BeginInsert();
  bool FInDuplicateMode = false;
  std::string FDuplicateSrceCode;
  std::string FNewCodeStr;
};

}  // namespace kelm
