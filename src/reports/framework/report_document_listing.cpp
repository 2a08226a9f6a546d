#include "reports/framework/report_document_listing.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QButtonGroup>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "data/custom_table.h"
#include "data/query.h"
#include "data/table_key.h"
#include "foundation/date_text.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"
#include "reports/engine/band.h"
#include "reports/framework/mirrored_placement.h"
#include "reports/framework/rb_report.h"
#include "reports/framework/report_controls_text.h"
#include "reports/framework/scoping_controls.h"
#include "reports/scoping_table_registry.h"
#include "ui/data_link.h"
#include "ui/editors/code_select_editor.h"
#include "ui/editors/date_editor.h"
#include "ui/panels.h"
#include "ui/qt_text.h"

namespace kelm::reports {

namespace {

constexpr Micrometres kMm = 1000;

QString X(const char* text) { return ToQString(XFormat(text)); }

// The panel headers' colour (0xB6D0B0 stored as blue, green, red).
const QColor kPanelColour(0xB0, 0xD0, 0xB6);

// The first and last codes of a table in code order.
void FirstLastCodes(TpCustomTable* table, std::string& first, std::string& last) {
  first.clear(), last.clear();
  if (!table) return;
  table->SetOrderPrimary();
  table->First();
  if (table->Eof()) return;
  first = table->RecordMainCodeField();
  table->Last();
  last = table->RecordMainCodeField();
}

// The lowest and highest non-empty values of a column of a table, widening
// the given ones.
template <class Convert>
void WidenMinMax(TpCustomTable* table, const char* column, const db::DbValue& emptyValue, Convert convert,
                 decltype(convert(db::DbValue{}))& low, decltype(convert(db::DbValue{}))& high, bool& found) {
  if (!table) return;
  TpQuery query(table->System());
  query.Add(std::string("select min(") + column + "), max(" + column + ") from " + table->SQLTableName() + " where " +
            column + " <> ?");
  query.SetParams({emptyValue});
  query.Open();
  if (!query.Eof() && !query.IsNull(0)) {
    const auto lo = convert(query.Field(0)), hi = convert(query.Field(1));
    if (!found || lo < low) low = lo;
    if (!found || hi > high) high = hi;
    found = true;
  }
  query.Close();
}

TpDate DateOf(const db::DbValue& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<TpDate>(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  return 0;
}
std::string TextOfValue(const db::DbValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

TDefaultCurrencySource& DefaultCurrencySource() {
  static TDefaultCurrencySource source;
  return source;
}

}  // namespace

TDefaultCurrencySource InstallDefaultCurrencySource(TDefaultCurrencySource source) {
  return std::exchange(DefaultCurrencySource(), std::move(source));
}

TReportDocumentListing::TReportDocumentListing(QWidget* parent) : TpRBreportForm(parent) {
  setObjectName("ReportDocumentListing");
  resize(560, 380);
  BuildMainPage();
  TpRBreport& report = CreateReport<TpRBreport>();
  pRBreport = &report;
  report.paperWidth = 279 * kMm, report.paperHeight = 297 * kMm;
  Band& header = report.AddBand(BandKind::Header);
  header.height = 6 * kMm;
  MmTitle = header.Create<TpRBMemo>();
  MmTitle->name = "MmTitle";
  MmTitle->width = 259 * kMm, MmTitle->height = 5 * kMm;
  MmTitle->stretch = true;
  MmTitle->font.pointSize = 8;
  MmTitle->Loaded();
  header.beforeGenerate = [this](Band&) { MainHeaderBandBeforePrint(); };
  report.AddBand(BandKind::Detail);
  report.AddBand(BandKind::Footer);
  report.AddBand(BandKind::Summary);
}

TReportDocumentListing::~TReportDocumentListing() = default;

void TReportDocumentListing::BuildMainPage() {
  PcMain->show();
  QWidget* page = TpMainPage;
  const auto label = [page](const char* name, const char* text, int x, int y, int w) {
    auto* l = new QLabel(X(text), page);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 20);
    return l;
  };
  const auto check = [page](const char* name, const char* text, int x, int y, int w) {
    auto* c = new QCheckBox(X(text), page);
    c->setObjectName(name);
    c->setGeometry(x, y, w, 20);
    return c;
  };
  const auto radio = [](QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* r = new QRadioButton(X(text), parent);
    r->setObjectName(name);
    r->setGeometry(x, y, w, 20);
    return r;
  };
  LbFrom = label("LbFrom", "from:", 8, 8, 40);
  EdDateFrom = new TGetDate(page);
  EdDateFrom->setObjectName("EdDateFrom");
  EdDateFrom->setGeometry(50, 8, 130, 21);
  LbTo = label("LbTo", "to:", 190, 8, 30);
  EdDateTo = new TGetDate(page);
  EdDateTo->setObjectName("EdDateTo");
  EdDateTo->setGeometry(222, 8, 130, 21);
  for (TGetDate* editor : {EdDateFrom, EdDateTo}) {
    editor->SetDateFormat(dfShortFormat);
    editor->SetVoidAllowed(false);
  }
  EdDateFrom->SetSaveValue(true);

  auto* currencies = new QWidget(page);
  currencies->setObjectName("PnlCurrency");
  currencies->setGeometry(8, 34, 520, 24);
  RbAllCurrencies = radio(currencies, "RbAllCurrencies", "all currencies", 0, 2, 130);
  RbSpecificCurrency = radio(currencies, "RbSpecificCurrency", "specific currency", 136, 2, 140);
  RbAllCurrencies->setChecked(true);
  SelCurrency = new TGetCodeSelect(currencies);
  SelCurrency->setObjectName("SelCurrency");
  SelCurrency->setGeometry(282, 0, 60, 21);
  if (KELMsystem() && KELMsystem()->HasTables()) {
    lookupTables_.push_back(CreateRegisteredTable("TTblCurrency", KELMsystem()->Tables()));
    if (lookupTables_.back()) {
      lookupSources_.push_back(std::make_unique<TpDataSource>(lookupTables_.back().get()));
      SelCurrency->SetLookupSource(lookupSources_.back().get());
      SelCurrency->SetLookupField("CODE");
      SelCurrency->Loaded();
      SelCurrency->SetInitialSelectionMode(iniSelModeFirst);
    } else {
      RbSpecificCurrency->setEnabled(false);
    }
  }

  LbInclude = label("LbInclude", "include documents in:", 8, 62, 150);
  ChkStockDocs = check("ChkStockDocs", "sales and returns/  purchases and returns", 160, 62, 300);
  ChkNotes = check("ChkNotes", "debit notes/ credit notes", 160, 84, 300);

  auto* numbers = new QWidget(page);
  numbers->setObjectName("PnlDocNumber");
  numbers->setGeometry(8, 108, 540, 24);
  auto* numberCaption = new QLabel(X("document number to be printed "), numbers);
  numberCaption->setObjectName("LbDocNumber");
  numberCaption->setGeometry(0, 2, 180, 20);
  RbManualRef = radio(numbers, "RbManualRef", "manual reference", 182, 2, 120);
  RbOurRef = radio(numbers, "RbOurRef", "our reference", 304, 2, 110);
  RbLegalNbr = radio(numbers, "RbLegalNbr", "legal number", 416, 2, 110);
  RbManualRef->setChecked(true);

  ChkPrintDate = check("ChkPrintDate", "print date at the bottom of the page", 8, 134, 300);
  label("LbVat", "print documents which are:", 8, 158, 170);
  ChkSubjectToVAT = check("ChkSubjectToVAT", "subject to VAT", 180, 158, 190);
  ChkNotSubjectToVAT = check("ChkNotSubjectToVAT", "not subject to VAT", 372, 158, 200);
  ChkDetails = check("ChkDetails", "print documents details", 8, 182, 300);

  for (QWidget* placed : {currencies, numbers, page}) KeepMirroredPlacement(placed);
  connect(RbAllCurrencies, &QRadioButton::toggled, this, [this] { UpdateScopeControls(); });
  connect(ChkSubjectToVAT, &QCheckBox::toggled, this, [this] { VatBoxChanged(true); });
  connect(ChkNotSubjectToVAT, &QCheckBox::toggled, this, [this] { VatBoxChanged(false); });
}

TReportDocumentListing::RangePanel TReportDocumentListing::BuildRangePanel(QWidget* parent, const char* name,
                                                                           const char* header, bool accounts,
                                                                           std::string_view tableClass, int top) {
  RangePanel p;
  p.Panel = new TCollapsePanel(parent);
  p.Panel->setObjectName(name);
  p.Panel->SetHeaderCaption(X(header));
  p.Panel->setGeometry(0, top, 520, accounts ? 100 : 80);
  QPalette palette = p.Panel->HeaderPanel->palette();
  palette.setColor(QPalette::Window, kPanelColour);
  p.Panel->HeaderPanel->setAutoFillBackground(true);
  p.Panel->HeaderPanel->setPalette(palette);
  auto* choices = new QButtonGroup(p.Panel);
  const auto radio = [&](const char* objectName, const char* text, int x) {
    auto* r = new QRadioButton(X(text), p.Panel);
    r->setObjectName(objectName);
    r->setGeometry(x, 24, 90, 20);
    choices->addButton(r);
    return r;
  };
  p.All = radio("RbAll", "All", 8);
  p.Selection = radio("RbSelection", "Selection", 100);
  if (accounts) p.None = radio("RbNone", "none", 192);
  p.All->setChecked(true);
  p.LbFrom = new QLabel(X("from:"), p.Panel);
  p.LbFrom->setObjectName("LbFrom");
  p.LbFrom->setGeometry(8, 48, 40, 20);
  p.LbTo = new QLabel(X("to:"), p.Panel);
  p.LbTo->setObjectName("LbTo");
  p.LbTo->setGeometry(8, 72, 40, 20);
  if (!accounts) {
    p.EdFrom = new QLineEdit(p.Panel);
    p.EdFrom->setObjectName("EdFrom");
    p.EdFrom->setGeometry(50, 48, 140, 21);
    p.EdTo = new QLineEdit(p.Panel);
    p.EdTo->setObjectName("EdTo");
    p.EdTo->setGeometry(50, 72, 140, 21);
  } else if (KELMsystem() && KELMsystem()->HasTables()) {
    for (int side = 0; side < 2; ++side) {
      auto table = CreateRegisteredTable(tableClass, KELMsystem()->Tables());
      if (!table) break;
      auto source = std::make_unique<TpDataSource>(table.get());
      auto* select = new TGetCodeSelect(p.Panel);
      select->setObjectName(side == 0 ? "SelFrom" : "SelTo");
      select->setGeometry(50, side == 0 ? 48 : 72, 100, 21);
      select->SetLookupSource(source.get());
      select->SetLookupField("CODE");
      select->Loaded();
      select->SetInitialSelectionMode(side == 0 ? iniSelModeFirst : iniSelModeLast);
      (side == 0 ? p.SelFrom : p.SelTo) = select;
      lookupTables_.push_back(std::move(table));
      lookupSources_.push_back(std::move(source));
    }
    if (!p.SelFrom) p.Selection->setEnabled(false);
  }
  KeepMirroredPlacement(p.Panel);
  connect(choices, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
    if (on) UpdateScopeControls();
  });
  return p;
}

void TReportDocumentListing::BuildScopePanels() {
  auto* holder = new QWidget(TpScopePage);
  holder->setObjectName("PnlListingScope");
  holder->setMinimumHeight(290);
  References = BuildRangePanel(holder, "PnlReferences", "      Manual reference", false, {}, 0);
  Charts = BuildRangePanel(holder, "PnlCharts", "      Chart accounts", true, "TTblChartAct", 84);
  Auxiliaries = BuildRangePanel(holder, "PnlAuxiliaries", "      Auxiliary accounts", true, "TTblAuxilAct", 188);
  KeepMirroredPlacement(holder);
  static_cast<QVBoxLayout*>(TpScopePage->layout())->insertWidget(0, holder);
  connect(Charts.None, &QRadioButton::toggled, this, [this](bool on) {
    if (on) NoneChosen(Charts, FFirstChart, FLastChart);
  });
  connect(Auxiliaries.None, &QRadioButton::toggled, this, [this](bool on) {
    if (on) NoneChosen(Auxiliaries, FFirstAuxil, FLastAuxil);
  });
}

void TReportDocumentListing::FormCreate() {
  FScopingTables = {stbGroupAcc, stbAuxCategory, stbZones};
  TpRBreportForm::FormCreate();
  BuildScopePanels();
  PcMain->setTabVisible(1, true);
  TpCompany* company = KELMsystem() ? KELMsystem()->CurrentCompany() : nullptr;
  FHasStock = company && company->HasOption(HasStock);
  FHasInvoicing = company && company->HasOption(HasInvoicing);
  settingVat_ = true;
  const bool both = ChkSubjectToVAT->isChecked() && ChkNotSubjectToVAT->isChecked();
  ChkSubjectToVAT->setChecked(!both);
  settingVat_ = false;
}

void TReportDocumentListing::showEvent(QShowEvent* event) {
  TpRBreportForm::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

TpCustomTable* TReportDocumentListing::Table(std::unique_ptr<TpCustomTable>& table, std::string_view tableClass,
                                             bool needsInvoicing) {
  if (!table && (!needsInvoicing || FHasInvoicing) && KELMsystem() && KELMsystem()->HasTables())
    table = CreateRegisteredTable(tableClass, KELMsystem()->Tables());
  return table.get();
}

TpCustomTable* TReportDocumentListing::GetTblStkDoc() { return Table(FTblStkDoc, "TTblStkDoc", true); }
TpCustomTable* TReportDocumentListing::GetTblStkLin() { return Table(FTblStkLin, "TTblStkLin", true); }
TpCustomTable* TReportDocumentListing::GetTblDbCrDoc() { return Table(FTblDbCrDoc, "TTblDebitCreditNoteDoc", false); }
TpCustomTable* TReportDocumentListing::GetTblDbCrLin() { return Table(FTblDbCrLin, "TTblDebitCreditNoteLin", false); }

void TReportDocumentListing::FormShow() {
  // 1. The company's default currency.
  TpCompany* company = KELMsystem() ? KELMsystem()->CurrentCompany() : nullptr;
  if (company && DefaultCurrencySource() && SelCurrency->LookupSource())
    SelCurrency->UserSetString(DefaultCurrencySource()(*company));
  // 2. Both families; the stock family where the company has it.
  ChkStockDocs->setChecked(true);
  ChkNotes->setChecked(true);
  const bool stockShown = FHasStock || (StockFamilyWithInvoicing() && FHasInvoicing);
  for (QWidget* w : std::initializer_list<QWidget*>{ChkStockDocs, ChkNotes, LbInclude}) w->setVisible(stockShown);
  // 3. The period of the notes, widened by the stock documents.
  TpDate first = 0, last = 0;
  bool found = false;
  const db::DbValue noDate = TpKey::Date(0).Stored();
  WidenMinMax(GetTblDbCrDoc(), "INPUTDATE", noDate, DateOf, first, last, found);
  WidenMinMax(GetTblStkDoc(), "INPUTDATE", noDate, DateOf, first, last, found);
  if (!found) first = last = SystemDate();
  // The "from" date kept from an earlier run stays.
  if (!EdDateFrom->HasSavedValue()) EdDateFrom->UserSetDate(first);
  EdDateTo->UserSetDate(last);
  // 4. The first and last codes of each restrictable list.
  const auto codesOf = [](std::string_view tableClass, std::string& firstCode, std::string& lastCode) {
    if (!KELMsystem() || !KELMsystem()->HasTables()) return;
    auto table = CreateRegisteredTable(tableClass, KELMsystem()->Tables());
    FirstLastCodes(table.get(), firstCode, lastCode);
  };
  codesOf("TTblAuxilAct", FFirstAuxil, FLastAuxil);
  codesOf("TTblChartAct", FFirstChart, FLastChart);
  FFirstGroupingAccount = FFirstChart, FLastGroupingAccount = FLastChart;
  codesOf("TTblAuxCategory", FFirstCategory, FLastCategory);
  codesOf("TTblZone", FFirstZone, FLastZone);
  bool refs = false;
  FFirstReference.clear(), FLastReference.clear();
  WidenMinMax(GetTblDbCrDoc(), "YURREF", db::DbValue(std::string()), TextOfValue, FFirstReference, FLastReference, refs);
  WidenMinMax(GetTblStkDoc(), "YURREF", db::DbValue(std::string()), TextOfValue, FFirstReference, FLastReference, refs);
  References.EdFrom->setText(ToQString(FFirstReference));
  References.EdTo->setText(ToQString(FLastReference));
  UpdateScopeControls();
}

void TReportDocumentListing::UpdateScopeControls() {
  SelCurrency->setVisible(RbSpecificCurrency->isChecked());
  const bool refs = References.Selection->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{References.EdFrom, References.EdTo, References.LbFrom, References.LbTo})
    w->setVisible(refs);
  for (RangePanel* p : {&Charts, &Auxiliaries}) {
    const bool selecting = p->Selection->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{p->SelFrom, p->SelTo, p->LbFrom, p->LbTo})
      if (w) w->setVisible(selecting);
  }
}

void TReportDocumentListing::NoneChosen(RangePanel& panel, const std::string& first, const std::string& last) {
  if (panel.SelFrom) panel.SelFrom->UserSetString(first);
  if (panel.SelTo) panel.SelTo->UserSetString(last);
  UpdateScopeControls();
}

void TReportDocumentListing::VatBoxChanged(bool subject) {
  if (settingVat_) return;
  const TVatBoxes boxes =
      VatBoxesAfterChange({ChkSubjectToVAT->isChecked(), ChkNotSubjectToVAT->isChecked()}, subject);
  settingVat_ = true;
  ChkSubjectToVAT->setChecked(boxes.Subject);
  ChkNotSubjectToVAT->setChecked(boxes.NotSubject);
  settingVat_ = false;
}

TDocumentListingScope TReportDocumentListing::Scope() const {
  TDocumentListingScope s;
  s.DateFrom = EdDateFrom->DateAsDate();
  s.DateTo = EdDateTo->DateAsDate();
  s.DateFromText = Date2Short(s.DateFrom);
  s.DateToText = Date2Short(s.DateTo);
  s.SpecificCurrency = RbSpecificCurrency->isChecked();
  s.Currency = SelCurrency->Value();
  s.SubjectToVAT = ChkSubjectToVAT->isChecked();
  s.NotSubjectToVAT = ChkNotSubjectToVAT->isChecked();
  const auto choice = [](const RangePanel& p) {
    if (p.Selection->isChecked()) return TScopeChoice::Select;
    if (p.None && p.None->isChecked()) return TScopeChoice::None;
    return TScopeChoice::All;
  };
  s.References = choice(References);
  s.ReferenceFrom = FromQString(References.EdFrom->text());
  s.ReferenceTo = FromQString(References.EdTo->text());
  s.Charts = choice(Charts);
  s.ChartFrom = Charts.SelFrom ? Charts.SelFrom->Value() : std::string();
  s.ChartTo = Charts.SelTo ? Charts.SelTo->Value() : std::string();
  s.FirstChart = FFirstChart, s.LastChart = FLastChart;
  s.Auxiliaries = choice(Auxiliaries);
  s.AuxilFrom = Auxiliaries.SelFrom ? Auxiliaries.SelFrom->Value() : FFirstAuxil;
  s.AuxilTo = Auxiliaries.SelTo ? Auxiliaries.SelTo->Value() : FLastAuxil;
  s.FirstAuxil = FFirstAuxil, s.LastAuxil = FLastAuxil;
  return s;
}

SqlFragment TReportDocumentListing::FilterStockDoc(bool skipAuxiliary) {
  return reports::FilterStockDoc(Scope(), skipAuxiliary);
}

SqlFragment TReportDocumentListing::FilterDbCrDoc() { return reports::FilterDbCrDoc(Scope()); }

void TReportDocumentListing::RestrictionHeaderToPrint(std::vector<std::string>& lines) {
  std::vector<std::string> scopeLines;
  ScopingControls().Scoping().GetScopeHeaderInfo(scopeLines);
  lines = RestrictionHeaderLines(Scope(), scopeLines, SystemDate());
}

void TReportDocumentListing::MainHeaderBandBeforePrint() {
  std::vector<std::string> lines;
  RestrictionHeaderToPrint(lines);
  MmTitle->text.clear();
  for (const std::string& line : lines) MmTitle->text += (MmTitle->text.empty() ? "" : "\n") + line;
}

void TReportDocumentListing::ButtonGoClick() {
  pRBreport->SetHasTimeStamp(ChkPrintDate->isChecked());
  TpRBreportForm::ButtonGoClick();
}

}  // namespace kelm::reports
