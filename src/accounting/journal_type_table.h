#pragma once
// TTblJournalType ("JrnlTyp"): the journal types a company sorts its vouchers
// into. A type gives the legal numbers of its vouchers their leading
// character (each leading character is a series of its own), says whether
// its vouchers are copied into another company and to which other branches
// they are exported. "STANDARD" always exists; one type is the company's
// default and goes to vouchers that choose none. Stock transfers, production,
// shipments, governmental documents and cheques read their leading character
// here too.
#include <string>
#include <string_view>

#include "accounting/branch_table.h"  // TExportNeededFlag and the branch ranks
#include "data/company_table.h"

namespace kelm {

class TpCompany;

class TTblJournalType : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblJournalType, TpCompanyTable)

 public:
  enum : int { CODE, NAME, TYPEID, LEADINGCHR, HASAUTOCOPY, TARGETCOMPANY, ISEXPORTEDTOBRANCH, ISDEFAULTJRLTYPE };
  static constexpr int kCodeSize = 8;
  static constexpr std::string_view kStandardCode = "STANDARD";
  static constexpr std::string_view kStandardName = "Standard Journal Type";
  static constexpr std::string_view kDefaultTypeID = "JV";
  static constexpr std::string_view kStandardLeadingChr = "0";

  // ==== Class operations (the company's own instances) ====================================

  // The code of the first default type in code order; "STANDARD" when none is.
  static std::string DefaultJrlTypeCode(const CompanyContext* company);
  // The type's leading character; "0" when the type does not exist.
  static std::string GetJrnlTypeLeadingChar(std::string_view aJrnlType, const CompanyContext* company);
  static bool IsJournalTypeCodeExists(std::string_view aCode, const CompanyContext* company);
  // The type (empty: the default one) exists and goes to that branch.
  static bool IsJournalTypeExportable(std::string_view aJrnlType, const CompanyContext* company,
                                      std::string_view aDestinationBranch);
  // Raises the company's HasMultipleLeadingChr when a type uses a leading
  // character other than "0"; never lowers it.
  static void CheckIfMulipleLeadingChrAreApplied(const CompanyContext* company);

  // ==== Instance operations ================================================================

  // Seeks the type and stores its auto-copy settings; a missing type raises
  // "AdjustAutocopySettings: journal type %s not found".
  void AdjustAutocopySettings(std::string_view aCode, bool aHasAutoCopy, std::string_view aTargetCompany);
  bool AnyJrnlTypeHasAutocopy();
  // Makes the type the company's only default one, in one transaction.
  // False when no type has the code.
  bool SetJournalTypeAsDefault(std::string_view aCode);
  // The per-branch flags, padded to 36 with "T".
  std::string GetIsExportedToBranch();
  void SetIsExportedToBranch(std::string_view value);
  // The flag at the branch's rank; efToBeExported for an unknown branch.
  TExportNeededFlag GetIsExportedToBranchFlag(std::string_view aBranchCode);
  // Writes the flag at the branch's rank; nothing for an unknown branch.
  void SetIsExportedToBranchFlag(std::string_view aBranchCode, TExportNeededFlag aFlag);
  // Appends the "STANDARD" type unless it exists.
  void SetNewTableValues();
  void CreateDefaultRecord() override;

  // ==== Life cycle and certification =======================================================

  void Post() override;
  bool AllowChangePrimaryCodeValue(std::string_view newCode, std::string_view oldCode, std::string& whyNotMessage,
                                   bool& autocopyWarningEnabled) override;
  void BeforeCertifyTable() override;
  void AfterCertifyTable() override;
  bool CertifyRecord() override;
  ~TTblJournalType() override;

 protected:
  TTblJournalType() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void NewTableInitialValues() override;
  void SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const override;
  void DoOnNewRecord() override;
  bool MayDeleteCurrentRecord(std::string& reason) override;

 private:
  bool standardSeen_ = false;
};

}  // namespace kelm
