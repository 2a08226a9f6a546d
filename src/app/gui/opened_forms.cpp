#include "app/gui/opened_forms.h"

#include <QApplication>
#include <QMainWindow>

#include "ui/custom_form.h"

namespace kelm {
namespace {

std::vector<TpCustomForm*> OpenForms() {
  std::vector<TpCustomForm*> forms;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* form = qobject_cast<TpCustomForm*>(widget)) forms.push_back(form);
  return forms;
}

}  // namespace

void TranslateOpenedForms(QMainWindow& window) {
  (void)window;  // the main window follows the language-change notice
  for (TpCustomForm* form : OpenForms()) form->TranslateCaptions();
}

void MirrorOpenedForms() {
  // Forms outside the localisation keep their designed side.
  for (TpCustomForm* form : OpenForms())
    if (form->Localized()) form->FlipForm();
}

}  // namespace kelm
