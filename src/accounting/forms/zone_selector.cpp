#include "accounting/forms/zone_selector.h"

#include <QBoxLayout>
#include <QPushButton>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/masters/zone_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "ui/data_link.h"
#include "ui/editors/custom_get_string.h"
#include "ui/grid/db_line_grid.h"

namespace kelm {

namespace {

std::unique_ptr<TpCustomTable> CompanyZones() {
  TKELMsystem& system = *KELMsystem();
  return TpCustomTable::CreateCompany<TTblZone>(system.Tables(), *system.CurrentCompany());
}

}  // namespace

TSelectorZone::TSelectorZone(QWidget* parent)
    : TMasterSelector(parent, "SelectorZone", "geographical zones", CompanyZones()) {
  BuildGeneralPage("Zones", {{"CODE", "code", 120}, {"NAME", "name", 300}});
  AddEditor("Code", "CODE", "code");
  AddEditor("ZoneName", "NAME", "name");
  duplicateButton_ = AddButton("Duplicate", "D&uplicate", [this] { DuplicateZone(); });

  TKELMsystem& system = *KELMsystem();
  auxiliaries_ = TpCustomTable::CreateCompany<TTblAuxilAct>(system.Tables(), *system.CurrentCompany());
  auxiliarySource_ = new TpDataSource(auxiliaries_.get(), this);
  QBoxLayout* layout = nullptr;
  AddPage("AuxiliariesPage", "auxiliaries", layout);
  auxiliaryGrid_ = new TDBLineGrid(Pages()->widget(1));
  auxiliaryGrid_->setObjectName("Auxiliaries");
  auxiliaryGrid_->SetDataSource(auxiliarySource_);
  auxiliaryGrid_->AddDBColumn("CODE", "CODE", "code", 120);
  auxiliaryGrid_->AddDBColumn("ADMINSTRATIVENAME", "ADMINSTRATIVENAME", "name", 300);
  layout->addWidget(auxiliaryGrid_, 1);

  setFixedWidth(500);
  setMinimumHeight(354);
  setMaximumHeight(900);
  Start();
}

TSelectorZone::~TSelectorZone() {
  // The auxiliaries' grid reads its table until it goes.
  delete auxiliaryGrid_;
  auxiliaryGrid_ = nullptr;
  delete auxiliarySource_;
}

TTblZone& TSelectorZone::Zones() { return static_cast<TTblZone&>(Table()); }

void TSelectorZone::RecordShown() {
  TTblZone& zones = Zones();
  const bool inserting = zones.State() == TableState::Insert;
  const std::string code = inserting ? std::string() : zones.FldRdString(TTblZone::CODE);
  const bool shown = !inserting && zones.HasRecord() && !code.empty();
  if (shown) {
    auxiliaries_->SetRangeByZone(code);
    auxiliarySource_->NotifyRecordChange();
  }
  auxiliaryGrid_->setVisible(shown);
  duplicateButton_->setEnabled(zones.State() == TableState::Browse && zones.HasRecord() && !zones.GetTreeHasChild());
}

void TSelectorZone::DuplicateZone() {
  TTblZone& zones = Zones();
  if (zones.State() != TableState::Browse || !zones.HasRecord() || zones.GetTreeHasChild()) return;
  const std::string source = zones.FldRdString(TTblZone::CODE);
  const std::string father = zones.FldRdString(TTblZone::TREEFATHER);
  // The copy starts as a new sub-item of the father, or as a new root.
  if (!father.empty()) {
    zones.SetOrderPrimary();
    zones.SeekExact({TpKey(father)});
  }
  std::string fixedPart;
  int slotWidth = 0, leftProtect = 0;
  zones.AppendTreeRecord(father.empty(), fixedPart, slotWidth, leftProtect);
  zones.DuplicateZone(source, fixedPart);
  TellRecord();
  if (auto* code = findChild<TDBGetString*>("Code")) code->setFocus();
}

}  // namespace kelm
