// The reasons for free goods on both engines: the four reasons of a new
// company, the defaults of a new reason, the answers for a reason that does
// not exist, and the mobile export as the company's model allows it.
#include <gtest/gtest.h>

#include "accounting/masters/masters_fixture.h"
#include "accounting/masters/reason_for_free_table.h"

namespace kelm::test {
namespace {

class ReasonForFreeTest : public MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    reasons_ = TpCustomTable::CreateCompany<TTblResnFree>(sys(), *company_);
    reasons_->SetOrderPrimary();
    reasons_->First();
  }
  void TearDown() override {
    reasons_.reset();
    MastersTest::TearDown();
  }
  // "code|name|on purchase|exceptional|printed" of every reason.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    reasons_->SetOrderPrimary();
    for (reasons_->First(); !reasons_->Eof(); reasons_->Next())
      rows.push_back(reasons_->FldRdString(TTblResnFree::CODE) + "|" + reasons_->FldRdString(TTblResnFree::NAME) +
                     "|" + OptionTagChar(reasons_->GetPurchaseType()) + "|" +
                     (reasons_->FldRdBoolean(TTblResnFree::FREEEXCEPTIONAL) ? "T" : "F") + "|" +
                     (reasons_->FldRdBoolean(TTblResnFree::ISPRINTED) ? "T" : "F"));
    return rows;
  }

  std::unique_ptr<TTblResnFree> reasons_;
};

TEST_P(ReasonForFreeTest, ANewCompanyHasTheFourReasonsOnceAndANewReasonIsExceptional) {
  const std::vector<std::string> initial{"FREE|Free of Charge|P|T|F", "GIFT|Gift|P|T|F", "REPLACE|Replacement|F|T|F",
                                         "SAMPLE|Samples|D|T|F"};
  EXPECT_EQ(Rows(), initial);
  reasons_->SetOrderPrimary();
  ASSERT_TRUE(reasons_->SeekExact({TpKey("GIFT")}));
  reasons_->Delete();
  reasons_->CheckResnfreeExist();
  EXPECT_EQ(Rows(), initial);

  reasons_->Insert();
  reasons_->FldWrString(TTblResnFree::CODE, "PROMO");
  reasons_->FldWrString(TTblResnFree::NAME, "promotion");
  reasons_->Post();
  EXPECT_EQ(Rows()[2], "PROMO|promotion|D|T|F");
}

TEST_P(ReasonForFreeTest, AReasonThatDoesNotExistIsExceptionalAndNotPrinted) {
  reasons_->SetOrderPrimary();
  ASSERT_TRUE(reasons_->SeekExact({TpKey("FREE")}));
  reasons_->Edit();
  reasons_->FldWrBoolean(TTblResnFree::FREEEXCEPTIONAL, false);
  reasons_->FldWrBoolean(TTblResnFree::ISPRINTED, true);
  reasons_->Post();
  const struct {
    const char* code;
    bool exceptional, printed;
  } cases[] = {{"FREE", false, true}, {"SAMPLE", true, false}, {"NONE", true, false}, {"", true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(TTblResnFree::IsFreeExceptional(sys(), c.code, *company_), c.exceptional) << c.code;
    EXPECT_EQ(TTblResnFree::IsReasonForFreePrinted(sys(), c.code, *company_), c.printed) << c.code;
  }
}

TEST_P(ReasonForFreeTest, TheMobileExportListsTheReasonsAsTheModelAllows) {
  const std::string all =
      "<REASONS><REASON><CODE>FREE</CODE><NAME>Free of Charge</NAME></REASON><REASON><CODE>GIFT</CODE><NAME>Gift"
      "</NAME></REASON><REASON><CODE>REPLACE</CODE><NAME>Replacement</NAME></REASON><REASON><CODE>SAMPLE</CODE>"
      "<NAME>Samples</NAME></REASON></REASONS>";
  const struct {
    const char* what;
    std::optional<TMobileExportModel> model;
    int64_t stopAt;
    bool done;
    std::string xml;
    std::vector<int64_t> told;
  } cases[] = {
      {"no model selected", std::nullopt, -1, true, all, {1, 2, 3, 4}},
      {"a model with reasons", TMobileExportModel{.ExportReasons = true}, -1, true, all, {1, 2, 3, 4}},
      {"a model without reasons: the count once", TMobileExportModel{.ExportZonesRoutes = true}, -1, true,
       "<REASONS/>", {4}},
      {"stopped at the second", std::nullopt, 2, false,
       "<REASONS><REASON><CODE>FREE</CODE><NAME>Free of Charge</NAME></REASON></REASONS>", {1, 2}},
  };
  for (const auto& c : cases) {
    models_.model = c.model;
    pugi::xml_document doc;
    std::vector<int64_t> told;
    EXPECT_EQ(reasons_->ExportMobileBackOfficeToExternalApps(
                  doc.append_child("REASONS"),
                  [&](int64_t count) {
                    told.push_back(count);
                    return count == c.stopAt;
                  },
                  false),
              c.done)
        << c.what;
    EXPECT_EQ(Xml(doc.first_child()), c.xml) << c.what;
    EXPECT_EQ(told, c.told) << c.what;
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(ReasonForFreeTest);

}  // namespace
}  // namespace kelm::test
