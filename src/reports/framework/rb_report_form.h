#pragma once
// TpRBreportForm: the small modal window every report runs in. Its upper
// part holds the report's own options (page "Main"), the scoping controls
// (page "Scope") and, in debug mode, the SQL the report ran (page "Sql
// Statements"); its lower part, the router panel, chooses where the report
// goes and carries "GO" and "quit". A menu item opens a report form through
// LaunchModal, which checks the access right, creates the form and shows it
// or prints it at once on a given channel. GO runs the descendant's hooks
// around one print run of the current report (TpRBreport) on the chosen
// channel: the preview, a printer, a file, an e-mail or XML; a successful run
// saves the form's settings and, unless it was a preview or "keep open" is
// ticked, closes the form.
#include <QEvent>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reports/output_channel.h"
#include "reports/report_scoping_table.h"
#include "ui/form_access.h"
#include "ui/form_modal.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTextEdit;

namespace kelm {
class TReportRouterPanel;
class TTblPaperForms;
}  // namespace kelm

namespace kelm {
class TScopingControls;
}

namespace kelm::reports {

class ReportDevice;
class TpRBreport;

// The message a query sends to show its SQL on the debug page.
inline constexpr int kPMGetSQLStatementText = 30150;
class TSqlStatementEvent : public QEvent {
 public:
  TSqlStatementEvent(std::string queryName, std::string sql)
      : QEvent(static_cast<QEvent::Type>(kPMGetSQLStatementText)), queryName(std::move(queryName)), sql(std::move(sql)) {}
  std::string queryName, sql;
};

class TpRBreportForm : public TpFormModal {
  Q_OBJECT

 public:
  explicit TpRBreportForm(QWidget* parent = nullptr);
  ~TpRBreportForm() override;

  // The entry point of every report menu item: checks the right on the
  // form's menu item, creates the form, takes its locks and shows it, or
  // with `autoPrintChannel` other than ocDefault prints on that channel
  // without showing it (result 1). The form's modal result otherwise; 2 when
  // the form cannot run (an error is logged and shown). `titleComponent` (a
  // menu action, a button or a form, may be null) titles the report.
  template <class F>
  static int LaunchModal(QWidget* senderOwner, QObject* titleComponent, TpOutputChannel autoPrintChannel = ocDefault) {
    return Launch([](QWidget* owner) -> TpRBreportForm* { return new F(owner); },
                  F::AccessControlMenuItem(acmiNone), senderOwner, titleComponent, autoPrintChannel);
  }
  static int Launch(const std::function<TpRBreportForm*(QWidget*)>& create,
                    const std::optional<TFormAccessGuard>& guard, QWidget* senderOwner, QObject* titleComponent,
                    TpOutputChannel autoPrintChannel);
  // Runs the creation steps that need the finished descendant (its reports
  // and hooks): the launchers call it once after construction.
  void CompleteCreation();

  // Selects the channel (ocDefault keeps the current) and runs GO.
  void AutoPrint(TpOutputChannel channel);
  // GO; descendants that override it call it last.
  virtual void ButtonGoClick();
  // The print run proper.
  void OldGOClickEvent();
  void ButtonCancelClick();

  // Takes the form's only report as the current one.
  void DetectCurrentReport();
  void SetCurrentReport(TpRBreport* report);
  bool CheckCurrentReport();
  TpRBreport* CurrentReport() const { return FCurrentReport; }
  // A report component owned by the form.
  template <class R>
  R& CreateReport() {
    auto report = std::make_unique<R>();
    R& made = *report;
    AdoptReport(std::move(report));
    return made;
  }

  // The number a document print-out shows, from the legal number, the
  // our-reference and the manual reference by the company's option (0..14);
  // other options leave `result` unchanged.
  static void GetXactionPrintingNumber(const std::string& legalNumber, const std::string& ourRef,
                                       const std::string& manualRef, int option, std::string& result);
  void CollapseAllPanelsAndSetRegionsToTransparent();
  // In debug mode, with the pages shown: adds a query's SQL to the page "Sql Statements".
  void PMGetSQLStatementText(const std::string& queryName, const std::string& sql);

  TpOutputChannel OutputChannel() const;
  TScopingControls& ScopingControls() const { return *FScopingControls; }
  TpOutputChannel SaveChannel() const { return FSaveChannel; }
  const std::string& LaunchTitle() const { return FLaunchTitle; }
  // The settings key of the form ("Reports\<form><tag>" of the operator).
  std::string ReportSettingsKey() const;
  // Where the preview channel runs the report (the preview window by
  // default); tests replace it to look at the pages.
  std::function<void(TpRBreport&, const std::string& title)> previewRunner;

  // The layout's controls.
  TReportRouterPanel* RouterPanel = nullptr;
  QTabWidget* PcMain = nullptr;
  QWidget* TpMainPage = nullptr;
  QWidget* TpScopePage = nullptr;
  QWidget* TpSqlStatement = nullptr;
  QLabel* LbDevWarning = nullptr;
  QScrollArea* SBxScope = nullptr;  // filled by the scoping controls
  QTextEdit* RichEdSql = nullptr;
  QPushButton* ButtonGo = nullptr;
  QPushButton* ButtonCancel = nullptr;

 protected:
  // ---- Hooks of the descendants, with the base behaviour.
  virtual std::string DefaultOutFile(TpOutputChannel channel);
  virtual void InitializeReport() {}
  virtual bool CheckFormControlValues() { return true; }
  // Clears the SQL page.
  virtual bool PrepareData();
  virtual void BeforePrinting() {}
  virtual void AfterPrinting() {}
  virtual void LoadFromKELMregistry() {}
  virtual void SaveToKELMregistry() {}
  // Shows "XML under construction".
  virtual void ExportDocumentToXmlFile();
  virtual void GetXMlFileDefaultName(std::string& fileName) { (void)fileName; }
  virtual void GetOutFileDefaultNameForXaction(std::string& fileName) { (void)fileName; }
  // The text for "<YOURREF>" in the layout's footer; the tag itself by default.
  virtual void GetYurrefNbrToBePrintedInFooter(std::string& text);
  // Builds the scoping controls of the declared scoping tables into the
  // Scope page, which shows when any of them has a panel.
  virtual void CreateScopingControls();
  // The creation handler: a descendant sets its scoping options, then calls this.
  virtual void FormCreate();

  bool event(QEvent* event) override;
  Qt::WindowFlags FrameFlags() const override { return Qt::Tool; }

  // The scopings the report offers (set by the descendant before the
  // creation handler) and their controls.
  TReportScopingTables FScopingTables;
  TScopingControls* FScopingControls = nullptr;
  bool FScopeOnlyXactChart = false;

  bool FIsRptExport2XcelWithLargerSize = false;
  bool FWarnOnFileOvWriting = true;
  std::string FSelectedPrinterName;

 private:
  void AdoptReport(std::unique_ptr<TpRBreport> report);
  void BuildControls();
  void GoClicked();
  void SetCloseSave(bool closeRequest, bool saveRequest, bool& close, bool& save) const;
  bool RunOnChannel(bool& close, bool& save);
  bool PrintToFile(TpOutputChannel channel, bool& close, bool& save);
  bool PrintToPrinter(bool& close, bool& save);
  bool PrintByMail(bool& close, bool& save);
  bool Generate(ReportDevice& device, std::string& error);
  void SetTitleFrom(QObject* titleComponent);
  void LoadPrtSettingsFromWinReg();
  void SavePrtSettingsToWinReg();

  std::string FLaunchTitle;
  TpRBreport* FCurrentReport = nullptr;
  TpOutputChannel FSaveChannel = ocPreview;
  std::vector<std::unique_ptr<TpRBreport>> reports_;
  std::unique_ptr<TTblPaperForms> TblPaperForms;
  bool created_ = false;
};

}  // namespace kelm::reports
