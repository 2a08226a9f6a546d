// The find dialog of auxiliary accounts on both engines, used as an operator
// uses it: words typed and Enter, the administrative box clicked, the deep
// search box clicked, a row chosen with OK; a discontinued account never
// listed, a restricted one listed as "<Restricted>" only by its code, the
// caller's table put back on the chosen account in each of its orders; and
// the dialog pictured in English and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <functional>

#include "accounting/accounting_table_registration.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_neighbours.h"
#include "accounting/currency_table.h"
#include "accounting/forms/find_auxil_by_name_form.h"
#include "app/core/company.h"
#include "app/core/kelm_user_options.h"
#include "app/core/kelm_system.h"
#include "data/engine/connection.h"
#include "foundation/dates.h"
#include "foundation/strings.h"
#include "foundation/translation_source.h"
#include "ui/buttons.h"
#include "ui/editors/custom_get_string.h"
#include "ui/form_test_support.h"
#include "ui/grid/line_grid.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using Rows = std::vector<std::string>;

// What an account holds beyond its code and name.
struct Account {
  const char* code;
  const char* name;
  bool administrative = false;
  bool discontinued = false;
  bool restricted = false;  // hidden from the operator's group
  const char* address = "";
  const char* comments = "";
  const char* secondDescription = "";
  const char* adminName = "";
};

// Every account a root: no tree hook changes what the test writes.
const Account kAccounts[] = {
    {"CL1", "JOHN SMITH", true},
    {"CL2", "SMITH TRADING", true, true},
    {"SMITH3", "ACME", false, false, true},
    {"CL4", "SMITH HIDDEN", false, false, true, "BEIRUT PORT"},
    {"CL5", "JONES", false, false, false, "12 RUE DE BEIRUT\nBLOC B", "", "", "HQ"},
    {"CL6", "SMITH & SONS", true, false, false, "", "met in beirut", "BEIRUT BRANCH"},
    {"CL7", "BROWN", false, false, false, "", "", "TRIPOLI"},
};

class FindAuxilByNameTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    InstallAuxilFindByName();
    company = KELMsystem()->CurrentCompany();
    ASSERT_NE(company, nullptr);
    auto currencies = TpCustomTable::Create<TTblCurrency>(KELMsystem()->Tables());
    if (!currencies->FindCurrency("USD")) {
      currencies->Insert();
      currencies->FldWrString(TTblCurrency::CODE, "USD");
      currencies->FldWrString(TTblCurrency::NAME, "USD");
      currencies->FldWrString(TTblCurrency::INTLCODE, "USD");
      currencies->Post();
    }
    aux = TpCustomTable::CreateCompany<TTblAuxilAct>(KELMsystem()->Tables(), *company);
    db::Transaction tx(KELMsystem()->Tables().Connection());
    for (const Account& a : kAccounts) Put(a);
    tx.Commit();
    aux->SetOrderPrimary();
  }
  void TearDown() override {
    aux.reset();
    InstallFindByNameLauncher(TTblAuxilAct::StaticClass(), nullptr);
    test::FormsTest::TearDown();
  }
  void Put(const Account& a) {
    aux->Insert();
    aux->FldWrString(TTblAuxilAct::CODE, a.code);
    aux->SetActName(a.name);
    aux->FldWrString(TTblAuxilAct::ADMINSTRATIVENAME, a.adminName);
    aux->FldWrString(TTblAuxilAct::SMARTNAME, std::string(a.adminName) + (*a.adminName ? " / " : "") + a.name);
    aux->FldWrString(TTblAuxilAct::RCPMBALCUR, "USD");
    aux->FldWrBoolean(TTblAuxilAct::ISADMINISTRATIVE, a.administrative);
    if (a.discontinued) aux->FldWrDate(TTblAuxilAct::DISCONTDATE, kSystemMinDate + 40000);
    // The operator's group is "1": the first character of the access string.
    if (a.restricted) aux->SetGrpReadAccess("I");
    aux->FldWrMemo(TTblAuxilAct::ADDRESSMEMO, a.address);
    aux->FldWrMemo(TTblAuxilAct::COMMENTS, a.comments);
    aux->FldWrString(TTblAuxilAct::SECONDDESCRIPTION, a.secondDescription);
    aux->Post();
  }
  static TFindAuxilByName* Form(QWidget* dialog) { return dialog->findChild<TFindAuxilByName*>(); }
  // "code name" of every listed row.
  static Rows Listed(TFindAuxilByName* form) {
    Rows rows;
    for (int row = 0; row < form->FindListGrid->DataRowCount(); ++row)
      rows.push_back(form->FindListGrid->Cell(0, row) + " " + form->FindListGrid->Cell(1, row));
    return rows;
  }
  // Types a new search text (an edit, even when empty: the list empties).
  static void Type(TFindAuxilByName* form, const std::string& text) {
    form->FindKey->setFocus();
    form->FindKey->Clear();
    QTest::keyClick(form->FindKey, Qt::Key_X);
    QTest::keyClick(form->FindKey, Qt::Key_Backspace);
    QTest::keyClicks(form->FindKey, QString::fromStdString(text));
  }
  static void Search(TFindAuxilByName* form, const std::string& text) {
    Type(form, text);
    QTest::keyClick(form->FindKey, Qt::Key_Return);
  }
  // Clicked on its box, which stands on the left or, right to left, on the right.
  static void SetBox(QCheckBox* box, bool checked) {
    if (box->isChecked() == checked) return;
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
  }

  TpCompany* company = nullptr;
  std::unique_ptr<TTblAuxilAct> aux;
};

TEST_P(FindAuxilByNameTest, WordsAdministrativeBoxDeepSearchAndRights) {
  const struct Case {
    const char* what;
    const char* text;
    bool administrativeOnly, deep;
    bool okEnabled;  // before the search
    Rows rows;
  } cases[] = {
      {"words in code or name; discontinued left out; restricted by its code only", "smith", false, false, true,
       {"CL1 JOHN SMITH", "CL6 SMITH & SONS", "SMITH3 <Restricted>"}},
      {"every word held", "smith;;  sons", false, false, true, {"CL6 SMITH & SONS"}},
      {"nothing typed: no search", "", false, false, false, {}},
      {"administrative only, nothing typed: all of them", "", true, false, true,
       {"CL1 JOHN SMITH", "CL6 SMITH & SONS"}},
      {"administrative only with a word", "john", true, false, true, {"CL1 JOHN SMITH"}},
      {"addresses are not searched without the deep search", "beirut", false, false, true, {}},
      {"deep search: address, comments, second description; restricted stays out", "beirut", false, true, true,
       {"CL5 HQ / JONES | 12 RUE DE BEIRUT BLOC B", "CL6 SMITH & SONS | met in beirut | BEIRUT BRANCH"}},
      {"deep search with the administrative box", "beirut", true, true, true,
       {"CL6 SMITH & SONS | met in beirut | BEIRUT BRANCH"}},
      {"deep search reads every record in order; restricted by code", "smith", false, true, true,
       {"CL1 JOHN SMITH", "CL2 SMITH TRADING", "CL6 SMITH & SONS", "SMITH3 <Restricted>"}},
  };
  std::vector<std::string> failures;
  test::WhenFormDialog([&](QWidget* dialog) {
    TFindAuxilByName* form = Form(dialog);
    ASSERT_NE(form, nullptr) << "the accounts' own dialog opens";
    EXPECT_TRUE(form->chkDeepSearch->isVisible());
    for (const Case& c : cases) {
      SetBox(form->ChBxAdministrativeOnly, c.administrativeOnly);
      SetBox(form->chkDeepSearch, c.deep);
      Type(form, c.text);
      if (form->UpperButton->isEnabled() != c.okEnabled)
        failures.push_back(std::string(c.what) + ": OK enabled " + (c.okEnabled ? "expected" : "unexpected"));
      QTest::mouseClick(form->UpperButton, Qt::LeftButton);
      if (Listed(form) != c.rows) {
        std::string got;
        for (const std::string& row : Listed(form)) got += "[" + row + "]";
        failures.push_back(std::string(c.what) + ": " + got);
      }
    }
    QTest::mouseClick(form->LowerButton, Qt::LeftButton);
  });
  EXPECT_FALSE(FindByName(*aux));
  EXPECT_EQ(failures, std::vector<std::string>{});
}

// OK puts the caller's table on the chosen account, whichever order it reads:
// on the smart-name orders by the account's smart name (not the name listed),
// a restricted account by its code.
TEST_P(FindAuxilByNameTest, OkPutsTheTableOnTheChosenAccountInEachOrder) {
  const struct Case {
    const char* what;
    std::function<void(TTblAuxilAct&)> order;
    const char* text;
    const char* chosen;
  } cases[] = {
      {"by code", [](TTblAuxilAct& t) { t.SetOrderPrimary(); }, "jones", "CL5"},
      {"by smart name", [](TTblAuxilAct& t) { t.SetOrderBySmartName(); }, "jones", "CL5"},
      {"terminal accounts by smart name", [](TTblAuxilAct& t) { t.SetOrderBySmartName(false); }, "jones", "CL5"},
      {"restricted, by smart name", [](TTblAuxilAct& t) { t.SetOrderBySmartName(); }, "smith3", "SMITH3"},
  };
  for (const Case& c : cases) {
    c.order(*aux);
    aux->First();
    test::WhenFormDialog([&](QWidget* dialog) {
      TFindAuxilByName* form = Form(dialog);
      Search(form, c.text);
      ASSERT_EQ(form->FindListGrid->DataRowCount(), 1) << c.what;
      QTest::mouseClick(form->UpperButton, Qt::LeftButton);
    });
    EXPECT_TRUE(FindByName(*aux)) << c.what;
    EXPECT_EQ(aux->FldRdString(TTblAuxilAct::CODE), c.chosen) << c.what;
    EXPECT_EQ(aux->FindKeyStorage(), UpperStr(c.text)) << c.what;
  }
}

// A caller that reads its table through a filter: only the accepted
// accounts are searched, record by record.
TEST_P(FindAuxilByNameTest, AFilteredTableIsSearchedThroughItsFilter) {
  const TFindRecordFilter notCl6 = [](TpCustomTable& t) { return t.FldRdString(TTblAuxilAct::CODE) != "CL6"; };
  const struct Case {
    const char* text;
    bool deep;
    Rows rows;
  } cases[] = {
      {"smith", false, {"CL1 JOHN SMITH", "CL2 SMITH TRADING", "SMITH3 <Restricted>"}},
      {"beirut", true, {"CL5 HQ / JONES | 12 RUE DE BEIRUT BLOC B"}},
      {"tripoli", true, {"CL7 BROWN | TRIPOLI"}},
  };
  for (const Case& c : cases) {
    Rows listed;
    test::WhenFormDialog([&](QWidget* dialog) {
      TFindAuxilByName* form = Form(dialog);
      SetBox(form->chkDeepSearch, c.deep);
      Search(form, c.text);
      listed = Listed(form);
      QTest::mouseClick(form->LowerButton, Qt::LeftButton);
    });
    std::string key;
    EXPECT_FALSE(TFindAuxilByName::LaunchFindForm(*aux, key, "CODE", "NAME", notCl6));
    EXPECT_EQ(listed, c.rows) << c.text;
  }
}

// The deep search also looks into the address of an account's linked
// contact, where the company keeps contacts.
TEST_P(FindAuxilByNameTest, DeepSearchLooksIntoTheLinkedContactsAddress) {
  struct Contacts : TAuxiliaryNeighbours {
    bool ContactFullAddress(const CompanyContext&, std::string_view contactId, std::string& address) override {
      if (contactId != "00000007") return false;
      address = "HAMRA STREET\nBEIRUT";
      return true;
    }
  } contacts;
  AuxiliaryNeighboursGuard guard(contacts);
  aux->SetOrderPrimary();
  ASSERT_TRUE(aux->SeekExact({TpKey("CL7")}));
  aux->Edit();
  aux->FldWrSerialID(TTblAuxilAct::CONTACTID, "00000007");
  aux->Post();
  const struct Case {
    bool companyHasContacts;
    const char* text;
    Rows rows;
  } cases[] = {
      {false, "hamra", {}},
      {true, "hamra", {"CL7 BROWN | HAMRA STREET BEIRUT"}},
      {true, "hamra beirut", {"CL7 BROWN | HAMRA STREET BEIRUT"}},
      // Each text holds every word or does not count: the words are not pooled.
      {true, "beirut brown", {}},
  };
  const TpCompanyRecord withoutContacts = company->CompanyRecord();
  for (const Case& c : cases) {
    TpCompanyRecord record = withoutContacts;
    TUserOptionSet installation{HasAccounting, HasInvoicing, HasStock};
    if (c.companyHasContacts) {
      record.options.Include(HasContacts);
      installation.Include(HasContacts);
    }
    company->SetCompanyRecord(record, installation);
    ASSERT_EQ(company->HasOption(HasContacts), c.companyHasContacts);
    Rows listed;
    test::WhenFormDialog([&](QWidget* dialog) {
      TFindAuxilByName* form = Form(dialog);
      SetBox(form->chkDeepSearch, true);
      Search(form, c.text);
      listed = Listed(form);
      QTest::mouseClick(form->LowerButton, Qt::LeftButton);
    });
    EXPECT_FALSE(FindByName(*aux));
    EXPECT_EQ(listed, c.rows) << c.text << (c.companyHasContacts ? " with contacts" : "");
  }
}

TEST_P(FindAuxilByNameTest, PicturedInEnglishAndArabic) {
  if (GetParam() != db::EngineKind::SQLite) GTEST_SKIP() << "one picture is enough";
  for (const auto& [suffix, direction] : {std::pair{"en", Qt::LeftToRight}, std::pair{"ar", Qt::RightToLeft}}) {
    std::unique_ptr<test::ArabicWindows> arabic;
    if (direction == Qt::RightToLeft) arabic = std::make_unique<test::ArabicWindows>(*env);
    bool saved = false;
    std::string box;
    test::WhenFormDialog([&](QWidget* dialog) {
      TFindAuxilByName* form = Form(dialog);
      SetBox(form->chkDeepSearch, true);
      Search(form, "beirut");
      box = FromQString(form->ChBxAdministrativeOnly->text());
      saved = dialog->grab().save(test::ArtefactPath(QString("find_auxil_by_name_") + suffix + ".png"));
      QTest::mouseClick(form->LowerButton, Qt::LeftButton);
    });
    FindByName(*aux);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_TRUE(saved);
    EXPECT_EQ(box == "Search only in administrative accounts", direction == Qt::LeftToRight) << "translated";
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(FindAuxilByNameTest);

}  // namespace
}  // namespace kelm
