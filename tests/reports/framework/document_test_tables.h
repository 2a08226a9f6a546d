#pragma once
// Stand-ins for the stock document and debit/credit note tables of a
// company, with the names and the fields the report bases read, until the
// subsystems that own them bring the real ones; and the registration of
// them (and of the master tables that describe codes) under their class
// names for the reports that make them by name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "data/company_table.h"
#include "data/core/table_test_support.h"
#include "data/table_system.h"
#include "reports/scoping_table_registry.h"

namespace kelm::test {

class TTblStkDoc : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblStkDoc, TpCompanyTable)

 public:
  enum : int { SERIALID, INPUTDATE, CURRENCY, AUXILACT, YURREF, SALESMAN };

 protected:
  TTblStkDoc() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "StkDoc";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == SERIALID) DefFldString("SERIALID", 8);
    if (fieldNo == INPUTDATE) DefFldDate("INPUTDATE", true);
    if (fieldNo == CURRENCY) DefFldString("CURRENCY", 3);
    if (fieldNo == AUXILACT) DefFldString("AUXILACT", 12);
    if (fieldNo == YURREF) DefFldString("YURREF", 20);
    if (fieldNo == SALESMAN) DefFldString("SALESMAN", 8);
  }
};

class TTblStkLin : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblStkLin, TpCompanyTable)

 public:
  enum : int { SERIALID, LINENO, ITEMCODE, WHSEFROMCODE, INPUTDATE, AUXILACT };

 protected:
  TTblStkLin() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "StkLin";
    props.Persistence = TblPrsUserData;
    props.PrimaryIndexFields = 2;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == SERIALID) DefFldString("SERIALID", 8);
    if (fieldNo == LINENO) DefFldString("LINENO", 4);
    if (fieldNo == ITEMCODE) DefFldString("ITEMCODE", 12);
    if (fieldNo == WHSEFROMCODE) DefFldString("WHSEFROMCODE", 8);
    if (fieldNo == INPUTDATE) DefFldDate("INPUTDATE", true);
    if (fieldNo == AUXILACT) DefFldString("AUXILACT", 12);
  }
};

class TTblDebitCreditNoteDoc : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblDebitCreditNoteDoc, TpCompanyTable)

 public:
  enum : int { SERIALID, INPUTDATE, ISSUBJECTTOVAT, YURREF };

 protected:
  TTblDebitCreditNoteDoc() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "DbCrDoc";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == SERIALID) DefFldString("SERIALID", 8);
    if (fieldNo == INPUTDATE) DefFldDate("INPUTDATE", true);
    if (fieldNo == ISSUBJECTTOVAT) DefFldBoolean("ISSUBJECTTOVAT");
    if (fieldNo == YURREF) DefFldString("YURREF", 20);
  }
};

// Currencies, for the listing's currency selector.
class TTstCurrencies : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstCurrencies, TpGlobalTable)

 public:
  enum : int { CODE, NAME };

 protected:
  TTstCurrencies() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "TstCurr";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 3);
    if (fieldNo == NAME) DefFldString("NAME", 30, {frMainDescription});
  }
};

// Registers table classes under their names for one test and takes them
// away again: each factory makes its table in the current company (company
// tables) or globally.
class RegisteredTables {
 public:
  template <class T>
  void Company(std::string_view name) {
    Register<T>();
    guards_.push_back(std::make_unique<ScopingTableClassGuard>(name, [](TpTableOwner& owner) -> std::unique_ptr<TpCustomTable> {
      return TpCustomTable::CreateCompany<T>(owner, *KELMsystem()->CurrentCompany());
    }));
  }
  template <class T>
  void Global(std::string_view name) {
    Register<T>();
    guards_.push_back(std::make_unique<ScopingTableClassGuard>(name, [](TpTableOwner& owner) -> std::unique_ptr<TpCustomTable> {
      return TpCustomTable::Create<T>(owner);
    }));
  }

 private:
  template <class T>
  static void Register() {
    TableSystem& tables = KELMsystem()->Tables();
    if (!tables.IsRegistered(T::StaticClass())) tables.RegisterTableClass(T::StaticClass());
  }
  std::vector<std::unique_ptr<ScopingTableClassGuard>> guards_;
};

}  // namespace kelm::test
