// The numbers of business documents: our references, legal numbers and
// their forms, drawn under the numbering lock on both engines, and two
// sessions saving documents of one series at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "data/engine/connection.h"
#include "data/legal_number.h"
#include "data/registry_tables.h"
#include "data/our_reference.h"
#include "data/query.h"
#include "foundation/civil_calendar.h"
#include "foundation/format.h"
#include "foundation/program_exceptions.h"
#include "xact_test_family.h"

namespace kelm::test {
namespace {

TpDate Day(int year, int month, int day) { return TpDate(civil::SerialFromCivil(year, month, day)); }

// ---- Forms, without tables ---------------------------------------------------------------------

TEST(OurReferenceForms, GlobalCodesPositionsAndDisplay) {
  struct Case {
    int32_t position;
    const char* code;
  };
  for (const Case& c : {Case{0, "AA-0001"}, Case{9998, "AA-9999"}, Case{9999, "AB-0001"},
                        Case{kGlobalOurRefPositions - 1, "ZZ-9999"}}) {
    EXPECT_EQ(GlobalRandomIntToOurRef(c.position), c.code) << c.position;
    int32_t back = -1;
    EXPECT_TRUE(GlobalRandomOurRefToInt(c.code, back));
    EXPECT_EQ(back, c.position);
    EXPECT_TRUE(GlobalRandomOurRefToInt(std::string("T-") + c.code, back)) << "the stored form with its tag";
    EXPECT_EQ(back, c.position);
  }
  int32_t position = 0;
  EXPECT_TRUE(GlobalRandomOurRefToInt("AB-000123", position));
  EXPECT_EQ(position, 10121);
  for (const char* bad : {"M-AB-1234X", "Ab-0417", "KQ-0000", "KQ-04a7", "", "T-KQ-04170"})
    EXPECT_FALSE(GlobalRandomOurRefToInt(bad, position)) << bad;
  // The sequence visits every code once: it comes back after all positions only.
  int32_t seed = 0;
  std::set<int32_t> firsts;
  for (int n = 0; n < 1000; ++n) firsts.insert(seed = GlobalRandomComputeNextSeed(seed));
  EXPECT_EQ(firsts.size(), 1000u);
  EXPECT_THROW(GlobalRandomComputeNextSeed(INT64_MAX), TpExceptionRuntime);

  struct Display {
    const char* stored;
    TOurRefMethod method;
    bool multiBranch;
    const char* shown;
  };
  for (const Display& d : {Display{"T-JV-000123", ormPerDocTypeMonthly, false, "JV-000123"},
                           Display{"T-JV-000123", ormPerDocTypeMonthly, true, "T-JV-000123"},
                           Display{"T-KQ-0417", ormGlobalRandom, false, "KQ-0417"},
                           Display{"T-KQ-0417", ormPerDocTypeYearly, false, "T-KQ-0417"},
                           Display{"JV-000123", ormPerDocTypeDaily, false, "JV-000123"}})
    EXPECT_EQ(ReturnOurRefToDisp(d.stored, d.method, d.multiBranch), d.shown) << d.stored;
}

TEST(OurReferenceForms, IncrementsAndChecks) {
  EXPECT_EQ(IncrementOurRef("SI-000041", true), "SI-000042");
  EXPECT_EQ(IncrementOurRef("SI-999999", true), "SI-A00000");
  EXPECT_EQ(IncrementOurRef("SI-A00000", true), "SI-A00001");
  EXPECT_THROW(IncrementOurRef("SI-ZZZZZZ", true), TpExceptionGeneral);

  TpXactNumberingOptions options;
  options.OurRefLeader = "JV";
  struct Case {
    const char* what;
    std::string stored;
    TOurRefMethod method;
    bool applies;
    std::vector<std::string> findings;
    std::string repaired;
  };
  const std::optional<std::string> tag = "T";
  const Case cases[] = {
      {"sound per type", "T-JV-000001", ormPerDocTypeYearly, true, {}, "T-JV-000001"},
      {"sound global", "T-KQ-0417", ormGlobalRandom, true, {}, "T-KQ-0417"},
      {"lower-case leader", "T-jv-000001", ormPerDocTypeYearly, true, {"invalid leader, should be JV"}, "T-JV-000001"},
      {"wrong tag", "M-JV-000001", ormPerDocTypeYearly, true, {"OurRef had wrong branch tag"}, "T-JV-000001"},
      {"10 characters, global", "T-kq-04170", ormGlobalRandom, true, {"contains lower-case chars"}, "T-KQ-04170"},
      {"10 characters, per type", "T-JV-00001", ormPerDocTypeYearly, true, {"incorrect length [10 characters]."},
       "T-JV-00001"},
      {"none expected", "T-JV-000001", ormPerDocTypeYearly, false, {"has OurRef, but none expected"}, "T-JV-000001"},
      {"empty", "", ormPerDocTypeYearly, true, {"empty OurRef"}, ""},
      {"letter among digits", "T-JV-00X001", ormPerDocTypeYearly, true, {"non-digit in numerical part "},
       "T-JV-00X001"},
      {"missing dash", "T-JV+000001", ormPerDocTypeYearly, true, {"missing dash at the 5-th character"},
       "T-JV-000001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    options.OurRefApplies = c.applies;
    std::string repaired;
    std::vector<std::string> messages;
    for (const TOurRefFinding& f : CheckOurRef(c.stored, c.method, options, tag, repaired)) messages.push_back(f.Message);
    EXPECT_EQ(messages, c.findings);
    EXPECT_EQ(repaired, c.repaired);
  }
}

TEST(LegalNumberForms, ChecksNextNumbersAndForms) {
  TLegalNumberSeries series{"00", "M", "0", nullptr};
  struct Case {
    const char* what;
    std::string stored, scope;
    bool valid;
    std::string repaired, next;
  };
  const Case cases[] = {
      {"a sound number", "M-00000041", "0", true, "M-00000041", "M-00000042"},
      {"completion of a 7-digit number", "0000001", "0", true, "M-0000001", "M-0000002"},
      {"a letter among the digits", "M-000A0041", "0", false, "0000001", "0000001"},
      {"empty", "", "0", false, "0000001", "0000001"},
      {"too long", "M-000000041", "0", false, "0000001", "0000001"},
      {"a wrong leading character", "M-A0000041", "0", false, "M-A0000041", "M-A0000041"},
      {"a wrong tag, no number with the right one", "X-00000041", "0", false, "M-00000001", "M-00000001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    series.ScopeInfo = c.scope;
    std::string number = c.stored, message;
    bool taken = false;
    EXPECT_EQ(CheckLegalNumber(series, number, message, taken), c.valid) << message;
    EXPECT_EQ(number, c.repaired);
    std::string next;
    NextLegalNumber(series, c.stored, taken, next);
    EXPECT_EQ(next, c.next);
  }
  // A wrong tag takes the highest number of the series that carries the right one.
  series.HighestWithTag = [](std::string_view tag) { return std::optional<std::string>(std::string(tag) + "-00000077"); };
  std::string number = "X-00000041", message;
  bool taken = false;
  EXPECT_TRUE(CheckLegalNumber(series, number, message, taken));
  EXPECT_TRUE(taken);
  EXPECT_EQ(number, "M-00000077");
  EXPECT_EQ(message, "Legal Number [X-00000041] has invalid branch tag for branch [00]");
  EXPECT_THROW(IncrementLegalNumber("M-09999999"), TpExceptionGeneral);
  EXPECT_EQ(FirstLegalNumber("M", "0"), "M-00000001");
  EXPECT_TRUE(CheckLegalNumberAsDigits("0001234"));
  EXPECT_FALSE(CheckLegalNumberAsDigits("001234"));
  EXPECT_FALSE(CheckLegalNumberAsDigits("00A1234"));

  struct Form {
    bool multiBranch, leading;
    const char* shown;
  };
  for (const Form& f : {Form{true, true, "M-A0001234"}, Form{true, false, "M-0001234"}, Form{false, true, "A0001234"},
                        Form{false, false, "0001234"}})
    EXPECT_EQ(ReturnLglNumToDisp("M-A0001234", f.multiBranch, f.leading), f.shown);
  EXPECT_EQ(ReturnLglNumToDisp("0001234", true, true), "0001234");
  struct Input {
    const char* typed;
    bool multiBranch, leading;
    const char* stored;
  };
  for (const Input& i : {Input{"0001234", false, false, "M-00001234"}, Input{"A0001234", false, true, "M-A0001234"},
                         Input{"M-0001234", true, false, "M-00001234"}, Input{"M-A0001234", true, true, "M-A0001234"},
                         Input{"N-A0001234", false, false, "N-A0001234"}, Input{"M-A01", true, true, "M-A01"}})
    EXPECT_EQ(ReturnDispToLglNum(i.typed, i.multiBranch, i.leading, "M"), i.stored) << i.typed;
}

// ---- Numbering on the tables --------------------------------------------------------------------

class XactNumberingTest : public XactFamilyTest {
 protected:
  // A new sale of that date with its final numbers.
  std::pair<std::string, std::string> NewSale(TpDate date, std::string scope = "0") {
    TLegalNumber legal;
    TOurRef ourRef;
    bool modified = false;
    docs->NewXactDocNumbers(TTstInvoices::itSale, 0, "00", static_cast<TJrlModule>(0), false, legal, ourRef, scope, 0,
                            date, modified);
    return {ourRef, legal};
  }
};

TEST_P(XactNumberingTest, PerTypeReferencesFollowTheirPeriod) {
  struct Case {
    const char* what;
    TOurRefMethod method;
    int fiscalStart;
    std::vector<std::pair<std::string, TpDate>> existing;
    TpDate date;
    std::string expected;
  };
  const Case cases[] = {
      {"monthly, the next of the month", ormPerDocTypeMonthly, 1, {{"1-SI-000041", Day(2026, 3, 2)}},
       Day(2026, 3, 20), "1-SI-000042"},
      {"monthly, a new month", ormPerDocTypeMonthly, 1, {{"1-SI-000041", Day(2026, 3, 2)}}, Day(2026, 4, 1),
       "1-SI-000001"},
      {"yearly from April", ormPerDocTypeYearly, 4,
       {{"1-SI-000007", Day(2014, 4, 10)}, {"1-SI-000003", Day(2015, 4, 2)}}, Day(2015, 2, 15), "1-SI-000008"},
      {"yearly from April, the next year", ormPerDocTypeYearly, 4, {{"1-SI-000007", Day(2014, 4, 10)}},
       Day(2015, 4, 1), "1-SI-000001"},
      {"999999", ormPerDocTypeDaily, 1, {{"1-SI-999999", Day(2026, 3, 2)}}, Day(2026, 3, 2), "1-SI-A00000"},
      {"the family's leader", ormPerDocTypeMonthly, 1, {{"1-XX-000005", Day(2026, 3, 2)}}, Day(2026, 3, 3),
       "1-SI-000006"},
      {"a number taken further on", ormPerDocTypeMonthly, 1,
       {{"1-SI-000002", Day(2026, 3, 20)}, {"1-SI-000003", Day(2026, 3, 1)}}, Day(2026, 3, 2), "1-SI-000004"},
  };
  int serial = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TpQuery clear(session->system());
    clear.Add("delete from " + docs->SQLTableName());
    clear.ExecSQL();
    docs->Refresh();
    numbering.method = c.method;
    numbering.fiscalMonthStart = c.fiscalStart;
    for (const auto& [ref, date] : c.existing)
      AddInvoice(Format("0000%.4d", {serial++}), ref, "", TTstInvoices::itSale, date);
    EXPECT_EQ(NewSale(c.date).first, c.expected);
  }
  // The wrong leader was warned of, naming the check's finding.
  EXPECT_TRUE(TestServices::Has(session->services().warnings,
                                "Last Our Ref [1-XX-000005] value for this document type is invalid. invalid leader, "
                                "should be SI. Run certification and correct the erroneous instances before "
                                "proceeding."))
      << ::testing::PrintToString(session->services().warnings) << ::testing::PrintToString(session->services().runtimeErrors);
}

TEST_P(XactNumberingTest, ADateChangeRenumbersUnderThePeriodsMethodOnly) {
  numbering.method = ormPerDocTypeMonthly;
  AddInvoice("00000100", "1-SI-000004", "", TTstInvoices::itSale, Day(2026, 2, 3));
  struct Case {
    TOurRefMethod method;
    std::string expected;
  };
  for (const Case& c : {Case{ormPerDocTypeMonthly, "1-SI-000005"}, Case{ormGlobalRandom, "1-SI-000009"}}) {
    numbering.method = c.method;
    TOurRef ourRef = "1-SI-000009";
    TLegalNumber legal = "1-00000001";
    docs->UpdateDocProps(nullptr, TTstInvoices::itSale, false, legal, ourRef, "00", "0", 0, 0, Day(2026, 2, 1),
                         Day(2026, 1, 31), false, 0);
    EXPECT_EQ(ourRef, c.expected) << c.method;
    EXPECT_EQ(legal, "1-00000001") << "an existing document keeps its legal number";
  }
}

TEST_P(XactNumberingTest, LegalNumbersAreGapFreeAndSkipRepairedNumbers) {
  numbering.method = ormPerDocTypeMonthly;
  EXPECT_EQ(NewSale(Day(2026, 3, 1)).second, "1-00000001");
  EXPECT_EQ(NewSale(Day(2026, 3, 2)).second, "1-00000002");
  EXPECT_EQ(NewSale(Day(2026, 3, 2), "A").second, "1-A0000001") << "a series per leading character";
  // A rolled-back save consumes no number.
  {
    db::Transaction rollback(session->system().Connection());
    EXPECT_EQ(NewSale(Day(2026, 3, 3)).second, "1-00000003");
  }
  EXPECT_EQ(NewSale(Day(2026, 3, 3)).second, "1-00000003");
  // A damaged last number is passed over, never taken again.
  AddInvoice("00009900", "1-SI-000090", "", TTstInvoices::itSale, Day(2026, 3, 4));
  docs->SetOrderPrimary();
  ASSERT_TRUE(docs->SeekExact({TpKey("00009900")}));
  docs->Edit();
  docs->FldWrString(TpXactTblDoc::SCOPEINFO, "0");
  docs->SetLegalNumber("1-0000X009");
  docs->Post();
  EXPECT_EQ(NewSale(Day(2026, 3, 5)).second, "1-00000004");
  // Returns carry no legal number; no scoping information gives none either.
  TLegalNumber legal;
  TOurRef ourRef;
  bool modified = false;
  docs->NewXactDocNumbers(TTstInvoices::itReturn, 0, "00", static_cast<TJrlModule>(0), false, legal, ourRef, "0", 0,
                          Day(2026, 3, 5), modified);
  EXPECT_EQ(legal, "");
  EXPECT_EQ(ourRef, "1-SR-000001");
  EXPECT_EQ(NewSale(Day(2026, 3, 5), "").second, "");
  EXPECT_EQ(docs->FldRdString(TpXactTblDoc::EXPORTNEEDED), std::string(36, 'T'));
}

TEST_P(XactNumberingTest, GlobalReferencesRecoverTheirSeedAndSkipCodesInUse) {
  numbering.method = ormGlobalRandom;
  AddInvoice("00000100", "1-KQ-0417");
  int32_t position = 0;
  ASSERT_TRUE(GlobalRandomOurRefToInt("KQ-0417", position));
  for (int n = 0; n < 101; ++n) position = GlobalRandomComputeNextSeed(position);
  const std::string expected = "1-" + GlobalRandomIntToOurRef(position);
  // That code is taken already: the one after it is drawn.
  AddInvoice("00000050", expected);
  const std::string after = "1-" + GlobalRandomIntToOurRef(GlobalRandomComputeNextSeed(position));
  EXPECT_EQ(NewSale(Day(2026, 3, 1)).first, after);
  const std::string next = NewSale(Day(2026, 3, 1)).first;
  EXPECT_NE(next, after);
  EXPECT_EQ(next.size(), 9u);
  // A date change keeps a global reference.
  TOurRef ourRef = next;
  TLegalNumber legal;
  docs->UpdateDocProps(nullptr, TTstInvoices::itSale, false, legal, ourRef, "00", "0", 0, 0, Day(2026, 5, 1),
                       Day(2026, 3, 1), false, 0);
  EXPECT_EQ(ourRef, next);
}

// The entry form hears of new numbers through its receiver.
class NumbersReceiver : public TXactNbrsChangedReceiver {
 public:
  std::vector<TNotifyXactNbrsChangedMsg> heard;
  PrivateMessage message{};
  void ReceiveXactNbrsChanged(PrivateMessage m, const TNotifyXactNbrsChangedMsg& numbers) override {
    message = m;
    heard.push_back(numbers);
  }
};

TEST_P(XactNumberingTest, ChangedNumbersAreToldAndDatesSuggested) {
  numbering.method = ormPerDocTypeMonthly;
  NewSale(Day(2026, 3, 1));
  NumbersReceiver receiver;
  TOurRef ourRef = "1-SI-000001";
  TLegalNumber legal = "1-00000001";
  docs->UpdateDocProps(&receiver, TTstInvoices::itSale, true, legal, ourRef, "00", "0", 0, 0, Day(2026, 3, 9),
                       Day(2026, 2, 9), true, 0);
  ASSERT_EQ(receiver.heard.size(), 1u);
  EXPECT_EQ(receiver.message, PrivateMessage::PMNotifyXactNbrsChanged);
  EXPECT_EQ(receiver.heard[0].OurRefBefore, "1-SI-000001");
  EXPECT_EQ(receiver.heard[0].OurRefAfter, "1-SI-000002");
  EXPECT_EQ(receiver.heard[0].LegalNumberAfter, "1-00000002");
  EXPECT_EQ(receiver.heard[0].InTable, docs.get());
  // Nothing is told during a branch import.
  numbering.importBranch = "00";
  ourRef = "1-SI-000001";
  docs->UpdateDocProps(&receiver, TTstInvoices::itSale, true, legal, ourRef, "00", "0", 0, 0, Day(2026, 3, 9),
                       Day(2026, 2, 9), true, 0);
  EXPECT_EQ(receiver.heard.size(), 1u);
  numbering.importBranch.clear();

  // The last transaction date is suggested, after the seal date when that is later.
  numbering.suggestLastDate = true;
  struct Case {
    TpDate seal, expected;
  };
  for (const Case& c : {Case{0, Day(2026, 3, 1)}, Case{Day(2026, 3, 10), Day(2026, 3, 11)}}) {
    numbering.sealDate = c.seal;
    std::string yourRef;
    TpDate date = 0;
    ourRef.clear(), legal.clear();
    docs->GetNewDocProps(TTstInvoices::itSale, 0, static_cast<TJrlModule>(0), "00", "00000000", yourRef, legal, ourRef,
                         "0", 0, date);
    EXPECT_EQ(date, c.expected);
    EXPECT_EQ(legal, "1-00000002");
  }
}

TEST_P(XactNumberingTest, YourReferencesFollowThePreviousOnes) {
  numbering.automaticYourRef = true;
  AddInvoice("00000100", "1-SI-000001", "PO-0099");
  AddInvoice("00000200", "1-SI-000002", "PO-0041");
  AddInvoice("00000300", "1-SR-000001", "RT-7", TTstInvoices::itReturn);
  struct Case {
    std::string previous;
    int type;
    std::string expected;
  };
  for (const Case& c : {Case{"00000000", TTstInvoices::itSale, "PO-0100"}, Case{"00000200", TTstInvoices::itSale, "PO-0042"},
                        Case{"00000000", TTstInvoices::itReturn, "RT-8"}, Case{"00000300", TTstInvoices::itSale, ""}}) {
    EXPECT_EQ(docs->DoAssignNewYourRef(c.type, 0, c.previous, static_cast<TJrlModule>(0), *company), c.expected)
        << c.previous;
  }
}

TEST_P(XactNumberingTest, LegalNumbersInDateOrder) {
  AddInvoice("00000100", "1-SI-000001", "", TTstInvoices::itSale, Day(2025, 12, 1));
  AddInvoice("00000200", "1-SI-000002", "", TTstInvoices::itSale, Day(2025, 12, 20));
  AddInvoice("00000300", "1-SI-000001", "", TTstInvoices::itSale, Day(2026, 1, 3));
  const std::vector<std::pair<std::string, std::string>> numbers{
      {"00000100", "1-00000001"}, {"00000200", "1-00000002"}, {"00000300", "1-00000001"}};
  docs->SetOrderPrimary();
  for (const auto& [serial, number] : numbers) {
    ASSERT_TRUE(docs->SeekExact({TpKey(serial)}));
    docs->Edit();
    docs->SetLegalNumber(number);
    docs->Post();
  }
  for (bool restart : {true, false}) {
    numbering.restartYearly = restart;
    EXPECT_EQ(docs->CheckifLglNumbersInOrder(rbInputDate, TTstInvoices::itSale, "", "", Day(2026, 12, 31),
                                             Day(2025, 1, 1)),
              restart);
  }
  docs->SetOrderRangeDocTypeBrchScopeLegalNumber(TTstInvoices::itSale, "00", "");
  EXPECT_TRUE(docs->CheckifLglNumbersInOrder(rbLglNumber, TTstInvoices::itSale, "", "", 0, 0));
}

TEST_P(XactNumberingTest, ALockNotObtainedRefusesTheNumbering) {
  numbering.method = ormPerDocTypeMonthly;
  auto other = NewSession({&TTblRegistryCompany::StaticClass(), &TTstInvoices::StaticClass(), &TTstInvoiceLines::StaticClass(),
                           &TTstInvoiceDetails::StaticClass()},
                          {company});
  auto otherDocs = TpCustomTable::CreateCompany<TTstInvoices>(other->system(), *company);
  db::Transaction holding(other->system().Connection());
  otherDocs->NewXactDoc(TTstInvoices::itSale, 0, 0, static_cast<TJrlModule>(0), "00", "0", 0, Day(2026, 3, 1));
  session->system().Connection().SetLockTimeout(200);
  try {
    NewSale(Day(2026, 3, 1));
    ADD_FAILURE() << "numbered without the lock";
  } catch (const TpExceptionGeneral& e) {
    EXPECT_EQ(std::string(e.what()), "could not obtain lock to post document");
  }
  session->system().Connection().SetLockTimeout(7000);
  EXPECT_FALSE(session->system().Connection().InTransaction());
  holding.Commit();
  EXPECT_EQ(NewSale(Day(2026, 3, 1)).first, "1-SI-000002");
}

// Two sessions save documents of one series at once; every seventh save
// fails after its numbers were drawn and is rolled back.
TEST_P(XactNumberingTest, TwoSessionsSavingAtOnceNeverShareANumber) {
  numbering.method = ormPerDocTypeMonthly;
  auto other = NewSession({&TTblRegistryCompany::StaticClass(), &TTstInvoices::StaticClass(), &TTstInvoiceLines::StaticClass(),
                           &TTstInvoiceDetails::StaticClass()},
                          {company});
  auto otherDocs = TpCustomTable::CreateCompany<TTstInvoices>(other->system(), *company);
  // Enough saves to interleave many times; the server engine's round trips
  // make each save slower there.
  const int each = GetParam() == db::EngineKind::SQLite ? 1000 : 300;
  auto save = [&](TestSession& s, TTstInvoices& table, int& saved) {
    for (int n = 0; n < each; ++n) {
      db::Transaction transaction(s.system().Connection());
      TLegalNumber legal;
      TOurRef ourRef;
      bool modified = false;
      table.NewXactDocNumbers(TTstInvoices::itSale, 0, "00", static_cast<TJrlModule>(0), false, legal, ourRef, "0", 0,
                              Day(2026, 3, 1 + n % 28), modified);
      if (n % 7 == 6) continue;  // fails after numbering: rolled back
      transaction.Commit();
      ++saved;
    }
  };
  int saved[2] = {0, 0};
  std::thread a([&] { save(*session, *docs, saved[0]); });
  std::thread b([&] { save(*other, *otherDocs, saved[1]); });
  a.join();
  b.join();
  TpQuery query(session->system());
  query.Add("select SERIALID, OURREF, LEGALNBR from " + docs->SQLTableName() + " order by LEGALNBR");
  std::set<std::string> serials, ourRefs;
  std::vector<std::string> legals;
  for (query.Open(); !query.Eof(); query.Next()) {
    serials.insert(query.AsString(0));
    ourRefs.insert(query.AsString(1));
    legals.push_back(query.AsString(2));
  }
  const std::size_t total = static_cast<std::size_t>(saved[0] + saved[1]);
  EXPECT_EQ(serials.size(), total);
  EXPECT_EQ(ourRefs.size(), total);
  ASSERT_EQ(legals.size(), total);
  for (std::size_t n = 0; n < total; ++n) ASSERT_EQ(legals[n], Format("1-0%.7d", {int(n + 1)})) << "dense from 1";
  EXPECT_EQ(*ourRefs.rbegin(), Format("1-SI-%.6d", {int(total)}));
  numbering.restartYearly = false;
  EXPECT_FALSE(docs->CheckifLglNumbersInOrder(rbInputDate, TTstInvoices::itSale, "", "", Day(2026, 12, 31),
                                              Day(2026, 1, 1)))
      << "dates were taken round and round";
  docs->SetOrderRangeDocTypeBrchScopeLegalNumber(TTstInvoices::itSale, "00", "0");
  EXPECT_FALSE(docs->CheckifLglNumbersInOrder(rbLglNumber, TTstInvoices::itSale, "", "", 0, 0));
  for (const std::string& e : session->services().runtimeErrors) ADD_FAILURE() << e;
}

TEST_P(XactNumberingTest, AHeaderPostedUnderATakenSerialIDIsNumberedAfresh) {
  numbering.method = ormPerDocTypeMonthly;
  NewSale(Day(2026, 3, 1));
  const std::string taken = docs->GetSerialID();
  docs->Insert();
  docs->FldWrSerialID(TpXactTblDoc::SERIALID, taken);
  docs->FldWrDate(TpXactTblDoc::INPUTDATE, Day(2026, 3, 2));
  docs->FldWrString(TpXactTblDoc::BRANCH, "00");
  docs->FldWrOptionTag(TpXactTblDoc::DOCTYPE, TTstInvoices::itSale);
  docs->FldWrString(TpXactTblDoc::SCOPEINFO, "0");
  docs->SetOurRef("1-SI-000001");
  docs->SetLegalNumber("1-00000001");
  docs->Post();
  EXPECT_NE(docs->GetSerialID(), taken);
  EXPECT_EQ(docs->GetOurRef(), "1-SI-000002");
  EXPECT_EQ(docs->GetLegalNumber(), "1-00000002");
  EXPECT_EQ(docs->GetRecordCount(), 2);
}

TEST_P(XactNumberingTest, TheCertificationOfAStoredReferenceRepairsOnlyWhenAsked) {
  numbering.method = ormPerDocTypeMonthly;
  AddInvoice("00000100", "1-si-000007", "", TTstInvoices::itSale, Day(2026, 3, 2));
  AddInvoice("00000200", "", "", TTstInvoices::itSale, Day(2026, 3, 3));
  TpXactNumberingOptions options = docs->GetNumberingOptions(TTstInvoices::itSale, 0, static_cast<TJrlModule>(0));
  struct Case {
    const char* serial;
    bool writeBack;
    std::string message, stored;
  };
  for (const Case& c : {Case{"00000100", false, "invalid leader, should be SI", "1-si-000007"},
                        Case{"00000100", true, "invalid leader, should be SI", "1-SI-000007"},
                        Case{"00000200", true, "empty OurRef", "1-SI-000008"}}) {
    docs->SetOrderPrimary();
    ASSERT_TRUE(docs->SeekExact({TpKey(c.serial)}));
    docs->Edit();
    std::string message;
    EXPECT_FALSE(OurRefCertify(message, *docs, options, c.writeBack));
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(docs->GetOurRef(), c.stored);
    docs->Post();
  }
  std::string message;
  EXPECT_TRUE(OurRefCertify(message, *docs, options, true));
  EXPECT_EQ(message, "");
}

TEST_P(XactNumberingTest, LabelTagsTakeTheDocumentsNumbersAndDates) {
  numbering.method = ormPerDocTypeMonthly;
  AddInvoice("00000100", "1-SI-000041", "po 7", TTstInvoices::itSale, Day(2015, 1, 5));
  docs->SetOrderPrimary();
  ASSERT_TRUE(docs->SeekExact({TpKey("00000100")}));
  docs->Edit();
  docs->SetLegalNumber("1-00000012");
  docs->Post();
  EXPECT_EQ(docs->DeployAccountingLabel("Sale <OURREF>/<OURREF> <YOURREF> n. <DOCNBR> of <DATEINP>, <MONTH> <YEAR>"),
            "Sale SI-000041/SI-000041 PO 7 n. 0000012 of 05-01-2015, January 2015");
  lines->AppendXactLine("00000100", 1);
  lines->Post();
  EXPECT_EQ(lines->DeployAccountingLabel("<OURREF> <DOCNBR> <DATEINPSH> <YOURREF>"),
            "SI-000041 0000012 Mon 05 Jan 2015 PO 7");
  lines->AppendXactLine("00000100", 2);
  lines->FldWrSerialID(TpXactTblLin::SERIALID, "00000900");
  EXPECT_EQ(lines->DeployAccountingLabel("<OURREF> <YEAR>"), "??? 2015") << "a line without its header";
  lines->Cancel();
}

KELM_INSTANTIATE_ENGINE_TESTS(XactNumberingTest);

}  // namespace
}  // namespace kelm::test
