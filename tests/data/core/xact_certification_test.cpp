// Certification of document headers and lines, the voucher link check, the
// duplicate your-reference question, the clean-up of cost-centre lines and
// the values a restructure gives old documents, on both engines. The
// invoice family of the shared test header is extended here with the hooks a
// test sets, a voucher table and a cost-centre journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/engine/connection.h"
#include "data/late_master_classes.h"
#include "foundation/civil_calendar.h"
#include "foundation/date_text.h"
#include "foundation/system_clock.h"
#include "xact_test_family.h"

namespace kelm::test {
namespace {

constexpr TKELMuserOption kHasAutoCopy = 12;
constexpr TKELMuserOption kUserIsAuditor = 15;
constexpr TKELMuserOption kHasAccounting = 49;

class TTstCrtfLines;

// Invoices whose certification hooks each test sets. Sales post vouchers of
// link module 1, returns of module 2.
class TTstCrtfInvoices : public TTstInvoices {
  KELM_TABLE_CLASS(TTstCrtfInvoices, TTstInvoices)

 public:
  static inline bool mayDeleteWithoutLines = false;
  static inline bool shouldHaveVoucher = false;
  int DocType2JournalLinkModule(int docType) override { return docType + 1; }
  TpDate OpeningDateOfTheRun() const { return FCompanyOpeningDate; }
  bool MayDeleteThisDocWithNoLine() override { return mayDeleteWithoutLines; }
  bool DocShouldHaveLinkedDocument() override { return shouldHaveVoucher; }

 protected:
  TTstCrtfInvoices() = default;
  void DefineTableProps(TpTableProps& props) const override;
};

// Lines that note when the lines of each document begin and end.
class TTstCrtfLines : public TTstInvoiceLines {
  KELM_TABLE_CLASS(TTstCrtfLines, TTstInvoiceLines)

 public:
  static inline std::vector<std::string> brackets;
  void CertifyDocumentStart() override { brackets.push_back("start " + FldRdSerialID(SERIALID)); }
  void CertifyDocumentEnd() override { brackets.push_back("end " + FldRdSerialID(SERIALID)); }

 protected:
  TTstCrtfLines() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "TCrtLin";
    props.PartnerTableClass = &TTstCrtfInvoices::StaticClass();
  }
};

void TTstCrtfInvoices::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "TCrtDoc";
  props.PartnerTableClass = &TTstCrtfLines::StaticClass();
}

class TTstVoucherLines;

// Vouchers as the accounting layer declares them: a link module beside the
// common header fields.
class TTstVouchers : public TpXactTblDoc {
  KELM_TABLE_CLASS(TTstVouchers, TpXactTblDoc)

 public:
  enum : int { LINKMODULE = kXactDocFieldCount };
  std::string GetDocTypeOptionChars() const override { return "0"; }
  std::vector<std::string> GetDocTypeOptionString() const override { return {"Journal Voucher"}; }
  bool HeaderShouldHaveLines() override { return false; }

 protected:
  TTstVouchers() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override {
    if (fieldNo == LINKMODULE)
      DefFldOptionTag("LINKMODULE", "012", {"voucher", "sale", "return"});
    else
      inherited::DefineField(fieldNo, company);
  }
};

class TTstVoucherLines : public TpXactTblLin {
  KELM_TABLE_CLASS(TTstVoucherLines, TpXactTblLin)

 protected:
  TTstVoucherLines() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "TVchLin";
    props.Persistence = TblPrsUserData;
    props.PartnerTableClass = &TTstVouchers::StaticClass();
  }
};

void TTstVouchers::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "TVchDoc";
  props.Persistence = TblPrsUserData;
  props.PartnerTableClass = &TTstVoucherLines::StaticClass();
}

// The cost-centre shares of document lines, keyed by their own serial ID.
class TTstCostCenterJrl : public TpCompanyTable {
  KELM_TABLE_CLASS(TTstCostCenterJrl, TpCompanyTable)

 public:
  enum : int { SERIALID, LINKSERIALID, LINENO };

 protected:
  TTstCostCenterJrl() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "TCCJrl";
    props.Persistence = TblPrsUserData;
    props.PrimaryIndexFields = 3;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    switch (fieldNo) {
      case SERIALID: DefFldSerialID("SERIALID"); break;
      case LINKSERIALID: DefFldSerialID("LINKSERIALID"); break;
      case LINENO: DefFldInt32("LINENO"); break;
      default: break;
    }
  }
};

class CrtfServices : public TestServices {
 public:
  TCertifySwitches switches;
  std::vector<TCertifyFinding> findings;
  TCertifySwitches CertifySwitches() const override { return switches; }
  void ReportCertification(const TCertifyFinding& finding) override { findings.push_back(finding); }
};

TpDate Day(int year, int month, int day) { return TpDate(civil::SerialFromCivil(year, month, day)); }

class XactCertificationTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    TTstCrtfInvoices::mayDeleteWithoutLines = false;
    TTstCrtfInvoices::shouldHaveVoucher = false;
    TTstCrtfLines::brackets.clear();
    numbering.method = ormPerDocTypeYearly;
    InstallXactNumberingCompany(&numbering);
    InstallLateMasterClass(TLateMaster::Voucher, &TTstVouchers::StaticClass());
    InstallLateMasterClass(TLateMaster::CostCenterJournal, &TTstCostCenterJrl::StaticClass());
    company = &AddCompany("C1", 1, {kHasAccounting, kHasAutoCopy});
    plain = &AddCompany("C2", 2, {});
    auditor = &AddCompany("C3", 3, {kUserIsAuditor});
    Open();
  }
  void TearDown() override {
    Close();
    InstallLateMasterClass(TLateMaster::CostCenterJournal, nullptr);
    InstallLateMasterClass(TLateMaster::Voucher, nullptr);
    InstallXactNumberingCompany(nullptr);
    TableFrameworkTest::TearDown();
  }
  void Open() {
    session = NewSession({&TTstCrtfInvoices::StaticClass(), &TTstCrtfLines::StaticClass(),
                          &TTstVouchers::StaticClass(), &TTstVoucherLines::StaticClass(),
                          &TTstCostCenterJrl::StaticClass()},
                         {company, plain, auditor});
    session->system().SetServices(services);
    docs = TpCustomTable::CreateCompany<TTstCrtfInvoices>(session->system(), *company);
    lines = TpCustomTable::CreateCompany<TTstCrtfLines>(session->system(), *company);
    vouchers = TpCustomTable::CreateCompany<TTstVouchers>(session->system(), *company);
    journal = TpCustomTable::CreateCompany<TTstCostCenterJrl>(session->system(), *company);
  }
  // Changes the stored tables behind the declarations, as an older program
  // left them, and opens them again in a new session.
  void AlterThenReopen(const std::function<void(db::Connection&)>& alter) {
    journal.reset();
    vouchers.reset();
    lines.reset();
    docs.reset();
    alter(session->system().Connection());
    Close();
    Open();
  }
  void Close() {
    journal.reset();
    vouchers.reset();
    lines.reset();
    docs.reset();
    session.reset();
  }

  // The our reference of a test document: branch "01" has the tag "2", the
  // number is the serial ID's.
  static std::string Ref(const std::string& serialID, TTstInvoices::TInvoiceType type = TTstInvoices::itSale) {
    return std::string(type == TTstInvoices::itSale ? "2-SI-" : "2-SR-") + serialID.substr(2);
  }
  // A posted invoice of branch "01" dated 14 March 2026 unless said otherwise.
  void AddInvoice(const std::string& serialID, const std::string& yourRef = {},
                  TTstInvoices::TInvoiceType type = TTstInvoices::itSale, TpDate date = Day(2026, 3, 14)) {
    docs->Insert();
    docs->FldWrSerialID(TpXactTblDoc::SERIALID, serialID);
    docs->SetOurRef(Ref(serialID, type));
    docs->FldWrString(TpXactTblDoc::BRANCH, "01");
    docs->FldWrString(TpXactTblDoc::YURREF, yourRef);
    docs->FldWrDate(TpXactTblDoc::INPUTDATE, date);
    docs->FldWrOptionTag(TpXactTblDoc::DOCTYPE, type);
    docs->SetExportNeeded("");
    docs->Post();
  }
  void AddLines(const std::string& serialID, int count) {
    for (int n = 1; n <= count; ++n) {
      lines->AppendXactLine(serialID, n);
      lines->Post();
    }
  }
  // A line whatever its header, with its own copies of the header's fields.
  void PutLine(const std::string& serialID, int number, TpDate date, int type) {
    lines->Insert();
    lines->FldWrSerialID(TpXactTblLin::SERIALID, serialID);
    lines->FldWrInteger(TpXactTblLin::LINENO, number);
    lines->FldWrDate(TpXactTblLin::INPUTDATE, date);
    lines->FldWrOptionTag(TpXactTblLin::DOCTYPE, type);
    lines->Post();
  }
  void AddVoucher(const std::string& serialID, const std::string& ourRef, int module, const std::string& link,
                  TLinkStatus status) {
    vouchers->Insert();
    vouchers->FldWrSerialID(TpXactTblDoc::SERIALID, serialID);
    vouchers->SetOurRef(ourRef);
    vouchers->FldWrString(TpXactTblDoc::BRANCH, "01");
    vouchers->FldWrDate(TpXactTblDoc::INPUTDATE, Day(2026, 3, 14));
    vouchers->FldWrOptionTag(TTstVouchers::LINKMODULE, module);
    vouchers->FldWrSerialID(TpXactTblDoc::LINKSERIALID, link);
    vouchers->SetLinkStatus(status);
    vouchers->Post();
  }
  void Link(const std::string& serialID, const std::string& voucher, TLinkStatus status) {
    ASSERT_TRUE(Seek(*docs, serialID));
    docs->Edit();
    docs->FldWrSerialID(TpXactTblDoc::LINKSERIALID, voucher);
    docs->SetLinkStatus(status);
    docs->Post();
  }
  static bool Seek(TpXactTblDoc& table, const std::string& serialID) {
    table.SetOrderPrimary();
    return table.SeekExact({TpKey(serialID)});
  }
  // A stored value planted past the accessors.
  void Plant(TpCustomTable& table, std::string_view column, const db::DbValue& value, const std::string& serialID) {
    auto statement = session->system().Connection().Prepare("UPDATE " + table.SQLTableName() + " SET " +
                                                            std::string(column) + " = ? WHERE serialid = ?");
    statement->Bind(1, value);
    statement->BindText(2, serialID);
    statement->Execute();
    table.Refresh();
  }

  // What the maintenance tool does for one table.
  void Run(TpCustomTable& table) {
    table.SetCertifyStage(csBeforeRecords);
    table.BeforeCertifyTable();
    table.First();
    if (table.HasRecord()) {
      table.SetCertifyStage(csWithinRecords);
      while (table.HasRecord()) {
        table.BeforeCertifyRecord();
        bool onward = true;
        try {
          onward = table.CertifyRecord();
        } catch (const std::exception& e) {
          table.CertifyError("%s, while certifying record", {e.what()}, csCritical);
        }
        if (onward) {
          table.AfterCertifyRecord();
          table.Next();
        }
        if (table.Eof()) break;
      }
    }
    table.SetCertifyStage(csAfterRecords);
    table.AfterCertifyTable();
    table.SetCertifyStage(csNotCertified);
  }

  // The findings about one document (its serial ID as reported), as "status message".
  std::vector<std::string> FindingsOf(const std::string& serialID) const {
    std::vector<std::string> out;
    for (const auto& f : services.findings)
      if (f.SerialID == serialID) out.push_back(std::to_string(f.Status) + " " + f.Message);
    return out;
  }
  int CountOf(const std::string& message) const {
    return static_cast<int>(std::count_if(services.findings.begin(), services.findings.end(),
                                          [&](const TCertifyFinding& f) { return f.Message == message; }));
  }
  std::string All() const {
    std::string out;
    for (const auto& f : services.findings)
      out += "  [" + std::to_string(f.Status) + "] " + f.SerialID + " " + f.Message + "\n";
    return out;
  }
  static std::string Status(TCertifyStatus status, const std::string& message) {
    return std::to_string(status) + " " + message;
  }
  static bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }

  TTstNumberingCompany numbering;
  CrtfServices services;
  TestCompany* company = nullptr;
  TestCompany* plain = nullptr;
  TestCompany* auditor = nullptr;
  std::unique_ptr<TestSession> session;
  std::unique_ptr<TTstCrtfInvoices> docs;
  std::unique_ptr<TTstCrtfLines> lines;
  std::unique_ptr<TTstVouchers> vouchers;
  std::unique_ptr<TTstCostCenterJrl> journal;
};

// ==== Certification of headers ================================================================

TEST_P(XactCertificationTest, HeadersWithoutLinesAreDeletedOnlyWhereTheFamilyAllowsIt) {
  for (const bool mayDelete : {true, false}) {
    SCOPED_TRACE(mayDelete ? "the family deletes them" : "the family keeps them");
    TTstCrtfInvoices::mayDeleteWithoutLines = mayDelete;
    services.findings.clear();
    AddInvoice("01000100");
    AddLines("01000100", 1);
    AddInvoice("01000200", "lower");
    Run(*docs);
    const std::vector<std::string> found = FindingsOf("01000200");
    if (mayDelete) {
      // Deleted, and nothing else said of it.
      EXPECT_EQ(found, std::vector<std::string>{Status(csCorrected, "2-SI-000200: no related lines for this document")})
          << All();
      EXPECT_FALSE(Seek(*docs, "01000200"));
    } else {
      EXPECT_TRUE(Has(found, Status(csError, "2-SI-000200: no related lines for this document"))) << All();
      EXPECT_TRUE(Has(found, Status(csError, "Document [2-SI-000200] dated " + Date2Short(Day(2026, 3, 14)) +
                                                 ", has no Lines at all")))
          << All();
      EXPECT_TRUE(Has(found, Status(csCorrected, "YourRef [lower] was not UpperCase"))) << All();
      EXPECT_TRUE(Seek(*docs, "01000200"));
    }
    EXPECT_TRUE(FindingsOf("01000100").empty()) << All();
    docs->SetOrderPrimary();
    for (docs->First(); docs->HasRecord() && !docs->Eof();) docs->Delete();
    lines->SetOrderPrimary();
    for (lines->First(); lines->HasRecord() && !lines->Eof();) lines->Delete();
  }
}

TEST_P(XactCertificationTest, AnInvalidSerialIDIsReplacedAndTheLinesFollowIt) {
  AddInvoice("00000000", "first");
  AddLines("00000000", 3);
  AddInvoice("01000100", "second");
  AddLines("01000100", 1);
  Run(*docs);
  ASSERT_FALSE(Seek(*docs, "00000000")) << All();
  // The new serial ID is the branch's next one, after the other document.
  docs->SetOrderPrimary();
  docs->Last();
  const std::string fresh = docs->GetSerialID();
  EXPECT_GT(fresh, "01000100");
  EXPECT_EQ(fresh.substr(0, 2), "01");
  EXPECT_EQ(CountOf("Document SerialID [00000000] invalid, [" + fresh + "] allocated instead"), 1) << All();
  int moved = 0, left = 0;
  lines->SetOrderPrimary();
  for (lines->First(); lines->HasRecord() && !lines->Eof(); lines->Next()) {
    moved += lines->FldRdSerialID(TpXactTblLin::SERIALID) == fresh;
    left += lines->FldRdSerialID(TpXactTblLin::SERIALID) == "00000000";
  }
  EXPECT_EQ(moved, 3);
  EXPECT_EQ(left, 0);
  // The document between the old place and the new one, and the renumbered
  // document itself, are certified once each.
  EXPECT_EQ(CountOf("YourRef [second] was not UpperCase"), 1) << All();
  EXPECT_EQ(CountOf("YourRef [first] was not UpperCase"), 1) << All();
}

TEST_P(XactCertificationTest, InputDatesInTheFutureTooOldOrMissing) {
  services.switches.ReportWarnings = true;
  const TpDate today = docs->GetWorkingDate();
  AddInvoice("01000100", "tomorrow", TTstInvoices::itSale, today + 1);
  AddInvoice("01000200", "old", TTstInvoices::itSale, Day(1979, 12, 31));
  AddInvoice("01000300", "missing", TTstInvoices::itSale, Day(2020, 1, 1));
  AddInvoice("01000400", "after", TTstInvoices::itSale, Day(2021, 1, 1));
  for (const char* serialID : {"01000100", "01000200", "01000300", "01000400"}) AddLines(serialID, 1);
  Plant(*docs, "inputdate", db::DbValue(int64_t{0}), "01000300");
  Run(*docs);
  struct Case {
    std::string serialID, message;
    TCertifyStatus status;
  };
  const Case cases[] = {
      {"01000100", "Document input-date " + Date2Short(today + 1) + ", in the future", csCritical},
      {"01000200", "Document input-date " + Date2Short(Day(1979, 12, 31)) + ", unlikely old", csWarning},
      {"01000300", "Document has no input-date, assumed to be today", csCorrected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serialID);
    EXPECT_TRUE(Has(FindingsOf(c.serialID), Status(c.status, c.message))) << All();
  }
  // One critical finding for the date in the future; the other checks still
  // run on the dates reported, and every record is certified once.
  const std::vector<std::string> future = FindingsOf("01000100");
  EXPECT_EQ(std::count_if(future.begin(), future.end(),
                          [](const std::string& f) { return f.rfind(std::to_string(csCritical) + " ", 0) == 0; }),
            1)
      << All();
  for (const char* ref : {"tomorrow", "old", "missing", "after"})
    EXPECT_EQ(CountOf(std::string("YourRef [") + ref + "] was not UpperCase"), 1) << ref << "\n" << All();
  ASSERT_TRUE(Seek(*docs, "01000300"));
  EXPECT_EQ(docs->GetInputDate(), today);
}

TEST_P(XactCertificationTest, TheRunKnowsTheCompanysOpeningDate) {
  numbering.openingDate = Day(2024, 12, 31);
  Run(*docs);
  EXPECT_EQ(docs->OpeningDateOfTheRun(), Day(2024, 12, 31));
}

TEST_P(XactCertificationTest, ExportFlagsKeepTheirToBeExportedMarks) {
  struct Case {
    std::string serialID, stored, certified;
    bool corrected;
  };
  const Case cases[] = {
      {"01000100", "TTx", "TTo" + std::string(33, 'T'), true},
      {"01000200", std::string(36, 'T'), std::string(36, 'T'), false},
      {"01000300", "oT" + std::string(34, 'o'), "oT" + std::string(34, 'o'), false},
      {"01000400", "tT-" + std::string(33, 'o'), "oTo" + std::string(33, 'o'), true},
      {"01000500", "", std::string(36, 'T'), true},
  };
  for (const Case& c : cases) {
    AddInvoice(c.serialID);
    AddLines(c.serialID, 1);
    Plant(*docs, "exportneeded", db::DbValue(c.stored), c.serialID);
  }
  Run(*docs);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serialID);
    ASSERT_TRUE(Seek(*docs, c.serialID));
    EXPECT_EQ(docs->FldRdString(TpXactTblDoc::EXPORTNEEDED), c.certified);
    EXPECT_EQ(Has(FindingsOf(c.serialID), Status(csCorrected, "field [EXPORTNEEDED] includes invalid characters")),
              c.corrected)
        << All();
  }
}

TEST_P(XactCertificationTest, ScopeReferencesLegalNumberAndCreationDate) {
  AddInvoice("01000100", "po 77");
  AddInvoice("01000200", "PO 78");
  AddInvoice("01000300");
  AddInvoice("01000400", "", TTstInvoices::itReturn);
  AddInvoice("01000500");
  for (const char* serialID : {"01000100", "01000200", "01000300", "01000400", "01000500"}) AddLines(serialID, 1);
  Plant(*docs, "scopeinfo", db::DbValue(std::string("2025")), "01000200");
  Plant(*docs, "creationdate", db::DbValue(int64_t{0}), "01000200");
  Plant(*docs, "ourref", db::DbValue(std::string("9-XX-000300")), "01000300");
  // A legal number where none applies (returns), one missing where one applies.
  Plant(*docs, "legalnbr", db::DbValue(std::string("2-00000007")), "01000400");
  Plant(*docs, "scopeinfo", db::DbValue(std::string("0")), "01000400");
  Plant(*docs, "scopeinfo", db::DbValue(std::string("0")), "01000500");
  Run(*docs);
  EXPECT_TRUE(Has(FindingsOf("01000100"), Status(csCorrected, "YourRef [po 77] was not UpperCase"))) << All();
  EXPECT_TRUE(Has(FindingsOf("01000200"), Status(csError, "2025: not a valid scoping info, renumbering must be done")))
      << All();
  const std::vector<std::string> third = FindingsOf("01000300");
  EXPECT_TRUE(std::any_of(third.begin(), third.end(),
                          [](const std::string& f) { return f.find("OurRef [9-XX-000300]") != std::string::npos; }))
      << All();
  EXPECT_TRUE(Has(FindingsOf("01000500"), Status(csError, "has no LegalNumber, must renumber"))) << All();
  ASSERT_TRUE(Seek(*docs, "01000100"));
  EXPECT_EQ(docs->FldRdString(TpXactTblDoc::YURREF), "PO 77");
  ASSERT_TRUE(Seek(*docs, "01000200"));
  EXPECT_EQ(docs->FldRdDate(TpXactTblDoc::CREATIONDATE), Day(2026, 3, 14));
  ASSERT_TRUE(Seek(*docs, "01000400"));
  EXPECT_EQ(docs->GetLegalNumber(), "");
  EXPECT_FALSE(std::any_of(services.findings.begin(), services.findings.end(), [](const TCertifyFinding& f) {
    return f.SerialID == "01000400" && f.Message.find("LegalNumber") != std::string::npos;
  }));
}

TEST_P(XactCertificationTest, AutoCopyTargetsMustBeCompaniesOfTheInstallation) {
  struct Case {
    std::string serialID;
    TAutoCopyLinkStatus status;
    std::string target, message;
  };
  const Case cases[] = {
      {"01000100", acLinkMustCopy, "C2", ""},
      {"01000200", acLinkPostPone, "C9", "2-SI-000200: target company [C9] set for auto-copy does not exist in your system"},
      {"01000300", acLinkUpToDate, "", "2-SI-000300: no target company has been specified for auto-copy"},
      {"01000400", acLinkIsTarget, "", ""},
      {"01000500", acLinkNeverCopy, "C9", ""},
  };
  for (const Case& c : cases) {
    AddInvoice(c.serialID);
    AddLines(c.serialID, 1);
    ASSERT_TRUE(Seek(*docs, c.serialID));
    docs->Edit();
    docs->SetAutoCopyLinkStatus(c.status);
    docs->FldWrString(TpXactTblDoc::AUTOCOPYCOMPANYCODE, c.target);
    docs->Post();
  }
  Run(*docs);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serialID);
    const std::vector<std::string> found = FindingsOf(c.serialID);
    const bool any = std::any_of(found.begin(), found.end(),
                                 [](const std::string& f) { return f.find("auto-copy") != std::string::npos; });
    if (c.message.empty())
      EXPECT_FALSE(any) << All();
    else
      EXPECT_TRUE(Has(found, Status(csError, c.message))) << All();
  }
}

TEST_P(XactCertificationTest, TheVoucherLinkIsCheckedFromBothEnds) {
  struct Case {
    const char* what;
    std::string serialID;
    TLinkStatus status;
    // The voucher: none when its serial ID is empty.
    std::string voucher;
    int module;
    std::string voucherLink;
    TLinkStatus voucherStatus;
    TCertifyStatus reported;
    std::string message;
    TLinkStatus statusAfter, voucherStatusAfter;
  };
  const Case cases[] = {
      {"links back", "01000100", lsLinkValid, "01900100", 1, "01000100", lsLinkValid, csOk, "", lsLinkValid,
       lsLinkValid},
      {"links back to another document", "01000200", lsLinkValid, "01900200", 1, "01000900", lsLinkValid, csCritical,
       "01000200: related accounting voucher does not indicate same document, link disconnected", lsDamaged,
       lsDamaged},
      {"another module", "01000300", lsLinkValid, "01900300", 2, "01000300", lsLinkValid, csCritical,
       "01000300: related accounting voucher does not indicate same document type, link disconnected", lsDamaged,
       lsDamaged},
      {"a voucher whose link is broken", "01000400", lsLinkValid, "01900400", 1, "01000400", lsDamaged, csCritical,
       "01000400: related accounting voucher indicate a broken link, link disconnected", lsDamaged, lsDamaged},
      {"marked damaged, yet linked", "01000500", lsDamaged, "01900500", 1, "01000500", lsLinkValid, csError,
       "01000500: related accounting voucher 01900500 exists, and yet LINKSTATUS field is marked as disconnected",
       lsDamaged, lsLinkValid},
      {"marked archived, yet linked", "01000600", lsArchived, "01900600", 1, "01000600", lsLinkValid, csError,
       "01000600: related accounting voucher 01900600 exists, and yet LINKSTATUS field is marked as archived",
       lsArchived, lsLinkValid},
      {"archived, voucher gone", "01000700", lsArchived, "", 0, "01900700", lsNoLink, csWarning,
       "01000700: related accounting voucher 01900700 does not exist, link archived", lsArchived, lsNoLink},
      {"voucher gone", "01000800", lsLinkValid, "", 0, "01900800", lsNoLink, csCritical,
       "01000800: related accounting voucher 01900800 does not exist, link disconnected", lsDamaged, lsNoLink},
  };
  services.switches.ReportWarnings = true;
  for (const Case& c : cases) {
    AddInvoice(c.serialID);
    AddLines(c.serialID, 1);
    if (!c.voucher.empty()) {
      AddVoucher(c.voucher, "1-JV-000001", c.module, c.voucherLink, c.voucherStatus);
      Link(c.serialID, c.voucher, c.status);
    } else {
      Link(c.serialID, c.voucherLink, c.status);
    }
  }
  Run(*docs);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> found = FindingsOf(c.serialID);
    const bool anyVoucherFinding = std::any_of(found.begin(), found.end(), [](const std::string& f) {
      return f.find("accounting voucher") != std::string::npos;
    });
    if (c.message.empty())
      EXPECT_FALSE(anyVoucherFinding) << All();
    else
      EXPECT_TRUE(Has(found, Status(c.reported, c.message))) << All();
    ASSERT_TRUE(Seek(*docs, c.serialID));
    EXPECT_EQ(docs->GetLinkStatus(), c.statusAfter);
    if (!c.voucher.empty()) {
      ASSERT_TRUE(Seek(*vouchers, c.voucher));
      EXPECT_EQ(vouchers->GetLinkStatus(), c.voucherStatusAfter);
    }
  }
}

TEST_P(XactCertificationTest, AFamilyThatNeedsAVoucherReportsItsAbsence) {
  TTstCrtfInvoices::shouldHaveVoucher = true;
  AddInvoice("01000100");
  AddLines("01000100", 1);
  Run(*docs);
  EXPECT_TRUE(Has(FindingsOf("01000100"), Status(csError, "01000100: no related accounting voucher"))) << All();
}

// ==== Certification of lines ==================================================================

TEST_P(XactCertificationTest, LinesFollowTheirHeaderAndOrphansGetOneUnderExtraStrongCertification) {
  services.switches.ExtraStrong = true;
  AddInvoice("01000100", "", TTstInvoices::itReturn);
  PutLine("01000100", 1, Day(2026, 1, 1), TTstInvoices::itSale);  // copies out of date
  PutLine("01000100", 2, Day(2026, 3, 14), TTstInvoices::itReturn);
  for (int number : {1, 2, 3}) PutLine("01000900", number, Day(2025, 12, 24), TTstInvoices::itReturn);
  AddInvoice("02000100");
  PutLine("02000100", 1, Day(2026, 3, 14), TTstInvoices::itSale);
  Run(*lines);

  EXPECT_EQ(CountOf("Line with SerialID [01000900] relates to no Document: Document created, dated 24-12-2025"), 1)
      << All();
  ASSERT_TRUE(Seek(*docs, "01000900"));
  EXPECT_EQ(docs->GetInputDate(), Day(2025, 12, 24));
  EXPECT_EQ(docs->FldRdString(TpXactTblDoc::BRANCH), "01");
  EXPECT_EQ(docs->FldRdOptionTag(TpXactTblDoc::DOCTYPE), TTstInvoices::itReturn);
  ASSERT_TRUE(lines->SeekExact({TpKey("01000100"), TpKey(1)}));
  EXPECT_EQ(lines->FldRdOptionTag(TpXactTblLin::DOCTYPE), TTstInvoices::itReturn);
  EXPECT_EQ(lines->FldRdDate(TpXactTblLin::INPUTDATE), Day(2026, 3, 14));
  // Each document's lines are bracketed once, the last one closed at the end.
  EXPECT_EQ(TTstCrtfLines::brackets,
            (std::vector<std::string>{"start 01000100", "end 01000100", "start 01000900", "end 01000900",
                                      "start 02000100", "end 02000100"}));
}

TEST_P(XactCertificationTest, OrphanLinesStayOrphansWithoutExtraStrongCertification) {
  for (int number : {1, 2}) PutLine("01000900", number, Day(2025, 12, 24), TTstInvoices::itSale);
  Run(*lines);
  EXPECT_FALSE(Seek(*docs, "01000900"));
  EXPECT_EQ(TTstCrtfLines::brackets, (std::vector<std::string>{"start 01000900", "end 01000900"}));
}

// ==== The voucher link, your references, cost-centre lines ==========================================

TEST_P(XactCertificationTest, CheckDocLinkAcceptsAVoucherThatLinksBack) {
  AddVoucher("01900100", "1-JV-000007", 1, "01000100", lsLinkValid);
  AddVoucher("01900200", "1-JV-000008", 1, "01000900", lsLinkValid);
  struct Case {
    const char* what;
    const TestCompany* company;
    std::string link;
    bool accepted;
    std::string message;
  };
  const Case cases[] = {
      {"links back", company, "01900100", true, ""},
      {"links elsewhere", company, "01900200", false,
       "document linked to a voucher , while voucher [1-JV-000008] is not linked to this document"},
      {"not found", company, "01900300", false, "document linked to a voucher, but that voucher was not found"},
      {"no link", company, "00000000", false, ""},
      {"no accounting", plain, "01900100", true,
       "document linked to a voucher, but company does not have an accounting module"},
      {"no accounting, for an auditor", auditor, "01900100", false,
       "document linked to a voucher, but company does not have an accounting module"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto table = TpCustomTable::CreateCompany<TTstCrtfInvoices>(session->system(), *c.company);
    table->Insert();
    table->FldWrSerialID(TpXactTblDoc::SERIALID, "01000100");
    table->FldWrSerialID(TpXactTblDoc::LINKSERIALID, c.link);
    std::string message = "left over";
    EXPECT_EQ(table->CheckDocLink(message), c.accepted);
    EXPECT_EQ(message, c.message);
    table->Cancel();
  }
  // Without the accounting layer's voucher table: as without accounting.
  InstallLateMasterClass(TLateMaster::Voucher, nullptr);
  docs->Insert();
  docs->FldWrSerialID(TpXactTblDoc::SERIALID, "01000100");
  docs->FldWrSerialID(TpXactTblDoc::LINKSERIALID, "01900100");
  std::string message;
  EXPECT_TRUE(docs->CheckDocLink(message));
  EXPECT_EQ(message, "document linked to a voucher, but company does not have an accounting module");
  docs->Cancel();
}

TEST_P(XactCertificationTest, ADuplicateYourReferenceIsLeftToTheOperator) {
  AddInvoice("01000100", "PO 77");
  AddInvoice("01000200", "PO 78", TTstInvoices::itReturn);
  struct Case {
    const char* what;
    std::string yourRef;
    int docType;
    std::string serialID;
    bool answer, expected, asked;
  };
  const Case cases[] = {
      {"empty", "", TTstInvoices::itSale, "01000300", false, true, false},
      {"carried by another document", "po 77", TTstInvoices::itSale, "01000300", false, false, true},
      {"carried by another document, kept", "PO 77", TTstInvoices::itSale, "01000300", true, true, true},
      {"carried by the document itself", "PO 77", TTstInvoices::itSale, "01000100", false, true, false},
      {"carried by a document of another type", "PO 78", TTstInvoices::itSale, "01000300", false, true, false},
      {"new", "PO 79", TTstInvoices::itSale, "01000300", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services.questions.clear();
    services.answerYes = c.answer;
    EXPECT_EQ(docs->IgnoreOnDuplicateYourRef(company, c.yourRef, c.docType, c.serialID), c.expected);
    EXPECT_EQ(services.questions,
              c.asked ? std::vector<std::string>{"manual reference PO 77 already exist, continue anyway"}
                      : std::vector<std::string>{});
  }
}

TEST_P(XactCertificationTest, CostCenterLinesOfADocumentAreRemovedByTheirSerialIDAlone) {
  AddInvoice("01000100");
  AddLines("01000100", 1);
  auto put = [&](const std::string& serialID, int number) {
    journal->Insert();
    journal->FldWrSerialID(TTstCostCenterJrl::SERIALID, serialID);
    journal->FldWrSerialID(TTstCostCenterJrl::LINKSERIALID, "01000100");
    journal->FldWrInteger(TTstCostCenterJrl::LINENO, number);
    journal->Post();
  };
  put("01500100", 1);
  put("01500100", 2);
  put("01500200", 1);
  put("01500300", 1);
  auto remaining = [&] {
    std::vector<std::string> out;
    journal->Refresh();
    journal->SetOrderPrimary();
    for (journal->First(); journal->HasRecord() && !journal->Eof(); journal->Next())
      out.push_back(journal->FldRdSerialID(TTstCostCenterJrl::SERIALID));
    return out;
  };
  // No link, or a text that would widen the condition: nothing goes.
  docs->RemoveRelatedCostCenterLines("00000000");
  docs->RemoveRelatedCostCenterLines("01500100' OR '1'='1");
  EXPECT_EQ(remaining().size(), 4u);
  docs->RemoveRelatedCostCenterLines("01500100");
  EXPECT_EQ(remaining(), (std::vector<std::string>{"01500200", "01500300"}));
  // Through a line's header; a line without its header removes nothing.
  ASSERT_TRUE(lines->SeekExact({TpKey("01000100"), TpKey(1)}));
  lines->RemoveRelatedCostCenterLines("01500200");
  EXPECT_EQ(remaining(), (std::vector<std::string>{"01500300"}));
  PutLine("01000900", 1, Day(2026, 3, 14), TTstInvoices::itSale);
  lines->RemoveRelatedCostCenterLines("01500300");
  EXPECT_EQ(remaining(), (std::vector<std::string>{"01500300"}));
  // Without the accounting layer's cost-centre journal there is nothing to delete.
  InstallLateMasterClass(TLateMaster::CostCenterJournal, nullptr);
  auto other = TpCustomTable::CreateCompany<TTstCrtfInvoices>(session->system(), *company);
  other->RemoveRelatedCostCenterLines("01500300");
  EXPECT_EQ(remaining(), (std::vector<std::string>{"01500300"}));
}

// ==== Values a restructure gives old documents ====================================================

TEST_P(XactCertificationTest, ARestructureFillsTheLinkStatusOfEveryOldDocument) {
  AddInvoice("01000100");
  AddInvoice("01000200");
  AddInvoice("01000300");
  Plant(*docs, "linkvalid", db::DbValue(int64_t{1}), "01000100");
  Plant(*docs, "linkvalid", db::DbValue(int64_t{1}), "01000300");
  const std::string table = docs->SQLTableName();
  AlterThenReopen([&](db::Connection& conn) { conn.Prepare("ALTER TABLE " + table + " DROP COLUMN linkstatus")->Execute(); });
  for (const auto& [serialID, status] : std::vector<std::pair<std::string, TLinkStatus>>{
           {"01000100", lsLinkValid}, {"01000200", lsNoLink}, {"01000300", lsLinkValid}}) {
    ASSERT_TRUE(Seek(*docs, serialID));
    EXPECT_EQ(docs->GetLinkStatus(), status) << serialID;
  }
}

// What each other field a restructure adds takes from the record, through
// the field's value procedure as the restructure runs it for each record.
TEST_P(XactCertificationTest, FieldsAddedToOldDocumentsAndLinesTakeTheirValuesFromTheRecord) {
  AddInvoice("01000100", "", TTstInvoices::itReturn, Day(2025, 6, 30));
  PutLine("01000100", 1, Day(2026, 1, 1), TTstInvoices::itSale);
  PutLine("01000900", 1, Day(2026, 1, 1), TTstInvoices::itSale);  // its header is missing
  using D = TpXactTblDoc;
  using L = TpXactTblLin;
  auto whole = [](double value) { return std::to_string(static_cast<int64_t>(value)); };
  const struct {
    int field;
    TpFieldValueScope scope;
    std::string expected;
  } documentCases[] = {
      {D::LASTOPERATOR, fvsRestructFieldAdd, "OP1"},
      {D::EDITDATE, fvsRestructFieldAdd, whole(Day(2025, 6, 30))},
      {D::SCOPEINFO, fvsRestructFieldAdd, "0"},
      {D::VERSIONOFPOSTING, fvsRestructFieldAdd, "0"},
      {D::CREATIONDATE, fvsRestructFieldAdd, whole(Day(2025, 6, 30))},
      {D::CREATIONDATE, fvsAppendRegular, "today"},
      {D::CREATIONDATE, fvsAppendCertify, "today"},
      {D::INPUTTIME, fvsRestructFieldAdd, "0"},
  };
  ASSERT_TRUE(Seek(*docs, "01000100"));
  for (const auto& c : documentCases) {
    SCOPED_TRACE(docs->FieldPropsPtr(c.field).Name + " scope " + std::to_string(c.scope));
    docs->Edit();
    docs->FldWrString(D::OPERATOR, "OP1");
    docs->FldWrString(D::LASTOPERATOR, "OP2");
    docs->FldWrString(D::SCOPEINFO, "00026");
    docs->FldWrInteger(D::VERSIONOFPOSTING, 4);
    docs->FldWrTime(D::INPUTTIME, 3600);
    docs->FldWrDate(D::CREATIONDATE, Day(2026, 1, 2));
    docs->FieldPropsPtr(c.field).ValueProc(*docs, c.field, c.scope);
    std::string value;
    switch (docs->FieldPropsPtr(c.field).Kind) {
      case db::pdkDate: value = whole(docs->FldRdDate(c.field)); break;
      case db::pdkTimeStamp: value = whole(docs->FldRdTimeStamp(c.field)); break;
      case db::pdkTime: value = std::to_string(docs->FldRdTime(c.field)); break;
      case db::pdkInt16: value = std::to_string(docs->FldRdInteger(c.field)); break;
      default: value = docs->FldRdString(c.field); break;
    }
    EXPECT_EQ(value, c.expected == "today" ? whole(SystemDate()) : c.expected);
    docs->Cancel();
  }
  // A line takes its header's date and type; without a header, the working
  // date and the type it has.
  const struct {
    std::string serialID;
    TpDate date;
    int type;
  } lineCases[] = {
      {"01000100", Day(2025, 6, 30), TTstInvoices::itReturn},
      {"01000900", lines->GetWorkingDate(), TTstInvoices::itSale},
  };
  for (const auto& c : lineCases) {
    SCOPED_TRACE(c.serialID);
    ASSERT_TRUE(lines->SeekExact({TpKey(c.serialID), TpKey(1)}));
    lines->Edit();
    for (const int field : {int(L::INPUTDATE), int(L::DOCTYPE)})
      lines->FieldPropsPtr(field).ValueProc(*lines, field, fvsRestructFieldAdd);
    EXPECT_EQ(lines->FldRdDate(L::INPUTDATE), c.date);
    EXPECT_EQ(lines->FldRdOptionTag(L::DOCTYPE), c.type);
    lines->Cancel();
  }
}

TEST_P(XactCertificationTest, ARestructureWidensOldReferencesAndLegalNumbers) {
  numbering.branchTags = {{"01", "2"}};
  struct Case {
    std::string serialID;
    TOurRefMethod method;
    std::string ourRef, widenedOurRef, legalNumber, widenedLegalNumber;
  };
  const Case cases[] = {
      {"01000100", ormPerDocTypeMonthly, "1-AB-00012", "1-AB-000012", "1234567", "2-01234567"},
      {"01000200", ormPerDocTypeMonthly, "1-AB-000012", "1-AB-000012", "A12123456", "A120123456"},
      // A 7-character reference takes its branch's tag, then its sixth digit.
      {"01000300", ormPerDocTypeMonthly, "AB00012", "2-AB000012", "", ""},
      {"01000400", ormGlobalRandom, "1-AB-00012", "1-AB-00012", "", ""},
      {"01000500", ormPerDocTypeYearly, "1-AB100012", "1-AB100012", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serialID);
    AddInvoice(c.serialID);
    Plant(*docs, "ourref", db::DbValue(c.ourRef), c.serialID);
    Plant(*docs, "legalnbr", db::DbValue(c.legalNumber), c.serialID);
    numbering.method = c.method;
    // The catalogue remembers the narrower widths of an older declaration.
    AlterThenReopen([&](db::Connection& conn) {
      auto narrow = conn.Prepare("UPDATE " +
                                 conn.QualifiedName(db::StorageScope::Company(company->CodeUpper()), "_kelm_fields") +
                                 " SET size = ? WHERE table_name = 'tcrtdoc' AND field_name = ?");
      for (const auto& [field, width] : std::vector<std::pair<std::string, int>>{{"OURREF", 10}, {"LEGALNBR", 9}}) {
        narrow->Reset();
        narrow->BindInt(1, width);
        narrow->BindText(2, field);
        narrow->Execute();
      }
    });
    ASSERT_TRUE(Seek(*docs, c.serialID));
    EXPECT_EQ(docs->GetOurRef(), c.widenedOurRef);
    EXPECT_EQ(docs->GetLegalNumber(), c.widenedLegalNumber);
    // Only the old document of this case is met by the restructure.
    Plant(*docs, "ourref", db::DbValue(std::string("done")), c.serialID);
    Plant(*docs, "legalnbr", db::DbValue(std::string("")), c.serialID);
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(XactCertificationTest);

}  // namespace
}  // namespace kelm::test
