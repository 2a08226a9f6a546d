#pragma once
// The end-of-period closing dates of a company: one record per closing,
// with the label of its closing voucher and what the closing did. Creations
// and changes are written to the event log.
#include <string>

#include "data/company_table.h"
#include "foundation/date_value.h"

namespace kelm {

// What a period closing did.
enum TEoPActionType { atDifOfExchAndClosing, atDifOfExchangeOnly };

class TTblEopClosingDates : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblEopClosingDates, TpCompanyTable)

 public:
  enum : int { EOPDATE, ACCOUNTINGLABEL, ACTION };

  TEoPActionType GetAction() { return static_cast<TEoPActionType>(FldRdOptionTag(ACTION)); }
  void SetAction(TEoPActionType action) { FldWrOptionTag(ACTION, action); }
  // A new record of that date in insert state, for the caller to fill and
  // post; a date already recorded is warned about and nothing is appended.
  void AppendNewDate(TpDate date);

  // On the company's public instance; 0 when there is none. `upToToday`:
  // the last closing not later than today's date.
  static TpDate GetLastEopDate(const CompanyContext* company, bool upToToday);
  // The closing before the last one.
  static TpDate GetBeforeLastEopDate(const CompanyContext* company);
  // The last closing strictly before the date.
  static TpDate GetPriorEopDate2RequestedDate(const CompanyContext* company, TpDate date);

 protected:
  TTblEopClosingDates() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DoOnNewRecord() override;
  void DoBeforeEdit() override;
  void DoBeforePost() override;

 private:
  bool isNew_ = false;
  int oldAction_ = 0;
  TpDate oldDate_ = 0;
};

}  // namespace kelm
