#pragma once
// When two help tables are merged and give different texts for one control,
// this dialog shows both and asks which to keep; closing it without a choice
// keeps the first after a question.
#include <string>

#include "ui/form_modal.h"

namespace kelm {

class THelpEntryStore;
class TpRichEdit;
class TpButton;

class TFormChooseText : public TpFormModal {
  Q_OBJECT

 public:
  explicit TFormChooseText(bool* pickedFirstText);

  // Shows the entry of aHelpKey from both tables (a missing table or key is
  // said in its panel); aPickedFirstText tells which text the operator keeps.
  static int LaunchForm(THelpEntryStore* aTable1, THelpEntryStore* aTable2, const std::string& aHelpKey,
                        bool& aPickedFirstText);

  TpRichEdit* FirstText = nullptr;
  TpRichEdit* SecondText = nullptr;
  TpButton* ChooseFirstButton = nullptr;
  TpButton* ChooseSecondButton = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Choose(bool first);
  void Fill(TpRichEdit* edit, THelpEntryStore* table, const std::string& helpKey);
  bool* picked_;
  bool chosen_ = false;
};

}  // namespace kelm
