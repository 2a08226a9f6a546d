#pragma once
// Labels and check boxes that show a field of a table of the table
// framework through a data link.
#include <QCheckBox>
#include <string>

#include "app/core/access_right.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/label.h"
#include "ui/value_displays.h"

namespace kelm {

class TAccessRightLinkControl;

// The data link of a data-aware label: follows one field, rebuilding the
// caption at every change.
template <class Base>
class TpDBLabelBase : public Base {
 public:
  explicit TpDBLabelBase(QWidget* parent) : Base(parent), link_(new TpDataLink(this, damDataSourceAndField)) {}
  TpDataLink& DataLink() { return *link_; }
  TpDataSource* DataSource() const { return link_->DataSource(); }
  void SetDataSource(TpDataSource* source) { link_->SetDataSource(source); }
  const std::string& DataField() const { return link_->FieldName(); }
  void SetDataField(const std::string& name) { link_->SetFieldName(name); }

 protected:
  TpDataLink* link_;
};

class TpDBLabel : public TpDBLabelBase<TpCustomLabel> {
  Q_OBJECT
 public:
  explicit TpDBLabel(QWidget* parent = nullptr);
  // The field's text; "<Restricted>" when the operator may not read it.
  std::string BuildTextFromFieldData() const;
};

class TDBDispAmount : public TpDBLabelBase<TCustomDispAmount> {
  Q_OBJECT
 public:
  explicit TDBDispAmount(QWidget* parent = nullptr);
  std::string BuildTextFromFieldData();

 private:
  void DataLinkChanged();
  void DataChange();
  std::function<int(TpCustomTable&, int)> decimalsProc_;
};

class TDBDispDate : public TpDBLabelBase<TCustomDispDate> {
  Q_OBJECT
 public:
  explicit TDBDispDate(QWidget* parent = nullptr);
  std::string BuildTextFromFieldData() const;
};

class TDBDispTime : public TpDBLabelBase<TCustomDispTime> {
  Q_OBJECT
 public:
  explicit TDBDispTime(QWidget* parent = nullptr);
  std::string BuildTextFromFieldData() const;
  // A time kept as the integer HHMMSS: minutes or seconds of 60 or more give 0.
  static TpTime TimeOfHHMMSS(int64_t value);
};

class TDBDispOptionTag : public TpDBLabelBase<TpCustomLabel> {
  Q_OBJECT
 public:
  explicit TDBDispOptionTag(QWidget* parent = nullptr);
  // The display name of the stored option; raises "DataSet not KELMtable"
  // without a table.
  std::string ReadAndFormatLabel();
  int OptionTag() const { return optionTag_; }

 private:
  int optionTag_ = -1;
  TpCustomTable* table_ = nullptr;
  int fieldIndex_ = -1;
};

// The data-aware check box: its state is the field's (nothing kept).
class TpDBCheckBox : public QCheckBox, public TranslatableControl {
  Q_OBJECT
 public:
  explicit TpDBCheckBox(QWidget* parent = nullptr, const QString& caption = {});
  TpDataLink& DataLink() { return *link_; }
  void SetDataSource(TpDataSource* source) { link_->SetDataSource(source); }
  void SetDataField(const std::string& name) { link_->SetFieldName(name); }
  const std::string& ValueChecked() const { return valueChecked_; }
  void SetValueChecked(const std::string& v) { valueChecked_ = v; }
  const std::string& ValueUnchecked() const { return valueUnchecked_; }
  void SetValueUnchecked(const std::string& v) { valueUnchecked_ = v; }
  bool Localized() const { return localized_; }
  void SetLocalized(bool on) { localized_ = on; }
  void SetAccessRightID(const std::string& id) { kelm::SetAccessRightID(this, id); }
  TAccessRightLinkControl& AccessRightLink() { return *rightLink_; }
  TAccessRightMode AccessRightMode() const;
  void SetAccessRightMode(TAccessRightMode mode);
  void TranslateCaption(const TTranslateCallback& translate) override;

 protected:
  void nextCheckState() override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void DataChange();
  TpDataLink* link_;
  TAccessRightLinkControl* rightLink_;
  std::string valueChecked_ = "True";
  std::string valueUnchecked_ = "False";
  bool localized_ = true;
};

}  // namespace kelm
