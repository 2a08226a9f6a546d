#include "accounting/forms/branch_dept_frame.h"

#include <QComboBox>
#include <cctype>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounting/branch_table.h"
#include "accounting/masters/branch_dept_table.h"
#include "accounting/masters/stock_department_neighbours.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/kelm_user_options.h"
#include "data/engine/connection.h"
#include "data/table_system.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/editors/custom_get_string.h"
#include "ui/qt_text.h"
#include "ui/record_window_actions.h"

namespace kelm {

namespace {

using BD = TTblBranchDept;

// Which lines a page shows: always, by the department's inventory method,
// with salesmen or with VAT. The middle group of the page check is the
// perpetual lines of a perpetual department and the periodical ones of a
// periodical department.
enum class Shown { Always, Perpetual, Periodical, Salesmen, Vat, PerpetualSalesmen };

struct PickerLayout {
  int page;
  int field;
  const char* caption;
  Shown shown;
};

// In each page's check order.
constexpr PickerLayout kPickers[] = {
    {0, BD::SALES_ACT, "invoices issued amount:", Shown::Always},
    {0, BD::SALEDISCT_ACT, "discounts on sales:", Shown::Always},
    {0, BD::COMMISSION_ACT, "salesman commission:", Shown::Salesmen},
    {0, BD::SERVICECOST_ACT, "services sales cost:", Shown::Always},
    {0, BD::COSTSAL_ACT, "cost of goods sold:", Shown::Perpetual},
    {0, BD::SALESGIVENFREE_ACT, "costs of goods given free:", Shown::Perpetual},
    {2, BD::RETCLIENT_ACT, "invoices returned amount:", Shown::Always},
    {2, BD::RETURNDISCT_ACT, "discounts on returns:", Shown::Always},
    {2, BD::COMMISSION_ACT, "salesman commission:", Shown::Salesmen},
    {2, BD::RETCLICOSTSAL_ACT, "cost of goods returned:", Shown::Perpetual},
    {2, BD::SALESGIVENFREE_ACT, "costs of goods given free:", Shown::Perpetual},
    {4, BD::PURCHASEDB_ACT, "purchase amounts, DB:", Shown::Always},
    {4, BD::DISCOUNTONPCHCR_ACT, "discount on purchase, CR:", Shown::Always},
    {4, BD::DISCOUNTONPCHDB_ACT, "discount on purchase, DB:", Shown::Always},
    {4, BD::PURCHASECR_ACT, "cost of goods purchased", Shown::Perpetual},
    {6, BD::RET2SUPPLIER_ACT, "purchase amounts, CR:", Shown::Always},
    {6, BD::RET2SUPPLPROFIT_ACT, "profit return to supplier:", Shown::Always},
    {6, BD::RET2SUPPLLOSS_ACT, "loss return to supplier:", Shown::Always},
    {6, BD::PURCHASECR_ACT, "cost of goods purchased", Shown::Perpetual},
    {9, BD::PRODSERVICEDB, "service cost:", Shown::Periodical},
};

// One line of a sample voucher: the account shown (a field, or a word in
// its place), the label edited (a field, or none), the example amount.
struct SampleLayout {
  int page;
  int account;  // -1: the word instead
  const char* word;
  int label;  // -1: no editor
  const char* amount;
  bool debit;
  Shown shown;
};

constexpr SampleLayout kSamples[] = {
    {1, -1, "(auxiliary)", -1, "120", true, Shown::Always},
    {1, BD::SALES_ACT, "", BD::SALES_LBL, "115", false, Shown::Always},
    {1, BD::SALEDISCT_ACT, "", BD::SALEDISCT_LBL, "15", true, Shown::Always},
    {1, BD::COMMISSION_ACT, "", BD::COMMISSION_LBL, "3", true, Shown::Salesmen},
    {1, -1, "(salesman)", -1, "3", false, Shown::Salesmen},
    {1, BD::SERVICECOST_ACT, "", BD::SERVICECOST_LBL4SALES, "10", true, Shown::Always},
    {1, -1, "(VAT OUT)", -1, "20", false, Shown::Vat},
    {1, BD::COSTSAL_ACT, "", BD::COSTSALE_LBL4SALES, "60", true, Shown::Perpetual},
    {1, BD::SALESGIVENFREE_ACT, "", BD::SALESGIVENFREE_LBL, "5", true, Shown::Perpetual},
    {3, -1, "(auxiliary)", -1, "120", false, Shown::Always},
    {3, BD::RETCLIENT_ACT, "", BD::RETCLIENT_LBL, "115", true, Shown::Always},
    {3, BD::RETURNDISCT_ACT, "", BD::RETURNDISCT_LBL, "15", false, Shown::Always},
    {3, BD::COMMISSION_ACT, "", BD::COMMISSION_LBL, "3", false, Shown::Salesmen},
    {3, -1, "(salesman)", -1, "3", true, Shown::Salesmen},
    {3, -1, "(VAT OUT)", -1, "20", true, Shown::Vat},
    {3, BD::SALESGIVENFREE_ACT, "", BD::SALESGIVENFREE_LBL, "5", false, Shown::Perpetual},
    {3, BD::RETCLICOSTSAL_ACT, "", BD::RETCLICOSTSALE_LBL4SALES, "60", false, Shown::Perpetual},
    {5, -1, "(auxiliary)", -1, "100", false, Shown::Always},
    {5, BD::PURCHASEDB_ACT, "", BD::PURCHASEDB_LBL, "100", true, Shown::Always},
    {5, -1, "(expenses)", -1, "15", true, Shown::Always},
    {5, -1, "(expenses)", -1, "15", false, Shown::Always},
    {5, -1, "(VAT IN CR)", -1, "10", false, Shown::Vat},
    {5, -1, "(VAT IN)", -1, "10", true, Shown::Vat},
    {5, BD::DISCOUNTONPCHDB_ACT, "", BD::DISCOUNTONPCHDB_LBL4PCH, "13", true, Shown::Always},
    {5, BD::DISCOUNTONPCHCR_ACT, "", BD::DISCOUNTONPCHCR_LBL4PCH, "13", false, Shown::Always},
    {5, BD::PURCHASECR_ACT, "", BD::PURCHASECR_LBL, "100", false, Shown::Perpetual},
    {5, BD::PURCHASECR_ACT, "", BD::PURCHASECR_LBL, "15", false, Shown::Perpetual},
    {7, -1, "(auxiliary)", -1, "110", true, Shown::Always},
    {7, BD::RET2SUPPLIER_ACT, "", BD::RET2SUPPLIER_LBL, "100", false, Shown::Always},
    {7, -1, "(VAT IN)", -1, "10", false, Shown::Vat},
    {7, BD::RET2SUPPLPROFIT_ACT, "", BD::RET2SUPPLPROFIT_LBL, "profit", false, Shown::Always},
    {7, BD::RET2SUPPLLOSS_ACT, "", BD::RET2SUPPLLOSS_LBL, "loss", true, Shown::Always},
    {7, BD::PURCHASECR_ACT, "", BD::PURCHASECR_LBL, "100", true, Shown::Perpetual},
    {8, -1, "(auxiliary)", -1, "70", false, Shown::Always},
    {8, -1, "(auxiliary)", -1, "50", true, Shown::Always},
    {10, BD::PURCHASECR_ACT, "", BD::ITEMCONSUMEDVAR_LBL, "70", true, Shown::Perpetual},
    {10, BD::PURCHASECR_ACT, "", BD::ITEMGENERATEDVAR_LBL, "70", false, Shown::Perpetual},
    {10, BD::PRODSERVICEDB, "", -1, "70", true, Shown::Periodical},
};

const char* const kFieldNames[] = {"BRANCHCODE", "DEPARTMENT", "SALES_ACT", "SALES_ISAUX", "SALES_LBL", "SALEDISCT_ACT",
                                   "SALEDISCT_ISAUX", "SALEDISCT_LBL", "COMMISSION_ACT", "COMMISSION_ISAUX",
                                   "COMMISSION_LBL", "RETCLIENT_ACT", "RETCLIENT_ISAUX", "RETCLIENT_LBL",
                                   "RETURNDISCT_ACT", "RETURNDISCT_ISAUX", "RETURNDISCT_LBL", "PURCHASEDB_ACT",
                                   "PURCHASEDB_ISAUX", "PURCHASEDB_LBL", "DISCOUNTONPCHDB_ACT",
                                   "DISCOUNTONPCHDB_ISAUX", "DISCOUNTONPCHCR_ACT", "DISCOUNTONPCHCR_ISAUX",
                                   "DISCOUNTONPCHDB_LBL4PCH", "DISCOUNTONPCHCR_LBL4PCH", "RET2SUPPLIER_ACT",
                                   "RET2SUPPLIER_ISAUX", "RET2SUPPLIER_LBL", "SERVICECOST_ACT", "SERVICECOST_ISAUX",
                                   "SERVICECOST_LBL4SALES", "COSTSAL_ACT", "COSTSAL_ISAUX", "COSTSALE_LBL4SALES",
                                   "SALESGIVENFREE_ACT", "SALESGIVENFREE_ISAUX", "SALESGIVENFREE_LBL",
                                   "PURCHASECR_ACT", "PURCHASECR_ISAUX", "PURCHASECR_LBL", "RET2SUPPLPROFIT_ACT",
                                   "RET2SUPPLPROFIT_ISAUX", "RET2SUPPLLOSS_ACT", "RET2SUPPLLOSS_ISAUX",
                                   "RET2SUPPLPROFIT_LBL", "RET2SUPPLLOSS_LBL", "RETCLICOSTSAL_ACT",
                                   "RETCLICOSTSAL_ISAUX", "RETCLICOSTSALE_LBL4SALES", "ITEMCONSUMEDVAR_LBL",
                                   "ITEMGENERATEDVAR_LBL", "PRODSERVICEDB", "PRODSERVICEDB_ISAUX"};
static_assert(std::size(kFieldNames) == BD::kFieldCount);

// The name of a page's control: the field and the page ("SALES_ACT_0").
std::string ControlName(int field, int page) { return std::string(kFieldNames[field]) + "_" + std::to_string(page); }

bool MiddleGroup(Shown shown) { return shown == Shown::Perpetual || shown == Shown::Periodical; }

}  // namespace

struct TFrameInterfaceBranchDept::Picker {
  int page = 0;
  int field = 0;
  QToolButton* button = nullptr;
  TDBGetString* editor = nullptr;
};

// A required control of a page: its group and whether it is asked at all.
struct TFrameInterfaceBranchDept::Check {
  int page = 0;
  QWidget* control = nullptr;
  bool account = true;
  Shown shown = Shown::Always;
  int field = 0;
};

TFrameInterfaceBranchDept::TFrameInterfaceBranchDept(QWidget* parent) : QWidget(parent) {
  setObjectName("FrameInterfaceBranchDept");
  TKELMsystem& system = *KELMsystem();
  TpCompany* company = system.CurrentCompany();
  table_ = TpCustomTable::CreateCompany<TTblBranchDept>(system.Tables(), *company);
  source_ = new TpDataSource(table_.get(), this);
  hasStock_ = table_->CompanyHasOption(HasStock);
  hasProduction_ = hasStock_ && table_->CompanyHasOption(HasProduction);
  hasSalesmen_ = company->HasSalesmen();
  subjectToVat_ = company->GetSubjectToVAT();
  multiBranch_ = company->IsMultiBranch();

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* branchLabel = new QLabel(this);
  branchLabel->setObjectName("GetBranchLabel");
  branchLabel->setText(TranslatedCaption(branchLabel, "Branch:"));
  getBranch_ = new QComboBox(this);
  getBranch_->setObjectName("GetBranch");
  auto branches = TpCustomTable::CreateCompany<TTblBranch>(system.Tables(), *company);
  branches->SetOrderPrimary();
  for (branches->First(); branches->HasRecord() && !branches->Eof(); branches->Next())
    getBranch_->addItem(ToQString(branches->FldRdString(TTblBranch::CODE)));
  getBranch_->setCurrentText(ToQString(company->CurrentBranchCode()));
  connect(getBranch_, &QComboBox::currentTextChanged, this, [this](const QString& branch) {
    if (built_ && !Editing()) PrepareBranchDeptInterface(FromQString(branch), department_);
  });
  top->addWidget(branchLabel);
  top->addWidget(getBranch_);
  hilightLabel_ = new QLabel(this);
  hilightLabel_->setObjectName("HilightLabel");
  hilightLabel_->setText(TranslatedCaption(hilightLabel_, "Highlighted data is branch-related.  May vary in other branches"));
  hilightLabel_->setStyleSheet("QLabel { background: rgb(255, 255, 196); }");
  top->addWidget(hilightLabel_, 1);
  layout->addLayout(top);

  auto* middle = new QHBoxLayout;
  tree_ = new QTreeWidget(this);
  tree_->setObjectName("InterfaceTreeView");
  tree_->setHeaderHidden(true);
  pages_ = new QStackedWidget(this);
  pages_->setObjectName("FlatPageControl");
  middle->addWidget(tree_, 1);
  middle->addWidget(pages_, 3);
  layout->addLayout(middle, 1);

  auto* bottom = new QHBoxLayout;
  sameLabel_ = new QLabel(this);
  sameLabel_->setObjectName("SameLabel");
  sameLabel_->setText(TranslatedCaption(sameLabel_, "labels are the same for all departments"));
  prev_ = new QPushButton(this);
  prev_->setObjectName("InterfacePrevPageBtn");
  prev_->setText(TranslatedCaption(prev_, "<<<<< previous page "));
  next_ = new QPushButton(this);
  next_->setObjectName("InterfaceNextPageBtn");
  next_->setText(TranslatedCaption(next_, "next page >>>>>"));
  connect(prev_, &QPushButton::clicked, this, [this] { InterfacePrevPageBtnClick(); });
  connect(next_, &QPushButton::clicked, this, [this] { InterfaceNextPageBtnClick(); });
  pageMessage_ = new QLabel(this);
  pageMessage_->setObjectName("PageMessage");
  pageMessage_->setStyleSheet("QLabel { color: rgb(192, 0, 0); }");
  bottom->addWidget(sameLabel_, 1);
  bottom->addWidget(pageMessage_, 1);
  bottom->addWidget(prev_);
  bottom->addWidget(next_);
  layout->addLayout(bottom);

  BuildTree();
  BuildPages();
  connect(source_, &TpDataSource::RecordChanged, this, [this](int) {
    if (!built_) return;
    RefreshDisplays();
    UpDateNexPrevButton();
  });
  connect(source_, &TpDataSource::StateChanged, this, [this] { UpDateNexPrevButton(); });
  built_ = true;
  ActivatePage(0);
  UpdateIsAuxilSpeedButton();
  UpdateDeptInterfaceVisibility();
}

TFrameInterfaceBranchDept::~TFrameInterfaceBranchDept() {
  built_ = false;
  if (table_ && table_->State() != TableState::Browse) table_->Cancel();
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  delete source_;
}

// ==== Construction =============================================================================

void TFrameInterfaceBranchDept::BuildTree() {
  const auto node = [this](const char* caption, std::vector<const char*> children) {
    auto* top = new QTreeWidgetItem(tree_);
    top->setText(0, TranslatedCaption(tree_, caption));
    const int page = GetParentPageIndex(tree_->indexOfTopLevelItem(top));
    nodeOfPage_[page] = top;
    for (std::size_t i = 0; i < children.size(); ++i) {
      auto* child = new QTreeWidgetItem(top);
      child->setText(0, TranslatedCaption(tree_, children[i]));
      nodeOfPage_[page + static_cast<int>(i)] = child;
    }
    top->setExpanded(true);
  };
  node("Sales", {"accounts", "sample voucher"});
  node("Return from client", {"accounts", "sample voucher"});
  if (table_->CompanyHasOption(HasInvoicing) || hasStock_) {
    node("Purchase", {"accounts", "sample voucher"});
    node("Return to supplier", {"accounts", "sample voucher"});
  }
  if (hasStock_) node("Stock in/out", {"sample voucher"});
  if (hasProduction_) node("Production", {"accounts", "sample voucher"});
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { TreeChanged(item); });
}

int TFrameInterfaceBranchDept::GetParentPageIndex(int nodeIndex) {
  static constexpr int kPages[] = {0, 2, 4, 6, 8, 9};
  return nodeIndex >= 0 && nodeIndex < 6 ? kPages[nodeIndex] : 0;
}

void TFrameInterfaceBranchDept::MirrorRepeatedField(TDBGetString* editor, int field) {
  // A field shown on several pages is typed in its first editor; the others
  // show it (two editors writing one field would echo each other's changes).
  if (!editedFields_.insert(field).second) editor->SetReadOnly(true);
}

void TFrameInterfaceBranchDept::BuildPages() {
  std::vector<QGridLayout*> grids;
  for (int page = 0; page < kPageCount; ++page) {
    auto* widget = new QWidget(pages_);
    widget->setObjectName(QString("Page%1").arg(page));
    auto* outer = new QVBoxLayout(widget);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    outer->addStretch(1);
    grids.push_back(grid);
    pages_->addWidget(widget);
  }
  const auto rowWidget = [this](int page, Shown shown) {
    auto* row = new QWidget(pages_->widget(page));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    if (shown != Shown::Always) conditionalRows_.emplace_back(row, static_cast<int>(shown));
    return row;
  };
  const auto highlight = [this](QWidget* control) {
    branchControls_.push_back(control);
    control->setAutoFillBackground(true);
  };

  for (const PickerLayout& layout : kPickers) {
    QWidget* row = rowWidget(layout.page, layout.shown);
    auto* caption = new QLabel(row);
    caption->setObjectName(ToQString(ControlName(layout.field, layout.page) + "Label"));
    caption->setText(TranslatedCaption(caption, layout.caption));
    auto picker = std::make_unique<Picker>();
    picker->page = layout.page;
    picker->field = layout.field;
    picker->button = new QToolButton(row);
    picker->button->setObjectName(ToQString("Switch_" + ControlName(layout.field, layout.page)));
    picker->editor = new TDBGetString(row);
    picker->editor->setObjectName(ToQString(ControlName(layout.field, layout.page)));
    picker->editor->SetDataSource(source_);
    picker->editor->SetDataField(kFieldNames[layout.field]);
    MirrorRepeatedField(picker->editor, layout.field);
    highlight(picker->editor);
    row->layout()->addWidget(caption);
    row->layout()->addWidget(picker->button);
    row->layout()->addWidget(picker->editor);
    auto* grid = grids[static_cast<std::size_t>(layout.page)];
    grid->addWidget(row, grid->rowCount(), 0);
    TDBGetString* editor = picker->editor;
    const int field = layout.field;
    connect(picker->button, &QToolButton::clicked, this, [this, field, editor] { SwitchClicked(field, editor); });
    checks_.push_back(std::make_unique<Check>(Check{layout.page, editor, true, layout.shown, layout.field}));
    // A periodical department is checked on page 10 for the service account of page 9.
    if (layout.page == 9) checks_.push_back(std::make_unique<Check>(Check{10, editor, true, layout.shown, layout.field}));
    pickers_.push_back(std::move(picker));
  }

  for (const SampleLayout& layout : kSamples) {
    QWidget* row = rowWidget(layout.page, layout.shown);
    auto* account = new QLabel(row);
    account->setMinimumWidth(120);
    if (layout.account < 0) {
      account->setText(TranslatedCaption(account, layout.word));
    } else {
      displays_.emplace_back(account, layout.account);
      highlight(account);
    }
    row->layout()->addWidget(account);
    if (layout.label >= 0) {
      auto* label = new TDBGetString(row);
      label->setObjectName(ToQString(ControlName(layout.label, layout.page)));
      label->SetDataSource(source_);
      label->SetDataField(kFieldNames[layout.label]);
      MirrorRepeatedField(label, layout.label);
      highlight(label);
      row->layout()->addWidget(label);
      checks_.push_back(std::make_unique<Check>(Check{layout.page, label, false, layout.shown, layout.label}));
    } else {
      row->layout()->addWidget(new QWidget(row));
    }
    auto* debit = new QLabel(row);
    auto* credit = new QLabel(row);
    debit->setMinimumWidth(50);
    credit->setMinimumWidth(50);
    const bool word = !std::isdigit(static_cast<unsigned char>(layout.amount[0]));
    QLabel* amount = layout.debit ? debit : credit;
    amount->setText(word ? TranslatedCaption(amount, layout.amount) : QString(layout.amount));
    // Without VAT the third party's line shows its amount without the example VAT.
    if (layout.account < 0 && std::string_view(layout.word) == "(auxiliary)" && !subjectToVat_ &&
        (layout.page == 1 || layout.page == 3 || layout.page == 7))
      amount->setText(QString::number(QString(layout.amount).toInt() - (layout.page == 7 ? 10 : 20)));
    row->layout()->addWidget(debit);
    row->layout()->addWidget(credit);
    auto* grid = grids[static_cast<std::size_t>(layout.page)];
    grid->addWidget(row, grid->rowCount(), 0);
  }

  productionNote_ = new QLabel(pages_->widget(9));
  productionNote_->setObjectName("ProductionNote");
  productionNote_->setWordWrap(true);
  grids[9]->addWidget(productionNote_, 0, 0);
  auto* stockInOut = new QLabel(pages_->widget(8));
  stockInOut->setObjectName("StockInOutNote");
  stockInOut->setWordWrap(true);
  stockInOut->setText(TranslatedCaption(
      stockInOut, "if main account is to be transacted, use this account as counter-part:"));
  grids[8]->addWidget(stockInOut, 0, 0);
}

// ==== Positioning ==============================================================================

bool TFrameInterfaceBranchDept::Editing() const { return table_->State() != TableState::Browse; }

void TFrameInterfaceBranchDept::PrepareBranchDeptInterface(const std::string& aBranch, const std::string& aDepartment) {
  department_ = aDepartment;
  periodical_ = false;
  if (const CompanyContext* company = table_->GetCompany()) {
    const auto departments = StockDepartmentNeighbours().Departments(table_->System(), *company);
    if (const TStockDepartment* found = FindStockDepartment(departments, aDepartment))
      periodical_ = found->periodical;
  }
  if (FromQString(getBranch_->currentText()) != aBranch) {
    const bool wasBuilt = built_;
    built_ = false;
    getBranch_->setCurrentText(ToQString(aBranch));
    built_ = wasBuilt;
  }
  table_->SetOrderPrimary();
  // A pair without record leaves the table where it was: records are made by the table.
  table_->SeekExact({TpKey(aBranch), TpKey(aDepartment)});
  source_->NotifyRecordChange();
  KeepAccounts();
  UpDateNexPrevButton();
  UpdateHilightLabel();
  UpdateIsAuxilSpeedButton();
  UpdateDeptInterfaceVisibility();
  for (QWidget* control : branchControls_) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, multiBranch_ ? QColor(255, 255, 196) : palette.color(QPalette::Window));
    palette.setColor(QPalette::Window, multiBranch_ ? QColor(255, 255, 196) : QWidget::palette().color(QPalette::Window));
    control->setPalette(palette);
  }
}

void TFrameInterfaceBranchDept::RefreshDisplays() {
  for (auto& [label, field] : displays_) label->setText(ToQString(table_->HasRecord() ? table_->FldRdString(field) : ""));
}

void TFrameInterfaceBranchDept::UpdateDeptInterfaceVisibility() {
  for (auto& [row, shownValue] : conditionalRows_) {
    const auto shown = static_cast<Shown>(shownValue);
    bool visible = true;
    switch (shown) {
      case Shown::Perpetual: visible = !periodical_; break;
      case Shown::Periodical: visible = periodical_; break;
      case Shown::Salesmen: visible = hasSalesmen_; break;
      case Shown::PerpetualSalesmen: visible = hasSalesmen_ && !periodical_; break;
      case Shown::Vat: visible = subjectToVat_; break;
      case Shown::Always: break;
    }
    row->setVisible(visible);
  }
  productionNote_->setText(TranslatedCaption(
      productionNote_, periodical_ ? "Periodical inventory method. No accounting voucher is to be generated unless "
                                     "the item is a service item."
                                   : "Perpetual inventory method. No accounts to be defined."));
  RefreshDisplays();
}

void TFrameInterfaceBranchDept::UpdateIsAuxilSpeedButton() {
  for (const auto& picker : pickers_) {
    const bool auxiliary = table_->HasRecord() && table_->FldRdBoolean(picker->field + 1);
    picker->button->setText(TranslatedCaption(picker->button, auxiliary ? "auxiliary" : "chart"));
    picker->button->setToolTip(TranslatedCaption(
        picker->button, auxiliary ? "auxiliary account, click to switch to chart account"
                                  : "chart account, click to switch to auxiliary account"));
  }
}

void TFrameInterfaceBranchDept::UpdateHilightLabel() {
  const int page = ActivePage();
  hilightLabel_->setVisible(multiBranch_ && page != 8);
  sameLabel_->setVisible(page == 1 || page == 3 || page == 5 || page == 7);
}

void TFrameInterfaceBranchDept::UpDateNexPrevButton() {
  const int page = ActivePage();
  const bool last = page == pages_->count() - 1 || !nodeOfPage_.count(page + 1);
  bool nextEnabled;
  if (hasStock_)
    nextEnabled = page == 8 ? hasProduction_ : !last;
  else
    nextEnabled = page != 3 && !last;
  const bool editing = Editing();
  next_->setEnabled(nextEnabled && !editing);
  prev_->setEnabled(page > 0 && !editing);
  getBranch_->setEnabled(!editing);
}

// ==== Navigation ===============================================================================

int TFrameInterfaceBranchDept::ActivePage() const { return pages_->currentIndex(); }

void TFrameInterfaceBranchDept::ActivatePage(int page) {
  pages_->setCurrentIndex(page);
  if (auto found = nodeOfPage_.find(page); found != nodeOfPage_.end()) {
    const bool wasBuilt = built_;
    built_ = false;
    tree_->setCurrentItem(found->second);
    built_ = wasBuilt;
  }
  UpdateHilightLabel();
  UpDateNexPrevButton();
}

bool TFrameInterfaceBranchDept::CheckEnabledNextpage(int pageIndex) {
  // Three groups, each stopping at its first empty control: the general
  // controls, the ones of the department's method, and (on the first pages)
  // the revaluation accounts, which are the department's own.
  bool generalOk = true, middleOk = true, message = false;
  pageMessage_->clear();
  for (const auto& check : checks_) {
    if (check->page != pageIndex) continue;
    const bool middle = MiddleGroup(check->shown);
    if (check->shown == Shown::Perpetual && periodical_) continue;
    if (check->shown == Shown::Periodical && !periodical_) continue;
    if (check->shown == Shown::Salesmen && !hasSalesmen_) continue;
    bool& groupOk = middle ? middleOk : generalOk;
    if (!groupOk) continue;
    QWidget* editor = check->control;
    if (table_->HasRecord() && !table_->FldRdString(check->field).empty()) continue;
    groupOk = false;
    if (editor->isVisible()) {
      // Said under the pages, so that the operator can type at once; the
      // first failing group's control takes the focus.
      if (!message) {
        message = true;
        pageMessage_->setText(
            TranslatedCaption(pageMessage_, check->account ? "you must specify an account" : "you must enter label here"));
        // The control is pointed at, not focused: an editor that refuses
        // to be left empty would take the focus back at once.
        pageMessage_->setBuddy(editor);
      }
    }
  }
  return generalOk && middleOk;
}

void TFrameInterfaceBranchDept::InterfaceNextPageBtnClick() {
  const int page = ActivePage();
  if (CheckEnabledNextpage(page) && page < pages_->count() - 1 && nodeOfPage_.count(page + 1)) ActivatePage(page + 1);
  UpDateNexPrevButton();
}

void TFrameInterfaceBranchDept::InterfacePrevPageBtnClick() {
  const int page = ActivePage();
  if (CheckEnabledNextpage(page) && page > 0) ActivatePage(page - 1);
  UpDateNexPrevButton();
}

void TFrameInterfaceBranchDept::TreeChanged(QTreeWidgetItem* item) {
  if (!built_ || !item) return;
  // A top node leads to its group's first page, a child to its own.
  int target = -1;
  if (!item->parent()) {
    target = GetParentPageIndex(tree_->indexOfTopLevelItem(item));
  } else {
    for (auto& [page, node] : nodeOfPage_)
      if (node == item) target = page;
  }
  if (target >= 0 && CheckEnabledNextpage(ActivePage())) {
    pages_->setCurrentIndex(target);
    UpdateHilightLabel();
  } else if (auto found = nodeOfPage_.find(ActivePage()); found != nodeOfPage_.end()) {
    const bool wasBuilt = built_;
    built_ = false;
    tree_->setCurrentItem(found->second);
    built_ = wasBuilt;
  }
  UpDateNexPrevButton();
}

// ==== Editing ==================================================================================

void TFrameInterfaceBranchDept::SwitchClicked(int field, TDBGetString* picker) {
  if (!table_->HasRecord()) return;
  if (!Editing()) table_->Edit();
  // The other table's code means nothing here: the account is cleared.
  table_->FldWrBoolean(field + 1, !table_->FldRdBoolean(field + 1));
  table_->FldWrString(field, "");
  source_->NotifyRecordChange();
  source_->NotifyStateChange();
  UpdateIsAuxilSpeedButton();
  (void)picker;  // left unfocused, for the reason of the page check
}

std::vector<TKeptAccount> TFrameInterfaceBranchDept::CurrentAccounts() {
  std::vector<TKeptAccount> accounts;
  for (const TLoggedAccount& logged : BranchDeptLoggedAccounts()) {
    TKeptAccount account;
    account.field = logged.field;
    if (table_->HasRecord()) {
      account.code = table_->FldRdString(logged.field);
      account.auxiliary = table_->FldRdBoolean(logged.field + 1);
    }
    accounts.push_back(account);
  }
  return accounts;
}

void TFrameInterfaceBranchDept::KeepAccounts() { kept_ = CurrentAccounts(); }

bool TFrameInterfaceBranchDept::ApplyChanges() {
  if (!Editing()) return true;
  const bool inserting = table_->State() == TableState::Insert;
  const std::string branch = table_->FldRdString(BD::BRANCHCODE);
  TableSystem& system = table_->System();
  db::Transaction transaction(system.Connection());
  const TWindowPost outcome = PostWindowRecord(*this, *table_);
  if (outcome == TWindowPost::Refused) return false;
  transaction.Commit();
  // Logged once stored; a new record has nothing to compare with.
  if (!inserting) LogAccountChanges(system, AccountChangeDescriptions(kept_, CurrentAccounts(), department_, branch));
  KeepAccounts();
  source_->NotifyRecordChange();
  source_->NotifyStateChange();
  UpdateIsAuxilSpeedButton();
  UpDateNexPrevButton();
  return true;
}

void TFrameInterfaceBranchDept::CancelChanges() {
  table_->Cancel();
  source_->NotifyRecordChange();
  source_->NotifyStateChange();
  UpdateIsAuxilSpeedButton();
  UpDateNexPrevButton();
}

}  // namespace kelm
