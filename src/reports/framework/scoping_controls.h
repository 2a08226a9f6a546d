#pragma once
// The scoping panels of a report form's "Scope" page. For each scoping a
// form declares, and whose master table the system knows, one collapsible
// panel: "All", "Select" with a from-code and a to-code picked by code
// selectors on the master table, "None" when the form offers it, and the
// check boxes for "no specific" values, closed cost centres and
// discontinued objects. Every change is read at once into the report's
// scoping choices (TReportScoping), which give the SQL conditions and the
// printed scope lines; the panel's header tells the choice, in red when the
// range is disordered, and the form's GO is then disabled.
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reports/report_scoping.h"

class QCheckBox;
class QScrollArea;
class QWidget;

namespace kelm {

class TCollapsePanel;
class TDBLineGrid;
class TGetCodeSelect;
class TGetDate;
class TGroupRadioButton;
class TpCheckBox;
class TpCustomTable;
class TpDataSource;
class TpLabel;
class TpTableOwner;

// The controls of one scoping value.
struct TScopingControl {
  TScopingControl();
  ~TScopingControl();
  TScopingControl(TScopingControl&&) noexcept;
  TScopingControl& operator=(TScopingControl&&) noexcept;

  bool Enabled = false;
  std::unique_ptr<TpCustomTable> LookupTable;
  std::unique_ptr<TpDataSource> LookupSource;
  TCollapsePanel* ScopePanel = nullptr;
  TGroupRadioButton* All = nullptr;
  TGroupRadioButton* Select = nullptr;
  TGroupRadioButton* None = nullptr;
  bool EnableNone = false;  // set before Build
  TGetCodeSelect* ValueFrom = nullptr;
  TGetCodeSelect* ValueTo = nullptr;
  TpCheckBox* IncludeNoSpecific = nullptr;
  bool EnableNoSpecific = false;
  TpLabel* Info = nullptr;  // a red hint line
  bool EnableClosedCCenters = false;
  TpCheckBox* IncludeClosedCCenters = nullptr;
  bool EnableDiscontinued = false;
  TpCheckBox* IncludeDiscontinuedObjects = nullptr;
  TGetDate* IncludeObjDiscBeforeDate = nullptr;
  // The auxiliary properties: one line per property with its "Scoping" button.
  TDBLineGrid* ChkListGrid = nullptr;
};

class TScopingControls : public QObject {
  Q_OBJECT
 public:
  explicit TScopingControls(QObject* parent = nullptr);
  ~TScopingControls() override;

  // ---- Before Build
  // The form offers "None" on this scoping.
  void SetEnableNone(TReportScopingTable value, bool on) { controls_[value].EnableNone = on; }
  // The company's stock group levels: nick names (captions) and free-text
  // flags; a level has a table only when its flag is neither empty nor "T".
  void SetStockGroups(const std::array<std::string, 5>& nickNames, const std::array<std::string, 5>& freeTextFlags);
  // The chart account selectors offer only accounts that may be transacted.
  bool FScopeOnlyXactChart = false;
  // Told whether GO (and the channel buttons) may run, after every change.
  std::function<void(bool enabled)> OnGoEnabledChanged;
  // Told whether the page title is bold (a scoping restricts).
  std::function<void(bool bold)> OnScopeTitleBold;

  // Builds one panel per declared scoping whose master table exists and has
  // records, stacked from the top of the scroll area. True when at least one
  // panel shows: the form then shows its "Scope" page.
  bool Build(QScrollArea* scrollBox, const TReportScopingTables& tables, TpTableOwner& owner);

  TScopingControl& operator[](TReportScopingTable value) { return controls_[value]; }
  // The choices as the panels show them: conditions and printed lines.
  TReportScoping& Scoping() { return scoping_; }
  const TReportScoping& Scoping() const { return scoping_; }
  bool FOrderDisrupted() const { return scoping_.FOrderDisrupted(); }

  // Reads one panel's controls into its choices and refreshes its look.
  void UpdateScopeControlPage(TReportScopingTable value);
  // The property on the check list's current line: its values to choose
  // from, in a dialog; the choice replaces that property's chosen values.
  void ChoosePropertyValues();
  // Offers (or withdraws) the discontinued objects on a scoping in use.
  void ShowHideDiscontObjOption(TReportScopingTable value, bool show);
  // A report option switching to balances: cost centres no longer scope.
  // True when the cost-centre scoping was set back to "All" (after the
  // operator agreed when a range was chosen).
  bool DisableCCscoping();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPanel(TReportScopingTable value, QWidget* container);
  void BuildPropertyCheckList(TScopingControl& control, QWidget* panel);
  void LoadPropertyValues(TpTableOwner& owner);
  // "Yes" when values of the property are chosen, "No" when none are, "N/A"
  // when the property has no list of values.
  std::string PropertyScopingText(const std::string& property) const;
  void ReadControls(TReportScopingTable value);
  void UpdateGo();

  std::array<TScopingControl, kReportScopingTableCount> controls_;
  std::array<std::unique_ptr<TpCustomTable>, kReportScopingTableCount> toTables_;
  std::array<std::unique_ptr<TpDataSource>, kReportScopingTableCount> toSources_;
  // The panels may go with their form before these controls do.
  std::array<QPointer<TCollapsePanel>, kReportScopingTableCount> panels_;
  std::array<std::string, 5> stockGroupFlags_;
  // Each property's list of values, and the title of the values' dialog.
  std::map<std::string, std::vector<std::string>> propertyValues_;
  std::string propertyValuesTitle_;
  TReportScoping scoping_;
  bool anyPanelShown_ = false;
};

}  // namespace kelm
