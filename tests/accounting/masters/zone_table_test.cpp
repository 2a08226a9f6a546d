// The zones on both engines: the tree of codes, the export of terminal zones
// to mobile applications as the company's model allows it, the duplication
// of a zone and ordering by a range of codes.
#include <gtest/gtest.h>

#include "accounting/masters/masters_fixture.h"

namespace kelm::test {
namespace {

class ZoneTableTest : public MastersTest {
 protected:
  void PutTree() {
    PutZone("A", "north");
    PutZone("A.1", "north coast");
    PutZone("A.2", "");
    PutZone("B", "south");
  }
  // The export, with the counts the progress was told; `stopAt` stops there.
  bool Export(pugi::xml_node node, std::vector<int64_t>& told, int64_t stopAt = -1) {
    return zones_->ExportMobileBackOfficeToExternalApps(
        node,
        [&](int64_t count) {
          told.push_back(count);
          return count == stopAt;
        },
        false);
  }
};

TEST_P(ZoneTableTest, TheTerminalZonesAreExportedWithCodeAndNameAsTheModelAllows) {
  PutTree();
  const struct {
    const char* what;
    std::optional<TMobileExportModel> model;
    const char* xml;
    std::vector<int64_t> told;
  } cases[] = {
      {"no model selected", std::nullopt,
       "<ZONES><ZONE><CODE>A.1</CODE><NAME>north coast</NAME></ZONE><ZONE><CODE>A.2</CODE><NAME></NAME></ZONE>"
       "<ZONE><CODE>B</CODE><NAME>south</NAME></ZONE></ZONES>",
       {1, 2, 3, 4}},
      {"a model with zones", TMobileExportModel{.ExportZonesRoutes = true},
       "<ZONES><ZONE><CODE>A.1</CODE><NAME>north coast</NAME></ZONE><ZONE><CODE>A.2</CODE><NAME></NAME></ZONE>"
       "<ZONE><CODE>B</CODE><NAME>south</NAME></ZONE></ZONES>",
       {1, 2, 3, 4}},
      {"a model without zones: the count once", TMobileExportModel{.ExportRoutes = true}, "<ZONES/>", {4}},
  };
  for (const auto& c : cases) {
    models_.model = c.model;
    pugi::xml_document doc;
    std::vector<int64_t> told;
    EXPECT_TRUE(Export(doc.append_child("ZONES"), told)) << c.what;
    EXPECT_EQ(Xml(doc.first_child()), c.xml) << c.what;
    EXPECT_EQ(told, c.told) << c.what;
  }
}

TEST_P(ZoneTableTest, AStoppedExportAnswersFalseAndKeepsWhatItWrote) {
  PutTree();
  pugi::xml_document doc;
  std::vector<int64_t> told;
  EXPECT_FALSE(Export(doc.append_child("ZONES"), told, 3));
  EXPECT_EQ(Xml(doc.first_child()), "<ZONES><ZONE><CODE>A.1</CODE><NAME>north coast</NAME></ZONE></ZONES>");
  // An empty table tells 0; a stop there is a stop too.
  zones_->SetOrderPrimary();
  for (zones_->Last(); zones_->HasRecord() && zones_->GetRecordCount() > 0; zones_->Last()) {
    if (zones_->GetTreeHasChild()) {
      zones_->Prior();
      continue;
    }
    zones_->Delete();
  }
  told.clear();
  pugi::xml_document empty;
  EXPECT_TRUE(Export(empty.append_child("ZONES"), told));
  EXPECT_EQ(told, (std::vector<int64_t>{0}));
  told.clear();
  EXPECT_FALSE(Export(empty.append_child("ZONES"), told, 0));
}

TEST_P(ZoneTableTest, ADuplicateTakesEveryFieldOfItsSourceAndTheNewCode) {
  PutZone("01", "group");
  PutZone("01.05", "harbour", "S07");
  const struct {
    const char* what;
    const char* source;
    const char* newCode;
    const char* code;
    const char* name;
    const char* salesman;
  } cases[] = {
      {"a terminal zone under its father", "01.05", "01.06", "01.06", "harbour", "S07"},
      {"no code proposed: one space to replace", "01.05", "", " ", "harbour", "S07"},
      {"a zone that disappeared copies nothing", "01.09", "01.07", "01.07", "", ""},
  };
  for (const auto& c : cases) {
    zones_->Insert();
    zones_->DuplicateZone(c.source, c.newCode);
    EXPECT_EQ(zones_->FldRdString(TTblZone::CODE), c.code) << c.what;
    EXPECT_EQ(zones_->FldRdString(TTblZone::NAME), c.name) << c.what;
    EXPECT_EQ(zones_->FldRdString(TTblZone::SALESMAN), c.salesman) << c.what;
    zones_->Cancel();
  }
  // Posted, the duplicate is a child of 01.
  zones_->Insert();
  zones_->DuplicateZone("01.05", "01.06");
  zones_->Post();
  zones_->SetOrderPrimary();
  ASSERT_TRUE(zones_->SeekExact({TpKey("01.06")}));
  EXPECT_EQ(zones_->FldRdString(TTblZone::TREEFATHER), "01");
  EXPECT_FALSE(zones_->GetTreeHasChild());
}

TEST_P(ZoneTableTest, OrderingByCodesKeepsTheRangeAndCertificationNamesCreatedFathers) {
  for (const char* code : {"A", "B", "C", "D"}) PutZone(code, std::string("zone ") + code);
  zones_->SetOrderByCode("B", "C");
  std::vector<std::string> codes;
  for (zones_->First(); !zones_->Eof(); zones_->Next()) codes.push_back(zones_->FldRdString(TTblZone::CODE));
  EXPECT_EQ(codes, (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(zones_->GetTableProps().MainCodeSize, 20);
  // A zone whose father is missing: certification creates the father with the automatic name.
  PutZone("E.1", "east one");
  zones_->SetOrderPrimary();
  ASSERT_TRUE(zones_->SeekExact({TpKey("E.1")}));
  Certify(*zones_);
  zones_->SetOrderPrimary();
  ASSERT_TRUE(zones_->SeekExact({TpKey("E")}));
  EXPECT_EQ(zones_->FldRdString(TTblZone::NAME), "< auto-created by KELM >");
  EXPECT_TRUE(zones_->GetTreeHasChild());
}

KELM_INSTANTIATE_ENGINE_TESTS(ZoneTableTest);

}  // namespace
}  // namespace kelm::test
