#include "accounting/masters/responsible_table.h"

#include <pugixml.hpp>

#include "app/core/kelm_user_options.h"
#include "data/table_register.h"
#include "foundation/multi_language.h"

namespace kelm {

TTblRespons::~TTblRespons() { clone_.reset(); }

void TTblRespons::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "Respons";
  props.Description = "Responsibles";
  props.ObjNameSingular = "Responsible";
  props.ObjNamePlural = "Responsibles";
  props.MainCodeSize = kCodeSize;
  props.OptionsNeeded = TUserOptionSet{HasFixedAssets, HasInvoicing, HasProduction};
  props.Persistence = TblPrsUserData;
  props.DefaultBrowsingForm = "TSelectorRespons";
}

void TTblRespons::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CODE: DefFldString("CODE", kCodeSize); break;
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    default: break;
  }
}

void TTblRespons::GetNewDefaultValues() {
  SetOrderPrimary();
  if (SeekExact({TpKey(kStandardResponsible)})) return;
  Insert();
  FldWrString(CODE, kStandardResponsible);
  FldWrString(NAME, kStandardResponsibleName);
  Post();
}

void TTblRespons::SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const {
  inherited::SessionInitAfterLogin(reg, currentOperAccessCompany);
  static_cast<TTblRespons&>(reg.GetPublicTable()).GetNewDefaultValues();
}

bool TTblRespons::MayDeleteCurrentRecord(std::string& reason) {
  if (FldRdString(CODE) == kStandardResponsible) {
    reason = XFormat("you cannot delete the default responsibility");
    return false;
  }
  return inherited::MayDeleteCurrentRecord(reason);
}

bool TTblRespons::AllowChangePrimaryCodeValue(std::string_view newCode, std::string_view oldCode,
                                              std::string& whyNotMessage, bool& autocopyWarningEnabled) {
  if (!inherited::AllowChangePrimaryCodeValue(newCode, oldCode, whyNotMessage, autocopyWarningEnabled)) return false;
  if (oldCode == kStandardResponsible) {
    whyNotMessage = XFormat("you cannot change the code of the standard responsible");
    return false;
  }
  return true;
}

TTblRespons& TTblRespons::GetFixedAssetsResponsiblesTableClone() {
  if (!clone_) clone_ = CreateSameCompany<TTblRespons>(*this);
  return *clone_;
}

bool TTblRespons::ExportResponsiblesToXML(pugi::xml_document& document) {
  errorExporting_.clear();
  pugi::xml_node root = document.document_element();
  if (!root) root = document;
  pugi::xml_node section = root.append_child("RESPONSIBLES");
  const std::string advice =
      XFormat(" correct your files using data certification and try exporting again");
  TTblRespons& walk = GetFixedAssetsResponsiblesTableClone();
  walk.SetOrderPrimary();
  for (walk.First(); !walk.Eof(); walk.Next()) {
    const std::string code = walk.FldRdString(CODE);
    if (code.empty()) {
      errorExporting_ = XFormat("empty item code, ") + "\r" + advice;
      return false;
    }
    pugi::xml_node responsible = section.append_child("RESPONSIBLE");
    responsible.append_child("CODE").text().set(code.c_str());
    const std::string name = walk.FldRdString(NAME);
    if (name.empty()) {
      errorExporting_ = XFormat("responsible \"%s\" has no description, ", {code}) + "\r" + advice;
      return false;
    }
    responsible.append_child("NAME").text().set(name.c_str());
  }
  return true;
}

}  // namespace kelm
