// The settings registry: typed keys over the global and company registry
// tables, their defaults, long texts in pieces, per-operator rows, lifetimes
// at certification, counters shared by two sessions, and refused input.
#include "data/registry_keys.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <thread>
#include <vector>

#include "data/certification.h"
#include "data/engine/table_cursor.h"
#include "data/registry_tables.h"
#include "foundation/dates.h"
#include "foundation/system_clock.h"
#include "foundation/utf8.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

// The operator that is logged in (none when empty).
class OperatorServices : public TestServices {
 public:
  std::string operatorCode;
  std::string CurrentOperatorCode() const override { return operatorCode; }
  std::vector<std::string> findings;
  void ReportCertification(const TCertifyFinding& finding) override { findings.push_back(finding.Message); }
};

TpDate g_today = 0;

bool FakeClock(LocalDateTime& now) {
  const TpDateRec rec = Date2DateRec(g_today);
  now = {rec.Year, rec.nMonth, rec.Day, 10, 0, 0};
  return true;
}

class RegistryTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    previousClock_ = InstallLocalClock(&FakeClock);
    SetToday(DateRec2Date({1, mJanuary, 2026, 1, static_cast<TDayOfWeek>(0)}));
    company_ = &AddCompany("REG", 1, {});
    session_ = Session();
  }
  void TearDown() override {
    session_.reset();
    if (!IsSkipped()) InstallLocalClock(previousClock_);
    ResetSystemDateGuard();
    TableFrameworkTest::TearDown();
  }

  std::unique_ptr<TestSession> Session() {
    auto session = NewSession({&TTblRegistryGlobal::StaticClass(), &TTblRegistryCompany::StaticClass()}, {company_});
    session->system().SetServices(services_);
    return session;
  }
  static void SetToday(TpDate date) {
    g_today = date;
    ResetSystemDateGuard();
  }
  TTblRegistryGlobal& Global() { return TTblRegistryGlobal::PublicTable(); }
  TTblRegistryCompany& Company() { return TTblRegistryCompany::PublicTable(company_); }
  // The stored value of a row, or "<none>".
  static std::string Row(TpCustomTable& table, std::string_view id, std::string_view op = {}) {
    table.SetOrderPrimary();
    if (!table.SeekExact({TpKey(id), TpKey(op)})) return "<none>";
    return table.FldRdString(TpRegistryRows::KEYVALUE);
  }

  OperatorServices services_;
  TestCompany* company_ = nullptr;
  std::unique_ptr<TestSession> session_;
  LocalClock previousClock_ = nullptr;
};

TEST_P(RegistryTest, TablesAreDeclaredAsTheRegistry) {
  for (TpCustomTable* table : {static_cast<TpCustomTable*>(&Global()), static_cast<TpCustomTable*>(&Company())}) {
    SCOPED_TRACE(table->GetDescription());
    EXPECT_EQ(table->PhysicalBaseName(), "Registry");
    EXPECT_EQ(table->PrimaryKeyFieldCount(), 2);
    EXPECT_EQ(table->FieldPropsIndex("DATEREAD"), TpRegistryRows::DATEREAD);
    EXPECT_TRUE(table->GetTableProps().DeleteOptions.Empty());
  }
  EXPECT_EQ(Global().GetDescription(), "global parameters and habits");
  EXPECT_EQ(Company().GetDescription(), "company-related parameters and habits");
  EXPECT_EQ(Global().PhysicalTable().fields[TpRegistryRows::DESCRIP].size, 250);
  EXPECT_EQ(Company().PhysicalTable().fields[TpRegistryRows::DESCRIP].size, 50);
}

TEST_P(RegistryTest, NeverWrittenKeysGiveTheirDefaultsAndCreateNoRow) {
  struct Case {
    std::string defaultValue;
    bool stringAnswer, intAnswer;
    int32_t intValue;
    bool boolAnswer, boolValue;
    bool dateAnswer;
  };
  const Case cases[] = {
      {"", false, false, 0, false, false, false},
      {"12", true, true, 12, true, false, false},
      {"Yes", true, false, 0, true, true, false},
      {"2030-05-06", true, false, 0, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("default [" + c.defaultValue + "]");
    for (TRegKeyCompanyMode mode : {rkcSystemGlobal, rkcCurrentCompany}) {
      TpRegistryKeyString s(nullptr, "NEVER.S", false, mode, 0, "s", c.defaultValue);
      std::string text = "junk";
      EXPECT_EQ(s.ReadString(text), c.stringAnswer);
      EXPECT_EQ(text, c.defaultValue);
      TpRegistryKeyInteger i(nullptr, "NEVER.I", false, mode, 0, "i", c.defaultValue);
      int32_t n = -1;
      EXPECT_EQ(i.ReadInteger(n), c.intAnswer);
      EXPECT_EQ(n, c.intValue);
      TpRegistryKeyBoolean b(nullptr, "NEVER.B", false, mode, 0, "b", c.defaultValue);
      bool flag = true;
      EXPECT_EQ(b.ReadBoolean(flag), c.boolAnswer);
      EXPECT_EQ(flag, c.boolValue);
      TpRegistryKeyDate d(nullptr, "NEVER.D", false, mode, 0, "d", c.defaultValue);
      TpDate date = 1;
      EXPECT_EQ(d.ReadDate(date), c.dateAnswer);
      EXPECT_EQ(date > 0, c.dateAnswer);
      TpRegistryKeyChar ch(nullptr, "NEVER.C", false, mode, 0, "c", c.defaultValue);
      char32_t first = U'?';
      EXPECT_EQ(ch.ReadChar(first), c.stringAnswer);
      EXPECT_EQ(first, c.defaultValue.empty() ? U' ' : static_cast<char32_t>(c.defaultValue[0]));
    }
  }
  EXPECT_EQ(Global().GetRecordCount(), 0);
  EXPECT_EQ(Company().GetRecordCount(), 0);
}

TEST_P(RegistryTest, TypedValuesAreStoredAsText) {
  TpRegistryKeyInteger i(nullptr, "T.INT", false, rkcSystemGlobal, 0, "int", "");
  i.SetInteger(-2147483647 - 1);
  EXPECT_EQ(Row(Global(), "T.INT"), "-2147483648");
  EXPECT_EQ(i.GetInteger(), -2147483647 - 1);
  TpRegistryKeyBoolean b(nullptr, "T.BOOL", false, rkcSystemGlobal, 0, "bool", "");
  b.SetBoolean(true);
  EXPECT_EQ(Row(Global(), "T.BOOL"), "True");
  b.SetBoolean(false);
  EXPECT_EQ(Row(Global(), "T.BOOL"), "False");
  TpRegistryKeyDate d(nullptr, "T.DATE", false, rkcSystemGlobal, 0, "date", "");
  const TpDate date = DateRec2Date({6, mMay, 2030, 5, static_cast<TDayOfWeek>(0)});
  d.SetDate(date);
  EXPECT_EQ(Row(Global(), "T.DATE"), "2030-05-06");
  EXPECT_EQ(d.GetDate(), date);
  d.SetDate(0);
  EXPECT_EQ(Row(Global(), "T.DATE"), "");
  TpRegistryKeyChar c(nullptr, "T.CHAR", false, rkcSystemGlobal, 0, "char", "");
  c.SetChar(U'ع');
  EXPECT_EQ(c.GetChar(), U'ع');

  struct Stored {
    std::string text;
    bool answer, value;
  };
  for (const Stored& s : {Stored{"yes", true, true}, Stored{"Y", true, true}, Stored{"true", true, true},
                          Stored{"T", true, true}, Stored{"No", true, false}, Stored{"1", true, false},
                          Stored{"x", true, false}}) {
    SCOPED_TRACE(s.text);
    TpRegistryKeyString(nullptr, "T.BOOL", false, rkcSystemGlobal, 0, "bool", "").SetString(s.text);
    bool value = !s.value;
    EXPECT_EQ(b.ReadBoolean(value), s.answer);
    EXPECT_EQ(value, s.value);
  }
  for (const char* bad : {"12x", "", "99999999999", "1.5"}) {
    SCOPED_TRACE(bad);
    TpRegistryKeyString(nullptr, "T.INT", false, rkcSystemGlobal, 0, "int", "").SetString(bad);
    int32_t value = 7;
    EXPECT_FALSE(i.ReadInteger(value));
    EXPECT_EQ(value, 0);
  }
}

TEST_P(RegistryTest, ReadStampsTheReadDateAndWriteTheWriteDate) {
  const TpDate first = g_today;
  TpRegistryKeyString key(nullptr, "DATES", false, rkcSystemGlobal, 30, "dates", "");
  key.SetString("v");
  SetToday(first + 1);
  key.SetString("w");
  Global().SetOrderPrimary();
  ASSERT_TRUE(Global().SeekExact({TpKey("DATES"), TpKey("")}));
  EXPECT_EQ(Global().FldRdDate(TpRegistryRows::DATEWRITE), first + 1);
  EXPECT_EQ(Global().FldRdDate(TpRegistryRows::DATEREAD), first);
  EXPECT_EQ(Global().FldRdInteger(TpRegistryRows::LIFETIME), 30);
  EXPECT_EQ(Global().FldRdString(TpRegistryRows::DESCRIP), "dates");
  SetToday(first + 2);
  EXPECT_EQ(key.GetString(), "w");
  ASSERT_TRUE(Global().SeekExact({TpKey("DATES"), TpKey("")}));
  EXPECT_EQ(Global().FldRdDate(TpRegistryRows::DATEREAD), first + 2);
  EXPECT_EQ(Global().FldRdDate(TpRegistryRows::DATEWRITE), first + 1);
}

TEST_P(RegistryTest, AnOverlongValueIsNotStored) {
  TpRegistryKeyString key(nullptr, "LONG", false, rkcCurrentCompany, 0, "long", "");
  key.SetString("earlier");
  key.SetString(std::string(251, 'x'));
  EXPECT_EQ(key.GetString(), "earlier");
  EXPECT_TRUE(TestServices::Has(services_.programErrors, "RegKey excessive key-value length: 251"));
  const std::string full(250, 'y');
  key.SetString(full);
  EXPECT_EQ(key.GetString(), full);
}

TEST_P(RegistryTest, LongTextsAreKeptInPieces) {
  TpRegistryKeyMemo memo(nullptr, "NOTES", false, rkcCurrentCompany, 0, "notes", "");
  std::string text;
  for (int n = 0; n < 600; ++n) text += static_cast<char>('a' + n % 26);
  text[249] = ' ';  // a piece ending in a space
  text.replace(0, 1, "é");  // characters, not bytes
  memo.SetMemoText(text);
  EXPECT_EQ(Row(Company(), "NOTES000"), "600");
  EXPECT_EQ(utf8::Length(Row(Company(), "NOTES001")), 250u);
  EXPECT_EQ(utf8::Length(Row(Company(), "NOTES002")), 250u);
  EXPECT_EQ(Row(Company(), "NOTES003").size(), 100u);
  std::string read;
  EXPECT_TRUE(memo.ReadMemoText(read));
  EXPECT_EQ(read, text);

  const std::string shorter = text.substr(0, 101);  // 100 characters: "é" takes two bytes
  memo.SetMemoText(shorter);
  EXPECT_EQ(Row(Company(), "NOTES000"), "100");
  EXPECT_EQ(Row(Company(), "NOTES001"), shorter);
  EXPECT_EQ(Row(Company(), "NOTES002"), "<none>");
  EXPECT_EQ(Row(Company(), "NOTES003"), "<none>");
  EXPECT_EQ(memo.GetMemoText(), shorter);

  // Trailing spaces that storage dropped come back from the stored length.
  memo.SetMemoText("ab   ");
  TpRegistryKeyString(nullptr, "NOTES001", false, rkcCurrentCompany, 0, "notes", "").SetString("ab");
  EXPECT_EQ(memo.GetMemoText(), "ab   ");

  memo.SetMemoText("");
  EXPECT_EQ(Row(Company(), "NOTES000"), "0");
  EXPECT_EQ(Row(Company(), "NOTES001"), "<none>");
  EXPECT_TRUE(memo.ReadMemoText(read));
  EXPECT_EQ(read, "");
}

// A memo key whose second piece cannot be stored: its identifier is too wide for the row.
class TFailingMemo : public TpRegistryKeyMemo {
 public:
  using TpRegistryKeyMemo::TpRegistryKeyMemo;

 protected:
  std::string GetIdentifier() const override {
    std::string id = TpRegistryKeyMemo::GetIdentifier();
    return id.ends_with("002") ? std::string(200, 'F') : id;
  }
};

TEST_P(RegistryTest, AFailedMemoWriteLeavesTheEarlierText) {
  TFailingMemo memo(nullptr, "HALF", false, rkcCurrentCompany, 0, "half", "");
  memo.SetMemoText("earlier");
  EXPECT_THROW(memo.SetMemoText(std::string(600, 'n')), TpExceptionRuntime);
  EXPECT_EQ(Row(Company(), "HALF000"), "7");
  EXPECT_EQ(Row(Company(), "HALF001"), "earlier");
  EXPECT_EQ(Company().GetRecordCount(), 2);
  EXPECT_EQ(memo.GetMemoText(), "earlier");
}

// A key whose row cannot be created: its identifier is too wide for the row.
class TUnstorableKey : public TpRegistryKeyString {
 public:
  using TpRegistryKeyString::TpRegistryKeyString;

 protected:
  std::string GetIdentifier() const override { return std::string(200, 'U'); }
};

TEST_P(RegistryTest, ARowThatCannotBeMadeActsAsMissing) {
  TUnstorableKey key(nullptr, "UNSTORABLE", false, rkcSystemGlobal, 0, "unstorable", "fallback");
  key.SetString("value");
  EXPECT_EQ(Global().GetRecordCount(), 0);
  EXPECT_EQ(services_.runtimeErrors.size(), 1u);
  std::string value;
  EXPECT_TRUE(key.ReadString(value));
  EXPECT_EQ(value, "fallback");
  EXPECT_FALSE(key.FindTableRegKey(true));
}

TEST_P(RegistryTest, AMissingPieceStopsTheReading) {
  TpRegistryKeyMemo memo(nullptr, "GAP", false, rkcSystemGlobal, 0, "gap", "");
  memo.SetMemoText(std::string(300, 'q'));
  Global().SetOrderPrimary();
  ASSERT_TRUE(Global().SeekExact({TpKey("GAP002"), TpKey("")}));
  Global().DeleteCurrentRow();
  std::string read;
  EXPECT_FALSE(memo.ReadMemoText(read));
  EXPECT_EQ(read, std::string(250, 'q'));
  TpRegistryKeyString(nullptr, "GAP000", false, rkcSystemGlobal, 0, "gap", "").SetString("many");
  EXPECT_FALSE(memo.ReadMemoText(read));
  EXPECT_EQ(read, "");
}

TEST_P(RegistryTest, PerOperatorKeysKeepARowForEachOperator) {
  TpRegistryKeyString key(nullptr, "LAYOUT", true, rkcSystemGlobal, 180, "layout", "default");
  services_.operatorCode = "ALI";
  key.SetString("ali's");
  services_.operatorCode = "MAYA";
  EXPECT_EQ(key.GetString(), "default");
  key.SetString("maya's");
  services_.operatorCode = "";
  EXPECT_EQ(key.GetString(), "default");
  key.SetString("nobody's");
  services_.operatorCode = "ALI";
  EXPECT_EQ(key.GetString(), "ali's");
  EXPECT_EQ(Row(Global(), "LAYOUT", "MAYA"), "maya's");
  EXPECT_EQ(Row(Global(), "LAYOUT", ""), "nobody's");
  // A control's key takes its identifier from the control at each use.
  std::string control = "grid.main";
  TpRegistryKeyString byControl(nullptr, "FALLBACK", false, rkcSystemGlobal, 180, "grid", "");
  byControl.SetComponentIDproc([&](std::string& id) { id = control; });
  byControl.SetString("columns");
  EXPECT_EQ(Row(Global(), "GRID.MAIN", ""), "columns");
  control.clear();
  byControl.SetString("fallback");
  EXPECT_EQ(Row(Global(), "FALLBACK", ""), "fallback");
  // A key that is not per operator ignores who is logged in.
  TpRegistryKeyString shared(nullptr, "SHARED", false, rkcSystemGlobal, 0, "shared", "");
  shared.SetString("all");
  EXPECT_EQ(Row(Global(), "SHARED", ""), "all");
}

TEST_P(RegistryTest, CertificationRemovesRowsUnreadForLongerThanTheirLifetime) {
  const TpDate start = g_today;
  struct Case {
    std::string id;
    std::string description;  // empty: the common certification finds the row damaged
    int lifetime;
    int daysSinceRead;
    bool globalDeleted;
    bool companyDeleted;
    std::string message;
  };
  const Case cases[] = {
      {"K181", "life", 180, 181, true, false,
       "registry record last accessed 01-01-2026, lifetime 180 days, outdated 1 days: deleted"},
      {"K180", "life", 180, 180, false, false, ""},
      {"KZERO", "life", 0, 5000, false, false, ""},
      {"KDAMAGED", "", 30, 0, true, true, "registry record is damaged, and perishable: deleted"},
      {"KDAMAGED0", "", 0, 0, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    for (bool company : {false, true}) {
      SetToday(start);
      TpRegistryKeyString key(nullptr, c.id, false, company ? rkcCurrentCompany : rkcSystemGlobal, c.lifetime,
                              c.description, "");
      key.SetString("v");
      SetToday(start + c.daysSinceRead);
      TpCustomTable& table = company ? static_cast<TpCustomTable&>(Company()) : Global();
      table.SetOrderPrimary();
      ASSERT_TRUE(table.SeekExact({TpKey(c.id), TpKey("")}));
      services_.findings.clear();
      table.SetCertifyStage(csWithinRecords);
      table.BeforeCertifyRecord();
      const bool onward = table.CertifyRecord();
      table.SetCertifyStage(csNotCertified);
      const bool deleted = company ? c.companyDeleted : c.globalDeleted;
      EXPECT_EQ(onward, !deleted);
      EXPECT_EQ(Row(table, c.id), deleted ? "<none>" : "v");
      const bool reported = std::find(services_.findings.begin(), services_.findings.end(), c.message) !=
                            services_.findings.end();
      EXPECT_EQ(reported, deleted && !company) << ::testing::PrintToString(services_.findings);
      if (deleted) {
        EXPECT_GE(table.GetTableCertifyStatus(), csCorrected);
      }
    }
  }
}

TEST_P(RegistryTest, CountersOfTwoSessionsNeverRepeat) {
  auto other = Session();
  TpRegistryKeyInteger first(&session_->system(), "OURREF", false, rkcSpecifiedCompany, 0, "our reference", "100");
  TpRegistryKeyInteger second(&other->system(), "OURREF", false, rkcSpecifiedCompany, 0, "our reference", "100");
  first.SetCompany(*company_);
  second.SetCompany(*company_);
  // Companies open and public tables made before the sessions run at once.
  EXPECT_EQ(first.GetInteger(), 100);
  EXPECT_EQ(second.GetInteger(), 100);
  constexpr int kEach = 60;
  std::vector<int64_t> seen[2];
  auto count = [&](TpRegistryKeyInteger& key, std::vector<int64_t>& out) {
    for (int n = 0; n < kEach; ++n)
      key.ReadUpdateInteger([&](int64_t& value, bool& valid) {
        ASSERT_TRUE(valid);
        out.push_back(++value);
      });
  };
  std::thread a([&] { count(first, seen[0]); });
  std::thread b([&] { count(second, seen[1]); });
  a.join();
  b.join();
  std::vector<int64_t> all = seen[0];
  all.insert(all.end(), seen[1].begin(), seen[1].end());
  std::sort(all.begin(), all.end());
  ASSERT_EQ(all.size(), 2u * kEach);
  for (std::size_t n = 0; n < all.size(); ++n) EXPECT_EQ(all[n], 101 + static_cast<int64_t>(n));
  EXPECT_EQ(first.GetInteger(), 100 + 2 * kEach);
  for (const std::string& e : services_.runtimeErrors) ADD_FAILURE() << e;

  // A procedure that gives up stores nothing; a bad stored value comes as invalid 0.
  EXPECT_FALSE(first.ReadUpdateInteger([](int64_t& value, bool& valid) { value = 5, valid = false; }));
  EXPECT_EQ(first.GetInteger(), 100 + 2 * kEach);
  first.SetString("x");
  EXPECT_TRUE(first.ReadUpdateInteger([](int64_t& value, bool& valid) {
    EXPECT_FALSE(valid);
    EXPECT_EQ(value, 0);
    value = 1, valid = true;
  }));
  EXPECT_EQ(first.GetInteger(), 1);
}

TEST_P(RegistryTest, MisusedKeysAreRefused) {
  TpRegistryKeyInteger global(nullptr, "G", false, rkcSystemGlobal, 0, "global counter", "");
  try {
    global.ReadUpdateInteger([](int64_t&, bool&) {});
    ADD_FAILURE() << "no error";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "ReadUpdate on non-company Key global counter");
  }
  EXPECT_THROW(global.SetCompany(*company_), TpExceptionProgram);
  EXPECT_TRUE(TestServices::Has(services_.programErrors, "SetCompany on non-company Registry Key global counter"));
  TpRegistryKeyString noCompany(nullptr, "S", false, rkcSpecifiedCompany, 0, "orphan", "");
  EXPECT_THROW(noCompany.SetString("v"), TpExceptionProgram);
  EXPECT_TRUE(TestServices::Has(services_.programErrors, "Registry-Key orphan has no Company"));

  services_.ClearLogs();
  TpRegistryKeyString lower(nullptr, "Mixed.Case", false, rkcSystemGlobal, 0, std::string(251, 'd'), "");
  EXPECT_TRUE(TestServices::Has(services_.programErrors, "RegKey has lower-case Identifier: Mixed.Case"));
  EXPECT_TRUE(TestServices::Has(services_.programErrors, "RegKey excessive Description length: 251"));
  lower.SetString("v");
  EXPECT_EQ(Row(Global(), "MIXED.CASE"), "v");

  struct Case {
    int length;
    bool memo;
    int limit;
  };
  for (const Case& c : {Case{161, false, 160}, Case{158, true, 157}}) {
    SCOPED_TRACE(c.length);
    const std::string id(c.length, 'K');
    const std::string message = "RegKey identifier " + id + ", length = " + std::to_string(c.length) +
                                " exceeds " + std::to_string(c.limit);
    services_.ClearLogs();
    if (c.memo) {
      TpRegistryKeyMemo key(nullptr, id, false, rkcSystemGlobal, 0, "wide", "");
      EXPECT_THROW(key.SetMemoText("v"), TpExceptionProgram);
      std::string text;
      EXPECT_THROW(key.ReadMemoText(text), TpExceptionProgram);
    } else {
      TpRegistryKeyString key(nullptr, id, false, rkcSystemGlobal, 0, "wide", "");
      EXPECT_TRUE(TestServices::Has(services_.programErrors, message));
      EXPECT_THROW(key.SetString("v"), TpExceptionProgram);
    }
    EXPECT_TRUE(TestServices::Has(services_.programErrors, message));
  }
  // The widest identifiers fit.
  TpRegistryKeyString(nullptr, std::string(160, 'W'), false, rkcSystemGlobal, 0, "w", "").SetString("v");
  TpRegistryKeyMemo(nullptr, std::string(157, 'M'), false, rkcSystemGlobal, 0, "m", "").SetMemoText("v");
  EXPECT_EQ(Row(Global(), std::string(157, 'M') + "001"), "v");

  services_.operatorCode = "TOOLONGOP";
  TpRegistryKeyString byOperator(nullptr, "OP", true, rkcSystemGlobal, 0, "op", "");
  EXPECT_THROW(byOperator.SetString("v"), TpExceptionProgram);
}

KELM_INSTANTIATE_ENGINE_TESTS(RegistryTest);

}  // namespace
}  // namespace kelm::test
