#include "accounting/forms/reason_free_selector.h"

#include <QBoxLayout>
#include <QLabel>

#include "accounting/masters/reason_for_free_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "ui/control_support.h"

namespace kelm {

namespace {

std::unique_ptr<TpCustomTable> CompanyReasons() {
  TKELMsystem& system = *KELMsystem();
  return TpCustomTable::CreateCompany<TTblResnFree>(system.Tables(), *system.CurrentCompany());
}

}  // namespace

TSelectorReasonFree::TSelectorReasonFree(QWidget* parent)
    : TMasterSelector(parent, "SelectorReasonFree", "Reasons for free-of-charge", CompanyReasons()) {
  BuildGeneralPage("Reasons", {{"CODE", "code", 100}, {"NAME", "name", 300}});
  AddEditor("Code", "CODE", "code");
  AddEditor("ReasonName", "NAME", "name");
  AddCheckBox("FreeExceptional", TTblResnFree::FREEEXCEPTIONAL,
              "free is exceptional, cannot justify sales free in future invoices");
  auto* note = new QLabel(this);
  note->setObjectName("ExceptionalNote");
  note->setWordWrap(true);
  note->setText(TranslatedCaption(note, "an exceptional free price is never suggested when pricing by last price"));
  GeneralLayout()->addWidget(note);
  AddCheckBox("IsPrinted", TTblResnFree::ISPRINTED, "print reason for free on transactions");
  Start();
}

}  // namespace kelm
