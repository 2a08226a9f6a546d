#include "reports/framework/router_panel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "app/core/settings_file.h"
#include "reports/xml_command.h"
#include "foundation/message_text_scan.h"
#include "foundation/translation_checks.h"
#include "foundation/translation_source.h"
#include "foundation/warning_sink.h"
#include "support/temp_dir.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

constexpr const char* kKey = "\\Software\\Brimlake Software\\KELM2\\TESTUSER\\OP1\\Reports\\ReportSales";

class NotedWarnings : public WarningSink {
 public:
  NotedWarnings() { previous_ = InstallWarningSink(this); }
  ~NotedWarnings() override { InstallWarningSink(previous_); }
  void ShowWarning(std::string_view message) override { texts.emplace_back(message); }
  std::vector<std::string> texts;

 private:
  WarningSink* previous_ = nullptr;
};

// A panel on a system with the given printers, the layouts A4, B and C, and
// dialogs that answer what the test puts in `nextFile` and `nextPrinter`.
class RouterPanelTest : public ::testing::Test {
 protected:
  std::unique_ptr<TReportRouterPanel> MakePanel(TPrinterList printers) {
    auto panel = std::make_unique<TReportRouterPanel>();
    TReportRouterPanel::Hooks hooks;
    hooks.printers = [printers] { return printers; };
    hooks.paperLayouts = [] { return std::vector<TPaperLayoutChoice>{{"A4", "A4 plain"}, {"B", "letter"}, {"C", "wide"}}; };
    hooks.defaultOutFile = [this](TpOutputChannel c) { return DefaultOutFileIn(docs_.path().string(), c); };
    hooks.chooseOutFile = [this](TpOutputChannel, const std::string& current) -> std::optional<std::string> {
      offered.push_back(current);
      return nextFile;
    };
    hooks.choosePrinter = [this](const std::string& current) -> std::optional<std::string> {
      offered.push_back(current);
      return nextPrinter;
    };
    panel->SetHooks(hooks);
    panel->show();
    return panel;
  }
  template <class W>
  W* Child(TReportRouterPanel& panel, const char* name) {
    W* w = panel.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Click(TReportRouterPanel& panel, TpOutputChannel channel) {
    QTest::mouseClick(panel.ChannelButton(channel), Qt::LeftButton);
  }
  std::string Destination(TReportRouterPanel& panel) {
    return FromQString(Child<QLabel>(panel, "DestinationName")->text());
  }

  test::TempDir docs_, home_;
  SettingsFile file_{(home_.path() / "settings").string()};
  TPrinterList twoPrinters_{{"Laser", "Dot"}, "Laser", false};
  std::optional<std::string> nextFile, nextPrinter;
  std::vector<std::string> offered;
  NotedWarnings warnings_;
};

TEST_F(RouterPanelTest, EachChannelShowsItsOwnControls) {
  auto panel = MakePanel(twoPrinters_);
  panel->SetXmlChannelShown(true);
  struct Case {
    TpOutputChannel channel;
    std::string label;
    bool paper, keepOpen, excel, command, destination, recipient;
    int height;
  };
  const std::vector<Case> cases = {
      {ocPreview, "printer name", true, false, false, false, true, false, 92},
      {ocPrinter, "printer name", true, true, false, false, true, false, 92},
      {ocTextfile, "output file name", false, true, false, false, true, false, 92},
      {ocXLS, "output file name", false, true, true, false, true, false, 92},
      {ocRTF, "output file name", true, true, false, false, true, false, 92},
      {ocPDF, "output file name", true, true, false, false, true, false, 92},
      {ocEMail, "recipient address", true, true, false, false, false, true, 92},
      {ocXML, "output file name", false, true, false, true, true, false, 115},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    Click(*panel, c.channel);
    EXPECT_EQ(panel->OutputChannel(), c.channel);
    EXPECT_TRUE(panel->ChannelButton(c.channel)->isChecked());
    EXPECT_EQ(FromQString(Child<QLabel>(*panel, "OutputFileNameLb")->text()), c.label);
    EXPECT_EQ(Child<QComboBox>(*panel, "PaperFormCode")->isVisible(), c.paper);
    EXPECT_EQ(Child<QCheckBox>(*panel, "CheckKeepOpenWhenDone")->isVisible(), c.keepOpen);
    EXPECT_EQ(Child<QCheckBox>(*panel, "ExportToExcelSetting")->isVisible(), c.excel);
    EXPECT_EQ(Child<QLineEdit>(*panel, "CmndLineParam")->isVisible(), c.command);
    EXPECT_EQ(Child<QLabel>(*panel, "DestinationName")->isVisible(), c.destination);
    EXPECT_EQ(Child<QLineEdit>(*panel, "RecipientAdrTxt")->isVisible(), c.recipient);
    EXPECT_EQ(panel->height(), c.height);
  }
  Click(*panel, ocPDF);
  EXPECT_EQ(Destination(*panel), (docs_.path() / "export.pdf").string());
  Click(*panel, ocPrinter);
  EXPECT_EQ(Destination(*panel), "Laser");

  // Mailed through the desktop, the attachment's format is chosen instead.
  panel->SetMailThroughDesktop(true);
  Click(*panel, ocEMail);
  EXPECT_TRUE(Child<QComboBox>(*panel, "CmbDeviceType")->isVisible());
  EXPECT_FALSE(Child<QLineEdit>(*panel, "RecipientAdrTxt")->isVisible());
  EXPECT_EQ(panel->MailDeviceType(), "PDF");
}

TEST_F(RouterPanelTest, WithoutPrintersThePrinterChannelOpensOnThePreview) {
  file_.WriteInteger(kKey, "Channel", ocPrinter);
  auto panel = MakePanel(TPrinterList{});
  panel->LoadPrtSettingsFromWinReg(file_, kKey);
  EXPECT_EQ(panel->OutputChannel(), ocPreview);
  EXPECT_TRUE(panel->ChannelButton(ocPreview)->isChecked());
  EXPECT_FALSE(panel->ChannelButton(ocPrinter)->isEnabled());
  EXPECT_EQ(FromQString(panel->ChannelButton(ocPrinter)->toolTip()), "no printers defined in Windows");
  EXPECT_EQ(Destination(*panel), "< no default printer >");
  panel->SetOutputChannel(ocPrinter);
  EXPECT_EQ(panel->OutputChannel(), ocPreview);

  // Only the printer channel needs a printer: files are written without one.
  std::string message;
  Click(*panel, ocPDF);
  EXPECT_TRUE(panel->PrinterFound(message));
  EXPECT_EQ(message, "");

  auto withPrinters = MakePanel(twoPrinters_);
  withPrinters->LoadPrtSettingsFromWinReg(file_, kKey);
  EXPECT_EQ(withPrinters->OutputChannel(), ocPrinter);
  EXPECT_TRUE(withPrinters->PrinterFound(message));
}

TEST_F(RouterPanelTest, ThePrinterDialogKeepsOnlyAPrinterOtherThanTheDefault) {
  auto panel = MakePanel(twoPrinters_);
  Click(*panel, ocPrinter);
  nextPrinter = "Dot";
  QTest::mouseClick(Child<QToolButton>(*panel, "DialogButton"), Qt::LeftButton);
  EXPECT_EQ(offered.back(), "Laser");
  EXPECT_EQ(panel->SelectedPrinterName(), "Dot");
  EXPECT_EQ(Destination(*panel), "Dot");
  nextPrinter.reset();  // cancelled: nothing changes
  QTest::mouseClick(Child<QToolButton>(*panel, "DialogButton"), Qt::LeftButton);
  EXPECT_EQ(panel->SelectedPrinterName(), "Dot");
  nextPrinter = "Laser";
  QTest::mouseClick(Child<QToolButton>(*panel, "DialogButton"), Qt::LeftButton);
  EXPECT_EQ(panel->SelectedPrinterName(), "");
  EXPECT_EQ(Destination(*panel), "Laser");
}

TEST_F(RouterPanelTest, ADocNameForThePdfChannelWarnsAndKeepsThePreviousFile) {
  auto panel = MakePanel(twoPrinters_);
  Click(*panel, ocPDF);
  const std::string kept = (home_.path() / "Reports" / "Sales March.pdf").string();
  nextFile = kept;
  QTest::mouseClick(Child<QToolButton>(*panel, "DialogButton"), Qt::LeftButton);
  EXPECT_EQ(Destination(*panel), kept);
  EXPECT_FALSE(panel->WarnOnFileOverwriting());  // the dialog asked

  nextFile = (home_.path() / "Sales.doc").string();
  QTest::mouseClick(Child<QToolButton>(*panel, "DialogButton"), Qt::LeftButton);
  ASSERT_EQ(warnings_.texts.size(), 1u);
  EXPECT_EQ(warnings_.texts[0], *nextFile + " has a different extension,\n\rextension must be [pdf]");
  EXPECT_EQ(Destination(*panel), kept);
  EXPECT_EQ(panel->GetChannelOutFile(), kept);
  EXPECT_TRUE(panel->WarnOnFileOverwriting());

  // Choosing exactly the default name clears the stored one.
  nextFile = (docs_.path() / "EXPORT.PDF").string();
  QTest::mouseClick(Child<QToolButton>(*panel, "DialogButton"), Qt::LeftButton);
  EXPECT_EQ(panel->GetChannelOutFile(), (docs_.path() / "export.pdf").string());
}

TEST_F(RouterPanelTest, TheSettingsOfTheLastRunComeBackWithTheForm) {
  {
    auto panel = MakePanel(twoPrinters_);
    panel->SetXmlChannelShown(true);
    Click(*panel, ocXML);
    nextFile = (home_.path() / "Out" / "Doc.xml").string();
    QTest::mouseClick(Child<QToolButton>(*panel, "DialogButton"), Qt::LeftButton);
    QTest::keyClicks(Child<QLineEdit>(*panel, "CmndLineName"), "/opt/Import/load");
    QTest::keyClicks(Child<QLineEdit>(*panel, "CmndLineParam"), "/in <FILE>");
    panel->SavePrtSettingsToWinReg(file_, kKey, ocXML, false);

    Click(*panel, ocPDF);
    auto* paper = Child<QComboBox>(*panel, "PaperFormCode");
    paper->setCurrentIndex(paper->findData("B"));
    nextFile = (home_.path() / "Sales.pdf").string();
    QTest::mouseClick(Child<QToolButton>(*panel, "DialogButton"), Qt::LeftButton);
    panel->SavePrtSettingsToWinReg(file_, kKey, ocPDF, false);
  }
  SettingsFile again(file_.Path());
  auto panel = MakePanel(twoPrinters_);
  panel->SetXmlChannelShown(true);
  panel->LoadPrtSettingsFromWinReg(again, kKey);
  EXPECT_EQ(panel->OutputChannel(), ocPDF);
  EXPECT_TRUE(panel->ChannelButton(ocPDF)->isChecked());
  EXPECT_EQ(panel->PaperCode(), "B");
  EXPECT_EQ(Destination(*panel), (home_.path() / "Sales.pdf").string());
  EXPECT_EQ(panel->GetOutFile(ocXML), (home_.path() / "Out" / "Doc.xml").string());
  EXPECT_EQ(panel->CommandLine(), "/opt/Import/load");
  EXPECT_EQ(panel->CommandLineParameters(), "/in <FILE>");

  // A stored layout that is gone selects the nearest one after it.
  again.WriteText(kKey, "Paper", "AB");
  panel->LoadPrtSettingsFromWinReg(again, kKey);
  EXPECT_EQ(panel->PaperCode(), "B");
}

TEST_F(RouterPanelTest, ADoubleClickOnAChannelRunsTheReport) {
  auto panel = MakePanel(twoPrinters_);
  QSignalSpy go(panel.get(), &TReportRouterPanel::GoRequested);
  QTest::mouseDClick(panel->ChannelButton(ocTextfile), Qt::LeftButton);
  EXPECT_EQ(go.count(), 1);
  EXPECT_EQ(panel->OutputChannel(), ocTextfile);
}

// Every text the panel shows in one of its states has its French and Arabic.
TEST_F(RouterPanelTest, EveryTextOfThePanelIsTranslated) {
  auto panel = MakePanel(TPrinterList{});
  panel->SetXmlChannelShown(true);
  std::vector<SourceText> shown;
  auto note = [&](const QString& text, const QString& where) {
    // File names are the operator's, not the program's texts.
    if (!text.isEmpty() && !text.startsWith('/')) shown.push_back({FromQString(where), FromQString(text)});
  };
  for (bool desktop : {false, true}) {
    panel->SetMailThroughDesktop(desktop);
    for (TpOutputChannel c : {ocPreview, ocTextfile, ocXLS, ocEMail, ocXML}) {
      panel->SetOutputChannel(c);
      for (QLabel* label : panel->findChildren<QLabel*>()) note(label->text(), label->objectName());
      for (QCheckBox* box : panel->findChildren<QCheckBox*>()) note(box->text(), box->objectName());
      for (QWidget* w : panel->findChildren<QWidget*>()) note(w->toolTip(), w->objectName());
    }
  }
  for (const std::string& caption : XmlCommandTagMenuCaptions()) shown.push_back({"CmndLinePupMnu", caption});
  for (int c = ocTextfile; c <= ocXML; ++c)
    shown.push_back({"SaveDialog", OutputChannelInfo(static_cast<TpOutputChannel>(c)).filterText});
  ASSERT_GT(shown.size(), 20u);
  for (const TranslationProblem& p : UntranslatedTexts(shown, ReadTranslationSource(KELM_TRANSLATIONS_DIR)))
    ADD_FAILURE() << p.Text();
}

}  // namespace
}  // namespace kelm
