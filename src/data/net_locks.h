#pragma once
// Locks and semaphores shared by every running program instance through one
// global table. A lock says: this instance (operator, computer, logon) holds
// a scope (a kind of activity) for one instance text (a document key, an
// operation's word, a login description), optionally inside one company,
// shared or exclusive. Record edit locks, major-operation semaphores and the
// register of logged-in instances all use it.
//
// An instance keeps its locks alive by re-stamping them with the server's
// clock (lock_clock.h) every 180 seconds; a lock whose stamp is more than
// 540 seconds old is stale (its holder crashed or lost the network) and is
// removed by the next instance that meets it.
//
// Taking a lock is race-free between sessions: the check and the append run
// in one transaction that holds the database's write lock (embedded) or an
// advisory lock of the server, so two clashing requests are never both granted.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/global_table.h"

namespace kelm {

class CompanyContext;
class TableSystem;

inline constexpr int kLockStaleSeconds = 540;
inline constexpr int kLockReStampSeconds = 180;

// Scopes of the system (scope names are data: they are stored and compared).
inline constexpr const char* kLockScopeOperatorLogIn = "Operator-Log-In";
inline constexpr const char* kLockScopeJournalRenumbering = "Journal Renumbering";
inline constexpr const char* kLockScopeAccountingRebuild = "Accounting Rebuild";
inline constexpr const char* kLockScopeStockRebuild = "Stock Rebuild";
inline constexpr const char* kLockScopePackAndReIndex = "Pack and ReIndex";
inline constexpr const char* kLockScopeDataBackUp = "Data BackUp";
inline constexpr const char* kLockScopeAutocopy = "Autocopy";
inline constexpr const char* kLockScopeInventoryTaking = "Inventory Taking";
inline constexpr const char* kLockScopeGovBudgetRebuild = "GovBudget Rebuild";
inline constexpr const char* kLockScopeFixedAssetsRebuild = "Fixed Assets Rebuild";
// Their instance words.
inline constexpr const char* kLockWordRenumbering = "renumbering";
inline constexpr const char* kLockWordAccountingRebuild = "accounting-rebuild";
inline constexpr const char* kLockWordStockRebuild = "stock-rebuild";
inline constexpr const char* kLockWordDataReindex = "data reindex";
inline constexpr const char* kLockWordDataBackup = "data backup";
inline constexpr const char* kLockWordAutoCopy = "auto-copy";
inline constexpr const char* kLockWordPhysicalInventory = "physical-inventory";
inline constexpr const char* kLockWordGovBudgetRebuild = "govBudget-rebuild";
inline constexpr const char* kLockWordFixedAssetsRebuild = "fixed-assets-rebuild";
// Descriptions given by forms and browsers.
inline constexpr const char* kLockDescFormCannotBeOpened = "Form cannot be opened";
inline constexpr const char* kLockDescCannotBeDeleted = "cannot be deleted";

// A holder of a lock as shown to operators (the operator's name stays empty here).
struct TLoggerOperInfo {
  std::string OperName;
  std::string OperNetLogon;
  std::string OperCode;
  std::string OperCurrComp;
  std::string OperComputerName;
  std::string InstanceInfo;  // the holder's own description of the lock
};

class TTblNetLocks : public TpGlobalTable {
  KELM_TABLE_CLASS(TTblNetLocks, TpGlobalTable)

 public:
  // Field numbers.
  enum : int {
    LOCKID, LOCKSCOPE, COMPANY, INSTANCEINFO, ISEXCLUSIVE, COMPUTERNAME, OPERCODE, NETLOGON, DESCRIPTION,
    LOCKTIMESTAMP, TIMEZONEBIAS
  };
  // Field widths, in characters.
  static constexpr int kLockIdWidth = 38;
  static constexpr int kScopeWidth = 32;
  static constexpr int kCompanyWidth = 8;
  static constexpr int kInstanceWidth = 100;
  static constexpr int kComputerWidth = 40;
  static constexpr int kOperCodeWidth = 8;
  static constexpr int kNetLogonWidth = 40;
  static constexpr int kDescriptionWidth = 50;

  // Orders on "LockScopeExclusive" held to the scope and, with the switch,
  // to exclusive locks.
  void SetOrderByLockScope(std::string_view aLockScope, bool aExclusiveOnly);

  // Whether any lock has exactly this instance text.
  static bool InstanceInfoExistsForOperLogLock(TableSystem& system, std::string_view aInstanceInfo);
  // Empties the lock table, or keeps the "Operator-Log-In" locks. Not quiet,
  // it is the operator's command: administrators only, confirmed, and logged.
  // Quiet (the last instance shutting down), it deletes without asking. Never raises.
  static void DeleteAllLocks(TableSystem& system, bool aStayQuiet, bool aExceptOper);

 protected:
  TTblNetLocks() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
};

// Takes a lock on the scope for the instance text, for the company (none:
// system-wide). True when granted, with the new lock's identifier in `lockId`
// (cleared first). A refusal shows the reason as a warning unless quiet; a
// scope, text or code wider than its field is refused the same way.
bool pGetLock(TableSystem& system, std::string_view scope, const CompanyContext* company,
              std::string_view instanceInfo, bool exclusive, std::string_view description, std::string& lockId,
              bool quiet);
// Deletes the lock with that identifier (nothing for an empty one).
void pReleaseLock(TableSystem& system, std::string_view lockId);
// Re-stamps the locks this process holds with the server's time and, when
// the system has a current company, moves company locks to it.
void ReStampLocks(TableSystem& system);
// Live locks on the scope (of the company when one is given) with their
// holders; stale ones met on the way are deleted.
int GetNbrOfLocksOnScope(TableSystem& system, std::string_view scope, std::vector<TLoggerOperInfo>& holders,
                         bool exclusiveOnly, const CompanyContext* company);
// At start-up, when the automatic reindex is due (`reindexDue`, decided by
// the caller's schedule), rebuilds the lock table's indexes and releases its
// public instance. Never raises.
void ReIndexNetLocksTable(TableSystem& system, bool reindexDue);

// The same on the current system.
bool pGetLock(std::string_view scope, const CompanyContext* company, std::string_view instanceInfo, bool exclusive,
              std::string_view description, std::string& lockId, bool quiet);
void pReleaseLock(std::string_view lockId);
void ReStampLocks();

// Whether the holder of a lock stamped at `stampMs` is alive at `nowMs` (both
// milliseconds since 30 December 1899), with the whole seconds elapsed.
bool LockOwnerStillAlive(int64_t stampMs, int64_t nowMs, int64_t& elapsedSeconds);
// Whether an existing lock clashes with a request (texts compared as
// case-insensitive prefixes of each other; an empty company clashes with all).
bool IsLockEquiv(std::string_view recScope, std::string_view recInstance, std::string_view recCompany,
                 std::string_view scope, std::string_view instanceInfo, std::string_view companyCode);
// The refusal text for a holder whose stamp is `elapsedSeconds` old.
std::string LockRefusalMessage(std::string_view scope, std::string_view instanceInfo, std::string_view holderOperCode,
                               std::string_view holderComputer, int64_t elapsedSeconds);
// The identifiers of the locks this process holds, in acquisition order.
std::vector<std::string> HeldLockIds();

}  // namespace kelm
