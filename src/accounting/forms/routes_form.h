#pragma once
// The routes window: the route tree in a list, with each terminal route's
// weekdays and default salesman, and on the page "Clients" the customers it
// visits in order. Customers are added, changed, removed (the ranks closing
// the gap) and moved up or down along the route; a customer already on this
// route or on another is warned of, never refused.
#include <memory>
#include <string>

#include "accounting/forms/master_selector.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kelm {

class TDBLineGrid;
class TTblRouteAuxil;
class TTblRoutes;

class TFrmRoutes : public TMasterSelector {
  Q_OBJECT
 public:
  explicit TFrmRoutes(QWidget* parent = nullptr);
  ~TFrmRoutes() override;

  TTblRoutes& Table();
  TTblRouteAuxil& Clients() { return *clients_; }

  // The route's buttons: a route beside the current one, or under it.
  void NewRecord() override { NewTreeRecord(false); }
  void NewSubRoute() { NewTreeRecord(true); }
  bool ApplyChanges() override { return PostRecord(); }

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

 protected:
  void RecordChanged(int fieldNo) override;
  void UpdateControls() override;
  bool EditingRelated() const override { return clientState_ != csBrowse; }

 private:
  QWidget* BuildMainPage();
  QWidget* BuildClientsPage();
  void FillClients();
  void ClientRowChosen();
  void WarnOfClientElsewhere();
  std::string CurrentRoute();

  std::unique_ptr<TTblRouteAuxil> clients_;
  TClientState clientState_ = csBrowse;
  std::string warnedClient_;

  TDBLineGrid* grid_ = nullptr;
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
  QPushButton* newSubButton_ = nullptr;
};

}  // namespace kelm
