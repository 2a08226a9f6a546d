#pragma once
// Tables the finders are tested on: items with codes, names, a group and a
// discontinuation date, and fixed-asset items with serial numbers and bar
// codes, with the orders their own subsystem will give them.
#include <string>

#include "data/global_table.h"
#include "foundation/date_value.h"
#include "ui/editors/fixed_asset_key_finder.h"

namespace kelm::test {

class TTstFindItems : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstFindItems, TpGlobalTable)

 public:
  enum : int { CODE, NAME, GRP, DISCONTDATE };

 protected:
  TTstFindItems() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
};

// A new item, posted.
void PutItem(TpCustomTable& items, const std::string& code, const std::string& name, const std::string& group = "G1",
             TpDate discontinued = 0);

class TTstFixedAssetItems : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstFixedAssetItems, TpGlobalTable)

 public:
  enum : int { CODE, NAME, SERIALNO, BARCODE };

 protected:
  TTstFixedAssetItems() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
};

// The fixed-asset item orders, installed while it lives.
class TestFixedAssetItemOrders : public TFixedAssetItemOrders {
 public:
  TestFixedAssetItemOrders() { InstallFixedAssetItemOrders(this); }
  ~TestFixedAssetItemOrders() override { InstallFixedAssetItemOrders(nullptr); }
  bool SetOrderBySerialNumber(TpCustomTable& items) override;
  bool SetOrderByBarcode(TpCustomTable& items) override;
};

}  // namespace kelm::test
