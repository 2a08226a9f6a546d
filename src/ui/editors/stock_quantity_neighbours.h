#pragma once
// What the quantity editor asks of the stock subsystems that own the item
// master data: whether a sub-reference of the company has detail lines.
// The stock item subsystem answers through one implementation installed at
// start-up; until then the neutral answer below stands (no details),
// reported as an uninstalled default (uninstalled_default.h). No Qt.
#include <string>

namespace kelm {

class StockQuantityNeighbours {
 public:
  virtual ~StockQuantityNeighbours() = default;
  // Whether the sub-reference (sizes, colours...) has detail lines.
  virtual bool SubRefHasDetails(const std::string& company, const std::string& subRefCode) {
    (void)company, (void)subRefCode;
    return false;
  }
};

// The implementation in use; never null. nullptr restores the neutral one.
// The caller keeps ownership and must outlive its installation.
void InstallStockQuantityNeighbours(StockQuantityNeighbours* neighbours);
StockQuantityNeighbours& InstalledStockQuantityNeighbours();

}  // namespace kelm
