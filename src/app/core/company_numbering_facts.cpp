#include "app/core/company_numbering_facts.h"

#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "data/custom_table.h"
#include "data/late_master_classes.h"
#include "data/our_reference.h"

namespace kelm {

namespace {

// The company object behind a company of the framework; none for a stand-in.
const TpCompany* CompanyObject(const CompanyContext& company) { return dynamic_cast<const TpCompany*>(&company); }

}  // namespace

TOurRefMethod TpCompanyNumberingFacts::OurRefMethod(const CompanyContext& company) { return OurRefMethodGet(company); }

int TpCompanyNumberingFacts::FiscalYearMonthStart(const CompanyContext& company) {
  const TpCompany* object = CompanyObject(company);
  return object ? object->Settings().GetFiscalYearMonthStart() : 1;
}

TpDate TpCompanyNumberingFacts::SealDate(const CompanyContext& company) {
  const TpCompany* object = CompanyObject(company);
  if (!object) return 0;
  const TpOpenSealDate seal = object->SealDate();
  return seal.IsDefined ? seal.LockedUntil : 0;
}

TpDate TpCompanyNumberingFacts::OpeningDate(const CompanyContext& company) {
  const TpCompany* object = CompanyObject(company);
  if (!object) return 0;
  const TpOpenSealDate opening = object->OpeningDate();
  return opening.IsDefined ? opening.LockedUntil : 0;
}

bool TpCompanyNumberingFacts::SuggestLastXactionDate(const CompanyContext& company) {
  const TpCompany* object = CompanyObject(company);
  return object && object->Settings().GetSuggestLastXactionDate();
}

bool TpCompanyNumberingFacts::AutomaticYourRef(const CompanyContext& company) {
  const TpCompany* object = CompanyObject(company);
  return object && object->Settings().GetAutomaticYourRef();
}

bool TpCompanyNumberingFacts::LegalNumbersRestartYearly(const CompanyContext& company) {
  const TpCompany* object = CompanyObject(company);
  return object && object->Settings().GetLegalNumbersRestartYearly();
}

bool TpCompanyNumberingFacts::IsMultiBranch(const CompanyContext& company) {
  const TpCompany* object = CompanyObject(company);
  return object && object->IsMultiBranch();
}

bool TpCompanyNumberingFacts::HasMultipleLeadingChr(const CompanyContext& company) {
  const TpCompany* object = CompanyObject(company);
  return object && object->HasMultipleLeadingChr;
}

std::string TpCompanyNumberingFacts::BranchOfDataToImport(const CompanyContext& company) {
  const TpCompany* object = CompanyObject(company);
  return object && object->InTheScopeofDataImport() ? object->BranchCodeofDataToImport() : std::string();
}

std::optional<std::string> TpCompanyNumberingFacts::BranchTag(const CompanyContext& company, std::string_view branch) {
  const TpTableClass* branches = LateMasterClass(TLateMaster::Branch);
  if (branches == nullptr) return std::nullopt;
  TpCustomTable* record = TpCustomTable::PublicFindOf(*branches, branch, &company);
  if (record == nullptr) return std::nullopt;
  const int tagField = record->FieldPropsIndex("BRANCHTAG");
  if (tagField < 0) return std::nullopt;
  return record->FldRdString(tagField);
}

std::optional<std::string> TpCompanyNumberingFacts::SingleBranchTag(const CompanyContext& company) {
  const TpCompany* object = CompanyObject(company);
  return BranchTag(company, object ? object->CurrentBranchCode() : std::string(kMainBranchCode));
}

}  // namespace kelm
