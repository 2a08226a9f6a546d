// Windows are tested offscreen as a user would use them: a main window with
// its MDI area opens, typed keys reach the focused editor, and a window can be
// grabbed into a picture.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "support/temp_dir.h"

namespace {

TEST(Offscreen, MainWindowWithMdiChildTakesTypingAndGrabs) {
  QMainWindow main;
  auto* mdi = new QMdiArea(&main);
  main.setCentralWidget(mdi);
  main.resize(800, 600);

  auto* edit = new QLineEdit;
  QMdiSubWindow* child = mdi->addSubWindow(edit);
  child->setWindowTitle("Child");
  main.show();
  child->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

  edit->setFocus();
  QTest::keyClicks(edit, "Invoice 42");
  EXPECT_EQ(edit->text(), QString("Invoice 42"));
  // Arabic text must be sent character by character.
  for (QChar ch : QString::fromUtf8("فاتورة"))
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  EXPECT_EQ(edit->text(), QString::fromUtf8("Invoice 42فاتورة"));
  EXPECT_EQ(mdi->subWindowList().size(), 1);

  kelm::test::TempDir dir;
  const QString png = QString::fromStdString((dir.path() / "main.png").string());
  ASSERT_TRUE(main.grab().save(png));
  QImage back(png);
  EXPECT_EQ(back.width(), main.width());
}

}  // namespace
