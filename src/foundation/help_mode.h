#pragma once
// Context help: the help-editing mode kept in the operator's settings, and
// the gathering of the help entries that apply to a control (the control,
// then every control that contains it, up to the form), which decides what a
// help request shows: the help window, the "no help" warning, or, in
// help-editing mode, the menu of entries to edit.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/interface_language.h"
#include "foundation/user_settings.h"

namespace kelm {

inline constexpr std::string_view kHelpModeSetting = "HelpMode";

// "KELMhelp.dbf", or the per-computer working copy "KELMhelp" + computer name
// + ".dbf" used in help-editing mode.
std::string HelpTableFileName(bool helpEditingMode, std::string_view computerName);

// ---------------------------------------------------------------------------
// Help-editing mode. Read once per run, then changed only through
// InternalSetHelpMode and FlipHelpMode. It is granted only in debug mode and
// only when the per-computer copy of the help table exists.
struct THelpModeEnvironment {
  UserSettings* settings = nullptr;               // required; the mode is 1, anything else is off
  std::function<bool()> isDebugModeActive;        // none: never in debug mode
  std::function<bool(const std::string&)> fileExists;  // none: the file system
  std::string systemFilesFolder;                  // ends with a separator
  std::string computerName;
  std::function<void(const std::string&)> warn;   // none: silent
  // (event, kind, description)
  std::function<void(const std::string&, int, const std::string&)> logEvent;
  // The help table reopens on the other file; the help editor closes when the
  // mode is switched off.
  std::function<void()> reopenHelpTable;
  std::function<void()> closeHelpEditor;
};

class THelpMode {
 public:
  explicit THelpMode(THelpModeEnvironment environment);

  bool IsHelpModeActive();
  void InternalSetHelpMode(bool on);
  void FlipHelpMode();

  // Raised by the form's caption help button: the next click asks for help.
  bool PendingHelp() const { return pendingHelp_; }
  void SetPendingHelp(bool pending) { pendingHelp_ = pending; }

 private:
  bool FileExists(const std::string& path) const;

  THelpModeEnvironment env_;
  bool value_ = false;
  bool read_ = false;
  bool pendingHelp_ = false;
};

// ---------------------------------------------------------------------------
// What the gathering needs of the help table.
struct THelpRecord {
  std::string helpKey;
  std::string fatherKey;
  std::string keyword;
  std::string subjectEng;
  std::string textEng;
  std::string subjectFr;
  std::string textFr;
  std::string subjectAr;
  std::string textAr;
};

// The help table's fields in their order; a table is checked against them
// before it is written.
inline constexpr std::string_view kHelpTableFieldList =
    "HELPKEY,FATHERKEY,KEYWORD,SUBJECTENG,TEXTENG,SUBJECTFR,TEXTFR,SUBJECTAR,TEXTAR,LASTOPER,LASTSYNC,"
    "LOCALMODIF,TOBEREV,PCNAME,LASTMODIF";

// The fields of kHelpTableFieldList that `fieldNames` lacks (compared without
// regard to case), in the list's order.
std::vector<std::string> HelpTableMissingFields(const std::vector<std::string>& fieldNames);
// The warning (captioned "WARNING") for a table lacking fields: it cannot be written.
std::string HelpTableMissingFieldsMessage(std::string_view folder, std::string_view file,
                                          const std::vector<std::string>& missing);
// The warning when a deletion in help-editing mode could not pack the table.
std::string HelpTablePackFailedMessage(std::string_view folder, std::string_view file);

class THelpEntryStore {
 public:
  virtual ~THelpEntryStore() = default;
  // The entry of that exact key (upper case), or none. Raises when the table
  // cannot be read.
  virtual std::optional<THelpRecord> FindEntry(std::string_view key) = 0;
  // The table file's full path and its index file's (".cdx"), for messages.
  virtual std::string TablePath() const = 0;
  virtual std::string IndexPath() const = 0;
  virtual bool IndexFileExists() const = 0;
};

// In-memory help entries, for tests and for callers without a table file.
class TMemoryHelpEntryStore : public THelpEntryStore {
 public:
  void Add(THelpRecord record);
  void SetFailing(bool failing, bool indexExists) {
    failing_ = failing;
    indexExists_ = indexExists;
  }
  std::optional<THelpRecord> FindEntry(std::string_view key) override;
  std::string TablePath() const override { return "KELMhelp.dbf"; }
  std::string IndexPath() const override { return "KELMhelp.cdx"; }
  bool IndexFileExists() const override { return indexExists_; }

 private:
  std::map<std::string, THelpRecord, std::less<>> records_;
  bool failing_ = false;
  bool indexExists_ = true;
};

// The message for a help table that could not be read.
std::string HelpLookupFailureMessage(const THelpEntryStore& store);

// ---------------------------------------------------------------------------
// The controls as the help sees them.
class THelpControl {
 public:
  virtual ~THelpControl() = default;
  virtual std::string Name() const = 0;
  virtual const THelpControl* Parent() const = 0;
  // The registry identifier: the form's name, "\" and the control's path.
  virtual std::string RegistryId() const = 0;
  virtual int HelpContext() const = 0;
};

class THelpGridColumn {
 public:
  virtual ~THelpGridColumn() = default;
  virtual const THelpControl& Grid() const = 0;
  virtual std::string ColumnId() const = 0;
  virtual std::string TitleCaption() const = 0;
  virtual int HelpContext() const = 0;
};

// A help request is about a control or a grid column.
struct THelpTarget {
  const THelpControl* control = nullptr;
  const THelpGridColumn* column = nullptr;
};

// One entry gathered for a control.
struct THelpIds {
  std::string HelpId;
  std::string FatherId;
  std::string KeyWord;
  std::string Subject;
  std::string Body;
  std::string Name;
};

struct THelpGathering {
  std::vector<THelpIds> entries;
  bool abandoned = false;  // the table could not be read (already reported)
};

// Entries in the order: the control, its keywords, its container, the
// container's keywords, and so on up to the form. Outside help-editing mode
// only entries with a subject and a body in the interface language are kept,
// with that text; in help-editing mode every key that may hold an entry is
// listed, with the key and the name only. A store that cannot be read is
// reported through `warn` and abandons the gathering.
THelpGathering CreateHelpEntriesArray(const THelpTarget& target, THelpEntryStore* store,
                                      bool helpEditingMode, TInterfaceLanguage language,
                                      const std::function<void(const std::string&)>& warn = {});

// One item of the help-editing menu.
struct THelpMenuItem {
  std::string caption;
  std::string hint;          // the entry key in upper case; empty for the title
  std::string name;          // the control's name (its access-right identifier)
  std::string containerKey;  // "$" + the container's help identifier
  bool checked = false;      // the entry exists
};

inline constexpr std::string_view kNoHelpFound = "Sorry, no help could be found.";
inline constexpr std::string_view kEditHelpMenuTitle = "-----Edit Help for:------";

// What a help request shows.
struct THelpAnswer {
  enum class TKind { Nothing, NoHelpWarning, HelpWindow, EditMenu } kind = TKind::Nothing;
  std::vector<THelpIds> entries;       // HelpWindow
  std::vector<THelpMenuItem> menu;     // EditMenu, its title first
};

// A help request about the target: clears the pending-help flag and reads the
// mode; with Shift down, or outside help-editing mode, answers the help window
// or the "no help" warning, else the edit menu.
THelpAnswer ShowHelpAboutControl(const THelpTarget& target, THelpMode& mode, THelpEntryStore* store,
                                 TInterfaceLanguage language, bool shiftDown,
                                 const std::function<void(const std::string&)>& warn = {});

}  // namespace kelm
