// Leaving the program: the close refused while a window holds a table, the
// exit question of each backup method, quitting with a backup, and the data
// such a backup gives back, and the end that a clock jump forces.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <map>
#include <set>

#include <QLabel>
#include <QTimer>

#include <sqlite3.h>

#include "app/core/backup_archive.h"
#include "app/core/backup_plan.h"
#include "app/core/group_access_table.h"
#include "app/core/kelm_system.h"
#include "app/core/system_options.h"
#include "data/custom_table.h"
#include "foundation/system_clock.h"
#include "main_form_fixture.h"
#include "support/temp_dir.h"
#include "window_script.h"

namespace kelm::test {
namespace {

namespace fs = std::filesystem;

const std::string kYesNoExit = "Are you sure you want to exit KELM? [No|Yes]";
const std::string kThreeButtonExit = "Are you sure you want to exit KELM? [Quit|Quit and Backup|Stay]";
const std::string kTakesTime =
    "the data backup might take some time, are you sure you want to proceed with the backup now? [No|Yes]";
const std::string kNoPlan =
    "no data backup plan is specified within the system options, would you like to choose one now? [No|Yes]";

class MainFormExitTest : public MainFormTest {
 public:
  void SetUp() override {
    MainFormTest::SetUp();
    if (IsSkipped()) return;
    WriteStandardInstallation();
  }
  std::vector<fs::path> Archives() const {
    std::vector<fs::path> found;
    if (fs::exists(archives_.path()))
      for (const auto& entry : fs::directory_iterator(archives_.path())) found.push_back(entry.path());
    return found;
  }
  void ZipPlan(TpSystemOptions& options, bool offerOnExit) {
    options.SetBackUpNone(false);
    options.SetBackUpByZipFile(true);
    options.SetBackUpZipFileLoc(archives_.path().string());
    options.SetBackUpZipFilePrefix("BK");
    options.SetBackUpZipFilePassword("zip pass");
    options.SetBackUpExitNormal(offerOnExit);
  }

  TempDir archives_;
};

TEST_P(MainFormExitTest, AWindowHoldingATableKeepsTheProgramOpenWithoutAWord) {
  ASSERT_TRUE(StartMainForm());
  {
    auto held = TpCustomTable::Create<TTblGroupAccess>(KELMsystem()->Tables());  // as a document window holds it
    held->First();
    form->close();
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(driver->seen.empty()) << driver->seen.front();
    EXPECT_TRUE(KELMsystem()->CurrentOperator().IsLogged());
  }
  driver->Answer("Yes");
  form->close();
  EXPECT_TRUE(FormClosed());
  EXPECT_EQ(driver->seen, std::vector<std::string>{kYesNoExit});
  EXPECT_EQ(KELMsystem(), nullptr);
}

TEST_P(MainFormExitTest, EachBackupMethodAsksItsOwnWayBeforeLeaving) {
  enum Action { Close, Quit, QuitAndBackup };
  struct Case {
    const char* name;
    std::function<void(MainFormExitTest&, TpSystemOptions&)> plan;
    std::vector<Action> actions;
    std::vector<std::string> answers;
    std::vector<std::string> seen;
    bool closes;
    bool archived;
  };
  auto none = [](MainFormExitTest&, TpSystemOptions&) {};
  auto manual = [](MainFormExitTest&, TpSystemOptions& o) {
    o.SetBackUpNone(false);
    o.SetBackUpPersonal(true);
  };
  auto zipOffered = [](MainFormExitTest& t, TpSystemOptions& o) { t.ZipPlan(o, true); };
  auto zipNotOffered = [](MainFormExitTest& t, TpSystemOptions& o) { t.ZipPlan(o, false); };
  const Case cases[] = {
      {"none, close, yes", none, {Close}, {"Yes"}, {kYesNoExit}, true, false},
      {"none, close, no", none, {Close}, {"No"}, {kYesNoExit}, false, false},
      {"none, quit asks once", none, {Quit}, {"Yes"}, {kYesNoExit}, true, false},
      {"none, quit and backup", none, {QuitAndBackup}, {"No"}, {kNoPlan}, true, false},
      {"manual, close", manual, {Close}, {"Yes"}, {kYesNoExit}, true, false},
      {"manual, quit and backup closes at once", manual, {QuitAndBackup}, {}, {}, true, false},
      {"plan not offered on exit, close", zipNotOffered, {Close}, {"Yes"}, {kYesNoExit}, true, false},
      {"plan offered, close, stay", zipOffered, {Close}, {"Stay"}, {kThreeButtonExit}, false, false},
      {"plan offered, quit, stay, quit again", zipOffered, {Quit, Quit}, {"Stay", "Quit"},
       {kThreeButtonExit, kThreeButtonExit}, true, false},
      {"plan offered, close, quit and backup", zipOffered, {Close}, {"Quit and Backup", "Yes"},
       {kThreeButtonExit, kTakesTime}, true, true},
      {"plan, quit and backup declined", zipNotOffered, {QuitAndBackup}, {"No"}, {kTakesTime}, true, false},
      {"plan, quit and backup", zipNotOffered, {QuitAndBackup}, {"Yes"}, {kTakesTime}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::path& archive : Archives()) fs::remove(archive);
    driver->seen.clear();
    ASSERT_TRUE(StartMainForm());
    c.plan(*this, KELMsystem()->SystemOptions());
    for (const std::string& answer : c.answers) driver->Answer(answer);
    for (Action action : c.actions) {
      if (action == Close) form->close();
      if (action == Quit) form->MenuQuitClick();
      if (action == QuitAndBackup) form->MenuQuitAndBackupClick();
    }
    WaitFor([&] { return driver->steps.empty() && (!c.closes || FormClosed()); }, 10000);
    QApplication::processEvents();
    EXPECT_EQ(driver->seen, c.seen);
    EXPECT_TRUE(driver->steps.empty());
    driver->steps.clear();
    EXPECT_EQ(FormClosed(), c.closes);
    EXPECT_EQ(KELMsystem() == nullptr, c.closes) << "the system ends with the window";
    if (!c.closes) {
      EXPECT_FALSE(form->ExitConfirmed());
    }
    EXPECT_EQ(Archives().size(), c.archived ? 1u : 0u);
    if (!c.closes) AbandonMainForm();
  }
}

// Every row of every SQLite file under a data root, as text, by file and
// table. Left out: what the backup itself writes while it runs (its lock,
// its "started" event, the mark of the running operation).
std::map<std::string, std::vector<std::string>> Dump(const fs::path& dataRoot) {
  std::map<std::string, std::vector<std::string>> tables;
  for (const auto& entry : fs::recursive_directory_iterator(dataRoot)) {
    if (entry.path().extension() != ".db") continue;
    const std::string file = fs::relative(entry.path(), dataRoot).string();
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(entry.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> names;
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
        [](void* out, int, char** values, char**) {
          static_cast<std::vector<std::string>*>(out)->emplace_back(values[0]);
          return 0;
        },
        &names, nullptr);
    for (const std::string& table : names) {
      if (table == "lckinuse") continue;
      std::vector<std::string>& rows = tables[file + ":" + table];
      sqlite3_exec(
          db, ("SELECT * FROM \"" + table + "\" ORDER BY 1").c_str(),
          [](void* out, int count, char** values, char**) {
            std::string row;
            for (int i = 0; i < count; ++i) row += std::string(values[i] ? values[i] : "(null)") + "|";
            if (row.find("MAJOR-OPERATION-INFO") == std::string::npos && row.find("|DATABACK|") == std::string::npos)
              static_cast<std::vector<std::string>*>(out)->push_back(row);
            return 0;
          },
          &rows, nullptr);
    }
    sqlite3_close(db);
  }
  return tables;
}

TEST_P(MainFormExitTest, ABackupMadeOnQuitGivesTheDataBack) {
  if (GetParam() != db::EngineKind::SQLite) GTEST_SKIP() << "the server's data goes to pg_dump, tested with the archive";
  ASSERT_TRUE(StartMainForm());
  ZipPlan(KELMsystem()->SystemOptions(), true);
  // The data as the archive must hold it: taken when the plan asks whether to go on.
  std::map<std::string, std::vector<std::string>> before;
  driver->Answer("Quit and Backup");
  driver->Answer("Yes", [&] { before = Dump(database().dataRoot()); });
  // The wait window while the archive is made.
  std::set<std::string> waitLines;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == "FormWaitMessage" && window->isVisible())
        for (QLabel* label : window->findChildren<QLabel*>()) waitLines.insert(label->text().toStdString());
  });
  watch.start(1);
  form->close();
  ASSERT_TRUE(WaitFor([&] { return FormClosed(); }, 10000));
  watch.stop();
  EXPECT_TRUE(waitLines.contains("Zipping Data Files in process...")) << ::testing::PrintToString(waitLines);
  EXPECT_TRUE(waitLines.contains("Please wait"));
  ASSERT_EQ(Archives().size(), 1u);
  const fs::path restored = archives_.path() / "restored";
  RestoreBackupArchive(Archives().front(), "zip pass", restored);
  EXPECT_TRUE(fs::exists(restored / "MY COMPANY 2025" / "Company.cfg"));
  std::map<std::string, std::vector<std::string>> after = Dump(restored);
  ASSERT_FALSE(before["kelm.db:operator"].empty());
  ASSERT_TRUE(before.contains("MYCOMPA/company.db:registry")) << ::testing::PrintToString(before);
  EXPECT_EQ(after, before);
}

// "Quit & Backup" without a plan: Yes opens the backup plan settings; a plan
// chosen there is stored, runs, and the program closes; Cancel just closes.
TEST_P(MainFormExitTest, QuitAndBackupWithoutAPlanLetsTheOperatorChooseOne) {
  struct Case {
    const char* name;
    const char* button;  // of the backup plan settings
    bool archived;
  } cases[] = {{"cancelled", "Cancel", false}, {"a plan without password", "Ok", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::path& archive : Archives()) fs::remove(archive);
    driver->seen.clear();
    ASSERT_TRUE(StartMainForm());
    ASSERT_TRUE(KELMsystem()->SystemOptions().BackUpNone());
    driver->Answer("Yes");
    driver->Answer(c.button, [&] {
      QWidget* window = QApplication::activeModalWidget();
      ASSERT_EQ(window->objectName(), "BackupPlanDialog");
      // A radio button answers on its circle and caption, not on the empty rest of its row.
      auto* plan = Child<QAbstractButton>(window, "PlanRadio");
      QTest::mouseClick(plan, Qt::LeftButton, Qt::NoModifier, QPoint(8, plan->height() / 2));
      EXPECT_TRUE(Child<QWidget>(window, "ZipPanel")->isVisible());
      Type(window, "FolderEdit", QString::fromStdString(archives_.path().string()));
      Type(window, "PrefixEdit", "BK");
    });
    if (c.archived) driver->Answer("Yes");  // the time the backup takes
    std::set<std::string> warnings;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "FormWaitMessage" && window->isVisible())
          for (QLabel* label : window->findChildren<QLabel*>("BackupWarningLabel"))
            warnings.insert(label->text().toStdString());
    });
    watch.start(1);
    form->MenuQuitAndBackupClick();
    WaitFor([&] { return driver->steps.empty() && FormClosed(); }, 10000);
    watch.stop();
    EXPECT_TRUE(driver->steps.empty());
    driver->steps.clear();
    EXPECT_TRUE(FormClosed());
    ASSERT_FALSE(driver->seen.empty());
    EXPECT_EQ(driver->seen.front(), kNoPlan);
    EXPECT_EQ(driver->seen.size(), c.archived ? 3u : 2u);
    EXPECT_EQ(Archives().size(), c.archived ? 1u : 0u);
    if (c.archived) {
      EXPECT_EQ(warnings, std::set<std::string>{std::string(kBackupUnprotectedLine)});
      // The choice is kept for the next start.
      SettingsFile settings(env->settings->Path());
      TpSystemOptions stored(settings, env->installation.record.UserCode, *env->secrets);
      EXPECT_TRUE(stored.BackUpByZipFile());
      EXPECT_EQ(stored.BackUpZipFileLocation(), archives_.path().string());
    }
  }
}

LocalDateTime gClockNow{};
bool ClockReading(LocalDateTime& now) {
  now = gClockNow;
  return true;
}

TEST_P(MainFormExitTest, AClockJumpEndsTheProgramWithoutAsking) {
  ASSERT_TRUE(StartMainForm());
  const LocalClock machine = InstallLocalClock(ClockReading);
  ResetSystemDateGuard();
  gClockNow = {2026, 6, 15, 10, 0, 0};
  SystemDate();
  gClockNow = {2026, 6, 12, 10, 0, 0};  // set back three days
  SystemDate();
  InstallLocalClock(machine);
  ASSERT_TRUE(SystemHaltRequested());
  // Without the halt the loop would run until this guard ends it.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(10000);
  const int code = QApplication::exec();
  ResetSystemDateGuard();
  EXPECT_EQ(code, 0);
}

KELM_INSTANTIATE_ENGINE_TESTS(MainFormExitTest);

}  // namespace
}  // namespace kelm::test
