// The quantity editor on a window: the text it shows, the unit count typed
// into its overlay, the drop-down it asks for by item, the owner's read,
// write and check, and the data-aware editor writing its record on both
// engines.
#include "ui/editors/quantity_editor.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <set>

#include "../form_test_support.h"
#include "../ui_test_support.h"
#include "data/core/table_test_support.h"
#include "foundation/program_exceptions.h"
#include "ui/bubble_message.h"
#include "ui/data_link.h"
#include "ui/editors/quantities.h"
#include "ui/editors/quantity_drop_forms.h"
#include "ui/editors/single_count_panel.h"
#include "ui/editors/stock_quantity_neighbours.h"
#include "ui/editors/unit_qty_get_number.h"

namespace kelm {
namespace {

using namespace amount_literals;

TItemQuantityDef Item(TItemPackaging packaging) {
  TItemQuantityDef def;
  def.Packaging = packaging;
  def.UnitName = "pcs";
  def.SetName = "box";
  def.SuperSetName = "pal";
  def.UnitNamePacked = "u";
  def.SetNamePacked = "b";
  def.SuperSetNamePacked = "p";
  def.CoeffUnitsPerSet = 12_amt;
  def.CoeffSetPerSuperSet = 10_amt;
  return def;
}

TItemQuantityDef WithSubRefs(TItemPackaging packaging, std::initializer_list<TSubRefProps> refs) {
  TItemQuantityDef def = Item(packaging);
  def.SubRefInfo.Count = static_cast<int>(refs.size());
  if (refs.size() > 0) def.SubRefInfo.SR1 = *refs.begin();
  if (refs.size() > 1) def.SubRefInfo.SR2 = *(refs.begin() + 1);
  return def;
}

TQuantityTransacted Qty(TAmount superSets, TAmount sets, TAmount units) {
  TQuantityTransacted quantity;
  quantity.QtySuperSet = superSets;
  quantity.QtySet = sets;
  quantity.QtyUnit = units;
  return quantity;
}

// The stock forms' part, as the stock subsystem will install it: which
// sub-references have details, and which drop-down forms were asked for.
struct StockFixture : StockQuantityNeighbours, QuantityDropForms {
  std::set<std::string> withDetails;
  std::vector<TQuantityDropForm> asked;
  bool SubRefHasDetails(const std::string&, const std::string& code) override { return withDetails.count(code) > 0; }
  TCustomGetDropForm* CreateQuantityDropForm(TQuantityDropForm kind, TCustomGetQuantity&) override {
    asked.push_back(kind);
    return nullptr;
  }
};

struct ErrorRecorder : ErrorLogSink {
  std::vector<std::string> errors;
  void WriteError(bool, std::string_view, std::string_view message) override { errors.emplace_back(message); }
};

struct QuantityWindow : ::testing::Test {
  test::TestSystem system;
  StockFixture stock;
  ErrorRecorder log;
  QWidget form;
  QVBoxLayout* layout = new QVBoxLayout(&form);
  TCustomGetQuantity* quantity = new TCustomGetQuantity(&form, damNotDataAware);
  QLineEdit* other = new QLineEdit(&form);
  std::vector<TQuantityTransacted> written;
  std::vector<std::pair<TDataChangeBy, TAmount>> changes;

  void SetUp() override {
    InstallStockQuantityNeighbours(&stock);
    InstallQuantityDropForms(&stock);
    InstallErrorLogSink(&log);
    form.setObjectName("FormStockLine");
    quantity->setObjectName("Quantity");
    quantity->OnWriteQuantity = [this](TCustomGetQuantity*, const TQuantityTransacted& q) { written.push_back(q); };
    quantity->OnChangedData = [this](TCustomGetQuantity*, const TChangeContext& context, const TQuantityTransacted&,
                                     const TQuantityTransacted& after) {
      changes.emplace_back(context.Action, after.QtyUnit);
    };
    layout->addWidget(quantity);
    layout->addWidget(other);
    form.resize(240, 90);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    other->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override {
    BubbleMessageRemove();
    InstallErrorLogSink(nullptr);
    InstallQuantityDropForms(nullptr);
    InstallStockQuantityNeighbours(nullptr);
  }
  void Show(const TItemQuantityDef& def, const TQuantityTransacted& value) {
    quantity->SetQuantityDef(def);
    quantity->SetFQuantity(value, kChangeProgrammatic);
    changes.clear();
  }
  void Enter() {
    quantity->setFocus();
    QApplication::processEvents();
  }
};

TEST_F(QuantityWindow, ShowsEveryLevelOfItsItem) {
  struct Row {
    TItemPackaging packaging;
    TQuantityTransacted value;
    const char* text;
  };
  const Row rows[] = {
      {ipUnitsOnly, Qty(0_amt, 0_amt, 5_amt), "5 pcs"},
      {ipUnitsOnly, Qty(0_amt, 0_amt, 0_amt), "0 pcs"},
      {ipUnitsSets, Qty(0_amt, 2_amt, 5_amt), "2 box+5 pcs"},
      {ipUnitsSets, Qty(0_amt, 0_amt, 5_amt), "0 box+5 pcs"},
      {ipUnitsSets, Qty(0_amt, 2_amt, -3_amt), "2 box (-3) pcs"},
      {ipUnitsSetsSuperSets, Qty(0_amt, 2_amt, 5_amt), "0 pal+2 box+5 pcs"},
      {ipUnitsSetsSuperSets, Qty(1_amt, 2_amt, 5_amt), "1 p+2 b+5 u"},
      {ipUnitsSetsSuperSets, Qty(0_amt, 0_amt, 0_amt), "0 pcs"},
  };
  for (const Row& row : rows) {
    Show(Item(row.packaging), row.value);
    EXPECT_EQ(FromQString(quantity->text()), row.text);
    EXPECT_EQ(quantity->SetTextForPaint(false), row.text);
  }
  EXPECT_THROW(quantity->SetTextForPaint(true), TpExceptionProgram);
}

TEST_F(QuantityWindow, OnlyARealChangeIsAChange) {
  Show(Item(ipUnitsSets), Qty(0_amt, 2_amt, 5_amt));
  TQuantityTransacted same = Qty(0_amt, 2_amt, 5_amt);
  same.UnitToSet = 24_amt;  // the factors take no part
  quantity->SetFQuantity(same, kChangeByEdit);
  quantity->SetFQuantity(same, kChangeProgrammatic);
  EXPECT_TRUE(changes.empty());
  quantity->DisableOptimizeOnProgrammaticChange = true;
  quantity->SetFQuantity(same, kChangeByEdit);
  EXPECT_TRUE(changes.empty());
  quantity->SetFQuantity(same, kChangeProgrammatic);
  ASSERT_EQ(changes.size(), 1U);
  EXPECT_EQ(changes[0].first, ChangeProgrammatic);
  quantity->SetFQuantity(Qty(0_amt, 2_amt, 6_amt), kChangeByEdit);
  ASSERT_EQ(changes.size(), 2U);
  EXPECT_EQ(changes[1], std::make_pair(ChangeByEdit, 6_amt));
  EXPECT_EQ(FromQString(quantity->text()), "2 box+6 pcs");
  // A read-only editor refuses an edit and keeps its value.
  quantity->SetReadOnly(true);
  quantity->SetFQuantity(Qty(0_amt, 2_amt, 7_amt), kChangeByEdit);
  EXPECT_EQ(quantity->Quantity().QtyUnit, 6_amt);
}

TEST_F(QuantityWindow, ZeroRulesKeepOneOfThemOn) {
  struct Row {
    bool zeroAllowed, autoDrop;  // set in this order
    bool expectZeroAllowed, expectAutoDrop;
  };
  for (const Row& row : {Row{false, false, true, false}, Row{true, false, true, false}, Row{false, true, false, true},
                         Row{true, true, true, true}}) {
    TCustomGetQuantity editor(&form, damNotDataAware);
    editor.SetZeroQuantityAllowed(row.zeroAllowed);
    editor.SetAutoDropFormOnZero(row.autoDrop);
    EXPECT_EQ(editor.ZeroQuantityAllowed(), row.expectZeroAllowed);
    EXPECT_EQ(editor.AutoDropFormOnZero(), row.expectAutoDrop);
  }
  TCustomGetQuantity editor(&form, damNotDataAware);
  editor.SetAutoDropFormOnZero(false);
  editor.SetZeroQuantityAllowed(false);
  EXPECT_TRUE(editor.AutoDropFormOnZero());
}

TEST_F(QuantityWindow, AUnitCountIsTypedIntoTheOverlay) {
  Show(Item(ipUnitsOnly), Qty(0_amt, 2_amt, 3_amt));
  Enter();
  TSingleCountPanel* panel = quantity->SingleCountPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  TUnitQtyGetNumber* number = panel->GetNumber();
  EXPECT_TRUE(number->hasFocus());
  EXPECT_EQ(number->text(), "3");
  EXPECT_EQ(number->MinNumberType(), nmZero);
  EXPECT_EQ(number->mapTo(&form, QPoint(0, 0)), quantity->mapTo(&form, QPoint(0, 0)));
  EXPECT_FALSE(quantity->GetButton()->isVisible());
  QTest::keyClicks(number, "12");
  EXPECT_EQ(quantity->Quantity().QtyUnit, 12_amt);
  EXPECT_EQ(quantity->Quantity().QtySet, 2_amt);  // the other levels are kept
  EXPECT_EQ(FromQString(quantity->text()), "12 pcs");
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), std::make_pair(ChangeByEdit, 12_amt));
  // Leaving writes the value and lets the overlay go.
  other->setFocus();
  QApplication::processEvents();
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.back().QtyUnit, 12_amt);
  EXPECT_TRUE(QTest::qWaitFor([&] { return quantity->SingleCountPanel() == nullptr; }, 2000));
  // Back again: Escape after typing puts back the count held on entry.
  quantity->AllowInputOfNegativeQty = true;
  Enter();
  number = quantity->SingleCountPanel()->GetNumber();
  EXPECT_EQ(number->MinNumberType(), nmSystem);
  QTest::keyClicks(number, "5");
  EXPECT_EQ(quantity->Quantity().QtyUnit, 5_amt);
  QTest::keyClick(number, Qt::Key_Escape);
  EXPECT_EQ(quantity->Quantity().QtyUnit, 12_amt);
}

TEST_F(QuantityWindow, TheOwnersCheckKeepsTheFocusWithItsMessage) {
  Show(Item(ipUnitsOnly), Qty(0_amt, 0_amt, 1_amt));
  quantity->OnValidate = [](TCustomGetQuantity*, TQuantityTransacted& q, TDataStatus& status, std::string& message) {
    if (q.QtyUnit > 10_amt) {
      status = dsKeepFocus;
      message = "more than in stock";
    }
  };
  Enter();
  QTest::keyClicks(quantity->SingleCountPanel()->GetNumber(), "40");
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(quantity->DataStatus(), dsKeepFocus);
  EXPECT_EQ(quantity->ErrorMessage(), "more than in stock");
  // The balloon with the message takes the activation on this platform: back to the form.
  BubbleMessageRemove();
  form.activateWindow();
  (void)QTest::qWaitForWindowActive(&form);
  ASSERT_NE(quantity->SingleCountPanel(), nullptr);
  TUnitQtyGetNumber* number = quantity->SingleCountPanel()->GetNumber();
  EXPECT_TRUE(QTest::qWaitFor([&] { return number->hasFocus(); }, 2000));
  // A count the check accepts lets the focus go.
  QTest::keyClicks(number, "8");
  other->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(quantity->Quantity().QtyUnit, 8_amt);
  EXPECT_TRUE(QTest::qWaitFor([&] { return quantity->SingleCountPanel() == nullptr; }, 2000));
}

TEST_F(QuantityWindow, EachItemAsksForItsDropDown) {
  struct Row {
    const char* what;
    TItemQuantityDef def;
    TQuantityTransacted value;
    bool delvRecv;
    TGetQuantityDirection direction;
    std::vector<TQuantityDropForm> onEntry;  // asked for when entering
    std::vector<TQuantityDropForm> onSpace;  // asked for by Space afterwards
    const char* error;
  };
  const TSubRefProps batch{srtBatches, "LOT"}, sizes{srtColorAndSize, "SZ"}, bare{srtColorAndSize, "NODET"};
  const auto unitSet = TQuantityDropForm::UnitSet;
  const Row rows[] = {
      {"boxes, zero", Item(ipUnitsSets), Qty(0_amt, 0_amt, 0_amt), false, gqdUndefined, {unitSet}, {unitSet}, ""},
      {"boxes, two", Item(ipUnitsSets), Qty(0_amt, 2_amt, 0_amt), false, gqdUndefined, {}, {unitSet}, ""},
      {"batch, no delivery", WithSubRefs(ipUnitsOnly, {batch}), Qty(0_amt, 0_amt, 0_amt), false, gqdUndefined, {},
       {unitSet}, ""},
      {"batch, receipt", WithSubRefs(ipUnitsOnly, {batch}), Qty(0_amt, 0_amt, 0_amt), true, gqdQuantityInput,
       {TQuantityDropForm::Batch}, {TQuantityDropForm::Batch}, ""},
      {"batch, no direction", WithSubRefs(ipUnitsOnly, {batch}), Qty(0_amt, 0_amt, 0_amt), true, gqdUndefined, {}, {},
       "QuantityDirection undefined yet"},
      {"sizes", WithSubRefs(ipUnitsOnly, {sizes, sizes}), Qty(0_amt, 0_amt, 0_amt), false, gqdUndefined,
       {TQuantityDropForm::SizeColor}, {TQuantityDropForm::SizeColor}, ""},
  };
  stock.withDetails = {"SZ"};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    stock.asked.clear();
    log.errors.clear();
    quantity->CallingXactIsDelvRecv = row.delvRecv;
    quantity->QuantityDirection = row.direction;
    Show(row.def, row.value);
    Enter();
    QApplication::processEvents();
    EXPECT_EQ(stock.asked, row.onEntry);
    EXPECT_EQ(quantity->GetButton()->isVisible(), true);
    stock.asked.clear();
    // The overlay of a batch item outside deliveries sends Space to its own editor: ask the quantity editor.
    QTest::keyClick(quantity, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(stock.asked, row.onSpace);
    if (*row.error != 0) {
      ASSERT_FALSE(log.errors.empty());
      EXPECT_NE(log.errors.back().find(row.error), std::string::npos);
    }
    other->setFocus();
    QApplication::processEvents();
  }
}

TEST_F(QuantityWindow, ItemsWithoutAFormAreRefusedInTheSystemsWords) {
  test::NoticeWatcher notices;
  Show(WithSubRefs(ipUnitsOnly, {{srtColorAndSize, "NODET"}}), Qty(0_amt, 0_amt, 0_amt));
  Enter();
  EXPECT_TRUE(QTest::qWaitFor([&] { return notices.texts.size() == 1U; }, 2000));
  ASSERT_EQ(notices.texts.size(), 1U);
  EXPECT_EQ(notices.texts[0], "no details are defined for sub-reference NODET");
  EXPECT_TRUE(stock.asked.empty());
  other->setFocus();
  QApplication::processEvents();

  TItemQuantityDef dual = Item(ipUnitsOnly);
  dual.QuantityType = itQuantityDualCount;
  Show(dual, Qty(0_amt, 0_amt, 0_amt));
  Enter();
  QTest::keyClick(quantity, Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_TRUE(stock.asked.empty());
  ASSERT_FALSE(log.errors.empty());
  EXPECT_NE(log.errors.back().find("quantity input for this item type not supported"), std::string::npos);
  // Typed characters never reach the text.
  QTest::keyClicks(quantity, "12");
  EXPECT_EQ(FromQString(quantity->text()), "0 pcs");
  other->setFocus();
  QApplication::processEvents();

  TCustomGetQuantity unwired(&form, damNotDataAware);
  try {
    unwired.EnforceOnWriteQuantityEvent();
    ADD_FAILURE() << "no exception";
  } catch (const TpExceptionProgram& e) {
    EXPECT_NE(std::string(e.what()).find("OnWriteQuantity, event must be assigned"), std::string::npos);
  }
}

class BoundQuantityTest : public test::TableFrameworkTest {};

TEST_P(BoundQuantityTest, TheRecordGivesTheCountAndReceivesTheTypedOne) {
  test::TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  for (const auto& [code, count] : {std::pair{"C1", 4}, std::pair{"C2", 9}}) {
    table->Insert();
    table->FldWrString(test::TTstCodes::CODE, code);
    table->FldWrInteger(test::TTstCodes::QTY, count);
    table->Post();
  }
  table->First();
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  TpDataSource source(table.get(), &form);
  auto* quantity = new TDBGetQuantity(&form);
  auto* other = new QLineEdit(&form);
  layout->addWidget(quantity);
  layout->addWidget(other);
  quantity->OnReadQuantity = [&](TCustomGetQuantity*, TQuantityTransacted& q, TItemQuantityDef& def) {
    def = Item(ipUnitsOnly);
    q.QtyUnit = TAmount::FromUnits(table->FldRdInteger(test::TTstCodes::QTY));
  };
  quantity->OnWriteQuantity = [&](TCustomGetQuantity*, const TQuantityTransacted& q) {
    if (table->FldRdInteger(test::TTstCodes::QTY) != q.QtyUnit.units())
      table->FldWrInteger(test::TTstCodes::QTY, static_cast<int32_t>(q.QtyUnit.units()));
  };
  quantity->SetDataSource(&source);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  (void)QTest::qWaitForWindowActive(&form);
  EXPECT_EQ(FromQString(quantity->text()), "4 pcs");
  table->Next();
  source.NotifyRecordChange();
  EXPECT_EQ(FromQString(quantity->text()), "9 pcs");
  quantity->setFocus();
  QApplication::processEvents();
  ASSERT_NE(quantity->SingleCountPanel(), nullptr);
  QTest::keyClicks(quantity->SingleCountPanel()->GetNumber(), "17");
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(table->State(), TableState::Edit);
  table->Post();
  table->First();
  EXPECT_EQ(table->FldRdInteger(test::TTstCodes::QTY), 4);
  table->Next();
  EXPECT_EQ(table->FldRdInteger(test::TTstCodes::QTY), 17);
  EXPECT_EQ(FromQString(quantity->text()), "17 pcs");
}

KELM_INSTANTIATE_ENGINE_TESTS(BoundQuantityTest);

}  // namespace
}  // namespace kelm
