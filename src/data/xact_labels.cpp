// The tags of accounting labels expanded with a document's numbers and dates.
#include "data/xact_document_table.h"
#include "data/xact_line_table.h"

namespace kelm {

std::string TpXactTblDoc::DeployAccountingLabel(std::string_view label) { return std::string(label); }

std::string TpXactTblLin::DeployAccountingLabel(std::string_view label) { return std::string(label); }

}  // namespace kelm
