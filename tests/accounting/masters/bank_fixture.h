#pragma once
// The masters' company with its banks and bank accounts, and the cash
// documents' answer (which banks and accounts documents already use)
// installed by the tests.
#include <set>
#include <string>

#include "accounting/masters/bank_account_table.h"
#include "accounting/masters/bank_def_table.h"
#include "accounting/masters/bank_neighbours.h"
#include "accounting/masters/masters_fixture.h"

namespace kelm::test {

class UsedBanks : public BankNeighbours {
 public:
  std::set<std::string> banks, accounts;
  bool IsBankDefXacted(TableSystem&, const CompanyContext&, std::string_view code) override {
    return banks.count(std::string(code)) > 0;
  }
  bool IsBankActXacted(TableSystem&, const CompanyContext&, std::string_view code) override {
    return accounts.count(std::string(code)) > 0;
  }
};

class BankTest : public MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    if (IsSkipped()) return;
    InstallBankNeighbours(&used_);
    banks_ = TpCustomTable::CreateCompany<TTblBankDef>(sys(), *company_);
    accounts_ = TpCustomTable::CreateCompany<TTblBankAct>(sys(), *company_);
  }
  void TearDown() override {
    accounts_.reset();
    banks_.reset();
    InstallBankNeighbours(nullptr);
    MastersTest::TearDown();
  }
  void PutBank(const std::string& code, const std::string& name = {}) {
    banks_->Insert();
    banks_->FldWrString(TTblBankDef::CODE, code);
    banks_->FldWrString(TTblBankDef::TREEFATHER, banks_->FatherOfCode(code));
    banks_->FldWrString(TTblBankDef::NAME, name.empty() ? "bank " + code : name);
    banks_->Post();
  }
  // An account whose fields other than the tree's are left to `fill`.
  template <class Fn>
  void PutAccount(const std::string& code, Fn&& fill) {
    accounts_->Insert();
    accounts_->FldWrString(TTblBankAct::CODE, code);
    accounts_->FldWrString(TTblBankAct::TREEFATHER, accounts_->FatherOfCode(code));
    accounts_->FldWrString(TTblBankAct::NAME, "account " + code);
    fill(*accounts_);
    accounts_->Post();
  }
  void PutAccount(const std::string& code) {
    PutAccount(code, [](TTblBankAct&) {});
  }
  TTblBankAct& Account(const std::string& code) {
    accounts_->SetOrderPrimary();
    accounts_->Refresh();
    EXPECT_TRUE(accounts_->SeekExact({TpKey(code)})) << code;
    return *accounts_;
  }
  TTblBankDef& Bank(const std::string& code) {
    banks_->SetOrderPrimary();
    EXPECT_TRUE(banks_->SeekExact({TpKey(code)})) << code;
    return *banks_;
  }
  // A child appended under `father` as the tree form appends it, with its code.
  template <class T>
  void AppendChild(T& table, const std::string& father, const std::string& code) {
    table.SetOrderPrimary();
    ASSERT_TRUE(table.SeekExact({TpKey(father)}));
    std::string fixed;
    int slot = 0, protect = 0;
    table.AppendTreeRecord(false, fixed, slot, protect);
    table.FldWrString(T::CODE, code);
  }

  UsedBanks used_;
  std::unique_ptr<TTblBankDef> banks_;
  std::unique_ptr<TTblBankAct> accounts_;
};

}  // namespace kelm::test
