#pragma once
// The external command a report form may start after it exported a report
// to XML: a program with its parameters, where "<FILE>" stands for the full
// path of the XML file and "<FOLDER>" for its folder. The program is started
// with an argument list, never through a shell, and only when an
// administrator allowed that program; the tags are put in word by word and
// every other text keeps its case. Without a program, the XML file is opened
// with the desktop's handler for it.
#include <string>
#include <string_view>
#include <vector>

#include "app/core/external_program.h"

namespace kelm {

class TpTableOwner;

inline constexpr std::string_view kXmlFileTag = "<FILE>";
inline constexpr std::string_view kXmlFolderTag = "<FOLDER>";

// The programs an administrator allowed to run after an XML export (full
// paths), kept installation-wide in the settings registry.
std::vector<std::string> XmlCommandAllowedPrograms(TpTableOwner* owner = nullptr);
// Administrators only: any other operator is refused with a run-time error.
void StoreXmlCommandAllowedPrograms(const std::vector<std::string>& programs, TpTableOwner* owner = nullptr);

// One parameter word with the tags (in any case) replaced: "<FOLDER>" by the
// XML file's folder with its trailing "/", "<FILE>" by the XML file's path.
std::string SubstituteXmlCommandTags(std::string_view word, const std::string& xmlFile);

// The argument list of the command, or why it may not run.
struct TXmlCommand {
  std::vector<std::string> arguments;
  std::string refusal;  // translated; empty when it may run
};
// `program` and `parameters` as typed on the form (trimmed here); the
// parameters are split into words (quotes keep blanks inside a word).
TXmlCommand BuildXmlCommand(std::string_view program, std::string_view parameters, const std::string& xmlFile,
                            const std::vector<std::string>& allowedPrograms);

// Builds and starts the command (waiting for its end only with `wait`); a
// refusal or a failure to start is shown to the operator and answered with a
// run that did not start.
ProgramRun RunTheCommandLine(std::string_view program, std::string_view parameters, const std::string& xmlFile,
                             bool wait = false, TpTableOwner* owner = nullptr);

// The entries of the parameter editor's tag menu, and the parameter text
// after one was chosen: the tag before the ":" (hot-key marks dropped) is
// appended, after a blank when the text is not empty.
std::vector<std::string> XmlCommandTagMenuCaptions();
std::string CmndLineMenuClick(std::string_view parameterText, std::string_view caption);

}  // namespace kelm
