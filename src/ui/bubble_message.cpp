#include "ui/bubble_message.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "ui/page_control.h"
#include "ui/qt_text.h"
#include "ui/ui_services.h"

namespace kelm {
namespace {

TBubbleMessage* gCurrent = nullptr;

struct TypeSetting {
  TBubbleMessagesOptions option;
  int seconds;
};

TypeSetting SettingOf(TBubbleType type) {
  const TBubbleMessageSetting s = Ui().BubbleSettings();
  switch (type) {
    case bblWarning:
      return {s.WarningMsgOption, s.WarningTimer};
    case bblError:
      return {s.ErrorMsgOption, s.ErrorTimer};
    default:
      return {s.InfoMsgOption, s.InfoTimer};
  }
}

bool IsInGrid(const QWidget* w) {
  for (const QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(p)) return true;
  return false;
}

// A page of a page control: a page of a stack, whose own flag is its tab's visibility.
bool IsTabPage(const QWidget* w, bool& ownVisible) {
  if (auto* page = qobject_cast<const TpTabPage*>(w)) {
    ownVisible = page->Visible();
    return true;
  }
  auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget());
  if (!stack) return false;
  ownVisible = true;
  if (auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget())) {
    const int index = tabs->indexOf(const_cast<QWidget*>(w));
    if (index >= 0) ownVisible = tabs->isTabVisible(index);
  }
  return true;
}

// Hidden parents are accepted while the nearest tab page met so far on the
// way up is itself visible: editors on a page not in front still get balloons.
bool ParentsShown(const QWidget* control, bool onlyDirectPageExcuses) {
  bool pageSeen = false, pageVisible = false;
  bool first = true;
  for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget(), first = false) {
    bool own = false;
    if ((!onlyDirectPageExcuses || first) && IsTabPage(p, own)) {
      pageSeen = true;
      pageVisible = own;
    }
    if (p->isHidden() && !(pageSeen && pageVisible)) return false;
  }
  return true;
}

}  // namespace

void GetBubbleMessageSettings(TBubbleType type, bool& show, int& milliseconds) {
  if (type < bblNone || type > bblError) {
    show = true;
    milliseconds = 4000;
    return;
  }
  const TypeSetting s = SettingOf(type);
  show = s.option != boDonotShow;
  milliseconds = s.option == boShowWithTimer ? s.seconds * 1000 : 0;
}

void BubbleMessageAtControl(QWidget* control, std::string_view text, std::string_view title, bool withSound,
                            TBubbleType type) {
  bool show;
  int ms;
  GetBubbleMessageSettings(type, show, ms);
  if (!show || !control) return;
  if (control->isHidden() && !IsInGrid(control)) return;
  if (!ParentsShown(control, false)) return;
  TBubbleMessage::CreateNew(ms)->ShowControlBalloon(control, text, title, type, withSound, false, boShowWithTimer);
}

void BubbleMessageAtControlDisregardSystemProperties(QWidget* control, std::string_view text,
                                                     TBubbleMessagesOptions options, bool withSound, TBubbleType type,
                                                     std::string_view title, int seconds) {
  if (options == boDonotShow || !control || control->isHidden()) return;
  if (!ParentsShown(control, true)) return;
  TBubbleMessage::CreateNew(options == boShowWithTimer ? seconds * 1000 : 0)
      ->ShowControlBalloon(control, text, title, type, withSound, true, options);
}

void BubbleMessageAtPoint(QPoint screenPoint, std::string_view text, std::string_view title, bool withSound,
                          TBubbleType type) {
  bool show;
  int ms;
  GetBubbleMessageSettings(type, show, ms);
  if (!show) return;
  TBubbleMessage::CreateNew(ms)->ShowBalloon(screenPoint.x(), screenPoint.y(), text, title, type, withSound, false,
                                             boShowWithTimer);
}

void BubbleMessageRemove() {
  if (gCurrent) {
    TBubbleMessage* b = gCurrent;
    if (b->IsModal()) {
      b->done(QDialog::Rejected);  // its modal loop deletes it
      gCurrent = nullptr;
    } else {
      delete b;
    }
  }
}

TBubbleMessage* TBubbleMessage::Current() { return gCurrent; }

TBubbleMessage* TBubbleMessage::CreateNew(int timerMilliseconds) {
  BubbleMessageRemove();
  gCurrent = new TBubbleMessage(timerMilliseconds);
  return gCurrent;
}

TBubbleMessage::TBubbleMessage(int timerMilliseconds) : QDialog(nullptr) {
  setObjectName("TBubbleMessage");
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
  setPalette(pal);
  setAutoFillBackground(true);
  QFont f("Tahoma");
  setFont(f);
  icon_ = new QLabel(this);
  icon_->move(10, 10);
  lblTitle_ = new QLabel(this);
  lblTitle_->setObjectName("lblTitle");
  QFont bold = font();
  bold.setBold(true);
  lblTitle_->setFont(bold);
  lblTitle_->move(34, 12);
  lblText_ = new QLabel(this);
  lblText_->setObjectName("lblText");
  lblText_->setTextFormat(Qt::PlainText);
  for (QWidget* w : {static_cast<QWidget*>(icon_), static_cast<QWidget*>(lblTitle_), static_cast<QWidget*>(lblText_)})
    w->setAttribute(Qt::WA_TransparentForMouseEvents);  // a click anywhere on the balloon closes it
  if (timerMilliseconds > 0) {
    withTimer_ = true;
    exitTimer_.setSingleShot(true);
    exitTimer_.setInterval(timerMilliseconds);
    connect(&exitTimer_, &QTimer::timeout, this, &TBubbleMessage::CloseBalloon);
  }
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) CloseBalloon();
  });
}

TBubbleMessage::~TBubbleMessage() {
  qApp->removeEventFilter(this);
  if (gCurrent == this) gCurrent = nullptr;
}

QString TBubbleMessage::Title() const { return lblTitle_->text(); }
QString TBubbleMessage::Text() const { return lblText_->text(); }

void TBubbleMessage::ShowControlBalloon(QWidget* control, std::string_view text, std::string_view title,
                                        TBubbleType type, bool withSound, bool disregardSystem,
                                        TBubbleMessagesOptions options) {
  const QPoint centre = control->mapToGlobal(QPoint(static_cast<int>(std::lround(control->width() / 2.0)),
                                                    static_cast<int>(std::lround(control->height() / 2.0))));
  ShowBalloon(centre.x(), centre.y(), text, title, type, withSound, disregardSystem, options);
}

void TBubbleMessage::ShowBalloon(int x, int y, std::string_view text, std::string_view title, TBubbleType type,
                                 bool withSound, bool disregardSystem, TBubbleMessagesOptions options) {
  QString titleText = ToQString(title);
  QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
  if (type == bblWarning) {
    pixmap = QStyle::SP_MessageBoxWarning;
    if (titleText.isEmpty()) titleText = "Warning";
  } else if (type == bblError) {
    pixmap = QStyle::SP_MessageBoxCritical;
    if (titleText.isEmpty()) titleText = "Error";
  }
  lblTitle_->setText(titleText);
  lblTitle_->adjustSize();
  if (type == bblNone) {
    icon_->hide();
    lblTitle_->move(10, lblTitle_->y());
  } else {
    icon_->setPixmap(style()->standardIcon(pixmap).pixmap(16, 16));
    icon_->adjustSize();
  }
  int textTop = lblTitle_->y();
  if (type != bblNone || !title.empty()) textTop += lblTitle_->height() + 8;
  lblText_->setText(ToQString(text));
  lblText_->adjustSize();
  lblText_->move(10, textTop);

  const int h = textTop + lblText_->height() + 30;
  const int w = std::max(lblTitle_->x() + lblTitle_->width() + 10, lblText_->x() + lblText_->width() + 10);
  QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
  if (!screen) screen = QGuiApplication::primaryScreen();
  const bool toLeft = x + w > screen->geometry().width();
  const bool below = y - h < 0;
  tail_ = below ? (toLeft ? TBalloonTail::TopRight : TBalloonTail::TopLeft)
                : (toLeft ? TBalloonTail::BottomRight : TBalloonTail::BottomLeft);
  const int left = toLeft ? x - w + 20 : x - 20;
  const int top = below ? y - 2 : y - h;
  if (below)
    for (QWidget* child :
         {static_cast<QWidget*>(icon_), static_cast<QWidget*>(lblTitle_), static_cast<QWidget*>(lblText_)})
      child->move(child->x(), child->y() + 20);
  setFixedSize(w, h);
  move(left, top);

  QPainterPath path;
  QPolygon tail;
  if (below) {
    path.addRoundedRect(QRectF(0, 22, w, h - 22), 7, 7);
    tail = toLeft ? QPolygon({QPoint(w - 20, 2), QPoint(w - 20, 22), QPoint(w - 40, 22)})
                  : QPolygon({QPoint(20, 2), QPoint(20, 22), QPoint(40, 22)});
  } else {
    path.addRoundedRect(QRectF(0, 0, w, h - 18), 7, 7);
    tail = toLeft ? QPolygon({QPoint(w - 40, h - 20), QPoint(w - 20, h), QPoint(w - 20, h - 20)})
                  : QPolygon({QPoint(20, h - 20), QPoint(20, h), QPoint(40, h - 20)});
  }
  path.addPolygon(QPolygonF(tail));
  shape_ = QRegion(path.simplified().toFillPolygon().toPolygon());
  setMask(shape_);

  TBubbleMessagesOptions rule = options;
  if (!disregardSystem) rule = SettingOf(type).option;
  inModalMode_ = rule == boShowModal;
  reactsToKeyPress_ = rule == boShowWithTimer || rule == boDonotShow;

  if (withSound) QApplication::beep();
  if (withTimer_) exitTimer_.start();
  if (inModalMode_) {
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    exec();
    deleteLater();
  } else {
    setAttribute(Qt::WA_DeleteOnClose);
    show();
    raise();
  }
}

void TBubbleMessage::CloseBalloon() {
  if (closing_) return;
  closing_ = true;
  exitTimer_.stop();
  if (inModalMode_) {
    done(QDialog::Rejected);
    if (gCurrent == this) gCurrent = nullptr;
  } else {
    close();  // deletes it
  }
}

bool TBubbleMessage::eventFilter(QObject* watched, QEvent* event) {
  if (reactsToKeyPress_ && watched->isWidgetType() && watched != this) {
    const auto type = event->type();
    const bool leftPress = (type == QEvent::MouseButtonPress || type == QEvent::NonClientAreaMouseButtonPress) &&
                           static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (type == QEvent::KeyPress || leftPress) CloseBalloon();
  }
  return false;
}

void TBubbleMessage::mousePressEvent(QMouseEvent*) { CloseBalloon(); }

void TBubbleMessage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && inModalMode_) CloseBalloon();
}

void TBubbleMessage::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  p.setPen(QPen(Qt::black, 1));
  QPainterPath outline;
  outline.addRegion(shape_);
  p.drawPath(outline.simplified());
}

}  // namespace kelm
