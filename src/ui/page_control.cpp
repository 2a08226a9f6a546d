#include "ui/page_control.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QToolTip>
#include <algorithm>

#include "app/core/access_rights_context.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "ui/access_right_link_control.h"
#include "ui/control_popup_menu.h"
#include "ui/control_services.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

std::string Trim(const std::string& text) { return FromQString(ToQString(text).trimmed()); }

}  // namespace

// The strip of tabs. A change of tab is refused before it happens: every
// user gesture that would select another tab asks the page control first.
class TpTabBar : public QTabBar {
 public:
  explicit TpTabBar(TpPageControl* owner) : QTabBar(owner), owner_(owner) {
    setMouseTracking(true);
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
  }

 protected:
  bool Refuses(int target) { return target >= 0 && target != currentIndex() && !owner_->CanChange(); }

  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && Refuses(tabAt(e->position().toPoint()))) {
      e->accept();
      return;
    }
    QTabBar::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton) {
      if (TpTabPage* page = owner_->PageOfTab(tabAt(e->position().toPoint()))) {
        ShowControlPopup(page, &page->AccessRightLink(), nullptr, {cpoAccessRights, cpoHelp},
                         e->globalPosition().toPoint());
        e->accept();
        return;
      }
    }
    QTabBar::mouseReleaseEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    switch (e->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Home:
      case Qt::Key_End:
        if (!owner_->CanChange()) {
          e->accept();
          return;
        }
        break;
      default:
        break;
    }
    QTabBar::keyPressEvent(e);
  }
#if QT_CONFIG(wheelevent)
  void wheelEvent(QWheelEvent* e) override {
    if (!owner_->CanChange()) {
      e->accept();
      return;
    }
    QTabBar::wheelEvent(e);
  }
#endif
  void mouseMoveEvent(QMouseEvent* e) override {
    owner_->TabHovered(tabAt(e->position().toPoint()));
    QTabBar::mouseMoveEvent(e);
  }
  void leaveEvent(QEvent* e) override {
    if (owner_->HotTrack()) owner_->TabHovered(-1);
    QTabBar::leaveEvent(e);
  }
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    const bool vertical = owner_->VerticalTabs();
    if (owner_->TextRotation() == trVertical && !vertical) size.transpose();
    if (owner_->TabWidth() > 0) (vertical ? size.rheight() : size.rwidth()) = owner_->TabWidth();
    if (owner_->TabHeight() > 0) (vertical ? size.rwidth() : size.rheight()) = owner_->TabHeight();
    if (owner_->TabPageBold(index)) (vertical ? size.rheight() : size.rwidth()) += 8;
    return size;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    owner_->DrawTabs(painter);
  }

 private:
  TpPageControl* owner_;
};

// ---- TpTabPage -----------------------------------------------------------

TpTabPage::TpTabPage(TpPageControl* owner, const std::string& caption)
    : QWidget(nullptr), caption_(caption), preTranslateCaption_(caption) {
  setAutoFillBackground(true);
  QWidget::setVisible(false);
  link_ = new TAccessRightLinkControl(this, arsHasVisibleOnly, armAlwaysAccessible);
  if (owner != nullptr) SetPageControl(owner);
}

TpTabPage::~TpTabPage() {
  destroying_ = true;
  if (pageControl_ != nullptr) pageControl_->RemovePage(this);
}

void TpTabPage::SetPageControl(TpPageControl* owner) {
  if (owner == pageControl_) return;
  if (pageControl_ != nullptr) pageControl_->RemovePage(this);
  setParent(owner != nullptr ? owner->area_ : nullptr);
  QWidget::setVisible(false);
  pageControl_ = owner;
  if (owner != nullptr) owner->InsertPage(this);
}

int TpTabPage::PageIndex() const {
  if (pageControl_ == nullptr) return -1;
  const auto& pages = pageControl_->pages_;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TpTabPage::SetPageIndex(int value) {
  if (pageControl_ == nullptr) return;
  const int last = pageControl_->PageCount() - 1;
  if (value > last)
    throw TpExceptionProgram(
        Format("%d is an invalid PageIndex value.  PageIndex must be between 0 and %d", {value, last}));
  pageControl_->MovePage(this, std::max(value, 0));
}

int TpTabPage::TabIndex() const {
  if (!tabShowing_ || pageControl_ == nullptr) return -1;
  int position = 0;
  for (TpTabPage* p : pageControl_->pages_) {
    if (p == this) return position;
    if (p->tabShowing_) ++position;
  }
  return -1;
}

void TpTabPage::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (pageControl_ != nullptr) pageControl_->UpdateTab(this);
}

void TpTabPage::SetVisible(bool value) {
  if (destroying_) return;
  const bool result = value && RightsContext().CurrentCompanyHasAnyOption(usageOptions_.OptionsRequiredAny());
  if (result == visible_) return;
  visible_ = result;
  if (pageControl_ == nullptr) return;
  if (result)
    pageControl_->ShowTab(this);
  else
    pageControl_->HideTab(this);
}

void TpTabPage::Loaded() {
  TAccessRightsContext& context = RightsContext();
  bool wanted = visible_ && context.CurrentCompanyHasAnyOption(usageOptions_.OptionsRequiredAny());
  if (usageOptions_.UserRegionRestrict != usrRegionAny)
    wanted = wanted && usageOptions_.UserRegionRestrict == context.UserFiscalRegion();
  visible_ = wanted;
  if (pageControl_ != nullptr) {
    if (wanted)
      pageControl_->ShowTab(this);
    else
      pageControl_->HideTab(this);
  }
  preTranslateCaption_ = caption_;
}

void TpTabPage::SetNeedsAttention(bool on) {
  if (on == needsAttention_) return;
  needsAttention_ = on;
  if (pageControl_ != nullptr) pageControl_->UpdateTab(this);
}

void TpTabPage::SetNeedsBold(bool on) {
  if (on == needsBold_) return;
  needsBold_ = on;
  if (pageControl_ != nullptr) pageControl_->UpdateTab(this);
}

void TpTabPage::SetImageIndex(int index) {
  imageIndex_ = index;
  if (pageControl_ != nullptr) pageControl_->UpdateTab(this);
}

TAccessRightMode TpTabPage::AccessRightMode() const { return link_->AccessMode(); }
void TpTabPage::SetAccessRightMode(TAccessRightMode mode) { link_->SetAccessMode(mode); }

void TpTabPage::TranslateCaption(const TTranslateCallback& translate) {
  if (!localized_) return;
  caption_ = translate(this, caption_);
  if (!toolTip().isEmpty()) setToolTip(ToQString(translate(this, FromQString(toolTip()))));
  if (pageControl_ == nullptr) return;
  pageControl_->UpdateTab(this);
  TpMultiLanguage* ml = ControlMultiLanguage();
  if (ml != nullptr && ml->IsInFrenchMode() && pageControl_->pages_.back() == this) {
    // One width for every tab: the longest caption (the first of equal length).
    const TpTabPage* longest = nullptr;
    std::size_t longestChars = 0;
    for (TpTabPage* p : pageControl_->pages_) {
      const std::size_t chars = ToQString(p->caption_).size();
      if (longest == nullptr || chars > longestChars) longest = p, longestChars = chars;
    }
    const int width = pageControl_->tabBar_->fontMetrics().horizontalAdvance(ToQString(longest->caption_));
    pageControl_->SetTabWidth(width + 10);
  }
}

void TpTabPage::mousePressEvent(QMouseEvent* event) {
  if (HelpInsteadOfPress(this)) {
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void TpTabPage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    ShowControlPopup(this, link_, nullptr, {cpoAccessRights, cpoHelp}, event->globalPosition().toPoint());
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// ---- TpPageControl ---------------------------------------------------------

TpPageControl::TpPageControl(QWidget* parent)
    : QWidget(parent), tabInactiveColor_(0xA0, 0xA0, 0xA4), tabInactiveFont_(font()) {
  resize(289, 193);
  setFocusPolicy(Qt::TabFocus);
  tabBar_ = new TpTabBar(this);
  area_ = new QWidget(this);
  MarkInternalPart(area_);
  area_->installEventFilter(this);
  layout_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->addWidget(tabBar_);
  layout_->addWidget(area_, 1);
  connect(tabBar_, &QTabBar::currentChanged, this, [this](int) {
    if (!syncing_) Change();
  });
}

TpPageControl::~TpPageControl() {
  // Pages leave first so that none calls back into a half-destroyed control.
  for (TpTabPage* p : pages_) p->pageControl_ = nullptr;
  pages_.clear();
}

QWidget* TpPageControl::TabBarWidget() const { return tabBar_; }

bool TpPageControl::TabPageBold(int tabPosition) const {
  TpTabPage* page = PageOfTab(tabPosition);
  return page != nullptr && page->needsBold_;
}

void TpPageControl::InsertPage(TpTabPage* page) {
  pages_.push_back(page);
  page->setGeometry(area_->rect());
  if (page->visible_) ShowTab(page);
}

void TpPageControl::RemovePage(TpTabPage* page) {
  if (page == activePage_) {
    page->QWidget::setVisible(false);
    activePage_ = nullptr;
  }
  if (page == activePageNotified_) activePageNotified_ = nullptr;
  if (page->tabShowing_) {
    syncing_ = true;
    tabBar_->removeTab(page->TabIndex());
    page->tabShowing_ = false;
    syncing_ = false;
  }
  pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
  SyncSelection();
}

void TpPageControl::ShowTab(TpTabPage* page) {
  if (page->tabShowing_) return;
  page->tabShowing_ = true;
  syncing_ = true;
  const int position = page->TabIndex();
  tabBar_->insertTab(position, ToQString(Trim(page->caption_)));
  syncing_ = false;
  UpdateTab(page);
  SyncSelection();
}

void TpPageControl::HideTab(TpTabPage* page) {
  if (!page->tabShowing_) return;
  syncing_ = true;
  tabBar_->removeTab(page->TabIndex());
  page->tabShowing_ = false;
  syncing_ = false;
  if (page == activePage_) {
    SelectNextPage(false);
    SyncSelection();
  } else {
    UpdateActivePage();
  }
}

void TpPageControl::MovePage(TpTabPage* page, int newIndex) {
  const bool showing = page->tabShowing_;
  if (showing) {
    syncing_ = true;
    tabBar_->removeTab(page->TabIndex());
    page->tabShowing_ = false;
    syncing_ = false;
  }
  pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
  pages_.insert(pages_.begin() + std::min<std::size_t>(static_cast<std::size_t>(newIndex), pages_.size()), page);
  if (showing) ShowTab(page);
  SyncSelection();
}

void TpPageControl::UpdateTab(TpTabPage* page) {
  const int position = page->TabIndex();
  if (position < 0) return;
  tabBar_->setTabText(position, ToQString(Trim(page->caption_)));
  const bool hasImage = page->imageIndex_ >= 0 && page->imageIndex_ < images_.size();
  tabBar_->setTabIcon(position, hasImage ? images_[page->imageIndex_] : QIcon());
  tabBar_->setTabToolTip(position, ToQString(Trim(page->tabHint_)));
  tabBar_->update();
}

TpTabPage* TpPageControl::PageOfTab(int tabPosition) const {
  if (tabPosition < 0) return nullptr;
  int position = 0;
  for (TpTabPage* p : pages_) {
    if (!p->tabShowing_) continue;
    if (position == tabPosition) return p;
    ++position;
  }
  return nullptr;
}

int TpPageControl::TabIndex() const { return tabBar_->currentIndex(); }
int TpPageControl::TabCount() const { return tabBar_->count(); }
QRect TpPageControl::TabRect(int tabPosition) const { return tabBar_->tabRect(tabPosition); }

// The tab bar shows the active page's tab selected.
void TpPageControl::SyncSelection() {
  const int position = activePage_ != nullptr ? activePage_->TabIndex() : -1;
  if (tabBar_->currentIndex() == position || position < 0) return;
  syncing_ = true;
  tabBar_->setCurrentIndex(position);
  syncing_ = false;
}

bool TpPageControl::CanChange() {
  if (tabChangeDisabled_) return false;
  bool allow = true;
  if (OnCanChangeTab) OnCanChangeTab(this, allow);
  return allow;
}

void TpPageControl::Change() { UpdateActivePage(); }

void TpPageControl::UpdateActivePage() {
  TpTabPage* page = PageOfTab(tabBar_->currentIndex());
  if (page != nullptr) SetActivePage(page);
}

namespace {

QWidget* FirstFocusable(QWidget* page) {
  for (QWidget* w = page->nextInFocusChain(); w != page && page->isAncestorOf(w); w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page)) return w;
  return nullptr;
}

}  // namespace

void TpPageControl::SetActivePage(TpTabPage* page) {
  if (page != nullptr && page->pageControl_ != this)
    throw TpExceptionProgram("TabPage belongs to different PageControl");
  if (page != activePage_) {
    TpTabPage* old = activePage_;
    QWidget* focus = QApplication::focusWidget();
    const bool focusInOld = old != nullptr && focus != nullptr && old->isAncestorOf(focus);
    if (focusInOld) {
      old->setFocus();
      if (QApplication::focusWidget() != old) {
        SyncSelection();
        return;
      }
    }
    if (page != nullptr) {
      page->setGeometry(area_->rect());
      page->raise();
      page->QWidget::setVisible(true);
      if (focusInOld) {
        QWidget* first = FirstFocusable(page);
        if (first != nullptr)
          first->setFocus();
        else
          setFocus();
      }
    }
    if (old != nullptr) old->QWidget::setVisible(false);
    activePage_ = page;
    if (OnChange) OnChange(this);
  }
  SyncSelection();
  if (page != activePageNotified_) {
    activePageNotified_ = page;
    DoActiveTabPageChanged(page);
  }
}

TpTabPage* TpPageControl::FindNextPage(bool goForward, bool onlyVisible) const {
  const int count = PageCount();
  if (count == 0) return nullptr;
  int start = -1;
  if (activePage_ != nullptr) start = activePage_->PageIndex();
  if (start < 0) start = goForward ? count - 1 : 0;
  int i = start;
  do {
    i = goForward ? (i + 1) % count : (i + count - 1) % count;
    TpTabPage* page = pages_[static_cast<std::size_t>(i)];
    if (!onlyVisible || page->visible_) return page;
  } while (i != start);
  return nullptr;
}

void TpPageControl::SelectNextPage(bool goForward) {
  TpTabPage* page = FindNextPage(goForward, true);
  if (page == nullptr || page == activePage_ || !CanChange()) return;
  syncing_ = true;
  tabBar_->setCurrentIndex(page->TabIndex());
  syncing_ = false;
  Change();
}

void TpPageControl::DisplayTabHint(int pageIndex) {
  QToolTip::hideText();
  if (pageIndex < 0 || pageIndex >= PageCount()) return;
  const QString hint = ToQString(Trim(GetPage(pageIndex)->tabHint_));
  setToolTip(hint);
  tabBar_->setToolTip(hint);
}

void TpPageControl::DoActiveTabPageChanged(TpTabPage* page) {
  if (FOnActiveTabPageChanged) FOnActiveTabPageChanged(this, page);
}

void TpPageControl::TabHovered(int tabPosition) {
  if (tabPosition == mouseOverTabHighLight_) return;
  mouseOverTabHighLight_ = tabPosition;
  TpTabPage* page = PageOfTab(tabPosition);
  mouseOverTab_ = page != nullptr ? page->PageIndex() : -1;
  if (tabPosition >= 0) {
    if (OnTabTrack) OnTabTrack(this, tabPosition);
    DisplayTabHint(mouseOverTab_);
  }
  if (hotTrack_) tabBar_->update();
}

void TpPageControl::Loaded() {
  for (TpTabPage* p : std::vector<TpTabPage*>(pages_)) p->Loaded();
  AdaptAnchorToArabic(this);
}

bool TpPageControl::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
      const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      SelectNextPage(!back);
      return true;
    }
  }
  return QWidget::event(e);
}

bool TpPageControl::eventFilter(QObject* watched, QEvent* e) {
  if (watched == area_ && e->type() == QEvent::Resize) LayoutPages();
  return QWidget::eventFilter(watched, e);
}

void TpPageControl::LayoutPages() {
  for (TpTabPage* p : pages_) p->setGeometry(area_->rect());
}

// ---- Kept active page ----------------------------------------------------

void TpPageControl::SaveContents() {
  if (!saveValue_ || activePage_ == nullptr) return;
  if (!registryKey_)
    registryKey_ = std::make_unique<KeptStateKey>(this, "Page Control Default page " + FromQString(objectName()));
  registryKey_->WriteInteger(activePage_->PageIndex());
}

void TpPageControl::RestoreContents() {
  bool restored = false;
  if (saveValue_) {
    try {
      if (!registryKey_)
        registryKey_ =
            std::make_unique<KeptStateKey>(this, "Page Control Default page " + FromQString(objectName()));
      const auto index = registryKey_->ReadInteger();
      if (index && *index >= 0 && *index < PageCount() && GetPage(*index)->visible_) {
        SetActivePage(GetPage(*index));
        restored = true;
      }
    } catch (const std::exception&) {
      restored = false;  // a damaged value restores nothing
    }
  }
  if (restored) return;
  for (TpTabPage* p : pages_)
    if (p->visible_) {
      SetActivePage(p);
      return;
    }
}

// ---- Appearance ------------------------------------------------------------

void TpPageControl::ApplyShape() {
  QTabBar::Shape shape;
  if (buttonStyle_) {
    shape = QTabBar::RoundedNorth;
  } else if (verticalTabs_) {
    shape = tabPosition_ == tpTopLeft ? QTabBar::RoundedWest : QTabBar::RoundedEast;
  } else {
    shape = tabPosition_ == tpTopLeft ? QTabBar::RoundedNorth : QTabBar::RoundedSouth;
  }
  tabBar_->setShape(shape);
  QBoxLayout::Direction direction = QBoxLayout::TopToBottom;
  if (shape == QTabBar::RoundedSouth) direction = QBoxLayout::BottomToTop;
  if (shape == QTabBar::RoundedWest) direction = QBoxLayout::LeftToRight;
  if (shape == QTabBar::RoundedEast) direction = QBoxLayout::RightToLeft;
  layout_->setDirection(direction);
  tabBar_->update();
}

void TpPageControl::SetButtonStyle(bool on) {
  buttonStyle_ = on;
  if (on) {
    verticalTabs_ = false;
    tabPosition_ = tpTopLeft;
  }
  ApplyShape();
}

void TpPageControl::SetVerticalTabs(bool on) {
  if (buttonStyle_) throw TpExceptionProgram("Buttons only supported when aligned along Top");
  verticalTabs_ = on;
  ApplyShape();
}

void TpPageControl::SetTabPosition(TpTabPosition position) {
  if (buttonStyle_) throw TpExceptionProgram("Buttons only supported when aligned along Top");
  tabPosition_ = position;
  ApplyShape();
}

void TpPageControl::SetTextRotation(TpTextRotation rotation) {
  textRotation_ = rotation;
  tabBar_->setFont(tabBar_->font());  // re-measures the tabs
  tabBar_->updateGeometry();
  tabBar_->update();
}

// One row of tabs scrolls; several rows are not drawn, the flags are kept.
void TpPageControl::SetMultiLine(bool on) {
  multiLine_ = on;
  if (!on) scrollOpposite_ = false;
}

void TpPageControl::SetScrollOpposite(bool on) {
  scrollOpposite_ = on;
  if (on) multiLine_ = true;
}

void TpPageControl::SetHotTrack(bool on) {
  hotTrack_ = on;
  tabBar_->update();
}

void TpPageControl::SetHotTrackColor(const QColor& c) {
  hotTrackColor_ = c;
  tabBar_->update();
}

void TpPageControl::SetTabInactiveColor(const QColor& c) {
  tabInactiveColor_ = c;
  tabBar_->update();
}

void TpPageControl::SetTabInactiveFont(const QFont& f) {
  tabInactiveFont_ = f;
  tabBar_->update();
}

void TpPageControl::SetTabWidth(int width) {
  if (width < 0) throw TpExceptionProgram("%s property out of range");
  tabWidth_ = width;
  tabBar_->setFont(tabBar_->font());
  tabBar_->updateGeometry();
}

void TpPageControl::SetTabHeight(int height) {
  if (height < 0) throw TpExceptionProgram(Format("%s property out of range", {"TpPageControl"}));
  tabHeight_ = height;
  tabBar_->setFont(tabBar_->font());
  tabBar_->updateGeometry();
}

void TpPageControl::SetImages(const QList<QIcon>& images) {
  images_ = images;
  for (TpTabPage* p : pages_) UpdateTab(p);
}

void TpPageControl::DrawTabs(QPainter& painter) {
  const int selected = tabBar_->currentIndex();
  for (int i = 0; i < tabBar_->count(); ++i) {
    QRect rect = tabBar_->tabRect(i);
    TpTabPage* page = PageOfTab(i);
    const std::string caption = page != nullptr ? Trim(page->caption_) : std::string();
    if (i != selected && !buttonStyle_) {
      if (!verticalTabs_)
        rect.translate(0, tabPosition_ == tpTopLeft ? 1 : -2);
      else
        rect.translate(tabPosition_ == tpTopLeft ? 1 : -2, 0);
    }
    painter.save();
    if (OnTabDraw) {
      OnTabDraw(this, painter, caption, i, rect);
      painter.restore();
      continue;
    }
    QColor fill = i == selected ? palette().color(QPalette::Window) : tabInactiveColor_;
    QFont font = i == selected ? this->font() : tabInactiveFont_;
    QColor text = palette().color(QPalette::WindowText);
    if (i != selected && hotTrack_ && i == mouseOverTabHighLight_) text = hotTrackColor_;
    if (page != nullptr && page->needsAttention_) fill = Qt::red;
    if (page != nullptr && page->needsBold_) font.setBold(true);
    painter.fillRect(rect, fill);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    QRect textRect = rect;
    if (page != nullptr && page->imageIndex_ >= 0 && page->imageIndex_ < images_.size()) {
      const QIcon& icon = images_[page->imageIndex_];
      const QSize size = tabBar_->iconSize();
      if (!verticalTabs_) {
        const QRect r(rect.left() + 5, rect.center().y() - size.height() / 2, size.width(), size.height());
        icon.paint(&painter, r);
        textRect.setLeft(r.right() + 1);
      } else {
        const QRect r(rect.center().x() - size.width() / 2, rect.top() + 5, size.width(), size.height());
        icon.paint(&painter, r);
        textRect.setTop(r.bottom() + 1);
      }
    }
    painter.setFont(font);
    painter.setPen(text);
    const QString label = ToQString(caption);
    if (textRotation_ == trVertical) {
      const int angle = tabPosition_ == tpTopLeft ? 90 : 270;
      painter.translate(textRect.center());
      painter.rotate(angle);
      const QRect turned(-textRect.height() / 2, -textRect.width() / 2, textRect.height(), textRect.width());
      painter.drawText(turned, Qt::AlignCenter, label);
    } else {
      painter.drawText(textRect, Qt::AlignCenter, label);
    }
    painter.restore();
  }
}

}  // namespace kelm
