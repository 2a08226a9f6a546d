#include "accounting/currency_table.h"

#include <atomic>

#include "accounting/currency_account_usage.h"
#include "accounting/currency_conversion.h"
#include "accounting/currency_interaction.h"
#include "accounting/currency_rate_table.h"
#include "accounting/currency_rules.h"
#include "accounting/currency_setting.h"
#include "accounting/rate_arithmetic.h"
#include "accounting/rate_bounds.h"
#include "accounting/table_currency_rates.h"
#include "app/core/kelm_user_options.h"
#include "data/company_context.h"
#include "data/registry_keys.h"
#include "data/table_register.h"
#include "foundation/amount_text.h"
#include "foundation/application_services.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"

namespace kelm {
namespace {

std::atomic<int64_t> gChangeCount{0};

// The company's key "DEFAULT.CURRENCY" (the base currency by default).
std::unique_ptr<TpRegistryKeyString> DefaultCurrencyKey(const CompanyContext& company) {
  auto key = std::make_unique<TpRegistryKeyString>(nullptr, "DEFAULT.CURRENCY", false, rkcSpecifiedCompany, 0,
                                                   "KELM default currency",
                                                   InstalledCurrencySetting().BaseCurrency());
  key->SetCompany(company);
  return key;
}

}  // namespace

int64_t TTblCurrency::ChangeCount() { return gChangeCount.load(); }

TTblCurrency::~TTblCurrency() { PostOrCancelPending(); }

void TTblCurrency::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "Currency";
  props.Description = "currencies definitions";
  props.ObjNameSingular = "currency";
  props.ObjNamePlural = "currencies";
  props.MainCodeSize = kCodeWidth;
  props.Persistence = TblPrsPermanent;
  props.DefaultBrowsingForm = "TSelectorCurrency";
}

void TTblCurrency::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CODE:
      DefFldString("CODE", kCodeWidth);
      break;
    case NAME:
      DefFldString("NAME", 50, TFieldRoles{frMainDescription});
      break;
    case ARNAME:
      DefFldString("ARNAME", 50);
      break;
    case FRNAME:
      DefFldString("FRNAME", 50);
      break;
    case DECIMALS:
      DefFldInt16("DECIMALS", 0, 3, {}, [](TpCustomTable& table, int no, TpFieldValueScope) {
        table.FldWrInteger(no, 2);
      });
      break;
    case INTLCODE:
      DefFldString("INTLCODE", kCodeWidth);
      break;
    case CUR2USD:
      // USD alone has no rates; every other currency has.
      DefFldOptionTag("CUR2USD", RateDirectionCodes,
                      {"xxx <CUR> = 1.0000 USD", "xxx USD = 1.0000 <CUR>", "< no rate applies >"}, {}, {},
                      [](TpCustomTable& table, std::vector<bool>& enabled) {
                        const bool usd = table.FldRdString(CODE) == "USD";
                        enabled.assign({!usd, !usd, usd});
                      });
      break;
    case MIN12:
      DefFldAmount("MIN12", 4, true, TAmount{}, false, TAmount{});
      break;
    case MAX12:
      DefFldAmount("MAX12", 4, true, TAmount{}, false, TAmount{});
      break;
    case CHNGNBR:
      DefFldInt16("CHNGNBR");
      break;
    case CHNGVAL:
      DefFldString("CHNGVAL", 90);
      break;
    case RATEMARGIN:
      DefFldAmount("RATEMARGIN", 2, true, TAmount{}, true, TAmount::FromUnits(100), {},
                   [](TpCustomTable& table, int no, TpFieldValueScope scope) {
                     if (scope == fvsAppendRegular || scope == fvsRestructFieldAdd)
                       table.FldWrAmount(no, TAmount::FromUnits(1));
                   });
      break;
    default:
      break;
  }
}

void TTblCurrency::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("INTLCODE", "INTLCODE");
}

void TTblCurrency::NewTableInitialValues() { CheckCurrenciesExist(); }

void TTblCurrency::SessionInitAfterLogin(TpTableRegister& reg, bool) const {
  static_cast<TTblCurrency&>(reg.GetPublicTable()).CheckCurrenciesExist();
}

void TTblCurrency::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  SetRateDir(rdCURperUSD);
  FldWrAmount(MAX12, TAmount{});
}

void TTblCurrency::DoBeforePost() {
  inherited::DoBeforePost();
  if (FldRdString(CODE).empty()) throw TpExceptionRuntime(XFormat("a currency needs a code"));
  ++gChangeCount;
}

void TTblCurrency::DoAfterDelete() {
  inherited::DoAfterDelete();
  ++gChangeCount;
}

TTblCurRate& TTblCurrency::Rates() {
  if (!rates_) rates_ = Create<TTblCurRate>(*this);
  return *rates_;
}

TTblCurrency& TTblCurrency::Private() {
  if (!private_) private_ = Create<TTblCurrency>(*this);
  return *private_;
}

TRateDirection TTblCurrency::GetRateDir() { return static_cast<TRateDirection>(FldRdOptionTag(CUR2USD)); }

void TTblCurrency::SetRateDir(TRateDirection direction) { FldWrOptionTag(CUR2USD, direction); }

bool TTblCurrency::FindCurrency(std::string_view code) {
  if (code.empty()) return false;
  SetOrderPrimary();
  return SeekExact({code});
}

void TTblCurrency::SetOrderByInternationalCode() { SetOrderIndex("INTLCODE"); }

void TTblCurrency::SetOrderByInternationalCode(std::string_view code) { SetOrderIndexKey("INTLCODE", code); }

bool TTblCurrency::CurrencyToKELMCode(std::string& code) {
  if (code.empty()) return false;
  TTblCurrency& walk = Private();
  if (walk.FindCurrency(code)) return true;
  walk.SetOrderIndex("INTLCODE");
  if (!walk.SeekExact({code})) return false;
  code = walk.FldRdString(CODE);
  return true;
}

std::string TTblCurrency::CurrDescriptionTafqit(std::string_view code) {
  TTblCurrency& walk = Private();
  if (!walk.FindCurrency(code)) return XFormat("currency %s not found", {code});
  switch (AppServices().InterfaceLanguage()) {
    case InterfaceLanguageArabic: return walk.FldRdString(ARNAME);
    case InterfaceLanguageFrench: return walk.FldRdString(FRNAME);
    default: return walk.FldRdString(NAME);
  }
}

bool TTblCurrency::GivenCodeAlreadyExistsAsInternationalCode(std::string_view code, std::string& owner) {
  TTblCurrency& walk = Private();
  walk.SetOrderIndex("INTLCODE");
  if (code.empty() || !walk.SeekExact({code})) return false;
  owner = walk.FldRdString(CODE);
  return true;
}

// ---- Currencies that must exist ------------------------------------------------

void TTblCurrency::CheckCurrenciesExist() {
  const CurrencySetting& setting = InstalledCurrencySetting();
  const std::string wanted[] = {"USD", "EUR", setting.BaseCurrency(), setting.LocalCurrency()};
  for (const std::string& code : wanted)
    if (!code.empty() && !Private().FindCurrency(code)) AppendMissingCurrency(code);
}

void TTblCurrency::AppendMissingCurrency(std::string_view code) {
  TTblCurrency& table = Private();
  table.Insert();
  table.FldWrString(CODE, code);
  table.FldWrString(INTLCODE, code);
  table.FldWrString(NAME, GetCurrencyDefaultName(code));
  // The only direction a code allows (X for USD, R for EUR), else its default.
  table.SetRateDir(code == "KWD" ? rdUSDperCUR : ValidRateDirection(code).defaultDirection);
  if (code == "KWD") table.FldWrInteger(DECIMALS, 3);
  table.Post();
  for (const TBuiltInRate& first : BuiltInFirstRates()) {
    if (first.currency != code) continue;
    TTblCurRate& rates = Rates();
    rates.Insert();
    rates.FldWrString(TTblCurRate::CURRENCY, code);
    rates.FldWrDate(TTblCurRate::CURDATE, first.date);
    rates.FldWrAmount(TTblCurRate::RATE, first.rate);
    rates.Post();
  }
  if (GetCertifyStage() != csNotCertified) {
    if (code == "USD")
      CertifyError("currency [%s] not found, auto-created", {code}, csCorrected);
    else
      CertifyError("currency [%s] not found, auto-created, please input its rates", {code}, csCorrected);
  }
}

// ---- Bounds and margins ----------------------------------------------------------

void TTblCurrency::RecalcMinMax() {
  TAmount minimum, maximum;
  Rates().RecalcMinMax(FldRdString(CODE), minimum, maximum);
  FldWrAmount(MIN12, minimum);
  FldWrAmount(MAX12, maximum);
  Post();
}

bool TTblCurrency::HasMinMax() { return FldRdAmount(MAX12).raw() != 0; }

bool TTblCurrency::HasRecentRates(std::string_view code) {
  TTblCurrency& walk = Private();
  return walk.FindCurrency(code) && walk.GetRateDir() != rdNoRate && walk.HasMinMax();
}

bool TTblCurrency::RateInBounds(TAmount rate, TAmount minimum, TAmount maximum) {
  const std::string base = InstalledCurrencySetting().BaseCurrency();
  std::optional<TBaseRateScale> scale;
  if (FldRdString(CODE) != base && base != "USD") {
    TTblCurrency& walk = Private();
    scale = walk.FindCurrency(base) ? TBaseRateScale{walk.FldRdAmount(MIN12), walk.FldRdAmount(MAX12)}
                                    : TBaseRateScale{};
  }
  return kelm::RateInBounds(rate, minimum, maximum, scale);
}

bool TTblCurrency::RateInBounds(TAmount rate) {
  if (!HasMinMax()) return false;
  return RateInBounds(rate, FldRdAmount(MIN12), FldRdAmount(MAX12));
}

bool TTblCurrency::RateInBounds(std::string_view currency, TAmount rate) {
  if (!FindCurrency(currency)) return false;
  return RateInBounds(rate);
}

bool TTblCurrency::RateInBounds(std::string_view currency, TAmount amountCUR, TAmount amountUSD,
                                TAmount defaultRate) {
  if (!FindCurrency(currency)) return false;
  if (currency == InstalledCurrencySetting().BaseCurrency()) return amountCUR == amountUSD;
  const TAmount implied = ImpliedDisplayRate(GetRateDir(), amountCUR, amountUSD);
  if (HasMinMax()) return RateInBounds(implied, FldRdAmount(MIN12), FldRdAmount(MAX12));
  return RateInBounds(implied, defaultRate, defaultRate);
}

bool TTblCurrency::RateInMargin(std::string_view currency, TAmount amountCUR, TAmount amountUSD,
                                TpDate documentDate) {
  if (!FindCurrency(currency)) return false;
  const TAmount margin = FldRdAmount(RATEMARGIN);
  // Both sides in the terms of the internal rate, whatever the direction.
  const TAmount implied = RateDivide(amountCUR, amountUSD);
  TableCurrencyRates rates(*this);
  const TAmount inForce = CalcRate(rates, currency, documentDate);
  return RateWithinMargin(implied, inForce, margin);
}

TRateVerdict TTblCurrency::WarnIfRateOutsideBounds(std::string_view currency, TAmount amountCUR,
                                                   TAmount amountUSD) {
  const std::string base = InstalledCurrencySetting().BaseCurrency();
  if (base != "USD" || (amountCUR.raw() == 0 && amountUSD.raw() == 0) || currency.empty()) return {};
  if (RateInBounds(currency, amountCUR, amountUSD, TAmount{})) return {};
  const std::string question =
      XFormat("the counter-value %s %s for amount %s %s is outside rates bound, continue anyway",
              {base, StrAmount(2, amountUSD), currency, StrAmount(2, amountCUR)});
  const bool goOn = InstalledCurrencyInteraction().AskYesNo(question, XFormat("counter-value problem"));
  return TRateVerdict{goOn, goOn ? std::string() : question};
}

TRateVerdict TTblCurrency::StopIfRateOutsideBounds(std::string_view currency, TAmount amountCUR, TAmount amountUSD,
                                                   TpDate documentDate) {
  const std::string base = InstalledCurrencySetting().BaseCurrency();
  if (base != "USD" || (amountCUR.raw() == 0 && amountUSD.raw() == 0) || currency.empty()) return {};
  if (RateInMargin(currency, amountCUR, amountUSD, documentDate)) return {};
  return TRateVerdict{false, XFormat("the counter-value %s for amount %s is outside the rate margins",
                                     {StrAmount(2, amountUSD), StrAmount(2, amountCUR)})};
}

// ---- Default currency of a company ------------------------------------------------

std::string TTblCurrency::DefaultCurrency(const CompanyContext& company) {
  auto key = DefaultCurrencyKey(company);
  const std::string stored = key->GetString();
  auto table = Create<TTblCurrency>(*TableSystem::Current());
  if (table->FindCurrency(stored)) return stored;
  const std::string base = InstalledCurrencySetting().BaseCurrency();
  key->SetString(base);
  return base;
}

void TTblCurrency::SetDefaultCurrency(const CompanyContext& company, std::string_view code) {
  DefaultCurrencyKey(company)->SetString(code);
}

// ---- Deletion and change of code ------------------------------------------------------

bool TTblCurrency::MayDeleteCurrentRecord(std::string& reason) {
  const std::string code = FldRdString(CODE);
  const CurrencySetting& setting = InstalledCurrencySetting();
  if (code == setting.BaseCurrency()) {
    reason = XFormat("this is the base currency");
    return false;
  }
  if (code == setting.LocalCurrency()) {
    reason = XFormat("this is the local currency");
    return false;
  }
  if (code == "USD") {
    reason = XFormat("this is USD currency");
    return false;
  }
  const CompanyContext* current = System().CurrentCompany();
  if (current && current->HasOption(HasAccounting)) {
    if (auto account = InstalledCurrencyAccountUsage().AccountRestrictedTo(*current, code)) {
      reason = XFormat("In company <%s>,", {current->Code()}) + " \r" +
               (account->tree == TAccountTree::Auxiliary
                    ? XFormat("[%s] is set as a restriction currency for auxiliary account [%s]",
                              {code, account->accountCode})
                    : XFormat("[%s] is set as a restriction currency for chart account [%s]",
                              {code, account->accountCode}));
      return false;
    }
  }
  for (const CompanyContext* company : System().Companies()) {
    // The stored choice: a check writes nothing back.
    if (DefaultCurrencyKey(*company)->GetString() == code) {
      reason = XFormat("this is the default currency for %s", {company->Code()});
      return false;
    }
  }
  return inherited::MayDeleteCurrentRecord(reason);
}

bool TTblCurrency::AllowChangePrimaryCodeValue(std::string_view newCode, std::string_view oldCode,
                                               std::string& whyNotMessage, bool& autocopyWarningEnabled) {
  if (!inherited::AllowChangePrimaryCodeValue(newCode, oldCode, whyNotMessage, autocopyWarningEnabled)) return false;
  const CurrencySetting& setting = InstalledCurrencySetting();
  if (oldCode == setting.BaseCurrency()) {
    whyNotMessage = XFormat("you cannot change the code of the base currency");
    return false;
  }
  if (oldCode == setting.LocalCurrency()) {
    whyNotMessage = XFormat("you cannot change the code of the local currency");
    return false;
  }
  std::string owner;
  if (GivenCodeAlreadyExistsAsInternationalCode(newCode, owner) && owner != oldCode) {
    whyNotMessage = XFormat("Currency [%s] has this code defined as it's international code", {owner});
    return false;
  }
  return true;
}

// ---- Certification ---------------------------------------------------------------------

void TTblCurrency::BeforeCertifyTable() {
  inherited::BeforeCertifyTable();
  TTblCurrency& walk = Private();
  if (walk.FindCurrency("LL") && walk.FindCurrency("LBP"))
    CertifyError("LL and LBP both in use: keep %s, delete the other",
                 {InstalledCurrencySetting().LocalCurrency() == "LL" ? "LL" : "LBP"}, csError);
  CheckCurrenciesExist();
}

bool TTblCurrency::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  const std::string code = FldRdString(CODE);
  if (code == "CSD") {
    DeleteWithoutLog();
    return false;
  }
  const TValidRateDirections valid = ValidRateDirection(code);
  const TRateDirection direction = GetRateDir();
  const bool allowed = (direction == rdCURperUSD && valid.n) || (direction == rdUSDperCUR && valid.r) ||
                       (direction == rdNoRate && valid.x);
  if (!allowed) {
    SetRateDir(valid.defaultDirection);
    CertifyError(valid.comment, csCorrected);
  }
  if (FldRdString(INTLCODE).empty()) {
    FldWrString(INTLCODE, code);
    CertifyError("had no International code, set same as main-code", csCorrected);
  }
  const bool hasRates = Rates().CurrencyHasRates(code);
  const TAmount low = FldRdAmount(MIN12), high = FldRdAmount(MAX12);
  if (System().Services().CertifySwitches().ExtraStrong) {
    if ((high.raw() == 0 || low.raw() == 0) && code != InstalledCurrencySetting().BaseCurrency() && hasRates)
      CertifyError("had invalid or disordered Min/Max, boundaries reset", csCorrected);
    TAmount minimum, maximum;
    Rates().RecalcMinMax(code, minimum, maximum);
    FldWrAmount(MIN12, minimum);
    FldWrAmount(MAX12, maximum);
  } else if (low > high && high.raw() != 0) {
    FldWrAmount(MIN12, TAmount{});
    FldWrAmount(MAX12, TAmount{});
    CertifyError("had invalid or disordered Min/Max, boundaries reset", csCorrected);
  }
  if (code != "USD" && !hasRates) CertifyError("has no rates defined", csError);
  Post();
  return true;
}

}  // namespace kelm
