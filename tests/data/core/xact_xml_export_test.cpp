// Documents as XML and their branch export flags, on both engines: the file,
// node and branch forms (golden files) of a family declared here, values
// holding markup coming back unchanged without forging a record, the item
// elements of the lines, and the flags at each branch's rank.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/export_stock_items.h"
#include "data/late_master_classes.h"
#include "foundation/amount.h"
#include "foundation/civil_calendar.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "golden_files.h"
#include "support/temp_dir.h"
#include "table_test_support.h"
#include "xact_test_family.h"

namespace kelm::test {
namespace {

// The branches of the company, as the document tables read them: code and rank.
class TTstExpBranches : public TpCompanyTable {
  KELM_TABLE_CLASS(TTstExpBranches, TpCompanyTable)

 public:
  enum : int { CODE, BRANCHTAG, BRANCHRANK };

 protected:
  TTstExpBranches() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "ExpBrch";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    switch (fieldNo) {
      case CODE: DefFldString("CODE", 2); break;
      case BRANCHTAG: DefFldString("BRANCHTAG", 2); break;
      case BRANCHRANK: DefFldString("BRANCHRANK", 2); break;
      default: break;
    }
  }
};

class TTstExpLines;

// The invoices of the document tests, with stock issues ("I", the stock
// document type) besides sales and returns, a remark, a base64 note and a
// payment kind whose first option is blank.
class TTstExpDocs : public TTstInvoices {
  KELM_TABLE_CLASS(TTstExpDocs, TTstInvoices)

 public:
  enum : int { REMARK = kXactDocFieldCount, NOTES, PAYKIND };
  std::string GetDocTypeOptionChars() const override { return "SRI"; }
  std::vector<std::string> GetDocTypeOptionString() const override { return {"Sale", "Return", "Issue"}; }
  void ExportSpecialDocFields(std::string_view aSerialID, TExportList& aList, bool aCalledFromBackOffice,
                              pugi::xml_node aNode) override {
    if (aCalledFromBackOffice)
      aNode.append_child("FAMILY").text().set(std::string(aSerialID).c_str());
    else
      aList.push_back("                  <FAMILY>" + std::string(aSerialID) + "</FAMILY>");
  }

 protected:
  TTstExpDocs() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override {
    switch (fieldNo) {
      case REMARK: DefFldString("REMARK", 80, {frExportable}); break;
      case NOTES: DefFldMemo("NOTES", {frExportable, frMimeEncodeAtExport}); break;
      case PAYKIND: DefFldOptionTag("PAYKIND", " CK", {"none", "cash", "cheque"}, {frExportable}); break;
      default: inherited::DefineField(fieldNo, company); break;
    }
  }
};

// Invoice lines with an item, its description and quantity, and a note.
class TTstExpLines : public TTstInvoiceLines {
  KELM_TABLE_CLASS(TTstExpLines, TTstInvoiceLines)

 public:
  enum : int { ITEMCODE = kXactLinFieldCount, ITEMDESC, Q1QTY, LINENOTE };
  std::vector<std::string> specialCalls;
  void ExportSpecialLinFields(std::string_view aLineCode, TExportList& aList, bool aCalledFromBackOffice,
                              int64_t aLineField5, std::string_view aDocType, pugi::xml_node aLineElement) override {
    specialCalls.push_back(std::string(aLineCode) + "/" + std::to_string(aLineField5) + "/" + std::string(aDocType));
    if (aCalledFromBackOffice)
      aLineElement.append_child("SPECIAL").text().set("stock");
    else
      aList.push_back("                  <SPECIAL>stock</SPECIAL>");
  }

 protected:
  TTstExpLines() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "ExpLin";
    props.Persistence = TblPrsUserData;
    props.PartnerTableClass = &TTstExpDocs::StaticClass();
  }
  void DefineField(int fieldNo, const CompanyContext* company) override {
    switch (fieldNo) {
      case ITEMCODE: DefFldString("ITEMCODE", 10, {frExportable}); break;
      case ITEMDESC: DefFldString("ITEMDESC", 40, {frExportable}); break;
      case Q1QTY: DefFldAmount("Q1QTY", 4, fariPosZeroNeg, {frExportable}); break;
      case LINENOTE: DefFldString("LINENOTE", 60, {frExportable}); break;
      default: inherited::DefineField(fieldNo, company); break;
    }
  }
};

void TTstExpDocs::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "ExpDoc";
  props.ObjNameSingular = "document";
  props.Persistence = TblPrsUserData;
  props.PartnerTableClass = &TTstExpLines::StaticClass();
}

// The stock items the lines name: IT1 with groups found, not found and
// empty; every other code is unknown.
class TestStockItems : public ExportStockItems {
 public:
  std::optional<TExportItem> FindItem(const CompanyContext*, std::string_view itemCode,
                                      const TExportLineQuantity& quantity) override {
    if (itemCode != "IT1") return std::nullopt;
    TExportItem item;
    item.Name = "Widget <big> & co";
    item.QuantityText = StrAmountText(quantity.Q1QTY) + " pieces";
    item.UnitName = "pce";
    item.PackName = "box";
    item.Groups[0] = {"G1", true, "Group one", "CODE"};
    item.Groups[1] = {"G2X", false, "", "GRPCODE"};
    return item;
  }

 private:
  static std::string StrAmountText(TAmount amount) { return std::to_string(amount.raw() / 10000); }
};

constexpr const char* kMarkup = "a<b & \"c\" ]]> </RECORD><RECORD SERIALID=\"99999999\">";
constexpr const char* kSerial = "01000100";

TpDate Day(int y, int m, int d) { return TpDate(civil::SerialFromCivil(y, m, d)); }

class XactXmlExportTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    InstallLateMasterClass(TLateMaster::Branch, &TTstExpBranches::StaticClass());
    InstallExportStockItems(&items);
    company = &AddCompany("C1", 1, {});
    company->currentBranch = "01";
    session = NewSession(
        {&TTstExpBranches::StaticClass(), &TTstExpDocs::StaticClass(), &TTstExpLines::StaticClass()}, {company});
    branches = TpCustomTable::CreateCompany<TTstExpBranches>(session->system(), *company);
    docs = TpCustomTable::CreateCompany<TTstExpDocs>(session->system(), *company);
    lines = TpCustomTable::CreateCompany<TTstExpLines>(session->system(), *company);
    // Branch 03 has a rank that cannot be read.
    for (const auto& [code, rank] : std::vector<std::pair<std::string, std::string>>{
             {"01", "1"}, {"02", "3"}, {"03", "x"}, {"04", "36"}}) {
      branches->Insert();
      branches->FldWrString(TTstExpBranches::CODE, code);
      branches->FldWrString(TTstExpBranches::BRANCHTAG, "B" + code.substr(1));
      branches->FldWrString(TTstExpBranches::BRANCHRANK, rank);
      branches->Post();
    }
  }
  void TearDown() override {
    lines.reset();
    docs.reset();
    branches.reset();
    session.reset();
    InstallExportStockItems(nullptr);
    InstallLateMasterClass(TLateMaster::Branch, nullptr);
    TableFrameworkTest::TearDown();
  }

  void AddDocument(const std::string& serialID, const std::string& branch, TpDate date, int type = 2) {
    docs->Insert();
    docs->FldWrSerialID(TpXactTblDoc::SERIALID, serialID);
    docs->SetOurRef("1-SI-000041");
    docs->SetYourRef("po 7");
    docs->SetLegalNumber("B1-000012");
    docs->FldWrDate(TpXactTblDoc::INPUTDATE, date);
    docs->FldWrString(TpXactTblDoc::BRANCH, branch);
    docs->FldWrString(TpXactTblDoc::OPERATOR, "ADMIN");
    docs->FldWrString(TpXactTblDoc::LASTOPERATOR, "CLERK");
    docs->FldWrOptionTag(TpXactTblDoc::DOCTYPE, type);
    docs->FldWrTimeStamp(TpXactTblDoc::EDITDATE, date + 0.75);
    docs->FldWrString(TpXactTblDoc::SCOPEINFO, "0");
    docs->FldWrInteger(TpXactTblDoc::VERSIONOFPOSTING, TpXactTblDoc::kCurrentVersionOfPosting);
    docs->FldWrDate(TpXactTblDoc::CREATIONDATE, date);
    docs->FldWrTime(TpXactTblDoc::INPUTTIME, 9 * 3600 + 5 * 60);
    docs->SetExportNeeded(std::string(36, 'T'));
    docs->FldWrString(TTstExpDocs::REMARK, kMarkup);
    docs->FldWrMemo(TTstExpDocs::NOTES, "ذهب & 中");
    docs->Post();
  }
  // Line 1 names the known item with no description, line 2 an unknown
  // item with no description, line 3 no item and markup in its note.
  void AddLines(const std::string& serialID) {
    const struct {
      const char* item;
      const char* desc;
      int64_t qty;
      const char* note;
    } rows[] = {{"IT1", "", -30000, "first"}, {"ZZ9", "", 10000, ""}, {"", "free text", 0, kMarkup}};
    for (const auto& r : rows) {
      lines->AppendXactLine(serialID, -1);
      lines->FldWrString(TTstExpLines::ITEMCODE, r.item);
      lines->FldWrString(TTstExpLines::ITEMDESC, r.desc);
      lines->FldWrAmount(TTstExpLines::Q1QTY, TAmount::FromRaw(r.qty));
      lines->FldWrString(TTstExpLines::LINENOTE, r.note);
      lines->Post();
    }
  }
  std::string SavedFile(const std::string& serialID) {
    const std::filesystem::path file = folder.path() / (serialID + ".xml");
    EXPECT_TRUE(docs->ExportXactionToXml(serialID, file, false, pugi::xml_node()));
    return ReadBytes(file);
  }

  TestStockItems items;
  TempDir folder;
  TestCompany* company = nullptr;
  std::unique_ptr<TestSession> session;
  std::unique_ptr<TTstExpBranches> branches;
  std::unique_ptr<TTstExpDocs> docs;
  std::unique_ptr<TTstExpLines> lines;
};

TEST_P(XactXmlExportTest, TheFileFormKeepsItsLayoutAndCodePage) {
  AddDocument(kSerial, "01", Day(2026, 3, 14));
  AddLines(kSerial);
  AddDocument("01000200", "01", Day(2026, 3, 15), 0);  // no lines
  ExpectGoldenBytes(SavedFile(kSerial), "xact_file_form.xml");
  ExpectGoldenBytes(SavedFile("01000200"), "xact_file_form_no_lines.xml");
  // The caller's line table: each line of a stock document gets the family's special fields.
  std::vector<std::string> list;
  docs->ExportHeaderRelatedDetails(kSerial, "01", false, pugi::xml_node(), lines.get(), list);
  EXPECT_EQ(lines->specialCalls, std::vector<std::string>(3, "01000100/0/I"));
  EXPECT_EQ(list.front(), "           <RCDLINE LINENO=\"1\">");
  EXPECT_EQ(list.back(), "           </RCDLINE>");
}

TEST_P(XactXmlExportTest, FileValuesComeBackUnchangedAndForgeNoRecord) {
  AddDocument(kSerial, "01", Day(2026, 3, 14));
  AddLines(kSerial);
  const std::string text = Cp1256ToUtf8(SavedFile(kSerial));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str())) << text;
  const pugi::xml_node table = doc.child("KELM2EXPORT").child("ExpDoc");
  ASSERT_EQ(table.select_nodes("RECORD").size(), 1u);
  const pugi::xml_node record = table.child("RECORD");
  EXPECT_EQ(std::string(record.attribute("SERIALID").value()), kSerial);
  EXPECT_EQ(std::string(record.child("REMARK").text().get()), kMarkup);
  EXPECT_EQ(record.select_nodes("RCDLINE").size(), 3u);
  EXPECT_EQ(std::string(record.find_child_by_attribute("RCDLINE", "LINENO", "3").child("LINENOTE").text().get()),
            kMarkup);

  // The transaction import reads the file line by line.
  std::vector<std::string> lineNumbers;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find("<RCDLINE") != std::string::npos)
      lineNumbers.push_back(TpXactTblDoc::ExtractRcdLineNoTagFromXMLImportFile(line, "LINENO", ""));
    int fieldNo = -1;
    std::string value;
    docs->DecodeFieldNameAndGetItsIndexAndValue(line, fieldNo, value);
    if (fieldNo == TTstExpDocs::REMARK) {
      EXPECT_EQ(value, kMarkup);
    } else if (fieldNo == TTstExpDocs::NOTES) {
      EXPECT_EQ(value, "ذهب & 中");
    }
  }
  EXPECT_EQ(lineNumbers, (std::vector<std::string>{"1", "2", "3"}));
  struct Case {
    const char* line;
    const char* remove;
    const char* value;
  };
  const Case cases[] = {
      {"           <RCDLINE LINENO=\"20\">", "", "20"},
      {"#x#  <RCDLINE LINENO=\"7\">", "#x#", "7"},
      {"<RCDLINE LINENO=\"a&amp;b\">", "", "a&b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TpXactTblDoc::ExtractRcdLineNoTagFromXMLImportFile(c.line, "LINENO", c.remove), c.value) << c.line;
}

TEST_P(XactXmlExportTest, TheNodeFormGivesChildrenOfTheCallersNode) {
  AddDocument(kSerial, "01", Day(2026, 3, 14));
  AddLines(kSerial);
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("TRANSACTION");
  EXPECT_TRUE(docs->ExportXactionToXml(kSerial, {}, true, node));
  std::ostringstream out;
  doc.save(out, "  ");
  ExpectGoldenBytes(out.str(), "xact_node_form.xml");
  EXPECT_EQ(std::string(node.child("REMARK").text().get()), kMarkup);
  EXPECT_EQ(std::string(node.find_child_by_attribute("RCDLINE", "LINENO", "3").child("LINENOTE").text().get()),
            kMarkup);
}

TEST_P(XactXmlExportTest, AnUnknownSerialIDWritesNothingAndAFileThatCannotBeWrittenRaises) {
  AddDocument(kSerial, "01", Day(2026, 3, 14));
  EXPECT_THROW(docs->ExportXactionToXml(kSerial, folder.path() / "no-such-folder" / "x.xml", false, pugi::xml_node()),
               TpExceptionRuntime);
  const std::filesystem::path file = folder.path() / "none.xml";
  EXPECT_FALSE(docs->ExportXactionToXml("01009900", file, false, pugi::xml_node()));
  EXPECT_FALSE(std::filesystem::exists(file));
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("TRANSACTION");
  EXPECT_FALSE(docs->ExportXactionToXml("01009900", {}, true, node));
  EXPECT_FALSE(node.first_child());
  EXPECT_TRUE(docs->XactionXmlFileLines("01009900").empty());
}

TEST_P(XactXmlExportTest, TheBranchFormCarriesTheDocumentsAndTheirLines) {
  AddDocument(kSerial, "01", Day(2026, 3, 14));
  AddLines(kSerial);
  AddDocument("01000200", "02", Day(2026, 3, 15), 0);
  AddDocument("01000300", "04", Day(2026, 3, 16), 1);  // another branch's: not sent to 02
  TpCustomTable::TExportBookmark bookmark;
  std::vector<std::string> list;
  EXPECT_TRUE(docs->ExportDataToBranch(bookmark, "02", list, {}, 0, 0));
  std::string bytes;
  for (const std::string& line : list) bytes += Utf8ToCp1256(line) + "\n";
  ExpectGoldenBytes(bytes, "xact_branch_form.txt");

  // Stamped, the documents are not sent again; the other branch's stays as it was.
  ASSERT_TRUE(docs->SeekExact({TpKey("01000300")}));
  const TpTimeStamp otherImportStamp = docs->FldRdTimeStamp(TpXactTblDoc::LASTEDITIMPORTDATE);
  EXPECT_TRUE(docs->StampDataAsExportedToBranch("02", {}, 0, 0));
  list.clear();
  EXPECT_TRUE(docs->ExportDataToBranch(bookmark, "02", list, {}, 0, 0));
  EXPECT_EQ(list, (std::vector<std::string>{"<ExpDoc>", "</ExpDoc>"}));
  ASSERT_TRUE(docs->SeekExact({TpKey(kSerial)}));
  EXPECT_EQ(docs->GetExportNeeded(), "TToTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT");
  EXPECT_EQ(docs->FldRdTimeStamp(TpXactTblDoc::LASTEDITIMPORTDATE), docs->FldRdTimeStamp(TpXactTblDoc::EDITDATE));
  ASSERT_TRUE(docs->SeekExact({TpKey("01000300")}));
  EXPECT_EQ(docs->GetExportNeeded(), std::string(36, 'T'));
  EXPECT_EQ(docs->FldRdTimeStamp(TpXactTblDoc::LASTEDITIMPORTDATE), otherImportStamp);
}

TEST_P(XactXmlExportTest, EachBranchHasItsFlagAtItsRank) {
  AddDocument(kSerial, "01", Day(2026, 3, 14));
  ASSERT_TRUE(docs->SeekExact({TpKey(kSerial)}));
  struct Case {
    const char* branch;
    TExportNeededFlag flag;
    std::string flags;  // after setting
    TExportNeededFlag read;
  };
  const std::string all(36, 'T');
  const Case cases[] = {
      {"02", efExported, "TToTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT", efExported},   // rank 3: the third character
      {"04", efExported, "TToTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTo", efExported},   // rank 36
      {"01", efExported, "oToTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTo", efExported},
      {"02", efToBeExported, "oTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTo", efToBeExported},
      {"03", efExported, "oTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTo", efToBeExported},  // no readable rank
      {"09", efExported, "oTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTo", efToBeExported},  // no such branch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.branch) + " " + std::to_string(c.flag));
    docs->SetBranchExportFlag(c.branch, c.flag);
    EXPECT_EQ(docs->FldRdString(TpXactTblDoc::EXPORTNEEDED), c.flags);
    EXPECT_EQ(docs->GetBranchExportFlag(c.branch), c.read);
  }
  docs->Cancel();
}

TEST_P(XactXmlExportTest, ADocumentGoesToABranchOfItsOwnUntilSent) {
  AddDocument("01000100", "01", Day(2026, 3, 14));  // the current branch's
  AddDocument("01000200", "02", Day(2026, 3, 14));  // the destination's
  AddDocument("01000300", "04", Day(2026, 3, 14));  // another's
  AddDocument("01000400", "02", Day(2026, 3, 14));  // already sent to 02
  ASSERT_TRUE(docs->SeekExact({TpKey("01000400")}));
  docs->SetBranchExportFlag("02", efExported);
  docs->Post();
  struct Case {
    const char* serial;
    const char* destination;
    TpDate from, to;
    bool exportable;
  };
  const Case cases[] = {
      {"01000100", "02", 0, 0, true},
      {"01000200", "02", 0, 0, true},
      {"01000300", "02", 0, 0, false},
      {"01000300", "04", 0, 0, true},
      {"01000400", "02", 0, 0, false},
      {"01000400", "04", 0, 0, false},  // neither the current branch's nor 04's
      {"01000100", "02", Day(2026, 3, 14), Day(2026, 3, 14), true},
      {"01000100", "02", Day(2026, 3, 15), Day(2026, 3, 31), false},
      {"01000100", "02", Day(2026, 3, 1), Day(2026, 3, 13), false},
      {"01000100", "02", Day(2026, 3, 15), 0, true},  // one bound only: any date
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.serial) + " to " + c.destination);
    ASSERT_TRUE(docs->SeekExact({TpKey(c.serial)}));
    EXPECT_EQ(docs->IsRecordExportable(c.destination, c.from, c.to), c.exportable);
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(XactXmlExportTest);

}  // namespace
}  // namespace kelm::test
