#pragma once
// What the tests of the salesmen and routes windows share: a currency for
// the customers, customers with a default salesman, salesmen and routes put
// as the tables take them, and a watcher that answers every message box
// (Yes where it asks, else OK) and keeps its texts.
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/currency_table.h"
#include "accounting/masters/route_auxiliary_table.h"
#include "accounting/masters/route_table.h"
#include "accounting/masters/salesman_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"

namespace kelm::test {

class AnsweringWatcher {
 public:
  explicit AnsweringWatcher(TMsgAnswer answer = TMsgAnswer::Yes) : answer_(answer) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  std::vector<std::string> texts;

 private:
  void Poll() {
    auto* box = qobject_cast<TpMessageBox*>(QApplication::activeModalWidget());
    if (!box || box == last_) return;
    last_ = box;
    texts.push_back(FromQString(box->MessageLabel()->text()));
    QPushButton* button = box->Button(answer_);
    if (!button || !button->isVisible()) button = box->Button(TMsgAnswer::Ok);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  TMsgAnswer answer_;
  QTimer timer_;
  QPointer<QWidget> last_;
};

inline const CompanyContext& Company() { return *KELMsystem()->CurrentCompany(); }

inline void PutCurrency(const std::string& code) {
  auto currencies = TpCustomTable::Create<TTblCurrency>(KELMsystem()->Tables());
  if (currencies->FindCurrency(code)) return;
  currencies->Insert();
  currencies->FldWrString(TTblCurrency::CODE, code);
  currencies->FldWrString(TTblCurrency::NAME, code);
  currencies->FldWrString(TTblCurrency::INTLCODE, code);
  currencies->Post();
}

inline void PutCustomer(const std::string& code, const std::string& salesman = {}, const std::string& father = {},
                        bool inheritsSalesman = false) {
  PutCurrency("USD");
  auto aux = TpCustomTable::CreateCompany<TTblAuxilAct>(KELMsystem()->Tables(), Company());
  aux->Insert();
  aux->FldWrString(TTblAuxilAct::CODE, code);
  aux->FldWrString(TTblAuxilAct::TREEFATHER, father);
  aux->SetActName("client " + code);
  aux->FldWrString(TTblAuxilAct::RCPMBALCUR, "USD");
  aux->Post();
  aux->SetOrderPrimary();
  aux->SeekExact({TpKey(code)});
  aux->FldWrString(TTblAuxilAct::DEFAULTSALESMAN, salesman);
  aux->FldWrBoolean(TTblAuxilAct::SALESMAN_SAMEAS, inheritsSalesman);
  aux->Post();
}

inline void PutSalesman(const std::string& code) {
  auto table = TpCustomTable::CreateCompany<TTblSalesman>(KELMsystem()->Tables(), Company());
  table->Insert();
  table->FldWrString(TTblSalesman::CODE, code);
  table->FldWrString(TTblSalesman::NAME, "salesman " + code);
  table->Post();
}

inline void PutRoute(const std::string& code, const std::string& salesman = {},
                     const std::vector<std::string>& customers = {}) {
  auto routes = TpCustomTable::CreateCompany<TTblRoutes>(KELMsystem()->Tables(), Company());
  routes->Insert();
  routes->FldWrString(TTblRoutes::CODE, code);
  routes->FldWrString(TTblRoutes::TREEFATHER, routes->FatherOfCode(code));
  routes->FldWrString(TTblRoutes::NAME, "route " + code);
  routes->FldWrString(TTblRoutes::DEFAULTSALESMAN, salesman);
  routes->FldWrBoolean(TTblRoutes::MONDAY, true);
  routes->FldWrBoolean(TTblRoutes::THURSDAY, true);
  routes->Post();
  TTblRouteAuxil& list = routes->GetTableRouteAuxil();
  list.SetOrderByRoute(code);
  for (const std::string& customer : customers) {
    list.Insert();
    list.FldWrString(TTblRouteAuxil::AUXIL, customer);
    list.Post();
  }
}

// "code:salesman" of every customer.
inline std::vector<std::string> CustomerSalesmen() {
  auto table = TpCustomTable::CreateCompany<TTblAuxilAct>(KELMsystem()->Tables(), Company());
  std::vector<std::string> out;
  table->SetOrderPrimary();
  for (table->First(); table->HasRecord() && !table->Eof(); table->Next())
    out.push_back(table->FldRdString(TTblAuxilAct::CODE) + ":" + table->FldRdString(TTblAuxilAct::DEFAULTSALESMAN));
  return out;
}

// "rank:customer" of the route, in rank order.
inline std::vector<std::string> RouteRanks(const std::string& route) {
  auto list = TpCustomTable::CreateCompany<TTblRouteAuxil>(KELMsystem()->Tables(), Company());
  list->SetOrderByRoute(route);
  std::vector<std::string> out;
  if (!list->HasRecords()) return out;
  for (list->First(); list->HasRecord() && !list->Eof(); list->Next())
    out.push_back(std::to_string(list->FldRdInteger(TTblRouteAuxil::AUXILRANK)) + ":" +
                  list->FldRdString(TTblRouteAuxil::AUXIL));
  return out;
}

}  // namespace kelm::test
