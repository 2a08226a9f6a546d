#include "app/core/command_line.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {
namespace {

constexpr std::array<std::string_view, 4> kOptionWords = {"WEB", "256", "FONT", "NOUAC"};

std::string Upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

bool IsOptionWord(std::string_view word) {
  const std::string upper = Upper(word);
  for (std::string_view known : kOptionWords) {
    if (upper == known) return true;
  }
  return false;
}

// "-" always marks an option. "/" starts every absolute path here, so it
// marks an option only before one of the option words; "/srv/data" stays a
// plain parameter.
bool IsOption(std::string_view element) {
  if (element.empty()) return false;
  if (element.front() == '-') return true;
  return element.front() == '/' && IsOptionWord(element.substr(1));
}

CommandLine& ProcessLineStore() {
  static CommandLine line;
  return line;
}

}  // namespace

CommandLine::CommandLine(std::vector<std::string> elements) : elements_(std::move(elements)) {}

CommandLine::CommandLine(int argc, const char* const* argv) {
  for (int i = 0; i < argc; ++i) elements_.emplace_back(argv[i] ? argv[i] : "");
}

int CommandLine::OptionCount() const {
  int count = 0;
  for (size_t i = 1; i < elements_.size(); ++i) count += IsOption(elements_[i]) ? 1 : 0;
  return count;
}

int CommandLine::ParamCount() const {
  if (elements_.empty()) return 0;
  return static_cast<int>(elements_.size()) - 1 - OptionCount();
}

std::string CommandLine::Element(int n, bool optionWanted) const {
  if (n < 0) return {};
  int seen = 0;
  for (size_t i = 0; i < elements_.size(); ++i) {
    const std::string& e = elements_[i];
    // The program file is always plain parameter 0.
    if ((i > 0 && IsOption(e)) != optionWanted) continue;
    if (seen++ == n) return e;
  }
  return {};
}

std::string CommandLine::Option(int n) const {
  std::string element = Element(n, true);
  if (element.empty()) return {};
  return element.substr(1, 99);
}

TCmdLineOptions CommandLine::Options() const {
  TCmdLineOptions options;
  for (int i = 0, count = OptionCount(); i < count; ++i) {
    const std::string word = Upper(Option(i));
    for (size_t k = 0; k < kOptionWords.size(); ++k) {
      if (word == kOptionWords[k]) options.Add(static_cast<TCmdLineOption>(k));
    }
  }
  return options;
}

std::string CommandLine::OptionsText() const {
  const TCmdLineOptions options = Options();
  std::string text;
  for (size_t k = 0; k < kOptionWords.size(); ++k) {
    if (!options.Has(static_cast<TCmdLineOption>(k))) continue;
    if (!text.empty()) text += ", ";
    text += kOptionWords[k];
  }
  return text;
}

void SetProcessCommandLine(int argc, const char* const* argv) { ProcessLineStore() = CommandLine(argc, argv); }
const CommandLine& ProcessCommandLine() { return ProcessLineStore(); }

int CmdLineOptionCount() { return ProcessCommandLine().OptionCount(); }
int CmdLineParamCount() { return ProcessCommandLine().ParamCount(); }
std::string CmdLineElement(int n, bool optionWanted) { return ProcessCommandLine().Element(n, optionWanted); }
std::string CmdLineParam(int n) { return ProcessCommandLine().Param(n); }
std::string CmdLineOption(int n) { return ProcessCommandLine().Option(n); }

TCmdLineOptions CmdLineOptions() {
  static const TCmdLineOptions options = ProcessCommandLine().Options();
  return options;
}

std::string CmdLineOptionsText() { return ProcessCommandLine().OptionsText(); }

std::string CmdLineDataFolder(const CommandLine& line) {
  std::string folder = line.DataFolderParam();
  if (folder.empty()) return folder;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    throw TpExceptionRuntime(Format("The data folder \"%s\" given on the command line does not exist.", {folder}));
  }
  if (::access(folder.c_str(), R_OK | X_OK) != 0) {
    throw TpExceptionRuntime(Format("The data folder \"%s\" given on the command line cannot be read.", {folder}));
  }
  return folder;
}

}  // namespace kelm
