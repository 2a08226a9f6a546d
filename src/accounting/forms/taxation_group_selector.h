#pragma once
// The taxation groups window: the company's groups in a list with their
// customs and VAT rates; for the current group its rates, customs code and
// date, the kind of item it applies to, whether it is proposed for new
// items, and on the "Interface" page the VAT account (chart or auxiliary,
// switched by a button beside it) and label of each posting event. "set as
// default" makes the current group the company's only default group.
#include <memory>
#include <string>
#include <vector>

#include "data/custom_table_types.h"
#include "ui/form_child.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace kelm {

class TDBGetCodeSelect;
class TDBGetNumber;
class TDBGetString;
class TDBLineGrid;
class TpDataSource;
class TpDBCheckBox;
class TTblAuxilAct;
class TTblChartAct;
class TTblTaxGrps;

class TSelectorTaxGrps : public TpFormChild {
  Q_OBJECT
 public:
  explicit TSelectorTaxGrps(QWidget* parent = nullptr);
  ~TSelectorTaxGrps() override;

  TTblTaxGrps& Table() { return *table_; }

  // The window's buttons.
  void NewGroup();
  // Posts the group being typed; false (with the reason shown) when refused.
  bool ApplyChanges();
  void CancelChanges();
  void DeleteGroup();
  // Asks, then makes the current group the only default one.
  void SetAsDefault();
  // Switches one event's account between the chart and the auxiliary
  // accounts: the account is emptied and takes the focus.
  void SwitchAccountKind(int accountField);

 private:
  // One posting event's controls.
  struct TEventControls {
    int account = -1, isAuxil = -1, label = -1;
    TDBGetCodeSelect* selector = nullptr;
    QToolButton* kind = nullptr;
  };
  void BuildControls();
  QWidget* BuildMainPage();
  QWidget* BuildInterfacePage();
  void AddEvent(QWidget* page, class QGridLayout* grid, int row, const char* name, std::string_view caption,
                int accountField, std::string_view note = {});
  void FieldChanged(int fieldNo);
  void UpdateControls();
  void ShowAccountKinds();
  void TellRecord();
  // Refuses a stock account restricted away from the local currency.
  bool CheckStockAccounts();

  std::unique_ptr<TTblTaxGrps> table_;
  std::unique_ptr<TTblChartAct> chart_;
  std::unique_ptr<TTblAuxilAct> auxiliaries_;
  TpDataSource* source_ = nullptr;
  TpDataSource* chartSource_ = nullptr;
  TpDataSource* auxilSource_ = nullptr;
  bool built_ = false;
  bool accountsChanged_ = false;
  TableState shownState_ = TableState::Browse;
  std::vector<std::string> accountsShown_;  // the account codes when the record was shown
  std::vector<TEventControls> events_;

  TDBGetString* code_ = nullptr;
  TDBGetString* name_ = nullptr;
  TDBLineGrid* grid_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* interfacePage_ = nullptr;
  TpDBCheckBox* proposed_ = nullptr;
  QWidget* vatRate_ = nullptr;
  QGroupBox* applicableOn_ = nullptr;
  QRadioButton* regularItems_ = nullptr;
  QRadioButton* serviceItems_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* defaultButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelm
