// Certification: each field kind checked and repaired against its
// declaration, each relation rule with and without the run's switches, the
// walk of a run over records that are deleted or move, and the reports with
// statuses that only rise.
#include <gtest/gtest.h>

#include <set>

#include "data/certification.h"
#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/table_cursor.h"
#include "data/serial_id.h"
#include "data/engine/statement.h"
#include "data/table_register.h"
#include "foundation/amount.h"
#include "foundation/date_text.h"
#include "foundation/system_clock.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

class CertServices : public TestServices {
 public:
  TCertifySwitches switches;
  std::vector<TCertifyFinding> findings;

  std::string dataRoot;
  std::string DataRoot() const override { return dataRoot; }
  TCertifySwitches CertifySwitches() const override { return switches; }
  void ReportCertification(const TCertifyFinding& finding) override { findings.push_back(finding); }

  const TCertifyFinding* Find(std::string_view message) const {
    for (const auto& f : findings)
      if (f.Message == message) return &f;
    return nullptr;
  }
};

class TTstCertMaster : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstCertMaster, TpGlobalTable)

 protected:
  TTstCertMaster() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "CertMas";
    props.ObjNameSingular = "master";
    props.ObjNamePlural = "masters";
    props.Persistence = TblPrsCustom;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == 0) DefFldString("CODE", 8);
    if (fieldNo == 1) DefFldString("NAME", 30, {frMainDescription});
    if (fieldNo == 2)
      DefFldString("ORIGIN", 10, {}, [](TpCustomTable& t, int no, TpFieldValueScope scope) {
        t.FldWrString(no, scope == fvsAppendCertify ? "certify" : "regular");
      });
  }
};

// A tree of codes: a record says whether it has children.
class TTstCertTree : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstCertTree, TpGlobalTable)

 public:
  enum : int { CODE, NAME, KIDS };

 protected:
  TTstCertTree() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "CertTree";
    props.Persistence = TblPrsCustom;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == NAME) DefFldString("NAME", 30, {frMainDescription});
    if (fieldNo == KIDS) DefFldBoolean("KIDS");
  }
  TTreeType TreeType() const override { return TreeTypeChart; }
  bool TreeRecordHasChildren() override { return FldRdBoolean(KIDS); }
};

// Every kind of field, and one related to the master by the rule the test chooses.
class TTstCert : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstCert, TpGlobalTable)

 public:
  enum : int { CODE, NAME, AMT, STRICT, RANGED, QTY, FLAG, KIND, SERIAL, DOCDATE, DUE, STARTAT, STAMP, NOTES, REL };
  using TpCustomTable::Cursor;
  static inline TOnRelationFailed onFailed = rfReportFailure;
  static inline TRelationOptions relationOptions;
  static inline const TpTableClass* masterClass = nullptr;  // none: TTstCertMaster
  static inline bool allowEmptySlave = false;
  static inline bool asTree = false;  // FLAG then says the record has children
  static inline bool qtyReportedOnly = false;
  static TpDate Day(int d, int m, int y) { return DateRec2Date({static_cast<uint16_t>(d), static_cast<TpMonth>(m - 1 + mJanuary), static_cast<uint16_t>(y), 1, dwMonday}); }

 protected:
  TTstCert() = default;
  bool AllowEmptySlaveInCertainConditions() override { return allowEmptySlave; }
  bool CertifyIntegerRangeReportOnly(int fieldNo) const override { return qtyReportedOnly && fieldNo == QTY; }
  TTreeType TreeType() const override { return asTree ? TreeTypeChart : TreeTypeNone; }
  bool TreeRecordHasChildren() override { return asTree && FldRdBoolean(FLAG); }
  bool IsTreeFather() override { return TreeRecordHasChildren(); }
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Certs";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    switch (fieldNo) {
      case CODE: DefFldString("CODE", 8); break;
      case NAME: DefFldString("NAME", 40, {frMainDescription}); break;
      case AMT: DefFldAmount("AMT", 2, fariPosZero); break;
      case STRICT: DefFldAmount("STRICT", 2, fariPosStrict); break;
      case RANGED: DefFldAmount("RANGED", 2, true, TAmount::FromRaw(100000), true, TAmount::FromRaw(1000000)); break;
      case QTY: DefFldInt16("QTY", 0, 100); break;
      case FLAG: DefFldBoolean("FLAG"); break;
      case KIND:
        DefFldOptionTag("KIND", "ABC", {"alpha", "beta", "gamma"}, {}, {},
                        [](TpCustomTable&, std::vector<bool>& enabled) { enabled[2] = false; });
        break;
      case SERIAL: DefFldSerialID("SERIAL"); break;
      case DOCDATE: DefFldDate("DOCDATE", false, 0, 0); break;
      case DUE: DefFldDate("DUE", true, Day(1, 1, 2024), Day(31, 12, 2024)); break;
      case STARTAT: DefFldTime("STARTAT", ttTimeClock); break;
      case STAMP: DefFldTimeStamp("STAMP"); break;
      case NOTES: DefFldMemo("NOTES"); break;
      case REL:
        DefFldStrRelated("REL", masterClass ? *masterClass : TTstCertMaster::StaticClass(), {}, relationOptions,
                         onFailed);
        break;
      default: break;
    }
  }
};

// A table whose check of one field fails.
class TTstCertBroken : public TTstCert {
  KELM_TABLE_CLASS(TTstCertBroken, TTstCert)

 protected:
  TTstCertBroken() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "CertBrok";
  }
  bool CertifyField(int fieldNo, TpFieldRegister& fieldReg) override {
    if (fieldNo == QTY) throw TpExceptionRuntime("broken");
    return inherited::CertifyField(fieldNo, fieldReg);
  }
};

// Dates and serial IDs that must be unique.
class TTstCertUnique : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstCertUnique, TpGlobalTable)

 public:
  enum : int { CODE, DAY, SER };
  using TpCustomTable::Cursor;

 protected:
  TTstCertUnique() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "CertUniq";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == DAY) DefFldDate("ONDAY", false, 0, 0);
    if (fieldNo == SER) DefFldSerialID("SER");
  }
  void DefineIndexes() override {
    inherited::DefineIndexes();
    DefineIndexSecondary("ONDAY", "ONDAY", {ixUnique});
    DefineIndexSecondary("SER", "SER", {ixUnique});
  }
};

class CertificationTest : public TableFrameworkTest {
 protected:
  std::unique_ptr<TestSession> Session() {
    auto session = NewSession({&TTstCertMaster::StaticClass(), &TTstCertTree::StaticClass(),
                               &TTstCert::StaticClass(), &TTstCertUnique::StaticClass(),
                               &TTstCertBroken::StaticClass()});
    session->system().SetServices(services_);
    return session;
  }

  // Writes a stored value past the framework's writers, as damage would.
  static void Plant(TpCustomTable& table, std::string_view field, const db::DbValue& value, std::string_view code) {
    auto s = table.System().Connection().Prepare("UPDATE " + table.SQLTableName() + " SET " +
                                                 db::QuoteIdentifier(field) + " = ? WHERE " +
                                                 db::QuoteIdentifier("CODE") + " = ?");
    s->Bind(1, value);
    s->BindText(2, code);
    s->Execute();
    table.Refresh();
  }

  static void Empty(TpCustomTable& table) {
    table.System().Connection().Prepare("DELETE FROM " + table.SQLTableName())->Execute();
    table.Refresh();
  }

  static void AddRecord(TpCustomTable& table, std::string_view code, std::string_view rel = "") {
    table.Insert();
    table.FldWrString(TTstCert::CODE, code);
    table.FldWrString(TTstCert::NAME, "Name");
    table.FldWrAmount(TTstCert::STRICT, TAmount::FromRaw(10000));
    table.FldWrAmount(TTstCert::RANGED, TAmount::FromRaw(500000));
    table.FldWrDate(TTstCert::DOCDATE, SystemDate());
    table.FldWrTimeStamp(TTstCert::STAMP, SystemDateTime() - 1);
    table.FldWrString(TTstCert::REL, rel);
    table.Post();
  }

  static void AddMaster(TpCustomTable& master, std::string_view code) {
    master.Insert();
    master.FldWrString(0, code);
    master.FldWrString(1, "Master");
    master.Post();
  }

  // What the maintenance tool does for one table; gives the codes certified in their order.
  std::vector<std::string> Run(TpCustomTable& table) {
    std::vector<std::string> visited;
    table.SetCertifyStage(csBeforeRecords);
    table.BeforeCertifyTable();
    table.First();
    if (table.HasRecord()) {
      table.SetCertifyStage(csWithinRecords);
      while (table.HasRecord()) {
        visited.push_back(table.RecordMainCodeField());
        table.BeforeCertifyRecord();
        bool onward = true;
        try {
          onward = table.CertifyRecord();
        } catch (const std::exception& e) {
          table.CertifyError("%s, while certifying record", {e.what()}, csCritical);
        }
        if (onward) {
          table.AfterCertifyRecord();
          table.Next();
        }
        // A deleted last record leaves the table on the one before it, at the end.
        if (table.Eof()) break;
      }
    }
    table.SetCertifyStage(csAfterRecords);
    table.AfterCertifyTable();
    table.SetCertifyStage(csNotCertified);
    return visited;
  }

  std::string Findings() const {
    std::string out;
    for (const auto& f : services_.findings) out += "  [" + std::to_string(f.Status) + "] " + f.Message + "\n";
    return out;
  }

  CertServices services_;
};

TEST_P(CertificationTest, EachFieldKindIsCheckedAndRepaired) {
  struct Case {
    const char* field;
    db::DbValue planted;
    std::string message;
    TCertifyStatus status;
    db::DbValue after;  // null: as planted
  };
  const int64_t today = DateSerial(SystemDate());
  const int64_t june2025 = DateSerial(TTstCert::Day(1, 6, 2025));
  const std::vector<Case> cases = {
      {"CODE", "ab-1", "lower-case characters in primary-index field CODE: ab-1", csCorrected, "AB-1"},
      {"CODE", "A B", "primary-index field CODE contained undesired characters", csCritical, {}},
      {"CODE", "A--B", "double dash characters in primary-index field CODE", csCritical, {}},
      {"CODE", "-AB", "first character in primary-index field CODE should be alpha-numeric while it is -", csCritical, {}},
      {"NAME", "\x82t\x82 \xe8t\xe9", "TpString-field NAME contained DOS accented chars, converted to Windows",
       csCorrected, "\xc3\xa9t\xc3\xa9 \xe8t\xe9"},
      {"NAME", std::string("a\0b", 3), "TpString-field NAME contained DOS accented chars, converted to Windows",
       csCorrected, "a b"},
      {"NAME", "  Name", "field [NAME] has leading spaces", csCorrected, "Name"},
      {"NAME", "", "field [NAME] must not be left blank", csError, {}},
      {"AMT", int64_t{-50000}, "TAmount field AMT, value -5.00 is negative, corrected as 0.00", csCorrected, int64_t{0}},
      {"STRICT", int64_t{0}, "TAmount field STRICT, value 0.00 is negative or zero", csError, {}},
      {"RANGED", int64_t{50000}, "TAmount field RANGED, value 5.00 is below minimum, corrected as 10.00", csCorrected,
       int64_t{100000}},
      {"RANGED", int64_t{1500000}, "TAmount field RANGED, value 150.00 is above maximum, corrected as 100.00",
       csCorrected, int64_t{1000000}},
      {"QTY", int64_t{150}, "Integer-field QTY, value 150 out-of-range [0..100]", csCorrected, int64_t{100}},
      {"KIND", "Z", "option-tag field KIND char [Z] is out-of-range, set to enabled default [A]", csCorrected, "A"},
      {"KIND", "C", "option-tag field KIND char [C] is disabled, set to enabled default [A]", csCorrected, "A"},
      {"SERIAL", "xyz", "field SERIAL, invalid SerialID [xyz], replaced with [00000000]", csCorrected, "00000000"},
      {"DOCDATE", int64_t{0},
       "date-field DOCDATE: void-date, while void not allowed, set to " + Date2Pack(SystemDate()), csCorrected, today},
      {"DUE", int64_t{300000}, "date-field DUE: corrupted date, set to void-date", csCorrected, int64_t{0}},
      {"DUE", june2025,
       "date-field DUE: " + Date2Pack(TTstCert::Day(1, 6, 2025)) + " exceeds maximum " +
           Date2Pack(TTstCert::Day(31, 12, 2024)),
       csError, {}},
      {"STARTAT", int64_t{127000}, "field-time STARTAT: Minutes part 70 out-of-range", csCorrected, int64_t{120000}},
      {"STARTAT", int64_t{120075}, "field-time STARTAT: Seconds part 75 out-of-range", csCorrected, int64_t{120000}},
      {"STARTAT", int64_t{-5}, "field-time STARTAT: encoded TpTime, negative (-5)", csError, {}},
      {"STAMP", int64_t{0}, "field-timestamp STAMP: empty, set as Now", csCorrected, {}},
      {"STAMP", int64_t{86400000} * (today + 400), "field-timestamp STAMP: future, set as Now", csCorrected, {}},
  };
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCert>(session->system());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A server in UTF-8 refuses the damaged bytes themselves.
    if (GetParam() == db::EngineKind::PostgreSQL && c.field == std::string("NAME") &&
        c.message.starts_with("TpString"))
      continue;
    Empty(*table);
    AddRecord(*table, "R1");
    Plant(*table, c.field, c.planted, "R1");
    services_.findings.clear();
    Run(*table);
    const TCertifyFinding* f = services_.Find(c.message);
    ASSERT_NE(f, nullptr) << Findings();
    EXPECT_EQ(f->Status, c.status);
    EXPECT_TRUE(f->WithRecord);
    EXPECT_GE(table->GetTableCertifyStatus(), c.status);
    table->First();
    ASSERT_TRUE(table->HasRecord());
    const int fieldNo = table->FieldPropsIndex(c.field);
    const db::DbValue& stored = table->Cursor().Field(fieldNo);
    if (std::string(c.field) == "STAMP") {
      const int64_t ms = std::get<int64_t>(stored);
      EXPECT_GT(ms, 0);
      EXPECT_LE(ms, int64_t{86400000} * (today + 1));
    } else {
      EXPECT_EQ(stored, db::IsNull(c.after) ? c.planted : c.after);
    }
  }

  // A clean record gives no finding at all.
  Empty(*table);
  AddRecord(*table, "R1");
  services_.findings.clear();
  Run(*table);
  EXPECT_TRUE(services_.findings.empty()) << Findings();
  EXPECT_EQ(table->GetTableCertifyStatus(), csOk);
}

TEST_P(CertificationTest, AnIntegerTheTableOnlyReportsKeepsItsValue) {
  TTstCert::qtyReportedOnly = true;
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCert>(session->system());
  AddRecord(*table, "R1");
  Plant(*table, "QTY", int64_t{150}, "R1");
  Run(*table);
  TTstCert::qtyReportedOnly = false;
  const TCertifyFinding* f = services_.Find("Integer-field QTY, value 150 out-of-range [0..100]");
  ASSERT_NE(f, nullptr) << Findings();
  EXPECT_EQ(f->Status, csError);
  ASSERT_TRUE(table->SeekExact({"R1"}));
  EXPECT_EQ(table->FldRdInteger(TTstCert::QTY), 150);
}

TEST_P(CertificationTest, LowerCaseCodeStaysWhenTheCapitalCodeExists) {
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCert>(session->system());
  AddRecord(*table, "AB-1");
  AddRecord(*table, "XX");
  Plant(*table, "CODE", "ab-1", "XX");
  Run(*table);
  const TCertifyFinding* f = services_.Find(
      "could not correct an existing lowercase CODE <ab-1> because the same code exists already in capital letters");
  ASSERT_NE(f, nullptr) << Findings();
  EXPECT_EQ(f->Status, csError);
  EXPECT_TRUE(table->SeekExact({"ab-1"}) || CountRows(table->SQLTableName()) == 2);
  EXPECT_EQ(CountRows(table->SQLTableName()), 2);
}

TEST_P(CertificationTest, AnUpperCasedKeyDoesNotMakeTheWalkSkipRecords) {
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCert>(session->system());
  for (const char* code : {"AA", "XX", "MM", "ZZ"}) AddRecord(*table, code);
  Plant(*table, "CODE", "ab", "XX");
  Plant(*table, "QTY", int64_t{500}, "ZZ");
  const auto visited = Run(*table);
  const std::set<std::string> seen(visited.begin(), visited.end());
  EXPECT_TRUE(seen.count("AA") && seen.count("MM") && seen.count("ZZ")) << ::testing::PrintToString(visited);
  EXPECT_NE(services_.Find("Integer-field QTY, value 500 out-of-range [0..100]"), nullptr) << Findings();
  EXPECT_TRUE(table->SeekExact({"AB"}));
}

TEST_P(CertificationTest, EmptyDateTriesTheNextDaysAgainstAUniqueIndex) {
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCertUnique>(session->system());
  const TpDate today = SystemDate();
  auto add = [&](std::string code, TpDate day, std::string serial) {
    table->Insert();
    table->FldWrString(TTstCertUnique::CODE, code);
    table->FldWrDate(TTstCertUnique::DAY, day);
    table->FldWrSerialID(TTstCertUnique::SER, serial);
    table->Post();
  };
  add("A", today, "00000001");
  add("B", today + 1, "00000002");
  add("C", today + 5, "00000003");
  Plant(*table, "ONDAY", int64_t{0}, "C");
  Run(*table);
  EXPECT_NE(services_.Find(Format("auto-correct with [%s] yields KEY-VIOLATION, trying with [%s]",
                                  {Date2SysPack(today), Date2SysPack(today + 1)})),
            nullptr)
      << Findings();
  EXPECT_NE(services_.Find(Format("auto-correct with [%s] yields KEY-VIOLATION, trying with [%s]",
                                  {Date2SysPack(today + 1), Date2SysPack(today + 2)})),
            nullptr);
  EXPECT_NE(services_.Find(Format("auto-correct with [%s] yields KEY-VIOLATION", {Date2SysPack(today + 1)})), nullptr);
  ASSERT_TRUE(table->SeekExact({"C"}));
  EXPECT_EQ(table->FldRdDate(TTstCertUnique::DAY), today + 2);

  // Twenty days taken: the date cannot be repaired and stays as it was.
  Empty(*table);
  services_.findings.clear();
  for (int i = 0; i < 20; ++i) add("D" + std::to_string(i), today + i, Format("%.8d", {i + 1}));
  add("E", today + 30, "00000099");
  Plant(*table, "ONDAY", int64_t{0}, "E");
  Run(*table);
  const TCertifyFinding* f = services_.Find(
      Format("auto-correct with [%s] yields KEY-VIOLATION, date cannot be repaired", {Date2SysPack(today + 19)}));
  ASSERT_NE(f, nullptr) << Findings();
  EXPECT_EQ(f->Status, csError);
  ASSERT_TRUE(table->SeekExact({"E"}));
  EXPECT_EQ(table->Cursor().Field(TTstCertUnique::DAY), db::DbValue(int64_t{0}));
}

TEST_P(CertificationTest, InvalidSerialIDCollidingWithAKeyTriesTheNext) {
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCertUnique>(session->system());
  const TpDate today = SystemDate();
  for (int i = 0; i < 2; ++i) {
    table->Insert();
    table->FldWrString(TTstCertUnique::CODE, "S" + std::to_string(i));
    table->FldWrDate(TTstCertUnique::DAY, today + i);
    table->FldWrSerialID(TTstCertUnique::SER, i == 0 ? "00000000" : "00000005");
    table->Post();
  }
  Plant(*table, "SER", "bad!", "S1");
  Run(*table);
  EXPECT_NE(services_.Find("auto-correct with [00000000] yields KEY-VIOLATION, trying next SerialID"), nullptr)
      << Findings();
  const std::string next = NextSerialID("00000000", 1, true).str();
  EXPECT_NE(services_.Find("field SER, invalid SerialID [bad!], replaced with [" + next + "]"), nullptr) << Findings();
  ASSERT_TRUE(table->SeekExact({"S1"}));
  EXPECT_EQ(table->FldRdSerialID(TTstCertUnique::SER), next);
}

TEST_P(CertificationTest, RelationRules) {
  struct Case {
    TOnRelationFailed onFailed;
    TRelationOptions options;
    TCertifySwitches switches;
    bool masterHasRecords;
    const char* value;
    const char* message;  // empty: no finding
    TCertifyStatus status;
    const char* after;    // null: record deleted
    TRelationStatus relationStatus;
    bool allowEmptySlave = false;
  };
  TCertifySwitches none, create, clear, del, setDefault;
  create.AutoCreateMissing = true;
  clear.AutoClearMissing = true;
  del.AutoDeleteMissing = true;
  setDefault.AutoSetToDefaultMissing = true;
  const std::vector<Case> cases = {
      // A code that names no master record.
      {rfReportFailure, {}, none, true, "ZZ", "REL=[ZZ] related to CertMas.CODE, relation failed", csCritical, "ZZ",
       rsFailed},
      {rfAllowFailure, {}, none, true, "ZZ", "", csOk, "ZZ", rsOk},
      {rfAutoAssignMaster, {}, create, true, "ZZ", "REL=[ZZ] related to CertMas.CODE, relation failed: master auto-created",
       csCorrected, "ZZ", rsOk},
      {rfAutoAssignMaster, {}, none, true, "ZZ", "REL=[ZZ] related to CertMas.CODE, relation failed", csCritical, "ZZ",
       rsFailed},
      {rfClearField, {}, none, true, "ZZ", "REL=[ZZ] related to CertMas.CODE, relation failed", csCritical, "ZZ",
       rsFailed},
      {rfClearField, {}, clear, true, "ZZ", "REL=[ZZ] related to CertMas.CODE, relation failed: field cleared",
       csCorrected, "", rsEmpty},
      {rfDeleteRecord, {}, del, true, "ZZ", "REL=[ZZ] related to CertMas.CODE, relation failed: RECORD DELETED",
       csCorrected, nullptr, rsOk},
      {rfDeleteRecord, {}, none, true, "ZZ", "REL=[ZZ] related to CertMas.CODE, relation failed", csCritical, "ZZ",
       rsFailed},
      // Lower case in a related code, and a code found.
      {rfReportFailure, {}, none, true, "m1", "lower-case characters in field dynamically related to a primary-index REL: m1",
       csCorrected, "M1", rsOk},
      {rfAllowFailure, {}, none, true, "m1", "", csOk, "m1", rsOk},
      {rfReportFailure, {}, none, true, "M1", "", csOk, "M1", rsOk},
      // An empty related field.
      {rfReportFailure, {}, none, false, "", "", csOk, "", rsOk},
      {rfReportFailure, {}, none, true, "", "REL is empty (must relate to CertMas.CODE)", csCritical, "", rsFailed},
      {rfReportFailure, {roAllowEmptySlave}, none, true, "", "", csOk, "", rsOk},
      {rfReportFailure, {}, none, true, "", "", csOk, "", rsOk, true},
      {rfAllowFailure, {}, none, true, "", "", csOk, "", rsOk},
      {rfClearField, {}, none, true, "", "", csOk, "", rsOk},
      {rfAutoAssignMaster, {}, setDefault, true, "",
       "REL is empty (must relate to CertMas.CODE): assigned default-value [M1])", csCorrected, "M1", rsOk},
      {rfAutoAssignMaster, {}, none, true, "", "REL is empty (must relate to CertMas.CODE)", csCritical, "", rsFailed},
      {rfDeleteRecord, {}, del, true, "", "REL is empty (must relate to CertMas.CODE), field empty: RECORD DELETED",
       csCorrected, nullptr, rsOk},
      {rfDeleteRecord, {}, none, true, "", "REL is empty (must relate to CertMas.CODE)", csCritical, "", rsFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("rule ") + std::to_string(c.onFailed) + ", value [" + c.value + "]");
    TTstCert::onFailed = c.onFailed;
    TTstCert::relationOptions = c.options;
    TTstCert::allowEmptySlave = c.allowEmptySlave;
    services_.switches = c.switches;
    services_.findings.clear();
    auto session = Session();
    auto master = TpCustomTable::Create<TTstCertMaster>(session->system());
    auto table = TpCustomTable::Create<TTstCert>(session->system());
    Empty(*master);
    Empty(*table);
    if (c.masterHasRecords) AddMaster(*master, "M1");
    AddRecord(*table, "R1");
    Plant(*table, "REL", std::string(c.value), "R1");
    Run(*table);
    TpFieldRegister& reg = *table->TableRegister()->FindFieldRegister("REL");
    if (*c.message) {
      const TCertifyFinding* f = services_.Find(c.message);
      ASSERT_NE(f, nullptr) << Findings();
      EXPECT_EQ(f->Status, c.status);
    } else {
      EXPECT_TRUE(services_.findings.empty()) << Findings();
    }
    EXPECT_EQ(reg.FRelationStatus(), c.relationStatus);
    if (!c.after) {
      EXPECT_EQ(CountRows(table->SQLTableName()), 0);
    } else {
      ASSERT_TRUE(table->SeekExact({"R1"}));
      EXPECT_EQ(table->FldRdString(TTstCert::REL), c.after);
    }
    if (c.onFailed == rfAutoAssignMaster && c.switches.AutoCreateMissing) {
      ASSERT_TRUE(master->SeekExact({"ZZ"}));
      EXPECT_EQ(master->FldRdString(1), "< auto-created by KELM >");
      EXPECT_EQ(master->FldRdString(2), "certify");
    }
  }
  TTstCert::onFailed = rfReportFailure;
  TTstCert::relationOptions = {};
  TTstCert::allowEmptySlave = false;
}

TEST_P(CertificationTest, AMasterThatIsATreeFatherFollowsTheFatherRules) {
  struct Case {
    TOnRelationFailed onFailed;
    TRelationOptions options;
    TCertifySwitches switches;
    const char* message;  // empty: no finding
    TCertifyStatus status;
    const char* after;    // null: record deleted
    TRelationStatus relationStatus;
  };
  TCertifySwitches none, strongCreate, strongClear, clearOnly, del;
  strongCreate.AutoCreateMissing = strongCreate.ExtraStrong = true;
  strongClear.AutoClearMissing = strongClear.ExtraStrong = true;
  clearOnly.AutoClearMissing = true;
  del.AutoDeleteMissing = true;
  const std::vector<Case> cases = {
      {rfReportFailure, {}, none, "REL=[F] related to CertTree.CODE, master-target is a father-item", csCritical, "F",
       rsFailed},
      {rfAllowFailure, {}, none, "REL=[F] related to CertTree.CODE, master-target is a father-item", csCritical, "F",
       rsFailed},
      {rfReportFailure, {roAllowTreeFatherMaster}, none, "", csOk, "F", rsOk},
      {rfAutoAssignMaster, {}, strongCreate,
       "REL=[F] related to CertTree.CODE, master-target is a father: replaced with 1st child [F2]", csCorrected, "F2",
       rsOk},
      {rfAutoAssignMaster, {}, none, "", csOk, "F", rsOk},
      {rfClearField, {}, strongClear, "REL=[F] related to CertTree.CODE, master-target is a father-item: field cleared",
       csCorrected, "", rsEmpty},
      {rfClearField, {}, clearOnly, "REL=[F] related to CertTree.CODE, master-target is a father-item", csCritical, "F",
       rsFailed},
      {rfDeleteRecord, {}, del, "REL=[F] related to CertTree.CODE, master-target is a father: RECORD DELETED",
       csCorrected, nullptr, rsOk},
  };
  TTstCert::masterClass = &TTstCertTree::StaticClass();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("rule ") + std::to_string(c.onFailed));
    TTstCert::onFailed = c.onFailed;
    TTstCert::relationOptions = c.options;
    services_.switches = c.switches;
    services_.findings.clear();
    auto session = Session();
    auto tree = TpCustomTable::Create<TTstCertTree>(session->system());
    auto table = TpCustomTable::Create<TTstCert>(session->system());
    Empty(*tree);
    Empty(*table);
    // F has children; F1 too; F2 is the first without.
    for (const auto& [code, kids] : {std::pair{"F", true}, {"F1", true}, {"F2", false}, {"G", false}}) {
      tree->Insert();
      tree->FldWrString(TTstCertTree::CODE, code);
      tree->FldWrString(TTstCertTree::NAME, "Node");
      tree->FldWrBoolean(TTstCertTree::KIDS, kids);
      tree->Post();
    }
    AddRecord(*table, "R1", "F");
    Run(*table);
    if (*c.message) {
      const TCertifyFinding* f = services_.Find(c.message);
      ASSERT_NE(f, nullptr) << Findings();
      EXPECT_EQ(f->Status, c.status);
    } else {
      EXPECT_TRUE(services_.findings.empty()) << Findings();
    }
    EXPECT_EQ(table->TableRegister()->FindFieldRegister("REL")->FRelationStatus(), c.relationStatus);
    if (!c.after) {
      EXPECT_EQ(CountRows(table->SQLTableName()), 0);
    } else {
      ASSERT_TRUE(table->SeekExact({"R1"}));
      EXPECT_EQ(table->FldRdString(TTstCert::REL), c.after);
    }
  }
  TTstCert::masterClass = nullptr;
  TTstCert::onFailed = rfReportFailure;
  TTstCert::relationOptions = {};
}

TEST_P(CertificationTest, ARecordThatIsATreeFatherTakesItsRelationFromItsFirstChild) {
  TTstCert::asTree = true;
  struct Restore {
    ~Restore() { TTstCert::asTree = false, TTstCert::relationOptions = {}; }
  } restore;
  for (const bool allowInFather : {false, true}) {
    SCOPED_TRACE(allowInFather ? "empty allowed in fathers" : "empty not allowed");
    TTstCert::relationOptions = allowInFather ? TRelationOptions{roAllowEmptySlaveInTreeFather} : TRelationOptions{};
    services_.findings.clear();
    auto session = Session();
    auto master = TpCustomTable::Create<TTstCertMaster>(session->system());
    auto table = TpCustomTable::Create<TTstCert>(session->system());
    Empty(*master);
    Empty(*table);
    AddMaster(*master, "M1");
    // P has children: its first childless record at or after it is P2.
    AddRecord(*table, "P", "");
    AddRecord(*table, "P1", "");
    AddRecord(*table, "P2", "M1");
    AddRecord(*table, "Q", "ZZ");
    for (const char* father : {"P", "P1", "Q"}) Plant(*table, "FLAG", int64_t{1}, father);
    Run(*table);
    ASSERT_TRUE(table->SeekExact({"P"}));
    if (allowInFather) {
      EXPECT_EQ(table->FldRdString(TTstCert::REL), "");
    } else {
      EXPECT_EQ(table->FldRdString(TTstCert::REL), "M1");
      EXPECT_NE(services_.Find("REL is empty (must relate to CertMas.CODE): as a father, filled with [M1] picked from "
                               "its first child"),
                nullptr)
          << Findings();
    }
    // A father whose code names no master is cleared without a report.
    ASSERT_TRUE(table->SeekExact({"Q"}));
    EXPECT_EQ(table->FldRdString(TTstCert::REL), "");
    EXPECT_EQ(services_.Find("REL=[ZZ] related to CertMas.CODE, relation failed"), nullptr) << Findings();
  }
}

TEST_P(CertificationTest, ADeletedRecordDoesNotMakeTheWalkSkipTheNext) {
  TTstCert::onFailed = rfDeleteRecord;
  services_.switches.AutoDeleteMissing = true;
  auto session = Session();
  auto master = TpCustomTable::Create<TTstCertMaster>(session->system());
  auto table = TpCustomTable::Create<TTstCert>(session->system());
  AddMaster(*master, "M1");
  AddRecord(*table, "A1", "ZZ");
  AddRecord(*table, "A2", "M1");
  AddRecord(*table, "A3", "YY");
  Plant(*table, "QTY", int64_t{101}, "A2");
  const auto visited = Run(*table);
  TTstCert::onFailed = rfReportFailure;
  EXPECT_EQ(visited, (std::vector<std::string>{"A1", "A2", "A3"}));
  EXPECT_NE(services_.Find("Integer-field QTY, value 101 out-of-range [0..100]"), nullptr) << Findings();
  EXPECT_EQ(CountRows(table->SQLTableName()), 1);
  EXPECT_EQ(table->GetTableCertifyStatus(), csCorrected);
}

TEST_P(CertificationTest, AFailingFieldIsReportedAndTheOthersAreStillChecked) {
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCertBroken>(session->system());
  AddRecord(*table, "R1");
  Plant(*table, "KIND", "Z", "R1");
  Run(*table);
  const TCertifyFinding* f = services_.Find("broken, while certifying field [QTY]");
  ASSERT_NE(f, nullptr) << Findings();
  EXPECT_EQ(f->Status, csCritical);
  EXPECT_NE(services_.Find("option-tag field KIND char [Z] is out-of-range, set to enabled default [A]"), nullptr);
  EXPECT_EQ(table->GetTableCertifyStatus(), csCritical);
}

TEST_P(CertificationTest, PicturePathsInTheCompanyFolderBecomeRelativeToIt) {
  TestCompany& company = AddCompany("CO1", 1, {});
  auto session = NewSession({&TTstCertMaster::StaticClass()}, {&company});
  session->system().SetServices(services_);
  services_.dataRoot = company.Folder().parent_path().string() + "/";
  auto table = TpCustomTable::Create<TTstCertMaster>(session->system());
  std::string modified = "unchanged";
  EXPECT_TRUE(table->PictureIsInCompanyFolderAndImageLinkAdjusted("@@co1/pics/a.jpg", modified));
  EXPECT_EQ(modified, ">>/PICS/A.JPG");
  const TCertifyFinding* f = services_.Find("Kelm2 company path root in masters image path is replaced by \">>\"");
  ASSERT_NE(f, nullptr) << Findings();
  EXPECT_EQ(f->Status, csCorrected);

  services_.findings.clear();
  modified = "unchanged";
  for (const char* path : {"@@CO2/pics/a.jpg", "@@co10/a.jpg", "/elsewhere/a.jpg", "co1/pics/a.jpg"})
    EXPECT_FALSE(table->PictureIsInCompanyFolderAndImageLinkAdjusted(path, modified)) << path;
  EXPECT_EQ(modified, "unchanged");
  EXPECT_TRUE(services_.findings.empty());
}

TEST_P(CertificationTest, WarningsRaiseTheStatusEvenWhenNotReported) {
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCert>(session->system());
  table->Close();
  session->system().Connection().ExecuteScript("ALTER TABLE " + table->SQLTableName() + " ADD COLUMN " +
                                               db::QuoteIdentifier("EXTRA") + " INTEGER");
  Run(*table);
  EXPECT_TRUE(services_.findings.empty()) << Findings();
  EXPECT_EQ(table->GetTableCertifyStatus(), csWarning);

  services_.switches.ReportWarnings = true;
  Run(*table);
  const TCertifyFinding* f = services_.Find("Table has extra field extra, unknown to KELM");
  ASSERT_NE(f, nullptr) << Findings();
  EXPECT_EQ(f->Status, csWarning);
  EXPECT_FALSE(f->WithRecord);
}

TEST_P(CertificationTest, StatusesOnlyRiseAndFormatFaultsAreLogged) {
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCert>(session->system());
  table->SetCertifyStage(csBeforeRecords);
  table->BeforeCertifyTable();
  table->BeforeCertifyRecord();
  table->CertifyError("bad", csCritical);
  table->CertifyError("fixed", csCorrected);
  EXPECT_EQ(table->RecordCertifyStatus(), csCritical);
  table->BeforeCertifyRecord();
  EXPECT_EQ(table->RecordCertifyStatus(), csOk);
  EXPECT_EQ(table->GetTableCertifyStatus(), csCritical);
  EXPECT_EQ(table->SetCertifyStage(csNotCertified), csBeforeRecords);

  table->CertifyError("code %s", {"50%s"}, csInfo);
  EXPECT_TRUE(TestServices::Has(services_.programErrors, "CertifyError 'code %s': missing arguments"));
  EXPECT_NE(services_.Find("code 50%s"), nullptr);
  table->CertifyError("a %s and %d", {"x"}, csInfo);
  EXPECT_TRUE(TestServices::Has(services_.programErrors, "CertifyError 'a %s and %d': error while Format params"))
      << ::testing::PrintToString(services_.programErrors);
  EXPECT_NE(services_.Find("a %s and %d"), nullptr);
}

KELM_INSTANTIATE_ENGINE_TESTS(CertificationTest);

}  // namespace
}  // namespace kelm::test
