#include "reports/framework/rb_report_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/settings_file.h"
#include "foundation/debug_mode.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "foundation/string_lists.h"
#include "foundation/strings.h"
#include "foundation/warning_sink.h"
#include "reports/devices/pdf_device.h"
#include "reports/devices/printer_device.h"
#include "reports/engine/region.h"
#include "reports/framework/preview_form.h"
#include "reports/framework/preview_panel.h"
#include "reports/framework/rb_report.h"
#include "reports/framework/report_channel_devices.h"
#include "reports/framework/router_panel.h"
#include "reports/framework/scoping_controls.h"
#include "reports/output_channel_checks.h"
#include "reports/paper_forms_table.h"
#include "reports/report_mail.h"
#include "reports/report_settings.h"
#include "reports/report_table_registration.h"
#include "reports/xml_command.h"
#include "ui/form_notice.h"
#include "ui/panels.h"
#include "ui/qt_text.h"

namespace kelm::reports {

namespace {

QString X(const char* text) { return ToQString(XFormat(text)); }

// Below this much free space the operator is asked before a file is written.
constexpr std::uintmax_t kLowDiskSpace = 10u * 1024u * 1024u;

// Whatever happens in a run, the report is finalized and the buttons come back.
class RunGuard {
 public:
  RunGuard(TpRBreport& report, std::vector<QWidget*> controls) : report_(report), controls_(std::move(controls)) {
    for (QWidget* w : controls_) w->setEnabled(false);
  }
  ~RunGuard() {
    report_.PrintFinalize();
    for (QWidget* w : controls_) w->setEnabled(true);
  }

 private:
  TpRBreport& report_;
  std::vector<QWidget*> controls_;
};

}  // namespace

TpRBreportForm::TpRBreportForm(QWidget* parent) : TpFormModal(parent) {
  setObjectName("pRBreportForm");
  resize(492, 317);
  setMinimumSize(498 - 6, 300 - 40);
  QFont tahoma("Tahoma");
  tahoma.setPointSize(8);
  setFont(tahoma);
  BuildControls();
  FScopingControls = new TScopingControls(this);
  // Creation steps 2-4: channel buttons numbered (the panel), printers, the preview channel.
  RouterPanel->SetOutputChannel(ocPreview);
  FSaveChannel = ocPreview;
  FSelectedPrinterName.clear();
  FLaunchTitle.clear();
  FCurrentReport = nullptr;
}

TpRBreportForm::~TpRBreportForm() = default;

void TpRBreportForm::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  PcMain = new QTabWidget(this);
  PcMain->setObjectName("PcMain");
  TpMainPage = new QWidget;
  TpMainPage->setObjectName("TpMainPage");
  LbDevWarning = new QLabel(TpMainPage);
  LbDevWarning->setObjectName("LbDevWarning");
  LbDevWarning->hide();
  TpScopePage = new QWidget;
  TpScopePage->setObjectName("TpScopePage");
  auto* scopeLayout = new QVBoxLayout(TpScopePage);
  scopeLayout->setContentsMargins(0, 0, 0, 0);
  SBxScope = new QScrollArea(TpScopePage);
  SBxScope->setObjectName("SBxScope");
  SBxScope->setWidgetResizable(true);
  scopeLayout->addWidget(SBxScope);
  TpSqlStatement = new QWidget;
  TpSqlStatement->setObjectName("TpSqlStatement");
  auto* sqlLayout = new QVBoxLayout(TpSqlStatement);
  sqlLayout->setContentsMargins(0, 0, 0, 0);
  RichEdSql = new QTextEdit(TpSqlStatement);
  RichEdSql->setObjectName("RichEdSql");
  RichEdSql->setReadOnly(true);
  RichEdSql->hide();
  sqlLayout->addWidget(RichEdSql);
  PcMain->addTab(TpMainPage, X("Main"));
  PcMain->addTab(TpScopePage, X("Scope"));
  PcMain->addTab(TpSqlStatement, X("Sql Statements"));
  PcMain->setTabVisible(2, false);
  PcMain->hide();  // a descendant with options shows it
  layout->addWidget(PcMain, 1);

  RouterPanel = new TReportRouterPanel(this);
  RouterPanel->setStyleSheet("QFrame#RouterPanel { background-color: #C08000; }");  // colour 12615808
  layout->addWidget(RouterPanel, 0, Qt::AlignBottom);
  ButtonGo = new QPushButton(X("GO"), RouterPanel);
  ButtonGo->setObjectName("ButtonGo");
  ButtonGo->setDefault(true);
  ButtonGo->setGeometry(446, 4, 42, 22);
  ButtonCancel = new QPushButton(X("quit"), RouterPanel);
  ButtonCancel->setObjectName("ButtonCancel");
  ButtonCancel->setGeometry(446, 28, 42, 22);
  connect(ButtonGo, &QPushButton::clicked, this, &TpRBreportForm::GoClicked);
  connect(ButtonCancel, &QPushButton::clicked, this, &TpRBreportForm::ButtonCancelClick);
  connect(RouterPanel, &TReportRouterPanel::GoRequested, this, &TpRBreportForm::GoClicked);

  TReportRouterPanel::Hooks hooks;
  hooks.defaultOutFile = [this](TpOutputChannel channel) { return DefaultOutFile(channel); };
  hooks.paperLayouts = [this] {
    std::vector<TPaperLayoutChoice> layouts;
    if (!TblPaperForms) return layouts;
    TblPaperForms->SetOrderPrimary();
    for (TblPaperForms->First(); !TblPaperForms->Eof(); TblPaperForms->Next())
      layouts.push_back({TblPaperForms->FldRdString(TTblPaperForms::CODE), TblPaperForms->FldRdString(TTblPaperForms::NAME)});
    return layouts;
  };
  if (KELMsystem() && KELMsystem()->HasTables()) {
    EnsureReportTableClasses(KELMsystem()->Tables());
    TblPaperForms = TpCustomTable::Create<TTblPaperForms>(KELMsystem()->Tables());
  }
  RouterPanel->SetHooks(hooks);
}

void TpRBreportForm::AdoptReport(std::unique_ptr<TpRBreport> report) {
  report->ownerIsByCompany = [this] { return ByCompanyForm(); };
  report->SetOwnerCaption(FromQString(windowTitle()));
  reports_.push_back(std::move(report));
}

void TpRBreportForm::CompleteCreation() {
  if (created_) return;
  created_ = true;
  // Creation step 5 (here, once the descendant has made its reports).
  RouterPanel->ChannelButton(ocEMail)->show();
  DetectCurrentReport();
  LoadFromKELMregistry();
  RouterPanel->SetXmlChannelShown(false);
  FWarnOnFileOvWriting = true;
  FormCreate();
}

void TpRBreportForm::FormCreate() {
  FScopeOnlyXactChart = false;
  PcMain->setTabVisible(2, false);
  RichEdSql->clear();
  CreateScopingControls();
  CollapseAllPanelsAndSetRegionsToTransparent();
  LoadPrtSettingsFromWinReg();
}

void TpRBreportForm::CreateScopingControls() {
  FScopingControls->FScopeOnlyXactChart = FScopeOnlyXactChart;
  FScopingControls->OnGoEnabledChanged = [this](bool enabled) {
    ButtonGo->setEnabled(enabled);
    for (int c = ocPreview; c < kOutputChannelCount; ++c)
      if (QToolButton* button = RouterPanel->ChannelButton(static_cast<TpOutputChannel>(c))) button->setEnabled(enabled);
  };
  FScopingControls->OnScopeTitleBold = [this](bool bold) {
    // A scoping that restricts the report marks its page.
    PcMain->tabBar()->setTabTextColor(1, bold ? QColor(Qt::darkBlue) : QColor());
  };
  const bool showScope = KELMsystem() && KELMsystem()->HasTables() &&
                         FScopingControls->Build(SBxScope, FScopingTables, KELMsystem()->Tables());
  PcMain->setTabVisible(1, showScope);
  if (showScope) PcMain->show();
}

std::string TpRBreportForm::ReportSettingsKey() const {
  std::string key;
  CreateWinRegistry(key, ReportSettingsSection(FromQString(objectName())), true);
  return key;
}

void TpRBreportForm::LoadPrtSettingsFromWinReg() {
  if (!KELMsystem()) return;
  RouterPanel->LoadPrtSettingsFromWinReg(KELMsystem()->Environment().Settings(), ReportSettingsKey());
  FSelectedPrinterName = RouterPanel->SelectedPrinterName();
}

void TpRBreportForm::SavePrtSettingsToWinReg() {
  if (!KELMsystem()) return;
  RouterPanel->SavePrtSettingsToWinReg(KELMsystem()->Environment().Settings(), ReportSettingsKey(), FSaveChannel,
                                       false);
}

TpOutputChannel TpRBreportForm::OutputChannel() const { return RouterPanel->OutputChannel(); }

std::string TpRBreportForm::DefaultOutFile(TpOutputChannel channel) {
  std::string name;
  if (channel == ocXML)
    GetXMlFileDefaultName(name);
  else
    GetOutFileDefaultNameForXaction(name);
  return DefaultOutFileIn(OperatorDocumentsFolder(), channel, name);
}

bool TpRBreportForm::PrepareData() {
  RichEdSql->clear();
  return true;
}

void TpRBreportForm::ExportDocumentToXmlFile() { WarnOperator(XFormat("XML under construction")); }

void TpRBreportForm::GetYurrefNbrToBePrintedInFooter(std::string& text) { text = "<YOURREF>"; }

void TpRBreportForm::DetectCurrentReport() {
  if (reports_.size() == 1) SetCurrentReport(reports_.front().get());
}

void TpRBreportForm::SetCurrentReport(TpRBreport* report) {
  FCurrentReport = report;
  if (!report) return;
  switch (report->ReportScope()) {
    case rsByCompany:
      if (KELMsystem() && !CurrentCompany()) SetCompany(KELMsystem()->CurrentCompany());
      SetByCompanyForm(true);
      break;
    case rsGlobal: SetByCompanyForm(false); break;
    case rsAutomatic: break;
  }
}

bool TpRBreportForm::CheckCurrentReport() {
  if (FCurrentReport) return true;
  ErrorProgramLog("no CurrentReport assigned yet", FromQString(objectName()));
  return false;
}

void TpRBreportForm::ButtonCancelClick() { SetModalResult(mrCancel); }

void TpRBreportForm::AutoPrint(TpOutputChannel channel) {
  if (channel != ocDefault) RouterPanel->SetOutputChannel(channel);
  ButtonGoClick();
}

void TpRBreportForm::GoClicked() {
  // A fault in a run is shown here: it has been logged where it arose.
  try {
    ButtonGoClick();
  } catch (const TpSilentAbort&) {
  } catch (const std::exception& e) {
    FormWarning(e.what());
  }
}

void TpRBreportForm::ButtonGoClick() {
  if (FScopingControls->FOrderDisrupted()) return;  // a "from" after its "to"
  if (PcMain->isVisible()) PcMain->setCurrentWidget(TpMainPage);
  FIsRptExport2XcelWithLargerSize = false;
  if (FCurrentReport) {
    FCurrentReport->orientation = Orientation::Landscape;
    std::string yourRef;
    GetYurrefNbrToBePrintedInFooter(yourRef);
    FCurrentReport->SetXactionYurrefNbr(yourRef);
  }
  OldGOClickEvent();
  if (OutputChannel() == ocXML && (!RouterPanel->CommandLine().empty() || !RouterPanel->CommandLineParameters().empty()))
    RunTheCommandLine(RouterPanel->CommandLine(), RouterPanel->CommandLineParameters(), RouterPanel->GetOutFile(ocXML));
}

void TpRBreportForm::SetCloseSave(bool closeRequest, bool saveRequest, bool& close, bool& save) const {
  save = saveRequest && !FCurrentReport->PrintingCancelled();
  close = closeRequest && !RouterPanel->KeepOpenWhenDone();
}

bool TpRBreportForm::Generate(ReportDevice& device, std::string& error) {
  return FCurrentReport->Generate(device, error);
}

void TpRBreportForm::OldGOClickEvent() {
  if (!CheckCurrentReport()) return;
  TpRBreport& report = *FCurrentReport;
  bool close = false, save = false;
  {
    std::vector<QWidget*> controls{ButtonCancel, ButtonGo};
    if (auto* keepOpen = RouterPanel->findChild<QWidget*>("CheckKeepOpenWhenDone")) controls.push_back(keepOpen);
    RunGuard guard(report, controls);
    const TpOutputChannel channel = OutputChannel();
    report.SetSpecialExportToExcel((channel == ocCommaSep || channel == ocXLS) && RouterPanel->ExportToExcelChecked());
    if (!FLaunchTitle.empty()) report.SetReportTitle(FLaunchTitle);
    report.SetOwnerCaption(FromQString(windowTitle()));
    InitializeReport();
    FSelectedPrinterName = RouterPanel->SelectedPrinterName();
    if (!report.PrintStartCheck(channel, FSelectedPrinterName, RouterPanel->PaperCode(),
                                FIsRptExport2XcelWithLargerSize, TblPaperForms.get()))
      return;
    BeforePrinting();
    if (!RunOnChannel(close, save)) return;
    if (save) {
      FSaveChannel = channel;
      SaveToKELMregistry();
      SavePrtSettingsToWinReg();
    }
  }
  if (close) {
    AfterPrinting();
    SetModalResult(mrOk);
  }
}

bool TpRBreportForm::RunOnChannel(bool& close, bool& save) {
  TpRBreport& report = *FCurrentReport;
  const TpOutputChannel channel = OutputChannel();
  switch (channel) {
    case ocDefault: return true;
    case ocPreview: {
      if (previewRunner) {
        previewRunner(report, report.GetReportTitleDisplay());
      } else {
        TpPrintPreviewForm preview(this);
        preview.SetReportCaption(report.GetReportTitleDisplay());
        preview.setWindowState(Qt::WindowMaximized);
        preview.Preview().SetZoomSetting(PreviewZoomSetting::PageWidth);
        preview.Preview().SetCancelHandler([&report] { report.Cancel(); });
        preview.RunPreview([&](ReportDevice& device) {
          std::string error;
          if (!Generate(device, error) && !error.empty()) WarnOperator(error);
        });
      }
      SetCloseSave(false, true, close, save);
      return true;
    }
    case ocPrinter: return PrintToPrinter(close, save);
    case ocEMail: return PrintByMail(close, save);
    case ocXML: {
      const std::string file = RouterPanel->GetOutFile(ocXML);
      const bool withCommand = !RouterPanel->CommandLine().empty();
      if (!CheckOnFileToWriteTo(ocXML, file, withCommand, FWarnOnFileOvWriting && RouterPanel->WarnOnFileOverwriting(),
                                FormAskYesNo))
        return false;
      ExportDocumentToXmlFile();
      SetCloseSave(true, true, close, save);
      return true;
    }
    default: return PrintToFile(channel, close, save);
  }
}

bool TpRBreportForm::PrintToPrinter(bool& close, bool& save) {
  std::string message;
  if (RouterPanel->PrinterFound(message)) {
    QPrinter printer;
    if (!FCurrentReport->PrinterName().empty()) printer.setPrinterName(ToQString(FCurrentReport->PrinterName()));
    PrinterDevice device(printer);
    std::string error;
    if (!Generate(device, error) && !error.empty())
      throw ExceptionRuntimeFmt("Error upon printing the report\r%s", {error});
  } else {
    WarnOperator(message);
  }
  SetCloseSave(true, true, close, save);
  return true;
}

bool TpRBreportForm::PrintToFile(TpOutputChannel channel, bool& close, bool& save) {
  const std::string file = RouterPanel->GetOutFile(channel);
  if (!CheckOnFileToWriteTo(channel, file, false, FWarnOnFileOvWriting && RouterPanel->WarnOnFileOverwriting(),
                            FormAskYesNo))
    return false;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  const std::filesystem::space_info space = std::filesystem::space(folder.empty() ? "." : folder, ec);
  if (!ec && space.available < kLowDiskSpace &&
      !FormAskYesNo(XFormat("you have less than 10 MB as free space, continue with exporting the file to the disk?")))
    return false;
  std::unique_ptr<ReportDevice> device = CreateFileChannelDevice(channel, file);
  if (!device) return false;
  std::string error;
  if (!Generate(*device, error) && !error.empty())
    throw ExceptionRuntimeFmt("Error upon printing the report\r%s", {error});
  SetCloseSave(true, true, close, save);
  return true;
}

bool TpRBreportForm::PrintByMail(bool& close, bool& save) {
  const std::string title = FCurrentReport->GetReportTitleDisplay();
  const auto writePdf = [this](const std::filesystem::path& path) {
    PdfDevice device(path);
    std::string error;
    if (!Generate(device, error) && !error.empty()) throw ExceptionRuntimeFmt("Error upon printing the report\r%s", {error});
  };
  const std::filesystem::path tempRoot = std::filesystem::temp_directory_path();
  TMailResult result;
  if (RouterPanel->MailThroughDesktop()) {
    result = SendReportByDesktopMail(RouterPanel->RecipientAddress(), title, tempRoot, writePdf);
  } else {
    TpCompany* company = KELMsystem() ? KELMsystem()->CurrentCompany() : nullptr;
    if (!company) return false;
    const TReportMailServer server = ReportMailServerOf(*company, KELMsystem()->Environment().Secrets());
    result = SendReportByMail(server, RouterPanel->RecipientAddress(), title, tempRoot, writePdf);
  }
  if (!result.sent) {
    // Nothing was sent: the form stays open for another try and keeps no settings.
    WarnOperator(result.cause);
    return false;
  }
  SetCloseSave(true, true, close, save);
  return true;
}

void TpRBreportForm::GetXactionPrintingNumber(const std::string& legal, const std::string& ourRef,
                                              const std::string& manual, int option, std::string& result) {
  const auto join = [](std::initializer_list<const std::string*> parts) {
    std::string text;
    for (const std::string* part : parts) text = StrSmartConcatenateWithSeparator(text, *part, " / ");
    return text;
  };
  const std::string &L = legal, &O = ourRef, &M = manual;
  switch (option) {
    case 0: result = join({&L, &O}); break;
    case 1: result = join({&O, &L}); break;
    case 2: result = L; break;
    case 3: result = O; break;
    case 4: result = M; break;
    case 5: result = join({&M, &O}); break;
    case 6: result = join({&O, &M}); break;
    case 7: result = join({&L, &M}); break;
    case 8: result = join({&M, &L}); break;
    case 9: result = join({&L, &M, &O}); break;
    case 10: result = join({&M, &L, &O}); break;
    case 11: result = join({&M, &O, &L}); break;
    case 12: result = join({&L, &O, &M}); break;
    case 13: result = join({&O, &M, &L}); break;
    case 14: result = join({&O, &L, &M}); break;
    default: break;
  }
}

void TpRBreportForm::CollapseAllPanelsAndSetRegionsToTransparent() {
  for (TCollapsePanel* panel : findChildren<TCollapsePanel*>()) panel->SetCollapse(true);
  for (const auto& report : reports_)
    for (ReportItem* item : report->Items())
      if (item->Kind() == ItemKind::Region) {
        auto* region = static_cast<Region*>(item);
        region->fill = kReportTransparent;
        region->transparent = true;
      }
}

void TpRBreportForm::PMGetSQLStatementText(const std::string& queryName, const std::string& sql) {
  if (!IsDebugModeActive() || PcMain->isHidden()) return;
  PcMain->setTabVisible(2, true);
  RichEdSql->show();
  PcMain->setCurrentWidget(TpSqlStatement);
  if (!RichEdSql->toPlainText().isEmpty()) RichEdSql->append(QString(60, '-'));
  RichEdSql->append(ToQString(Format("Query name     : %s", {queryName})));
  RichEdSql->append(ToQString(Format("SQL statement : %s", {FromQString(ToQString(sql).trimmed())})));
}

bool TpRBreportForm::event(QEvent* e) {
  if (e->type() == static_cast<QEvent::Type>(kPMGetSQLStatementText)) {
    auto* message = static_cast<TSqlStatementEvent*>(e);
    PMGetSQLStatementText(message->queryName, message->sql);
    return true;
  }
  return TpFormModal::event(e);
}

void TpRBreportForm::SetTitleFrom(QObject* titleComponent) {
  if (!titleComponent) return;
  QString text;
  if (auto* action = qobject_cast<QAction*>(titleComponent)) {
    text = action->text().remove('&');
  } else if (auto* button = qobject_cast<QAbstractButton*>(titleComponent)) {
    text = button->text().remove('&');
  } else if (auto* form = qobject_cast<TpCustomForm*>(titleComponent)) {
    text = form->windowTitle();
  } else {
    throw ExceptionProgram("invalid Title-Component for report");
  }
  FLaunchTitle = XFormat(FromQString(text));
  if (!FLaunchTitle.empty()) setWindowTitle(ToQString(FLaunchTitle));
}

int TpRBreportForm::Launch(const std::function<TpRBreportForm*(QWidget*)>& create,
                           const std::optional<TFormAccessGuard>& guard, QWidget* senderOwner, QObject* titleComponent,
                           TpOutputChannel autoPrintChannel) {
  struct Cursor {
    Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cursor() { QApplication::restoreOverrideCursor(); }
  };
  if (!OperatorMayOpenForm(guard)) {
    FormWarning(XFormat("you don't have the right to access this form"));
    return mrCancel;
  }
  std::unique_ptr<TpRBreportForm> owned;
  try {
    {
      Cursor hourglass;
      // The form is parented by the dialog that shows it; the sender's
      // window is the dialog's parent.
      (void)senderOwner;
      owned.reset(create(nullptr));
      owned->AfterConstruction();
      owned->CompleteCreation();
    }
    if (autoPrintChannel == ocDefault) {
      TpRBreportForm* form = owned.get();
      form->SetTitleFrom(titleComponent);
      // The dialog owns the form from here and frees it.
      owned.release();
      return ShowAndFree(form, {}, true);
    }
    std::string refusal;
    if (!owned->NecessaryLocksObtained(refusal)) {
      FormWarning(refusal.empty() ? XFormat("The form is locked by another operation") : XFormat(refusal));
      return mrCancel;
    }
    owned->SetTitleFrom(titleComponent);
    owned->AutoPrint(autoPrintChannel);
    return mrOk;
  } catch (const TpSilentAbort&) {
    return mrCancel;
  } catch (const std::exception& e) {
    ErrorRuntimeLog(Format("LaunchModal: %s", {e.what()}));
    FormWarning(e.what());
    return mrCancel;
  }
}

}  // namespace kelm::reports
