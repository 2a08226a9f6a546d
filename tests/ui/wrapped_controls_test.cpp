// The wrapped standard controls: country list, list view tooltips, header
// mirroring and the three-state tree.
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QToolTip>

#include "ui/wrapped_controls.h"
#include "ui_test_support.h"

namespace kelm {
namespace {

TEST(WrappedControls, CountryListSelectsByIdentifier) {
  TpCountryList list;
  list.Loaded();
  ASSERT_GT(list.count(), 100);
  EXPECT_EQ(list.itemText(0), QString("<not specified>"));
  EXPECT_TRUE(list.SetCountry("961"));
  EXPECT_EQ(list.currentText(), QString("Lebanon"));
  EXPECT_EQ(list.CountryID(), "961");
  EXPECT_FALSE(list.SetCountry("99999"));
  EXPECT_EQ(list.currentIndex(), 0);
  EXPECT_EQ(list.CountryID(), "");
  // Filled once: loading again keeps the entries.
  const int entries = list.count();
  list.Loaded();
  EXPECT_EQ(list.count(), entries);
  EXPECT_FALSE(list.SaveValue());
  EXPECT_FALSE(list.Localized());
}

TEST(WrappedControls, ListViewTooltipPlacementsExcludeEachOther) {
  TpListView view;
  view.SetToolTipOptions({ttoBelowItem, ttoLongStay});
  view.SetToolTipOptions({ttoBelowItem, ttoLongStay, ttoOffSet});
  EXPECT_TRUE(view.ToolTipOptions() == TTooltipOptions({ttoOffSet, ttoLongStay}));
  view.SetToolTipOptions({ttoOffSet, ttoBelowItem, ttoInstantShow});
  EXPECT_TRUE(view.ToolTipOptions() == TTooltipOptions({ttoBelowItem, ttoInstantShow}));
  EXPECT_EQ(view.ToolTipDelay(), 1);
  EXPECT_EQ(view.ToolTipDisplayTime(), 3000);
  EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(WrappedControls, ListViewTipStaysBelowItsItem) {
  QWidget window;
  auto* view = new TpListView(&window);
  view->setGeometry(0, 0, 300, 200);
  view->setHeaderLabels({"Account"});
  auto* item = new QTreeWidgetItem(view, {"Cash"});
  item->setToolTip(0, "Cash in the main safe");
  view->SetToolTipOptions({ttoBelowItem, ttoLongStay});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QRect rect = view->visualItemRect(item);
  const QPoint normal(40, 60);
  EXPECT_EQ(view->TipPosition(normal, rect.center()), QPoint(40, 60 + rect.height()));
  EXPECT_EQ(view->TipPosition(normal, QPoint(5, 190)), normal);  // no item there
  QTest::mouseMove(view->viewport(), rect.center());
  QHelpEvent help(QEvent::ToolTip, rect.center(), view->viewport()->mapToGlobal(rect.center()));
  QApplication::sendEvent(view->viewport(), &help);
  EXPECT_EQ(QToolTip::text(), QString("Cash in the main safe"));
  EXPECT_EQ(view->ToolTipDisplayTime(), 32000);
  QToolTip::hideText();
}

TEST(WrappedControls, HeaderSectionsTranslate) {
  test::TestLanguage language(InterfaceLanguageFrench);
  language.Add("Description", "Libellé", "البيان");
  TpHeaderControl header;
  header.SetSections({"Code", "Description"}, {80, 120});
  header.TranslateCaption(TranslateForControl);
  EXPECT_EQ(header.SectionText(1), QString::fromUtf8("Libellé"));
  EXPECT_EQ(header.SectionText(0), QString("Code"));
}

TEST(WrappedControls, HeaderMirrorsItsSections) {
  QWidget window;
  auto* header = new TpHeaderControl(&window);
  header->setGeometry(0, 0, 300, 24);
  header->SetSections({"Code", "Qty", "Description"}, {100, 50, 80});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  header->FlipChildren();
  EXPECT_EQ(header->sectionSize(0), 150);
  EXPECT_EQ(header->sectionSize(1), 50);
  EXPECT_EQ(header->sectionSize(2), 100);
  EXPECT_EQ(header->SectionText(0), QString("Description"));
  EXPECT_EQ(header->SectionText(2), QString("Code"));
  EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Fixed);
}

struct Tree {
  Tree() {
    view = new TpTreeView(&window);
    view->setGeometry(0, 0, 300, 300);
    root = new QTreeWidgetItem(view, {"Accounts"});
    a = new QTreeWidgetItem(root, {"Assets"});
    a1 = new QTreeWidgetItem(a, {"Cash"});
    a2 = new QTreeWidgetItem(a, {"Bank"});
    b = new QTreeWidgetItem(root, {"Liabilities"});
    view->expandAll();
    view->setStateRecursion(true);
  }
  void Click(QTreeWidgetItem* node) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->StateImageRect(node).center());
  }
  int S(QTreeWidgetItem* n) const { return TpTreeView::StateIndex(n); }
  QWidget window;
  TpTreeView* view;
  QTreeWidgetItem *root, *a, *a1, *a2, *b;
};

TEST(WrappedControls, TreeStatesPropagateDownAndUp) {
  Tree t;
  t.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.window));
  EXPECT_EQ(t.S(t.root), 1);  // switching recursion on gives every node a state
  EXPECT_EQ(t.S(t.a1), 1);

  t.Click(t.root);
  for (auto* n : {t.root, t.a, t.a1, t.a2, t.b}) EXPECT_EQ(t.S(n), 2);
  EXPECT_EQ(t.a2->checkState(0), Qt::Checked);

  t.Click(t.a1);
  EXPECT_EQ(t.S(t.a1), 1);
  EXPECT_EQ(t.S(t.a), 3);
  EXPECT_EQ(t.S(t.root), 3);
  EXPECT_EQ(t.a->checkState(0), Qt::PartiallyChecked);

  t.Click(t.a2);
  EXPECT_EQ(t.S(t.a), 1);
  EXPECT_EQ(t.S(t.root), 3);  // Liabilities is still checked
  t.view->SetStateIndex(t.b, 1);  // code propagates as a click does
  EXPECT_EQ(t.S(t.root), 1);

  // A refusing window stops the click.
  t.view->OnChanging = [](QTreeWidgetItem*) { return false; };
  t.Click(t.b);
  EXPECT_EQ(t.S(t.b), 1);
}

TEST(WrappedControls, IgnoredStateIsLeftAloneWithItsSubtree) {
  Tree t;
  t.view->SetStateIgnore(3);
  t.view->SetStateIndex(t.a, 3);
  t.view->SetStateIndex(t.a1, 1);
  t.view->SetStateIndex(t.root, 2);
  EXPECT_EQ(t.S(t.a), 3);
  EXPECT_EQ(t.S(t.a1), 1);
  EXPECT_EQ(t.S(t.b), 2);
}

}  // namespace
}  // namespace kelm
