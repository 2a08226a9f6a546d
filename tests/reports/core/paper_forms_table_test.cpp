// Paper layouts on both engines: the first layout of a new table, the
// defaults of a new one, duplication, the nearest layout by code, the last
// layout kept, the limits of margins and copies, the header's height limit.
#include <gtest/gtest.h>

#include "data/core/table_test_support.h"
#include "data/record_deletion.h"
#include "foundation/amount.h"
#include "foundation/errors.h"
#include "reports/paper_forms_table.h"

namespace kelm::test {

using namespace amount_literals;
namespace {

using P = TTblPaperForms;

class PaperFormsTableTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    session_ = NewSession({&P::StaticClass()});
  }
  void TearDown() override {
    session_.reset();
    TableFrameworkTest::TearDown();
  }
  std::unique_ptr<P> Table() { return TpCustomTable::Create<P>(session_->system()); }
  void AddLayout(const std::string& code, const std::string& name) {
    auto table = Table();
    table->Insert();
    table->FldWrString(P::CODE, code);
    table->FldWrString(P::NAME, name);
    table->Post();
  }
  std::vector<std::string>& Warnings() { return session_->services().warnings; }

  std::unique_ptr<TestSession> session_;
};

TEST_P(PaperFormsTableTest, ANewTableHoldsOnlyA4WithTheNewLayoutDefaults) {
  auto table = Table();
  table->SetOrderPrimary();
  table->First();
  EXPECT_EQ(table->GetRecordCount(), 1);
  EXPECT_EQ(table->FldRdString(P::CODE), "A4");
  EXPECT_EQ(table->FldRdString(P::NAME), "A4 paper, portrait");
  EXPECT_EQ(table->FldRdAmount(P::TOPMARGIN), 12.7_amt);
  EXPECT_EQ(table->FldRdAmount(P::BOTMARGIN), 12.7_amt);
  EXPECT_EQ(table->FldRdInteger(P::PRTCOPIES), 1);
  for (int on : {P::PRTHEADER, P::PRTCOPIESCOLLATE, P::USEGRAYSHADING, P::PRTVERTLINES})
    EXPECT_TRUE(table->FldRdBoolean(on)) << table->FieldPropsPtr(on).Name;
  for (int off : {P::VERTSHORT, P::ADVANCEDDESIGN, P::ADVANCEDHEADERDESIGN, P::MARKCOPIES, P::FOOTERONLASTPAGE,
                  P::HEADERONFIRSTPAGE, P::CUSTOMINVHEADER})
    EXPECT_FALSE(table->FldRdBoolean(off)) << table->FieldPropsPtr(off).Name;
  EXPECT_EQ(table->FldRdMemo(P::FOOTERSPECIALDSGN), P::DefaultFooterDesign());
  EXPECT_EQ(table->FldRdMemo(P::HEADERSPECIALDSGN), P::DefaultHeaderDesign());
}

TEST_P(PaperFormsTableTest, DuplicationCopiesEveryFieldOfTheSource) {
  {
    auto table = Table();
    ASSERT_TRUE(table->FindClosestPaperLayout("A4"));
    table->FldWrAmount(P::TOPMARGIN, 30.5_amt);
    table->FldWrInteger(P::PRTCOPIES, 3);
    table->FldWrBoolean(P::MARKCOPIES, true);
    table->FldWrBoolean(P::PRTHEADER, false);
    table->FldWrBoolean(P::ADVANCEDHEADERDESIGN, true);
    ASSERT_TRUE(table->StoreHeaderDesign(R"({"items":[{"text":"ours"}]})", 20000));
    table->StoreFooterDesign(R"({"items":[{"text":"foot"}]})");
    table->FldWrBoolean(P::CUSTOMINVHEADER, true);
    table->FldWrString(P::CUSTOMINVHEADERTEXT, "Tax invoice");
    table->Post();
  }
  auto table = Table();
  table->Insert();
  ASSERT_TRUE(table->DuplicatePaperForm("A4", "COPY"));
  EXPECT_EQ(table->FldRdString(P::CODE), "COPY");
  EXPECT_EQ(table->FldRdString(P::NAME), "A4 paper, portrait");
  EXPECT_EQ(table->FldRdAmount(P::TOPMARGIN), 30.5_amt);
  EXPECT_EQ(table->FldRdInteger(P::PRTCOPIES), 3);
  EXPECT_TRUE(table->FldRdBoolean(P::MARKCOPIES));
  EXPECT_TRUE(table->FldRdBoolean(P::ADVANCEDHEADERDESIGN));
  EXPECT_FALSE(table->FldRdBoolean(P::PRTHEADER));  // copied false over the new record's true
  EXPECT_EQ(table->FldRdMemo(P::HEADERSPECIALDSGN), R"({"items":[{"text":"ours"}]})");
  EXPECT_EQ(table->FldRdMemo(P::FOOTERSPECIALDSGN), R"({"items":[{"text":"foot"}]})");
  EXPECT_EQ(table->FldRdString(P::CUSTOMINVHEADERTEXT), "Tax invoice");
  table->Post();
  EXPECT_EQ(RowTexts(*table, 2), (std::vector<std::string>{"A4|A4 paper, portrait", "COPY|A4 paper, portrait"}));

  // No source: nothing copied; an empty code becomes a single blank.
  table->Insert();
  EXPECT_FALSE(table->DuplicatePaperForm("NONE", "X"));
  EXPECT_EQ(table->FldRdString(P::CODE), "");
  EXPECT_EQ(table->FldRdAmount(P::TOPMARGIN), 12.7_amt);
  ASSERT_TRUE(table->DuplicatePaperForm("COPY", ""));
  EXPECT_EQ(table->FldRdString(P::CODE), " ");
  table->Cancel();
}

TEST_P(PaperFormsTableTest, TheClosestLayoutIsTheNextInCodeOrder) {
  AddLayout("LETTER", "letter");
  struct Case {
    const char* code;
    bool found;
    const char* positioned;
  };
  const Case cases[] = {{"A4", true, "A4"}, {"B", false, "LETTER"}, {"LETTER", true, "LETTER"}, {"ZZ", false, "LETTER"},
                        {"", false, "A4"}};
  auto table = Table();
  for (const Case& c : cases) {
    EXPECT_EQ(table->FindClosestPaperLayout(c.code), c.found) << c.code;
    EXPECT_EQ(table->FldRdString(P::CODE), c.positioned) << c.code;
  }
}

TEST_P(PaperFormsTableTest, TheLastLayoutCannotBeDeleted) {
  auto table = Table();
  ASSERT_TRUE(table->FindClosestPaperLayout("A4"));
  TDeleteParams params;
  EXPECT_FALSE(table->DeleteRecordAndCleanupRelations(&params));
  EXPECT_EQ(params.WhyMayNot, "should keep at least one paper-layout definition");
  EXPECT_EQ(table->GetRecordCount(), 1);

  AddLayout("LETTER", "letter");
  ASSERT_TRUE(table->FindClosestPaperLayout("A4"));
  EXPECT_TRUE(table->DeleteRecordAndCleanupRelations());
  ASSERT_TRUE(table->FindClosestPaperLayout("LETTER"));
  TDeleteParams last;
  EXPECT_FALSE(table->CheckMayDelete(last));
  EXPECT_EQ(last.WhyMayNot, "should keep at least one paper-layout definition");
}

TEST_P(PaperFormsTableTest, MarginsAndCopiesStayWithinTheirLimits) {
  struct Case {
    int field;
    int64_t integer;
    TAmount amount;
    bool accepted;
  };
  const Case cases[] = {
      {P::TOPMARGIN, 0, 0_amt, true},       {P::TOPMARGIN, 0, 120_amt, true}, {P::BOTMARGIN, 0, 120.1_amt, false},
      {P::BOTMARGIN, 0, -0.1_amt, false},   {P::PRTCOPIES, 1, {}, true},      {P::PRTCOPIES, 6, {}, true},
      {P::PRTCOPIES, 7, {}, false},         {P::PRTCOPIES, 0, {}, false},
  };
  auto table = Table();
  for (const Case& c : cases) {
    ASSERT_TRUE(table->FindClosestPaperLayout("A4"));
    const bool isCopies = c.field == P::PRTCOPIES;
    bool refused = false;
    try {
      if (isCopies)
        table->FldWrInteger(c.field, c.integer);
      else
        table->FldWrAmount(c.field, c.amount);
      table->Post();
    } catch (const TpExceptionGeneral&) {
      refused = true;
      table->Cancel();
    }
    table->Refresh();
    const bool stored = isCopies ? table->FldRdInteger(c.field) == c.integer : table->FldRdAmount(c.field) == c.amount;
    EXPECT_EQ(stored, c.accepted) << table->FieldPropsPtr(c.field).Name << " " << c.integer << " refused " << refused;
  }
}

TEST_P(PaperFormsTableTest, AHeaderBandAbove355InchesIsRefusedAndTheDesignStays) {
  // The designer measures the band in inches; the table in thousandths of a millimetre.
  const auto inches = [](double value) { return static_cast<int>(value * 25400.0 + 0.5); };
  auto table = Table();
  ASSERT_TRUE(table->FindClosestPaperLayout("A4"));
  EXPECT_TRUE(table->StoreHeaderDesign(R"({"items":[{"text":"3.55"}]})", inches(3.55)));
  table->Post();
  EXPECT_TRUE(Warnings().empty());

  EXPECT_FALSE(table->StoreHeaderDesign(R"({"items":[{"text":"3.56"}]})", inches(3.56)));
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Header band should not be larger than 10 cm"});
  table->Post();
  table->Refresh();
  EXPECT_EQ(table->FldRdMemo(P::HEADERSPECIALDSGN), R"({"items":[{"text":"3.55"}]})");
}

KELM_INSTANTIATE_ENGINE_TESTS(PaperFormsTableTest);

}  // namespace
}  // namespace kelm::test
