#pragma once
// TReportDynamicGroups: a report form whose operator chooses how the lines
// are grouped: two to four levels, each one of the fields the report offers
// (reason, auxiliary, salesman, warehouse, item, department, date, zone,
// stock groups), in priority order, each with its font, background colour,
// background outline and separator line. The choices are kept per company
// in the settings file under "<form>\Group<k>". A descendant declares its
// fields (InitializeGroupPanel), orders its query by ReturnFieldsByOrder,
// loads the rows into the form's pipeline and adds its detail and footer
// bands to RptDynGroups; the four group levels, their headers (code,
// description, background and separator line) and the title are built here.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reports/engine/data_pipeline.h"
#include "reports/framework/dynamic_groups_rules.h"
#include "reports/framework/rb_report_form.h"

class QCheckBox;
class QComboBox;
class QFont;
class QColor;
class QGroupBox;
class QToolButton;

namespace kelm {
class TpCustomTable;
class TpQuery;
}  // namespace kelm

namespace kelm::reports {

class Group;
class Label;
class Line;
class Region;
class Shape;
class TpRBMemo;
class TpRBLabel;

class TReportDynamicGroups : public TpRBreportForm {
  Q_OBJECT

 public:
  explicit TReportDynamicGroups(QWidget* parent = nullptr);
  ~TReportDynamicGroups() override;

  // Declares the fields, the default and the levels; a wrong declaration is
  // logged and leaves the panel as far as it got.
  void InitializeGroupPanel(const TAvailableGroups& groups, TGroupFields defaultGroup, TLevelCount levels,
                            bool defaultShouldExist);
  void SetAvailableGroups(const TAvailableGroups& groups, TGroupFields defaultGroup, TLevelCount levels,
                          bool defaultShouldExist);
  void SetGroupLevels(TLevelCount levels);
  void SetDefaultFormats();
  void LoadSavedFormatsFromReg();
  void SaveLevelFormatsToReg();
  void UpdateGroupingControls();
  void RefreshGroupingControls();
  void FillGroupingCombos(int level);
  void CmbGroupSelect(int level);
  void RefreshComboFontProp(int level);
  void RefreshComboColorProp(int level);

  // ---- What the descendants' data preparation reads.
  std::string ReturnFieldsByOrder() const;
  bool IsGroupSelected(TGroupFields field) const;
  int GetGroupLevel(TGroupFields field) const;
  // Warns at the second level when no level has the default field.
  bool IsDefaultGroupSelected();
  // The current row's codes of the chosen levels, joined.
  std::string GetCodeValues() const;
  const std::string& CodeValues() const { return FCodeValues; }
  const TSelectedFields& SelectedFields() const { return FSelectedFields; }
  int SelectedFieldCountNow() const { return FSelectedFieldCount; }
  // The title memo's lines: the form's scope lines.
  void FillTitleBand(std::vector<std::string>& lines) const;

  void ButtonGoClick() override;

  // The dialogs of the font and colour buttons (replaceable by tests).
  std::function<std::optional<QFont>(const QFont&)> chooseFont;
  std::function<std::optional<QColor>(const QColor&)> chooseColor;

  // ---- Controls, one row per level.
  struct LevelRow {
    QWidget* Panel = nullptr;
    QComboBox* Combo = nullptr;
    QToolButton* Font = nullptr;
    QToolButton* Color = nullptr;
    QCheckBox* Outline = nullptr;
    QCheckBox* Separator = nullptr;
  };
  QGroupBox* GbxGroups = nullptr;
  std::array<LevelRow, kMaxLevelCount> Levels;
  TpRBreport* RptDynGroups = nullptr;

 protected:
  virtual void DoOnGroupSelect() {}
  bool CheckFormControlValues() override;
  void InitializeReport() override;
  void FormatReport();
  void hideEvent(QHideEvent* event) override;

  // Runs the query and keeps its rows in the report's pipeline under the
  // given column names (in the order of the select list).
  void LoadRows(TpQuery& query, const std::vector<std::string>& columns);
  bool RowsEmpty() { return PlDynGroups.IsEmpty(); }
  // What the company offers for grouping; read from the current company
  // and the master tables.
  virtual TGroupingCompany GroupingCompany();
  // The description of the current row's code of a level.
  std::string GetGroupDescription(int level);

  bool FCalledFromItemsReasonForFree = false;
  MemoryPipeline PlDynGroups;

 private:
  void BuildGroupPanel();
  void BuildReport();
  void ApplyLevelLook(int level);
  std::string LevelCode(int level) const;
  TpCustomTable* DescriptionTable(TGroupFields field);

  TSelectedFields FSelectedFields;
  TLevelCount FLevelCount = kMinLevelCount;
  bool FDefaultShouldExist = false;
  std::string FCodeValues;
  int FSelectedFieldCount = 0;
  TAvailableGroups FGroups;
  TGroupFields FDefaultGroup = gfNoGroup;
  bool FNothingPrintedOnPage = true;
  bool filling_ = false;

  // The report's level items.
  struct LevelItems {
    Group* group = nullptr;
    Region* region = nullptr;
    Shape* background = nullptr;
    TpRBLabel* code = nullptr;
    TpRBLabel* description = nullptr;
    Line* separator = nullptr;
    TpRBLabel* groupedBy = nullptr;
  };
  std::array<LevelItems, kMaxLevelCount> items_;
  TpRBMemo* MmTitleBand = nullptr;
  std::map<TGroupFields, std::unique_ptr<TpCustomTable>> descriptionTables_;
};

}  // namespace kelm::reports
