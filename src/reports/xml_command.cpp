#include "reports/xml_command.h"

#include <filesystem>
#include <system_error>

#include "app/core/current_operator.h"
#include "data/registry_keys.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "foundation/warning_sink.h"

namespace kelm {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kAllowedProgramsKey = "REPORTS.XML.ALLOWED-PROGRAMS";
// The desktop's opener of a file with the program registered for its kind.
constexpr const char* kDesktopOpener = "xdg-open";

TpRegistryKeyMemo AllowedProgramsKey(TpTableOwner* owner) {
  return TpRegistryKeyMemo(owner, kAllowedProgramsKey, false, rkcSystemGlobal, 0,
                           "programs allowed to run after an XML export", "");
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// A path as compared with the allowed ones: absolute, links resolved where
// the path exists.
std::string Comparable(std::string_view path) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(fs::path(std::string(path)), ec);
  return ec ? fs::path(std::string(path)).lexically_normal().string() : p.string();
}

// Replaces every `tag` (any case) in `text` by `value`.
std::string ReplaceTag(std::string text, std::string_view tag, const std::string& value) {
  std::size_t from = 0;
  for (;;) {
    std::string upper = text;  // the tags are ASCII: byte positions stay
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const std::size_t at = upper.find(tag, from);
    if (at == std::string::npos) return text;
    text.replace(at, tag.size(), value);
    from = at + value.size();
  }
}

}  // namespace

std::vector<std::string> XmlCommandAllowedPrograms(TpTableOwner* owner) {
  std::vector<std::string> programs;
  TpRegistryKeyMemo key = AllowedProgramsKey(owner);
  const std::string text = key.GetMemoText();
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = Trimmed(std::string_view(text).substr(start, end - start));
    if (!line.empty()) programs.push_back(std::move(line));
    start = end + 1;
  }
  return programs;
}

void StoreXmlCommandAllowedPrograms(const std::vector<std::string>& programs, TpTableOwner* owner) {
  if (!ActiveOperator().IsAdministrator())
    throw TpExceptionRuntime(XFormat("Only an administrator may choose the programs run after an XML export"));
  std::string text;
  for (const std::string& program : programs) {
    const std::string line = Trimmed(program);
    if (line.empty()) continue;
    if (!fs::path(line).is_absolute())
      throw TpExceptionRuntime(XFormat("The program [%s] must be given with its full path", {line}));
    text += line + "\n";
  }
  TpRegistryKeyMemo key = AllowedProgramsKey(owner);
  key.SetMemoText(text);
}

std::string SubstituteXmlCommandTags(std::string_view word, const std::string& xmlFile) {
  std::string folder = fs::path(xmlFile).parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return ReplaceTag(ReplaceTag(std::string(word), kXmlFolderTag, folder), kXmlFileTag, xmlFile);
}

TXmlCommand BuildXmlCommand(std::string_view program, std::string_view parameters, const std::string& xmlFile,
                            const std::vector<std::string>& allowedPrograms) {
  TXmlCommand command;
  const std::string name = Trimmed(program);
  if (name.empty()) {
    // Without a program only the exported file is opened, whatever the
    // parameter text says.
    command.arguments = {kDesktopOpener, xmlFile};
    return command;
  }
  bool allowed = false;
  const std::string wanted = Comparable(name);
  for (const std::string& p : allowedPrograms) allowed = allowed || Comparable(p) == wanted;
  if (!allowed) {
    command.refusal =
        XFormat("The program [%s] is not among the programs an administrator allowed to run after an XML export",
                {name});
    return command;
  }
  std::vector<std::string> words;
  if (!SplitCommandWords(Trimmed(parameters), words)) {
    command.refusal = XFormat("The parameters of the program leave a quote open");
    return command;
  }
  command.arguments.push_back(name);
  for (const std::string& w : words) command.arguments.push_back(SubstituteXmlCommandTags(w, xmlFile));
  return command;
}

ProgramRun RunTheCommandLine(std::string_view program, std::string_view parameters, const std::string& xmlFile,
                             bool wait, TpTableOwner* owner) {
  const std::vector<std::string> allowed =
      Trimmed(program).empty() ? std::vector<std::string>() : XmlCommandAllowedPrograms(owner);
  const TXmlCommand command = BuildXmlCommand(program, parameters, xmlFile, allowed);
  if (!command.refusal.empty()) {
    WarnOperator(command.refusal);
    return ProgramRun{false, -1, command.refusal};
  }
  ProgramRun run = RunProgram(command.arguments, wait);
  if (!run.started)
    WarnOperator(XFormat("The program [%s] could not be started: %s", {command.arguments.front(), run.failure}));
  return run;
}

std::vector<std::string> XmlCommandTagMenuCaptions() {
  return {XFormat("<FILE>: Full-path name of the generated XML file"),
          XFormat("<FOLDER>: Full-path name of the Folder that contain the generated XML file")};
}

std::string CmndLineMenuClick(std::string_view parameterText, std::string_view caption) {
  std::string tag(caption.substr(0, caption.find(':')));
  std::erase(tag, '&');
  std::string text(parameterText);
  if (!text.empty()) text += ' ';
  return text + tag;
}

}  // namespace kelm
