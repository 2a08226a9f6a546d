#pragma once
// The scope of a report: for each scoping value what the operator chose on
// its panel (all, a from-to range of codes, none; the "no specific", closed
// cost centre and discontinued choices; chosen auxiliary property values),
// and what that choice means: the SQL condition the report's queries add
// (GetScopeCondition and its companions, as bound fragments), the panel's
// header line, and the printed lines that describe the scope
// (GetScopeHeaderInfo). No widget is involved: the scoping panels fill the
// choices, tests fill them directly.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/sql_fragment.h"
#include "foundation/date_value.h"
#include "reports/report_scoping_table.h"

namespace kelm {

class TpCustomTable;

enum class TScopeChoice : uint8_t { All, Select, None };

// What the operator chose for one scoping value.
struct TScopingChoices {
  bool Enabled = false;     // declared by the form, its table known to the system
  bool HasRecords = false;  // the master table has records (else no panel, no condition)
  // The master table of the panel; the supplier range's last leaf is read from it.
  TpCustomTable* LookupTable = nullptr;
  TScopeChoice Choice = TScopeChoice::All;
  std::string ValueFrom, ValueTo;
  std::string NameOfFrom;  // the name shown beside the from-selector
  bool EnableNone = false;
  bool EnableNoSpecific = false, IncludeNoSpecific = true;
  bool EnableClosedCCenters = false, IncludeClosedCCenters = true;
  bool EnableDiscontinued = false, IncludeDiscontinued = false;
  TpDate DiscontinuedBeforeDate = 0;
  // Chosen auxiliary property values: (property code, detail value), kept in code order.
  std::vector<std::pair<std::string, std::string>> ChosenValues;

  bool InUse() const { return Enabled && HasRecords; }
  bool Selecting() const { return Choice == TScopeChoice::Select; }
};

// The header line of a panel, and how it is drawn.
struct TScopePanelHeader {
  std::string Text;
  bool Bold = false;
  bool Red = false;  // a disordered range
};

class TReportScoping {
 public:
  TReportScoping();

  TScopingChoices& operator[](TReportScopingTable value) { return choices_[value]; }
  const TScopingChoices& operator[](TReportScopingTable value) const { return choices_[value]; }

  // How the auxiliary accounts are named (FIdentifyAuxiliariesAs).
  TIdentifyAuxiliariesAs IdentifyAuxiliariesAs = taAuxiliaries;
  // The company's nick names of the five stock group levels (empty: the lookup caption).
  std::array<std::string, 5> StockGroupNickNames;
  // The sales turnover per customer per item leaves the auxiliaries out of its printed scope.
  bool SkipAuxiliariesInHeaderInfo = false;

  // Empty when the scoping is not enabled; the stock group's nick name, the
  // auxiliaries' name, else the lookup caption; translated.
  std::string GetScopeTableCaption(TReportScopingTable value) const;
  // The panel's header for the current choices.
  TScopePanelHeader PanelHeader(TReportScopingTable value) const;
  // The from-code sorts after the to-code (byte order) on a panel in use with "Select".
  bool RangeDisordered(TReportScopingTable value) const;
  // Any panel in use is disordered (FOrderDisrupted): the report may not run.
  bool FOrderDisrupted() const;

  // ---- Conditions: fragments to append to a WHERE clause, empty when nothing is restricted.
  // `alias` prefixes the coded field ("Item."); `discAlias` the table holding
  // DISCONTDATE (empty: `alias`). With a tree table the codes match either
  // the field itself or the father of the records whose `field` is in range.
  SqlFragment GetScopeCondition(TReportScopingTable value, std::string_view alias, std::string_view field,
                                std::string_view discAlias = {}, std::string_view treeAlias = {},
                                std::string_view treeField = {}, std::string_view treeTable = {}) const;
  // The five stock group levels on GROUP1..GROUP5.
  SqlFragment GetStkGroupsScopeCondition(std::string_view alias) const;
  // Warehouses chosen by "Select": the stock type "P" and the range on WhseFromCode.
  SqlFragment GetWhouseTypeScopeCondition(std::string_view alias) const;
  SqlFragment GetEmployeeScopeCondition(std::string_view alias, std::string_view field, bool employeesOnly) const;
  // Chosen auxiliary property values on GroupCode and `field`.
  SqlFragment GetOnlyScopedGrpsScopeCondition(std::string_view alias, std::string_view field) const;

  // Appends one printed line per restricting scoping.
  void GetScopeHeaderInfo(std::vector<std::string>& lines) const;

 private:
  // The to-code, or for usual suppliers the last leaf account under it.
  std::string EffectiveTo(TReportScopingTable value) const;

  std::array<TScopingChoices, kReportScopingTableCount> choices_;
};

// The last leaf account (in code order) under `code` in a tree table of
// accounts; empty when `code` has no children.
std::string LastLeafUnder(TpCustomTable& tree, std::string_view code);

}  // namespace kelm
