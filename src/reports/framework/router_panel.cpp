#include "reports/framework/router_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolButton>
#include <algorithm>

#include "app/core/settings_file.h"
#include "foundation/multi_language.h"
#include "foundation/warning_sink.h"
#include "reports/xml_command.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

// The buttons in their order on the panel.
constexpr std::array<TpOutputChannel, 9> kButtonOrder = {ocPreview, ocPrinter, ocTextfile, ocXLS, ocRTF,
                                                         ocHTML,    ocPDF,     ocEMail,    ocXML};
constexpr const char* kButtonTexts[kOutputChannelCount] = {"", "Scr", "Prt", "@", "Txt", "", "Xls",
                                                          "Doc", "Htm", "Pdf", "Xml"};
constexpr int kButtonSize = 28;
constexpr int kCommandLength = 200;

QString X(const char* text) { return ToQString(XFormat(text)); }

QString SaveFilter(TpOutputChannel channel) {
  const TOutputChannelInfo& info = OutputChannelInfo(channel);
  const QString mask = ToQString(info.filterMask);
  return X(info.filterText) + " (" + mask.toLower() + " " + mask + ")";
}

}  // namespace

TPrinterList SystemPrinters() {
  TPrinterList list;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) list.names.push_back(FromQString(name));
  list.defaultName = FromQString(QPrinterInfo::defaultPrinterName());
  return list;
}

TReportRouterPanel::TReportRouterPanel(QWidget* parent) : QFrame(parent) {
  setObjectName("RouterPanel");
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setFixedHeight(kHeight);
  setMinimumWidth(492);
  hooks_.printers = SystemPrinters;
  hooks_.paperLayouts = [] { return std::vector<TPaperLayoutChoice>(); };
  hooks_.defaultOutFile = [](TpOutputChannel c) { return DefaultOutFileIn(OperatorDocumentsFolder(), c); };
  hooks_.choosePrinter = [this](const std::string& current) -> std::optional<std::string> {
    QPrinter printer;
    if (!current.empty()) printer.setPrinterName(ToQString(current));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return FromQString(printer.printerName());
  };
  hooks_.chooseOutFile = [this](TpOutputChannel c, const std::string& current) -> std::optional<std::string> {
    const QString file = QFileDialog::getSaveFileName(this, X("select different output file"), ToQString(current),
                                                      SaveFilter(c));
    if (file.isEmpty()) return std::nullopt;
    return FromQString(file);
  };
  hooks_.chooseCommandFile = [this](const std::string& current) -> std::optional<std::string> {
    const QString file = QFileDialog::getOpenFileName(this, QString(), ToQString(current));
    if (file.isEmpty()) return std::nullopt;
    return FromQString(file);
  };
  BuildControls();
  RefreshPrinters();
  RefreshPaperLayouts();
  SetOutputChannel(ocPreview);
}

TReportRouterPanel::~TReportRouterPanel() = default;

void TReportRouterPanel::BuildControls() {
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  int x = 8;
  for (TpOutputChannel channel : kButtonOrder) {
    const TOutputChannelInfo& info = OutputChannelInfo(channel);
    auto* button = new QToolButton(this);
    button->setObjectName(info.buttonName);
    button->setCheckable(true);
    button->setText(kButtonTexts[channel]);
    button->setToolTip(X(info.buttonHint));
    button->setGeometry(x, 6, kButtonSize, kButtonSize);
    button->installEventFilter(this);
    group_->addButton(button, channel);
    buttons_.at(channel) = button;
    x += kButtonSize + 2;
  }
  buttons_.at(ocXML)->hide();
  connect(group_, &QButtonGroup::buttonClicked, this, &TReportRouterPanel::ChannelButtonClick);

  onPaperLabel_ = new QLabel(X("paper-layout"), this);
  onPaperLabel_->setObjectName("OnPaperLabel");
  onPaperLabel_->setGeometry(290, 2, 120, 16);
  paperFormCode_ = new QComboBox(this);
  paperFormCode_->setObjectName("PaperFormCode");
  paperFormCode_->setGeometry(290, 18, 150, 22);

  outputFileNameLb_ = new QLabel(this);
  outputFileNameLb_->setObjectName("OutputFileNameLb");
  outputFileNameLb_->setGeometry(8, 38, 284, 16);
  destinationName_ = new QLabel(X("(no destination specified)"), this);
  destinationName_->setObjectName("DestinationName");
  destinationName_->setGeometry(8, 54, 380, 18);
  dialogButton_ = new QToolButton(this);
  dialogButton_->setObjectName("DialogButton");
  dialogButton_->setText("...");
  dialogButton_->setGeometry(392, 52, 24, 22);
  connect(dialogButton_, &QToolButton::clicked, this, &TReportRouterPanel::DialogButtonClick);

  recipientAdrTxt_ = new QLineEdit(this);
  recipientAdrTxt_->setObjectName("RecipientAdrTxt");
  recipientAdrTxt_->setGeometry(8, 54, 280, 22);
  cmbDeviceType_ = new QComboBox(this);
  cmbDeviceType_->setObjectName("CmbDeviceType");
  cmbDeviceType_->setGeometry(293, 41, 110, 22);
  cmbDeviceType_->addItem(QStringLiteral("PDF"));  // the one file format a report is mailed in

  exportToExcelSetting_ = new QCheckBox(X("in output: top header once, no footer"), this);
  exportToExcelSetting_->setObjectName("ExportToExcelSetting");
  exportToExcelSetting_->setGeometry(8, 72, 270, 18);
  checkKeepOpenWhenDone_ = new QCheckBox(X("keep open"), this);
  checkKeepOpenWhenDone_->setObjectName("CheckKeepOpenWhenDone");
  checkKeepOpenWhenDone_->setToolTip(X("keep this form open after printing"));
  checkKeepOpenWhenDone_->setGeometry(420, 54, 70, 18);

  cmndLineLabel_ = new QLabel(X("command line"), this);
  cmndLineLabel_->setObjectName("CmndLineLabel");
  cmndLineLabel_->setGeometry(8, 62, 90, 18);
  cmndLineName_ = new QLineEdit(this);
  cmndLineName_->setObjectName("CmndLineName");
  cmndLineName_->setMaxLength(kCommandLength);
  cmndLineName_->setGeometry(100, 60, 280, 22);
  cmndLineDialogBtn_ = new QToolButton(this);
  cmndLineDialogBtn_->setObjectName("CmndLineDialogBtn");
  cmndLineDialogBtn_->setText("...");
  cmndLineDialogBtn_->setGeometry(384, 60, 24, 22);
  connect(cmndLineDialogBtn_, &QToolButton::clicked, this, [this] { CommandFileDialog(cmndLineName_); });
  cmndLineParamLabel_ = new QLabel(X("parameters"), this);
  cmndLineParamLabel_->setObjectName("CmndLineParamLabel");
  cmndLineParamLabel_->setGeometry(8, 89, 90, 18);
  cmndLineParam_ = new QLineEdit(this);
  cmndLineParam_->setObjectName("CmndLineParam");
  cmndLineParam_->setMaxLength(kCommandLength);
  cmndLineParam_->setGeometry(100, 87, 280, 22);
  cmndLineParam_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(cmndLineParam_, &QLineEdit::customContextMenuRequested, this, &TReportRouterPanel::ShowParameterTagMenu);
  cmndParamDialogBtn_ = new QToolButton(this);
  cmndParamDialogBtn_->setObjectName("CmndParamDialogBtn");
  cmndParamDialogBtn_->setText("...");
  cmndParamDialogBtn_->setGeometry(384, 87, 24, 22);
  connect(cmndParamDialogBtn_, &QToolButton::clicked, this, [this] { CommandFileDialog(cmndLineParam_); });
}

void TReportRouterPanel::SetHooks(Hooks hooks) {
  if (hooks.printers) hooks_.printers = std::move(hooks.printers);
  if (hooks.paperLayouts) hooks_.paperLayouts = std::move(hooks.paperLayouts);
  if (hooks.defaultOutFile) hooks_.defaultOutFile = std::move(hooks.defaultOutFile);
  if (hooks.choosePrinter) hooks_.choosePrinter = std::move(hooks.choosePrinter);
  if (hooks.chooseOutFile) hooks_.chooseOutFile = std::move(hooks.chooseOutFile);
  if (hooks.chooseCommandFile) hooks_.chooseCommandFile = std::move(hooks.chooseCommandFile);
  RefreshPrinters();
  RefreshPaperLayouts();
  SetOutputChannel(settings_.channel);
}

void TReportRouterPanel::RefreshPrinters() {
  printers_ = hooks_.printers();
  QToolButton* printer = buttons_.at(ocPrinter);
  printer->setEnabled(!printers_.Empty());
  printer->setToolTip(printers_.Empty() ? X("no printers defined in Windows")
                                        : X(OutputChannelInfo(ocPrinter).buttonHint));
}

void TReportRouterPanel::RefreshPaperLayouts() {
  const std::string current = PaperCode();
  paperFormCode_->clear();
  for (const TPaperLayoutChoice& layout : hooks_.paperLayouts())
    paperFormCode_->addItem(ToQString(layout.code + "  " + layout.name), ToQString(layout.code));
  SelectClosestPaperLayout(current);
}

void TReportRouterPanel::SelectClosestPaperLayout(const std::string& code) {
  // The nearest layout at or after the code, else the last one.
  int pick = paperFormCode_->count() - 1;
  for (int i = 0; i < paperFormCode_->count(); ++i) {
    if (FromQString(paperFormCode_->itemData(i).toString()) >= code) {
      pick = i;
      break;
    }
  }
  paperFormCode_->setCurrentIndex(pick);
}

void TReportRouterPanel::SetMailThroughDesktop(bool desktop) {
  mailThroughDesktop_ = desktop;
  SetOutputChannel(settings_.channel);
}

void TReportRouterPanel::SetXmlChannelShown(bool shown) {
  buttons_.at(ocXML)->setVisible(shown);
  if (!shown && settings_.channel == ocXML) SetOutputChannel(ocPreview);
}

void TReportRouterPanel::SetOutputChannel(TpOutputChannel channel) {
  if (channel == ocDefault) channel = ocPreview;
  QToolButton* button = buttons_.at(channel);
  if (channel != ocXML && (!button || button->isHidden() || !button->isEnabled())) channel = ocPreview;
  settings_.channel = channel;
  if (QToolButton* down = buttons_.at(channel) ? buttons_.at(channel) : buttons_.at(ocPreview)) down->setChecked(true);

  const bool xml = channel == ocXML;
  const bool file = IsFileChannel(channel);
  const bool mail = channel == ocEMail;
  setFixedHeight(xml ? kXmlHeight : kHeight);
  checkKeepOpenWhenDone_->setVisible(channel != ocPreview);
  onPaperLabel_->setVisible(IsPaperChannel(channel));
  paperFormCode_->setVisible(IsPaperChannel(channel));
  exportToExcelSetting_->setVisible(channel == ocCommaSep || channel == ocXLS);
  for (QWidget* w : std::initializer_list<QWidget*>{cmndLineLabel_, cmndLineName_, cmndLineDialogBtn_,
                                                    cmndLineParamLabel_, cmndLineParam_, cmndParamDialogBtn_})
    w->setVisible(xml);
  destinationName_->setVisible(!mail);
  dialogButton_->setVisible(!mail);
  recipientAdrTxt_->setVisible(mail && !mailThroughDesktop_);
  cmbDeviceType_->setVisible(mail && mailThroughDesktop_);
  if (mail) {
    if (mailThroughDesktop_) {
      outputFileNameLb_->setText(X("file format of the report to be attached to the email message"));
      cmbDeviceType_->setCurrentIndex(cmbDeviceType_->findText(QStringLiteral("PDF")));
    } else {
      outputFileNameLb_->setText(X("recipient address"));
    }
  } else if (file) {
    outputFileNameLb_->setText(X("output file name"));
    dialogButton_->setToolTip(X("select different output file"));
  } else {
    outputFileNameLb_->setText(X("printer name"));
    dialogButton_->setToolTip(X("select printer, and view print-options"));
  }
  ShowDestination();
}

void TReportRouterPanel::ShowDestination() {
  const TpOutputChannel c = settings_.channel;
  if (c == ocPreview || c == ocPrinter)
    destinationName_->setText(ToQString(CurrentPrinterName()));
  else if (IsFileChannel(c))
    destinationName_->setText(ToQString(GetChannelOutFile()));
}

std::string TReportRouterPanel::GetOutFile(TpOutputChannel channel) const {
  return settings_.OutFile(channel, hooks_.defaultOutFile(channel));
}

void TReportRouterPanel::SetOutFile(TpOutputChannel channel, const std::string& file) {
  settings_.SetOutFile(channel, file, hooks_.defaultOutFile(channel));
  if (channel == settings_.channel) ShowDestination();
}

std::string TReportRouterPanel::CurrentPrinterName() const {
  return kelm::CurrentPrinterName(printers_, settings_.printer);
}

std::string TReportRouterPanel::PaperCode() const {
  return paperFormCode_ && paperFormCode_->currentIndex() >= 0 ? FromQString(paperFormCode_->currentData().toString())
                                                                : std::string();
}

bool TReportRouterPanel::KeepOpenWhenDone() const { return checkKeepOpenWhenDone_->isChecked(); }
bool TReportRouterPanel::ExportToExcelChecked() const {
  return !exportToExcelSetting_->isHidden() && exportToExcelSetting_->isChecked();
}
std::string TReportRouterPanel::RecipientAddress() const { return FromQString(recipientAdrTxt_->text()); }
std::string TReportRouterPanel::MailDeviceType() const { return FromQString(cmbDeviceType_->currentText()); }
std::string TReportRouterPanel::CommandLine() const { return FromQString(cmndLineName_->text()); }
std::string TReportRouterPanel::CommandLineParameters() const { return FromQString(cmndLineParam_->text()); }

bool TReportRouterPanel::PrinterFound(std::string& message) const {
  message.clear();
  if (settings_.channel != ocPrinter) return true;
  return kelm::PrinterFound(printers_, settings_.printer, message);
}

void TReportRouterPanel::ChannelButtonClick(QAbstractButton* button) {
  SetOutputChannel(static_cast<TpOutputChannel>(group_->id(button)));
}

bool TReportRouterPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button && button->isEnabled() && group_->id(button) >= 0) {
      SetOutputChannel(static_cast<TpOutputChannel>(group_->id(button)));
      emit GoRequested();
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

void TReportRouterPanel::DialogButtonClick() {
  if (settings_.channel == ocPreview || settings_.channel == ocPrinter)
    DialogPrinter();
  else
    DialogFile();
}

void TReportRouterPanel::DialogPrinter() {
  RefreshPrinters();
  const std::string current = settings_.printer.empty() ? printers_.defaultName : settings_.printer;
  const std::optional<std::string> chosen = hooks_.choosePrinter(current);
  if (!chosen) return;
  settings_.printer = *chosen == printers_.defaultName ? std::string() : *chosen;
  ShowDestination();
}

void TReportRouterPanel::DialogFile() {
  const TpOutputChannel channel = settings_.channel;
  warnOnFileOvWriting_ = false;  // the dialog asks itself
  const std::optional<std::string> chosen = hooks_.chooseOutFile(channel, GetChannelOutFile());
  if (!chosen) {
    warnOnFileOvWriting_ = true;
    return;
  }
  if (const auto warning = CheckOutFileExtension(channel, *chosen)) {
    warnOnFileOvWriting_ = true;
    WarnOperator(*warning);
    return;
  }
  SetOutFile(channel, *chosen);
}

void TReportRouterPanel::CommandFileDialog(QLineEdit* editor) {
  std::string offered = FromQString(editor->text());
  const std::string upper = FromQString(editor->text().toUpper());
  if (editor == cmndLineParam_ && (upper.find(kXmlFileTag) != std::string::npos ||
                                   upper.find(kXmlFolderTag) != std::string::npos))
    offered = GetOutFile(ocXML);
  const std::optional<std::string> chosen = hooks_.chooseCommandFile(offered);
  if (chosen) editor->setText(ToQString(*chosen));
}

void TReportRouterPanel::ShowParameterTagMenu(const QPoint& at) {
  QMenu menu(this);
  for (const std::string& caption : XmlCommandTagMenuCaptions()) {
    menu.addAction(ToQString(caption), this, [this, caption] {
      cmndLineParam_->setText(ToQString(CmndLineMenuClick(FromQString(cmndLineParam_->text()), caption)));
    });
  }
  menu.exec(cmndLineParam_->mapToGlobal(at));
}

void TReportRouterPanel::LoadPrtSettingsFromWinReg(const SettingsFile& file, const std::string& key) {
  RefreshPrinters();
  settings_ = LoadPrtSettings(file, key, printers_);
  cmndLineName_->setText(ToQString(settings_.cmdLineFile));
  cmndLineParam_->setText(ToQString(settings_.cmdLineParam));
  SelectClosestPaperLayout(settings_.paper);
  SetOutputChannel(settings_.channel);
}

void TReportRouterPanel::SavePrtSettingsToWinReg(SettingsFile& file, const std::string& key,
                                                 TpOutputChannel savedChannel, bool fileNameTags) const {
  TReportOutSettings s = settings_;
  s.paper = PaperCode();
  s.cmdLineFile = CommandLine();
  s.cmdLineParam = CommandLineParameters();
  SavePrtSettings(file, key, s, TReportSaveContext{savedChannel, fileNameTags, hooks_.defaultOutFile});
}

}  // namespace kelm
