// Bringing a company's chart over from the previous generation of the
// program: the old dBase files are written here, imported in each mode, and
// the chart, its ledgers and the company's rebuild mark read back. A bad
// file, a failure half-way and a stop leave all of it as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "accounting/chart_import.h"
#include "accounting/chart_neighbours.h"
#include "app/core/company_settings.h"
#include "chart_fixture.h"
#include "foundation/dbase_file.h"
#include "foundation/errors.h"
#include "kelm1_old_fields.h"
#include "support/temp_dir.h"

namespace kelm::test {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// ---- The old files ------------------------------------------------------------------------

struct OldAccount {
  std::string code, name, father, yearEnd, mode, comments;
};
struct OldLedger {
  std::string code, currency;
  std::array<std::string, 6> amounts;  // MS_DB_CUR, MS_CR_CUR, MS_DB_USD, MS_CR_USD, MS_DB_LL, MS_CR_LL as written
  bool deleted = false;
};

struct OldFiles {
  std::vector<DbfFieldDef> chartFields{{"ACCTNBR", 'C', 10, 0}, {"NOM", 'C', 60, 0},      {"FATHNBR", 'C', 10, 0},
                                       {"YEAREND", 'C', 1, 0},  {"TYPDIFCHG", 'C', 1, 0}, {"COMMENTS", 'M', 10, 0}};
  std::vector<DbfFieldDef> ledgerFields{{"LEDGER", 'C', 10, 0},    {"CURRENCY", 'C', 3, 0},   {"MS_DB_CUR", 'N', 20, 6},
                                        {"MS_CR_CUR", 'N', 20, 6}, {"MS_DB_USD", 'N', 20, 6}, {"MS_CR_USD", 'N', 20, 6},
                                        {"MS_DB_LL", 'N', 20, 6},  {"MS_CR_LL", 'N', 20, 6}};
  std::vector<OldAccount> accounts;
  std::vector<OldLedger> ledgers;

  // The names as the old program left them: the memo file's case differs
  // from the one the table's name would give.
  void Write(const fs::path& folder) const {
    {
      DbfFile chart = DbfFile::Create(folder / "Chart.Dbf", chartFields);
      for (const OldAccount& a : accounts) {
        std::string r = chart.BlankRecord();
        const std::array<std::pair<const char*, const std::string*>, 5> texts{{{"ACCTNBR", &a.code},
                                                                               {"NOM", &a.name},
                                                                               {"FATHNBR", &a.father},
                                                                               {"YEAREND", &a.yearEnd},
                                                                               {"TYPDIFCHG", &a.mode}}};
        for (const auto& [name, text] : texts)
          if (chart.FieldIndex(name) >= 0) PutField(chart, r, chart.FieldIndex(name), *text);
        if (chart.FieldIndex("COMMENTS") >= 0) chart.SetString(r, chart.FieldIndex("COMMENTS"), a.comments);
        chart.AppendRecord(r);
      }
    }
    if (fs::exists(folder / "Chart.fpt")) fs::rename(folder / "Chart.fpt", folder / "Chart.Fpt");
    DbfFile ledger = DbfFile::Create(folder / "LEDGER.DBF", ledgerFields);
    for (const OldLedger& l : ledgers) {
      std::string r = ledger.BlankRecord();
      PutField(ledger, r, 0, l.code);
      PutField(ledger, r, 1, l.currency);
      for (size_t i = 0; i < l.amounts.size(); ++i) PutField(ledger, r, int(i) + 2, l.amounts[i]);
      ledger.SetDeleted(r, l.deleted);
      ledger.AppendRecord(r);
    }
  }
};

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::array<const char*, 12> kTotals = {"opdbcur", "opcrcur", "opdbusd", "opcrusd", "opdblbp", "opcrlbp",
                                             "txdbcur", "txcrcur", "txdbusd", "txcrusd", "txdblbp", "txcrlbp"};

// ---- The fixture ------------------------------------------------------------------------------

class ChartImportTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    if (IsSkipped()) return;
    // The company before the import: a tree with two fathers, a fresh account
    // with ledgers in two currencies, an account transacted already, and a
    // branch the old chart does not have.
    Put("5", "", "old 5");
    Put("51", "5", "old 51");
    Put("6", "", "old 6");
    Put("60", "6", "old 60");
    Put("601", "60", "old 601");
    Put("7", "", "old 7");
    Put("70", "7", "old 70");
    PutLedger("601", "USD", {{TTblChartCur::OPDBUSD, 10000}});
    PutLedger("601", "EUR", {{TTblChartCur::OPCRCUR, 20000}});
    PutLedger("70", "USD", {{TTblChartCur::TXCRUSD, 30000}, {TTblChartCur::TXCRCUR, 30000}});
    Change("70", [](TTblChartAct& t) { t.FldWrBoolean(TTblChartAct::MAYGROUP, false); });  // as posting does
    interface_ = TpCustomTable::CreateCompany<TTblActInterface>(session_->system(), *company_);
    interface_->Open();  // its default steps "00" to "07"
    TpCompanySettings(*company_).SetIsAccountingRebuildNeeded(false);

    files_.accounts = {{"6", "Charges", "", "", "N", ""},
                       {"60", "Achats", "6", "2", "Y", ""},
                       {"601", "Achats de marchandises", "60", "1", "B", "a comment\nover two lines"},
                       {"602", "Fournitures", "60", "X", "Q", ""},
                       {"70", "Ventes", "7", "1", "Y", ""}};
    files_.ledgers = {{"601", "USD", {"0", "0", "1234.5", "", "0.125", "7"}},
                      {"602", "LL", {"1500000", "", "1000", "", "1500000", ""}},
                      {"602", "EUR", {"5", "", "", "", "", ""}, true}};
  }
  void TearDown() override {
    interface_.reset();
    ChartTest::TearDown();
  }

  // Every account as "code|father|name|step|mode|flags" (flags: X transactable, G groupable, F father).
  Texts Accounts() {
    Texts out;
    chart_->Refresh();
    chart_->SetOrderPrimary();
    for (chart_->First(); chart_->HasRecord() && !chart_->Eof(); chart_->Next()) {
      std::string flags = std::string(chart_->FldRdBoolean(TTblChartAct::MAYXACT) ? "X" : "") +
                          (chart_->FldRdBoolean(TTblChartAct::MAYGROUP) ? "G" : "") +
                          (chart_->GetTreeHasChild() ? "F" : "");
      out.push_back(chart_->FldRdString(TTblChartAct::CODE) + "|" + chart_->FldRdString(TTblChartAct::TREEFATHER) +
                    "|" + chart_->GetActName() + "|" + chart_->FldRdString(TTblChartAct::ACTSTEP) + "|" +
                    OptionTagChar(chart_->GetTypDifChg()) + "|" + flags);
    }
    return out;
  }
  // Every ledger as "code|currency|" and its non-zero totals in ten-thousandths.
  Texts Ledgers() {
    Texts out;
    ledgers_->Refresh();
    ledgers_->SetOrderPrimary();
    for (ledgers_->First(); ledgers_->HasRecord() && !ledgers_->Eof(); ledgers_->Next()) {
      std::string row = ledgers_->FldRdString(TTblChartCur::CODE) + "|" + ledgers_->FldRdString(TTblChartCur::CURRENCY);
      for (int f = TTblChartCur::OPDBCUR; f <= TTblChartCur::TXCRLBP; ++f)
        if (!ledgers_->FldRdAmount(f).isZero())
          row += "|" + std::string(kTotals[size_t(f - TTblChartCur::OPDBCUR)]) + "=" +
                 std::to_string(ledgers_->FldRdAmount(f).raw());
      out.push_back(row);
    }
    return out;
  }
  // The deletion events the import wrote.
  Texts DeletionEvents() {
    Texts out;
    for (const std::string& e : services_.events)
      if (e.rfind("RcdDel", 0) == 0) out.push_back(e);
    return out;
  }
  bool RebuildNeeded() { return TpCompanySettings(*company_).GetIsAccountingRebuildNeeded(); }
  // The whole state the import may touch.
  Texts Everything() {
    Texts all = Accounts();
    for (const std::string& l : Ledgers()) all.push_back(l);
    all.push_back(RebuildNeeded() ? "rebuild" : "no rebuild");
    return all;
  }

  TChartImportOutcome Import(TChartImportMode mode, const TChartImportProgress& progress = {}) {
    files_.Write(old_.path());
    TChartKelm1Import import(session_->system(), *company_);
    prepared_ = import.PrepareForKELM1Import(old_.path(), buffer_.path());
    return import.ImportFromKelm1(mode, true, progress);
  }

  std::unique_ptr<TTblActInterface> interface_;
  OldFiles files_;
  TempDir old_, buffer_;
  int64_t prepared_ = -1;
};

// ---- The modes ----------------------------------------------------------------------------------

// The ledgers the file gives: amounts read exactly, "LL" as LBP, the deleted record left out.
const std::string kImported601 = "601|USD|opdbusd=12345000|opdblbp=1300|opcrlbp=70000";
const std::string kImported602 = "602|LBP|opdbcur=15000000000|opdbusd=10000000|opdblbp=15000000000";
const std::string kOld601Eur = "601|EUR|opcrcur=200000000";
const std::string kUsed70 = "70|USD|txcrcur=300000000|txcrusd=300000000";

struct ModeCase {
  TChartImportMode mode;
  Texts accounts, ledgers;
};
const ModeCase kModes[] = {
    // Emptied first: only the transacted account and its father stay, updated in place.
    {cimEmptyFirst,
     {"6||Charges||N|F", "60|6|Achats|00|Y|F", "601|60|Achats de marchandises|01|B|XG", "602|60|Fournitures||N|XG",
      "7||old 7||N|F", "70|7|Ventes|01|Y|X"},
     {kImported601, kImported602, kUsed70}},
    // The accounts there are kept as they were; the ledgers' openings are overwritten.
    {cimKeepExisting,
     {"5||old 5||N|F", "51|5|old 51||N|XG", "6||old 6||N|F", "60|6|old 60||N|F", "601|60|old 601||N|XG",
      "602|60|Fournitures||N|XG", "7||old 7||N|F", "70|7|old 70||N|X"},
     {kOld601Eur, kImported601, kImported602, kUsed70}},
    // Created again when they may go; fathers and accounts in use updated in place.
    {cimReplaceExisting,
     {"5||old 5||N|F", "51|5|old 51||N|XG", "6||Charges||N|F", "60|6|Achats||Y|F",
      "601|60|Achats de marchandises|01|B|XG", "602|60|Fournitures||N|XG", "7||old 7||N|F", "70|7|Ventes|01|Y|X"},
     {kImported601, kImported602, kUsed70}},
};

class ChartImportModeTest : public ChartImportTest {
 protected:
  void Check(const ModeCase& c) {
    files_.Write(old_.path());
    const std::string oldChart = FileBytes(old_.path() / "Chart.Dbf");
    const TChartImportOutcome outcome = Import(c.mode);
    EXPECT_TRUE(outcome.Imported) << outcome.Error;
    EXPECT_EQ(outcome.Error, "");
    EXPECT_EQ(prepared_, 7);  // five accounts and two ledgers
    EXPECT_EQ(Accounts(), c.accounts);
    EXPECT_EQ(Ledgers(), c.ledgers);
    EXPECT_TRUE(RebuildNeeded());
    const Texts deletions = DeletionEvents();
    EXPECT_EQ(std::any_of(deletions.begin(), deletions.end(),
                          [](const std::string& e) { return e.find("[601]") != std::string::npos; }),
              c.mode != cimKeepExisting);
    EXPECT_EQ(At("601").FldRdMemo(TTblChartAct::COMMENTS),
              c.mode == cimKeepExisting ? "" : "a comment\nover two lines");
    // The old files are as they were, their copies gone.
    EXPECT_EQ(FileBytes(old_.path() / "Chart.Dbf"), oldChart);
    EXPECT_TRUE(fs::is_empty(buffer_.path()));
  }
};

TEST_P(ChartImportModeTest, EmptyingFirstKeepsOnlyTheAccountsInUse) { Check(kModes[0]); }
TEST_P(ChartImportModeTest, KeepingLeavesTheAccountsThereAsTheyWere) { Check(kModes[1]); }
TEST_P(ChartImportModeTest, ReplacingCreatesAgainWhatMayGoAndUpdatesTheRestInPlace) { Check(kModes[2]); }

TEST_P(ChartImportTest, ImportingTwiceKeepsTheFirstAccountsAndOverwritesTheOpenings) {
  ASSERT_TRUE(Import(cimKeepExisting).Imported);
  files_.accounts = {{"602", "renamed", "60", "3", "B", ""}};
  files_.ledgers = {{"602", "LL", {"", "", "", "", "1", "2"}}};
  const TChartImportOutcome again = Import(cimKeepExisting);
  EXPECT_TRUE(again.Imported) << again.Error;
  EXPECT_EQ(At("602").GetActName(), "Fournitures");
  EXPECT_EQ(Ledgers(), (Texts{kOld601Eur, kImported601, "602|LBP|opdblbp=10000|opcrlbp=20000", kUsed70}));
}

// ---- Closing step and mode --------------------------------------------------------------------

TEST_P(ChartImportTest, AnImportedAccountTakesTheNewAccountDefaultsAndKeepsAValidStepAndMode) {
  SystemRights lebanon("01", usrRegionLebanon);  // defaults by code: 411 takes mode B, 601 step 01
  struct Case {
    std::string code, yearEnd, mode, expected;  // expected "step|mode|role"
  };
  const std::vector<Case> cases = {
      {"411", "3", "N", "03|N|B"},                                 // both valid: kept
      {"412", "X", "Q", "|B|B"},                                   // "X" and an unknown mode: the defaults
      {"413", "9", "Y", "|Y|B"},                                   // no step 09 in the interface
      {"414", "", "", "|B|B"},     {"415", "0", "X", "00|X|B"},    // "00": no closing
      {"602", "", "", "01|N|P"},   {"603", "12", "YB", "01|N|P"},  // wider than the old fields: no value
  };
  files_.accounts.clear();
  files_.ledgers.clear();
  for (const Case& c : cases) files_.accounts.push_back({c.code, "account " + c.code, "", c.yearEnd, c.mode, ""});
  files_.chartFields[3].Length = 2;
  files_.chartFields[4].Length = 2;
  const TChartImportOutcome outcome = Import(cimKeepExisting);
  ASSERT_TRUE(outcome.Imported) << outcome.Error;
  for (const Case& c : cases) {
    TTblChartAct& account = At(c.code);
    EXPECT_EQ(account.FldRdString(TTblChartAct::ACTSTEP) + "|" + OptionTagChar(account.GetTypDifChg()) + "|" +
                  OptionTagChar(account.GetAcctRole()),
              c.expected)
        << c.code;
    EXPECT_TRUE(account.FldRdBoolean(TTblChartAct::MAYXACT) && account.FldRdBoolean(TTblChartAct::MAYGROUP)) << c.code;
  }
}

// ---- Nothing changes when it fails ------------------------------------------------------------

TEST_P(ChartImportTest, ABadFileGetsItsMessageAndChangesNothing) {
  struct Case {
    std::string what;
    std::function<void(OldFiles&)> spoil;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"code with a dash", [](OldFiles& f) { f.accounts[2].code = "60-1"; },
       "Chart.Dbf, record 3: [60-1] is no valid account code"},
      {"code too wide", [](OldFiles& f) { f.accounts[3].code = "602000000"; },
       "Chart.Dbf, record 4: [602000000] is no valid account code"},
      {"code in small letters", [](OldFiles& f) { f.accounts[3].code = "60a"; },
       "Chart.Dbf, record 4: [60a] is no valid account code"},
      {"father that does not begin the code", [](OldFiles& f) { f.accounts[3].father = "7"; },
       "Chart.Dbf, record 4: [7] cannot be the father of account 602"},
      {"child of a transacted account",
       [](OldFiles& f) {
         f.accounts.push_back({"701", "Ventes locales", "70", "", "", ""});
       },
       "Chart.Dbf, record 6: account 701 cannot be placed under account 70: account already transacted"},
      {"name too long", [](OldFiles& f) { f.accounts[4].name = std::string(51, 'n'); }, "Chart.Dbf, record 5: "},
      {"field missing", [](OldFiles& f) { f.chartFields.erase(f.chartFields.begin() + 4); },
       "Chart.Dbf: the field TYPDIFCHG is missing"},
      {"amount with a comma", [](OldFiles& f) { f.ledgers[0].amounts[2] = "1,234.5"; },
       "Ledger.Dbf, record 1: the amount [1,234.5] of field MS_DB_USD is no number"},
      {"amount in words", [](OldFiles& f) { f.ledgers[1].amounts[0] = "*****"; },
       "Ledger.Dbf, record 2: the amount [*****] of field MS_DB_CUR is no number"},
      {"negative amount", [](OldFiles& f) { f.ledgers[1].amounts[5] = "-3"; },
       "Ledger.Dbf, record 2: the amount [-3] of field MS_CR_LL is negative"},
      {"amount too large", [](OldFiles& f) { f.ledgers[1].amounts[4] = "99999999999999999"; },
       "Ledger.Dbf, record 2: the amount [99999999999999999] of field MS_DB_LL is too large"},
      {"unknown currency", [](OldFiles& f) { f.ledgers[1].currency = "XYZ"; },
       "Ledger.Dbf, record 2: the currency XYZ is unknown"},
      {"ledger without account", [](OldFiles& f) { f.ledgers[1].code = "609"; },
       "Ledger.Dbf, record 2: the account 609 is not in the chart"},
  };
  const Texts before = Everything();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (TChartImportMode mode : {cimEmptyFirst, cimReplaceExisting}) {
      const OldFiles good = files_;
      c.spoil(files_);
      const TChartImportOutcome outcome = Import(mode);
      files_ = good;
      EXPECT_FALSE(outcome.Imported);
      EXPECT_EQ(outcome.Error.substr(0, c.error.size()), c.error) << outcome.Error;
      EXPECT_EQ(Everything(), before);
      EXPECT_TRUE(fs::is_empty(buffer_.path()));
    }
  }
}

TEST_P(ChartImportTest, FilesThatCannotBeReadAreRefusedWhenPrepared) {
  struct Case {
    std::string what;
    std::function<void(const fs::path&)> spoil;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"ledger missing", [](const fs::path& old) { fs::remove(old / "LEDGER.DBF"); },
       "the file Ledger.Dbf is missing from folder"},
      {"no dBase table", [](const fs::path& old) { std::ofstream(old / "Chart.Dbf") << "not a table at all, sorry"; },
       "too short for a table header"},
      {"memo file missing", [](const fs::path& old) { fs::remove(old / "Chart.Fpt"); },
       "memo file [chart.fpt] not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files_.Write(old_.path());
    c.spoil(old_.path());
    TChartKelm1Import import(session_->system(), *company_);
    try {
      import.PrepareForKELM1Import(old_.path(), buffer_.path());
      ADD_FAILURE() << "prepared";
    } catch (const TpExceptionRuntime& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
      // Named in the old folder, not in the private copy.
      EXPECT_NE(std::string(e.what()).find(old_.path().string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_empty(buffer_.path()));
  }
  TChartKelm1Import import(session_->system(), *company_);
  EXPECT_THROW(import.PrepareForKELM1Import(old_.path() / "nowhere", buffer_.path()), TpExceptionRuntime);
}

// Fails on one account, as a broken statement would half-way through the import.
class FailingNeighbours : public TChartNeighbours {
 public:
  std::string failOn;
  std::string ClosingStepOfAccount(const CompanyContext&, std::string_view code) override {
    if (code == failOn) throw TpExceptionRuntime("the interface cannot be read");
    return {};
  }
};

TEST_P(ChartImportTest, AFailureHalfWayOrAStopLeavesEveryTableAsItWas) {
  SystemRights lebanon("01", usrRegionLebanon);  // the new-account step asks the interface
  FailingNeighbours failing;
  ChartNeighboursGuard guard(failing);
  struct Case {
    std::string what, failOn;
    int throwAt, stopAt;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"writing an account", "602", 0, 0, "Chart.Dbf, record 4: the interface cannot be read"},
      {"the progress", "", 3, 0, "the gauge broke"},
      {"a stop", "", 0, 2, ""},
  };
  const Texts before = Everything();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (TChartImportMode mode : {cimEmptyFirst, cimKeepExisting, cimReplaceExisting}) {
      failing.failOn = c.failOn;
      services_.events.clear();
      std::vector<int64_t> counts;
      const TChartImportOutcome outcome = Import(mode, [&](int64_t count) {
        counts.push_back(count);
        if (count == c.throwAt) throw TpExceptionRuntime("the gauge broke");
        return count == c.stopAt;
      });
      EXPECT_FALSE(outcome.Imported);
      EXPECT_EQ(outcome.Stopped, c.stopAt > 0);
      EXPECT_EQ(outcome.Error, c.error);
      if (c.stopAt > 0) {
        EXPECT_EQ(counts, (std::vector<int64_t>{1, 2}));
      }
      EXPECT_EQ(Everything(), before);
      EXPECT_EQ(DeletionEvents(), Texts{});  // no deletion told of that did not happen
      EXPECT_TRUE(fs::is_empty(buffer_.path()));
    }
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(ChartImportTest);
KELM_INSTANTIATE_ENGINE_TESTS(ChartImportModeTest);

}  // namespace
}  // namespace kelm::test
