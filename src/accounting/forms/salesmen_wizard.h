#pragma once
// The salesman substitution wizard: page one chooses whether one salesman is
// replaced by another as the customers' default salesman or a salesman is
// given to the customers that have none; page two narrows the customers by
// their codes, their routes and their categories; page three reminds that
// only future documents are concerned. Finish asks, runs the substitution
// (one transaction) and tells how many customers changed.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "accounting/masters/salesman_substitution.h"
#include "ui/wizard_form.h"

class QGroupBox;
class QLabel;
class QRadioButton;

namespace kelm {

class TGetCodeSelect;
class TpCustomTable;
class TpDataSource;

class TFormSalesmenWzrd : public TWizardForm {
  Q_OBJECT
 public:
  explicit TFormSalesmenWzrd(QWidget* parent = nullptr);
  ~TFormSalesmenWzrd() override;

  // Shows the wizard modally, the salesman to replace already chosen when
  // the code is not empty.
  static int LaunchSalesmenSubstitutionWizard(const std::string& aSalesman);

  // What the pages hold now.
  TSalesmanSubstitution Substitution() const;
  // The last refusal shown (at a selector), empty when none.
  const std::string& LastRefusal() const { return lastRefusal_; }

  // The controls.
  QRadioButton* RbReplace = nullptr;
  QRadioButton* RbSetDefault = nullptr;
  TGetCodeSelect* ReplacedSalesman = nullptr;
  TGetCodeSelect* TargetSalesman = nullptr;
  QLabel* LbReplaced = nullptr;
  struct TScopePanel {
    QGroupBox* box = nullptr;
    QRadioButton* all = nullptr;
    QRadioButton* selection = nullptr;
    TGetCodeSelect* first = nullptr;
    TGetCodeSelect* last = nullptr;
    QLabel* note = nullptr;
  };
  std::array<TScopePanel, 3> Scopes;  // auxiliaries, routes, categories

 private:
  QWidget* BuildSalesmenPage();
  QWidget* BuildScopePage();
  QWidget* BuildLastPage();
  TGetCodeSelect* Selector(QWidget* parent, const char* name, std::unique_ptr<TpCustomTable> table,
                           const char* display);
  void ModeChanged();
  void ScopeChanged(int panel);
  void TargetChanged();
  void Refuse(QWidget* at, const std::string& message);
  bool LeavePage(int page);
  void NextClicked();
  void FinishClicked();

  std::vector<std::unique_ptr<TpCustomTable>> lookupTables_;
  std::vector<std::unique_ptr<TpDataSource>> lookupSources_;
  std::string lastRefusal_;
};

}  // namespace kelm
