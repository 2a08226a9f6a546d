// Certification of the auxiliary accounts: what the run repairs in an
// account after the account base's checks, and the route ranks renumbered
// zone by zone once every account has been walked. Each repair is posted at
// once, so a second run finds nothing to report.
#include <string>
#include <utility>
#include <vector>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/currency_table.h"
#include "data/export_needed_flags.h"
#include "app/core/kelm_user_options.h"

namespace kelm {
namespace {

// The options a root has no father to take from, in the order they are
// cleared. The price category and mode, the price parameters, the other
// balances, the supplier lead time and the quotation validity keep their flag.
constexpr int kRootSameAsFlags[] = {
    TTblAuxilAct::ADDRESS_SAMEAS,           TTblAuxilAct::MINOFFINANCENBR_SAMEAS,
    TTblAuxilAct::PRICELIST_SAMEAS,         TTblAuxilAct::PRICELISTPERCATG_SAMEAS,
    TTblAuxilAct::USELASTPRICE_SAMEAS,      TTblAuxilAct::BALANCECOMPUTE_SAMEAS,
    TTblAuxilAct::INVSALEMAN_SAMEAS,        TTblAuxilAct::INVREUNPAY_SAMEAS,
    TTblAuxilAct::INVRERCPTS_SAMEAS,        TTblAuxilAct::INVVALDATE_SAMEAS,
    TTblAuxilAct::SALPRTINV_SAMEAS,         TTblAuxilAct::SALPRTDLY_SAMEAS,
    TTblAuxilAct::INVITMCAT_SAMEAS,         TTblAuxilAct::PRTDLVITMCATALOG_SAMEAS,
    TTblAuxilAct::ITMCATLGPURCHASE_SAMEAS,  TTblAuxilAct::ITMCATLGRECEPTION_SAMEAS,
    TTblAuxilAct::CLIENTORDPRC_SAMEAS,      TTblAuxilAct::INVITMCODE_SAMEAS,
    TTblAuxilAct::SALVCHLBL_SAMEAS,         TTblAuxilAct::INVDISCFMT_SAMEAS,
    TTblAuxilAct::UPRICEDISCOUNTED_SAMEAS,  TTblAuxilAct::PTERMKIND_SAMEAS,
    TTblAuxilAct::INVDISCOUNT_SAMEAS,       TTblAuxilAct::SUPORDPRC_SAMEAS,
    TTblAuxilAct::SUPORDITMCODE_SAMEAS,     TTblAuxilAct::PCHDISCOUNT_SAMEAS,
    TTblAuxilAct::PCHPTERMKIND_SAMEAS,      TTblAuxilAct::DESCTOPRTONXACTION_SAMEAS,
    TTblAuxilAct::PRTCODEONSTKXACT_SAMEAS,  TTblAuxilAct::SALESMAN_SAMEAS,
    TTblAuxilAct::ITMCATLGPROFORMA_SAMEAS,  TTblAuxilAct::ITMCATLGCLIORDER_SAMEAS,
    TTblAuxilAct::ITMCATLGSUPORDER_SAMEAS,  TTblAuxilAct::PRTVALDATEPCHORDS_SAMEAS,
    TTblAuxilAct::ITMIMGPROFORMA_SAMEAS,    TTblAuxilAct::ITMIMGSUPORDER_SAMEAS,
    TTblAuxilAct::ITMIMGCLIORDER_SAMEAS,    TTblAuxilAct::ITMIMGINV_SAMEAS,
    TTblAuxilAct::ITMIMGDLV_SAMEAS,
};

constexpr std::string_view kStandardPriceList = "STANDARD";

}  // namespace

void TTblAuxilAct::BeforeCertifyTable() {
  inherited::BeforeCertifyTable();
  FCertifyChart = static_cast<TTblChartAct*>(&PublicTableOf(TTblChartAct::StaticClass(), GetCompany()));
}

bool TTblAuxilAct::CertifyRecord() {
  // Repairs are no edits to send to the branches.
  struct RecordCertifying {
    bool& flag;
    explicit RecordCertifying(bool& f) : flag(f) { flag = true; }
    ~RecordCertifying() { flag = false; }
  } certifying{FCertifyingRecord};
  FAuxCodeBeforeCertif = FldRdString(CODE);
  if (!inherited::CertifyRecord()) return false;
  const std::string code = FldRdString(CODE);
  const bool terminal = IsTerminalAccount();

  bool exportChanged = false;
  const std::string exportNeeded = CertifiedExportNeeded(FldRdString(EXPORTNEEDED), exportChanged);
  if (exportChanged) {
    FldWrString(EXPORTNEEDED, exportNeeded);
    Post();
    CertifyError("field [EXPORTNEEDED] includes invalid characters", csCorrected);
  }

  const std::string name = FldRdString(NAME);
  if (!name.empty() && name.front() == ' ') {
    const std::size_t first = name.find_first_not_of(' ');
    SetActName(first == std::string::npos ? std::string() : name.substr(first));
    Post();
    CertifyError("field [NAME] has leading spaces", csCorrected);
  }

  if (terminal) {
    CertifyGroupingAccount();
  } else if (!FldRdString(CHARTACT).empty()) {
    CertifyError("a grouping Chart-Account [%s] has been specified for father account. Removed. ",
                 {FldRdString(CHARTACT)}, csCorrected);
    FldWrString(CHARTACT, "");
    Post();
  }

  CertifyCreditCeiling();

  // One administrative account on each path: a terminal account with none
  // above it stands for its party, an account below one does not.
  const bool administrativeAbove = HasAdministrativeFather();
  if (IsTerminalAccount() && !GetIsAdministrative() && !administrativeAbove) {
    FldWrBoolean(ISADMINISTRATIVE, true);
    Post();
    CertifyError("no administrative account encountered (set auxiliary %s as administrative)",
                 {FldRdString(CODE)}, csCorrected);
  } else if (GetIsAdministrative() && administrativeAbove) {
    FldWrBoolean(ISADMINISTRATIVE, false);
    Post();
    CertifyError("set as administrative and has administrative father, so administrative status removed",
                 csCorrected);
  }
  // The stored names follow the status just settled: the name of the
  // administrative account above, or the account's own.
  TTblAuxilAct* admin = GetIsAdministrative() ? nullptr : AdministrativeFatherOnClone();
  const std::string adminName = admin ? admin->GetActName() : GetActName();
  if (FldRdString(ADMINSTRATIVENAME) != adminName) {
    FldWrString(ADMINSTRATIVENAME, adminName);
    Post();
    CertifyError("name of administrative father was wrong", csCorrected);
  }
  const std::string smartName = GetSmartName();
  if (FldRdString(SMARTNAME) != smartName) {
    FldWrString(SMARTNAME, smartName);
    Post();
    CertifyError("name of account that includes administrative father name was wrong", csCorrected);
  }

  CertifyModuleFields();

  if (terminal && FldRdBoolean(ISADMINISTRATIVE) && !FldRdBoolean(PRTACTBALANCE_SAMEAS) &&
      (GetPrtActBalance() == pbAdminActBal || GetPrtActBalance() == pbBothAct)) {
    SetPrtActBalance(pbActBal);
    Post();
    CertifyError("print balance of administrative account while auxiliary %s is administrative (set to account "
                 "itself)",
                 {code}, csCorrected);
  }

  if (!FldRdString(TREEFATHER).empty() && FldRdBoolean(SALESMAN_SAMEAS)) {
    // The resolution walks the public instance: when that is this one, it
    // is brought back to the record under certification.
    auto& pub = PublicTableOf(StaticClass(), GetCompany());
    const std::string salesman = GetDefaultSalesman();
    if (&pub == this) {
      SetOrderPrimary();
      SeekExact({TpKey(code)});
    }
    if (salesman != FldRdString(DEFAULTSALESMAN)) {
      FldWrString(DEFAULTSALESMAN, salesman);
      Post();
      CertifyError("the default salesman of the child is not the same as its father; set to %s since it's marked "
                   "to have the same default salesman as its father account",
                   {salesman}, csCorrected);
    }
  }

  if (FldRdString(TREEFATHER).empty()) {
    for (int flag : kRootSameAsFlags) {
      if (!FldRdBoolean(flag)) continue;
      FldWrBoolean(flag, false);
      Post();
    }
  }
  return true;
}

void TTblAuxilAct::CertifyGroupingAccount() {
  const std::string grouping = FldRdString(CHARTACT);
  TTblChartAct* chart = FCertifyChart;
  if (!chart) chart = static_cast<TTblChartAct*>(&PublicTableOf(TTblChartAct::StaticClass(), GetCompany()));
  chart->SetOrderPrimary();
  if (!grouping.empty() && chart->SeekExact({TpKey(grouping)})) {
    chart->CertifyRecordGrouping(*this);
    return;
  }
  CertifyError("grouping Chart-Account [%s] could not be found", {grouping}, csError);
}

void TTblAuxilAct::CertifyCreditCeiling() {
  const bool hasCredit = FldRdBoolean(HASCREDIT);
  const bool noCurrency = FldRdString(CREDITCUR).empty();
  const bool hasCeiling = !FldRdAmount(CREDITMAX).isZero();
  if (hasCredit && noCurrency) {
    const std::string currency = TTblCurrency::DefaultCurrency(*GetCompany());
    FldWrString(CREDITCUR, currency);
    if (hasCeiling) {
      FldWrAmount(CREDITMAX, TAmount());
      Post();
      CertifyError("set as having credit ceiling amount while no currency specified (set to system default %s)",
                   {currency}, csCorrected);
    } else {
      Post();
      CertifyError("set as having restricted credit ceiling while no credit currency is specified (set to system "
                   "default %s)",
                   {currency}, csCorrected);
    }
  } else if (!hasCredit && !noCurrency && hasCeiling) {
    CertifyError("set as having no credit ceiling while credit amount is defined (set to has credit ceiling)",
                 csCorrected);
    FldWrBoolean(HASCREDIT, true);
    Post();
  }
}

void TTblAuxilAct::CertifyModuleFields() {
  if (CompanyHasOption(HasStock) && IsTerminalAccount() && FldRdString(PRICELIST).empty()) {
    FldWrString(PRICELIST, kStandardPriceList);
    Post();
    CertifyError("no price list defined (set to %s price list)", {std::string(kStandardPriceList)}, csCorrected);
  }
  if (CompanyHasOption(HasContacts)) return;
  // An empty identifier names no contact either.
  const std::string contact = FldRdSerialID(CONTACTID);
  if (!contact.empty() && contact != kNoContact) {
    CertifyError("contact module is not available and yet field CONTACTID holds a value [%s]. Field value voided.",
                 {contact}, csCorrected);
    FldWrSerialID(CONTACTID, kNoContact);
    Post();
  }
  if (FldRdBoolean(OVERRIDEADDRESS)) {
    FldWrBoolean(OVERRIDEADDRESS, false);
    Post();
    CertifyError("contact module is not available and yet field OVERRIDEADDRESS is set to True. Reset to False.",
                 csCorrected);
  }
}

void TTblAuxilAct::AfterCertifyTable() {
  CertifyRouteRanks();
  inherited::AfterCertifyTable();
}

void TTblAuxilAct::CertifyRouteRanks() {
  // The terminal accounts in zone and route order, read before any rank is
  // written: the rank is part of that order.
  struct Stop {
    std::string code;
    std::string zone;
    int rank;
  };
  std::vector<Stop> stops;
  SetOrderIndexKeys("ZoneRoute", {TpKey::Boolean(false)});
  if (HasRecords()) {
    for (First(); HasRecord(); Next()) {
      // Accounts without a zone are on no route: they keep what they hold.
      if (!FldRdString(ZONE).empty())
        stops.push_back({FldRdString(CODE), FldRdString(ZONE), static_cast<int>(FldRdInteger(ROUTERANK))});
      if (IsLastRecord()) break;
    }
  }
  SetOrderPrimary();
  int rank = 0;
  std::string zone;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    if (i == 0 || stops[i].zone != zone) {
      zone = stops[i].zone;
      rank = 0;
    }
    ++rank;
    if (stops[i].rank == rank || !SeekExact({TpKey(stops[i].code)})) continue;
    FldWrInteger(ROUTERANK, rank);
    Post();
  }
}

}  // namespace kelm
