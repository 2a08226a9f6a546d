#include "accounting/custom_account_currency_table.h"

#include "accounting/currency_setting.h"
#include "accounting/currency_table.h"
#include "app/core/access_rights_context.h"
#include "app/core/kelm_user_options.h"
#include "foundation/amount.h"
#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {
namespace {

TTblCustomCur& Cur(TpCustomTable& table) { return static_cast<TTblCustomCur&>(table); }

TAmount Balance(TpCustomTable& t, int debit, int credit) { return t.FldRdAmount(credit) - t.FldRdAmount(debit); }

}  // namespace

TTblCustomCur::TTblCustomCur() = default;

TTblCustomCur::~TTblCustomCur() {
  FTblCustAct.reset();
  FTblCustAct4Rights.reset();
  FTblCustCur.reset();
}

void TTblCustomCur::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.PrimaryIndexFields = 2;
  props.DeleteOptions = TDeleteOptions{};
  props.OptionsNeeded = TUserOptionSet{HasAccounting, HasFixedAssets, HasInvoicing, HasGovBudgeting};
}

void TTblCustomCur::DefineField(int fieldNo, const CompanyContext* company) {
  (void)company;
  static constexpr const char* kAmounts[] = {"OPDBCUR", "OPCRCUR", "OPDBUSD", "OPCRUSD", "OPDBLBP", "OPCRLBP",
                                             "TXDBCUR", "TXCRCUR", "TXDBUSD", "TXCRUSD", "TXDBLBP", "TXCRLBP"};
  if (fieldNo == CODE) {
    const TpTableClass* account = ClassTableProps(ClassType()).PartnerTableClass;
    if (!account) throw TpExceptionProgram(Format("%s has no account table", {ClassType().Name()}));
    DefFldStrRelated("CODE", *account, {}, TRelationOptions{roAllowTreeFatherMaster}, rfDeleteRecord);
  } else if (fieldNo == CURRENCY) {
    DefFldStrRelated("CURRENCY", TTblCurrency::StaticClass());
  } else if (fieldNo >= OPDBCUR && fieldNo < kCustomCurFieldCount) {
    DefFldAmount(kAmounts[fieldNo - OPDBCUR], 2, fariPosZero);
  }
}

void TTblCustomCur::DefineCalcFields() {
  inherited::DefineCalcFields();
  auto rights = [this](const std::string& group) { return HasRightToSeeBalance(group); };
  DefCalcFieldAmount("CURBALANCE", 2, [](TpCustomTable& t, int) { return Cur(t).GetCURbal(); }, rights);
  DefCalcFieldAmount("USDBALANCE", 2, [](TpCustomTable& t, int) { return Cur(t).GetUSDbal(); }, rights);
  DefCalcFieldAmount("LBPBALANCE", 2, [](TpCustomTable& t, int) { return Cur(t).GetLBPbal(); }, rights);
}

// ==== Totals ==================================================================================

TAmount TTblCustomCur::GetCURbal() { return Balance(*this, OPDBCUR, OPCRCUR) + Balance(*this, TXDBCUR, TXCRCUR); }
TAmount TTblCustomCur::GetUSDbal() { return Balance(*this, OPDBUSD, OPCRUSD) + Balance(*this, TXDBUSD, TXCRUSD); }
TAmount TTblCustomCur::GetLBPbal() { return Balance(*this, OPDBLBP, OPCRLBP) + Balance(*this, TXDBLBP, TXCRLBP); }

TAmountPack TTblCustomCur::GetBalancesPack() {
  TAmountPack pack;
  pack.Currency = FldRdString(CURRENCY);
  pack.inCUR = GetCURbal();
  pack.inUSD = GetUSDbal();
  pack.inLBP = GetLBPbal();
  return pack;
}

TAmountPack TTblCustomCur::GetOpeningBalances() {
  auto abs = [](TAmount a) { return a < TAmount() ? -a : a; };
  TAmountPack pack;
  pack.Currency = FldRdString(CURRENCY);
  pack.inCUR = FldRdAmount(OPCRCUR) - abs(FldRdAmount(OPDBCUR));
  pack.inUSD = FldRdAmount(OPCRUSD) - abs(FldRdAmount(OPDBUSD));
  pack.inLBP = FldRdAmount(OPCRLBP) - abs(FldRdAmount(OPDBLBP));
  return pack;
}

bool TTblCustomCur::HasZeroOpeningBalances() {
  for (int field = OPDBCUR; field <= OPCRLBP; ++field)
    if (!FldRdAmount(field).isZero()) return false;
  return true;
}

bool TTblCustomCur::HasZeroMovement() {
  for (int field = TXDBCUR; field <= TXCRLBP; ++field)
    if (!FldRdAmount(field).isZero()) return false;
  return true;
}

void TTblCustomCur::SetOrderByCode(std::string_view aCode) { SetOrderPrimaryKey(aCode); }

void TTblCustomCur::SetOrderByCode(std::string_view aFromCode, std::string_view aToCode) {
  SetOrderIndexRange("PRIMARY", {TpKey(aFromCode)}, {TpKey(aToCode)});
}

// ==== The account ============================================================================

TTblCustomAct* TTblCustomCur::GetPublicMasterAct(bool aRaiseIfNotFound) {
  const TpTableClass& accountClass = *GetTableProps().PartnerTableClass;
  const std::string code = FldRdString(CODE);
  auto& account = static_cast<TTblCustomAct&>(PublicTableOf(accountClass, GetCompany()));
  account.SetOrderPrimary();
  if (!code.empty() && account.SeekExact({TpKey(code)})) return &account;
  if (aRaiseIfNotFound)
    throw TpExceptionRuntime(Format("%s [%s], its %s not found",
                                    {GetTableProps().ObjNameSingular, code, ClassTableProps(accountClass).ObjNameSingular}));
  return nullptr;
}

bool TTblCustomCur::IsTerminalAccount() {
  TTblCustomAct* account = GetPublicMasterAct(false);
  return account && account->IsTerminalAccount();
}

bool TTblCustomCur::HasRightToSeeBalance(std::string_view aOperGrp) {
  if (!RightsContext().SystemExists()) return true;
  TTblCustomAct& accounts = GetCustActTable4Rights();
  accounts.SetOrderPrimary();
  const std::string code = FldRdString(CODE);
  if (code.empty() || !accounts.SeekExact({TpKey(code)})) return true;
  return accounts.HasRightToSeeBalance(aOperGrp);
}

TTblCustomAct* TTblCustomCur::NewAccountInstance() {
  return static_cast<TTblCustomAct*>(CreateOfClass(*GetTableProps().PartnerTableClass, *this, GetCompany()).release());
}

TTblCustomAct& TTblCustomCur::GetCustActTable() {
  if (!FTblCustAct) FTblCustAct.reset(NewAccountInstance());
  return *FTblCustAct;
}

TTblCustomAct& TTblCustomCur::GetCustActTable4Rights() {
  if (!FTblCustAct4Rights) FTblCustAct4Rights.reset(NewAccountInstance());
  return *FTblCustAct4Rights;
}

TTblCustomCur& TTblCustomCur::GetCustCurTable() {
  if (!FTblCustCur)
    FTblCustCur.reset(static_cast<TTblCustomCur*>(CreateOfClass(ClassType(), *this, GetCompany()).release()));
  return *FTblCustCur;
}

// ==== Certification ===========================================================================

void TTblCustomCur::CertifyOpeningPair(int debitField, int creditField, const std::string& currency) {
  if (!NetOpeningPair(*this, debitField, creditField)) return;
  CertifyError("Currency has both DB & CR opening balances in [%s], balances combined", {currency}, csCorrected);
  Post();
}

bool TTblCustomCur::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  if (IsTerminalAccount()) {
    CertifyOpeningPair(OPDBCUR, OPCRCUR, FldRdString(CURRENCY));
    CertifyOpeningPair(OPDBUSD, OPCRUSD, InstalledCurrencySetting().BaseCurrency());
    CertifyOpeningPair(OPDBLBP, OPCRLBP, InstalledCurrencySetting().LocalCurrency());
  }
  return true;
}

}  // namespace kelm
