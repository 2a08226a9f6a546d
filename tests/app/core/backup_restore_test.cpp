// A backup restored anywhere: it carries the installation settings and the
// cipher key of the company files, a new installation takes them over when
// the operator agrees and then reads every company; a restore that fails
// leaves the target as it was; archives and restored data are private.
#include <gtest/gtest.h>
#include <zip.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/backup_archive.h"
#include "app/core/backup_installation.h"
#include "app/core/backup_plan.h"
#include "app/core/cipher_key_scope.h"
#include "app/core/company.h"
#include "app/core/company_config_file.h"
#include "app/core/company_discovery.h"
#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "foundation/errors.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

class AnsweringHost final : public BackupPlanHost {
 public:
  std::deque<bool> answers;  // "No" once empty
  std::vector<std::string> questions, errors;
  bool AskYesNo(std::string_view question) override {
    questions.emplace_back(question);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowError(std::string_view message) override { errors.emplace_back(message); }
};

// One installation: its settings file and key file in a home folder of its own.
struct Installation {
  explicit Installation(const fs::path& home)
      : settings((home / "settings").string()), secrets((home / "secret.key").string()) {}
  InstallationSettings Load() const { return LoadInstallationSettings(settings, secrets); }
  SettingsFile settings;
  SecretStore secrets;
};

InstallationSettings Owner(std::string code, std::string key) {
  InstallationSettings s;
  s.record.UserCode = std::move(code);
  s.record.FullName = "مؤسسة الأمل";
  s.record.CurrencyLocal = "LBP";
  s.record.CurrencyBase = "USD";
  s.record.Options = {49, 52, 56};
  s.cipherKey = std::move(key);
  return s;
}

fs::perms Mode(const fs::path& p) { return fs::symlink_status(p).permissions() & fs::perms::all; }
constexpr fs::perms kPrivateFile = fs::perms::owner_read | fs::perms::owner_write;

std::vector<std::string> Entries(const fs::path& archive) {
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  std::vector<std::string> names;
  if (!zip) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) names.emplace_back(zip_get_name(zip, i, 0));
  zip_discard(zip);
  return names;
}

class BackupRestoreTest : public ::testing::Test {
 protected:
  // Installation A with two companies under its data root.
  void SetUp() override {
    root_ = dir_.path() / "data";
    fs::create_directories(root_);
    Installation a(dir_.path() / "home-a");
    StoreInstallationSettings(a.settings, a.secrets, ownerA_);
    CipherKeyScope key(ownerA_.cipherKey);
    for (const auto& [folder, record] : companies_) {
      fs::create_directories(root_ / folder);
      WriteCompanyRecord((root_ / folder / "Company.cfg").string(), record);
    }
    std::ofstream(root_ / "notes.txt") << "kept";
  }

  // The companies a data root gives, read with the key of `installation`.
  std::vector<std::unique_ptr<TpCompany>> Companies(const fs::path& root, const InstallationSettings& installation) {
    CipherKeyScope key(installation.cipherKey);
    struct NoDialogs : StartupDialogs {
      void Warning(const std::string& text) override { warnings.push_back(text); }
      bool AskYesNo(const std::string&, const std::string&, bool) override { return false; }
      std::vector<std::string> warnings;
    } dialogs;
    std::vector<std::unique_ptr<TpCompany>> made;
    int number = 0;
    for (const CompanyFolder& found : SearchForCompanies(root.string(), dialogs))
      if (auto company = LoadCompany(found, number++, installation.record.Options)) made.push_back(std::move(company));
    warnings_ = dialogs.warnings;
    return made;
  }

  fs::path MakeArchive(std::string_view password) {
    const fs::path archive = dir_.path() / "BK_0100_1.2.2026_10.00.zip";
    MakeBackupArchive({root_, {}, &ownerA_}, archive, password, dir_.path());
    return archive;
  }

  test::TempDir dir_;
  fs::path root_;
  InstallationSettings ownerA_ = Owner("AMAL", "Qx7pLm2Rt");
  const std::vector<std::pair<std::string, TpCompanyRecord>> companies_{
      {"AMAL", {"شركة الأمل للتجارة", "بيروت", "01 234567", {49, 52}}},
      {"NOOR 2025", {"Al-Noor Trading", "Tripoli", "", {49, 56}}},
  };
  std::vector<std::string> warnings_;
};

TEST_F(BackupRestoreTest, ANewInstallationTakesOverTheSettingsAndReadsEveryCompany) {
  for (const char* password : {"S3cret", ""}) {
    SCOPED_TRACE(std::string("password [") + password + "]");
    const fs::path archive = MakeArchive(password);
    EXPECT_EQ(Mode(archive), kPrivateFile);

    test::TempDir fresh;
    Installation b(fresh.path() / "home");
    ASSERT_FALSE(b.Load().Exists());
    const fs::path restored = fresh.path() / "data";
    const RestoredBackup backup = RestoreBackupArchive(archive, password, restored);
    ASSERT_TRUE(backup.installation.has_value());
    EXPECT_FALSE(fs::exists(restored / std::string(kInstallationEntryFolder)));
    // Without the key nothing of it reads: every company is refused by name.
    EXPECT_TRUE(Companies(restored, Owner("FRESH", "OtherKey9")).empty());
    EXPECT_EQ(warnings_.size(), companies_.size());

    AnsweringHost host;
    host.answers = {true};
    EXPECT_EQ(TakeOverBackupInstallation(backup, b.settings, b.secrets, host), InstallationTakeOver::TakenOver);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_NE(host.questions[0].find("\"مؤسسة الأمل\" (AMAL)"), std::string::npos) << host.questions[0];
    const InstallationSettings taken = b.Load();
    EXPECT_EQ(taken.cipherKey, ownerA_.cipherKey);
    EXPECT_EQ(taken.record.UserCode, "AMAL");
    EXPECT_EQ(taken.record.Options, ownerA_.record.Options);

    auto made = Companies(restored, taken);
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    ASSERT_EQ(made.size(), companies_.size());
    for (const auto& [folder, record] : companies_) {
      const auto it = std::find_if(made.begin(), made.end(), [&](const auto& c) {
        return c->CompanyRecordInFile().fullName == record.fullName;
      });
      ASSERT_NE(it, made.end()) << folder;
      EXPECT_EQ((*it)->CompanyRecordInFile(), record) << folder;
      EXPECT_EQ(Mode(restored / folder / "Company.cfg"), kPrivateFile) << folder;
      EXPECT_EQ(Mode(restored / folder), fs::perms::owner_all) << folder;
    }
    EXPECT_EQ(Mode(restored), fs::perms::owner_all);
    EXPECT_EQ(Mode(restored / "notes.txt"), kPrivateFile);
    fs::remove(archive);
  }
}

// The settings travel inside the archive's encryption when it has a password.
TEST_F(BackupRestoreTest, TheInstallationEntriesAreEncryptedWithTheData) {
  const fs::path archive = MakeArchive("S3cret");
  const std::vector<std::string> names = Entries(archive);
  for (const char* entry : {"kelm-installation/settings", "kelm-installation/secret.key"})
    EXPECT_NE(std::find(names.begin(), names.end(), entry), names.end()) << entry;
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(zip, nullptr);
  zip_stat_t st;
  ASSERT_EQ(zip_stat(zip, "kelm-installation/settings", 0, &st), 0);
  EXPECT_EQ(st.encryption_method, ZIP_EM_AES_256);
  zip_discard(zip);
}

TEST_F(BackupRestoreTest, AnInstallationWithSettingsIsAskedNothingAndKeepsItsKey) {
  const fs::path archive = MakeArchive("pw");
  const RestoredBackup backup = RestoreBackupArchive(archive, "pw", dir_.path() / "restored");
  struct Case {
    const char* what;
    std::optional<InstallationSettings> here;
    bool answer;
    InstallationTakeOver result;
    std::string keyAfter;
    std::size_t errors;
  } cases[] = {
      {"new installation declines", std::nullopt, false, InstallationTakeOver::Declined, "", 0},
      {"same installation", ownerA_, true, InstallationTakeOver::SameKey, ownerA_.cipherKey, 0},
      {"another installation", Owner("OTHER", "Zz9Zz9Zz9"), true, InstallationTakeOver::OwnKeyKept, "Zz9Zz9Zz9", 1},
  };
  for (const Case& c : cases) {
    test::TempDir home;
    Installation here(home.path());
    if (c.here) StoreInstallationSettings(here.settings, here.secrets, *c.here);
    AnsweringHost host;
    host.answers = {c.answer};
    EXPECT_EQ(TakeOverBackupInstallation(backup, here.settings, here.secrets, host), c.result) << c.what;
    EXPECT_EQ(host.questions.size(), c.here ? 0u : 1u) << c.what;
    EXPECT_EQ(host.errors.size(), c.errors) << c.what;
    EXPECT_EQ(here.Load().cipherKey, c.keyAfter) << c.what;
  }
  // An archive without installation settings has nothing to take over.
  MakeBackupArchive({root_, {}}, dir_.path() / "bare.zip", "", dir_.path());
  const RestoredBackup bare = RestoreBackupArchive(dir_.path() / "bare.zip", "", dir_.path() / "bare");
  test::TempDir home;
  Installation here(home.path());
  AnsweringHost host;
  EXPECT_EQ(TakeOverBackupInstallation(bare, here.settings, here.secrets, host), InstallationTakeOver::NotInBackup);
  EXPECT_TRUE(host.questions.empty());
}

// A failed restore leaves the target as it was: missing or empty, with
// nothing beside it, and the same restore can be tried again.
TEST_F(BackupRestoreTest, AFailedRestoreLeavesTheTargetAsItWas) {
  const fs::path archive = MakeArchive("S3cret");
  for (bool targetExists : {false, true}) {
    SCOPED_TRACE(targetExists ? "empty target" : "no target");
    test::TempDir place;
    const fs::path target = place.path() / "data";
    if (targetExists) fs::create_directory(target);
    for (const char* wrong : {"", "s3cret", "S3cret "}) {
      EXPECT_THROW(RestoreBackupArchive(archive, wrong, target), TpExceptionRuntime) << wrong;
      EXPECT_EQ(fs::exists(target), targetExists);
      if (targetExists) {
        EXPECT_TRUE(fs::is_empty(target));
      }
      std::vector<fs::path> beside;
      for (const auto& e : fs::directory_iterator(place.path())) beside.push_back(e.path());
      EXPECT_EQ(beside.size(), targetExists ? 1u : 0u) << "left beside the target: " << beside.back();
    }
    RestoreBackupArchive(archive, "S3cret", target);
    EXPECT_TRUE(fs::exists(target / "AMAL" / "Company.cfg"));
  }
  // A target that holds anything is refused and left alone.
  test::TempDir place;
  std::ofstream(place.path() / "mine.txt") << "mine";
  EXPECT_THROW(RestoreBackupArchive(archive, "S3cret", place.path()), TpExceptionRuntime);
  EXPECT_EQ(fs::directory_iterator(place.path())->path().filename(), "mine.txt");
}

// An archive made inside the data folder leaves itself out.
TEST_F(BackupRestoreTest, AnArchiveInsideTheDataFolderIsNotArchivedAgain) {
  const fs::path archive = root_ / "BK_0100_1.2.2026_10.00.zip";
  MakeBackupArchive({root_, {}, &ownerA_}, archive, "", dir_.path());
  MakeBackupArchive({root_, {}, &ownerA_}, root_ / "BK_0100_1.2.2026_10.01.zip", "", dir_.path());
  const std::vector<std::string> names = Entries(root_ / "BK_0100_1.2.2026_10.01.zip");
  for (const std::string& name : names) EXPECT_FALSE(name.ends_with(".zip")) << name;
  EXPECT_NE(std::find(names.begin(), names.end(), "notes.txt"), names.end());
}

}  // namespace
}  // namespace kelm
