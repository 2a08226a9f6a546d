// One editor of each family on a window, in English and in Arabic (right to
// left, texts from the translation source), kept as pictures under the build
// folder (tests/artefacts/) for a look by eye; each editor shows its value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFormLayout>
#include <memory>
#include <utility>

#include "../form_test_support.h"
#include "../ui_test_support.h"
#include "data/engine/connection.h"
#include "finder_test_tables.h"
#include "foundation/civil_calendar.h"
#include "foundation/times.h"
#include "foundation/multi_language.h"
#include "foundation/translation_source.h"
#include "ui/data_link.h"
#include "ui/editors/code_finders.h"
#include "ui/editors/code_select_editor.h"
#include "ui/editors/custom_get_option_tag.h"
#include "ui/editors/custom_get_string.h"
#include "ui/editors/date_editor.h"
#include "ui/editors/number_editor.h"
#include "ui/editors/spin_editor.h"
#include "ui/editors/time_editor.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

class EditorFamiliesScreenshotTest : public test::FormsTest {};

TEST_P(EditorFamiliesScreenshotTest, OneEditorOfEachFamilyInEnglishAndArabic) {
  KELMsystem()->Tables().RegisterTableClass(test::TTstFindItems::StaticClass());
  auto items = TpCustomTable::Create<test::TTstFindItems>(KELMsystem()->Tables());
  {
    db::Transaction tx(KELMsystem()->Tables().Connection());
    test::PutItem(*items, "A100", "Cash box");
    test::PutItem(*items, "A200", "\u0635\u0646\u062F\u0648\u0642");
    tx.Commit();
  }
  CodeFinders noOtherFinders;
  InstallCodeFinders(&noOtherFinders);
  TpDataSource source(items.get());

  for (const bool arabic : {false, true}) {
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    QWidget window;
    auto* layout = new QFormLayout(&window);
    auto* text = new TGetString(&window);
    auto* number = new TGetNumber(&window);
    number->SetDecimals(2);
    auto* date = new TGetDate(&window);
    auto* time = new TGetTime(&window);
    auto* options = new TGetOptionTag(&window);
    options->LoadOptionTagTexts({XFormat("debit"), XFormat("credit")});
    auto* combo = new TGetCombo(&window);
    combo->SetStrings({"Beirut", "\u062F\u0628\u064A"});
    auto* spin = new TGetSpin(&window);
    auto* code = new TGetCodeSelect(&window);
    code->SetLookupSource(&source);
    // Captions the translation source has, so that the Arabic picture shows Arabic.
    const std::pair<const char*, TCustomGet*> rows[] = {
        {"name", text}, {"debit", number}, {"from", date}, {"to", time},
        {"credit", options}, {"branch", combo}, {"currency", spin}, {"Code:", code},
    };
    for (const auto& [caption, editor] : rows) {
      editor->Loaded();
      layout->addRow(ToQString(XFormat(caption)), editor);
    }
    text->UserSetString("Petty cash");
    number->UserSetAmountNumber(TAmount::FromRaw(123456700));
    date->UserSetDate(civil::SerialFromCivil(2026, 12, 17));
    time->UserSetTime(TimeRec2Time({14, 30, 0}));
    options->UserSetOptionTag(1);
    combo->UserSetIndex(1);
    spin->UserSetIntegerNumber(3);
    code->UserSetString("A200");
    window.resize(260, window.sizeHint().height());
    window.show();
    EXPECT_TRUE(window.grab().save(test::ArtefactPath(arabic ? "editor_families_ar.png" : "editor_families_en.png")));
    EXPECT_EQ(code->text(), "A200");
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
  InstallCodeFinders(nullptr);
}

INSTANTIATE_TEST_SUITE_P(SQLite, EditorFamiliesScreenshotTest, ::testing::Values(db::EngineKind::SQLite),
                         test::EngineParamName);

}  // namespace
}  // namespace kelm
