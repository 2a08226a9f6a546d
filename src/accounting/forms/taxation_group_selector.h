#pragma once
// The taxation groups window: the company's groups in a list with their
// customs and VAT rates; for the current group its rates, customs code and
// date, the kind of item it applies to, whether it is proposed for new
// items, and on the "Interface" page the VAT account (chart or auxiliary,
// switched by a button beside it) and label of each posting event. "set as
// default" makes the current group the company's only default group.
#include <string>
#include <vector>

#include "accounting/forms/master_selector.h"

class QGridLayout;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace kelm {

class TDBGetCodeSelect;
class TDBLineGrid;
class TpDBCheckBox;
class TTblTaxGrps;

class TSelectorTaxGrps : public TMasterSelector {
  Q_OBJECT
 public:
  explicit TSelectorTaxGrps(QWidget* parent = nullptr);

  TTblTaxGrps& Table();

  // Posts the group being typed; false (with the reason shown) when refused.
  bool ApplyChanges() override;
  // Asks, then makes the current group the only default one.
  void SetAsDefault();
  // Switches one event's account between the chart and the auxiliary
  // accounts: the account is emptied and takes the focus.
  void SwitchAccountKind(int accountField);

 protected:
  void RecordChanged(int fieldNo) override;
  void UpdateControls() override;

 private:
  // One posting event's controls.
  struct TEventControls {
    int account = -1, isAuxil = -1, label = -1;
    TDBGetCodeSelect* selector = nullptr;
    QToolButton* kind = nullptr;
  };
  QWidget* BuildMainPage();
  QWidget* BuildInterfacePage();
  void AddEvent(QWidget* page, QGridLayout* grid, int row, const char* name, std::string_view caption,
                int accountField, std::string_view note = {});
  void ShowAccountKinds();
  // Refuses a stock account restricted away from the local currency.
  bool CheckStockAccounts();

  bool accountsChanged_ = false;
  std::vector<std::string> accountsShown_;  // the account codes when the record was shown
  std::vector<TEventControls> events_;

  TDBLineGrid* grid_ = nullptr;
  QWidget* interfacePage_ = nullptr;
  TpDBCheckBox* proposed_ = nullptr;
  QWidget* vatRate_ = nullptr;
  QGroupBox* applicableOn_ = nullptr;
  QRadioButton* regularItems_ = nullptr;
  QRadioButton* serviceItems_ = nullptr;
  QPushButton* defaultButton_ = nullptr;
};

}  // namespace kelm
