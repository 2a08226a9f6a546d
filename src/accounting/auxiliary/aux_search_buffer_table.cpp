#include "accounting/auxiliary/aux_search_buffer_table.h"

namespace kelm {

void TBufferAuxilSearch::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "BufASrch";
  props.Description = "Auxiliaries search Buffer";
  props.MainCodeSize = kCodeWidth;
  props.Persistence = TblPrsBuffer;
}

void TBufferAuxilSearch::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CODE: DefFldString("CODE", kCodeWidth); break;
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case SECONDDESCRIPTION: DefFldString("SECONDDESCRIPTION", 50); break;
    case ADDRESS: DefFldString("ADDRESS", 255); break;
    case COMMENTS: DefFldString("COMMENTS", 255); break;
    case GROUPCODE: DefFldString("GROUPCODE", 50); break;
    case VALUECODE: DefFldString("VALUECODE", 50); break;
    default: break;
  }
}

}  // namespace kelm
