// The data-aware line grid as the operator meets it beyond keys and copies:
// hints of cut texts, balloons at a cell, help mode, title and button-cell
// clicks, translated titles, columns behind a semaphore right, hidden grids,
// a record being inserted, rows' own calculated values and tree codes, over
// real tables on both engines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "data/comp_tree_table.h"
#include "data/core/table_test_support.h"
#include "data/engine/connection.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "ui/bubble_message.h"
#include "ui/control_popup_menu.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/grid/db_column.h"
#include "ui/grid/db_line_grid.h"
#include "ui/hint_window.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using test::TTstCodes;

std::string Code(int64_t i) {
  char text[16];
  std::snprintf(text, sizeof text, "C%03lld", static_cast<long long>(i));
  return text;
}

// A directory tree of codes (A, A.1, A.1.X ...).
class TTstGridTree : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTstGridTree, TpCompTreeTable)

 protected:
  TTstGridTree() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "GrdTree";
    props.Persistence = TblPrsUserData;
  }
};

// A chart of codes: a child begins with its father's code.
class TTstGridChart : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTstGridChart, TpCompTreeTable)

 protected:
  TTstGridChart() { SetTreeType(TreeTypeChart); }
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "GrdChart";
    props.Persistence = TblPrsUserData;
  }
};

// An option field with its list, and one declared without any option: its
// value, whatever is stored, is an index that no description holds.
class TTstShortOptions : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstShortOptions, TpGlobalTable)

 public:
  enum : int { CODE, STATE, BARE };

 protected:
  TTstShortOptions() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "ShortOpt";
    props.Persistence = TblPrsCustom;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == STATE) DefFldOptionTag("STATE", "ABC", {"open", "held", "closed"});
    if (fieldNo == BARE) DefFldOptionTag("BARE", "", {});
  }
};

class LineGridEventsTest : public test::TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    company_ = &AddCompany("C1", 1, {});
    session_ = NewSession({&TTstCodes::StaticClass(), &TTstGridTree::StaticClass(), &TTstGridChart::StaticClass(),
                           &TTstShortOptions::StaticClass()},
                          {company_});
  }
  void TearDown() override {
    TControlPopupMenu::IsHelpModeActive = nullptr;
    TDBLineGrid::ShowHelpAboutColumn = nullptr;
    BubbleMessageRemove();
    PublicHintWindow().StopShowingHint();
    session_.reset();
    TableFrameworkTest::TearDown();
  }
  std::unique_ptr<TTstCodes> Codes(int rows) {
    auto table = TpCustomTable::Create<TTstCodes>(session_->system());
    db::Transaction tx(session_->system().Connection());
    for (int i = 0; i < rows; ++i) {
      table->Insert();
      table->FldWrString(TTstCodes::CODE, Code(i));
      table->FldWrString(TTstCodes::NAME, Format("name %d", {i}));
      table->Post();
    }
    tx.Commit();
    table->First();
    return table;
  }

  test::TestCompany* company_ = nullptr;
  std::unique_ptr<test::TestSession> session_;
};

// A window holding one grid over a table, shown and focused.
struct GridWindow {
  explicit GridWindow(TpCustomTable* table, TpGridOptions options = TpGridOptions::Defaults()) : source(table) {
    window.setObjectName("EventsForm");
    window.resize(420, 18 * 10 + 40);
    grid = new TDBLineGrid(&window);
    grid->setObjectName("Lines");
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    grid->SetOptions(options);
    grid->SetDataSource(&source);
  }
  void Show() {
    grid->Loaded();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    grid->setFocus();
  }
  QRect Cell(int row, int column) const { return grid->visualRect(grid->model()->index(row, column)); }
  // The hint the grid shows when the pointer rests on a cell: its text, or empty when none.
  QString HintAt(int row, int column) {
    const QPoint at = Cell(row, column).center();
    QTest::mouseMove(grid->viewport(), QPoint(1, 1));
    QTest::mouseMove(grid->viewport(), at);
    // The pointer resting there starts the hint window's delay, unless the column shows no hints.
    if (PublicHintWindow().CaptiveControl() != grid) return {};
    TShowHintEvent event(grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid, &event);
    const QString shown = event.shown ? PublicHintWindow().text() : QString();
    PublicHintWindow().StopShowingHint();
    return shown;
  }
  std::string Code() { return source.DataSet()->FldRdString(0); }

  QWidget window;
  TpDataSource source;
  TDBLineGrid* grid;
};

TEST_P(LineGridEventsTest, ACutTextShowsWholeInAHint) {
  auto table = Codes(3);
  table->Edit();
  table->FldWrString(TTstCodes::NAME, "a long name cut by its column");
  table->Post();
  TpGridOptions options = TpGridOptions::Defaults();
  options.Remove(pgoNoHorizScrollBar);  // the last column keeps its width
  GridWindow w(table.get(), options);
  w.grid->AddDBColumn("CODE", "CODE", "Code", 80);
  w.grid->AddDBColumn("NAME", "NAME", "Name", 60);
  w.Show();
  struct Case {
    const char* name;
    int row, column;
    std::function<void()> setup;
    QString hint;
  };
  const std::vector<Case> cases = {
      {"a text that fits", 1, 0, {}, ""},
      {"a cut text", 0, 1, {}, "a long name cut by its column"},
      {"a column without hints", 0, 1, [&] { w.grid->DBColumn("NAME")->SetHintWhenClipped(false); }, ""},
      {"the form decides",
       1, 0,
       [&] {
         w.grid->OnShowHint = [](int, int, bool& show, std::string& text) {
           show = true;
           text = "asked";
         };
       },
       "asked"},
  };
  for (const Case& c : cases) {
    if (c.setup) c.setup();
    EXPECT_EQ(w.HintAt(c.row, c.column), c.hint) << c.name;
  }
}

TEST_P(LineGridEventsTest, TreeCodesShowTheirLastSectionAndTheWholeCodeInTheHint) {
  auto tree = TpCustomTable::CreateCompany<TTstGridTree>(session_->system(), *company_);
  for (const auto& [code, father] :
       std::vector<std::pair<std::string, std::string>>{{"A", ""}, {"A.1", "A"}, {"A.1.X", "A.1"}, {"A.2", "A"}}) {
    tree->Insert();
    tree->FldWrString(TpCompTreeTable::CODE, code);
    tree->FldWrString(TpCompTreeTable::TREEFATHER, father);
    tree->Post();
  }
  tree->SetOrderPrimary();
  tree->First();
  GridWindow w(tree.get());
  TDBColumn* code = w.grid->AddDBColumn("CODE", "CODE", "Code", 120);
  code->Display().codeAsTree = true;
  w.Show();
  struct Case {
    int row;
    std::string code, leader;
    QString hint;  // a directory code with sections shows the whole code, whatever the room
  };
  const std::vector<Case> cases = {
      {0, "A", "", ""},
      {1, "A.1", ">", "A.1"},
      {2, "A.1.X", "IL", "A.1.X"},
      {3, "A.2", "L", "A.2"},
  };
  for (const Case& c : cases) {
    const TCellDispInfo info = w.grid->DispInfoAt(c.row, 0);
    EXPECT_EQ(info.DisplayMethod, dmAsTreeLeaderCode) << c.code;
    EXPECT_EQ(info.TreeType, TreeTypeDirectory) << c.code;
    EXPECT_EQ(info.AsString, c.code);
    EXPECT_EQ(info.TreeLeader, c.leader) << c.code;
    EXPECT_EQ(w.HintAt(c.row, 0), c.hint) << c.code;
  }
  // The cell itself writes only the last section, after the leader lines.
  const QImage picture = w.grid->viewport()->grab(w.Cell(2, 0)).toImage();
  int firstInk = -1;
  for (int x = 0; x < picture.width() && firstInk < 0; ++x)
    for (int y = 0; y < picture.height(); ++y)
      if (picture.pixelColor(x, y) == QColor(Qt::darkBlue)) {
        firstInk = x;
        break;
      }
  EXPECT_EQ(firstInk, 10) << "the first leader line stands 10 pixels in";

  // A code of a non-tree table cannot be drawn as a tree.
  auto codes = Codes(1);
  GridWindow plain(codes.get());
  plain.grid->AddDBColumn("CODE", "CODE", "Code", 80)->Display().codeAsTree = true;
  EXPECT_THROW(plain.grid->DBColumn("CODE")->CellDispInfo(), TpExceptionProgram);
}

TEST_P(LineGridEventsTest, AnOptionValueWithoutDescriptionShowsAnEmptyCell) {
  auto table = TpCustomTable::Create<TTstShortOptions>(session_->system());
  for (int index : {0, 2}) {
    table->Insert();
    table->FldWrString(TTstShortOptions::CODE, Format("K%d", {index}));
    table->FldWrOptionTag(TTstShortOptions::STATE, index);
    table->Post();
  }
  table->First();
  GridWindow w(table.get());
  w.grid->AddDBColumn("STATE", "ST", "State", 80);
  w.grid->AddDBColumn("BARE", "BA", "Bare", 80);
  w.Show();
  struct Case {
    int row, column;
    std::string text;
  };
  for (const Case& c : {Case{0, 0, "open"}, Case{1, 0, "closed"}, Case{0, 1, ""}, Case{1, 1, ""}})
    EXPECT_EQ(w.grid->CellText(c.row, c.column), c.text) << c.row << "," << c.column;
  EXPECT_FALSE(w.grid->grab().isNull());
}

TEST_P(LineGridEventsTest, BalloonsBringTheOperatorBackToAColumn) {
  test::TestSystem system;
  auto table = Codes(3);
  TpGridOptions options = TpGridOptions::Defaults();
  options.Remove(pgoRowSelect);
  GridWindow w(table.get(), options);
  w.grid->AddDBColumn("CODE", "CODE", "Code", 80);
  w.grid->AddDBColumn("NAME", "NAME", "Name", 150);
  w.Show();
  QWidget other(&w.window);
  other.setFocusPolicy(Qt::StrongFocus);
  other.show();
  struct Case {
    const char* name;
    bool disabled;
    std::function<void()> act;
    QString title;
  };
  const std::vector<Case> cases = {
      {"re-edit", true, [&] { w.grid->ReEditData(1, "the name is missing"); }, ""},
      {"message", false, [&] { w.grid->ShowMessageAtCol(1, "the name is missing", "Names"); }, "Names"},
  };
  for (const Case& c : cases) {
    w.grid->SetSelectedIndex(0);
    w.grid->setEnabled(!c.disabled);
    other.setFocus();
    c.act();
    EXPECT_EQ(w.grid->SelectedColumnID(), "NAME") << c.name;
    EXPECT_EQ(w.grid->isEnabled(), !c.disabled) << c.name << ": the grid's state comes back";
    if (!c.disabled) {
      EXPECT_TRUE(w.grid->hasFocus()) << c.name;
    }
    TBubbleMessage* balloon = TBubbleMessage::Current();
    ASSERT_NE(balloon, nullptr) << c.name;
    EXPECT_EQ(balloon->Text(), QString("the name is missing")) << c.name;
    EXPECT_EQ(balloon->Title(), c.title) << c.name;
    const QPoint at = w.grid->BalloonPoint(1);
    const QRect cell = w.Cell(w.grid->CurrentPageRow(), 1);
    EXPECT_EQ(w.grid->viewport()->mapFromGlobal(at), QPoint(cell.left() + cell.width() / 3, cell.top())) << c.name;
    BubbleMessageRemove();
  }
  w.grid->setEnabled(true);
}

TEST_P(LineGridEventsTest, TitleButtonAndHelpClicksReachTheirColumn) {
  auto table = Codes(5);
  TpGridOptions options = TpGridOptions::Defaults();
  options.Remove(pgoRowSelect);
  GridWindow w(table.get(), options);
  TDBColumn* code = w.grid->AddDBColumn("CODE", "CODE", "Code", 80);
  TDBColumn* pick = w.grid->AddDBColumn("NAME", "PICK", "Pick", 100);
  pick->SetShowAsButton(true);
  w.Show();
  std::vector<std::string> heard;
  auto note = [&](const char* what) { return [&heard, what](TDBColumn* c) { heard.push_back(what + c->ColumnID()); }; };
  w.grid->OnTitleClick = note("grid title ");
  w.grid->OnColumnButtonClick = note("grid button ");
  for (TDBColumn* c : {code, pick}) {
    c->OnTitleClick = note("title ");
    c->OnCellClick = note("cell ");
    c->OnButtonClick = note("button ");
  }
  QWidget* titles = w.grid->horizontalHeader()->viewport();
  auto titleCenter = [&](int column) {
    const QHeaderView* h = w.grid->horizontalHeader();
    return QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
  };
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> heard;
    std::string code;  // the record afterwards
  };
  const std::vector<Case> cases = {
      {"a title", [&] { QTest::mouseClick(titles, Qt::LeftButton, {}, titleCenter(1)); },
       {"grid title PICK", "title PICK"}, "C000"},
      {"a plain cell", [&] { QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.Cell(2, 0).center()); },
       {"cell CODE"}, "C002"},
      {"a button cell",
       [&] {
         QTest::mousePress(w.grid->viewport(), Qt::LeftButton, {}, w.Cell(3, 1).center());
         EXPECT_TRUE(w.grid->ButtonDownAt(3, 1)) << "drawn pressed while held";
         QTest::mouseRelease(w.grid->viewport(), Qt::LeftButton, {}, w.Cell(3, 1).center());
         EXPECT_FALSE(w.grid->ButtonDownAt(3, 1));
       },
       {"cell PICK", "grid button PICK", "button PICK"}, "C003"},
      {"a button cell left before the release",
       [&] {
         QTest::mousePress(w.grid->viewport(), Qt::LeftButton, {}, w.Cell(1, 1).center());
         QTest::mouseRelease(w.grid->viewport(), Qt::LeftButton, {}, w.Cell(1, 0).center());
       },
       {}, "C001"},
      {"a title without title clicks",
       [&] {
         TpGridOptions without = w.grid->Options();
         w.grid->SetOptions(without.Remove(pgoTitleClick));
         QTest::mouseClick(titles, Qt::LeftButton, {}, titleCenter(0));
       },
       {}, "C001"},
  };
  for (const Case& c : cases) {
    heard.clear();
    c.act();
    EXPECT_EQ(heard, c.heard) << c.name;
    EXPECT_EQ(w.Code(), c.code) << c.name;
  }

  // In help mode a press asks for help about the column under it and does nothing else.
  std::vector<std::string> asked;
  TControlPopupMenu::IsHelpModeActive = [] { return true; };
  TDBLineGrid::ShowHelpAboutColumn = [&](TDBLineGrid* grid, TDBColumn* column) {
    EXPECT_EQ(grid, w.grid);
    asked.push_back(column != nullptr ? column->ColumnID() : "grid");
  };
  heard.clear();
  QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.Cell(4, 0).center());
  QTest::mouseClick(titles, Qt::LeftButton, {}, titleCenter(1));
  QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, QPoint(5, w.grid->viewport()->height() - 3));
  EXPECT_EQ(asked, (std::vector<std::string>{"CODE", "PICK", "grid"}));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(w.Code(), "C001");
}

TEST_P(LineGridEventsTest, TitlesFollowTheLanguageAndArabicAnchorsTheGridRight) {
  test::TestSystem system;
  test::TestLanguage language(InterfaceLanguageArabic);
  language.Add("Code", "Code article", "الرمز");
  language.Add("Name", "Nom", "الاسم");
  auto table = Codes(2);
  GridWindow w(table.get());
  w.grid->AddDBColumn("CODE", "CODE", "Code", 80);
  w.grid->AddDBColumn("NAME", "NAME", "Name", 120)->SetLocalized(false);
  w.grid->AddDBColumn("AMOUNT", "AMT", "Amount", 80);
  SetAnchors(w.grid, akLeft | akTop);
  w.Show();
  auto shown = [&](int column) {
    return w.grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  };
  BroadcastTranslateCaption(&w.window, TranslateForControl);
  EXPECT_EQ(shown(0), QString::fromUtf8("الرمز"));
  EXPECT_EQ(shown(1), QString("Name")) << "a column not localized keeps its title";
  EXPECT_EQ(Anchors(w.grid), unsigned(akRight | akTop));
  // Titles stand where their cells' texts do: numbers right (the view mirrors both in Arabic).
  auto alignment = [&](int column) {
    return w.grid->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
           Qt::AlignHorizontal_Mask;
  };
  EXPECT_EQ(alignment(0), int(Qt::AlignLeft));
  EXPECT_EQ(alignment(2), int(Qt::AlignRight));
  // Another language starts again from the English titles.
  language.Object().SetInterfaceLanguage(InterfaceLanguageFrench);
  w.grid->TranslateCaption(TranslateForControl);
  EXPECT_EQ(shown(0), QString("Code article"));
}

TEST_P(LineGridEventsTest, AHiddenGridReadsNoPageAndCatchesUpWhenShown) {
  auto table = Codes(300);
  GridWindow w(table.get());
  w.grid->AddDBColumn("CODE", "CODE", "Code", 80);
  w.Show();
  // The record moves while the grid is hidden: following them reads nothing.
  w.grid->hide();
  int64_t gridRuns = 0;
  auto told = [&] {
    const int64_t before = table->StatementRuns();
    w.source.NotifyRecordChange();
    gridRuns += table->StatementRuns() - before;
  };
  for (int i = 0; i < 40; ++i) {
    table->Next();
    told();
  }
  table->SeekNearest({TpKey("C250")});
  told();
  EXPECT_EQ(gridRuns, 0);
  w.grid->show();
  EXPECT_EQ(w.grid->CellText(w.grid->CurrentPageRow(), 0), "C250");
  EXPECT_EQ(w.grid->PageFirstRecordNumber() + w.grid->CurrentPageRow(), 250);
  for (int row = 0; row < w.grid->PageRowCount(); ++row)
    EXPECT_EQ(w.grid->CellText(row, 0), Code(w.grid->PageFirstRecordNumber() + row));
  QTest::keyClick(w.grid, Qt::Key_Down);
  EXPECT_EQ(w.Code(), "C251");
}

TEST_P(LineGridEventsTest, ARecordBeingInsertedTakesTheNumberOfTheCurrentOne) {
  auto table = Codes(30);
  TpGridOptions options = TpGridOptions::Defaults();
  options.Add(pgoMusicLine);
  GridWindow w(table.get(), options);
  w.grid->AddDBColumn("CODE", "CODE", "Code", 80);
  w.Show();
  struct Case {
    const char* name;
    std::string at;
  };
  for (const Case& c : {Case{"near the top", "C003"}, Case{"further down", "C020"}, Case{"the first", "C000"}}) {
    table->SeekExact({TpKey(c.at)});
    w.source.NotifyRecordChange();
    const int64_t number = std::stoll(c.at.substr(1));
    ASSERT_EQ(w.grid->PageFirstRecordNumber() + w.grid->CurrentPageRow(), number) << c.name;
    table->Insert();
    w.source.NotifyRecordChange();
    EXPECT_EQ(w.grid->PageFirstRecordNumber() + w.grid->CurrentPageRow(), number) << c.name;
    EXPECT_EQ(w.grid->RecordScrollBar()->value(), number) << c.name;
    // The rows above keep their numbers, so the music line keeps its stripes.
    for (int row = 0; row < w.grid->CurrentPageRow(); ++row)
      EXPECT_EQ(w.grid->CellText(row, 0), Code(w.grid->PageFirstRecordNumber() + row)) << c.name;
    table->Cancel();
    w.source.NotifyRecordChange();
    EXPECT_EQ(w.Code(), c.at) << c.name;
  }
}

TEST_P(LineGridEventsTest, CalculatedValuesOfOtherRowsAreTheirOwn) {
  auto table = Codes(3);
  table->calcFields = [](TTstCodes& t) { t.FldWrString(TTstCodes::LABEL, "of " + t.FldRdString(TTstCodes::CODE)); };
  table->SeekExact({TpKey("C001")});
  table->FldWrString(TTstCodes::LABEL, "set by the window");
  GridWindow w(table.get());
  w.grid->AddDBColumn("CODE", "CODE", "Code", 80);
  w.grid->AddDBColumn("LABEL", "LAB", "Label", 150);
  w.Show();
  w.grid->SyncToCursor();
  ASSERT_EQ(w.grid->CurrentPageRow(), 1);
  EXPECT_EQ(w.grid->CellText(0, 1), "of C000");
  EXPECT_EQ(w.grid->CellText(1, 1), "set by the window");
  EXPECT_EQ(w.grid->CellText(2, 1), "of C002");
  EXPECT_EQ(table->FldRdString(TTstCodes::LABEL), "set by the window") << "painting leaves the record's own";

  // Without a calculation, other rows show nothing rather than the current record's value.
  table->calcFields = nullptr;
  EXPECT_EQ(w.grid->CellText(0, 1), "");
  EXPECT_EQ(w.grid->CellText(1, 1), "set by the window");
}

KELM_INSTANTIATE_ENGINE_TESTS(LineGridEventsTest);

// Columns behind a semaphore right.
class LineGridRightsTest : public test::UiRightsTest {
 protected:
  std::vector<const TpTableClass*> Classes() override {
    std::vector<const TpTableClass*> classes = UiRightsTest::Classes();
    classes.push_back(&TTstCodes::StaticClass());
    return classes;
  }
};

TEST_P(LineGridRightsTest, AColumnBehindASemaphoreRightShowsOnlyToItsHolders) {
  test::TestSystem system;
  auto table = TpCustomTable::Create<TTstCodes>(session_->system());
  table->Insert();
  table->FldWrString(TTstCodes::CODE, "A1");
  table->Post();
  struct Case {
    TAccessRight right;
    bool userHidden;  // the operator hid the column in the visibility dialog before
    bool visible;
  };
  for (const Case& c : {Case{AccessReadOnly, false, false}, Case{AccessReadWrite, false, true},
                        Case{AccessReadWrite, true, false}, Case{AccessHidden, false, false}}) {
    SetSemaphore(semSellExceedCreditCeiling, "1", c.right);  // the group of the operator on duty
    GridWindow w(table.get());
    w.grid->AddDBColumn("CODE", "CODE", "Code", 80);
    TDBColumn* amount = w.grid->AddDBColumn("AMOUNT", "AMT", "Amount", 80);
    amount->SemAccessRightID = semSellExceedCreditCeiling;
    amount->SetUserDefinedVisibility(true);
    KeptStateKey(w.grid, "column visibility", amount->UserVisibleKeyID()).WriteBoolean(!c.userHidden);
    w.Show();
    EXPECT_EQ(amount->Visible(), c.visible) << c.right << " " << c.userHidden;
    EXPECT_EQ(w.grid->isColumnHidden(1), !c.visible) << c.right;
    // Applying the operator's choices again never shows what the right hides.
    w.grid->AdjustUserDefinedVisibilityColumns();
    EXPECT_EQ(amount->Visible(), c.visible) << c.right << " again";
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(LineGridRightsTest);

}  // namespace
}  // namespace kelm
