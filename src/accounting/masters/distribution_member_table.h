#pragma once
// TTblDistMember ("DistMbr"): the accounts of a distribution list, each
// with its share. Shares are weights: a member's part of an amount is its
// share over the sum of its list's shares, rounded to the cent, and the
// largest share takes the rounding residue so that the parts add up to the
// amount exactly.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/company_table.h"
#include "foundation/amount.h"

namespace kelm {

class TTblDistMember : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblDistMember, TpCompanyTable)

 public:
  enum : int { DISTCODE, ISAUXIL, ACCOUNT, SHARE, COMMENT };

  // One member's part of a split amount.
  struct TMemberPart {
    bool isAuxil = false;
    std::string account;
    TAmount share;
    TAmount part;
  };

  // ==== Orders ================================================================================

  void SetOrderByList(std::string_view aDistList);
  void SetOrderByShare();
  void SetOrderByShare(std::string_view aDistList, bool aDescending);
  void SetOrderByListMember(std::string_view aMember);
  void SetOrderByListMember(std::string_view aDistList, std::string_view aMember);

  // ==== Shares over the members in scope ===========================================================

  TAmount GetSumofShare();
  // 0 when there is no member.
  TAmount GetLargestShare();
  // The amount less the sum of the members' parts, each rounded to the cent;
  // may be negative.
  TAmount GetDiffAmntShareWith(TAmount aMainAmount);
  // The parts of the amount, in the order of the scope, the residue added
  // to the first member with the largest share: they add up to the amount.
  // Empty when the shares add up to nothing.
  std::vector<TMemberPart> SplitAmount(TAmount aMainAmount);
  // The number of members of a list, through the company's shared instance.
  static int64_t GetMembersCount(std::string_view aList, const CompanyContext* company);
  // Appends to this instance a copy of every member of `aFromList` under
  // `aToList`, in ascending share order, all in one transaction.
  void DuplicateList(std::string_view aFromList, std::string_view aToList);

  // Before a member is saved: an empty account or a zero share gets its
  // message; empty when the member may be saved.
  std::string MemberRefusal();

 protected:
  TTblDistMember() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  void DoBeforePost() override;
};

}  // namespace kelm
