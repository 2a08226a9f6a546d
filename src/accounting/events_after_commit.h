#pragma once
// While a long operation's transaction runs (an import, a repair tool), the
// events of its work — the deletion events among them — wait: they are
// written once it is committed and dropped with a rollback, so the log never
// tells of a change that did not happen. Everything else the data layer asks
// of its services goes straight through. The holder is installed on the
// system for its lifetime.
#include <string>
#include <string_view>
#include <vector>

#include "data/data_services.h"

namespace kelm {

class TableSystem;

class EventsAfterCommit final : public DataServices {
 public:
  explicit EventsAfterCommit(TableSystem& system);
  ~EventsAfterCommit() override;
  EventsAfterCommit(const EventsAfterCommit&) = delete;
  EventsAfterCommit& operator=(const EventsAfterCommit&) = delete;

  // The transaction is committed: the events held are written, the next go
  // straight through.
  void Committed();

  void LogEvent(std::string_view code, int kind, bool companyRelated, std::string_view text) override;
  bool CurrentOperatorIsAdministrator() const override { return inner_.CurrentOperatorIsAdministrator(); }
  std::string CurrentOperatorCode() const override { return inner_.CurrentOperatorCode(); }
  void LogProgramError(std::string_view text) override { inner_.LogProgramError(text); }
  void LogRuntimeError(std::string_view text) override { inner_.LogRuntimeError(text); }
  void SetMustCertifyTables() override { inner_.SetMustCertifyTables(); }
  bool AskYesNo(std::string_view question) override { return inner_.AskYesNo(question); }
  void FatalStop(std::string_view message) override { inner_.FatalStop(message); }
  TCertifySwitches CertifySwitches() const override { return inner_.CertifySwitches(); }
  void ReportCertification(const TCertifyFinding& finding) override { inner_.ReportCertification(finding); }
  bool NewVersionUpgrade() const override { return inner_.NewVersionUpgrade(); }
  std::string DataRoot() const override { return inner_.DataRoot(); }
  std::string TranslateOption(std::string_view owner, std::string_view text) override {
    return inner_.TranslateOption(owner, text);
  }

 private:
  struct Held {
    std::string code;
    int kind;
    bool companyRelated;
    std::string text;
  };
  TableSystem& system_;
  DataServices& inner_;
  std::vector<Held> held_;
};

}  // namespace kelm
