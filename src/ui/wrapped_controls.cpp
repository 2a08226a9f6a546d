#include "ui/wrapped_controls.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include "ui/qt_text.h"

namespace kelm {

namespace {

constexpr int kStateRole = Qt::UserRole + 0x5E;

// The country-list texts pass through the multi-language object.
std::string TranslateCountryText(std::string_view text) { return TranslateForControl(nullptr, text); }

}  // namespace

// ---- TpCountryList ---------------------------------------------------------------

TpCountryList::TpCountryList(QWidget* parent) : TpComboBox(parent) {
  SetLocalized(false);
  SetSaveValue(false);
}

void TpCountryList::Loaded() {
  TpComboBox::Loaded();
  list_.clear();
  FillCountryList(list_, showNotSpecified_, TranslateCountryText);
  Refresh();
}

void TpCountryList::Refresh() {
  if (refreshed_) return;
  refreshed_ = true;
  clear();
  for (const TCountryInfo& country : list_) addItem(ToQString(country.CountryName), ToQString(country.CountryID));
}

std::string TpCountryList::CountryID() const {
  if (currentIndex() < 0) return {};
  return FromQString(itemData(currentIndex()).toString());
}

bool TpCountryList::SetCountry(const std::string& countryId) {
  if (count() > 0) setCurrentIndex(0);
  for (int i = 0; i < count(); ++i) {
    if (FromQString(itemData(i).toString()) == countryId) {
      setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

// ---- TpListView --------------------------------------------------------------------

TpListView::TpListView(QWidget* parent) : QTreeWidget(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setRootIsDecorated(false);
  setMouseTracking(true);
}

void TpListView::SetToolTipOptions(TTooltipOptions options) {
  if (options.Has(ttoOffSet) && !toolTipOptions_.Has(ttoOffSet)) options.Exclude(ttoBelowItem);
  if (options.Has(ttoBelowItem) && !toolTipOptions_.Has(ttoBelowItem)) options.Exclude(ttoOffSet);
  toolTipOptions_ = options;
}

QPoint TpListView::TipPosition(const QPoint& normal, const QPoint& mouse) const {
  const QModelIndex index = indexAt(QPoint(mouse.x() + 2, mouse.y()));
  if (!index.isValid()) return normal;
  const int itemHeight = visualRect(index).height();
  if (toolTipOptions_.Has(ttoOffSet))
    return viewport()->mapToGlobal(QPoint(mouse.x() + 20, mouse.y() + itemHeight / 2));
  if (toolTipOptions_.Has(ttoBelowItem)) return QPoint(normal.x(), normal.y() + itemHeight);
  return normal;
}

bool TpListView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
      mouse_ = static_cast<QMouseEvent*>(event)->position().toPoint();
      break;
    case QEvent::ToolTip: {
      if (!showToolTips_) return true;
      auto* help = static_cast<QHelpEvent*>(event);
      const QModelIndex index = indexAt(help->pos());
      const QString text = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
      if (text.isEmpty()) {
        QToolTip::hideText();
        return true;
      }
      QToolTip::showText(TipPosition(help->globalPos(), help->pos()), text, viewport(), visualRect(index),
                         ToolTipDisplayTime());
      return true;
    }
    default:
      break;
  }
  return QTreeWidget::viewportEvent(event);
}

// ---- TpHeaderControl -----------------------------------------------------------------

TpHeaderControl::TpHeaderControl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setModel(new QStandardItemModel(this));
  setStretchLastSection(false);
}

void TpHeaderControl::SetSections(const QStringList& texts, const QList<int>& widths) {
  auto* m = static_cast<QStandardItemModel*>(model());
  m->setColumnCount(static_cast<int>(texts.size()));
  m->setHorizontalHeaderLabels(texts);
  for (int i = 0; i < texts.size(); ++i) resizeSection(i, i < widths.size() ? widths[i] : defaultSectionSize());
}

QString TpHeaderControl::SectionText(int section) const {
  return model()->headerData(section, Qt::Horizontal).toString();
}

void TpHeaderControl::TranslateCaption(const TTranslateCallback& translate) {
  if (!localized_) return;
  if (!toolTip().isEmpty()) setToolTip(ToQString(translate(this, FromQString(toolTip()))));
  for (int i = 0; i < count(); ++i)
    model()->setHeaderData(i, Qt::Horizontal, ToQString(translate(this, FromQString(SectionText(i)))));
  AdaptAnchorToArabic(this);
}

void TpHeaderControl::FlipChildren() {
  const int n = count();
  if (n < 2) return;
  QList<int> widths;
  QStringList texts;
  int others = 0;
  for (int i = 0; i < n; ++i) {
    widths.push_back(sectionSize(i));
    texts.push_back(SectionText(i));
    if (i < n - 1) others += sectionSize(i);
  }
  widths[n - 1] = width() - others;
  for (int i = 0; i < n; ++i) {
    const int from = n - 1 - i;
    model()->setHeaderData(i, Qt::Horizontal, texts[from]);
    setSectionResizeMode(i, QHeaderView::Interactive);
    resizeSection(i, widths[from]);
    setSectionResizeMode(i, QHeaderView::Fixed);
  }
}

// ---- TFlatPageControl ------------------------------------------------------------------

TFlatPageControl::TFlatPageControl(QWidget* parent) : QTabWidget(parent) { setDocumentMode(true); }

// ---- TpTreeView ----------------------------------------------------------------------

TpTreeView::TpTreeView(QWidget* parent) : QTreeWidget(parent) {}

int TpTreeView::StateIndex(const QTreeWidgetItem* node) {
  const QVariant v = node->data(0, kStateRole);
  return v.isValid() ? v.toInt() : -1;
}

// The check mark drawn for a state: none, unchecked, checked, grey.
void TpTreeView::ShowState(QTreeWidgetItem* node, int index) {
  node->setData(0, kStateRole, index);
  if (index == 1 || index == 0)
    node->setCheckState(0, Qt::Unchecked);
  else if (index == 2)
    node->setCheckState(0, Qt::Checked);
  else if (index == 3)
    node->setCheckState(0, Qt::PartiallyChecked);
  else
    node->setData(0, Qt::CheckStateRole, QVariant());
  node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);  // the tree changes states itself
}

void TpTreeView::SetStateIndex(QTreeWidgetItem* node, int index) {
  ShowState(node, index);
  if (stateRecursion_ && (index == 1 || index == 2)) propogateState(node);
}

void TpTreeView::setStateRecursion(bool on) {
  if (on == stateRecursion_) return;
  stateRecursion_ = on;
  if (on && topLevelItemCount() > 0) syncState(topLevelItem(0));
}

void TpTreeView::Loaded() {
  if (stateRecursion_ && topLevelItemCount() > 0) syncState(topLevelItem(0));
}

void TpTreeView::propogateState(QTreeWidgetItem* node) {
  const bool saved = stateRecursion_;
  stateRecursion_ = false;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{stateRecursion_, saved};
  PropagateDown(node);
  if (node->parent() != nullptr) PropagateUp(node->parent());
}

void TpTreeView::PropagateDown(QTreeWidgetItem* node) {
  const int state = StateIndex(node);
  if (state == stateIgnore_) return;
  for (int i = 0; i < node->childCount(); ++i) {
    QTreeWidgetItem* child = node->child(i);
    if (StateIndex(child) == state) continue;
    if (StateIndex(child) != stateIgnore_) ShowState(child, state);
    PropagateDown(child);
  }
}

void TpTreeView::PropagateUp(QTreeWidgetItem* node) {
  if (StateIndex(node) == stateIgnore_) return;
  int unchecked = 0, checked = 0, partly = 0;
  for (int i = 0; i < node->childCount(); ++i) {
    switch (StateIndex(node->child(i))) {
      case 1:
      case -1:
        ++unchecked;
        break;
      case 2:
        ++checked;
        break;
      case 3:
        ++partly;
        break;
      default:
        break;
    }
  }
  const int counted = unchecked + checked + partly;
  int state = 3;
  if (counted > 0 && unchecked == counted) state = 1;
  if (counted > 0 && checked == counted) state = 2;
  ShowState(node, state);
  if (node->parent() != nullptr) PropagateUp(node->parent());
}

void TpTreeView::syncState(QTreeWidgetItem* node) {
  for (QTreeWidgetItem* n = node; n != nullptr;) {
    const int state = StateIndex(n);
    if (state != stateIgnore_) {
      if (state == 2) {
        propogateState(n);
      } else {
        if (state == -1) {
          const bool saved = stateRecursion_;
          stateRecursion_ = false;
          ShowState(n, 1);
          stateRecursion_ = saved;
        }
        for (int i = 0; i < n->childCount(); ++i)
          if (StateIndex(n->child(i)) != stateIgnore_) syncState(n->child(i));
      }
    }
    // The following sibling.
    QTreeWidgetItem* parent = n->parent();
    const int index = parent != nullptr ? parent->indexOfChild(n) : indexOfTopLevelItem(n);
    const int siblings = parent != nullptr ? parent->childCount() : topLevelItemCount();
    n = index + 1 < siblings ? (parent != nullptr ? parent->child(index + 1) : topLevelItem(index + 1)) : nullptr;
  }
}

QRect TpTreeView::StateImageRect(QTreeWidgetItem* node) const {
  const QModelIndex index = indexFromItem(node);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  option.features |= QStyleOptionViewItem::HasCheckIndicator;
  return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

bool TpTreeView::mouseOnStateImage(const QPoint& pos) const {
  QTreeWidgetItem* node = itemAt(pos);
  return node != nullptr && StateImageRect(node).contains(pos);
}

void TpTreeView::mousePressEvent(QMouseEvent* event) {
  QTreeWidget::mousePressEvent(event);
  const QPoint pos = event->position().toPoint();
  QTreeWidgetItem* under = itemAt(pos);
  if (under != nullptr && OnChanging && !OnChanging(under)) return;
  QTreeWidgetItem* node = currentItem();
  if (!stateRecursion_ || node == nullptr || !mouseOnStateImage(pos)) return;
  const int state = StateIndex(node);
  SetStateIndex(node, state == 1 ? 2 : 1);
}

}  // namespace kelm
