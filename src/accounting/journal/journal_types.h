#pragma once
// The classifications the journal stores on its vouchers and lines: the
// module a voucher comes from (one character in LINKMODULE), the three fixed
// sets of modules most journal rules test, and the kinds of lines the system
// generates itself (one character in SYSLINETYPE).
#include <cstdint>
#include <initializer_list>

#include "data/option_tags.h"

namespace kelm {

enum TJrlModule : uint8_t {
  jmVoucher,
  jmEndOfPeriod,
  jmPeriodOpening,
  jmReceipt,
  jmPaymentNote,
  jmChqFiller1,
  jmDebitNote,
  jmCreditNote,
  jmExpenseNote,
  jmChequeDeposit,
  jmCreditSlipDeposit,
  jmChequeDestroyed,
  jmChequeRejected,
  jmScheduler,
  jmSalesInvoice,
  jmReturnCustomer,
  jmPurchaseVoucher,
  jmReturnSupplier,
  jmWHouseTransfer,
  jmStkInOut,
  jmAllocationOnInv,
  jmAllocationOnPch,
  jmStkFiller4,
  jmStkFiller5,
  jmProduction,
  jmTalabAkdNafakat,
  jmTasfiya,
  jmHawaletSaref,
  jmHajzAkd,
  jmDropHajzAkd,
  jmDropAkd,
  jmJobFiller4,
  jmJobFiller5,
  jmFixedAssetsAcquisition,
  jmFixedAssetsDisposal,
  jmFixedAssetsDepreciation,
  jmFixedAssetsReevaluation,
  jmPayroll,
  jmBackOffice,
  jmUserFiller1,
  jmKELM1,
};
inline constexpr int kJrlModuleCount = jmKELM1 + 1;
const TOptionTagSet& OptionTags(TJrlModule);
// The fillers are kept for their stored characters but never offered for input.
bool IsHiddenJrlModule(TJrlModule module);

// A set of modules.
class TJrlModuleSet {
 public:
  constexpr TJrlModuleSet(std::initializer_list<TJrlModule> modules) {
    for (TJrlModule m : modules) bits_ |= Bit(m);
  }
  constexpr bool Contains(TJrlModule module) const { return (bits_ & Bit(module)) != 0; }
  constexpr TJrlModuleSet operator+(TJrlModuleSet other) const { return TJrlModuleSet(bits_ | other.bits_); }

 private:
  explicit constexpr TJrlModuleSet(uint64_t bits) : bits_(bits) {}
  static constexpr uint64_t Bit(TJrlModule module) { return uint64_t{1} << static_cast<unsigned>(module); }
  uint64_t bits_ = 0;
};

// Vouchers the system generates: no our reference, a legal number only when
// the company numbers system vouchers, no scope by journal type.
inline constexpr TJrlModuleSet SystemJrlModules{jmEndOfPeriod, jmPeriodOpening, jmFixedAssetsDepreciation};
// Vouchers typed or imported as such: they need a journal type.
inline constexpr TJrlModuleSet GenericJrlModules{jmVoucher, jmScheduler, jmBackOffice, jmKELM1};
// Vouchers that carry a journal type; every other voucher leaves JRNLTYPE empty.
inline constexpr TJrlModuleSet JrnlTypeJrlModules =
    GenericJrlModules + TJrlModuleSet{jmChequeDeposit, jmCreditSlipDeposit, jmChequeDestroyed, jmChequeRejected};

enum TJrlSysLineType : uint8_t {
  ltNonDefined,
  ltFixedAssetsDepreciation,
  ltDiffOfExchange,
  ltEndOfPeriod,
  ltPeriodOpening,
};
const TOptionTagSet& OptionTags(TJrlSysLineType);

}  // namespace kelm
