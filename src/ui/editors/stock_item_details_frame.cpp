#include "ui/editors/stock_item_details_frame.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/kelm_system.h"
#include "foundation/format.h"
#include "ui/db_displays.h"
#include "ui/label.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

TpDBLabel* ValueLabel(QWidget* parent, const char* field) {
  auto* label = new TpDBLabel(parent);
  label->setObjectName(QString("DB") + field);
  label->SetFrame(true);
  return label;
}

}  // namespace

TFrameStkItemDetails::TFrameStkItemDetails(QWidget* parent) : QWidget(parent) {
  setObjectName("FrameStkItemDetails");
  auto* form = new QFormLayout(this);
  form->setContentsMargins(0, 0, 0, 0);
  const auto line = [&](TpLabel*& caption, const char* text, TpDBLabel*& value, const char* field) {
    caption = new TpLabel(this, text);
    caption->setObjectName(QString("Label") + field);
    value = ValueLabel(this, field);
    form->addRow(caption, value);
  };
  line(NameLabel, "name", DBName, "NAME");
  line(DepartmentLabel, "department", DBDepartment, "DEPARTMENT");
  line(TaxationGroupLabel, "taxation group", DBTaxationGroup, "TAXATIONGROUP");
  line(MainSupplierLabel, "usual supplier", DBMainSupplier, "MAINSUPPLIER");
  // The stock groups place the item on the shelves.
  ShelvingLabel = new TpLabel(this, "shelving");
  ShelvingLabel->setObjectName("ShelvingLabel");
  form->addRow(ShelvingLabel);
  for (int level = 0; level < kGroupLevels; ++level) {
    const std::string field = Format("GROUP%d", {level + 1});
    GroupLabels[level] = new TpLabel(this);
    GroupLabels[level]->setObjectName(ToQString("Label" + field));
    // The level's name is the company's own text, shown as it is.
    GroupLabels[level]->SetLocalized(false);
    DBGroups[level] = ValueLabel(this, field.c_str());
    form->addRow(GroupLabels[level], DBGroups[level]);
  }
}

void TFrameStkItemDetails::SetDataSource(TpDataSource* source) {
  const auto bind = [source](TpDBLabel* label, const std::string& field) {
    label->SetDataSource(source);
    label->SetDataField(field);
  };
  bind(DBName, "NAME");
  bind(DBDepartment, "DEPARTMENT");
  bind(DBTaxationGroup, "TAXATIONGROUP");
  bind(DBMainSupplier, "MAINSUPPLIER");
  for (int level = 0; level < kGroupLevels; ++level) bind(DBGroups[level], Format("GROUP%d", {level + 1}));
}

void TFrameStkItemDetails::UpdateItemsGroupsStatus() {
  TKELMsystem* system = KELMsystem();
  TpCompany* company = system != nullptr ? system->CurrentCompany() : nullptr;
  ShowGroups(company != nullptr ? company->Settings().GetStockGroups() : TGroupRecord{});
}

void TFrameStkItemDetails::ShowGroups(const TGroupRecord& groups) {
  const TGroupDefRecord* levels[kGroupLevels] = {&groups.Group1, &groups.Group2, &groups.Group3, &groups.Group4,
                                                 &groups.Group5};
  for (int level = 0; level < kGroupLevels; ++level) {
    const std::string& name = levels[level]->NickName;
    GroupLabels[level]->setText(ToQString(name).toLower());
    GroupLabels[level]->setVisible(!name.empty());
    DBGroups[level]->setVisible(!name.empty());
  }
}

}  // namespace kelm
