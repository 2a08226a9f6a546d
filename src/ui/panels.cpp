#include "ui/panels.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "ui/access_right_link_control.h"
#include "ui/colors.h"
#include "ui/control_popup_menu.h"
#include "ui/control_services.h"
#include "ui/form_events.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

// Red while dragged, its own colour again once released.
class RedWhileDraggedHandle : public QSplitterHandle {
 public:
  using QSplitterHandle::QSplitterHandle;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    saved_ = palette();
    QPalette red = saved_;
    red.setColor(QPalette::Window, Qt::red);
    setPalette(red);
    setAutoFillBackground(true);
    QSplitterHandle::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    setPalette(saved_);
    QSplitterHandle::mouseReleaseEvent(e);
  }

 private:
  QPalette saved_;
};

}  // namespace

// ---- Panel ----------------------------------------------------------------------

TpPanel::TpPanel(QWidget* parent)
    : QFrame(parent), link_(new TAccessRightLinkControl(this, arsHasVisibleOnly, armAlwaysAccessible)) {}

TAccessRightMode TpPanel::AccessRightMode() const { return link_->AccessMode(); }
void TpPanel::SetAccessRightMode(TAccessRightMode mode) { link_->SetAccessMode(mode); }

void TpPanel::SetCaption(const QString& caption) {
  caption_ = caption;
  if (preTranslate_.isEmpty()) preTranslate_ = caption;
  update();
}

void TpPanel::TranslateCaption(const TTranslateCallback& translate) {
  if (!Localized) return;
  caption_ = ToQString(translate(this, FromQString(caption_)));
  if (!toolTip().isEmpty()) setToolTip(ToQString(translate(this, FromQString(toolTip()))));
  AdaptAnchorToArabic(this);
  update();
}

void TpPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (!caption_.isEmpty()) {
    QPainter p(this);
    p.drawText(contentsRect(), Qt::AlignCenter, caption_);
  }
  if (OnPaint) OnPaint();
}

void TpPanel::enterEvent(QEnterEvent* event) {
  QFrame::enterEvent(event);
  if (OnMouseEnter) OnMouseEnter();
}

void TpPanel::leaveEvent(QEvent* event) {
  QFrame::leaveEvent(event);
  if (OnMouseExit) OnMouseExit();
}

void TpPanel::mousePressEvent(QMouseEvent* event) {
  if (HelpInsteadOfPress(this)) return;
  QFrame::mousePressEvent(event);
}

void TpPanel::contextMenuEvent(QContextMenuEvent* event) {
  ShowControlPopup(this, link_, nullptr, {cpoAccessRights, cpoHelp}, event->globalPos());
  event->accept();
}

// ---- Auto-hide panel ----------------------------------------------------------------

TAutoHidePanel::TAutoHidePanel(QWidget* parent) : TpPanel(parent) {
  for (QTimer* t : {&closeTimer_, &deployTimer_}) t->setInterval(1500);
  connect(&closeTimer_, &QTimer::timeout, this, [this] {
    closeTimer_.stop();
    CloseUp();
  });
  connect(&deployTimer_, &QTimer::timeout, this, [this] {
    deployTimer_.stop();
    Deploy();
  });
}

void TAutoHidePanel::Loaded() {
  deployed_ = size();
  collapsed_ = false;
  CloseUp();
}

void TAutoHidePanel::CloseUp() {
  if (collapsed_) return;
  collapsed_ = true;
  setFixedHeight(ShrinkedHeight);
  setFixedWidth(ShrinkedWidth);
  update();
}

void TAutoHidePanel::Deploy() {
  if (!collapsed_) return;
  collapsed_ = false;
  setFixedHeight(deployed_.height());
  setFixedWidth(deployed_.width());
  update();
}

void TAutoHidePanel::SetAutoCloseTime(int ms) { closeTimer_.setInterval(ms); }
void TAutoHidePanel::SetAutoDeployTime(int ms) { deployTimer_.setInterval(ms); }

void TAutoHidePanel::enterEvent(QEnterEvent* event) {
  TpPanel::enterEvent(event);
  closeTimer_.stop();
  if (collapsed_) deployTimer_.start();
}

void TAutoHidePanel::leaveEvent(QEvent* event) {
  TpPanel::leaveEvent(event);
  deployTimer_.stop();
  if (!collapsed_) closeTimer_.start();
}

// ---- Collapse panel -----------------------------------------------------------------

TCollapsePanel::TCollapsePanel(QWidget* parent) : QFrame(parent) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));  // silver
  setPalette(pal);
  setAutoFillBackground(true);
  HeaderPanel = new QLabel(this);
  HeaderPanel->setObjectName("HeaderPanel");
  HeaderPanel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  HeaderPanel->setIndent(18);
  HeaderPanel->setAutoFillBackground(true);
  QPalette header = HeaderPanel->palette();
  header.setColor(QPalette::Window, ToQColor(ColorAddLum(FromQColor(pal.color(QPalette::Window)), -20)));
  HeaderPanel->setPalette(header);
  CollapserUp = new QToolButton(HeaderPanel);
  CollapserUp->setObjectName("CollapserUp");
  CollapserUp->setText("-");
  CollapserDown = new QToolButton(HeaderPanel);
  CollapserDown->setObjectName("CollapserDown");
  CollapserDown->setText("+");
  for (QToolButton* b : {CollapserUp, CollapserDown}) {
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, &TCollapsePanel::CollapserClick);
  }
  CollapserDown->hide();
  SetHeaderHeight(17);
}

void TCollapsePanel::SetHeaderHeight(int height) {
  headerHeight_ = height;
  HeaderPanel->setFixedHeight(height);
  for (QToolButton* b : {CollapserUp, CollapserDown}) b->setFixedSize(15, height - 1);
  PlaceButtons();
}

void TCollapsePanel::SetHeaderCaption(const QString& caption) {
  if (caption != HeaderPanel->text()) HeaderPanel->setText(caption);
}

void TCollapsePanel::SetHeaderFont(const QFont& font) { HeaderPanel->setFont(font); }

QString TCollapsePanel::HeaderCaption() const { return HeaderPanel->text(); }

void TCollapsePanel::SetGlyphLayout(TGlyphLayout layout) {
  layout_ = layout;
  PlaceButtons();
}

void TCollapsePanel::PlaceButtons() {
  HeaderPanel->setGeometry(0, 0, width(), headerHeight_);
  const int x = layout_ == blGlphLeft ? 0 : width() - 15 - 2;
  for (QToolButton* b : {CollapserUp, CollapserDown}) b->move(x, 0);
}

void TCollapsePanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  PlaceButtons();
}

void TCollapsePanel::StepTo(int from, int to) {
  steps_.clear();
  const int direction = to > from ? 1 : -1;
  for (int h = from; h != to; h += direction)
    if (h % 5 == 0) {
      steps_.push_back(h);
      setFixedHeight(h);
    }
  steps_.push_back(to);
  setFixedHeight(to);
}

void TCollapsePanel::SetCollapse(bool value) {
  if (value == collapsed_) return;
  if (value) {
    expandedHeight_ = height();
    CloseUp();
  } else {
    PullDown();
  }
  collapsed_ = value;
}

void TCollapsePanel::CloseUp() {
  if (collapsed_) return;
  if (OnCloseUp) OnCloseUp();
  StepTo(expandedHeight_, headerHeight_);
  collapsed_ = true;
  CollapserUp->hide();
  CollapserDown->show();
  update();
}

void TCollapsePanel::PullDown() {
  if (!collapsed_) return;
  if (OnPullDown) OnPullDown();
  StepTo(headerHeight_ + 1, expandedHeight_);
  collapsed_ = false;
  CollapserUp->show();
  CollapserDown->hide();
  update();
}

void TCollapsePanel::TranslateCaption(const TTranslateCallback& translate) {
  if (!Localized) return;  // the header caption is left as it is
  if (!toolTip().isEmpty()) setToolTip(ToQString(translate(this, FromQString(toolTip()))));
  AdaptAnchorToArabic(this);
}

// ---- Group box ----------------------------------------------------------------------

TpGroupBox::TpGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent),
      preTranslate_(title),
      link_(new TAccessRightLinkControl(this, arsHasVisibleAndEnable, armGroupControl)) {}

void TpGroupBox::Loaded() {
  preTranslate_ = title();
  // Rights act only in a running system.
  if (!SystemExists()) return;
  link_->CaptureOwnerState();
  link_->ApplyAccessRightToOwner();
}

void TpGroupBox::TranslateCaption(const TTranslateCallback& translate) {
  if (!Localized) return;
  setTitle(ToQString(translate(this, FromQString(title()))));
  if (!toolTip().isEmpty()) setToolTip(ToQString(translate(this, FromQString(toolTip()))));
  AdaptAnchorToArabic(this);
}

void TpGroupBox::mousePressEvent(QMouseEvent* event) {
  if (HelpInsteadOfPress(this)) return;
  QGroupBox::mousePressEvent(event);
}

void TpGroupBox::contextMenuEvent(QContextMenuEvent* event) {
  ShowControlPopup(this, link_, nullptr, {cpoAccessRights, cpoHelp}, event->globalPos());
  event->accept();
}

// ---- Splitter -----------------------------------------------------------------------

TpSplitter::TpSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {
  setOpaqueResize(true);  // resizes live while dragged
}

QSplitterHandle* TpSplitter::createHandle() { return new RedWhileDraggedHandle(orientation(), this); }

std::string TpSplitter::Description() const { return "splitter positioning: " + FromQString(objectName()); }

int TpSplitter::GetControlSize() const { return sizes().isEmpty() ? 0 : sizes().front(); }

void TpSplitter::SetControlSize(int size) {
  QList<int> s = sizes();
  if (s.size() < 2 || s.front() == size) return;
  const int total = s.front() + s[1];
  s[0] = size;
  s[1] = std::max(total - size, 0);
  setSizes(s);
}

bool TpSplitter::event(QEvent* e) {
  if (FormMessageEvent* message = FormMessage(e); message && message->Message == PrivateMessage::PMRestorePosition) {
    RestorePosition();
    message->Result = 1;
    return true;
  }
  return QSplitter::event(e);
}

void TpSplitter::SaveContents() {
  if (SavePosition) KeptStateKey(this, Description()).WriteInteger(GetControlSize());
}

void TpSplitter::RestorePosition() {
  if (!SavePosition) return;
  const std::optional<int> stored = KeptStateKey(this, Description()).ReadInteger();
  if (!stored || *stored < 0) return;
  int size = *stored;
  // A size kept from a taller window would leave nothing of the other side.
  if (QWidget* owner = window(); owner && size > owner->height()) size = owner->height() / 2;
  SetControlSize(size);
}

}  // namespace kelm
