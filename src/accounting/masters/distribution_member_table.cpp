#include "accounting/masters/distribution_member_table.h"

#include "app/core/kelm_user_options.h"

#include "accounting/masters/account_kind_relation.h"
#include "accounting/masters/distribution_list_table.h"
#include "data/engine/connection.h"
#include "data/table_system.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

// amount × share / sum, rounded once at the cent, halves away from zero.
TAmount PartOf(TAmount amount, TAmount share, TAmount sum) {
  const Int128 cents = TAmount::RoundedDivide(static_cast<Int128>(amount.raw()) * share.raw() * 100,
                                              static_cast<Int128>(sum.raw()) * TAmount::kScale,
                                              AmountRounding::HalfAwayFromZero);
  return TAmount::FromRaw(static_cast<int64_t>(cents) * (TAmount::kScale / 100));
}

}  // namespace

void TTblDistMember::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "DistMbr";
  props.Description = "account, distribution member";
  props.ObjNameSingular = "Distribution Member";
  props.ObjNamePlural = "Distribution Members";
  props.PrimaryIndexFields = 3;
  props.OptionsNeeded = TUserOptionSet{HasAccounting};
  props.Persistence = TblPrsUserData;
}

void TTblDistMember::DefineField(int fieldNo, const CompanyContext* company) {
  (void)company;
  switch (fieldNo) {
    case DISTCODE:
      DefFldStrRelated("DISTCODE", TTblDistList::StaticClass(), {}, {}, rfDeleteRecord);
      break;
    case ISAUXIL: DefFldBoolean("ISAUXIL"); break;
    case ACCOUNT: {
      TpFieldSpecs& specs =
          DefFldStrRelatedDyn("ACCOUNT", ChartOrAuxiliaryRelations(ISAUXIL, TUserOptionSet{HasAccounting}), {}, {},
                              [](TpCustomTable& t) { return ChartOrAuxiliaryClass(t.FldRdBoolean(ISAUXIL)); });
      specs.Size = specs.LargestRelatedSize = ChartOrAuxiliaryWidth();
      break;
    }
    case SHARE: DefFldAmount("SHARE", 2, fariPosStrict); break;
    case COMMENT: DefFldMemo("COMMENT"); break;
    default: break;
  }
}

void TTblDistMember::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("ByList", "DISTCODE;ISAUXIL;ACCOUNT");
  DefineIndexSecondary("ByAscShare", "DISTCODE;SHARE");
  DefineIndexSecondary("ByDescShare", "DISTCODE;SHARE", TIndexOptions{ixDescending});
  DefineIndexSecondary("ByMember", "ACCOUNT;DISTCODE");
  DefineIndexSecondary("ByDistMember", "DISTCODE;ACCOUNT");
}

// ==== Orders ===================================================================================

void TTblDistMember::SetOrderByList(std::string_view aDistList) { SetOrderIndexKey("ByList", aDistList); }
void TTblDistMember::SetOrderByShare() { SetOrderIndex("ByAscShare"); }
void TTblDistMember::SetOrderByShare(std::string_view aDistList, bool aDescending) {
  SetOrderIndexKey(aDescending ? "ByDescShare" : "ByAscShare", aDistList);
}
void TTblDistMember::SetOrderByListMember(std::string_view aMember) { SetOrderIndexKey("ByMember", aMember); }
void TTblDistMember::SetOrderByListMember(std::string_view aDistList, std::string_view aMember) {
  SetOrderIndexKeys("ByDistMember", {TpKey(aDistList), TpKey(aMember)});
}

// ==== Shares ===================================================================================

TAmount TTblDistMember::GetSumofShare() {
  TAmount sum;
  if (!HasRecords(true)) return sum;
  for (First(); HasRecord() && !Eof(); Next()) sum += FldRdAmount(SHARE);
  return sum;
}

TAmount TTblDistMember::GetLargestShare() {
  TAmount largest;
  if (!HasRecords(true)) return largest;
  for (First(); HasRecord() && !Eof(); Next()) largest = std::max(largest, FldRdAmount(SHARE));
  return largest;
}

std::vector<TTblDistMember::TMemberPart> TTblDistMember::SplitAmount(TAmount aMainAmount) {
  std::vector<TMemberPart> parts;
  const TAmount sum = GetSumofShare();
  if (sum == TAmount{}) return parts;
  TAmount total;
  std::size_t largest = 0;
  for (First(); HasRecord() && !Eof(); Next()) {
    TMemberPart part{FldRdBoolean(ISAUXIL), FldRdString(ACCOUNT), FldRdAmount(SHARE), TAmount{}};
    part.part = PartOf(aMainAmount, part.share, sum);
    total += part.part;
    parts.push_back(part);
  }
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].share > parts[largest].share) largest = i;
  parts[largest].part += aMainAmount - total;
  return parts;
}

TAmount TTblDistMember::GetDiffAmntShareWith(TAmount aMainAmount) {
  const TAmount sum = GetSumofShare();
  if (sum == TAmount{}) return aMainAmount;
  TAmount total;
  for (First(); HasRecord() && !Eof(); Next()) total += PartOf(aMainAmount, FldRdAmount(SHARE), sum);
  return aMainAmount - total;
}

int64_t TTblDistMember::GetMembersCount(std::string_view aList, const CompanyContext* company) {
  TTblDistMember& members = PublicTable(company);
  auto scan = CreateSameCompany<TTblDistMember>(members);
  scan->SetOrderByList(aList);
  return scan->HasRecords(true) ? scan->GetRecordCount() : 0;
}

void TTblDistMember::DuplicateList(std::string_view aFromList, std::string_view aToList) {
  if (aFromList.empty() || aToList.empty()) {
    System().Services().LogProgramError("aCodeList not specified");
    if (aFromList.empty()) return;
  }
  auto source = CreateSameCompany<TTblDistMember>(*this);
  source->SetOrderByShare(aFromList, false);
  std::vector<TMemberPart> members;
  std::vector<std::string> comments;
  if (source->HasRecords(true))
    for (source->First(); source->HasRecord() && !source->Eof(); source->Next()) {
      members.push_back({source->FldRdBoolean(ISAUXIL), source->FldRdString(ACCOUNT), source->FldRdAmount(SHARE), {}});
      comments.push_back(source->FldRdMemo(COMMENT));
    }
  source.reset();
  db::Transaction transaction(System().Connection());
  for (std::size_t i = 0; i < members.size(); ++i) {
    Insert();
    FldWrString(DISTCODE, aToList);
    FldWrBoolean(ISAUXIL, members[i].isAuxil);
    FldWrString(ACCOUNT, members[i].account);
    FldWrAmount(SHARE, members[i].share);
    FldWrMemo(COMMENT, comments[i]);
    Post();
  }
  transaction.Commit();
}

// ==== Saving a member ============================================================================

std::string TTblDistMember::MemberRefusal() {
  if (FldRdString(ACCOUNT).empty())
    return XFormat(FldRdBoolean(ISAUXIL) ? "specify an auxiliary account" : "you must specify a Chart account");
  if (FldRdAmount(SHARE) <= TAmount{}) return XFormat("you must specify a Share ");
  return {};
}

void TTblDistMember::DoBeforePost() {
  inherited::DoBeforePost();
  const std::string refusal = MemberRefusal();
  if (!refusal.empty()) throw TpExceptionRuntime(refusal);
}

}  // namespace kelm
