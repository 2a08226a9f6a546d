// Copying a record into the same table of another company, as master data
// are carried from one company to another.
#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/engine/table_cursor.h"
#include "foundation/format.h"

namespace kelm {

void TpCustomTable::CopyTreeFieldsOnClone(TpCustomTable& source) {
  // Leader, father and has-children follow the code.
  for (int i = 1; i <= 3 && i < storedFieldCount_ && i < source.storedFieldCount_; ++i)
    WriteStored(i, source.cursor_->Field(i));
}

void TpCustomTable::CloneRecordIntoaDestinationCompany(TpKeys keys, const TAcrtObjectOpts& options, bool overwrite,
                                                       TpCustomTable& destination) {
  RaiseIfUnbound("CloneRecordIntoaDestinationCompany");
  if (&destination.ClassType() != &ClassType())
    RaiseProgram(Format("you are trying to duplicate record of two different tables, %s and %s",
                        {destination.ClassType().Name(), ClassType().Name()}));
  if (!cursor_) SetActive(true);
  if (!cursor_->HasRecord())
    RaiseProgram(Format("CloneRecordIntoaDestinationCompany: %s has no current record", {GetTableProps().BaseName}));
  const bool found = destination.SeekExact(keys);
  if (found && !overwrite) {
    if (TreeType() != TreeTypeDirectory) return;
    destination.Edit();
    destination.CopyTreeFieldsOnClone(*this);
    destination.Post();
    return;
  }
  try {
    db::Transaction transaction(system_->Connection());
    if (found)
      destination.Edit();
    else
      destination.Append();
    for (int i = 0; i < storedFieldCount_; ++i) destination.WriteStored(i, cursor_->Field(i));
    destination.AdjustSomeFieldsAfterRecordCloning(options);
    destination.Post();
    CreateRelatedRecordsInOtherTables(destination.GetCompany(), options);
    transaction.Commit();
  } catch (...) {
    try {
      destination.Cancel();
      if (destination.cursor_) destination.cursor_->Refresh();
    } catch (const std::exception&) {
    }
    throw;
  }
}

bool TpCustomTable::TryToCloneRecordIntoCompanyDestinationTable(TpKeys keys, const TAcrtObjectOpts& options,
                                                                std::string& info, TpCustomTable& destination) {
  if (!CertifyRecordForAutoCopy(destination.GetCompany(), options, info)) return false;
  CloneRecordIntoaDestinationCompany(keys, options, true, destination);
  return true;
}

}  // namespace kelm
