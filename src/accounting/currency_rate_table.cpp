#include "accounting/currency_rate_table.h"

#include <algorithm>

#include "accounting/currency_info_cache.h"
#include "accounting/currency_interaction.h"
#include "accounting/currency_setting.h"
#include "accounting/currency_table.h"
#include "data/engine/db_value.h"
#include "foundation/amount_text.h"
#include "foundation/civil_calendar.h"
#include "foundation/date_text.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"

namespace kelm {
namespace {

// The rates of the currency table and the directions of its currencies, for
// the lookup rules of rate_in_force.h.
class RateTableHistory final : public RateHistory {
 public:
  explicit RateTableHistory(TTblCurRate& rates) : rates_(rates) {}
  std::optional<TStoredRate> StoredRateInForce(std::string_view currency, TpDate wanted) override {
    return rates_.StoredRateInForce(currency, wanted);
  }
  TRateDirection DirectionOf(std::string_view currency) override {
    return GetCachedCurrencyInfo(rates_, currency).Direction;
  }

 private:
  TTblCurRate& rates_;
};

// A rate differs from the one before it by more than the ratio either way.
bool DiffersByMoreThan(TAmount rate, TAmount previous, int64_t ratioPercent) {
  if (rate.raw() <= 0 || previous.raw() <= 0) return false;
  const Int128 a = static_cast<Int128>(rate.raw()) * 100;
  const Int128 b = static_cast<Int128>(previous.raw()) * 100;
  return a > static_cast<Int128>(previous.raw()) * ratioPercent || b > static_cast<Int128>(rate.raw()) * ratioPercent;
}

}  // namespace

TTblCurRate::~TTblCurRate() { PostOrCancelPending(); }

void TTblCurRate::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "CurRate";
  props.Description = "currencies exchange-rates";
  props.PrimaryIndexFields = 2;
  props.MainCodeSize = TTblCurrency::kCodeWidth;
  props.ObjNameSingular = "Rate";
  props.ObjNamePlural = "Rates";
  props.Persistence = TblPrsPermanent;
  props.DefaultBrowsingForm = "TSelectorCurrency";
}

void TTblCurRate::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CURRENCY:
      DefFldStrRelated("CURRENCY", TTblCurrency::StaticClass(), {}, {}, rfDeleteRecord);
      break;
    case CURDATE:
      DefFldDate("CURDATE", false, 0, 0);
      break;
    case RATE:
      // No upper cap: a rate of ten thousand or more is a real rate.
      DefFldAmount("RATE", 4, true, TAmount{}, false, TAmount{});
      break;
    default:
      break;
  }
}

void TTblCurRate::DoBeforePost() {
  inherited::DoBeforePost();
  const std::string currency = FldRdString(CURRENCY);
  auto currencies = Create<TTblCurrency>(*this);
  if (!currencies->FindCurrency(currency))
    throw TpExceptionRuntime(XFormat("currency [%s] not found", {currency}));
  if (FldRdAmount(RATE).raw() <= 0)
    throw TpExceptionRuntime(XFormat("the rate of %s must be above zero", {currency}));
}

TTblCurRate& TTblCurRate::Walk() {
  if (!walk_) walk_ = Create<TTblCurRate>(*this);
  return *walk_;
}

TpDate TTblCurRate::YearsAgo(int n) {
  const civil::CivilDate today = civil::CivilFromSerial(GetWorkingDate());
  const int year = std::max(civil::kFirstYear, today.year - n);
  return civil::SerialFromCivil(year, today.month, std::min(today.day, civil::DaysInMonth(year, today.month)));
}

std::optional<TStoredRate> TTblCurRate::StoredRateInForce(std::string_view currency, TpDate wanted) {
  TTblCurRate& walk = Walk();
  walk.SetOrderPrimaryKey(currency);
  if (!walk.HasRecords(true)) return std::nullopt;
  if (wanted == 0) {
    walk.Last();
  } else if (walk.SeekNearest({TpKey::Date(wanted)}) && walk.FldRdDate(CURDATE) > wanted) {
    // The first rate after the date: the one before it is in force; when
    // there is none, the earliest rate stands.
    walk.Prior();
    if (walk.FldRdDate(CURDATE) > wanted) walk.First();
  }
  return TStoredRate{walk.FldRdDate(CURDATE), walk.FldRdAmount(RATE)};
}

TAmount TTblCurRate::InternalCalcRate(std::string_view currency, TAmount& displayRate, TpDate wanted,
                                      TpDate& foundDate) {
  const CurrencySetting& setting = InstalledCurrencySetting();
  TRateLookupContext context;
  context.baseCurrency = setting.BaseCurrency();
  context.workingDate = GetWorkingDate();
  context.inCertification = setting.InCertification();
  context.askRate = [this](std::string_view code) {
    CurrencyInteraction& interaction = InstalledCurrencyInteraction();
    if (!warningOnMissingRateIssued_) {
      warningOnMissingRateIssued_ = true;
      interaction.Warning(XFormat(
          "CalcRate: currency %s has no rates defined yet, you should input rate at once before resuming work",
          {code}));
    }
    interaction.InputRate(code);
  };
  RateTableHistory history(*this);
  const TRateInForce found = LookUpRateInForce(history, context, currency, wanted);
  displayRate = found.display;
  foundDate = found.date;
  return found.internal;
}

void TTblCurRate::RecalcMinMax(std::string_view currency, TAmount& minimum, TAmount& maximum) {
  minimum = maximum = TAmount{};
  TTblCurRate& walk = Walk();
  walk.SetOrderPrimaryKey(currency);
  if (!walk.HasRecords(true)) return;
  walk.Last();
  const TpDate latest = walk.FldRdDate(CURDATE);
  // The smallest window of 12 × n months that holds the latest rate.
  int n = 1;
  while (latest < YearsAgo(n) && YearsAgo(n) > YearsAgo(n + 1)) ++n;
  const TpDate from = YearsAgo(n);
  minimum = maximum = walk.FldRdAmount(RATE);
  for (walk.Prior(); !walk.Bof() && walk.FldRdDate(CURDATE) >= from; walk.Prior()) {
    const TAmount rate = walk.FldRdAmount(RATE);
    minimum = std::min(minimum, rate);
    maximum = std::max(maximum, rate);
  }
}

bool TTblCurRate::CurrencyHasRates(std::string_view currency) {
  TTblCurRate& walk = Walk();
  walk.SetOrderPrimaryKey(currency);
  return walk.HasRecords(true);
}

void TTblCurRate::BeforeCertifyTable() {
  inherited::BeforeCertifyTable();
  previousCurrency_.clear();
  if (System().Services().CertifySwitches().ExtraStrong)
    CertifyError("extra-strong:  will recalc min-max rates over last 12 months", csInfo);
}

bool TTblCurRate::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  const std::string currency = FldRdString(CURRENCY);
  if (currency == "CSD") {
    DeleteWithoutLog();
    return false;
  }
  if (currency == "USD") {
    CertifyError("%s currency cannot have rates, rate deleted", {"USD"}, csCorrected);
    DeleteWithoutLog();
    return false;
  }
  const TpDate date = FldRdDate(CURDATE);
  const TAmount rate = FldRdAmount(RATE);
  if (currency == previousCurrency_) {
    const TpDate gap = date - previousDate_;
    const bool reportWarnings = System().Services().CertifySwitches().ReportWarnings;
    if (gap < 180 && reportWarnings && DiffersByMoreThan(rate, previousRate_, 125))
      CertifyError("%s difference of more than %d%% with preceding rate %s, dated %s",
                   {StrAmount(4, rate), 25, StrAmount(4, previousRate_), Date2Short(previousDate_)}, csWarning);
    else if (gap >= 180 && gap < 1825 && DiffersByMoreThan(rate, previousRate_, 250))
      CertifyError("%s difference of more than %d%% with preceding rate %s, dated %s",
                   {StrAmount(4, rate), 150, StrAmount(4, previousRate_), Date2Short(previousDate_)}, csError);
  }
  previousCurrency_ = currency;
  previousDate_ = date;
  previousRate_ = rate;
  // A recent rate widens the bounds of its currency.
  if (date >= YearsAgo(1)) {
    auto currencies = Create<TTblCurrency>(*this);
    if (currencies->FindCurrency(currency)) {
      const TAmount high = currencies->FldRdAmount(TTblCurrency::MAX12);
      const TAmount low = currencies->FldRdAmount(TTblCurrency::MIN12);
      if (rate > high) {
        if (high.raw() == 0) currencies->FldWrAmount(TTblCurrency::MIN12, rate);
        currencies->FldWrAmount(TTblCurrency::MAX12, rate);
      } else if (rate < low) {
        currencies->FldWrAmount(TTblCurrency::MIN12, rate);
      }
      currencies->Post();
    }
  }
  return true;
}

}  // namespace kelm
