#pragma once
// What the code selector asks of the finders and browsing forms that other
// subsystems own: the stock items' advanced finder, whether a table is a stock items or stock codes table, and the
// opening of a table's browsing form on a code. Each answers "nothing
// found" / "no" until its subsystem installs the real one.
#include <string>

namespace kelm {

class TpCustomTable;

class CodeFinders {
 public:
  virtual ~CodeFinders() = default;
  // The advanced finder of stock items and stock codes (the employee finder
  // for employees); true when a record was chosen and the table stands on it.
  virtual bool AdvanceFindByName(TpCustomTable& table, bool ownerFormIsModal) {
    (void)table, (void)ownerFormIsModal;
    return false;
  }
  // A stock items or stock codes table (they have the advanced finder, and
  // scanned codes of them take ':' for a space).
  virtual bool IsStockItemsOrCodesTable(const TpCustomTable& table) {
    (void)table;
    return false;
  }
  // Whether the table has a browsing form, and opening it on a code (empty:
  // on no record in particular) from a window that is modal or not.
  virtual bool HasBrowsingForm(const TpCustomTable& table) {
    (void)table;
    return false;
  }
  virtual void OpenBrowsingForm(TpCustomTable& table, const std::string& code, bool fromModalWindow) {
    (void)table, (void)code, (void)fromModalWindow;
  }
};

// The installed finders; the neutral ones (which report themselves) when none is.
CodeFinders& InstalledCodeFinders();
// Installs the finders (null: back to the neutral ones); the caller keeps them alive.
void InstallCodeFinders(CodeFinders* finders);

}  // namespace kelm
