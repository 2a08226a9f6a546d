// The branch-department lookups stock posting makes per line, through the
// table's lookups against hand-written SQLite reading the same rows on the
// same file: 100,000 lookups over 10 branches and 200 departments (2,000
// records), the events in turn, each by its key (branch, department); the
// raw side runs one prepared SELECT by key per event. Both sides sum what
// they read so that the two runs can be compared. Prints the time ratio
// (lookups / raw) at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "accounting/accounting_interface_table.h"
#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "accounting/branch_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_currency_table.h"
#include "accounting/currency_rate_table.h"
#include "accounting/currency_setting.h"
#include "accounting/currency_table.h"
#include "accounting/masters/branch_dept_table.h"
#include "accounting/masters/salesman_table.h"
#include "accounting/masters/zone_table.h"
#include "app/core/kelm_user_options.h"
#include "app/core/operator_group_table.h"
#include "data/company_context.h"
#include "data/engine/connection.h"
#include "data/engine/open_database.h"
#include "data/engine/sql_dialect.h"
#include "data/registry_tables.h"
#include "data/table_system.h"
#include "raw_sqlite_workload.h"
#include "scratch_engines.h"

namespace {

using namespace kelm;
using kelm::bench::RawStatement;
using BD = TTblBranchDept;

constexpr int kLookups = 100'000;
constexpr int kBranches = 10;
constexpr int kDepartments = 200;

class BenchCompany final : public CompanyContext {
 public:
  explicit BenchCompany(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::string& Code() const override { return code_; }
  int Number() const override { return 1; }
  std::filesystem::path Folder() const override { return folder_; }
  const TUserOptionSet& Options() const override { return options_; }
  std::string ValidateBranchCode(std::string_view branch) const override { return std::string(branch); }

 private:
  std::string code_ = "B1";
  std::filesystem::path folder_;
  TUserOptionSet options_{HasAccounting, HasInvoicing};
};

class BenchCurrencies final : public CurrencySetting {
 public:
  std::string BaseCurrency() const override { return "USD"; }
  std::string LocalCurrency() const override { return "LBP"; }
  bool InCertification() const override { return false; }
};

std::string BranchCode(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }
std::string DepartmentCode(int i) { return "DEP" + std::to_string(1000 + i); }

// The events a sale line reads, in turn: account, flag and label fields.
struct Event {
  bool (BD::*lookup)(std::string_view, std::string_view, TDeptActInfo&);
  int account, flag, label;
};
const std::array<Event, 4> kEvents{{
    {&BD::GetSalesActInfo, BD::SALES_ACT, BD::SALES_ISAUX, BD::SALES_LBL},
    {&BD::GetSaleDisctInfo, BD::SALEDISCT_ACT, BD::SALEDISCT_ISAUX, BD::SALEDISCT_LBL},
    {&BD::GetCostAccountInfo, BD::COSTSAL_ACT, BD::COSTSAL_ISAUX, BD::COSTSALE_LBL4SALES},
    {&BD::GetCommissionInfo, BD::COMMISSION_ACT, BD::COMMISSION_ISAUX, BD::COMMISSION_LBL},
}};

struct Lookup {
  int branch, department, event;
};

std::vector<Lookup> MakeLookups() {
  std::mt19937 rng(22);
  std::vector<Lookup> lookups;
  lookups.reserve(kLookups);
  for (int i = 0; i < kLookups; ++i)
    lookups.push_back({static_cast<int>(rng() % kBranches), static_cast<int>(rng() % kDepartments),
                       i % static_cast<int>(kEvents.size())});
  return lookups;
}

struct Scratch {
  std::filesystem::path dir;
  ::bench::BenchServices services;
  BenchCurrencies currencies;
  std::unique_ptr<BenchCompany> company;
  std::unique_ptr<TableSystem> system;
  std::unique_ptr<TableSystem::CurrentGuard> current;
  std::unique_ptr<TTblBranchDept> table;
  sqlite3* raw = nullptr;

  Scratch() {
    char tmpl[] = "/tmp/kelm-bench-brchdept-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("cannot create a temporary folder");
    dir = tmpl;
    db::EmbeddedSettings settings;
    settings.dataRoot = dir;
    company = std::make_unique<BenchCompany>(dir / "B1");
    system = std::make_unique<TableSystem>(db::OpenEmbedded(settings), services);
    current = std::make_unique<TableSystem::CurrentGuard>(*system);
    system->SetInstallationOptions(TUserOptionSet{HasAccounting, HasInvoicing});
    system->AddCompany(*company);
    system->SetCurrentCompany(company.get());
    for (const TpTableClass* c :
         {&TTblRegistryGlobal::StaticClass(), &TTblRegistryCompany::StaticClass(), &TTblOperGroup::StaticClass(),
          &TTblCurrency::StaticClass(), &TTblCurRate::StaticClass(), &TTblChartAct::StaticClass(),
          &TTblChartCur::StaticClass(), &TTblActInterface::StaticClass(), &TTblBranch::StaticClass(),
          &TTblZone::StaticClass(), &TTblSalesman::StaticClass(), &TTblAuxCategory::StaticClass(),
          &TTblAuxilAct::StaticClass(), &TTblAuxilCur::StaticClass(), &TTblBranchDept::StaticClass()})
      system->RegisterTableClass(*c);
    system->ResolveFieldsDependence();
    InstallCurrencySetting(&currencies);
    table = TpCustomTable::CreateCompany<TTblBranchDept>(*system, *company);
    {
      db::Transaction fill(system->Connection());
      for (int b = 0; b < kBranches; ++b)
        for (int d = 0; d < kDepartments; ++d) {
          table->Insert();
          table->FldWrString(BD::BRANCHCODE, BranchCode(b));
          table->FldWrString(BD::DEPARTMENT, DepartmentCode(d));
          for (const Event& e : kEvents) {
            table->FldWrString(e.account, std::to_string(7000 + (b * 7 + d * 3 + e.account) % 97));
            table->FldWrBoolean(e.flag, (b + d + e.flag) % 2 == 0);
            table->FldWrString(e.label, "Invoice <OURREF>, line " + std::to_string(e.label));
          }
          table->Post();
        }
      fill.Commit();
    }
    system->Connection().ExecuteScript("ANALYZE");
    if (sqlite3_open_v2((dir / "kelm.db").c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open the raw SQLite connection");
    RawExec("ATTACH '" + (company->Folder() / "company.db").string() + "' AS " +
            db::QuoteIdentifier(company->Code()) + "; PRAGMA journal_mode=WAL; PRAGMA busy_timeout=7000;");
  }
  ~Scratch() {
    sqlite3_close(raw);
    table.reset();
    current.reset();
    system.reset();
    InstallCurrencySetting(nullptr);
    std::filesystem::remove_all(dir);
  }
  void RawExec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string text = error ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(text + " (" + sql + ")");
    }
  }
};

// What both sides add up from what they read.
int64_t Weigh(const std::string& account, bool auxiliary, const std::string& label) {
  return static_cast<int64_t>(account.size() * 7 + label.size()) + (auxiliary ? 1 : 0) +
         (account.empty() ? 0 : account.back());
}

int64_t LookUpThroughTable(Scratch& s, const std::vector<Lookup>& lookups) {
  std::array<std::string, kBranches> branches;
  std::array<std::string, kDepartments> departments;
  for (int b = 0; b < kBranches; ++b) branches[static_cast<size_t>(b)] = BranchCode(b);
  for (int d = 0; d < kDepartments; ++d) departments[static_cast<size_t>(d)] = DepartmentCode(d);
  int64_t sum = 0;
  TDeptActInfo info;
  for (const Lookup& l : lookups) {
    const Event& e = kEvents[static_cast<size_t>(l.event)];
    if (!(s.table.get()->*e.lookup)(branches[static_cast<size_t>(l.branch)],
                                    departments[static_cast<size_t>(l.department)], info))
      throw std::runtime_error("record missing");
    sum += Weigh(info.Account, info.IsAuxil, info.Label);
  }
  return sum;
}

int64_t LookUpRaw(Scratch& s, const std::vector<Lookup>& lookups) {
  auto q = [](const char* name) { return db::QuoteIdentifier(name); };
  std::vector<std::unique_ptr<RawStatement>> selects(kEvents.size());
  const char* names[][3] = {{"SALES_ACT", "SALES_ISAUX", "SALES_LBL"},
                            {"SALEDISCT_ACT", "SALEDISCT_ISAUX", "SALEDISCT_LBL"},
                            {"COSTSAL_ACT", "COSTSAL_ISAUX", "COSTSALE_LBL4SALES"},
                            {"COMMISSION_ACT", "COMMISSION_ISAUX", "COMMISSION_LBL"}};
  for (size_t i = 0; i < kEvents.size(); ++i)
    selects[i] = std::make_unique<RawStatement>(
        s.raw, "SELECT " + q(names[i][0]) + ", " + q(names[i][1]) + ", " + q(names[i][2]) + " FROM " +
                   s.table->SQLTableName() + " WHERE " + q("BRANCHCODE") + " = ? AND " + q("DEPARTMENT") + " = ?");
  std::array<std::string, kBranches> branches;
  std::array<std::string, kDepartments> departments;
  for (int b = 0; b < kBranches; ++b) branches[static_cast<size_t>(b)] = BranchCode(b);
  for (int d = 0; d < kDepartments; ++d) departments[static_cast<size_t>(d)] = DepartmentCode(d);
  int64_t sum = 0;
  for (const Lookup& l : lookups) {
    sqlite3_stmt* st = selects[static_cast<size_t>(l.event)]->s;
    const std::string& branch = branches[static_cast<size_t>(l.branch)];
    const std::string& department = departments[static_cast<size_t>(l.department)];
    sqlite3_bind_text(st, 1, branch.data(), static_cast<int>(branch.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, department.data(), static_cast<int>(department.size()), SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_ROW) throw std::runtime_error("record missing");
    const auto text = [&](int column) {
      const unsigned char* t = sqlite3_column_text(st, column);
      return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, column)))
               : std::string();
    };
    sum += Weigh(text(0), sqlite3_column_int64(st, 1) != 0, text(2));
    sqlite3_reset(st);
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::vector<Lookup> lookups = MakeLookups();
  Scratch scratch;
  int64_t tableSum = 0, rawSum = 0;
  const double throughTable = ::bench::Best(3, [&] { tableSum = LookUpThroughTable(scratch, lookups); });
  const double raw = ::bench::Best(3, [&] { rawSum = LookUpRaw(scratch, lookups); });
  std::printf("%-44s %.3f s lookups, %.3f s raw selects\n", "100,000 lookups, 10 branches x 200 departments",
              throughTable, raw);
  if (tableSum != rawSum)
    std::printf("the two sides read different values: %lld against %lld\n", static_cast<long long>(tableSum),
                static_cast<long long>(rawSum));
  ::bench::GoalLine("branch-department lookups", throughTable / raw, 1.5);
  benchmark::Shutdown();
  return 0;
}
