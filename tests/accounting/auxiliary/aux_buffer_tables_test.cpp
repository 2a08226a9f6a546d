// The session buffers about accounts of third parties, on both engines: the
// finder's rows keep their texts at full width, one row per account; the
// list by salesman keeps a debtor's negative balances and reads its rows in
// its three orders (salesmen sharing a name grouped, then by salesman code).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/auxiliary/aux_salesman_buffer_table.h"
#include "accounting/auxiliary/aux_search_buffer_table.h"
#include "app/core/kelm_user_options.h"
#include "app/core/operator_group_table.h"
#include "data/core/table_test_support.h"
#include "data/registry_tables.h"
#include "foundation/amount.h"

namespace kelm::test {
namespace {

class AuxBufferTablesTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    const TestCompany& company = AddCompany("C1", 1, TUserOptionSet{HasAccounting});
    session_ = NewSession({&TTblRegistryGlobal::StaticClass(), &TTblRegistryCompany::StaticClass(),
                           &TTblOperGroup::StaticClass(), &TBufferAuxilSearch::StaticClass(),
                           &TBufferAuxilSalesmen::StaticClass()},
                          {&company}, TUserOptionSet{HasAccounting});
    search_ = TpCustomTable::CreateCompany<TBufferAuxilSearch>(session_->system(), company);
    salesmen_ = TpCustomTable::CreateCompany<TBufferAuxilSalesmen>(session_->system(), company);
  }
  void TearDown() override {
    salesmen_.reset();
    search_.reset();
    session_.reset();
    TableFrameworkTest::TearDown();
  }
  struct Line {
    int line;
    const char* aux;
    const char* salesman;
    const char* salesmanName;
    const char* zone;
    int64_t usd, lbp;  // in units
  };
  void PutLine(const Line& l) {
    salesmen_->Insert();
    salesmen_->FldWrInteger(TBufferAuxilSalesmen::LINENBR, l.line);
    salesmen_->FldWrString(TBufferAuxilSalesmen::AUXCODE, l.aux);
    salesmen_->FldWrString(TBufferAuxilSalesmen::NAME, std::string("client ") + l.aux);
    salesmen_->FldWrString(TBufferAuxilSalesmen::DEFAULTSALESMAN, l.salesman);
    salesmen_->FldWrString(TBufferAuxilSalesmen::SALESMANNAME, l.salesmanName);
    salesmen_->FldWrString(TBufferAuxilSalesmen::ZONE, l.zone);
    salesmen_->FldWrAmount(TBufferAuxilSalesmen::USDBAL, TAmount::FromUnits(l.usd));
    salesmen_->FldWrAmount(TBufferAuxilSalesmen::LBPBAL, TAmount::FromUnits(l.lbp));
    salesmen_->Post();
  }
  // The account codes of the rows in the table's current order.
  std::vector<std::string> AuxCodes() {
    std::vector<std::string> codes;
    for (salesmen_->First(); salesmen_->HasRecord() && !salesmen_->Eof(); salesmen_->Next())
      codes.push_back(salesmen_->FldRdString(TBufferAuxilSalesmen::AUXCODE));
    return codes;
  }

  std::unique_ptr<TestSession> session_;
  std::unique_ptr<TBufferAuxilSearch> search_;
  std::unique_ptr<TBufferAuxilSalesmen> salesmen_;
};

TEST_P(AuxBufferTablesTest, SalesmenRowsKeepSignedBalancesAndReadInTheirThreeOrders) {
  // Two salesmen share the name ADAMS; the filler's numbering is not their order.
  const Line lines[] = {
      {1, "C3", "S2", "ADAMS", "Z1", 100, 150000},   {2, "C1", "S2", "ADAMS", "Z2", -250, -375000},
      {3, "C2", "S1", "ADAMS", "Z2", 0, 0},          {4, "C4", "S3", "BAKER", "Z1", 10, 15000},
      {-5, "C5", "S1", "ADAMS", "Z1", -1, -1500},
  };
  for (const Line& l : lines) PutLine(l);

  auto readBack = salesmen_->CloneTable();
  readBack->SetOrderPrimary();
  ASSERT_TRUE(readBack->SeekExact({TpKey(2)}));
  EXPECT_EQ(readBack->FldRdAmount(TBufferAuxilSalesmen::USDBAL), TAmount::FromUnits(-250)) << "a debtor stays negative";
  EXPECT_EQ(readBack->FldRdAmount(TBufferAuxilSalesmen::LBPBAL), TAmount::FromUnits(-375000));

  const struct {
    const char* order;
    void (TBufferAuxilSalesmen::*select)();
    std::vector<std::string> codes;
  } cases[] = {
      {"salesman, account", &TBufferAuxilSalesmen::SetOrderBySalesmanAuxCode, {"C2", "C5", "C1", "C3", "C4"}},
      {"salesman name, salesman, account", &TBufferAuxilSalesmen::SetOrderBySalesmanAuxName,
       {"C2", "C5", "C1", "C3", "C4"}},
      {"salesman, zone, account", &TBufferAuxilSalesmen::SetOrderBySalesmanZoneAux, {"C5", "C2", "C3", "C1", "C4"}},
      {"line number", &TBufferAuxilSalesmen::SetOrderPrimary, {"C5", "C3", "C1", "C2", "C4"}},
  };
  for (const auto& c : cases) {
    (salesmen_.get()->*c.select)();
    EXPECT_EQ(AuxCodes(), c.codes) << c.order;
  }
}

TEST_P(AuxBufferTablesTest, SalesmanNamesOrderBeforeSalesmanCodes) {
  // By name, a salesman named ADAMS comes before one named BAKER whatever their codes.
  for (const Line& l : {Line{1, "C1", "S1", "BAKER", "", 0, 0}, Line{2, "C2", "S9", "ADAMS", "", 0, 0},
                        Line{3, "C3", "S5", "ADAMS", "", 0, 0}})
    PutLine(l);
  salesmen_->SetOrderBySalesmanAuxName();
  EXPECT_EQ(AuxCodes(), (std::vector<std::string>{"C3", "C2", "C1"}));
  salesmen_->SetOrderBySalesmanAuxCode();
  EXPECT_EQ(AuxCodes(), (std::vector<std::string>{"C1", "C3", "C2"}));
}

TEST_P(AuxBufferTablesTest, SearchRowsKeepTheirTextsOneRowPerAccount) {
  const std::string address(255, 'A');
  search_->Insert();
  search_->FldWrString(TBufferAuxilSearch::CODE, "CL.0001");
  search_->FldWrString(TBufferAuxilSearch::NAME, "JOHN SMITH");
  search_->FldWrString(TBufferAuxilSearch::SECONDDESCRIPTION, "SMITH & SONS");
  search_->FldWrString(TBufferAuxilSearch::ADDRESS, address);
  search_->FldWrString(TBufferAuxilSearch::COMMENTS, "met in Beirut");
  search_->FldWrString(TBufferAuxilSearch::GROUPCODE, "SECTOR");
  search_->FldWrString(TBufferAuxilSearch::VALUECODE, "RETAIL");
  search_->Post();

  auto readBack = search_->CloneTable();
  readBack->SetOrderPrimary();
  ASSERT_TRUE(readBack->SeekExact({TpKey("CL.0001")}));
  EXPECT_EQ(RowTexts(*readBack, 7),
            (std::vector<std::string>{"CL.0001|JOHN SMITH|SMITH & SONS|" + address + "|met in Beirut|SECTOR|RETAIL"}));

  // A second row for the same account is refused: the code is the key.
  search_->Insert();
  search_->FldWrString(TBufferAuxilSearch::CODE, "CL.0001");
  EXPECT_ANY_THROW(search_->Post());
  search_->Cancel();
  EXPECT_EQ(readBack->GetRecordCount(), 1);
}

KELM_INSTANTIATE_ENGINE_TESTS(AuxBufferTablesTest);

}  // namespace
}  // namespace kelm::test
