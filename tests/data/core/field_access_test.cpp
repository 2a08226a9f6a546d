// Typed field access: repairs, corrections and the write-only-on-change rule,
// new-record defaults, and bad input refused with nothing written.
#include <gtest/gtest.h>

#include <functional>

#include "data/custom_table.h"
#include "data/engine/db_error.h"
#include "data/engine/table_cursor.h"
#include "foundation/amount.h"
#include "foundation/dates.h"
#include "foundation/system_clock.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

using namespace amount_literals;

bool FixedClock(LocalDateTime& now) {
  now = LocalDateTime{2030, 6, 15, 10, 20, 30};
  return true;
}

TpDate Day(int year, int month, int day) {
  return DateRec2Date(TpDateRec{static_cast<uint16_t>(day), static_cast<TpMonth>(month - 1),
                                static_cast<uint16_t>(year), static_cast<uint16_t>(month), dwMonday});
}

class FieldAccessTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    previousClock_ = InstallLocalClock(&FixedClock);
    ResetSystemDateGuard();
  }
  void TearDown() override {
    InstallLocalClock(previousClock_);
    ResetSystemDateGuard();
    TableFrameworkTest::TearDown();
  }

 private:
  LocalClock previousClock_ = nullptr;
};

using F = TTstCodes;

TEST_P(FieldAccessTest, AccessorsRepairCorrectAndWriteOnlyChanges) {
  auto session = NewSession({&TTstCodes::StaticClass(), &TTstLowerCodes::StaticClass()});
  TestServices& log = session->services();
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  const TpDateTime now = SystemDateTime();

  // Without a current record: neutral values, and writes do nothing.
  EXPECT_EQ(table->FldRdDate(F::DUE), SystemDate());
  EXPECT_EQ(table->FldRdSerialID(F::SERIAL), "00000000");
  EXPECT_EQ(table->FldRdAmount(F::AMOUNT), TAmount{});
  table->FldWrString(F::NAME, "nobody");
  EXPECT_EQ(table->State(), TableState::Browse);
  EXPECT_EQ(table->GetRecordCount(), 0);

  struct Case {
    const char* name;
    std::function<void(TTstCodes&)> run;
  };
  const Case cases[] = {
      {"an empty serial ID reads as 00000000 and is repaired",
       [&](TTstCodes& t) {
         t.Cursor().Edit();
         t.Cursor().SetField(F::SERIAL, std::string());
         t.Cursor().Post();
         EXPECT_EQ(t.FldRdSerialID(F::SERIAL), "00000000");
         EXPECT_EQ(t.State(), TableState::Browse);
         t.Refresh();
         EXPECT_EQ(std::get<std::string>(t.Cursor().Field(F::SERIAL)), "00000000");
       }},
      {"lower case in the primary key is upper-cased, after the comparison",
       [&](TTstCodes& t) {
         const std::string code = t.FldRdString(F::CODE);
         std::string lower = code;
         for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
         t.FldWrString(F::CODE, lower);
         EXPECT_EQ(t.State(), TableState::Edit);
         EXPECT_TRUE(TestServices::Has(log.programErrors, "FldWrString: writing lower-case to primary field: " + lower));
         t.Post();
         EXPECT_EQ(t.FldRdString(F::CODE), code);
       }},
      {"a small letter beyond ASCII in the primary key is upper-cased too",
       [&](TTstCodes& t) {
         t.FldWrString(F::CODE, "ZET\u00e9");
         EXPECT_TRUE(TestServices::Has(log.programErrors, "FldWrString: writing lower-case to primary field: ZET\u00e9"));
         t.Post();
         EXPECT_EQ(t.FldRdString(F::CODE), "ZETE");
       }},
      {"an empty primary key is logged",
       [&](TTstCodes& t) {
         t.FldWrString(F::CODE, "");
         EXPECT_TRUE(TestServices::Has(log.programErrors, "FldWrString: writing empty-TpString to primary field"));
         t.Cancel();
       }},
      {"an integer out of range is clamped in browse state",
       [&](TTstCodes& t) {
         t.FldWrInteger(F::QTY, 500);
         EXPECT_EQ(t.FldRdInteger(F::QTY), 100);
         EXPECT_TRUE(TestServices::Has(log.runtimeErrors, "FldWrInteger QTY: 500 out-of-range -100..100"));
         t.Post();
         EXPECT_EQ(t.FldRdInteger(F::QTY), 100);
       }},
      {"an integer out of range is written unchanged in edit state",
       [&](TTstCodes& t) {
         t.Edit();
         t.FldWrInteger(F::QTY, 500);
         EXPECT_EQ(t.FldRdInteger(F::QTY), 500);
         EXPECT_TRUE(log.runtimeErrors.empty());
         t.Cancel();
       }},
      {"a void date where none is allowed becomes the working date within the limits",
       [&](TTstCodes& t) {
         t.FldWrDate(F::DUE, Day(2024, 6, 1));
         t.Post();
         t.FldWrDate(F::DUE, 0);
         EXPECT_EQ(t.FldRdDate(F::DUE), Day(2024, 12, 31));  // 15 June 2030 lowered to the maximum
         EXPECT_TRUE(
             TestServices::Has(log.runtimeErrors, "FldWrDate DUE: void date, while void not allowed: corrected"));
         t.Post();
         t.FldWrDate(F::DOCDATE, 0);  // void allowed
         EXPECT_EQ(t.FldRdDate(F::DOCDATE), 0);
       }},
      {"a timestamp in the future or empty is the present moment",
       [&](TTstCodes& t) {
         t.FldWrTimeStamp(F::STAMP, now + 1);
         EXPECT_EQ(t.FldRdTimeStamp(F::STAMP), now);
         t.FldWrTimeStamp(F::STAMP, Day(2029, 1, 2) + 0.5);
         EXPECT_EQ(t.FldRdTimeStamp(F::STAMP), Day(2029, 1, 2) + 0.5);
         t.FldWrTimeStamp(F::STAMP, 0);
         EXPECT_EQ(t.FldRdTimeStamp(F::STAMP), now);
         t.FldWrDateTime(F::MOMENT, Day(2031, 3, 4) + 0.75);
         EXPECT_EQ(t.FldRdDateTime(F::MOMENT), Day(2031, 3, 4) + 0.75);
         t.Post();
       }},
      {"serial IDs: empty is 00000000, longer is cut, invalid is refused",
       [&](TTstCodes& t) {
         for (const char* invalid : {"1234", "000007P-", "00000a00"}) {
           try {
             t.FldWrSerialID(F::SERIAL, invalid);
             ADD_FAILURE() << invalid;
           } catch (const TpExceptionProgram& e) {
             EXPECT_EQ(e.what(), "attempt to write invalid SerialID [" + std::string(invalid) + "]");
           }
           EXPECT_EQ(t.State(), TableState::Browse);
         }
         t.FldWrSerialID(F::SERIAL, "000007PSX");
         EXPECT_EQ(t.FldRdSerialID(F::SERIAL), "000007PS");
         t.FldWrSerialID(F::SERIAL, "");
         EXPECT_EQ(t.FldRdSerialID(F::SERIAL), "00000000");
         t.Post();
       }},
      {"only a changed value is written, and the record is marked for export once",
       [&](TTstCodes& t) {
         const int stamps = t.exportStamps;
         t.FldWrString(F::NAME, t.FldRdString(F::NAME));
         t.FldWrAmount(F::AMOUNT, t.FldRdAmount(F::AMOUNT));
         t.FldWrBoolean(F::ENABLED, t.FldRdBoolean(F::ENABLED));
         t.FldWrOptionTag(F::KIND, t.FldRdOptionTag(F::KIND));
         EXPECT_EQ(t.State(), TableState::Browse);
         EXPECT_EQ(t.exportStamps, stamps);
         t.FldWrString(F::NAME, "renamed");
         t.FldWrString(F::NAME, "renamed again");
         EXPECT_EQ(t.State(), TableState::Edit);
         EXPECT_EQ(t.exportStamps, stamps + 1);
         t.Post();
         t.FldWrString(F::NAME, "third name");
         EXPECT_EQ(t.exportStamps, stamps + 2);
         t.Post();
       }},
      {"a control's write marks the record for export once, only for a field of that role",
       [&](TTstCodes& t) {
         const int stamps = t.exportStamps;
         t.FieldWriteAfter(F::NOTES);
         EXPECT_EQ(t.exportStamps, stamps);
         t.Edit();
         t.FieldWriteAfter(F::NAME);
         t.FieldWriteAfter(F::NAME);
         t.FldWrString(F::NAME, "typed in a window");
         EXPECT_EQ(t.exportStamps, stamps + 1);
         t.Post();
         EXPECT_THROW(t.FieldWriteAfter(99), TpExceptionProgram);
       }},
      {"pictures are written as their bytes; the same bytes write nothing, none clears the field",
       [&](TTstCodes& t) {
         const std::string bytes = std::string("\x89PNG") + '\0' + "\xff\r\n picture";
         t.FldWrGraphic(F::PICTURE, bytes);
         EXPECT_EQ(t.State(), TableState::Edit);
         t.Post();
         t.Refresh();
         EXPECT_EQ(t.FldRdGraphic(F::PICTURE), bytes);
         t.FldWrGraphic(F::PICTURE, bytes);
         EXPECT_EQ(t.State(), TableState::Browse);
         t.FldWrGraphic(F::PICTURE, "");
         t.Post();
         t.Refresh();
         EXPECT_EQ(t.FldRdGraphic(F::PICTURE), "");
         t.FldWrGraphic(F::PICTURE, "");
         EXPECT_EQ(t.State(), TableState::Browse);
       }},
      {"amounts are rounded to the field's decimals, halves away from zero",
       [&](TTstCodes& t) {
         t.FldWrAmount(F::AMOUNT, 1.005_amt);
         EXPECT_EQ(t.FldRdAmount(F::AMOUNT), 1.01_amt);
         t.FldWrAmount(F::AMOUNT, -1.005_amt);
         EXPECT_EQ(t.FldRdAmount(F::AMOUNT), -1.01_amt);
         t.Post();
       }},
      {"a clock time beyond the day is clamped",
       [&](TTstCodes& t) {
         t.FldWrTime(F::STARTAT, 90000);
         EXPECT_EQ(t.FldRdTime(F::STARTAT), 86399u);
         EXPECT_TRUE(TestServices::Has(log.runtimeErrors, "FldWrTime STARTAT: 25:00:00 out-of-range 00:00:00..23:59:59"));
         t.Post();
         t.FldWrTime(F::STARTAT, 3723);
         t.Post();
         EXPECT_EQ(t.FldRdTime(F::STARTAT), 3723u);
       }},
      {"an option beyond the field's options writes the first",
       [&](TTstCodes& t) {
         t.FldWrOptionTag(F::KIND, 2);
         EXPECT_EQ(t.FldRdOptionTag(F::KIND), 2);
         EXPECT_EQ(t.OptionTagDescription("KIND"), "gamma");
         t.FldWrOptionTag(F::KIND, 7);
         EXPECT_EQ(t.FldRdOptionTag(F::KIND), 0);
         EXPECT_EQ(std::get<std::string>(t.Cursor().Field(F::KIND)), "A");
         EXPECT_TRUE(TestServices::Has(log.runtimeErrors, "FldWrOptTag Codes: TOptionTag 7 out of range for field KIND"));
         t.Post();
         EXPECT_EQ(t.OptionTagDescription("NOPE"), "<< field [NOPE] unknown >>");
         EXPECT_EQ(t.OptionTagDescription("NAME"), "<< field [NAME] invalid TOptionTag >>");
         EXPECT_TRUE(TestServices::Has(log.programErrors, "OptionTagDescription: invalid TOptionTag"));
         int index = 0;
         EXPECT_TRUE(t.CheckOnOptionTagsValueWhileImport("C", F::KIND, index));
         EXPECT_EQ(index, 2);
         EXPECT_FALSE(t.CheckOnOptionTagsValueWhileImport("", F::KIND, index));
         EXPECT_EQ(index, -1);
       }},
      {"calculated fields are read through their procedures and written without editing",
       [&](TTstCodes& t) {
         t.FldWrAmount(F::AMOUNT, 2.5_amt);
         t.Post();
         EXPECT_EQ(t.FldRdAmount(F::DOUBLED), 5_amt);
         EXPECT_EQ(TpCustomTable::AuthorizedFldReadAmount(&t, F::DOUBLED), TpCustomTable::RestrictedAmount());
         EXPECT_EQ(TpCustomTable::AuthorizedFldReadAmount(&t, F::AMOUNT), 2.5_amt);
         EXPECT_EQ(TpCustomTable::AuthorizedFldReadString(nullptr, F::NAME), "");
         EXPECT_EQ(TpCustomTable::AuthorizedFldReadString(&t, F::NAME), "row");
         t.FldWrString(F::LABEL, "shown");
         EXPECT_EQ(t.FldRdString(F::LABEL), "shown");
         EXPECT_EQ(t.State(), TableState::Browse);
         EXPECT_EQ(t.StoredFieldCount(), F::SEQNO + 1);
         EXPECT_TRUE(t.FieldPropsPtr(F::LABEL).Calculated);
       }},
      {"memos lose trailing blanks and line ends",
       [&](TTstCodes& t) {
         t.FldWrMemo(F::NOTES, "first  \r\nsecond\t\r\n\r\n");
         EXPECT_EQ(t.FldRdMemo(F::NOTES), "first\r\nsecond");
         t.Post();
         t.FldWrMemo(F::NOTES, "first\r\nsecond  ");
         EXPECT_EQ(t.State(), TableState::Browse);
       }},
  };

  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table->Insert();
    table->FldWrString(F::CODE, "R" + std::to_string(++row));
    table->FldWrString(F::NAME, "row");
    table->Post();
    log.ClearLogs();
    c.run(*table);
    if (table->State() != TableState::Browse) table->Cancel();
  }

  // Lower case allowed in the primary key: kept as written, nothing logged.
  auto lower = TpCustomTable::Create<TTstLowerCodes>(session->system());
  lower->Insert();
  lower->FldWrString(0, "abc");
  lower->Post();
  EXPECT_EQ(lower->FldRdString(0), "abc");
  EXPECT_TRUE(log.programErrors.empty());
}

TEST_P(FieldAccessTest, NewRecordsGetTheirDefaults) {
  auto session = NewSession({&TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  table->Insert();
  EXPECT_EQ(table->FldRdAmount(F::RANGED), 5_amt);
  EXPECT_EQ(table->FldRdAmount(F::NEGRANGED), -5_amt);
  EXPECT_EQ(table->FldRdAmount(F::AMOUNT), TAmount{});
  EXPECT_EQ(table->FldRdInteger(F::QTY), 0);
  EXPECT_FALSE(table->FldRdBoolean(F::ENABLED));
  EXPECT_EQ(std::get<std::string>(table->Cursor().Field(F::KIND)), "A");
  EXPECT_EQ(table->FldRdSerialID(F::SERIAL), "00000000");
  EXPECT_EQ(std::get<std::string>(table->Cursor().Field(F::SERIAL)), "00000000");
  EXPECT_EQ(table->FldRdDate(F::DOCDATE), 0);
  EXPECT_EQ(table->FldRdDate(F::DUE), Day(2024, 12, 31));
  EXPECT_EQ(table->FldRdTime(F::STARTAT), 0u);
  EXPECT_EQ(table->FldRdTimeStamp(F::STAMP), SystemDateTime());
  EXPECT_EQ(table->FldRdString(F::NAME), "");
  // Defaults are not range reports.
  EXPECT_TRUE(session->services().runtimeErrors.empty());
}

TEST_P(FieldAccessTest, BadInputIsRefusedAndNothingIsWritten) {
  auto session = NewSession({&TTstCodes::StaticClass()});
  TestServices& log = session->services();
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  table->Insert();
  table->FldWrString(F::CODE, "K1");
  table->FldWrString(F::NAME, "kept");
  table->FldWrDate(F::DOCDATE, Day(2030, 1, 1));
  table->Post();

  const struct {
    std::function<void()> write;
    const char* message;  // empty: only the kind of error is checked
  } cases[] = {
      {[&] { table->FldRdAmount(F::NAME); }, "CheckFieldProp [Codes.NAME]: data-type should be AnsiString"},
      {[&] { table->FldWrInteger(F::AMOUNT, 1); }, "CheckFieldProp [Codes.AMOUNT]: data-type should be TAmount"},
      {[&] { table->FldWrDate(F::STAMP, Day(2030, 1, 1)); }, "CheckFieldProp [Codes.STAMP]: data-type should be TpTimeStamp"},
      {[&] { table->FldWrString(F::SERIAL, "00000001"); }, "CheckFieldProp [Codes.SERIAL]: data-type should be TSerialID"},
      {[&] { table->FldWrInteger(F::SEQNO, 1); }, "CheckFieldProp [Codes.SEQNO]: Read-Only with a Write method"},
      {[&] { table->FldWrString(99, "x"); }, "FieldPropsPtr: field-index 99, out of bounds)"},
      {[&] { table->FldWrString(F::CODE, "TOOLONGCODE"); },
       "table Codes, field CODE: a text of 11 characters is longer than the field's width of 8"},
      {[&] { table->FldWrString(F::NAME, std::string(31, 'x')); },
       "table Codes, field NAME: a text of 31 characters is longer than the field's width of 30"},
      {[&] { table->FldWrDate(F::DOCDATE, 5000000); }, "FldWrDate DOCDATE: invalid date value"},
      {[&] { table->FldWrDateTime(F::MOMENT, -800000); }, "FldWrDateTime MOMENT: invalid date value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    log.ClearLogs();
    try {
      c.write();
      ADD_FAILURE() << "accepted";
    } catch (const TpExceptionGeneral& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(table->State(), TableState::Browse);
  }
  table->Refresh();
  EXPECT_EQ(table->FldRdString(F::CODE), "K1");
  EXPECT_EQ(table->FldRdString(F::NAME), "kept");
  EXPECT_EQ(table->FldRdDate(F::DOCDATE), Day(2030, 1, 1));
  EXPECT_EQ(table->GetRecordCount(), 1);
}

KELM_INSTANTIATE_ENGINE_TESTS(FieldAccessTest);

}  // namespace
}  // namespace kelm::test
