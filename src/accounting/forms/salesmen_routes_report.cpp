#include "accounting/forms/salesmen_routes_report.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <array>
#include <map>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/masters/route_report_neighbours.h"
#include "accounting/masters/route_report_rows.h"
#include "accounting/masters/route_auxiliary_table.h"
#include "accounting/masters/route_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "foundation/amount_text.h"
#include "foundation/date_text.h"
#include "foundation/multi_language.h"
#include "reports/engine/band.h"
#include "reports/engine/report_group.h"
#include "reports/engine/text_items.h"
#include "reports/framework/rb_report.h"
#include "reports/framework/scoping_controls.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/editors/code_select_editor.h"
#include "ui/yes_no.h"

namespace kelm {

using namespace reports;

namespace {
constexpr Micrometres kMm = 1000;
constexpr std::array<const char*, 7> kDayFields{"mo", "tu", "we", "th", "fr", "sa", "su"};
constexpr std::array<const char*, 7> kDayTitles{"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
// The column of the last invoice date, printed on request.
constexpr Micrometres kInvoiceWidth = 22 * kMm;
constexpr Micrometres kNameWidth = 55 * kMm;

template <class T>
T* Placed(Band& band, Micrometres left, Micrometres width, Micrometres top = 0, Micrometres height = 5 * kMm) {
  T* item = band.Create<T>();
  item->left = left, item->top = top, item->width = width, item->height = height;
  item->font.pointSize = 9;
  return item;
}
}  // namespace

TReportRoutes::TReportRoutes(QWidget* parent) : TpRBreportForm(parent) {
  setObjectName("ReportRoutes");
  setWindowTitle(TranslatedCaption(this, "salesmen and routes"));
  PcMain->show();
  auto* grid = new QGridLayout(TpMainPage);
  const auto label = [this, grid](const char* name, std::string_view text, int row) {
    auto* l = new QLabel(TpMainPage);
    l->setObjectName(name);
    l->setText(TranslatedCaption(l, text));
    grid->addWidget(l, row, 0);
  };
  TKELMsystem& system = *KELMsystem();
  const auto selector = [&](const char* name, std::unique_ptr<TpCustomTable>& table,
                            std::unique_ptr<TpDataSource>& source, TInitialSelectionMode initial) {
    table = TpCustomTable::CreateCompany<TTblRoutes>(system.Tables(), *system.CurrentCompany());
    table->SetOrderSelection();
    source = std::make_unique<TpDataSource>(table.get());
    auto* select = new TGetCodeSelect(TpMainPage);
    select->setObjectName(name);
    select->SetLookupSource(source.get());
    select->SetLookupField("CODE");
    select->SetLookupDisplayFields("CODE;NAME");
    select->NameCtrl().SetCreated(true);
    select->Loaded();
    select->SetInitialSelectionMode(initial);
    return select;
  };
  label("LbFromRoute", "from route:", 0);
  SelFromRoute = selector("SelFromRoute", fromRoutes_, fromSource_, iniSelModeFirst);
  grid->addWidget(SelFromRoute, 0, 1);
  label("LbToRoute", "to route:", 1);
  SelToRoute = selector("SelToRoute", toRoutes_, toSource_, iniSelModeLast);
  grid->addWidget(SelToRoute, 1, 1);
  ChkPrintAddress = new QCheckBox(TpMainPage);
  ChkPrintAddress->setObjectName("ChkPrintAddress");
  ChkPrintAddress->setText(TranslatedCaption(ChkPrintAddress, "print address"));
  grid->addWidget(ChkPrintAddress, 2, 0, 1, 2);
  ChkPrintLastInvoice = new QCheckBox(TpMainPage);
  ChkPrintLastInvoice->setObjectName("ChkPrintLastInvoice");
  ChkPrintLastInvoice->setText(TranslatedCaption(ChkPrintLastInvoice, "print last invoice date"));
  grid->addWidget(ChkPrintLastInvoice, 3, 0, 1, 2);
  grid->setRowStretch(4, 1);
  BuildLayout();
}

TReportRoutes::~TReportRoutes() {
  // The selectors read their tables until they go: they go first.
  delete SelFromRoute;
  delete SelToRoute;
}

void TReportRoutes::BuildLayout() {
  rows_.SetFields({"route", "routename", "client", "salesman", "clientname", "address", "zone", "mo", "tu", "we", "th",
                   "fr", "sa", "su", "balance", "currency", "lastinvoice", "clients", "totals", "totalcurrencies"});
  TpRBreport& report = CreateReport<TpRBreport>();
  report.pipeline = &rows_;
  // The columns need a landscape page.
  report.paperWidth = 279 * kMm, report.paperHeight = 297 * kMm;

  Band& header = report.AddBand(BandKind::Header);
  header.height = 12 * kMm;
  scopeHeader_ = Placed<Memo>(header, 0, 250 * kMm);
  scopeHeader_->stretch = true;
  header.beforeGenerate = [this](Band&) {
    std::vector<std::string> lines;
    ScopingControls().Scoping().GetScopeHeaderInfo(lines);
    const std::string from = SelFromRoute->Value(), to = SelToRoute->Value();
    lines.push_back(from != to ? XFormat("routes from %s to %s", {from, to}) : XFormat("restricted to %s route", {from}));
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    scopeHeader_->text = text;
  };
  const auto title = [&](std::string_view caption, Micrometres left, Micrometres width) {
    auto* label = Placed<Label>(header, left, width, 6 * kMm);
    label->caption = std::string(caption);
    label->font.bold = true;
    label->shiftRelativeTo = scopeHeader_;
    return label;
  };
  title("Client Code", 0, 25 * kMm);
  title("Salesman", 26 * kMm, 20 * kMm);
  title("Client Name", 47 * kMm, kNameWidth);
  title("Zone", 103 * kMm, 18 * kMm);
  for (int day = 0; day < 7; ++day) title(kDayTitles[day], (122 + 7 * day) * kMm, 6 * kMm);
  title("Balance", 172 * kMm, 40 * kMm);
  lastInvoiceTitle_ = title("Last invoice", 228 * kMm, kInvoiceWidth);

  Group& group = report.AddGroup();
  group.breakField = "route";
  Band& groupHeader = group.Header();
  groupHeader.height = 6 * kMm;
  auto* route = Placed<DataText>(groupHeader, 0, 25 * kMm);
  route->dataField = "route", route->font.bold = true;
  auto* routeName = Placed<DataText>(groupHeader, 26 * kMm, 120 * kMm);
  routeName->dataField = "routename", routeName->font.bold = true;

  Band& detail = report.AddBand(BandKind::Detail);
  detail.height = 5 * kMm;
  const auto field = [&](const char* name, Micrometres left, Micrometres width) {
    auto* text = Placed<DataText>(detail, left, width);
    text->dataField = name;
    return text;
  };
  field("client", 0, 25 * kMm);
  field("salesman", 26 * kMm, 20 * kMm);
  field("clientname", 47 * kMm, kNameWidth);
  auto* address = Placed<DataMemo>(detail, 47 * kMm, kNameWidth, 5 * kMm, 0);
  address->dataField = "address", address->stretch = true;
  address_ = address;
  field("zone", 103 * kMm, 18 * kMm);
  for (int day = 0; day < 7; ++day) field(kDayFields[day], (122 + 7 * day) * kMm, 6 * kMm)->alignment = TextAlign::Centre;
  auto* balance = Placed<DataMemo>(detail, 172 * kMm, 40 * kMm);
  balance->dataField = "balance", balance->stretch = true, balance->alignment = TextAlign::Right;
  auto* currency = Placed<DataMemo>(detail, 214 * kMm, 12 * kMm);
  currency->dataField = "currency", currency->stretch = true;
  lastInvoice_ = field("lastinvoice", 228 * kMm, kInvoiceWidth);

  Band& groupFooter = group.Footer();
  groupFooter.height = 8 * kMm;
  auto* clients = Placed<DataText>(groupFooter, 0, 100 * kMm, 1 * kMm);
  clients->dataField = "clients";
  auto* total = Placed<Label>(groupFooter, 120 * kMm, 50 * kMm, 1 * kMm);
  total->caption = "total balance: ";
  total->alignment = TextAlign::Right;
  auto* totals = Placed<DataMemo>(groupFooter, 172 * kMm, 40 * kMm, 1 * kMm);
  totals->dataField = "totals", totals->stretch = true, totals->alignment = TextAlign::Right;
  auto* totalCurrencies = Placed<DataMemo>(groupFooter, 214 * kMm, 12 * kMm, 1 * kMm);
  totalCurrencies->dataField = "totalcurrencies", totalCurrencies->stretch = true;

  Band& summary = report.AddBand(BandKind::Summary);
  summary.height = 12 * kMm;
  auto* clientsTitle = Placed<Label>(summary, 0, 60 * kMm, 1 * kMm);
  clientsTitle->caption = " total number of clients :";
  clientCount_ = Placed<Memo>(summary, 62 * kMm, 30 * kMm, 1 * kMm);
  auto* routesTitle = Placed<Label>(summary, 0, 60 * kMm, 6 * kMm);
  routesTitle->caption = " total number of routes :";
  routeCount_ = Placed<Memo>(summary, 62 * kMm, 30 * kMm, 6 * kMm);
}

void TReportRoutes::FormCreate() {
  FScopingTables = {stbAuxilAct, stbAuxCategory, stbZones};
  TpRBreportForm::FormCreate();
}

void TReportRoutes::ButtonGoClick() {
  if (!CheckFormControlValues() || !PrepareData()) return;
  TpRBreportForm::ButtonGoClick();
}

bool TReportRoutes::PrepareData() {
  if (!TpRBreportForm::PrepareData()) return false;
  TKELMsystem& system = *KELMsystem();
  const CompanyContext& company = *system.CurrentCompany();
  const TReportScoping& scoping = ScopingControls().Scoping();
  SqlFragment scope = scoping.GetScopeCondition(stbAuxilAct, "Aux", "Code");
  scope.Append(" ").Append(scoping.GetScopeCondition(stbGroupAcc, "Aux", "ChartAct"));
  scope.Append(" ").Append(scoping.GetScopeCondition(stbZones, "Aux", "Zone"));
  scope.Append(" ").Append(scoping.GetScopeCondition(stbAuxCategory, "Aux", "Category"));
  const TSalesmenRoutes report =
      SalesmenRoutesRows(system.Tables(), company, SelFromRoute->Value(), SelToRoute->Value(), scope);
  if (report.rows.empty()) {
    WarningMsg(XFormat("Report turned out to be empty"));
    return false;
  }
  const bool withAddress = ChkPrintAddress->isChecked();
  const bool withInvoice = ChkPrintLastInvoice->isChecked();
  auto accounts = TpCustomTable::CreateCompany<TTblAuxilAct>(system.Tables(), company);
  accounts->SetOrderPrimary();
  std::map<std::string, int> perRoute;
  for (const TRouteCustomerRow& row : report.rows) ++perRoute[row.route];
  rows_.Clear();
  for (const TRouteCustomerRow& row : report.rows) {
    std::string balances, currencies, totals, totalCurrencies;
    for (const auto& [currency, balance] : row.balances) {
      balances += (balances.empty() ? "" : "\n") + StrAmountDbCr(2, balance);
      currencies += (currencies.empty() ? "" : "\n") + currency;
    }
    for (const auto& [currency, total] : report.totals.at(row.route)) {
      totals += (totals.empty() ? "" : "\n") + StrAmountDbCr(2, total);
      totalCurrencies += (totalCurrencies.empty() ? "" : "\n") + currency;
    }
    std::string address;
    if (withAddress && accounts->SeekExact({TpKey(row.auxiliary)})) address = accounts->GetAddress();
    std::string lastInvoice;
    if (withInvoice) {
      const TpDate date = InstalledRouteReportNeighbours().LastInvoiceDate(system.Tables(), company, row.auxiliary);
      if (date > 0) lastInvoice = Date2Short(date);
    }
    std::vector<ReportValue> values{row.route, row.routeName, row.auxiliary, row.salesman, row.auxiliaryName, address,
                                    row.zone};
    for (bool served : row.weekdays) values.emplace_back(std::string(served ? "X" : ""));
    for (std::string* text : {&balances, &currencies, &lastInvoice}) values.emplace_back(*text);
    values.emplace_back(XFormat("number of clients for %s: %s", {row.route, std::to_string(perRoute[row.route])}));
    values.emplace_back(totals);
    values.emplace_back(totalCurrencies);
    rows_.AddRow(std::move(values));
  }
  address_->visible = withAddress;
  lastInvoice_->visible = lastInvoiceTitle_->visible = withInvoice;
  clientCount_->text = StrNumber(int64_t(report.rows.size()));
  routeCount_->text = StrNumber(report.routeCount);
  return true;
}

}  // namespace kelm
