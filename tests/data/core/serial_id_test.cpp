// Serial-ID arithmetic, and what the import routines read out of XML lines.
#include "data/serial_id.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/custom_table.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

TEST(SerialIDTest, BuildingAndStepping) {
  EXPECT_EQ(FirstSerialID(), "000007PS");

  struct Built {
    int32_t number;
    std::string branch;
    bool useBranch;
    std::string expected;
  };
  const Built built[] = {
      {10000, "", false, "000007PS"},
      {10000, "01", true, "010007PS"},
      {10000, "01", false, "000007PS"},  // without the flag the branch is ignored
      {10100, "01", true, "010007SK"},
      {10200, "01", true, "010007VC"},
      {0, "AB", true, "AB000000"},
      {2147483647, "00", true, "00ZIK0ZJ"},
      {10000, "012", true, "010007PS"},  // the branch's first two characters
      {10000, "٠١٢", true, "٠١0007PS"},  // characters, not bytes
  };
  for (const Built& c : built) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(BuildSerialID(c.number, c.branch, c.useBranch), c.expected);
  }

  struct Next {
    std::string id;
    int32_t step;
    bool useBranch;
    std::string expected;
  };
  const Next next[] = {
      {"010007PS", 1, true, "010007PT"},
      {"010007PS", 0, false, "000007SK"},
      {"010007PS", 0, true, "010007SK"},
      {"010007SK", 100, true, "010007VC"},
      {"010007VC", 100, true, "010007Y4"},
      {"02ZIK0ZI", 1, true, "02ZIK0ZJ"},
      {"010007VC", -50, true, "010007TY"},
  };
  for (const Next& c : next) {
    SCOPED_TRACE(c.id + " + " + std::to_string(c.step));
    EXPECT_EQ(NextSerialID(c.id, c.step, c.useBranch), c.expected);
  }

  EXPECT_EQ(SerialOfSerialID("00ZIK0ZJ"), 2147483647);
  EXPECT_EQ(SerialOfSerialID("010007PS"), 10000);
  EXPECT_EQ(BranchOfSerialID("020007PS"), "02");

  // A value keeps at most eight characters.
  EXPECT_EQ(TSerialID("010007PSXYZ"), "010007PS");
  EXPECT_EQ(TSerialID("٠١0007PSX").str(), "٠١0007PS");
}

TEST(SerialIDTest, FirstSerialIDOfACompanyTakesTheBranchItValidates) {
  class TBranchCompany : public TestCompany {
   public:
    TBranchCompany() : TestCompany("CO", 1, {}, {}) {}
    std::string ValidateBranchCode(std::string_view branch) const override {
      return branch.empty() ? "03" : std::string(branch);
    }
  } company;
  EXPECT_EQ(FirstSerialID(company, ""), "030007PS");
  EXPECT_EQ(FirstSerialID(company, "05"), "050007PS");
}

TEST(SerialIDTest, Validity) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"000007PS", true}, {"ZZZZZZZZ", true},  {"00007PS", false},  {"000007P-", false},
      {"000007ps", false}, {"", false},        {"000007PSX", false}, {"٠١0007PS", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidSerialID(c.text), c.valid) << c.text;
}

TEST(SerialIDTest, Errors) {
  enum class Kind { Invalid, Overflow, Program };
  struct Case {
    std::string name;
    std::function<void()> run;
    Kind kind;
    std::string message;
  };
  const Case cases[] = {
      {"overflow reading", [] { SerialOfSerialID("00ZIK0ZK"); }, Kind::Overflow, "Serial-ID [00ZIK0ZK] integer overflow"},
      {"overflow of the largest digits", [] { SerialOfSerialID("00ZZZZZZ"); }, Kind::Overflow,
       "Serial-ID [00ZZZZZZ] integer overflow"},
      {"lower case", [] { SerialOfSerialID("000007ps"); }, Kind::Invalid, "Serial-ID [000007ps] invalid char"},
      {"too short", [] { SerialOfSerialID("00007PS"); }, Kind::Invalid, "Serial-ID [00007PS] invalid char"},
      {"overflow by the step", [] { NextSerialID("01ZIK0ZJ", 1, true); }, Kind::Overflow,
       "Serial-ID [01ZIK0ZJ] + 1: integer overflow"},
      {"overflow by the default step", [] { NextSerialID("01ZIK0Y0", 0, false); }, Kind::Overflow,
       "Serial-ID [01ZIK0Y0] + 100: integer overflow"},
      {"invalid char on stepping", [] { NextSerialID("01-007PS", 1, true); }, Kind::Invalid,
       "Serial-ID [01-007PS] invalid char"},
      {"short branch", [] { BuildSerialID(10000, "1", true); }, Kind::Program,
       "BuildSerialID: branch [1] shorter than two characters"},
      {"empty branch", [] { BuildSerialID(10000, "", true); }, Kind::Program,
       "BuildSerialID: branch [] shorter than two characters"},
      {"negative number", [] { BuildSerialID(-1, "01", true); }, Kind::Program, "BuildSerialID: negative number -1"},
      {"a negative step below the first number", [] { NextSerialID("01000010", -50, true); }, Kind::Overflow,
       "Serial-ID [01000010] - 50: below the first serial ID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.run();
      ADD_FAILURE() << "no error";
    } catch (const ESerialIDOverflow& e) {
      EXPECT_EQ(c.kind, Kind::Overflow);
      EXPECT_EQ(e.what(), c.message);
    } catch (const TpExceptionRuntime& e) {
      EXPECT_EQ(c.kind, Kind::Invalid);
      EXPECT_EQ(e.what(), c.message);
    } catch (const TpExceptionProgram& e) {
      EXPECT_EQ(c.kind, Kind::Program);
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(SerialIDTest, ImportLines) {
  struct Case {
    std::string line, name, removeFirst, expected;
  };
  const Case serials[] = {
      {"    <RECORD SERIALID=\"010007PS\">", "SERIALID", "", "010007PS"},
      {"    <CASHINV SERIALID=\"010007PS\">", "SERIALID", "<CASHINV", "010007PS"},
      {"    <RECORD DOCID=\"020007SK\">", "DOCID", "", "020007SK"},
  };
  for (const Case& c : serials)
    EXPECT_EQ(ExtractSerialIDFromXMLImportFile(c.line, c.name, c.removeFirst), c.expected) << c.line;

  const Case codes[] = {
      {"    <RECORD CODE=\"A100\">", "CODE", "", "A100"},
      {"    <RECORD CODE=\"\"A100\"\">", "CODE", "", "\"A100\""},  // only the attribute's quotes go
      {"    <RECORD CODE=\"A\"100\">", "CODE", "", "A\"100"},          // a quote inside the value stays
      {"    <RECORD ITEMCODE=\"X-1\">", "ITEMCODE", "", "X-1"},
      {"<ITEMS>    <RECORD CODE=\"B2\">", "CODE", "<ITEMS>", "B2"},
  };
  for (const Case& c : codes)
    EXPECT_EQ(ExtractCodeIDFromXMLImportFile(c.line, c.name, c.removeFirst), c.expected) << c.line;
}

// Field lines are read against a table's declared fields.
class FieldLineTest : public TableFrameworkTest {};

TEST_P(FieldLineTest, FieldLinesGiveTheFieldAndItsValue) {
  auto session = NewSession({&TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<TTstCodes>(session->system());

  struct Case {
    std::string line;
    int fieldNo;
    std::string value;
  };
  const Case cases[] = {
      {"                  <NAME>Beirut branch</NAME>", TTstCodes::NAME, "Beirut branch"},
      {"<NAME>  padded  </NAME>   ", TTstCodes::NAME, "padded"},
      {"<NAME></NAME>", TTstCodes::NAME, ""},
      // Base64 with "/" in it, after the size text that follows the opening tag.
      {"                  <NOTES> size=\"12\" <![CDATA[Tm90ZXM/Pz8=]]> </NOTES>", TTstCodes::NOTES, "Notes???"},
      {"<NOTES> size=\"8\" <![CDATA[2LDZh9io]]> </NOTES>", TTstCodes::NOTES, "ذهب"},
      {"<NOTES> size=\"0\" <![CDATA[]]> </NOTES>", TTstCodes::NOTES, ""},
      // An option tag's opening tag carries its description.
      {"                  <KIND caption=\"beta\">B</KIND>", TTstCodes::KIND, "B"},
      // A value holding "<" unescaped: the closing tag is the one at the end.
      {"<NAME>a</b</NAME>", TTstCodes::NAME, "a</b"},
      // Escaped values come back as they were written.
      {"<NAME>a&lt;b&gt; &amp;&quot; &#20013;</NAME>", TTstCodes::NAME, "a<b> &\" 中"},
      {"                  <NOSUCH>x</NOSUCH>", -1, ""},
      {"<name>x</name>", -1, ""},  // names match exactly
      {"; <NAME>x</NAME>", -1, ""},
      {"", -1, ""},
      {"<NAME>no closing tag", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    int fieldNo = 99;
    std::string value = "left over";
    table->DecodeFieldNameAndGetItsIndexAndValue(c.line, fieldNo, value);
    EXPECT_EQ(fieldNo, c.fieldNo);
    EXPECT_EQ(value, c.value);
  }

  int fieldNo = 99;
  std::string value;
  try {
    table->DecodeFieldNameAndGetItsIndexAndValue("<NOTES> size=\"4\" <![CDATA[Tm9*]]> </NOTES>", fieldNo, value);
    ADD_FAILURE() << "a malformed base64 value was taken";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_EQ(std::string(e.what()), "field [NOTES] of table [Codes]: the base64 value is malformed");
  }
  EXPECT_EQ(fieldNo, -1);
}

KELM_INSTANTIATE_ENGINE_TESTS(FieldLineTest);

}  // namespace
}  // namespace kelm::test
