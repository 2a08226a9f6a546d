#pragma once
// What a certification run shares with the application core: the switches
// the operator chose for the run, and one finding of the run as it goes to
// the run's report. The checks themselves are members of TpCustomTable.
#include <string>

#include "data/table_types.h"

namespace kelm {

class TpCustomTable;

// Chosen by the operator for one run.
struct TCertifySwitches {
  bool ReportWarnings = false;           // else warnings only raise the status
  bool ExtraStrong = false;              // deeper repairs
  bool AutoCreateMissing = false;        // create a missing master record
  bool AutoDeleteMissing = false;        // delete a record whose relation failed
  bool AutoClearMissing = false;         // clear a field whose relation failed
  bool AutoSetToDefaultMissing = false;  // give an empty related field the master's default
};

// One line of the run's report. The record is named by its DOCTYPE and
// SERIALID values when the table has those fields.
struct TCertifyFinding {
  const TpCustomTable* Table = nullptr;
  std::string Message;
  TCertifyStatus Status = csOk;
  bool WithRecord = false;
  std::string DocType;
  std::string SerialID;
};

}  // namespace kelm
