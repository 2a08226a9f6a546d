#include "accounting/auxiliary/auxiliary_kelm1_import.h"

#include <exception>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "accounting/auxiliary/auxiliary_kelm1_files.h"
#include "accounting/currency_setting.h"
#include "accounting/currency_table.h"
#include "accounting/events_after_commit.h"
#include "accounting/masters/zone_table.h"
#include "app/core/company_settings.h"
#include "data/engine/connection.h"
#include "data/record_deletion.h"
#include "data/table_system.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

using A = TTblAuxilAct;
constexpr std::string_view kStandardPriceList = "STANDARD";
// What is left of a sub-account's own code when the two codes together
// would not leave room for it.
constexpr std::size_t kCutSubThirdWidth = 7;

// The old program separated levels with points inside its codes; here a
// point separates the levels of the tree.
std::string Converted(std::string code) {
  for (char& c : code)
    if (c == '.') c = '-';
  return code;
}

// ---- The codes, worked out before anything is written ----------------------------------------

struct PlannedSub {
  const TKelm1SubThirdRow* Row = nullptr;
  std::string Code;
};
struct PlannedThird {
  const TKelm1ThirdRow* Row = nullptr;
  std::string Code;
  std::vector<PlannedSub> Subs;
};

struct Widths {
  std::size_t Code, Zone, Category;
};

std::vector<PlannedThird> Plan(const std::vector<TKelm1ThirdRow>& thirds,
                               const std::map<std::string, std::vector<TKelm1SubThirdRow>>& subs, const Widths& widths,
                               std::vector<std::string>& errors) {
  // The file and record that first took a code.
  std::map<std::string, std::pair<const char*, uint32_t>> taken;
  const auto take = [&](const std::string& code, const char* file, uint32_t recNo) {
    const auto [at, added] = taken.emplace(code, std::make_pair(file, recNo));
    if (!added)
      errors.push_back(XFormat("%s, record %d: the code %s is already the code of %s, record %d",
                               {file, int64_t(recNo), code, at->second.first, int64_t(at->second.second)}));
  };
  const auto fits = [&](const std::string& code, const char* file, uint32_t recNo) {
    if (code.size() <= widths.Code) return true;
    errors.push_back(XFormat("%s, record %d: the code %s does not fit in %d characters",
                             {file, int64_t(recNo), code, int64_t(widths.Code)}));
    return false;
  };
  std::vector<PlannedThird> plan;
  for (const TKelm1ThirdRow& third : thirds) {
    PlannedThird p{&third, Converted(third.Code), {}};
    if (p.Code.empty()) {
      errors.push_back(
          XFormat("%s, record %d: the third party has no code", {TKelm1ThirdFiles::kThirdFile, int64_t(third.RecNo)}));
      continue;
    }
    if (!fits(p.Code, TKelm1ThirdFiles::kThirdFile, third.RecNo)) continue;
    take(p.Code, TKelm1ThirdFiles::kThirdFile, third.RecNo);
    const auto found = subs.find(third.Code);
    if (found != subs.end())
      for (const TKelm1SubThirdRow& sub : found->second) {
        const char* file = TKelm1ThirdFiles::kSubThirdFile;
        if (sub.SubThird.empty()) {
          errors.push_back(XFormat("%s, record %d: the sub-account has no code", {file, int64_t(sub.RecNo)}));
          continue;
        }
        std::string own = Converted(sub.SubThird);
        if (p.Code.size() + sub.SubThird.size() >= widths.Code) own = own.substr(0, kCutSubThirdWidth);
        PlannedSub s{&sub, p.Code + std::string(1, TpCompTreeTable::kLevelSeparator) + own};
        if (sub.Zone.size() > widths.Zone)
          errors.push_back(XFormat("%s, record %d: the zone %s does not fit in %d characters",
                                   {file, int64_t(sub.RecNo), sub.Zone, int64_t(widths.Zone)}));
        if (sub.Category.size() > widths.Category)
          errors.push_back(XFormat("%s, record %d: the category %s does not fit in %d characters",
                                   {file, int64_t(sub.RecNo), sub.Category, int64_t(widths.Category)}));
        if (!fits(s.Code, file, sub.RecNo)) continue;
        take(s.Code, file, sub.RecNo);
        p.Subs.push_back(std::move(s));
      }
    plan.push_back(std::move(p));
  }
  return plan;
}

// ---- The writing ------------------------------------------------------------------------------

// The private instances the import writes through, opened before the
// transaction so that no table is created inside it.
struct ImportTables {
  ImportTables(TpTableOwner& owner, const CompanyContext& company)
      : accounts(TpCustomTable::CreateCompany<TTblAuxilAct>(owner, company)),
        rows(TpCustomTable::CreateCompany<TTblAuxilCur>(owner, company)),
        zones(TpCustomTable::CreateCompany<TTblZone>(owner, company)),
        categories(TpCustomTable::CreateCompany<TTblAuxCategory>(owner, company)),
        currencies(TpCustomTable::Create<TTblCurrency>(owner)) {
    for (TpCustomTable* table : All()) table->Open();
    accounts->GetTableAuxilActClone().Open();
    accounts->GetTableAuxCateg().Open();
  }
  std::vector<TpCustomTable*> All() {
    return {accounts.get(), rows.get(), zones.get(), categories.get(), currencies.get(),
            &accounts->GetTableAuxilActClone(), &accounts->GetTableAuxCateg()};
  }
  // After a rollback no instance may keep an edit or rows it read inside.
  void Forget() {
    for (TpCustomTable* table : All()) {
      if (table->State() != TableState::Browse) table->Cancel();
      table->Refresh();
    }
  }
  std::unique_ptr<TTblAuxilAct> accounts;
  std::unique_ptr<TTblAuxilCur> rows;
  std::unique_ptr<TTblZone> zones;
  std::unique_ptr<TTblAuxCategory> categories;
  std::unique_ptr<TTblCurrency> currencies;
};

// A failure while writing one row names the row, unless it names one already.
template <class Work>
void ForRow(const char* file, uint32_t recNo, Work&& work) {
  try {
    work();
  } catch (const std::exception& e) {
    const std::string text = e.what();
    for (const char* named : {TKelm1ThirdFiles::kThirdFile, TKelm1ThirdFiles::kSubThirdFile})
      if (text.rfind(named, 0) == 0) throw;
    throw TpExceptionRuntime(XFormat("%s, record %d: %s", {file, int64_t(recNo), text}));
  }
}

class AuxilImportRun {
 public:
  AuxilImportRun(ImportTables& tables, THowToHandleImportedData mode)
      : t_(tables), mode_(mode), baseCurrency_(InstalledCurrencySetting().BaseCurrency()) {}

  // Every account that may go is deleted, children before their fathers,
  // with the currency rows of those that went.
  void EmptyFirst() {
    A& accounts = *t_.accounts;
    std::vector<std::string> codes;
    accounts.SetOrderPrimary();
    for (accounts.First(); accounts.HasRecord() && !accounts.Eof(); accounts.Next())
      codes.push_back(accounts.FldRdString(A::CODE));
    std::set<std::string> kept;
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
      if (!Seek(*code)) continue;
      TDeleteParams whyNot;
      if (!accounts.DeleteRecordAndCleanupRelations(&whyNot)) kept.insert(*code);
    }
    TTblAuxilCur& rows = *t_.rows;
    std::vector<std::pair<std::string, std::string>> orphans;
    rows.SetOrderPrimary();
    for (rows.First(); rows.HasRecord() && !rows.Eof(); rows.Next()) {
      std::string code = rows.FldRdString(TTblAuxilCur::CODE);
      if (!kept.count(code)) orphans.emplace_back(std::move(code), rows.FldRdString(TTblAuxilCur::CURRENCY));
    }
    for (const auto& [code, currency] : orphans)
      if (rows.GetAuxilCur(code, currency, false)) rows.Delete();
  }

  void Third(const PlannedThird& p) {
    if (Seek(p.Code) && (mode_ == hdAddandOnDupliKeepKelm2 || !DeleteCurrent())) {
      if (mode_ == hdAddandOnDupliKeepKelm2) return;  // the party stays as it is, with its sub-accounts
      WriteThird(p);
    } else {
      A& accounts = *t_.accounts;
      accounts.Append();
      accounts.FldWrString(A::CODE, p.Code);
      WriteNewAccountValues();
      WriteThird(p);
    }
    for (const PlannedSub& sub : p.Subs)
      ForRow(TKelm1ThirdFiles::kSubThirdFile, sub.Row->RecNo, [&] { SubAccount(p, sub); });
  }

 private:
  bool Seek(const std::string& code) {
    t_.accounts->SetOrderPrimary();
    return t_.accounts->SeekExact({TpKey(code)});
  }
  // An account in use stays, to be updated in place.
  bool DeleteCurrent() {
    TDeleteParams whyNot;
    return t_.accounts->DeleteRecordAndCleanupRelations(&whyNot);
  }
  void WriteNewAccountValues() {
    A& accounts = *t_.accounts;
    accounts.FldWrString(A::RCPMBALCUR, baseCurrency_);
    accounts.FldWrString(A::PRICELIST, kStandardPriceList);
  }
  static std::string Address(const TKelm1ThirdRow& third) { return third.Address + "\r" + third.Address2; }

  // The party is its own administrative account.
  void WriteThird(const PlannedThird& p) {
    A& accounts = *t_.accounts;
    accounts.SetActName(p.Row->Name);
    accounts.FldWrMemo(A::COMMENTS, p.Row->Comments);
    accounts.FldWrMemo(A::ADDRESSMEMO, Address(*p.Row));
    accounts.FldWrBoolean(A::ISADMINISTRATIVE, true);
    accounts.FldWrString(A::ADMINSTRATIVENAME, accounts.GetActName());
    accounts.FldWrString(A::SMARTNAME, accounts.GetSmartName());
    if (accounts.State() != TableState::Browse) accounts.Post();
  }

  void SubAccount(const PlannedThird& p, const PlannedSub& s) {
    const TKelm1SubThirdRow& row = *s.Row;
    if (!t_.currencies->FindCurrency(row.Currency))
      throw TpExceptionRuntime(XFormat("%s, record %d: the currency %s is unknown",
                                       {TKelm1ThirdFiles::kSubThirdFile, int64_t(row.RecNo), row.Currency}));
    A& accounts = *t_.accounts;
    if (Seek(s.Code) && (mode_ == hdAddandOnDupliKeepKelm2 || !DeleteCurrent())) {
      if (mode_ == hdAddandOnDupliKeepKelm2) return;
    } else {
      accounts.Append();
      accounts.FldWrString(A::CODE, s.Code);
      accounts.FldWrString(A::TREEFATHER, p.Code);
      WriteNewAccountValues();
    }
    EnsureZone(row.Zone);
    EnsureCategory(row.Category, row.Ledger);
    accounts.SetActName(row.Name);
    accounts.FldWrString(A::CHARTACT, row.Ledger);
    accounts.FldWrString(A::ZONE, row.Zone);
    accounts.FldWrString(A::CATEGORY, row.Category);
    accounts.FldWrMemo(A::ADDRESSMEMO, Address(*p.Row));
    // Below its party, which is its administrative account.
    accounts.FldWrBoolean(A::ISADMINISTRATIVE, false);
    accounts.FldWrString(A::ADMINSTRATIVENAME, p.Row->Name);
    accounts.FldWrString(A::SMARTNAME, accounts.GetSmartName());
    if (accounts.State() != TableState::Browse) accounts.Post();

    TTblAuxilCur& rows = *t_.rows;
    rows.GetAuxilCur(s.Code, row.Currency, true);
    rows.FldWrAmount(TTblAuxilCur::OPDBCUR, row.DbCur);
    rows.FldWrAmount(TTblAuxilCur::OPCRCUR, row.CrCur);
    rows.FldWrAmount(TTblAuxilCur::OPDBUSD, row.DbUsd);
    rows.FldWrAmount(TTblAuxilCur::OPCRUSD, row.CrUsd);
    rows.FldWrAmount(TTblAuxilCur::OPDBLBP, row.DbLbp);
    rows.FldWrAmount(TTblAuxilCur::OPCRLBP, row.CrLbp);
    if (rows.State() != TableState::Browse) rows.Post();
  }

  void EnsureZone(const std::string& zone) {
    if (zone.empty()) return;
    TTblZone& zones = *t_.zones;
    zones.SetOrderPrimary();
    if (zones.SeekExact({TpKey(zone)})) return;
    zones.Insert();
    zones.FldWrString(TTblZone::CODE, zone);
    zones.FldWrString(TTblZone::TREEFATHER, zones.FatherOfCode(zone));
    zones.FldWrString(TTblZone::NAME, "Zone " + zone);
    zones.Post();
  }

  void EnsureCategory(const std::string& category, const std::string& ledger) {
    if (category.empty()) return;
    TTblAuxCategory& categories = *t_.categories;
    categories.SetOrderPrimary();
    if (categories.SeekExact({TpKey(category)})) return;
    categories.Insert();
    categories.FldWrString(TTblAuxCategory::CODE, category);
    categories.FldWrString(TTblAuxCategory::TREEFATHER, categories.FatherOfCode(category));
    categories.FldWrString(TTblAuxCategory::NAME, "Category " + category);
    categories.FldWrString(TTblAuxCategory::NICKNAME, category);
    categories.FldWrString(TTblAuxCategory::CHARTACT, ledger);
    categories.Post();
  }

  ImportTables& t_;
  THowToHandleImportedData mode_;
  std::string baseCurrency_;
};

}  // namespace

TAuxilKelm1Import::TAuxilKelm1Import(TpTableOwner& owner, const CompanyContext& company)
    : owner_(owner), company_(company) {}

TAuxilKelm1Import::~TAuxilKelm1Import() = default;

int64_t TAuxilKelm1Import::PrepareForKELM1Import(const std::filesystem::path& oldFolder,
                                                 const std::filesystem::path& bufferFolder) {
  files_.reset();
  files_ = std::make_unique<TKelm1ThirdFiles>(oldFolder, bufferFolder);
  return 2 * files_->ThirdCount();
}

TAuxilImportOutcome TAuxilKelm1Import::ImportFromKelm1(THowToHandleImportedData aMode,
                                                       bool aDisregardSingleSubAccount,
                                                       const TAuxilImportProgress& aProgress) {
  (void)aDisregardSingleSubAccount;  // a choice of the chart's import only
  if (!files_) throw TpExceptionProgram("ImportFromKelm1: the files were not prepared");
  // The copied files go whatever happens.
  const std::unique_ptr<TKelm1ThirdFiles> files = std::move(files_);
  TAuxilImportOutcome outcome;
  std::unique_ptr<ImportTables> tables;
  bool committed = false;
  try {
    const std::vector<TKelm1ThirdRow> thirds = files->ThirdRows();
    const std::map<std::string, std::vector<TKelm1SubThirdRow>> subs = files->SubThirdRows();
    tables = std::make_unique<ImportTables>(owner_, company_);
    const Widths widths{static_cast<std::size_t>(tables->accounts->GetTableProps().MainCodeSize),
                        static_cast<std::size_t>(tables->zones->GetTableProps().MainCodeSize),
                        static_cast<std::size_t>(tables->categories->GetTableProps().MainCodeSize)};
    const std::vector<PlannedThird> plan = Plan(thirds, subs, widths, outcome.Errors);
    if (!outcome.Errors.empty()) return outcome;

    TpCompanySettings settings(company_, &owner_);
    (void)settings.GetIsAccountingRebuildNeeded();  // its table opens outside the transaction
    AuxilImportRun run(*tables, aMode);
    EventsAfterCommit events(tables->accounts->System());
    db::Transaction transaction(tables->accounts->System().Connection());
    if (aMode == hdDeleteKELM2Data) run.EmptyFirst();
    int64_t count = 0;
    for (const PlannedThird& p : plan) {
      ForRow(TKelm1ThirdFiles::kThirdFile, p.Row->RecNo, [&] { run.Third(p); });
      if (aProgress && aProgress(++count)) {
        outcome.Stopped = true;
        break;
      }
    }
    if (!outcome.Stopped) {
      settings.SetIsAccountingRebuildNeeded(true);
      transaction.Commit();
      committed = true;
      outcome.Imported = true;
      events.Committed();
    }
  } catch (const std::exception& e) {
    outcome.Errors.emplace_back(e.what());
  }
  if (tables && !committed) tables->Forget();
  return outcome;
}

}  // namespace kelm
