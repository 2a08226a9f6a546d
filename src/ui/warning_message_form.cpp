#include "ui/warning_message_form.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "data/custom_table.h"
#include "foundation/debug_mode.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/qt_text.h"
#include "ui/ui_services.h"

namespace kelm {

// ---- The styled warning dialog ---------------------------------------------------

TWarningMessageForm::TWarningMessageForm(const QObject* sender, std::string_view title, std::string_view message,
                                         TWarningFormType type, QWidget* parent)
    : QDialog(parent), sender_(sender), type_(type), message_(message) {
  setObjectName("TWarningMessageForm");
  setWindowTitle(ToQString(Ui().ProductFullName()));
  setWindowFlag(Qt::Tool);
  resize(598, 261);
  setMinimumWidth(598);
  setMaximumWidth(600);

  TitleText = new QLabel(ToQString(title), this);
  TitleText->setObjectName("TitleText");
  TitleText->setAlignment(Qt::AlignCenter);
  QFont titleFont("Arial");
  titleFont.setBold(true);
  titleFont.setPixelSize(19);
  TitleText->setFont(titleFont);

  MessageText = new QLabel(ToQString(message), this);
  MessageText->setObjectName("MessageText");
  MessageText->setTextFormat(Qt::PlainText);
  MessageText->setWordWrap(true);
  QFont messageFont = MessageText->font();
  messageFont.setPixelSize(16);
  MessageText->setFont(messageFont);
  MessageText->setAutoFillBackground(true);
  QPalette pal = MessageText->palette();
  pal.setColor(QPalette::Window, QColor(0xFE, 0xEB, 0xC2));  // 12774654 as a packed colour
  MessageText->setPalette(pal);

  ButtonLeft = new QPushButton(ToQString(XFormat("Yes")), this);
  ButtonLeft->setObjectName("ButtonLeft");
  ButtonMid = new QPushButton(ToQString(XFormat("Ok")), this);
  ButtonMid->setObjectName("ButtonMid");
  ButtonRight = new QPushButton(ToQString(XFormat("No")), this);
  ButtonRight->setObjectName("ButtonRight");
  for (QPushButton* b : {ButtonLeft, ButtonMid, ButtonRight}) b->setFixedSize(65, 25);
  const bool twoButtons = type != wftWarningOk;
  ButtonLeft->setVisible(twoButtons);
  ButtonRight->setVisible(twoButtons);
  ButtonMid->setVisible(!twoButtons);
  connect(ButtonLeft, &QPushButton::clicked, this, [this] { done(Accepted); });
  connect(ButtonRight, &QPushButton::clicked, this, [this] { done(Rejected); });
  connect(ButtonMid, &QPushButton::clicked, this, [this] { done(Rejected); });

  ButtonClipboard = new QPushButton(ToQString(XFormat("copy to clipboard")), this);
  ButtonClipboard->setObjectName("ButtonClipboard");
  ButtonClipboard->setAutoDefault(false);
  connect(ButtonClipboard, &QPushButton::clicked, this, &TWarningMessageForm::CopyToClipboard);
  PopupMenu = new QMenu(this);
  PopupMenu->addAction(ToQString(XFormat("copy to clipboard")), this, &TWarningMessageForm::CopyToClipboard);
  PopupMenu->addAction(ToQString(XFormat("send by email")), this, &TWarningMessageForm::SendByMail);
  MenuSpeedButton = new QPushButton("...", this);
  MenuSpeedButton->setObjectName("MenuSpeedButton");
  MenuSpeedButton->setAutoDefault(false);
  MenuSpeedButton->setMenu(PopupMenu);

  auto* leader = new QLabel(ToQString(XFormat("send by e-mail,  to:")), this);
  LabelEmailSupport = new QLabel(ToQString(Ui().SupportAddress()), this);
  LabelEmailSupport->setObjectName("LabelEmailSupport");
  connect(LabelEmailSupport, &QLabel::linkActivated, this, &TWarningMessageForm::SendByMail);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TitleText);
  layout->addWidget(MessageText, 1);
  auto* mail = new QHBoxLayout;
  mail->addWidget(leader);
  mail->addWidget(LabelEmailSupport);
  mail->addStretch();
  mail->addWidget(ButtonClipboard);
  mail->addWidget(MenuSpeedButton);
  layout->addLayout(mail);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ButtonLeft);
  buttons->addWidget(ButtonMid);
  buttons->addWidget(ButtonRight);
  buttons->addStretch();
  layout->addLayout(buttons);
  WarningBeep();
}

void TWarningMessageForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QPushButton* focus = type_ == wftQuestionYesNo ? ButtonLeft : type_ == wftQuestionNoYes ? ButtonRight : ButtonMid;
  focus->setDefault(true);
  focus->setFocus(Qt::OtherFocusReason);
}

std::string TWarningMessageForm::FullText() const {
  std::string text = message_;
  auto add = [&](std::string_view name, std::string_view value) {
    std::string padded(name);
    if (padded.size() < 10) padded.insert(0, 10 - padded.size(), ' ');
    text = Format("%s\r\n%s: %s", {text, padded, value});
  };
  if (sender_) {
    add("sender", sender_->isWidgetType() ? ComponentRegistryID(static_cast<const QWidget*>(sender_))
                                          : FromQString(sender_->objectName().toUpper()));
    if (IsDebugModeActive() && sender_->isWidgetType()) {
      const auto* w = static_cast<const QWidget*>(sender_);
      add("state",
          Format("visible=%s enabled=%s", {w->isVisible() ? "true" : "false", w->isEnabled() ? "true" : "false"}));
    }
  }
  if (table_) {
    const std::string name = table_->SQLTableName();
    add("table", name.empty() ? table_->PhysicalBaseName() : name);
    if (table_->Active()) add("record", table_->RecordFriendlyDescription());
  }
  return text;
}

void TWarningMessageForm::CopyToClipboard() { QApplication::clipboard()->setText(ToQString(FullText())); }

void TWarningMessageForm::SendByMail() { Ui().SendMail(Ui().SupportAddress(), FullText()); }

namespace warning_form {

TWarningMessageForm* CreateWarning(const QObject* sender, std::string_view title, std::string_view message,
                                   TWarningFormType type) {
  return new TWarningMessageForm(sender, title, message, type, QApplication::activeWindow());
}

bool DisplayMessage(const QObject* sender, std::string_view title, std::string_view message, TWarningFormType type) {
  std::unique_ptr<TWarningMessageForm> form(CreateWarning(sender, title, message, type));
  return form->exec() == QDialog::Accepted;
}

bool DisplayMessage(TpCustomTable& sender, std::string_view title, std::string_view message, TWarningFormType type) {
  std::unique_ptr<TWarningMessageForm> form(CreateWarning(nullptr, title, message, type));
  form->SetTableSender(&sender);
  return form->exec() == QDialog::Accepted;
}

}  // namespace warning_form

}  // namespace kelm
