#include "reports/framework/paper_forms_selector.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/kelm_system.h"
#include "app/core/kelm_user_options.h"
#include "foundation/amount.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "reports/framework/band_designer.h"
#include "reports/framework/paper_forms_sample.h"
#include "reports/paper_forms_table.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/db_displays.h"
#include "ui/editors/custom_get_string.h"
#include "ui/editors/spin_editor.h"
#include "ui/grid/db_line_grid.h"
#include "ui/memo_controls.h"
#include "ui/page_control.h"
#include "ui/qt_text.h"
#include "ui/record_window_actions.h"
#include "ui/yes_no.h"

namespace kelm {

using P = TTblPaperForms;

namespace {

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

QRadioButton* Radio(QWidget* parent, const char* name, std::string_view caption) {
  auto* radio = Named(new QRadioButton(parent), name);
  radio->setText(TranslatedCaption(radio, caption));
  return radio;
}

QLabel* Note(QWidget* parent, const char* name, std::string_view text) {
  auto* label = Named(new QLabel(parent), name);
  label->setText(TranslatedCaption(label, text));
  label->setWordWrap(true);
  return label;
}

// Every writer of the table goes through a bound control or this: the record
// is put into edit first.
void WriteBoolean(TTblPaperForms& table, int field, bool value) {
  if (table.State() == TableState::Browse) table.Edit();
  table.FldWrBoolean(field, value);
}

}  // namespace

TSelectorPaperForms::TSelectorPaperForms(QWidget* parent) : TpFormChild(parent) {
  setObjectName("SelectorPaperForms");
  setWindowTitle(TranslatedCaption(this, "Paper-Forms Layouts"));
  table_ = TpCustomTable::Create<TTblPaperForms>(KELMsystem()->Tables());
  table_->SetOrderPrimary();
  table_->First();
  source_ = new TpDataSource(table_.get(), this);
  BuildControls();
  connect(source_, &TpDataSource::RecordChanged, this, [this](int fieldNo) {
    if (fieldNo < 0) RecordMoved();
    DataChanged();
  });
  connect(source_, &TpDataSource::StateChanged, this, [this] { UpdateButtons(); });
  built_ = true;
  RecordMoved();
  DataChanged();
}

TSelectorPaperForms::~TSelectorPaperForms() {
  // A layout left half-changed is not posted behind the operator's back.
  if (table_ && table_->State() != TableState::Browse) table_->Cancel();
  // The controls read the table until they go: they go first.
  built_ = false;
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  delete source_;
}

void TSelectorPaperForms::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  code_ = Named(new TDBGetString(this), "Code");
  code_->SetDataSource(source_);
  code_->SetDataField("CODE");
  name_ = Named(new TDBGetString(this), "Description");
  name_->SetDataSource(source_);
  name_->SetDataField("NAME");
  top->addWidget(code_, 1);
  top->addWidget(name_, 3);
  layout->addLayout(top);

  pages_ = Named(new TpPageControl(this), "Pages");
  auto* listPage = Named(new TpTabPage(pages_, "layouts"), "ListPage");
  auto* listLayout = new QVBoxLayout(listPage);
  grid_ = Named(new TDBLineGrid(listPage), "Layouts");
  grid_->SetDataSource(source_);
  grid_->AddDBColumn("CODE", "CODE", "code", 80);
  grid_->AddDBColumn("NAME", "NAME", "description", 260);
  listLayout->addWidget(grid_);
  listLayout->addWidget(Note(listPage, "WidthNote",
                             "paper width must always be 21 cm, same as width of A4 size paper length is obtained "
                             "from settings in Windows printer driver"));
  auto* propertiesPage = Named(new TpTabPage(pages_, "Properties"), "PropertiesPage");
  auto* propertiesLayout = new QVBoxLayout(propertiesPage);
  propertiesLayout->addWidget(BuildPropertiesPage());
  advancedPage_ = Named(new TpTabPage(pages_, "Advanced printing"), "AdvancedPage");
  auto* advancedLayout = new QVBoxLayout(advancedPage_);
  advancedLayout->addWidget(BuildAdvancedPage());
  pages_->OnChange = [this](TpPageControl*) { RefreshSample(); };
  layout->addWidget(pages_, 1);

  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const char* name, std::string_view caption, std::function<void()> act) {
    auto* b = Named(new QPushButton(this), name);
    b->setText(TranslatedCaption(b, caption));
    connect(b, &QPushButton::clicked, this, std::move(act));
    buttons->addWidget(b);
    return b;
  };
  newButton_ = button("New", "new", [this] { NewLayout(); });
  duplicateButton_ = button("Duplicate", "duplicate", [this] { DuplicateLayout(); });
  deleteButton_ = button("Delete", "delete", [this] { DeleteLayout(); });
  buttons->addStretch(1);
  applyButton_ = button("Apply", "Apply", [this] { ApplyChanges(); });
  cancelButton_ = button("Cancel", "Cancel", [this] { CancelChanges(); });
  layout->addLayout(buttons);
}

QWidget* TSelectorPaperForms::BuildPropertiesPage() {
  auto* page = new QWidget;
  auto* columns = new QHBoxLayout(page);
  sample_ = new TPaperFormSample(page);
  columns->addWidget(sample_, 0, Qt::AlignTop);
  auto* groups = new QVBoxLayout;
  columns->addLayout(groups, 1);

  // Report header.
  auto* header = Named(new QGroupBox(TranslatedCaption(page, "Report Header"), page), "HeaderGroup");
  auto* headerLayout = new QVBoxLayout(header);
  headerCompany_ = Radio(header, "HeaderCompany", "print company name");
  headerDesigned_ = Radio(header, "HeaderDesigned", "print customized header");
  headerNone_ = Radio(header, "HeaderNone", "don't print any");
  auto* headerChoice = new QButtonGroup(header);
  for (QRadioButton* r : {headerCompany_, headerDesigned_, headerNone_}) {
    headerChoice->addButton(r);
    headerLayout->addWidget(r);
    connect(r, &QRadioButton::clicked, this, [this] { WriteHeaderChoice(); });
  }
  headerDesign_ = Named(new QPushButton(header), "HeaderDesign");
  headerDesign_->setText(TranslatedCaption(headerDesign_, "header design"));
  headerLayout->addWidget(headerDesign_);
  connect(headerDesign_, &QPushButton::clicked, this, [this] { DesignHeader(); });
  headerRecurrence_ = Named(new QWidget(header), "HeaderRecurrence");
  auto* headerRecLayout = new QHBoxLayout(headerRecurrence_);
  headerRecLayout->addWidget(Note(headerRecurrence_, "HeaderRecurrenceLabel", "Recurrence:"));
  headerEachPage_ = Radio(headerRecurrence_, "HeaderEachPage", "begining of each page");
  headerFirstPage_ = Radio(headerRecurrence_, "HeaderFirstPage", "first page only");
  auto* headerRec = new QButtonGroup(headerRecurrence_);
  for (QRadioButton* r : {headerEachPage_, headerFirstPage_}) {
    headerRec->addButton(r);
    headerRecLayout->addWidget(r);
    connect(r, &QRadioButton::clicked, this, [this] {
      WriteBoolean(*table_, P::HEADERONFIRSTPAGE, headerFirstPage_->isChecked());
      source_->NotifyStateChange();
    });
  }
  headerLayout->addWidget(headerRecurrence_);
  groups->addWidget(header);

  // Properties.
  auto* properties = Named(new QGroupBox(TranslatedCaption(page, "Properties"), page), "PropertiesGroup");
  auto* form = new QFormLayout(properties);
  const auto spin = [this, properties, form](const char* name, const char* field, std::string_view caption,
                                              int decimals) {
    auto* s = Named(new TDBGetSpin(properties), name);
    s->SetDecimals(decimals);
    s->SetDataSource(source_);
    s->SetDataField(field);
    form->addRow(TranslatedCaption(s, caption), s);
    return s;
  };
  topMargin_ = spin("TopMargin", "TOPMARGIN", "mm skip top-margin", 1);
  bottomMargin_ = spin("BottomMargin", "BOTMARGIN", "mm skip bottom-margin", 1);
  copies_ = spin("Copies", "PRTCOPIES", "copies", 0);
  const auto check = [this](QWidget* parent, const char* name, const char* field, const char* caption) {
    auto* c = Named(new TpDBCheckBox(parent, QString::fromUtf8(caption)), name);
    c->SetDataSource(source_);
    c->SetDataField(field);
    connect(c, &QCheckBox::toggled, this, [this] { DataChanged(); });
    return c;
  };
  auto* collateRow = new QHBoxLayout;
  collate_ = check(properties, "Collate", "PRTCOPIESCOLLATE", "Collate");
  collatePicture_ = Named(new QLabel(properties), "CollatePicture");
  collateRow->addWidget(collate_);
  collateRow->addWidget(collatePicture_);
  collateRow->addStretch(1);
  form->addRow(collateRow);
  collateWarning_ = Note(properties, "CollateWarning", "de-selected collation option might degrade the performance");
  form->addRow(collateWarning_);
  markCopies_ = check(properties, "MarkCopies", "MARKCOPIES", "mark copies");
  form->addRow(markCopies_);
  form->addRow(check(properties, "GrayShading", "USEGRAYSHADING", "use gray shading"));
  stockOptions_ = Named(new QWidget(properties), "StockOptions");
  auto* stockLayout = new QVBoxLayout(stockOptions_);
  stockLayout->setContentsMargins(0, 0, 0, 0);
  shrink_ = check(stockOptions_, "ShrinkVertically", "VERTSHORT", "shrink printing vertically");
  stockLayout->addWidget(shrink_);
  stockLayout->addWidget(check(stockOptions_, "VerticalLines", "PRTVERTLINES", "print vertical lines"));
  stockLayout->addWidget(
      check(stockOptions_, "LargeFonts", "USELARGEFONTFORDESC", "use large fonts for auxiliary and items description"));
  form->addRow(stockOptions_);
  groups->addWidget(properties);
  for (TDBGetSpin* s : {topMargin_, bottomMargin_, copies_})
    s->OnChangedData = [this](TCustomGetNumber*, const TChangeContext&, TAmount, TAmount) { DataChanged(); };

  // Report footer.
  auto* footer = Named(new QGroupBox(TranslatedCaption(page, "Report Footer"), page), "FooterGroup");
  auto* footerLayout = new QVBoxLayout(footer);
  footerSimple_ = Radio(footer, "FooterSimple", "print simple footer");
  footerText_ = Named(new TpDBMemo(footer), "FooterText");
  footerText_->SetDataSource(source_);
  footerText_->SetDataField("FOOTERTEXT");
  footerText_->setMaximumHeight(60);
  connect(footerText_, &QPlainTextEdit::textChanged, this, [this] { RefreshSample(); });
  footerDesigned_ = Radio(footer, "FooterDesigned", "print customized footer");
  auto* footerChoice = new QButtonGroup(footer);
  for (QRadioButton* r : {footerSimple_, footerDesigned_}) {
    footerChoice->addButton(r);
    connect(r, &QRadioButton::clicked, this, [this] { WriteFooterChoice(); });
  }
  footerDesign_ = Named(new QPushButton(footer), "FooterDesign");
  footerDesign_->setText(TranslatedCaption(footerDesign_, "footer design"));
  connect(footerDesign_, &QPushButton::clicked, this, [this] { DesignFooter(); });
  footerRecurrence_ = Named(new QWidget(footer), "FooterRecurrence");
  auto* footerRecLayout = new QHBoxLayout(footerRecurrence_);
  footerRecLayout->addWidget(Note(footerRecurrence_, "FooterRecurrenceLabel", "Recurrence:"));
  footerEachPage_ = Radio(footerRecurrence_, "FooterEachPage", "end of each page");
  footerLastPage_ = Radio(footerRecurrence_, "FooterLastPage", "last page only");
  auto* footerRec = new QButtonGroup(footerRecurrence_);
  for (QRadioButton* r : {footerEachPage_, footerLastPage_}) {
    footerRec->addButton(r);
    footerRecLayout->addWidget(r);
    connect(r, &QRadioButton::clicked, this, [this] {
      WriteBoolean(*table_, P::FOOTERONLASTPAGE, footerLastPage_->isChecked());
      source_->NotifyStateChange();
    });
  }
  footerLayout->addWidget(footerSimple_);
  footerLayout->addWidget(footerText_);
  footerLayout->addWidget(footerDesigned_);
  footerLayout->addWidget(footerDesign_);
  footerLayout->addWidget(footerRecurrence_);
  groups->addWidget(footer);

  // Watermark.
  auto* watermark = Named(new QGroupBox(TranslatedCaption(page, "Watermark"), page), "WatermarkGroup");
  auto* watermarkLayout = new QFormLayout(watermark);
  auto* watermarkRow = new QHBoxLayout;
  watermark_ = Named(new TDBGetString(watermark), "WatermarkMessage");
  watermark_->SetDataSource(source_);
  watermark_->SetDataField("WATERMARKMSG");
  watermarkNone_ = Named(new QLineEdit(watermark), "WatermarkNone");
  watermarkNone_->setText(TranslatedCaption(watermarkNone_, "(none)"));
  watermarkNone_->setEnabled(false);
  watermarkRow->addWidget(watermark_);
  watermarkRow->addWidget(watermarkNone_);
  watermarkLayout->addRow(TranslatedCaption(watermark, "watermark message"), watermarkRow);
  watermarkLayout->addRow(
      Note(watermark, "WatermarkNote", "watermark might get overridden by KELM system watermarks when necessary"));
  groups->addWidget(watermark);
  groups->addStretch(1);
  return page;
}

QWidget* TSelectorPaperForms::BuildAdvancedPage() {
  auto* page = new QWidget;
  auto* layout = new QFormLayout(page);
  struct Row {
    const char* name;
    const char* checkField;
    const char* textField;
    const char* caption;
  };
  const Row rows[] = {
      {"InvoiceDenomination", "CUSTOMINVHEADER", "CUSTOMINVHEADERTEXT",
       "specify a denomination for invoice header printout"},
      {"QuotationDenomination", "CUSTOMQUOTHEADER", "CUSTOMQUOTHEADERTEXT",
       "specify a denomination for quotation header printout"},
      {"SupplierOrderDenomination", "CUSTOMSUPORDHEADER", "CUSTOMSUPORDHEADERTEXT",
       "specify a denomination for supplier order header printout"},
      {"ClientOrderDenomination", "CUSTOMCLIORDHEADER", "CUSTOMCLIORDHEADERTEXT",
       "specify a denomination for client order header printout"},
      {"ClientReturnDenomination", "CUSTOMCLIRTNHEADER", "CUSTOMCLIRTNHEADERTEXT",
       "specify a denomination for return from client header printout"},
  };
  for (int i = 0; i < 5; ++i) {
    Denomination& d = denominations_[i];
    d.check = Named(new TpDBCheckBox(page, QString::fromUtf8(rows[i].caption)), rows[i].name);
    d.check->SetDataSource(source_);
    d.check->SetDataField(rows[i].checkField);
    d.text = new TDBGetString(page);
    d.text->setObjectName(QString::fromUtf8(rows[i].name) + "Text");
    d.text->SetDataSource(source_);
    d.text->SetDataField(rows[i].textField);
    connect(d.check, &QCheckBox::toggled, this, [this] { DataChanged(); });
    layout->addRow(d.check, d.text);
  }
  return page;
}

void TSelectorPaperForms::showEvent(QShowEvent* event) {
  TpFormChild::showEvent(event);
  TpCompany* company = KELMsystem()->CurrentCompany();
  const bool denominations = company && company->Settings().GetDenominationPerPaperForm();
  advancedPage_->SetVisible(denominations);
  setMinimumHeight(665);
  if (height() < 665) Frame()->resize(Frame()->width(), std::max(Frame()->height(), 665));
  DataChanged();
}

void TSelectorPaperForms::RecordMoved() {
  if (!built_) return;
  moving_ = true;
  TpCompany* company = KELMsystem()->CurrentCompany();
  stockOptions_->setVisible(company && company->Options().Has(HasInvoicing));
  const bool company_name = table_->FldRdBoolean(P::PRTHEADER);
  const bool designed = table_->FldRdBoolean(P::ADVANCEDHEADERDESIGN);
  (designed ? headerDesigned_ : company_name ? headerCompany_ : headerNone_)->setChecked(true);
  (table_->FldRdBoolean(P::HEADERONFIRSTPAGE) ? headerFirstPage_ : headerEachPage_)->setChecked(true);
  moving_ = false;
}

void TSelectorPaperForms::DataChanged() {
  if (moving_ || !built_) return;
  // An editor put the layout into edit: every bound control learns it, so
  // that the next one changes the same record.
  if (table_->State() != shownState_) {
    shownState_ = table_->State();
    source_->NotifyStateChange();
  }
  moving_ = true;
  const bool designedHeader = headerDesigned_->isChecked();
  headerRecurrence_->setVisible(designedHeader);
  const bool designedFooter = table_->FldRdBoolean(P::ADVANCEDDESIGN);
  (designedFooter ? footerDesigned_ : footerSimple_)->setChecked(true);
  (table_->FldRdBoolean(P::FOOTERONLASTPAGE) ? footerLastPage_ : footerEachPage_)->setChecked(true);
  for (Denomination& d : denominations_) d.text->setVisible(d.check->isChecked());
  moving_ = false;
  CopiesChanged();
  UpdateButtons();
  RefreshSample();
}

void TSelectorPaperForms::CopiesChanged() {
  const int64_t copies = copies_->hasFocus() ? copies_->AsAmount().raw() / 10000 : table_->FldRdInteger(P::PRTCOPIES);
  const bool several = copies > 1;
  collate_->setVisible(several);
  markCopies_->setVisible(several);
  collateWarning_->setVisible(several && !collate_->isChecked());
  const bool marked = several && markCopies_->isChecked();
  watermark_->setVisible(!marked);
  watermarkNone_->setVisible(marked);
  collatePicture_->setVisible(several);
  collatePicture_->setText(several ? (collate_->isChecked() ? QStringLiteral("\u2714") : QStringLiteral("\u2716"))
                                   : QString());
}

void TSelectorPaperForms::UpdateButtons() {
  if (!built_) return;
  const TableState state = table_->State();
  const bool inserting = state == TableState::Insert;
  const bool browsing = state == TableState::Browse;
  footerDesign_->setEnabled(table_->FldRdBoolean(P::ADVANCEDDESIGN) && !inserting);
  headerDesign_->setEnabled(table_->FldRdBoolean(P::ADVANCEDHEADERDESIGN) && !inserting);
  footerText_->setVisible(!table_->FldRdBoolean(P::ADVANCEDDESIGN));
  footerRecurrence_->setVisible(footerDesigned_->isChecked());
  duplicateButton_->setEnabled(browsing);
  newButton_->setEnabled(browsing);
  deleteButton_->setEnabled(browsing);
  applyButton_->setEnabled(!browsing);
  cancelButton_->setEnabled(!browsing);
  code_->SetReadOnly(!inserting);
}

void TSelectorPaperForms::RefreshSample() {
  if (!built_) return;
  TPaperFormSample::Bands bands;
  bands.topMargin = SampleMarginBandHeight(static_cast<int>(table_->FldRdAmount(P::TOPMARGIN).raw() / 10000));
  bands.bottomMargin = SampleMarginBandHeight(static_cast<int>(table_->FldRdAmount(P::BOTMARGIN).raw() / 10000));
  bands.headerVisible = !headerNone_->isChecked();
  bands.headerColor = headerDesigned_->isChecked() ? TPaperFormSample::DesignedColor()
                                                   : TPaperFormSample::CompanyNameColor();
  const bool designedFooter = table_->FldRdBoolean(P::ADVANCEDDESIGN);
  bands.footerVisible = designedFooter || !footerText_->toPlainText().trimmed().isEmpty();
  bands.footerColor = designedFooter ? TPaperFormSample::DesignedColor() : TPaperFormSample::CompanyNameColor();
  bands.shrinkVertically = table_->FldRdBoolean(P::VERTSHORT);
  sample_->SetBands(bands);
}

void TSelectorPaperForms::WriteHeaderChoice() {
  if (moving_) return;
  WriteBoolean(*table_, P::PRTHEADER, headerCompany_->isChecked());
  WriteBoolean(*table_, P::ADVANCEDHEADERDESIGN, headerDesigned_->isChecked());
  source_->NotifyStateChange();
  DataChanged();
}

void TSelectorPaperForms::WriteFooterChoice() {
  if (moving_) return;
  WriteBoolean(*table_, P::ADVANCEDDESIGN, footerDesigned_->isChecked());
  source_->NotifyStateChange();
  DataChanged();
}

void TSelectorPaperForms::TellRecord() {
  source_->NotifyRecordChange();
  source_->NotifyStateChange();
}

void TSelectorPaperForms::NewLayout() {
  table_->Insert();
  TellRecord();
  code_->setFocus();
}

void TSelectorPaperForms::DuplicateLayout() {
  if (table_->State() != TableState::Browse) return;
  const std::string source = table_->FldRdString(P::CODE);
  table_->Insert();
  table_->DuplicatePaperForm(source, table_->FldRdString(P::CODE));
  TellRecord();
  code_->setFocus();
}

bool TSelectorPaperForms::ApplyChanges() {
  const TWindowPost outcome = PostWindowRecord(*this, *table_);
  if (outcome == TWindowPost::Refused) return false;
  if (outcome == TWindowPost::Posted) TellRecord();
  return true;
}

void TSelectorPaperForms::CancelChanges() {
  table_->Cancel();
  TellRecord();
}

void TSelectorPaperForms::DesignHeader() { OpenDesigner(true); }

void TSelectorPaperForms::DesignFooter() { OpenDesigner(false); }

void TSelectorPaperForms::OpenDesigner(bool header) {
  using reports::TBandDesigner;
  // Buttons are disabled while a layout is inserted; a call from elsewhere is refused the same way.
  if (table_->State() == TableState::Insert) return;
  bool& settled = header ? FHeaderDesignSettled : FFooterDesignSettled;
  settled = false;
  {
    TBandDesigner designer(*table_, header ? TBandDesigner::Part::Header : TBandDesigner::Part::Footer, settled,
                           this);
    designer.exec();
  }
  // A saved design left the layout in edit: Apply posts it, Cancel drops it.
  source_->NotifyStateChange();
  DataChanged();
}

void TSelectorPaperForms::DeleteLayout() {
  if (DeleteWindowRecord(*table_)) TellRecord();
}

}  // namespace kelm
