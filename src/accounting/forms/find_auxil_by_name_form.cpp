#include "accounting/forms/find_auxil_by_name_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QVBoxLayout>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_neighbours.h"
#include "app/core/kelm_user_options.h"
#include "foundation/multi_language.h"
#include "ui/grid/line_grid.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

// A memo's lines as one line of text.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

}  // namespace

TFindAuxilByName::TFindAuxilByName(TpCustomTable& table, std::string_view keyText, std::string_view codeFieldName,
                                   std::string_view nameFieldName, TFindRecordFilter filter)
    : TFindByNameForm(table, keyText, codeFieldName, nameFieldName, std::move(filter)),
      byCode_(TpCustomTable::CreateSameCompany<TTblAuxilAct>(table)) {
  setObjectName("FindAuxilByName");
  byCode_->SetOrderPrimary();
  // Under a shorter list.
  ChBxAdministrativeOnly = new QCheckBox(ToQString(XFormat("Search only in administrative accounts")), this);
  ChBxAdministrativeOnly->setObjectName("ChBxAdministrativeOnly");
  if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout()))
    layout->insertWidget(layout->indexOf(FindListGrid) + 1, ChBxAdministrativeOnly);
  connect(ChBxAdministrativeOnly, &QCheckBox::clicked, this, [this] { ReturnToNewKey(); });
  // Accounts have addresses, comments and second descriptions to look into.
  chkDeepSearch->show();
  // The base dialog set its buttons before this one could answer.
  ReturnToNewKey();
}

TFindAuxilByName::~TFindAuxilByName() = default;

bool TFindAuxilByName::IfSearchConditionTrue(const TFoundRow&) {
  if (!ChBxAdministrativeOnly->isChecked()) return true;
  TpCustomTable* record = RowRecord();
  return record != nullptr && record->FldRdBoolean(TTblAuxilAct::ISADMINISTRATIVE);
}

bool TFindAuxilByName::CanPerformSearch() const {
  return ChBxAdministrativeOnly->isChecked() || TFindByNameForm::CanPerformSearch();
}

TpCustomTable* TFindAuxilByName::PositionOnQueryRow(const TFoundRow& row) {
  return byCode_->SeekExact({TpKey(row.Code)}) ? byCode_.get() : nullptr;
}

std::vector<std::string> TFindAuxilByName::DeepSearchTexts() {
  TpCustomTable& account = SeekTable();
  std::vector<std::string> texts{OneLine(account.FldRdMemo(TTblAuxilAct::ADDRESSMEMO))};
  // The address of the linked contact, where the company keeps contacts.
  if (account.CompanyHasOption(HasContacts) && account.GetCompany()) {
    const std::string contact = account.FldRdSerialID(TTblAuxilAct::CONTACTID);
    std::string address;
    if (!contact.empty() && contact != TTblAuxilAct::kNoContact &&
        AuxiliaryNeighbours().ContactFullAddress(*account.GetCompany(), contact, address))
      texts.push_back(OneLine(address));
  }
  texts.push_back(OneLine(account.FldRdMemo(TTblAuxilAct::COMMENTS)));
  texts.push_back(account.FldRdString(TTblAuxilAct::SECONDDESCRIPTION));
  return texts;
}

bool TFindAuxilByName::PositionChosen(TpCustomTable& table, const TFoundRow& chosen) {
  const std::string index = table.GetADVIndexName();
  if (index != "BySmartName" && index != "BySmartNameTerm") return PositionOnCodeOrName(table, chosen);
  // The list shows the name; these orders read the smart name (and first
  // whether the account has children): both come from the account itself.
  auto account = TpCustomTable::CreateSameCompany<TTblAuxilAct>(table);
  account->SetOrderPrimary();
  if (!account->SeekExact({TpKey(chosen.Code)})) return false;
  const TpKey smartName(account->FldRdString(TTblAuxilAct::SMARTNAME));
  if (index == "BySmartName") return table.FindKeyOptimized({smartName, TpKey(chosen.Code)});
  return table.FindKeyOptimized({TpKey::Boolean(account->GetTreeHasChild()), smartName, TpKey(chosen.Code)});
}

bool TFindAuxilByName::LaunchFindForm(TpCustomTable& table, std::string& keyStorage, std::string_view codeFieldName,
                                      std::string_view nameFieldName, const TFindRecordFilter& filter) {
  TFindAuxilByName* form = nullptr;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
      ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    form = new TFindAuxilByName(table, keyStorage, codeFieldName, nameFieldName, filter);
  }
  return Launch(form, table, keyStorage, &PositionChosen);
}

void InstallAuxilFindByName() {
  InstallFindByNameLauncher(TTblAuxilAct::StaticClass(), [](TpCustomTable& table, std::string& keyStorage,
                                                             std::string_view codeFieldName,
                                                             std::string_view nameFieldName) {
    return TFindAuxilByName::LaunchFindForm(table, keyStorage, codeFieldName, nameFieldName);
  });
}

}  // namespace kelm
