// The zones window on both engines, driven as an operator would: a zone
// typed and applied under its father, the auxiliary accounts of the zone
// shown, hidden while a zone is being inserted, and the duplication of a
// terminal zone under its father; pictured in English and Arabic.
#include <QTabWidget>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/forms/master_selector_support.h"
#include "accounting/forms/zone_selector.h"
#include "accounting/masters/zone_table.h"

namespace kelm::test {
namespace {

class ZoneSelectorTest : public MasterWindowTest {
 protected:
  void SetUp() override {
    MasterWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Put("01", "north");
    Put("01.05", "harbour", "S07");
    Put("02", "south");
  }
  void Put(const std::string& code, const std::string& name, const std::string& salesman = {}) {
    auto zones = TpCustomTable::CreateCompany<TTblZone>(KELMsystem()->Tables(), *company);
    zones->Insert();
    zones->FldWrString(TTblZone::CODE, code);
    zones->FldWrString(TTblZone::TREEFATHER, zones->FatherOfCode(code));
    zones->FldWrString(TTblZone::NAME, name);
    zones->FldWrString(TTblZone::SALESMAN, salesman);
    zones->Post();
  }
  // "code|father|name|salesman" of every zone.
  std::vector<std::string> Stored() {
    auto zones = TpCustomTable::CreateCompany<TTblZone>(KELMsystem()->Tables(), *company);
    return Rows(*zones);
  }
  static std::vector<std::string> Rows(TTblZone& zones) {
    std::vector<std::string> rows;
    zones.SetOrderPrimary();
    for (zones.First(); !zones.Eof(); zones.Next())
      rows.push_back(zones.FldRdString(TTblZone::CODE) + "|" + zones.FldRdString(TTblZone::TREEFATHER) + "|" +
                     zones.FldRdString(TTblZone::NAME) + "|" + zones.FldRdString(TTblZone::SALESMAN));
    return rows;
  }
  void PutAuxiliary(const std::string& code, const std::string& zone) {
    auto aux = TpCustomTable::CreateCompany<TTblAuxilAct>(KELMsystem()->Tables(), *company);
    aux->Insert();
    aux->FldWrString(TTblAuxilAct::CODE, code);
    aux->SetActName("client " + code);
    aux->FldWrString(TTblAuxilAct::RCPMBALCUR, "USD");
    aux->FldWrString(TTblAuxilAct::ZONE, zone);
    aux->Post();
  }
  std::string CurrentCode() { return Selector()->Zones().FldRdString(TTblZone::CODE); }
  TSelectorZone* Selector() { return static_cast<TSelectorZone*>(window); }
};

TEST_P(ZoneSelectorTest, AZoneIsTypedAndAppliedUnderItsFather) {
  ASSERT_NE(Open<TSelectorZone>(), nullptr);
  Click("New");
  EXPECT_TRUE(Child<QWidget>("Auxiliaries")->isHidden());  // until the zone is saved
  Type("Code", "02.1");
  Type("ZoneName", "south coast");
  Click("Apply");
  EXPECT_EQ(Selector()->Zones().State(), TableState::Browse);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"01||north|", "01.05|01|harbour|S07", "02||south|",
                                                "02.1|02|South coast|"}));
}

TEST_P(ZoneSelectorTest, TheAuxiliariesOfTheZoneShownAreListed) {
  PutAuxiliary("C1", "01.05");
  PutAuxiliary("C2", "02");
  ASSERT_NE(Open<TSelectorZone>(), nullptr);
  const struct {
    const char* zone;
    int64_t auxiliaries;
  } cases[] = {{"01", 1} /* with its sub-zones' */, {"01.05", 1}, {"02", 1}};
  for (const auto& c : cases) {
    ASSERT_EQ(CurrentCode(), c.zone);
    EXPECT_FALSE(Child<QWidget>("Auxiliaries")->isHidden()) << c.zone;
    EXPECT_EQ(Selector()->Auxiliaries().GetRecordCount(), c.auxiliaries) << c.zone;
    Down("Zones");
  }
}

TEST_P(ZoneSelectorTest, ATerminalZoneIsDuplicatedUnderItsFather) {
  ASSERT_NE(Open<TSelectorZone>(), nullptr);
  // A father cannot be duplicated.
  ASSERT_EQ(CurrentCode(), "01");
  EXPECT_FALSE(Child<QPushButton>("Duplicate")->isEnabled());
  Down("Zones");
  ASSERT_EQ(CurrentCode(), "01.05");
  EXPECT_TRUE(Child<QPushButton>("Duplicate")->isEnabled());
  Click("Duplicate");
  EXPECT_EQ(Selector()->Zones().State(), TableState::Insert);
  EXPECT_EQ(CurrentCode(), "01.");
  EXPECT_FALSE(Child<QPushButton>("Duplicate")->isEnabled());
  QWidget* code = Child<QWidget>("Code");
  code->setFocus();
  QTest::keyClick(code, Qt::Key_End);
  Type("Code", "06");
  Click("Apply");
  EXPECT_EQ(Stored(), (std::vector<std::string>{"01||north|", "01.05|01|harbour|S07", "01.06|01|harbour|S07",
                                                "02||south|"}));
}

TEST_P(ZoneSelectorTest, PicturedInEnglishAndArabic) { Picture<TSelectorZone>("zone_selector"); }

KELM_INSTANTIATE_ENGINE_TESTS(ZoneSelectorTest);

}  // namespace
}  // namespace kelm::test
