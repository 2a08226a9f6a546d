// The branch and back-office forms of a table's records, on both engines:
// the layout of every kind of field (golden files), values that hold markup
// coming back unchanged without forging a record, the odometer, and the
// stamps after an export.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "data/export_text_escaping.h"
#include "foundation/amount.h"
#include "foundation/civil_calendar.h"
#include "foundation/codepage.h"
#include "golden_files.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

// Every kind of field the forms write, each with its export roles.
class TTstExportRows : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstExportRows, TpGlobalTable)

 public:
  enum : int { CODE, NAME, AMOUNT, QTY, ENABLED, KIND, DOCDATE, STAMP, STARTAT, SERIAL, NOTES, HIDDEN, SENT };
  std::vector<std::string> refusedCodes;  // IsRecordExportable says no to these

  bool IsRecordExportable(std::string_view aDestinationBranch, TpDate, TpDate) override {
    (void)aDestinationBranch;
    const std::string code = FldRdString(CODE);
    return std::find(refusedCodes.begin(), refusedCodes.end(), code) == refusedCodes.end();
  }
  void StampRecordAsHasBeenExported(std::string_view aDestinationBranchCode) override {
    FldWrString(SENT, aDestinationBranchCode);
  }
  void ExportBranchExtraInfo(std::string_view aDestinationBranch, TExportList& aList) override {
    aList.push_back("                  <TO>" + std::string(aDestinationBranch) + "</TO>");
  }

 protected:
  TTstExportRows() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "ExpRows";
    props.Persistence = TblPrsCustom;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    const TFieldRoles both{frExportable, frExportToBackOff};
    switch (fieldNo) {
      case CODE: DefFldString("CODE", 8); break;
      case NAME: DefFldString("NAME", 60, both); break;
      case AMOUNT: DefFldAmount("AMOUNT", 2, fariPosZeroNeg, both); break;
      case QTY: DefFldInt16("QTY", -100, 100, both); break;
      case ENABLED: DefFldBoolean("ENABLED", both); break;
      case KIND: DefFldOptionTag("KIND", " AB", {"none", "alpha", "beta"}, both); break;
      case DOCDATE: DefFldDate("DOCDATE", true, 0, 0, both); break;
      case STAMP: DefFldTimeStamp("STAMP", both); break;
      case STARTAT: DefFldTime("STARTAT", ttTimeClock, {}, both); break;
      case SERIAL: DefFldSerialID("SERIAL", both); break;
      case NOTES: DefFldMemo("NOTES", {frExportable, frMimeEncodeAtExport}); break;
      case HIDDEN: DefFldString("HIDDEN", 10); break;
      case SENT: DefFldString("SENT", 2); break;
      default: break;
    }
  }
  void DefineCalcFields() override {
    DefCalcFieldString(
        "LABEL", 80, [](TpCustomTable& t, int) { return "[" + t.FldRdString(NAME) + "]"; },
        {frExportable, frExportToBackOff});
  }
};

constexpr const char* kMarkup = "a<b & c>d \"q\" 'p' ]]> </RECORD><RECORD CODE=\"FORGED\">";

TpDate Day(int y, int m, int d) { return TpDate(civil::SerialFromCivil(y, m, d)); }

class RowExportTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    session = NewSession({&TTstExportRows::StaticClass()});
    rows = TpCustomTable::Create<TTstExportRows>(session->system());
  }
  void TearDown() override {
    rows.reset();
    session.reset();
    TableFrameworkTest::TearDown();
  }
  // A full record, one with nothing but its code, and one holding markup,
  // Arabic and a character outside code page 1256.
  void PutRows() {
    rows->Insert();
    rows->FldWrString(TTstExportRows::CODE, "A1");
    rows->FldWrString(TTstExportRows::NAME, "First row");
    rows->FldWrAmount(TTstExportRows::AMOUNT, TAmount::FromRaw(-12345678));
    rows->FldWrInteger(TTstExportRows::QTY, 42);
    rows->FldWrBoolean(TTstExportRows::ENABLED, true);
    rows->FldWrOptionTag(TTstExportRows::KIND, 2);
    rows->FldWrDate(TTstExportRows::DOCDATE, Day(2026, 3, 14));
    rows->FldWrTimeStamp(TTstExportRows::STAMP, Day(2026, 3, 14) + 0.5);
    rows->FldWrTime(TTstExportRows::STARTAT, 8 * 3600 + 30 * 60);
    rows->FldWrSerialID(TTstExportRows::SERIAL, "01000100");
    rows->FldWrMemo(TTstExportRows::NOTES, "two\nlines");
    rows->FldWrString(TTstExportRows::HIDDEN, "never");
    rows->Post();
    rows->Insert();
    rows->FldWrString(TTstExportRows::CODE, "B2");
    rows->FldWrTimeStamp(TTstExportRows::STAMP, Day(2026, 3, 16));
    rows->Post();
    rows->Insert();
    rows->FldWrString(TTstExportRows::CODE, "C3");
    rows->FldWrString(TTstExportRows::NAME, kMarkup);
    rows->FldWrMemo(TTstExportRows::NOTES, kMarkup);
    rows->FldWrString(TTstExportRows::HIDDEN, "x");
    rows->FldWrTimeStamp(TTstExportRows::STAMP, Day(2026, 3, 15));
    rows->Post();
    rows->Insert();
    rows->FldWrString(TTstExportRows::CODE, "D4");
    rows->FldWrString(TTstExportRows::NAME, "ذهب «中» ok");
    rows->FldWrTimeStamp(TTstExportRows::STAMP, Day(2026, 3, 17) + 0.25);
    rows->Post();
  }
  // The list as the branch exchange saves it: code page 1256, one line each.
  static std::string FileBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += Utf8ToCp1256(line) + "\n";
    return bytes;
  }

  std::unique_ptr<TestSession> session;
  std::unique_ptr<TTstExportRows> rows;
};

TEST_P(RowExportTest, TheBranchFormWritesEveryKindInItsLayout) {
  PutRows();
  TpCustomTable::TExportBookmark bookmark;
  std::vector<std::string> list;
  EXPECT_TRUE(rows->ExportDataToBranch(bookmark, "02", list, {}, 0, 0));
  EXPECT_FALSE(bookmark.IsValid());
  ExpectGoldenBytes(FileBytes(list), "row_branch_form.txt");
}

TEST_P(RowExportTest, BranchValuesComeBackUnchangedAndForgeNoRecord) {
  PutRows();
  TpCustomTable::TExportBookmark bookmark;
  std::vector<std::string> list;
  ASSERT_TRUE(rows->ExportDataToBranch(bookmark, "02", list, {}, 0, 0));
  // Read back as the branch importers do: the whole text by an XML parser...
  std::string text;
  for (const std::string& line : list) text += Cp1256ToUtf8(Utf8ToCp1256(line)) + "\n";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str())) << text;
  std::vector<std::string> codes;
  for (pugi::xml_node record : doc.child("ExpRows").children("RECORD")) codes.emplace_back(record.attribute("CODE").value());
  EXPECT_EQ(codes, (std::vector<std::string>{"A1", "B2", "C3", "D4"}));
  const pugi::xml_node markup = doc.child("ExpRows").find_child_by_attribute("RECORD", "CODE", "C3");
  EXPECT_EQ(std::string(markup.child("NAME").text().get()), kMarkup);
  EXPECT_EQ(std::string(markup.child("LABEL").text().get()), std::string("[") + kMarkup + "]");
  const pugi::xml_node arabic = doc.child("ExpRows").find_child_by_attribute("RECORD", "CODE", "D4");
  EXPECT_EQ(std::string(arabic.child("NAME").text().get()), "ذهب «中» ok");

  // ...and line by line, each field line decoded on its own.
  struct Case {
    std::string record;
    int field;
    std::string value;
  };
  const Case cases[] = {
      {"A1", TTstExportRows::NOTES, "two\nlines"},
      {"A1", TTstExportRows::NAME, "First row"},
      {"C3", TTstExportRows::NAME, kMarkup},
      {"C3", TTstExportRows::NOTES, kMarkup},
      {"D4", TTstExportRows::NAME, "ذهب «中» ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record + " " + std::to_string(c.field));
    bool inRecord = false, found = false;
    for (const std::string& line : list) {
      if (line.find("<RECORD CODE=") != std::string::npos) inRecord = line.find('"' + c.record + '"') != std::string::npos;
      if (!inRecord) continue;
      int fieldNo = -1;
      std::string value;
      rows->DecodeFieldNameAndGetItsIndexAndValue(line, fieldNo, value);
      if (fieldNo != c.field) continue;
      EXPECT_EQ(value, c.value);
      found = true;
    }
    EXPECT_TRUE(found);
  }
}

TEST_P(RowExportTest, TheOdometerStopsTheScanAndTheListIsStillClosed) {
  PutRows();
  rows->refusedCodes = {"B2"};
  struct Case {
    const char* what;
    int64_t stopAt;  // the count the odometer stops at, -1: never
    bool result;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {"never stopped", -1, true, {"A1", "C3", "D4"}},
      {"stopped before the first", 0, false, {}},
      {"stopped at the third", 2, false, {"A1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TpCustomTable::TExportBookmark bookmark;
    std::vector<std::string> list;
    std::vector<int64_t> told;
    EXPECT_EQ(rows->ExportDataToBranch(
                  bookmark, "02", list,
                  [&](int64_t count) {
                    told.push_back(count);
                    return count == c.stopAt;
                  },
                  0, 0),
              c.result);
    std::vector<std::string> records;
    for (const std::string& line : list)
      if (line.rfind("    <RECORD CODE=\"", 0) == 0) records.push_back(line.substr(18, 2));
    EXPECT_EQ(records, c.records);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), "<ExpRows>");
    EXPECT_EQ(list.back(), "</ExpRows>");
    EXPECT_EQ(told.front(), 0);
  }
}

TEST_P(RowExportTest, AFullListStopsAtABookmarkAndTheNextCallGoesOnFromIt) {
  PutRows();
  // The caller's list nearly full: the first record still fits, the second
  // finds the list full and is the next call's first.
  const std::size_t filler = TpCustomTable::kExportListMaxLines - 10;
  std::vector<std::string> list(filler);
  TpCustomTable::TExportBookmark bookmark;
  EXPECT_TRUE(rows->ExportDataToBranch(bookmark, "02", list, {}, 0, 0));
  ASSERT_TRUE(bookmark.IsValid());
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(filler));
  const auto records = [](const std::vector<std::string>& lines) {
    std::vector<std::string> codes;
    for (const std::string& line : lines)
      if (line.rfind("    <RECORD CODE=\"", 0) == 0) codes.push_back(line.substr(18, 2));
    return codes;
  };
  EXPECT_EQ(records(list), (std::vector<std::string>{"A1"}));
  EXPECT_EQ(list.back(), "</ExpRows>");
  std::vector<std::string> next;
  EXPECT_TRUE(rows->ExportDataToBranch(bookmark, "02", next, {}, 0, 0));
  EXPECT_FALSE(bookmark.IsValid());
  EXPECT_EQ(records(next), (std::vector<std::string>{"B2", "C3", "D4"}));
  EXPECT_EQ(next.front(), "<ExpRows>");
  EXPECT_EQ(next.back(), "</ExpRows>");
}

TEST_P(RowExportTest, StampingMarksTheExportableRecordsOnly) {
  PutRows();
  rows->refusedCodes = {"C3"};
  const auto sent = [&] {
    std::vector<std::string> codes;
    for (rows->SetOrderPrimary(), rows->First(); rows->HasRecord() && !rows->Eof(); rows->Next())
      codes.push_back(rows->FldRdString(TTstExportRows::CODE) + ":" + rows->FldRdString(TTstExportRows::SENT));
    return codes;
  };
  EXPECT_FALSE(rows->StampDataAsExportedToBranch("02", [](int64_t count) { return count == 1; }, 0, 0));
  EXPECT_EQ(sent(), (std::vector<std::string>{"A1:02", "B2:", "C3:", "D4:"}));
  EXPECT_TRUE(rows->StampDataAsExportedToBranch("03", {}, 0, 0));
  EXPECT_EQ(sent(), (std::vector<std::string>{"A1:03", "B2:03", "C3:", "D4:03"}));
}

TEST_P(RowExportTest, TheBackOfficeFormWritesItsOwnValueTexts) {
  PutRows();
  pugi::xml_document doc;
  pugi::xml_node table = doc.append_child("ExpRows");
  EXPECT_TRUE(rows->ExportDataToBackOffToXML(table, 0, {}));
  std::ostringstream out;
  doc.save(out, "  ");
  ExpectGoldenBytes(out.str(), "row_back_office_form.xml");
  // Read back, the markup is the value it was.
  pugi::xml_document back;
  ASSERT_TRUE(back.load_string(out.str().c_str()));
  EXPECT_EQ(std::string(back.child("ExpRows").find_child_by_attribute("RECORD", "CODE", "C3").child("NAME").text().get()),
            kMarkup);
  EXPECT_EQ(back.child("ExpRows").select_nodes("RECORD").size(), 4u);

  pugi::xml_document stopped;
  EXPECT_FALSE(rows->ExportDataToBackOffToXML(stopped.append_child("ExpRows"), 0, [](int64_t count) { return count == 1; }));
  EXPECT_EQ(stopped.child("ExpRows").select_nodes("RECORD").size(), 1u);
}

KELM_INSTANTIATE_ENGINE_TESTS(RowExportTest);

// Escaping and unescaping, without a database.
TEST(ExportTextEscaping, ValuesComeBackAsTheyWere) {
  struct Case {
    std::string value, escaped;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"a<b>c&d", "a&lt;b&gt;c&amp;d"},
      {"\"double\" 'single'", "&quot;double&quot; &apos;single&apos;"},
      {"]]>", "]]&gt;"},
      {"&amp; stays itself", "&amp;amp; stays itself"},
      {"ذهب € é", "ذهب € é"},           // in code page 1256
      {"中 ✓", "&#20013; &#10003;"},     // not in it
      {"tab\tline\nend", "tab&#9;line&#10;end"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(EscapeExportValue(c.value), c.escaped);
    EXPECT_EQ(UnescapeExportValue(c.escaped), c.value);
    EXPECT_NO_THROW(Utf8ToCp1256(c.escaped));
  }
  // What is no reference stays as it is.
  for (const std::string text : {"R&D", "a & b", "&unknown;", "&#;", "&#xZZ;", "&#0;", "&#55296;", "x&"})
    EXPECT_EQ(UnescapeExportValue(text), text) << text;
  EXPECT_EQ(UnescapeExportValue("&#x41;&#66;"), "AB");
}

}  // namespace
}  // namespace kelm::test
