#include "ui/hint_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace kelm {

TpHintWindow::TpHintWindow() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
  setObjectName("TpHintWindow");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  setMargin(1);
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  setMouseTracking(true);
  showHintTimer_.setSingleShot(true);
  connect(&showHintTimer_, &QTimer::timeout, this, &TpHintWindow::TimerFired);
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) ResetCaptiveControl();
  });
}

TpHintWindow::~TpHintWindow() { qApp->removeEventFilter(this); }

TpHintWindow& PublicHintWindow() {
  // Lives as long as the program: the application releases its window at exit.
  static TpHintWindow* window = new TpHintWindow;
  return *window;
}

void TpHintWindow::StartShowingHintFor(QWidget* control) {
  if (captive_ && captive_ != control) ResetCaptiveControl();
  if (!captive_) {
    captive_ = control;
    status_ = hsWaitDelay;
    showHintTimer_.start(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay));
  }
}

void TpHintWindow::StopShowingHint(QWidget* control) {
  if (!control || control == captive_) ResetCaptiveControl();
}

bool TpHintWindow::IsHintShowingFor(const QWidget* control) const {
  return captive_ == control && status_ == hsHintShowing;
}

void TpHintWindow::ResetCaptiveControl() {
  showHintTimer_.stop();
  if (isVisible()) hide();
  captive_ = nullptr;
  status_ = hsInactive;
}

void TpHintWindow::TimerFired() {
  if (status_ != hsWaitDelay || !captive_) return;
  TShowHintEvent ask(QCursor::pos());
  bool shown = false;
  try {
    QApplication::sendEvent(captive_, &ask);
    shown = ask.shown;
  } catch (...) {
    shown = false;  // a control failing to show its hint only loses the hint
  }
  if (shown)
    status_ = hsHintShowing;
  else
    ResetCaptiveControl();
}

QString TpHintWindow::BreakToWidth(const QString& text, const QFontMetrics& metrics, int width) {
  QString result, line;
  for (QChar c : text) {
    if (c == '\r' || c == '\n') continue;
    if (!line.isEmpty() && metrics.horizontalAdvance(line + c) + 8 >= width) {
      result += line + '\n';
      line.clear();
    }
    line += c;
  }
  return result + line;
}

void TpHintWindow::ShowHintWindow(const QString& text, QRect rect, bool specialMeasures, const QFont& font, bool isMemo,
                                  TAlignment alignment) {
  if (!captive_) return;
  setFont(font);
  const QFontMetrics fm(font);
  const int screenWidth =
      (captive_->screen() ? captive_->screen() : QGuiApplication::primaryScreen())->geometry().width();
  QString shown = text;
  int widest = 0;
  for (const QString& line : text.split(QRegularExpression("[\r\n]+")))
    widest = std::max(widest, fm.horizontalAdvance(line));
  int width = std::min(fm.horizontalAdvance(QString(text).replace('\r', ' ').replace('\n', ' ')) + 5, widest + 5);
  if (specialMeasures && width > screenWidth) {
    shown = BreakToWidth(text, fm, screenWidth);
    width = 0;
    for (const QString& line : shown.split('\n')) width = std::max(width, fm.horizontalAdvance(line) + 5);
  }
  const int lines = static_cast<int>(shown.count('\n')) + 1;
  int height = lines * fm.height() + 4;
  if (isMemo)
    height =
        fm.boundingRect(QRect(0, 0, rect.width(), 10000), Qt::TextWordWrap | Qt::TextExpandTabs, text).height() + 4;
  QRect hint = rect;
  switch (alignment) {
    case taRightJustify:
      hint.setLeft(rect.right() - width);
      break;
    case taCenter:
      hint = QRect(rect.center().x() - width / 2, rect.top(), width, rect.height());
      break;
    default:
      hint.setWidth(width);
  }
  hint.setHeight(height);
  setText(shown);
  setGeometry(QRect(captive_->mapToGlobal(hint.topLeft()), hint.size()));
  show();
}

bool TpHintWindow::eventFilter(QObject*, QEvent* event) {
  if (status_ == hsInactive) return false;
  const auto type = event->type();
  if (type == QEvent::KeyPress) ResetCaptiveControl();
  if ((type == QEvent::MouseButtonPress || type == QEvent::NonClientAreaMouseButtonPress) &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    ResetCaptiveControl();
  return false;
}

void TpHintWindow::mouseMoveEvent(QMouseEvent*) { ResetCaptiveControl(); }

}  // namespace kelm
