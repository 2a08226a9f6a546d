#pragma once
// What rights checks, access-right links and menus need of the running
// program besides the operator (ActiveOperator, current_operator.h): other
// operators' facts, the installation's switches, the current company's
// modules and the open tables. The system object's
// answers are the default; tests and tools put their own in place for a while
// (RightsContextGuard), or hand one to the routines that take it.
#include <functional>
#include <string>
#include <string_view>

#include "app/core/current_operator.h"
#include "data/user_options.h"
#include "foundation/enum_set.h"
#include "foundation/regional.h"

namespace kelm {

// Conditions that disable a menu item or control.
enum TDisabledIf { mdGlobalTableOpen, mdCompanyTableOpen, mdSingleCompany };
using TDisabledIfAny = EnumSet<TDisabledIf>;

// The per-installation switch that logs every change of a group's right.
inline constexpr std::string_view InstOptAccessRightChangeLog = "AccessRightChangeLog";

// What the rights need to know of an operator other than the current one.
struct TOperatorRightsInfo {
  bool administrator = false;
  std::string groupCode;
};

class TAccessRightsContext {
 public:
  virtual ~TAccessRightsContext() = default;

  // False while no system object exists.
  virtual bool SystemExists() const = 0;
  // An operator of the operator table by code; false when there is none.
  virtual bool FindOperator(std::string_view code, TOperatorRightsInfo& info) const {
    (void)code, (void)info;
    return false;
  }

  // ---- Change log of rights
  // The per-installation switch "InstOptAccessRightChangeLog".
  virtual bool AccessRightChangeLog() const { return false; }
  // The caption of the active window; empty when there is none.
  virtual std::string ActiveFormCaption() const { return {}; }

  // ---- Menus and usage options
  // False without a current company; true for an empty set.
  virtual bool CurrentCompanyHasAnyOption(const TUserOptionSet& options) const {
    (void)options;
    return false;
  }
  // The installation's fiscal region and its owner's code: every control,
  // menu and window asks them here, nowhere else.
  virtual TUserFiscalRegion UserFiscalRegion() const { return usrRegionAny; }
  virtual std::string UserCode() const { return {}; }
  // The owner's code in upper case.
  std::string UserCodeUpperCase() const;
  // The conditions that prevent (single company, open tables held by windows)
  // and the kinds of open tables that can simply be closed.
  virtual void CurrentTablesStatus(TDisabledIfAny& preventing, TDisabledIfAny& toBeClosed) const {
    preventing.Clear(), toBeClosed.Clear();
  }
  // Closes the public table of every registered class of those kinds.
  virtual void ClosePublicTables(const TDisabledIfAny& kinds) { (void)kinds; }
};

// A context of plain values: tools, tests, and programs without a system object.
class TAccessRightsValues : public TAccessRightsContext {
 public:
  bool systemExists = true;
  bool changeLog = false;
  std::string activeFormCaption;
  TUserOptionSet companyOptions;
  bool hasCompany = true;
  TUserFiscalRegion fiscalRegion = usrRegionAny;
  std::string userCode;
  TDisabledIfAny preventing, toBeClosed;

  bool SystemExists() const override { return systemExists; }
  bool AccessRightChangeLog() const override { return changeLog; }
  std::string ActiveFormCaption() const override { return activeFormCaption; }
  bool CurrentCompanyHasAnyOption(const TUserOptionSet& options) const override {
    return hasCompany && options.SatisfiedBy(companyOptions);
  }
  TUserFiscalRegion UserFiscalRegion() const override { return fiscalRegion; }
  std::string UserCode() const override { return userCode; }
  void CurrentTablesStatus(TDisabledIfAny& prevent, TDisabledIfAny& closable) const override {
    prevent = preventing, closable = toBeClosed;
  }
};

// The context in force: the one put in place by the innermost guard, else
// the system object's.
TAccessRightsContext& RightsContext();

// What the system object's context cannot know by itself: the windows give
// the caption of the active one.
void SetActiveFormCaptionSource(std::function<std::string()> source);

// Puts a context in force for its lifetime.
class RightsContextGuard {
 public:
  explicit RightsContextGuard(TAccessRightsContext& context);
  ~RightsContextGuard();
  RightsContextGuard(const RightsContextGuard&) = delete;
  RightsContextGuard& operator=(const RightsContextGuard&) = delete;

 private:
  TAccessRightsContext* previous_;
};

}  // namespace kelm
