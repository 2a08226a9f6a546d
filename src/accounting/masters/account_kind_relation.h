#pragma once
// The relation of an account field that holds a chart account or an
// auxiliary account as a flag field of the same record says: both
// definitions, the master chosen by the flag, and the field's width (the
// larger code of the two account tables).
#include "data/field_declaration.h"
#include "data/user_options.h"

namespace kelm {

class TpCustomTable;

// The two definitions (chart when the flag is 0, auxiliary when it is 1), in
// force under `options`, reporting a failed relation.
std::vector<TRuntimeRelationDefinition> ChartOrAuxiliaryRelations(int flagField, TUserOptionSet options,
                                                                  TRelationOptions relationOptions = {});
// The master of the field for the record's flag.
const TpTableClass* ChartOrAuxiliaryClass(bool auxiliary);
// The width both kinds of code fit in.
int ChartOrAuxiliaryWidth();

}  // namespace kelm
