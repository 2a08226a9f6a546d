#pragma once
// The system of tables of one session: its database connection, the table
// classes registered in their order, the table registers (global ones and
// each company's), the public instances kept most-recently-used, the current
// company, and the services of the application core that the framework
// calls upward. One TableSystem is current per process (the program has one
// system object); tests make their own and install it with CurrentGuard.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/certification.h"
#include "data/data_services.h"
#include "data/table_props.h"
#include "data/user_options.h"
#include "foundation/date_value.h"
#include "foundation/errors.h"
#include "foundation/object_list.h"

namespace kelm {

namespace db {
class Connection;
}

class CompanyContext;
class TableSystem;
class TpCustomTable;
class TpTableClass;
class TpTableRegister;

// Raised after DataServices::FatalStop: the program must end.
class EFatalStop : public TpExceptionRuntime {
 public:
  using TpExceptionRuntime::TpExceptionRuntime;
};

// Whoever creates a table instance: another table, a window (window layer),
// or the application object of the TableSystem. The owner decides whether the
// instance is public or private and gives it its working date; it must
// outlive the instances it owns.
class TpTableOwner {
 public:
  virtual ~TpTableOwner() = default;
  virtual TableSystem& OwnerTableSystem() = 0;
  virtual TpCustomTable* OwnerAsTable() { return nullptr; }
  // A window gives its working date; other owners give 0.
  virtual TpDate OwnerWorkingDate() { return 0; }
  // A window gives its name (shown when its tables keep the program from closing).
  virtual std::string OwnerName() const { return {}; }
  // A form keeps a notice (body and title) and shows it once the current
  // processing is over; other owners ignore it.
  virtual void OwnerStoreMessage(std::string_view body, std::string_view title) { (void)body, (void)title; }
};

// Receives the progress lines of a restructure or reindex ("field not in
// table", "all table indexes created" ...). The window layer shows them.
using RestructureReport = std::function<void(const TpCustomTable& table, std::string_view line)>;

class TableSystem final : public TpTableOwner {
 public:
  static constexpr int kPublicTablesKept = 25;

  // The system takes the session's connection and the application core's
  // services (kept by the caller; a test hands its own, so none is forgotten).
  // Instances should be destroyed before their system; one that outlives it
  // is left closed and unbound.
  TableSystem(std::unique_ptr<db::Connection> connection, DataServices& services);
  ~TableSystem() override;
  TableSystem(const TableSystem&) = delete;
  TableSystem& operator=(const TableSystem&) = delete;

  // The current system of the process, or null.
  static TableSystem* Current();
  // Makes a system current for its lifetime and restores the previous one.
  class CurrentGuard {
   public:
    explicit CurrentGuard(TableSystem& system);
    ~CurrentGuard();
    CurrentGuard(const CurrentGuard&) = delete;
    CurrentGuard& operator=(const CurrentGuard&) = delete;

   private:
    TableSystem* previous_;
  };

  db::Connection& Connection() { return *connection_; }
  DataServices& Services() { return *services_; }
  // Other services from now on (kept by the caller).
  void SetServices(DataServices& services) { services_ = &services; }
  // The services are going away with the system object: neutral answers from here on.
  void DetachServices() { services_ = &detachedServices_; }
  void SetRestructureReport(RestructureReport report) { restructureReport_ = std::move(report); }
  void ReportRestructure(const TpCustomTable& table, std::string_view line) const;

  // ---- Installation and companies
  void SetInstallationOptions(const TUserOptionSet& options) { installationOptions_ = options; }
  const TUserOptionSet& InstallationOptions() const { return installationOptions_; }
  // Companies are added in their order (CompanyContext::Number); one added
  // after the classes were registered gets its registers at once.
  void AddCompany(const CompanyContext& company);
  const std::vector<const CompanyContext*>& Companies() const { return companies_; }
  void SetCurrentCompany(const CompanyContext* company) { currentCompany_ = company; }
  const CompanyContext* CurrentCompany() const { return currentCompany_; }
  // Makes the company's tables reachable on the connection.
  void EnsureCompanyOpen(const CompanyContext& company);

  // ---- Table classes and registers
  // Registers a class once: its registers are created for the installation
  // (global tables) or for each company that has one of its module options.
  void RegisterTableClass(const TpTableClass& tableClass);
  bool IsRegistered(const TpTableClass& tableClass) const;
  void CheckClassHasBeenRegistered(const TpTableClass& tableClass) const;
  const std::vector<const TpTableClass*>& TableClasses() const { return classes_; }

  // The register of a class for a company (company tables: the current
  // company when none is given); raises "PTbl %s: %s" when there is none.
  TpTableRegister& FindRegister(const TpTableClass& tableClass, const CompanyContext* company = nullptr);
  // The same without raising: null, with the reason.
  TpTableRegister* FindRegister(const TpTableClass& tableClass, const CompanyContext* company, std::string& reason);

  const std::vector<TpTableRegister*>& GlobalRegisters() const { return globalRegisters_; }
  const std::vector<TpTableRegister*>& CompanyRegisters(const CompanyContext& company) const;
  // Every register, global ones first, then grouped by company number.
  const std::vector<TpTableRegister*>& AllRegisters() const { return allRegisters_; }
  // Resolves the relations of every register's fields to their masters.
  void ResolveFieldsDependence();

  // The properties of a class: its register's for the current company, else
  // the class's declared ones.
  const TpTableProps& ClassTableProps(const TpTableClass& tableClass);

  // ---- Instances
  // The public instances, most recently used first; the list owns them.
  TMRUlist<TpCustomTable>& PublicTables() { return publicTables_; }
  // Every instance alive in this system, in creation order.
  const std::vector<TpCustomTable*>& AllTables() const { return allTables_; }

  // ---- Errors: written to the log, then raised.
  [[noreturn]] void RaiseProgram(const std::string& message) const;
  [[noreturn]] void RaiseRuntime(const std::string& message) const;
  [[noreturn]] void FatalStop(const std::string& message) const;

  // The application object as owner.
  TableSystem& OwnerTableSystem() override { return *this; }

 private:
  friend class TpCustomTable;
  friend class TpTableRegister;

  void CreateRegister(const TpTableClass& tableClass, const CompanyContext* company);
  void AddTable(TpCustomTable* table) { allTables_.push_back(table); }
  void RemoveTable(TpCustomTable* table);

  std::unique_ptr<db::Connection> connection_;
  DataServices detachedServices_;
  DataServices* services_;
  RestructureReport restructureReport_;

  TUserOptionSet installationOptions_;
  std::vector<const CompanyContext*> companies_;
  const CompanyContext* currentCompany_ = nullptr;

  std::vector<const TpTableClass*> classes_;
  std::vector<std::unique_ptr<TpTableRegister>> registers_;  // owned, in creation order
  std::vector<TpTableRegister*> globalRegisters_;
  std::map<const CompanyContext*, std::vector<TpTableRegister*>> companyRegisters_;
  std::vector<TpTableRegister*> allRegisters_;

  std::vector<TpCustomTable*> allTables_;
  TMRUlist<TpCustomTable> publicTables_;  // made in the constructor, where TpCustomTable is complete
};

}  // namespace kelm
