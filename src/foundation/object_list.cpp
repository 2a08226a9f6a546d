#include "foundation/object_list.h"

#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm::object_list_detail {

void RaiseListError(std::string_view operation, std::string_view listClass, std::string_view message) {
  throw TpExceptionProgram(Format("%s '%s': %s", {operation, listClass, message}));
}

}  // namespace kelm::object_list_detail
