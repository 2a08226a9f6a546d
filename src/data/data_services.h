#pragma once
// What the table framework asks of the application core, one small interface
// per fact: the operator on duty, the logs, the operator's answers, the
// certification run under way and the installation's facts. Warnings to the
// operator go through the foundation's warning sink (warning_sink.h). `DataServices`
// is all of them together, as the application core answers them; a routine
// that needs one fact takes only that interface. Each answer here is neutral
// (no administrator, no upgrade, nothing logged or shown, every question
// answered "No", option texts untranslated); the framework is handed a
// `DataServices` explicitly, never one by default.
#include <string>
#include <string_view>

#include "data/certification.h"

namespace kelm {

// Who works at this program instance. The application core answers it from
// the one operator of the program instance (ActiveOperator), never from a
// copy of its own.
class DataOperator {
 public:
  virtual ~DataOperator() = default;
  virtual bool CurrentOperatorIsAdministrator() const { return false; }
  // The code of the operator logged in (empty before login).
  virtual std::string CurrentOperatorCode() const { return {}; }
};

// Kinds of events: positions in kEventKinds (event_log.h), which sets each
// kind's lifetime.
inline constexpr int kEventKindNormalWork = 0;
inline constexpr int kEventKindOperatingEvent = 1;
inline constexpr int kEventKindOperatingSerious = 2;
inline constexpr int kEventKindSecurityAbnormal = 3;
inline constexpr int kEventKindSecurityCritical = 4;

// The event and error logs of the system: every layer writes its events here.
class DataLogs {
 public:
  virtual ~DataLogs() = default;
  // An event of that kind, bound to the current company or not. The text is
  // finished: a "%" in it is not a placeholder.
  virtual void LogEvent(std::string_view code, int kind, bool companyRelated, std::string_view text) {
    (void)code, (void)kind, (void)companyRelated, (void)text;
  }
  virtual void LogProgramError(std::string_view text) { (void)text; }
  virtual void LogRuntimeError(std::string_view text) { (void)text; }
  // A run-time error was logged: data certification becomes due today.
  virtual void SetMustCertifyTables() {}
};

// The operator's answers and the messages shown to him.
class DataDialogs {
 public:
  virtual ~DataDialogs() = default;
  // A yes/no question to the operator; true for "Yes".
  virtual bool AskYesNo(std::string_view question) {
    (void)question;
    return false;
  }
  // The program cannot go on; the framework raises EFatalStop right after.
  virtual void FatalStop(std::string_view message) { (void)message; }
};

// The certification run under way: its switches, and each finding for its report.
class DataCertificationRun {
 public:
  virtual ~DataCertificationRun() = default;
  virtual TCertifySwitches CertifySwitches() const { return {}; }
  virtual void ReportCertification(const TCertifyFinding& finding) { (void)finding; }
};

// What the framework needs of the installation.
class DataInstallation {
 public:
  virtual ~DataInstallation() = default;
  // The system is installing a new program version: missing tables are created silently.
  virtual bool NewVersionUpgrade() const { return false; }
  // The folder under which every company's folder lies, as a text that a
  // relative picture path ("@@" and the rest) continues.
  virtual std::string DataRoot() const { return {}; }
  // An option description in the interface language; `owner` names the table class.
  virtual std::string TranslateOption(std::string_view owner, std::string_view text) {
    (void)owner;
    return std::string(text);
  }
};

class DataServices : public DataOperator,
                     public DataLogs,
                     public DataDialogs,
                     public DataCertificationRun,
                     public DataInstallation {};

}  // namespace kelm
