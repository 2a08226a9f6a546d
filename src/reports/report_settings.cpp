#include "reports/report_settings.h"

#include "app/core/settings_file.h"

namespace kelm {

namespace {

constexpr const char* kChannelValue = "Channel";
constexpr const char* kPaperValue = "Paper";
constexpr const char* kPrinterValue = "Printer";
constexpr const char* kCmdLineFileValue = "CmdLinefile";
constexpr const char* kCmdLineParamValue = "CmdLineParam";

}  // namespace

std::string ReportSettingsSection(std::string_view formName) { return "Reports\\" + std::string(formName); }

std::string TReportOutSettings::OutFile(TpOutputChannel c, std::string_view defaultName) const {
  const std::string& stored = outFiles.at(static_cast<std::size_t>(c));
  return stored.empty() ? std::string(defaultName) : stored;
}

void TReportOutSettings::SetOutFile(TpOutputChannel c, std::string_view file, std::string_view defaultName) {
  outFiles.at(static_cast<std::size_t>(c)) = IsDefaultOutFileName(file, defaultName) ? std::string() : std::string(file);
}

TReportOutSettings LoadPrtSettings(const SettingsFile& file, std::string_view key, const TPrinterList& printers) {
  TReportOutSettings s;
  if (!file.KeyExists(key)) return s;
  if (const auto channel = file.ReadInteger(key, kChannelValue)) s.channel = OutputChannelFromNumber(*channel);
  if (s.channel == ocDefault || (s.channel == ocPrinter && printers.Empty())) s.channel = ocPreview;
  s.paper = file.ReadText(key, kPaperValue).value_or("");
  const std::string printer = file.ReadText(key, kPrinterValue).value_or("");
  if (printers.Installed(printer)) s.printer = printer;
  for (int c = ocTextfile; c <= ocXML; ++c) {
    const auto channel = static_cast<TpOutputChannel>(c);
    const char* value = OutputChannelInfo(channel).settingsValue;
    if (*value == '\0') continue;
    s.outFiles.at(static_cast<std::size_t>(c)) = StoredOutFileName(channel, file.ReadText(key, value).value_or(""));
  }
  s.keyXMLValue = s.outFiles.at(ocXML);
  s.cmdLineFile = file.ReadText(key, kCmdLineFileValue).value_or("");
  s.cmdLineParam = file.ReadText(key, kCmdLineParamValue).value_or("");
  return s;
}

void SavePrtSettings(SettingsFile& file, std::string_view key, const TReportOutSettings& settings,
                     const TReportSaveContext& context) {
  const TpOutputChannel run = context.savedChannel;
  file.Apply([&](SettingsFile::Changes& changes) {
    changes.CreateKey(key);
    changes.WriteInteger(key, kChannelValue, settings.channel);
    if (IsPaperChannel(run)) changes.WriteText(key, kPaperValue, settings.paper);
    if (run == ocPreview || run == ocPrinter) {
      if (settings.printer.empty())
        changes.DeleteValue(key, kPrinterValue);
      else
        changes.WriteText(key, kPrinterValue, settings.printer);
    }
    if (IsFileChannel(run) && *OutputChannelInfo(run).settingsValue != '\0') {
      const char* value = OutputChannelInfo(run).settingsValue;
      const std::string& stored = settings.outFiles.at(static_cast<std::size_t>(run));
      const std::string defaultName = context.defaultOutFile ? context.defaultOutFile(run) : std::string();
      if (stored.empty() || context.fileNameTags || IsDefaultOutFileName(stored, defaultName))
        changes.DeleteValue(key, value);
      else
        changes.WriteText(key, value, stored);
    }
    if (run == ocXML) {
      changes.WriteText(key, kCmdLineFileValue, settings.cmdLineFile);
      changes.WriteText(key, kCmdLineParamValue, settings.cmdLineParam);
    }
  });
}

}  // namespace kelm
