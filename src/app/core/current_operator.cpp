#include "app/core/current_operator.h"

#include <utility>

#include "foundation/debug_mode.h"

namespace kelm {

bool TCurrentOperator::GetIsAdministrator() const { return FIsAdministrator || IsDebugModeActive(); }

void TCurrentOperator::SetLogged(std::string code, std::string name, std::string groupCode, bool administrator,
                                 TpDate dateLogged, int timeLogged) {
  FCode = std::move(code);
  FName = std::move(name);
  FGroupCode = std::move(groupCode);
  FIsAdministrator = administrator;
  FDateLogged = dateLogged;
  FTimeLogged = timeLogged;
  FIsLogged = true;
}

void TCurrentOperator::ClearLogged() { *this = TCurrentOperator(); }

}  // namespace kelm
