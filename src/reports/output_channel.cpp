#include "reports/output_channel.h"

#include <array>
#include <filesystem>

#include "foundation/file_helpers.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"

namespace kelm {

namespace {

// The save-dialog descriptions close their bracket where the older ones left
// a "]"; the spreadsheet channel writes .xlsx workbooks.
constexpr std::array<TOutputChannelInfo, kOutputChannelCount> kChannels{{
    {ocDefault, "", "", "", "", "", "", ""},
    {ocPreview, "ButtonScreen", "on-screen print preview", "Screen", "", "", "", ""},
    {ocPrinter, "ButtonPrinter", "print on paper", "Printer", "", "", "", ""},
    {ocEMail, "ButtonEMail", "send as email", "", "", "", "", ""},
    {ocTextfile, "ButtonTextFile", "export to text-file", "ReportTextFile", "txt", "Text file (*.txt)", "*.TXT",
     "TXTfile"},
    {ocCommaSep, "", "", "XLSReport", "csv", "Excel comma-separated file (*.csv)", "*.CSV", ""},
    {ocXLS, "ButtonExcel", "export to Excel", "XLSReport", "xlsx", "Microsoft Excel file (*.xlsx)", "*.XLSX",
     "XLSfile"},
    {ocRTF, "ButtonRTF", "export to Word", "RTF", "rtf", "Word rich-text format file (*.rtf)", "*.RTF", "RTFfile"},
    {ocHTML, "ButtonHTML", "export as HTML", "HTMLFile", "htm", "HTML Internet Document (*.htm)", "*.HTM",
     "HTMLfile"},
    {ocPDF, "ButtonPDF", "export as Acrobat PDF", "PDF", "pdf", "Adobe Acrobat Reader file (*.pdf)", "*.PDF",
     "PDFfile"},
    {ocXML, "ButtonXML", "send in XML format", "XMLFiles", "xml", "XML files (*.xml)", "*.XML", "XMLfile"},
}};

// The extension of a path's last part, without the dot; empty when none.
std::string ExtensionOf(std::string_view file) {
  const std::string ext = std::filesystem::path(std::string(file)).extension().string();
  return ext.empty() ? ext : ext.substr(1);
}

}  // namespace

const TOutputChannelInfo& OutputChannelInfo(TpOutputChannel channel) {
  return kChannels.at(static_cast<std::size_t>(channel));
}

TpOutputChannel OutputChannelFromNumber(long long number) {
  if (number < ocDefault || number > ocXML) return ocPreview;
  return static_cast<TpOutputChannel>(number);
}

std::string StoredOutFileName(TpOutputChannel channel, std::string_view stored) {
  std::string name(stored);
  if (channel == ocXLS && UpperStr(ExtensionOf(name)) == "XLS") name += name.back() == 'S' ? "X" : "x";
  return name;
}

std::string DefaultOutFileIn(std::string_view folder, TpOutputChannel channel, std::string_view transactionName) {
  const std::string base = CheckPathBackSlash(folder);
  if (!transactionName.empty()) return base + std::string(transactionName);
  return base + "export." + OutputChannelInfo(channel).extension;
}

std::string OperatorDocumentsFolder() { return GetSpecialFolder(CSIDL_PERSONAL); }

std::optional<std::string> CheckOutFileExtension(TpOutputChannel channel, std::string_view file) {
  const std::string wanted = OutputChannelInfo(channel).extension;
  if (!IsFileChannel(channel) || UpperStr(ExtensionOf(file)) == UpperStr(wanted)) return std::nullopt;
  return XFormat("%s has a different extension,\n\rextension must be [%s]", {std::string(file), wanted});
}

bool IsDefaultOutFileName(std::string_view file, std::string_view defaultName) {
  return UpperStr(file) == UpperStr(defaultName);
}

}  // namespace kelm
