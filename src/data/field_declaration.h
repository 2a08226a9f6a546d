#pragma once
// The declaration of one field (TpFieldSpecs, filled by the DefFld* family)
// and its per-instance copy (TpFieldProps) through which the typed accessors
// read and write.
#include <functional>
#include <string>
#include <vector>

#include "data/engine/data_kind.h"
#include "data/table_types.h"
#include "data/user_options.h"
#include "foundation/amount_fwd.h"
#include "foundation/date_value.h"
#include "foundation/times.h"

namespace kelm {

class TpCustomTable;
class TpTableClass;
class TpTableRegister;
class TpFieldRegister;
class CompanyContext;
using db::TpDataKind;

// Gives a field its value: for a new record, or a field added or resized by a restructure.
using TpFieldValueProc = std::function<void(TpCustomTable& table, int fieldNo, TpFieldValueScope scope)>;
// The decimals of an amount for the table's current record (e.g. from its currency).
using TpAmountDecimalsProc = std::function<int(TpCustomTable& table, int fieldNo)>;
// The value of a calculated field for the current record.
using TpCalcAmountReadProc = std::function<TAmount(TpCustomTable& table, int fieldNo)>;
using TpCalcStringReadProc = std::function<std::string(TpCustomTable& table, int fieldNo)>;
// Whether an operator group may read the field.
using TpFieldReadAccessFn = std::function<bool(const std::string& groupCode)>;
// Which options of an option-tag field are enabled for the current record.
using TpOptionTagEnabledFn = std::function<void(TpCustomTable& table, std::vector<bool>& enabled)>;
// For a field related to one of several masters: the master class of the current record.
using TpRuntimeRelationConditionFunction = std::function<const TpTableClass*(TpCustomTable& table)>;

// One relation of a field to a master table.
struct TRuntimeRelationDefinition {
  const TpTableClass* RelationTableClass = nullptr;  // none: the field may relate to nothing
  std::string SQLConditionString;  // a condition with one "%s" for a field name
  int ConditionFldIndex = -1;      // the field whose name fills the condition
  TRelationOptions RelationOptions;
  TOnRelationFailed OnRelationFailed = rfReportFailure;
  TUserOptionSet OptionsNeeded;    // the relation exists only under these module options
  // Resolved once every register exists.
  TpTableRegister* MasterTableReg = nullptr;
  const CompanyContext* MasterCompany = nullptr;
  TpFieldRegister* MasterFieldReg = nullptr;
};

struct TpFieldSpecs {
  const TpTableClass* TableClass = nullptr;
  std::string Name;
  TpDataKind Kind = db::pdkUnknown;
  int Size = 0;  // string width, or amount decimals
  TFieldRoles Roles;
  // amounts
  TFieldAmountRangeInternal AmountRange = fariPosZero;
  bool HasMin = false, HasMax = false;
  // In ten-thousandths (TAmount::raw()): every table header includes this
  // one, and a change to the amount type must not recompile them all.
  int64_t AmountMinRaw = 0, AmountMaxRaw = 0;
  // integers
  int64_t IntMin = -2147483647, IntMax = 2147483647;
  // dates
  bool VoidDateAllowed = true;
  TpDate DateMin = 0, DateMax = 0;  // 0: none
  // times
  TpTime TimeMin = 0, TimeMax = 720000000;
  TTimeType TimeType = ttTimeClock;
  // option tags
  std::string OptionChars;                 // one character per option, in enumeration order
  std::vector<std::string> OptionDescriptions;
  TpOptionTagEnabledFn OptionEnabledFn;
  // relations
  TRelationOptions RelationOptions;
  TOnRelationFailed OnRelationFailed = rfReportFailure;
  int LargestRelatedSize = 0;
  TpRuntimeRelationConditionFunction MasterClassFn;
  std::vector<TRuntimeRelationDefinition> Relations{TRuntimeRelationDefinition{}};
  // procedures
  TpFieldValueProc ValueProc;
  TpAmountDecimalsProc DecimalsProc;
  TpCalcAmountReadProc CalcAmountRead;
  TpCalcStringReadProc CalcStringRead;
  TpFieldReadAccessFn ReadAccessFn;
};

// The per-instance copy of a field's declaration: only what belongs to its kind.
struct TpFieldProps {
  std::string Name;
  TpDataKind Kind = db::pdkUnknown;
  TFieldRoles Roles;
  bool Calculated = false;
  int Length = 0;  // string width, or amount decimals
  TFieldAmountRangeInternal AmountRange = fariPosZero;
  bool HasMin = false, HasMax = false;
  int64_t AmountMinRaw = 0, AmountMaxRaw = 0;  // ten-thousandths, as above
  int64_t IntMin = -2147483647, IntMax = 2147483647;
  bool VoidDateAllowed = true;
  TpDate DateMin = 0, DateMax = 0;
  TpTime TimeMin = 0, TimeMax = 720000000;
  TTimeType TimeType = ttTimeClock;
  std::string OptionChars;
  std::vector<std::string> OptionDescriptions;  // translated
  TpOptionTagEnabledFn OptionEnabledFn;
  TpFieldValueProc ValueProc;
  TpAmountDecimalsProc DecimalsProc;
  TpCalcAmountReadProc CalcAmountRead;
  TpCalcStringReadProc CalcStringRead;
  TpFieldReadAccessFn ReadAccessFn;
};

}  // namespace kelm
