#pragma once
// The vocabulary of deleting records, of the checks that may refuse a
// deletion, and of copying records into another company's table.
#include <string>
#include <vector>

namespace kelm {

class TpCustomTable;
class TpTableClass;
class TpTableRegister;

// How DeleteAllRecordsInScope empties a table.
enum TDeletionType { ByAuto, ByScannig, BySql, ByZap };

// Why the relations of a record are examined.
enum TCheckRelationCallerMode { cmDeleteRelation, cmSubAccountCreation, cmChangeCode, cmDiscontinuation };

// The answer of the relation checks: may the record go, and if not which
// record of which table holds on to it.
struct TDeleteParams {
  bool MayDelete = true;
  std::string WhyMayNot;
  bool UserAbort = false;
  TpTableRegister* SlaveTableReg = nullptr;  // the register of the table that refers
  std::string SlaveFieldName;                // its referring field
  std::string RecordPrimaryCodes;            // the referring record's primary codes
  TpCustomTable* MasterTable = nullptr;      // the table whose record was examined
  bool CreatingSubChild = false;             // set by callers that create a sub-item
};

// One entry of the options of copying records between companies; handed
// unchanged to the table hooks.
struct TAcrtObjectOpt {
  const TpTableClass* Table = nullptr;
  bool AutoCreate = false;
  bool Clear = false;
  bool KeepAsIs = false;
};
using TAcrtObjectOpts = std::vector<TAcrtObjectOpt>;

// What the relations window of the interface shows while the tables are
// scanned. The default shows nothing and is never cancelled.
class TCheckRelationProgress {
 public:
  virtual ~TCheckRelationProgress() = default;
  // The window appears on the first table scanned.
  virtual void Show(const std::string& caption, bool cancelVisible) { (void)caption, (void)cancelVisible; }
  // A table joins the list; the gauge restarts with its record count.
  virtual void AddTable(const std::string& description, const std::string& companyCode, long long recordCount) {
    (void)description, (void)companyCode, (void)recordCount;
  }
  virtual void Advance() {}
  // Lets the interface process its messages; true once Cancel was pressed.
  virtual bool CancelPressed() { return false; }
  virtual void Close() {}
};

}  // namespace kelm
