// The purchase expense types and their accounts on both engines: a new type
// gets one expense account per terminal stock department with the default
// accounts, a duplicated type copies the source's accounts department by
// department, and certification reports, creates and deletes what it must.
#include <gtest/gtest.h>

#include "accounting/masters/expense_account_table.h"
#include "accounting/masters/expense_type_table.h"
#include "accounting/masters/masters_fixture.h"
#include "accounting/masters/stock_department_neighbours.h"
#include "accounting/masters/vat_setting.h"
#include "foundation/errors.h"

namespace kelm::test {
namespace {

class ListedDepartments : public TStockDepartmentNeighbours {
 public:
  std::vector<TStockDepartment> departments;
  bool fail = false;
  std::vector<TStockDepartment> Departments(TableSystem&, const CompanyContext&) override {
    if (fail) throw TpExceptionRuntime("departments unreadable");
    return departments;
  }
};

class FixedVat : public VatSetting {
 public:
  bool subject = true;
  bool SubjectToVAT(const CompanyContext&) const override { return subject; }
};

class ExpenseTypeTableTest : public MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    if (IsSkipped()) return;
    InstallVatSetting(&vat_);
    departments_.departments = {{"D1", "", false}, {"D1.1", "D1", true}, {"D1.2", "D1", true}, {"D2", "", true}};
    types_ = TpCustomTable::CreateCompany<TTblExpensesType>(sys(), *company_);
    accounts_ = TpCustomTable::CreateCompany<TTblExpensesAct>(sys(), *company_);
  }
  void TearDown() override {
    accounts_.reset();
    types_.reset();
    InstallVatSetting(nullptr);
    MastersTest::TearDown();
  }
  void PutDefaultsChart() {
    PutChart("6011");
    PutChart("60111", "6011");
    PutChart("6012");
    PutChart("4833");
  }
  void PutType(const std::string& code, const std::string& father = {}) {
    types_->Insert();
    types_->FldWrString(TTblExpensesType::CODE, code);
    types_->FldWrString(TTblExpensesType::TREEFATHER, father);
    types_->FldWrString(TTblExpensesType::NAME, "expense " + code);
    types_->FldWrString(TTblExpensesType::LIBELLEDEBIT, "freight <OURREF>");
    types_->Post();
  }
  // Every expense account as "type|department|debit|auxil?|credit|auxil?".
  std::vector<std::string> Accounts() {
    auto accounts = TpCustomTable::CreateCompany<TTblExpensesAct>(sys(), *company_);
    std::vector<std::string> out;
    accounts->SetOrderPrimary();
    for (accounts->First(); accounts->HasRecord() && !accounts->Eof(); accounts->Next())
      out.push_back(accounts->FldRdString(TTblExpensesAct::EXPCODE) + "|" +
                    accounts->FldRdString(TTblExpensesAct::EXPDEPT) + "|" +
                    accounts->FldRdString(TTblExpensesAct::DB_ACCOUNT) +
                    (accounts->FldRdBoolean(TTblExpensesAct::DB_ISAUXIL) ? "*" : "") + "|" +
                    accounts->FldRdString(TTblExpensesAct::CR_ACCOUNT) +
                    (accounts->FldRdBoolean(TTblExpensesAct::CR_ISAUXIL) ? "*" : ""));
    return out;
  }

  FixedVat vat_;
  ListedDepartments departments_;
  StockDepartmentNeighboursGuard departmentsGuard_{departments_};
  std::unique_ptr<TTblExpensesType> types_;
  std::unique_ptr<TTblExpensesAct> accounts_;
};

TEST_P(ExpenseTypeTableTest, ANewTypeHasAnAccountForEveryTerminalDepartmentWithTheDefaults) {
  // Without accounts under the numbers the defaults stay empty.
  departments_.departments = {{"D3", "", true}};
  PutType("CUS");
  EXPECT_EQ(Accounts(), (std::vector<std::string>{"CUS|D3||"}));
  PutDefaultsChart();
  departments_.departments = {{"D1", "", false}, {"D1.1", "D1", true}, {"D1.2", "D1", true}, {"D2", "", true}};
  PutType("FRT");
  EXPECT_EQ(Accounts(), (std::vector<std::string>{"CUS|D3||", "FRT|D1.1|60111|4833", "FRT|D1.2|60111|4833",
                                                  "FRT|D2|60111|4833"}));
  types_->SetOrderPrimary();
  ASSERT_TRUE(types_->SeekExact({TpKey("FRT")}));
  EXPECT_EQ(types_->GetExpCategoryType(), ctFreight);
  EXPECT_EQ(types_->GetExpDistribMethod(), dmPrice);
  EXPECT_FALSE(types_->FldRdBoolean(TTblExpensesType::SUBJECTTOVAT));
}

TEST_P(ExpenseTypeTableTest, ADuplicatedTypeCopiesTheSourceAccountsDepartmentByDepartment) {
  PutDefaultsChart();
  PutAuxiliary("S001");
  departments_.departments = {{"D1", "", true}};
  PutType("FRT");
  accounts_->SetOrderPrimary();
  ASSERT_TRUE(accounts_->SeekExact({TpKey("FRT"), TpKey("D1")}));
  accounts_->FldWrString(TTblExpensesAct::CR_ACCOUNT, "S001");
  accounts_->FldWrBoolean(TTblExpensesAct::CR_ISAUXIL, true);
  accounts_->Post();
  departments_.departments = {{"D1", "", true}, {"D2", "", true}};
  types_->Insert();
  types_->DuplicateExpType("FRT", "FRT2");
  EXPECT_EQ(types_->FldRdString(TTblExpensesType::NAME), "expense FRT");
  types_->Post();
  EXPECT_EQ(Accounts(), (std::vector<std::string>{"FRT|D1|60111|S001*", "FRT2|D1|60111|S001*", "FRT2|D2|60111|4833"}));
}

TEST_P(ExpenseTypeTableTest, ATypeWhoseAccountsCannotBeMadeIsNotSaved) {
  PutDefaultsChart();
  departments_.departments = {{"D1", "", true}};
  departments_.fail = true;
  EXPECT_THROW(PutType("FRT"), TpExceptionRuntime);
  types_->Cancel();
  departments_.fail = false;
  types_->SetOrderPrimary();
  EXPECT_FALSE(types_->HasRecords(true));
  EXPECT_EQ(Accounts(), (std::vector<std::string>{}));
}

TEST_P(ExpenseTypeTableTest, TheVatMethodIsOfferedOnlyToCompaniesSubjectToVat) {
  for (bool subject : {true, false}) {
    vat_.subject = subject;
    types_->Insert();
    std::vector<bool> enabled(6, true);
    const TpFieldProps& props = types_->FieldPropsPtr(TTblExpensesType::EXPDISTRIBMETHOD);
    ASSERT_TRUE(props.OptionEnabledFn);
    props.OptionEnabledFn(*types_, enabled);
    EXPECT_EQ(enabled[dmVAT], subject);
    EXPECT_TRUE(enabled[dmPrice]);
    types_->Cancel();
  }
}

TEST_P(ExpenseTypeTableTest, CertificationReportsLabelsAndAccountsCreatesMissingOnesAndDropsFathers) {
  PutDefaultsChart();
  departments_.departments = {{"D1", "", true}};
  PutType("FRT");
  departments_.departments = {{"D1", "", false}, {"D1.1", "D1", true}};
  types_->SetOrderPrimary();
  ASSERT_TRUE(types_->SeekExact({TpKey("FRT")}));
  types_->FldWrString(TTblExpensesType::LIBELLEDEBIT, "");
  types_->Post();
  const std::string error = std::to_string(csError) + "|";
  const std::string corrected = std::to_string(csCorrected) + "|";
  EXPECT_EQ(Certify(*types_),
            (std::vector<std::string>{error + "empty debit accounting label",
                                      corrected + "the expenses type [FRT] has no expenses account for department "
                                                  "[D1.1], created"}));
  accounts_->SetOrderPrimary();
  ASSERT_TRUE(accounts_->SeekExact({TpKey("FRT"), TpKey("D1")}));
  accounts_->FldWrString(TTblExpensesAct::DB_ACCOUNT, "");
  accounts_->FldWrString(TTblExpensesAct::CR_ACCOUNT, "S404");
  accounts_->FldWrBoolean(TTblExpensesAct::CR_ISAUXIL, true);
  accounts_->Post();
  ASSERT_TRUE(accounts_->SeekExact({TpKey("FRT"), TpKey("D1")}));
  const auto findings = Certify(*accounts_);
  EXPECT_FALSE(lastCertifyResult_);
  auto has = [&](const std::string& text) {
    return std::find(findings.begin(), findings.end(), text) != findings.end();
  };
  EXPECT_TRUE(has(error + "DB account to post purchase expenses not specified")) << ::testing::PrintToString(findings);
  EXPECT_TRUE(has(error + "third to post purchase expenses CR, unknown")) << ::testing::PrintToString(findings);
  EXPECT_TRUE(has(corrected + "father department <D1> detected. record deleted")) << ::testing::PrintToString(findings);
  EXPECT_EQ(Accounts(), (std::vector<std::string>{"FRT|D1.1|60111|4833"}));
}

KELM_INSTANTIATE_ENGINE_TESTS(ExpenseTypeTableTest);

}  // namespace
}  // namespace kelm::test
