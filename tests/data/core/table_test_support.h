#pragma once
// Sessions of the table framework on the test databases of both engines,
// services that record what the framework logs, shows and asks, companies,
// and the small table classes the framework tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/company_context.h"
#include "data/company_table.h"
#include "data/global_table.h"
#include "data/table_system.h"
#include "foundation/warning_sink.h"
#include "support/engine_fixture.h"

namespace kelm::test {

class TestServices : public DataServices {
 public:
  bool administrator = true;
  bool upgrade = false;
  bool answerYes = true;

  // Events as "code: text", with their "kind C" (bound to the company) or "kind -" alongside.
  std::vector<std::string> events, eventKinds, programErrors, runtimeErrors, questions, warnings, fatalStops;

  bool CurrentOperatorIsAdministrator() const override { return administrator; }
  bool NewVersionUpgrade() const override { return upgrade; }
  void LogEvent(std::string_view code, int kind, bool companyRelated, std::string_view text) override {
    events.push_back(std::string(code) + ": " + std::string(text));
    eventKinds.push_back(std::to_string(kind) + (companyRelated ? " C" : " -"));
  }
  void LogProgramError(std::string_view text) override { programErrors.emplace_back(text); }
  void LogRuntimeError(std::string_view text) override { runtimeErrors.emplace_back(text); }
  bool AskYesNo(std::string_view question) override {
    questions.emplace_back(question);
    return answerYes;
  }
  void FatalStop(std::string_view message) override { fatalStops.emplace_back(message); }
  int certificationRequests = 0;
  void SetMustCertifyTables() override { ++certificationRequests; }

  static bool Has(const std::vector<std::string>& log, std::string_view text) {
    return std::find(log.begin(), log.end(), text) != log.end();
  }
  void ClearLogs() {
    events.clear(), eventKinds.clear(), programErrors.clear(), runtimeErrors.clear(), questions.clear(), warnings.clear(),
        fatalStops.clear();
  }
};

class TestCompany : public CompanyContext {
 public:
  TestCompany(std::string code, int number, std::filesystem::path folder, TUserOptionSet options)
      : code_(std::move(code)), number_(number), folder_(std::move(folder)), options_(options) {}
  const std::string& Code() const override { return code_; }
  int Number() const override { return number_; }
  std::filesystem::path Folder() const override { return folder_; }
  const TUserOptionSet& Options() const override { return options_; }
  // An empty branch is the current one (none unless a test sets it).
  std::string ValidateBranchCode(std::string_view branch) const override {
    return branch.empty() ? currentBranch : std::string(branch);
  }
  std::string currentBranch;

 private:
  std::string code_;
  int number_;
  std::filesystem::path folder_;
  TUserOptionSet options_;
};

// One session: its services, its system of tables on a new connection, made
// current for the session's lifetime (sessions end in reverse order; a test
// with two sessions switches with a TableSystem::CurrentGuard of its own).
class TestSession {
  // The warnings shown while the session lives go to the services its system
  // uses at that moment (a test may swap them).
  class Warnings final : public WarningSink {
   public:
    explicit Warnings(TestSession& session) : session_(session), previous_(InstallWarningSink(this)) {}
    ~Warnings() override { InstallWarningSink(previous_); }
    void ShowWarning(std::string_view message) override;

   private:
    TestSession& session_;
    WarningSink* previous_;
  };

 public:
  TestSession(std::unique_ptr<db::Connection> connection, const TUserOptionSet& installationOptions,
              const std::vector<const CompanyContext*>& companies,
              const std::vector<const TpTableClass*>& classes);
  ~TestSession();

  TableSystem& system() { return *system_; }
  TestServices& services() { return services_; }

 private:
  TestServices services_;
  std::unique_ptr<TableSystem> system_;
  std::unique_ptr<TableSystem::CurrentGuard> current_;
  Warnings warnings_{*this};
};

class TableFrameworkTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new session with the classes registered in this order. Companies given
  // are added (in their order) before registration; the first becomes current.
  std::unique_ptr<TestSession> NewSession(const std::vector<const TpTableClass*>& classes,
                                          std::vector<const CompanyContext*> companies = {},
                                          TUserOptionSet installationOptions = {});
  // A company of this test database (its folder under the data root).
  TestCompany& AddCompany(std::string code, int number, TUserOptionSet options);

  // Rows of a table read with plain SQL on a connection of its own.
  int64_t CountRows(std::string_view qualifiedTable);

 private:
  std::vector<std::unique_ptr<TestCompany>> companies_;
};

// A new record whose first fields take these texts, posted.
void PutTexts(TpCustomTable& table, const std::vector<std::string>& values);
// Every record as "field|field|…" of its first `fields` fields, in the order
// of the codes, read again from the database.
std::vector<std::string> RowTexts(TpCustomTable& table, int fields);

// ---- Table classes shared by the tests -------------------------------------------------

// Every kind of field, with limits.
class TTstCodes : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstCodes, TpGlobalTable)

 public:
  enum : int {
    CODE, NAME, AMOUNT, QTY, ENABLED, KIND, DOCDATE, DUE, STARTAT, STAMP, MOMENT, SERIAL, NOTES, PICTURE, RANGED,
    NEGRANGED, SEQNO,
    DOUBLED, LABEL  // calculated: AMOUNT × 2 (nobody may read it), and a free text
  };
  int exportStamps = 0;
  // The calculation of LABEL for a row read beside the current record (none: nothing computed).
  std::function<void(TTstCodes& table)> calcFields;
  using TpCustomTable::Cursor;

 protected:
  TTstCodes() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  void DefineCalcFields() override;
  void DoOnCalcFields() override {
    if (calcFields) calcFields(*this);
  }
  void StampRecordAsExportableToOtherBranches() override { ++exportStamps; }
};

// The same code and name, with lower case allowed in the primary key.
class TTstLowerCodes : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstLowerCodes, TpGlobalTable)

 protected:
  TTstLowerCodes() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
};

// A table whose records take a lock timeout short enough for tests.
class TTstLocked : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstLocked, TpGlobalTable)

 public:
  static int netLockTimeOut;

 protected:
  TTstLocked() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
};

// A per-session work table.
class TTstBuffer : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstBuffer, TpGlobalTable)

 public:
  enum : int { LINE, TEXT };

 protected:
  TTstBuffer() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
};

// A company table that exists only under module option 50.
class TTstCoItems : public TpCompanyTable {
  KELM_TABLE_CLASS(TTstCoItems, TpCompanyTable)

 public:
  enum : int { CODE, NAME };

 protected:
  TTstCoItems() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
};

}  // namespace kelm::test
