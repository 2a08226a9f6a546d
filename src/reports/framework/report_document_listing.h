#pragma once
// TReportDocumentListing: the report form that lists stock documents (sales,
// purchases and their returns) with debit and credit notes over a period.
// It owns the listing's scope: the period, the currency, the two document
// families, VAT subjection, the your-reference range, the chart-account and
// auxiliary-account restrictions, which document number prints and whether
// details print; it gives the conditions on both families (bound fragments)
// and writes the restrictions into the report's title. Its descendants
// build their queries and bands on pRBreport. The document tables are made
// through the registered table classes ("TTblStkDoc", "TTblStkLin",
// "TTblDebitCreditNoteDoc", "TTblDebitCreditNoteLin") on first use.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/framework/document_listing_rules.h"
#include "reports/framework/rb_report_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kelm {
class CompanyContext;
class TCollapsePanel;
class TGetCodeSelect;
class TGetDate;
class TpCustomTable;
class TpDataSource;
}  // namespace kelm

namespace kelm::reports {

class TpRBMemo;

// The default currency of a company, as the currency subsystem keeps it;
// none installed: the currency selector starts on its first currency.
using TDefaultCurrencySource = std::function<std::string(const CompanyContext& company)>;
// Installs the source (empty: none); returns the one replaced.
TDefaultCurrencySource InstallDefaultCurrencySource(TDefaultCurrencySource source);

class TReportDocumentListing : public TpRBreportForm {
  Q_OBJECT

 public:
  explicit TReportDocumentListing(QWidget* parent = nullptr);
  ~TReportDocumentListing() override;

  // The document tables of the current company, made once; none for a
  // company without the invoicing module (stock) or without the class.
  TpCustomTable* GetTblStkDoc();
  TpCustomTable* GetTblStkLin();
  TpCustomTable* GetTblDbCrDoc();
  TpCustomTable* GetTblDbCrLin();

  virtual void UpdateScopeControls();
  virtual SqlFragment FilterStockDoc(bool skipAuxiliary);
  virtual SqlFragment FilterDbCrDoc();
  virtual void RestrictionHeaderToPrint(std::vector<std::string>& lines);
  // The title memo: cleared, then the restrictions.
  void MainHeaderBandBeforePrint();
  // The scope as the controls show it.
  TDocumentListingScope Scope() const;
  void ButtonGoClick() override;

  // ---- Main page
  QLabel* LbFrom = nullptr;
  QLabel* LbTo = nullptr;
  TGetDate* EdDateFrom = nullptr;
  TGetDate* EdDateTo = nullptr;
  QRadioButton* RbAllCurrencies = nullptr;
  QRadioButton* RbSpecificCurrency = nullptr;
  TGetCodeSelect* SelCurrency = nullptr;
  QLabel* LbInclude = nullptr;
  QCheckBox* ChkStockDocs = nullptr;
  QCheckBox* ChkNotes = nullptr;
  QRadioButton* RbManualRef = nullptr;
  QRadioButton* RbOurRef = nullptr;
  QRadioButton* RbLegalNbr = nullptr;
  QCheckBox* ChkPrintDate = nullptr;
  QCheckBox* ChkSubjectToVAT = nullptr;
  QCheckBox* ChkNotSubjectToVAT = nullptr;
  QCheckBox* ChkDetails = nullptr;
  // ---- Scope page
  struct RangePanel {
    TCollapsePanel* Panel = nullptr;
    QRadioButton* All = nullptr;
    QRadioButton* Selection = nullptr;
    QRadioButton* None = nullptr;
    QLabel* LbFrom = nullptr;
    QLabel* LbTo = nullptr;
    QLineEdit* EdFrom = nullptr;  // references
    QLineEdit* EdTo = nullptr;
    TGetCodeSelect* SelFrom = nullptr;  // accounts
    TGetCodeSelect* SelTo = nullptr;
  };
  RangePanel References, Charts, Auxiliaries;
  TpRBreport* pRBreport = nullptr;

 protected:
  void FormCreate() override;
  void showEvent(QShowEvent* event) override;
  // The presets of each showing.
  virtual void FormShow();
  // The stock family is offered to a company with the invoicing module too
  // (the listing of sales).
  virtual bool StockFamilyWithInvoicing() const { return false; }

  std::string FFirstChart, FLastChart, FFirstAuxil, FLastAuxil, FFirstGroupingAccount, FLastGroupingAccount;
  std::string FFirstReference, FLastReference, FFirstZone, FLastZone, FFirstCategory, FLastCategory;
  bool FHasStock = false, FHasInvoicing = false;
  TpRBMemo* MmTitle = nullptr;

 private:
  void BuildMainPage();
  void BuildScopePanels();
  RangePanel BuildRangePanel(QWidget* parent, const char* name, const char* header, bool accounts,
                             std::string_view tableClass, int top);
  void VatBoxChanged(bool subject);
  void NoneChosen(RangePanel& panel, const std::string& first, const std::string& last);
  TpCustomTable* Table(std::unique_ptr<TpCustomTable>& table, std::string_view tableClass, bool needsInvoicing);

  std::unique_ptr<TpCustomTable> FTblStkDoc, FTblStkLin, FTblDbCrDoc, FTblDbCrLin;
  std::vector<std::unique_ptr<TpCustomTable>> lookupTables_;
  std::vector<std::unique_ptr<TpDataSource>> lookupSources_;
  bool settingVat_ = false;
};

}  // namespace kelm::reports
