#pragma once
// The data carry a stamp: the version of the newest program that worked on
// them. At start the program compares its own version with the stamp: a newer
// build reindexes every table and moves the stamp forward, an older build of
// the same release asks before going on, an older release or a newer
// data-format generation refuses to start. The same place keeps the date by
// which the data should be certified again.
//
// The program's version comes in as a plain text (see TDataStampProgram) so
// that this check does not depend on how the version is built.
#include <memory>
#include <string>
#include <string_view>

namespace kelm {

class TpRegistryKeyDate;
class TpRegistryKeyString;
class TpTableOwner;

// The program's version text: release (two digits of the minor version, two
// of the release number), build time (hhmm) and build date (yy.mm.dd), as in
// "1901-1600-15.02.16"; a one-digit minor version gives 17 characters.
struct TDataStampProgram {
  std::string VersionText;
};

// The parts of a version text, compared as texts.
struct TDataStampVersionParts {
  std::string Release;  // 4 digits
  std::string Time;     // hhmm
  std::string Date;     // yy.mm.dd
};

// Reads a version text of 17 or 18 characters ("0" is put before the
// release part of a 17-character one); false otherwise.
bool SplitEXEprogramVersion(std::string_view text, TDataStampVersionParts& parts);

// What the check needs from the running application.
class DataStampServices {
 public:
  virtual ~DataStampServices() = default;
  // Marks the system as in a new-version upgrade (or clears the mark).
  virtual void SetInTheScopeOfNewVrsUpgrade(bool inUpgrade) = 0;
  // Reindexes the data files at once, without questions.
  virtual void LaunchReindex(std::string_view caption, bool reindexAll) = 0;
  virtual void LogEvent(std::string_view code, int kind, std::string_view text) = 0;
  virtual void ShowWarning(std::string_view message, std::string_view title) = 0;
  // Yes/No, No being the default.
  virtual bool AskYesNo(std::string_view question) = 0;
  // Whether the system of tables is running (the certification date is read
  // only then).
  virtual bool SystemActive() const = 0;
};

class TDataVersionStamp {
 public:
  static constexpr std::string_view kGeneration = "00";

  // `owner` gives the system of tables (none: the current one at each use).
  TDataVersionStamp(TpTableOwner* owner, TDataStampProgram program, DataStampServices& services);
  ~TDataVersionStamp();
  TDataVersionStamp(const TDataVersionStamp&) = delete;
  TDataVersionStamp& operator=(const TDataVersionStamp&) = delete;

  // The check at start; false: the program must not start.
  bool CheckDataSetValidForUse();
  // Whether this start is going to reindex (asked before anything is opened).
  bool AutoReIndexToBeExecuted();
  // Reindexes and moves the stamp forward; `oldText` is the version text the
  // stamp held.
  void NewEXEreindex(bool reindexAll, std::string_view oldText);
  // The refusal warning; answers false.
  bool PreventStarting(std::string_view dataVersion);
  // Asks whether to go on with an older program; the stamp is not changed.
  bool ObtainUserConfirmation(std::string_view dataVersion);

  // Days from today to the certification target date (negative when past);
  // 0 when there is none or the system is not running.
  int GetMustCertifyWithinDays();
  // Brings the target date forward to today + days, never back; a missing
  // target is not created. Errors are ignored.
  void SetMustCertifyWithinDays(int days);
  void SetMustCertifyTables() { SetMustCertifyWithinDays(0); }

  TpRegistryKeyString& RegKeyEXE() { return *keyExe_; }
  TpRegistryKeyString& RegKeyPreEXE() { return *keyPreExe_; }
  TpRegistryKeyDate& RegKeyMustCertify() { return *keyCertify_; }

 private:
  // The program's parts; a version that does not read is a programming fault.
  const TDataStampVersionParts& Program() const { return parts_; }

  TDataStampProgram program_;
  TDataStampVersionParts parts_;
  DataStampServices& services_;
  std::unique_ptr<TpRegistryKeyString> keyExe_;
  std::unique_ptr<TpRegistryKeyString> keyPreExe_;
  std::unique_ptr<TpRegistryKeyDate> keyCertify_;
};

}  // namespace kelm
