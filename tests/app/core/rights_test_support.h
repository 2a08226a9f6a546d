#pragma once
// A session with the group rights table on either engine and a rights
// context whose operator, installation and company the test sets.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/access_rights_context.h"
#include "app/core/current_operator.h"
#include "app/core/group_access_table.h"
#include "data/core/table_test_support.h"
#include "data/registry_tables.h"

namespace kelm::test {

// Its operator is the one on duty while the context lives; a copy puts its
// own on duty until it ends.
class TestRightsContext : public TAccessRightsValues {
 public:
  TestRightsContext() = default;
  TestRightsContext(const TestRightsContext& other)
      : TAccessRightsValues(other),
        currentOperator(other.currentOperator),
        operators(other.operators),
        closed(other.closed) {}
  TestRightsContext& operator=(const TestRightsContext&) = delete;

  TCurrentOperator currentOperator;
  std::map<std::string, TOperatorRightsInfo, std::less<>> operators;
  std::vector<std::string> closed;  // kinds of tables closed, as "G" and "C"

  bool FindOperator(std::string_view code, TOperatorRightsInfo& info) const override {
    auto it = operators.find(code);
    if (it == operators.end()) return false;
    info = it->second;
    return true;
  }
  void ClosePublicTables(const TDisabledIfAny& kinds) override {
    if (kinds.Has(mdGlobalTableOpen)) closed.push_back("G");
    if (kinds.Has(mdCompanyTableOpen)) closed.push_back("C");
  }
  // Logs in an operator of the group.
  void Login(const std::string& group, bool administrator = false) {
    currentOperator.SetLogged("OP" + group, "operator " + group, group, administrator, 0, 0);
  }

 private:
  ActiveOperatorGuard onDuty_{currentOperator};
};

class RightsTableTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    session_ = NewSession(Classes(), Companies());
    context_.Login("03");
    guard_ = std::make_unique<RightsContextGuard>(context_);
  }
  void TearDown() override {
    guard_.reset();
    session_.reset();
    TableFrameworkTest::TearDown();
  }
  virtual std::vector<const TpTableClass*> Classes() {
    return {&TTblRegistryGlobal::StaticClass(), &TTblGroupAccess::StaticClass()};
  }
  virtual std::vector<const CompanyContext*> Companies() { return {}; }

  std::unique_ptr<TTblGroupAccess> Rights() { return TpCustomTable::Create<TTblGroupAccess>(session_->system()); }
  // A record as another workstation (or an older program) may have left it.
  void Store(const std::string& id, const std::string& access, char maxRight = 'W') {
    auto t = Rights();
    t->Append();
    t->FldWrString(TTblGroupAccess::COMPID, id);
    t->FldWrString(TTblGroupAccess::ACCESS, access);
    t->FldWrOptionTag(TTblGroupAccess::MAXRIGHT, static_cast<int>(kAccessRightChars.find(maxRight)));
    t->Post();
  }
  // The stored rights string of an identifier, or "-" without a record.
  std::string Stored(const std::string& id) {
    auto t = Rights();
    t->SetOrderPrimary();
    if (!t->SeekExact({TpKey(id)})) return "-";
    return t->FldRdString(TTblGroupAccess::ACCESS);
  }

  TestRightsContext context_;
  std::unique_ptr<TestSession> session_;
  std::unique_ptr<RightsContextGuard> guard_;
};

}  // namespace kelm::test
