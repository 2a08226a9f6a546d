// The journal tables on both engines: the voucher headers and lines with
// their fields and option tags, the debit rule and the stored rates, line
// numbers and value dates, the orders and account ranges of the lines, the
// numbering hooks of the headers, the values old records receive when a
// restructure adds a field, the table services (last voucher date, direct
// use of a chart account, the future-date check at login, the tables of the
// opening-date change), vouchers numbered through the document numbering,
// and the cost-centre journal.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "accounting/chart_currency_table.h"
#include "accounting/journal/cost_center_journal_table.h"
#include "accounting/journal/journal_document_table.h"
#include "accounting/journal/journal_line_table.h"
#include "accounting/journal/journal_neighbours.h"
#include "accounting/masters/cost_center_table.h"
#include "accounting/masters/masters_fixture.h"
#include "app/core/company_settings.h"
#include "data/query.h"
#include "data/xact_numbering_company.h"
#include "data/table_register.h"
#include "foundation/civil_calendar.h"
#include "foundation/system_clock.h"

namespace kelm::test {
namespace {

using namespace amount_literals;

TpDate Day(int year, int month, int day) { return TpDate(civil::SerialFromCivil(year, month, day)); }

// Journal types and originating documents as a test sets them.
class FixedJournalNeighbours : public JournalNeighbours {
 public:
  std::string defaultType = "STANDARD";
  std::map<std::string, std::string> leadingChars{{"STANDARD", "0"}};
  std::map<std::string, std::string> originScopes;  // by serial ID of the originating document
  std::string DefaultJrlTypeCode(TableSystem&, const CompanyContext&) override { return defaultType; }
  std::string GetJrnlTypeLeadingChar(TableSystem&, const CompanyContext&, std::string_view type) override {
    auto found = leadingChars.find(std::string(type));
    return found == leadingChars.end() ? "0" : found->second;
  }
  std::string OriginatingDocumentScope(TableSystem&, const CompanyContext&, TJrlModule,
                                       std::string_view serial) override {
    auto found = originScopes.find(std::string(serial));
    return found == originScopes.end() ? std::string() : found->second;
  }
};

class JournalTablesTest : public MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    if (IsSkipped()) return;
    InstallJournalNeighbours(&neighbours_);
    OpenTables();
  }
  void TearDown() override {
    CloseTables();
    InstallJournalNeighbours(nullptr);
    MastersTest::TearDown();
  }
  void OpenTables() {
    docs_ = TpCustomTable::CreateCompany<TTblJrnlDoc>(sys(), *company_);
    lines_ = TpCustomTable::CreateCompany<TTblJrnlLin>(sys(), *company_);
  }
  void CloseTables() {
    lines_.reset();
    docs_.reset();
  }
  TpCompanySettings Settings() { return TpCompanySettings(*company_, &sys()); }

  struct Voucher {
    std::string serial{};
    TpDate date = Day(2026, 3, 14);
    TJrlModule module = jmVoucher;
    std::string legal{};
    std::string journalType{};
    std::string link{};
  };
  void AddVoucher(const Voucher& v) {
    docs_->Insert();
    docs_->FldWrSerialID(TTblJrnlDoc::SERIALID, v.serial);
    docs_->FldWrDate(TTblJrnlDoc::INPUTDATE, v.date);
    docs_->SetModule(v.module);
    docs_->SetLegalNumber(v.legal);
    docs_->FldWrString(TTblJrnlDoc::JRNLTYPE, v.journalType);
    if (!v.link.empty()) docs_->FldWrSerialID(TTblJrnlDoc::LINKSERIALID, v.link);
    docs_->Post();
  }
  TTblJrnlDoc& SeekVoucher(const std::string& serial) {
    docs_->SetOrderPrimary();
    EXPECT_TRUE(docs_->SeekExact({TpKey(serial)})) << serial;
    return *docs_;
  }

  struct Line {
    std::string serial{};
    std::string chart{};
    std::string auxiliary{};
    std::string currency = "USD";
    TAmount amount{};
    bool system = false;
    TpDate valueDate = 0;
  };
  // Appended after the voucher's last line; the line number it took.
  int AddLine(const Line& l) {
    lines_->AppendXactLine(l.serial, -1);
    const int number = static_cast<int>(lines_->FldRdInteger(TTblJrnlLin::LINENO));
    lines_->FldWrString(TTblJrnlLin::CHARTACT, l.chart);
    lines_->FldWrString(TTblJrnlLin::AUXILACT, l.auxiliary);
    lines_->FldWrString(TTblJrnlLin::CURRENCY, l.currency);
    for (int field : {TTblJrnlLin::AMOUNTCUR, TTblJrnlLin::AMOUNTUSD, TTblJrnlLin::AMOUNTLBP})
      lines_->FldWrAmount(field, l.amount);
    lines_->FldWrBoolean(TTblJrnlLin::ISLINESYSTEM, l.system);
    if (l.valueDate != 0) lines_->FldWrDate(TTblJrnlLin::VALUEDATE, l.valueDate);
    lines_->Post();
    return number;
  }
  // The lines in the current order and range, as "serial/line".
  std::vector<std::string> Walk() {
    std::vector<std::string> out;
    for (lines_->First(); !lines_->Eof(); lines_->Next())
      out.push_back(lines_->FldRdSerialID(TTblJrnlLin::SERIALID) + "/" +
                    std::to_string(lines_->FldRdInteger(TTblJrnlLin::LINENO)));
    return out;
  }

  FixedJournalNeighbours neighbours_;
  std::unique_ptr<TTblJrnlDoc> docs_;
  std::unique_ptr<TTblJrnlLin> lines_;
};

TEST_P(JournalTablesTest, TheTablesDeclareTheirFieldsByNumber) {
  const struct {
    TpCustomTable* table;
    int field;
    const char* name;
  } cases[] = {
      {docs_.get(), TTblJrnlDoc::SERIALID, "SERIALID"},
      {docs_.get(), TTblJrnlDoc::INPUTTIME, "INPUTTIME"},
      {docs_.get(), 25, "DESCRIP"},
      {docs_.get(), 26, "LINKMODULE"},
      {docs_.get(), 27, "OKMATCH"},
      {docs_.get(), 28, "BOFFAUTHOR"},
      {docs_.get(), 29, "JRNLTYPE"},
      {docs_.get(), 30, "CCGLOBALINPUT"},
      {docs_.get(), 31, "OURREFDISP"},
      {docs_.get(), 32, "LGLNBRDISP"},
      {lines_.get(), 4, "EXTRAFIELD"},
      {lines_.get(), 5, "ISLINESYSTEM"},
      {lines_.get(), 6, "SYSLINETYPE"},
      {lines_.get(), 7, "LIBELLE"},
      {lines_.get(), 8, "CHARTACT"},
      {lines_.get(), 9, "AUXILACT"},
      {lines_.get(), 10, "CURRENCY"},
      {lines_.get(), 13, "AMOUNTLBP"},
      {lines_.get(), 15, "RATELBPUSD"},
      {lines_.get(), 16, "VALUEDATE"},
      {lines_.get(), 17, "RCLDATE"},
      {lines_.get(), 18, "RCLOPER"},
      {lines_.get(), 19, "RCLYURREF"},
      {lines_.get(), 21, "MATCHACT"},
      {lines_.get(), 22, "CLOSINGSTEPS"},
      {lines_.get(), 23, "CCenterLinkSerialID"},
      {lines_.get(), 24, "XACTIONLINENO"},
      {lines_.get(), 25, "YURREF"},
      {lines_.get(), 27, "LEGALNBR"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.table->FieldPropsPtr(c.field).Name, c.name) << c.field;
  EXPECT_EQ(docs_->GetTableProps().BaseName, "JrnlDoc");
  EXPECT_EQ(lines_->GetTableProps().BaseName, "JrnlLin");
  EXPECT_EQ(lines_->GetTableProps().PartnerTableClass, &TTblJrnlDoc::StaticClass());
  EXPECT_EQ(docs_->GetTableProps().DeleteOptions, TDeleteOptions{});
  EXPECT_EQ(lines_->GetTableProps().DeleteOptions, TDeleteOptions{doDelContentsRecorded});
  EXPECT_TRUE(docs_->GetTableProps().IncludeInBrchExpImp);
  EXPECT_EQ(docs_->FieldPropsPtr(TTblJrnlDoc::LINKMODULE).OptionChars, "#0ZAYQDC$34567SRHUWBEFGKJMNO!%*12XLTVP89I");
  EXPECT_EQ(lines_->FieldPropsPtr(TTblJrnlLin::SYSLINETYPE).OptionChars, "NDXYZ");
  EXPECT_EQ(docs_->FieldPropsPtr(TTblJrnlDoc::DOCTYPE).OptionChars, "0");
  EXPECT_EQ(docs_->GetDocTypeOptionString(), std::vector<std::string>{"Journal Voucher"});
  // Exported fields: the line's from LIBELLE on, except the closing step.
  EXPECT_FALSE(lines_->FieldPropsPtr(TTblJrnlLin::ISLINESYSTEM).Roles.Has(frExportable));
  EXPECT_FALSE(lines_->FieldPropsPtr(TTblJrnlLin::CLOSINGSTEPS).Roles.Has(frExportable));
  for (int field = TTblJrnlLin::LIBELLE; field <= TTblJrnlLin::XACTIONLINENO; ++field) {
    const bool exported = lines_->FieldPropsPtr(field).Roles.Has(frExportable);
    EXPECT_EQ(exported, field != TTblJrnlLin::CLOSINGSTEPS) << lines_->FieldPropsPtr(field).Name;
  }
}

TEST_P(JournalTablesTest, ModulesAndTheirSets) {
  const struct {
    TJrlModule module;
    char stored;
    bool system, generic, withType, hidden;
  } cases[] = {
      {jmVoucher, '#', false, true, true, false},
      {jmEndOfPeriod, '0', true, false, false, false},
      {jmPeriodOpening, 'Z', true, false, false, false},
      {jmChqFiller1, 'Q', false, false, false, false},
      {jmChequeDeposit, '3', false, false, true, false},
      {jmCreditSlipDeposit, '4', false, false, true, false},
      {jmChequeDestroyed, '5', false, false, true, false},
      {jmChequeRejected, '6', false, false, true, false},
      {jmScheduler, '7', false, true, true, false},
      {jmSalesInvoice, 'S', false, false, false, false},
      {jmStkFiller4, 'G', false, false, false, true},
      {jmStkFiller5, 'K', false, false, false, true},
      {jmHajzAkd, '!', false, false, false, false},
      {jmJobFiller4, '1', false, false, false, true},
      {jmJobFiller5, '2', false, false, false, true},
      {jmFixedAssetsDepreciation, 'T', true, false, false, false},
      {jmBackOffice, '8', false, true, true, false},
      {jmUserFiller1, '9', false, false, false, true},
      {jmKELM1, 'I', false, true, true, false},
  };
  EXPECT_EQ(OptionTagSetOf<TJrlModule>().Count(), 41);
  std::vector<bool> enabled(41, true);
  docs_->FieldPropsPtr(TTblJrnlDoc::LINKMODULE).OptionEnabledFn(*docs_, enabled);
  for (const auto& c : cases) {
    SCOPED_TRACE(OptionTagText(c.module));
    EXPECT_EQ(OptionTagChar(c.module), c.stored);
    EXPECT_EQ(SystemJrlModules.Contains(c.module), c.system);
    EXPECT_EQ(GenericJrlModules.Contains(c.module), c.generic);
    EXPECT_EQ(JrnlTypeJrlModules.Contains(c.module), c.withType);
    EXPECT_EQ(enabled[c.module], !c.hidden);
  }
  EXPECT_EQ(OptionTagText(jmTalabAkdNafakat), "طلب عقد النفقات");
  EXPECT_EQ(OptionTagChar(ltDiffOfExchange), 'X');
}

TEST_P(JournalTablesTest, ALineIsADebitWhenAnyAmountIsNegativeAndStoresItsRates) {
  AddVoucher({.serial = "01000100"});
  const struct {
    const char* what;
    TAmount cur, usd, lbp;
    bool debit;
    TAmount rateCur, rateLbp;
  } cases[] = {
      {"a local amount of -0.01 alone", 0_amt, 0_amt, -0.01_amt, true, 0_amt, 0_amt},
      {"all zero", 0_amt, 0_amt, 0_amt, false, 0_amt, 0_amt},
      {"a credit", 150_amt, 100_amt, 150000_amt, false, 1.5_amt, 1500_amt},
      {"a debit", -150_amt, -100_amt, -150000_amt, true, 1.5_amt, 1500_amt},
      {"no counter-value", 30_amt, 0_amt, 45_amt, false, 0_amt, 0_amt},
      {"the rate is capped", 30000_amt, 2_amt, 3_amt, false, 9999.9999_amt, 1.5_amt},
      {"4 decimals, half away from zero", 1_amt, 3_amt, 2_amt, false, 0.3333_amt, 0.6667_amt},
      {"no local amount", 90_amt, 100_amt, 0_amt, false, 0.9_amt, 0_amt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lines_->AppendXactLine("01000100", -1);
    lines_->FldWrAmount(TTblJrnlLin::AMOUNTCUR, c.cur);
    lines_->FldWrAmount(TTblJrnlLin::AMOUNTUSD, c.usd);
    lines_->FldWrAmount(TTblJrnlLin::AMOUNTLBP, c.lbp);
    EXPECT_EQ(lines_->GetIsLineDebit(), c.debit);
    lines_->FldWrAmount(TTblJrnlLin::RATECURUSD, 7_amt);
    lines_->FldWrAmount(TTblJrnlLin::RATELBPUSD, 7_amt);
    lines_->FillRatesFromAmounts();
    EXPECT_EQ(lines_->FldRdAmount(TTblJrnlLin::RATECURUSD), c.rateCur);
    EXPECT_EQ(lines_->FldRdAmount(TTblJrnlLin::RATELBPUSD), c.rateLbp);
    lines_->Cancel();
  }
}

TEST_P(JournalTablesTest, LinesAreNumberedByTensAndTakeTheirInputDateAsValueDate) {
  AddVoucher({.serial = "01000100", .date = Day(2026, 4, 2), .legal = "0000000012"});
  EXPECT_EQ(AddLine({.serial = "01000100", .chart = "41"}), 10);
  EXPECT_EQ(AddLine({.serial = "01000100", .chart = "42"}), 20);
  lines_->AppendXactLine("01000100", 21);  // a system line after the second
  lines_->FldWrBoolean(TTblJrnlLin::ISLINESYSTEM, true);
  lines_->SetSysLineType(ltDiffOfExchange);
  lines_->Post();
  EXPECT_EQ(AddLine({.serial = "01000100", .chart = "5"}), 30);
  ASSERT_TRUE(lines_->SeekExact({TpKey("01000100"), TpKey(21)}));
  EXPECT_EQ(lines_->GetSysLineType(), ltDiffOfExchange);
  EXPECT_EQ(lines_->FldRdDate(TTblJrnlLin::VALUEDATE), Day(2026, 4, 2));
  EXPECT_EQ(lines_->GetDocType(), TTblJrnlDoc::jdtJournalVoucher);
  EXPECT_EQ(lines_->FldRdString(lines_->FieldPropsIndex("LEGALNBR")), "0000000012");
  // A line inserted directly takes the input date it has at that moment.
  lines_->Insert();
  EXPECT_EQ(lines_->FldRdDate(TTblJrnlLin::VALUEDATE), lines_->FldRdDate(TTblJrnlLin::INPUTDATE));
  lines_->Cancel();
}

TEST_P(JournalTablesTest, OrdersAndAccountRangesWalkTheLinesOfAnAccount) {
  PutChart("4");
  PutChart("41", "4");
  PutChart("42", "4");
  PutChart("5");
  PutAuxiliary("C");
  PutAuxiliary("C.1", "C");
  PutAuxiliary("C.2", "C");
  AddVoucher({.serial = "01000100", .date = Day(2026, 1, 10)});
  AddVoucher({.serial = "01000200", .date = Day(2026, 2, 10)});
  AddLine({.serial = "01000100", .chart = "41", .auxiliary = "C.1", .valueDate = Day(2026, 5, 1)});
  AddLine({.serial = "01000100", .chart = "42", .currency = "EUR"});
  AddLine({.serial = "01000100", .chart = "41", .auxiliary = "C.2", .currency = "EUR", .system = true});
  AddLine({.serial = "01000200", .chart = "41", .valueDate = Day(2026, 1, 1)});
  AddLine({.serial = "01000200", .chart = "5", .auxiliary = "C.1"});
  AddLine({.serial = "01000200", .chart = "41", .auxiliary = "C.1", .currency = "EUR"});
  using L = TTblJrnlLin;
  const TpDate feb = Day(2026, 2, 1);
  const struct {
    const char* what;
    std::function<void(L&)> order;
    std::vector<std::string> lines;
  } cases[] = {
      {"user lines of a chart account", [](L& l) { l.SetOrderChartUserLines("41"); },
       {"01000100/10", "01000200/10", "01000200/30"}},
      {"in a currency", [](L& l) { l.SetOrderChartCurrUserLines("41", "USD"); }, {"01000100/10", "01000200/10"}},
      {"by value date", [](L& l) { l.SetOrderChartCurrUserLinesValDate("41", "USD"); },
       {"01000200/10", "01000100/10"}},
      {"user lines of an auxiliary", [](L& l) { l.SetOrderAuxilUserLines("C.1"); },
       {"01000100/10", "01000200/30", "01000200/20"}},
      {"of an auxiliary under a chart account", [](L& l) { l.SetOrderAuxilUserLines("C.1", "5"); }, {"01000200/20"}},
      {"of an auxiliary in a currency", [](L& l) { l.SetOrderAuxilCurrUserLines("C.1", "EUR"); }, {"01000200/30"}},
      {"every line of an auxiliary", [](L& l) { l.SetOrderAuxil("C.2"); }, {"01000100/30"}},
      {"auxiliaries from one to another", [](L& l) { l.SetOrderAuxil("C.1", "C.2"); },
       {"01000100/10", "01000200/20", "01000200/30", "01000100/30"}},
      {"an auxiliary from a date", [feb](L& l) { l.SetOrderAuxil("C.1", feb, 0); }, {"01000200/20", "01000200/30"}},
      {"an auxiliary in all currencies", [](L& l) { l.SetOrderAuxilCurr("C.1"); },
       {"01000200/30", "01000100/10", "01000200/20"}},
      {"an auxiliary's range", [](L& l) { l.SetRangeFromToOnAuxiliary("C"); },
       {"01000100/10", "01000200/20", "01000200/30", "01000100/30"}},
      {"a chart account", [](L& l) { l.SetOrderChart("41"); },
       {"01000100/10", "01000100/30", "01000200/10", "01000200/30"}},
      {"chart accounts from one to another", [](L& l) { l.SetOrderChart("42", "5"); },
       {"01000100/20", "01000200/20"}},
      {"a chart account up to a date", [feb](L& l) { l.SetRangeOnChart("41", 0, feb); },
       {"01000100/10", "01000100/30"}},
      {"a chart account in a currency", [](L& l) { l.SetOrderChartCurr("41", "EUR"); },
       {"01000100/30", "01000200/30"}},
      {"by value date from a date", [feb](L& l) { l.SetOrderChartValDate("41", feb, 0); },
       {"01000200/30", "01000100/10"}},
      {"the range of a father", [](L& l) { l.SetRangeFromToOnChart("4"); },
       {"01000100/10", "01000100/30", "01000200/10", "01000200/30", "01000100/20"}},
      {"a terminal account's range holds the currency", [](L& l) { l.SetRangeFromToOnChartCurr("41", "EUR"); },
       {"01000100/30", "01000200/30"}},
      {"lines with shares first by document", [](L& l) { l.SetOrderByCCenterLinkSerialID(); },
       {"01000100/10", "01000100/20", "01000100/30", "01000200/10", "01000200/20", "01000200/30"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.order(*lines_);
    EXPECT_EQ(Walk(), c.lines);
  }
  std::string low, high;
  lines_->SetRangeFromToOnChart("4", low, high);
  EXPECT_EQ(low + ".." + high, "41..42");
  lines_->SetRangeFromToOnAuxilCurr("C", "USD", low, high);
  EXPECT_EQ(low + ".." + high, "C.1..C.2");
}

TEST_P(JournalTablesTest, HeaderOrdersByMatchingAndByModule) {
  AddVoucher({.serial = "01000100", .date = Day(2026, 1, 3)});
  AddVoucher({.serial = "01000200", .date = Day(2026, 1, 2), .module = jmSalesInvoice});
  AddVoucher({.serial = "01000300", .date = Day(2026, 1, 1)});
  SeekVoucher("01000100").Edit();
  docs_->FldWrBoolean(TTblJrnlDoc::OKMATCH, true);
  docs_->Post();
  auto walk = [&] {
    std::vector<std::string> out;
    for (docs_->First(); !docs_->Eof(); docs_->Next()) out.push_back(docs_->GetSerialID());
    return out;
  };
  docs_->SetOrderNoMatching();
  EXPECT_EQ(walk(), (std::vector<std::string>{"01000300", "01000200"}));
  docs_->SetOrderRangeLinkModule(jmVoucher);
  EXPECT_EQ(walk(), (std::vector<std::string>{"01000300", "01000100"}));
  EXPECT_EQ(docs_->LastVoucherDate(), Day(2026, 1, 3));
}

TEST_P(JournalTablesTest, NumberingHooksFollowTheModule) {
  neighbours_.leadingChars["SALES"] = "S";
  neighbours_.originScopes["02000500"] = "7";
  const struct {
    const char* what;
    Voucher voucher;
    bool systemHasNumbers, yearly;
    bool acceptsOurRef, checksScope;
    std::string scope;
  } cases[] = {
      {"a voucher of the standard type", {.serial = "01000100"}, false, false, true, true, "0"},
      {"yearly numbers", {.serial = "01000100"}, false, true, true, true, "02026"},
      {"a journal type of its own", {.serial = "01000100", .journalType = "SALES"}, false, false, true, true, "S"},
      {"an unknown journal type", {.serial = "01000100", .journalType = "NONE"}, false, false, true, true, "0"},
      {"end of period, system vouchers unnumbered", {.serial = "01000100", .module = jmEndOfPeriod}, false, true,
       false, false, ""},
      {"end of period, numbered", {.serial = "01000100", .module = jmEndOfPeriod}, true, false, false, false, "0"},
      {"depreciation, numbered yearly", {.serial = "01000100", .module = jmFixedAssetsDepreciation}, true, true,
       false, false, "02026"},
      {"a stock voucher takes its document's scope",
       {.serial = "01000100", .module = jmSalesInvoice, .link = "02000500"}, false, false, true, true, "7"},
      {"a stock voucher whose document is missing",
       {.serial = "01000100", .module = jmSalesInvoice, .journalType = "SALES", .link = "02000600"}, false, true,
       true, true, "S2026"},
      {"a scheduler voucher never asks for a document",
       {.serial = "01000100", .module = jmScheduler, .link = "02000500"}, false, false, true, true, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Settings().StoreSystemVchHasLglNbr(c.systemHasNumbers);
    Settings().StoreLegalNumbersRestartYearly(c.yearly);
    AddVoucher(c.voucher);
    TTblJrnlDoc& doc = SeekVoucher(c.voucher.serial);
    EXPECT_EQ(doc.DocumentAcceptsOurRef(), c.acceptsOurRef);
    EXPECT_EQ(doc.CheckForScopingInfo(), c.checksScope);
    EXPECT_EQ(doc.GetScopingInfoValue(), c.scope);
    doc.Delete();
  }
}

TEST_P(JournalTablesTest, NumberingOptionsFollowTheGeneratingModule) {
  const struct {
    TJrlModule module;
    bool systemHasNumbers;
    bool ourRef, legal;
    const char* leader;
  } cases[] = {
      {jmVoucher, false, true, true, "JV"},
      {jmSalesInvoice, false, true, true, "JV"},
      {jmEndOfPeriod, false, false, false, "??"},
      {jmPeriodOpening, true, false, true, "??"},
      {jmFixedAssetsDepreciation, true, false, true, "??"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(OptionTagText(c.module));
    Settings().StoreSystemVchHasLglNbr(c.systemHasNumbers);
    const TpXactNumberingOptions options = docs_->GetNumberingOptions(TTblJrnlDoc::jdtJournalVoucher, 0, c.module);
    EXPECT_EQ(options.OurRefApplies, c.ourRef);
    EXPECT_EQ(options.LegalNumberApplies, c.legal);
    EXPECT_EQ(options.OurRefLeader, c.leader);
    EXPECT_TRUE(options.ShoulNotifyChanges);
  }
  EXPECT_FALSE(docs_->IsNumberBySubType(TTblJrnlDoc::jdtJournalVoucher));
}

// Vouchers have no sub-types: the orders by sub-type are the orders by type.
TEST_P(JournalTablesTest, OrdersBySubTypeAreTheOrdersByType) {
  AddVoucher({.serial = "01000100", .date = Day(2026, 1, 2), .legal = "0000000002"});
  AddVoucher({.serial = "01000200", .date = Day(2026, 1, 1), .legal = "0000000001"});
  for (const char* serial : {"01000100", "01000200"}) {
    SeekVoucher(serial).Edit();
    docs_->FldWrString(TTblJrnlDoc::BRANCH, "01");
    docs_->FldWrString(TTblJrnlDoc::SCOPEINFO, "0");
    docs_->Post();
  }
  using D = TTblJrnlDoc;
  const int jv = D::jdtJournalVoucher;
  const struct {
    const char* index;
    std::function<void(D&)> order;
    std::vector<std::string> serials;
  } cases[] = {
      {"BranchDocType", [jv](D& d) { d.SetOrderRangeBranchDocTypeAndSubTypeInputDateOurRef("01", jv, 3); },
       {"01000200", "01000100"}},
      {"DocTypeOurRefInputDate", [jv](D& d) { d.SetOrderRangeDocTypeAndSubTypeOurRefInputDate(jv, 3); },
       {"01000200", "01000100"}},
      {"DocTypeLegalNbr", [jv](D& d) { d.SetOrderRangeDocAndSubTypeBrchScopeLegalNumber(jv, 3); },
       {"01000200", "01000100"}},
      {"DocTypeLegalNbr", [jv](D& d) { d.SetOrderRangeDocAndSubTypeBrchScopeLegalNumber(jv, 3, "0", "01"); },
       {"01000200", "01000100"}},
      {"DocTypeLegalNbr", [jv](D& d) { d.SetOrderRangeDocAndSubTypeBrchScopeLegalNumber(jv, 3, "1", "01"); }, {}},
      {"DocTypeLglNbrDate", [jv](D& d) { d.SetOrderRangeLegalNumberInputDateBySubType(jv, 3); },
       {"01000200", "01000100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    c.order(*docs_);
    EXPECT_EQ(docs_->GetADVIndexName(), c.index);
    std::vector<std::string> serials;
    for (docs_->First(); !docs_->Eof(); docs_->Next()) serials.push_back(docs_->GetSerialID());
    EXPECT_EQ(serials, c.serials);
  }
}

// A company numbering per type and month, with a single branch "00" tagged "1".
class MonthlyNumbering : public XactNumberingCompany {
 public:
  TOurRefMethod OurRefMethod(const CompanyContext&) override { return ormPerDocTypeMonthly; }
  bool AutomaticYourRef(const CompanyContext&) override { return true; }
  std::optional<std::string> BranchTag(const CompanyContext&, std::string_view branch) override {
    return branch == "00" ? std::optional<std::string>("1") : std::nullopt;
  }
  std::optional<std::string> SingleBranchTag(const CompanyContext& company) override {
    return BranchTag(company, "00");
  }
};

TEST_P(JournalTablesTest, FieldsAddedByARestructureTakeTheirValues) {
  // A restructure reads how the company numbers its documents.
  MonthlyNumbering numbering;
  InstallXactNumberingCompany(&numbering);
  struct Uninstall {
    ~Uninstall() { InstallXactNumberingCompany(nullptr); }
  } uninstall;
  AddVoucher({.serial = "01000100", .module = jmChequeDeposit});
  AddVoucher({.serial = "01000200", .module = jmSalesInvoice});
  AddLine({.serial = "01000100", .chart = "41"});
  CloseTables();
  // Old tables: without the journal type, the global input flag and the
  // extra field, with blank document types, modules and line types.
  const std::string docTable = TpCustomTable::TablePhysicalName(TTblJrnlDoc::StaticClass(), company_.get());
  const std::string linTable = TpCustomTable::TablePhysicalName(TTblJrnlLin::StaticClass(), company_.get());
  for (const std::string& sql :
       {"update " + docTable + " set DOCTYPE = ' ', LINKMODULE = ''", "update " + linTable + " set SYSLINETYPE = ' '",
        "update " + docTable + " set LINKMODULE = '3' where SERIALID = '01000100'",
        "alter table " + docTable + " drop column JRNLTYPE", "alter table " + docTable + " drop column CCGLOBALINPUT",
        "alter table " + docTable + " drop column EXTRAFIELD", "alter table " + linTable + " drop column EXTRAFIELD"}) {
    TpQuery query(sys());
    query.Add(sql);
    query.ExecSQL();
  }
  session_.reset();
  session_ = NewSession(Classes(), {company_.get()}, CompanyOptions());
  session_->system().SetServices(services_);
  OpenTables();
  const struct {
    std::string serial;
    TJrlModule module;
    std::string journalType;
  } cases[] = {{"01000100", jmChequeDeposit, "STANDARD"}, {"01000200", jmVoucher, "STANDARD"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serial);
    TTblJrnlDoc& doc = SeekVoucher(c.serial);
    EXPECT_EQ(doc.GetDocType(), TTblJrnlDoc::jdtJournalVoucher);
    EXPECT_EQ(doc.GetModule(), c.module);
    EXPECT_TRUE(doc.FldRdBoolean(TTblJrnlDoc::CCGLOBALINPUT));
  }
  // The journal type is filled for vouchers that carry one: the blank module
  // became a journal voucher only after the type was filled.
  EXPECT_EQ(SeekVoucher("01000100").FldRdString(TTblJrnlDoc::JRNLTYPE), "STANDARD");
  ASSERT_TRUE(lines_->SeekExact({TpKey("01000100"), TpKey(10)}));
  EXPECT_EQ(lines_->GetSysLineType(), ltNonDefined);
  // The journal type's procedure leaves vouchers outside the typed modules empty.
  TTblJrnlDoc& sale = SeekVoucher("01000200");
  sale.Edit();
  sale.SetModule(jmSalesInvoice);
  sale.FldWrString(TTblJrnlDoc::JRNLTYPE, "");
  sale.FieldPropsPtr(TTblJrnlDoc::JRNLTYPE).ValueProc(sale, TTblJrnlDoc::JRNLTYPE, fvsRestructFieldAdd);
  EXPECT_EQ(sale.FldRdString(TTblJrnlDoc::JRNLTYPE), "");
  sale.FldWrBoolean(TTblJrnlDoc::CCGLOBALINPUT, false);
  sale.FieldPropsPtr(TTblJrnlDoc::CCGLOBALINPUT).ValueProc(sale, TTblJrnlDoc::CCGLOBALINPUT, fvsAppendRegular);
  EXPECT_FALSE(sale.FldRdBoolean(TTblJrnlDoc::CCGLOBALINPUT));
  sale.Cancel();
}

TEST_P(JournalTablesTest, AChartAccountIsUsedHereWhenALineHasNoAuxiliary) {
  AddVoucher({.serial = "01000100"});
  AddLine({.serial = "01000100", .chart = "41", .auxiliary = "C1"});
  AddLine({.serial = "01000100", .chart = "5"});
  const struct {
    const char* chart;
    bool used;
  } cases[] = {{"41", false}, {"5", true}, {"6", false}};
  for (const auto& c : cases) EXPECT_EQ(TTblJrnlLin::IsChartUsedHere(c.chart, *company_), c.used) << c.chart;
}

TEST_P(JournalTablesTest, ALastVoucherDatedAfterTodayAsksBeforeLogin) {
  const TpDate today = SystemDate();
  const struct {
    const char* what;
    std::vector<Voucher> vouchers;
    bool systemHasNumbers, answerYes;
    bool result;
    std::vector<std::string> questions;
    std::vector<std::string> events;
  } cases[] = {
      {"no voucher", {}, false, false, true, {}, {}},
      {"dated today", {{.serial = "01000100", .date = today, .legal = "0000000001"}}, false, false, true, {}, {}},
      {"dated tomorrow, answered No",
       {{.serial = "01000100", .date = today + 1, .legal = "0000000007"}},
       false,
       false,
       false,
       {"Journal voucher [0000000007] detected with a future input date.\rPlease check your system date. Proceed "
        "with login?"},
       {}},
      {"dated tomorrow, answered Yes",
       {{.serial = "01000100", .date = today + 1, .legal = "0000000007"}},
       false,
       true,
       true,
       {"Journal voucher [0000000007] detected with a future input date.\rPlease check your system date. Proceed "
        "with login?"},
       {"JrnlDoc: Company < CO >: Journal voucher [0000000007] detected with a future input date. Operator [] "
        "resumed launching anyway."}},
      {"an unnumbered closing voucher shows its serial ID",
       {{.serial = "01000100", .date = today - 3}, {.serial = "01000200", .date = today + 9, .module = jmEndOfPeriod}},
       false,
       true,
       true,
       {"Journal voucher [01000200] detected with a future input date.\rPlease check your system date. Proceed with "
        "login?"},
       {"JrnlDoc: Company < CO >: Journal voucher [01000200] detected with a future input date. Operator [] resumed "
        "launching anyway."}},
      {"a closing voucher while system vouchers are numbered",
       {{.serial = "01000200", .date = today + 9, .module = jmEndOfPeriod}},
       true,
       false,
       false,
       {"Journal voucher [] detected with a future input date.\rPlease check your system date. Proceed with login?"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Settings().StoreSystemVchHasLglNbr(c.systemHasNumbers);
    for (const Voucher& v : c.vouchers) AddVoucher(v);
    services_.ClearLogs();
    services_.answerYes = c.answerYes;
    EXPECT_EQ(docs_->TableRegister()->CheckCurrentDateAndLastXactionDate(), c.result);
    EXPECT_EQ(services_.questions, c.questions);
    EXPECT_EQ(services_.events, c.events);
    // An operating event of the company, serious.
    EXPECT_EQ(services_.eventKinds, std::vector<std::string>(c.events.size(), "2 C"));
    for (const Voucher& v : c.vouchers) SeekVoucher(v.serial).Delete();
  }
}

TEST_P(JournalTablesTest, CompanionTablesAreMadeOnceInTheSameCompany) {
  EXPECT_EQ(&docs_->GetJournalLinTable(), &docs_->GetJournalLinTable());
  EXPECT_EQ(docs_->GetJournalLinTable().GetCompany(), company_.get());
  EXPECT_EQ(docs_->GetCostCenterJrnl().GetCompany(), company_.get());
  EXPECT_EQ(docs_->GetTblCostCenterAct().GetCompany(), company_.get());
  EXPECT_EQ(docs_->GetTableAuxilAct().GetCompany(), company_.get());
  EXPECT_EQ(&lines_->GetCloneJournalLine(), &lines_->GetCloneJournalLine());
  EXPECT_NE(&lines_->GetCloneJournalLine(), lines_.get());
  EXPECT_EQ(lines_->GetCostCenterJrnl().GetCompany(), company_.get());
}

TEST_P(JournalTablesTest, TheOpeningDateChangeTakesItsTablesForItselfAlone) {
  CloseTables();
  chart_.reset();
  aux_.reset();
  auto holder = TpCustomTable::CreateCompany<TTblJrnlDoc>(sys(), *company_);
  {
    auto busy = TpCustomTable::CreateCompany<TTblCostCenterJrl>(sys(), *company_);
    busy->First();
    EXPECT_ANY_THROW(holder->CreateNeededFiles());
    EXPECT_FALSE(holder->HoldsNeededFiles());
    EXPECT_EQ(holder->FTblJrnlDoc, nullptr);  // nothing stays held
  }
  holder->CreateNeededFiles();
  ASSERT_TRUE(holder->HoldsNeededFiles());
  for (TpCustomTable* table : std::vector<TpCustomTable*>{
           holder->FTblJrnlDoc.get(), holder->FTblJrnlLin.get(), holder->FTblChartAct.get(),
           holder->FTblChartCur.get(), holder->FTblAuxilAct.get(), holder->FTblAuxilCur.get(),
           holder->FTblCCenter.get(), holder->FTblCCenterJrl.get()}) {
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetCompany(), company_.get());
    table->First();
  }
  auto other = TpCustomTable::CreateCompany<TTblJrnlLin>(sys(), *company_);
  EXPECT_ANY_THROW(other->First());
}

TEST_P(JournalTablesTest, TheCostCenterJournalKeepsTheSharesOfEachDocument) {
  auto centres = TpCustomTable::CreateCompany<TTblCostCenterAct>(sys(), *company_);
  centres->Insert();
  centres->FldWrString(TTblCostCenterAct::CODE, "ADM");
  centres->FldWrString(TTblCostCenterAct::NAME, "administration");
  centres->FldWrBoolean(TTblCostCenterAct::ISCLOSED, true);
  centres->FldWrDate(TTblCostCenterAct::CLOSEDDATE, Day(2026, 6, 30));
  centres->Post();
  auto shares = TpCustomTable::CreateCompany<TTblCostCenterJrl>(sys(), *company_);
  const struct {
    const char* link;
    const char* document;
    int line;
    TCCenterModule module;
    TAmount share;
  } rows[] = {
      {"01000100", "01000900", 1, ccmVoucher, 60_amt},
      {"01000100", "01000900", 2, ccmVoucher, 40_amt},
      {"01000200", "01000900", 1, ccmVoucher, 100_amt},
      {"01000300", "01000800", 1, ccmSalesInvoice, 12.5_amt},
  };
  for (const auto& r : rows) {
    shares->Insert();
    shares->FldWrSerialID(TTblCostCenterJrl::SERIALID, r.link);
    shares->FldWrSerialID(TTblCostCenterJrl::LINKSERIALID, r.document);
    shares->FldWrInteger(TTblCostCenterJrl::LINENO, r.line);
    shares->SetLinkModule(r.module);
    shares->FldWrString(TTblCostCenterJrl::COSTCENTER, "ADM");
    shares->FldWrAmount(TTblCostCenterJrl::SHARE, r.share);
    shares->FldWrAmount(TTblCostCenterJrl::SHARETOTAL, 100_amt);
    shares->Post();
  }
  std::vector<std::string> found;
  shares->SetOrderByRelatedDocument("01000900");
  for (shares->First(); !shares->Eof(); shares->Next())
    found.push_back(shares->FldRdSerialID(TTblCostCenterJrl::SERIALID) + "/" +
                    std::to_string(shares->FldRdInteger(TTblCostCenterJrl::LINENO)));
  EXPECT_EQ(found, (std::vector<std::string>{"01000100/1", "01000100/2", "01000200/1"}));
  shares->SetOrderPrimary();
  ASSERT_TRUE(shares->SeekExact({TpKey("01000300"), TpKey("01000800"), TpKey(1)}));
  EXPECT_EQ(shares->GetLinkModule(), ccmSalesInvoice);
  EXPECT_EQ(shares->FldRdAmount(TTblCostCenterJrl::SHARE), 12.5_amt);
  centres->SetOrderPrimary();
  ASSERT_TRUE(centres->SeekExact({TpKey("ADM")}));
  EXPECT_TRUE(centres->FldRdBoolean(TTblCostCenterAct::ISCLOSED));
  EXPECT_EQ(centres->FldRdDate(TTblCostCenterAct::CLOSEDDATE), Day(2026, 6, 30));
}

KELM_INSTANTIATE_ENGINE_TESTS(JournalTablesTest);

class JournalNumberingTest : public JournalTablesTest {
 protected:
  void SetUp() override {
    JournalTablesTest::SetUp();
    if (IsSkipped()) return;
    InstallXactNumberingCompany(&numbering_);
  }
  void TearDown() override {
    InstallXactNumberingCompany(nullptr);
    JournalTablesTest::TearDown();
  }
  MonthlyNumbering numbering_;
};

TEST_P(JournalNumberingTest, VouchersAreNumberedByTheirModule) {
  const struct {
    const char* what;
    TJrlModule module;
    bool systemHasNumbers;
    std::string ourRef;
    bool numbered;
  } cases[] = {
      {"a hand-made voucher", jmVoucher, false, "1-JV-000001", true},
      {"the next one", jmReceipt, false, "1-JV-000002", true},
      {"a closing voucher", jmEndOfPeriod, false, "", false},
      {"a closing voucher of a company numbering system vouchers", jmEndOfPeriod, true, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Settings().StoreSystemVchHasLglNbr(c.systemHasNumbers);
    TLegalNumber legal;
    TOurRef ourRef;
    bool modified = false;
    const TSerialID serial = docs_->NewXactDocNumbers(TTblJrnlDoc::jdtJournalVoucher, 0, "00", c.module, false,
                                                      legal, ourRef, "0", 0, Day(2026, 3, 14), modified);
    EXPECT_EQ(ourRef, c.ourRef);
    EXPECT_EQ(!legal.empty(), c.numbered) << legal;
    EXPECT_EQ(SeekVoucher(std::string(serial.view())).GetOurRef(), c.ourRef);
  }
}

TEST_P(JournalNumberingTest, AHandMadeVouchersYourReferenceFollowsTheLastHandMadeOne) {
  AddVoucher({.serial = "00000100"});
  AddVoucher({.serial = "00000200", .module = jmSalesInvoice});
  for (const auto& [serial, yourRef] : {std::pair{"00000100", "A-1"}, std::pair{"00000200", "S-8"}}) {
    SeekVoucher(serial).Edit();
    docs_->SetYourRef(yourRef);
    docs_->Post();
  }
  const int jv = TTblJrnlDoc::jdtJournalVoucher;
  EXPECT_EQ(docs_->DoAssignNewYourRef(jv, 0, "00000000", jmVoucher, *company_), "A-2");
  EXPECT_EQ(docs_->DoAssignNewYourRef(jv, 0, "00000000", jmSalesInvoice, *company_), "S-9");
}

KELM_INSTANTIATE_ENGINE_TESTS(JournalNumberingTest);


}  // namespace
}  // namespace kelm::test
