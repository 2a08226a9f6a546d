#include "ui/editors/form_choose_text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "foundation/help_mode.h"
#include "foundation/multi_language.h"
#include "ui/buttons.h"
#include "ui/panels.h"
#include "ui/qt_text.h"
#include "ui/rich_edit_controls.h"
#include "ui/yes_no.h"

namespace kelm {

TFormChooseText::TFormChooseText(bool* pickedFirstText) : picked_(pickedFirstText) {
  setObjectName("FormChooseText");
  setWindowTitle("Different help texts detected for the same control. Please pick the text you wish to retain");
  auto* layout = new QHBoxLayout(this);
  const auto panel = [&](const char* name, const char* title, TpRichEdit*& edit, TpButton*& button, bool first) {
    auto* box = new TpGroupBox(QString::fromUtf8(title), this);
    box->setObjectName(name);
    auto* inner = new QVBoxLayout(box);
    edit = new TpRichEdit(box);
    edit->setReadOnly(true);
    inner->addWidget(edit, 1);
    button = new TpButton(box);
    button->setText("I choose this text");
    button->OnClick = [this, first] { Choose(first); };
    inner->addWidget(button);
    layout->addWidget(box);
  };
  panel("FirstPanel", "First text", FirstText, ChooseFirstButton, true);
  panel("SecondPanel", "Second text", SecondText, ChooseSecondButton, false);
  FirstText->setObjectName("FirstText");
  SecondText->setObjectName("SecondText");
  ChooseFirstButton->setObjectName("ChooseFirstButton");
  ChooseSecondButton->setObjectName("ChooseSecondButton");
  resize(640, 320);
}

void TFormChooseText::Fill(TpRichEdit* edit, THelpEntryStore* table, const std::string& helpKey) {
  if (!table) {
    edit->SetRichText(XFormat("An error occured while retrieving the text."));
    return;
  }
  std::optional<THelpRecord> entry;
  try {
    entry = table->FindEntry(helpKey);
  } catch (const std::exception&) {
    edit->SetRichText(XFormat("An error occured while retrieving the text."));
    return;
  }
  if (!entry) {
    edit->SetRichText(XFormat("Error: Could not locate the HelpKey."));
    return;
  }
  edit->SetRichText(entry->textEng);
}

void TFormChooseText::Choose(bool first) {
  *picked_ = first;
  chosen_ = true;
  SetModalResult(mrOk);
}

void TFormChooseText::closeEvent(QCloseEvent* event) {
  if (!chosen_) {
    if (!AskYesNo(XFormat("No texts were picked yet, we will retain the first text. Continue?"),
                  XFormat("Warning"))) {
      event->ignore();
      return;
    }
    *picked_ = true;
    chosen_ = true;
  }
  TpFormModal::closeEvent(event);
}

void TFormChooseText::keyPressEvent(QKeyEvent* event) {
  // Escape closes the window, with the same question.
  if (event->key() == Qt::Key_Escape) {
    if (Frame()->close()) return;
    event->accept();
    return;
  }
  TpFormModal::keyPressEvent(event);
}

int TFormChooseText::LaunchForm(THelpEntryStore* aTable1, THelpEntryStore* aTable2, const std::string& aHelpKey,
                                bool& aPickedFirstText) {
  auto* form = new TFormChooseText(&aPickedFirstText);
  form->Fill(form->FirstText, aTable1, aHelpKey);
  form->Fill(form->SecondText, aTable2, aHelpKey);
  return ShowAndFree(form, {});
}

}  // namespace kelm
