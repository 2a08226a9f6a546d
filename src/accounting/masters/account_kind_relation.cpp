#include "accounting/masters/account_kind_relation.h"

#include <algorithm>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"

namespace kelm {

std::vector<TRuntimeRelationDefinition> ChartOrAuxiliaryRelations(int flagField, TUserOptionSet options,
                                                                  TRelationOptions relationOptions) {
  TRuntimeRelationDefinition chart;
  chart.RelationTableClass = &TTblChartAct::StaticClass();
  chart.SQLConditionString = "(%s = 0)";  // booleans are stored as 0 and 1 on both engines
  chart.ConditionFldIndex = flagField;
  chart.OnRelationFailed = rfReportFailure;
  chart.OptionsNeeded = options;
  chart.RelationOptions = relationOptions;
  TRuntimeRelationDefinition auxiliary = chart;
  auxiliary.RelationTableClass = &TTblAuxilAct::StaticClass();
  auxiliary.SQLConditionString = "(%s = 1)";
  return {chart, auxiliary};
}

const TpTableClass* ChartOrAuxiliaryClass(bool auxiliary) {
  if (auxiliary) return &TTblAuxilAct::StaticClass();
  return &TTblChartAct::StaticClass();
}

int ChartOrAuxiliaryWidth() { return std::max(TTblChartAct::kCodeSize, TTblAuxilAct::CodeSize()); }

}  // namespace kelm
