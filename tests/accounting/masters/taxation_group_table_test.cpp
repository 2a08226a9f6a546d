// The taxation groups on both engines: the standard group of a new table
// and its default accounts, the one default group (also when two sessions
// set defaults at once), the proposal that follows the default, the repairs
// of certification, and the local currency on the stock accounts.
#include <gtest/gtest.h>

#include "accounting/masters/masters_fixture.h"
#include "accounting/masters/taxation_group_table.h"
#include "accounting/masters/vat_setting.h"
#include "data/query.h"
#include "data/table_register.h"

namespace kelm::test {
namespace {

class FixedVatSetting : public VatSetting {
 public:
  bool subject = true;
  bool SubjectToVAT(const CompanyContext&) const override { return subject; }
  bool GroupsApplyOnItemType(const CompanyContext&) const override { return true; }
};

class TaxationGroupTableTest : public MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    if (IsSkipped()) return;
    InstallVatSetting(&vat_);
  }
  void TearDown() override {
    groups_.reset();
    InstallVatSetting(nullptr);
    MastersTest::TearDown();
  }
  // A chart with a VAT account "4426" under "442", and others around it.
  void PutVatChart() {
    PutChart("44");
    PutChart("4411", "44");
    PutChart("442", "44");
    PutChart("4426", "442");
    PutChart("7011");
  }
  TTblTaxGrps& Groups() {
    if (!groups_) groups_ = TpCustomTable::CreateCompany<TTblTaxGrps>(sys(), *company_);
    return *groups_;
  }
  void Login() { sys().FindRegister(TTblTaxGrps::StaticClass(), company_.get()).SessionInitAfterLogin(true); }
  void PutGroup(TTblTaxGrps& groups, const std::string& code, bool isDefault = false, bool proposed = false) {
    groups.Insert();
    groups.FldWrString(TTblTaxGrps::CODE, code);
    groups.FldWrString(TTblTaxGrps::NAME, "group " + code);
    groups.FldWrBoolean(TTblTaxGrps::ISDEFAULTTAXGRP, isDefault);
    groups.FldWrBoolean(TTblTaxGrps::PROPOSEDTAXGRP, proposed);
    groups.Post();
  }
  TTblTaxGrps& Group(const std::string& code) {
    Groups().SetOrderPrimary();
    Groups().Refresh();
    EXPECT_TRUE(Groups().SeekExact({TpKey(code)})) << code;
    return Groups();
  }
  // Every group as "code:D" (default), "P" (proposed), read on a fresh instance.
  std::vector<std::string> Flags() {
    auto groups = TpCustomTable::CreateCompany<TTblTaxGrps>(sys(), *company_);
    std::vector<std::string> out;
    groups->SetOrderPrimary();
    for (groups->First(); groups->HasRecord() && !groups->Eof(); groups->Next())
      out.push_back(groups->FldRdString(TTblTaxGrps::CODE) + ":" +
                    (groups->FldRdBoolean(TTblTaxGrps::ISDEFAULTTAXGRP) ? "D" : "") +
                    (groups->FldRdBoolean(TTblTaxGrps::PROPOSEDTAXGRP) ? "P" : ""));
    return out;
  }
  // Writes flags behind the table's back, as an old program would have left them.
  void ForceFlags(const std::string& code, bool isDefault, bool proposed) {
    TpQuery query(sys());
    query.Add("update " + Groups().SQLTableName() + " set isdefaulttaxgrp = ?, proposedtaxgrp = ? where code = ?");
    query.SetParams({int64_t{isDefault}, int64_t{proposed}, code});
    query.ExecSQL();
    Groups().Refresh();
  }

  FixedVatSetting vat_;
  std::unique_ptr<TTblTaxGrps> groups_;
};

TEST_P(TaxationGroupTableTest, ANewTableHoldsTheStandardGroupWithTheVatAccountsAndLabels) {
  PutVatChart();
  TTblTaxGrps& standard = Group("STANDARD");
  EXPECT_EQ(Groups().GetRecordCount(), 1);
  EXPECT_EQ(standard.FldRdString(TTblTaxGrps::NAME), "Standard taxation group");
  EXPECT_EQ(standard.FldRdAmount(TTblTaxGrps::VATPCT), TAmount::FromUnits(10));
  for (const auto& triple : TTblTaxGrps::kTriples) {
    EXPECT_EQ(standard.FldRdString(triple.account), "4426") << triple.account;
    EXPECT_FALSE(standard.FldRdBoolean(triple.isAuxil)) << triple.account;
  }
  const struct {
    int field;
    const char* label;
  } labels[] = {
      {TTblTaxGrps::VATIN_LBL, "Purchase <OURREF>, Value-Added Tax debit"},
      {TTblTaxGrps::VATINCR_LBL, "Purchase <OURREF>, Value-Added Tax credit"},
      {TTblTaxGrps::VATOUT_LBL, "Invoice <OURREF>, Value-Added Tax"},
      {TTblTaxGrps::VATONRTNSALES_LBL, "Invoice <OURREF>, Value-Added Tax"},
      {TTblTaxGrps::VATONPCHRTN_LBL, "Purchase <OURREF>, Value-Added Tax debit"},
      {TTblTaxGrps::DBCRVATIN_LBL, "Vat on credit note <OURREF>"},
      {TTblTaxGrps::DBCRVATOUT_LBL, "Vat on debit note <OURREF>"},
      {TTblTaxGrps::VATINACQUI_LBL, "Acquisition <OURREF>, Value-Added Tax debit"},
      {TTblTaxGrps::VATINDISPO_LBL, "Disposal <OURREF>, Value-Added Tax"},
  };
  for (const auto& l : labels) EXPECT_EQ(standard.FldRdString(l.field), l.label) << l.field;
  // Not the default before the first login; after it, and only once.
  EXPECT_EQ(Flags(), (std::vector<std::string>{"STANDARD:"}));
  Login();
  Login();
  EXPECT_EQ(Flags(), (std::vector<std::string>{"STANDARD:D"}));
  EXPECT_EQ(TTblTaxGrps::GetDefaultTaxGrp(company_.get()), "STANDARD");
}

TEST_P(TaxationGroupTableTest, TheDefaultVatAccountIsTheFirstTerminalAccountUnderTheNumberElseEmpty) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> chart;  // code, father
    const char* expected;
  } cases[] = {
      {"a father 442 with a child", {{"44", ""}, {"442", "44"}, {"4426", "442"}, {"4427", "442"}}, "4426"},
      {"the number itself terminal", {{"442", ""}, {"443", ""}}, "442"},
      {"nothing begins with it: no unrelated account", {{"4411", ""}, {"4431", ""}, {"7011", ""}}, ""},
      {"an empty chart", {}, ""},
  };
  for (const auto& c : cases) {
    for (const auto& [code, father] : c.chart) PutChart(code, father);
    EXPECT_EQ(Groups().GetNearestChartCode("442"), c.expected) << c.what;
    PutGroup(Groups(), "G1");
    EXPECT_EQ(Group("G1").FldRdString(TTblTaxGrps::VATOUT_ACT), c.expected) << c.what;
    Group("G1").Delete();
    chart_->SetOrderPrimary();
    for (chart_->Last(); chart_->HasRecord() && chart_->GetRecordCount() > 0; chart_->Last()) chart_->Delete();
  }
}

TEST_P(TaxationGroupTableTest, SettingADefaultStripsTheOldDefaultOfItsProposalAndKeepsTheNewOnesOwn) {
  Login();
  PutGroup(Groups(), "A");
  PutGroup(Groups(), "B");
  ASSERT_TRUE(Groups().SetTaxGrpAsDefaultOne("A"));
  Group("A").FldWrBoolean(TTblTaxGrps::PROPOSEDTAXGRP, true);
  Groups().Post();
  EXPECT_EQ(Flags(), (std::vector<std::string>{"A:DP", "B:", "STANDARD:"}));
  EXPECT_EQ(TTblTaxGrps::GetProposedTaxGrp(company_.get(), true), "A");

  ASSERT_TRUE(Groups().SetTaxGrpAsDefaultOne("B"));
  EXPECT_EQ(Flags(), (std::vector<std::string>{"A:", "B:D", "STANDARD:"}));
  EXPECT_EQ(TTblTaxGrps::GetDefaultTaxGrp(company_.get()), "B");
  EXPECT_EQ(TTblTaxGrps::GetProposedTaxGrp(company_.get(), true), "");
  EXPECT_EQ(TTblTaxGrps::GetProposedTaxGrp(company_.get(), false), "STANDARD");
  EXPECT_FALSE(Groups().SetTaxGrpAsDefaultOne("NOSUCH"));
  EXPECT_EQ(Flags(), (std::vector<std::string>{"A:", "B:D", "STANDARD:"}));

  // A group saved as default takes the place of the old one in the same
  // save; a proposal saved on a group that is not the default is dropped.
  PutGroup(Groups(), "C", true, true);
  PutGroup(Groups(), "D", false, true);
  EXPECT_EQ(Flags(), (std::vector<std::string>{"A:", "B:", "C:DP", "D:", "STANDARD:"}));
}

TEST_P(TaxationGroupTableTest, TwoSessionsSettingDefaultsLeaveOneDefault) {
  Login();
  PutGroup(Groups(), "A");
  PutGroup(Groups(), "B");
  PutGroup(Groups(), "C");
  {
    auto other = NewSession(Classes(), {company_.get()}, TUserOptionSet{HasAccounting, HasInvoicing});
    auto mine = TpCustomTable::CreateCompany<TTblTaxGrps>(sys(), *company_);
    auto theirs = TpCustomTable::CreateCompany<TTblTaxGrps>(other->system(), *company_);
    mine->SetOrderPrimary();
    theirs->SetOrderPrimary();
    ASSERT_TRUE(mine->HasRecords());
    ASSERT_TRUE(theirs->HasRecords());
    // Each session read the groups before the other changed them.
    ASSERT_TRUE(mine->SetTaxGrpAsDefaultOne("A"));
    ASSERT_TRUE(theirs->SetTaxGrpAsDefaultOne("B"));
    // Each session saves a group as default on a stale view.
    theirs->SeekExact({TpKey("C")});
    mine->SeekExact({TpKey("A")});
    theirs->FldWrBoolean(TTblTaxGrps::ISDEFAULTTAXGRP, true);
    theirs->Post();
    ASSERT_TRUE(mine->SetTaxGrpAsDefaultOne("STANDARD"));
    ASSERT_TRUE(theirs->SetTaxGrpAsDefaultOne("A"));
  }
  EXPECT_EQ(Flags(), (std::vector<std::string>{"A:D", "B:", "C:", "STANDARD:"}));
}

TEST_P(TaxationGroupTableTest, CertificationRepairsEmptyAccountsLabelsAndAStrayProposal) {
  PutVatChart();
  PutGroup(Groups(), "A");
  Group("A");
  for (const auto& triple : {TTblTaxGrps::kPurchase, TTblTaxGrps::kPurchaseReturn, TTblTaxGrps::kSale,
                             TTblTaxGrps::kSalesReturn, TTblTaxGrps::kImport, TTblTaxGrps::kCreditNote,
                             TTblTaxGrps::kDebitNote, TTblTaxGrps::kAcquisition})
    Groups().FldWrString(triple.account, "");
  Groups().FldWrString(TTblTaxGrps::VATIN_LBL, "");
  Groups().FldWrString(TTblTaxGrps::VATOUT_LBL, "");
  Groups().Post();
  ForceFlags("A", false, true);

  // Without VAT only the proposal of a group that is not the default is repaired.
  const std::string corrected = std::to_string(csCorrected) + "|";
  vat_.subject = false;
  Group("A");
  EXPECT_EQ(Certify(Groups()), (std::vector<std::string>{corrected + "taxation group is not default and yet proposed "
                                                                     "upon creation of a new item. Field PROPOSEDTAXGRP "
                                                                     "reset to False"}));
  EXPECT_EQ(Groups().FldRdString(TTblTaxGrps::VATIN_ACT), "");
  vat_.subject = true;
  Group("A");
  const auto findings = Certify(Groups());
  EXPECT_EQ(findings, (std::vector<std::string>{
                          corrected + "VAT on purchase account is not specified",
                          corrected + "VAT on return on purchase account is not specified",
                          corrected + "VAT account, credited on purchase when not crediting supplier, is not specified",
                          corrected + "VAT on invoice account is not specified",
                          corrected + "VAT on return on sales account is not specified",
                          corrected + "VAT account on credit note is not specified",
                          corrected + "VAT account on debit note is not specified",
                      }));
  Group("A");
  EXPECT_EQ(Groups().FldRdString(TTblTaxGrps::VATIN_ACT), "4426");
  EXPECT_EQ(Groups().FldRdString(TTblTaxGrps::VATIN_LBL), "Purchase <OURREF>, Value-Added Tax debit");
  EXPECT_EQ(Groups().FldRdString(TTblTaxGrps::VATONPCHRTN_ACT), "4426");
  EXPECT_EQ(Groups().FldRdString(TTblTaxGrps::VATOUT_LBL), "Invoice <OURREF>, Value-Added Tax");
  EXPECT_EQ(Groups().FldRdString(TTblTaxGrps::VATINACQUI_ACT), "") << "acquisitions are not certified";
  EXPECT_FALSE(Groups().FldRdBoolean(TTblTaxGrps::PROPOSEDTAXGRP));
  // A second run finds nothing more.
  Group("A");
  EXPECT_EQ(Certify(Groups()), (std::vector<std::string>{}));
}

TEST_P(TaxationGroupTableTest, TheStandardGroupIsRecreatedAndNeitherDeletedNorRenamed) {
  TTblTaxGrps& standard = Group("STANDARD");
  TDeleteParams why;
  EXPECT_FALSE(standard.CheckMayDelete(why));
  std::string reason;
  bool warn = false;
  EXPECT_FALSE(standard.AllowChangePrimaryCodeValue("OTHER", "STANDARD", reason, warn));
  EXPECT_EQ(reason, "you cannot change the code of the standard taxation group");
  PutGroup(Groups(), "A");
  EXPECT_TRUE(Group("A").AllowChangePrimaryCodeValue("B", "A", reason, warn));

  // Gone behind the table's back: certification and login bring it back.
  TpQuery query(sys());
  query.Add("delete from " + Groups().SQLTableName() + " where code = ?");
  query.SetParams({std::string("STANDARD")});
  query.ExecSQL();
  Groups().Refresh();
  Groups().BeforeCertifyTable();
  Group("A");
  Certify(Groups());
  Groups().AfterCertifyTable();
  EXPECT_EQ(Flags(), (std::vector<std::string>{"A:", "STANDARD:"}));
}

TEST_P(TaxationGroupTableTest, AStockAccountRestrictedAwayFromTheLocalCurrencyIsRefused) {
  PutChart("4427");
  PutChart("4428");
  PutChart("4429");
  const struct {
    const char* code;
    const char* restrict;
  } accounts[] = {{"4427", "USD"}, {"4428", "USD, LBP"}, {"4429", ""}};
  for (const auto& a : accounts) {
    chart_->SetOrderPrimary();
    ASSERT_TRUE(chart_->SeekExact({TpKey(a.code)}));
    chart_->FldWrString(TTblChartAct::RESTRICT, a.restrict);
    chart_->Post();
  }
  PutGroup(Groups(), "A");
  const struct {
    int field;
    const char* code;
    const char* refusal;
  } cases[] = {
      {TTblTaxGrps::VATIN_ACT, "4427", "currecny LBP not allowed for this account "},
      {TTblTaxGrps::VATONPCHRTN_ACT, "4427", "currecny LBP not allowed for this account "},
      {TTblTaxGrps::VATOUT_ACT, "4427", "currecny LBP not allowed for this account "},
      {TTblTaxGrps::VATONRTNSALES_ACT, "4427", "currecny LBP not allowed for this account "},
      {TTblTaxGrps::VATINCR_ACT, "4427", "currecny LBP not allowed for this account "},
      {TTblTaxGrps::VATIN_ACT, "4428", ""},
      {TTblTaxGrps::VATIN_ACT, "4429", ""},
      {TTblTaxGrps::DBCRVATIN_ACT, "4427", ""},
      {TTblTaxGrps::VATINACQUI_ACT, "4427", ""},
  };
  for (const auto& c : cases) {
    Group("A").FldWrString(c.field, c.code);
    EXPECT_EQ(Groups().StockAccountCurrencyRefusal(c.field), c.refusal) << c.field << " " << c.code;
    Groups().Cancel();
  }
}

TEST_P(TaxationGroupTableTest, TheCustomsRateOfAGroup) {
  PutGroup(Groups(), "A");
  Group("A").FldWrAmount(TTblTaxGrps::CUSTOMSRATE, TAmount::FromUnits(5));
  Groups().Post();
  EXPECT_EQ(TTblTaxGrps::GetCustomRate("A", company_.get()), TAmount::FromUnits(5));
  EXPECT_EQ(TTblTaxGrps::GetCustomRate("NOSUCH", company_.get()), TAmount{});
}

KELM_INSTANTIATE_ENGINE_TESTS(TaxationGroupTableTest);

}  // namespace
}  // namespace kelm::test
