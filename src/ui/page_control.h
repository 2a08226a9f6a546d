#pragma once
// The tabbed container of the program's windows. Its pages carry their own
// tab wish (Visible), required company options, an access right, flags that
// mark the tab (attention in red, bold), a tab hint and an image; the control
// can refuse a change of tab, announces the active page and keeps it per
// operator. A page whose tab is hidden has no tab at all: the n-th tab shows
// the n-th page among those whose tab is showing.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/control_usage_options.h"
#include "data/user_options.h"
#include "foundation/regional.h"
#include "app/core/access_right.h"
#include "ui/control_support.h"

class QBoxLayout;
class QPainter;

namespace kelm {

class TAccessRightLinkControl;
class TpPageControl;
class TpTabBar;

enum TpTextRotation { trHorizontal, trVertical };
enum TpTabPosition { tpTopLeft, tpBottomRight };

class TpTabPage : public QWidget, public TranslatableControl {
  Q_OBJECT
 public:
  // Joins `owner` (when given) as its last page.
  explicit TpTabPage(TpPageControl* owner = nullptr, const std::string& caption = {});
  ~TpTabPage() override;

  TpPageControl* PageControl() const { return pageControl_; }
  void SetPageControl(TpPageControl* owner);
  int PageIndex() const;
  // Raises "%d is an invalid PageIndex value.  PageIndex must be between 0 and %d".
  void SetPageIndex(int value);
  // The tab's position among the showing tabs; -1 without a tab.
  int TabIndex() const;
  bool TabShowing() const { return tabShowing_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const std::string& PreTranslateCaption() const { return preTranslateCaption_; }
  const std::string& TabHint() const { return tabHint_; }
  void SetTabHint(const std::string& hint) { tabHint_ = hint; }
  bool Localized() const { return localized_; }
  void SetLocalized(bool on) { localized_ = on; }

  // The tab wish: a page has a tab when it has an owner and this is true.
  bool Visible() const { return visible_; }
  // Visible only when `value` and the current company has one of the
  // required options.
  void SetVisible(bool value);
  // After the window is built: applies the loaded wish with the required
  // options and the installation's region; keeps the caption as loaded.
  void Loaded();

  // Up to five module options of which the current company needs one, and a region.
  TControlUsageOptions& UsageOptions() { return usageOptions_; }

  bool PageNeedsAttention() const { return needsAttention_; }
  void SetNeedsAttention(bool on);
  bool TitleStyleBold() const { return needsBold_; }
  void SetNeedsBold(bool on);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);

  TAccessRightLinkControl& AccessRightLink() { return *link_; }
  TAccessRightMode AccessRightMode() const;
  void SetAccessRightMode(TAccessRightMode mode);
  void SetAccessRightID(const std::string& id) { kelm::SetAccessRightID(this, id); }

  void TranslateCaption(const TTranslateCallback& translate) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  friend class TpPageControl;
  TpPageControl* pageControl_ = nullptr;
  std::string caption_;
  std::string preTranslateCaption_;
  std::string tabHint_;
  bool visible_ = true;
  bool localized_ = true;
  bool needsAttention_ = false;
  bool needsBold_ = false;
  bool tabShowing_ = false;
  bool destroying_ = false;
  int imageIndex_ = -1;
  TControlUsageOptions usageOptions_;
  TAccessRightLinkControl* link_;
};

class TpPageControl : public QWidget, public KeptStateControl {
  Q_OBJECT
 public:
  using TpCanChangeTabEvent = std::function<void(TpPageControl* sender, bool& allowChange)>;
  using TpActiveTabPageChangedEvent = std::function<void(TpPageControl* sender, TpTabPage* page)>;
  using TpTabDrawEvent =
      std::function<void(TpPageControl* sender, QPainter& painter, const std::string& caption, int tabPosition,
                         const QRect& rect)>;
  using TpTabTrackEvent = std::function<void(TpPageControl* sender, int tabPosition)>;
  using TNotifyEvent = std::function<void(TpPageControl* sender)>;

  explicit TpPageControl(QWidget* parent = nullptr);
  ~TpPageControl() override;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TpTabPage* GetPage(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
  TpTabPage* ActivePage() const { return activePage_; }
  // Raises "TabPage belongs to different PageControl" for another control's page.
  void SetActivePage(TpTabPage* page);
  TpTabPage* FindNextPage(bool goForward, bool onlyVisible) const;
  void SelectNextPage(bool goForward);
  // The native selection: the position of the selected tab.
  int TabIndex() const;
  int TabCount() const;
  // The page shown by the tab at that position, or null.
  TpTabPage* PageOfTab(int tabPosition) const;
  QRect TabRect(int tabPosition) const;
  QWidget* TabBarWidget() const;

  bool TabChangeDisabled() const { return tabChangeDisabled_; }
  void SetTabChangeDisabled(bool on) { tabChangeDisabled_ = on; }
  virtual bool CanChange();
  virtual void Change();

  // After the window is built: pages apply their loaded wishes, anchors
  // are mirrored for Arabic.
  void Loaded();

  bool SaveValue() const { return saveValue_; }
  void SetSaveValue(bool on) { saveValue_ = on; }
  void SaveContents() override;
  void RestoreContents() override;

  // Appearance.
  bool ButtonStyle() const { return buttonStyle_; }
  void SetButtonStyle(bool on);
  bool VerticalTabs() const { return verticalTabs_; }
  // Raises "Buttons only supported when aligned along Top" while ButtonStyle.
  void SetVerticalTabs(bool on);
  TpTabPosition TabPosition() const { return tabPosition_; }
  void SetTabPosition(TpTabPosition position);
  TpTextRotation TextRotation() const { return textRotation_; }
  void SetTextRotation(TpTextRotation rotation);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool on);
  bool ScrollOpposite() const { return scrollOpposite_; }
  void SetScrollOpposite(bool on);
  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool on);
  QColor HotTrackColor() const { return hotTrackColor_; }
  void SetHotTrackColor(const QColor& c);
  QColor TabInactiveColor() const { return tabInactiveColor_; }
  void SetTabInactiveColor(const QColor& c);
  QFont TabInactiveFont() const { return tabInactiveFont_; }
  void SetTabInactiveFont(const QFont& f);
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int width);  // negative raises "%s property out of range"
  int TabHeight() const { return tabHeight_; }
  void SetTabHeight(int height);  // negative raises "TpPageControl property out of range"
  void SetImages(const QList<QIcon>& images);
  const QList<QIcon>& Images() const { return images_; }

  // The page and the tab position under the mouse (-1: none).
  int MouseOverTab() const { return mouseOverTab_; }
  int MouseOverTabHighLight() const { return mouseOverTabHighLight_; }

  TNotifyEvent OnChange;
  TpCanChangeTabEvent OnCanChangeTab;
  TpActiveTabPageChangedEvent FOnActiveTabPageChanged;
  TpTabDrawEvent OnTabDraw;
  TpTabTrackEvent OnTabTrack;

 protected:
  virtual void DisplayTabHint(int pageIndex);
  virtual void DoActiveTabPageChanged(TpTabPage* page);
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TpTabPage;
  friend class TpTabBar;
  void InsertPage(TpTabPage* page);
  void RemovePage(TpTabPage* page);
  void ShowTab(TpTabPage* page);
  void HideTab(TpTabPage* page);
  void MovePage(TpTabPage* page, int newIndex);
  void UpdateTab(TpTabPage* page);
  void UpdateActivePage();
  void SyncSelection();
  void LayoutPages();
  void ApplyShape();
  void TabHovered(int tabPosition);
  void DrawTabs(QPainter& painter);
  bool TabPageBold(int tabPosition) const;

  std::vector<TpTabPage*> pages_;
  TpTabPage* activePage_ = nullptr;
  TpTabPage* activePageNotified_ = nullptr;
  TpTabBar* tabBar_;
  QWidget* area_;
  QBoxLayout* layout_;
  bool saveValue_ = false;
  bool tabChangeDisabled_ = false;
  bool syncing_ = false;
  bool buttonStyle_ = false;
  bool verticalTabs_ = false;
  bool multiLine_ = false;
  bool scrollOpposite_ = false;
  bool hotTrack_ = true;
  TpTabPosition tabPosition_ = tpTopLeft;
  TpTextRotation textRotation_ = trHorizontal;
  QColor hotTrackColor_{Qt::white};
  QColor tabInactiveColor_;
  QFont tabInactiveFont_;
  int tabWidth_ = 0;
  int tabHeight_ = 0;
  QList<QIcon> images_;
  int mouseOverTab_ = -1;
  int mouseOverTabHighLight_ = -1;
  std::unique_ptr<KeptStateKey> registryKey_;
};

}  // namespace kelm
