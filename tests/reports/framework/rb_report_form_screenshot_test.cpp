// A report form with its Scope page, launched over the program's main window
// in English and in Arabic (right to left, texts from the translation
// source), kept as pictures under the build folder (tests/artefacts/) for a
// look by eye.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>

#include "data/core/table_test_support.h"
#include "data/table_system.h"
#include "foundation/multi_language.h"
#include "foundation/translation_source.h"
#include "reports/core/scoping_test_tables.h"
#include "reports/engine/data_pipeline.h"
#include "reports/engine/text_items.h"
#include "reports/framework/rb_report.h"
#include "reports/framework/rb_report_form.h"
#include "reports/framework/scoping_controls.h"
#include "reports/scoping_table_registry.h"
#include "ui/editors/code_finders.h"
#include "ui/form_test_support.h"
#include "ui/panels.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm::reports {
namespace {

class TSalesBySalesmanForm : public TpRBreportForm {
 public:
  explicit TSalesBySalesmanForm(QWidget* parent = nullptr) : TpRBreportForm(parent) {
    setObjectName("SalesBySalesmanForm");
    setWindowTitle("Sales by salesman");
    FScopingTables = {stbSalesmen};
    rows_.SetFields({"text"});
    rows_.AddRow({std::string("sale")});
    TpRBreport& report = CreateReport<TpRBreport>();
    report.pipeline = &rows_;
    report.AddBand(BandKind::Detail).height = 5000;
  }

 private:
  MemoryPipeline rows_;
};

class NoFinders : public CodeFinders {};

class TpRBreportFormScreenshotTest : public test::FormsTest {};

TEST_P(TpRBreportFormScreenshotTest, TheReportFormWithItsScopePageInEnglishAndArabic) {
  NoFinders finders;
  InstallCodeFinders(&finders);
  ScopingTableClassGuard salesmenClass{"TTblSalesman", [](TpTableOwner& owner) -> std::unique_ptr<TpCustomTable> {
                                         return TpCustomTable::Create<test::TTstScpSalesmen>(owner);
                                       }};
  TableSystem& tables = KELMsystem()->Tables();
  if (!tables.IsRegistered(test::TTstScpSalesmen::StaticClass()))
    tables.RegisterTableClass(test::TTstScpSalesmen::StaticClass());
  {
    auto salesmen = TpCustomTable::Create<test::TTstScpSalesmen>(tables);
    for (const char* code : {"01", "02"}) test::PutTexts(*salesmen, {code, std::string("salesman ") + code});
  }
  for (const bool arabic : {false, true}) {
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    bool pictured = false;
    QString scopeTab, goText;
    test::WhenFormDialog([&](QWidget* dialog) {
      auto* form = dialog->findChild<TpRBreportForm*>();
      form->PcMain->setCurrentWidget(form->TpScopePage);
      TCollapsePanel* panel = form->ScopingControls()[stbSalesmen].ScopePanel;
      if (panel && panel->Collapsed()) QTest::mouseClick(panel->CollapserDown, Qt::LeftButton);
      dialog->resize(520, 420);
      QApplication::processEvents();
      scopeTab = form->PcMain->tabText(1);
      goText = form->ButtonGo->text();
      if (GetParam() == db::EngineKind::SQLite)
        pictured = dialog->grab().save(test::ArtefactPath(arabic ? "report_form_ar.png" : "report_form_en.png"));
      else
        pictured = !dialog->grab().isNull();
      QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
    });
    EXPECT_EQ(TpRBreportForm::LaunchModal<TSalesBySalesmanForm>(host.get(), nullptr), mrCancel);
    EXPECT_TRUE(pictured);
    if (arabic) {
      EXPECT_NE(scopeTab, "Scope");
      EXPECT_EQ(scopeTab, ToQString(XFormat("Scope")));
    } else {
      EXPECT_EQ(scopeTab, "Scope");
      EXPECT_EQ(goText, "GO");
    }
  }
  InstallCodeFinders(nullptr);
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(TpRBreportFormScreenshotTest);

}  // namespace
}  // namespace kelm::reports
