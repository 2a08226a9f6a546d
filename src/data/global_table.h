#pragma once
// Tables shared by all companies: one table in the global scope of the data
// root (system-file tables too).
#include "data/custom_table.h"

namespace kelm {

class TpGlobalTable : public TpCustomTable {
  KELM_ABSTRACT_TABLE_CLASS(TpGlobalTable, TpCustomTable)

 protected:
  TpGlobalTable() = default;
};

}  // namespace kelm
