#pragma once
// TTblRespons ("Respons"): the persons or functions answerable for assets or
// goods; fixed-asset items and locations, stock and production name them.
// Every company has "STANDARD", which is neither deleted nor renamed. The
// fixed-asset data collector receives the list as an XML section.
#include <memory>
#include <string>
#include <string_view>

#include "data/company_table.h"

namespace pugi {
class xml_document;
}

namespace kelm {

class TTblRespons : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblRespons, TpCompanyTable)

 public:
  enum : int { CODE, NAME };
  static constexpr int kCodeSize = 8;
  static constexpr std::string_view kStandardResponsible = "STANDARD";
  static constexpr std::string_view kStandardResponsibleName = "Default responsibility";

  // Adds "STANDARD" unless it exists.
  void GetNewDefaultValues();
  void NewTableInitialValues() override { GetNewDefaultValues(); }
  void CreateDefaultRecord() override { GetNewDefaultValues(); }
  void SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const override;
  bool AllowChangePrimaryCodeValue(std::string_view newCode, std::string_view oldCode, std::string& whyNotMessage,
                                   bool& autocopyWarningEnabled) override;

  // The section "RESPONSIBLES" under the document's root, one "RESPONSIBLE"
  // with "CODE" and "NAME" each, in code order. A responsible without a
  // code or a name stops it: false, and GetErrorExporting says why.
  bool ExportResponsiblesToXML(pugi::xml_document& document);
  const std::string& GetErrorExporting() const { return errorExporting_; }
  // A private instance of the same company, walked by the export so that
  // this one keeps its place.
  TTblRespons& GetFixedAssetsResponsiblesTableClone();
  ~TTblRespons() override;

 protected:
  TTblRespons() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  bool MayDeleteCurrentRecord(std::string& reason) override;

 private:
  std::unique_ptr<TTblRespons> clone_;
  std::string errorExporting_;
};

}  // namespace kelm
