#include "xact_test_family.h"

#include "data/registry_tables.h"
#include "foundation/civil_calendar.h"

namespace kelm::test {

TpXactNumberingOptions TTstInvoices::GetNumberingOptions(int docType, int, TJrlModule) {
  TpXactNumberingOptions options;
  const bool isReturn = docType == itReturn;
  options.OurRefLeader = isReturn ? "SR" : "SI";
  options.LegalNumberApplies = !isReturn;
  return options;
}

void TTstInvoices::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "TInvDoc";
  props.ObjNameSingular = "invoice";
  props.Persistence = TblPrsUserData;
  props.PartnerTableClass = &TTstInvoiceLines::StaticClass();
}

void TTstInvoiceLines::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "TInvLin";
  props.Persistence = TblPrsUserData;
  props.PartnerTableClass = &TTstInvoices::StaticClass();
}

void TTstInvoiceDetails::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "TInvDtl";
  props.Persistence = TblPrsUserData;
}

std::optional<std::string> TTstNumberingCompany::BranchTag(const CompanyContext&, std::string_view branch) {
  const auto found = branchTags.find(std::string(branch));
  if (found == branchTags.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> TTstNumberingCompany::SingleBranchTag(const CompanyContext& company) {
  return BranchTag(company, "00");
}

void XactFamilyTest::SetUp() {
  TableFrameworkTest::SetUp();
  if (IsSkipped()) return;
  InstallXactNumberingCompany(&numbering);
  company = &AddCompany("C1", 1, {});
  session = NewSession({&TTblRegistryCompany::StaticClass(), &TTstInvoices::StaticClass(), &TTstInvoiceLines::StaticClass(),
                        &TTstInvoiceDetails::StaticClass()},
                       {company});
  docs = TpCustomTable::CreateCompany<TTstInvoices>(session->system(), *company);
  lines = TpCustomTable::CreateCompany<TTstInvoiceLines>(session->system(), *company);
  details = TpCustomTable::CreateCompany<TTstInvoiceDetails>(session->system(), *company);
}

void XactFamilyTest::TearDown() {
  details.reset();
  lines.reset();
  docs.reset();
  session.reset();
  InstallXactNumberingCompany(nullptr);
  TableFrameworkTest::TearDown();
}

void XactFamilyTest::AddInvoice(const std::string& serialID, const std::string& ourRef, const std::string& yourRef,
                                TTstInvoices::TInvoiceType type, TpDate inputDate) {
  docs->Insert();
  docs->FldWrSerialID(TpXactTblDoc::SERIALID, serialID);
  docs->SetOurRef(ourRef);
  docs->SetYourRef(yourRef);
  docs->FldWrDate(TpXactTblDoc::INPUTDATE,
                  inputDate != 0 ? inputDate : TpDate(civil::SerialFromCivil(2026, 3, 14)));
  docs->FldWrOptionTag(TpXactTblDoc::DOCTYPE, type);
  docs->FldWrString(TpXactTblDoc::BRANCH, "00");
  docs->FldWrString(TpXactTblDoc::SCOPEINFO, "0");
  docs->Post();
}

void XactFamilyTest::AddLines(const std::string& serialID, const std::vector<int>& numbers) {
  for (int number : numbers) {
    lines->AppendXactLine(serialID, number);
    lines->Post();
  }
}

}  // namespace kelm::test
