#pragma once
// The currencies of the installation (global table "Currency"): code, names
// in three languages, decimals, the direction in which rates are quoted
// against USD, the bounds of the recent rates and the margin a document's
// counter-value may stray from the rate in force. The currencies every
// amount relies on (USD, EUR, base, local) always exist, and those and any
// company's default currency may not be deleted.
#include <memory>
#include <string>
#include <string_view>

#include "accounting/currency_rate_table.h"
#include "accounting/currency_types.h"
#include "accounting/masters/mobile_export_model.h"
#include "data/global_table.h"

namespace pugi {
class xml_node;
}

namespace kelm {

// The verdict of a counter-value check: go on or not, and the message the
// entry form shows when it stops (empty otherwise).
struct TRateVerdict {
  bool ok = true;
  std::string message;
};

class TTblCurrency : public TpGlobalTable {
  KELM_TABLE_CLASS(TTblCurrency, TpGlobalTable)

 public:
  enum : int { CODE, NAME, ARNAME, FRNAME, DECIMALS, INTLCODE, CUR2USD, MIN12, MAX12, CHNGNBR, CHNGVAL, RATEMARGIN };
  static constexpr int kCodeWidth = 3;

  TRateDirection GetRateDir();
  void SetRateDir(TRateDirection direction);
  // True when the currency exists; the table is then on it.
  bool FindCurrency(std::string_view code);
  // The index "INTLCODE", limited to the code when one is given.
  void SetOrderByInternationalCode();
  void SetOrderByInternationalCode(std::string_view code);

  // An international code is replaced by the currency's own code; false for
  // an empty or unknown code.
  bool CurrencyToKELMCode(std::string& code);
  // The currency's name in the language amounts are written in.
  std::string CurrDescriptionTafqit(std::string_view code);
  // True, with the currency's code, when another currency has this code as
  // its international code.
  bool GivenCodeAlreadyExistsAsInternationalCode(std::string_view code, std::string& owner);

  // USD, EUR, the base and the local currency are created when missing, with
  // their built-in names and first rates.
  void CheckCurrenciesExist();
  // MIN12 and MAX12 of the current currency from its recent rates, posted.
  void RecalcMinMax();
  bool HasMinMax();
  // The currency exists, takes rates and has bounds.
  bool HasRecentRates(std::string_view code);

  // The plausibility of a rate against the current currency's bounds (see
  // rate_bounds.h); against a base currency other than USD the bounds are
  // scaled by the base currency's own.
  bool RateInBounds(TAmount rate, TAmount minimum, TAmount maximum);
  bool RateInBounds(TAmount rate);
  bool RateInBounds(std::string_view currency, TAmount rate);
  // The rate a counter-value implies, against the currency's bounds or, for
  // a currency without bounds, around the default rate (0: never in bounds).
  bool RateInBounds(std::string_view currency, TAmount amountCUR, TAmount amountUSD, TAmount defaultRate);
  // The rate a counter-value implies within RATEMARGIN percent of the rate in
  // force at the document date.
  bool RateInMargin(std::string_view currency, TAmount amountCUR, TAmount amountUSD, TpDate documentDate);
  // Before a line is posted: outside the bounds the operator is asked
  // whether to go on (through the currency interaction; no by default).
  TRateVerdict WarnIfRateOutsideBounds(std::string_view currency, TAmount amountCUR, TAmount amountUSD);
  // Outside the margins the line is refused, with the message to show.
  TRateVerdict StopIfRateOutsideBounds(std::string_view currency, TAmount amountCUR, TAmount amountUSD,
                                       TpDate documentDate);

  // The default currency of a company (registry key "DEFAULT.CURRENCY"):
  // a code present in the table, else the base currency, written back.
  static std::string DefaultCurrency(const CompanyContext& company);
  static void SetDefaultCurrency(const CompanyContext& company, std::string_view code);

  // Changes a currency's code (the framework's checks, then these).
  bool AllowChangePrimaryCodeValue(std::string_view newCode, std::string_view oldCode, std::string& whyNotMessage,
                                   bool& autocopyWarningEnabled) override;
  void BeforeCertifyTable() override;
  bool CertifyRecord() override;

  // The "CURRENCY" elements of the currencies (attributes CODE, NAME, RATE,
  // DECIMALS, RATEDIR) under the export node, unless the company's mobile
  // model leaves the definitions out; false when the operator stopped.
  bool ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable, const TExportProgress& aUserOdometerAbort,
                                            bool aUseOldFormatTags) override;

  // A process-wide count of currency changes: caches of currency
  // information read again when it moved.
  static int64_t ChangeCount();

  ~TTblCurrency() override;

 protected:
  TTblCurrency() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  void NewTableInitialValues() override;
  void SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const override;
  void DoOnNewRecord() override;
  void DoBeforePost() override;
  void DoAfterDelete() override;
  bool MayDeleteCurrentRecord(std::string& reason) override;

 private:
  TTblCurRate& Rates();
  TTblCurrency& Private();
  void AppendMissingCurrency(std::string_view code);
  std::unique_ptr<TTblCurRate> rates_;
  std::unique_ptr<TTblCurrency> private_;
};

}  // namespace kelm
