#include "ui/form_loading.h"

#include <QWidget>

#include "ui/buttons.h"
#include "ui/editors/custom_get.h"
#include "ui/kept_state_controls.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/panels.h"
#include "ui/rich_edit_controls.h"
#include "ui/wrapped_controls.h"

namespace kelm {
namespace {

// Calls the most derived Loaded of a program control; false for other widgets.
template <class Control, class... Others>
bool LoadAs(QWidget* widget) {
  if (auto* control = dynamic_cast<Control*>(widget)) {
    control->Loaded();
    return true;
  }
  if constexpr (sizeof...(Others) > 0) {
    return LoadAs<Others...>(widget);
  } else {
    return false;
  }
}

}  // namespace

void LoadFormControls(QWidget* form) {
  for (QWidget* widget : form->findChildren<QWidget*>()) {
    // A page control loads its own pages.
    if (auto* page = dynamic_cast<TpTabPage*>(widget); page && page->PageControl()) continue;
    LoadAs<TpCountryList, TpComboBox, TpCheckBox, TGroupRadioButton, TpCustomLabel, TpTabPage, TpPageControl,
           TAutoHidePanel, TpGroupBox, TpTreeView, TpCustomButton, TpRichEdit, TpDBRichEdit, TCustomGet>(widget);
  }
}

}  // namespace kelm
