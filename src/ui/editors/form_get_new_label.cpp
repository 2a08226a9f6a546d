#include "ui/editors/form_get_new_label.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

#include "ui/buttons.h"
#include "ui/editors/custom_get_string.h"
#include "ui/editors/date_editor.h"
#include "ui/label.h"
#include "ui/memo_controls.h"
#include "ui/panels.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

TpPanel* CaptionedPanel(QWidget* parent, const char* name, const char* caption, QWidget* editor,
                        QBoxLayout* layout) {
  auto* panel = new TpPanel(parent);
  panel->setObjectName(name);
  auto* inside = new QHBoxLayout(panel);
  inside->setContentsMargins(2, 2, 2, 2);
  inside->addWidget(new TpLabel(panel, caption));
  editor->setParent(panel);
  inside->addWidget(editor, 1);
  layout->addWidget(panel);
  return panel;
}

}  // namespace

TFormGetNewLabel::TFormGetNewLabel() {
  setObjectName("FormGetNewLabel");
  auto* layout = new QVBoxLayout(this);
  GetLabel = new TGetString;
  GetLabel->setObjectName("GetLabel");
  GetLabel->SetInputMode(AsInput);
  GetLabel->SetInputOptions({AllowReturnEmpty});
  LabelPanel = CaptionedPanel(this, "LabelPanel", "line label", GetLabel, layout);
  LineDetails = new TpMemo;
  LineDetails->setObjectName("LineDetails");
  LineDetails->SetLocalized(false);
  DetailsPanel = CaptionedPanel(this, "DetailsPanel", "line details", LineDetails, layout);
  GetIssueDate = new TGetDate;
  GetIssueDate->setObjectName("GetIssueDate");
  GetIssueDate->SetVoidAllowed(true);
  GetIssueDate->SetVoidDisplay("<same as doc input date>");
  GetIssueDate->SetMinDateType(dminToday);
  GetIssueDate->SetMaxDateType(dmaxSystem);
  ValueDatePanel = CaptionedPanel(this, "ValueDatePanel", "value date:", GetIssueDate, layout);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OkButton = new TpButton(this);
  OkButton->setObjectName("OkButton");
  OkButton->setText("OK");
  CancelButton = new TpButton(this);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setText("Cancel");
  CancelButton->ModalResult = mrCancel;
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  resize(434, 162);
}

void TFormGetNewLabel::showEvent(QShowEvent* event) {
  TpFormModal::showEvent(event);
  if (DetailsPanel->isVisibleTo(this)) LineDetails->setFocus(Qt::OtherFocusReason);
}

int TFormGetNewLabel::LaunchFormGetNewLabelAndLineDetails(bool aShowLabel, bool aShowDetails,
                                                          std::string& aLineLabel,
                                                          std::vector<std::string>& aLineDetails,
                                                          TpDate& aValueDate, bool aShowValueDate, TpDate aMinDate) {
  auto* form = new TFormGetNewLabel;
  form->LabelPanel->setVisible(aShowLabel);
  form->DetailsPanel->setVisible(aShowDetails);
  form->ValueDatePanel->setVisible(aShowValueDate);
  if (aShowLabel) form->GetLabel->UserSetString(aLineLabel);
  if (aShowDetails) {
    QStringList lines;
    for (const std::string& line : aLineDetails) lines << ToQString(line);
    form->LineDetails->setPlainText(lines.join('\n'));
  }
  if (aShowValueDate) {
    form->GetIssueDate->SetMinDateType(dminSpecified);
    form->GetIssueDate->SetMinAsDate(aMinDate);
    form->GetIssueDate->UserSetDate(aValueDate);
  }
  TFormGetNewLabel* const shown = form;
  std::string label;
  std::vector<std::string> details;
  TpDate date = aValueDate;
  // Read before the form is freed. The editors are checked first, as when
  // they are left: a date before the first one allowed is brought to it.
  form->OkButton->OnClick = [shown, &label, &details, &date] {
    for (TCustomGet* editor : {static_cast<TCustomGet*>(shown->GetLabel), static_cast<TCustomGet*>(shown->GetIssueDate)})
      if (editor->isVisibleTo(shown) && editor->CheckDataStatusKeepFocus()) {
        editor->setFocus(Qt::OtherFocusReason);
        return;
      }
    label = shown->GetLabel->TextString();
    details.clear();
    for (const QString& line : shown->LineDetails->toPlainText().split('\n')) details.push_back(FromQString(line));
    if (shown->LineDetails->toPlainText().isEmpty()) details.clear();
    date = shown->GetIssueDate->DateAsDate();
    shown->SetModalResult(mrOk);
  };
  const int result = ShowAndFree(form, {});
  if (result != mrOk) return result;
  if (aShowLabel) aLineLabel = label;
  if (aShowDetails) aLineDetails = details;
  if (aShowValueDate && date != aValueDate) aValueDate = date;
  return result;
}

}  // namespace kelm
