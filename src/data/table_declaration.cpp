// How a table class declares itself: properties and their check, the field
// loop with the DefFld* family and the check of each field, calculated
// fields, indexes, and the physical table built from the declaration.
#include <algorithm>
#include <array>

#include "data/company_table.h"
#include "data/custom_table.h"
#include "data/global_table.h"
#include "data/option_tags.h"
#include "data/table_register.h"
#include "foundation/amount.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "foundation/system_clock.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

// Field names that some SQL systems refuse; compared exactly.
constexpr std::array<std::string_view, 215> kReservedFieldNames = {
    "ACTIVE", "ADD", "ALL", "AFTER", "ALTER", "AND", "ANY", "AS", "ASC", "ASCENDING", "AT", "AUTO", "AUTOINC",
    "AVG", "BASE_NAME", "BEFORE", "BEGIN", "BETWEEN", "BLOB", "BOOLEAN", "BOTH", "BY", "BYTES", "CACHE", "CAST",
    "CHAR", "CHARACTER", "CHECK", "CHECK_POINT_LENGTH", "COLLATE", "COLUMN", "COMMIT", "COMMITTED", "COMPUTED",
    "CONDITIONAL", "CONSTRAINT", "CONTAINING", "COUNT", "CREATE", "CSTRING", "CURRENT", "CURSOR", "DATABASE",
    "DATE", "DAY", "DEBUG", "DEC", "DECIMAL", "DECLARE", "DEFAULT", "DELETE", "DESC", "DESCENDING", "DISTINCT",
    "DO", "DOMAIN", "DOUBLE", "DROP", "ELSE", "END", "ENTRY_POINT", "ESCAPE", "EXCEPTION", "EXECUTE", "EXISTS",
    "EXIT", "EXTERNAL", "EXTRACT", "FILE", "FILTER", "FLOAT", "FOR", "FOREIGN", "FROM", "FULL", "FUNCTION",
    "GDSCODE", "GENERATOR", "GEN_ID", "GRANT", "GROUP", "GROUP_COMMIT_WAIT_TIME", "HAVING", "HOUR", "IF", "IN",
    "INT", "INACTIVE", "INDEX", "INNER", "INPUT_TYPE", "INSERT", "INTEGER", "INTO", "IS", "ISOLATION", "JOIN",
    "KEY", "LONG", "LENGTH", "LOGFILE", "LOWER", "LEADING", "LEFT", "LEVEL", "LIKE", "LOG_BUFFER_SIZE", "MANUAL",
    "MAX", "MAXIMUM_SEGMENT", "MERGE", "MESSAGE", "MIN", "MINUTE", "MODULE_NAME", "MONEY", "MONTH", "NAMES",
    "NATIONAL", "NATURAL", "NCHAR", "NO", "NOT", "NULL", "NUM_LOG_BUFFERS", "NUMERIC", "OF", "ON", "ONLY",
    "OPTION", "OR", "ORDER", "OUTER", "OUTPUT_TYPE", "OVERFLOW", "PAGE_SIZE", "PAGE", "PAGES", "PARAMETER",
    "PASSWORD", "PLAN", "POSITION", "POST_EVENT", "PRECISION", "PROCEDURE", "PROTECTED", "PRIMARY", "PRIVILEGES",
    "RAW_PARTITIONS", "RDB$DB_KEY", "READ", "REAL", "RECORD_VERSION", "REFERENCES", "RESERV", "RESERVING",
    "RETAIN", "RETURNING_VALUES", "RETURNS", "REVOKE", "RIGHT", "ROLLBACK", "SECOND", "SEGMENT", "SELECT", "SET",
    "SHARED", "SHADOW", "SCHEMA", "SINGULAR", "SIZE", "SMALLINT", "SNAPSHOT", "SOME", "SORT", "SQLCODE",
    "STABILITY", "STARTING", "STARTS", "STATISTICS", "SUB_TYPE", "SUBSTRING", "SUM", "SUSPEND", "TABLE", "THEN",
    "TIME", "TIMESTAMP", "TIMEZONE_HOUR", "TIMEZONE_MINUTE", "TO", "TRAILING", "TRANSACTION", "TRIGGER", "TRIM",
    "UNCOMMITTED", "UNION", "UNIQUE", "UPDATE", "UPPER", "USER", "VALUE", "VALUES", "VARCHAR", "VARIABLE",
    "VARYING", "VIEW", "WAIT", "WHEN", "WHERE", "WHILE", "WITH", "WORK", "WRITE", "YEAR"};

bool IsReservedFieldName(std::string_view name) {
  return std::find(kReservedFieldNames.begin(), kReservedFieldNames.end(), name) != kReservedFieldNames.end();
}

// Widest string field a declaration may give, and the most decimals of an amount.
constexpr int kMaxStringWidth = 1000;
constexpr int kMaxAmountDecimals = 4;

std::vector<std::string> SplitFieldList(std::string_view list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view part = list.substr(start, end - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (!part.empty()) out.emplace_back(part);
    start = end + 1;
  }
  return out;
}

[[noreturn]] void RaiseDeclaration(const std::string& message) {
  if (TableSystem* system = TableSystem::Current()) system->RaiseProgram(message);
  throw TpExceptionProgram(message);
}

}  // namespace

// ==== The class descriptor ==================================================

TpTableClass::TpTableClass(const char* name, const TpTableClass* parent, Factory factory)
    : name_(name), parent_(parent), factory_(factory) {}

TpTableClass::~TpTableClass() = default;

bool TpTableClass::InheritsFrom(const TpTableClass& other) const {
  for (const TpTableClass* c = this; c; c = c->parent_)
    if (c == &other) return true;
  return false;
}

bool TpTableClass::IsCompanyTable() const { return InheritsFrom(TpCompanyTable::StaticClass()); }

std::unique_ptr<TpCustomTable> TpTableClass::NewInstance() const {
  if (!factory_) RaiseDeclaration(Format("PTbl: TableClass %s is abstract", {name_}));
  return factory_();
}

TpCustomTable& TpTableClass::Prototype() const {
  std::call_once(prototypeOnce_, [this] { prototype_ = NewInstance(); });
  return *prototype_;
}

const TpTableProps& TpTableClass::DeclaredProps() const {
  std::call_once(propsOnce_, [this] {
    auto props = std::make_unique<TpTableProps>();
    Prototype().DefineTableProps(*props);
    props_ = std::move(props);
  });
  return *props_;
}

const TpTableClass& TpCustomTable::StaticClass() {
  static const TpTableClass descriptor("TpCustomTable", nullptr, nullptr);
  return descriptor;
}

const TpTableClass& TpCustomTable::ClassType() const { return StaticClass(); }

// ==== Properties ===============================================================

void TpCustomTable::DefineTableProps(TpTableProps& props) const { props = TpTableProps{}; }

void TpCustomTable::TablePropsCheck(TpTableProps& props) const {
  const std::string& className = ClassType().Name();
  if (utf8::Length(props.BaseName) > 8)
    RaiseDeclaration(Format("%s.TableProps.BaseName = [%s] > 8-chars", {className, props.BaseName}));
  if (props.MainCodeSize < 1) RaiseDeclaration(Format("%s.TableProps.MainCodeSize < 1-char", {className}));
  if (props.Persistence == TblPrsUnknown)
    RaiseDeclaration(Format("%s: TableProps.Persistence undefined", {props.BaseName}));
  if (props.Persistence == TblPrsBuffer) {
    props.CertifyOptions = TCertifyOptions{coNotCertified};
    props.DeleteOptions = TDeleteOptions{};
  }
}

const TpTableProps& TpCustomTable::ClassTableProps(const TpTableClass& tableClass) {
  if (TableSystem* system = TableSystem::Current()) return system->ClassTableProps(tableClass);
  return tableClass.DeclaredProps();
}

// ==== The field loop ==============================================================

void TpCustomTable::RunFieldLoop(TpCustomTable& on, const TpTableClass& tableClass, const CompanyContext* company,
                                 const std::function<void(TpFieldSpecs&, int)>& perField) {
  for (int fieldNo = 0;; ++fieldNo) {
    TpFieldSpecs specs;
    specs.TableClass = &tableClass;
    on.declaring_ = &specs;
    try {
      on.DefineField(fieldNo, company);
    } catch (...) {
      on.declaring_ = nullptr;
      throw;
    }
    on.declaring_ = nullptr;
    if (specs.Kind == db::pdkUnknown) return;
    if (specs.OnRelationFailed == rfClearField) specs.RelationOptions.Include(roAllowEmptySlave);
    for (auto& relation : specs.Relations)
      if (relation.OnRelationFailed == rfClearField) relation.RelationOptions.Include(roAllowEmptySlave);
    CheckValidity(specs, tableClass.Name());
    perField(specs, fieldNo);
  }
}

void TpCustomTable::CheckValidity(const TpFieldSpecs& s, const std::string& className) {
  auto fail = [&](const std::string& message) {
    RaiseDeclaration(Format("TpFieldSpecs.CheckValidity, table %s, field %s: %s", {className, s.Name, message}));
  };
  if (IsReservedFieldName(s.Name)) fail(Format("field named %s, incompatible with some SQL systems", {s.Name}));
  switch (s.Kind) {
    case db::pdkString:
      if (s.Size < 1 || s.Size > kMaxStringWidth) fail("TpString-field length out-of-range");
      break;
    case db::pdkTAmount:
      if (s.Size < 0 || s.Size > kMaxAmountDecimals) fail("TAmount-field decimals overflow");
      if ((s.HasMin || s.HasMax) && s.AmountRange != fariInRange) fail("TAmount-field has Min/Max but is not InRange");
      if (s.AmountRange == fariInRange && !s.HasMin && !s.HasMax)
        fail("TAmount-field declared InRange, but has no Min, no Max");
      if (s.HasMin && s.HasMax && s.AmountMinRaw > s.AmountMaxRaw) fail(Format("%s-field min-max overlap", {"TAmount"}));
      break;
    case db::pdkInt16:
    case db::pdkInt32:
      if (s.IntMax < s.IntMin) fail(Format("%s-field min-max overlap", {"Integer"}));
      break;
    case db::pdkOptionTag:
      if (utf8::Length(s.OptionChars) != s.OptionDescriptions.size() && s.OptionDescriptions.size() != 100)
        fail("Option-Tag TpString-map / descriptions: different count");
      break;
    case db::pdkDate:
      if (s.DateMax != 0 && s.DateMax < s.DateMin) fail(Format("%s-field min-max overlap", {"date"}));
      break;
    case db::pdkTime:
      if (s.TimeType == ttTimeClock && s.TimeMax > 86399) fail("clock-time field max-exceeds 24hrs");
      if (s.TimeMax < s.TimeMin) fail(Format("%s-field min-max overlap", {"time"}));
      break;
    default:
      break;
  }
  if ((s.Roles.Has(frMainDescription) || s.Roles.Has(frTextNonEmpty)) && s.Kind != db::pdkString &&
      s.Kind != db::pdkSerialID)
    fail("incompatible field-Roles and field data-kind");
}

TpFieldProps TpCustomTable::PropsFromSpecs(const TpFieldSpecs& s) {
  TpFieldProps p;
  p.Name = s.Name;
  p.Kind = s.Kind;
  // Every kind keeps its roles: a date or a flag may mark its record for the
  // other branches when it changes.
  p.Roles = s.Roles;
  p.ValueProc = s.ValueProc;
  p.DecimalsProc = s.DecimalsProc;
  p.CalcAmountRead = s.CalcAmountRead;
  p.CalcStringRead = s.CalcStringRead;
  p.ReadAccessFn = s.ReadAccessFn;
  switch (s.Kind) {
    case db::pdkString:
    case db::pdkSerialID:
      p.Length = s.Kind == db::pdkSerialID ? 8 : s.Size;
      break;
    case db::pdkTAmount:
      p.Length = s.Size;
      p.AmountRange = s.AmountRange;
      p.HasMin = s.HasMin;
      p.HasMax = s.HasMax;
      p.AmountMinRaw = s.AmountMinRaw;
      p.AmountMaxRaw = s.AmountMaxRaw;
      break;
    case db::pdkInt16:
    case db::pdkInt32:
      p.IntMin = s.IntMin;
      p.IntMax = s.IntMax;
      break;
    case db::pdkOptionTag:
      p.Length = 1;
      p.OptionChars = s.OptionChars;
      p.OptionDescriptions = s.OptionDescriptions;
      p.OptionEnabledFn = s.OptionEnabledFn;
      break;
    case db::pdkDate:
      p.VoidDateAllowed = s.VoidDateAllowed;
      p.DateMin = s.DateMin;
      p.DateMax = s.DateMax;
      break;
    case db::pdkTime:
      p.TimeMin = s.TimeMin;
      p.TimeMax = s.TimeMax;
      p.TimeType = s.TimeType;
      break;
    default:
      break;
  }
  return p;
}

void TpCustomTable::GetFieldsSpecifications() {
  fieldProps_.clear();
  calcValues_.clear();
  mainDescFieldNo_ = -1;
  storedFieldCount_ = 0;
  const CompanyContext* company = company_;
  if (!company && ClassType().IsCompanyTable() && system_) company = system_->CurrentCompany();
  RunFieldLoop(*this, ClassType(), ClassType().IsCompanyTable() ? company : nullptr,
               [this](TpFieldSpecs& specs, int fieldNo) {
                 if (specs.Roles.Has(frMainDescription)) mainDescFieldNo_ = fieldNo;
                 fieldProps_.push_back(PropsFromSpecs(specs));
                 ++storedFieldCount_;
               });
  if (system_) {
    for (auto& p : fieldProps_)
      for (auto& d : p.OptionDescriptions) d = system_->Services().TranslateOption(ClassType().Name(), d);
  }
}

void TpCustomTable::GenerateFields() {
  GetFieldsSpecifications();
  DefineCalcFields();
  calcValues_.assign(fieldProps_.size() - static_cast<std::size_t>(storedFieldCount_), db::DbValue{});
}

// ==== The field-definition family ==========================================

TpFieldSpecs& TpCustomTable::DefineFieldSpec(std::string_view name, TpDataKind kind) {
  if (!declaring_)
    RaiseDeclaration(Format("in table-class %s\r\nfield %s defined outside DefineField", {ClassType().Name(), name}));
  TpFieldSpecs& s = *declaring_;
  if (!s.Name.empty())
    RaiseDeclaration(Format("in table-class %s\r\nattempt to define field %s\r\nat same index where field %s is already defined",
                            {ClassType().Name(), name, s.Name}));
  s.Name = std::string(name);
  s.Kind = kind;
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldString(std::string_view name, int width, TFieldRoles roles,
                                          TpFieldValueProc valueProc, TpFieldReadAccessFn readAccess) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkString);
  s.Size = width;
  s.Roles = roles;
  s.ValueProc = std::move(valueProc);
  s.ReadAccessFn = std::move(readAccess);
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldStrRelated(std::string_view name, const TpTableClass& master, TFieldRoles roles,
                                              TRelationOptions options, TOnRelationFailed onFailed,
                                              TpFieldValueProc valueProc) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkString);
  const int width = ClassTableProps(master).MainCodeSize;
  s.Size = width;
  s.Roles = roles;
  s.ValueProc = std::move(valueProc);
  s.RelationOptions = options;
  s.OnRelationFailed = onFailed;
  s.LargestRelatedSize = width;
  s.Relations.assign(1, TRuntimeRelationDefinition{});
  s.Relations[0].RelationTableClass = &master;
  s.Relations[0].RelationOptions = options;
  s.Relations[0].OnRelationFailed = onFailed;
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldStrRelatedDyn(std::string_view name,
                                                 std::vector<TRuntimeRelationDefinition> relations,
                                                 TFieldRoles roles, TpFieldValueProc valueProc,
                                                 TpRuntimeRelationConditionFunction masterClassFn) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkString);
  if (relations.size() < 2)
    RaiseDeclaration(Format("TpCustomTable.DefFldStrRelatedDyn, table %s, field %s, dynamic relation should have at "
                            "least two relations defined",
                            {ClassType().Name(), name}));
  int width = 0;
  for (const auto& r : relations)
    if (r.RelationTableClass) width = std::max(width, ClassTableProps(*r.RelationTableClass).MainCodeSize);
  s.Size = width;
  s.Roles = roles;
  s.ValueProc = std::move(valueProc);
  s.MasterClassFn = std::move(masterClassFn);
  s.LargestRelatedSize = width;
  s.Relations = std::move(relations);
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldAmount(std::string_view name, int decimals, TFieldAmountRangeInternal range,
                                          TFieldRoles roles, TpFieldValueProc valueProc,
                                          TpAmountDecimalsProc decimalsProc) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkTAmount);
  s.Size = decimals;
  s.AmountRange = range;
  s.Roles = roles;
  s.ValueProc = std::move(valueProc);
  s.DecimalsProc = std::move(decimalsProc);
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldAmount(std::string_view name, int decimals, bool hasMin, TAmount min, bool hasMax,
                                          TAmount max, TFieldRoles roles, TpFieldValueProc valueProc,
                                          TpAmountDecimalsProc decimalsProc) {
  TpFieldSpecs& s = DefFldAmount(name, decimals, fariInRange, roles, std::move(valueProc), std::move(decimalsProc));
  s.HasMin = hasMin;
  s.AmountMinRaw = min.raw();
  s.HasMax = hasMax;
  s.AmountMaxRaw = max.raw();
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldCurRate(std::string_view name, TpFieldValueProc valueProc) {
  // From 0 to the largest rate below ten thousand.
  return DefFldAmount(name, 4, true, TAmount{}, true, TAmount::FromRaw(10000 * TAmount::kScale - 1), {},
                      std::move(valueProc));
}

TpFieldSpecs& TpCustomTable::DefFldInt16(std::string_view name) { return DefFldInt16(name, -32767, 32767); }

TpFieldSpecs& TpCustomTable::DefFldInt16(std::string_view name, int64_t max, TFieldRoles roles,
                                         TpFieldValueProc valueProc) {
  return DefFldInt16(name, -32767, max, roles, std::move(valueProc));
}

TpFieldSpecs& TpCustomTable::DefFldInt16(std::string_view name, int64_t min, int64_t max, TFieldRoles roles,
                                         TpFieldValueProc valueProc) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkInt16);
  s.IntMin = min;
  s.IntMax = max;
  s.Roles = roles;
  s.ValueProc = std::move(valueProc);
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldInt32(std::string_view name) {
  return DefFldInt32(name, -2147483647, 2147483647);
}

TpFieldSpecs& TpCustomTable::DefFldInt32(std::string_view name, int64_t min, int64_t max, TFieldRoles roles,
                                         TpFieldValueProc valueProc) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkInt32);
  s.IntMin = min;
  s.IntMax = max;
  s.Roles = roles;
  s.ValueProc = std::move(valueProc);
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldAutoInc(std::string_view name) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkAutoInc);
  if (IsTransactionTable()) RaiseDeclaration("AutoInc not to be used for Transaction Tables");
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldBoolean(std::string_view name, TFieldRoles roles, TpFieldValueProc valueProc) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkBoolean);
  s.Roles = roles;
  s.ValueProc = std::move(valueProc);
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldOptionTag(std::string_view name, std::string_view chars,
                                             std::vector<std::string> descriptions, TFieldRoles roles,
                                             TpFieldValueProc valueProc, TpOptionTagEnabledFn enabledFn) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkOptionTag);
  s.Size = 1;
  s.OptionChars = std::string(chars);
  s.OptionDescriptions = std::move(descriptions);
  s.Roles = roles;
  s.ValueProc = std::move(valueProc);
  s.OptionEnabledFn = std::move(enabledFn);
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldOptionTag(std::string_view name, const TOptionTagSet& tags, TFieldRoles roles,
                                             TpFieldValueProc valueProc, TpOptionTagEnabledFn enabledFn) {
  std::vector<std::string> descriptions(tags.Texts().begin(), tags.Texts().end());
  return DefFldOptionTag(name, tags.Chars(), std::move(descriptions), roles, std::move(valueProc),
                         std::move(enabledFn));
}

TpFieldSpecs& TpCustomTable::DefFldSerialID(std::string_view name, TFieldRoles roles, TpFieldValueProc valueProc) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkSerialID);
  s.Size = 8;
  s.Roles = roles;
  s.ValueProc = std::move(valueProc);
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldSerialIDrel(std::string_view name, const TpTableClass& master, TFieldRoles roles,
                                               TRelationOptions options, TOnRelationFailed onFailed) {
  TpFieldSpecs& s = DefFldSerialID(name, roles);
  s.RelationOptions = options;
  s.OnRelationFailed = onFailed;
  s.LargestRelatedSize = ClassTableProps(master).MainCodeSize;
  s.Relations.assign(1, TRuntimeRelationDefinition{});
  s.Relations[0].RelationTableClass = &master;
  s.Relations[0].RelationOptions = options;
  s.Relations[0].OnRelationFailed = onFailed;
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldDate(std::string_view name, bool voidAllowed, TpDate min, TpDate max,
                                        TFieldRoles roles, TpFieldValueProc valueProc) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkDate);
  s.VoidDateAllowed = voidAllowed;
  s.DateMin = min;
  s.DateMax = max;
  s.Roles = roles;
  s.ValueProc = std::move(valueProc);
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldDate(std::string_view name, bool voidAllowed) {
  return DefFldDate(name, voidAllowed, 0, SystemDate());
}

TpFieldSpecs& TpCustomTable::DefFldDate(std::string_view name) { return DefFldDate(name, false, 0, SystemDate()); }

TpFieldSpecs& TpCustomTable::DefFldTime(std::string_view name, TTimeType type, TpFieldValueProc valueProc,
                                        TFieldRoles roles) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkTime);
  s.TimeType = type;
  s.TimeMin = 0;
  s.TimeMax = type == ttTimeClock ? 86399 : 720000000;
  s.Roles = roles;
  s.ValueProc = std::move(valueProc);
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldDateTime(std::string_view name) { return DefineFieldSpec(name, db::pdkDateTime); }

TpFieldSpecs& TpCustomTable::DefFldTimeStamp(std::string_view name, TFieldRoles roles, TpFieldValueProc valueProc) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkTimeStamp);
  s.Roles = roles;
  s.ValueProc = std::move(valueProc);
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldMemo(std::string_view name, TFieldRoles roles, TpFieldValueProc valueProc) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkMemo);
  s.Size = 1;
  s.Roles = roles;
  s.ValueProc = std::move(valueProc);
  return s;
}

TpFieldSpecs& TpCustomTable::DefFldGraphic(std::string_view name) {
  TpFieldSpecs& s = DefineFieldSpec(name, db::pdkGraphic);
  s.Size = 1;
  return s;
}

// ==== Calculated fields ======================================================

int TpCustomTable::AppendCalcField(TpFieldSpecs& specs) {
  TpFieldProps p = PropsFromSpecs(specs);
  p.Calculated = true;
  fieldProps_.push_back(std::move(p));
  return FieldCount() - 1;
}

int TpCustomTable::NewCalcFieldAmount(std::string_view name, int decimals, TpAmountDecimalsProc decimalsProc) {
  TpFieldSpecs s;
  s.TableClass = &ClassType();
  s.Name = std::string(name);
  s.Kind = db::pdkTAmount;
  s.AmountRange = fariPosZeroNeg;
  s.Size = decimals;
  s.DecimalsProc = std::move(decimalsProc);
  return AppendCalcField(s);
}

int TpCustomTable::DefCalcFieldAmount(std::string_view name, int decimals, TpCalcAmountReadProc read,
                                      TpFieldReadAccessFn readAccess, TpAmountDecimalsProc decimalsProc,
                                      TFieldRoles roles) {
  const int fieldNo = NewCalcFieldAmount(name, decimals, std::move(decimalsProc));
  TpFieldProps& p = fieldProps_[static_cast<std::size_t>(fieldNo)];
  p.CalcAmountRead = std::move(read);
  p.ReadAccessFn = std::move(readAccess);
  p.Roles = roles;
  return fieldNo;
}

int TpCustomTable::DefCalcFieldString(std::string_view name, int width, TpCalcStringReadProc read, TFieldRoles roles,
                                      TpFieldReadAccessFn readAccess) {
  const int fieldNo = NewCalcFieldString(name, width, roles);
  TpFieldProps& p = fieldProps_[static_cast<std::size_t>(fieldNo)];
  p.CalcStringRead = std::move(read);
  p.ReadAccessFn = std::move(readAccess);
  return fieldNo;
}

int TpCustomTable::NewCalcFieldString(std::string_view name, int width, TFieldRoles roles) {
  TpFieldSpecs s;
  s.TableClass = &ClassType();
  s.Name = std::string(name);
  s.Kind = db::pdkString;
  s.Size = width;
  s.Roles = roles;
  return AppendCalcField(s);
}

int TpCustomTable::NewCalcFieldDate(std::string_view name) {
  TpFieldSpecs s;
  s.TableClass = &ClassType();
  s.Name = std::string(name);
  s.Kind = db::pdkDate;
  return AppendCalcField(s);
}

// ==== Indexes ==================================================================

void TpCustomTable::DefineIndex(std::string_view fieldList, std::string_view indexName, TIndexOptions options) {
  auto fail = [&](const std::string& message) {
    RaiseDeclaration(Format("DefineIndex '%s', fields [%s]: %s", {indexName, fieldList, message}));
  };
  if (fieldList.find(',') != std::string_view::npos) fail("comma separator in field names: use semicolon");
  if (options.Has(ixExpression)) fail("expression-index not supported by Paradox");
  if (options.Has(ixPrimary)) {
    if (options.Has(ixCaseInsensitive)) fail(Format("primary-index cannot be  [%s]", {"CaseInsensitive"}));
    if (options.Has(ixDescending)) fail(Format("primary-index cannot be  [%s]", {"Descending"}));
  }
  const auto fields = SplitFieldList(fieldList);
  if (fields.empty()) fail(Format("field %s do not exist", {""}));
  for (const auto& f : fields) {
    bool found = false;
    for (int i = 0; i < storedFieldCount_ && !found; ++i) found = SameIdentifier(fieldProps_[static_cast<std::size_t>(i)].Name, f);
    if (!found) fail(Format("field %s do not exist", {f}));
  }
  indexDefs_.push_back(TpIndexDef{std::string(indexName), std::string(fieldList), options});
}

void TpCustomTable::DefineIndexSecondary(std::string_view indexName, std::string_view fieldList,
                                         TIndexOptions options) {
  std::string name(indexName);
  auto fail = [&](const std::string& message) {
    RaiseDeclaration(Format("DefineIndexSecondary: index '%s', fields [%s]: %s", {name, fieldList, message}));
  };
  // A comma is a mistaken separator of several fields: DefineIndex says so.
  const bool singleField = fieldList.find_first_of(";,") == std::string_view::npos;
  if (singleField && name.empty()) name = std::string(fieldList);
  const bool hasPrimary =
      std::any_of(indexDefs_.begin(), indexDefs_.end(), [](const TpIndexDef& d) { return d.Name == "PRIMARY"; });
  if (!hasPrimary) fail("a primary index must be defined");
  if (singleField && !SameIdentifier(name, fieldList) && !options.Has(ixCaseInsensitive))
    fail("single-field index must have same Name as field");
  options.Exclude(ixPrimary);
  DefineIndex(fieldList, name, options);
}

void TpCustomTable::BuildIndexDefs() {
  indexDefs_.clear();
  const TpTableProps& props = GetTableProps();
  primaryKeyFields_ = std::max(props.PrimaryIndexFields, 0);
  if (primaryKeyFields_ > 0) {
    std::string fields;
    for (int i = 0; i < primaryKeyFields_; ++i) {
      if (i > 0) fields += ';';
      fields += i < storedFieldCount_ ? fieldProps_[static_cast<std::size_t>(i)].Name : Format("#%d", {i});
    }
    TIndexOptions options = props.PrimaryIndexOptions;
    options.Include(ixPrimary).Include(ixUnique);
    DefineIndex(fields, "PRIMARY", options);
  }
  DefineIndexes();
}

void TpCustomTable::SetIndexFieldNames(std::string_view fieldNames) {
  RaiseProgram(Format("setting IndexFieldNames: %s\rnot supported by KELM2:\ruse named indexes instead (IndexName)",
                      {fieldNames}));
}

void TpCustomTable::BuildPhysicalTable() {
  physical_.fields.clear();
  physical_.indexes.clear();
  for (int i = 0; i < storedFieldCount_; ++i) {
    const TpFieldProps& p = fieldProps_[static_cast<std::size_t>(i)];
    int size = 0;
    if (p.Kind == db::pdkString || p.Kind == db::pdkTAmount) size = p.Length;
    if (p.Kind == db::pdkSerialID) size = 8;
    if (p.Kind == db::pdkOptionTag) size = 1;
    physical_.fields.push_back(db::PhysicalField{p.Name, p.Kind, size});
  }
  for (const TpIndexDef& d : indexDefs_) {
    db::PhysicalIndex index;
    index.name = d.Name;
    for (const auto& f : SplitFieldList(d.Fields)) {
      // The declared spelling of the field.
      std::string name = f;
      for (int i = 0; i < storedFieldCount_; ++i)
        if (SameIdentifier(fieldProps_[static_cast<std::size_t>(i)].Name, f)) name = fieldProps_[static_cast<std::size_t>(i)].Name;
      index.columns.push_back(db::IndexColumn{name, d.Options.Has(ixDescending)});
    }
    index.unique = d.Options.Has(ixUnique) || d.Options.Has(ixPrimary);
    index.caseInsensitive = d.Options.Has(ixCaseInsensitive);
    physical_.indexes.push_back(std::move(index));
  }
}

// ==== Field properties ===========================================================

int TpCustomTable::FieldPropsIndex(std::string_view name, TpDataKind kind) const {
  for (int i = 0; i < FieldCount(); ++i) {
    const TpFieldProps& p = fieldProps_[static_cast<std::size_t>(i)];
    if (p.Name == name && (kind == db::pdkUnknown || p.Kind == kind)) return i;
  }
  return -1;
}

const TpFieldProps& TpCustomTable::FieldPropsPtr(int fieldNo) const {
  if (fieldNo < 0 || fieldNo >= FieldCount())
    RaiseProgram(Format("FieldPropsPtr: field-index %d, out of bounds)", {fieldNo}));
  return fieldProps_[static_cast<std::size_t>(fieldNo)];
}

const TpFieldProps* TpCustomTable::FieldPropsPtr(std::string_view name, TpDataKind kind) const {
  const int i = FieldPropsIndex(name, kind);
  return i < 0 ? nullptr : &fieldProps_[static_cast<std::size_t>(i)];
}

std::string TpCustomTable::LookupDisplayFieldList() const {
  std::string out;
  for (int i = 0; i < primaryKeyFields_ && i < storedFieldCount_; ++i) {
    if (!out.empty()) out += ';';
    out += fieldProps_[static_cast<std::size_t>(i)].Name;
  }
  if (mainDescFieldNo_ >= primaryKeyFields_) {
    if (!out.empty()) out += ';';
    out += fieldProps_[static_cast<std::size_t>(mainDescFieldNo_)].Name;
  }
  return out;
}

std::string TpCustomTable::OptionTagDescription(std::string_view fieldName, TpCustomTable* dataSet) {
  TpCustomTable& source = dataSet ? *dataSet : *this;
  const TpFieldProps* props = source.FieldPropsPtr(fieldName, db::pdkUnknown);
  std::string reason;
  if (!props) {
    reason = "unknown";
  } else {
    const int fieldNo = source.FieldPropsIndex(fieldName);
    std::string stored = props->Calculated ? std::string() : source.StoredText(fieldNo);
    if (stored.empty()) stored = " ";
    const auto at = props->OptionChars.find(stored);
    if (props->Kind != db::pdkOptionTag || props->OptionChars.empty() || at == std::string::npos ||
        at >= props->OptionDescriptions.size()) {
      reason = "invalid TOptionTag";
    } else {
      return props->OptionDescriptions[at];
    }
  }
  if (system_) system_->Services().LogProgramError(Format("OptionTagDescription: %s", {reason}));
  return Format("<< field [%s] %s >>", {fieldName, reason});
}

int TpCustomTable::OptionTagCardinal(std::string_view fieldName, TpCustomTable* dataSet) {
  TpCustomTable& source = dataSet ? *dataSet : *this;
  const TpFieldProps* props = source.FieldPropsPtr(fieldName, db::pdkUnknown);
  std::string reason;
  if (!props) {
    reason = "unknown";
  } else {
    std::string stored = props->Calculated ? std::string() : source.StoredText(source.FieldPropsIndex(fieldName));
    if (stored.empty()) stored = " ";
    const auto at = props->OptionChars.find(stored);
    if (props->Kind == db::pdkOptionTag && at != std::string::npos) return static_cast<int>(at);
    reason = "invalid TOptionTag";
  }
  if (system_) system_->Services().LogProgramError(Format("OptionTagDescription: %s", {reason}));
  return 0;
}

}  // namespace kelm
