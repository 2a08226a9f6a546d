#include "ui/confirm_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/kelm_user_options.h"
#include "data/closing_dates.h"
#include "foundation/date_text.h"
#include "foundation/dates.h"
#include "foundation/multi_language.h"
#include "ui/bubble_message.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {
namespace {

const QDate kSerialZero(1899, 12, 30);
QDate ToQDate(TpDate date) { return kSerialZero.addDays(static_cast<qint64>(date)); }
TpDate FromQDate(const QDate& date) { return static_cast<TpDate>(kSerialZero.daysTo(date)); }

bool InRanges(char32_t c, std::initializer_list<std::pair<char32_t, char32_t>> ranges) {
  for (auto [lo, hi] : ranges)
    if (c >= lo && c <= hi) return true;
  return false;
}

int RunAndRelease(std::unique_ptr<TConfirmForm> form) {
  const int result = form->exec();
  return result == QDialog::Rejected ? TConfirmForm::mrCancel : result;
}

// A question: its result with what the operator ticked and typed.
TConfirmAnswer Answer(std::unique_ptr<TConfirmForm> form) {
  TConfirmAnswer answer;
  const int result = form->exec();
  answer.result = result == QDialog::Rejected ? TConfirmForm::mrCancel : result;
  answer.applyToAll = form->chkApplyToAll->isChecked();
  answer.providedCode = FromQString(form->ProvideCode->text());
  return answer;
}

}  // namespace

// ---- Code editor ------------------------------------------------------------------

TCodeEdit::TCodeEdit(QWidget* parent) : QLineEdit(parent) { setMaxLength(16); }

bool TCodeEdit::Refused(char32_t c, bool empty) {
  if (empty) return InRanges(c, {{33, 47}, {58, 64}, {91, 96}, {123, 126}});
  return InRanges(c, {{33, 33}, {35, 35}, {37, 37}, {39, 46}, {59, 64}, {92, 92}, {94, 96}, {123, 126}});
}

void TCodeEdit::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (text.size() == 1 && text[0].isPrint()) {
    const char32_t c = text[0].unicode();
    const bool empty = this->text().isEmpty();
    if (Refused(c, empty)) return;
    insert(c == U' ' ? QString("-") : text.toUpper());
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// ---- The dialog -------------------------------------------------------------------

TConfirmForm::TConfirmForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TConfirmForm");
  setWindowTitle(ToQString(XFormat("confirmation")));
  setFixedWidth(450);
  setMinimumHeight(240);

  PageCtrlConfirm = new QStackedWidget(this);
  auto addPage = [&](const char* name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    PageCtrlConfirm->addWidget(page);
    return page;
  };
  TabPageItems = addPage("TabPageItems");
  TabPageVatAct = addPage("TabPageVatAct");
  TabPageConfirm = addPage("TabPageConfirm");
  TabPageSealDate = addPage("TabPageSealDate");

  // Question page.
  ConfirmLabel = new QLabel(TabPageItems);
  ConfirmLabel->setObjectName("ConfirmLabel");
  ConfirmLabel->setWordWrap(true);
  ConfirmLabel->setStyleSheet("color: red");
  lblautocreated = new QLabel(TabPageItems);
  lblWarningLbl = new QLabel(TabPageItems);
  lblProvideCode = new QLabel(ToQString(XFormat("Code:")), TabPageItems);
  ProvideCode = new TCodeEdit(TabPageItems);
  ProvideCode->setObjectName("ProvideCode");
  chkApplyToAll = new QCheckBox(ToQString(XFormat("apply same decision to all similar situations")), TabPageItems);
  chkApplyToAll->setObjectName("chkApplyToAll");
  auto* items = new QVBoxLayout(TabPageItems);
  items->addWidget(ConfirmLabel);
  items->addWidget(lblautocreated);
  items->addWidget(lblWarningLbl);
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(lblProvideCode);
  codeRow->addWidget(ProvideCode);
  items->addLayout(codeRow);
  items->addWidget(chkApplyToAll);
  items->addStretch();

  // Type-YES page.
  ConfirmLabelVatAct = new QPlainTextEdit(TabPageVatAct);
  ConfirmLabelVatAct->setReadOnly(true);
  ConfirmLabelVatAct->setFrameShape(QFrame::NoFrame);
  ConfirmLabelVatAct->setStyleSheet("color: red");
  GetVatActConfirm = new TCodeEdit(TabPageVatAct);
  GetVatActConfirm->setObjectName("GetVatActConfirm");
  auto* vat = new QVBoxLayout(TabPageVatAct);
  vat->addWidget(ConfirmLabelVatAct);
  vat->addWidget(GetVatActConfirm);

  // Acknowledge page.
  LblMessage = new QLabel(TabPageConfirm);
  LblMessage->setObjectName("LblMessage");
  LblMessage->setWordWrap(true);
  LblMessage->setStyleSheet("color: red; font-weight: bold");
  BtnOkToProceed = new QPushButton(ToQString(XFormat("I have read the above, and agree to proceed")), TabPageConfirm);
  BtnOkToProceed->setObjectName("BtnOkToProceed");
  BtnOkToProceed->hide();
  auto* ack = new QVBoxLayout(TabPageConfirm);
  ack->addWidget(LblMessage, 1);
  ack->addWidget(BtnOkToProceed, 0, Qt::AlignHCenter);

  // Seal-date page.
  GrpRdSealDate = new QGroupBox(ToQString(XFormat("After accounting rebuild, set the seal date as")), TabPageSealDate);
  rdbLastCloseDate = new QRadioButton(ToQString(XFormat("last closing date before current working date")));
  rdbSpecificDate = new QRadioButton(ToQString(XFormat("specific date")));
  rdbSpecificCloseDate = new QRadioButton(ToQString(XFormat("specific closing date")));
  rdbRemoveSealDate = new QRadioButton(ToQString(XFormat("remove seal date")));
  rdbKeepAsIs = new QRadioButton(ToQString(XFormat("keep as is")));
  rdbLastCloseDate->setObjectName("rdbLastCloseDate");
  rdbSpecificDate->setObjectName("rdbSpecificDate");
  rdbSpecificCloseDate->setObjectName("rdbSpecificCloseDate");
  rdbRemoveSealDate->setObjectName("rdbRemoveSealDate");
  rdbKeepAsIs->setObjectName("rdbKeepAsIs");
  rdbLastCloseDate->setChecked(true);
  GetDateSpecific = new QDateEdit;
  GetDateSpecific->setObjectName("GetDateSpecific");
  GetDateSpecific->setCalendarPopup(true);
  GetDateSpecific->hide();
  GetDateClosing = new QComboBox;  // not editable: typing is refused
  GetDateClosing->setObjectName("GetDateClosing");
  GetDateClosing->hide();
  auto* group = new QVBoxLayout(GrpRdSealDate);
  for (QRadioButton* r : {rdbLastCloseDate, rdbSpecificDate, rdbSpecificCloseDate, rdbRemoveSealDate, rdbKeepAsIs}) {
    group->addWidget(r);
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) SealRadioChanged();
    });
  }
  group->addWidget(GetDateSpecific);
  group->addWidget(GetDateClosing);
  lblClosing = new QLabel(ToQString(XFormat("* End of period closing dates set in the future will be disregarded")),
                          TabPageSealDate);
  auto* sealLayout = new QVBoxLayout(TabPageSealDate);
  sealLayout->addWidget(GrpRdSealDate);
  sealLayout->addWidget(lblClosing);

  // Button panel.
  btnNo = new QPushButton(ToQString(XFormat("No")), this);
  btnNo->setObjectName("btnNo");
  btnQuitAndBackup = new QPushButton(ToQString(XFormat("Quit and Backup")), this);
  btnQuitAndBackup->setObjectName("btnQuitAndBackup");
  btnQuitAndBackup->hide();
  BtnYes = new QPushButton(ToQString(XFormat("Yes")), this);
  BtnYes->setObjectName("BtnYes");
  auto* panel = new QHBoxLayout;
  panel->addStretch();
  panel->addWidget(btnNo);
  panel->addWidget(btnQuitAndBackup);
  panel->addWidget(BtnYes);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageCtrlConfirm, 1);
  layout->addLayout(panel);

  connect(btnNo, &QPushButton::clicked, this, [this] { done(mrNo); });
  connect(btnQuitAndBackup, &QPushButton::clicked, this, [this] { done(mrQuitAndBackup); });
  connect(BtnOkToProceed, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BtnYes, &QPushButton::clicked, this, &TConfirmForm::YesClicked);
  connect(chkApplyToAll, &QCheckBox::toggled, this, [this](bool on) {
    if (boxGatesYes_) BtnYes->setEnabled(on);
  });
  ShowOnly(TabPageItems);
}

void TConfirmForm::ShowOnly(QWidget* page) { PageCtrlConfirm->setCurrentWidget(page); }

void TConfirmForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (confirmVatAct_)
    GetVatActConfirm->setFocus(Qt::OtherFocusReason);
  else if (!ProvideCode->isHidden() && PageCtrlConfirm->currentWidget() == TabPageItems)
    ProvideCode->setFocus(Qt::OtherFocusReason);
}

void TConfirmForm::YesClicked() {
  if (confirmVatAct_ && GetVatActConfirm->text() != "YES") {
    BubbleMessageAtControl(GetVatActConfirm,
                           XFormat("If you have read and understood the above please type YES in the edit below to "
                                   "resume stock rebuild"),
                           XFormat("Warning"), false, bblWarning);
    return;
  }
  if (sealMode_) {
    const TSealDate chosen = SelectedSeal();
    if (chosen == sdSpecificDate && !SealDateValid(FromQDate(GetDateSpecific->date()), GetDateSpecific)) return;
    if (chosen == sdSpecificClosingDare && !SealDateValid(ChosenSealDate(), GetDateClosing)) return;
    if (seal_->hasScheduler && seal_->earliestDueBefore) {
      TpDate proposed = SystemMinDate();
      if (chosen == sdLastClosingDate && lastClosing_ != 0) proposed = lastClosing_;
      if (chosen == sdSpecificClosingDare || chosen == sdSpecificDate) proposed = ChosenSealDate();
      if (const TpDate due = seal_->earliestDueBefore(proposed); due != 0) {
        WarningMsg(
            XFormat("there are scheduler transactions (starting from [%s] with prior due dates than the "
                    "proposed seal date [%s])",
                    {Date2Short(due), Date2Short(proposed)}));
        return;
      }
    }
  }
  done(mrOk);
}

// ---- Seal date --------------------------------------------------------------------

void TConfirmForm::PrepareSealDate(std::string_view title, bool showKeepAsIs, bool removeSeal) {
  sealMode_ = true;
  for (TpDate d : seal_->closingDates)
    if (d < seal_->workingDate && d > lastClosing_) lastClosing_ = d;
  std::vector<TpDate> dates = seal_->closingDates;
  std::sort(dates.begin(), dates.end());
  for (TpDate d : dates) GetDateClosing->addItem(ToQString(Date2Pack(d)), static_cast<double>(d));
  if (lastClosing_ == 0) {
    rdbLastCloseDate->hide();
    rdbSpecificCloseDate->hide();
    GetDateClosing->hide();
    rdbKeepAsIs->setChecked(true);
  }
  ShowOnly(TabPageSealDate);
  btnNo->hide();
  BtnYes->setText(ToQString(XFormat("OK")));
  if (!title.empty()) GrpRdSealDate->setTitle(ToQString(XFormat("Set the seal date as: (%s)", {title})));
  rdbKeepAsIs->setVisible(showKeepAsIs || lastClosing_ == 0);
  if (removeSeal) rdbRemoveSealDate->setChecked(true);
  rdbKeepAsIs->setText(ToQString(Format("%s (%s)", {XFormat("keep as is"), Date2Pack(seal_->currentSealDate)})));
  GetDateSpecific->setDate(ToQDate(seal_->workingDate));
}

void TConfirmForm::SealRadioChanged() {
  GetDateClosing->setVisible(rdbSpecificCloseDate->isChecked());
  GetDateSpecific->setVisible(rdbSpecificDate->isChecked());
  if (rdbSpecificCloseDate->isChecked()) GetDateClosing->setFocus();
  if (rdbSpecificDate->isChecked()) GetDateSpecific->setFocus();
}

bool TConfirmForm::SealDateValid(TpDate date, QWidget* editor) {
  std::string problem;
  if (date > seal_->workingDate) {
    problem = XFormat("Seal date cannot be set in the future");
  } else if (seal_->hasScheduler && seal_->earliestDueBefore) {
    if (const TpDate due = seal_->earliestDueBefore(date); due != 0)
      problem = XFormat("there are scheduler transactions (starting from [%s]) with prior due dates than [%s]",
                        {Date2Short(due), Date2Short(date)});
  }
  if (problem.empty()) return true;
  BubbleMessageAtControl(editor, problem, "", false, bblWarning);
  return false;
}

TpDate TConfirmForm::ChosenSealDate() const {
  switch (SelectedSeal()) {
    case sdLastClosingDate:
      return lastClosing_;
    case sdSpecificClosingDare:
      return GetDateClosing->currentIndex() < 0 ? 0 : static_cast<TpDate>(GetDateClosing->currentData().toDouble());
    case sdSpecificDate:
      return FromQDate(GetDateSpecific->date());
    default:
      return 0;
  }
}

TSealDate TConfirmForm::SelectedSeal() const {
  if (rdbSpecificCloseDate->isChecked()) return sdSpecificClosingDare;
  if (rdbSpecificDate->isChecked()) return sdSpecificDate;
  if (rdbRemoveSealDate->isChecked()) return sdRemove;
  if (rdbKeepAsIs->isChecked()) return sdKeepAsIs;
  return sdLastClosingDate;
}

SealDateContext SealDateContextOf(const TpCompany& company, TpDate workingDate) {
  SealDateContext context;
  context.workingDate = workingDate;
  const TpOpenSealDate seal = company.SealDate();
  if (seal.IsDefined) context.currentSealDate = seal.LockedUntil;
  context.hasScheduler = company.HasOption(HasScheduler);
  if (company.HasAnyOption({HasAccounting, HasFixedAssets, HasInvoicing, HasGovBudgeting})) {
    auto& table =
        static_cast<TTblEopClosingDates&>(TpCustomTable::PublicTableOf(TTblEopClosingDates::StaticClass(), &company));
    table.SetOrderPrimary();
    for (table.First(); !table.Eof(); table.Next())
      context.closingDates.push_back(table.FldRdDate(TTblEopClosingDates::EOPDATE));
  }
  return context;
}

// ---- Launches ---------------------------------------------------------------------

TConfirmAnswer TConfirmForm::LaunchFormConfirmForHigherControl(std::string_view format,
                                                               std::initializer_list<FormatArg> args,
                                                               bool showApplyToAll, bool askForCode, bool,
                                                               std::string_view objectName,
                                                               std::string_view description) {
  auto form = std::make_unique<TConfirmForm>(QApplication::activeWindow());
  form->ConfirmLabel->setText(ToQString(XFormat(format, args)));
  for (QWidget* w : {static_cast<QWidget*>(form->lblProvideCode), static_cast<QWidget*>(form->ProvideCode),
                     static_cast<QWidget*>(form->lblWarningLbl), static_cast<QWidget*>(form->lblautocreated)})
    w->setVisible(askForCode);
  form->chkApplyToAll->setVisible(showApplyToAll);
  form->btnNo->setVisible(!askForCode);
  if (askForCode) {
    form->BtnYes->setText(ToQString(XFormat("ok")));
    form->lblautocreated->setText(ToQString(XFormat("Insert the code for the auto-created %s,", {objectName})));
    form->lblWarningLbl->setText(ToQString(XFormat("with [%s] as description", {description})));
  }
  return Answer(std::move(form));
}

TConfirmAnswer TConfirmForm::LaunchFormConfirmForHigherControl(std::string_view format,
                                                               std::initializer_list<FormatArg> args, bool showBox,
                                                               std::string_view yesCaption,
                                                               std::string_view noCaption,
                                                               std::string_view boxCaption) {
  auto form = std::make_unique<TConfirmForm>(QApplication::activeWindow());
  form->ConfirmLabel->setText(ToQString(XFormat(format, args)));
  form->BtnYes->setText(ToQString(yesCaption));
  form->btnNo->setText(ToQString(noCaption));
  form->chkApplyToAll->setVisible(showBox);
  for (QWidget* w : {static_cast<QWidget*>(form->lblProvideCode), static_cast<QWidget*>(form->ProvideCode),
                     static_cast<QWidget*>(form->lblWarningLbl), static_cast<QWidget*>(form->lblautocreated)})
    w->hide();
  if (showBox && !boxCaption.empty()) {
    form->boxGatesYes_ = true;
    form->chkApplyToAll->setText(ToQString(boxCaption));
    form->BtnYes->setEnabled(false);
  }
  return Answer(std::move(form));
}

int TConfirmForm::LaunchFormConfirmForHigherControl(std::string_view aLabelToConfirmFor) {
  auto form = std::make_unique<TConfirmForm>(QApplication::activeWindow());
  form->confirmVatAct_ = true;
  form->ConfirmLabelVatAct->setPlainText(ToQString(aLabelToConfirmFor));
  form->ShowOnly(form->TabPageVatAct);
  form->btnNo->hide();
  return RunAndRelease(std::move(form));
}

TSealDate TConfirmForm::LaunchFormConfirmForHigherControl(TpDate& aDate, std::string_view aTitle, bool aShowKeepAsIs,
                                                          bool aRemoveSeal, const SealDateContext& context) {
  auto form = std::make_unique<TConfirmForm>(QApplication::activeWindow());
  form->seal_ = &context;
  form->PrepareSealDate(aTitle, aShowKeepAsIs, aRemoveSeal);
  // Closing the window by its border decides nothing: the seal date stays as it is.
  if (form->exec() != mrOk) return sdKeepAsIs;
  const TSealDate chosen = form->SelectedSeal();
  if (chosen == sdLastClosingDate || chosen == sdSpecificClosingDare || chosen == sdSpecificDate)
    aDate = form->ChosenSealDate();
  return chosen;
}

void TConfirmForm::AcknowledgeLayout(std::string_view label, std::string_view title) {
  if (!title.empty()) setWindowTitle(ToQString(XFormat("%s", {title})));
  BtnYes->hide();
  btnNo->hide();
  ProvideCode->hide();
  BtnOkToProceed->show();
  LblMessage->setText(ToQString(label));
  ShowOnly(TabPageConfirm);
  setFixedHeight(240);
}

int TConfirmForm::LaunchFormConfirmIntensive(std::string_view aLabelToConfirmFor, std::string_view aTitle) {
  auto form = std::make_unique<TConfirmForm>(nullptr);  // centred on the screen
  form->AcknowledgeLayout(aLabelToConfirmFor, aTitle);
  return RunAndRelease(std::move(form));
}

int TConfirmForm::LaunchFormConfirmForExitingKELM(std::string_view aLabelToConfirmFor,
                                                           std::string_view aTitle) {
  auto form = std::make_unique<TConfirmForm>(nullptr);
  form->AcknowledgeLayout(aLabelToConfirmFor, aTitle);
  form->BtnOkToProceed->hide();
  form->btnNo->setText(ToQString(XFormat("Stay")));
  form->btnNo->setFixedWidth(96);
  form->btnNo->show();
  form->BtnYes->setText(ToQString(XFormat("Quit")));
  form->BtnYes->setFixedWidth(116);
  form->BtnYes->show();
  form->btnQuitAndBackup->show();
  form->LblMessage->setStyleSheet("color: black; font-weight: normal");
  return RunAndRelease(std::move(form));
}

int TConfirmForm::LaunchFormConfirmMissingExpiryDates(std::string_view aLabelToConfirmFor,
                                                               std::string_view aTitle) {
  auto form = std::make_unique<TConfirmForm>(nullptr);
  form->AcknowledgeLayout(aLabelToConfirmFor, aTitle);
  form->BtnOkToProceed->hide();
  form->btnNo->setText(ToQString(XFormat("Back to editor")));
  form->btnNo->show();
  form->BtnYes->setText(ToQString(XFormat("Proceed and post")));
  form->BtnYes->show();
  form->LblMessage->setStyleSheet("color: black; font-weight: normal");
  return RunAndRelease(std::move(form));
}


}  // namespace kelm
