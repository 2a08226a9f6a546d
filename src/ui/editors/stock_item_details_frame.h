#pragma once
// The read-only panel of a stock item's main details that several screens
// embed: its name, department, taxation group and usual supplier, and the
// item's stock groups, one line per group level the company uses (labelled
// with the level's name in lower case; an unnamed level is hidden). It
// shows the current record of any table with the fields NAME, DEPARTMENT,
// TAXATIONGROUP, MAINSUPPLIER and GROUP1 to GROUP5.
#include <QWidget>
#include <array>

namespace kelm {

class TpDataSource;
class TpDBLabel;
class TpLabel;
struct TGroupRecord;

class TFrameStkItemDetails : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kGroupLevels = 5;

  explicit TFrameStkItemDetails(QWidget* parent = nullptr);
  // The item shown: the current record of the source's table.
  void SetDataSource(TpDataSource* source);
  // The current company's stock group levels decide which group lines show.
  void UpdateItemsGroupsStatus();
  // The same from given group definitions.
  void ShowGroups(const TGroupRecord& groups);

  TpLabel* NameLabel;
  TpLabel* DepartmentLabel;
  TpLabel* TaxationGroupLabel;
  TpLabel* MainSupplierLabel;
  TpLabel* ShelvingLabel;
  TpDBLabel* DBName;
  TpDBLabel* DBDepartment;
  TpDBLabel* DBTaxationGroup;
  TpDBLabel* DBMainSupplier;
  std::array<TpLabel*, kGroupLevels> GroupLabels{};
  std::array<TpDBLabel*, kGroupLevels> DBGroups{};
};

}  // namespace kelm
