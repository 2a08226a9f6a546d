#pragma once
// A report form's own settings, kept per operator (and per company for a
// form that works on one) in the per-user settings file under
// "Reports\<form name><tag>": the channel of the last successful run, its
// paper layout, the printer chosen on the form, the output file of each file
// channel and the external command of the XML channel. What the last run
// used comes back when the form opens again.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "reports/output_channel.h"
#include "reports/output_channel_checks.h"

namespace kelm {

class SettingsFile;

// The section name under the form's key: "Reports\" and the form's name
// (the form adds its registry tag).
std::string ReportSettingsSection(std::string_view formName);

// The output choices of a report form.
struct TReportOutSettings {
  TpOutputChannel channel = ocPreview;
  std::string paper;                                     // paper layout code as stored
  std::string printer;                                   // empty: the system's default printer
  std::array<std::string, kOutputChannelCount> outFiles;  // per file channel; empty: the default name
  std::string cmdLineFile, cmdLineParam;                 // the XML channel's external command
  std::string keyXMLValue;                               // the XML file name read back

  // The channel's stored file, or `defaultName` when none is stored.
  std::string OutFile(TpOutputChannel c, std::string_view defaultName) const;
  // Stores the channel's file; a name equal to `defaultName` (without regard
  // to case) clears it.
  void SetOutFile(TpOutputChannel c, std::string_view file, std::string_view defaultName);
};

// Reads the settings under `key`; missing or unreadable values keep their
// defaults. The channel is the preview when the stored one is unknown, and
// when it is the printer on a system without printers; a printer no longer
// installed is forgotten; an older spreadsheet ".xls" name reads as ".xlsx".
TReportOutSettings LoadPrtSettings(const SettingsFile& file, std::string_view key, const TPrinterList& printers);

// What a save needs to know besides the settings.
struct TReportSaveContext {
  TpOutputChannel savedChannel = ocPreview;  // the channel of the last successful run
  bool fileNameTags = false;                 // the company names its files per transaction
  std::function<std::string(TpOutputChannel)> defaultOutFile;
};

// Writes the settings after a successful run, all values in one change of
// the file: "Channel" always; for the run's channel its paper, its printer
// (deleted when none was chosen) or its file (deleted when it is the default
// name or the company names its files per transaction), and for XML the
// external command.
void SavePrtSettings(SettingsFile& file, std::string_view key, const TReportOutSettings& settings,
                     const TReportSaveContext& context);

}  // namespace kelm
