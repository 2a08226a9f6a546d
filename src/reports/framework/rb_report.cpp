#include "reports/framework/rb_report.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cstdlib>

#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/program_version.h"
#include "foundation/amount.h"
#include "foundation/debug_mode.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "foundation/warning_sink.h"
#include "reports/engine/band_template.h"
#include "reports/engine/data_pipeline.h"
#include "reports/engine/graphic_items.h"
#include "reports/engine/region.h"
#include "reports/engine/rotated_label.h"
#include "reports/engine/sub_report.h"
#include "reports/engine/text_items.h"
#include "reports/engine/text_layout.h"
#include "reports/framework/report_controls.h"
#include "reports/paper_forms_table.h"
#include "ui/qt_text.h"

namespace kelm::reports {

namespace {

constexpr Micrometres kMm = 1000;
constexpr ReportColour kWatermarkColour = 0xFFDDDDDDu;  // light gray
constexpr const char* kYourRefTag = "<YOURREF>";

ReportFont Arial(double size, bool bold = false, bool italic = false) {
  ReportFont font;
  font.family = "Arial";
  font.pointSize = size;
  font.bold = bold;
  font.italic = italic;
  return font;
}

Micrometres TextHeight(const std::string& text, const ReportFont& font, Micrometres width, bool wrap = false) {
  return CalcPrintableSize(text.empty() ? std::string("X") : text, font, width, wrap).height;
}

Micrometres FromMillimetres(double mm) { return static_cast<Micrometres>(mm * 1000.0 + 0.5); }

}  // namespace

bool IsSystemObject(const ReportItem& item) { return item.tag == kSystemObjectTag; }

TpRBreport::TpRBreport() { UpdatePrinterSetup(); }

TpRBreport::~TpRBreport() = default;

void TpRBreport::UpdatePrinterSetup() {
  marginLeft = marginTop = marginRight = marginBottom = 10 * kMm;
  orientation = Orientation::Portrait;
  paperHeight = 297 * kMm;
  paperWidth = std::abs(ReportWidthAtDesignTime());
}

void TpRBreport::SetReportWidthType(TReportWidthType type) {
  FReportWidthType = type;
  UpdatePrinterSetup();
}

void TpRBreport::SetReportTitle(const std::string& title) {
  FReportTitle = title;
  if (!title.empty()) FReportTitleEmpty = false;
}

void TpRBreport::SetReportTitleEmpty(bool empty) {
  FReportTitleEmpty = empty;
  if (empty) FReportTitle.clear();
}

std::string TpRBreport::GetReportTitleDisplay() const { return FReportTitle.empty() ? ownerCaption_ : FReportTitle; }

void TpRBreport::SetWatermark(const std::string& text) {
  // The watermark's letters are sized for a short word; a longer one would
  // run off the page, so it shows as a visible fault instead.
  FWatermark = text.size() <= 5 ? text : std::string("ERROR");
}

std::string TpRBreport::DeployReportLabel(const std::string& footerText) const {
  return StrTransform(footerText, kYourRefTag, FXactionYurrefNbr);
}

void TpRBreport::Cancel() {
  Report::Cancel();
  FPrintingCancelled = true;
}

bool TpRBreport::IsByCompany() const {
  switch (FReportScope) {
    case rsByCompany: return true;
    case rsGlobal: return false;
    case rsAutomatic: break;
  }
  return ownerIsByCompany ? ownerIsByCompany() : false;
}

std::string TpRBreport::GetCompanyName() const {
  const ReportItem* label = FindItem("__Sys_CompanyNameLabel");
  return label ? static_cast<const Label*>(label)->caption : std::string();
}

std::string TpRBreport::GetCompanyAddress() const {
  const ReportItem* label = FindItem("__Sys_CompAddrPhoneLabel");
  return label ? static_cast<const Label*>(label)->caption : std::string();
}

std::string TpRBreport::PageLabelString(int page) const { return XFormat("page %d", {page}); }

bool TpRBreport::CheckIfMemoFitOnBuilderNonStretchableMemo(const std::string& text, Micrometres width,
                                                           Micrometres height) {
  std::string trimmed = text;
  while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.pop_back();
  if (trimmed.empty()) return false;
  return CalcPrintableSize(trimmed, Arial(10), width, true).height > height;
}

TpRBreport::PaperLayout TpRBreport::ReadPaperLayout(TTblPaperForms& t, const std::string& code) {
  using P = TTblPaperForms;
  PaperLayout layout;
  t.FindClosestPaperLayout(code);
  layout.found = !t.FldRdString(P::CODE).empty();
  if (!layout.found) return layout;
  layout.topMargin = t.FldRdAmount(P::TOPMARGIN).toDouble();
  layout.bottomMargin = t.FldRdAmount(P::BOTMARGIN).toDouble();
  layout.printHeader = t.FldRdBoolean(P::PRTHEADER);
  layout.grayShading = t.FldRdBoolean(P::USEGRAYSHADING);
  layout.advancedDesign = t.FldRdBoolean(P::ADVANCEDDESIGN);
  layout.footerDesign = t.ReadFooterDesign();
  layout.footerText = t.FldRdMemo(P::FOOTERTEXT);
  layout.footerOnLastPage = t.FldRdBoolean(P::FOOTERONLASTPAGE);
  layout.advancedHeaderDesign = t.FldRdBoolean(P::ADVANCEDHEADERDESIGN);
  layout.headerDesign = t.ReadHeaderDesign();
  layout.headerOnFirstPage = t.FldRdBoolean(P::HEADERONFIRSTPAGE);
  layout.copies = static_cast<int>(std::max<int64_t>(1, t.FldRdInteger(P::PRTCOPIES)));
  layout.collate = t.FldRdBoolean(P::PRTCOPIESCOLLATE);
  layout.markCopies = t.FldRdBoolean(P::MARKCOPIES);
  layout.watermarkMessage = t.FldRdString(P::WATERMARKMSG);
  return layout;
}

namespace {

// A band template holds items; it counts as a design when it holds any.
bool DesignHasItems(const std::string& json) {
  if (json.empty()) return false;
  Report scratch;
  Band& band = scratch.AddBand(BandKind::Header);
  std::string error;
  return LoadBandTemplate(json, band, error) && !band.Items().empty();
}

TpRBreport::SystemTexts DefaultSystemTexts(const TpRBreport& report) {
  TpRBreport::SystemTexts texts;
  TKELMsystem* system = KELMsystem();
  if (!system) return texts;
  const TpCompany* company = report.IsByCompany() ? system->CurrentCompany() : nullptr;
  if (company && !company->GetFullName().empty()) {
    texts.companyName = company->GetFullName();
    texts.companyAddress = company->GetAddress();
    texts.companyPhone = company->GetPhone();
  } else {
    texts.companyName = system->GetFullName();
    texts.companyAddress = system->GetMainAddress();
  }
  texts.versionLine = KELMprogramVersion().AsString + " - " + system->GetUserCode();
  if (company && UpperStr(company->Code()) != system->GetUserCodeUpperCase())
    texts.versionLine += " " + company->Code();
  texts.userNameLine = system->GetFullName();
  return texts;
}

}  // namespace

template <class T>
T* TpRBreport::Track(T* item) {
  item->tag = kSystemObjectTag;
  added_.push_back(item);
  return item;
}

Label* TpRBreport::CreateLabel(Band& band, const std::string& name, const ReportFont& font, TextAlign align) {
  auto* label = Track(band.Create<Label>());
  label->name = name;
  label->font = font;
  label->alignment = align;
  label->transparent = true;
  return label;
}

Line* TpRBreport::CreateLine(Band& band, const std::string& name, Micrometres top, Micrometres weight) {
  auto* line = Track(band.Create<Line>());
  line->name = name;
  line->left = 0;
  line->top = top;
  line->width = PrintableWidth();
  line->height = std::max<Micrometres>(weight, 1);
  line->weight = weight;
  line->position = LinePosition::Top;
  return line;
}

void TpRBreport::RecordDesign() {
  if (!FFirstCheckOnReport) return;
  FFirstCheckOnReport = false;
  FHeaderBandIsVisible = !Header() || Header()->visible;
  FFooterBandIsVisible = !Footer() || Footer()->visible;
  FSummaryBandIsVisible = !Summary() || Summary()->visible;
}

void TpRBreport::ApplyBandVisibility() {
  if (Header()) Header()->visible = FHeaderBandIsVisible;
  if (Footer()) Footer()->visible = FFooterBandIsVisible;
  if (Summary()) Summary()->visible = FSummaryBandIsVisible;
  if (FExportToSpreadsheet && FSpecialExportToExcel && Footer()) Footer()->visible = false;
}

Micrometres TpRBreport::GetRightBoundaryOfReport() const {
  Micrometres right = 0;
  for (ReportItem* item : Items()) {
    if (IsSystemObject(*item) || !item->visible || item->Kind() == ItemKind::Region) continue;
    if (item->Kind() == ItemKind::Line && static_cast<const Line*>(item)->position == LinePosition::Left) {
      right = std::max(right, item->left);
      continue;
    }
    if (item->Kind() == ItemKind::SubReport) {
      auto* sub = static_cast<SubReport*>(item);
      for (ReportItem* inner : sub->Child().Items())
        if (inner->visible && !IsSystemObject(*inner) && inner->Kind() != ItemKind::Region)
          right = std::max(right, inner->left + inner->width);
      continue;
    }
    right = std::max(right, item->left + item->width);
  }
  return right;
}

void TpRBreport::StretchHeader(Micrometres added) {
  Band* header = Header();
  if (!header) return;
  if (FOriginalHeightHeader < 0) FOriginalHeightHeader = header->height;
  const Micrometres height = FOriginalHeightHeader + added;
  const Micrometres shift = height - header->height;
  if (shift == 0) return;
  header->height = height;
  for (const auto& item : header->Items())
    if (!IsSystemObject(*item)) item->top += shift;
}

void TpRBreport::SetHeightFooter(Micrometres height) {
  if (Band* footer = Footer()) footer->height = height;
}

void TpRBreport::LocalizeLabels() {
  if (FLocalizeLabelsDone) return;
  FLocalizeLabelsDone = true;
  for (ReportItem* item : Items()) {
    if (IsSystemObject(*item) || dynamic_cast<TpRbLocalizable*>(item)) continue;  // controls localize themselves
    if (item->Kind() == ItemKind::Label) {
      auto* label = static_cast<Label*>(item);
      if (!label->onGetText) label->caption = TranslateReportText(*label, label->caption);
    } else if (item->Kind() == ItemKind::Memo) {
      auto* memo = static_cast<Memo*>(item);
      if (!memo->onGetText && !memo->onPrint) memo->text = TranslateReportText(*memo, memo->text);
    }
  }
}

void TpRBreport::RemoveGrayShading() {
  for (ReportItem* item : Items()) {
    if (IsSystemObject(*item)) continue;
    switch (item->Kind()) {
      case ItemKind::Shape: static_cast<Shape*>(item)->fill = kReportWhite; break;
      case ItemKind::Region: static_cast<Region*>(item)->fill = kReportTransparent; break;
      case ItemKind::Line: case ItemKind::Image: case ItemKind::CheckBox: case ItemKind::SubReport: break;
      default:
        if (!item->transparent) item->background = kReportWhite;
    }
  }
}

void TpRBreport::AddBandNotificationToReport() {
  if (bandListener_) return;
  bandListener_ = SubscribeBandEvents([this](Band& band, BandEvent event) {
    if (event != BandEvent::BeforePrint) return;
    if (band.Kind() == BandKind::Header && FExportToSpreadsheet && FSpecialExportToExcel)
      band.visible = PageNumber() <= 1;  // the header prints once in such an export
    if (FinalPass()) LocalizeBandControls(band);
  });
}

std::vector<ReportItem*> TpRBreport::TakeDesign(const std::string& json, BandKind from, Band& into,
                                                const std::string& prefix, Micrometres offset, Micrometres& height) {
  std::vector<ReportItem*> taken;
  Report scratch;
  Band& band = scratch.AddBand(from);
  std::string error;
  height = 0;
  if (!LoadBandTemplate(json, band, error)) return taken;
  height = band.height;
  int number = 1;
  while (!band.Items().empty()) {
    ReportItem* item = band.Items().front().get();
    std::unique_ptr<ReportItem> owned = band.TakeItem(item);
    owned->name = prefix + std::to_string(number++);
    owned->top += offset;
    ReportItem* placed = into.Add(std::move(owned));
    taken.push_back(Track(placed));
  }
  return taken;
}

Micrometres TpRBreport::CreateLabelsHeader(const PaperLayout& layout, const SystemTexts& texts) {
  Band* header = Header();
  Micrometres y = 0;
  const Micrometres width = PrintableWidth();
  if (FHasMemoHeaderText) {
    Band* into = header;
    Region* region = nullptr;
    if (layout.headerOnFirstPage) {
      if (!Title()) {
        Band& title = AddBand(BandKind::Title);
        title.height = 0;
        addedBands_.push_back(BandKind::Title);
      }
      into = Title();
      into->visible = true;
      region = Track(into->Create<Region>());
      region->name = "FTitleRegion";
      region->keepTogether = true;
      region->left = 0, region->width = width;
    }
    const Micrometres offset = into->height > 0 && into->Kind() == BandKind::Title ? into->height + kMm / 2 : 0;
    Micrometres designed = 0;
    std::vector<ReportItem*> items = TakeDesign(layout.headerDesign, BandKind::Header, *into, "__Sys_HeaderMemoMemo",
                                                offset, designed);
    if (items.empty()) {
      if (region) region->visible = false;
    } else if (region) {
      region->top = offset, region->height = designed;
      for (ReportItem* item : items) item->SetRegion(region);
      KeepBandHeight(*into);
      into->height = std::max(into->height, offset + designed);  // on the first page only
    } else {
      y = designed;
    }
  } else if (FCompanyNamePrinted) {
    const TextAlign align = ReportPrintsRightToLeft() ? TextAlign::Right : TextAlign::Left;
    Label* name = CreateLabel(*header, "__Sys_CompanyNameLabel", Arial(14, true), align);
    name->caption = texts.companyName;
    name->top = y, name->left = 0, name->width = width;
    name->height = TextHeight(name->caption, name->font, width);
    y += name->height;
    Label* address = CreateLabel(*header, "__Sys_CompAddrPhoneLabel", Arial(9), align);
    address->left = 0, address->width = width, address->top = y;
    std::string line = texts.companyAddress;
    if (!texts.companyPhone.empty()) line += (line.empty() ? "" : ", ") + texts.companyPhone;
    const Micrometres oneLine = TextHeight(line, address->font, width);
    if (CalcPrintableSize(line, address->font, width, false).width <= width - 3 * kMm) {
      address->caption = line;
      address->height = oneLine;
    } else {
      address->caption = texts.companyAddress + "\n" + texts.companyPhone;
      address->wordWrap = true;
      address->height = 2 * oneLine + kMm;
    }
    y += address->height + kMm;
    CreateLine(*header, "__Sys_CompanyNameLine", y, kMm / 2);
    y += kMm / 2 + kMm;
  }
  if (!FReportTitleEmpty) {
    y += 4 * kMm;
    Label* title = CreateLabel(*header, "__Sys_ReportTitleLabel", Arial(13, true, true), FReportTitleAlignment);
    title->caption = GetReportTitleDisplay();
    title->left = 0, title->width = width, title->top = y;
    title->height = TextHeight(title->caption, title->font, width);
    y += title->height;
    CreateLine(*header, "__Sys_ReportTitleLine", y, kMm / 2);
    y += kMm / 2;
  } else if (FExportToSpreadsheet && FSpecialExportToExcel) {
    header->visible = false;
  }
  return y;
}

Micrometres TpRBreport::CreateLabelsFooter(const PaperLayout& layout, const SystemTexts& texts) {
  if (FExportToSpreadsheet && FSpecialExportToExcel) return Footer()->height;
  Band* footer = Footer();
  const Micrometres width = PrintableWidth();
  Micrometres y = 0;
  if (FHasMemoText && !FExcludeUserFooter) {
    Band* into = footer;
    Region* region = nullptr;
    Micrometres regionTop = 0;
    if (layout.footerOnLastPage) {
      if (!Summary()) {
        AddBand(BandKind::Summary).height = 0;
        addedBands_.push_back(BandKind::Summary);
      }
      into = Summary();
      into->visible = true;
      KeepBandHeight(*into);
      for (const auto& item : into->Items())
        if (item->visible && !IsSystemObject(*item)) regionTop = std::max(regionTop, item->top + item->height);
      if (regionTop > 0) regionTop += kMm / 2;
      region = Track(into->Create<Region>());
      region->name = "FSummaryRegion";
      region->keepTogether = true;
      region->left = 0, region->width = width, region->top = regionTop;
      // Sub-reports grow as they print: the footer follows the lowest one.
      ReportItem* lowest = nullptr;
      for (const auto& item : into->Items())
        if (item->visible && item->Kind() == ItemKind::SubReport &&
            (!lowest || item->top + item->height > lowest->top + lowest->height))
          lowest = item.get();
      region->shiftRelativeTo = lowest;
    }
    Micrometres fy = regionTop;
    Line* line = CreateLine(*into, "__Sys_FooterMemoLine", fy, 300);
    fy += 300;
    if (layout.advancedDesign) {
      Micrometres designed = 0;
      std::vector<ReportItem*> items =
          TakeDesign(layout.footerDesign, BandKind::Footer, *into, "__Sys_FooterMemoMemo", fy, designed);
      for (ReportItem* item : items) {
        if (item->Kind() == ItemKind::Label) {
          auto* label = static_cast<Label*>(item);
          label->caption = DeployReportLabel(label->caption);
        } else if (item->Kind() == ItemKind::Memo) {
          auto* memo = static_cast<Memo*>(item);
          memo->text = DeployReportLabel(memo->text);
        } else if (item->Kind() == ItemKind::RichText) {
          auto* rich = static_cast<RichText*>(item);
          rich->rtf = DeployReportLabel(rich->rtf);
        }
        if (region) item->SetRegion(region);
      }
      fy += designed + kMm / 2;
    } else {
      auto* memo = Track(into->Create<Memo>());
      memo->name = "__Sys_FooterMemoMemo";
      memo->font = Arial(10);
      memo->text = DeployReportLabel(layout.footerText);
      memo->left = kMm, memo->width = width - 2 * kMm, memo->top = fy;
      memo->height = CalcPrintableSize(memo->text, memo->font, memo->width, true).height;
      memo->alignment = ReportPrintsRightToLeft() ? TextAlign::Right : TextAlign::Left;
      if (region) memo->SetRegion(region);
      fy += memo->height;
    }
    if (region) {
      line->SetRegion(region);
      region->height = fy - regionTop;
      into->height = std::max(into->height, fy);
    } else {
      y = fy;
    }
  }
  if (FHasFooterSystem) {
    CreateLine(*footer, "__Sys_FooterSystemLine", y, kMm);
    y += kMm;
    const Micrometres labelWidth = width - 50 * kMm;
    const TextAlign align = ReportPrintsRightToLeft() ? TextAlign::Right : TextAlign::Left;
    Label* version = CreateLabel(*footer, "__Sys_FooterSystemVersionLabel", Arial(10), align);
    version->caption = texts.versionLine;
    version->left = ReportPrintsRightToLeft() ? width - labelWidth : 0;
    version->width = labelWidth, version->top = y;
    version->height = TextHeight(version->caption, version->font, labelWidth);
    Label* user = CreateLabel(*footer, "__Sys_FooterSystemUserNameLabel", Arial(10), align);
    user->caption = texts.userNameLine;
    user->left = version->left, user->width = labelWidth, user->top = y + version->height;
    user->height = version->height;
    const TextAlign opposite = ReportPrintsRightToLeft() ? TextAlign::Left : TextAlign::Right;
    const auto placeAtEnd = [&](ReportItem& item, Micrometres w) {
      item.width = w;
      item.left = ReportPrintsRightToLeft() ? 0 : width - w;
    };
    if (FHasPageNumber) {
      auto* page = Track(footer->Create<SystemVariable>());
      page->name = "__Sys_FooterSystemPageNumberLabel";
      page->SetVariable(SystemVariableKind::PageNumber);
      page->onGetText = [this](TextItem&, std::string& text) { text = PageLabelString(std::atoi(text.c_str())); };
      page->font = Arial(10);
      page->alignment = opposite;
      placeAtEnd(*page, 20 * kMm);
      page->top = y, page->height = version->height;
    }
    if (FHasTimeStamp) {
      Label* stamp = CreateLabel(*footer, "__Sys_FooterSystemTimeStampLabel", Arial(10), opposite);
      stamp->onGetText = [](TextItem&, std::string& text) {
        text = Format("%s - %s", {FromQString(QTime::currentTime().toString("hh:mm")),
                                  FromQString(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat))});
      };
      placeAtEnd(*stamp, 45 * kMm);
      stamp->top = FHasPageNumber ? user->top : y;
      stamp->height = version->height;
    }
    y += 2 * version->height;
  }
  return y;
}

void TpRBreport::CreateWaterMark(const std::string& text, bool message, const PaperLayout& layout) {
  const bool copyMark = layout.copies > 1 && layout.markCopies && FOutputChannel == ocPrinter;
  if (text.empty() && !copyMark) return;
  if (!PageStyle()) {
    AddBand(BandKind::PageStyle);
    addedBands_.push_back(BandKind::PageStyle);
  } else {
    designedPageStyleHeight_ = PageStyle()->height;
  }
  Band& band = *PageStyle();
  band.height = PrintableHeight();
  const Micrometres width = PrintableWidth(), height = PrintableHeight();
  double size = height < 140 * kMm ? 120 : 100;
  Micrometres below = height / 2;
  if (!text.empty() && !message) {
    auto* label = Track(band.Create<TRotatedLabel>());
    label->name = "WaterMarkLabel";
    label->SetFont(Arial(size, true));
    label->colour = kWatermarkColour;
    label->transparent = true;
    label->SetAutoSize(true);
    label->SetAngle(30);
    label->SetCaption(text);
    label->left = (width - label->width) / 2;
    label->top = (height - label->height) / 2;
    below = label->top + label->height;
  } else if (!text.empty()) {
    const std::size_t length = text.size();
    if (length >= 9 && length <= 14) size -= 25;
    else if (length >= 15 && length <= 19) size -= 45;
    else if (length >= 20) size -= 65;
    auto* label = Track(band.Create<Label>());
    label->name = "WaterMarkMsgLb";
    label->caption = text;
    label->font = Arial(size, true);
    label->colour = kWatermarkColour;
    label->transparent = false;
    label->alignment = TextAlign::Centre;
    label->rotationDegrees = 30;
    const ReportRect need = CalcPrintableSize(text, label->font, width, false);
    label->width = std::min(need.width, width);
    label->height = std::min(need.height, height);
    label->left = (width - label->width) / 2;
    label->top = (height - label->height) / 2;
  }
  if (copyMark) {
    auto* copies = Track(band.Create<SystemVariable>());
    copies->name = "NumberOfCopies";
    copies->SetVariable(SystemVariableKind::CopyDescription);
    copies->font = Arial(size, true);
    copies->colour = kWatermarkColour;
    copies->rotationDegrees = 30;
    copies->alignment = TextAlign::Centre;
    copies->width = width;
    copies->height = TextHeight("X", copies->font, width);
    copies->left = 0;
    copies->top = std::min(below, height - copies->height);
  }
}

void TpRBreport::KeepBandHeight(Band& band) {
  if (std::find(addedBands_.begin(), addedBands_.end(), band.Kind()) != addedBands_.end()) return;
  for (const auto& kept : keptHeights_)
    if (kept.first == band.Kind()) return;
  keptHeights_.emplace_back(band.Kind(), band.height);
}

bool TpRBreport::RefuseRun() {
  PrintFinalize();
  return false;
}

bool TpRBreport::PrintStartCheck(TpOutputChannel channel, const std::string& printerName,
                                 const std::string& paperLayoutCode, bool isTrialBalRptExport2Xcel,
                                 TTblPaperForms* paperForms) {
  FOutputChannel = channel;
  if (!designedSheet_) designedSheet_ = DesignedSheet{paperWidth, paperHeight, orientation, marginTop, marginBottom, copies, collate};
  FExportToSpreadsheet = channel == ocCommaSep || channel == ocXLS;
  FPrintingCancelled = false;

  if (pipeline) {
    bool willPrint = true;
    if (OnPrepareAndSetRange) OnPrepareAndSetRange(*this, willPrint);
    if (!willPrint) return RefuseRun();
    if (pipeline->IsEmpty()) {
      WarnOperator(XFormat("report turned out to be empty, nothing will be printed"));
      return RefuseRun();
    }
  }

  PaperLayout layout;
  if (IsPaperChannel(channel) && paperForms) layout = ReadPaperLayout(*paperForms, paperLayoutCode);
  if (!layout.found) {
    layout = PaperLayout{};
    layout.grayShading = FPrintGrayShading;
  }
  marginTop = FromMillimetres(layout.topMargin);
  marginBottom = FromMillimetres(layout.bottomMargin);
  FCompanyNamePrinted = layout.printHeader;
  FPrintGrayShading = layout.grayShading;
  FHasMemoText = layout.found && !(layout.advancedDesign ? layout.footerDesign : layout.footerText).empty() &&
                 (layout.advancedDesign ? DesignHasItems(layout.footerDesign) : true);
  FHasMemoHeaderText = layout.found && layout.advancedHeaderDesign && !layout.headerDesign.empty();

  RecordDesign();
  if (!Header()) {
    AddBand(BandKind::Header).height = 0;
    addedBands_.push_back(BandKind::Header);
  }
  if (!Footer()) {
    AddBand(BandKind::Footer).height = 0;
    addedBands_.push_back(BandKind::Footer);
  }
  if (FOriginalHeightHeader < 0) FOriginalHeightHeader = Header()->height;
  if (FOriginalHeightFooter < 0) FOriginalHeightFooter = Footer()->height;
  ApplyBandVisibility();

  double widthNeededMinimum = 0, widthWishedMaximum = 0;
  const Micrometres designWidth = ReportWidthAtDesignTime();
  if (designWidth < 0) {
    if (OnGetWidthNeeded) OnGetWidthNeeded(*this, widthNeededMinimum, widthWishedMaximum);
    if (widthNeededMinimum == 0)
      throw ExceptionProgram("OnGetWidthNeeded failed providing WidthNeededMinimum");
  }
  const Micrometres widthNeeded =
      std::max(GetRightBoundaryOfReport(), static_cast<Micrometres>(widthNeededMinimum));
  std::optional<TPrinterPaper> paper = PrinterPaper(channel == ocPrinter || channel == ocPreview ? printerName : "");
  if (!paper) {
    paper = TPrinterPaper{};
    paper->width = paper->printableWidth = designWidth < 0 ? 355 * kMm : designWidth;
    paper->height = paper->printableHeight = 297 * kMm;
  }
  printerName_ = paper->printerName;
  const TPaperFit fit = FitReportToPaper(widthNeeded, *paper, isTrialBalRptExport2Xcel);
  if (!fit.fits) {
    WarnOperator(fit.refusal);
    return RefuseRun();
  }
  orientation = fit.orientation;
  paperWidth = fit.orientation == Orientation::Landscape ? fit.paperHeight : fit.paperWidth;
  paperHeight = fit.orientation == Orientation::Landscape ? fit.paperWidth : fit.paperHeight;
  FCurrentOrientation = fit.orientation;
  FCurrentPaperWidth = PageWidth();
  FCurrentPaperHeight = PageHeight();
  FPrintableWidth = PrintableWidth();
  FPrintableHeight = PrintableHeight();
  if (channel == ocPrinter) {
    copies = layout.copies;
    collate = layout.collate;
  }
  documentName = GetReportTitleDisplay();

  if (FExportToSpreadsheet && FSpecialExportToExcel) {
    FArrayOfRepSubsPagesGrps.clear();
    for (const auto& group : Groups()) {
      FArrayOfRepSubsPagesGrps.push_back(group->reprintOnSubsequentPage);
      group->reprintOnSubsequentPage = false;
    }
  }

  const SystemTexts texts = systemTexts ? systemTexts(*this) : DefaultSystemTexts(*this);
  const Micrometres titleBefore = Title() ? Title()->height : 0;
  const Micrometres summaryBefore = Summary() ? Summary()->height : 0;
  StretchHeader(CreateLabelsHeader(layout, texts));
  SetHeightFooter(std::max(FOriginalHeightFooter, CreateLabelsFooter(layout, texts)));

  const Micrometres additions = (Header()->visible ? Header()->height : 0) + Footer()->height +
                                ((Title() ? Title()->height : 0) - titleBefore) +
                                ((Summary() ? Summary()->height : 0) - summaryBefore);
  if (additions * 2 > PageHeight()) {
    // Not even in debug mode: a page without room for the report's rows
    // would never end.
    WarnOperator(XFormat("The sum of header and footer heights cannot be greater 50% of the paper height"));
    return RefuseRun();
  }

  AddBandNotificationToReport();
  LocalizeLabels();
  if (!FPrintGrayShading) RemoveGrayShading();
  if (channel == ocDefault || channel == ocPreview || channel == ocPrinter || channel == ocHTML || channel == ocPDF) {
    if (!FWatermark.empty())
      CreateWaterMark(FWatermark, false, layout);
    else if (!layout.watermarkMessage.empty() && !layout.markCopies)
      CreateWaterMark(layout.watermarkMessage, true, layout);
    else
      CreateWaterMark({}, false, layout);
  }
  return true;
}

void TpRBreport::PrintFinalize() {
  // Items inside an added region leave it as it goes; free the items first.
  for (auto it = added_.rbegin(); it != added_.rend(); ++it)
    if (Band* band = (*it)->GetBand()) band->RemoveItem(*it);
  added_.clear();
  if (designedPageStyleHeight_ >= 0 && PageStyle()) PageStyle()->height = designedPageStyleHeight_;
  designedPageStyleHeight_ = -1;
  for (const auto& [kind, height] : keptHeights_)
    if (Band* band = FindBand(kind)) band->height = height;
  keptHeights_.clear();
  for (BandKind kind : addedBands_) RemoveBand(kind);
  addedBands_.clear();
  if (Header()) StretchHeader(0);
  if (Footer() && FOriginalHeightFooter >= 0) SetHeightFooter(FOriginalHeightFooter);
  if (!FFirstCheckOnReport) {
    if (Header()) Header()->visible = FHeaderBandIsVisible;
    if (Footer()) Footer()->visible = FFooterBandIsVisible;
    if (Summary()) Summary()->visible = FSummaryBandIsVisible;
  }
  if (!FArrayOfRepSubsPagesGrps.empty()) {
    for (std::size_t i = 0; i < Groups().size() && i < FArrayOfRepSubsPagesGrps.size(); ++i)
      Groups()[i]->reprintOnSubsequentPage = FArrayOfRepSubsPagesGrps[i];
    FArrayOfRepSubsPagesGrps.clear();
  }
  if (bandListener_) {
    UnsubscribeBandEvents(bandListener_);
    bandListener_ = 0;
  }
  if (designedSheet_) {
    // The sheet of a run came from the printer and the layout: the design keeps its own.
    paperWidth = designedSheet_->paperWidth, paperHeight = designedSheet_->paperHeight;
    orientation = designedSheet_->orientation;
    marginTop = designedSheet_->marginTop, marginBottom = designedSheet_->marginBottom;
    copies = designedSheet_->copies, collate = designedSheet_->collate;
    designedSheet_.reset();
  }
  FExportToSpreadsheet = false;
  if (OnFreeAndNilComponents) OnFreeAndNilComponents(*this);
}

}  // namespace kelm::reports
