#pragma once
// What the auxiliary accounts ask of the tables around them that are not
// built yet: the contacts, whose full address and telephones may replace an
// account's own, the sales invoices a client has not paid in full, and the
// transactions of the modules (vouchers, cash documents, cheques, scheduled
// transactions, fixed assets, stock, shipments), which name auxiliary
// accounts. Until they answer themselves there is no contact, no open invoice
// and no transaction (reported as an uninstalled default). The program installs its answer once the contacts
// exist; tests install their own for a while (AuxiliaryNeighboursGuard).
#include <string>
#include <string_view>
#include <vector>

#include "foundation/amount.h"
#include "foundation/dates.h"

namespace kelm {

class CompanyContext;

// What a contact gives a client's record.
struct TAuxContactDetails {
  std::string FirstName, Phone, Mobile;
};

// A sales invoice (invoice only, or invoice and return) of a client that is
// not totally cashed, with the rates stored on it.
struct TUnpaidSalesInvoice {
  TAmount TotalNetTTC, TotCashed;
  std::string Currency;
  TAmount Curr2Base, Base2Local;
  TpDate InputDate = 0, DueDate = 0;
};

class TAuxiliaryNeighbours {
 public:
  virtual ~TAuxiliaryNeighbours() = default;
  // The full address of the contact of that identifier; false when there is no such contact.
  virtual bool ContactFullAddress(const CompanyContext& company, std::string_view contactId, std::string& address) {
    (void)company, (void)contactId, (void)address;
    return false;
  }
  // Whether a scheduled-transaction line, a stock line or document (as
  // account, source or destination warehouse), a shipment document (as
  // agent) or a shipment line names the auxiliary account, in the modules
  // the company has. Voucher lines and cheques show in its totals.
  virtual bool AuxiliaryNamedByModuleTransactions(const CompanyContext& company, std::string_view code) {
    (void)company, (void)code;
    return false;
  }
  // Makes every transaction of the company that names the auxiliary account
  // `from` name `to` instead: voucher lines, cash-management and debit and
  // credit note lines, cheques (cashed from, paid to), and in the modules
  // the company has scheduled-transaction lines, fixed-asset documents,
  // stock documents (account, warehouses) and stock items (main supplier).
  // Runs inside the caller's transaction; a failure raises.
  virtual void MoveAuxiliaryTransactions(const CompanyContext& company, std::string_view from, std::string_view to) {
    (void)company, (void)from, (void)to;
  }
  // The contact of that identifier; false when there is no such contact.
  virtual bool ContactDetails(const CompanyContext& company, std::string_view contactId, TAuxContactDetails& details) {
    (void)company, (void)contactId, (void)details;
    return false;
  }
  // The client's sales invoices that are not totally cashed.
  virtual std::vector<TUnpaidSalesInvoice> UnpaidSalesInvoices(const CompanyContext& company,
                                                               std::string_view account) {
    (void)company, (void)account;
    return {};
  }
};

// The answer in force: the innermost guard's, else the installed one, else "no contact".
TAuxiliaryNeighbours& AuxiliaryNeighbours();
// The program's answer (null: back to "no contact").
void InstallAuxiliaryNeighbours(TAuxiliaryNeighbours* neighbours);

class AuxiliaryNeighboursGuard {
 public:
  explicit AuxiliaryNeighboursGuard(TAuxiliaryNeighbours& neighbours);
  ~AuxiliaryNeighboursGuard();
  AuxiliaryNeighboursGuard(const AuxiliaryNeighboursGuard&) = delete;
  AuxiliaryNeighboursGuard& operator=(const AuxiliaryNeighboursGuard&) = delete;

 private:
  TAuxiliaryNeighbours* previous_;
};

}  // namespace kelm
