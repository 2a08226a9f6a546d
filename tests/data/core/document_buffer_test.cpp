// The document buffer on both engines, through an invoice buffer declared
// here over the shared invoice family: line numbering, scope questions, the
// save as one transaction (a failure at any step leaves nothing), the
// refusal to save over a document changed elsewhere, and repeatable imports
// from branch files.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/document_buffer.h"
#include "data/engine/row_window.h"
#include "data/late_master_classes.h"
#include "data/legal_number.h"
#include "data/registry_tables.h"
#include "data/xact_company_facts.h"
#include "foundation/civil_calendar.h"
#include "foundation/program_exceptions.h"
#include "xact_test_family.h"

namespace kelm::test {
namespace {

struct InjectedFailure : std::runtime_error {
  InjectedFailure() : std::runtime_error("injected failure") {}
};

// Where a save is made to fail.
enum class FailAt { Nowhere, AfterHeader, AfterLine1, AfterLine2, InPosting, AtCommit };

class TTstInvoiceBuffer : public TpBufDocCustom {
  KELM_TABLE_CLASS(TTstInvoiceBuffer, TpBufDocCustom)

 public:
  enum : int { ITEMDESC = kBufDocFieldCount };
  FailAt failAt = FailAt::Nowhere;
  bool autoCopyInPlay = false;
  std::vector<int64_t> linksUpdated;

  void SaveDataDocument() override {
    inherited::SaveDataDocument();
    XactTblDoc().Post();
    if (failAt == FailAt::AfterHeader) throw InjectedFailure();
  }
  // The lines replace those saved before.
  void PostDataDocument(bool) override {
    TpXactTblLin& saved = XactTblLin();
    saved.SetOrderPrimaryKeys({TpKey(FSerialID.str())});
    for (saved.First(); saved.HasRecord() && !saved.Eof();) saved.Delete();
    int written = 0;
    for (First(); HasRecord() && !Eof(); Next()) {
      saved.AppendXactLine(FSerialID.view(), static_cast<int>(FldRdInteger(LINENO)));
      saved.Post();
      ++written;
      if ((written == 1 && failAt == FailAt::AfterLine1) || (written == 2 && failAt == FailAt::AfterLine2))
        throw InjectedFailure();
    }
    if (failAt == FailAt::InPosting) throw InjectedFailure();
  }
  bool AutoCopyInPlay() override { return autoCopyInPlay; }
  void LogDocumentUpdateEvent() override {
    System().Services().LogEvent("Invoice", 0, true, LogEventMessageHeader("invoice", ""));
  }
  void UpdateLinksToThisLine() override { linksUpdated.push_back(FldRdInteger(LINENO)); }
  // The invoice's own part of the scope: its leading character.
  std::string leadingChar = "0";
  void SetScopingInfo() override {
    FScopingInfo = leadingChar;
    inherited::SetScopingInfo();
  }

 protected:
  TTstInvoiceBuffer() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "TBufInv";
  }
  void DefineField(int fieldNo, const CompanyContext* company) override {
    inherited::DefineField(fieldNo, company);
    if (fieldNo == ITEMDESC) DefFldString("ITEMDESC", 40);
  }
  void DoBeforeSaveCommit() override {
    if (failAt == FailAt::AtCommit) throw InjectedFailure();
  }
};

class TTstXactFacts : public TXactCompanyFacts {
 public:
  TCompBranchImportOnViolation action{xtcSalesInv, ivDoNothingAndReport, true};
  int questions = 0;
  bool BackOfficeImportRunning(const CompanyContext&) override { return false; }
  bool AccountingRebuildRunning(const CompanyContext&) override { return false; }
  bool StockRebuildRunning(const CompanyContext&) override { return false; }
  bool AutoCopyRunning() override { return false; }
  bool AutoCopyKeepsOurRef(const CompanyContext&) override { return false; }
  bool AutoCopyKeepsLegalNumber(const CompanyContext&) override { return false; }
  TCompBranchImportOnViolation BranchImportAction(const CompanyContext&, TXationTypeCaller) override { return action; }
  TCompBranchImportOnViolation AskBranchImportViolation(const CompanyContext&, TXationTypeCaller,
                                                        std::string_view) override {
    ++questions;
    return action;
  }
  void StoreBranchImportAction(const CompanyContext&, const TCompBranchImportOnViolation&) override {}
  bool DatePastOpeningSeal(const CompanyContext&, TpDate, TpDate& referenceDate, std::string& name) override {
    referenceDate = 0;
    name.clear();
    return true;
  }
};

// The branches of the company: code, tag and rank (the position of the branch's export flag).
class TTstBranches : public TpCompanyTable {
  KELM_TABLE_CLASS(TTstBranches, TpCompanyTable)

 public:
  enum : int { CODE, BRANCHTAG, BRANCHRANK };

 protected:
  TTstBranches() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "TBranch";
    props.Persistence = TblPrsUserData;
    props.MainCodeSize = 2;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    switch (fieldNo) {
      case CODE: DefFldString("CODE", 2); break;
      case BRANCHTAG: DefFldString("BRANCHTAG", 1); break;
      case BRANCHRANK: DefFldString("BRANCHRANK", 2); break;
      default: break;
    }
  }
};

TpDate Day(int year, int month, int day) { return TpDate(civil::SerialFromCivil(year, month, day)); }

class DocumentBufferTest : public TableFrameworkTest {
 public:  // the tables of cases act through lambdas
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    InstallXactNumberingCompany(&numbering);
    InstallXactCompanyFacts(&facts);
    // Documents relate to the company's branches, "00" (the current one) and "01".
    InstallLateMasterClass(TLateMaster::Branch, &TTstBranches::StaticClass());
    company = &AddCompany("C1", 1, {});
    company->currentBranch = "00";
    session = NewSession(Classes(), {company});
    auto branches = TpCustomTable::CreateCompany<TTstBranches>(session->system(), *company);
    PutTexts(*branches, {"00", "1", "1"});
    PutTexts(*branches, {"01", "2", "2"});
    docs = TpCustomTable::CreateCompany<TTstInvoices>(session->system(), *company);
    lines = TpCustomTable::CreateCompany<TTstInvoiceLines>(session->system(), *company);
    globalRegistry = TpCustomTable::Create<TTblRegistryGlobal>(session->system());
    companyRegistry = TpCustomTable::CreateCompany<TTblRegistryCompany>(session->system(), *company);
    buffer = TpCustomTable::CreateCompany<TTstInvoiceBuffer>(session->system(), *company);
    buffer->SetXactTableClass(&TTstInvoices::StaticClass());
  }
  void TearDown() override {
    buffer.reset();
    companyRegistry.reset();
    globalRegistry.reset();
    lines.reset();
    docs.reset();
    session.reset();
    InstallLateMasterClass(TLateMaster::Branch, nullptr);
    InstallXactCompanyFacts(nullptr);
    InstallXactNumberingCompany(nullptr);
    TableFrameworkTest::TearDown();
  }

  static std::vector<const TpTableClass*> Classes() {
    return {&TTblRegistryGlobal::StaticClass(), &TTstBranches::StaticClass(),      &TTblRegistryCompany::StaticClass(),
            &TTstInvoices::StaticClass(),       &TTstInvoiceLines::StaticClass(), &TTstInvoiceDetails::StaticClass(),
            &TTstInvoiceBuffer::StaticClass()};
  }
  // The buffer's line numbers in order.
  std::vector<int64_t> LineNumbers() {
    std::vector<int64_t> numbers;
    for (buffer->First(); buffer->HasRecord() && !buffer->Eof(); buffer->Next())
      numbers.push_back(buffer->FldRdInteger(TpBufDocCustom::LINENO));
    return numbers;
  }
  void FillLines(int count) {
    for (int n = 0; n < count; ++n) {
      buffer->Insert();
      buffer->Post();
    }
  }
  void GoToLine(int64_t number) { ASSERT_TRUE(buffer->SeekExact({TpKey(number)})); }
  // A new sale of `count` lines, saved.
  void SaveNewSale(int count, const std::string& yourRef = {}, TpDate date = Day(2026, 3, 14)) {
    buffer->FDocType = TTstInvoices::itSale;
    buffer->PrepareForNew(false, "00000000", 0, date);
    buffer->FYourRef = yourRef;
    FillLines(count);
    buffer->SaveAndPost(false);
  }
  // Every stored value of the document and line tables and of the registries, read again.
  std::vector<std::string> Tables() {
    std::vector<std::string> rows;
    for (TpCustomTable* table : {static_cast<TpCustomTable*>(docs.get()), static_cast<TpCustomTable*>(lines.get()),
                                 static_cast<TpCustomTable*>(globalRegistry.get()),
                                 static_cast<TpCustomTable*>(companyRegistry.get())}) {
      table->Refresh();
      table->SetOrderPrimary();
      for (table->First(); table->HasRecord() && !table->Eof(); table->Next()) {
        db::CursorRow row;
        table->CurrentRow(row);
        std::string text;
        for (const db::DbValue& value : row.values)
          std::visit(
              [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) text += v;
                else if constexpr (std::is_arithmetic_v<V>) text += std::to_string(v);
                text += '|';
              },
              value);
        rows.push_back(text);
      }
    }
    return rows;
  }

  TTstNumberingCompany numbering;
  TTstXactFacts facts;
  TestCompany* company = nullptr;
  std::unique_ptr<TestSession> session;
  std::unique_ptr<TTstInvoices> docs;
  std::unique_ptr<TTstInvoiceLines> lines;
  std::unique_ptr<TTblRegistryGlobal> globalRegistry;
  std::unique_ptr<TTblRegistryCompany> companyRegistry;
  std::unique_ptr<TTstInvoiceBuffer> buffer;
};

// ---- Lines --------------------------------------------------------------------------------

TEST_P(DocumentBufferTest, LinesKeepTheirNumbersInOrderThroughInsertDeleteAndMoves) {
  struct Case {
    const char* what;
    int lines;
    std::function<void(DocumentBufferTest&)> act;
    std::vector<int64_t> numbers;
    std::vector<int64_t> linksUpdated;
  };
  const Case cases[] = {
      {"first line of an empty buffer", 0, [](DocumentBufferTest&) {}, {}, {}},
      {"insert before line 3 of five", 5,
       [](DocumentBufferTest& t) {
         t.GoToLine(3);
         t.buffer->InsertLine();
       },
       {1, 2, 3, 4, 5, 6}, {}},
      {"delete line 2 of five", 5,
       [](DocumentBufferTest& t) {
         t.GoToLine(2);
         t.buffer->Delete();
       },
       {1, 2, 3, 4}, {3, 4, 5}},
      {"delete the last line", 5,
       [](DocumentBufferTest& t) {
         t.GoToLine(5);
         t.buffer->Delete();
       },
       {1, 2, 3, 4}, {}},
      {"move the first line up", 3,
       [](DocumentBufferTest& t) {
         t.GoToLine(1);
         t.buffer->MoveLineUp();
       },
       {1, 2, 3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    buffer->DeleteAllRecordsInScope(ByAuto);
    buffer->linksUpdated.clear();
    FillLines(c.lines);
    c.act(*this);
    std::vector<int64_t> expected = c.numbers;
    if (c.lines == 0) {
      FillLines(1);
      expected = {1};
    }
    EXPECT_EQ(LineNumbers(), expected);
    EXPECT_EQ(buffer->linksUpdated, c.linksUpdated);
  }
}

TEST_P(DocumentBufferTest, MovingALineDownSwapsItsNumberWithTheNextOne) {
  FillLines(3);
  GoToLine(2);
  buffer->Edit();
  buffer->FldWrString(TTstInvoiceBuffer::ITEMDESC, "moved");
  buffer->Post();
  buffer->MoveLineDown();
  EXPECT_EQ(buffer->FldRdString(TTstInvoiceBuffer::ITEMDESC), "moved");
  EXPECT_EQ(buffer->FldRdInteger(TpBufDocCustom::LINENO), 3);
  EXPECT_EQ(LineNumbers(), (std::vector<int64_t>{1, 2, 3}));
}

TEST_P(DocumentBufferTest, APrintStopMayNotOpenOrCloseAnItemDescription) {
  const struct {
    const char* description;
    bool accepted;
  } cases[] = {{"bolt~nut", true}, {"~bolt", false}, {"bolt~", false}, {"bolt", true}};
  FillLines(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    buffer->Edit();
    buffer->FldWrString(TTstInvoiceBuffer::ITEMDESC, c.description);
    std::string message;
    EXPECT_EQ(buffer->CheckForTildeCharAbnormalPosition(message), c.accepted);
    EXPECT_EQ(message.empty(), c.accepted);
    buffer->Post();
  }
}

TEST_P(DocumentBufferTest, MisuseOfTheDocumentClassAndTheNewFlagIsAProgrammingError) {
  auto fresh = TpCustomTable::CreateCompany<TTstInvoiceBuffer>(session->system(), *company);
  EXPECT_THROW(fresh->XactTableClass(), TpExceptionProgram);
  EXPECT_THROW(fresh->SetIsNewDocument(true), TpExceptionProgram);
  fresh->SetXactTableClass(&TTstInvoices::StaticClass());
  EXPECT_THROW(fresh->SetXactTableClass(&TTstInvoiceLines::StaticClass()), TpExceptionProgram);
}

// ---- Date and scope -------------------------------------------------------------------------

TEST_P(DocumentBufferTest, ANewYearTakesANewLegalNumberWithoutAQuestion) {
  numbering.restartYearly = true;
  buffer->FDocType = TTstInvoices::itSale;
  buffer->PrepareForNew(false, "00000000", 0, Day(2025, 12, 31));
  EXPECT_EQ(buffer->FScopingInfo, "02025");
  int questions = 0;
  buffer->SetScopeQuestion([&](std::string_view) { return ++questions, true; });
  buffer->SetInputDate(Day(2026, 1, 1));
  EXPECT_EQ(buffer->FScopingInfo, "02026");
  bool tagModified = false;
  EXPECT_EQ(buffer->FLegalNumber,
            docs->NewXactlegalnumber(TTstInvoices::itSale, 0, TJrlModule{0}, "02026", "", tagModified));
  EXPECT_EQ(questions, 0);
}

TEST_P(DocumentBufferTest, AScopeChangeOfASavedDocumentAsksOnceAndNoKeepsTheOldScope) {
  SaveNewSale(1);
  ASSERT_TRUE(buffer->LoadFromXactTable(buffer->FSerialID.str(), false, *company));
  const std::string legal = buffer->FLegalNumber;
  std::vector<std::string> questions;
  for (const bool answer : {false, true}) {
    SCOPED_TRACE(answer);
    questions.clear();
    buffer->SetScopeQuestion([&](std::string_view question) {
      questions.emplace_back(question);
      return answer;
    });
    buffer->leadingChar = "1";
    buffer->SetScopingInfo();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions.front().find("legal number,\rwhich may result"), std::string::npos);
    EXPECT_EQ(buffer->FScopingInfo, answer ? "1" : "0");
    EXPECT_EQ(buffer->FLegalNumberHasChanged, answer);
  }
}

TEST_P(DocumentBufferTest, ADocumentNotFoundIsLoggedNotRaised) {
  EXPECT_FALSE(buffer->LoadFromXactTable("01ZZZZZZ", false, *company));
  ASSERT_EQ(session->services().runtimeErrors.size(), 1u);
  EXPECT_EQ(session->services().runtimeErrors.front(), "invoice of serial [01ZZZZZZ]: not found");
}

// ---- Save ---------------------------------------------------------------------------------

TEST_P(DocumentBufferTest, ANewDocumentIsSavedWithItsNumbersTimeAndUpperCaseYourRef) {
  SaveNewSale(2, "po-77");
  docs->Refresh();
  docs->SetOrderPrimary();
  ASSERT_TRUE(docs->SeekExact({TpKey(buffer->FSerialID.str())}));
  EXPECT_EQ(docs->GetYourRef(), "PO-77");
  EXPECT_NE(buffer->FInputTime, 0);
  EXPECT_EQ(docs->FldRdTime(TpXactTblDoc::INPUTTIME), buffer->FInputTime);
  EXPECT_EQ(docs->GetOurRef(), buffer->FOurRef);
  EXPECT_EQ(docs->FldRdInteger(TpXactTblDoc::VERSIONOFPOSTING), 4);
  // Every branch but the current one ("00", rank 1) still has to receive it.
  EXPECT_EQ(docs->GetExportNeeded(), "o" + std::string(35, 'T'));
  lines->Refresh();
  EXPECT_EQ(lines->GetRecordCount(), 2);
}

TEST_P(DocumentBufferTest, AFailureAtAnyStepOfTheSaveLeavesTablesAndNumbersAsBefore) {
  SaveNewSale(1);
  const FailAt steps[] = {FailAt::AfterHeader, FailAt::AfterLine1, FailAt::AfterLine2, FailAt::InPosting,
                          FailAt::AtCommit};
  buffer->DeleteAllRecordsInScope(ByAuto);
  buffer->PrepareForNew(false, "00000000", 0, Day(2026, 3, 15));
  FillLines(3);
  const std::vector<std::string> before = Tables();
  const std::string ourRef = buffer->FOurRef, legal = buffer->FLegalNumber;
  const TSerialID serial = buffer->FSerialID;
  for (FailAt step : steps) {
    SCOPED_TRACE(static_cast<int>(step));
    buffer->failAt = step;
    EXPECT_THROW(buffer->SaveAndPost(false), InjectedFailure);
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(buffer->FOurRef, ourRef);
    EXPECT_EQ(buffer->FLegalNumber, legal);
    EXPECT_EQ(buffer->FSerialID, serial);
    EXPECT_EQ(LineNumbers(), (std::vector<int64_t>{1, 2, 3}));
  }
  // Nothing was consumed: the save that succeeds takes the next legal number.
  const std::string firstLegal = [&] {
    docs->Refresh();
    docs->SetOrderPrimary();
    docs->First();
    return docs->GetLegalNumber();
  }();
  buffer->failAt = FailAt::Nowhere;
  buffer->SaveAndPost(false);
  lines->Refresh();
  EXPECT_EQ(lines->GetRecordCount(), 4);
  EXPECT_EQ(buffer->FLegalNumber, IncrementLegalNumber(firstLegal));
}

TEST_P(DocumentBufferTest, SavingOverADocumentChangedOrDeletedElsewhereIsRefused) {
  SaveNewSale(1);
  const std::string serial = buffer->FSerialID.str();
  ASSERT_TRUE(buffer->LoadFromXactTable(serial, false, *company));
  // A second station, on its own connection, changes the header after the load, then deletes it.
  auto other = NewSession(Classes(), {company});
  auto atOtherStation = [&](const std::function<void(TTstInvoices&)>& act) {
    TableSystem::CurrentGuard current(other->system());
    auto theirs = TpCustomTable::CreateCompany<TTstInvoices>(other->system(), *company);
    theirs->SetOrderPrimary();
    ASSERT_TRUE(theirs->SeekExact({TpKey(serial)}));
    act(*theirs);
  };
  atOtherStation([](TTstInvoices& theirs) {
    theirs.Edit();
    theirs.SetYourRef("ELSEWHERE");
    theirs.Post();
  });
  TableSystem::CurrentGuard current(session->system());
  const std::vector<std::string> changed = Tables();
  EXPECT_THROW(buffer->SaveAndPost(false), TpExceptionRuntime);
  EXPECT_EQ(Tables(), changed);
  // Loaded again, it saves.
  ASSERT_TRUE(buffer->LoadFromXactTable(serial, false, *company));
  buffer->FYourRef = "MINE";
  buffer->SaveAndPost(false);
  docs->Refresh();
  docs->SetOrderPrimary();
  ASSERT_TRUE(docs->SeekExact({TpKey(serial)}));
  EXPECT_EQ(docs->GetYourRef(), "MINE");
  atOtherStation([](TTstInvoices& theirs) { theirs.Delete(); });
  TableSystem::CurrentGuard back(session->system());
  const std::vector<std::string> deleted = Tables();
  EXPECT_THROW(buffer->SaveAndPost(false), TpExceptionRuntime);
  EXPECT_EQ(Tables(), deleted);
}

TEST_P(DocumentBufferTest, ASaveIsNeededForANewDocumentAChangedHeaderOrOtherLines) {
  SaveNewSale(2);
  const std::string serial = buffer->FSerialID.str();
  auto previous = TpCustomTable::CreateCompany<TTstInvoiceBuffer>(session->system(), *company);
  previous->SetXactTableClass(&TTstInvoices::StaticClass());
  ASSERT_TRUE(previous->LoadFromXactTable(serial, false, *company));
  EXPECT_TRUE(buffer->SaveDataDocNeededCust(*previous));  // still the new document it was
  ASSERT_TRUE(buffer->LoadFromXactTable(serial, false, *company));
  EXPECT_FALSE(buffer->SaveDataDocNeededCust(*previous));
  buffer->FYourRef = "OTHER";
  EXPECT_TRUE(buffer->SaveDataDocNeededCust(*previous));
  buffer->FYourRef = previous->FYourRef;
  FillLines(1);
  previous->Insert();
  previous->Post();
  previous->Insert();
  previous->Post();
  EXPECT_TRUE(buffer->SaveDataDocNeededCust(*previous));
}

TEST_P(DocumentBufferTest, TheAutoCopyStatusFollowsTheSaveOfAnExistingDocument) {
  const struct {
    TAutoCopyLinkStatus stored;
    bool inPlay;
    TAutoCopyLinkStatus saved;
  } cases[] = {{acLinkIsTarget, false, acLinkDamaged},
               {acLinkUpToDate, true, acLinkMustCopy},
               {acLinkUpToDate, false, acNoLink},
               {acLinkNeverCopy, false, acLinkNeverCopy}};
  SaveNewSale(1);
  const std::string serial = buffer->FSerialID.str();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stored));
    docs->Refresh();
    docs->SetOrderPrimary();
    ASSERT_TRUE(docs->SeekExact({TpKey(serial)}));
    docs->Edit();
    docs->SetAutoCopyLinkStatus(c.stored);
    docs->Post();
    ASSERT_TRUE(buffer->LoadFromXactTable(serial, false, *company));
    buffer->autoCopyInPlay = c.inPlay;
    buffer->SaveAndPost(false);
    docs->Refresh();
    ASSERT_TRUE(docs->SeekExact({TpKey(serial)}));
    EXPECT_EQ(docs->GetAutoCopyLinkStatus(), c.saved);
  }
}

TEST_P(DocumentBufferTest, TheUpdateLogTextNamesTheNumbersAndTheYourRefWhenThereIsOne) {
  buffer->FOurRef = "1-SI-000042";
  buffer->FLegalNumber = "1-A0000007";
  const std::string number = buffer->GetLglNbrDisp();
  EXPECT_EQ(buffer->LogEventMessageHeader("invoice", ""), "invoice modified, Ref [1-SI-000042], Nbr [" + number + "]");
  buffer->FYourRef = "PO-9";
  EXPECT_EQ(buffer->LogEventMessageHeader("invoice", "2 lines"),
            "invoice modified, Ref [1-SI-000042], Nbr [" + number + "], YourRef [PO-9], 2 lines");
}

// ---- Import -------------------------------------------------------------------------------

class DocumentImportTest : public DocumentBufferTest {
 protected:
  void SetUp() override {
    DocumentBufferTest::SetUp();
    if (IsSkipped()) return;
    numbering.importBranch = "01";
    buffer->FImpErrorList = &errors;
  }
  // One document of a branch file, with its edit stamp.
  bool Import(const std::string& serial, const std::string& editStamp, int lineCount,
              std::vector<std::pair<int, std::string>> extra = {}) {
    std::vector<std::pair<int, std::string>> values{{1, "2-SI-000001"}, {3, "2-A0000001"}, {4, "14/03/2026"},
                                                    {6, "01"},         {7, "OP1"},         {14, "OP2"},
                                                    {15, editStamp},   {19, "0"},          {21, "14/03/2026"}};
    for (auto& value : extra) {
      for (auto& existing : values)
        if (existing.first == value.first) existing.second = value.second;
    }
    TOnImportViolationDo action = ivNoViolation;
    return buffer->ImportXactDocument(
        serial, values, [&](TpBufDocCustom& b) { 
          for (int n = 0; n < lineCount; ++n) {
            b.Insert();
            b.Post();
          }
        },
        xtcSalesInv, action);
  }
  std::vector<std::string> errors;
};

TEST_P(DocumentImportTest, TheSameFileImportedTwiceWritesNothingTheSecondTime) {
  ASSERT_TRUE(Import("01000100", "14/03/2026 10:00:00", 2)) << ::testing::PrintToString(errors);
  const std::vector<std::string> first = Tables();
  // The branch it came from (rank 2) holds it already.
  docs->Refresh();
  docs->SetOrderPrimary();
  ASSERT_TRUE(docs->SeekExact({TpKey(std::string("01000100"))}));
  EXPECT_EQ(docs->GetExportNeeded(), "To" + std::string(34, 'T'));
  session->services().ClearLogs();
  EXPECT_FALSE(Import("01000100", "14/03/2026 10:00:00", 2));
  EXPECT_EQ(Tables(), first);
  EXPECT_TRUE(session->services().events.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_P(DocumentImportTest, ANewerFileReplacesTheDocumentAndALocalEditFollowsTheCompanysAction) {
  ASSERT_TRUE(Import("01000100", "14/03/2026 10:00:00", 2));
  EXPECT_TRUE(Import("01000100", "15/03/2026 10:00:00", 3));
  lines->Refresh();
  EXPECT_EQ(lines->GetRecordCount(), 3);
  // Edited here since: the company keeps its copy, without a question.
  numbering.importBranch.clear();
  ASSERT_TRUE(buffer->LoadFromXactTable("01000100", false, *company));
  buffer->FYourRef = "LOCAL";
  buffer->SaveAndPost(false);
  numbering.importBranch = "01";
  facts.action = {xtcSalesInv, ivKeepCurrentXaction, true};
  const std::vector<std::string> edited = Tables();
  EXPECT_FALSE(Import("01000100", "16/03/2026 10:00:00", 1));
  EXPECT_EQ(Tables(), edited);
  EXPECT_EQ(facts.questions, 0);
  // The company's action is to import: the file wins.
  facts.action = {xtcSalesInv, ivImportXaction, true};
  EXPECT_TRUE(Import("01000100", "16/03/2026 10:00:00", 1));
  lines->Refresh();
  EXPECT_EQ(lines->GetRecordCount(), 1);
}

TEST_P(DocumentImportTest, BadValuesAreReportedAndNothingIsWritten) {
  const struct {
    const char* what;
    int index;
    const char* value;
    const char* message;
  } cases[] = {
      {"over-long our reference", 1, "2-SI-0000001234", "is longer than"},
      {"invalid date", 4, "31/02/2026", "is not a valid input date"},
      {"unknown branch", 6, "77", "branch [77] does not exist"},
      {"unreadable creation date", 21, "xx", "is not a valid creation date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    errors.clear();
    EXPECT_FALSE(Import("01000200", "14/03/2026 10:00:00", 1, {{c.index, c.value}}));
    EXPECT_EQ(docs->GetRecordCount(), 0);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(DocumentBufferTest);
KELM_INSTANTIATE_ENGINE_TESTS(DocumentImportTest);

}  // namespace
}  // namespace kelm::test
