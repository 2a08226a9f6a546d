#include "data/closing_dates.h"

#include "data/engine/connection.h"
#include "foundation/date_text.h"
#include "foundation/dates.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"
#include "foundation/warning_sink.h"

namespace kelm {
namespace {

// Module options that need the table.
constexpr TKELMuserOption kHasAccounting = 49;
constexpr TKELMuserOption kHasFixedAssets = 51;
constexpr TKELMuserOption kHasInvoicing = 52;
constexpr TKELMuserOption kHasGovBudgeting = 67;

TTblEopClosingDates& PublicOf(const CompanyContext* company) {
  return static_cast<TTblEopClosingDates&>(TpCustomTable::PublicTableOf(TTblEopClosingDates::StaticClass(), company));
}

// The greatest closing date below (or, with `orEqual`, not above) the limit; 0 when none.
TpDate LastBefore(TTblEopClosingDates& table, TpDate limit, bool orEqual) {
  auto s = table.System().Connection().Prepare("SELECT MAX(EOPDATE) FROM " + table.SQLTableName() +
                                               (orEqual ? " WHERE EOPDATE <= ?" : " WHERE EOPDATE < ?"));
  s->BindInt(1, static_cast<int64_t>(limit));
  TpDate found = 0;
  if (s->Step() && !s->IsNull(0)) found = static_cast<TpDate>(s->Int(0));
  s->Reset();
  return found;
}

}  // namespace

void TTblEopClosingDates::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "EopDates";
  props.Description = "end-of-period closing dates";
  props.ObjNameSingular = "closing date";
  props.ObjNamePlural = "closing dates";
  props.OptionsNeeded = TUserOptionSet{kHasAccounting, kHasFixedAssets, kHasInvoicing, kHasGovBudgeting};
  props.Persistence = TblPrsUserData;
  props.PrimaryIndexFields = 1;
}

void TTblEopClosingDates::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case EOPDATE:
      DefFldDate("EOPDATE", false, 0, SystemMaxDate());
      break;
    case ACCOUNTINGLABEL:
      DefFldString("ACCOUNTINGLABEL", 50, TFieldRoles{frTextNonEmpty});
      break;
    case ACTION:
      DefFldOptionTag("ACTION", "CO", {"diff. of exch. and closing processing", "difference of exchange only"});
      break;
    default:
      break;
  }
}

void TTblEopClosingDates::AppendNewDate(TpDate date) {
  SetOrderPrimary();
  if (SeekExact({TpKey::Date(date)})) {
    WarnOperator(XFormat("end of period date already exists"));
    return;
  }
  Insert();
  FldWrDate(EOPDATE, date);
}

TpDate TTblEopClosingDates::GetLastEopDate(const CompanyContext* company, bool upToToday) {
  TTblEopClosingDates& table = PublicOf(company);
  if (upToToday) return LastBefore(table, SystemDate(), true);
  table.SetOrderPrimary();
  if (!table.HasRecords()) return 0;
  table.Last();
  return table.FldRdDate(EOPDATE);
}

TpDate TTblEopClosingDates::GetBeforeLastEopDate(const CompanyContext* company) {
  const TpDate last = GetLastEopDate(company, false);
  return last == 0 ? 0 : LastBefore(PublicOf(company), last, false);
}

TpDate TTblEopClosingDates::GetPriorEopDate2RequestedDate(const CompanyContext* company, TpDate date) {
  return LastBefore(PublicOf(company), date, false);
}

void TTblEopClosingDates::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  isNew_ = true;
}

void TTblEopClosingDates::DoBeforeEdit() {
  isNew_ = false;  // a new record cancelled earlier
  oldAction_ = FldRdOptionTag(ACTION);
  oldDate_ = FldRdDate(EOPDATE);
}

void TTblEopClosingDates::DoBeforePost() {
  DataServices& services = System().Services();
  if (isNew_) {
    services.LogEvent("RcdNew", kEventKindOperatingEvent, true, Format("New end of period closing date [%s] in \"%s\" table [%s]",
                                       {RecordFriendlyDescription(), GetDescription(), PhysicalBaseName()}));
  } else {
    std::string text;
    const int action = FldRdOptionTag(ACTION);
    if (action != oldAction_) {
      const auto& p = FieldPropsPtr(ACTION);
      text = Format("action changed from '%s' to '%s'",
                    {p.OptionDescriptions.at(static_cast<std::size_t>(oldAction_)),
                     p.OptionDescriptions.at(static_cast<std::size_t>(action))});
    }
    const TpDate date = FldRdDate(EOPDATE);
    if (date != oldDate_)
      text += Format(text.empty() ? "date changed from %s to %s" : ", date changed from %s to %s",
                     {Date2Short(oldDate_), Date2Short(date)});
    if (!text.empty()) services.LogEvent("RcdMdf", kEventKindOperatingEvent, true, Format("Modified end of period closing, %s ", {text}));
  }
  isNew_ = false;
}

}  // namespace kelm
