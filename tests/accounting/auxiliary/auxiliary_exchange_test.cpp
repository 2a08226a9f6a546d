// Auxiliary accounts leaving and entering a company: the branch import, the
// back-office scope and extra elements, and the mobile export of clients,
// categories and currencies.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "auxiliary_fixture.h"
#include "accounting/auxiliary/aux_group_def_table.h"
#include "accounting/auxiliary/aux_group_dtl_table.h"
#include "accounting/auxiliary/aux_groups_table.h"
#include "accounting/branch_neighbours.h"
#include "accounting/masters/mobile_export_model.h"
#include "accounting/masters/route_auxiliary_table.h"
#include "accounting/masters/route_table.h"
#include "app/core/company_settings.h"
#include "app/core/company_settings_entry.h"

namespace kelm::test {
namespace {

using A = TTblAuxilAct;
using TField = std::pair<std::string, std::string>;

class ExportModels final : public MobileExportModels {
 public:
  std::optional<TMobileExportModel> mobile, backOffice;
  std::optional<TMobileExportModel> SelectedModel(const CompanyContext&) override { return mobile; }
  std::optional<TMobileExportModel> SelectedBackOfficeModel(const CompanyContext&) override { return backOffice; }
};

std::string Xml(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

// The lines of a branch file's section: its opening line, then one block per account.
std::vector<std::string> Section(const std::vector<std::vector<std::string>>& blocks) {
  std::vector<std::string> lines{"<AuxilAct>"};
  for (const auto& block : blocks) lines.insert(lines.end(), block.begin(), block.end());
  lines.push_back("</AuxilAct>");
  return lines;
}
std::vector<std::string> Block(const std::string& code, const std::vector<TField>& fields) {
  std::vector<std::string> lines{"  <RECORD CODE=\"" + code + "\">"};
  for (const auto& [name, value] : fields) lines.push_back("    <" + name + ">" + value + "</" + name + ">");
  lines.push_back("  </RECORD>");
  return lines;
}

class AuxilExchangeTest : public AuxilAccountTest {
 protected:
  std::vector<const TpTableClass*> ExtraClasses() override {
    return {&TTblAuxGroupDef::StaticClass(), &TTblAuxGroupDtl::StaticClass(), &TTblAuxGroups::StaticClass(),
            &TTblRoutes::StaticClass(), &TTblRouteAuxil::StaticClass()};
  }
  void SetUp() override {
    AuxilAccountTest::SetUp();
    if (IsSkipped()) return;
    InstallMobileExportModels(&models_);
    PutChart("411");
    auto categories = TpCustomTable::CreateCompany<TTblAuxCategory>(session_->system(), *company_);
    categories->Insert();
    categories->FldWrString(TTblAuxCategory::CODE, "CLI");
    categories->FldWrString(TTblAuxCategory::NAME, "clients");
    categories->SetVATApplication(vaSubjectToVat);
    categories->Post();
  }
  void TearDown() override {
    InstallMobileExportModels(nullptr);
    AuxilAccountTest::TearDown();
  }
  void OnErrorDo(TOnImportStaticError what) {
    TpCompanySettings(*company_, aux_.get()).StoreAuxilOnImportStaticError(what);
  }
  bool Exists(const std::string& code) {
    auto fresh = TpCustomTable::CreateCompany<A>(session_->system(), *company_);
    fresh->SetOrderPrimary();
    return fresh->SeekExact({TpKey(code)});
  }
  void AddRate(const std::string& currency, TAmount rate) {
    auto rates = TpCustomTable::Create<TTblCurRate>(session_->system());
    rates->Insert();
    rates->FldWrString(TTblCurRate::CURRENCY, currency);
    rates->FldWrDate(TTblCurRate::CURDATE, aux_->GetWorkingDate() - 1);
    rates->FldWrAmount(TTblCurRate::RATE, rate);
    rates->Post();
  }
  // Inserts of that account's row fail in the database itself.
  void FailInsertsOf(const std::string& code) {
    const std::string table = TpCustomTable::TablePhysicalName(A::StaticClass(), company_);
    if (GetParam() == db::EngineKind::SQLite) {
      Sql("create temp trigger aux_fail_insert before insert on " + table + " when new.code = '" + code +
          "' begin select raise(abort, 'injected failure'); end");
    } else {
      Sql("create function public.aux_exchange_fail() returns trigger language plpgsql as $f$ begin if new.code = '" +
          code + "' then raise exception 'injected failure'; end if; return new; end $f$");
      Sql("create trigger aux_fail_insert before insert on " + table +
          " for each row execute function public.aux_exchange_fail()");
    }
  }
  // A client in the category and under the grouping account.
  static void Client(A& t) {
    t.FldWrString(A::CATEGORY, "CLI");
    t.FldWrString(A::CHARTACT, "411");
  }
  ExportModels models_;
};

TEST_P(AuxilExchangeTest, ABranchCreatesAndUpdatesAccountsButNeverTheirBalancesOrFlags) {
  std::vector<std::string> errors, results;
  ASSERT_TRUE(aux_->ImportData(
      Section({Block("C1", {{"NAME", "client one"}, {"CATEGORY", "CLI"}, {"CHARTACT", "411"},
                            {"HASCREDIT", "True"}, {"CREDITMAX", "1,500.00"}, {"PTERMWAIT", "30"},
                            {"PTERMKIND", "M"}, {"SALVCHLBL", "?"}, {"TXDBUSD", "999.00"}, {"OPCRLBP", "5.00"},
                            {"HASXACTION", "True"}, {"EXPORTNEEDED", "oooo"}, {"ALIASCODE", "X"},
                            {"UNKNOWNFIELD", "1"}, {"RCDLINE", ""}, {"SECONDDESCRIPTION", "after the lines"}})}),
      nullptr, errors, results));
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(results, std::vector<std::string>{"number of imported auxiliaries: 1"});
  A& c1 = At("C1");
  EXPECT_EQ(c1.GetActName(), "client one");
  EXPECT_EQ(c1.FldRdAmount(A::CREDITMAX), Amt(1500));
  EXPECT_EQ(c1.FldRdInteger(A::PTERMWAIT), 30);
  EXPECT_EQ(c1.GetTermsKind(), ptNmths);
  EXPECT_EQ(c1.GetVchLabel(), TActVchLabelGen{});  // not a code of its tag: kept
  EXPECT_EQ(c1.FldRdAmount(A::TXDBUSD), TAmount());
  EXPECT_EQ(c1.FldRdAmount(A::OPCRLBP), TAmount());
  EXPECT_FALSE(c1.FldRdBoolean(A::HASXACTION));
  EXPECT_EQ(c1.GetExportNeeded(), std::string(36, 'T'));
  EXPECT_EQ(c1.FldRdString(A::ALIASCODE), "");
  EXPECT_EQ(c1.FldRdString(A::SECONDDESCRIPTION), "");

  results.clear();
  ASSERT_TRUE(aux_->ImportData(Section({Block("C1", {{"NAME", "client renamed"}, {"CATEGORY", "CLI"},
                                                     {"CHARTACT", "411"}})}),
                               nullptr, errors, results));
  EXPECT_EQ(At("C1").GetActName(), "client renamed");
  EXPECT_EQ(At("C1").FldRdAmount(A::CREDITMAX), Amt(1500));
  EXPECT_EQ(aux_->GetRecordCount(), 1);
}

TEST_P(AuxilExchangeTest, AFaultyBlockGetsItsMessagesAndIsStoredOnlyWhenTheCompanySaysAsIs) {
  const std::string tooLong(A::CodeSize() + 1, 'L');
  const struct {
    const char* what;
    TOnImportStaticError onError;
    std::vector<std::string> block;
    const char* code;
    bool stored;
    std::vector<std::string> errors;
  } cases[] = {
      {"an unknown category, rejected", iseRejectRecord,
       Block("C2", {{"CATEGORY", "NOPE"}, {"CHARTACT", "411"}}), "C2", false,
       {"[NOPE] category not found for auxiliary C2"}},
      {"an unknown category, stored as is", iseCreateRecordAsIs,
       Block("C2", {{"CATEGORY", "NOPE"}, {"CHARTACT", "999"}}), "C2", true,
       {"[NOPE] category not found for auxiliary C2", "[999] grouping account not found for auxiliary C2"}},
      {"a missing father, even as is", iseCreateRecordAsIs,
       Block("F.1", {{"CATEGORY", "CLI"}, {"CHARTACT", "411"}}), "F.1", false,
       {"[F] father account not found for auxiliary F.1"}},
      {"a code too long", iseCreateRecordAsIs, Block(tooLong, {{"CATEGORY", "CLI"}}), tooLong.c_str(), false,
       {"auxiliary code [" + tooLong + "] is longer than " + std::to_string(A::CodeSize()) + " characters"}},
      {"a value too wide", iseCreateRecordAsIs,
       Block("C3", {{"CATEGORY", "CLI"}, {"CHARTACT", "411"}, {"ZONE", std::string(40, 'Z')}}), "C3", false,
       {"invalid value [" + std::string(40, 'Z') + "] of field ZONE for auxiliary C3"}},
      {"an amount that is no amount", iseCreateRecordAsIs,
       Block("C3", {{"CATEGORY", "CLI"}, {"CHARTACT", "411"}, {"CREDITMAX", "12abc"}}), "C3", false,
       {"invalid value [12abc] of field CREDITMAX for auxiliary C3"}},
      {"a malformed block", iseCreateRecordAsIs,
       {"  <RECORD CODE=\"C4\">", "    <NAME>broken</NAM>", "  </RECORD>"}, "C4", false,
       {"malformed auxiliary record [<RECORD CODE=\"C4\">]: Start-end tags mismatch"}},
  };
  for (const auto& c : cases) {
    OnErrorDo(c.onError);
    std::vector<std::string> errors, results;
    EXPECT_TRUE(aux_->ImportData(Section({c.block}), nullptr, errors, results)) << c.what;
    EXPECT_EQ(errors, c.errors) << c.what;
    EXPECT_EQ(Exists(c.code), c.stored) << c.what;
    if (c.stored) At(c.code).DeleteWithoutLog();
  }
}

TEST_P(AuxilExchangeTest, AnUnknownVatAccountIsCreatedTogetherWithTheAccountOrNotAtAll) {
  std::vector<std::string> errors, results;
  ASSERT_TRUE(aux_->ImportData(
      Section({Block("C5", {{"NAME", "client five"}, {"CATEGORY", "CLI"}, {"CHARTACT", "411"},
                            {"VATACCOUNT", "VATC5"}})}),
      nullptr, errors, results));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(At("C5").FldRdString(A::VATACCOUNT), "VATC5");
  A& vat = At("VATC5");
  EXPECT_EQ(vat.FldRdString(A::CATEGORY), "CLI");
  EXPECT_EQ(vat.FldRdString(A::CHARTACT), "411");

  FailInsertsOf("C6");
  errors.clear();
  results.clear();
  EXPECT_TRUE(aux_->ImportData(Section({Block("C6", {{"CATEGORY", "CLI"}, {"CHARTACT", "411"},
                                                     {"VATACCOUNT", "VATC6"}})}),
                               nullptr, errors, results));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("auxiliary C6 not imported: ", 0), 0u) << errors[0];
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(Exists("C6"));
  EXPECT_FALSE(Exists("VATC6"));
}

TEST_P(AuxilExchangeTest, AStoppedImportKeepsTheAccountsStoredBeforeTheStop) {
  std::vector<std::string> errors, results;
  const std::vector<std::string> lines = Section({Block("C7", {{"CATEGORY", "CLI"}, {"CHARTACT", "411"}}),
                                                  Block("C8", {{"CATEGORY", "CLI"}, {"CHARTACT", "411"}})});
  EXPECT_FALSE(aux_->ImportData(lines, [](int lineNo) { return lineNo == 5; }, errors, results));
  EXPECT_TRUE(Exists("C7"));
  EXPECT_FALSE(Exists("C8"));
  EXPECT_TRUE(results.empty());
}

TEST_P(AuxilExchangeTest, AnAccountGoesToABranchThatHasNotGotItAndMayHaveIt) {
  BranchNeighbours branchNeighbours;  // nothing asked of it here
  InstallBranchNeighbours(&branchNeighbours);
  auto branches = TpCustomTable::CreateCompany<TTblBranch>(session_->system(), *company_);
  for (const char* code : {"01", "02"}) {
    branches->Insert();
    branches->FldWrString(TTblBranch::CODE, code);
    branches->FldWrString(TTblBranch::NAME, code);
    branches->FldWrString(TTblBranch::BRANCHTAG, code[1] == '1' ? "A" : "B");
    branches->Post();
  }
  auto categories = TpCustomTable::CreateCompany<TTblAuxCategory>(session_->system(), *company_);
  categories->SetOrderPrimary();
  ASSERT_TRUE(categories->SeekExact({TpKey("CLI")}));
  categories->SetIsExportedToBranchFlag("02", 1);  // clients stay away from branch 02
  categories->Post();
  Put("C", {}, "client C", [](A& t) {
    Client(t);
    t.FldWrString(A::EXPORTNEEDED, "oT");
  });
  Put("D", {}, "client D", Client);
  const struct {
    const char* code;
    const char* branch;
    bool exportable;
  } cases[] = {
      {"C", "01", false},  // sent already
      {"D", "01", true},
      {"D", "02", false},  // not for that branch
      {"D", "09", false},  // no such branch
  };
  for (const auto& c : cases) {
    EXPECT_EQ(At(c.code).IsRecordExportable(c.branch), c.exportable) << c.code << " to " << c.branch;
    EXPECT_EQ(aux_->FldRdString(A::CODE), c.code);
  }
  // The branch exchange applies the same test to each account it writes.
  TpCustomTable::TExportBookmark bookmark;
  std::vector<std::string> list;
  EXPECT_TRUE(aux_->ExportDataToBranch(bookmark, "01", list, {}, 0, 0));
  const auto written = [&](const char* code) {
    return std::find(list.begin(), list.end(), std::string("    <RECORD CODE=\"") + code + "\">") != list.end();
  };
  EXPECT_FALSE(written("C"));
  EXPECT_TRUE(written("D"));
  InstallBranchNeighbours(nullptr);
}

TEST_P(AuxilExchangeTest, TheBackOfficeTakesTheAccountsOfItsCategoriesAndFathersOnlyWhenAsked) {
  Put("F");
  Put("F.1", "F", "client F.1", Client);
  Put("S", {}, "supplier S", [](A& t) { t.FldWrString(A::CATEGORY, "SUP"); });
  const struct {
    const char* what;
    std::optional<TMobileExportModel> model;
    std::vector<std::string> exported;
  } cases[] = {
      {"no model", std::nullopt, {}},
      {"all categories", TMobileExportModel{.ExportFromAllCateg = true}, {"F.1", "S"}},
      {"all categories and fathers", TMobileExportModel{.ExportFromAllCateg = true, .ExportAuxFather = true},
       {"F", "F.1", "S"}},
      {"fathers without all categories",
       TMobileExportModel{.ExportFromCateg = "A", .ExportToCateg = "CZ", .ExportAuxFather = true}, {"F.1"}},
      {"bounds swapped", TMobileExportModel{.ExportFromCateg = "SUP", .ExportToCateg = "D"}, {"S"}},
  };
  for (const auto& c : cases) {
    models_.backOffice = c.model;
    std::vector<std::string> exported;
    aux_->SetOrderPrimary();
    for (aux_->First(); !aux_->Eof(); aux_->Next())
      if (aux_->IsRecordExportableToBackOff()) exported.push_back(aux_->FldRdString(A::CODE));
    EXPECT_EQ(exported, c.exported) << c.what;
  }
}

TEST_P(AuxilExchangeTest, TheBackOfficeRecordGetsNameAddressCreditVatAndBalances) {
  AddRate("LBP", Amt(1500));
  Put("C", {}, "client C", [](A& t) {
    Client(t);
    t.FldWrMemo(A::ADDRESSMEMO, "Main street");
    t.FldWrBoolean(A::HASCREDIT, true);
    t.FldWrAmount(A::CREDITMAX, Amt(1000));
    t.FldWrString(A::CREDITCUR, "USD");
    t.FldWrAmount(A::TXCRUSD, Amt(2500));
    t.FldWrAmount(A::TXDBLBP, Amt(300000));
  });
  Put("N", {}, "client N", [](A& t) { t.FldWrString(A::CATEGORY, "NONE"); });
  const struct {
    const char* code;
    const char* xml;
  } cases[] = {
      {"C",
       "<RECORD><NAME>client C</NAME><ADDRESS>Main street</ADDRESS><CREDITMAXLOCAL>1,500,000.00</CREDITMAXLOCAL>"
       "<CREDITMAXBASE>1,000.00</CREDITMAXBASE><VATAPPLIC>V</VATAPPLIC><USDBALANCE>2,500.00</USDBALANCE>"
       "<LBPBALANCE>-300,000.00</LBPBALANCE></RECORD>"},
      {"N", "<RECORD><NAME>client N</NAME><USDBALANCE>0.00</USDBALANCE><LBPBALANCE>0.00</LBPBALANCE></RECORD>"},
  };
  for (const auto& c : cases) {
    pugi::xml_document doc;
    At(c.code).ExportBackOfficeExtraInfoToXML(doc.append_child("RECORD"));
    EXPECT_EQ(Xml(doc.first_child()), c.xml) << c.code;
  }
}

// The clients of the golden files: a father, a client with everything, a
// plain one, and a discontinued one.
class AuxilMobileExportTest : public AuxilExchangeTest {
 protected:
  void PutClients() {
    Put("F", {}, "father F", [](A& t) { t.FldWrString(A::PRICELIST, "FP"); });
    Put("F.1", "F", "client one", [](A& t) {
      Client(t);
      t.FldWrMemo(A::ADDRESSMEMO, "Main street");
      t.FldWrString(A::SECONDDESCRIPTION, "second");
      t.FldWrString(A::RESTRICT, "USD,EUR");
      t.FldWrBoolean(A::HASCREDIT, true);
      t.FldWrAmount(A::CREDITMAX, Amt(2500));
      t.FldWrString(A::CREDITCUR, "EUR");
      t.FldWrBoolean(A::PTERMKIND_SAMEAS, false);
      t.SetTermsKind(ptNmths);
      t.FldWrInteger(A::PTERMWAIT, 2);
      t.FldWrBoolean(A::INVDISCOUNT_SAMEAS, false);
      t.FldWrAmount(A::INVDISCOUNT, Amt(5));
      t.FldWrMemo(A::WARNINGMESSAGE, "pays late");
      t.FldWrBoolean(A::PRICELIST_SAMEAS, false);
      t.FldWrString(A::PRICELIST, "P1");
      t.FldWrAmount(A::TXCRUSD, Amt(1234));
    });
    Put("G", {}, "client gone", [](A& t) {
      Client(t);
      t.FldWrDate(A::DISCONTDATE, SystemMinDate() + 1000);
      t.FldWrString(A::PRICELIST, "GP");
    });
    Put("H", {}, "client H", [](A& t) {
      Client(t);
      t.FldWrString(A::RESTRICT, "USD");
      t.FldWrBoolean(A::PTERMKIND_SAMEAS, false);
      t.SetTermsKind(ptNDaysAfterEndOfMonth);
      t.FldWrInteger(A::PTERMWAIT, 10);
    });
    Put("K", {}, "client K", Client);
    auto rows = TpCustomTable::CreateCompany<TTblAuxilCur>(session_->system(), *company_);
    rows->GetAuxilCur("F.1", "EUR", true);
    rows->FldWrAmount(TTblAuxilCur::TXCRCUR, Amt(700));
    rows->FldWrAmount(TTblAuxilCur::TXDBCUR, Amt(200));
    rows->Post();
  }
  // The export into a fresh document: the result, and the document.
  bool Export(pugi::xml_document& doc, bool oldTags, std::vector<int64_t>* told = nullptr, int64_t stopAt = -1) {
    pugi::xml_node clients = doc.append_child("EXPORT").append_child("CLIENTS");
    return aux_->ExportMobileBackOfficeToExternalApps(
        clients,
        [&](int64_t count) {
          if (told) told->push_back(count);
          return count == stopAt;
        },
        oldTags);
  }
  static TMobileExportModel EveryClient() {
    return TMobileExportModel{.ExportAuxiliaries = true, .ExportClientPrices = true, .ExportFromAllCateg = true,
                              .ExportFromAllZones = true, .ExportFromAllSalesman = true,
                              .ExportFromAllRoutes = true, .ExportAuxilNoRoutes = true};
  }
};

TEST_P(AuxilMobileExportTest, TheClientsInOldAndNewTags) {
  PutClients();
  models_.mobile = EveryClient();
  const std::string clientOne =
      "<CODE>F.1</CODE><ADDRESS>Main street</ADDRESS><%CATEGORY%>CLI</%CATEGORY%><NAME>client one</NAME>"
      "<NAME2>second</NAME2><VATAPPLIC>V</VATAPPLIC><CURRENCY>USD</CURRENCY><CURRRESTRICT><CURRENCY1>USD</CURRENCY1>"
      "<CURRENCY2>EUR</CURRENCY2></CURRRESTRICT><INVOICELIMIT>2,500.00</INVOICELIMIT>"
      "<BALANCEBASE>1,234.00</BALANCEBASE><BALANCELOCAL>0.00</BALANCELOCAL><BALANCECUR><BALCUR>EUR</BALCUR>"
      "<BALANCE>500.00</BALANCE></BALANCECUR><WARNING>pays late</WARNING><%PRICELIST%>P1</%PRICELIST%>"
      "<CREDITCEILING>2,500.00</CREDITCEILING><CREDITCUR>EUR</CREDITCUR><DUEDATE>%TERMS1%</DUEDATE>"
      "<CREDITDAYS>60</CREDITDAYS><DISCONTINUED>False</DISCONTINUED><DISCOUNT>5.00</DISCOUNT><MOFNUMBER></MOFNUMBER>";
  const std::string clientH =
      "<CODE>H</CODE><%CATEGORY%>CLI</%CATEGORY%><NAME>client H</NAME><VATAPPLIC>V</VATAPPLIC>"
      "<%CURRENCY%>USD</%CURRENCY%><INVOICELIMIT>0.00</INVOICELIMIT><BALANCEBASE>0.00</BALANCEBASE>"
      "<BALANCELOCAL>0.00</BALANCELOCAL><DUEDATE>%TERMSH%</DUEDATE><DISCONTINUED>False</DISCONTINUED>"
      "<DISCOUNT>0.00</DISCOUNT><MOFNUMBER></MOFNUMBER>";
  const std::string clientK =
      "<CODE>K</CODE><%CATEGORY%>CLI</%CATEGORY%><NAME>client K</NAME><VATAPPLIC>V</VATAPPLIC>"
      "<%CURRENCY%>LBP</%CURRENCY%><INVOICELIMIT>0.00</INVOICELIMIT><BALANCEBASE>0.00</BALANCEBASE>"
      "<BALANCELOCAL>0.00</BALANCELOCAL><DUEDATE>%TERMSK%</DUEDATE>"
      "<CREDITDAYS>0</CREDITDAYS><DISCONTINUED>False</DISCONTINUED><DISCOUNT>0.00</DISCOUNT><MOFNUMBER></MOFNUMBER>";
  const std::string prices =
      "<CLIENTPRICES><CLIENTPRICE><CLIENTCODE>F</CLIENTCODE><PRICELIST>FP</PRICELIST></CLIENTPRICE>"
      "<CLIENTPRICE><CLIENTCODE>F.1</CLIENTCODE><PRICELIST>P1</PRICELIST></CLIENTPRICE>"
      "<CLIENTPRICE><CLIENTCODE>H</CLIENTCODE></CLIENTPRICE>"
      "<CLIENTPRICE><CLIENTCODE>K</CLIENTCODE></CLIENTPRICE></CLIENTPRICES>";
  const std::string terms1 = "after 2 months of issuing";
  const std::string termsH = "after 10 days from the end-of-month of issuing";
  const std::string termsK = "due immediately, upon issuing";
  const struct {
    bool oldTags;
    std::vector<TField> names;
  } cases[] = {
      {true, {{"%CATEGORY%", "CATEGORY"}, {"%PRICELIST%", "PRICELIST"}, {"%CURRENCY%", "CURRENCY"}}},
      {false, {{"%CATEGORY%", "CLIENTCATEGORY"}, {"%PRICELIST%", "CLIENTPRICELIST"}, {"%CURRENCY%", "CLIENTCURRENCY"}}},
  };
  for (const auto& c : cases) {
    std::string expected = "<EXPORT><CLIENTS><CLIENT>" + clientOne + "</CLIENT><CLIENT>" + clientH +
                           "</CLIENT><CLIENT>" + clientK + "</CLIENT></CLIENTS>" + prices + "</EXPORT>";
    std::vector<TField> names = c.names;
    names.insert(names.end(), {{"%TERMS1%", terms1}, {"%TERMSH%", termsH}, {"%TERMSK%", termsK}});
    for (const auto& [placeholder, name] : names)
      for (auto at = expected.find(placeholder); at != std::string::npos; at = expected.find(placeholder))
        expected.replace(at, placeholder.size(), name);
    pugi::xml_document doc;
    std::vector<int64_t> told;
    EXPECT_TRUE(Export(doc, c.oldTags, &told));
    EXPECT_EQ(Xml(doc.first_child()), expected) << (c.oldTags ? "old tags" : "new tags");
    EXPECT_EQ(told, (std::vector<int64_t>{1, 2, 3, 4, 5}));
  }
}

TEST_P(AuxilMobileExportTest, TheScopeOfTheModelChoosesTheClients) {
  PutClients();
  Put("S", {}, "supplier S", [](A& t) {
    t.FldWrString(A::CATEGORY, "SUP");
    t.FldWrString(A::ZONE, "");
  });
  auto routes = TpCustomTable::CreateCompany<TTblRoutes>(session_->system(), *company_);
  for (const char* route : {"R1", "R5"}) {
    routes->Insert();
    routes->FldWrString(TTblRoutes::CODE, route);
    routes->FldWrString(TTblRoutes::NAME, route);
    routes->Post();
  }
  auto onRoutes = TpCustomTable::CreateCompany<TTblRouteAuxil>(session_->system(), *company_);
  for (const auto& [route, client] : {std::pair{"R1", "H"}, std::pair{"R5", "K"}}) {
    onRoutes->Insert();
    onRoutes->FldWrString(TTblRouteAuxil::ROUTE, route);
    onRoutes->FldWrInteger(TTblRouteAuxil::AUXILRANK, 1);
    onRoutes->FldWrString(TTblRouteAuxil::AUXIL, client);
    onRoutes->Post();
  }
  const auto model = [](auto change) {
    TMobileExportModel m = EveryClient();
    m.ExportClientPrices = false;
    change(m);
    return m;
  };
  const struct {
    const char* what;
    std::optional<TMobileExportModel> model;
    std::vector<std::string> clients;
  } cases[] = {
      {"no model", std::nullopt, {}},
      {"no clients in the model", model([](TMobileExportModel& m) { m.ExportAuxiliaries = false; }), {}},
      {"every client", model([](TMobileExportModel&) {}), {"F.1", "H", "K", "S"}},
      {"one category", model([](TMobileExportModel& m) {
         m.ExportFromAllCateg = false;
         m.ExportFromCateg = m.ExportToCateg = "SUP";
       }),
       {"S"}},
      {"clients on routes", model([](TMobileExportModel& m) { m.ExportAuxilNoRoutes = false; }), {"H", "K"}},
      {"a route range", model([](TMobileExportModel& m) {
         m.ExportFromAllRoutes = false;
         m.ExportAuxilNoRoutes = false;
         m.ExportFromRoute = "R0";
         m.ExportToRoute = "R2";
       }),
       {"H"}},
      {"a route range and clients on none", model([](TMobileExportModel& m) {
         m.ExportFromAllRoutes = false;
         m.ExportFromRoute = "R0";
         m.ExportToRoute = "R2";
       }),
       {"F.1", "H", "S"}},
  };
  for (const auto& c : cases) {
    models_.mobile = c.model;
    pugi::xml_document doc;
    EXPECT_TRUE(Export(doc, false)) << c.what;
    std::vector<std::string> clients;
    for (pugi::xml_node client : doc.first_child().child("CLIENTS").children("CLIENT"))
      clients.push_back(client.child_value("CODE"));
    EXPECT_EQ(clients, c.clients) << c.what;
  }
  // A client on routes names them.
  models_.mobile = model([](TMobileExportModel&) {});
  pugi::xml_document doc;
  Export(doc, true);
  for (pugi::xml_node client : doc.first_child().child("CLIENTS").children("CLIENT")) {
    if (std::string_view(client.child_value("CODE")) != "H") continue;
    EXPECT_EQ(Xml(client.child("CLIENTROUTES")),
              "<CLIENTROUTES><CLIENTROUTE><CODE>R1</CODE></CLIENTROUTE></CLIENTROUTES>");
  }
}

TEST_P(AuxilMobileExportTest, AnEmptyTableExportsAnEmptySectionAndAStopAnswersFalse) {
  models_.mobile = EveryClient();
  pugi::xml_document empty;
  EXPECT_TRUE(Export(empty, false));
  EXPECT_EQ(Xml(empty.first_child()), "<EXPORT><CLIENTS/><CLIENTPRICES/></EXPORT>");

  PutClients();
  pugi::xml_document stopped;
  std::vector<int64_t> told;
  EXPECT_FALSE(Export(stopped, false, &told, 3));
  EXPECT_EQ(told, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(stopped.first_child().child("CLIENTS").find_child([](pugi::xml_node) { return true; }).child_value("CODE"),
            std::string("F.1"));
}

TEST_P(AuxilMobileExportTest, CategoriesAndCurrenciesGoAsTheModelSays) {
  AddRate("LBP", Amt(1500));
  auto categories = TpCustomTable::CreateCompany<TTblAuxCategory>(session_->system(), *company_);
  auto currencies = TpCustomTable::Create<TTblCurrency>(session_->system());
  session_->system().SetCurrentCompany(company_);
  const struct {
    const char* what;
    std::optional<TMobileExportModel> model;
    const char* categoriesXml;
    const char* currenciesXml;
  } cases[] = {
      {"no model: every definition", std::nullopt,
       "<S><CATEGORY><CODE>CLI</CODE><NAME>clients</NAME></CATEGORY>"
       "<CATEGORY><CODE>STANDARD</CODE><NAME>Standard auxiliary category</NAME></CATEGORY></S>",
       "<S><CURRENCY CODE=\"EUR\" NAME=\"Euro\" DECIMALS=\"2\" RATEDIR=\"R\"/>"
       "<CURRENCY CODE=\"LBP\" NAME=\"Lebanease Pounds\" RATE=\"1500.0000\" DECIMALS=\"2\" RATEDIR=\"N\"/>"
       "<CURRENCY CODE=\"USD\" NAME=\"US Dollar\" RATE=\"1\" DECIMALS=\"2\" RATEDIR=\"X\"/></S>"},
      {"a model without them", TMobileExportModel{.ExportAuxiliaries = true}, "<S/>", "<S/>"},
  };
  for (const auto& c : cases) {
    models_.mobile = c.model;
    pugi::xml_document doc1, doc2;
    EXPECT_TRUE(categories->ExportMobileBackOfficeToExternalApps(doc1.append_child("S"), nullptr, false));
    EXPECT_TRUE(currencies->ExportMobileBackOfficeToExternalApps(doc2.append_child("S"), nullptr, false));
    EXPECT_EQ(Xml(doc1.first_child()), c.categoriesXml) << c.what;
    EXPECT_EQ(Xml(doc2.first_child()), c.currenciesXml) << c.what;
  }
}

}  // namespace

KELM_INSTANTIATE_ENGINE_TESTS(AuxilExchangeTest);
KELM_INSTANTIATE_ENGINE_TESTS(AuxilMobileExportTest);

}  // namespace kelm::test
