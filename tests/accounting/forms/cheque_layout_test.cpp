// The cheque layouts of the bank accounts in the report engine: the named
// elements, their places and the paper of both default layouts and of the
// pre-printed variants, a layout that comes back as it was saved, a text
// that is not a layout refused; and the designer, which moves, resizes and
// edits the elements, adds none and deletes none, and saves into the account.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <map>

#include "accounting/forms/cheque_layout.h"
#include "accounting/forms/cheque_layout_designer.h"
#include "accounting/masters/bank_account_table.h"
#include "accounting/masters/cheque_layouts.h"
#include "bank_forms_fixture.h"
#include "reports/engine/band.h"
#include "reports/engine/report.h"
#include "reports/engine/text_items.h"
#include "reports/framework/band_design_canvas.h"

namespace kelm {
namespace {

using reports::Orientation;

struct Place {
  int64_t left, top, width, height;
  bool operator==(const Place&) const = default;
};

std::map<std::string, Place> Places(TChequeLayout& layout) {
  std::map<std::string, Place> places;
  for (const auto& item : layout.Detail().Items())
    places[item->name] = {item->left, item->top, item->width, item->height};
  return places;
}

TEST(ChequeLayoutTest, TheChequeBookLayoutKeepsItsElementsPlacesAndPaper) {
  TChequeLayout layout;
  std::string error;
  ASSERT_TRUE(layout.Load(DefaultChequeBookLayout(), error)) << error;
  EXPECT_EQ(layout.ReportName(), "CustomReport");
  EXPECT_EQ(layout.PaperName(), "Envelope Monarch");
  const reports::Report& report = layout.Report();
  EXPECT_EQ(report.orientation, Orientation::Landscape);
  EXPECT_EQ(report.PageWidth(), 190000);
  EXPECT_EQ(report.PageHeight(), 98000);
  EXPECT_EQ(report.marginLeft, 6350);
  EXPECT_EQ(report.marginBottom, 6350);
  EXPECT_EQ(layout.Detail().height, 56092);
  EXPECT_EQ(Places(layout), (std::map<std::string, Place>{
                                {"Curr5", {110596, 2646, 6858, 4022}},
                                {"Amount5", {124354, 2646, 12150, 4022}},
                                {"Benef5", {32279, 19315, 9186, 4022}},
                                {"TheAmountOfLabel3", {24077, 26723, 30692, 3969}},
                                {"Location3", {36248, 33073, 13250, 4022}},
                                {"Date5", {84931, 33073, 7408, 3969}},
                            }));
  auto* words = dynamic_cast<reports::Label*>(layout.Detail().FindItem("TheAmountOfLabel3"));
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->caption, "TheLabelOfAmount");
  EXPECT_TRUE(words->wordWrap);
  EXPECT_EQ(words->font.family, "Arial");
  EXPECT_EQ(words->font.pointSize, 10);
}

TEST(ChequeLayoutTest, ThePrePrintedLayoutAndItsVariantsPlaceTheirRegions) {
  const struct {
    TPrePrintedVariant variant;
    const char* element;
    Place place;
  } cases[] = {
      {TPrePrintedVariant::Standard, "rpRgChqAmount1", {125677, 8996, 33602, 3969}},
      {TPrePrintedVariant::Standard, "rpDbChqAmount1", {125941, 9261, 32544, 3440}},
      {TPrePrintedVariant::Standard, "rpDbChqNumber1", {6879, 15081, 39952, 3704}},
      {TPrePrintedVariant::Standard, "rpRgChqNumber1", {1323, 52388, 88636, 4233}},
      {TPrePrintedVariant::KXQL, "rpRgChqAmount1", {125677, 23831, 33602, 3969}},
      {TPrePrintedVariant::KXQL, "rpRgChqCurr1", {105569, 23831, 8731, 3969}},
      {TPrePrintedVariant::KXVF, "rpRgChqAmount1", {125677, 38831, 33602, 3969}},
      {TPrePrintedVariant::KXVO, "rpRgChqPayableAt1", {110000, 26988, 142082, 4763}},
      {TPrePrintedVariant::KXVO, "rpRgChqBranch1", {45000, 42598, 35190, 4763}},
      {TPrePrintedVariant::KXVO, "rpRgChqDate1", {80000, 42333, 29898, 4763}},
  };
  for (const auto& c : cases) {
    TChequeLayout layout;
    std::string error;
    ASSERT_TRUE(layout.Load(DefaultPrePrintedLayout(c.variant), error)) << error;
    EXPECT_EQ(layout.ReportName(), "PrePrintedRpt");
    EXPECT_EQ(layout.Report().PageWidth(), 190500);
    EXPECT_EQ(layout.Report().PageHeight(), 98400);
    EXPECT_EQ(layout.Detail().height, 57679);
    EXPECT_EQ(layout.Detail().Items().size(), 17u);
    EXPECT_EQ(Places(layout)[c.element], c.place) << c.element << " " << static_cast<int>(c.variant);
  }
}

TEST(ChequeLayoutTest, ALayoutComesBackAsItWasSavedAndOtherTextIsRefused) {
  TChequeLayout first;
  std::string error;
  ASSERT_TRUE(first.Load(DefaultPrePrintedLayout(TPrePrintedVariant::Standard), error)) << error;
  first.Detail().FindItem("rpDbChqDate1")->left = 90000;
  const std::string saved = first.Save();
  TChequeLayout second;
  ASSERT_TRUE(second.Load(saved, error)) << error;
  EXPECT_EQ(Places(second), Places(first));
  EXPECT_EQ(second.Save(), saved);
  // What the engine does not keep comes back too.
  EXPECT_NE(saved.find("\"rpLbBeingDescGetText\""), std::string::npos);
  EXPECT_NE(saved.find("\"DatabasePipelineSettings\""), std::string::npos);
  for (const char* text : {"", "not a layout", "{\"report\": \"x\"}", "{\"report\": \"x\", \"paper\": {\"width\": 1, "
                                                                    "\"height\": 1}, \"detail\": {\"band\": {\"items\": "
                                                                    "[{\"type\": \"gadget\"}]}}}"}) {
    TChequeLayout bad;
    error.clear();
    EXPECT_FALSE(bad.Load(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_TRUE(bad.Detail().Items().empty()) << text;
  }
}

class ChequeLayoutDesignerTest : public test::BankFormsTest {
 protected:
  void SetUp() override {
    test::BankFormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    accounts = TpCustomTable::CreateCompany<TTblBankAct>(KELMsystem()->Tables(), *company);
    accounts->Insert();
    accounts->FldWrString(TTblBankAct::CODE, "BYB");
    accounts->FldWrString(TTblBankAct::NAME, "Byblos current");
    accounts->Post();
  }
  void TearDown() override {
    accounts.reset();
    test::BankFormsTest::TearDown();
  }
  std::unique_ptr<TTblBankAct> accounts;
};

TEST_P(ChequeLayoutDesignerTest, ElementsAreMovedResizedAndEditedButNeverAddedOrDeleted) {
  TChequeLayoutDesigner designer(*accounts, TTblBankAct::FOOTERSPECIALDSGN);
  designer.show();
  EXPECT_EQ(FromQString(designer.windowTitle()), "cheque layout design");
  reports::TBandDesignCanvas& canvas = designer.Canvas();
  const std::size_t count = designer.Layout().Detail().Items().size();
  // A click on an empty place selects nothing and places nothing.
  QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(2, canvas.height() - 2));
  EXPECT_EQ(canvas.Selected(), nullptr);
  EXPECT_EQ(designer.Layout().Detail().Items().size(), count);
  reports::ReportItem* date = designer.Layout().Detail().FindItem("Date5");
  canvas.Select(date);
  canvas.setFocus();
  QTest::keyClick(&canvas, Qt::Key_Right);
  QTest::keyClick(&canvas, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&canvas, Qt::Key_Delete);
  EXPECT_EQ(designer.Layout().Detail().Items().size(), count);
  auto* text = designer.findChild<QLineEdit*>("ElementText");
  ASSERT_NE(text, nullptr);
  text->selectAll();
  QTest::keyClicks(text, "Le");
  designer.findChild<QAction*>("ExitAndSaveAction")->trigger();
  EXPECT_EQ(accounts->State(), TableState::Browse);
  // What the account keeps now.
  accounts->Refresh();
  TChequeLayout stored;
  std::string error;
  ASSERT_TRUE(stored.Load(accounts->FldRdMemo(TTblBankAct::FOOTERSPECIALDSGN), error)) << error;
  const reports::ReportItem* moved = stored.Detail().FindItem("Date5");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->left, 84931 + reports::TBandDesignCanvas::kKeyStep);
  EXPECT_EQ(moved->height, 3969 + reports::TBandDesignCanvas::kKeyStep);
  EXPECT_EQ(static_cast<const reports::Label*>(moved)->caption, "Le");
  EXPECT_EQ(stored.Detail().Items().size(), count);
  // The controls of the report palette are not offered.
  EXPECT_EQ(designer.findChild<QWidget*>("Palette"), nullptr);
}

TEST_P(ChequeLayoutDesignerTest, ClosingAfterAChangeAsksToSaveAndLeavingWithoutSavingKeepsTheLayout) {
  const std::string before = accounts->FldRdMemo(TTblBankAct::PREPRINTEDSPECIALDSGN);
  {
    TChequeLayoutDesigner designer(*accounts, TTblBankAct::PREPRINTEDSPECIALDSGN);
    designer.Canvas().Select(designer.Layout().Detail().FindItem("rpRgChqDate1"));
    designer.Canvas().setFocus();
    QTest::keyClick(&designer.Canvas(), Qt::Key_Left);
    designer.findChild<QAction*>("ExitWithoutSavingAction")->trigger();
  }
  accounts->Refresh();
  EXPECT_EQ(accounts->FldRdMemo(TTblBankAct::PREPRINTEDSPECIALDSGN), before);
  test::NoticeWatcher yes(TMsgAnswer::Yes);
  {
    TChequeLayoutDesigner designer(*accounts, TTblBankAct::PREPRINTEDSPECIALDSGN);
    designer.Canvas().Select(designer.Layout().Detail().FindItem("rpRgChqDate1"));
    designer.Canvas().setFocus();
    QTest::keyClick(&designer.Canvas(), Qt::Key_Left);
    QTimer::singleShot(0, &designer, [&designer] { designer.reject(); });
    designer.exec();
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(yes.texts, (std::vector<std::string>{"save changes"}));
  accounts->Refresh();
  TChequeLayout stored;
  std::string error;
  ASSERT_TRUE(stored.Load(accounts->FldRdMemo(TTblBankAct::PREPRINTEDSPECIALDSGN), error)) << error;
  EXPECT_EQ(stored.Detail().FindItem("rpRgChqDate1")->left, 78846 - reports::TBandDesignCanvas::kKeyStep);
}

KELM_INSTANTIATE_ENGINE_TESTS(ChequeLayoutDesignerTest);

}  // namespace
}  // namespace kelm
