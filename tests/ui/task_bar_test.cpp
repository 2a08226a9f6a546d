// The task bar of child windows and the picture behind them.
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

#include "foundation/program_exceptions.h"
#include "form_test_support.h"
#include "ui/custom_form.h"
#include "ui/form_child.h"
#include "ui/mdi_image.h"
#include "ui/task_bar.h"

namespace kelm {

class TLedgerForm : public TpFormChild {
  Q_OBJECT

 public:
  TLedgerForm() {
    setObjectName("LedgerForm");
    setWindowTitle("Ledger");
    Filter = new QLineEdit(this);
    Filter->setGeometry(10, 10, 150, 24);
  }
  QLineEdit* Filter;
};

namespace test {
namespace {

TEST(TaskBar, ButtonWidthsStayBetweenTwentyAndAHundred) {
  struct Case {
    int barWidth;
    int windows;
    int buttonWidth;
  } cases[] = {{300, 20, 20}, {300, 40, 20}, {1000, 2, 100}, {300, 4, 75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windows);
    TpTaskBar bar;
    bar.resize(c.barWidth, 24);
    std::vector<std::unique_ptr<QWidget>> forms;
    for (int i = 0; i < c.windows; ++i) {
      forms.push_back(std::make_unique<QWidget>());
      forms.back()->setWindowTitle(QString("window %1").arg(i));
      bar.AddTask(forms.back().get());
    }
    ASSERT_EQ(bar.TaskCount(), c.windows);
    for (const auto& form : forms) EXPECT_EQ(bar.ButtonOf(form.get())->width(), c.buttonWidth);
    // The same form twice keeps one button.
    bar.AddTask(forms.front().get());
    EXPECT_EQ(bar.TaskCount(), c.windows);
    bar.RemoveTask(forms.front().get());
    EXPECT_EQ(bar.TaskCount(), c.windows - 1);
  }
}

TEST(TaskBar, LongCaptionIsCutWithTheFullOneAsHint) {
  TpTaskBar bar;
  bar.resize(300, 24);
  QWidget form;
  const QString caption = "Statement of account 4011001 - Haddad Trading and Contracting s.a.l.";
  form.setWindowTitle(caption);
  bar.AddTask(&form);
  TpTaskButton* button = bar.ButtonOf(&form);
  EXPECT_TRUE(button->text().endsWith(QChar(0x2026))) << button->text().toStdString();
  EXPECT_LT(button->text().size(), caption.size());
  EXPECT_EQ(button->toolTip(), caption);
  EXPECT_EQ(button->ExCaption(), caption);
}

class TaskBarTest : public FormsTest {};

TEST_P(TaskBarTest, ButtonsFollowTheChildWindows) {
  TpTaskBar* bar = TpCustomForm::GetMainFormTaskBar();
  ASSERT_EQ(bar, host->TaskBar());
  TLedgerForm* first = TpFormChild::LaunchForm<TLedgerForm>({}, false, focNewInstance);
  TLedgerForm* second = TpFormChild::LaunchForm<TLedgerForm>({}, false, focNewInstance);
  ASSERT_TRUE(first && second);
  ASSERT_EQ(bar->TaskCount(), 2);
  EXPECT_TRUE(bar->ButtonOf(second)->isChecked());
  EXPECT_FALSE(bar->ButtonOf(first)->isChecked());

  // Clicking into a window presses its button and releases the others.
  QTest::mouseClick(first->Filter, Qt::LeftButton);
  EXPECT_EQ(host->MdiArea()->activeSubWindow(), first->Frame());
  EXPECT_TRUE(bar->ButtonOf(first)->isChecked());
  EXPECT_FALSE(bar->ButtonOf(second)->isChecked());

  // Clicking a button brings its minimised window back.
  second->Frame()->showMinimized();
  QTest::mouseClick(bar->ButtonOf(second), Qt::LeftButton);
  EXPECT_FALSE(second->Frame()->isMinimized());
  EXPECT_EQ(host->MdiArea()->activeSubWindow(), second->Frame());
  EXPECT_TRUE(bar->ButtonOf(second)->isChecked());
  EXPECT_FALSE(bar->ButtonOf(first)->isChecked());

  // Captions follow, unless updates are switched off for a while.
  second->setWindowTitle("Ledger 2026");
  EXPECT_EQ(bar->ButtonOf(second)->ExCaption(), "Ledger 2026");
  EXPECT_EQ(SendFormMessage(second, PrivateMessage::PMTaskBarUpdateEnable, 0), 1);
  second->setWindowTitle("Ledger (searching)");
  EXPECT_EQ(bar->ButtonOf(second)->ExCaption(), "Ledger 2026");
  SendFormMessage(second, PrivateMessage::PMTaskBarUpdateEnable, 1);
  bar->RedrawCaptions();
  EXPECT_EQ(bar->ButtonOf(second)->ExCaption(), "Ledger (searching)");

  delete second->Frame();
  EXPECT_EQ(bar->TaskCount(), 1);
}

TEST_P(TaskBarTest, PictureIsCentredBehindTheWindows) {
  TpMDIimage* image = host->MdiImage();
  QWidget* viewport = host->MdiArea()->viewport();
  // Larger than the area: centred and cut on all sides.
  QImage picture(2000, 1600, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QPainter(&picture).fillRect(995, 795, 10, 10, Qt::green);
  image->SetBitmap(picture);
  image->SetActive(true);
  auto pixel = [viewport](QPoint at) { return viewport->grab().toImage().pixelColor(at); };
  const QPoint centre(viewport->width() / 2, viewport->height() / 2);
  EXPECT_EQ(pixel(centre), QColor(Qt::green));
  EXPECT_EQ(pixel({1, 1}), QColor(Qt::red));
  EXPECT_EQ(pixel({viewport->width() - 2, viewport->height() - 2}), QColor(Qt::red));

  // Switched off: the plain background.
  image->SetActive(false);
  const QColor plain = pixel(centre);
  EXPECT_NE(plain, QColor(Qt::green));
  EXPECT_NE(plain, QColor(Qt::red));

  // A small picture on a resized area stays in the middle.
  QImage small(40, 30, QImage::Format_RGB32);
  small.fill(Qt::blue);
  image->SetBitmap(small);
  image->SetActive(true);
  host->resize(700, 500);
  QCoreApplication::processEvents();
  const QPoint middle(viewport->width() / 2, viewport->height() / 2);
  EXPECT_EQ(pixel(middle), QColor(Qt::blue));
  EXPECT_EQ(pixel(middle + QPoint(25, 0)), plain);

  QWidget notAWindow(host.get());
  TpMDIimage misplaced(&notAWindow);
  try {
    misplaced.Attach();
    FAIL();
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "Cannot attach TpMDIimage component to other than a TForm.");
  }
}

TEST(TaskBar, MissingMainWindowTaskBarIsAnError) {
  try {
    TpCustomForm::GetMainFormTaskBar();
    FAIL();
  } catch (const TpExceptionRuntime& e) {
    EXPECT_STREQ(e.what(), "Main form Task Bar has not yet been created");
  }
}

INSTANTIATE_TEST_SUITE_P(SQLite, TaskBarTest, ::testing::Values(db::EngineKind::SQLite), EngineParamName);

}  // namespace
}  // namespace test
}  // namespace kelm

#include "task_bar_test.moc"
