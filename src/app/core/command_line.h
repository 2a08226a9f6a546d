#pragma once
// The program's command line: a few switches and the data folder.
// Element 0 is the program file. An element starting with "-" is an option,
// and so is "/" followed by an option word ("/" also starts absolute paths);
// any other element is a plain parameter, numbered from 0 with the program
// file as plain parameter 0. Positions here are 0-based.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

enum TCmdLineOption : uint8_t { cloWebOperate, clo256colors, cloAllowLargeFonts, cloNoUAC };

class TCmdLineOptions {
 public:
  bool Has(TCmdLineOption option) const { return (bits_ >> option) & 1u; }
  void Add(TCmdLineOption option) { bits_ |= static_cast<uint8_t>(1u << option); }
  bool Empty() const { return bits_ == 0; }
  friend bool operator==(TCmdLineOptions, TCmdLineOptions) = default;

 private:
  uint8_t bits_ = 0;
};

class CommandLine {
 public:
  CommandLine() = default;
  explicit CommandLine(std::vector<std::string> elements);
  CommandLine(int argc, const char* const* argv);

  int OptionCount() const;
  // Parameters that are not options, the program file not counted.
  int ParamCount() const;
  // Element n among the options (optionWanted) or among the plain
  // parameters; empty when there is none.
  std::string Element(int n, bool optionWanted) const;
  std::string Param(int n) const { return Element(n, false); }
  // Option n without its leading "-" or "/", at most 99 characters.
  std::string Option(int n) const;
  TCmdLineOptions Options() const;
  // The words of the options given, in table order, joined by ", ".
  std::string OptionsText() const;
  // Plain parameter 2; empty when not given.
  std::string DataFolderParam() const { return Param(2); }

 private:
  std::vector<std::string> elements_;
};

// The process's own command line; set once by main before anything reads it.
void SetProcessCommandLine(int argc, const char* const* argv);
const CommandLine& ProcessCommandLine();

int CmdLineOptionCount();
int CmdLineParamCount();
std::string CmdLineElement(int n, bool optionWanted);
std::string CmdLineParam(int n);
std::string CmdLineOption(int n);
// Computed on the first call and kept for the life of the process.
TCmdLineOptions CmdLineOptions();
std::string CmdLineOptionsText();

// The data folder given on the command line, checked: empty when none was
// given; a folder that does not exist or cannot be read raises a run-time
// error naming it.
std::string CmdLineDataFolder(const CommandLine& line);

}  // namespace kelm
