#pragma once
// The settings of one company kept in its registry table: typed keys bound to
// the company, the settings whose value has several ";"-separated fields, and
// the opening and seal dates (cached until this program changes them).
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/core/company_settings_entry.h"
#include "app/core/company_settings_labels.h"
#include "foundation/date_value.h"
#include "foundation/regional.h"

namespace kelm {

class CompanyContext;
class SecretStore;
class TpCompanySettings;
class TpTableOwner;

// Long operations that mark a company while they run, in the order of their letters.
enum TCompMajorOperation {
  moActRebuild, moStkRebuild, moFxaRebuild, moBrchExpImp, moRenumbering, moBkOffImport,
  moSettingOpeningStock, moPhysicalInventoryTaking, moGovRebuild, moNone
};
inline constexpr std::string_view kCompMajorOperationCodes = "ASFBROPIGN";
std::string_view MajorOperationName(TCompMajorOperation op);

// Other enumerated settings, stored as one character of their code string.
enum TDoWhenMissing { miKeepAsIs, miAutoCreate, miReplace };
inline constexpr std::string_view kDoWhenMissingCodes = "KAR";
enum TPrtPurchaseTotalCV { pptNotPrinted, pptLocalCurr, pptBaseCurr };
inline constexpr std::string_view kPrtPurchaseTotalCVCodes = "NLU";
enum TPrtPreDefinedColumns {
  ppcNone, ppcUsualSupplier, ppcDepartmentCode, ppcUnitWeight, ppcUnitVolume, ppcTotWeight, ppcAltUsualSupplier,
  ppcAltAuxiliary, ppcPackaging, ppcgroup1, ppcgroup2, ppcgroup3, ppcgroup4, ppcgroup5
};
inline constexpr std::string_view kPrtPreDefinedColumnsCodes = "ABCDEKLMNFGHIJ";

// The position of a stored character in its code string; 0 (the first
// enumerator) when the character is not there.
int EnumPositionOfCode(std::string_view codes, std::string_view stored);
// The character that stores the enumerator at `position`.
std::string CodeOfEnumPosition(std::string_view codes, int position);

struct TCompMajorOperationInfo {
  TCompMajorOperation MajorOperation = moNone;
  std::string OperCode;
};

struct TGroupDefRecord {
  std::string NickName, FreeText;
};
struct TGroupRecord {
  TGroupDefRecord AllGroups, Group1, Group2, Group3, Group4, Group5;
};

struct TAutoCopyInfo {
  bool HasAutoCopy = false;
  std::string TargetCompany;
  bool SalesPriceAsPerTrgt = false, PchPriceAsperTrgt = false, CopySalesmanToTrgt = false,
       SalesmanCommAsPerTrgt = false;
};

struct TStockLoadFromFileSettings {
  int ItemCodePosition = 1, ItemSubRef1Position = 2, ItemSubRef2Position = 3, ItemQtyPosition = 4;
  bool ItemHasDefinedPrice = false, IsUnitPrice = false;
  int ItemPricePosition = 5, LineDiscountPosition = 6;
  bool operator==(const TStockLoadFromFileSettings&) const = default;
};

struct TUserDefQtyRec {
  std::string Formula, WarehouseSelection, Description, FormulaDescriptive;
};

// A locked period: nothing may be entered up to `LockedUntil`.
struct TpOpenSealDate {
  bool IsObtained = false;
  bool IsDefined = false;
  TpDate LockedUntil = 0;
  TpDate UsableFrom = 0;
};

// The fields of a ";"-separated value, empty fields dropped.
std::vector<std::string> SplitSettingFields(std::string_view value);

// The text of a user-defined quantity formula ("+Y-D" gives
// " + physical on hand - delivered not invoiced").
std::string DescribeQuantityFormula(std::string_view formula);

// One kind of key of a setting.
enum class TSettingKind { String, Memo, Boolean, Integer, Char, Date };

// A default that depends on the company's data or on the installation, as text.
using TComputedDefault = std::string (*)(const TpCompanySettings& settings);

struct TCompanySettingKey {
  std::string_view Identifier;  // upper case
  TSettingKind Kind;
  std::string_view Default;
  std::string_view Description;
  bool ByOperator = false;
  TComputedDefault Computed = nullptr;  // when set, it gives the default
  bool Secret = false;                  // stored sealed, never through WriteSetting
};

// What the settings need to know of the installation they belong to.
struct TCompanySettingsInstallation {
  TUserFiscalRegion FiscalRegion = usrRegionAny;
  std::string CurrencyLocal;
  int CompaniesCount = 1;
};
// Asked at each use, so a change of the installation is seen at once.
using TInstallationProvider = std::function<TCompanySettingsInstallation()>;

// A typed setting's store methods take texts as views.
template <typename T>
using TSettingArg = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

// The keys this class reads and writes.
const std::vector<TCompanySettingKey>& CompanySettingKeys();

class TpCompanySettings {
 public:
  // Derives the opening date from the journal when none is stored.
  using TOpeningFromJournal = std::function<TpDate(const CompanyContext&)>;

  // `owner` gives the system of tables (none: the current one at each use).
  explicit TpCompanySettings(const CompanyContext& company, TpTableOwner* owner = nullptr);

  // Plain access to any key of `CompanySettingKeys()` by identifier, as text;
  // the default (computed when the key says so) when nothing is stored. An
  // unknown identifier and a write of a secret key are programming faults.
  std::string ReadSetting(std::string_view identifier) const;
  void WriteSetting(std::string_view identifier, std::string_view value) const;

  // The installation these settings belong to (none given: any region, no
  // local currency, one company).
  void SetInstallation(TInstallationProvider provider) { installation_ = std::move(provider); }
  TCompanySettingsInstallation Installation() const;

  // The plain settings: Get<property>() and the store method of each row of
  // company_settings_labels.h and company_settings_entry.h.
#define KELM_DECLARE_COMPANY_SETTING(Kind, Type, Property, Store, Id, Default, Description) \
  Type Get##Property() const;                                                              \
  void Store(TSettingArg<Type> value) const;
#define KELM_DECLARE_NO_COMPANY_SETTING(Kind, Id, Default, Description)
  KELM_COMPANY_LABEL_SETTINGS(KELM_DECLARE_COMPANY_SETTING, KELM_DECLARE_COMPANY_SETTING,
                              KELM_DECLARE_NO_COMPANY_SETTING)
  KELM_COMPANY_ENTRY_SETTINGS(KELM_DECLARE_COMPANY_SETTING, KELM_DECLARE_COMPANY_SETTING,
                              KELM_DECLARE_NO_COMPANY_SETTING)
#undef KELM_DECLARE_COMPANY_SETTING
#undef KELM_DECLARE_NO_COMPANY_SETTING

  // The certification of the company settings: switches off what this
  // company or installation cannot use ("PRINT VAT 10 PERCENT" outside
  // Lebanon, "AUTO-COPY-AUTOGEN-VCH" without auto-copy). True when it changed
  // anything.
  bool CertifySettings() const;
  // Whether "AUTO-COPY-AUTOGEN-VCH" may be switched on for this company.
  bool AutoCopyAutoGenVchAllowed() const;

  // The SMTP password of report mailing is kept sealed and never handed out
  // in clear but to the mailer. An empty password clears it; a password too
  // long to keep is refused (run-time error).
  void StoreEmailPasswordSettingsInRegistry(std::string_view password, const SecretStore& secrets) const;
  bool EmailPasswordIsSet() const;
  // For the report mailer alone: the password in clear, empty when none is set.
  std::string RecoverEmailPassword(const SecretStore& secrets) const;
  // Rewrites a password stored in the older enciphered form as a sealed one.
  void ResealEmailPassword(const SecretStore& secrets) const;

  TCompMajorOperationInfo GetMajorOperationInfo() const;
  void SetMajorOperationInfo(const TCompMajorOperationInfo& info) const;
  // Marks the operation as run by the operator logged in.
  void SetMajorOperationInfo(TCompMajorOperation op) const;

  TGroupRecord GetStockGroups() const;
  void StoreNickNameGroupsInRegistry(std::string_view names) const;
  void StoreFreeTextGroupsInRegistry(std::string_view flags) const;
  int GetGroupNumber(std::string_view groupName) const;

  TAutoCopyInfo GetAutoCopyInfo() const;

  TStockLoadFromFileSettings GetStockLoadFromFileSettings() const;
  void StoreStockLoadFromFileSettings(const TStockLoadFromFileSettings& settings) const;

  TUserDefQtyRec GetUserDefQuantities() const;
  void StoreUserDefStkQuantityInRegistry(std::string_view formula, std::string_view name) const;

  void SetOpeningFromJournal(TOpeningFromJournal proc) { openingFromJournal_ = std::move(proc); }
  TpOpenSealDate GetOpeningDate();
  void SetOpeningDate(TpDate date);
  TpOpenSealDate GetSealDate();
  void SetSealDate(TpDate date);
  static void StoreOpenSealDate(TpOpenSealDate& record, TpDate date);
  // False when `date` falls in a locked period, with the period's last day
  // and its name ("opening" or "seal"; the seal wins when both lock it).
  bool DatePastOpeningSeal(TpDate date, TpDate& referenceDate, std::string& referenceName);

  int GetFiscalYearMonthStart() const;
  void StoreFiscalYearMonthStart(int month) const;
  // The fiscal year of a date, four digits.
  std::string FiscalYearOfDate(TpDate date) const;

  // `vatApplicable`: whether the installation's fiscal region applies VAT.
  bool GetSubjectToVAT(bool vatApplicable) const;
  void StoreSubjectToVAT(bool value) const;

 private:
  const CompanyContext& company_;
  TpTableOwner* owner_;
  TpOpenSealDate opening_, seal_;
  TOpeningFromJournal openingFromJournal_;
  TInstallationProvider installation_;
};

}  // namespace kelm
