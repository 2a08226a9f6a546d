#pragma once
// The credit-card brands window: the company's brands in a list and, for
// the current brand, its pool account (an auxiliary or a chart account, as
// the radio buttons choose), its deposit and other expenses accounts (chart
// accounts) and comments. Choosing the other kind of pool account empties
// the pool account, whose code belongs to the kind left.
#include <memory>

#include "data/custom_table_types.h"
#include "ui/form_child.h"

class QPushButton;
class QRadioButton;

namespace kelm {

class TDBGetCodeSelect;
class TDBGetString;
class TDBLineGrid;
class TpDataSource;
class TTblAuxilAct;
class TTblChartAct;
class TTblCreditCard;

class TSelectorCreditCard : public TpFormChild {
  Q_OBJECT
 public:
  explicit TSelectorCreditCard(QWidget* parent = nullptr);
  ~TSelectorCreditCard() override;

  TTblCreditCard& Table() { return *table_; }

  void NewBrand();
  // Posts the brand being typed; false (with the reason shown) when refused.
  bool ApplyChanges();
  void CancelChanges();
  void DeleteBrand();

 private:
  void BuildControls();
  void ChoosePoolKind(bool auxiliary);
  void FieldChanged(int fieldNo);
  void UpdateControls();
  void TellRecord();

  std::unique_ptr<TTblCreditCard> table_;
  std::unique_ptr<TTblChartAct> chart_;
  std::unique_ptr<TTblAuxilAct> auxiliaries_;
  TpDataSource* source_ = nullptr;
  TpDataSource* chartSource_ = nullptr;
  TpDataSource* auxilSource_ = nullptr;
  bool built_ = false;
  TableState shownState_ = TableState::Browse;

  TDBGetString* code_ = nullptr;
  TDBLineGrid* grid_ = nullptr;
  QRadioButton* auxiliaryPool_ = nullptr;
  QRadioButton* chartPool_ = nullptr;
  TDBGetCodeSelect* auxiliaryAccount_ = nullptr;
  TDBGetCodeSelect* chartAccount_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelm
