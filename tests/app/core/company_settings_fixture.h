#pragma once
// A company with its settings table on each engine, and an operator logged in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/core/company_settings.h"
#include "data/core/table_test_support.h"
#include "data/registry_keys.h"
#include "data/registry_tables.h"
#include "foundation/civil_calendar.h"
#include "support/plain_company_neighbours.h"

namespace kelm::test {

inline TpDate D(int y, int m, int d) { return civil::SerialFromCivil(y, m, d); }

class OperatorServices : public TestServices {
 public:
  std::string operatorCode = "OP1";
  std::string CurrentOperatorCode() const override { return operatorCode; }
};

class CompanySettingsTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    company_ = &AddCompany("SET", 1, companyOptions_);
    session_ = NewSession({&TTblRegistryGlobal::StaticClass(), &TTblRegistryCompany::StaticClass()}, {company_});
    session_->system().SetServices(services_);
    settings_ = std::make_unique<TpCompanySettings>(*company_);
  }
  void TearDown() override {
    settings_.reset();
    session_.reset();
    TableFrameworkTest::TearDown();
  }
  // A raw value as another workstation would store it.
  void Store(std::string_view id, std::string_view value) {
    TpRegistryKeyString key(nullptr, id, false, rkcSpecifiedCompany, 0, "test", "");
    key.SetCompany(*company_);
    key.SetString(value);
  }

  TUserOptionSet companyOptions_;
  PlainCompanyNeighbours neighbours_;
  OperatorServices services_;
  TestCompany* company_ = nullptr;
  std::unique_ptr<TestSession> session_;
  std::unique_ptr<TpCompanySettings> settings_;
};

}  // namespace kelm::test
