#include "accounting/forms/taxation_groups_report.h"

#include <QVBoxLayout>

#include "accounting/chart_account_table.h"
#include "accounting/masters/taxation_group_table.h"
#include "accounting/masters/vat_setting.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/kelm_user_options.h"
#include "data/query.h"
#include "foundation/date_text.h"
#include "foundation/multi_language.h"
#include "reports/engine/band.h"
#include "reports/engine/text_items.h"
#include "reports/framework/rb_report.h"
#include "reports/framework/scoping_controls.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

using reports::Band;
using reports::BandKind;
using reports::DataText;
using reports::Label;
using reports::Micrometres;
using reports::TextAlign;
using reports::TpRBreport;

namespace {

constexpr Micrometres kMm = 1000;

// A percentage as the picture "#,##0.00" shows it.
std::string Percent(int64_t raw) {
  const bool negative = raw < 0;
  const int64_t cents = (negative ? -raw : raw) / (TAmount::kScale / 100);
  std::string whole = std::to_string(cents / 100);
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ",");
  const int64_t fraction = cents % 100;
  return (negative ? "-" : "") + whole + "." + (fraction < 10 ? "0" : "") + std::to_string(fraction);
}

}  // namespace

TReporTaxGroupType TReportTaxGroups::launchedKind_ = rtgAccounting;

int TReportTaxGroups::LaunchTaxGroupsReport(QWidget* owner, QObject* titleComponent, TReporTaxGroupType kind) {
  launchedKind_ = kind;
  return LaunchModal<TReportTaxGroups>(owner, titleComponent);
}

TReportTaxGroups::TReportTaxGroups(QWidget* parent) : TpRBreportForm(parent), kind_(launchedKind_) {
  setObjectName("ReportTaxGroups");
  setWindowTitle(ToQString(XFormat("Taxation Group List")));
  FScopingTables = {stbTaxGroups};
  const TpCompany* company = KELMsystem()->CurrentCompany();
  showVat_ = company && InstalledVatSetting().SubjectToVAT(*company);
  showCustoms_ = company && company->Options().Has(HasInvoicing);
  BuildLayout();
}

void TReportTaxGroups::BuildLayout() {
  rows_.SetFields({"Code", "Name", "VatPct", "ValidSince", "CustIntlCode", "CustomsRate"});
  TpRBreport& report = CreateReport<TpRBreport>();
  report.pipeline = &rows_;
  struct Column {
    const char* field;
    const char* title;
    Micrometres width;
    bool right;
    bool shown;
  };
  const Column columns[] = {
      {"Code", "Code", 25 * kMm, false, true},
      {"Name", "Name", 70 * kMm, false, true},
      {"VatPct", "% VAT", 20 * kMm, true, showVat_},
      {"ValidSince", "Since Date", 25 * kMm, false, true},
      {"CustIntlCode", "Custom Code", 25 * kMm, false, showCustoms_},
      {"CustomsRate", "% Customs", 20 * kMm, true, showCustoms_},
  };
  Band& header = report.AddBand(BandKind::Header);
  header.height = 7 * kMm;
  Band& detail = report.AddBand(BandKind::Detail);
  detail.height = 6 * kMm;
  Micrometres left = 0;
  for (const Column& c : columns) {
    if (!c.shown) continue;
    auto* title = header.Create<Label>();
    title->caption = XFormat(c.title);
    title->left = left, title->width = c.width - kMm, title->height = 5 * kMm;
    title->font.bold = true;
    auto* value = detail.Create<DataText>();
    value->dataField = c.field;
    value->left = left, value->width = c.width - kMm, value->height = 5 * kMm;
    if (c.right) title->alignment = value->alignment = TextAlign::Right;
    left += c.width;
  }
  Band& summary = report.AddBand(BandKind::Summary);
  summary.height = 8 * kMm;
  auto* caption = summary.Create<Label>();
  caption->caption = XFormat("Number of taxation groups:");
  caption->top = 2 * kMm, caption->width = 60 * kMm, caption->height = 5 * kMm;
  count_ = summary.Create<Label>();
  count_->left = 62 * kMm, count_->top = 2 * kMm, count_->width = 20 * kMm, count_->height = 5 * kMm;
}

void TReportTaxGroups::ButtonGoClick() {
  if (!CheckFormControlValues() || !PrepareData()) return;
  TpRBreportForm::ButtonGoClick();
}

bool TReportTaxGroups::PrepareData() {
  if (!TpRBreportForm::PrepareData()) return false;
  rows_.Clear();
  TKELMsystem& system = *KELMsystem();
  const TpCompany& company = *system.CurrentCompany();
  const std::string table = TpCustomTable::TablePhysicalName(TTblTaxGrps::StaticClass(), &company);
  const SqlFragment scope = FScopingControls->Scoping().GetScopeCondition(stbTaxGroups, "Tax.", "Code");
  TpQuery query(system.Tables(), "QryTaxGroups");
  query.Add("select Tax.Code, Tax.Name, Tax.VatPct, Tax.ValidSince, Tax.CustIntlCode, Tax.CustomsRate from " + table +
            " Tax");
  if (!scope.empty()) query.Add("where " + scope.text());
  query.Add("order by Tax.Code");
  query.SetParams(scope.values());
  PMGetSQLStatementText(query.Name(), query.SQL());
  query.Open();
  int64_t count = 0;
  for (; !query.Eof(); query.Next()) {
    ++count;
    const auto since = static_cast<TpDate>(query.AsInteger(3));  // whole days, 0 when empty
    rows_.AddRow({query.AsString(0), query.AsString(1), Percent(query.AsAmount(2).raw()),
                  since > 0 ? Date2Short(since) : std::string(), query.AsString(4), Percent(query.AsAmount(5).raw())});
  }
  query.Close();
  if (count == 0) {
    WarningMsg(XFormat("Report turned out to be empty"));
    return false;
  }
  count_->caption = std::to_string(count);
  return true;
}

}  // namespace kelm
