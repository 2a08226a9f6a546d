#pragma once
// What the branch and back-office forms of document lines write about the
// stock item a line names (after its "ITEMCODE" field): the item's name for
// an empty "ITEMDESC", the line's quantity in the item's words, the unit,
// set and pack names, and the item's five groups. The stock subsystem owns
// the items and answers through one implementation installed at start-up;
// until then, and for a company without the invoicing module, no item is
// found and nothing of items is written (reported as an uninstalled default,
// uninstalled_default.h). No Qt.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/amount.h"

namespace kelm {

class CompanyContext;

// The quantity fields of the line, absolute values at four decimals.
struct TExportLineQuantity {
  TAmount Q1QTY, Q2QTY, Q3QTY, Q1ToQ2, Q2ToQ3;
};

// One of the item's groups ("GROUP1" ... "GROUP5"): found in the group table
// of its level (code and name), or only the item's code (written under the
// group table's first field name), or empty (nothing is written).
struct TExportItemGroup {
  std::string Code;
  bool Found = false;
  std::string Name;
  std::string FirstFieldName = "CODE";
};

struct TExportItem {
  std::string Name;
  // The line's quantity as the item shows it in transactions.
  std::string QuantityText;
  std::string UnitName, SetName, PackName;
  std::array<TExportItemGroup, 5> Groups;
};

class ExportStockItems {
 public:
  virtual ~ExportStockItems() = default;
  // The item of that code in the company, or none: unknown item, or a
  // company without the invoicing module.
  virtual std::optional<TExportItem> FindItem(const CompanyContext* company, std::string_view itemCode,
                                              const TExportLineQuantity& quantity) {
    (void)company, (void)itemCode, (void)quantity;
    return std::nullopt;
  }
};

// The implementation in use; never null. nullptr restores the neutral one.
// The caller keeps ownership and must outlive its installation.
void InstallExportStockItems(ExportStockItems* items);
ExportStockItems& InstalledExportStockItems();

}  // namespace kelm
