#include "accounting/forms/routes_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/masters/route_auxiliary_table.h"
#include "accounting/masters/route_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "data/query.h"
#include "data/record_deletion.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "ui/bubble_message.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/db_displays.h"
#include "ui/editors/custom_get_string.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"
#include "ui/record_window_actions.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

template <class W>
W* Named(W* widget, const std::string& name) {
  widget->setObjectName(QString::fromStdString(name));
  return widget;
}

}  // namespace

TFrmRoutes::TFrmRoutes(QWidget* parent)
    : TMasterSelector(parent, "FrmRoutes", "Routes", TTblRoutes::StaticClass()) {
  clients_ = TpCustomTable::CreateSameCompany<TTblRouteAuxil>(Table());
  AddHeaderEditor("Code", "CODE", "code", 1);
  AddHeaderEditor("RouteName", "NAME", "name", 3);
  AddPage(BuildMainPage(), "Routes");
  clientsPage_ = BuildClientsPage();
  AddPage(clientsPage_, "Clients");
  connect(Pages(), &QTabWidget::currentChanged, this, [this] { FillClients(); });
  newSubButton_ = AddButton("NewSub", "new sub-route", [this] { NewSubRoute(); }, true);
  Start();
}

TFrmRoutes::~TFrmRoutes() {
  if (clients_ && clients_->State() != TableState::Browse) clients_->Cancel();
  ReleaseControls();
}

TTblRoutes& TFrmRoutes::Table() { return static_cast<TTblRoutes&>(TMasterSelector::Table()); }

QWidget* TFrmRoutes::BuildMainPage() {
  auto* mainPage = Named(new QWidget(Pages()), "MainPage");
  auto* mainLayout = new QVBoxLayout(mainPage);
  grid_ = Named(new TDBLineGrid(mainPage), "Routes");
  grid_->SetDataSource(Source());
  grid_->AddDBColumn("CODE", "CODE", "code", 120);
  grid_->AddDBColumn("NAME", "NAME", "name", 300);
  mainLayout->addWidget(grid_, 1);
  schedule_ = Named(new QGroupBox(mainPage), "WeeklySchedule");
  schedule_->setTitle(TranslatedCaption(schedule_, "Weekly Schedule"));
  auto* days = new QHBoxLayout(schedule_);
  const std::array<std::pair<const char*, std::string_view>, 7> weekdays{{{"MONDAY", "Monday"},
                                                                           {"TUESDAY", "Tuesday"},
                                                                           {"WEDNESDAY", "Wednesday"},
                                                                           {"THURSDAY", "Thursday"},
                                                                           {"FRIDAY", "Friday"},
                                                                           {"SATURDAY", "Saturday"},
                                                                           {"SUNDAY", "Sunday"}}};
  for (const auto& [field, caption] : weekdays) days->addWidget(MakeCheckBox(schedule_, field, field, caption));
  mainLayout->addWidget(schedule_);
  salesman_ = Named(new QGroupBox(mainPage), "DefaultSalesmanGroup");
  auto* salesmanLayout = new QGridLayout(salesman_);
  auto* salesmanLabel = Named(new QLabel(salesman_), "DefaultSalesmanLabel");
  salesmanLabel->setText(TranslatedCaption(salesmanLabel, "default salesman"));
  salesmanLayout->addWidget(salesmanLabel, 0, 0);
  salesmanLayout->addWidget(MakeEditor(salesman_, "DefaultSalesman", "DEFAULTSALESMAN"), 0, 1);
  auto* explanation = Named(new QLabel(salesman_), "DefaultSalesmanNote");
  explanation->setText(TranslatedCaption(explanation,
                                         "This will override the default salesmen of the auxiliaries belonging to  "
                                         "this route.  Applicable only for documents imported from BackOffice."));
  explanation->setWordWrap(true);
  salesmanLayout->addWidget(explanation, 1, 0, 1, 2);
  mainLayout->addWidget(salesman_);
  return mainPage;
}

QWidget* TFrmRoutes::BuildClientsPage() {
  auto* page = Named(new QWidget(this), "ClientsPage");
  auto* layout = new QVBoxLayout(page);
  clientList_ = Named(new QTableWidget(0, 2, page), "ClientList");
  clientList_->setHorizontalHeaderLabels({TranslatedCaption(clientList_, "code"), TranslatedCaption(clientList_, "name")});
  clientList_->horizontalHeader()->setStretchLastSection(true);
  clientList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  clientList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  clientList_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(clientList_, &QTableWidget::currentCellChanged, this, [this] { ClientRowChosen(); });
  layout->addWidget(clientList_, 1);
  auto* codeRow = new QHBoxLayout;
  auto* codeLabel = Named(new QLabel(page), "ClientCodeLabel");
  codeLabel->setText(TranslatedCaption(codeLabel, "code"));
  codeRow->addWidget(codeLabel);
  clientCode_ = Named(new QLineEdit(page), "ClientCode");
  codeLabel->setBuddy(clientCode_);
  connect(clientCode_, &QLineEdit::editingFinished, this,
          [this] { QTimer::singleShot(0, this, [this] { WarnOfClientElsewhere(); }); });
  codeRow->addWidget(clientCode_, 1);
  layout->addLayout(codeRow);
  auto* buttons = new QHBoxLayout;
  const auto button = [this, page, buttons](const char* name, std::string_view caption, std::function<void()> act) {
    auto* b = Named(new QPushButton(page), name);
    b->setText(TranslatedCaption(b, caption));
    connect(b, &QPushButton::clicked, this, std::move(act));
    buttons->addWidget(b);
    return b;
  };
  addClient_ = button("AddClient", "Add", [this] { AddClient(); });
  modifyClient_ = button("ModifyClient", "Modify", [this] { ModifyClient(); });
  deleteClient_ = button("DeleteClient", "Delete", [this] { DeleteClient(); });
  cancelClient_ = button("CancelClient", "Cancel", [this] { CancelClient(); });
  applyClient_ = button("ApplyClient", "Apply", [this] { ApplyClient(); });
  buttons->addStretch(1);
  auto* move = Named(new QGroupBox(page), "MoveAuxiliary");
  move->setTitle(TranslatedCaption(move, "Move auxiliary"));
  auto* moveLayout = new QHBoxLayout(move);
  moveUp_ = Named(new QPushButton(move), "MoveUp");
  moveUp_->setText(TranslatedCaption(moveUp_, "up along the route"));
  connect(moveUp_, &QPushButton::clicked, this, [this] { MoveClient(true); });
  moveDown_ = Named(new QPushButton(move), "MoveDown");
  moveDown_->setText(TranslatedCaption(moveDown_, "down along the route"));
  connect(moveDown_, &QPushButton::clicked, this, [this] { MoveClient(false); });
  moveLayout->addWidget(moveUp_);
  moveLayout->addWidget(moveDown_);
  buttons->addWidget(move);
  layout->addLayout(buttons);
  return page;
}

std::string TFrmRoutes::CurrentRoute() {
  TTblRoutes& table = Table();
  return table.HasRecord() && table.State() == TableState::Browse ? table.FldRdString(TTblRoutes::CODE)
                                                                  : std::string();
}

void TFrmRoutes::RecordChanged(int fieldNo) {
  if (fieldNo != -1) return;
  // Another route: a customer line being typed is given up, its customers show.
  if (clientState_ != csBrowse) CancelClient();
  FillClients();
}

void TFrmRoutes::FillClients() {
  const std::string route = CurrentRoute();
  clients_->SetOrderByRoute(route);
  const QSignalBlocker quiet(clientList_);
  clientList_->setRowCount(0);
  if (route.empty() || !clients_->HasRecords()) return;
  auto names = TpCustomTable::CreateSameCompany<TTblAuxilAct>(Table());
  names->SetOrderPrimary();
  for (clients_->First(); clients_->HasRecord() && !clients_->Eof(); clients_->Next()) {
    const std::string code = clients_->FldRdString(TTblRouteAuxil::AUXIL);
    const int row = clientList_->rowCount();
    clientList_->insertRow(row);
    auto* item = new QTableWidgetItem(ToQString(code));
    item->setData(Qt::UserRole, qlonglong(clients_->FldRdInteger(TTblRouteAuxil::AUXILRANK)));
    clientList_->setItem(row, 0, item);
    const std::string name = names->SeekExact({TpKey(code)}) ? names->GetActName() : std::string();
    clientList_->setItem(row, 1, new QTableWidgetItem(ToQString(name)));
  }
  clients_->First();
  clientList_->setCurrentCell(0, 0);
}

void TFrmRoutes::ClientRowChosen() {
  const int row = clientList_->currentRow();
  if (row < 0 || clientState_ != csBrowse) return;
  const QTableWidgetItem* item = clientList_->item(row, 0);
  if (!item) return;
  clients_->SeekExact({TpKey(int64_t(item->data(Qt::UserRole).toLongLong())), TpKey(FromQString(item->text()))});
}

void TFrmRoutes::UpdateControls() {
  TTblRoutes& table = Table();
  const bool browsing = table.State() == TableState::Browse;
  const bool onRoute = browsing && table.HasRecord();
  const bool terminal = !table.HasRecord() || !table.GetTreeHasChild();
  Pages()->setTabVisible(Pages()->indexOf(clientsPage_), terminal);
  schedule_->setVisible(terminal);
  const TpCompany* company = KELMsystem()->CurrentCompany();
  salesman_->setVisible(terminal && company && const_cast<TpCompany*>(company)->HasSalesmen());
  newSubButton_->setEnabled(onRoute && clientState_ == csBrowse);
  // The customer list: browsed, or one line typed.
  const bool listBrowsed = clientState_ == csBrowse;
  const bool hasClients = clientList_->rowCount() > 0;
  addClient_->setVisible(listBrowsed);
  modifyClient_->setVisible(listBrowsed);
  deleteClient_->setVisible(listBrowsed);
  cancelClient_->setVisible(!listBrowsed);
  applyClient_->setVisible(!listBrowsed);
  addClient_->setEnabled(onRoute);
  modifyClient_->setEnabled(onRoute && hasClients);
  deleteClient_->setEnabled(onRoute && hasClients);
  moveUp_->setEnabled(listBrowsed && onRoute && hasClients);
  moveDown_->setEnabled(listBrowsed && onRoute && hasClients);
  clientCode_->setEnabled(!listBrowsed);
  clientList_->setEnabled(listBrowsed);
}

void TFrmRoutes::AddClient() {
  if (CurrentRoute().empty()) return;
  clientState_ = csAdd;
  clientCode_->clear();
  warnedClient_.clear();
  FollowState();
  clientCode_->setFocus();
}

void TFrmRoutes::ModifyClient() {
  if (CurrentRoute().empty() || clientList_->currentRow() < 0) return;
  ClientRowChosen();
  clientState_ = csModify;
  clientCode_->setText(ToQString(clients_->FldRdString(TTblRouteAuxil::AUXIL)));
  warnedClient_ = clients_->FldRdString(TTblRouteAuxil::AUXIL);
  FollowState();
  clientCode_->setFocus();
}

void TFrmRoutes::WarnOfClientElsewhere() {
  if (clientState_ == csBrowse) return;
  const std::string code = FromQString(clientCode_->text().trimmed());
  if (code.empty() || code == warnedClient_) return;
  warnedClient_ = code;
  const std::string route = CurrentRoute();
  const int64_t ownRank = clientState_ == csModify ? clients_->FldRdInteger(TTblRouteAuxil::AUXILRANK) : 0;
  TpQuery sameRoute(KELMsystem()->Tables());
  sameRoute.Add("select count(*) from " + clients_->SQLTableName() +
                " where route = ? and auxil = ? and auxilrank <> ?");
  sameRoute.SetParams({route, code, ownRank});
  sameRoute.Open();
  std::string warning;
  if (sameRoute.AsInteger(0) > 0) {
    warning = XFormat("auxiliary is already on this route");
  } else {
    TpQuery anyRoute(KELMsystem()->Tables());
    anyRoute.Add("select count(*) from " + clients_->SQLTableName() + " where auxil = ?");
    anyRoute.SetParams({code});
    anyRoute.Open();
    if (anyRoute.AsInteger(0) > 0) warning = XFormat("auxiliary is assigned to another route");
  }
  if (warning.empty()) return;
  // A warning only: the line may be applied as it is.
  applyClient_->setFocus();
  BubbleMessageAtControl(clientCode_, warning, {}, false, bblWarning);
}

bool TFrmRoutes::ApplyClient() {
  if (clientState_ == csBrowse) return true;
  const std::string code = FromQString(clientCode_->text().trimmed());
  if (code.empty()) {
    BubbleMessageAtControl(clientCode_, XFormat("You need to specify a code"), XFormat("Warning"), false, bblWarning);
    clientCode_->setFocus();
    return false;
  }
  const std::string route = CurrentRoute();
  try {
    clients_->SetOrderByRoute(route);
    if (clientState_ == csAdd) {
      clients_->Insert();
    } else {
      ClientRowChosen();
    }
    clients_->FldWrString(TTblRouteAuxil::AUXIL, code);
    clients_->Post();
  } catch (const TpExceptionGeneral& e) {
    if (clients_->State() != TableState::Browse) clients_->Cancel();
    WarningMsg(e.what());
    return false;
  }
  const int64_t rank = clients_->FldRdInteger(TTblRouteAuxil::AUXILRANK);
  clientState_ = csBrowse;
  FillClients();
  for (int row = 0; row < clientList_->rowCount(); ++row)
    if (clientList_->item(row, 0)->data(Qt::UserRole).toLongLong() == rank) clientList_->setCurrentCell(row, 0);
  FollowState();
  return true;
}

void TFrmRoutes::CancelClient() {
  if (clients_->State() != TableState::Browse) clients_->Cancel();
  clientState_ = csBrowse;
  clientCode_->clear();
  FollowState();
}

void TFrmRoutes::DeleteClient() {
  if (CurrentRoute().empty() || clientList_->currentRow() < 0) return;
  ClientRowChosen();
  if (!AskOkCancel(XFormat("Are you sure you want to delete the current auxiliary from this route?"))) return;
  TDeleteParams params;
  if (!clients_->CheckMayDelete(params)) {
    WarningMsg(XFormat(params.WhyMayNot));
    return;
  }
  const int row = clientList_->currentRow();
  clients_->DeleteAndReRank();
  FillClients();
  clientList_->setCurrentCell(std::min(row, clientList_->rowCount() - 1), 0);
  FollowState();
}

void TFrmRoutes::MoveClient(bool up) {
  if (CurrentRoute().empty() || clientList_->currentRow() < 0) return;
  ClientRowChosen();
  const std::string moved = clients_->FldRdString(TTblRouteAuxil::AUXIL);
  clients_->MoveInRank(up ? TTblRouteAuxil::mdUp : TTblRouteAuxil::mdDown);
  const int64_t rank = clients_->FldRdInteger(TTblRouteAuxil::AUXILRANK);
  FillClients();
  for (int row = 0; row < clientList_->rowCount(); ++row) {
    const QTableWidgetItem* item = clientList_->item(row, 0);
    if (item->data(Qt::UserRole).toLongLong() == rank && FromQString(item->text()) == moved)
      clientList_->setCurrentCell(row, 0);
  }
  FollowState();
}

}  // namespace kelm
