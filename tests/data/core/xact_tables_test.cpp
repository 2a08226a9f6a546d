// The bases of document tables, on both engines, through a small family of
// invoices declared here: the partner check, line and detail numbering, the
// export flags, the voucher link, friendly codes and the your-reference range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/civil_calendar.h"
#include "foundation/program_exceptions.h"
#include "xact_test_family.h"

namespace kelm::test {
namespace {

// A line table that names another line table as its partner.
class TTstOrphanLines : public TpXactTblLin {
  KELM_TABLE_CLASS(TTstOrphanLines, TpXactTblLin)

 protected:
  TTstOrphanLines() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "TOrphLin";
    props.Persistence = TblPrsUserData;
    props.PartnerTableClass = &TTstInvoiceLines::StaticClass();
  }
};

class XactTablesTest : public XactFamilyTest {};

TEST_P(XactTablesTest, LinesAreNumberedByTheirStepAndTakeTheirHeadersDateAndType) {
  AddInvoice("01000100", "1-SI-000041", "", TTstInvoices::itReturn);
  AddInvoice("01000200", "1-SI-000042");
  AddLines("01000100", {10, 25});
  struct Case {
    const char* what;
    int step;
    std::string serialID;
    int requested, used, next;
  };
  const Case cases[] = {
      {"after the last line, step 10", 10, "01000100", -1, 30, 40},
      {"the step itself", 10, "01000200", 0, 10, 20},
      {"a document without lines", 10, "01000200", -1, 10, 20},
      {"step 1, number 0", 1, "01000100", 0, 1, 2},
      {"a requested number", 1, "01000100", 7, 7, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lines->SetStep(c.step);
    EXPECT_EQ(lines->AppendXactLine(c.serialID, c.requested), c.next);
    EXPECT_EQ(lines->FldRdInteger(TpXactTblLin::LINENO), c.used);
    EXPECT_EQ(lines->FldRdDate(TpXactTblLin::INPUTDATE), TpDate(civil::SerialFromCivil(2026, 3, 14)));
    EXPECT_EQ(lines->FldRdOptionTag(TpXactTblLin::DOCTYPE),
              c.serialID == "01000100" ? TTstInvoices::itReturn : TTstInvoices::itSale);
    lines->Cancel();
  }
  EXPECT_THROW(lines->AppendXactLine("01000900", 1), TpExceptionProgram);
  lines->Cancel();
}

TEST_P(XactTablesTest, DetailsContinueAfterTheDocumentsHighestDetail) {
  AddInvoice("01000100", "1-SI-000041");
  for (const auto& [line, number] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 5}}) {
    details->AppendDetailsLine("01000100", line, number);
    details->Post();
  }
  EXPECT_EQ(details->AppendDetailsLine("01000100", 3, -1), 7);
  EXPECT_EQ(details->FldRdInteger(TpXactTblDetails::LINENO), 6);  // after line 2's detail 5
  EXPECT_EQ(details->FldRdInteger(TpXactTblDetails::LINLINENO), 3);
  details->Cancel();
  EXPECT_EQ(details->AppendDetailsLine("01000200", 1, -1), 2);  // no detail yet: the step
  details->Cancel();
}

TEST_P(XactTablesTest, ExportFlagsAndTheVoucherLink) {
  AddInvoice("01000100", "1-SI-000041");
  docs->Edit();
  docs->FldWrString(TpXactTblDoc::EXPORTNEEDED, std::string(30, 'o'));
  EXPECT_EQ(docs->GetExportNeeded(), std::string(30, 'o') + std::string(6, 'T'));
  docs->SetExportNeeded(std::string(40, 'o'));
  EXPECT_EQ(docs->FldRdString(TpXactTblDoc::EXPORTNEEDED), std::string(36, 'o'));
  struct Case {
    std::string link;
    TLinkStatus status;
    bool valid;
  };
  for (const Case& c : {Case{"<<<<<<<<", lsLinkValid, false}, Case{"01000300", lsDamaged, false},
                        Case{"00000000", lsNoLink, true}, Case{"01000300", lsLinkValid, true}}) {
    docs->FldWrSerialID(TpXactTblDoc::LINKSERIALID, c.link);
    docs->SetLinkStatus(c.status);
    EXPECT_EQ(docs->IsVoucherLinkValid(), c.valid) << c.link << ' ' << c.status;
  }
  docs->Cancel();
}

TEST_P(XactTablesTest, FriendlyCodesNameTheTypeTheReferenceAndTheLine) {
  AddInvoice("01000100", "1-SI-000041", "po 77", TTstInvoices::itReturn);
  EXPECT_EQ(docs->RecordFriendlyCode(), "Return 1-SI-000041");
  EXPECT_EQ(docs->GetYourRef(), "PO 77");  // your references are upper case
  lines->SetStep(10);
  AddLines("01000100", {30});
  ASSERT_TRUE(lines->SeekExact({TpKey("01000100"), TpKey(30)}));
  EXPECT_EQ(lines->RecordFriendlyCode(), "Return 1-SI-000041.00030");
  EXPECT_EQ(lines->FldRdString(lines->FieldPropsIndex("OURREF")), "1-SI-000041");
  EXPECT_THROW(docs->UnPostDocument("01009900", false), TpExceptionGeneral);
}

TEST_P(XactTablesTest, TheYourReferenceRangeLeavesTheMinimumEmptyWhileADocumentHasNone) {
  std::string minimum = "x", maximum = "x";
  docs->GetMinMaxYourRefs(minimum, maximum, "", "", false);
  EXPECT_EQ(minimum, "");
  EXPECT_EQ(maximum, "");
  AddInvoice("01000100", "1-SI-000041", "B-2");
  AddInvoice("01000200", "1-SI-000042", "A'1");
  AddInvoice("01000300", "1-SI-000043", "Z-9", TTstInvoices::itReturn);
  docs->GetMinMaxYourRefs(minimum, maximum, "", "", false);
  EXPECT_EQ(minimum, "A'1");
  EXPECT_EQ(maximum, "Z-9");
  docs->GetMinMaxYourRefs(minimum, maximum, "", "S", true);
  EXPECT_EQ(minimum, "A'1");
  EXPECT_EQ(maximum, "B-2");
  AddInvoice("01000400", "1-SI-000044");
  docs->GetMinMaxYourRefs(minimum, maximum, "", "", false);
  EXPECT_EQ(minimum, "");
  EXPECT_EQ(maximum, "Z-9");
}

TEST_P(XactTablesTest, ALineTableMustNameADocumentTableAsItsPartner) {
  try {
    auto session2 = NewSession({&TTstInvoices::StaticClass(), &TTstInvoiceLines::StaticClass(),
                                &TTstOrphanLines::StaticClass()},
                               {company});
    FAIL() << "the wrong partner was accepted";
  } catch (const TpExceptionProgram& e) {
    EXPECT_NE(std::string(e.what()).find("TTstOrphanLines.TableProps.PartnerTableClass: wrong partner kind."),
              std::string::npos)
        << e.what();
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(XactTablesTest);

}  // namespace
}  // namespace kelm::test
