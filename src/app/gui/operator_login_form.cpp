#include "app/gui/operator_login_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "ui/control_support.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

constexpr int kCodeMaxLength = 8;
constexpr int kPasswordMaxLength = 16;

// Waits while the event loop runs (painting, timers); false when `stop` said so.
bool WaitRunning(int milliseconds, const std::function<bool()>& stop = {}) {
  if (milliseconds <= 0) return !(stop && stop());
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
  return !(stop && stop());
}

QLabel* Caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
  return label;
}

}  // namespace

QString SystemMessageText(std::string_view message) {
  QString text = ToQString(message);
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  return text;
}

// ---- Login window -------------------------------------------------------------------------------

TOperatorLoginForm::TOperatorLoginForm(TOperatorLoginAttempts& attempts) : attempts_(attempts) {
  setObjectName("OperatorLoginForm");
  setWindowTitle("KELM login");
  // Nobody is logged in yet: nothing is kept per operator.
  SetSavePosition(false);
  SetSizeable(false);
  setFixedSize(467, 265);

  auto* title = new QLabel("KELM", this);
  title->setObjectName("Title");
  QFont titleFont = title->font();
  titleFont.setPointSize(26);
  titleFont.setBold(true);
  title->setFont(titleFont);
  title->setStyleSheet("color: #800000;");
  auto* subtitle = new QLabel(TranslatedCaption(this, "operator login"), this);
  subtitle->setStyleSheet("color: #800000;");

  auto* panel = new QFrame(this);
  panel->setObjectName("LoginPanel");
  panel->setStyleSheet("#LoginPanel { background: rgba(255, 255, 255, 225); border: 1px solid #a05a00; "
                       "border-radius: 6px; } "
                       "QLineEdit { lineedit-password-character: 42; }");  // the password shows "*"
  code_ = new QLineEdit(panel);
  code_->setObjectName("GetCode");
  code_->setMaxLength(kCodeMaxLength);
  password_ = new QLineEdit(panel);
  password_->setObjectName("GetPassword");
  password_->setMaxLength(kPasswordMaxLength);
  password_->setEchoMode(QLineEdit::Password);
  notKnown_ = new QLabel(panel);
  notKnown_->setObjectName("NotKnown");
  notKnown_->setStyleSheet("color: #b00000; font-weight: bold;");
  notKnown_->setAlignment(Qt::AlignCenter);
  notKnown_->setWordWrap(true);  // a translated wait message may need two lines
  notKnown_->setText(" ");

  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(16, 14, 16, 10);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(8);
  grid->addWidget(Caption(TranslatedCaption(this, "operator code"), panel), 0, 0);
  grid->addWidget(code_, 0, 1);
  grid->addWidget(Caption(TranslatedCaption(this, "password"), panel), 1, 0);
  grid->addWidget(password_, 1, 1);
  grid->addWidget(notKnown_, 2, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  login_ = new QPushButton(TranslatedCaption(this, "Login"), this);
  login_->setObjectName("LoginButton");
  cancel_ = new QPushButton(TranslatedCaption(this, "Cancel"), this);
  cancel_->setObjectName("CancelButton");
  for (QPushButton* button : {login_, cancel_}) {
    button->setAutoDefault(false);
    button->setMinimumWidth(90);
  }
  connect(login_, &QPushButton::clicked, this, &TOperatorLoginForm::LoginButtonClick);
  connect(cancel_, &QPushButton::clicked, this, &TOperatorLoginForm::CancelButtonClick);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(login_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(28, 16, 28, 18);
  layout->setSpacing(6);
  layout->addWidget(title);
  layout->addWidget(subtitle);
  layout->addSpacing(6);
  layout->addWidget(panel);
  layout->addStretch(1);
  layout->addLayout(buttons);

  for (QLineEdit* field : {code_, password_}) {
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, &TOperatorLoginForm::StringsChanged);
    // Only a change typed by the user hides the answer of the last attempt.
    connect(field, &QLineEdit::textEdited, this, [this] { notKnown_->setText(" "); });
  }
  StringsChanged();
  code_->setFocus();
}

bool TOperatorLoginForm::LaunchLogIn(TOperatorLoginAttempts& attempts, QPointer<TOperatorLoginForm>* shown) {
  const int result = RunModal(
      [&attempts, shown]() -> TpFormModal* {
        auto* form = new TOperatorLoginForm(attempts);
        if (shown) *shown = form;
        return form;
      },
      std::nullopt, {}, false);
  return result == mrOk && !attempts.AcceptedCode().empty();
}

void TOperatorLoginForm::showEvent(QShowEvent* event) {
  TpFormModal::showEvent(event);
  QWidget* frame = Frame();
  if (QScreen* screen = frame->screen())
    frame->move(screen->availableGeometry().center() - frame->rect().center());
  code_->setFocus();
  std::string code;
  if (!autoLoginPosted_ && attempts_.AutoLoginCode(code)) {
    autoLoginPosted_ = true;
    QTimer::singleShot(0, this, &TOperatorLoginForm::PMAutoLogin);
  }
}

void TOperatorLoginForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(QPointF(-3, -3), QPointF(width() + 3, height() + 3));
  gradient.setColorAt(0.0, QColor(255, 255, 0));
  gradient.setColorAt(1.0, QColor(128, 0, 0));
  painter.fillRect(rect(), gradient);
  // The dialog frame of the borderless window.
  painter.setPen(QPen(QColor(90, 0, 0), 2));
  painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

bool TOperatorLoginForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return TpFormModal::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Escape) {
    cancel_->click();
    return true;
  }
  if (watched == code_ && key->text() == " ") {
    code_->insert("-");
    return true;
  }
  if (watched == password_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    if (login_->isVisible() && login_->isEnabled()) login_->click();
    return true;
  }
  return TpFormModal::eventFilter(watched, event);
}

void TOperatorLoginForm::StringsChanged() {
  login_->setEnabled(!busy_ && !code_->text().isEmpty() && !password_->text().isEmpty());
}

void TOperatorLoginForm::SetBusy(bool busy) {
  busy_ = busy;
  const bool open = !busy && !attempts_.IsBlocked();
  code_->setReadOnly(!open);
  password_->setReadOnly(!open);
  StringsChanged();
}

std::string LoginSlowedDownText(int remainingMs) {
  // Whole seconds, rounded up: the last half second still shows "1".
  const int seconds = std::max(1, (remainingMs + 999) / 1000);
  return XFormat(kLoginSlowedDown, {seconds});
}

void TOperatorLoginForm::Wait(int milliseconds) {
  const bool wasBusy = busy_;
  SetBusy(true);
  if (milliseconds > 0) {
    // The answer is held back after failed attempts: say so and count down,
    // or the window looks as if it hung.
    QElapsedTimer elapsed;
    elapsed.start();
    const auto show = [&] {
      notKnown_->setText(ToQString(LoginSlowedDownText(milliseconds - static_cast<int>(elapsed.elapsed()))));
    };
    show();
    QTimer countdown;
    countdown.setInterval(250);
    connect(&countdown, &QTimer::timeout, this, show);
    countdown.start();
    WaitRunning(milliseconds);
    countdown.stop();
    notKnown_->setText(" ");
  }
  SetBusy(wasBusy);
}

void TOperatorLoginForm::CancelButtonClick() {
  // An attempt being answered finishes first; Cancel then closes.
  cancelled_ = true;
  if (busy_) return;
  SetModalResult(mrCancel);
}

void TOperatorLoginForm::LoginButtonClick() {
  if (busy_ || autoLogin_ || attempts_.IsBlocked()) return;
  const std::string code = FromQString(code_->text());
  if (code.empty()) {
    notKnown_->setText(" ");
    return;
  }
  const auto result = Attempt([&] { return attempts_.Try(code, FromQString(password_->text())); });
  if (cancelled_ && result != TOperatorLoginAttempts::TAttemptResult::Accepted) {
    SetModalResult(mrCancel);
    return;
  }
  ShowAnswer(result);
}

TOperatorLoginAttempts::TAttemptResult TOperatorLoginForm::Attempt(
    const std::function<TOperatorLoginAttempts::TAttemptResult()>& attempt) {
  SetBusy(true);
  try {
    const auto result = attempt();
    SetBusy(false);
    return result;
  } catch (const std::exception& e) {
    // The data could not answer: the window stays for another try or Cancel.
    SetBusy(false);
    ReportUnhandledException(e.what());
    notKnown_->setText(SystemMessageText(e.what()));
    return TOperatorLoginAttempts::TAttemptResult::Ignored;
  }
}

void TOperatorLoginForm::ShowAnswer(TOperatorLoginAttempts::TAttemptResult result) {
  using R = TOperatorLoginAttempts::TAttemptResult;
  switch (result) {
    case R::Ignored:
      break;
    case R::Accepted:
      SetModalResult(mrOk);
      break;
    case R::Blocked:
      // Only Cancel remains.
      login_->hide();
      code_->setEnabled(false);
      password_->setEnabled(false);
      notKnown_->setText(ToQString(attempts_.Message()));
      cancel_->setFocus();
      break;
    case R::Refused:
      code_->clear();
      password_->clear();
      notKnown_->setText(ToQString(attempts_.Message()));
      code_->setFocus();
      break;
  }
}

bool TOperatorLoginForm::AutoType(const std::string& text, QLineEdit* field) {
  field->setFocus();
  for (QChar ch : ToQString(text)) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(field, &release);
    field->repaint();
    const int pause = 50 + static_cast<int>(QRandomGenerator::global()->bounded(150));
    if (!WaitRunning(pause, [this] { return cancelled_; })) return false;
  }
  return true;
}

void TOperatorLoginForm::PMAutoLogin() {
  repaint();
  std::string code;
  if (!attempts_.AutoLoginCode(code)) return;
  autoLogin_ = true;
  auto stop = [this] { return cancelled_; };
  if (!WaitRunning(1000, stop) || !AutoType(code, code_) || !WaitRunning(800, stop)) {
    SetModalResult(mrCancel);
    return;
  }
  const auto result = Attempt([this] { return attempts_.TryAutoLogin(); });
  autoLogin_ = false;
  ShowAnswer(result);
}

// ---- New password -------------------------------------------------------------------------------

TOperatorNewPasswordForm::TOperatorNewPasswordForm(const std::string& code, const std::string& message) {
  setObjectName("OperatorNewPasswordForm");
  setWindowTitle("change password");
  SetSavePosition(false);
  resize(457, 276);

  auto* intro = new QLabel(TranslatedCaption(this, "The password you were given by an administrator must be replaced."), this);
  intro->setWordWrap(true);
  auto* user = new QLineEdit(ToQString(code), this);
  user->setObjectName("CurrentUser");
  user->setReadOnly(true);
  user->setFrame(false);
  new_ = new QLineEdit(this);
  new_->setObjectName("NewPassword");
  confirm_ = new QLineEdit(this);
  confirm_->setObjectName("ConfirmPassword");
  for (QLineEdit* field : {new_, confirm_}) {
    field->setMaxLength(kPasswordMaxLength);
    field->setEchoMode(QLineEdit::Password);
    field->setStyleSheet("QLineEdit { lineedit-password-character: 35; }");  // "#"
  }
  message_ = new QLabel(SystemMessageText(message), this);
  message_->setObjectName("Message");
  message_->setWordWrap(true);
  message_->setStyleSheet("color: #b00000;");

  auto* grid = new QGridLayout;
  grid->addWidget(Caption(TranslatedCaption(this, "current user"), this), 0, 0);
  grid->addWidget(user, 0, 1);
  grid->addWidget(Caption(TranslatedCaption(this, "new password"), this), 1, 0);
  grid->addWidget(new_, 1, 1);
  grid->addWidget(Caption(TranslatedCaption(this, "confirm new password"), this), 2, 0);
  grid->addWidget(confirm_, 2, 1);
  grid->setColumnStretch(1, 1);

  auto* ok = new QPushButton(TranslatedCaption(this, "OK"), this);
  ok->setObjectName("OkButton");
  ok->setToolTip(TranslatedCaption(this, "accept and quit"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(TranslatedCaption(this, "Cancel"), this);
  cancel->setObjectName("CancelButton");
  cancel->setToolTip(TranslatedCaption(this, "discard changes & abandon"));
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &TOperatorNewPasswordForm::OkButtonClick);
  connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(grid);
  layout->addWidget(message_);
  layout->addStretch(1);
  layout->addLayout(buttons);
  new_->setFocus();
}

void TOperatorNewPasswordForm::OkButtonClick() {
  if (new_->text() != confirm_->text()) {
    message_->setText(kPasswordsDoNotMatch);
    new_->clear();
    confirm_->clear();
    new_->setFocus();
    return;
  }
  if (answer_) *answer_ = FromQString(new_->text());
  SetModalResult(mrOk);
}

bool TOperatorNewPasswordForm::Ask(const std::string& code, const std::string& message, std::string& newPassword) {
  std::string answer;
  const int result = RunModal(
      [&]() -> TpFormModal* {
        auto* form = new TOperatorNewPasswordForm(code, message);
        form->answer_ = &answer;
        return form;
      },
      std::nullopt, {}, false);
  if (result != mrOk) return false;
  newPassword = std::move(answer);
  return true;
}

// ---- The login's window -------------------------------------------------------------------------

bool WindowLoginDialog::LaunchLogIn(TOperatorLoginAttempts& attempts) {
  const bool accepted = TOperatorLoginForm::LaunchLogIn(attempts, &open_);
  open_ = nullptr;
  code_ = attempts.AcceptedCode();
  return accepted;
}

bool WindowLoginDialog::AskNewPassword(std::string_view message, std::string& newPassword) {
  return TOperatorNewPasswordForm::Ask(code_, std::string(message), newPassword);
}

void WindowLoginDialog::Delay(int milliseconds) {
  if (open_)
    open_->Wait(milliseconds);
  else
    WaitRunning(milliseconds);
}

}  // namespace kelm
