#pragma once
// The routes window: the route tree in a list, with each terminal route's
// weekdays and default salesman, and on the page "Clients" the customers it
// visits in order. Customers are added, changed, removed (the ranks closing
// the gap) and moved up or down along the route; a customer already on this
// route or on another is warned of, never refused.
#include <memory>
#include <string>

#include "data/custom_table_types.h"
#include "ui/form_child.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace kelm {

class TDBGetString;
class TDBLineGrid;
class TpDataSource;
class TTblRouteAuxil;
class TTblRoutes;

class TFrmRoutes : public TpFormChild {
  Q_OBJECT
 public:
  explicit TFrmRoutes(QWidget* parent = nullptr);
  ~TFrmRoutes() override;

  TTblRoutes& Table() { return *table_; }
  TTblRouteAuxil& Clients() { return *clients_; }

  // The route's buttons.
  void NewRoute();
  void NewSubRoute();
  bool ApplyChanges();
  void CancelChanges();
  void DeleteRoute();

  // The customer list's buttons.
  enum TClientState { csBrowse, csAdd, csModify };
  TClientState ClientState() const { return clientState_; }
  void AddClient();
  void ModifyClient();
  // Posts the line being typed; false (with a bubble) when its code is empty.
  bool ApplyClient();
  void CancelClient();
  void DeleteClient();
  void MoveClient(bool up);

 private:
  void BuildControls();
  QWidget* BuildClientsPage();
  void FieldChanged(int fieldNo);
  void ShowRecord();
  void UpdateControls();
  void FillClients();
  void ClientRowChosen();
  void WarnOfClientElsewhere();
  void TellRecord();
  std::string CurrentRoute();

  std::unique_ptr<TTblRoutes> table_;
  std::unique_ptr<TTblRouteAuxil> clients_;
  TpDataSource* source_ = nullptr;
  bool built_ = false;
  TableState shownState_ = TableState::Browse;
  TClientState clientState_ = csBrowse;
  std::string warnedClient_;

  TDBGetString* code_ = nullptr;
  TDBLineGrid* grid_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* clientsPage_ = nullptr;
  QGroupBox* schedule_ = nullptr;
  QGroupBox* salesman_ = nullptr;
  QTableWidget* clientList_ = nullptr;
  QLineEdit* clientCode_ = nullptr;
  QPushButton* addClient_ = nullptr;
  QPushButton* modifyClient_ = nullptr;
  QPushButton* deleteClient_ = nullptr;
  QPushButton* cancelClient_ = nullptr;
  QPushButton* applyClient_ = nullptr;
  QPushButton* moveUp_ = nullptr;
  QPushButton* moveDown_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* newSubButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelm
