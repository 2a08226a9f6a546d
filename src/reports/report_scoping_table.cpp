#include "reports/report_scoping_table.h"

namespace kelm {

namespace {

constexpr std::array<TScopeLookupInfo, kReportScopingTableCount> kLookup = {{
    {"TTblStockItems", "Stock Items", "", false, false, true},
    {"TTblStkDepartment", "Stock Departments", "", false, false, false},
    {"TTblStkGroup1", "Stock Group 1", "items", true, false, false},
    {"TTblStkGroup2", "Stock Group 2", "items", true, false, false},
    {"TTblStkGroup3", "Stock Group 3", "items", true, false, false},
    {"TTblStkGroup4", "Stock Group 4", "items", true, false, false},
    {"TTblStkGroup5", "Stock Group 5", "items", true, false, false},
    {"TTblAuxilAct", "Usual Suppliers", "items", true, false, false},
    {"TTblStkWarehouses", "Warehouses", "", false, false, false},
    {"TTblSalesman", "Salesmen", "invoices", true, false, false},
    {"TTblPriceLists", "Price Lists", "", false, false, false},
    {"TTblTaxGrps", "Taxation Groups", "", false, false, false},
    {"TTblSubRefHD", "Sub References", "", false, false, false},
    {"TTblBranch", "Branches", "", false, false, false},
    {"TTblAuxilAct", "Auxiliary Accounts", "", false, false, false},
    {"TTblChartAct", "Chart Accounts", "", false, false, false},
    {"TTblChartAct", "Grouping Accounts", "", false, false, false},
    {"TTblAuxCategory", "Auxiliary Categories", "", false, false, false},
    {"TTblAuxGroupDef", "Auxiliary Properties", "", false, false, false},
    {"TTblZone", "Zones", "auxiliaries", true, false, false},
    {"TTblBillLocation", "Bill Locations", "documents", true, false, false},
    {"TTblEmployee", "Employees", "", false, false, false},
    {"TTblEmployee", "Employees", "", false, false, false},
    {"TTblCostCenterAct", "Cost Centers", "transactions", true, true, false},
    {"TTblSubRoll", "Subrolls", "", false, false, false},
    {"TTblContract", "Contract Types", "", false, false, false},
    {"TTblProfession", "Professions", "", false, false, false},
    {"TTblTimeDoc", "Timings", "", false, false, false},
    {"TTblBankDef", "Banks", "", false, false, false},
    {"TTblBankAct", "Bank Accounts", "", false, false, false},
    {"TTblFixedAssetsItems", "Fixed Asset Items", "", false, false, false},
    {"TTblFixedAssetsGroups", "Fixed Asset Groups", "", false, false, false},
    {"TTblBusinessUnit", "Business Units", "", false, false, false},
    {"TTblFixedAssetsLocations", "Fixed Asset Locations", "", false, false, false},
    {"TTblRespons", "Fixed Asset Responsibles", "", false, false, false},
    {"TTblUserDef", "Employee Loans", "", false, false, false},
    {"TTblJournalType", "Journal Types", "", true, false, false},
    {"TTblAbsenceTypes", "Justified absence types", "", false, false, false},
    {"TTblRoutes", "Routes", "auxiliaries", true, false, false},
    {"TTblHRCourses", "Training courses", "", false, false, false},
    {"TTblEvaluationType", "Evaluation models", "", false, false, false},
}};

}  // namespace

const TScopeLookupInfo& ScopeLookupInfo(TReportScopingTable value) { return kLookup.at(value); }

std::string_view IdentifyAuxiliariesCaption(TIdentifyAuxiliariesAs as) {
  switch (as) {
    case taClients:
      return "Clients";
    case taSuppliers:
      return "Suppliers";
    case taAuxiliaries:
      break;
  }
  return "Auxiliary Accounts";
}

int StockGroupLevel(TReportScopingTable value) {
  return value >= stbStkGroup1 && value <= stbStkGroup5 ? value - stbStkGroup1 + 1 : 0;
}

}  // namespace kelm
