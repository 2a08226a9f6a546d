// Installation options in the settings file (defaults, storage rules, the
// sealed zip password) and the global settings: their texts and their keys.
#include "app/core/system_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "data/core/table_test_support.h"
#include "data/registry_tables.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

class SystemOptionsTest : public ::testing::Test {
 protected:
  std::string SettingsPath() const { return (dir_.path() / "kelm" / "settings").string(); }
  std::string StoredBytes() const {
    std::ifstream in(SettingsPath(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  std::string UserKey() const { return ProgramKeyPath("U1", "", "", "", 0); }
  std::string BaseKey() const { return ProgramKeyPath("U1", "", "", "", pkNoUserCode); }

  test::TempDir dir_;
  SettingsFile file_{SettingsPath()};
  SecretStore secrets_{(dir_.path() / "kelm" / "secret.key").string()};
};

TEST_F(SystemOptionsTest, WithoutTheKeyTheDefaultsStand) {
  TpSystemOptions options(file_, "U1", secrets_);
  EXPECT_TRUE(options.AllowBothAdvServerModes());
  EXPECT_TRUE(options.BackUpNone());
  EXPECT_FALSE(options.BackUpByCommand() || options.BackUpByZipFile() || options.BackUpPersonal() ||
               options.BackUpNormalExit() || options.DisableTableAutoRefresh() ||
               options.DisableTableReindexOnFly());
  EXPECT_EQ(options.ZipFilePassword(), "");
  EXPECT_EQ(options.BackUpMethod(), TBackUpMethod::None);
}

TEST_F(SystemOptionsTest, AnEmptyKeyReadsFalseButStillNoBackup) {
  file_.CreateKey(UserKey());
  TpSystemOptions options(file_, "U1", secrets_);
  EXPECT_FALSE(options.AllowBothAdvServerModes());
  EXPECT_TRUE(options.BackUpNone());
}

TEST_F(SystemOptionsTest, StoredValuesRoundTripAndFalseOrEmptyIsNotKept) {
  {
    TpSystemOptions options(file_, "U1", secrets_);
    options.SetAllowBothAdvServerModes(false);
    options.SetDisableTableAutoRefresh(true);
    options.SetDisableTableReindexOnFly(true);
    options.SetCommandLineTimeSync("sync now");
    options.SetCommandLineBackup("backup.sh");
    options.SetBackUpZipFilePrefix("KB");
    options.SetBackUpZipFilePassword("zip-S3cret");
    options.SetBackUpZipFileLoc("/backups/");
    options.SetBackUpByCommand(true);
    options.SetBackUpByZipFile(true);
    options.SetBackUpNone(false);
    options.SetBackUpExitNormal(true);
    options.StoreSystemOptions();
  }
  SettingsFile reread(SettingsPath());
  EXPECT_FALSE(reread.ReadInteger(UserKey(), "AllowBothAdvServerModes").has_value());
  EXPECT_FALSE(reread.ReadInteger(UserKey(), "BackUpNone").has_value());
  EXPECT_EQ(reread.ReadText(BaseKey(), "CommandLineTimeSync"), "sync now");
  EXPECT_FALSE(reread.ReadText(UserKey(), "CommandLineTimeSync").has_value());
  EXPECT_EQ(StoredBytes().find("zip-S3cret"), std::string::npos);

  TpSystemOptions options(reread, "U1", secrets_);
  EXPECT_FALSE(options.AllowBothAdvServerModes());
  EXPECT_TRUE(options.DisableTableAutoRefresh());
  EXPECT_TRUE(options.DisableTableReindexOnFly());
  EXPECT_EQ(options.CommandLineTimeSync(), "sync now");
  EXPECT_EQ(options.CommandLineBackup(), "backup.sh");
  EXPECT_EQ(options.ZipFilePrefix(), "KB");
  EXPECT_EQ(options.ZipFilePassword(), "zip-S3cret");
  EXPECT_EQ(options.BackUpZipFileLocation(), "/backups/");
  EXPECT_TRUE(options.BackUpByCommand() && options.BackUpByZipFile() && options.BackUpNormalExit());
  EXPECT_FALSE(options.BackUpNone() || options.BackUpPersonal());
  EXPECT_EQ(options.BackUpMethod(), TBackUpMethod::Plan);
}

TEST_F(SystemOptionsTest, StoredFalseAndEmptyValuesAreRemovedWhenRead) {
  file_.WriteInteger(UserKey(), "BackUpPersonal", 0);
  file_.WriteText(UserKey(), "CommandLineBackup", "");
  file_.WriteInteger(UserKey(), "BackUpNone", 0);
  TpSystemOptions options(file_, "U1", secrets_);
  EXPECT_FALSE(options.BackUpPersonal());
  EXPECT_TRUE(options.BackUpNone());  // no method at all means none
  SettingsFile reread(SettingsPath());
  EXPECT_FALSE(reread.ReadInteger(UserKey(), "BackUpPersonal").has_value());
  EXPECT_FALSE(reread.ReadText(UserKey(), "CommandLineBackup").has_value());
  EXPECT_FALSE(reread.ReadInteger(UserKey(), "BackUpNone").has_value());
}

TEST_F(SystemOptionsTest, PlanWithNeitherZipNorCommandReadsBackAsNoBackup) {
  {
    TpSystemOptions options(file_, "U1", secrets_);
    options.SetBackUpNone(false);
    options.SetBackUpPersonal(false);
    options.StoreSystemOptions();
  }
  TpSystemOptions options(file_, "U1", secrets_);
  EXPECT_TRUE(options.BackUpNone());
  EXPECT_EQ(options.BackUpMethod(), TBackUpMethod::None);
}

TEST_F(SystemOptionsTest, PasswordStoredInClearIsReadThenSealedAtNextStore) {
  file_.WriteText(UserKey(), "BackUpZipFilePassword", "old-clear");
  TpSystemOptions options(file_, "U1", secrets_);
  EXPECT_EQ(options.ZipFilePassword(), "old-clear");
  options.StoreSystemOptions();
  EXPECT_EQ(StoredBytes().find("old-clear"), std::string::npos);
  EXPECT_EQ(TpSystemOptions(file_, "U1", secrets_).ZipFilePassword(), "old-clear");
}

TEST_F(SystemOptionsTest, DamagedSealedPasswordReadsAsNoneWithItsReason) {
  file_.WriteText(UserKey(), "BackUpZipFilePassword", "sealed1:AAAA");
  file_.WriteText(UserKey(), "BackUpZipFilePrefix", "KEEP");
  TpSystemOptions options(file_, "U1", secrets_);
  EXPECT_EQ(options.ZipFilePassword(), "");
  EXPECT_FALSE(options.ZipPasswordProblem().empty());
  EXPECT_EQ(options.ZipPasswordProblem().find("AAAA"), std::string::npos);
  EXPECT_EQ(options.ZipFilePrefix(), "KEEP");
}

// ---- Setting texts ----

TEST(GlobalSettingTextsTest, BubbleMessageSettingFromText) {
  struct Case {
    std::string text;
    TBubbleMessageSetting expected;
  };
  const TBubbleMessageSetting defaults;
  const Case cases[] = {
      {"T;5;T;5;T;5", defaults},
      {"U;7;X;9;M;abc", {boKeepShowed, 7, boShowWithTimer, 9, boShowModal, 5}},
      {"M;7;N;9", defaults},
      {"", defaults},
      {"N;10;N;11;U;12", {boDonotShow, 10, boDonotShow, 11, boKeepShowed, 12}},
      {"T;x;T;9;T;8", defaults},  // the first bad timer stops the reading
      {"T;6;T;9x;T;8", {boShowWithTimer, 6, boShowWithTimer, 5, boShowWithTimer, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseBubbleMessageSetting(c.text), c.expected) << c.text;
  const TBubbleMessageSetting s{boShowModal, 4, boDonotShow, 30, boKeepShowed, 12};
  EXPECT_EQ(BubbleMessageSettingText(s), "M;4;N;30;U;12");
  EXPECT_EQ(ParseBubbleMessageSetting(BubbleMessageSettingText(s)), s);
}

TEST(GlobalSettingTextsTest, QEXSaveResultSettingFromText) {
  struct Case {
    std::string text;
    TQEXSaveResultSetting expected;
  };
  const Case cases[] = {
      {"T; ", {esoSameAsTemplateFolder, " "}},
      {"S;/home/reports", {esoSpecifiedFolder, "/home/reports"}},
      {"A", {esoAskMe, ""}},
      {"Z;/x", {esoSameAsTemplateFolder, "/x"}},
      {"S;/x;y", {esoSpecifiedFolder, ""}},
      {"", {esoSameAsTemplateFolder, ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseQEXSaveResultSetting(c.text), c.expected) << c.text;
  EXPECT_EQ(QEXSaveResultSettingText({esoSpecifiedFolder, "/r"}), "S;/r");
}

TEST(GlobalSettingTextsTest, MajorOperationLettersAndRegionDefaults) {
  EXPECT_EQ(ParseSysMajorOperation("N"), smoDataBackUp);
  EXPECT_EQ(ParseSysMajorOperation("B"), smoNone);
  EXPECT_EQ(ParseSysMajorOperation("A"), smoAutoCopy);
  EXPECT_EQ(ParseSysMajorOperation("R"), smoDataReindex);
  EXPECT_EQ(ParseSysMajorOperation("?"), smoNone);
  EXPECT_EQ(EOSProvisionStartMinMonthsDefault(usrRegionEmirates), 3);
  EXPECT_EQ(EOSProvisionStartMinMonthsDefault(usrRegionQatar), 12);
  EXPECT_EQ(EOSProvisionStartMinMonthsDefault(usrRegionLebanon), 0);
  EXPECT_EQ(EOSProvisionMaxMonthsDefault(usrRegionEmirates), 24);
  EXPECT_EQ(EOSProvisionMaxMonthsDefault(usrRegionQatar), 999);
}

// ---- Global settings keys ----

class GlobalSettingsTest : public test::TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    session_ = NewSession({&TTblRegistryGlobal::StaticClass()});
  }
  void TearDown() override {
    session_.reset();
    TableFrameworkTest::TearDown();
  }
  std::unique_ptr<test::TestSession> session_;
};

TEST_P(GlobalSettingsTest, DefaultsThenStoredValues) {
  EXPECT_FALSE(GetQEXSetZeroAsBlank());
  EXPECT_TRUE(GetQEXCreditSignPositive());
  EXPECT_EQ(GetQEXSaveResultSetting(), (TQEXSaveResultSetting{esoSameAsTemplateFolder, " "}));
  // Unset reads as no operation: a fresh data set must not look as if a backup were running.
  EXPECT_EQ(GetSystemMajorOperation(), smoNone);
  EXPECT_EQ(GetBubbleMessageSetting(), TBubbleMessageSetting{});
  EXPECT_EQ(GetEOSProvisionStartMinMonths(usrRegionQatar), 12);
  EXPECT_EQ(GetEOSProvisionMaxMonths(usrRegionEmirates), 24);
  EXPECT_FALSE(GetAtLeastOneNum() || GetAtLeastOneAlpha() || GetAtLeastOneUpperaAlpha() || GetAtLeastOneSign() ||
               GetSetMinLength() || GetPreventMultipleLogIn());
  EXPECT_EQ(GetMinLength(), 1);

  StoreQEXSetZeroAsBlank(true);
  StoreQEXCreditSignPositive(false);
  SetQEXSaveResultSetting({esoSpecifiedFolder, "/out"});
  SetMajorOperationInfo(smoNone);
  SetBubbleMessageSetting({boShowModal, 4, boDonotShow, 30, boKeepShowed, 12});
  StoreEOSProvisionStartMinMonths(usrRegionQatar, 6);
  StoreEOSProvisionMaxMonths(usrRegionEmirates, 36);
  StoreAtLeastOneNum(true);
  StoreAtLeastOneAlpha(true);
  StoreAtLeastOneUpperaAlpha(true);
  StoreAtLeastOneSign(true);
  StoreSetMinLength(true);
  StoreMinLength(8);
  StorePreventMultipleLogIn(true);

  EXPECT_TRUE(GetQEXSetZeroAsBlank());
  EXPECT_FALSE(GetQEXCreditSignPositive());
  EXPECT_EQ(GetQEXSaveResultSetting(), (TQEXSaveResultSetting{esoSpecifiedFolder, "/out"}));
  EXPECT_EQ(GetSystemMajorOperation(), smoNone);
  EXPECT_EQ(GetBubbleMessageSetting(), (TBubbleMessageSetting{boShowModal, 4, boDonotShow, 30, boKeepShowed, 12}));
  EXPECT_EQ(GetEOSProvisionStartMinMonths(usrRegionQatar), 6);
  EXPECT_EQ(GetEOSProvisionMaxMonths(usrRegionEmirates), 36);
  EXPECT_TRUE(GetAtLeastOneNum() && GetAtLeastOneAlpha() && GetAtLeastOneUpperaAlpha() && GetAtLeastOneSign() &&
              GetSetMinLength() && GetPreventMultipleLogIn());
  EXPECT_EQ(GetMinLength(), 8);
}

KELM_INSTANTIATE_ENGINE_TESTS(GlobalSettingsTest);

}  // namespace
}  // namespace kelm
