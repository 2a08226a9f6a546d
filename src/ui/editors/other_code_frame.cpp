#include "ui/editors/other_code_frame.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPixmap>
#include <QVBoxLayout>

#include "data/custom_table.h"
#include "ui/buttons.h"
#include "ui/data_link.h"
#include "ui/editors/code_select_editor.h"
#include "ui/editors/custom_get_option_tag.h"
#include "ui/editors/custom_get_string.h"
#include "ui/editors/date_editor.h"
#include "ui/grid/db_column.h"
#include "ui/grid/db_line_grid.h"
#include "ui/label.h"
#include "ui/panels.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

// One kind of code in the legend: its picture and its name.
QWidget* LegendEntry(QWidget* parent, const QColor& colour, const char* caption, const char* name) {
  auto* entry = new QWidget(parent);
  entry->setObjectName(name);
  auto* line = new QHBoxLayout(entry);
  line->setContentsMargins(0, 0, 0, 0);
  auto* picture = new QLabel(entry);
  QPixmap mark(10, 10);
  mark.fill(colour);
  picture->setPixmap(mark);
  line->addWidget(picture);
  line->addWidget(new TpLabel(entry, caption));
  return entry;
}

// A column whose width the operator cannot change.
void FixWidth(TDBColumn* column) {
  column->SetMinWidth(column->Width());
  column->SetMaxWidth(column->Width());
}

}  // namespace

TFrameOtherCode::TFrameOtherCode(QWidget* parent) : QWidget(parent) {
  setObjectName("FrameOtherCode");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  GroupBox = new TpGroupBox("alternate codes", this);
  GroupBox->setObjectName("GroupBox");
  layout->addWidget(GroupBox);
  auto* inside = new QVBoxLayout(GroupBox);

  Grid = new TDBLineGrid(GroupBox);
  Grid->setObjectName("Grid");
  TpGridOptions options = TpGridOptions::Defaults();
  options.Remove(pgoRowSelect).Add(pgoEditing).Add(pgoAutoAppend);
  Grid->SetOptions(options);
  // Two lines of title for the narrow check-box columns.
  Grid->horizontalHeader()->setFixedHeight(45);
  inside->addWidget(Grid, 1);

  GetCodeType = new TDBGetOptionTag;
  GetCodeType->setObjectName("GetCodeType");
  GetCode = new TDBGetString;
  GetCode->setObjectName("GetCode");
  GetCode->SetInputMode(ExtendedCode);
  GetSupplier = new TDBGetCodeSelect;
  GetSupplier->setObjectName("GetSupplier");
  // The auxiliary accounts are searched in their primary order.
  GetSupplier->Model().onSetSearchOrder = [this](const std::string&, int, bool& callAgain) {
    callAgain = false;
    if (TpCustomTable* accounts = GetSupplier->LookupTable()) accounts->SetOrderPrimary();
  };
  GetPackaging = new TDBGetOptionTag;
  GetPackaging->setObjectName("GetPackaging");
  GetSince = new TDBGetDate;
  GetSince->setObjectName("GetSince");

  auto* subRefs = new QHBoxLayout;
  GetSubRefVal1 = new TDBGetCodeSelect(GroupBox);
  GetSubRefVal1->setObjectName("GetSubRefVal1");
  GetSubRefVal2 = new TDBGetCodeSelect(GroupBox);
  GetSubRefVal2->setObjectName("GetSubRefVal2");
  subRefs->addWidget(GetSubRefVal1);
  subRefs->addWidget(GetSubRefVal2);
  subRefs->addStretch();
  inside->addLayout(subRefs);

  Legend = new QWidget(GroupBox);
  Legend->setObjectName("Legend");
  auto* legend = new QHBoxLayout(Legend);
  legend->setContentsMargins(0, 0, 0, 0);
  legend->addWidget(LegendEntry(Legend, QColor(0, 0, 160), "main code", "LegendMainCode"));
  legend->addWidget(LegendEntry(Legend, QColor(0, 128, 0), "supplier code", "LegendSupplierCode"));
  legend->addWidget(LegendEntry(Legend, QColor(0, 0, 0), "barcode", "LegendBarcode"));
  legend->addWidget(LegendEntry(Legend, QColor(160, 160, 160), "superseded code", "LegendSupersededCode"));
  legend->addStretch();
  CancelButton = new TpCancelButton(GroupBox);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setText("Cancel");
  ApplyButton = new TpApplyButton(GroupBox);
  ApplyButton->setObjectName("ApplyButton");
  ApplyButton->setText("Apply");
  legend->addWidget(CancelButton);
  legend->addWidget(ApplyButton);
  inside->addWidget(Legend);
}

void TFrameOtherCode::SetDataSource(TpDataSource* source) {
  Grid->SetDataSource(source);
  // Column identifiers hold four characters.
  TDBColumn* printedOnTag = Grid->AddDBColumn("ISPRINTEDONTAG", "PTAG", "printed on tags", 36);
  printedOnTag->SetShowBooleanFormat(fBoolAsCheckBox);
  FixWidth(printedOnTag);
  TDBColumn* printedOnInvoice = Grid->AddDBColumn("ISPRINTEDONINVOICE", "PINV", "printed on invoice", 38);
  printedOnInvoice->SetShowBooleanFormat(fBoolAsCheckBox);
  FixWidth(printedOnInvoice);
  TDBColumn* codeType = Grid->AddDBColumn("CODETYPE", "TYPE", "type", 25);
  FixWidth(codeType);
  TDBColumn* code = Grid->AddDBColumn("CODE", "CODE", "code", 110);
  TDBColumn* supplier = Grid->AddDBColumn("SUPPLIER", "SUPP", "supplier", 75);
  Grid->AddDBColumn("SUPPLIERNAME", "SNAM", "supplier name", 73);
  TDBColumn* packaging = Grid->AddDBColumn("PACKAGING", "PACK", "packaging", 45);
  TDBColumn* since = Grid->AddDBColumn("SINCE", "SINC", "since", 80);
  Grid->Loaded();
  codeType->SetEditControl(GetCodeType);
  code->SetEditControl(GetCode);
  supplier->SetEditControl(GetSupplier);
  packaging->SetEditControl(GetPackaging);
  since->SetEditControl(GetSince);
  GetSupplier->Loaded();
  for (auto [selector, field] : {std::pair{GetSubRefVal1, "SUBREFVAL1"}, std::pair{GetSubRefVal2, "SUBREFVAL2"}}) {
    selector->SetDataSource(source);
    selector->SetDataField(field);
    selector->Loaded();
  }
}

}  // namespace kelm
