// The base form: mirrored in Arabic, positions kept inside the main window,
// refresh requests coalesced, a running process keeps its window, a stored
// message shown later.
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/settings_file.h"
#include "data/table_system.h"
#include "foundation/date_periods.h"
#include "form_test_support.h"
#include "ui/buttons.h"
#include "ui/control_support.h"
#include "ui/custom_form.h"
#include "ui/form_child.h"

namespace kelm {

class TCardForm : public TpFormChild {
  Q_OBJECT

 public:
  TCardForm() {
    setObjectName("CardForm");
    setWindowTitle("Customer card");
    resize(400, 200);
    NameLabel = new QLabel("Name:", this);
    NameLabel->setObjectName("NameLabel");
    NameLabel->setGeometry(10, 10, 80, 20);
    Name = new QLineEdit(this);
    Name->setObjectName("Name");
    Name->setGeometry(100, 10, 200, 24);
    SetCloseOnCloseButton(true);
  }
  QLabel* NameLabel;
  QLineEdit* Name;
};

// A form kept out of the localisation (a code editor, say).
class TLatinForm : public TCardForm {
 public:
  TLatinForm() {
    setObjectName("LatinForm");
    SetLocalized(false);
  }
};

class TPosForm : public TpFormChild {
  Q_OBJECT

 public:
  TPosForm() {
    setObjectName("PosForm");
    SetSizeable(sizeable);
    SetCloseOnCloseButton(true);
  }
  static inline bool sizeable = true;
};

class TRefreshForm : public TpFormChild {
  Q_OBJECT

 public:
  TRefreshForm() { setObjectName("RefreshForm"); }
  int runs = 0;
  std::vector<bool> pendingAnswers;
  bool nestOnce = false;

 protected:
  void DoRefreshForm() override {
    ++runs;
    if (nestOnce && runs == 1) {
      PostRequestRefreshForm();
      pendingAnswers.push_back(AnyPendingRefresh("lines"));
    }
  }
};

// A control that keeps its contents and translates its caption.
class KeptEdit : public QLineEdit, public TranslatableControl, public KeptStateControl {
 public:
  KeptEdit(QWidget* parent, std::vector<int>& log) : QLineEdit(parent), log_(log) { setObjectName("Kept"); }
  std::string translatedCaption;
  void TranslateCaption(const TTranslateCallback& translate) override {
    translatedCaption = translate(this, "Customer name");
  }
  void RestoreContents() override { log_.push_back(30043); }
  void SaveContents() override { log_.push_back(30040); }

 protected:
  bool event(QEvent* event) override {
    const int type = static_cast<int>(event->type());
    if (type >= 30040 && type <= 30048) log_.push_back(type);
    return QLineEdit::event(event);
  }

 private:
  std::vector<int>& log_;
};

class TKeptForm : public TpFormChild {
  Q_OBJECT

 public:
  TKeptForm() {
    setObjectName("KeptForm");
    setWindowTitle("Kept");
    Edit = new KeptEdit(this, log);
    Post = new TpButton(this);
    Post->setObjectName("Post");
    Post->OnClick = [] {};
    Idle = new TpButton(this);
    Idle->setObjectName("Idle");
    SetCloseOnCloseButton(true);
  }
  TpButton* Post;
  TpButton* Idle;  // neither a click handler nor a modal result
  std::vector<int> log;
  KeptEdit* Edit;

 protected:
  void DoControlsInitialValue() override { log.push_back(0); }
};

namespace test {
namespace {

class BaseFormTest : public FormsTest {};

TEST_P(BaseFormTest, ControlsAreTranslatedRestoredAndSaved) {
  TKeptForm* form = TpFormChild::LaunchForm<TKeptForm>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Edit->translatedCaption, "Customer name");
  // Loading: a button that does nothing is not offered.
  EXPECT_FALSE(form->Post->isHidden());
  EXPECT_TRUE(form->Idle->isHidden());
  // On show: position, initial contents, kept contents, then the initial values.
  EXPECT_EQ(form->log, (std::vector<int>{30041, 30048, 30043, 0}));
  EXPECT_EQ(form->PositionStatus(), flsFormPositionDefined);
  form->log.clear();
  std::vector<int>* log = &form->log;
  host->SaveAllLayouts();
  EXPECT_EQ(*log, std::vector<int>{30040});
  EXPECT_EQ(form->PositionStatus(), flsFormPositionSaved);
  // Saved once: closing saves nothing more.
  form->Frame()->close();
  EXPECT_EQ(*log, std::vector<int>{30040});
  ProcessDeletes();
}



// The pictures go to the build folder of the tests, for a look by eye.
QString ArtefactPath(const char* name) {
  QDir dir(QStringLiteral(QT_TESTCASE_BUILDDIR));
  dir.mkpath("ui_artefacts");
  return dir.filePath(QString("ui_artefacts/") + name);
}

TEST_P(BaseFormTest, ArabicInterfaceMirrorsTheForm) {
  TCardForm* english = TpFormChild::LaunchForm<TCardForm>();
  ASSERT_NE(english, nullptr);
  english->Name->setFocus();
  QTest::keyClicks(english->Name, "Rami Haddad");
  EXPECT_EQ(english->NameLabel->geometry(), QRect(10, 10, 80, 20));
  const QImage englishPicture = english->grab().toImage();
  ASSERT_FALSE(englishPicture.isNull()) << english->width();
  EXPECT_EQ(english->size(), QSize(400, 200));
  ASSERT_TRUE(englishPicture.save(ArtefactPath("card_form_english.png")));
  english->Frame()->close();
  ProcessDeletes();

  KELMsystem()->MultiLang().SetInterfaceLanguage(InterfaceLanguageArabic);
  ApplyInterfaceLayoutDirection();
  TCardForm* arabic = TpFormChild::LaunchForm<TCardForm>();
  ASSERT_NE(arabic, nullptr);
  EXPECT_EQ(arabic->layoutDirection(), Qt::RightToLeft);
  // The label anchored on the left now stands on the right.
  EXPECT_EQ(arabic->NameLabel->geometry(), QRect(400 - 10 - 80, 10, 80, 20));
  EXPECT_EQ(arabic->Name->geometry(), QRect(400 - 100 - 200, 10, 200, 24));
  arabic->Name->setFocus();
  for (QChar ch : QString::fromUtf8("رامي"))
    QTest::sendKeyEvent(QTest::Click, arabic->Name, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  EXPECT_EQ(arabic->Name->text(), QString::fromUtf8("رامي"));
  const QImage arabicPicture = arabic->grab().toImage();
  ASSERT_TRUE(arabicPicture.save(ArtefactPath("card_form_arabic.png")));
  EXPECT_NE(arabicPicture, englishPicture);
  TLatinForm* latin = TpFormChild::LaunchForm<TLatinForm>();
  EXPECT_EQ(latin->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(latin->NameLabel->geometry(), QRect(10, 10, 80, 20));
  KELMsystem()->MultiLang().SetInterfaceLanguage(InterfaceLanguageEnglish);
}

TEST_P(BaseFormTest, StoredPositionIsKeptInsideTheMainWindow) {
  TPosForm* probe = TpFormChild::LaunchForm<TPosForm>();
  ASSERT_NE(probe, nullptr);
  const std::string key = probe->PositionKey();
  const QSize frameSize = probe->Frame()->size();
  delete probe->Frame();
  EXPECT_EQ(key, ProgramKeyPath("TESTUSER", "OPER1", {}, "POSFORM", pkAddOperator));
  const int scroll = host->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize area = host->MdiArea()->size() - QSize(scroll, scroll);
  struct Case {
    bool sizeable;
    const char* stored;
    QRect expected;
  } cases[] = {
      // Too large: cut for a sizeable form, the designed size for a fixed one.
      {true, "700,500,2000,2000", QRect(0, 0, area.width(), area.height())},
      {false, "700,500,2000,2000",
       QRect(area.width() - frameSize.width(), area.height() - frameSize.height(), frameSize.width(),
             frameSize.height())},
      // Off the bottom right: moved back inside.
      {true, "900,650,200,150", QRect(area.width() - 200, area.height() - 150, 200, 150)},
      // Off the top left.
      {true, "-50,-30,200,150", QRect(0, 0, 200, 150)},
      // A value that does not decode leaves the designed place.
      {true, "12,abc", QRect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    env->settings->WriteText(key, kFormPositionValue, c.stored);
    TPosForm::sizeable = c.sizeable;
    TPosForm* form = TpFormChild::LaunchForm<TPosForm>();
    ASSERT_NE(form, nullptr);
    if (!c.expected.isNull()) {
      EXPECT_EQ(form->Frame()->geometry(), c.expected);
    }
    delete form->Frame();
  }
  TPosForm::sizeable = true;
}

TEST_P(BaseFormTest, RefreshRequestsCoalesce) {
  TRefreshForm* form = TpFormChild::LaunchForm<TRefreshForm>();
  ASSERT_NE(form, nullptr);
  form->PostRequestRefreshForm();
  form->PostRequestRefreshForm();
  QCoreApplication::processEvents();
  EXPECT_EQ(form->runs, 1);

  // A request arriving during a refresh stops it once and schedules one more.
  form->runs = 0;
  form->nestOnce = true;
  form->PostRequestRefreshForm();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(form->pendingAnswers, std::vector<bool>{true});
  EXPECT_EQ(form->runs, 2);
  EXPECT_EQ(form->RefreshState(), rsIdle);
}

TEST_P(BaseFormTest, RunningProcessKeepsItsWindow) {
  TCardForm* form = TpFormChild::LaunchForm<TCardForm>();
  ASSERT_NE(form, nullptr);
  form->SetProcessState(psProcessRunning);
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  form->Frame()->close();
  ProcessDeletes();
  ASSERT_EQ(TpFormChild::OpenChildForms().size(), 1u);
  EXPECT_TRUE(form->isVisible());
  form->SetProcessState(psProcessIdle);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  form->Frame()->close();
  ProcessDeletes();
  EXPECT_TRUE(TpFormChild::OpenChildForms().empty());
}

TEST_P(BaseFormTest, StoredMessageIsShownLater) {
  TCardForm* form = TpFormChild::LaunchForm<TCardForm>();
  ASSERT_NE(form, nullptr);
  auto* message = new FormMessageEvent(PrivateMessage::PMFormStoreMessage);
  message->Body = "account 401 has been deleted";
  message->Title = "Chart of accounts";
  QCoreApplication::postEvent(form, message);
  NoticeWatcher notices;
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  ASSERT_EQ(notices.texts.size(), 1u);
  EXPECT_EQ(notices.texts[0], "account 401 has been deleted");
}

TEST_P(BaseFormTest, CompanyDatesAndCompanyBinding) {
  TpCompany* company = KELMsystem()->CurrentCompany();
  ASSERT_NE(company, nullptr);
  TCardForm* before = TpFormChild::LaunchForm<TCardForm>({}, false, focNewInstance);
  EXPECT_FALSE(before->CompanyOpeningDate().IsDefined);
  const TpDate opening = FirstDayOfYear(2025);
  TpCompanySettings(*company, &KELMsystem()->Tables()).SetOpeningDate(opening);
  TCardForm* after = TpFormChild::LaunchForm<TCardForm>({}, false, focNewInstance);
  const TpOpenSealDate dates = after->CompanyOpeningDate();
  EXPECT_TRUE(dates.IsDefined);
  EXPECT_EQ(dates.LockedUntil, opening);
  EXPECT_EQ(dates.UsableFrom, opening + 1);
  // Fetched once for the life of a form.
  EXPECT_FALSE(before->CompanyOpeningDate().IsDefined);
  EXPECT_TRUE(after->CompanySealDate().IsObtained);

  // A company table makes the form keep its values per company, unless decided otherwise.
  EXPECT_EQ(after->PositionKey(), ProgramKeyPath("TESTUSER", "OPER1", {}, "CARDFORM", pkAddOperator));
  EXPECT_FALSE(IsByCompanyForm(after->Name));
  after->CompanyTableAdded();
  EXPECT_TRUE(after->ByCompanyForm());
  // Its controls keep their state per company too.
  EXPECT_TRUE(IsByCompanyForm(after->Name));
  EXPECT_EQ(after->PositionKey(),
            ProgramKeyPath("TESTUSER", "OPER1", company->CodeUpper(), "CARDFORM", pkAddOperator | pkAddCompany));
  before->SetByCompanyForm(false);
  before->CompanyTableAdded();
  EXPECT_FALSE(before->ByCompanyForm());

  std::string key;
  EXPECT_FALSE(before->CreateWinRegistry(key, "Columns", false));
  EXPECT_TRUE(before->CreateWinRegistry(key, "Columns", true));
  EXPECT_EQ(key, ProgramKeyPath("TESTUSER", "OPER1", {}, "Columns", pkAddOperator));
  EXPECT_TRUE(before->CreateWinRegistry(key, "Columns", false));
}

INSTANTIATE_TEST_SUITE_P(SQLite, BaseFormTest, ::testing::Values(db::EngineKind::SQLite), EngineParamName);

}  // namespace
}  // namespace test
}  // namespace kelm

#include "base_form_test.moc"
