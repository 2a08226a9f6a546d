#include "ui/error_message_form.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/access_rights_context.h"
#include "app/core/current_operator.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/regional.h"
#include "ui/bubble_message.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {
namespace {

constexpr std::string_view kAskForSteps = "please state the steps that led to this error, if available";

QLabel* WrappedLabel(QWidget* parent, const char* name, int pixelSize) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFixedWidth(490);
  QFont f = label->font();
  f.setPixelSize(pixelSize);
  label->setFont(f);
  return label;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string BuildErrorHeader(const ErrorHeaderFacts& f, const TCurrentOperator& op) {
  if (!f.systemExists) return {};
  std::string h = f.userCodeUpper + " ";
  if (!f.companyCode.empty()) h += QString::fromStdString(f.companyCode).toLower().toStdString() + " ";
  h += f.versionFull + " ";
  h += Format("(%dd - %s", {f.daysSinceRelease, f.engineShort}) + " - " + f.buildTag + ")";
  if (op.IsLogged()) {
    h += Format("\nOper: %s, %s", {op.Code(), op.Name()});
    if (op.GetIsAdministrator()) h += " (KELM2 admin)";
  }
  h += Format("\n%s %s (%s) \nComputer: %s", {f.date, f.timeHHMM, f.timeZone, f.computer});
  if (f.remoteSession) h += " - in a remote session";
  if (!f.osAdminProduct.empty()) h += Format(" (%s admin)", {f.osAdminProduct});
  return h;
}

std::string TErrorMessageForm::GetDetailedSysInfo() {
  return BuildErrorHeader(Ui().ErrorHeader(), ActiveOperator());
}

TErrorMessageForm::TErrorMessageForm(std::string_view title, std::string_view message, std::string_view details,
                                     QWidget* parent)
    : QDialog(parent), header_(GetDetailedSysInfo()), message_(message), details_(details) {
  setObjectName("TErrorMessageForm");
  setWindowTitle(ToQString(XFormat("Error")));
  setMinimumSize(600, 221);
  setMaximumSize(630, 513);
  resize(622, 400);

  TitleLabel = new QLabel(ToQString(title), this);
  TitleLabel->setObjectName("TitleLabel");
  TitleLabel->setAlignment(Qt::AlignCenter);
  QFont tf = TitleLabel->font();
  tf.setBold(true);
  tf.setPixelSize(16);
  TitleLabel->setFont(tf);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("DetailScrollBox");
  auto* box = new QWidget;
  box->setAutoFillBackground(true);
  QPalette pal = box->palette();
  pal.setColor(QPalette::Window, QColor(0xFE, 0xEB, 0xC2));
  box->setPalette(pal);
  LabelHeader = WrappedLabel(box, "LabelHeader", 13);
  LabelHeader->setText(ToQString(header_));
  LabelInfo = WrappedLabel(box, "LabelInfo", 13);
  LabelInfo->setText(ToQString(message));
  LabelDetail = WrappedLabel(box, "LabelDetail", 13);
  LabelDetail->setText(ToQString(details));
  lblWhen = new QLabel(
      ToQString(XFormat("additional user comments (details concerning the whereabouts of the error are welcomed)")),
      box);
  lblWhen->setObjectName("lblWhen");
  lblWhen->setStyleSheet("color: blue");
  EditUserInput = new QPlainTextEdit(box);
  EditUserInput->setObjectName("EditUserInput");
  EditUserInput->setFixedHeight(60);
  EditUserInput->setTabChangesFocus(true);
  EditUserInput->installEventFilter(this);
  auto* boxLayout = new QVBoxLayout(box);
  // From top to bottom: header, message, the comment caption and box, the details.
  boxLayout->addWidget(LabelHeader);
  boxLayout->addWidget(LabelInfo);
  boxLayout->addWidget(lblWhen);
  boxLayout->addWidget(EditUserInput);
  boxLayout->addWidget(LabelDetail);
  scroll->setWidget(box);
  scroll->setWidgetResizable(true);

  ButtonClipboard = new QPushButton(ToQString(XFormat("copy text to clipboard")), this);
  ButtonClipboard->setObjectName("ButtonClipboard");
  // Like a tool button it leaves the focus in the comment box.
  ButtonClipboard->setFocusPolicy(Qt::NoFocus);
  ButtonClipboard->setAutoDefault(false);
  connect(ButtonClipboard, &QPushButton::clicked, this, &TErrorMessageForm::CopyText);

  auto* leader = new QLabel(ToQString(XFormat("send by e-mail,  to:")), this);
  const QString address = ToQString(Ui().SupportAddress());
  LabelEmailSupportLower = new QLabel(QString("<a href=\"mailto:%1\">%1</a>").arg(address.toHtmlEscaped()), this);
  LabelEmailSupportLower->setObjectName("LabelEmailSupportLower");
  LabelEmailSupportLower->setTextFormat(Qt::RichText);
  connect(LabelEmailSupportLower, &QLabel::linkActivated, this, &TErrorMessageForm::MailText);

  LabelNotif = new QLabel(this);
  LabelNotif->setObjectName("LabelNotif");
  LabelNotif->setWordWrap(true);
  LabelNotif->setFixedWidth(95);
  LabelNotif->setStyleSheet("color: maroon; font-weight: bold");
  const TUserFiscalRegion fiscalRegion = RightsContext().UserFiscalRegion();
  const std::string region = fiscalRegion == usrRegionAny ? std::string() : std::string(FiscalRegionName(fiscalRegion));
  LabelNotif->setText(ToQString(
      region.empty() ? XFormat("do not copy screen; send by mail if you can, else copy text and convey to Brimlake")
                     : XFormat("do not copy screen; send by mail if you can, else copy text and convey to Brimlake %s",
                               {region})));

  BtnClose = new QPushButton(ToQString(XFormat("&close")), this);
  BtnClose->setObjectName("BtnClose");
  BtnClose->setAutoDefault(false);
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);

  auto* top = new QHBoxLayout;
  auto* centre = new QVBoxLayout;
  centre->addWidget(TitleLabel);
  centre->addWidget(scroll, 1);
  top->addLayout(centre, 1);
  top->addWidget(LabelNotif, 0, Qt::AlignTop);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(leader);
  bottom->addWidget(LabelEmailSupportLower);
  bottom->addStretch();
  bottom->addWidget(ButtonClipboard);
  bottom->addWidget(BtnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(bottom);
  WarningBeep();
}

void TErrorMessageForm::ShowErrorMessage(std::string_view title, std::string_view message, std::string_view details) {
  TErrorMessageForm form(title, message, details, QApplication::activeWindow());
  form.exec();
}

void TErrorMessageForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  EditUserInput->setFocus(Qt::OtherFocusReason);
}

std::string TErrorMessageForm::Comment() const { return Trimmed(FromQString(EditUserInput->toPlainText())); }

std::string TErrorMessageForm::FullMessage() const {
  const std::string comment = Comment();
  std::string text = comment.empty() ? header_ + "\n" + message_ + "\n\n"
                                     : Format("USER COMMENTS: %s", {comment}) + "\n" + header_ + "\n" + message_ + "\n";
  return text + details_;
}

bool TErrorMessageForm::InsistOnComment(bool& firstAttempt) {
  if (!firstAttempt || !Comment().empty()) return true;
  firstAttempt = false;
  BubbleMessageAtControlDisregardSystemProperties(EditUserInput, XFormat(kAskForSteps), boShowWithTimer, false, bblNone,
                                                  "", 3);
  return false;
}

void TErrorMessageForm::CopyText() {
  if (!InsistOnComment(FFirstCopyAttempt)) return;
  QApplication::clipboard()->setText(ToQString(FullMessage()));
}

void TErrorMessageForm::MailText() {
  if (!InsistOnComment(FFirstMailingAttempt)) return;
  Ui().SendMail(Ui().SupportAddress(), FullMessage());
}

bool TErrorMessageForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditUserInput && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && Comment().empty()) {
    // Shown once the focus has moved, and only while the window is still open.
    QPointer<TErrorMessageForm> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self && self->isVisible())
        BubbleMessageAtControlDisregardSystemProperties(self->EditUserInput, XFormat(kAskForSteps), boShowModal, false,
                                                        bblNone, "", 0);
    });
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kelm
