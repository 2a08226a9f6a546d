#pragma once
// Standard controls with small additions: a country list selected by
// country identifier, a list view with placed item tooltips and no
// horizontal scroll bar, a header whose sections translate and mirror, a
// borderless page control, and a tree with three-state check marks that
// propagate to children and parents.
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>
#include <set>
#include <string>

#include "foundation/country_list.h"
#include "ui/control_support.h"
#include "ui/kept_state_controls.h"

namespace kelm {

class TpCountryList : public TpComboBox {
  Q_OBJECT
 public:
  explicit TpCountryList(QWidget* parent = nullptr);
  bool ShowNotSpecified() const { return showNotSpecified_; }
  // Takes effect when the control is loaded.
  void SetShowNotSpecified(bool on) { showNotSpecified_ = on; }
  // Fills the list once from the system's country list.
  void Loaded();
  void Refresh();
  // The identifier of the selected country; empty when nothing is selected.
  std::string CountryID() const;
  // Selects the first entry, then the first country with that identifier;
  // false (first entry selected) when none has it.
  bool SetCountry(const std::string& countryId);

 private:
  bool refreshed_ = false;
  bool showNotSpecified_ = true;
  TCountryList list_;
};

enum TEnumToolTipOptions { ttoInstantShow, ttoLongStay, ttoBelowItem, ttoOffSet };

class TTooltipOptions {
 public:
  TTooltipOptions() = default;
  TTooltipOptions(std::initializer_list<TEnumToolTipOptions> options) {
    for (auto o : options) Include(o);
  }
  bool Has(TEnumToolTipOptions o) const { return (bits_ >> o) & 1u; }
  void Include(TEnumToolTipOptions o) { bits_ |= 1u << o; }
  void Exclude(TEnumToolTipOptions o) { bits_ &= ~(1u << o); }
  bool operator==(const TTooltipOptions&) const = default;

 private:
  unsigned bits_ = 0;
};

class TpListView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TpListView(QWidget* parent = nullptr);
  bool ShowToolTips() const { return showToolTips_; }
  void SetToolTips(bool on) { showToolTips_ = on; }
  const TTooltipOptions& ToolTipOptions() const { return toolTipOptions_; }
  // ttoOffSet and ttoBelowItem exclude each other: the newly added one wins.
  void SetToolTipOptions(TTooltipOptions options);
  // The tooltip's delay before showing and how long it stays, in milliseconds.
  int ToolTipDelay() const { return toolTipOptions_.Has(ttoInstantShow) ? 1 : 500; }
  int ToolTipDisplayTime() const { return toolTipOptions_.Has(ttoLongStay) ? 32000 : 3000; }
  // Where the tip of the item under the mouse goes, from its normal place.
  QPoint TipPosition(const QPoint& normal, const QPoint& mouse) const;

 protected:
  bool viewportEvent(QEvent* event) override;

 private:
  bool showToolTips_ = true;
  TTooltipOptions toolTipOptions_;
  QPoint mouse_;
};

class TpHeaderControl : public QHeaderView, public TranslatableControl {
  Q_OBJECT
 public:
  explicit TpHeaderControl(QWidget* parent = nullptr);
  // Replaces the sections by these texts and widths.
  void SetSections(const QStringList& texts, const QList<int>& widths);
  QString SectionText(int section) const;
  bool Localized() const { return localized_; }
  void SetLocalized(bool on) { localized_ = on; }
  void TranslateCaption(const TTranslateCallback& translate) override;
  // Mirrors the sections for a right-to-left window: the last one takes
  // what the others leave, then all are written in reverse order and can
  // no longer be resized.
  void FlipChildren();

 private:
  bool localized_ = true;
};

// A page control whose pages fill its whole client area.
class TFlatPageControl : public QTabWidget {
  Q_OBJECT
 public:
  explicit TFlatPageControl(QWidget* parent = nullptr);
};

class TpTreeView : public QTreeWidget {
  Q_OBJECT
 public:
  // State indices: -1 none, 1 unchecked, 2 checked, 3 partly checked.
  explicit TpTreeView(QWidget* parent = nullptr);
  static int StateIndex(const QTreeWidgetItem* node);
  // Sets a node's state; with StateRecursion on, 1 and 2 propagate as a click does.
  void SetStateIndex(QTreeWidgetItem* node, int index);

  bool StateRecursion() const { return stateRecursion_; }
  void setStateRecursion(bool on);
  int StateIgnore() const { return stateIgnore_; }
  void SetStateIgnore(int index) { stateIgnore_ = index; }
  void Loaded();

  void propogateState(QTreeWidgetItem* node);
  void syncState(QTreeWidgetItem* node);
  // Whether the point (viewport coordinates) lies on a node's check mark.
  bool mouseOnStateImage(const QPoint& pos) const;
  // Where a node's check mark is drawn (viewport coordinates).
  QRect StateImageRect(QTreeWidgetItem* node) const;

  // Asked before a click changes the selected node's state.
  std::function<bool(QTreeWidgetItem* node)> OnChanging;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void ShowState(QTreeWidgetItem* node, int index);
  void PropagateDown(QTreeWidgetItem* node);
  void PropagateUp(QTreeWidgetItem* node);
  bool stateRecursion_ = false;
  int stateIgnore_ = 0;
};

}  // namespace kelm
