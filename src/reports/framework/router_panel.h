#pragma once
// The router panel of a report form: where the report goes. One button per
// channel (preview, printer, text, spreadsheet, word processor, HTML, PDF,
// e-mail, XML), the printer or output file of the chosen channel with the
// button that changes it, the paper layout for the channels printed on
// paper, the spreadsheet option, "keep open", the e-mail recipient or
// attachment format, and the external command of the XML channel. It loads
// and saves the form's settings ("Reports\<form>" in the per-user settings
// file). The system's printers, the paper layouts and the dialogs are asked
// through hooks that the form (or a test) may replace.
#include <QFrame>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reports/output_channel_checks.h"
#include "reports/report_settings.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kelm {

class SettingsFile;

// A paper layout offered on the panel: its code and name.
struct TPaperLayoutChoice {
  std::string code, name;
};

class TReportRouterPanel : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kHeight = 92;
  static constexpr int kXmlHeight = 115;

  // What the panel asks of the system; each has a default that asks the
  // real one.
  struct Hooks {
    std::function<TPrinterList()> printers;                       // the system's printers
    std::function<std::vector<TPaperLayoutChoice>()> paperLayouts;  // in code order
    std::function<std::string(TpOutputChannel)> defaultOutFile;    // the form's default file
    // The printer dialog: the chosen printer, nothing when cancelled.
    std::function<std::optional<std::string>(const std::string& current)> choosePrinter;
    // The save dialog of a channel: the chosen file, nothing when cancelled.
    std::function<std::optional<std::string>(TpOutputChannel, const std::string& current)> chooseOutFile;
    // The open dialog of the XML command's program or parameter file.
    std::function<std::optional<std::string>(const std::string& current)> chooseCommandFile;
  };

  explicit TReportRouterPanel(QWidget* parent = nullptr);
  ~TReportRouterPanel() override;

  // Replaces the hooks given (empty ones keep the current) and reads the
  // printers and layouts again.
  void SetHooks(Hooks hooks);
  // Reports are mailed through the desktop's mail program (a file format is
  // chosen) instead of the company's mail server (a recipient is typed).
  void SetMailThroughDesktop(bool desktop);
  bool MailThroughDesktop() const { return mailThroughDesktop_; }
  // The XML channel's button shows only on forms that export XML.
  void SetXmlChannelShown(bool shown);

  // Selects the channel: the preview for ocDefault and for a channel whose
  // button is missing, hidden or disabled (the XML channel stays usable).
  void SetOutputChannel(TpOutputChannel channel);
  TpOutputChannel OutputChannel() const { return settings_.channel; }

  std::string GetOutFile(TpOutputChannel channel) const;
  std::string GetChannelOutFile() const { return GetOutFile(settings_.channel); }
  void SetOutFile(TpOutputChannel channel, const std::string& file);
  const std::string& SelectedPrinterName() const { return settings_.printer; }
  std::string CurrentPrinterName() const;
  std::string PaperCode() const;
  bool KeepOpenWhenDone() const;
  bool ExportToExcelChecked() const;
  std::string RecipientAddress() const;
  std::string MailDeviceType() const;
  std::string CommandLine() const;
  std::string CommandLineParameters() const;
  // The printer can print for the printer channel; other channels need none.
  bool PrinterFound(std::string& message) const;
  // Overwrite questions of the file check (off while the save dialog asks).
  bool WarnOnFileOverwriting() const { return warnOnFileOvWriting_; }

  // The form's settings under `key`: read at creation, written after a
  // successful run of `savedChannel`.
  void LoadPrtSettingsFromWinReg(const SettingsFile& file, const std::string& key);
  void SavePrtSettingsToWinReg(SettingsFile& file, const std::string& key, TpOutputChannel savedChannel,
                               bool fileNameTags) const;

  // The button of a channel (nullptr for the comma-separated channel).
  QToolButton* ChannelButton(TpOutputChannel channel) const { return buttons_.at(channel); }

 signals:
  // A channel button was double-clicked: run the report.
  void GoRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void RefreshPrinters();
  void RefreshPaperLayouts();
  void SelectClosestPaperLayout(const std::string& code);
  void ChannelButtonClick(QAbstractButton* button);
  void DialogButtonClick();
  void DialogPrinter();
  void DialogFile();
  void CommandFileDialog(QLineEdit* editor);
  void ShowParameterTagMenu(const QPoint& at);
  void ShowDestination();

  Hooks hooks_;
  TReportOutSettings settings_;
  TPrinterList printers_;
  bool mailThroughDesktop_ = false;
  bool warnOnFileOvWriting_ = true;
  std::array<QToolButton*, kOutputChannelCount> buttons_{};
  QButtonGroup* group_ = nullptr;
  QLabel* outputFileNameLb_ = nullptr;
  QLabel* destinationName_ = nullptr;
  QLabel* onPaperLabel_ = nullptr;
  QToolButton* dialogButton_ = nullptr;
  QComboBox* paperFormCode_ = nullptr;
  QCheckBox* exportToExcelSetting_ = nullptr;
  QCheckBox* checkKeepOpenWhenDone_ = nullptr;
  QLabel* cmndLineLabel_ = nullptr;
  QLabel* cmndLineParamLabel_ = nullptr;
  QLineEdit* cmndLineName_ = nullptr;
  QLineEdit* cmndLineParam_ = nullptr;
  QToolButton* cmndLineDialogBtn_ = nullptr;
  QToolButton* cmndParamDialogBtn_ = nullptr;
  QComboBox* cmbDeviceType_ = nullptr;
  QLineEdit* recipientAdrTxt_ = nullptr;
};

// The system's printers and its default printer.
TPrinterList SystemPrinters();

}  // namespace kelm
