// Orders, range keys, from-to ranges and seeks of the table base, and the
// accessors that read the current record through its index.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/custom_table.h"
#include "data/engine/table_cursor.h"
#include "foundation/amount.h"
#include "foundation/dates.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

TpDate Day(int year, int month, int day) {
  return DateRec2Date(TpDateRec{static_cast<uint16_t>(day), static_cast<TpMonth>(month - 1),
                                static_cast<uint16_t>(year), static_cast<uint16_t>(month), dwMonday});
}

// Groups whose codes a from-to range may leave to the class: "*" stands for G2 to G3.
class TTstGroups : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstGroups, TpGlobalTable)

 public:
  static inline bool askedWithFather = false;
  bool SetRangeFromToAdjustKeys(std::string& fromKey, std::string& toKey, bool withFather,
                                const CompanyContext*) const override {
    if (fromKey != "*") return false;
    askedWithFather = withFather;
    fromKey = "G2";
    toKey = "G3";
    return true;
  }

 protected:
  TTstGroups() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Groups";
    props.Persistence = TblPrsCustom;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == 0) DefFldString("CODE", 8);
  }
};

class TTstOrder : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstOrder, TpGlobalTable)

 public:
  enum : int { CODE, FATHER, NAME, DOCDATE, ACTIVE, QTY, AMOUNT, GRP };
  using TpCustomTable::Cursor;
  // The record kept for an empty table.
  bool IsVoidRecord() override { return FldRdString(CODE) == "VOID"; }

 protected:
  TTstOrder() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Ordered";
    props.Description = "ordered codes";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    switch (fieldNo) {
      case CODE:
        DefFldString("CODE", 8);
        break;
      case FATHER:
        DefFldString("FATHER", 8);
        break;
      case NAME:
        DefFldString("NAME", 30, {frMainDescription});
        break;
      case DOCDATE:
        DefFldDate("DOCDATE", true, 0, 0);
        break;
      case ACTIVE:
        DefFldBoolean("ENABLED");
        break;
      case QTY:
        DefFldInt32("QTY");
        break;
      case AMOUNT:
        DefFldAmount("AMOUNT", 2, fariPosZeroNeg);
        break;
      case GRP:
        DefFldStrRelated("GRP", TTstGroups::StaticClass(), {}, TRelationOptions{roAllowEmptySlave});
        break;
      default:
        break;
    }
  }
  void DefineIndexes() override {
    inherited::DefineIndexes();
    DefineIndexSecondary("ByFather", "FATHER;CODE");
    DefineIndexSecondary("ByDate", "DOCDATE;CODE");
    DefineIndexSecondary("ByFatherDate", "FATHER;DOCDATE;CODE");
    DefineIndexSecondary("ByActive", "ENABLED;CODE");
    DefineIndexSecondary("ByQty", "QTY;CODE");
    DefineIndexSecondary("ByAmount", "AMOUNT;CODE");
    DefineIndexSecondary("ByGroup", "GRP;CODE");
    DefineIndexSecondary("ByName", "NAME;CODE", TIndexOptions{ixCaseInsensitive});
  }
};

// A primary key of a code and a date.
class TTstDated : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstDated, TpGlobalTable)

 protected:
  TTstDated() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Dated";
    props.Persistence = TblPrsUserData;
    props.PrimaryIndexFields = 2;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == 0) DefFldString("CODE", 8);
    if (fieldNo == 1) DefFldDate("ONDAY", true, 0, 0);
  }
};

// No index at all: read in insertion order.
class TTstUnindexed : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstUnindexed, TpGlobalTable)

 protected:
  TTstUnindexed() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Unindex";
    props.Persistence = TblPrsUserData;
    props.PrimaryIndexFields = 0;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == 0) DefFldString("CODE", 8);
  }
};

struct Row {
  Row(const char* code, const char* father = "", const char* name = "", TpDate date = 0, bool active = false,
      int qty = 0, const char* group = "")
      : code(code), father(father), name(name), date(date), active(active), qty(qty), group(group) {}
  std::string code, father, name;
  TpDate date;
  bool active;
  int qty;
  std::string group;
};

using O = TTstOrder;

class TableOrderingTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    session_ = NewSession({&TTstGroups::StaticClass(), &TTstOrder::StaticClass(), &TTstDated::StaticClass(),
                           &TTstUnindexed::StaticClass()});
    table_ = TpCustomTable::Create<TTstOrder>(session_->system());
  }
  void TearDown() override {
    table_.reset();
    session_.reset();
    TableFrameworkTest::TearDown();
  }

  void Add(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      table_->Insert();
      table_->FldWrString(O::CODE, r.code);
      table_->FldWrString(O::FATHER, r.father);
      table_->FldWrString(O::NAME, r.name);
      table_->FldWrDate(O::DOCDATE, r.date);
      table_->FldWrBoolean(O::ACTIVE, r.active);
      table_->FldWrInteger(O::QTY, r.qty);
      table_->FldWrString(O::GRP, r.group);
      table_->Post();
    }
  }
  // The codes of the records in the range, in order.
  std::vector<std::string> Codes(TpCustomTable& t) {
    std::vector<std::string> out;
    for (t.First(); t.HasRecord() && !t.Eof(); t.Next()) out.push_back(t.FldRdString(O::CODE));
    return out;
  }
  std::vector<std::string> Codes() { return Codes(*table_); }
  std::string Code() { return table_->FldRdString(O::CODE); }

  std::unique_ptr<TestSession> session_;
  std::unique_ptr<TTstOrder> table_;
};

using CodeList = std::vector<std::string>;

TEST_P(TableOrderingTest, RangeKeysArePutInFrontOfEverySeek) {
  Add({{"A1", "A"}, {"A2", "A"}, {"B1", "A1"}, {"C1", "B"}});
  O& t = *table_;

  t.SetOrderIndexKey("ByFather", "A");
  EXPECT_EQ(t.GetADVIndexName(), "ByFather");
  EXPECT_EQ(t.CurrentRangeKeysCount(), 1);
  EXPECT_EQ(Codes(), (CodeList{"A1", "A2"}));
  EXPECT_TRUE(t.SeekExact({"A1"}));  // ("A", "A1")
  EXPECT_EQ(Code(), "A1");
  EXPECT_FALSE(t.SeekExact({"B1"}));  // B1's father is A1
  EXPECT_EQ(Code(), "A1");
  EXPECT_TRUE(t.SeekNearest({"A15"}));
  EXPECT_EQ(Code(), "A2");
  EXPECT_FALSE(t.SeekNearest({"Z"}));
  EXPECT_EQ(Code(), "A2");
  EXPECT_TRUE(t.Eof());
  // Keys for more fields than the index has.
  try {
    t.SeekExact({"A1", "X"});
    ADD_FAILURE() << "three keys on two fields";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "calling IsThisCurrentRecord with values more than current index ByFather");
  }

  // Without range keys the same seek looks for the father A1.
  t.SetOrderIndex("ByFather");
  EXPECT_EQ(t.CurrentRangeKeysCount(), 0);
  EXPECT_TRUE(t.SeekExact({"A1"}));
  EXPECT_EQ(Code(), "B1");
  EXPECT_TRUE(t.SeekExact({"A", "A2"}));
  EXPECT_EQ(Code(), "A2");

  // Another table takes the index and its range keys; an index set by name forgets them.
  t.SetOrderIndexKey("ByFather", "A");
  auto other = TpCustomTable::Create<TTstOrder>(session_->system());
  other->SetSameIndexRangeAs(t);
  EXPECT_EQ(other->GetADVIndexName(), "ByFather");
  EXPECT_EQ(Codes(*other), (CodeList{"A1", "A2"}));
  other->SetADVIndexName("PRIMARY");
  EXPECT_EQ(other->CurrentRangeKeysCount(), 0);
  EXPECT_EQ(Codes(*other), (CodeList{"A1", "A2", "B1", "C1"}));

  t.SetOrderPrimaryKey("B1");
  EXPECT_EQ(Codes(), (CodeList{"B1"}));
  t.SetOrderPrimaryKeys({});
  EXPECT_EQ(t.GetRecordCount(), 4);
  // An empty name is the primary order.
  t.SetOrderIndex("");
  EXPECT_EQ(t.GetADVIndexName(), "PRIMARY");
  EXPECT_THROW(t.SetOrderIndex("NoSuchIndex"), TpExceptionProgram);
  EXPECT_THROW(t.SetOrderIndexKeys("ByFather", {"A", "A1", "X"}), TpExceptionProgram);

  // Typed keys on integer, Boolean, date and amount fields.
  t.First();
  t.FldWrInteger(O::QTY, 7);
  t.FldWrBoolean(O::ACTIVE, true);
  t.FldWrDate(O::DOCDATE, Day(2030, 5, 6));
  t.FldWrAmount(O::AMOUNT, TAmount::FromRaw(12500));
  t.Post();
  const struct {
    const char* index;
    TpKey key;
  } typed[] = {
      {"ByQty", TpKey(7)},
      {"ByActive", TpKey::Boolean(true)},
      {"ByDate", TpKey::Date(Day(2030, 5, 6))},
      {"ByAmount", TpKey(TAmount::FromRaw(12500))},
  };
  for (const auto& c : typed) {
    SCOPED_TRACE(c.index);
    t.SetOrderIndexKeys(c.index, {c.key});
    EXPECT_EQ(Codes(), (CodeList{"A1"}));
    t.SetOrderIndex(c.index);
    t.Last();
    EXPECT_TRUE(t.SeekExact({c.key, "A1"}));
    EXPECT_EQ(Code(), "A1");
  }
}

TEST_P(TableOrderingTest, FindKeyOptimizedReadsNothingWhenTheRecordHasTheKeys) {
  Add({{"A1", "A", "", Day(2031, 1, 2), true, 5},
       {"A2", "A", "", Day(2031, 1, 3), false, 6},
       {"A3", "A", "", Day(2031, 1, 4), false, 7},
       {"B1", "B"}});
  O& t = *table_;
  db::TableCursor& cursor = t.Cursor();

  struct Case {
    const char* what;
    std::function<void()> order;
    std::vector<TpKey> keys;  // after the range keys
    std::vector<TpKey> full;  // from the first field of the index
  };
  const Case cases[] = {
      {"primary", [&] { t.SetOrderPrimary(); }, {"A2"}, {"A2"}},
      {"range key", [&] { t.SetOrderIndexKey("ByFather", "A"); }, {"A2"}, {"A", "A2"}},
      {"date and code", [&] { t.SetOrderIndex("ByDate"); }, {TpKey::Date(Day(2031, 1, 3)), "A2"},
       {TpKey::Date(Day(2031, 1, 3)), "A2"}},
      {"integer", [&] { t.SetOrderIndex("ByQty"); }, {6}, {6}},
      {"Boolean", [&] { t.SetOrderIndexKeys("ByActive", {TpKey::Boolean(false)}); }, {"A2"},
       {TpKey::Boolean(false), "A2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.order();
    ASSERT_TRUE(t.SeekExact(c.keys));
    const int64_t runs = cursor.StatementRuns();
    EXPECT_TRUE(t.SeekExact(c.keys));
    EXPECT_TRUE(t.FindKeyOptimized(c.full));
    EXPECT_EQ(cursor.StatementRuns(), runs);
    EXPECT_EQ(Code(), "A2");
    // Another record is read from the database.
    t.Last();
    EXPECT_TRUE(t.SeekExact(c.keys));
    EXPECT_GT(cursor.StatementRuns(), runs);
  }

  // A key of another type than its field is left to the database.
  t.SetOrderIndex("ByQty");
  ASSERT_TRUE(t.SeekExact({6}));
  const int64_t runs = cursor.StatementRuns();
  t.SeekExact({"6"});
  EXPECT_GT(cursor.StatementRuns(), runs);
}

// A selector sets its order before every search: the same order again keeps
// the record and the rows read around it; another order reads anew.
TEST_P(TableOrderingTest, TheSameOrderAgainKeepsTheRowsReadAroundTheRecord) {
  Add({{"A1", "A", "", Day(2031, 1, 4)}, {"A2", "A", "", Day(2031, 1, 3)}, {"B1", "B", "", Day(2031, 1, 2)}});
  O& t = *table_;
  db::TableCursor& cursor = t.Cursor();
  t.SetOrderPrimary();
  ASSERT_TRUE(t.SeekNearest({"A"}));
  int64_t runs = cursor.StatementRuns();
  t.SetOrderPrimary();
  EXPECT_EQ(Code(), "A1");
  t.Next();
  EXPECT_EQ(Code(), "A2");
  t.Prior();
  EXPECT_EQ(cursor.StatementRuns(), runs) << "nothing read again";

  t.SetOrderIndex("ByDate");
  EXPECT_EQ(Code(), "A1");
  runs = cursor.StatementRuns();
  t.Prior();
  EXPECT_EQ(Code(), "A2");
  EXPECT_GT(cursor.StatementRuns(), runs) << "the rows of another order are read";
  t.SetOrderPrimary();
  t.Next();
  EXPECT_EQ(Code(), "B1");
}

TEST_P(TableOrderingTest, FromToRangesTakeEveryCodeBeginningWithTheToKey) {
  Add({{"A1", "F"}, {"B2", "F"}, {"C3", "F"}, {"C35", "F"}, {"D1", "F"}, {"B3", "G"}, {"C1", "G"}});
  O& t = *table_;
  struct Case {
    const char* father;  // range key; null: none
    const char* from;
    const char* to;
    bool answer;
    const char* low;
    const char* high;
    CodeList records;
  };
  const Case cases[] = {
      {"F", "B", "C", true, "B2", "C35", {"B2", "C3", "C35"}},
      {"F", "E", "F", false, "E", "F", {}},
      {"F", "", "B", true, "A1", "B2", {"A1", "B2"}},
      {"F", "C3", "", false, "C3", "", {}},
      {"F", "", "", true, "", "", {"A1", "B2", "C3", "C35", "D1"}},
      {"F", "0", "ZZ", true, "A1", "D1", {"A1", "B2", "C3", "C35", "D1"}},
      {"G", "B", "C", true, "B3", "C1", {"B3", "C1"}},
      {"G", "C2", "C9", false, "C2", "C9", {}},
      {nullptr, "B", "C", true, "B2", "C35", {"B2", "B3", "C1", "C3", "C35"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.father ? c.father : "-") + " " + c.from + ".." + c.to);
    if (c.father)
      t.SetOrderIndexKey("ByFather", c.father);
    else
      t.SetOrderPrimary();
    std::string low = "?", high = "?";
    EXPECT_EQ(t.SetRangeFromTo(c.from, c.to, false, low, high), c.answer);
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
    EXPECT_EQ(Codes(), c.records);
    EXPECT_EQ(t.HasRecords(), !c.records.empty());
  }

  // Seeks stay inside the range; the range keys come back alone.
  t.SetOrderIndexKey("ByFather", "F");
  ASSERT_TRUE(t.SetRangeFromTo("B", "C", false));
  EXPECT_FALSE(t.SeekExact({"D1"}));
  EXPECT_TRUE(t.SeekNearest({"A"}));
  EXPECT_EQ(Code(), "B2");
  t.SetRangeFromToCancel();
  EXPECT_EQ(Codes(), (CodeList{"A1", "B2", "C3", "C35", "D1"}));
  ASSERT_TRUE(t.SetRangeFromTo("C", false));
  EXPECT_EQ(Codes(), (CodeList{"C3", "C35"}));
  // Both keys empty: the range keys alone.
  std::string low, high;
  EXPECT_TRUE(t.SetRangeFromTo("", "", false, low, high));
  EXPECT_EQ(Codes(), (CodeList{"A1", "B2", "C3", "C35", "D1"}));

  t.SetOrderIndex("ByDate");
  try {
    t.SetRangeFromTo("B", "C", false);
    ADD_FAILURE() << "a range on a date field";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "SetRangeFromTo [B]-[C], applied to non-TpString field [DOCDATE]");
  }
}

TEST_P(TableOrderingTest, TheMasterClassMayGiveTheEdgesOfARange) {
  Add({{"A1", "", "", 0, false, 0, "G1"},
       {"A2", "", "", 0, false, 0, "G2"},
       {"A3", "", "", 0, false, 0, "G3"},
       {"A4", "", "", 0, false, 0, "G35"}});
  O& t = *table_;
  t.SetOrderIndex("ByGroup");
  std::string low, high;
  TTstGroups::askedWithFather = false;
  EXPECT_TRUE(t.SetRangeFromTo("*", "*", true, low, high));
  EXPECT_TRUE(TTstGroups::askedWithFather);
  EXPECT_EQ(low, "G2");
  EXPECT_EQ(high, "G3");
  EXPECT_EQ(Codes(), (CodeList{"A2", "A3"}));
  // Other keys: the edges come from the data.
  EXPECT_TRUE(t.SetRangeFromTo("G3", "G3", false, low, high));
  EXPECT_EQ(high, "G35");
  EXPECT_EQ(Codes(), (CodeList{"A3", "A4"}));
}

TEST_P(TableOrderingTest, RangesBehindABooleanBase) {
  Add({{"B1", "F", "", 0, true}, {"B2", "F", "", 0, false}, {"C1", "F", "", 0, true}, {"C2", "F", "", 0, false},
       {"D1", "F", "", 0, true}});
  O& t = *table_;
  t.SetOrderIndex("ByActive");
  std::string low, high;
  EXPECT_TRUE(t.SetRangeUponBaseAndFromTo(true, "A", "C", false, low, high));
  EXPECT_EQ(low, "B1");
  EXPECT_EQ(high, "C1");
  EXPECT_EQ(Codes(), (CodeList{"B1", "C1"}));
  // The base is held, not a range key: seeks give it.
  EXPECT_EQ(t.CurrentRangeKeysCount(), 0);
  EXPECT_TRUE(t.SeekExact({TpKey::Boolean(true), "C1"}));
  EXPECT_FALSE(t.SeekExact({TpKey::Boolean(false), "B2"}));
  EXPECT_FALSE(t.SeekNearest({TpKey::Boolean(true), "D"}));
  EXPECT_TRUE(t.Eof());

  EXPECT_TRUE(t.SetRangeUponBaseAndFromTo("ByActive", false, "C", false));
  EXPECT_EQ(Codes(), (CodeList{"C2"}));
  t.SetRangeFromToCancel();
  EXPECT_EQ(t.GetRecordCount(), 5);

  t.SetOrderIndex("ByFather");
  try {
    t.SetRangeUponBaseAndFromTo(true, "B", "C", false, low, high);
    ADD_FAILURE() << "a base on a text field";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "SetRangeFromTo [-1]-[-1], applied to non-boolean field [FATHER]");
  }
}

TEST_P(TableOrderingTest, DateRanges) {
  Add({{"A1", "F", "", Day(2030, 1, 10)}, {"A2", "F", "", Day(2030, 2, 10)}, {"A3", "G", "", Day(2030, 3, 10)},
       {"A4", "F", "", 0}});
  O& t = *table_;
  t.SetOrderIndex("ByDate");
  EXPECT_TRUE(t.SetRangeFromToDate(Day(2030, 2, 1), Day(2030, 3, 10)));
  EXPECT_EQ(Codes(), (CodeList{"A2", "A3"}));
  EXPECT_TRUE(t.SetRangeFromToDate(0, Day(2030, 2, 10)));
  EXPECT_EQ(Codes(), (CodeList{"A1", "A2"}));
  EXPECT_FALSE(t.SetRangeFromToDate(Day(2031, 1, 1), 0));
  EXPECT_EQ(t.GetRecordCount(), 0);
  // Two empty dates: no date restriction, the empty date included.
  EXPECT_TRUE(t.SetRangeFromToDate(0, 0));
  EXPECT_EQ(Codes(), (CodeList{"A4", "A1", "A2", "A3"}));
  EXPECT_TRUE(t.SetRangeFromToDate(SystemMinDate(), SystemMaxDate()));
  EXPECT_EQ(t.GetRecordCount(), 4);

  // Behind range keys, the answer says whether records remain.
  t.SetOrderIndexKey("ByFatherDate", "F");
  EXPECT_TRUE(t.SetRangeFromToDate(Day(2030, 1, 1), Day(2030, 1, 31)));
  EXPECT_EQ(Codes(), (CodeList{"A1"}));
  EXPECT_FALSE(t.SetRangeFromToDate(Day(2030, 3, 1), Day(2030, 3, 31)));
  EXPECT_TRUE(t.SetRangeFromToDate(0, 0));
  EXPECT_EQ(Codes(), (CodeList{"A4", "A1", "A2"}));
  t.SetRangeFromToDate(Day(2030, 2, 1), 0);
  t.SetRangeFromToDateCancel();
  EXPECT_EQ(t.GetRecordCount(), 3);
  t.SetOrderIndexKey("ByFatherDate", "H");
  EXPECT_FALSE(t.SetRangeFromToDate(0, 0));

  t.SetOrderPrimary();
  try {
    t.SetRangeFromToDate(Day(2030, 1, 1), 0);
    ADD_FAILURE() << "a date range on a text field";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "SetRangeFromToDate, applied to non-date field [CODE]");
  }
}

TEST_P(TableOrderingTest, IndexRangesFromKeysToKeys) {
  Add({{"A1", "E"}, {"B2", "F"}, {"C3", "F"}, {"C35", "F"}, {"B3", "G"}, {"A9", "H"}});
  O& t = *table_;
  t.SetOrderIndexKey("ByFather", "F");
  t.SetOrderIndexRange("ByFather", {"F", "B"}, {"F", "C3"});
  EXPECT_EQ(t.CurrentRangeKeysCount(), 0);
  EXPECT_EQ(Codes(), (CodeList{"B2", "C3"}));
  // Seeks give every key from the first field.
  EXPECT_TRUE(t.SeekExact({"F", "C3"}));
  EXPECT_FALSE(t.SeekExact({"G", "B3"}));
  EXPECT_FALSE(t.SeekExact({"F", "C35"}));
  EXPECT_TRUE(t.SeekExact({"F"}));  // the current record has it
  EXPECT_EQ(Code(), "C3");
  EXPECT_TRUE(t.SeekNearest({"A"}));
  EXPECT_EQ(Code(), "B2");
  EXPECT_TRUE(t.SeekNearest({"F", "C"}));
  EXPECT_EQ(Code(), "C3");
  EXPECT_FALSE(t.SeekNearest({"Z"}));
  EXPECT_TRUE(t.Eof());

  const struct {
    std::vector<TpKey> from, to;
    CodeList records;
  } cases[] = {
      {{"F"}, {"G"}, {"B2", "C3", "C35", "B3"}},
      {{}, {"F"}, {"A1", "B2", "C3", "C35"}},
      {{"G"}, {}, {"B3", "A9"}},
      {{"F", "C"}, {"F"}, {"C3", "C35"}},
      {{}, {}, {"A1", "B2", "C3", "C35", "B3", "A9"}},
  };
  for (const auto& c : cases) {
    t.SetOrderIndexRange(c.from, c.to);  // on the current index
    EXPECT_EQ(t.GetADVIndexName(), "ByFather");
    EXPECT_EQ(Codes(), c.records);
  }
  t.SetOrderIndexRange("", {"B"}, {"C3"});
  EXPECT_EQ(t.GetADVIndexName(), "PRIMARY");
  EXPECT_EQ(Codes(), (CodeList{"B2", "B3", "C3"}));
  EXPECT_THROW(t.SetOrderIndexRange("ByFather", {"F", "B"}, {"G", "C"}), TpExceptionProgram);
}

TEST_P(TableOrderingTest, SeekBestMatchLandsOnTheFirstRecordOfTheLongestCommonBeginning) {
  Add({{"ABA", "", "aba"}, {"ABC", "", "abc"}, {"ACE", "", "ace"}, {"BCD", "", "bcd"}});
  O& t = *table_;
  const struct {
    const char* index;
    const char* key;
    const char* found;
  } cases[] = {
      {"PRIMARY", "ABX", "ABA"}, {"PRIMARY", "abx", "ABA"}, {"PRIMARY", "ABC", "ABC"}, {"PRIMARY", "AC", "ACE"},
      {"PRIMARY", "B", "BCD"},   {"PRIMARY", "Z", "BCD"},   {"ByName", "ABX", "ABA"},  {"ByName", "acz", "ACE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.index) + " " + c.key);
    t.SetOrderIndex(c.index);
    t.Last();
    t.SeekBestMatch(c.key);
    EXPECT_EQ(Code(), c.found);
  }
}

TEST_P(TableOrderingTest, HasRecordsAndIsLastRecord) {
  O& t = *table_;
  EXPECT_FALSE(t.HasRecords());
  EXPECT_TRUE(t.IsLastRecord());
  t.Insert();
  EXPECT_TRUE(t.HasRecords(true));
  EXPECT_TRUE(t.IsLastRecord());
  t.FldWrString(O::CODE, "VOID");
  t.Post();
  EXPECT_TRUE(t.HasRecords());
  EXPECT_FALSE(t.HasRecords(true));
  Add({{"A1"}, {"A2"}});
  EXPECT_TRUE(t.HasRecords(true));
  t.First();
  EXPECT_FALSE(t.IsLastRecord());
  EXPECT_EQ(Code(), "A1");
  t.Next();
  EXPECT_FALSE(t.IsLastRecord());
  t.Next();
  EXPECT_TRUE(t.IsLastRecord());
  EXPECT_EQ(Code(), "VOID");
  t.SetOrderPrimaryKey("A2");
  EXPECT_TRUE(t.IsLastRecord());

  // A table without any index: seeks find nothing and nothing is rebuilt.
  auto plain = TpCustomTable::Create<TTstUnindexed>(session_->system());
  plain->Insert();
  plain->FldWrString(0, "X");
  plain->Post();
  EXPECT_FALSE(plain->SeekExact({"X"}));
  EXPECT_FALSE(plain->SeekNearest({"X"}));
  EXPECT_FALSE(plain->GetMustReindexFile());
}

TEST_P(TableOrderingTest, CodesAndTextsOfTheCurrentRecord) {
  O& t = *table_;
  EXPECT_EQ(t.RecordPrimaryCodes(), "");
  Add({{"A1", "F", "first", Day(2030, 4, 5)}});
  EXPECT_EQ(t.MainCodeFieldName(), "CODE");
  EXPECT_EQ(t.RecordMainCodeField(), "A1");
  EXPECT_EQ(t.SearchMainCodeField(), "A1");
  EXPECT_EQ(t.GetMainDescriptionField(), "first");
  t.SetMainDescriptionField("renamed");
  t.Post();
  EXPECT_EQ(t.FldRdString(O::NAME), "renamed");
  EXPECT_EQ(t.CodeExtraLengthToReserve(), 0);
  EXPECT_EQ(t.CodeMinimumLength(), 0);
  std::string warning;
  EXPECT_FALSE(t.RecordHasWarning(warning));

  t.SetOrderIndexKey("ByFatherDate", "F");
  EXPECT_EQ(t.RecordCurrentIndexStrValue(), "2030-04-05");
  EXPECT_EQ(t.ReturnIndexedFieldValues(0), "F");
  EXPECT_EQ(t.ReturnIndexedFieldValues(2), "A1");
  EXPECT_THROW(t.ReturnIndexedFieldValues(3), TpExceptionProgram);
  t.SetOrderPrimaryKey("A1");
  try {
    t.RecordCurrentIndexStrValue();
    ADD_FAILURE() << "no index field after the range keys";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "calling RecordCurrentIndexStrValue with wrong CurrentRangeKeysCount");
  }

  auto dated = TpCustomTable::Create<TTstDated>(session_->system());
  const struct {
    TpDate day;
    const char* codes;
  } cases[] = {{0, "X.<void>"}, {Day(2030, 3, 5), "X.2030-03-05"}};
  for (const auto& c : cases) {
    dated->Insert();
    dated->FldWrString(0, "X");
    dated->FldWrDate(1, c.day);
    dated->Post();
    EXPECT_EQ(dated->RecordPrimaryCodes(), c.codes);
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(TableOrderingTest);

}  // namespace
}  // namespace kelm::test
