// The clients of the mobile sales applications: one "CLIENT" element per
// terminal account in the scope of the company's mobile model, and the
// price list and salesman of every account in use.
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/aux_groups_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "accounting/auxiliary/auxiliary_neighbours.h"
#include "accounting/currency_setting.h"
#include "accounting/masters/route_auxiliary_table.h"
#include "accounting/masters/route_table.h"
#include "app/core/kelm_user_options.h"
#include "data/company_context.h"
#include "data/engine/sql_dialect.h"
#include "data/query.h"
#include "foundation/amount_text.h"
#include "foundation/strings.h"

namespace kelm {
namespace {

std::string Column(const char* name) { return db::QuoteIdentifier(name); }

void Add(pugi::xml_node parent, const char* name, const std::string& value) {
  parent.append_child(name).text().set(value.c_str());
}
void AddNotEmpty(pugi::xml_node parent, const char* name, const std::string& value) {
  if (!value.empty()) Add(parent, name, value);
}
// Amounts as the devices show them (format A).
std::string Amount(TAmount amount) { return StrAmount(2, amount); }

// Between two codes the way the SQL "between" of the models compares.
bool Between(const std::string& value, const std::string& from, const std::string& to) {
  return from <= value && value <= to;
}

// The routes an account is on, in route order.
std::vector<std::string> RoutesOf(TTblAuxilAct& table, const std::string& code) {
  // The company's instance makes sure the table exists before the statement reads it.
  TpCustomTable::PublicTableOf(TTblRouteAuxil::StaticClass(), table.GetCompany());
  TpQuery query(table.System(), "AuxilRoutes");
  query.Add("SELECT " + Column("ROUTE") + " FROM " +
            TpCustomTable::TablePhysicalName(TTblRouteAuxil::StaticClass(), table.GetCompany()) + " WHERE " +
            Column("AUXIL") + " = ? ORDER BY " + Column("ROUTE"));
  query.SetParams({db::DbValue(code)});
  std::vector<std::string> routes;
  for (query.Open(); !query.Eof(); query.Next()) routes.push_back(query.AsString(0));
  return routes;
}

// The element names of the client's fields, old or new.
struct TClientTags {
  const char *Category, *Zone, *Currency, *PriceList, *Salesman;
};
constexpr TClientTags kOldTags{"CATEGORY", "ZONE", "CURRENCY", "PRICELIST", "SALESMAN"};
constexpr TClientTags kNewTags{"CLIENTCATEGORY", "CLIENTZONE", "CLIENTCURRENCY", "CLIENTPRICELIST", "CLIENTSALESMAN"};

}  // namespace

bool TTblAuxilAct::IsRecordExportableToMobBackOff() {
  const std::optional<TMobileExportModel> model = InstalledMobileExportModels().SelectedModel(*GetCompany());
  if (!model) return false;
  const bool terminal = !GetTreeHasChild();
  // Each scope: with "all" a terminal account goes, a father only with the
  // fathers switch; else a terminal account whose code lies in the range.
  const auto inScope = [&](bool all, int field, const std::string& from, const std::string& to) {
    if (all) return terminal || model->ExportAuxFather;
    return terminal && StrInRange(FldRdString(field), from, to);
  };
  if (!inScope(model->ExportFromAllCateg, CATEGORY, model->ExportFromCateg, model->ExportToCateg)) return false;
  if (!inScope(model->ExportFromAllZones, ZONE, model->ExportFromZone, model->ExportToZone)) return false;
  if (!inScope(model->ExportFromAllSalesman, DEFAULTSALESMAN, model->ExportFromSalesman, model->ExportToSalesman))
    return false;
  if (!PublicTableOf(TTblRoutes::StaticClass(), GetCompany()).HasRecords()) return true;
  const std::vector<std::string> routes = RoutesOf(*this, FldRdString(CODE));
  if (model->ExportFromAllRoutes) return model->ExportAuxilNoRoutes ? terminal : !routes.empty();
  bool inRange = false, outside = false;
  for (const std::string& route : routes)
    (Between(route, model->ExportFromRoute, model->ExportToRoute) ? inRange : outside) = true;
  if (model->ExportAuxilNoRoutes) return (inRange || !outside) && terminal;
  return inRange && terminal;
}

bool TTblAuxilAct::ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable,
                                                        const TExportProgress& aUserOdometerAbort,
                                                        bool aUseOldFormatTags) {
  const auto stopped = [&](int64_t count) { return aUserOdometerAbort && aUserOdometerAbort(count); };
  const std::optional<TMobileExportModel> model = InstalledMobileExportModels().SelectedModel(*GetCompany());
  const CompanyContext& company = *GetCompany();
  const TClientTags& tags = aUseOldFormatTags ? kOldTags : kNewTags;
  const std::string base = InstalledCurrencySetting().BaseCurrency();
  const std::string local = InstalledCurrencySetting().LocalCurrency();

  // The codes first: the getters below move the company's public instance,
  // which may be this one.
  std::vector<std::string> codes;
  SetOrderPrimary();
  if (HasRecords())
    for (First(); HasRecord() && !Eof(); Next()) codes.push_back(FldRdString(CODE));

  bool result = true;
  if (!model || !model->ExportAuxiliaries) {
    result = !stopped(static_cast<int64_t>(codes.size()));
  } else {
    auto& categories = GetTableAuxCateg();
    auto& groups = GetTblAuxGroups();
    auto rows = CreateCompany<TTblAuxilCur>(System(), company);
    int64_t count = 0;
    for (const std::string& code : codes) {
      if (stopped(++count)) return false;
      SetOrderPrimary();
      if (!SeekExact({TpKey(code)})) continue;
      if (!IsRecordExportableToMobBackOff() || GetTreeHasChild() || IsDiscontinued()) continue;
      pugi::xml_node client = aExportTable.append_child("CLIENT");
      Add(client, "CODE", code);

      std::string address = FldRdString(ADDRESSMEMO);
      if (FldRdBoolean(OVERRIDEADDRESS) && company.HasOption(HasContacts)) {
        std::string contactAddress;
        if (AuxiliaryNeighbours().ContactFullAddress(company, FldRdSerialID(CONTACTID), contactAddress))
          address = contactAddress;
      }
      AddNotEmpty(client, "ADDRESS", address);
      const std::string category = FldRdString(CATEGORY);
      AddNotEmpty(client, tags.Category, category);
      if (!GetActName().empty())
        Add(client, "NAME", model->AuxilNameToExport == aneSmarterName ? GetSmarterName() : GetActName());
      AddNotEmpty(client, "NAME2", FldRdString(SECONDDESCRIPTION));
      categories.SetOrderPrimary();
      if (!category.empty() && categories.SeekExact({TpKey(category)}))
        Add(client, "VATAPPLIC", categories.GetVATApplication() == vaSubjectToVat ? "V" : "E");
      const std::string contactId = FldRdSerialID(CONTACTID);
      TAuxContactDetails contact;
      if (company.HasOption(HasContacts) && !contactId.empty() && contactId != kNoContact &&
          AuxiliaryNeighbours().ContactDetails(company, contactId, contact)) {
        AddNotEmpty(client, "CONTACT", contact.FirstName);
        AddNotEmpty(client, "PHONEBUS1", contact.Phone);
        AddNotEmpty(client, "PHONEMOB1", contact.Mobile);
      }
      AddNotEmpty(client, tags.Zone, FldRdString(ZONE));
      const std::vector<std::string> routes = RoutesOf(*this, code);
      if (!routes.empty()) {
        pugi::xml_node clientRoutes = client.append_child("CLIENTROUTES");
        for (const std::string& route : routes) Add(clientRoutes.append_child("CLIENTROUTE"), "CODE", route);
      }

      const bool hasCredit = FldRdBoolean(HASCREDIT);
      const std::string creditCurrency = FldRdString(CREDITCUR);
      const std::vector<std::string> restricted = GetCurrencyRestrictions();
      if (restricted.size() == 1) {
        Add(client, tags.Currency, restricted.front());
      } else if (restricted.size() > 1) {
        Add(client, "CURRENCY", restricted.front());
        pugi::xml_node list = client.append_child("CURRRESTRICT");
        for (std::size_t i = 0; i < restricted.size(); ++i)
          Add(list, ("CURRENCY" + std::to_string(i + 1)).c_str(), restricted[i]);
      } else {
        Add(client, tags.Currency, hasCredit ? creditCurrency : local);
      }
      Add(client, "INVOICELIMIT", Amount(FldRdAmount(CREDITMAX)));
      Add(client, "BALANCEBASE", Amount(GetUSDbal()));
      Add(client, "BALANCELOCAL", Amount(GetLBPbal()));
      if (hasCredit && creditCurrency != local && creditCurrency != base &&
          rows->GetAuxilCur(code, creditCurrency, false)) {
        pugi::xml_node balance = client.append_child("BALANCECUR");
        Add(balance, "BALCUR", creditCurrency);
        Add(balance, "BALANCE", Amount(rows->FldRdAmount(TTblAuxilCur::CURBALANCE)));
      }
      AddNotEmpty(client, "WARNING", FldRdString(WARNINGMESSAGE));
      // The getters that climb the tree move the company's public instance:
      // back on the account after each.
      const auto backOnAccount = [&] {
        SetOrderPrimary();
        SeekExact({TpKey(code)});
      };
      if (!FldRdString(PRICELIST).empty()) {
        const std::string priceList = GetAuxilPriceList();
        backOnAccount();
        Add(client, tags.PriceList, priceList);
      }
      if (hasCredit) {
        Add(client, "CREDITCEILING", Amount(FldRdAmount(CREDITMAX)));
        AddNotEmpty(client, "CREDITCUR", creditCurrency);
      }
      AddNotEmpty(client, tags.Salesman, FldRdString(DEFAULTSALESMAN));
      const std::string terms = GetSalesPaymentTermsAsText();
      backOnAccount();
      Add(client, "DUEDATE", terms);
      switch (GetTermsKind()) {
        case ptImmediate: Add(client, "CREDITDAYS", "0"); break;
        case ptNdays: Add(client, "CREDITDAYS", std::to_string(FldRdInteger(PTERMWAIT))); break;
        case ptNmths: Add(client, "CREDITDAYS", std::to_string(FldRdInteger(PTERMWAIT) * 30)); break;
        default: break;
      }
      Add(client, "DISCONTINUED", IsDiscontinued() ? "True" : "False");
      Add(client, "DISCOUNT", Amount(FldRdAmount(INVDISCOUNT)));
      const std::string taxNumber = GetMinistryOfFinanceNbr();
      backOnAccount();
      Add(client, "MOFNUMBER", taxNumber);
      groups.SetOrderPrimaryKey(code);
      if (groups.HasRecords()) {
        pugi::xml_node properties = client.append_child("CLIENTPROPERTIES");
        for (groups.First(); groups.HasRecord() && !groups.Eof(); groups.Next()) {
          pugi::xml_node property = properties.append_child("CLIENTPROPERTY");
          Add(property, "CODE", groups.FldRdString(TTblAuxGroups::GROUPCODE));
          Add(property, "PROPVALUE", groups.FldRdString(TTblAuxGroups::VALUECODE));
          Add(property, "CLIENTCODE", code);
        }
      }
      groups.SetOrderPrimary();
    }
  }

  if (model && model->ExportClientPrices) {
    // Under the document's root element, beside the section.
    pugi::xml_node root =
        aExportTable.root().find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    pugi::xml_node prices = root.append_child("CLIENTPRICES");
    for (const std::string& code : codes) {
      SetOrderPrimary();
      if (!SeekExact({TpKey(code)}) || IsDiscontinued()) continue;
      pugi::xml_node price = prices.append_child("CLIENTPRICE");
      Add(price, "CLIENTCODE", code);
      AddNotEmpty(price, "PRICELIST", FldRdString(PRICELIST));
      AddNotEmpty(price, "SALESMAN", FldRdString(DEFAULTSALESMAN));
    }
  }
  SetOrderPrimary();
  return result;
}

}  // namespace kelm
