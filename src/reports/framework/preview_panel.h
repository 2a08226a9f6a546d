#pragma once
// The preview component: the toolbar (print, e-mail, export, text search,
// whole page, page width, 100 %, zoom out and in with the typed zoom, first,
// prior, typed page, next, last, cancel or close, and the notice that the
// zoom is not 100 %), the side panel with the text search and the report's
// outline, and the page viewer. It takes the pages of a run as they come, so
// that the first page shows while the rest is generated, and the run can be
// cancelled between pages. Printing, e-mail and export are the report form's:
// it connects its own handlers; a button without one stays hidden.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "reports/engine/display_list.h"
#include "reports/framework/preview_outline.h"
#include "reports/framework/preview_rules.h"
#include "reports/framework/preview_search.h"

class QAction;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace kelm::reports {

class PreviewPageView;

class TpPreview : public QWidget {
  Q_OBJECT

 public:
  explicit TpPreview(QWidget* parent = nullptr);
  ~TpPreview() override;

  // The run's pages. A page handed again (by its number) replaces the one
  // shown before.
  void StartDocument(const ReportDocumentInfo& info);
  void AddPage(const ReportPage& page);
  void FinishDocument();
  // The run stopped before its end (cancelled or failed).
  void AbortDocument();

  bool Busy() const { return busy_; }
  bool CancelRequested() const { return cancelRequested_; }
  bool Cancelled() const { return cancelled_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // 1-based; 0 before the first page.
  int CurrentPage() const { return pages_.empty() ? 0 : current_ + 1; }
  const std::vector<ReportPage>& Pages() const { return pages_; }
  const ReportDocumentInfo& DocumentInfo() const { return info_; }

  // What the report form connects; a hook left empty hides its button.
  void SetPrintHandler(std::function<void()> handler);
  void SetEmailHandler(std::function<void()> handler);
  void SetExportHandler(std::function<void()> handler);
  // Told when the operator cancels the run (the run also stops at its next page).
  void SetCancelHandler(std::function<void()> handler) { onCancel_ = std::move(handler); }
  void SetOutline(PreviewOutline outline);

  // Zoom and pages, as the buttons, the typed texts and the keys use them.
  PreviewZoomSetting ZoomSetting() const { return zoomSetting_; }
  void SetZoomSetting(PreviewZoomSetting setting);
  void ZoomToPercentage(int percentage);
  int ComputedZoom() const;
  void ZoomInClickEvent();
  void ZoomOutClickEvent();
  // The keypad's plus and minus.
  void KeypadZoom(bool in);
  // False when there is no such page to go to.
  bool GotoPage(int page);
  bool FirstPage() { return GotoPage(1); }
  bool PriorPage() { return GotoPage(CurrentPage() - 1); }
  bool NextPage() { return GotoPage(CurrentPage() + 1); }
  bool LastPage() { return GotoPage(PageCount()); }
  // The cancel button: stops a run being generated, otherwise asks to close.
  void Cancel();

  // Text search; the found place is marked and brought into view.
  void ToggleSearch(bool on);
  bool SearchShown() const;
  bool FindNext();
  bool FindPrevious();
  const std::vector<PreviewSearchHit>& SearchHits() const { return hits_; }
  int CurrentHit() const { return currentHit_; }

  bool OutlineVisible() const;
  bool ShowOutlineWhenPreview() const { return FShowOutlineWhenPreview; }
  // The line of the status bar: the page and the page count.
  QString StatusText() const;
  PreviewPageView* Viewer() const { return FPageView; }
  // The notice that the zoom is not 100 %, for the window to place.
  QLabel* ZoomNotice() const { return FDistortion; }
  // Whether a toolbar item is shown (the toolbar shows and hides its items).
  bool ToolShown(const QWidget* tool) const;
  void LanguageChanged();
  // The window's keys: Escape asks to close; Page Up, Page Down, Home and End
  // move between pages (a beep where there is no page to go to); the keypad's
  // plus and minus zoom. True when the key was taken.
  bool HandleKey(const QKeyEvent& key);

 signals:
  void CloseRequested();
  void StatusChanged(const QString& text);
  // A page key had nowhere to go.
  void WarningBeep();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateToolbar();
  void CreateSidePanel();
  QToolButton* AddButton(const char* name, bool checkable = false);
  void PageChangeEvent();
  void PrintStateChangeEvent();
  void SetCancelledButtonState();
  void Rezoom();
  void ShowZoom();
  void ConfigureAccessoryPanelVisibility();
  void ConfigureHookButtons();
  void ShowTool(QWidget* tool, bool show);
  void SearchTextChanged();
  bool FindStep(int direction);
  void PageNoAccepted();
  void ZoomAccepted();
  void FocusViewer();

  // Toolbar, left to right.
  QToolBar* FToolbar = nullptr;
  QToolButton* FPrintButton = nullptr;
  QToolButton* FEmailButton = nullptr;
  QToolButton* FExportButton = nullptr;
  QToolButton* FTextSearchButton = nullptr;
  QToolButton* FWholePageButton = nullptr;
  QToolButton* FPageWidthButton = nullptr;
  QToolButton* FPercent100Button = nullptr;
  QToolButton* FBtnZoomOut = nullptr;
  QLineEdit* FZoomPercentageEdit = nullptr;
  QToolButton* FBtnZoomIn = nullptr;
  QToolButton* FFirstButton = nullptr;
  QToolButton* FPriorButton = nullptr;
  QLineEdit* FPageNoEdit = nullptr;
  QToolButton* FNextButton = nullptr;
  QToolButton* FLastButton = nullptr;
  QToolButton* FCancelButton = nullptr;
  QLabel* FDistortion = nullptr;
  // Side panel: text search on top, the outline below.
  QSplitter* FSplitter = nullptr;
  QWidget* FAccessoryToolbar = nullptr;
  QWidget* FTextSearchToolbar = nullptr;
  QLineEdit* FSearchEdit = nullptr;
  QToolButton* FFindPreviousButton = nullptr;
  QToolButton* FFindNextButton = nullptr;
  QCheckBox* FMatchCaseBox = nullptr;
  QTreeWidget* FOutlineViewer = nullptr;
  // The page viewer in its scrolling panel.
  QScrollArea* FPnlViewer = nullptr;
  PreviewPageView* FPageView = nullptr;

  bool FAccessoryToolbarWidthSet = false;
  bool FShowOutlineWhenPreview = true;
  ReportDocumentInfo info_;
  std::vector<ReportPage> pages_;
  int current_ = 0;
  bool busy_ = false;
  bool cancelRequested_ = false;
  bool cancelled_ = false;
  PreviewZoomSetting zoomSetting_ = PreviewZoomSetting::WholePage;
  int percentage_ = 100;
  std::vector<PreviewSearchHit> hits_;
  int currentHit_ = -1;
  PreviewOutline outline_;
  std::vector<std::pair<QWidget*, QAction*>> toolActions_;
  std::function<void()> onPrint_, onEmail_, onExport_, onCancel_;
};

}  // namespace kelm::reports
