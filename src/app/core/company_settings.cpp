#include "app/core/company_settings.h"

#include "app/core/company_settings_values.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include "data/company_context.h"
#include "data/registry_keys.h"
#include "data/table_system.h"
#include "foundation/civil_calendar.h"
#include "foundation/date_parse.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/string_lists.h"
#include "foundation/utf8.h"

namespace kelm {

namespace {

constexpr std::string_view kMajorOperationKey = "MAJOR-OPERATION-INFO";
constexpr std::string_view kStockGroupNamesKey = "STOCKGROUPNAMES";
constexpr std::string_view kFreeTextGroupKey = "FREE TEXT GROUP";
constexpr std::string_view kAutoCopyKey = "AUTOCOPY-INFO-GENERIC-XACTS";
constexpr std::string_view kLoadFromFileKey = "STOCK-LOADFROMFILE-SETTING";
constexpr std::string_view kUserDefQtyKey = "USERDEFQTY";
constexpr std::string_view kOpeningDateKey = "OPENINGDATE";
constexpr std::string_view kSealDateKey = "SEALDATECOMP";
constexpr std::string_view kOldSealDateKey = "SEALDATE";
constexpr std::string_view kFiscalMonthKey = "FISCALYEAR-MONTH-START";
constexpr std::string_view kSubjectToVatKey = "SUBJECT TO VAT";
// Characters a setting other than a long text may hold.
constexpr std::size_t kMaxSettingLength = 250;

// Identifiers are kept in upper case; callers may name them as written.
bool SameIdentifier(std::string_view key, std::string_view asked) {
  if (key.size() != asked.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    const char c = asked[i];
    if (key[i] != (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c)) return false;
  }
  return true;
}

const TCompanySettingKey* FindKey(std::string_view identifier) {
  for (const TCompanySettingKey& key : CompanySettingKeys())
    if (SameIdentifier(key.Identifier, identifier)) return &key;
  return nullptr;
}

const TCompanySettingKey& KeyOf(std::string_view identifier) {
  const TCompanySettingKey* key = FindKey(identifier);
  if (key == nullptr) throw TpExceptionProgram(Format("Unknown company setting %s", {std::string(identifier)}));
  return *key;
}

// A key object of the right kind bound to the company.
std::unique_ptr<TpRegistryKeyCustom> MakeKey(const TCompanySettingKey& key, const CompanyContext& company,
                                             TpTableOwner* owner, std::string_view defaultValue) {
  auto make = [&]<typename Key>() -> std::unique_ptr<TpRegistryKeyCustom> {
    return std::make_unique<Key>(owner, key.Identifier, key.ByOperator, rkcSpecifiedCompany, 0, key.Description,
                                 defaultValue);
  };
  std::unique_ptr<TpRegistryKeyCustom> made;
  switch (key.Kind) {
    case TSettingKind::String: made = make.operator()<TpRegistryKeyString>(); break;
    case TSettingKind::Memo: made = make.operator()<TpRegistryKeyMemo>(); break;
    case TSettingKind::Boolean: made = make.operator()<TpRegistryKeyBoolean>(); break;
    case TSettingKind::Integer: made = make.operator()<TpRegistryKeyInteger>(); break;
    case TSettingKind::Char: made = make.operator()<TpRegistryKeyChar>(); break;
    case TSettingKind::Date: made = make.operator()<TpRegistryKeyDate>(); break;
  }
  made->SetCompany(company);
  return made;
}

std::string DateKeyText(TpDate date) {
  if (date <= 0) return {};
  const TpDateRec r = Date2DateRec(date);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", r.Year, r.nMonth, r.Day);
  return buf;
}

bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end;
}

const char* Flag(bool value) { return value ? "T" : "F"; }

struct QuantityName {
  char code;
  std::string_view name;
};
constexpr QuantityName kQuantities[] = {
    {'Y', "physical on hand"},        {'O', "quantity owned"},          {'S', "ordered not purchased"},
    {'C', "ordered not invoiced"},    {'D', "delivered not invoiced"},  {'I', "invoiced not delivered"},
    {'Q', "requested not received"},  {'R', "received not purchased"},  {'P', "purchased not received"},
    {'9', "ordered not delivered"},   {'N', "global minimum quantity"}, {'X', "global maximum quantity"},
    {'U', "<user defined quantity>"},
};

}  // namespace

namespace settings_detail {

bool TextIsTrue(std::string_view text) {
  if (text.empty()) return false;
  const char first = static_cast<char>(text[0] & ~0x20);
  return first == 'T' || first == 'Y';
}

int TextToInt(std::string_view text) {
  int value = 0;
  return ParseInt(text, value) ? value : 0;
}

char32_t TextToChar(std::string_view text) {
  if (text.empty()) return U' ';
  std::size_t pos = 0;
  return utf8::Next(text, pos);
}

std::string CharToText(char32_t value) {
  std::string text;
  utf8::Append(text, value);
  return text;
}

TpDate TextToDate(std::string_view text) {
  if (text.empty()) return 0;
  try {
    const TpDate date = SysPack2Date(text);
    return date > 0 ? date : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

void MarkPerOperator(std::vector<TCompanySettingKey>& keys, std::initializer_list<std::string_view> ids) {
  for (std::string_view id : ids)
    for (TCompanySettingKey& key : keys)
      if (key.Identifier == id) key.ByOperator = true;
}

void SetComputedDefault(std::vector<TCompanySettingKey>& keys, std::string_view id, TComputedDefault computed) {
  for (TCompanySettingKey& key : keys)
    if (key.Identifier == id) key.Computed = computed;
}

}  // namespace settings_detail

std::string_view MajorOperationName(TCompMajorOperation op) {
  static constexpr std::string_view kNames[] = {
      "accounting-rebuild", "stock-rebuild", "fixed-assets-rebuild", "branch-import/export", "renumbering",
      "Back-Office-import", "opening-stock", "physical-inventory", "govBudget-rebuild", "none"};
  return kNames[op];
}

int EnumPositionOfCode(std::string_view codes, std::string_view stored) {
  if (stored.size() != 1) return 0;
  const size_t at = codes.find(stored[0]);
  return at == std::string_view::npos ? 0 : static_cast<int>(at);
}

std::string CodeOfEnumPosition(std::string_view codes, int position) {
  if (position < 0 || static_cast<size_t>(position) >= codes.size())
    throw TpExceptionProgram(Format("Enumerator %d has no code in \"%s\"", {position, std::string(codes)}));
  return std::string(1, codes[position]);
}

std::vector<std::string> SplitSettingFields(std::string_view value) { return StrCutIntoArray(value, ";"); }

std::string DescribeQuantityFormula(std::string_view formula) {
  std::string text;
  for (const QuantityName& q : kQuantities) {
    const size_t at = formula.find(q.code);
    if (at == std::string_view::npos || at == 0) continue;
    const char before = formula[at - 1];
    if (before == '+' || before == '-') {
      text += before == '+' ? " + " : " - ";
      text += q.name;
    }
  }
  return text;
}

const std::vector<TCompanySettingKey>& CompanySettingKeys() {
  static std::vector<TCompanySettingKey> keys = {
      {kMajorOperationKey, TSettingKind::String, "N;NONE", "major opeation info"},
      {kStockGroupNamesKey, TSettingKind::String, "", "The names of groups"},
      {kFreeTextGroupKey, TSettingKind::String, "F;F;F;F;F", "free text group"},
      {kAutoCopyKey, TSettingKind::String, "F;\";F;F;F;F", "generic xactions' autocopy info"},
      {kLoadFromFileKey, TSettingKind::String, "1;2;3;4;F;F;5;6", "stock, load from file settings"},
      {kUserDefQtyKey, TSettingKind::String, "", "User defined stock quantity"},
      {kOpeningDateKey, TSettingKind::Date, "", "KELM current Opening Date of company"},
      {kSealDateKey, TSettingKind::Date, "", "KELM current seal Date of company"},
      {kOldSealDateKey, TSettingKind::Date, "", "KELM current seal Date of company"},
      {kFiscalMonthKey, TSettingKind::Integer, "1", "month for fiscal year start"},
      {kSubjectToVatKey, TSettingKind::Boolean, "T", "company is subject to VAT"},
  };
  static const bool completed = [] {
    settings_detail::AppendLabelSettingKeys(keys);
    settings_detail::AppendEntrySettingKeys(keys);
    return true;
  }();
  (void)completed;
  return keys;
}

TpCompanySettings::TpCompanySettings(const CompanyContext& company, TpTableOwner* owner)
    : company_(company), owner_(owner) {}

TCompanySettingsInstallation TpCompanySettings::Installation() const {
  return installation_ ? installation_() : TCompanySettingsInstallation{};
}

std::string TpCompanySettings::ReadSetting(std::string_view identifier) const {
  const TCompanySettingKey& key = KeyOf(identifier);
  if (key.Computed != nullptr) {
    // Computed only when nothing is stored: it may read other settings.
    std::string stored = MakeKey(key, company_, owner_, "")->GetString();
    return stored.empty() ? key.Computed(*this) : stored;
  }
  std::string defaultValue(key.Default);
  // The newer seal key keeps the first usable day of the older one.
  if (key.Identifier == kSealDateKey) {
    TpRegistryKeyDate oldKey(owner_, kOldSealDateKey, false, rkcSpecifiedCompany, 0,
                             KeyOf(kOldSealDateKey).Description, "");
    oldKey.SetCompany(company_);
    const TpDate old = oldKey.GetDate();
    defaultValue = DateKeyText(old > 0 ? old - 1 : SystemMinDate());
  }
  auto made = MakeKey(key, company_, owner_, defaultValue);
  if (key.Kind == TSettingKind::Memo) {
    // A long text keeps no default of its own: an empty one reads as the default.
    std::string text = static_cast<TpRegistryKeyMemo&>(*made).GetMemoText();
    return text.empty() ? defaultValue : text;
  }
  return made->GetString();
}

void TpCompanySettings::WriteSetting(std::string_view identifier, std::string_view value) const {
  const TCompanySettingKey& key = KeyOf(identifier);
  if (key.Secret)
    throw TpExceptionProgram(Format("Company setting %s is kept sealed", {std::string(key.Identifier)}));
  auto made = MakeKey(key, company_, owner_, key.Default);
  if (key.Kind == TSettingKind::Memo) {
    static_cast<TpRegistryKeyMemo&>(*made).SetMemoText(value);
  } else if (utf8::Length(value) > kMaxSettingLength) {
    return;  // too long for a setting: ignored, the previous value stays
  } else {
    made->SetString(value);
  }
}

TCompMajorOperationInfo TpCompanySettings::GetMajorOperationInfo() const {
  const auto fields = SplitSettingFields(ReadSetting(kMajorOperationKey));
  TCompMajorOperationInfo info;
  if (!fields.empty() && fields[0].size() == 1) {
    const size_t at = kCompMajorOperationCodes.find(fields[0][0]);
    if (at != std::string_view::npos) info.MajorOperation = static_cast<TCompMajorOperation>(at);
  }
  if (fields.size() > 1) info.OperCode = fields[1];
  return info;
}

void TpCompanySettings::SetMajorOperationInfo(const TCompMajorOperationInfo& info) const {
  std::string value(1, kCompMajorOperationCodes[info.MajorOperation]);
  value += ';';
  value += info.OperCode;
  WriteSetting(kMajorOperationKey, value);
}

void TpCompanySettings::SetMajorOperationInfo(TCompMajorOperation op) const {
  TableSystem* system = TableSystem::Current();
  TCompMajorOperationInfo info;
  info.MajorOperation = op;
  if (system != nullptr) info.OperCode = system->Services().CurrentOperatorCode();
  SetMajorOperationInfo(info);
}

TGroupRecord TpCompanySettings::GetStockGroups() const {
  TGroupRecord groups;
  groups.AllGroups.NickName = ReadSetting(kStockGroupNamesKey);
  groups.AllGroups.FreeText = ReadSetting(kFreeTextGroupKey);
  const auto names = SplitSettingFields(groups.AllGroups.NickName);
  const auto flags = SplitSettingFields(groups.AllGroups.FreeText);
  TGroupDefRecord* each[] = {&groups.Group1, &groups.Group2, &groups.Group3, &groups.Group4, &groups.Group5};
  for (size_t i = 0; i < 5 && i < names.size(); ++i) {
    each[i]->NickName = names[i];
    if (i < flags.size()) each[i]->FreeText = flags[i];
  }
  return groups;
}

void TpCompanySettings::StoreNickNameGroupsInRegistry(std::string_view names) const {
  WriteSetting(kStockGroupNamesKey, names);
}

void TpCompanySettings::StoreFreeTextGroupsInRegistry(std::string_view flags) const {
  WriteSetting(kFreeTextGroupKey, flags);
}

int TpCompanySettings::GetGroupNumber(std::string_view groupName) const {
  const auto names = SplitSettingFields(ReadSetting(kStockGroupNamesKey));
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == groupName) return static_cast<int>(i) + 1;
  return -1;
}

TAutoCopyInfo TpCompanySettings::GetAutoCopyInfo() const {
  const auto f = SplitSettingFields(ReadSetting(kAutoCopyKey));
  auto flag = [&](size_t i) { return i < f.size() && f[i] == "T"; };
  TAutoCopyInfo info;
  info.HasAutoCopy = flag(0);
  if (f.size() > 1) info.TargetCompany = f[1];
  info.SalesPriceAsPerTrgt = flag(2);
  info.PchPriceAsperTrgt = flag(3);
  info.SalesmanCommAsPerTrgt = flag(4);
  info.CopySalesmanToTrgt = flag(5);
  return info;
}

TStockLoadFromFileSettings TpCompanySettings::GetStockLoadFromFileSettings() const {
  const auto f = SplitSettingFields(ReadSetting(kLoadFromFileKey));
  TStockLoadFromFileSettings s;
  if (f.size() != 8) return {};
  int* ints[] = {&s.ItemCodePosition, &s.ItemSubRef1Position, &s.ItemSubRef2Position, &s.ItemQtyPosition,
                 &s.ItemPricePosition, &s.LineDiscountPosition};
  const size_t intFields[] = {0, 1, 2, 3, 6, 7};
  for (size_t i = 0; i < 6; ++i)
    if (!ParseInt(f[intFields[i]], *ints[i])) return {};
  s.ItemHasDefinedPrice = f[4] == "T";
  s.IsUnitPrice = f[5] == "T";
  return s;
}

void TpCompanySettings::StoreStockLoadFromFileSettings(const TStockLoadFromFileSettings& s) const {
  WriteSetting(kLoadFromFileKey,
               std::to_string(s.ItemCodePosition) + ';' + std::to_string(s.ItemSubRef1Position) + ';' +
                   std::to_string(s.ItemSubRef2Position) + ';' + std::to_string(s.ItemQtyPosition) + ';' +
                   Flag(s.ItemHasDefinedPrice) + ';' + Flag(s.IsUnitPrice) + ';' +
                   std::to_string(s.ItemPricePosition) + ';' + std::to_string(s.LineDiscountPosition));
}

TUserDefQtyRec TpCompanySettings::GetUserDefQuantities() const {
  const auto f = SplitSettingFields(ReadSetting(kUserDefQtyKey));
  TUserDefQtyRec rec;
  if (!f.empty()) rec.Formula = f[0];
  if (f.size() > 1) rec.Description = f[1];
  rec.FormulaDescriptive = DescribeQuantityFormula(rec.Formula);
  return rec;
}

void TpCompanySettings::StoreUserDefStkQuantityInRegistry(std::string_view formula, std::string_view name) const {
  WriteSetting(kUserDefQtyKey, std::string(formula) + ';' + std::string(name));
}

void TpCompanySettings::StoreOpenSealDate(TpOpenSealDate& record, TpDate date) {
  record.IsObtained = true;
  if (date > SystemMinDate()) {
    record.IsDefined = true;
    record.LockedUntil = date;
    record.UsableFrom = date + 1;
  } else {
    record.IsDefined = false;
    record.LockedUntil = 0;
    record.UsableFrom = SystemMinDate();
  }
}

TpOpenSealDate TpCompanySettings::GetOpeningDate() {
  if (!opening_.IsObtained) {
    TpRegistryKeyDate key(owner_, kOpeningDateKey, false, rkcSpecifiedCompany, 0,
                          KeyOf(kOpeningDateKey).Description, "");
    key.SetCompany(company_);
    TpDate date = 0;
    if (!key.ReadDate(date)) {
      // Searched once: the derived date is stored.
      date = openingFromJournal_ ? openingFromJournal_(company_) : SystemMinDate();
      if (date <= 0) date = SystemMinDate();
      SetOpeningDate(date);
      return opening_;
    }
    StoreOpenSealDate(opening_, date);
  }
  return opening_;
}

void TpCompanySettings::SetOpeningDate(TpDate date) {
  WriteSetting(kOpeningDateKey, DateKeyText(date));
  StoreOpenSealDate(opening_, date);
  if (date > GetSealDate().UsableFrom) SetSealDate(date);
}

TpOpenSealDate TpCompanySettings::GetSealDate() {
  if (!seal_.IsObtained) {
    const std::string text = ReadSetting(kSealDateKey);
    TpRegistryKeyDate key(owner_, kSealDateKey, false, rkcSpecifiedCompany, 0, KeyOf(kSealDateKey).Description,
                          text);
    key.SetCompany(company_);
    StoreOpenSealDate(seal_, key.GetDate());
  }
  return seal_;
}

void TpCompanySettings::SetSealDate(TpDate date) {
  WriteSetting(kSealDateKey, DateKeyText(date));
  StoreOpenSealDate(seal_, date);
}

bool TpCompanySettings::DatePastOpeningSeal(TpDate date, TpDate& referenceDate, std::string& referenceName) {
  bool past = true;
  const TpOpenSealDate opening = GetOpeningDate();
  if (opening.IsDefined && opening.LockedUntil >= date) {
    past = false;
    referenceDate = opening.LockedUntil;
    referenceName = XFormat("opening");
  }
  const TpOpenSealDate seal = GetSealDate();
  if (seal.IsDefined && seal.LockedUntil >= date) {
    past = false;
    referenceDate = seal.LockedUntil;
    referenceName = XFormat("seal");
  }
  return past;
}

int TpCompanySettings::GetFiscalYearMonthStart() const {
  int month = 0;
  ParseInt(ReadSetting(kFiscalMonthKey), month);
  return month;
}

void TpCompanySettings::StoreFiscalYearMonthStart(int month) const {
  WriteSetting(kFiscalMonthKey, std::to_string(month));
}

std::string TpCompanySettings::FiscalYearOfDate(TpDate date) const {
  const TpDateRec r = Date2DateRec(date);
  int year = r.Year;
  if (r.nMonth < GetFiscalYearMonthStart()) --year;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d", year);
  return buf;
}

bool TpCompanySettings::GetSubjectToVAT(bool vatApplicable) const {
  TpRegistryKeyBoolean key(owner_, kSubjectToVatKey, false, rkcSpecifiedCompany, 0,
                           KeyOf(kSubjectToVatKey).Description, KeyOf(kSubjectToVatKey).Default);
  key.SetCompany(company_);
  const bool stored = key.GetBoolean();
  if (vatApplicable) return stored;
  if (stored) key.SetBoolean(false);
  return false;
}

void TpCompanySettings::StoreSubjectToVAT(bool value) const {
  TpRegistryKeyBoolean key(owner_, kSubjectToVatKey, false, rkcSpecifiedCompany, 0,
                           KeyOf(kSubjectToVatKey).Description, KeyOf(kSubjectToVatKey).Default);
  key.SetCompany(company_);
  key.SetBoolean(value);
}

}  // namespace kelm
