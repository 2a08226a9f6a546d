#pragma once
// TTblGroupAccess: the rights of the operator groups, one global table keyed
// by access-right identifier (a control's, a menu item's, a grid column's, or
// a semaphore's). A record holds one right character per group and exists
// only while some group differs from the identifier's default: an identifier
// without a record gives read-write to every group.
#include <string>
#include <string_view>

#include "app/core/access_right.h"
#include "app/core/semaphore_rights.h"
#include "data/global_table.h"

namespace kelm {

class TAccessRightsContext;
class TCustomAccessRightLink;

class TTblGroupAccess : public TpGlobalTable {
  KELM_TABLE_CLASS(TTblGroupAccess, TpGlobalTable)

 public:
  enum : int { COMPID, ACCESS, MAXRIGHT, LASTUSED };
  static constexpr int kCompIdWidth = 160;
  // Stored version texts before this build date lack the costs semaphore.
  static constexpr std::string_view kCostsSemaphoreDate = "11.11.30";

  // ---- The current record
  // The group's right, then LASTUSED stamped with today (written only when
  // it changes). Any failure (a group code that is not 1 to 24) gives hidden.
  TAccessRight GetGroupAccess(std::string_view groupCode);
  // Replaces the group's character; a real change is logged (when the change
  // log is on), stored with today's date and posted. A failure changes nothing
  // and is not reported.
  void SetGroupAccess(std::string_view groupCode, TAccessRight right);
  // The rights string padded to 24 with "W".
  std::string GetAccess();
  void SetAccess(std::string_view rights);
  TAccessRight GetMaxRight();
  // Appends and posts the record of an identifier with the template of its maximum right.
  void AppendGroupAccess(std::string_view identifier, TAccessRight maximumRight);

  static std::string AccessTemplate(TAccessRight right) { return ::kelm::AccessTemplate(right); }
  static int GroupStrToInt(std::string_view groupCode) { return ::kelm::GroupStrToInt(groupCode); }

  // ---- Writers: a record is kept only while it differs from the default template
  // One group's right on a control, menu item or grid column: the link's
  // owner identifier, the default being the link's maximum right.
  void WriteAccessRight(TCustomAccessRightLink& link, std::string_view groupCode, TAccessRight right);
  void WriteAccessRight(std::string_view identifier, TAccessRight defaultRight, std::string_view groupCode,
                        TAccessRight right);
  // One group's right on a semaphore (default read-write).
  void SetSempahoreAccessRight(TSemaphoreAccessRights semaphore, std::string_view groupCode, TAccessRight right);

  // ---- Class level, on the public instance
  // The record of the upper-cased identifier, or read-write without one.
  static TAccessRight GetControlAccessRight(std::string_view identifier, std::string_view groupCode);
  // Whether the identifier has a record (then `right` is the group's).
  static bool FindControlAccessRight(std::string_view identifier, std::string_view groupCode, TAccessRight& right);
  static TAccessRight GetGroupSemaphoreAccessRight(TSemaphoreAccessRights semaphore, std::string_view groupCode);
  // With an operator code: read-write for an unknown operator or an
  // administrator, else its group's right. With an empty code: read-write
  // without a system object or for an administrator, else the current
  // operator's group's right.
  static TAccessRight GetOperSemaphoreAccessRight(TSemaphoreAccessRights semaphore, std::string_view operatorCode,
                                                  TAccessRightsContext& context);
  // Every record: the group's character becomes the record's maximum right.
  static void ResetMaxAccessForAll(std::string_view groupCode);
  // Every record: the target group takes the source group's right.
  static void DuplicateGroupAccess(std::string_view targetGroup, std::string_view sourceGroup);
  // The one-time carry-over of the production-costs semaphore to the
  // item-costs semaphore, decided by the previous program version stamp.
  static void CarryOverProductionCostsRights(std::string_view runningVersionText);

  bool AllowNonAlphaNumericAsFirstCharacterInPrimayIndex() const override { return true; }

 protected:
  TTblGroupAccess() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DoOnNewRecord() override;
  void SessionInitBeforeLogin(TpTableRegister& reg) const override;

 private:
  // Positions on the identifier's record (upper case); false when missing.
  bool FindIdentifier(std::string_view identifier);
};

}  // namespace kelm
