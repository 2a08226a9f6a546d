#pragma once
// The master tables a report may be restricted by (its scopings): the 41
// values of TReportScopingTable, the set a report form declares, and the
// built-in lookup that tells for each value its master table class, its
// panel caption, the word for what carries the code ("items" carry a
// salesman...) and which extra choices the panel offers.
#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace kelm {

enum TReportScopingTable : uint8_t {
  stbStkItems, stbStkDepts, stbStkGroup1, stbStkGroup2, stbStkGroup3, stbStkGroup4, stbStkGroup5,
  stbSuppliers, stbWarehouses, stbSalesmen, stbPrcList, stbTaxGroups, stbSubRefs, stbBranches,
  stbAuxilAct, stbChartAct, stbGroupAcc, stbAuxCategory, stbAuxGroupDefs, stbZones, stbBillLocation,
  stbEmployee, stbWrkEmpOly, stbCostCenter, stbSubroll, stbContract, stbProfession, stbTiming,
  stbBankDef, stbBankAct, stbFxaItems, stbFxaGroups, stbBusUnit, stbFxaLocations, stbFxaResponse,
  stbUserDef, stbJournalType, stbAbsTypes, stbRoutes, stbCourses, stbEvalModels,
};
inline constexpr int kReportScopingTableCount = 41;

// A set of scoping values (the form's FScopingTables).
class TReportScopingTables {
 public:
  TReportScopingTables() = default;
  TReportScopingTables(std::initializer_list<TReportScopingTable> values) {
    for (TReportScopingTable v : values) Include(v);
  }
  void Include(TReportScopingTable value) { bits_.set(value); }
  void Exclude(TReportScopingTable value) { bits_.reset(value); }
  bool Contains(TReportScopingTable value) const { return bits_.test(value); }
  bool Empty() const { return bits_.none(); }

 private:
  std::bitset<kReportScopingTableCount> bits_;
};

// One line of the lookup.
struct TScopeLookupInfo {
  std::string_view TableClass;     // the master table's class name
  std::string_view Caption;        // the panel's caption (English, translated when shown)
  std::string_view RelatedObject;  // what carries the code, for the "no specific" texts
  bool NoSpecific;                 // "include ... with no specific ..." offered
  bool ClosedCCenters;             // "include closed ..." offered
  bool Discontinued;               // "include discontinued ..." offered
};

const TScopeLookupInfo& ScopeLookupInfo(TReportScopingTable value);

// How the auxiliary accounts are named in captions.
enum TIdentifyAuxiliariesAs : uint8_t { taAuxiliaries, taClients, taSuppliers };
// "Auxiliary Accounts", "Clients", "Suppliers".
std::string_view IdentifyAuxiliariesCaption(TIdentifyAuxiliariesAs as);

// The stock group level (1 to 5) of a value, 0 for the others.
int StockGroupLevel(TReportScopingTable value);

}  // namespace kelm
