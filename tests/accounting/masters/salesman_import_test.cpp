// The salesmen of a branch file on both engines: record blocks read with an
// XML parser, values checked against their fields, accounts checked in the
// chart, a failed block changing nothing and a stop storing nothing.
#include <gtest/gtest.h>

#include "accounting/masters/masters_fixture.h"
#include "foundation/system_clock.h"

namespace kelm::test {
namespace {

class SalesmanImportTest : public MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    if (IsSkipped()) return;
    PutChart("6");
    for (const char* code : {"61", "62", "63"}) PutChart(code, "6");
  }
  // A block of a salesman with chart accounts and these field lines.
  static std::vector<std::string> Block(const std::string& code, std::vector<std::string> fields,
                                        const char* due = "61", const char* comm = "62", const char* penalty = "63") {
    std::vector<std::string> lines{"<RECORD CODE=\"" + code + "\">", "<ISCOMMAUXIL>False</ISCOMMAUXIL>",
                                   "<ISDUEAUXIL>False</ISDUEAUXIL>", "<ISPENALITYAUXIL>False</ISPENALITYAUXIL>",
                                   std::string("<DUEACT>") + due + "</DUEACT>",
                                   std::string("<COMMACT>") + comm + "</COMMACT>",
                                   std::string("<PENALITYACT>") + penalty + "</PENALITYACT>"};
    lines.insert(lines.end(), fields.begin(), fields.end());
    lines.push_back("</RECORD>");
    return lines;
  }
  bool Import(std::vector<std::vector<std::string>> blocks, int stopAtLine = -1) {
    std::vector<std::string> lines{"<SALESMAN>"};
    for (const auto& b : blocks) lines.insert(lines.end(), b.begin(), b.end());
    lines.push_back("</SALESMAN>");
    errors_.clear();
    results_.clear();
    return salesmen_->ImportData(
        lines, [&](int lineNo) { return lineNo == stopAtLine; }, errors_, results_);
  }
  // "code|name|grade|method|rate|due" of every salesman.
  std::vector<std::string> Stored() {
    std::vector<std::string> rows;
    auto table = TpCustomTable::CreateCompany<TTblSalesman>(sys(), *company_);
    table->SetOrderPrimary();
    for (table->First(); table->HasRecord() && !table->Eof(); table->Next())
      rows.push_back(table->FldRdString(TTblSalesman::CODE) + "|" + table->FldRdString(TTblSalesman::NAME) + "|" +
                     std::to_string(table->FldRdInteger(TTblSalesman::GRADE)) + "|" +
                     std::string(1, OptionTagChar(table->GetCommMethod())) + "|" +
                     FormatAmount(table->FldRdAmount(TTblSalesman::COMMPCT)) + "|" +
                     table->FldRdString(TTblSalesman::DUEACT));
    return rows;
  }
  static std::string FormatAmount(TAmount a) { return std::to_string(a.raw() / 100); }

  std::vector<std::string> errors_, results_;
};

TEST_P(SalesmanImportTest, GoodBlocksAreStoredAndBadOnesChangeNothing) {
  ASSERT_TRUE(Import({Block("S1", {"<NAME>first</NAME>", "<GRADE>3</GRADE>", "<COMMMETHOD>T</COMMMETHOD>",
                                    "<COMMPCT>2.5</COMMPCT>"})}));
  EXPECT_EQ(errors_, std::vector<std::string>{});
  EXPECT_EQ(results_, std::vector<std::string>{"number of imported salesmen: 1"});
  const std::vector<std::string> before{"S1|first|3|T|250|61"};
  ASSERT_EQ(Stored(), before);
  const struct {
    const char* what;
    std::vector<std::string> block;
    std::vector<std::string> errors;
  } refused[] = {
      {"a father due account", Block("S1", {"<NAME>changed</NAME>"}, "6"),
       {"[6] account for salesman [S1] is a father account"}},
      {"a missing account", Block("S1", {"<NAME>changed</NAME>"}, "61", "69"),
       {"[69] account not found for salesman [S1]"}},
      {"empty accounts, in the order due, commission, penalty", Block("S1", {"<NAME>changed</NAME>"}, "", "62", ""),
       {"empty value for field due account", "empty value for field penality account"}},
      {"a grade out of its range", Block("S1", {"<GRADE>11</GRADE>"}),
       {"invalid value [11] of field GRADE for salesman [S1]"}},
      {"a rate that is no number", Block("S1", {"<COMMPCT>2,5x</COMMPCT>"}),
       {"invalid value [2,5x] of field COMMPCT for salesman [S1]"}},
      {"a rate above 100", Block("S1", {"<PENALITYCOMM2>100.01</PENALITYCOMM2>"}),
       {"invalid value [100.01] of field PENALITYCOMM2 for salesman [S1]"}},
      {"a flag that is no Boolean", Block("S1", {"<ISDUEAUXIL>maybe</ISDUEAUXIL>"}),
       {"invalid value [maybe] of field ISDUEAUXIL for salesman [S1]"}},
      {"a name too long", Block("S1", {"<NAME>" + std::string(51, 'n') + "</NAME>"}),
       {"invalid value [" + std::string(51, 'n') + "] of field NAME for salesman [S1]"}},
      {"a code too long", Block(std::string(17, 'C'), {}),
       {"salesman code [" + std::string(17, 'C') + "] is longer than 16 characters"}},
      {"a block without code", {"<RECORD>", "<NAME>x</NAME>", "</RECORD>"}, {"salesman record without code [<RECORD>]"}},
      {"a malformed block", {"<RECORD CODE=\"S1\">", "<NAME>x</GRADE>", "</RECORD>"},
       {"malformed salesman record [<RECORD CODE=\"S1\">]: Start-end tags mismatch"}},
      {"a malformed base64 value", Block("S1", {"<NAME><![CDATA[%%%]]></NAME>"}),
       {"field [NAME] of table [Salesman]: the base64 value is malformed"}},
  };
  for (const auto& c : refused) {
    EXPECT_TRUE(Import({c.block})) << c.what;
    EXPECT_EQ(errors_, c.errors) << c.what;
    EXPECT_EQ(results_, std::vector<std::string>{}) << c.what;
    EXPECT_EQ(Stored(), before) << c.what;
  }
}

TEST_P(SalesmanImportTest, OnlyTheExchangedFieldsChangeAndAnUnknownMethodIsLeft) {
  PutSalesman("S'1");
  const TpDate discontinued = SystemDate() - 3;
  ChangeSalesman("S'1", [&](TTblSalesman& t) {
    t.SetCommMethod(cmInvoiceTotalMinPrice);
    t.FldWrDate(TTblSalesman::DISCONTDATE, discontinued);
    t.SetExportNeeded(std::string(36, 'o'));
  });
  ASSERT_TRUE(Import({Block("S'1",
                            {"; a comment line", "<NAME><![CDATA[QXJhYmljINi52LHYqNmK]]></NAME>",
                             "<COMMMETHOD>X</COMMMETHOD>", "<CASHINGMETHOD>P</CASHINGMETHOD>",
                             "<EXPORTNEEDED>TTTT</EXPORTNEEDED>", "<DISCONTDATE>01/01/2001</DISCONTDATE>",
                             "<RCDLINE>", "<GRADE>9</GRADE>", "</RCDLINE>"}),
                      Block("S2", {"<NAME>second</NAME>", "<COMMMETHOD> </COMMMETHOD>"})}));
  EXPECT_EQ(errors_, std::vector<std::string>{});
  EXPECT_EQ(results_, std::vector<std::string>{"number of imported salesmen: 2"});
  EXPECT_EQ(Stored(), (std::vector<std::string>{"S'1|Arabic عربي|0|M|0|61", "S2|second|0|I|0|61"}));
  TTblSalesman& s = Salesman("S'1");
  EXPECT_EQ(s.GetCommCashingMethod(), caProportionalToCashing);
  EXPECT_EQ(s.FldRdDate(TTblSalesman::DISCONTDATE), discontinued);
  EXPECT_EQ(s.GetExportNeeded(), std::string(36, 'o'));
  EXPECT_FALSE(s.FldRdBoolean(TTblSalesman::ISCOMMAUXIL));
}

TEST_P(SalesmanImportTest, AnAccountIsLookedUpAmongTheAuxiliariesWhenItsFlagIsSet) {
  PutAuxiliary("C");
  PutAuxiliary("C.1", "C");
  auto block = [](const char* dueFlag, const char* due) {
    return std::vector<std::string>{"<RECORD CODE=\"S1\">", "<NAME>aux</NAME>",
                                    std::string("<ISDUEAUXIL>") + dueFlag + "</ISDUEAUXIL>",
                                    std::string("<DUEACT>") + due + "</DUEACT>", "<ISCOMMAUXIL>F</ISCOMMAUXIL>",
                                    "<COMMACT>62</COMMACT>", "<ISPENALITYAUXIL>T</ISPENALITYAUXIL>",
                                    "<PENALITYACT>C.1</PENALITYACT>", "</RECORD>"};
  };
  const struct {
    const char* what;
    const char* dueFlag;
    const char* due;
    std::vector<std::string> errors;
  } cases[] = {
      {"a chart code among the auxiliaries", "True", "61", {"[61] account not found for salesman [S1]"}},
      {"an auxiliary father", "True", "C", {"[C] account for salesman [S1] is a father account"}},
      {"an auxiliary code in the chart", "False", "C.1", {"[C.1] account not found for salesman [S1]"}},
      {"a terminal auxiliary", "True", "C.1", {}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Import({block(c.dueFlag, c.due)})) << c.what;
    EXPECT_EQ(errors_, c.errors) << c.what;
  }
  EXPECT_EQ(Stored(), std::vector<std::string>{"S1|aux|0|I|0|C.1"});
}

TEST_P(SalesmanImportTest, AStopStoresNothing) {
  const auto first = Block("S1", {"<NAME>first</NAME>"});
  EXPECT_FALSE(Import({first, Block("S2", {"<NAME>second</NAME>"})}, static_cast<int>(first.size()) + 3));
  EXPECT_EQ(Stored(), std::vector<std::string>{});
  EXPECT_EQ(results_, std::vector<std::string>{});
  // Stopped before the first line: nothing either.
  EXPECT_FALSE(Import({first}, 1));
  EXPECT_EQ(Stored(), std::vector<std::string>{});
}

KELM_INSTANTIATE_ENGINE_TESTS(SalesmanImportTest);

}  // namespace
}  // namespace kelm::test
