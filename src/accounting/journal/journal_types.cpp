#include "accounting/journal/journal_types.h"

#include <array>
#include <string_view>

namespace kelm {

namespace {

constexpr std::array<std::string_view, kJrlModuleCount> kJrlModuleTexts{
    "journal voucher",
    "end-of-period",
    "period reopening",
    "receipt",
    "payment note",
    "cheque issued",
    "debit note",
    "credit note",
    "expense note",
    "cheque deposit",
    "credit slip deposit",
    "cheque destroyed",
    "cheque rejected",
    "scheduler transaction",
    "sales invoice",
    "return from customer",
    "purchase invoice",
    "return to supplier",
    "warehouse transfer",
    "stock In-Out",
    "allocation on invoice",
    "allocation on purchase",
    "stk: filler 4",
    "stk: filler 5",
    "production-jobs",
    "طلب عقد النفقات",
    "التصفية",
    "حوالة صرف",
    "حجز عقد",
    "إلغاء حجز عقد",
    "إلغاء طلب عقد",
    "job: filler 4",
    "job: filler 5",
    "fixed assets, acquisition",
    "fixed assets, disposal",
    "fixed assets, depreciation",
    "fixed assets, reevaluation",
    "payroll",
    "backoffice module",
    "User: filler 1",
    "voucher imported from KELM1",
};

constexpr std::array<std::string_view, 5> kJrlSysLineTypeTexts{
    "non system line", "fixed assets, depreciation line", "diff. of exchange line", "end of period line",
    "period opening line"};

}  // namespace

const TOptionTagSet& OptionTags(TJrlModule) {
  static constexpr TOptionTagSet set{"#0ZAYQDC$34567SRHUWBEFGKJMNO!%*12XLTVP89I", kJrlModuleTexts};
  return set;
}

bool IsHiddenJrlModule(TJrlModule module) {
  switch (module) {
    case jmStkFiller4:
    case jmStkFiller5:
    case jmJobFiller4:
    case jmJobFiller5:
    case jmUserFiller1: return true;
    default: return false;
  }
}

const TOptionTagSet& OptionTags(TJrlSysLineType) {
  static constexpr TOptionTagSet set{"NDXYZ", kJrlSysLineTypeTexts};
  return set;
}

}  // namespace kelm
