#include "reports/framework/preview_panel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "foundation/multi_language.h"
#include "reports/framework/preview_page_view.h"
#include "ui/qt_text.h"

namespace kelm::reports {

namespace {

QString Tr(const char* english) { return ToQString(XFormat(english)); }

constexpr int kSidePanelWidth = 125;
constexpr int kSearchPanelHeight = 80;
constexpr int kEditWidth = 37;

}  // namespace

TpPreview::TpPreview(QWidget* parent) : QWidget(parent) {
  setObjectName("Preview");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  CreateToolbar();
  layout->addWidget(FToolbar);

  FSplitter = new QSplitter(Qt::Horizontal, this);
  FSplitter->setObjectName("Splitter");
  FSplitter->setHandleWidth(2);
  FSplitter->setChildrenCollapsible(false);
  CreateSidePanel();
  FSplitter->addWidget(FAccessoryToolbar);

  FPnlViewer = new QScrollArea(FSplitter);
  FPnlViewer->setObjectName("PnlViewer");
  FPnlViewer->setFrameShape(QFrame::NoFrame);
  FPnlViewer->setAlignment(Qt::AlignCenter);
  FPnlViewer->setBackgroundRole(QPalette::Dark);
  FPageView = new PreviewPageView;
  FPnlViewer->setWidget(FPageView);
  FPnlViewer->setWidgetResizable(false);
  FSplitter->addWidget(FPnlViewer);
  FSplitter->setStretchFactor(1, 1);
  layout->addWidget(FSplitter, 1);

  // The viewer takes the keyboard and the wheel for the preview.
  FPageView->installEventFilter(this);
  FPnlViewer->installEventFilter(this);
  FPnlViewer->viewport()->installEventFilter(this);
  setFocusProxy(FPageView);

  LanguageChanged();
  ConfigureHookButtons();
  ConfigureAccessoryPanelVisibility();
  PageChangeEvent();
  PrintStateChangeEvent();
}

TpPreview::~TpPreview() = default;

QToolButton* TpPreview::AddButton(const char* name, bool checkable) {
  auto* button = new QToolButton(FToolbar);
  button->setObjectName(name);
  button->setCheckable(checkable);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  toolActions_.emplace_back(button, FToolbar->addWidget(button));
  return button;
}

void TpPreview::CreateToolbar() {
  FToolbar = new QToolBar(this);
  FToolbar->setObjectName("Toolbar");
  FToolbar->setMovable(false);
  FToolbar->setFloatable(false);
  FToolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);

  FPrintButton = AddButton("PrintButton");
  connect(FPrintButton, &QToolButton::clicked, this, [this] { if (onPrint_) onPrint_(); });
  FEmailButton = AddButton("EmailButton");
  connect(FEmailButton, &QToolButton::clicked, this, [this] { if (onEmail_) onEmail_(); });
  FExportButton = AddButton("ExportButton");
  connect(FExportButton, &QToolButton::clicked, this, [this] { if (onExport_) onExport_(); });
  FToolbar->addSeparator();
  FTextSearchButton = AddButton("TextSearchButton", true);
  connect(FTextSearchButton, &QToolButton::toggled, this, [this](bool on) { ToggleSearch(on); });
  FToolbar->addSeparator();

  FWholePageButton = AddButton("WholePageButton", true);
  connect(FWholePageButton, &QToolButton::clicked, this, [this] { SetZoomSetting(PreviewZoomSetting::WholePage); });
  FPageWidthButton = AddButton("PageWidthButton", true);
  connect(FPageWidthButton, &QToolButton::clicked, this, [this] { SetZoomSetting(PreviewZoomSetting::PageWidth); });
  FPercent100Button = AddButton("Percent100Button", true);
  connect(FPercent100Button, &QToolButton::clicked, this, [this] { ZoomToPercentage(100); });
  FToolbar->addSeparator();
  FBtnZoomOut = AddButton("ZoomOutButton");
  FBtnZoomOut->setText(QStringLiteral("\u2212"));
  connect(FBtnZoomOut, &QToolButton::clicked, this, [this] { ZoomOutClickEvent(); });
  FZoomPercentageEdit = new QLineEdit(FToolbar);
  FZoomPercentageEdit->setObjectName("ZoomPercentageEdit");
  FZoomPercentageEdit->setFixedWidth(kEditWidth + 8);
  FToolbar->addWidget(FZoomPercentageEdit);
  connect(FZoomPercentageEdit, &QLineEdit::returnPressed, this, [this] { ZoomAccepted(); });
  FBtnZoomIn = AddButton("ZoomInButton");
  FBtnZoomIn->setText(QStringLiteral("+"));
  connect(FBtnZoomIn, &QToolButton::clicked, this, [this] { ZoomInClickEvent(); });
  FToolbar->addSeparator();

  FFirstButton = AddButton("FirstButton");
  connect(FFirstButton, &QToolButton::clicked, this, [this] { FirstPage(); FocusViewer(); });
  FPriorButton = AddButton("PriorButton");
  connect(FPriorButton, &QToolButton::clicked, this, [this] { PriorPage(); FocusViewer(); });
  FPageNoEdit = new QLineEdit(FToolbar);
  FPageNoEdit->setObjectName("PageNoEdit");
  FPageNoEdit->setFixedWidth(kEditWidth + 8);
  FToolbar->addWidget(FPageNoEdit);
  connect(FPageNoEdit, &QLineEdit::returnPressed, this, [this] { PageNoAccepted(); });
  FNextButton = AddButton("NextButton");
  connect(FNextButton, &QToolButton::clicked, this, [this] { NextPage(); FocusViewer(); });
  FLastButton = AddButton("LastButton");
  connect(FLastButton, &QToolButton::clicked, this, [this] { LastPage(); FocusViewer(); });
  FToolbar->addSeparator();
  FCancelButton = AddButton("CancelButton");
  connect(FCancelButton, &QToolButton::clicked, this, [this] { Cancel(); });
  FToolbar->addSeparator();

  // Our toolbar's buttons carry words, so the notice would not fit beside
  // them: it goes where the window puts it (the status bar).
  FDistortion = new QLabel(this);
  FDistortion->setObjectName("Distortion");
  FDistortion->setMinimumWidth(440);
  FDistortion->setFixedHeight(20);
  FDistortion->setAlignment(Qt::AlignCenter);
  FDistortion->setAutoFillBackground(true);
  QPalette palette = FDistortion->palette();
  palette.setColor(QPalette::Window, Qt::yellow);
  palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
  FDistortion->setPalette(palette);
  QFont bold = FDistortion->font();
  bold.setPointSize(8);
  bold.setBold(true);
  FDistortion->setFont(bold);
  FDistortion->hide();
}

void TpPreview::CreateSidePanel() {
  FAccessoryToolbar = new QWidget(FSplitter);
  FAccessoryToolbar->setObjectName("AccessoryToolbar");
  FAccessoryToolbar->setMinimumWidth(kSidePanelWidth);
  auto* side = new QVBoxLayout(FAccessoryToolbar);
  side->setContentsMargins(2, 2, 2, 2);

  FTextSearchToolbar = new QWidget(FAccessoryToolbar);
  FTextSearchToolbar->setObjectName("TextSearchToolbar");
  FTextSearchToolbar->setFixedHeight(kSearchPanelHeight);
  auto* search = new QVBoxLayout(FTextSearchToolbar);
  search->setContentsMargins(0, 0, 0, 0);
  FSearchEdit = new QLineEdit(FTextSearchToolbar);
  FSearchEdit->setObjectName("SearchEdit");
  search->addWidget(FSearchEdit);
  auto* buttons = new QHBoxLayout;
  FFindPreviousButton = new QToolButton(FTextSearchToolbar);
  FFindPreviousButton->setObjectName("FindPreviousButton");
  FFindNextButton = new QToolButton(FTextSearchToolbar);
  FFindNextButton->setObjectName("FindNextButton");
  buttons->addWidget(FFindPreviousButton);
  buttons->addWidget(FFindNextButton);
  search->addLayout(buttons);
  FMatchCaseBox = new QCheckBox(FTextSearchToolbar);
  FMatchCaseBox->setObjectName("MatchCaseBox");
  search->addWidget(FMatchCaseBox);
  side->addWidget(FTextSearchToolbar);
  FTextSearchToolbar->hide();
  connect(FSearchEdit, &QLineEdit::textChanged, this, [this] { SearchTextChanged(); });
  connect(FMatchCaseBox, &QCheckBox::toggled, this, [this] { SearchTextChanged(); });
  connect(FSearchEdit, &QLineEdit::returnPressed, this, [this] { FindNext(); });
  connect(FFindNextButton, &QToolButton::clicked, this, [this] { FindNext(); });
  connect(FFindPreviousButton, &QToolButton::clicked, this, [this] { FindPrevious(); });

  FOutlineViewer = new QTreeWidget(FAccessoryToolbar);
  FOutlineViewer->setObjectName("OutlineViewer");
  FOutlineViewer->setColumnCount(1);
  FOutlineViewer->header()->hide();
  FOutlineViewer->hide();
  side->addWidget(FOutlineViewer, 1);
  side->addStretch(0);
  connect(FOutlineViewer, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    GotoPage(item->data(0, Qt::UserRole).toInt());
    FocusViewer();
  });
}

void TpPreview::LanguageChanged() {
  const auto set = [](QToolButton* button, const char* text) {
    button->setText(Tr(text));
    button->setToolTip(Tr(text));
  };
  set(FPrintButton, "Print");
  set(FEmailButton, "E-mail");
  set(FExportButton, "Export");
  set(FTextSearchButton, "Text search");
  // The side panel is fitted again to the search panel's translated texts.
  FAccessoryToolbarWidthSet = false;
  FTextSearchButton->setToolTip(Tr(FTextSearchButton->isChecked() ? "Hide text search" : "Show text search"));
  set(FWholePageButton, "Whole page");
  set(FPageWidthButton, "Page width");
  set(FPercent100Button, "100 %");
  FBtnZoomOut->setToolTip(Tr("Zoom out"));
  FBtnZoomIn->setToolTip(Tr("Zoom in"));
  FZoomPercentageEdit->setToolTip(Tr("Zoom percentage"));
  set(FFirstButton, "First page");
  set(FPriorButton, "Prior page");
  FPageNoEdit->setToolTip(Tr("Page number"));
  set(FNextButton, "Next page");
  set(FLastButton, "Last page");
  FCancelButton->setText(Tr(busy_ ? "Cancel" : "Close"));
  FDistortion->setText(Tr("Zoom percentage not 100% ... Possibility of distortions for On-Screen viewing"));
  FSearchEdit->setPlaceholderText(Tr("Text search"));
  FFindPreviousButton->setText(Tr("Find previous"));
  FFindNextButton->setText(Tr("Find next"));
  FMatchCaseBox->setText(Tr("Match case"));
  // Arrows point the way pages turn in the interface's direction.
  const bool rtl = QApplication::layoutDirection() == Qt::RightToLeft;
  QStyle* style = this->style();
  FFirstButton->setIcon(style->standardIcon(rtl ? QStyle::SP_MediaSkipForward : QStyle::SP_MediaSkipBackward));
  FPriorButton->setIcon(style->standardIcon(QStyle::SP_ArrowBack));
  FNextButton->setIcon(style->standardIcon(QStyle::SP_ArrowForward));
  FLastButton->setIcon(style->standardIcon(rtl ? QStyle::SP_MediaSkipBackward : QStyle::SP_MediaSkipForward));
  for (QToolButton* b : {FFirstButton, FPriorButton, FNextButton, FLastButton}) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TpPreview::SetPrintHandler(std::function<void()> handler) {
  onPrint_ = std::move(handler);
  ConfigureHookButtons();
}
void TpPreview::SetEmailHandler(std::function<void()> handler) {
  onEmail_ = std::move(handler);
  ConfigureHookButtons();
}
void TpPreview::SetExportHandler(std::function<void()> handler) {
  onExport_ = std::move(handler);
  ConfigureHookButtons();
}

void TpPreview::ShowTool(QWidget* tool, bool show) {
  for (const auto& [widget, action] : toolActions_)
    if (widget == tool) action->setVisible(show);
}

bool TpPreview::ToolShown(const QWidget* tool) const {
  for (const auto& [widget, action] : toolActions_)
    if (widget == tool) return action->isVisible();
  return false;
}

void TpPreview::ConfigureHookButtons() {
  ShowTool(FPrintButton, bool(onPrint_));
  ShowTool(FEmailButton, bool(onEmail_));
  ShowTool(FExportButton, bool(onExport_));
}

void TpPreview::StartDocument(const ReportDocumentInfo& info) {
  info_ = info;
  pages_.clear();
  current_ = 0;
  hits_.clear();
  currentHit_ = -1;
  busy_ = true;
  cancelRequested_ = false;
  cancelled_ = false;
  PrintStateChangeEvent();
  PageChangeEvent();
}

void TpPreview::AddPage(const ReportPage& page) {
  const auto at = static_cast<size_t>(std::max(page.number, 1) - 1);
  const bool replaced = at < pages_.size();
  if (replaced) {
    pages_[at] = page;
  } else {
    pages_.push_back(page);
  }
  // The search covers the pages as they come: a new page adds its places.
  if (SearchShown() && !FSearchEdit->text().isEmpty()) {
    const std::string text = FromQString(FSearchEdit->text());
    if (replaced) {
      hits_ = FindInPages(pages_, text, FMatchCaseBox->isChecked());
      currentHit_ = -1;
    } else {
      FindInPage(pages_.back(), PageCount() - 1, text, FMatchCaseBox->isChecked(), hits_);
    }
  }
  PageChangeEvent();
}

void TpPreview::FinishDocument() {
  busy_ = false;
  PrintStateChangeEvent();
  PageChangeEvent();
}

void TpPreview::AbortDocument() {
  busy_ = false;
  cancelled_ = true;
  PrintStateChangeEvent();
}

void TpPreview::SetOutline(PreviewOutline outline) {
  outline_ = std::move(outline);
  FOutlineViewer->clear();
  std::vector<QTreeWidgetItem*> parents;
  for (const PreviewOutlineEntry& entry : outline_) {
    const auto level = static_cast<size_t>(std::max(entry.level, 0));
    parents.resize(std::min(parents.size(), level));
    auto* item = parents.empty() ? new QTreeWidgetItem(FOutlineViewer) : new QTreeWidgetItem(parents.back());
    item->setText(0, ToQString(entry.text));
    item->setData(0, Qt::UserRole, entry.page);
    parents.push_back(item);
  }
  FOutlineViewer->expandAll();
  // The outline opens by itself when the report has one and the preview wants it.
  FOutlineViewer->setVisible(!outline_.empty() && FShowOutlineWhenPreview);
  ConfigureAccessoryPanelVisibility();
  PageChangeEvent();
}

bool TpPreview::OutlineVisible() const { return !FOutlineViewer->isHidden(); }
bool TpPreview::SearchShown() const { return !FTextSearchToolbar->isHidden(); }

void TpPreview::ConfigureAccessoryPanelVisibility() {
  const bool was = !FAccessoryToolbar->isHidden();
  const bool show = OutlineVisible() || SearchShown();
  if (show && SearchShown() && !FAccessoryToolbarWidthSet) {
    // The first time, the side panel takes the width the search panel needs.
    FAccessoryToolbar->setMinimumWidth(std::max(kSidePanelWidth, FTextSearchToolbar->minimumSizeHint().width() + 4));
    FAccessoryToolbarWidthSet = true;
  }
  FAccessoryToolbar->setVisible(show);
  if (show && !was) {
    const int width = FAccessoryToolbar->minimumWidth();
    FSplitter->setSizes({width, std::max(FSplitter->width() - width - FSplitter->handleWidth(), 1)});
  }
  if (was != show) Rezoom();
}

int TpPreview::ComputedZoom() const {
  if (pages_.empty() || zoomSetting_ == PreviewZoomSetting::Percentage)
    return zoomSetting_ == PreviewZoomSetting::Percentage ? BoundedPreviewZoom(percentage_) : 100;
  const ReportPage& page = pages_[static_cast<size_t>(current_)];
  const QSize area = FPnlViewer->maximumViewportSize();
  const int scrollBar = FPnlViewer->verticalScrollBar()->sizeHint().width();
  const int free = 2 * PreviewPageView::kMargin + 3;
  return reports::ComputedZoom(zoomSetting_, percentage_, page.width, page.height, area.width() - free - scrollBar,
                               area.height() - free, FPageView->logicalDpiX());
}

void TpPreview::SetZoomSetting(PreviewZoomSetting setting) {
  zoomSetting_ = setting;
  Rezoom();
  FocusViewer();
}

void TpPreview::ZoomToPercentage(int percentage) {
  zoomSetting_ = PreviewZoomSetting::Percentage;
  percentage_ = BoundedPreviewZoom(percentage);
  Rezoom();
}

void TpPreview::ZoomInClickEvent() {
  ZoomToPercentage(ZoomInStep(ComputedZoom()));
  FocusViewer();
}

void TpPreview::ZoomOutClickEvent() {
  ZoomToPercentage(ZoomOutStep(ComputedZoom()));
  FocusViewer();
}

void TpPreview::KeypadZoom(bool in) {
  const int zoom = ComputedZoom();
  ZoomToPercentage(in ? KeypadZoomIn(zoom) : KeypadZoomOut(zoom));
}

void TpPreview::Rezoom() {
  std::vector<ReportRect> marked;
  if (currentHit_ >= 0 && hits_[static_cast<size_t>(currentHit_)].pageIndex == current_)
    marked.push_back(hits_[static_cast<size_t>(currentHit_)].box);
  FPageView->ShowPage(pages_.empty() ? nullptr : &pages_[static_cast<size_t>(current_)], ComputedZoom(),
                      std::move(marked));
  ShowZoom();
}

void TpPreview::ShowZoom() {
  const int zoom = ComputedZoom();
  FZoomPercentageEdit->setText(QString::number(zoom) + "%");
  FDistortion->setVisible(ZoomNoticeShown(zoom) && !pages_.empty());
  const QSignalBlocker a(FWholePageButton), b(FPageWidthButton), c(FPercent100Button);
  FWholePageButton->setChecked(zoomSetting_ == PreviewZoomSetting::WholePage);
  FPageWidthButton->setChecked(zoomSetting_ == PreviewZoomSetting::PageWidth);
  FPercent100Button->setChecked(zoomSetting_ == PreviewZoomSetting::Percentage && percentage_ == 100);
}

bool TpPreview::GotoPage(int page) {
  if (page < 1 || page > PageCount()) return false;
  current_ = page - 1;
  PageChangeEvent();
  return true;
}

void TpPreview::PageChangeEvent() {
  const bool any = !pages_.empty();
  const bool usable = !cancelled_;
  FPageNoEdit->setText(any ? QString::number(CurrentPage()) : QString());
  FPrintButton->setEnabled(usable && any && !busy_);
  FEmailButton->setEnabled(usable && any && !busy_);
  FExportButton->setEnabled(usable && any && !busy_);
  for (QToolButton* b : {FWholePageButton, FPageWidthButton, FPercent100Button}) b->setEnabled(usable);
  FFirstButton->setEnabled(usable && any && CurrentPage() > 1);
  FPriorButton->setEnabled(usable && any && CurrentPage() > 1);
  FNextButton->setEnabled(usable && any && CurrentPage() < PageCount());
  FLastButton->setEnabled(usable && any && CurrentPage() < PageCount());
  if (OutlineVisible()) {
    // The outline follows the page: its last entry that starts on or before it.
    QTreeWidgetItem* at = nullptr;
    for (QTreeWidgetItemIterator it(FOutlineViewer); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toInt() <= CurrentPage()) at = *it;
    if (at) {
      const QSignalBlocker block(FOutlineViewer);
      FOutlineViewer->setCurrentItem(at);
      FOutlineViewer->scrollToItem(at);
    }
  }
  Rezoom();
  emit StatusChanged(StatusText());
}

QString TpPreview::StatusText() const {
  if (pages_.empty()) return {};
  return ToQString(XFormat("Page %d of %d", {CurrentPage(), PageCount()}));
}

void TpPreview::PrintStateChangeEvent() {
  const Qt::CursorShape cursor = busy_ ? Qt::BusyCursor : Qt::ArrowCursor;
  FPageView->setCursor(cursor);
  FToolbar->setCursor(cursor);
  for (QWidget* w : std::initializer_list<QWidget*>{FBtnZoomIn, FBtnZoomOut, FPageNoEdit, FZoomPercentageEdit})
    w->setEnabled(!busy_);
  FCancelButton->setEnabled(true);
  FCancelButton->setText(Tr(busy_ ? "Cancel" : "Close"));
  FTextSearchButton->setEnabled(!busy_ && !cancelled_);
  PageChangeEvent();
  if (cancelled_) SetCancelledButtonState();
}

void TpPreview::SetCancelledButtonState() {
  for (QWidget* w : std::initializer_list<QWidget*>{FPrintButton, FEmailButton, FExportButton, FWholePageButton,
                                                    FPageWidthButton, FPercent100Button, FBtnZoomIn, FBtnZoomOut,
                                                    FZoomPercentageEdit, FFirstButton, FPriorButton, FNextButton,
                                                    FLastButton, FPageNoEdit})
    w->setEnabled(false);
  FTextSearchButton->setChecked(false);
  FTextSearchButton->setEnabled(false);
}

void TpPreview::Cancel() {
  if (busy_) {
    cancelRequested_ = true;
    if (onCancel_) onCancel_();
    return;
  }
  emit CloseRequested();
}

void TpPreview::PageNoAccepted() {
  GotoPage(PageFromTypedText(FromQString(FPageNoEdit->text()), CurrentPage(), PageCount()));
  FPageNoEdit->setText(pages_.empty() ? QString() : QString::number(CurrentPage()));
  FocusViewer();
}

void TpPreview::ZoomAccepted() {
  if (const std::optional<int> zoom = ZoomFromTypedText(FromQString(FZoomPercentageEdit->text())))
    ZoomToPercentage(*zoom);
  ShowZoom();
  FocusViewer();
}

void TpPreview::ToggleSearch(bool on) {
  if (FTextSearchButton->isChecked() != on) {
    const QSignalBlocker block(FTextSearchButton);
    FTextSearchButton->setChecked(on);
  }
  FTextSearchButton->setToolTip(Tr(on ? "Hide text search" : "Show text search"));
  FTextSearchToolbar->setVisible(on);
  if (!on) {
    hits_.clear();
    currentHit_ = -1;
  }
  ConfigureAccessoryPanelVisibility();
  Rezoom();
  if (on) FSearchEdit->setFocus();
}

void TpPreview::SearchTextChanged() {
  hits_ = FindInPages(pages_, FromQString(FSearchEdit->text()), FMatchCaseBox->isChecked());
  currentHit_ = -1;
  Rezoom();
}

bool TpPreview::FindNext() { return FindStep(+1); }
bool TpPreview::FindPrevious() { return FindStep(-1); }

bool TpPreview::FindStep(int direction) {
  if (hits_.empty()) {
    emit StatusChanged(FSearchEdit->text().isEmpty() ? StatusText() : Tr("Text not found"));
    return false;
  }
  const int count = static_cast<int>(hits_.size());
  if (currentHit_ < 0 || hits_[static_cast<size_t>(currentHit_)].pageIndex != current_) {
    // From the page shown: its first place forward, its last backward.
    currentHit_ = -1;
    for (int i = 0; i < count; ++i) {
      const int at = direction > 0 ? i : count - 1 - i;
      const int page = hits_[static_cast<size_t>(at)].pageIndex;
      if (direction > 0 ? page >= current_ : page <= current_) {
        currentHit_ = at;
        break;
      }
    }
    if (currentHit_ < 0) currentHit_ = direction > 0 ? 0 : count - 1;
  } else {
    currentHit_ = (currentHit_ + direction + count) % count;
  }
  const PreviewSearchHit& hit = hits_[static_cast<size_t>(currentHit_)];
  current_ = hit.pageIndex;
  PageChangeEvent();
  const QPoint at = FPageView->ViewerPoint({hit.box.left, hit.box.top});
  FPnlViewer->ensureVisible(at.x(), at.y(), 40, 40);
  return true;
}

void TpPreview::FocusViewer() {
  if (isVisible()) FPageView->setFocus();
}

bool TpPreview::HandleKey(const QKeyEvent& key) {
  const bool keypad = key.modifiers() & Qt::KeypadModifier;
  switch (key.key()) {
    case Qt::Key_Escape: emit CloseRequested(); return true;
    case Qt::Key_PageUp: if (!PriorPage()) emit WarningBeep(); return true;
    case Qt::Key_PageDown: if (!NextPage()) emit WarningBeep(); return true;
    case Qt::Key_Home: if (CurrentPage() <= 1 || !FirstPage()) emit WarningBeep(); return true;
    case Qt::Key_End: if (CurrentPage() >= PageCount() || !LastPage()) emit WarningBeep(); return true;
    case Qt::Key_Plus:
      if (!keypad || cancelled_) return false;
      KeypadZoom(true);
      return true;
    case Qt::Key_Minus:
      if (!keypad || cancelled_) return false;
      KeypadZoom(false);
      return true;
    default: return false;
  }
}

bool TpPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == FPageView || watched == FPnlViewer)) {
    if (HandleKey(static_cast<QKeyEvent&>(*event))) return true;
  } else if (event->type() == QEvent::Wheel) {
    auto& wheel = static_cast<QWheelEvent&>(*event);
    if (wheel.modifiers() & Qt::ControlModifier) {
      if (!busy_ && !cancelled_) {
        if (wheel.angleDelta().y() > 0) ZoomInClickEvent();
        else if (wheel.angleDelta().y() < 0) ZoomOutClickEvent();
      }
      return true;
    }
  } else if (event->type() == QEvent::Resize && watched == FPnlViewer->viewport() &&
             zoomSetting_ != PreviewZoomSetting::Percentage) {
    Rezoom();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kelm::reports
