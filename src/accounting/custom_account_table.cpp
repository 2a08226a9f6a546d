#include "accounting/custom_account_table.h"

#include <algorithm>

#include "accounting/account_rights_log_setting.h"
#include "accounting/currency_setting.h"
#include "accounting/currency_table.h"
#include "accounting/custom_account_currency_table.h"
#include "accounting/masters/cost_center_table.h"
#include "app/core/access_right.h"
#include "app/core/access_rights_context.h"
#include "app/core/current_operator.h"
#include "app/core/kelm_user_options.h"
#include "app/core/operator_group_table.h"
#include "data/data_services.h"
#include "data/engine/sql_dialect.h"
#include "data/table_system.h"
#include "foundation/amount.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

const std::string kFullAccess(TTblCustomAct::kGroupAccessWidth, 'F');

std::string PadAccess(std::string_view value) {
  std::string padded(value);
  if (padded.size() < kFullAccess.size()) padded.resize(kFullAccess.size(), 'F');
  return padded;
}

std::string GroupOrCurrent(std::string_view group) {
  return group.empty() ? ActiveOperator().GroupCode() : std::string(group);
}

// Value procedures: in every scope but a resize, or only for a field added to existing rows.
TpFieldValueProc UnlessResized(std::function<void(TpCustomTable&, int)> give) {
  return [give](TpCustomTable& table, int fieldNo, TpFieldValueScope scope) {
    if (scope != fvsRestructFieldResize) give(table, fieldNo);
  };
}
TpFieldValueProc WhenAdded(std::function<void(TpCustomTable&, int)> give) {
  return [give](TpCustomTable& table, int fieldNo, TpFieldValueScope scope) {
    if (scope == fvsRestructFieldAdd) give(table, fieldNo);
  };
}

TTblCustomAct& Act(TpCustomTable& table) { return static_cast<TTblCustomAct&>(table); }

// The _SAMEAS flags, in the order certification clears them on a root.
constexpr int kSameAsFlags[] = {
    TTblCustomAct::PRTACTBALANCE_SAMEAS, TTblCustomAct::STMTPRTACTCODE_SAMEAS, TTblCustomAct::TALKCLASSY_SAMEAS,
    TTblCustomAct::STMPAGEBRK_SAMEAS,    TTblCustomAct::STMPRVZERO_SAMEAS,     TTblCustomAct::STMDBCRTOT_SAMEAS,
    TTblCustomAct::STMREBROTH_SAMEAS,    TTblCustomAct::STMREUNPAY_SAMEAS,     TTblCustomAct::STMTRANSIDTF_SAMEAS,
    TTblCustomAct::PRTACCOUNTID_SAMEAS,  TTblCustomAct::PRTVALDATEDBCRNTE_SAMEAS,
};

}  // namespace

int ReadAccessLevelAt(std::string_view access, std::string_view groupCode) {
  const int position = GroupNumberOrZero(groupCode);
  if (position == 0) return 3;  // no readable group: nothing may be seen
  const std::string padded = PadAccess(access);
  return RecordAccessCharToRight(padded[static_cast<std::size_t>(position - 1)]);
}

TTblCustomAct::TTblCustomAct() = default;

TTblCustomAct::~TTblCustomAct() {
  FTblCustAct.reset();
  FTblCustCur.reset();
}

// ==== Declaration =============================================================================

void TTblCustomAct::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.OptionsNeeded = TUserOptionSet{HasAccounting, HasFixedAssets, HasInvoicing, HasGovBudgeting};
}

void TTblCustomAct::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  const TFieldRoles exportable{frExportable};
  const TFieldRoles backOffice{frExportToBackOff};
  auto boolean = [&](const char* name) { DefFldBoolean(name, exportable); };
  auto amount = [&](const char* name, TFieldRoles roles) { DefFldAmount(name, 2, fariPosZero, roles); };
  switch (fieldNo) {
    case NAME:
      // Run for each instance: the check reads this instance's row.
      DefFldString("NAME", 50, NameFieldRoles(), {},
                   [this](const std::string& group) { return HasRightToSeeIdentity(group); });
      break;
    case GRPREADACCESS:
      DefFldString("GRPREADACCESS", kGroupAccessWidth, exportable,
                   UnlessResized([](TpCustomTable& t, int no) { t.FldWrString(no, kFullAccess); }));
      break;
    case RESTRICT:
      DefFldString("RESTRICT", kRestrictWidth, TFieldRoles{frExportable, frExportToBackOff});
      break;
    case COMMENTS:
      DefFldMemo("COMMENTS", TFieldRoles{frExportable, frMimeEncodeAtExport});
      break;
    case OPDBUSD: amount("OPDBUSD", exportable); break;
    case OPCRUSD: amount("OPCRUSD", exportable); break;
    case OPDBLBP: amount("OPDBLBP", exportable); break;
    case OPCRLBP: amount("OPCRLBP", exportable); break;
    case TXDBUSD: amount("TXDBUSD", backOffice); break;
    case TXCRUSD: amount("TXCRUSD", backOffice); break;
    case TXDBLBP: amount("TXDBLBP", backOffice); break;
    case TXCRLBP: amount("TXCRLBP", backOffice); break;
    case STMPRVZERO: boolean("STMPRVZERO"); break;
    case STMPRVZERO_SAMEAS: boolean("STMPRVZERO_SAMEAS"); break;
    case STMDBCRTOT: boolean("STMDBCRTOT"); break;
    case STMDBCRTOT_SAMEAS: boolean("STMDBCRTOT_SAMEAS"); break;
    case STMTRANSIDENTIF:
      DefFldOptionTag("STMTRANSIDENTIF", OptionTagSetOf<TTransactIdentif>(), exportable);
      break;
    case STMTRANSIDTF_SAMEAS: boolean("STMTRANSIDTF_SAMEAS"); break;
    case TALKCLASSY: boolean("TALKCLASSY"); break;
    case TALKCLASSY_SAMEAS: boolean("TALKCLASSY_SAMEAS"); break;
    case STMPAGEBRK: boolean("STMPAGEBRK"); break;
    case STMPAGEBRK_SAMEAS: boolean("STMPAGEBRK_SAMEAS"); break;
    case STMREUNPAY: boolean("STMREUNPAY"); break;
    case STMREUNPAY_SAMEAS: boolean("STMREUNPAY_SAMEAS"); break;
    case STMREBROTH: boolean("STMREBROTH"); break;
    case STMREBROTH_SAMEAS: boolean("STMREBROTH_SAMEAS"); break;
    case STMTPRTACTCODE:
      DefFldBoolean("STMTPRTACTCODE", exportable,
                    UnlessResized([](TpCustomTable& t, int no) { t.FldWrBoolean(no, true); }));
      break;
    case STMTPRTACTCODE_SAMEAS: boolean("STMTPRTACTCODE_SAMEAS"); break;
    case RCPMBALDB: boolean("RCPMBALDB"); break;
    case RCPMBALCR: boolean("RCPMBALCR"); break;
    case RCPMBALZO: boolean("RCPMBALZO"); break;
    case RCPMBALCUR:
      // Empty is no failure of the relation: certification fills it with the base currency.
      DefFldStrRelated("RCPMBALCUR", TTblCurrency::StaticClass(), exportable, TRelationOptions{roAllowEmptySlave},
                       rfReportFailure,
                       WhenAdded([](TpCustomTable& t, int no) {
                         t.FldWrString(no, InstalledCurrencySetting().BaseCurrency());
                       }));
      break;
    case PRTACTBALANCE:
      DefFldOptionTag("PRTACTBALANCE", OptionTagSetOf<TPrtActBalance>(), exportable);
      break;
    case PRTACTBALANCE_SAMEAS: boolean("PRTACTBALANCE_SAMEAS"); break;
    case PRTACTBALANCEHOW:
      DefFldOptionTag("PRTACTBALANCEHOW", OptionTagSetOf<TPrtActBalanceHow>(), exportable);
      break;
    case PRTACTBALINRECEIPT: boolean("PRTACTBALINRECEIPT"); break;
    case PRTACTBALINPAYMENT: boolean("PRTACTBALINPAYMENT"); break;
    case PRTACTBALINDEBITNOTE: boolean("PRTACTBALINDEBITNOTE"); break;
    case PRTACTBALINCREDITNOTE: boolean("PRTACTBALINCREDITNOTE"); break;
    case PRTACTBALINEXPENSENOTE: boolean("PRTACTBALINEXPENSENOTE"); break;
    case PRTACTBALININVOICE: boolean("PRTACTBALININVOICE"); break;
    case PRTACTBALINPURCHASE: boolean("PRTACTBALINPURCHASE"); break;
    case PRTACCOUNTID:
      DefFldBoolean("PRTACCOUNTID", exportable,
                    UnlessResized([](TpCustomTable& t, int no) { t.FldWrBoolean(no, true); }));
      break;
    case PRTACCOUNTID_SAMEAS: boolean("PRTACCOUNTID_SAMEAS"); break;
    case SECONDDESCRIPTION:
      DefFldString("SECONDDESCRIPTION", 50, exportable);
      break;
    case PRTVALDATEDBCRNTE:
      DefFldBoolean("PRTVALDATEDBCRNTE", exportable,
                    WhenAdded([](TpCustomTable& t, int no) { t.FldWrBoolean(no, true); }));
      break;
    case PRTVALDATEDBCRNTE_SAMEAS: boolean("PRTVALDATEDBCRNTE_SAMEAS"); break;
    case DEFAULTCCENTER: {
      // A cost centre (a father one too) or a distribution template, as the
      // source says. The templates are not kept yet: their codes relate to
      // nothing until they are.
      TRuntimeRelationDefinition centre;
      centre.RelationTableClass = &TTblCostCenterAct::StaticClass();
      centre.RelationOptions = {roAllowEmptySlave, roAllowTreeFatherMaster};
      centre.OptionsNeeded = TUserOptionSet{HasAccounting, HasFixedAssets, HasInvoicing, HasPayroll, HasGovBudgeting};
      TpFieldSpecs& specs = DefFldStrRelatedDyn(
          "DEFAULTCCENTER", {centre, TRuntimeRelationDefinition{}}, {}, {},
          [](TpCustomTable& t) -> const TpTableClass* {
            if (static_cast<TDfltCCSource>(t.FldRdOptionTag(DFLTCCENTERSOURCE)) != dcCostCenter) return nullptr;
            return &TTblCostCenterAct::StaticClass();
          });
      specs.Size = specs.LargestRelatedSize = kCostCenterCodeWidth;
      break;
    }
    case DFLTCCENTERSOURCE:
      DefFldOptionTag("DFLTCCENTERSOURCE", OptionTagSetOf<TDfltCCSource>(), exportable,
                      WhenAdded([](TpCustomTable& t, int no) { t.FldWrOptionTag(no, dcCostCenter); }));
      break;
    default:
      break;
  }
}

void TTblCustomAct::DefineCalcFields() {
  inherited::DefineCalcFields();
  usdBalanceField_ = DefCalcFieldAmount(
      "USDBALANCE", 2, [](TpCustomTable& t, int) { return Act(t).GetUSDbal(); },
      [this](const std::string& group) { return HasRightToSeeBalance(group); });
  lbpBalanceField_ = DefCalcFieldAmount(
      "LBPBALANCE", 2, [](TpCustomTable& t, int) { return Act(t).GetLBPbal(); },
      [this](const std::string& group) { return HasRightToSeeBalance(group); });
}

void TTblCustomAct::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  FldWrOptionTag(STMTRANSIDENTIF, tiOurRef);
}

// ==== The row =================================================================================

bool TTblCustomAct::GetIsDChUSDOk() {
  throw TpExceptionProgram(Format("GetIsDChUSDOk must be defined in descendant %s", {ClassType().Name()}));
}

bool TTblCustomAct::GetIsDChLbpOk() {
  throw TpExceptionProgram(Format("GetIsDChLbpOk must be defined in descendant %s", {ClassType().Name()}));
}

TAmount TTblCustomAct::GetUSDbal() {
  return FldRdAmount(OPCRUSD) - FldRdAmount(OPDBUSD) + FldRdAmount(TXCRUSD) - FldRdAmount(TXDBUSD);
}

TAmount TTblCustomAct::GetLBPbal() {
  return FldRdAmount(OPCRLBP) - FldRdAmount(OPDBLBP) + FldRdAmount(TXCRLBP) - FldRdAmount(TXDBLBP);
}

TAmountPack TTblCustomAct::GetBalancesPack() {
  TAmountPack pack;
  pack.inUSD = GetUSDbal();
  pack.inLBP = GetLBPbal();
  return pack;
}

TAmountPack TTblCustomAct::GetOpeningBalances() {
  // The totals are never negative; the absolute value only guards stored rows.
  auto abs = [](TAmount a) { return a < TAmount() ? -a : a; };
  TAmountPack pack;
  pack.inUSD = FldRdAmount(OPCRUSD) - abs(FldRdAmount(OPDBUSD));
  pack.inLBP = FldRdAmount(OPCRLBP) - abs(FldRdAmount(OPDBLBP));
  return pack;
}

bool TTblCustomAct::HasZeroOpeningBalances() {
  for (int field : {OPDBUSD, OPCRUSD, OPDBLBP, OPCRLBP})
    if (!FldRdAmount(field).isZero()) return false;
  return true;
}

bool TTblCustomAct::HasZeroMovement() {
  for (int field : {TXDBUSD, TXCRUSD, TXDBLBP, TXCRLBP})
    if (!FldRdAmount(field).isZero()) return false;
  return true;
}

std::string TTblCustomAct::GetGrpReadAccess() { return PadAccess(FldRdString(GRPREADACCESS)); }

void TTblCustomAct::SetGrpReadAccess(std::string_view value) { FldWrString(GRPREADACCESS, PadAccess(value)); }

void TTblCustomAct::SetOrderByCode(std::string_view aCode) { SetOrderPrimaryKey(aCode); }

void TTblCustomAct::SetOrderByCode(std::string_view aFromCode, std::string_view aToCode) {
  SetOrderIndexRange("PRIMARY", {TpKey(aFromCode)}, {TpKey(aToCode)});
}

// ==== Options that follow the father ===========================================================

TTblCustomAct* TTblCustomAct::ResolveSameAs(int sameAsField) {
  const std::string code = FldRdString(CODE);
  auto& pub = static_cast<TTblCustomAct&>(PublicTableOf(ClassType(), GetCompany()));
  pub.SetOrderPrimary();
  if (code.empty() || !pub.SeekExact({TpKey(code)})) return nullptr;
  // Fathers in a loop end the walk.
  for (int steps = GetTableProps().MainCodeSize; steps > 0 && pub.FldRdBoolean(sameAsField); --steps) {
    const std::string father = pub.FldRdString(TREEFATHER);
    if (father.empty() || !pub.SeekExact({TpKey(father)})) break;
  }
  return &pub;
}

bool TTblCustomAct::ResolvedBoolean(int field, int sameAsField, bool initial) {
  TTblCustomAct* reached = ResolveSameAs(sameAsField);
  return reached ? reached->FldRdBoolean(field) : initial;
}

bool TTblCustomAct::GetIsPrevZero() { return ResolvedBoolean(STMPRVZERO, STMPRVZERO_SAMEAS, false); }
bool TTblCustomAct::GetIsDBCRTot() { return ResolvedBoolean(STMDBCRTOT, STMDBCRTOT_SAMEAS, false); }
bool TTblCustomAct::GetIsClassy() { return ResolvedBoolean(TALKCLASSY, TALKCLASSY_SAMEAS, false); }
bool TTblCustomAct::GetIsPageBreak() { return ResolvedBoolean(STMPAGEBRK, STMPAGEBRK_SAMEAS, false); }
bool TTblCustomAct::GetIsStmReBroth() { return ResolvedBoolean(STMREBROTH, STMREBROTH_SAMEAS, false); }
bool TTblCustomAct::GetPrintAccountCodeOnStmt() {
  return ResolvedBoolean(STMTPRTACTCODE, STMTPRTACTCODE_SAMEAS, true);
}
bool TTblCustomAct::GetPrtAccountID() { return ResolvedBoolean(PRTACCOUNTID, PRTACCOUNTID_SAMEAS, true); }
bool TTblCustomAct::GetPrtValDateDbCrNte() {
  return ResolvedBoolean(PRTVALDATEDBCRNTE, PRTVALDATEDBCRNTE_SAMEAS, false);
}

bool TTblCustomAct::GetIsStmReUnPay() {
  if (!CompanyHasOption(HasInvoicing)) return false;
  return ResolvedBoolean(STMREUNPAY, STMREUNPAY_SAMEAS, false);
}

TTransactIdentif TTblCustomAct::GetIdentif() {
  TTblCustomAct* reached = ResolveSameAs(STMTRANSIDTF_SAMEAS);
  return reached ? reached->GetTransIdtf() : tiOurRef;
}

TPrtActBalanceRcd TTblCustomAct::GetPrintActBalance() {
  TPrtActBalanceRcd rcd;
  TTblCustomAct& walk = GetCustActTable();
  walk.SetOrderPrimary();
  const std::string code = FldRdString(CODE);
  if (code.empty() || !walk.SeekExact({TpKey(code)})) return rcd;
  for (int steps = GetTableProps().MainCodeSize; steps > 0 && walk.FldRdBoolean(PRTACTBALANCE_SAMEAS); --steps) {
    const std::string father = walk.FldRdString(TREEFATHER);
    if (father.empty() || !walk.SeekExact({TpKey(father)})) break;
  }
  rcd.PrtActBalance = walk.GetPrtActBalance();
  rcd.PrtActBalanceHow = walk.GetPrtActBalanceHow();
  rcd.PrtActBalanceDB = walk.FldRdBoolean(RCPMBALDB);
  rcd.PrtActBalanceCR = walk.FldRdBoolean(RCPMBALCR);
  rcd.PrtActBalanceZero = walk.FldRdBoolean(RCPMBALZO);
  rcd.PrtActBalanceCur = walk.FldRdString(RCPMBALCUR);
  rcd.ApplyInReceipt = walk.FldRdBoolean(PRTACTBALINRECEIPT);
  rcd.ApplyInPayment = walk.FldRdBoolean(PRTACTBALINPAYMENT);
  rcd.ApplyInDebitNote = walk.FldRdBoolean(PRTACTBALINDEBITNOTE);
  rcd.ApplyInCreditNote = walk.FldRdBoolean(PRTACTBALINCREDITNOTE);
  rcd.ApplyInExpenseNote = walk.FldRdBoolean(PRTACTBALINEXPENSENOTE);
  rcd.ApplyInInvoice = walk.FldRdBoolean(PRTACTBALININVOICE);
  rcd.ApplyInPurchase = walk.FldRdBoolean(PRTACTBALINPURCHASE);
  return rcd;
}

// ==== Read rights =============================================================================

int TTblCustomAct::ReadGrpReadAccess(std::string_view groupCode) {
  try {
    return ReadAccessLevelAt(GetGrpReadAccess(), GroupOrCurrent(groupCode));
  } catch (const std::exception&) {
    return 0;
  }
}

void TTblCustomAct::WriteGrpReadAccess(std::string_view groupCode, int level) {
  const std::string group = GroupOrCurrent(groupCode);
  const int position = GroupNumberOrZero(group);
  const std::string before = GetGrpReadAccess();
  if (position == 0 || position > static_cast<int>(before.size()) || level < 0 ||
      level >= static_cast<int>(kRecordReadAccessChars.size()))
    return;
  std::string after = before;
  after[static_cast<std::size_t>(position - 1)] = kRecordReadAccessChars[static_cast<std::size_t>(level)];
  if (after == before) return;
  if (InstalledAccountRightsLogSetting().LogAccountAccessRightChanges()) {
    const std::string caption = RightsContext().ActiveFormCaption();
    const std::string active = caption.empty() ? std::string() : Format("Current active form is [%s]", {caption});
    System().Services().LogEvent("AccRght", kEventKindOperatingSerious, true,
                                 Format("Access right of account [%s] has been altered to [%s]. %s",
                                        {FldRdString(CODE), after, active}));
  }
  SetGrpReadAccess(after);
}

bool TTblCustomAct::HasRightToSeeIdentity(std::string_view aOperGrp) {
  if (!RightsContext().SystemExists()) return true;
  return !RecordReadAccessHidesIdentity(ReadGrpReadAccess(aOperGrp));
}

bool TTblCustomAct::HasRightToSeeBalance(std::string_view aOperGrp) {
  if (!RightsContext().SystemExists()) return true;
  return !RecordReadAccessHidesBalance(ReadGrpReadAccess(aOperGrp));
}

std::string TTblCustomAct::SQLRightToSeeBalance(std::string_view aSQLTableID, std::string_view aOperGrp) {
  std::string condition = "TRUE = TRUE";
  if (!RightsContext().SystemExists()) return condition;
  const int position = GroupNumberOrZero(GroupOrCurrent(aOperGrp));
  // As the accessor: no readable group sees no balance.
  if (position == 0) return "TRUE = FALSE";
  const std::string group = (position < 10 ? "0" : "") + std::to_string(position);
  if (!TTblOperGroup::Find(group)) return condition;
  std::string reference = db::QuoteIdentifier("GRPREADACCESS");
  if (!aSQLTableID.empty()) reference = db::QuoteIdentifier(aSQLTableID) + "." + reference;
  // A missing character (a short or empty string) and any character other
  // than "B" and "X" let the balance be seen, as the accessor reads them.
  return Format("COALESCE (SubString (%s, %d, 1), '') NOT IN ('B', 'X')", {reference, position});
}

// ==== Currency restriction ====================================================================

std::vector<std::string> TTblCustomAct::GetCurrencyRestrictions() {
  std::vector<std::string> items;
  const std::string restrict = FldRdString(RESTRICT);
  std::string item;
  for (char c : restrict + " ") {
    if (c == ' ' || c == ',' || c == ';') {
      if (!item.empty()) items.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  return items;
}

bool TTblCustomAct::IsMovementInCurrencyAllowed(std::string_view aCurrency) {
  const std::vector<std::string> items = GetCurrencyRestrictions();
  return items.empty() || std::find(items.begin(), items.end(), aCurrency) != items.end();
}

// Whole items, as IsMovementInCurrencyAllowed: a part of a code ("US" in
// "USD") is no currency the account may take.
bool TTblCustomAct::CurrencyIsValid2Xact(std::string_view aCurrency) { return IsMovementInCurrencyAllowed(aCurrency); }

std::vector<std::string> TTblCustomAct::GetXactedCurrencies() {
  std::vector<std::string> currencies;
  TTblCustomCur& rows = GetCustCurTable();
  rows.SetOrderByCode(FldRdString(CODE));
  for (rows.First(); rows.HasRecord() && !rows.Eof(); rows.Next()) {
    const std::string currency = rows.FldRdString(TTblCustomCur::CURRENCY);
    if (std::find(currencies.begin(), currencies.end(), currency) == currencies.end()) currencies.push_back(currency);
    if (rows.IsLastRecord()) break;
  }
  return currencies;
}

// ==== Companions ==============================================================================

TTblCustomAct& TTblCustomAct::GetCustActTable() {
  if (!FTblCustAct)
    FTblCustAct.reset(static_cast<TTblCustomAct*>(CreateOfClass(ClassType(), *this, GetCompany()).release()));
  return *FTblCustAct;
}

TTblCustomCur& TTblCustomAct::GetCustCurTable() {
  if (!FTblCustCur) {
    const TpTableClass* partner = GetTableProps().PartnerTableClass;
    if (!partner) throw TpExceptionProgram(Format("%s has no per-currency table", {ClassType().Name()}));
    FTblCustCur.reset(static_cast<TTblCustomCur*>(CreateOfClass(*partner, *this, GetCompany()).release()));
  }
  return *FTblCustCur;
}

// ==== Life cycle ==============================================================================

bool TTblCustomAct::MayDeleteCurrentRecord(std::string& reason) {
  if (FldRdAmount(OPDBUSD) != FldRdAmount(OPCRUSD) || FldRdAmount(OPDBLBP) != FldRdAmount(OPCRLBP)) {
    reason = XFormat("has non-zero Opening Balances");
    return false;
  }
  return inherited::MayDeleteCurrentRecord(reason);
}

void TTblCustomAct::PropertiesInheritanceCollect(int scope) {
  inherited::PropertiesInheritanceCollect(scope);
  FOptsSave.CurrRestrict = FldRdString(RESTRICT);
  FOptsSave.GroupAccess = GetGrpReadAccess();
  if (scope != 3) return;
  FOptsSave.StmtPrevZero = FldRdBoolean(STMPRVZERO);
  FOptsSave.StmtDBCRtot = FldRdBoolean(STMDBCRTOT);
  FOptsSave.StmtTransIdentif = GetTransIdtf();
  FOptsSave.TalkClassy = FldRdBoolean(TALKCLASSY);
  FOptsSave.StmtPageBreak = FldRdBoolean(STMPAGEBRK);
  FOptsSave.StmtRecapUnpaidInv = FldRdBoolean(STMREUNPAY);
  FOptsSave.StmtRecapBrothBal = FldRdBoolean(STMREBROTH);
  FOptsSave.StmtPrtActCode = FldRdBoolean(STMTPRTACTCODE);
  FOptsSave.RcptPmntBalDB = FldRdBoolean(RCPMBALDB);
  FOptsSave.RcptPmntBalCR = FldRdBoolean(RCPMBALCR);
  FOptsSave.RcptPmntBalZo = FldRdBoolean(RCPMBALZO);
  FOptsSave.RcptPmntBalCur = FldRdString(RCPMBALCUR);
  FOptsSave.PrtActBalance = GetPrtActBalance();
  FOptsSave.PrtActBalanceHow = GetPrtActBalanceHow();
  FOptsSave.PrtBalInReceipt = FldRdBoolean(PRTACTBALINRECEIPT);
  FOptsSave.PrtBalInPayment = FldRdBoolean(PRTACTBALINPAYMENT);
  FOptsSave.PrtBalInDbNte = FldRdBoolean(PRTACTBALINDEBITNOTE);
  FOptsSave.PrtBalInCrNte = FldRdBoolean(PRTACTBALINCREDITNOTE);
  FOptsSave.PrtBalInExpNte = FldRdBoolean(PRTACTBALINEXPENSENOTE);
  FOptsSave.PrtBalInInv = FldRdBoolean(PRTACTBALININVOICE);
  FOptsSave.PrtBalInPch = FldRdBoolean(PRTACTBALINPURCHASE);
  FOptsSave.PrtAccountID = FldRdBoolean(PRTACCOUNTID);
  FOptsSave.PrtValDateDbCrNte = FldRdBoolean(PRTVALDATEDBCRNTE);
}

void TTblCustomAct::PropertiesInheritanceRestore(int scope) {
  inherited::PropertiesInheritanceRestore(scope);
  if (scope == 3) {
    FldWrBoolean(STMPRVZERO, FOptsSave.StmtPrevZero);
    FldWrBoolean(STMDBCRTOT, FOptsSave.StmtDBCRtot);
    SetTransIdtf(FOptsSave.StmtTransIdentif);
    FldWrBoolean(TALKCLASSY, FOptsSave.TalkClassy);
    FldWrBoolean(STMPAGEBRK, FOptsSave.StmtPageBreak);
    FldWrBoolean(STMREUNPAY, FOptsSave.StmtRecapUnpaidInv);
    FldWrBoolean(STMREBROTH, FOptsSave.StmtRecapBrothBal);
    FldWrBoolean(STMTPRTACTCODE, FOptsSave.StmtPrtActCode);
    FldWrBoolean(RCPMBALDB, FOptsSave.RcptPmntBalDB);
    FldWrBoolean(RCPMBALCR, FOptsSave.RcptPmntBalCR);
    FldWrBoolean(RCPMBALZO, FOptsSave.RcptPmntBalZo);
    FldWrString(RCPMBALCUR, FOptsSave.RcptPmntBalCur);
    SetPrtActBalance(FOptsSave.PrtActBalance);
    SetPrtActBalanceHow(FOptsSave.PrtActBalanceHow);
    FldWrBoolean(PRTACTBALINRECEIPT, FOptsSave.PrtBalInReceipt);
    FldWrBoolean(PRTACTBALINPAYMENT, FOptsSave.PrtBalInPayment);
    FldWrBoolean(PRTACTBALINDEBITNOTE, FOptsSave.PrtBalInDbNte);
    FldWrBoolean(PRTACTBALINCREDITNOTE, FOptsSave.PrtBalInCrNte);
    FldWrBoolean(PRTACTBALINEXPENSENOTE, FOptsSave.PrtBalInExpNte);
    FldWrBoolean(PRTACTBALININVOICE, FOptsSave.PrtBalInInv);
    FldWrBoolean(PRTACTBALINPURCHASE, FOptsSave.PrtBalInPch);
    FldWrBoolean(PRTACCOUNTID, FOptsSave.PrtAccountID);
    FldWrBoolean(PRTVALDATEDBCRNTE, FOptsSave.PrtValDateDbCrNte);
    for (int flag : kSameAsFlags) FldWrBoolean(flag, true);
  }
  if (FldRdString(RESTRICT).empty() && !FOptsSave.CurrRestrict.empty()) FldWrString(RESTRICT, FOptsSave.CurrRestrict);
}

void TTblCustomAct::PropertiesDefaultRestore() {
  inherited::PropertiesDefaultRestore();
  FldWrString(RCPMBALCUR, InstalledCurrencySetting().BaseCurrency());
}

void TTblCustomAct::FillAutoCreatedName() { SetActName(kAutoCreatedName); }

// ==== Certification ===========================================================================

bool NetOpeningPair(TpCustomTable& table, int debitField, int creditField) {
  const TAmount debit = table.FldRdAmount(debitField);
  const TAmount credit = table.FldRdAmount(creditField);
  if (debit.isZero() || credit.isZero()) return false;
  table.FldWrAmount(debitField, debit > credit ? debit - credit : TAmount());
  table.FldWrAmount(creditField, credit > debit ? credit - debit : TAmount());
  return true;
}

void TTblCustomAct::CertifyOpeningPair(int debitField, int creditField, const std::string& currency) {
  if (!NetOpeningPair(*this, debitField, creditField)) return;
  CertifyError("Account has both DB & CR opening balances in [%s], balances combined", {currency}, csCorrected);
  Post();
}

void TTblCustomAct::CertifyCurrencyRowsWithinRestriction() {
  const std::string code = FldRdString(CODE);
  for (const std::string& currency : GetXactedCurrencies()) {
    if (IsMovementInCurrencyAllowed(currency)) continue;
    const std::string widened = FldRdString(RESTRICT) + "," + currency;
    if (static_cast<int>(widened.size()) > kRestrictWidth) {
      // Cutting it would forbid a currency the account holds: left for the operator.
      CertifyError("Use of currency %s, not within restricted currencies of auxiliary account %s, "
                   "and the restriction has no room left for it",
                   {currency, code}, csError);
      continue;
    }
    CertifyError("Use of currency %s, not within restricted currencies of auxiliary account %s", {currency, code},
                 csCorrected);
    FldWrString(RESTRICT, widened);
    Post();
  }
}

bool TTblCustomAct::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  const std::string code = FldRdString(CODE);
  if (IsGroupingAccount() && !FldRdString(RESTRICT).empty()) {
    CertifyError("Currency restriction must not apply to grouping account %s", {code}, csCorrected);
    FldWrString(RESTRICT, "");
    Post();
  }
  if (FldRdString(RCPMBALCUR).empty()) {
    FldWrString(RCPMBALCUR, InstalledCurrencySetting().BaseCurrency());
    Post();
    CertifyError("Empty currency, filled as base currency ", csCorrected);
  }
  if (FldRdString(TREEFATHER).empty()) {
    for (int flag : kSameAsFlags) {
      if (!FldRdBoolean(flag)) continue;
      FldWrBoolean(flag, false);
      Post();
    }
  }
  if (!FldRdBoolean(PRTACTBALANCE_SAMEAS) && GetPrtActBalance() != pbNoBal && GetPrtActBalanceHow() != pbActSummary &&
      !FldRdBoolean(RCPMBALDB) && !FldRdBoolean(RCPMBALCR) && !FldRdBoolean(RCPMBALZO)) {
    SetPrtActBalance(pbNoBal);
    Post();
    CertifyError(XFormat("printing account-balance at the bottom of documents was enabled but DB, CR, zero balances "
                         "were excluded. Reset to disabled."),
                 csCorrected);
  }
  if (IsTerminalAccount()) {
    CertifyOpeningPair(OPDBUSD, OPCRUSD, InstalledCurrencySetting().BaseCurrency());
    CertifyOpeningPair(OPDBLBP, OPCRLBP, InstalledCurrencySetting().LocalCurrency());
    if (!FldRdString(RESTRICT).empty()) CertifyCurrencyRowsWithinRestriction();
  } else if (!FldRdString(RESTRICT).empty()) {
    CertifyError("Currency restriction must not apply to father account %s", {code}, csCorrected);
    FldWrString(RESTRICT, "");
    Post();
  }
  if (FldRdString(GRPREADACCESS).empty()) {
    FldWrString(GRPREADACCESS, kFullAccess);
    Post();
    CertifyError(XFormat("Access rights for this account were not defined. Corrected by granting full access to this "
                         "account for all operator groups."),
                 csCorrected);
  }
  return true;
}

}  // namespace kelm
