// The options an auxiliary account takes from its category.
#include <string>

#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "app/core/company_settings.h"

namespace kelm {
namespace {

constexpr std::string_view kNoLeadingChar = "0";

}  // namespace

TTblAuxCategory* TTblAuxilAct::PublicCategory() {
  const std::string category = FldRdString(CATEGORY);
  if (category.empty()) return nullptr;
  return static_cast<TTblAuxCategory*>(PublicFindOf(TTblAuxCategory::StaticClass(), category, GetCompany()));
}

bool TTblAuxilAct::GetPrintAlocateInfoOnRcptPmnt() {
  TTblAuxCategory* category = PublicCategory();
  return category && category->FldRdBoolean(TTblAuxCategory::PRINTALLOCATED);
}

bool TTblAuxilAct::GetPrintAlocateInfoOnPmnt() {
  TTblAuxCategory* category = PublicCategory();
  return category && category->FldRdBoolean(TTblAuxCategory::PRINTALLOCATEDPCHS);
}

TVATApplication TTblAuxilAct::GetHasVATApplied() {
  TTblAuxCategory* category = PublicCategory();
  return category ? category->GetVATApplication() : vaExemptNotPrinted;
}

void TTblAuxilAct::GetAuxiliaryAutoCopyInfo(TAutoCopyInfo& aInfo) {
  TTblAuxCategory* category = PublicCategory();
  if (!category) {
    aInfo.HasAutoCopy = false;
    return;
  }
  aInfo.HasAutoCopy = category->FldRdBoolean(TTblAuxCategory::HASAUTOCOPY);
  aInfo.TargetCompany = category->FldRdString(TTblAuxCategory::TARGETCOMPANY);
  aInfo.SalesPriceAsPerTrgt = category->FldRdBoolean(TTblAuxCategory::SALESPRICEFROMTARGET);
  aInfo.PchPriceAsperTrgt = category->FldRdBoolean(TTblAuxCategory::PURCHASEPRICEFROMTARGET);
  aInfo.CopySalesmanToTrgt = category->FldRdBoolean(TTblAuxCategory::COPYSALESMANTOTARGET);
  aInfo.SalesmanCommAsPerTrgt = category->FldRdBoolean(TTblAuxCategory::SALESMANINFOFROMTARGET);
}

std::string TTblAuxilAct::GetCategoryLeadingChar(std::string_view aAuxCode, const CompanyContext* company) {
  auto* account = static_cast<TTblAuxilAct*>(PublicFindOf(StaticClass(), aAuxCode, company));
  if (!account) return std::string(kNoLeadingChar);
  TTblAuxCategory* category = account->PublicCategory();
  return category ? category->FldRdString(TTblAuxCategory::LEADINGCHR) : std::string(kNoLeadingChar);
}

}  // namespace kelm
