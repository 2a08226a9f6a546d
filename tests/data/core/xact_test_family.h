#pragma once
// A small family of business documents for the tests of the document bases:
// invoices (header, lines, line details), the numbering facts of a company
// set by the test, and a fixture with one company and the three tables.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/xact_details_table.h"
#include "data/xact_document_table.h"
#include "data/xact_line_table.h"
#include "data/xact_numbering_company.h"
#include "table_test_support.h"

namespace kelm::test {

class TTstInvoiceLines;

class TTstInvoices : public TpXactTblDoc {
  KELM_TABLE_CLASS(TTstInvoices, TpXactTblDoc)

 public:
  enum TInvoiceType { itSale, itReturn };
  std::string GetDocTypeOptionChars() const override { return "SR"; }
  std::vector<std::string> GetDocTypeOptionString() const override { return {"Sale", "Return"}; }
  // Sales are led by "SI", returns by "SR"; returns carry no legal number.
  TpXactNumberingOptions GetNumberingOptions(int docType, int subType, TJrlModule generatingModule) override;
  using TpXactTblDoc::FOurRefMethod;

 protected:
  TTstInvoices() = default;
  void DefineTableProps(TpTableProps& props) const override;
};

class TTstInvoiceLines : public TpXactTblLin {
  KELM_TABLE_CLASS(TTstInvoiceLines, TpXactTblLin)

 public:
  void SetStep(int step) { FLineNumberModulo = step; }

 protected:
  TTstInvoiceLines() = default;
  void DefineTableProps(TpTableProps& props) const override;
};

class TTstInvoiceDetails : public TpXactTblDetails {
  KELM_TABLE_CLASS(TTstInvoiceDetails, TpXactTblDetails)

 protected:
  TTstInvoiceDetails() = default;
  void DefineTableProps(TpTableProps& props) const override;
};

// The numbering facts of the test's companies, as each test sets them.
class TTstNumberingCompany : public XactNumberingCompany {
 public:
  TOurRefMethod method = ormGlobalRandom;
  int fiscalMonthStart = 1;
  TpDate sealDate = 0, openingDate = 0;
  bool suggestLastDate = false, automaticYourRef = false, restartYearly = false, multiBranch = false,
       multipleLeadingChr = false, checkLastOurRef = true, certifying = false, extraStrong = false;
  std::string importBranch;
  std::map<std::string, std::string> branchTags{{"00", "1"}, {"01", "2"}};

  TOurRefMethod OurRefMethod(const CompanyContext&) override { return method; }
  int FiscalYearMonthStart(const CompanyContext&) override { return fiscalMonthStart; }
  TpDate SealDate(const CompanyContext&) override { return sealDate; }
  TpDate OpeningDate(const CompanyContext&) override { return openingDate; }
  bool SuggestLastXactionDate(const CompanyContext&) override { return suggestLastDate; }
  bool AutomaticYourRef(const CompanyContext&) override { return automaticYourRef; }
  bool LegalNumbersRestartYearly(const CompanyContext&) override { return restartYearly; }
  bool IsMultiBranch(const CompanyContext&) override { return multiBranch; }
  bool HasMultipleLeadingChr(const CompanyContext&) override { return multipleLeadingChr; }
  std::string BranchOfDataToImport(const CompanyContext&) override { return importBranch; }
  std::optional<std::string> BranchTag(const CompanyContext&, std::string_view branch) override;
  std::optional<std::string> SingleBranchTag(const CompanyContext&) override;
  bool CheckLastOurRefBeforeNumbering() override { return checkLastOurRef; }
  bool CertificationRunning() override { return certifying; }
  bool CertifyExtraStrong() override { return extraStrong; }
};

// One company "C1" (current branch "00") with the invoice tables, on both engines.
class XactFamilyTest : public TableFrameworkTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A posted invoice.
  void AddInvoice(const std::string& serialID, const std::string& ourRef, const std::string& yourRef = {},
                  TTstInvoices::TInvoiceType type = TTstInvoices::itSale, TpDate inputDate = 0);
  void AddLines(const std::string& serialID, const std::vector<int>& numbers);

  TTstNumberingCompany numbering;
  TestCompany* company = nullptr;
  std::unique_ptr<TestSession> session;
  std::unique_ptr<TTstInvoices> docs;
  std::unique_ptr<TTstInvoiceLines> lines;
  std::unique_ptr<TTstInvoiceDetails> details;
};

}  // namespace kelm::test
