// The grouping report form (its level rows) and the document listing form
// (main page and the Scope page with its three panels), launched over the
// program's main window in English and in Arabic (right to left, texts from
// the translation source), kept as pictures under the build folder
// (tests/artefacts/) for a look by eye.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

#include "app/core/company.h"
#include "foundation/multi_language.h"
#include "foundation/translation_checks.h"
#include "foundation/translation_source.h"
#include "reports/engine/band.h"
#include "reports/framework/document_test_tables.h"
#include "reports/framework/rb_report.h"
#include "reports/framework/report_document_listing.h"
#include "reports/framework/report_dynamic_groups.h"
#include "ui/editors/code_finders.h"
#include "ui/form_test_support.h"
#include "ui/panels.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm::reports {
namespace {

class TGroupsPictureForm : public TReportDynamicGroups {
 public:
  explicit TGroupsPictureForm(QWidget* parent = nullptr) : TReportDynamicGroups(parent) {
    setObjectName("GroupsPictureForm");
    setWindowTitle("Sales by group");
    RptDynGroups->AddBand(BandKind::Detail).height = 5000;
    InitializeGroupPanel({gfSalesman, gfWarehouse, gfDate}, gfWarehouse, 4, false);
  }
};

class TListingPictureForm : public TReportDocumentListing {
 public:
  explicit TListingPictureForm(QWidget* parent = nullptr) : TReportDocumentListing(parent) {
    setObjectName("ListingPictureForm");
    setWindowTitle("VAT listing");
  }
};

class NoFinders : public CodeFinders {};

class GroupingListingScreenshotTest : public test::FormsTest {
 protected:
  // Every text the form's own controls show (the router panel is checked
  // on its own) has its translations.
  static void ExpectTranslated(QWidget* form) {
    std::vector<SourceText> shown;
    const auto note = [&](const QString& text, const QObject* where) {
      if (!text.trimmed().isEmpty()) shown.push_back({FromQString(where->objectName()), FromQString(text)});
    };
    for (QWidget* w : form->findChildren<QWidget*>()) {
      if (w->objectName() == "RouterPanel" || w->parentWidget() == nullptr) continue;
      bool inRouter = false;
      for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) inRouter = inRouter || p->objectName() == "RouterPanel";
      if (inRouter) continue;
      note(w->toolTip(), w);
      if (auto* label = qobject_cast<QLabel*>(w)) note(label->text(), w);
      if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->text().size() > 1) note(button->text(), w);
      if (auto* box = qobject_cast<QGroupBox*>(w)) note(box->title(), w);
      if (auto* combo = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < combo->count(); ++i) note(combo->itemText(i), w);
    }
    ASSERT_FALSE(shown.empty());
    for (const TranslationProblem& p : UntranslatedTexts(shown, ReadTranslationSource(KELM_TRANSLATIONS_DIR)))
      ADD_FAILURE() << p.Text();
  }

  // Shows the form of `launch` in both languages; `arrange` sets it up and
  // names the picture; `texts` are read for the language check.
  void Picture(const std::function<int()>& launch, const std::function<std::string(QWidget*, bool arabic)>& arrange) {
    for (const bool arabic : {false, true}) {
      std::unique_ptr<test::ArabicWindows> language;
      if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
      bool pictured = false;
      test::WhenFormDialog([&](QWidget* dialog) {
        const std::string name = arrange(dialog, arabic);
        QApplication::processEvents();
        if (GetParam() == db::EngineKind::SQLite)
          pictured = dialog->grab().save(test::ArtefactPath(QString::fromStdString(name)));
        else
          pictured = !dialog->grab().isNull();
        QTest::mouseClick(dialog->findChild<TpRBreportForm*>()->ButtonCancel, Qt::LeftButton);
      });
      EXPECT_EQ(launch(), mrCancel);
      EXPECT_TRUE(pictured);
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }
};

TEST_P(GroupingListingScreenshotTest, TheGroupingFormWithFourLevelsInEnglishAndArabic) {
  KELMsystem()->CurrentCompany()->SetHasSalesmen(true);
  std::vector<QString> captions, expected;
  Picture([this] { return TpRBreportForm::LaunchModal<TGroupsPictureForm>(host.get(), nullptr); },
          [&](QWidget* dialog, bool arabic) {
            auto& form = *dialog->findChild<TReportDynamicGroups*>();
            for (int level = 1; level < 3; ++level) {
              QComboBox* combo = form.Levels[level].Combo;
              combo->setFocus();
              QTest::keyClick(combo, Qt::Key_Home);
            }
            dialog->resize(520, 340);
            if (!arabic) ExpectTranslated(&form);
            captions.push_back(form.Levels[3].Outline->text());
            expected.push_back(ToQString(XFormat("Background Outline")));
            return arabic ? "report_dynamic_groups_ar.png" : "report_dynamic_groups_en.png";
          });
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_EQ(captions, expected);
  EXPECT_EQ(captions[0], "Background Outline");
  EXPECT_NE(captions[1], captions[0]);
}

TEST_P(GroupingListingScreenshotTest, TheListingFormAndItsScopePanelsInEnglishAndArabic) {
  NoFinders finders;
  InstallCodeFinders(&finders);
  test::RegisteredTables tables;
  tables.Company<test::TTblDebitCreditNoteDoc>("TTblDebitCreditNoteDoc");
  std::vector<QString> headers, expected;
  for (const bool scope : {false, true})
    Picture([this] { return TpRBreportForm::LaunchModal<TListingPictureForm>(host.get(), nullptr); },
            [&](QWidget* dialog, bool arabic) {
              auto& form = *dialog->findChild<TReportDocumentListing*>();
              dialog->resize(580, 420);
              if (!arabic) ExpectTranslated(&form);
              if (scope) {
                form.PcMain->setCurrentWidget(form.TpScopePage);
                for (TCollapsePanel* panel : {form.References.Panel, form.Charts.Panel, form.Auxiliaries.Panel})
                  if (panel->Collapsed()) QTest::mouseClick(panel->CollapserDown, Qt::LeftButton);
                headers.push_back(form.Charts.Panel->HeaderCaption());
                expected.push_back(ToQString(XFormat("      Chart accounts")));
              }
              const std::string page = scope ? "scope" : "main";
              return "report_document_listing_" + page + (arabic ? "_ar.png" : "_en.png");
            });
  InstallCodeFinders(nullptr);
  ASSERT_EQ(headers.size(), 2u);
  EXPECT_EQ(headers[0], "      Chart accounts");
  EXPECT_EQ(headers, expected);
  EXPECT_NE(headers[1], headers[0]);
}

KELM_INSTANTIATE_ENGINE_TESTS(GroupingListingScreenshotTest);

}  // namespace
}  // namespace kelm::reports
