#include "app/core/current_operator.h"
#include "app/core/group_access_table.h"

#include <exception>
#include <memory>

#include "app/core/access_right_link.h"
#include "app/core/access_rights_context.h"
#include "app/core/program_version.h"
#include "data/registry_keys.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "foundation/system_clock.h"

namespace kelm {

void TTblGroupAccess::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "OpAccess";
  props.Description = "KELM operators-groups access-rights";
  props.ObjNameSingular = "access-right";
  props.ObjNamePlural = "access-rights";
  props.MainCodeSize = kCompIdWidth;
  props.Persistence = TblPrsUserData;
  props.PrimaryIndexFields = 1;
}

void TTblGroupAccess::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case COMPID:
      DefFldString("COMPID", kCompIdWidth);
      break;
    case ACCESS:
      DefFldString("ACCESS", kMaxOperatorGroups);
      break;
    case MAXRIGHT:
      DefFldOptionTag("MAXRIGHT", kAccessRightChars,
                      {std::string(AccessRightName(AccessReadWrite)), std::string(AccessRightName(AccessReadOnly)),
                       std::string(AccessRightName(AccessHidden))});
      break;
    case LASTUSED:
      DefFldDate("LASTUSED", true);
      break;
    default:
      break;
  }
}

void TTblGroupAccess::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  FldWrString(ACCESS, AccessTemplate(AccessReadWrite));
  FldWrDate(LASTUSED, SystemDate());
}

std::string TTblGroupAccess::GetAccess() { return PadRightsString(FldRdString(ACCESS)); }

void TTblGroupAccess::SetAccess(std::string_view rights) { FldWrString(ACCESS, PadRightsString(rights)); }

TAccessRight TTblGroupAccess::GetMaxRight() { return static_cast<TAccessRight>(FldRdOptionTag(MAXRIGHT)); }

TAccessRight TTblGroupAccess::GetGroupAccess(std::string_view groupCode) {
  const int group = GroupNumberOrZero(groupCode);
  if (group == 0 || !HasRecord()) return AccessHidden;
  try {
    const TAccessRight right = CharToRight(GetAccess()[static_cast<std::size_t>(group - 1)]);
    const TpDate today = SystemDate();
    if (FldRdDate(LASTUSED) != today) {
      FldWrDate(LASTUSED, today);
      Post();
    }
    return right;
  } catch (const std::exception&) {
    if (State() != TableState::Browse) Cancel();
    return AccessHidden;
  }
}

void TTblGroupAccess::SetGroupAccess(std::string_view groupCode, TAccessRight right) {
  const int group = GroupNumberOrZero(groupCode);
  if (group == 0 || !HasRecord()) return;
  try {
    const std::string before = GetAccess();
    std::string rights = before;
    rights[static_cast<std::size_t>(group - 1)] = RightToChar(right);
    if (rights == before) return;
    const std::string identifier = FldRdString(COMPID);
    SetAccess(rights);
    FldWrDate(LASTUSED, SystemDate());
    Post();
    // Logged once the change is stored, so that the log never shows a change that failed.
    TAccessRightsContext& context = RightsContext();
    if (context.AccessRightChangeLog()) {
      const std::string caption = context.ActiveFormCaption();
      const std::string active = caption.empty() ? std::string() : Format("Current active form is [%s]", {caption});
      System().Services().LogEvent("AccRght", kEventKindOperatingSerious, false,
                                   Format("Access right [%s] of operator group [%s] has been altered to [%s]. %s",
                              {identifier, groupCode, rights, active}));
    }
  } catch (const std::exception&) {
    if (State() != TableState::Browse) Cancel();
  }
}

void TTblGroupAccess::AppendGroupAccess(std::string_view identifier, TAccessRight maximumRight) {
  Append();
  FldWrString(COMPID, UpperStr(identifier));
  FldWrOptionTag(MAXRIGHT, maximumRight);
  FldWrString(ACCESS, AccessTemplate(maximumRight));
  Post();
}

bool TTblGroupAccess::FindIdentifier(std::string_view identifier) {
  SetOrderPrimary();
  return SeekExact({TpKey(UpperStr(identifier))});
}

void TTblGroupAccess::WriteAccessRight(TCustomAccessRightLink& link, std::string_view groupCode, TAccessRight right) {
  WriteAccessRight(link.GetOwnerID(), link.ComputeMaximumRight(), groupCode, right);
}

void TTblGroupAccess::WriteAccessRight(std::string_view identifier, TAccessRight defaultRight,
                                       std::string_view groupCode, TAccessRight right) {
  const int group = GroupNumberOrZero(groupCode);
  if (group == 0) return;
  if (FindIdentifier(identifier)) {
    std::string rights = GetAccess();
    rights[static_cast<std::size_t>(group - 1)] = RightToChar(right);
    if (rights == AccessTemplate(defaultRight))
      Delete();
    else
      SetGroupAccess(groupCode, right);
  } else if (right != defaultRight) {
    AppendGroupAccess(identifier, defaultRight);
    SetGroupAccess(groupCode, right);
  }
}

void TTblGroupAccess::SetSempahoreAccessRight(TSemaphoreAccessRights semaphore, std::string_view groupCode,
                                              TAccessRight right) {
  WriteAccessRight(SemaphoreIdentifier(semaphore), AccessReadWrite, groupCode, right);
}

bool TTblGroupAccess::FindControlAccessRight(std::string_view identifier, std::string_view groupCode,
                                             TAccessRight& right) {
  try {
    TTblGroupAccess* found = PublicFind(UpperStr(identifier));
    if (!found) return false;
    right = found->GetGroupAccess(groupCode);
  } catch (const std::exception&) {
    right = AccessHidden;  // reading a right never raises
  }
  return true;
}

TAccessRight TTblGroupAccess::GetControlAccessRight(std::string_view identifier, std::string_view groupCode) {
  TAccessRight right = AccessReadWrite;
  FindControlAccessRight(identifier, groupCode, right);
  return right;
}

TAccessRight TTblGroupAccess::GetGroupSemaphoreAccessRight(TSemaphoreAccessRights semaphore,
                                                           std::string_view groupCode) {
  return GetControlAccessRight(SemaphoreIdentifier(semaphore), groupCode);
}

TAccessRight TTblGroupAccess::GetOperSemaphoreAccessRight(TSemaphoreAccessRights semaphore,
                                                          std::string_view operatorCode,
                                                          TAccessRightsContext& context) {
  if (!operatorCode.empty()) {
    TOperatorRightsInfo info;
    // An operator the table does not know holds no right at all.
    if (!context.FindOperator(operatorCode, info)) return AccessHidden;
    if (info.administrator) return AccessReadWrite;
    return GetGroupSemaphoreAccessRight(semaphore, info.groupCode);
  }
  if (!context.SystemExists() || ActiveOperator().GetIsAdministrator()) return AccessReadWrite;
  return GetGroupSemaphoreAccessRight(semaphore, ActiveOperator().GroupCode());
}

void TTblGroupAccess::ResetMaxAccessForAll(std::string_view groupCode) {
  TableSystem* system = TableSystem::Current();
  if (!system) return;
  auto table = Create<TTblGroupAccess>(*system);
  table->SetOrderPrimary();
  for (table->First(); table->HasRecord(); table->Next()) {
    table->SetGroupAccess(groupCode, table->GetMaxRight());
    if (table->IsLastRecord()) break;
  }
}

void TTblGroupAccess::DuplicateGroupAccess(std::string_view targetGroup, std::string_view sourceGroup) {
  TableSystem* system = TableSystem::Current();
  if (!system) return;
  auto table = Create<TTblGroupAccess>(*system);
  table->SetOrderPrimary();
  for (table->First(); table->HasRecord(); table->Next()) {
    const int source = GroupNumberOrZero(sourceGroup);
    const TAccessRight right =
        source == 0 ? AccessHidden : CharToRight(table->GetAccess()[static_cast<std::size_t>(source - 1)]);
    table->SetGroupAccess(targetGroup, right);
    if (table->IsLastRecord()) break;
  }
}

void TTblGroupAccess::CarryOverProductionCostsRights(std::string_view runningVersionText) {
  TpRegistryKeyString key(nullptr, "KELM2.EXE.PRE.VERSION", false, rkcSystemGlobal, 0,
                          "Version of previous KELM2.exe used with these data-files", "");
  std::string stored;
  if (key.ReadString(stored)) {
    std::string release, date, time, runningRelease, runningDate, runningTime;
    const std::string_view previous = stored.size() > 3 ? std::string_view(stored).substr(3) : std::string_view();
    if (!SplitEXEprogramVersion(previous, release, date, time)) return;
    if (!SplitEXEprogramVersion(runningVersionText, runningRelease, runningDate, runningTime)) return;
    if (!(date < kCostsSemaphoreDate && runningDate > kCostsSemaphoreDate)) return;
  }
  key.SetString(Format("00-%s", {runningVersionText}));
  auto& table = PublicTable();
  for (int group = 1; group <= kMaxOperatorGroups; ++group) {
    const std::string code = FormatInt(static_cast<unsigned>(group), 2);
    const TAccessRight right = GetGroupSemaphoreAccessRight(SemShowProductionCosts, code);
    if (right != AccessReadWrite) table.SetSempahoreAccessRight(semAllowViewingItemCostsThroughOutKELM2, code, right);
  }
}

void TTblGroupAccess::SessionInitBeforeLogin(TpTableRegister&) const {
  CarryOverProductionCostsRights(KELMprogramVersion().AsString);
}

}  // namespace kelm
