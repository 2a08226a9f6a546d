// The date editor's typing rules, limits and held day, driven key by key.
#include <gtest/gtest.h>

#include "support/test_app_services.h"
#include <string>

#include "foundation/civil_calendar.h"
#include "foundation/date_text.h"
#include "ui/editors/date_model.h"

namespace kelm {
namespace {

TpDate D(int day, int month, int year) { return civil::SerialFromCivil(year, month, day); }

const TpDate kWorkingDate = D(15, 3, 2025);

// Characters are typed; "<H>" Home, "<E>" End, "<L>" Left, "<R>" Right,
// "<U>" Up, "<N>" Down, "<P>" Page Up, "<I>" Insert, "<D>" Delete; "~" is Backspace.
void Type(TDateModel& model, std::string_view script) {
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '<' && i + 2 < script.size() && script[i + 2] == '>') {
      switch (script[i + 1]) {
        case 'H': model.KeyDown(TEditKey::Home); break;
        case 'E': model.KeyDown(TEditKey::End); break;
        case 'L': model.KeyDown(TEditKey::Left); break;
        case 'R': model.KeyDown(TEditKey::Right); break;
        case 'U': model.KeyDown(TEditKey::Up); break;
        case 'N': model.KeyDown(TEditKey::Down); break;
        case 'P': model.KeyDown(TEditKey::PageUp); break;
        case 'I': model.KeyDown(TEditKey::Insert); break;
        default: model.KeyDown(TEditKey::Delete); break;
      }
      i += 2;
      continue;
    }
    model.KeyPress(script[i] == '~' ? '\b' : script[i]);
  }
}

// A free editor on a form working on 15-03-2025, with the system's range as limits.
TDateModel EditorAt(TpDate date, int cursor) {
  TDateModel model(kWorkingDate);
  model.SetMaxDateType(dmaxSystem);
  model.UserSetDate(date);
  model.SavePreEdit();
  model.Enter();
  model.SetCursorPos(cursor);
  return model;
}

TEST(DateModel, TypingTable) {
  test::TestAppServices services;
  struct {
    const char* name;
    TpDate start;
    int cursor;
    const char* script;
    TpDate expected;
    int expectedCursor;
  } const cases[] = {
      {"a day of 31 in February moves to March", D(15, 2, 2025), 0, "31", D(31, 3, 2025), 2},
      {"a first day digit of 4 completes the day", D(15, 2, 2025), 0, "4", D(4, 2, 2025), 2},
      {"the held day shortens in February", D(31, 1, 2025), 2, "02", D(28, 2, 2025), 4},
      {"and comes back in March", D(31, 1, 2025), 2, "02<H><R><R>03", D(31, 3, 2025), 4},
      {"a change of day drops the held day", D(31, 1, 2025), 2, "02<U>", D(1, 3, 2025), 4},
      {"a first month digit of 2 completes the month", D(15, 3, 2025), 2, "5", D(15, 5, 2025), 4},
      {"month units above 12 lose 10", D(15, 10, 2025), 3, "5", D(15, 5, 2025), 4},
      {"year 24", D(15, 3, 1999), 4, "24", D(15, 3, 2024), 6},
      {"year 25 is this century", D(15, 3, 1999), 4, "25", D(15, 3, 2025), 6},
      {"year 68 is the last of this century", D(15, 3, 1999), 4, "68", D(15, 3, 2068), 6},
      {"year 69 is the previous century", D(15, 3, 2025), 4, "69", D(15, 3, 1969), 6},
      {"year 99", D(15, 3, 2025), 4, "99", D(15, 3, 1999), 6},
      {"year 00", D(15, 3, 2025), 4, "00", D(15, 3, 2000), 6},
      {"29 February kept in a leap year only", D(29, 2, 2024), 4, "25", D(28, 2, 2025), 6},
      {"5 then / gives day 05", D(15, 3, 2025), 0, "5/", D(5, 3, 2025), 2},
      {"1 then / gives day 01", D(15, 3, 2025), 0, "1/", D(1, 3, 2025), 2},
      {"1 then / in the month gives 01", D(15, 3, 2025), 2, "1/", D(15, 1, 2025), 4},
      {"/ on the day tens jumps to the month", D(15, 3, 2025), 0, "/", D(15, 3, 2025), 2},
      {"plus and minus", D(15, 3, 2025), 0, "++-", D(16, 3, 2025), 0},
      {"Page Up and Down", D(15, 3, 2025), 0, "<P><N>", D(21, 3, 2025), 0},
      {"Backspace types the entry's digit again", D(15, 3, 2025), 0, "2~", D(15, 3, 2025), 0},
      {"Insert gives the working date", D(1, 1, 2020), 3, "<I>", kWorkingDate, 0},
      {"a digit past the end does nothing", D(15, 3, 2025), 0, "<E>7", D(15, 3, 2025), 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TDateModel model = EditorAt(c.start, c.cursor);
    Type(model, c.script);
    EXPECT_EQ(Date2Pack(model.Date()), Date2Pack(c.expected));
    EXPECT_EQ(model.CursorPos(), c.expectedCursor);
  }
}

TEST(DateModel, WorkingDateAndLimits) {
  test::TestAppServices services;
  TDateModel model(kWorkingDate);
  EXPECT_EQ(model.Date(), kWorkingDate);
  model.Enter();
  Type(model, "16");  // 16-03-2025, past the default maximum (the working date)
  EXPECT_EQ(model.Date(), D(16, 3, 2025));
  EXPECT_TRUE(model.OutOfLimits());
  model.CheckControlData();
  EXPECT_EQ(model.DataStatus, dsOutOfRange);
  EXPECT_EQ(model.ErrorMessage, "cannot be past to " + Date2Long(kWorkingDate));
  model.SetCheckedData();
  EXPECT_EQ(model.Date(), kWorkingDate);

  TDateModel tomorrow(kWorkingDate);
  tomorrow.SetMinDateType(dminTomorrow);
  EXPECT_EQ(tomorrow.MinDateType(), dminToday);

  TDateModel specified(kWorkingDate);
  specified.SetMaxDateType(dmaxSystem);
  specified.SetMinAsDate(D(16, 3, 2025));
  EXPECT_EQ(specified.MinDateType(), dminTomorrow);
  EXPECT_TRUE(specified.SetMinAsText("01-04-2025"));
  EXPECT_EQ(specified.MinDateType(), dminSpecified);
  EXPECT_EQ(specified.Date(), D(1, 4, 2025));  // clamped at once
  EXPECT_FALSE(specified.SetMaxAsText("not a date"));

  TDateModel past(kWorkingDate);
  past.SetNotAllowXactionInPastDate();
  past.UserSetDate(D(1, 3, 2025));
  EXPECT_EQ(past.ErrorMessage, "you are not allowed to issue transactions in past date");
  EXPECT_EQ(past.Date(), kWorkingDate);
}

TEST(DateModel, OpeningAndSealDates) {
  test::TestAppServices services;
  struct {
    TpDate opening, seal;
    const char* word;
    TpDate limit;
  } const cases[] = {{D(1, 1, 2025), D(28, 2, 2025), "seal-date", D(28, 2, 2025)},
                     {D(1, 2, 2025), D(1, 1, 2025), "opening-date", D(1, 2, 2025)}};
  for (const auto& c : cases) {
    TDateModel model(kWorkingDate);
    model.CompanyDates = [&](TpDate& opening, TpDate& seal) {
      opening = c.opening;
      seal = c.seal;
      return true;
    };
    model.SetMinDateType(dminOpeningDate);
    model.UserSetDate(D(10, 1, 2025));
    EXPECT_EQ(model.ErrorMessage, std::string("cannot be prior to ") + c.word + ", on " + Date2Long(c.limit));
    EXPECT_EQ(model.Date(), c.limit);
  }
  TDateModel noCompany(kWorkingDate);
  noCompany.SetMinDateType(dminOpeningDate);
  EXPECT_EQ(noCompany.MinAsDate(), 0);
}

TEST(DateModel, EmptyDates) {
  test::TestAppServices services;
  TDateModel model(kWorkingDate);
  model.SetVoidAllowed(true);
  model.Enter();
  Type(model, "<D>");
  EXPECT_EQ(model.Date(), 0);
  EXPECT_EQ(model.Text(false), "(no date)");
  model.VoidDisplayKind = 2;
  EXPECT_EQ(model.Text(false), "");
  model.VoidDisplayKind = 0;
  model.VoidDisplayText = "none";
  EXPECT_EQ(model.Text(true), "none");
  EXPECT_EQ(model.Selection().Length, 4);
  // The first digit starts from the working date.
  Type(model, "2");
  EXPECT_EQ(model.Date(), D(25, 3, 2025));
  // Switching empty dates off corrects an empty date.
  Type(model, "<D>");
  model.SetVoidAllowed(false);
  EXPECT_EQ(model.Date(), kWorkingDate);
  EXPECT_EQ(model.ErrorMessage, "must have a date (corrected as \"today\")");
  // Without empty dates Delete does nothing.
  Type(model, "<D>");
  EXPECT_EQ(model.Date(), kWorkingDate);
  // Backspace on the first digit empties a date that was empty at entry.
  TDateModel wasEmpty(kWorkingDate);
  wasEmpty.SetVoidAllowed(true);
  wasEmpty.UserSetDate(0);
  wasEmpty.SavePreEdit();
  wasEmpty.Enter();
  Type(wasEmpty, "2<H>~");
  EXPECT_EQ(wasEmpty.Date(), 0);
}

TEST(DateModel, TextAndCursor) {
  test::TestAppServices services;
  TDateModel model = EditorAt(kWorkingDate, 0);
  EXPECT_EQ(model.Text(true), "Sat 15-03-2025");
  EXPECT_EQ(model.Text(false), Date2Str(dfShortFormat, kWorkingDate));
  const int starts[] = {4, 5, 7, 8, 12, 13, 14};
  for (int p = 0; p <= 6; ++p) {
    EXPECT_EQ(model.SetCursorPos(p).Start, starts[p]) << p;
    EXPECT_EQ(model.Selection().Length, p < 6 ? 1 : 0);
  }
  const int back[] = {0, 1, 1, 2, 3, 1, 2, 3, 4, 5, 6, 6};
  for (int s = 0; s <= 11; ++s) EXPECT_EQ(TDateModel::Selection2Cursor(s), back[s]) << s;
  model.ClickAt(12);
  EXPECT_EQ(model.CursorPos(), 4);
  model.DateFormat = dfPackedFormat;
  EXPECT_EQ(model.Text(true), "15-03-2025");
  EXPECT_EQ(model.SetCursorPos(4).Start, 8);
}

TEST(DateModel, BoundingEditors) {
  test::TestAppServices services;
  TDateModel from(kWorkingDate);
  TDateModel to(kWorkingDate);
  from.Name = "FromDate";
  to.Name = "ToDate";
  EXPECT_EQ(from.SetDateControlMax(&from), "you are assigning the same date control!!!");
  EXPECT_EQ(from.SetDateControlMax(&to), "");
  EXPECT_EQ(to.SetDateControlMax(&from),
            "circular reference, this component is set in the same property in component FromDate ");
  EXPECT_EQ(from.SetDateControlMin(&to),
            "you are assigning the same date control in both DateControlMax and DateControlMin properties");
  to.SetMinDateType(dminSystem);
  to.UserSetDate(D(1, 3, 2025));
  from.UserSetDate(D(10, 3, 2025));
  EXPECT_EQ(from.DataStatus, dsOutOfRange);
  EXPECT_EQ(from.ErrorMessage, "cannot be greater than " + Date2Long(D(1, 3, 2025)));
  EXPECT_EQ(from.Date(), D(10, 3, 2025));  // reported, not changed
  to.IsShown = [] { return false; };
  from.UserSetDate(D(11, 3, 2025));
  EXPECT_EQ(from.DataStatus, dsAllFine);
}

TEST(DateModel, Paste) {
  test::TestAppServices services;
  TDateModel model = EditorAt(kWorkingDate, 3);
  std::string problem;
  EXPECT_TRUE(model.Paste("01-02-2025", problem));
  EXPECT_EQ(model.Date(), D(1, 2, 2025));
  EXPECT_EQ(model.CursorPos(), 0);
  EXPECT_FALSE(model.Paste("hello", problem));
  EXPECT_EQ(problem, "clipboard contents are not a valid date");
  model.SetMaxDateType(dmaxToday);
  EXPECT_FALSE(model.Paste("01-04-2025", problem));
  EXPECT_EQ(problem, "01-04-2025 is not between 01-01-1925 and 15-03-2025");
  EXPECT_EQ(model.Date(), D(1, 2, 2025));
  EXPECT_EQ(model.CopyText(), "01-02-2025");
}

}  // namespace
}  // namespace kelm
