// Data-aware labels and check boxes follow a record of a real table on both
// engines.
#include <gtest/gtest.h>

#include "data/core/table_test_support.h"
#include "foundation/errors.h"
#include "ui/db_displays.h"
#include "ui_test_support.h"

namespace kelm {
namespace {

class DataAwareControlsTest : public test::TableFrameworkTest {};

TEST_P(DataAwareControlsTest, LabelsFollowTheRecord) {
  test::TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  table->Insert();
  table->FldWrString(test::TTstCodes::CODE, "C1");
  table->FldWrString(test::TTstCodes::NAME, "Cash box");
  table->FldWrAmount(test::TTstCodes::AMOUNT, TAmount::FromUnits(-1500));
  table->FldWrOptionTag(test::TTstCodes::KIND, 1);
  table->FldWrTime(test::TTstCodes::STARTAT, 9 * 3600 + 30 * 60);
  table->Post();

  TpDataSource source(table.get());
  QWidget window;
  auto* name = new TpDBLabel(&window);
  name->SetDataSource(&source);
  name->SetDataField("NAME");
  auto* amount = new TDBDispAmount(&window);
  amount->SetDataSource(&source);
  amount->SetDataField("AMOUNT");
  auto* doubled = new TDBDispAmount(&window);
  doubled->SetDataSource(&source);
  doubled->SetDataField("DOUBLED");
  auto* kind = new TDBDispOptionTag(&window);
  kind->SetDataSource(&source);
  kind->SetDataField("KIND");
  auto* start = new TDBDispTime(&window);
  start->SetDataSource(&source);
  start->SetDataField("STARTAT");
  auto* date = new TDBDispDate(&window);
  date->SetDataSource(&source);
  date->SetDataField("DOCDATE");
  date->SetVoidDisplay("<empty>");
  source.NotifyRecordChange();

  EXPECT_EQ(name->text(), QString("Cash box"));
  EXPECT_EQ(amount->text(), QString("1,500.00 DB "));
  EXPECT_EQ(doubled->text(), QString("<Restricted>"));
  EXPECT_EQ(kind->text(), QString("beta"));
  EXPECT_EQ(start->text(), QString("09:30"));
  EXPECT_EQ(date->text(), QString(""));

  // A change of one field reaches the labels of that field.
  table->Edit();
  table->FldWrAmount(test::TTstCodes::AMOUNT, TAmount::FromUnits(20));
  table->FldWrString(test::TTstCodes::NAME, "Safe");
  source.NotifyFieldChange(test::TTstCodes::AMOUNT);
  EXPECT_EQ(amount->text(), QString("20.00 CR "));
  EXPECT_EQ(name->text(), QString("Cash box"));
  source.NotifyRecordChange();
  EXPECT_EQ(name->text(), QString("Safe"));
  table->Cancel();

  // While no system is running the links let events pass by.
  system.context.systemExists = false;
  source.NotifyRecordChange();
  EXPECT_EQ(name->text(), QString("Safe"));
}

TEST_P(DataAwareControlsTest, CheckBoxWritesItsFieldWhenTheTableMayChange) {
  test::TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  table->Insert();
  table->FldWrString(test::TTstCodes::CODE, "C2");
  table->Post();
  TpDataSource source(table.get());
  QWidget window;
  auto* box = new TpDBCheckBox(&window, "Enabled");
  box->setGeometry(0, 0, 120, 20);
  box->SetDataSource(&source);
  box->SetDataField("ENABLED");
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_FALSE(box->isChecked());

  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(table->State(), TableState::Edit);
  EXPECT_TRUE(table->FldRdBoolean(test::TTstCodes::ENABLED));
  EXPECT_TRUE(box->DataLink().Editing());
  table->Post();
  source.NotifyStateChange();
  EXPECT_FALSE(box->DataLink().Editing());

  // A read-only link leaves field and box as they are.
  box->DataLink().SetReadOnly(true);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(table->State(), TableState::Browse);

  // Another control put the record in edit and told nobody: a click still
  // changes the field.
  box->DataLink().SetReadOnly(false);
  table->Edit();
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(table->FldRdBoolean(test::TTstCodes::ENABLED));
  table->Cancel();
}

TEST_P(DataAwareControlsTest, BindingMistakesAreReported) {
  test::TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  table->Open();
  TpDataSource source(table.get());
  QWidget window;
  window.setObjectName("Form");
  TpDataLink sourceOnly(&window, damDataSourceOnly);
  try {
    sourceOnly.SetFieldName("NAME");
    FAIL();
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "assigning field NAME to no-field control");
  }
  auto* label = new TpDBLabel(&window);
  label->setObjectName("Missing");
  label->SetDataSource(&source);
  try {
    label->SetDataField("NOSUCH");
    FAIL();
  } catch (const TpExceptionRuntime& e) {
    EXPECT_STREQ(e.what(), "Missing: Field 'NOSUCH' not found");
  }
  TDBDispOptionTag unbound(&window);
  unbound.SetDataField("KIND");
  try {
    unbound.ReadAndFormatLabel();
    FAIL();
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "DataSet not KELMtable");
  }
}

TEST(DataAwareControls, TimeKeptAsHHMMSS) {
  TDBDispTime label;
  EXPECT_EQ(label.FormatLabel(TDBDispTime::TimeOfHHMMSS(93000)), "09:30");
  EXPECT_EQ(TDBDispTime::TimeOfHHMMSS(96000), 0u);  // minutes of 60 are not carried
  EXPECT_EQ(label.FormatLabel(TDBDispTime::TimeOfHHMMSS(96000)), "00:00");
}

KELM_INSTANTIATE_ENGINE_TESTS(DataAwareControlsTest);

}  // namespace
}  // namespace kelm
