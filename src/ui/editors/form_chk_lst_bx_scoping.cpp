#include "ui/editors/form_chk_lst_bx_scoping.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/buttons.h"
#include "ui/qt_text.h"

namespace kelm {

TFormChkLstBxScoping::TFormChkLstBxScoping() {
  setObjectName("FormChkLstBxScoping");
  setWindowTitle("Auxiliary properties values");
  auto* layout = new QHBoxLayout(this);
  CheckListBox = new QListWidget(this);
  CheckListBox->setObjectName("CheckListBox");
  layout->addWidget(CheckListBox, 1);
  auto* buttons = new QVBoxLayout;
  const auto button = [&](const char* name, const char* caption) {
    auto* b = new TpButton(this);
    b->setObjectName(name);
    b->setText(caption);
    buttons->addWidget(b);
    return b;
  };
  SelectAllButton = button("SelectAllButton", "select all");
  SelectAllButton->OnClick = [this] { CheckAll(true); };
  ClearAllButton = button("ClearAllButton", "clear all");
  ClearAllButton->OnClick = [this] { CheckAll(false); };
  buttons->addStretch();
  CancelButton = button("CancelButton", "&Cancel");
  CancelButton->ModalResult = mrCancel;
  OkButton = button("OkButton", "&OK");
  OkButton->ModalResult = mrOk;
  layout->addLayout(buttons);
  resize(443, 191);
}

void TFormChkLstBxScoping::CheckAll(bool checked) {
  for (int i = 0; i < CheckListBox->count(); ++i)
    CheckListBox->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int TFormChkLstBxScoping::LaunchChkLstBxScopingForm(std::vector<std::string>& aListValuesScope,
                                                    const std::string& aCaption,
                                                    const std::vector<std::string>& aLstOfGrpsSelected,
                                                    const std::vector<std::string>& aLstOfGroupDtls) {
  auto* form = new TFormChkLstBxScoping;
  for (const std::string& value : aLstOfGroupDtls) {
    auto* item = new QListWidgetItem(ToQString(value), form->CheckListBox);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    const bool selected = std::find(aLstOfGrpsSelected.begin(), aLstOfGrpsSelected.end(), value) !=
                          aLstOfGrpsSelected.end();
    item->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
  }
  form->OkButton->OnClick = [form, &aListValuesScope] {
    for (int i = 0; i < form->CheckListBox->count(); ++i)
      if (form->CheckListBox->item(i)->checkState() == Qt::Checked)
        aListValuesScope.push_back(FromQString(form->CheckListBox->item(i)->text()));
  };
  return ShowAndFree(form, aCaption);
}

}  // namespace kelm
