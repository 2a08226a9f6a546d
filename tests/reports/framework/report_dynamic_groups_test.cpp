// A sales listing whose operator chooses its grouping, driven as a user
// drives it: the levels are picked in their boxes, GO prints to PDF and the
// text read back shows the levels in their order with their descriptions
// and "No Salesman Defined" for lines without a salesman; the choices come
// back from the settings file (sizes read as 8 or 9) and are saved when the
// form closes; a default that must be chosen is asked for in a balloon, and
// an empty listing prints nothing. Both engines.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QToolButton>
#include <filesystem>

#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/settings_file.h"
#include "data/query.h"
#include "foundation/civil_calendar.h"
#include "reports/core/scoping_test_tables.h"
#include "reports/engine/text_items.h"
#include "reports/engine/report_device.h"
#include "reports/framework/document_test_tables.h"
#include "reports/framework/rb_report.h"
#include "reports/framework/report_dynamic_groups.h"
#include "reports/framework/router_panel.h"
#include "support/temp_dir.h"
#include "reports/framework/scoping_controls.h"
#include "ui/editors/code_finders.h"
#include "ui/editors/code_select_editor.h"
#include "ui/kept_state_controls.h"
#include "ui/panels.h"
#include "ui/bubble_message.h"
#include "ui/form_test_support.h"
#include "ui/ui_test_support.h"

namespace kelm::reports {
namespace {

constexpr Micrometres kMm = 1000;

struct Options {
  bool defaultMustExist = false;
  bool noRows = false;
  bool scopedBySalesman = false;
};
Options options;

// Sales lines grouped by salesman, item, warehouse, date or auxiliary.
class TSalesGroupsForm : public TReportDynamicGroups {
 public:
  explicit TSalesGroupsForm(QWidget* parent = nullptr) : TReportDynamicGroups(parent) {
    setObjectName("SalesGroupsForm");
    setWindowTitle("Sales by group");
    if (options.scopedBySalesman) FScopingTables = {stbSalesmen};
    Band& detail = RptDynGroups->AddBand(BandKind::Detail);
    detail.height = 5 * kMm;
    auto* line = detail.Create<DataText>();
    line->dataField = "LineNo";
    line->left = 60 * kMm, line->width = 30 * kMm, line->height = 4 * kMm;
    line->font.pointSize = 8;
    InitializeGroupPanel({gfSalesman, gfStkItem, gfWarehouse, gfDate, gfAuxil}, gfSalesman, 3,
                         options.defaultMustExist);
  }

 protected:
  bool PrepareData() override {
    TpRBreportForm::PrepareData();
    auto lines = CreateRegisteredTable("TTblStkLin", KELMsystem()->Tables());
    auto docs = CreateRegisteredTable("TTblStkDoc", KELMsystem()->Tables());
    SqlFragment where(options.noRows ? " and Lin.LINENO = ?" : "");
    std::vector<db::DbValue> values;
    if (options.noRows) values.emplace_back(std::string("none"));
    where.Append(ScopingControls().Scoping().GetScopeCondition(stbSalesmen, "Doc.", "SALESMAN"));
    values.insert(values.end(), where.values().begin(), where.values().end());
    TpQuery query(KELMsystem()->Tables());
    query.Add("select Doc.SALESMAN, Lin.ITEMCODE, Lin.WHSEFROMCODE, Lin.INPUTDATE, Lin.AUXILACT, Lin.LINENO from " +
              lines->SQLTableName() + " Lin join " + docs->SQLTableName() + " Doc on Doc.SERIALID = Lin.SERIALID" +
              " where 1 = 1" + where.text() + " order by " + ReturnFieldsByOrder() + ", Lin.LINENO");
    query.SetParams(values);
    LoadRows(query, {"Salesman", "ItemCode", "WhseFromCode", "InputDate", "AuxilAct", "LineNo"});
    return RowsEmpty();
  }
};

// Counts the lines the pages draw.
class LineCounter : public ReportDevice {
 public:
  bool Start(const ReportDocumentInfo&, std::string&) override { return true; }
  bool AddPage(const ReportPage& page, std::string&) override {
    for (const DrawCommand& command : page.commands) lines += std::holds_alternative<LineCommand>(command);
    return true;
  }
  bool Finish(std::string&) override { return true; }
  void Abort() override {}
  int lines = 0;
};

class NoFinders : public CodeFinders {};

class TReportDynamicGroupsTest : public test::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    if (IsSkipped()) return;
    options = {};
    KELMsystem()->CurrentCompany()->SetHasSalesmen(true);
    tables.Company<test::TTblStkDoc>("TTblStkDoc");
    tables.Company<test::TTblStkLin>("TTblStkLin");
    tables.Global<test::TTstScpSalesmen>("TTblSalesman");
    tables.Global<test::TTstScpItems>("TTblStockItems");
    previousPaper = InstallPrinterPaperSource([](const std::string&) {
      TPrinterPaper paper;
      paper.printableWidth = 200 * kMm, paper.printableHeight = 287 * kMm;
      return std::optional<TPrinterPaper>(paper);
    });
  }
  void TearDown() override {
    InstallPrinterPaperSource(previousPaper);
    FormsTest::TearDown();
  }

  // Salesmen 01 and 02, items A1 and B2, and four lines of three documents,
  // one of them without a salesman.
  void SeedSales() {
    TableSystem& system = KELMsystem()->Tables();
    auto salesmen = CreateRegisteredTable("TTblSalesman", system);
    test::PutTexts(*salesmen, {"01", "Nadia Haddad"});
    test::PutTexts(*salesmen, {"02", "Karim Aoun"});
    auto items = CreateRegisteredTable("TTblStockItems", system);
    test::PutTexts(*items, {"A1", "Almonds"});
    test::PutTexts(*items, {"B2", "Bread"});
    auto docs = CreateRegisteredTable("TTblStkDoc", system);
    for (const auto& [serial, salesman] :
         std::vector<std::pair<std::string, std::string>>{{"D1", "01"}, {"D2", ""}, {"D3", "02"}}) {
      docs->Insert();
      docs->FldWrString(test::TTblStkDoc::SERIALID, serial);
      docs->FldWrString(test::TTblStkDoc::SALESMAN, salesman);
      docs->Post();
    }
    auto lines = CreateRegisteredTable("TTblStkLin", system);
    for (const auto& [serial, line, item] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"D1", "L11", "B2"}, {"D1", "L12", "A1"}, {"D2", "L21", "A1"}, {"D3", "L31", "B2"}})
      test::PutTexts(*lines, {serial, line, item, "W1"});
  }

  static QComboBox* Combo(TReportDynamicGroups& form, int level) { return form.Levels[level].Combo; }
  // Picks a caption in a level's box by typing its first letters, as on the keyboard.
  static void Pick(TReportDynamicGroups& form, int level, const char* caption) {
    QComboBox* combo = Combo(form, level);
    combo->setFocus();
    QTest::keyClicks(combo, caption);
    QTest::qWait(QApplication::keyboardInputInterval() + 100);  // the typed search forgets old keys
  }
  static QStringList Captions(TReportDynamicGroups& form, int level) {
    QStringList captions;
    for (int i = 0; i < Combo(form, level)->count(); ++i) captions << Combo(form, level)->itemText(i);
    return captions;
  }
  std::string PdfText(const std::filesystem::path& file) {
    QProcess process;
    process.start("pdftotext", {"-layout", QString::fromStdString(file.string()), "-"});
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
  }
  std::string LevelKey(int level) {
    return ProgramKeyPath(KELMsystem()->GetUserCode(), {}, KELMsystem()->CurrentCompany()->Code(),
                          "SalesGroupsForm\\Group" + std::to_string(level), pkAddCompany);
  }
  SettingsFile& Settings() { return KELMsystem()->Environment().Settings(); }

  test::RegisteredTables tables;
  test::TempDir dir;
  TPrinterPaperSource previousPaper;
};

TEST_P(TReportDynamicGroupsTest, TheChosenLevelsGroupThePrintedLinesWithTheirDescriptions) {
  SeedSales();
  const std::filesystem::path pdf = dir.path() / "groups.pdf";
  QStringList firstLevel, secondLevel, thirdLevel;
  bool thirdShownBefore = true, thirdShownAfter = false;
  test::WhenFormDialog([&](QWidget* dialog) {
    auto& form = *dialog->findChild<TReportDynamicGroups*>();
    thirdShownBefore = form.Levels[2].Panel->isVisible();
    EXPECT_EQ(Combo(form, 0)->currentText(), "Salesman");
    Pick(form, 1, "Sto");
    thirdShownAfter = form.Levels[2].Panel->isVisible();
    firstLevel = Captions(form, 0), secondLevel = Captions(form, 1), thirdLevel = Captions(form, 2);
    QTest::mouseClick(form.RouterPanel->ChannelButton(ocPDF), Qt::LeftButton);
    form.RouterPanel->SetOutFile(ocPDF, pdf.string());
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
    if (dialog->isVisible()) QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);  // the run failed
  });
  EXPECT_EQ(TpRBreportForm::LaunchModal<TSalesGroupsForm>(host.get(), nullptr), mrOk);
  // The first level offers no "No More Grouping"; a field chosen at one level
  // leaves the others' lists.
  EXPECT_EQ(firstLevel, (QStringList{"Auxiliary", "Salesman", "Warehouse", "Date"}));
  EXPECT_EQ(secondLevel, (QStringList{"Auxiliary", "Warehouse", "Stock Item", "Date", "No More Grouping"}));
  EXPECT_EQ(thirdLevel, (QStringList{"Auxiliary", "Warehouse", "Date", "No More Grouping"}));
  EXPECT_FALSE(thirdShownBefore);
  EXPECT_TRUE(thirdShownAfter);

  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = PdfText(pdf);
  std::size_t at = 0;
  // Without a salesman first (the empty code sorts first), then 01 and 02; items under each.
  for (const char* expected : {"Grouped by:", "Salesman", "Stock Item", "Code", "Name", "No Salesman Defined", "A1",
                               "Almonds", "L21", "01", "Nadia Haddad", "A1", "Almonds", "L12", "B2", "Bread", "L11",
                               "02", "Karim Aoun", "B2", "Bread", "L31"}) {
    const std::size_t found = text.find(expected, at);
    ASSERT_NE(found, std::string::npos) << expected << " after " << at << "\n" << text;
    at = found + std::string_view(expected).size();
  }
  // The choices were stored when the form closed.
  EXPECT_EQ(Settings().ReadText(LevelKey(1), "Field"), "gfSalesman");
  EXPECT_EQ(Settings().ReadText(LevelKey(2), "Field"), "gfStkItem");
  EXPECT_EQ(Settings().ReadText(LevelKey(3), "Field"), "gfNoGroup");
}

TEST_P(TReportDynamicGroupsTest, TheTitleSaysTheScopeTheQueryKeeps) {
  SeedSales();
  NoFinders finders;
  InstallCodeFinders(&finders);
  options.scopedBySalesman = true;
  const std::filesystem::path pdf = dir.path() / "groups.pdf";
  test::WhenFormDialog([&](QWidget* dialog) {
    auto& form = *dialog->findChild<TReportDynamicGroups*>();
    form.PcMain->setCurrentWidget(form.TpScopePage);
    TScopingControl& control = form.ScopingControls()[stbSalesmen];
    if (control.ScopePanel->Collapsed()) QTest::mouseClick(control.ScopePanel->CollapserDown, Qt::LeftButton);
    QApplication::processEvents();
    QTest::mouseClick(control.Select, Qt::LeftButton, {}, QPoint(6, control.Select->height() / 2));
    for (TGetCodeSelect* select : {control.ValueFrom, control.ValueTo}) {
      select->setFocus();
      select->selectAll();
      QTest::keyClicks(select, "01");
      QTest::keyClick(select, Qt::Key_Tab);
    }
    QTest::mouseClick(form.RouterPanel->ChannelButton(ocPDF), Qt::LeftButton);
    form.RouterPanel->SetOutFile(ocPDF, pdf.string());
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
    if (dialog->isVisible()) QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);  // the run failed
  });
  EXPECT_EQ(TpRBreportForm::LaunchModal<TSalesGroupsForm>(host.get(), nullptr), mrOk);
  InstallCodeFinders(nullptr);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = PdfText(pdf);
  // Lines without a salesman stay ("include invoices with no specific Salesmen" is ticked); 02 is out.
  for (const char* expected : {"Salesmen restricted to 01, Nadia Haddad", "No Salesman Defined", "Nadia Haddad"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  EXPECT_EQ(text.find("Karim Aoun"), std::string::npos) << text;
}

TEST_P(TReportDynamicGroupsTest, StoredChoicesComeBackWithTheirFontsReadAsEightOrNinePoints) {
  struct Stored {
    const char* field;
    int64_t size;
    const char* style;
  };
  const Stored stored[] = {{"gfStkItem", 12, "BI"}, {"gfSalesman", 6, ""}, {"gfCustomer", 9, "U"}};
  for (int level = 0; level < 3; ++level) {
    Settings().WriteText(LevelKey(level + 1), "Field", stored[level].field);
    Settings().WriteInteger(LevelKey(level + 1), "FontSize", stored[level].size);
    Settings().WriteText(LevelKey(level + 1), "FontStyle", stored[level].style);
    Settings().WriteInteger(LevelKey(level + 1), "BackColor", 0xB6D0B0);
  }
  std::vector<std::string> shown;
  std::vector<int> sizes;
  std::vector<std::uint8_t> styles;
  std::vector<bool> fontButtons;
  QFont comboFont;
  test::WhenFormDialog([&](QWidget* dialog) {
    auto& form = *dialog->findChild<TReportDynamicGroups*>();
    for (int level = 0; level < 3; ++level) {
      shown.push_back(Combo(form, level)->currentText().toStdString());
      sizes.push_back(form.SelectedFields()[level].FontSize);
      styles.push_back(form.SelectedFields()[level].FontStyle);
      fontButtons.push_back(form.Levels[level].Font->isEnabled());
    }
    // The first level's font and colour from their dialogs: the size comes back as 9.
    form.chooseFont = [](const QFont&) {
      QFont font("Liberation Sans", 14);
      font.setBold(true);
      font.setUnderline(true);
      return std::optional<QFont>(font);
    };
    form.chooseColor = [](const QColor&) { return std::optional<QColor>(QColor(0x10, 0x20, 0x30)); };
    QTest::mouseClick(form.Levels[0].Font, Qt::LeftButton);
    QTest::mouseClick(form.Levels[0].Color, Qt::LeftButton);
    comboFont = Combo(form, 0)->font();
    // The second level given up: the third follows it.
    Pick(form, 1, "No");
    QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);
  });
  EXPECT_EQ(TpRBreportForm::LaunchModal<TSalesGroupsForm>(host.get(), nullptr), mrCancel);
  // An unknown field stops the loading: the third level keeps its defaults.
  EXPECT_EQ(shown, (std::vector<std::string>{"Stock Item", "Salesman", "No More Grouping"}));
  EXPECT_EQ(sizes, (std::vector<int>{9, 8, 8}));
  EXPECT_EQ(styles, (std::vector<std::uint8_t>{fsBold | fsItalic, 0, 0}));
  EXPECT_EQ(fontButtons, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(comboFont.family(), "Liberation Sans");
  EXPECT_EQ(comboFont.pointSize(), 9);
  EXPECT_TRUE(comboFont.bold());
  EXPECT_EQ(Settings().ReadText(LevelKey(1), "Field"), "gfStkItem");
  EXPECT_EQ(Settings().ReadText(LevelKey(1), "FontName"), "Liberation Sans");
  EXPECT_EQ(Settings().ReadInteger(LevelKey(1), "FontSize"), 9);
  EXPECT_EQ(Settings().ReadText(LevelKey(1), "FontStyle"), "BU");
  EXPECT_EQ(Settings().ReadInteger(LevelKey(1), "BackColor"), 0x302010);  // stored blue, green, red
  EXPECT_EQ(Settings().ReadText(LevelKey(2), "Field"), "gfNoGroup");
  EXPECT_EQ(Settings().ReadInteger(LevelKey(2), "FontSize"), 8);
}

TEST_P(TReportDynamicGroupsTest, AStoredFieldTheCompanyNoLongerOffersGivesWayToTheDefault) {
  KELMsystem()->CurrentCompany()->SetHasSalesmen(false);
  struct Case {
    std::vector<const char*> stored;
    std::vector<std::string> shown;
    std::vector<TGroupFields> fields;
  };
  const Case cases[] = {
      // The first level falls back to the report's default (salesmen are gone: the first offered field).
      {{"gfSalesman", "gfStkItem"}, {"Auxiliary", "Stock Item", "No More Grouping"}, {gfAuxil, gfStkItem, gfNoGroup}},
      // A later level falls back to "No More Grouping", and the levels after it follow.
      {{"gfDate", "gfSalesman", "gfStkItem"}, {"Date", "No More Grouping", "No More Grouping"},
       {gfDate, gfNoGroup, gfNoGroup}},
  };
  for (const Case& c : cases) {
    for (std::size_t level = 0; level < c.stored.size(); ++level)
      Settings().WriteText(LevelKey(static_cast<int>(level) + 1), "Field", c.stored[level]);
    std::vector<std::string> shown;
    std::vector<TGroupFields> fields;
    test::WhenFormDialog([&](QWidget* dialog) {
      auto& form = *dialog->findChild<TReportDynamicGroups*>();
      for (int level = 0; level < 3; ++level) {
        shown.push_back(Combo(form, level)->currentText().toStdString());
        fields.push_back(form.SelectedFields()[level].Field);
      }
      QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);
    });
    EXPECT_EQ(TpRBreportForm::LaunchModal<TSalesGroupsForm>(host.get(), nullptr), mrCancel);
    EXPECT_EQ(shown, c.shown) << c.stored.front();
    EXPECT_EQ(fields, c.fields) << c.stored.front();
  }
}

TEST_P(TReportDynamicGroupsTest, AMissingDefaultIsAskedForAndAnEmptyListingPrintsNothing) {
  SeedSales();
  options.defaultMustExist = true;
  const std::filesystem::path pdf = dir.path() / "groups.pdf";
  std::string balloon;
  bool openAfterBalloon = false;
  test::NoticeWatcher notices;
  test::WhenFormDialog([&](QWidget* dialog) {
    auto& form = *dialog->findChild<TReportDynamicGroups*>();
    QTest::mouseClick(form.RouterPanel->ChannelButton(ocPDF), Qt::LeftButton);
    form.RouterPanel->SetOutFile(ocPDF, pdf.string());
    Pick(form, 0, "War");
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
    if (TBubbleMessage::Current()) balloon = TBubbleMessage::Current()->Text().toStdString();
    BubbleMessageRemove();
    openAfterBalloon = form.isVisible();
    Pick(form, 1, "Sal");
    options.noRows = true;
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
    QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);
  });
  EXPECT_EQ(TpRBreportForm::LaunchModal<TSalesGroupsForm>(host.get(), nullptr), mrCancel);
  EXPECT_EQ(balloon, "one of the levels should be Salesman");
  EXPECT_TRUE(openAfterBalloon);
  EXPECT_EQ(notices.texts, std::vector<std::string>{"Report turned out to be empty"});
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_P(TReportDynamicGroupsTest, NoSeparatorLinePrintsAboveTheFirstGroupOfAPage) {
  SeedSales();
  std::vector<int> lines;  // lines drawn per preview: without, then with the separator
  test::WhenFormDialog([&](QWidget* dialog) {
    auto& form = *dialog->findChild<TReportDynamicGroups*>();
    form.previewRunner = [&](TpRBreport& report, const std::string&) {
      LineCounter counter;
      std::string error;
      report.Generate(counter, error);
      lines.push_back(counter.lines);
    };
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
    QTest::mouseClick(form.Levels[0].Separator, Qt::LeftButton);
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
    QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);
  });
  EXPECT_EQ(TpRBreportForm::LaunchModal<TSalesGroupsForm>(host.get(), nullptr), mrCancel);
  // Three salesman groups on one page: separators above the second and third only.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1] - lines[0], 2);
}

KELM_INSTANTIATE_ENGINE_TESTS(TReportDynamicGroupsTest);

}  // namespace
}  // namespace kelm::reports
