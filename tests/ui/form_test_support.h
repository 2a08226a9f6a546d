#pragma once
// Window tests on a headless system object: an operator logged in to the
// first company, a main window with its MDI area and task bar, and a watcher
// that reads and answers the framework's notices as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/group_access_table.h"
#include "data/table_system.h"
#include "data/language_table_maker.h"
#include "foundation/multi_language.h"
#include "foundation/translation_source.h"
#include "app/core/kelm_user_options.h"
#include "support/system_fixture.h"
#include "ui/form_access.h"
#include "ui/main_window_host.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"

namespace kelm::test {

// Reads every message box that opens while it lives and clicks one of its buttons.
class NoticeWatcher {
 public:
  explicit NoticeWatcher(TMsgAnswer button = TMsgAnswer::Ok) : button_(button) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  std::vector<std::string> texts;

 private:
  void Poll() {
    auto* box = qobject_cast<TpMessageBox*>(QApplication::activeModalWidget());
    if (!box || box == last_) return;
    last_ = box;
    texts.push_back(FromQString(box->MessageLabel()->text()));
    QTest::mouseClick(box->Button(button_), Qt::LeftButton);
  }
  TMsgAnswer button_;
  QTimer timer_;
  QPointer<QWidget> last_;
};

// Lets windows closed with "delete on close" go, as the event loop would.
inline void ProcessDeletes() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs `act` on the form dialog once it is shown modally (polling, as the
// modal loop only starts after the launch call).
inline void WhenFormDialog(std::function<void(QWidget* dialog)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != "FormDialog") return;
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

// The windows in Arabic, right to left, with the texts of the translation
// source, for the life of the object: what an operator who chose Arabic
// sees. English and left to right again after. The running system's own
// multi-language object translates the windows, so the language is set on it.
class ArabicWindows {
 public:
  explicit ArabicWindows(TestSystemEnvironment& env) : env_(env) {
    env_.languageTableInFront = [](TranslationStore*) { return &SourceTexts(); };
    KELMsystem()->MultiLang().SetInterfaceLanguage(InterfaceLanguageArabic);
    QApplication::setLayoutDirection(Qt::RightToLeft);
  }
  ~ArabicWindows() {
    QApplication::setLayoutDirection(Qt::LeftToRight);
    if (KELMsystem() != nullptr) KELMsystem()->MultiLang().SetInterfaceLanguage(InterfaceLanguageEnglish);
    env_.languageTableInFront = nullptr;
  }
  ArabicWindows(const ArabicWindows&) = delete;
  ArabicWindows& operator=(const ArabicWindows&) = delete;

 private:
  // The rows the build makes of the translation source for the shipped
  // table, read once for the whole test program.
  static TranslationStore& SourceTexts() {
    static InMemoryTranslationStore* texts = [] {
      auto* store = new InMemoryTranslationStore(false, 2612);
      for (const LanguageTableRow& row : LanguageTableRecords(ReadTranslationSource(KELM_TRANSLATIONS_DIR)).rows) {
        TranslationEntry e;
        e.english = row.english, e.french = row.french, e.arabic = row.arabic;
        store->Append(e);
      }
      return store;
    }();
    return *texts;
  }
  TestSystemEnvironment& env_;
};

// Stores one group's right on an identifier in the group rights table.
inline void StoreGroupRight(const std::string& identifier, const std::string& group, TAccessRight right) {
  TpCustomTable::Create<TTblGroupAccess>(KELMsystem()->Tables())
      ->WriteAccessRight(identifier, AccessReadWrite, group, right);
}

class FormsTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_NE(CreateStandardSystem(Modules()), nullptr);
    LogIn("OPER1", true);
    host = std::make_unique<TpMainWindowHost>();
    host->resize(1000, 700);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
  }
  void TearDown() override {
    host.reset();
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QCoreApplication::processEvents();
    SystemTest::TearDown();
  }
  // The modules of the installation and of its company.
  virtual TUserOptionSet Modules() const { return {HasAccounting, HasInvoicing, HasStock}; }
  std::unique_ptr<TpMainWindowHost> host;
};

}  // namespace kelm::test
