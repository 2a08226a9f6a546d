#pragma once
// The exchange rates by date (global table "CurRate"): one rate per currency
// and date, quoted in the currency's direction against USD. The rate in force
// on a date is found by keyed seeks on (currency, date).
#include <optional>
#include <string>
#include <string_view>

#include "accounting/rate_in_force.h"
#include "data/global_table.h"

namespace kelm {

class TTblCurRate : public TpGlobalTable {
  KELM_TABLE_CLASS(TTblCurRate, TpGlobalTable)

 public:
  enum : int { CURRENCY, CURDATE, RATE };

  // The working date moved back 12 × n months.
  TpDate YearsAgo(int n);
  // The stored rate in force at the date (0: the latest), none without rates.
  std::optional<TStoredRate> StoredRateInForce(std::string_view currency, TpDate wanted);
  // The internal rate in force, with the display rate and its date; a
  // currency without rates warns once per instance and asks for a rate.
  TAmount InternalCalcRate(std::string_view currency, TAmount& displayRate, TpDate wanted, TpDate& foundDate);
  // The lowest and highest rates of the last 12 months, or of the smallest
  // multiple of 12 months that holds a rate; 0 and 0 without rates.
  void RecalcMinMax(std::string_view currency, TAmount& minimum, TAmount& maximum);
  bool CurrencyHasRates(std::string_view currency);

  void BeforeCertifyTable() override;
  bool CertifyRecord() override;

  ~TTblCurRate() override;

 protected:
  TTblCurRate() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DoBeforePost() override;

 private:
  // Every lookup works on a private instance: this one keeps its place.
  TTblCurRate& Walk();
  std::unique_ptr<TTblCurRate> walk_;
  bool warningOnMissingRateIssued_ = false;
  std::string previousCurrency_;
  TpDate previousDate_ = 0;
  TAmount previousRate_;
};

}  // namespace kelm
