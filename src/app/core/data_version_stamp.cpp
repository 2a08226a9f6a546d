#include "app/core/data_version_stamp.h"

#include <cmath>
#include <exception>
#include <utility>

#include "data/registry_keys.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"

namespace kelm {

namespace {

constexpr size_t kVersionLength = 18;

// Stamps of earlier program generations carry no generation prefix: a bare
// version text of their time (9 or 18 characters).
bool EarlierGenerationStamp(const std::string& stamp) { return stamp.size() == 9 || stamp.size() == 18; }

}  // namespace

bool SplitEXEprogramVersion(std::string_view text, TDataStampVersionParts& parts) {
  std::string full;
  if (text.size() == kVersionLength) {
    full = std::string(text);
  } else if (text.size() == kVersionLength - 1) {
    full = "0" + std::string(text);
  } else {
    return false;
  }
  parts.Release = full.substr(0, 4);
  parts.Time = full.substr(5, 4);
  parts.Date = full.substr(10, 8);
  return true;
}

TDataVersionStamp::TDataVersionStamp(TpTableOwner* owner, TDataStampProgram program, DataStampServices& services)
    : program_(std::move(program)), services_(services) {
  if (!SplitEXEprogramVersion(program_.VersionText, parts_))
    throw TpExceptionProgram(Format("invalid program version \"%s\"", {program_.VersionText}));
  // Lifetime 0: the rows never expire at certification.
  keyExe_ = std::make_unique<TpRegistryKeyString>(owner, "KELM2.EXE.MAX.VERSION", false, rkcSystemGlobal, 0,
                                                  "Version of latest KELM2.exe used with these data-files", "");
  keyPreExe_ = std::make_unique<TpRegistryKeyString>(owner, "KELM2.EXE.PRE.VERSION", false, rkcSystemGlobal, 0,
                                                     "Version of previous KELM2.exe used with these data-files", "");
  keyCertify_ = std::make_unique<TpRegistryKeyDate>(owner, "DATA.CERTIFY.NEXTDATE", false, rkcSystemGlobal, 0,
                                                    "KELM data-files certification target-date", "");
}

TDataVersionStamp::~TDataVersionStamp() = default;

bool TDataVersionStamp::CheckDataSetValidForUse() {
  std::string stamp;
  if (!keyExe_->ReadString(stamp) || EarlierGenerationStamp(stamp)) {
    NewEXEreindex(true, stamp);
    return true;
  }
  const std::string generation = stamp.substr(0, 2);
  const std::string version = stamp.size() > 3 ? stamp.substr(3) : std::string();
  if (generation < kGeneration) {
    NewEXEreindex(true, version);
    return true;
  }
  if (generation > kGeneration) return PreventStarting(version);

  TDataStampVersionParts data;
  if (!SplitEXEprogramVersion(version, data)) return ObtainUserConfirmation(version);
  const TDataStampVersionParts& p = Program();
  if (p.Release < data.Release) return PreventStarting(version);
  if (p.Date > data.Date) {
    NewEXEreindex(data.Release < p.Release, version);
    return true;
  }
  if (p.Date < data.Date) return ObtainUserConfirmation(version);
  // A later build of the same day neither reindexes nor moves the stamp.
  if (p.Time < data.Time) return ObtainUserConfirmation(version);
  return true;
}

bool TDataVersionStamp::AutoReIndexToBeExecuted() {
  std::string stamp;
  if (!keyExe_->ReadString(stamp) || EarlierGenerationStamp(stamp)) return true;
  if (stamp.substr(0, 2) < kGeneration) return true;
  const std::string version = stamp.size() > 3 ? stamp.substr(3) : std::string();
  TDataStampVersionParts data;
  const bool reads = SplitEXEprogramVersion(version, data);
  if (reads && Program().Release > data.Release) return true;
  return Program().Date > data.Date;  // an unread version has an empty date
}

void TDataVersionStamp::NewEXEreindex(bool reindexAll, std::string_view oldText) {
  services_.SetInTheScopeOfNewVrsUpgrade(true);
  try {
    services_.LaunchReindex("new KELM2 program-version detected, reindexing all files", reindexAll);
    services_.LogEvent("New EXE", 5,
                       Format("upgrading, from KELM2 %s, to new KELM2 %s", {oldText, program_.VersionText}));
    keyPreExe_->SetString(Format("%s-%s", {kGeneration, oldText}));
    keyExe_->SetString(Format("%s-%s", {kGeneration, program_.VersionText}));
  } catch (...) {
    services_.SetInTheScopeOfNewVrsUpgrade(false);
    throw;
  }
  services_.SetInTheScopeOfNewVrsUpgrade(false);
}

bool TDataVersionStamp::PreventStarting(std::string_view dataVersion) {
  services_.ShowWarning(
      XFormat("KELM2 cannot start, data version %s, program version %s", {dataVersion, program_.VersionText}),
      XFormat("KELM2 program outdated"));
  return false;
}

bool TDataVersionStamp::ObtainUserConfirmation(std::string_view dataVersion) {
  const bool yes = services_.AskYesNo(
      XFormat("your KELM2 program is version %s,\r\nbut you have already operated on these data-files\r\n"
              "with a newer KELM2 program, version %s.\r\n\r\ndo you want to proceed anyway?",
              {program_.VersionText, dataVersion}));
  if (yes)
    services_.LogEvent("Old EXE", 7,
                       Format("data stamped with KELM2 %s, now using KELM2 %s", {dataVersion, program_.VersionText}));
  return yes;
}

int TDataVersionStamp::GetMustCertifyWithinDays() {
  if (!services_.SystemActive()) return 0;
  TpDate target = 0;
  if (!keyCertify_->ReadDate(target)) return 0;
  return static_cast<int>(std::floor(target) - std::floor(SystemDate()));
}

void TDataVersionStamp::SetMustCertifyWithinDays(int days) {
  try {
    if (days < GetMustCertifyWithinDays()) keyCertify_->SetDate(std::floor(SystemDate()) + days);
  } catch (const std::exception&) {
    // Called from the error log itself: a failure here must not raise again.
  }
}

}  // namespace kelm
