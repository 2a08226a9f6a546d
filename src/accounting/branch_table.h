#pragma once
// The branches of one company. A company may work from several branches that
// keep their own copy of its tables and exchange data. Every branch has a
// two-character code ("00" is the main branch; serial IDs begin with it), a
// one-letter tag (inside our-references and legal numbers) and a rank from 1
// to 36: its position in the per-branch flag strings of exchanged records
// (export_needed_flags.h). A rank stays with its branch; a deleted branch's
// rank goes to the next new branch, which then starts with "T" (to be
// exported) at that position in every record. The table keeps the company's
// branch count and list current, guards deletion, repairs itself in
// certification and brings an operator back to his usual branch at login.
#include <string>
#include <string_view>
#include <vector>

#include "data/export_needed_flags.h"
#include "data/company_table.h"

namespace kelm {

class TTblBranch : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblBranch, TpCompanyTable)

 public:
  enum : int { CODE, NAME, BRANCHTAG, BRANCHRANK };
  static constexpr int kCodeWidth = 2;
  static constexpr std::string_view kMainBranch = "00";
  static constexpr std::string_view kByBranchTag = "ByBranchTag";

  // ---- Class operations: the company's branches, through its public table.
  // Exactly two characters, each a digit or a capital letter A-Z.
  static bool IsBranchCodeValid(std::string_view code);
  static bool IsMainBranch(std::string_view code) { return code == kMainBranch; }
  // A usable branch code: the given one when it is valid and a branch of the
  // company; else "00" when the company has it, else the first branch's code
  // (announced with a warning when `warn`); empty when the table cannot be had.
  static std::string CheckValidBranchCode(std::string_view code, const CompanyContext& company, bool warn);
  static bool IsBranchCodeExists(std::string_view code, const CompanyContext& company);
  // Empty when the branch does not exist.
  static std::string TagOfBranch(std::string_view code, const CompanyContext& company);
  // "Main Branch" for a missing "00", "(branch unknown)" for any other missing code.
  static std::string NameOfBranch(std::string_view code, const CompanyContext& company);
  // The branch's rank; 0 when it does not exist or has no valid rank.
  static int RankOfBranch(std::string_view code, const CompanyContext& company);
  // The default branch wherever one is needed and none is given: "00".
  static bool ClassDefaultKeyValue(std::string& key, const CompanyContext* company);
  // Gives the company the number and the codes of the table's records.
  static void UpdateBranchCount(TTblBranch& table);

  // ---- Instance operations
  // Whether a branch other than `ownCode` carries the tag; `codes` lists them:
  // the first code alone ("01"), and each further code wraps the list so far
  // ("[01], [02]", then "[[01], [02]], [03]").
  bool BranchWithSameTag(std::string_view tag, std::string_view ownCode, std::string& codes);
  // The highest rank in the company plus 1 (empty and invalid ranks count as 0).
  int GetMaxBranchRank();
  // The first rank from 1 to 36 that no branch holds; 0 when all are held.
  int FirstFreeBranchRank();
  void SetOrderByBranchTag() { SetOrderIndex(kByBranchTag); }
  int BranchRank() { return ReadBranchRank(FldRdString(BRANCHRANK)); }

  void BeforeCertifyTable() override;
  bool CertifyRecord() override;
  ~TTblBranch() override;

 protected:
  TTblBranch() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  void SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const override;
  void DoOnNewRecord() override;
  void DoBeforePost() override;
  void AfterInsertPost() override;
  void DoBeforeDelete() override;
  void DoAfterDelete() override;
  bool MayDeleteCurrentRecord(std::string& reason) override;
  void AfterChangePrimaryCodeValue(std::string_view oldCode, std::string_view newCode) override;

 private:
  struct StoredBranch {
    std::string Code, Tag;
    int Rank = 0;
  };
  // Every branch as stored, read without moving this instance.
  std::vector<StoredBranch> StoredBranches();
  void InitBranchTagField(int fieldNo, TpFieldValueScope scope);
  void InitBranchRankField(int fieldNo, TpFieldValueScope scope);
};

}  // namespace kelm
