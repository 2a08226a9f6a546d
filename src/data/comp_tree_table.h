#pragma once
// TpCompTreeTable: the base of a company's code trees (accounts, item groups,
// departments, warehouses ...). Every record keeps its father's code, whether
// it has children, and a leader: one mark per level that lets a grid draw the
// tree ("L" last child, ">" more follow; " " and "I" for the levels above).
//
// A directory tree names a child after its father and "." ("A.1" under "A");
// a chart tree begins a child with its father's code, the father being the
// longest existing proper prefix ("6011" under "601" under "6").
//
// The father flags and the leaders are derived data: inserts keep them right
// (AfterInsertPost), deletes through TreeCheckMayDelete / TreeBeforeDelete /
// TreeAfterDelete, certification through CertifyTreeRecord and
// CertifyTreeBeforeTable / CertifyTreeAfterTable, which is the full repair.
// Every upward walk ends, also on corrupt data whose fathers form a loop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/company_table.h"

namespace kelm {

using TpTreeTableType = TTreeType;

class TpCompTreeTable : public TpCompanyTable {
  KELM_ABSTRACT_TABLE_CLASS(TpCompTreeTable, TpCompanyTable)

 public:
  // Field numbers; descendants add theirs from 4 on.
  enum : int { CODE, TREELEADER, TREEFATHER, TREEHASCHILD, kTreeFieldCount };
  static constexpr char kLevelSeparator = '.';
  // A certification finding: its status and its text.
  using TCertifyReport = std::function<void(TCertifyStatus status, const std::string& text)>;

  TTreeType TreeType() const override { return treeType_; }

  // ==== Orders =====================================================================

  // Terminal records only: the ones transactions may use.
  void SetOrderSelection() override;
  void SetOrderSelectionFromTo(std::string_view aFromCode, std::string_view aToCode);
  // Fathers only.
  void SetOrderFathers();
  // The children of a father in code order; with an item code, that one child.
  void SetOrderByFather(std::string_view aFatherCode, std::string_view aItemCode = {});
  // When from = to = an existing code: the range of a father is the father
  // with its descendants (withFather) or the descendants alone; a code
  // without children answers true. Otherwise false, keys untouched.
  bool SetRangeFromToAdjustKeys(std::string& fromKey, std::string& toKey, bool withFather,
                                const CompanyContext* company) const override;

  // ==== Tree questions =============================================================

  bool GetTreeHasChild() { return FldRdBoolean(TREEHASCHILD); }
  virtual void SetTreeHasChild(bool value) { FldWrBoolean(TREEHASCHILD, value); }
  bool IsTreeFather() override { return GetTreeHasChild(); }
  // The father a code should have: a directory drops its last segment; a
  // chart drops characters until what is left exists (or is empty).
  std::string FatherOfCode(std::string_view code);
  // Ancestors of the code on the public instance (0 for a root or an unknown code).
  int GetDepthLevel(std::string_view aCode);
  // The nearest ancestor whose depth is below the level asked, when the code
  // is at least that deep; else the code.
  std::string GetFatherAtDepthLevel(std::string_view aCode, int aDepthLevelNeeded);
  // The root above the code (the last record reached when a father is
  // missing); empty for an unknown code.
  std::string GetTreeRootCode(std::string_view aCode);
  // Down the first (last) child to a record without children; the table is
  // left in primary order.
  std::string GetTreeLeftmostTerminalCode(std::string_view aRootCode);
  std::string GetTreeRightmostTerminalCode(std::string_view aRootCode);
  // Whether the father is an ancestor of the child at any level (public instances).
  static bool IsChildInThisFatherTreeRoot(const TpTableClass& tableClass, std::string_view aFatherCode,
                                          std::string_view aChildCode, const CompanyContext* company);
  // Depth of the current record following fathers here; -1 when a father is
  // missing (the table is then marked for reindexing). The record stays current.
  int BuildDepthLevel();

  // ==== Editing ====================================================================

  // Appends a child of the current record (or a root) in insert state and
  // tells the editor the fixed beginning of the code, the width of a child's
  // own part in a chart (0: free) and how many characters are protected.
  void AppendTreeRecord(bool aNewIsRoot, std::string& aCodeFixedPart, int& aSlotWidth, int& aLeftProtect);
  // Whether the current record may receive children; `reason` says why not.
  virtual bool MayHaveSubItems(std::string& reason);
  // The leader of the current record, or of every record (setting the flag
  // of every father met); always true.
  bool RebuildLeader(bool aForAllTable);
  // Suspends leader rebuilding after inserts (while copying many records).
  void SetRebuildLeaderDisable(bool disable) { rebuildLeaderDisable_ = disable; }
  // Copies the record of `keys` with every father it lacks into the same
  // table of another company (automatic copy of master data), all of it or
  // nothing; false with `message` when a father there may not have children
  // or the record may not be copied.
  bool TryToCloneTreeRecordInDestinationCompany(TpKeys keys, std::string& message, const TAcrtObjectOpts& options,
                                                TpCompTreeTable& destination);
  // Suppresses the "no more a father" notice.
  void SetNotifyInhibit(bool inhibit) { notifyInhibit_ = inhibit; }

  // ==== Deletion (called by the table's delete hooks) ==============================

  // CheckMayDelete: false with "has children items" (and the flag repaired)
  // when the current record has children.
  bool TreeCheckMayDelete(std::string& reason);
  // DoBeforeDelete: remembers the father and the preceding record.
  void TreeBeforeDelete();
  // DoAfterDelete: rebuilds the leaders around the gap; a father left
  // without children loses its flag and the owner is told.
  void TreeAfterDelete();

  // ==== Certification (called by the certification hooks) =========================

  // CertifyRecord, after the base checks: repairs the code's separators,
  // creates missing fathers, corrects TREEFATHER and the leader. False when
  // the record cannot be repaired (a corrected code already used). One
  // transaction: a failure leaves the table as it was and is raised.
  bool CertifyTreeRecord(const TCertifyReport& report);
  // BeforeCertifyTable (extra strong certification): the tree fields of
  // every record recomputed from the codes, flags cleared and set again
  // from the fathers met, leaders rebuilt.
  void CertifyTreeBeforeTable(const TCertifyReport& report);
  // AfterCertifyTable: the leaders once more, unless aborted.
  void CertifyTreeAfterTable(bool aborted);

  // Certification repairs the tree after the common checks.
  void BeforeCertifyTable() override;
  void AfterCertifyTable() override;
  bool CertifyRecord() override;

 protected:
  TpCompTreeTable() = default;
  TCertifyReport ReportToCertification();
  // The table's deletion runs the tree's own steps around it.
  bool MayDeleteCurrentRecord(std::string& reason) override { return TreeCheckMayDelete(reason); }
  void DoBeforeDelete() override;
  void DoAfterDelete() override;
  void SetTreeType(TTreeType type) { treeType_ = type; }

  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  void AfterInsertPost() override;
  void DoAfterReindex() override { RebuildLeader(true); }
  // A restructure that added the father flag left it false everywhere.
  void DoAfterRestructure(const TpRestructureProgress& progress) override;
  bool TreeRecordHasFather() override { return !FldRdString(TREEFATHER).empty(); }
  bool TreeRecordHasChildren() override;
  void RebuildTreeLeaders(std::string_view rootCode) override;

  // Property hooks: collect on the father (scope 3 for a new child, 7 when
  // a father loses its last child), restore on the record; defaults for roots.
  virtual void PropertiesInheritanceCollect(int scope) { (void)scope; }
  virtual void PropertiesDefaultCollect() {}
  virtual void PropertiesInheritanceRestore(int scope) { (void)scope; }
  virtual void PropertiesDefaultRestore() {}
  virtual void PropertiesBrotherCollect() {}
  // Names a father that certification created; every descendant that lets
  // certification create fathers gives it.
  virtual void FillAutoCreatedName();

 private:
  // The code after every code of the subtree in key order.
  std::string NextKeyAfterSubtree(const std::string& code) const;
  // Rebuilds the leader of the record of that code; the table is left on it.
  void RebuildOne(const std::string& code);
  bool SeekCode(std::string_view code);
  void StoreTreeHasChild(bool value);
  bool RepairTreeRecord(const TCertifyReport& report);
  // A second instance of the table for look-ups that must not move this
  // one; closed after each use, so that it never counts as an open instance.
  TpCustomTable& Probe();

  TTreeType treeType_ = TreeTypeDirectory;
  bool rebuildLeaderDisable_ = false;
  bool notifyInhibit_ = false;
  std::string savedFatherOfDeleted_;
  std::string savedPriorToDeleted_;
  std::unique_ptr<TpCustomTable> probe_;
};

}  // namespace kelm
