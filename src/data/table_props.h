#pragma once
// The properties a table class declares about itself.
#include <string>

#include "data/table_types.h"
#include "data/user_options.h"

namespace kelm {

class TpTableClass;

struct TpTableProps {
  std::string BaseName;         // at most 8 characters; the physical table name
  std::string Description;      // readable name, used in messages
  int PrimaryIndexFields = 1;   // leading fields forming the primary key; 0: no primary index
  TIndexOptions PrimaryIndexOptions;
  std::string ObjNameSingular;  // "operator"
  std::string ObjNamePlural;    // "operators"
  int MainCodeSize = 8;         // width of the main code; related fields take it
  TUserOptionSet OptionsNeeded; // the table exists only with one of these options; empty: always
  TpTablePersistence Persistence = TblPrsUnknown;
  int NetLockTimeOut = 7000;    // ms a post over a record changed elsewhere is retried; 0: none
  TCertifyOptions CertifyOptions;
  TDeleteOptions DeleteOptions{doDelEventLogged, doDelContentsRecorded};
  std::string PartnerQueryClass;    // the query class that belongs to the table, by name
  const TpTableClass* PartnerTableClass = nullptr;
  std::string DefaultBrowsingForm;  // the window class that browses the table (window layer)
  bool IncludeInBrchExpImp = false;
  bool IsExportTableToBackOff = false;
  TpTableBranchImportProcessInPass BrchImportProcessPass = bepsProcessInFirstPass;
};

}  // namespace kelm
