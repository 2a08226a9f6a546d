#pragma once
// The containers of the windows: panels and group boxes with translation and
// an access right, a panel that shrinks until the mouse rests on it, a panel
// that rolls up to its header, and a splitter that keeps its size per operator.
#include <QFrame>
#include <QGroupBox>
#include <QSplitter>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/buttons.h"
#include "ui/control_support.h"

class QLabel;
class QToolButton;

namespace kelm {

class TAccessRightLinkControl;

class TpPanel : public QFrame, public TranslatableControl {
  Q_OBJECT
 public:
  explicit TpPanel(QWidget* parent = nullptr);
  bool Localized = true;
  void SetAccessRightID(const std::string& id) { kelm::SetAccessRightID(this, id); }
  TAccessRightLinkControl& AccessRightLink() const { return *link_; }
  TAccessRightMode AccessRightMode() const;
  void SetAccessRightMode(TAccessRightMode mode);
  std::function<void()> OnPaint;
  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseExit;
  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  const QString& PreTranslateCaption() const { return preTranslate_; }
  void TranslateCaption(const TTranslateCallback& translate) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QString caption_;
  QString preTranslate_;
  TAccessRightLinkControl* link_;
};

class TAutoHidePanel : public TpPanel {
  Q_OBJECT
 public:
  explicit TAutoHidePanel(QWidget* parent = nullptr);
  int ShrinkedWidth = 20;
  int ShrinkedHeight = 20;
  // Keeps the designed size as the deployed size and shrinks.
  void Loaded();
  void CloseUp();
  void Deploy();
  bool IsCollapsed() const { return collapsed_; }
  void SetAutoCloseTime(int ms);
  void SetAutoDeployTime(int ms);
  int AutoCloseTime() const { return closeTimer_.interval(); }
  int AutoDeployTime() const { return deployTimer_.interval(); }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QTimer closeTimer_, deployTimer_;
  QSize deployed_;
  bool collapsed_ = false;
};

enum TGlyphLayout { blGlphLeft, blGlphRight };

class TCollapsePanel : public QFrame, public TranslatableControl {
  Q_OBJECT
 public:
  explicit TCollapsePanel(QWidget* parent = nullptr);
  bool Localized = true;
  std::function<void()> OnPullDown;
  std::function<void()> OnCloseUp;
  bool Collapsed() const { return collapsed_; }
  void SetCollapse(bool value);
  void CloseUp();
  void PullDown();
  void CollapserClick() { SetCollapse(!collapsed_); }
  int HeaderHeight() const { return headerHeight_; }
  void SetHeaderHeight(int height);
  void SetHeaderCaption(const QString& caption);
  QString HeaderCaption() const;
  void SetGlyphLayout(TGlyphLayout layout);
  // The header's own font (the parent's font at creation).
  void SetHeaderFont(const QFont& font);
  int ExpandedHeight() const { return expandedHeight_; }
  // The heights set on the way of the last roll (the animation).
  const std::vector<int>& LastSteps() const { return steps_; }
  void TranslateCaption(const TTranslateCallback& translate) override;

  QLabel* HeaderPanel = nullptr;
  QToolButton* CollapserUp = nullptr;    // shown while expanded
  QToolButton* CollapserDown = nullptr;  // shown while collapsed

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceButtons();
  void StepTo(int from, int to);
  bool collapsed_ = false;
  int headerHeight_ = 17;
  int expandedHeight_ = 0;
  TGlyphLayout layout_ = blGlphLeft;
  std::vector<int> steps_;
};

// A group box obeys the operator group's right on it (hidden, or disabled when read only).
class TpGroupBox : public QGroupBox, public TranslatableControl {
  Q_OBJECT
 public:
  explicit TpGroupBox(const QString& title = {}, QWidget* parent = nullptr);
  TAccessRightLinkControl& AccessRightLink() const { return *link_; }
  bool Localized = true;
  void SetAccessRightID(const std::string& id) { kelm::SetAccessRightID(this, id); }
  const QString& PreTranslateCaption() const { return preTranslate_; }
  // Applies the access right at once.
  void Loaded();
  void TranslateCaption(const TTranslateCallback& translate) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QString preTranslate_;
  TAccessRightLinkControl* link_;
};

// Remembers, per operator, the size of the control it resizes (the first of its widgets).
class TpSplitter : public QSplitter, public KeptStateControl {
  Q_OBJECT
 public:
  explicit TpSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);
  bool SavePosition = true;
  std::string Description() const;
  int GetControlSize() const;
  void SetControlSize(int size);
  void SaveContents() override;
  // The size comes back with the form's restore-position message (30041), before the contents.
  void RestoreContents() override {}
  void RestorePosition();

 protected:
  QSplitterHandle* createHandle() override;
  bool event(QEvent* e) override;
};

}  // namespace kelm
