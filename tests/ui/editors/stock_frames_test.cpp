// The item-details panel and the alternate-codes grid, shown on fixture
// tables of both engines (the stock item and alternate-code tables belong to
// the stock subsystem): the group lines follow the company's group levels,
// and the codes grid has its columns, editors and typing.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

#include "../form_test_support.h"
#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/kelm_system.h"
#include "data/core/table_test_support.h"
#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/global_table.h"
#include "ui/buttons.h"
#include "ui/data_link.h"
#include "ui/db_displays.h"
#include "ui/editors/code_select_editor.h"
#include "ui/editors/custom_get_option_tag.h"
#include "ui/editors/custom_get_string.h"
#include "ui/editors/date_editor.h"
#include "ui/editors/other_code_frame.h"
#include "ui/editors/stock_item_details_frame.h"
#include "ui/grid/db_column.h"
#include "ui/grid/db_line_grid.h"
#include "ui/label.h"

namespace kelm {
namespace {

// Stock items with their main details and five group levels.
class TTstStockItems : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstStockItems, TpGlobalTable)

 public:
  enum : int { CODE, NAME, DEPARTMENT, TAXATIONGROUP, MAINSUPPLIER, GROUP1 };

 protected:
  TTstStockItems() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "TsStkItm";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    static const char* const names[] = {"CODE",   "NAME",   "DEPARTMENT", "TAXATIONGROUP", "MAINSUPPLIER",
                                        "GROUP1", "GROUP2", "GROUP3",     "GROUP4",        "GROUP5"};
    if (fieldNo < 10) DefFldString(names[fieldNo], fieldNo == NAME ? 30 : 8);
  }
};

// The alternate codes of items.
class TTstOtherCodes : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstOtherCodes, TpGlobalTable)

 public:
  enum : int {
    CODE, ISPRINTEDONTAG, ISPRINTEDONINVOICE, CODETYPE, SUPPLIER, SUPPLIERNAME, PACKAGING, SINCE, SUBREFVAL1,
    SUBREFVAL2
  };

 protected:
  TTstOtherCodes() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "TsOthCod";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    switch (fieldNo) {
      case CODE: DefFldString("CODE", 20); break;
      case ISPRINTEDONTAG: DefFldBoolean("ISPRINTEDONTAG"); break;
      case ISPRINTEDONINVOICE: DefFldBoolean("ISPRINTEDONINVOICE"); break;
      case CODETYPE: DefFldOptionTag("CODETYPE", "MSBX", {"main", "supplier", "barcode", "superseded"}); break;
      case SUPPLIER: DefFldString("SUPPLIER", 8); break;
      case SUPPLIERNAME: DefFldString("SUPPLIERNAME", 30); break;
      case PACKAGING: DefFldOptionTag("PACKAGING", "UB", {"unit", "box"}); break;
      case SINCE: DefFldDate("SINCE", true, 0, 0); break;
      case SUBREFVAL1: DefFldString("SUBREFVAL1", 4); break;
      case SUBREFVAL2: DefFldString("SUBREFVAL2", 4); break;
      default: break;
    }
  }
};

class StockFramesTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    KELMsystem()->Tables().RegisterTableClass(TTstStockItems::StaticClass());
    KELMsystem()->Tables().RegisterTableClass(TTstOtherCodes::StaticClass());
  }
};

TEST_P(StockFramesTest, TheItemDetailsShowOneGroupLinePerLevelTheCompanyNames) {
  auto items = TpCustomTable::Create<TTstStockItems>(KELMsystem()->Tables());
  test::PutTexts(*items, {"H1", "Claw hammer", "TOOLS", "T18", "SUP1", "HAND", "STANLEY", "M", "X4", "X5"});
  items->First();
  QWidget window;
  TpDataSource source(items.get(), &window);
  auto* frame = new TFrameStkItemDetails(&window);
  (new QVBoxLayout(&window))->addWidget(frame);
  frame->SetDataSource(&source);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(frame->DBName->text(), "Claw hammer");
  EXPECT_EQ(frame->DBDepartment->text(), "TOOLS");
  EXPECT_EQ(frame->DBTaxationGroup->text(), "T18");
  EXPECT_EQ(frame->DBMainSupplier->text(), "SUP1");

  const struct {
    const char* names;
    std::vector<std::string> labels;  // one per level, empty: hidden
  } cases[] = {
      {"Family;Brand;Size", {"family", "brand", "size", "", ""}},
      {"COLOR;;SIZE", {"color", "size", "", "", ""}},  // the company skips an empty level
      {"", {"", "", "", "", ""}},
      {"A;B;C;D;E", {"a", "b", "c", "d", "e"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names);
    KELMsystem()->CurrentCompany()->Settings().StoreNickNameGroupsInRegistry(c.names);
    frame->UpdateItemsGroupsStatus();
    for (int level = 0; level < TFrameStkItemDetails::kGroupLevels; ++level) {
      const bool shown = !c.labels[level].empty();
      EXPECT_EQ(frame->GroupLabels[level]->isVisible(), shown) << level;
      EXPECT_EQ(frame->DBGroups[level]->isVisible(), shown) << level;
      if (shown) {
        EXPECT_EQ(frame->GroupLabels[level]->text().toStdString(), c.labels[level]);
      }
    }
  }
  EXPECT_EQ(frame->DBGroups[0]->text(), "HAND");
  EXPECT_EQ(frame->DBGroups[2]->text(), "M");
}

TEST_P(StockFramesTest, TheAlternateCodesGridHasItsColumnsAndEditorsAndTakesATypedCode) {
  auto codes = TpCustomTable::Create<TTstOtherCodes>(KELMsystem()->Tables());
  codes->Insert();
  codes->FldWrString(TTstOtherCodes::CODE, "OLD1");
  codes->Post();
  codes->First();
  QWidget window;
  window.resize(700, 300);
  TpDataSource source(codes.get(), &window);
  auto* frame = new TFrameOtherCode(&window);
  (new QVBoxLayout(&window))->addWidget(frame);
  frame->SetDataSource(&source);

  const struct {
    const char* id;
    const char* title;
    int width;
    bool fixed;
    QWidget* editor;
  } columns[] = {
      {"ISPRINTEDONTAG", "printed on tags", 36, true, nullptr},
      {"ISPRINTEDONINVOICE", "printed on invoice", 38, true, nullptr},
      {"CODETYPE", "type", 25, true, frame->GetCodeType},
      {"CODE", "code", 110, false, frame->GetCode},
      {"SUPPLIER", "supplier", 75, false, frame->GetSupplier},
      {"SUPPLIERNAME", "supplier name", 73, false, nullptr},
      {"PACKAGING", "packaging", 45, false, frame->GetPackaging},
      {"SINCE", "since", 80, false, frame->GetSince},
  };
  for (int i = 0; i < 8; ++i) {
    const auto& c = columns[i];
    SCOPED_TRACE(c.id);
    TDBColumn* column = frame->Grid->DBColumn(i);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->FieldName(), c.id);
    EXPECT_EQ(column->TitleCaption(), c.title);
    EXPECT_EQ(column->Width(), c.width);
    EXPECT_EQ(column->MinWidth() == c.width && column->MaxWidth() == c.width, c.fixed);
    EXPECT_EQ(column->EditControl(), c.editor);
  }
  EXPECT_EQ(frame->Grid->DBColumn(0)->Display().booleanFormat, fBoolAsCheckBox);
  EXPECT_EQ(frame->Grid->DBColumn(1)->Display().booleanFormat, fBoolAsCheckBox);
  EXPECT_TRUE(frame->Grid->Options().Has(pgoAutoAppend));
  EXPECT_EQ(frame->Grid->horizontalHeader()->height(), 45);
  EXPECT_EQ(frame->GetSubRefVal1->DataField(), "SUBREFVAL1");
  EXPECT_EQ(frame->GetSubRefVal2->DataField(), "SUBREFVAL2");

  // A code typed in its cell reaches the record.
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::setActiveWindow(&window);
  frame->Grid->setFocus();
  frame->Grid->SyncToCursor();
  for (int i = 0; i < 3 && !frame->GetCode->hasFocus(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(frame->GetCode->hasFocus());
  EXPECT_EQ(frame->GetCode->TextString(), "OLD1");
  QTest::keyClicks(frame->GetCode, "new-7");
  QTest::keyClick(frame->GetCode, Qt::Key_Tab);
  EXPECT_EQ(codes->FldRdString(TTstOtherCodes::CODE), "NEW-7");
}

KELM_INSTANTIATE_ENGINE_TESTS(StockFramesTest);

}  // namespace
}  // namespace kelm
