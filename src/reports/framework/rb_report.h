#pragma once
// TpRBreport: the report every report form and print-out prints. Over the
// engine's report it adds, for one run at a time, what every printed page
// of the system carries: the company header and the report title (or the
// paper layout's designed header), the layout's footer text or designed
// footer, the system footer (version and installation, owner, page number,
// time stamp), the watermark and the copy mark. It fits the report's width
// to the chosen printer's paper, translates the report's plain labels and
// localizes the program controls as their bands print. PrintStartCheck
// prepares a run; PrintFinalize takes everything added away again, so the
// design after a run is the design before it. Objects it adds carry the tag
// 6969 and names beginning "__Sys_"; walks over the report's own objects
// skip them. Measures are thousandths of a millimetre.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reports/engine/report.h"
#include "reports/framework/report_paper_fit.h"
#include "reports/output_channel.h"

namespace kelm {
class TTblPaperForms;
}

namespace kelm::reports {

class Label;
class Line;
class Memo;
class Region;
class SystemVariable;
class TRotatedLabel;

enum TReportScope { rsAutomatic, rsByCompany, rsGlobal };

// The tag of the objects the component adds for a run.
inline constexpr int kSystemObjectTag = 6969;
bool IsSystemObject(const ReportItem& item);

class TpRBreport : public Report {
 public:
  // The paper layout a run prints with, as the start check reads it.
  struct PaperLayout {
    bool found = false;
    double topMargin = 10, bottomMargin = 10;  // millimetres
    bool printHeader = true, grayShading = true;
    bool advancedDesign = false;             // the footer is designed
    std::string footerDesign, footerText;
    bool footerOnLastPage = false;
    bool advancedHeaderDesign = false;
    std::string headerDesign;
    bool headerOnFirstPage = false;
    int copies = 1;
    bool collate = true, markCopies = false;
    std::string watermarkMessage;
  };
  // What the system header and footer show.
  struct SystemTexts {
    std::string companyName, companyAddress, companyPhone;
    std::string versionLine, userNameLine;
  };

  TpRBreport();
  ~TpRBreport();

  // ---- Design
  TReportWidthType WidthType() const { return FReportWidthType; }
  void SetReportWidthType(TReportWidthType type);
  Micrometres ReportWidthAtDesignTime() const { return reports::ReportWidthAtDesignTime(FReportWidthType); }
  TReportScope ReportScope() const { return FReportScope; }
  void SetReportScope(TReportScope scope) { FReportScope = scope; }
  // Margins 10 mm, portrait, A4 height, the design width.
  void UpdatePrinterSetup();

  const std::string& ReportTitle() const { return FReportTitle; }
  void SetReportTitle(const std::string& title);
  bool ReportTitleEmpty() const { return FReportTitleEmpty; }
  void SetReportTitleEmpty(bool empty);
  TextAlign ReportTitleAlignment() const { return FReportTitleAlignment; }
  void SetReportTitleAlignment(TextAlign alignment) { FReportTitleAlignment = alignment; }
  // The title, or the owner form's caption when it is empty.
  std::string GetReportTitleDisplay() const;
  void SetOwnerCaption(std::string caption) { ownerCaption_ = std::move(caption); }

  bool HasSystemFooter() const { return FHasFooterSystem; }
  void SetHasSystemFooter(bool on) { FHasFooterSystem = FHasPageNumber = FHasTimeStamp = on; }
  bool HasPageNumber() const { return FHasPageNumber; }
  void SetHasPageNumber(bool on) { FHasPageNumber = on; }
  bool HasTimeStamp() const { return FHasTimeStamp; }
  void SetHasTimeStamp(bool on) { FHasTimeStamp = on; }

  // At most 5 characters; a longer text stores "ERROR".
  const std::string& Watermark() const { return FWatermark; }
  void SetWatermark(const std::string& text);
  bool SpecialExportToExcel() const { return FSpecialExportToExcel; }
  void SetSpecialExportToExcel(bool on) { FSpecialExportToExcel = on; }
  bool ExcludeUserFooter() const { return FExcludeUserFooter; }
  void SetExcludeUserFooter(bool on) { FExcludeUserFooter = on; }
  // The your-reference that replaces "<YOURREF>" in designed footers.
  void SetXactionYurrefNbr(std::string text) { FXactionYurrefNbr = std::move(text); }
  std::string DeployReportLabel(const std::string& footerText) const;

  // ---- Events
  // May refuse the run by setting the flag false.
  std::function<void(TpRBreport&, bool& willPrint)> OnPrepareAndSetRange;
  // For a report that adjusts to the installed paper: the width it needs at least.
  std::function<void(TpRBreport&, double& widthNeededMinimum, double& widthWishedMaximum)> OnGetWidthNeeded;
  std::function<void(TpRBreport&)> OnFreeAndNilComponents;
  // The form the report belongs to prints by company.
  std::function<bool()> ownerIsByCompany;

  // ---- One run
  // Prepares a run on the channel; false (after PrintFinalize) when nothing
  // is to be printed. The paper layout is read from `paperForms` when given.
  bool PrintStartCheck(TpOutputChannel channel, const std::string& printerName, const std::string& paperLayoutCode,
                       bool isTrialBalRptExport2Xcel, TTblPaperForms* paperForms = nullptr);
  // Takes away what the start check added.
  void PrintFinalize();
  void Cancel();
  bool PrintingCancelled() const { return FPrintingCancelled; }
  TpOutputChannel OutputChannel() const { return FOutputChannel; }
  Micrometres CurrentPaperWidth() const { return FCurrentPaperWidth; }
  Micrometres CurrentPaperHeight() const { return FCurrentPaperHeight; }
  Orientation CurrentOrientation() const { return FCurrentOrientation; }
  const std::string& PrinterName() const { return printerName_; }
  bool IsByCompany() const;
  bool PrintCompanyName() const { return FCompanyNamePrinted; }
  std::string GetCompanyName() const;
  std::string GetCompanyAddress() const;

  // The header band's height: the designed one plus `added`; the report's
  // own objects move down by the difference.
  void StretchHeader(Micrometres added);
  void SetHeightFooter(Micrometres height);
  // The right edge of the rightmost visible object of the report's own.
  Micrometres GetRightBoundaryOfReport() const;
  // Translates the plain labels and memos whose text no handler supplies.
  void LocalizeLabels();
  std::string PageLabelString(int page) const;
  // Whether `text` (its trailing line ends dropped) overflows a memo that
  // does not stretch, of that size, in Arial 10: true when it does not fit.
  static bool CheckIfMemoFitOnBuilderNonStretchableMemo(const std::string& text, Micrometres width,
                                                        Micrometres height);

  // The texts of the system header and footer; by default from the system
  // object (company, installation, program version).
  std::function<SystemTexts(const TpRBreport&)> systemTexts;
  // Reads the layout; the default reads `paperForms`.
  static PaperLayout ReadPaperLayout(TTblPaperForms& paperForms, const std::string& code);

 private:
  void RecordDesign();
  bool RefuseRun();
  // Keeps the designed height of a band the run makes taller.
  void KeepBandHeight(Band& band);
  void ApplyBandVisibility();
  Micrometres CreateLabelsHeader(const PaperLayout& layout, const SystemTexts& texts);
  Micrometres CreateLabelsFooter(const PaperLayout& layout, const SystemTexts& texts);
  void CreateWaterMark(const std::string& text, bool message, const PaperLayout& layout);
  void AddBandNotificationToReport();
  void RemoveGrayShading();
  Label* CreateLabel(Band& band, const std::string& name, const ReportFont& font, TextAlign align);
  Line* CreateLine(Band& band, const std::string& name, Micrometres top, Micrometres weight);
  template <class T>
  T* Track(T* item);
  std::vector<ReportItem*> TakeDesign(const std::string& json, BandKind from, Band& into, const std::string& prefix,
                                      Micrometres offset, Micrometres& height);

  TReportWidthType FReportWidthType = rwLetterPortrait;
  TReportScope FReportScope = rsAutomatic;
  std::string FReportTitle;
  TextAlign FReportTitleAlignment = TextAlign::Left;
  bool FReportTitleEmpty = false;
  std::string ownerCaption_;
  bool FCompanyNamePrinted = true, FPrintGrayShading = true;
  bool FHasMemoHeaderText = false, FHasMemoText = false;
  bool FHasFooterSystem = true, FHasPageNumber = true, FHasTimeStamp = true;
  Micrometres FCurrentPaperWidth = 0, FCurrentPaperHeight = 0;
  Micrometres FPrintableWidth = 0, FPrintableHeight = 0;
  Orientation FCurrentOrientation = Orientation::Portrait;
  bool FSpecialExportToExcel = false, FExportToSpreadsheet = false;
  bool FFirstCheckOnReport = true;
  bool FHeaderBandIsVisible = true, FFooterBandIsVisible = true, FSummaryBandIsVisible = true;
  Micrometres FOriginalHeightHeader = -1, FOriginalHeightFooter = -1;
  bool FPrintingCancelled = false, FExcludeUserFooter = false, FLocalizeLabelsDone = false;
  std::string FWatermark, FXactionYurrefNbr, printerName_;
  TpOutputChannel FOutputChannel = ocDefault;

  // What one run added: items to free, bands to remove, groups to restore.
  std::vector<ReportItem*> added_;
  std::vector<BandKind> addedBands_;
  std::vector<std::pair<BandKind, Micrometres>> keptHeights_;
  std::vector<bool> FArrayOfRepSubsPagesGrps;
  Micrometres designedPageStyleHeight_ = -1;
  struct DesignedSheet {
    Micrometres paperWidth, paperHeight;
    Orientation orientation;
    Micrometres marginTop, marginBottom;
    int copies;
    bool collate;
  };
  std::optional<DesignedSheet> designedSheet_;
  int bandListener_ = 0;
};

}  // namespace kelm::reports
