// The renumbering window on both engines, driven as an operator would: the
// three vouchers prepared (nothing written), listed and applied; a start of
// three digits held back and a changed start hiding Apply; an empty document
// type reported without a window, the lock given back; pictured in English
// and Arabic.
#include <QLabel>

#include "accounting/branch_neighbours.h"
#include "accounting/branch_table.h"
#include "accounting/forms/master_selector_support.h"
#include "accounting/forms/renumber_form.h"
#include "accounting/legal_number_renumbering.h"
#include "accounting/masters/renumbering_test_family.h"
#include "ui/bubble_message.h"
#include "ui/editors/custom_get_string.h"
#include "ui/modal_helper.h"

namespace kelm::test {
namespace {

// New branches need no stock records here.
struct PlainBranchNeighbours {
  BranchNeighbours neighbours;
  PlainBranchNeighbours() { InstallBranchNeighbours(&neighbours); }
  ~PlainBranchNeighbours() { InstallBranchNeighbours(nullptr); }
};

class RenumberFormTest : public MasterWindowTest {
 protected:
  void SetUp() override {
    MasterWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    TableSystem& tables = KELMsystem()->Tables();
    for (const TpTableClass* c : {&TTstRenumDocs::StaticClass(), &TTstRenumLines::StaticClass()})
      if (!tables.IsRegistered(*c)) tables.RegisterTableClass(*c);
    TTstRenumDocs::failingPost = 0;
    auto branches = TpCustomTable::CreateCompany<TTblBranch>(tables, *company);
    branches->Insert();
    branches->FldWrString(TTblBranch::CODE, "00");
    branches->FldWrString(TTblBranch::NAME, "main");
    branches->FldWrString(TTblBranch::BRANCHTAG, "M");
    branches->Post();
    auto docs = TpCustomTable::CreateCompany<TTstRenumDocs>(tables, *company);
    PutRenumDocs(*docs, {{"00000001", 3, "M-00000001", "0"},
                         {"00000002", 1, "M-00000002", "0"},
                         {"00000003", 2, "M-00000003", "0"}});
  }
  // "serial:number" of every voucher, read afresh.
  std::vector<std::string> Stored() {
    auto docs = TpCustomTable::CreateCompany<TTstRenumDocs>(KELMsystem()->Tables(), *company);
    std::vector<std::string> out;
    docs->SetOrderPrimary();
    for (docs->First(); docs->HasRecord() && !docs->Eof(); docs->Next())
      out.push_back(docs->GetSerialID() + ":" + docs->GetLegalNumber());
    return out;
  }
  static int LaunchVouchers(int docType = 0) {
    return TRenumberForm::LaunchDocType(TTstRenumDocs::StaticClass(), docType, 0, false);
  }
  template <class W>
  static W* In(QWidget* modal, const char* name) {
    W* widget = modal->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  static void Press(QWidget* modal, const char* button) {
    QTest::mouseClick(In<QPushButton>(modal, button), Qt::LeftButton);
  }
  static std::string Text(QWidget* modal, const char* label) {
    return In<QLabel>(modal, label)->text().toStdString();
  }
  // Replaces the start number as typed, and leaves the field; whether it holds the value back.
  static bool TypeStart(QWidget* modal, const char* digits) {
    auto* start = In<TGetString>(modal, "StartNumber");
    start->setFocus();
    QTest::keyClick(start, Qt::Key_End);
    for (int i = 0; i < 7; ++i) QTest::keyClick(start, Qt::Key_Backspace);
    QTest::keyClicks(start, digits);
    QTest::keyClick(start, Qt::Key_Tab);
    QCoreApplication::processEvents();
    const bool held = start->DataStatus() == dsKeepFocus || start->DataStatus() == dsOutOfRange;
    BubbleMessageRemove();
    return held;
  }
  PlainBranchNeighbours branchNeighbours;
};

TEST_P(RenumberFormTest, TheThreeVouchersArePreparedListedAndApplied) {
  const std::vector<std::string> before = Stored();
  WhenModalShows([&](QWidget* modal) {
    auto* form = modal->findChild<TRenumberForm*>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text(modal, "TableLabel"), "test vouchers");
    EXPECT_EQ(Text(modal, "DocTypeLabel"), "Vouchers");
    EXPECT_NE(Text(modal, "WarningLabel").find("legal numbers on your Vouchers."), std::string::npos);
    EXPECT_EQ(In<TGetString>(modal, "StartNumber")->TextString(), "0000001");
    EXPECT_TRUE(In<QPushButton>(modal, "Apply")->isHidden());
    Press(modal, "Prepare");
    EXPECT_EQ(form->Renumbering().Log().GetRecordCount(), 3);
    EXPECT_EQ(Text(modal, "CountLabel"), "3/3 entries");
    EXPECT_FALSE(In<QPushButton>(modal, "Apply")->isHidden());
    EXPECT_EQ(In<QPushButton>(modal, "Close")->text().toStdString(), "Cancel");
    EXPECT_EQ(Stored(), before) << "nothing written before Apply";
    auto* log = In<TDBLineGrid>(modal, "Log");
    EXPECT_EQ(log->CellText(0, 0), "01-01-2026");
    EXPECT_EQ(log->CellText(0, 1), "0000002");  // one branch, one leading character: the seven digits
    EXPECT_EQ(log->CellText(0, 2), "0000001");
    Press(modal, "Apply");
    EXPECT_TRUE(In<QPushButton>(modal, "Apply")->isHidden());
    EXPECT_EQ(In<QPushButton>(modal, "Close")->text().toStdString(), "Close");
    Press(modal, "Close");
  });
  EXPECT_EQ(LaunchVouchers(), mrOk);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"00000001:M-00000003", "00000002:M-00000001", "00000003:M-00000002"}));
  EXPECT_EQ(company->GetMajorOperationInfo().MajorOperation, moNone);
}

TEST_P(RenumberFormTest, AThreeDigitStartIsHeldAndAChangedStartHidesApply) {
  WhenModalShows([&](QWidget* modal) {
    Press(modal, "Prepare");
    EXPECT_FALSE(In<QPushButton>(modal, "Apply")->isHidden());
    EXPECT_TRUE(TypeStart(modal, "123"));
    EXPECT_TRUE(In<QPushButton>(modal, "Apply")->isHidden());
    EXPECT_FALSE(TypeStart(modal, "0000005"));
    Press(modal, "Prepare");
    EXPECT_EQ(Text(modal, "CountLabel"), "3/3 entries");
    Press(modal, "Close");  // not applied
  });
  EXPECT_EQ(LaunchVouchers(), mrOk);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"00000001:M-00000001", "00000002:M-00000002", "00000003:M-00000003"}));
}

TEST_P(RenumberFormTest, AnEmptyTypeIsReportedWithoutAWindowAndTheLockIsGivenBack) {
  {
    NoticeWatcher notice;
    EXPECT_EQ(LaunchVouchers(1), mrCancel);
    EXPECT_EQ(notice.texts, (std::vector<std::string>{"this table \"test vouchers\" is empty, there is nothing to "
                                                      "renumber)"}));
  }
  TRenumberingTarget target;
  target.TableClass = &TTstRenumDocs::StaticClass();
  EXPECT_NE(TLegalNumberRenumbering::Open(KELMsystem()->Tables(), *company, target, true), nullptr);
}

TEST_P(RenumberFormTest, PicturedInEnglishAndArabic) {
  for (const bool arabic : {false, true}) {
    std::unique_ptr<ArabicWindows> language;
    if (arabic) language = std::make_unique<ArabicWindows>(*env);
    WhenModalShows([&](QWidget* modal) {
      Press(modal, "Prepare");
      QCoreApplication::processEvents();
      EXPECT_TRUE(modal->grab().save(ArtefactPath(QString("renumber_form") + (arabic ? "_ar.png" : "_en.png"))));
      EXPECT_EQ(modal->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
      Press(modal, "Close");
    });
    EXPECT_EQ(LaunchVouchers(), mrOk);
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(RenumberFormTest);

}  // namespace
}  // namespace kelm::test
