#pragma once
// The option-tag editor and the combo editor: they show the name of one
// option, roll through the choosable options with the arrow keys, and open
// a list of the options with Space or the drop button. Nothing is typed.
// TDBGetOptionTag is bound to an option-tag field, whose option names and
// enable rule it takes; TGetCombo picks one of its own strings.
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "ui/editors/custom_get.h"
#include "ui/editors/custom_get_drop_form.h"
#include "ui/editors/custom_get_option_tag_model.h"

class QListWidget;

namespace kelm {

class TCustomGetOptionTag;

// What the drop-down list asks of the editor that opened it.
class TOptionListOwner {
 public:
  virtual ~TOptionListOwner() = default;
  virtual const TOptionTagChoice& ListChoice() const = 0;
  virtual TOptionTag ListCurrent() const = 0;
  // The operator chose a line: the editor shows it at once.
  virtual void ListChoose(TOptionTag option) = 0;
};

using TValidateOptionTagMethod = std::function<void(TCustomGetOptionTag* control, TOptionTag& optionTag,
                                                    TDataStatus& dataStatus, std::string& errorMessage)>;
using TChangedOptionTagNotifyEvent =
    std::function<void(QWidget* sender, const TChangeContext& changeAction, TOptionTag before, TOptionTag after)>;
using TBeforeDisplayOptionTagEvent = std::function<void(QWidget* sender, TOptionTag optionTag, std::string& text)>;
using TOnOptionTagGetEnable = std::function<void(QWidget* sender, TOptionTagEnableArray& optionEnable)>;

class TCustomGetOptionTag : public TCustomGet, public TOptionListOwner {
  Q_OBJECT
 public:
  explicit TCustomGetOptionTag(QWidget* parent = nullptr, TpDataAwareMode mode = damNotDataAware);

  TOptionTag OptionTag() const { return optionTag_; }
  // From code (ignored while the change event runs).
  void UserSetOptionTag(TOptionTag tag);
  int NbrOfOptions() const { return choice_.NbrOfOptions(); }
  const std::vector<std::string>& OptionTagTexts() const { return choice_.Texts(); }
  const TOptionTagEnableArray& TagEnableArray() const { return choice_.Enable(); }
  TOptionTag PreEditOptionTag() const { return preEdit_; }
  // The options' names (a field's descriptions, or a caller's list).
  void LoadOptionTagTexts(std::vector<std::string> texts);
  void LoadOptionTagTexts(const TpFieldProps& props);
  // The option if valid, else status dsIncomplete; OnValidate decides the rest.
  TOptionTag CheckValidOptionTag(TOptionTag tag);

  TValidateOptionTagMethod OnValidate;
  TChangedOptionTagNotifyEvent OnChangedData;
  TBeforeDisplayOptionTagEvent OnBeforeDisplay;
  TOnOptionTagGetEnable OnGetOptionTagEnable;

  void Loaded() override;
  void CheckControlData() override;
  void SetCursorPos(int position) override;

  const TOptionTagChoice& ListChoice() const override { return choice_; }
  TOptionTag ListCurrent() const override { return optionTag_; }
  void ListChoose(TOptionTag option) override { SetFOptionTag(option, kChangeByEdit); }

 protected:
  virtual void RefreshText(TOptionTag tag, bool focused);
  virtual void SetFOptionTag(TOptionTag tag, const TChangeContext& context);
  void SavePreEdit() override;
  void RestorePreEdit() override;
  void FDataToText() override;
  TCustomGetDropForm* CreateDropForm() override;
  void GetDataFromField(TpCustomTable& table, int fieldNo, const TChangeContext& context) override;
  void SetDataInField(TpCustomTable& table, int fieldNo) override;
  void GetPropsFromFieldProps(TpCustomTable& table, int fieldNo, const TpFieldProps& props) override;
  bool AcceptsFieldKind(TpDataKind kind) const override { return kind == db::pdkOptionTag; }
  void PasteFromClipboard() override {}
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TOptionTagChoice choice_;
  TOptionTag optionTag_ = kNoOptionTag;
  TOptionTag preEdit_ = kNoOptionTag;
  TOptionTag checked_ = kNoOptionTag;
};

class TGetOptionTag : public TCustomGetOptionTag {
  Q_OBJECT
 public:
  explicit TGetOptionTag(QWidget* parent = nullptr) : TCustomGetOptionTag(parent, damNotDataAware) {}
};

class TDBGetOptionTag : public TCustomGetOptionTag {
  Q_OBJECT
 public:
  explicit TDBGetOptionTag(QWidget* parent = nullptr) : TCustomGetOptionTag(parent, damDataSourceAndField) {}
};

// ---- The combo editor --------------------------------------------------------------

using TChangedIndexNotifyEvent =
    std::function<void(QWidget* sender, const TChangeContext& changeAction, int before, int after)>;
using TBeforeDisplayIndexEvent = std::function<void(QWidget* sender, int index, std::string& text)>;

class TCustomGetCombo : public TCustomGet, public TOptionListOwner {
  Q_OBJECT
 public:
  explicit TCustomGetCombo(QWidget* parent = nullptr);

  // The entries; their count follows the list.
  const std::vector<std::string>& Strings() const { return choice_.Texts(); }
  void SetStrings(std::vector<std::string> strings);
  int Index() const { return index_; }
  int ItemIndex() const { return index_; }
  int NbrOfOptions() const { return choice_.NbrOfOptions(); }
  void UserSetIndex(int index);

  TChangedIndexNotifyEvent OnChangedData;
  TBeforeDisplayIndexEvent OnBeforeDisplay;

  void SetCursorPos(int position) override;
  void Loaded() override;
  const TOptionTagChoice& ListChoice() const override { return choice_; }
  TOptionTag ListCurrent() const override { return index_ < 0 ? kNoOptionTag : static_cast<TOptionTag>(index_); }
  void ListChoose(TOptionTag option) override { SetIndex(static_cast<int>(option), kChangeByEdit); }

 protected:
  void SetIndex(int index, const TChangeContext& context);
  void SavePreEdit() override { preEdit_ = index_; }
  void RestorePreEdit() override;
  void FDataToText() override;
  TCustomGetDropForm* CreateDropForm() override;
  void PasteFromClipboard() override {}
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TOptionTagChoice choice_;
  int index_ = -1;
  int preEdit_ = -1;
};

class TGetCombo : public TCustomGetCombo {
  Q_OBJECT
 public:
  using TCustomGetCombo::TCustomGetCombo;
};

// ---- The drop-down list ---------------------------------------------------------------

class TGetOptionTagForm : public TCustomGetDropForm {
  Q_OBJECT
 public:
  // `owner` is the editor (a TCustomGet that is also a TOptionListOwner).
  TGetOptionTagForm(TCustomGet* owner, TOptionListOwner& list);
  QListWidget* OptionTagList() const { return list_; }
  const std::vector<TOptionTagLine>& Mapping() const { return mapping_; }
  int NbrOfVisible() const { return static_cast<int>(mapping_.size()); }

  void SavePreDrop() override { preDropOption_ = owner_.ListCurrent(); }
  void RestorePreDrop() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OptionTagListClick(int row);
  bool LineEnabled(int row) const;

  TOptionListOwner& owner_;
  QListWidget* list_;
  std::vector<TOptionTagLine> mapping_;
  TOptionTag preDropOption_ = kNoOptionTag;
  int lastRow_ = -1;
};

}  // namespace kelm
