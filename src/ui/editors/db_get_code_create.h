#pragma once
// The editor of the code of a new master record (a customer, an item, a
// warehouse ...). It stays disabled while the form browses; the form's "new"
// action calls GetNewCode, which appends a record and lets the operator type
// its code. On entry the code is padded with zeros to its full width; on
// checking, a code that does not start with a letter or digit keeps the
// focus and a code the company already has turns red. Posting or cancelling
// the record disables the editor again. The rules live in TCodeCreateRules.
#include <QColor>
#include <string>

#include "ui/editors/code_create_model.h"
#include "ui/editors/custom_get_string.h"

namespace kelm {

class TDBGetCodeCreate : public TDBGetString {
  Q_OBJECT
 public:
  explicit TDBGetCodeCreate(QWidget* parent = nullptr);

  // The kind of object the code identifies, for the duplicate message; asked
  // once of the form (PMGetObjectName) when nobody set it.
  std::string CodeName();
  // An empty name is ignored.
  void SetCodeName(const std::string& name);
  // The options given, without leading or multiple spaces, with spaces
  // always becoming dashes.
  void SetInputOptions(TStrInputOptions options) override;
  // Raises "Loaded: not linked to TpCustomTable" without a data source.
  void Loaded() override;
  // Enables the editor, appends a record unless the table is inserting one,
  // and takes the focus. Raises "GetNewCode: marked ReadOnly" on a read-only editor.
  void GetNewCode();
  // The bound table (the data source's data set, noted at Loaded).
  TpCustomTable* KELMtable() const { return rules_.Table(); }
  const TCodeCreateRules& Rules() const { return rules_; }
  void TypedChar(char32_t key) override;

 protected:
  void CheckValidString(std::u32string_view text, std::u32string& result) override;
  void EditorEntered() override;
  bool event(QEvent* event) override;

 private:
  void SetFontColor(const QColor& color);
  // Posted or cancelled: the normal colour, and disabled.
  void RecordDone();

  bool codeNameObtained_ = false;
  bool codeNameAsked_ = false;
  QColor fontColorSave_;
  TCodeCreateRules rules_;
};

}  // namespace kelm
