// The responsibles on both engines: "STANDARD" that every company keeps,
// neither deleted nor renamed, and the section of the fixed-asset data
// collector's export with its refusals.
#include <gtest/gtest.h>

#include "accounting/masters/masters_fixture.h"
#include "accounting/masters/responsible_table.h"
#include "data/query.h"
#include "data/record_deletion.h"
#include "data/table_register.h"

namespace kelm::test {
namespace {

class ResponsibleTest : public MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    responsibles_ = TpCustomTable::CreateCompany<TTblRespons>(sys(), *company_);
    responsibles_->SetOrderPrimary();
    responsibles_->First();
  }
  void TearDown() override {
    responsibles_.reset();
    MastersTest::TearDown();
  }
  void Put(const std::string& code, const std::string& name) { PutTexts(*responsibles_, {code, name}); }
  void DeleteAll() {
    TpQuery query(sys());
    query.Add("delete from " + TpCustomTable::TablePhysicalName(TTblRespons::StaticClass(), company_.get()));
    query.ExecSQL();
    responsibles_->Close();
  }
  TTblRespons& At(const std::string& code) {
    responsibles_->SetOrderPrimary();
    EXPECT_TRUE(responsibles_->SeekExact({TpKey(code)})) << code;
    return *responsibles_;
  }

  std::unique_ptr<TTblRespons> responsibles_;
};

TEST_P(ResponsibleTest, TheStandardResponsibleIsAlwaysThereAndStaysAsItIs) {
  EXPECT_EQ(RowTexts(*responsibles_, 2), (std::vector<std::string>{"STANDARD|Default responsibility"}));
  Put("KEEPER", "store keeper");
  const struct {
    const char* code;
    bool mayGo;
    const char* deleteReason;
    const char* renameReason;
  } cases[] = {
      {"STANDARD", false, "you cannot delete the default responsibility",
       "you cannot change the code of the standard responsible"},
      {"KEEPER", true, "", ""},
  };
  for (const auto& c : cases) {
    TDeleteParams params;
    EXPECT_EQ(At(c.code).CheckMayDelete(params), c.mayGo) << c.code;
    EXPECT_EQ(params.WhyMayNot, c.deleteReason) << c.code;
    const auto renamed = At(c.code).ChangePrimaryCodeValue("OTHER", true);
    EXPECT_EQ(renamed.Changed, c.mayGo) << c.code;
    EXPECT_EQ(renamed.Warning, c.renameReason) << c.code;
  }
  // Lost outside the program: back at the next login.
  DeleteAll();
  sys().FindRegister(TTblRespons::StaticClass(), company_.get()).SessionInitAfterLogin(true);
  EXPECT_EQ(RowTexts(*responsibles_, 2), (std::vector<std::string>{"STANDARD|Default responsibility"}));
}

TEST_P(ResponsibleTest, TheExportWritesEveryResponsibleOrStopsAtOneItCannotName) {
  Put("A1", "accountant");
  Put("B2", "");
  Put("C3", "cashier");
  // A responsible without a name stops the export there; the caller's place stays.
  {
    pugi::xml_document doc;
    doc.append_child("ROOT");
    At("C3");
    EXPECT_FALSE(responsibles_->ExportResponsiblesToXML(doc));
    EXPECT_EQ(Xml(doc.document_element()),
              "<ROOT><RESPONSIBLES><RESPONSIBLE><CODE>A1</CODE><NAME>accountant</NAME></RESPONSIBLE><RESPONSIBLE>"
              "<CODE>B2</CODE></RESPONSIBLE></RESPONSIBLES></ROOT>");
    EXPECT_EQ(responsibles_->GetErrorExporting(),
              "responsible \"B2\" has no description, \r correct your files using data certification and try "
              "exporting again");
    EXPECT_EQ(responsibles_->FldRdString(TTblRespons::CODE), "C3");
  }
  At("B2").Edit();
  responsibles_->FldWrString(TTblRespons::NAME, "buyer");
  responsibles_->Post();
  pugi::xml_document doc;
  doc.append_child("ROOT");
  EXPECT_TRUE(responsibles_->ExportResponsiblesToXML(doc));
  EXPECT_EQ(Xml(doc.document_element()),
            "<ROOT><RESPONSIBLES><RESPONSIBLE><CODE>A1</CODE><NAME>accountant</NAME></RESPONSIBLE><RESPONSIBLE><CODE>"
            "B2</CODE><NAME>buyer</NAME></RESPONSIBLE><RESPONSIBLE><CODE>C3</CODE><NAME>cashier</NAME></RESPONSIBLE>"
            "<RESPONSIBLE><CODE>STANDARD</CODE><NAME>Default responsibility</NAME></RESPONSIBLE></RESPONSIBLES></ROOT>");
  EXPECT_EQ(responsibles_->GetErrorExporting(), "");
  // An empty table: an empty section.
  DeleteAll();
  pugi::xml_document empty;
  empty.append_child("ROOT");
  EXPECT_TRUE(responsibles_->ExportResponsiblesToXML(empty));
  EXPECT_EQ(Xml(empty.document_element()), "<ROOT><RESPONSIBLES/></ROOT>");
}

KELM_INSTANTIATE_ENGINE_TESTS(ResponsibleTest);

}  // namespace
}  // namespace kelm::test
