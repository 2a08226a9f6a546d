#pragma once
// The dialog that picks values to check from a list (the auxiliary-property
// scope of reports and balance designs): every value with a check box,
// "select all" and "clear all", the checked ones handed back on OK.
#include <string>
#include <vector>

#include "ui/form_modal.h"

class QListWidget;

namespace kelm {

class TpButton;

class TFormChkLstBxScoping : public TpFormModal {
  Q_OBJECT

 public:
  TFormChkLstBxScoping();

  // The box lists aLstOfGroupDtls, those in aLstOfGrpsSelected checked; on OK
  // every checked entry is appended to aListValuesScope.
  static int LaunchChkLstBxScopingForm(std::vector<std::string>& aListValuesScope, const std::string& aCaption,
                                       const std::vector<std::string>& aLstOfGrpsSelected,
                                       const std::vector<std::string>& aLstOfGroupDtls);

  QListWidget* CheckListBox = nullptr;
  TpButton* SelectAllButton = nullptr;
  TpButton* ClearAllButton = nullptr;
  TpButton* CancelButton = nullptr;
  TpButton* OkButton = nullptr;

 private:
  void CheckAll(bool checked);
};

}  // namespace kelm
