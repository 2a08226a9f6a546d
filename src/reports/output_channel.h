#pragma once
// Where a report goes: the output channels, what each one is (its button,
// the device that writes it, its file extension and save-dialog filter, the
// settings value that keeps its file), the default output file of a channel
// and the checks made on a file name before a report is written to it.
// Default files lie in the operator's documents folder, never in the shared
// data root; names keep their case. The spreadsheet channel writes .xlsx: an
// older ".xls" name reads as ".xlsx".
#include <optional>
#include <string>
#include <string_view>

#include "foundation/output_context.h"

namespace kelm {

enum TpOutputChannel {
  ocDefault, ocPreview, ocPrinter, ocEMail, ocTextfile, ocCommaSep, ocXLS, ocRTF, ocHTML, ocPDF, ocXML
};
inline constexpr int kOutputChannelCount = ocXML + 1;

// What one channel is. Texts in double quotes are shown translated.
struct TOutputChannelInfo {
  TpOutputChannel channel;
  const char* buttonName;     // empty: no button on the router panel
  const char* buttonHint;
  const char* deviceType;     // the device the report component selects; empty: none
  const char* extension;      // file channels only, without the dot
  const char* filterText;     // the save dialog's description of the files
  const char* filterMask;
  const char* settingsValue;  // the per-form settings value of the channel's file
};
const TOutputChannelInfo& OutputChannelInfo(TpOutputChannel channel);

// A stored or typed number as a channel: values outside the channels give
// the preview.
TpOutputChannel OutputChannelFromNumber(long long number);

// The file channels: text to XML.
constexpr bool IsFileChannel(TpOutputChannel c) { return c >= ocTextfile && c <= ocXML; }
// The channels for which a paper layout is chosen and kept.
constexpr bool IsPaperChannel(TpOutputChannel c) {
  return c == ocPreview || c == ocPrinter || c == ocEMail || c == ocRTF || c == ocHTML || c == ocPDF;
}
// Amounts go to comma-separated and spreadsheet files as plain signed numbers.
constexpr OutputContext OutputContextFor(TpOutputChannel c) {
  return c == ocCommaSep || c == ocXLS ? OutputContext::DataFile() : OutputContext::Screen();
}

// A stored output file as the channel reads it today: the spreadsheet
// channel's ".xls" becomes ".xlsx"; everything else, case included, stays.
std::string StoredOutFileName(TpOutputChannel channel, std::string_view stored);

// The default output file of a channel: in `folder` (the operator's
// documents folder), the name the transaction gives when it gives one
// (`transactionName`, used as it is), else "export." and the extension.
std::string DefaultOutFileIn(std::string_view folder, TpOutputChannel channel, std::string_view transactionName = {});
// The operator's documents folder (home when there is none).
std::string OperatorDocumentsFolder();

// Whether `file` may be the channel's output file: nothing when it may,
// otherwise the translated warning that its extension must be the channel's.
// Extensions are compared without regard to case.
std::optional<std::string> CheckOutFileExtension(TpOutputChannel channel, std::string_view file);

// Whether a typed name is the channel's default name (paths compared without
// regard to case, as the original did for the names it kept).
bool IsDefaultOutFileName(std::string_view file, std::string_view defaultName);

}  // namespace kelm
