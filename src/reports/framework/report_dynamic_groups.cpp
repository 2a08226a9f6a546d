#include "reports/framework/report_dynamic_groups.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/kelm_system.h"
#include "app/core/settings_file.h"
#include "data/custom_table.h"
#include "data/query.h"
#include "foundation/date_text.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "reports/engine/graphic_items.h"
#include "reports/engine/region.h"
#include "reports/engine/report_group.h"
#include "reports/framework/mirrored_placement.h"
#include "reports/framework/rb_report.h"
#include "reports/framework/report_controls_text.h"
#include "reports/framework/scoping_controls.h"
#include "reports/scoping_table_registry.h"
#include "ui/bubble_message.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm::reports {

namespace {

constexpr Micrometres kMm = 1000;

QString X(const char* text) { return ToQString(XFormat(text)); }

// Stored colours are 0xBBGGRR; the report's are 0xAARRGGBB.
ReportColour ToReportColour(std::uint32_t c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
QColor ToQColor(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
std::uint32_t FromQColor(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

ReportFont ToReportFont(const TDynGroups& level) {
  ReportFont font;
  font.family = level.FontName;
  font.pointSize = level.FontSize;
  font.bold = level.FontStyle & fsBold;
  font.italic = level.FontStyle & fsItalic;
  font.underline = level.FontStyle & fsUnderline;
  font.strikeOut = level.FontStyle & fsStrikeOut;
  return font;
}

QFont ToQFont(const TDynGroups& level) {
  QFont font(ToQString(level.FontName));
  font.setPointSize(level.FontSize);
  font.setBold(level.FontStyle & fsBold);
  font.setItalic(level.FontStyle & fsItalic);
  font.setUnderline(level.FontStyle & fsUnderline);
  font.setStrikeOut(level.FontStyle & fsStrikeOut);
  return font;
}

// The master table class that describes the codes of a field.
std::string_view DescriptionTableClass(TGroupFields field, bool freeItems) {
  switch (field) {
    case gfReason: return freeItems ? "TTblResnFree" : "TTblReasonDrpOrd";
    case gfAuxil: return "TTblAuxilAct";
    case gfSalesman: return "TTblSalesman";
    case gfWarehouse: return "TTblStkWarehouses";
    case gfStkItem: return "TTblStockItems";
    case gfDepartment: return "TTblStkDepartment";
    case gfZone: return "TTblZone";
    case gfStkGroup1: return "TTblStkGroup1";
    case gfStkGroup2: return "TTblStkGroup2";
    case gfStkGroup3: return "TTblStkGroup3";
    case gfStkGroup4: return "TTblStkGroup4";
    case gfStkGroup5: return "TTblStkGroup5";
    default: return {};
  }
}

}  // namespace

TReportDynamicGroups::TReportDynamicGroups(QWidget* parent) : TpRBreportForm(parent) {
  setObjectName("ReportDynamicGroups");
  chooseFont = [this](const QFont& initial) -> std::optional<QFont> {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, this, QString(), QFontDialog::ScalableFonts);
    return ok ? std::optional<QFont>(font) : std::nullopt;
  };
  chooseColor = [this](const QColor& initial) -> std::optional<QColor> {
    const QColor colour = QColorDialog::getColor(initial, this);
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
  };
  BuildGroupPanel();
  BuildReport();
  FSelectedFields.resize(FLevelCount);
}

TReportDynamicGroups::~TReportDynamicGroups() = default;

void TReportDynamicGroups::BuildGroupPanel() {
  PcMain->show();
  GbxGroups = new QGroupBox(X("grouped by level priority"), TpMainPage);
  GbxGroups->setObjectName("GbxGroups");
  GbxGroups->setGeometry(6, 6, 500, 80);
  for (int level = 0; level < kMaxLevelCount; ++level) {
    LevelRow& row = Levels[level];
    // The first two levels share the top panel; the others have their own.
    const int top = 18 + level * 28;
    row.Panel = new QWidget(GbxGroups);
    row.Panel->setObjectName(QString("PnlLevel%1").arg(level + 1));
    row.Panel->setGeometry(4, top, 492, 26);
    row.Combo = new QComboBox(row.Panel);
    row.Combo->setObjectName(QString("CmbGroup%1").arg(level + 1));
    row.Combo->setGeometry(0, 2, 170, 22);
    row.Font = new QToolButton(row.Panel);
    row.Font->setObjectName(QString("BtnFont%1").arg(level + 1));
    row.Font->setText("F");
    row.Font->setToolTip(X("Font Properties"));
    row.Font->setGeometry(174, 2, 22, 22);
    row.Color = new QToolButton(row.Panel);
    row.Color->setObjectName(QString("BtnColor%1").arg(level + 1));
    row.Color->setText("C");
    row.Color->setToolTip(X("Background Color"));
    row.Color->setGeometry(198, 2, 22, 22);
    row.Outline = new QCheckBox(X("Background Outline"), row.Panel);
    row.Outline->setObjectName(QString("ChkOutline%1").arg(level + 1));
    row.Outline->setGeometry(226, 2, 140, 22);
    row.Separator = new QCheckBox(X("Separator Line"), row.Panel);
    row.Separator->setObjectName(QString("ChkSeparator%1").arg(level + 1));
    row.Separator->setGeometry(370, 2, 120, 22);
    KeepMirroredPlacement(row.Panel);
    connect(row.Combo, qOverload<int>(&QComboBox::activated), this, [this, level](int) { CmbGroupSelect(level); });
    connect(row.Font, &QToolButton::clicked, this, [this, level] { RefreshComboFontProp(level); });
    connect(row.Color, &QToolButton::clicked, this, [this, level] { RefreshComboColorProp(level); });
  }
  KeepMirroredPlacement(GbxGroups);
  KeepMirroredPlacement(TpMainPage);
}

void TReportDynamicGroups::BuildReport() {
  RptDynGroups = &CreateReport<TpRBreport>();
  TpRBreport& report = *RptDynGroups;
  report.pipeline = &PlDynGroups;

  Band& header = report.AddBand(BandKind::Header);
  header.height = 20 * kMm;
  MmTitleBand = header.Create<TpRBMemo>();
  MmTitleBand->name = "MmTitleBand";
  MmTitleBand->width = 190 * kMm, MmTitleBand->height = 4 * kMm;
  MmTitleBand->stretch = true;
  MmTitleBand->font.pointSize = 8;
  MmTitleBand->onGetText = [this](TextItem&, std::string& text) {
    std::vector<std::string> lines;
    FillTitleBand(lines);
    text.clear();
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  };
  MmTitleBand->Loaded();

  auto* groupedBy = header.Create<Region>();
  groupedBy->name = "RgGroupedBy";
  groupedBy->top = 5 * kMm, groupedBy->width = 190 * kMm, groupedBy->height = 6 * kMm;
  groupedBy->shiftRelativeTo = MmTitleBand;
  auto* caption = header.Create<TpRBLabel>();
  caption->name = "LbGroupedBy";
  caption->caption = "Grouped by:";
  caption->top = 6 * kMm, caption->width = 22 * kMm, caption->height = 4 * kMm;
  caption->font.pointSize = 8;
  caption->SetRegion(groupedBy);
  caption->Loaded();
  for (int level = 0; level < kMaxLevelCount; ++level) {
    auto* label = header.Create<TpRBLabel>();
    label->name = "LbGroupLevel" + std::to_string(level + 1);
    label->left = (24 + level * 42) * kMm, label->top = 6 * kMm, label->width = 40 * kMm, label->height = 4 * kMm;
    label->transparent = false;
    label->SetRegion(groupedBy);
    label->Loaded();
    items_[level].groupedBy = label;
  }

  auto* columns = header.Create<Region>();
  columns->name = "RgColumns";
  columns->top = 12 * kMm, columns->width = 190 * kMm, columns->height = 7 * kMm;
  columns->shiftRelativeTo = groupedBy;
  auto* line = header.Create<Line>();
  line->top = 12 * kMm, line->width = 190 * kMm, line->height = 1 * kMm;
  line->SetRegion(columns);
  for (const auto& [text, left] : {std::pair{"Code", 0}, std::pair{"Name", 40}}) {
    auto* title = header.Create<TpRBLabel>();
    title->name = std::string("Lb") + text;
    title->caption = text;
    title->left = left * kMm, title->top = 14 * kMm, title->width = 35 * kMm, title->height = 4 * kMm;
    title->font.pointSize = 8;
    title->font.bold = true;
    title->SetRegion(columns);
    title->Loaded();
  }

  for (int level = 0; level < kMaxLevelCount; ++level) {
    LevelItems& it = items_[level];
    Group& group = report.AddGroup();
    it.group = &group;
    group.name = "GrpLevel" + std::to_string(level + 1);
    group.tag = level;
    group.Header().tag = level;
    group.Footer().tag = level;
    group.breakValue = [this, level] { return LevelCode(level); };
    Band& band = group.Header();
    band.height = 6 * kMm;
    const Micrometres indent = level * 4 * kMm;
    if (level < kMaxLevelCount - 1) {
      it.region = band.Create<Region>();
      it.region->name = "RgLevel" + std::to_string(level + 1);
      it.region->left = indent, it.region->width = 190 * kMm - indent, it.region->height = 6 * kMm;
    }
    it.background = band.Create<Shape>();
    it.background->left = indent, it.background->top = kMm / 2;
    it.background->width = 190 * kMm - indent, it.background->height = 5 * kMm;
    it.separator = band.Create<Line>();
    it.separator->name = "LnSeparator" + std::to_string(level + 1);
    it.separator->left = indent, it.separator->width = 190 * kMm - indent, it.separator->height = kMm / 2;
    it.code = band.Create<TpRBLabel>();
    it.code->name = "LbGroupCode" + std::to_string(level + 1);
    it.code->left = indent + kMm, it.code->top = kMm, it.code->width = 38 * kMm - indent, it.code->height = 4 * kMm;
    it.code->onGetText = [this, level](TextItem&, std::string& text) {
      const TGroupFields field = FSelectedFields[level].Field;
      // A date prints as a date, not as the day number it is stored as.
      text = field == gfDate ? GetGroupDescription(level) : GroupCodeText(LevelCode(level), field);
      if (text.empty()) text = GroupCodeText({}, field);
    };
    it.description = band.Create<TpRBLabel>();
    it.description->name = "LbGroupDescription" + std::to_string(level + 1);
    it.description->left = 40 * kMm, it.description->top = kMm, it.description->width = 150 * kMm;
    it.description->height = 4 * kMm;
    it.description->onGetText = [this, level](TextItem&, std::string& text) { text = GetGroupDescription(level); };
    for (TpRBLabel* label : {it.code, it.description}) {
      label->SetShrinkToFit(true);
      label->Loaded();
    }
    if (it.region)
      for (ReportItem* item : std::initializer_list<ReportItem*>{it.background, it.separator, it.code, it.description})
        item->SetRegion(it.region);
    band.beforeGenerate = [this, level](Band&) {
      if (level + 1 == FSelectedFieldCount) FCodeValues = GetCodeValues();
      // No separator line at the top of a page.
      items_[level].separator->visible = Levels[level].Separator->isChecked() && !FNothingPrintedOnPage;
      FNothingPrintedOnPage = false;
    };
  }
  report.onStartPage = [this](Report&) { FNothingPrintedOnPage = true; };
  report.SubscribeBandEvents([this](Band& band, BandEvent event) {
    if (band.Kind() == BandKind::Detail && event == BandEvent::BeforeGenerate) FNothingPrintedOnPage = false;
  });
}

void TReportDynamicGroups::InitializeGroupPanel(const TAvailableGroups& groups, TGroupFields defaultGroup,
                                                TLevelCount levels, bool defaultShouldExist) {
  try {
    SetAvailableGroups(groups, defaultGroup, levels, defaultShouldExist);
    SetDefaultFormats();
    LoadSavedFormatsFromReg();
    UpdateGroupingControls();
  } catch (const std::exception&) {
    // Logged where it was raised: the panel shows what was reached.
  }
}

void TReportDynamicGroups::SetAvailableGroups(const TAvailableGroups& groups, TGroupFields defaultGroup,
                                              TLevelCount levels, bool defaultShouldExist) {
  FGroups = groups;
  FGroups.Exclude(gfNoGroup);
  CheckAvailableGroups(FGroups, defaultGroup);
  FDefaultGroup = defaultGroup;
  FDefaultShouldExist = defaultShouldExist;
  FGroups.Include(gfNoGroup);
  SetGroupLevels(levels);
  for (int level = 0; level < FLevelCount; ++level) FillGroupingCombos(level);
}

void TReportDynamicGroups::SetGroupLevels(TLevelCount levels) {
  levels = std::clamp(levels, kMinLevelCount, kMaxLevelCount);
  if (levels != static_cast<int>(FSelectedFields.size())) FSelectedFields.resize(levels);
  FLevelCount = levels;
  Levels[2].Panel->setVisible(levels > 2);
  Levels[3].Panel->setVisible(levels > 3);
  const QWidget* last = Levels[levels - 1].Panel;
  GbxGroups->resize(GbxGroups->width(), last->geometry().bottom() + 4);
}

void TReportDynamicGroups::SetDefaultFormats() {
  for (int level = 0; level < FLevelCount; ++level) {
    FSelectedFields[level] = TDynGroups{};
    FSelectedFields[level].Field = level == 0 ? FDefaultGroup : gfNoGroup;
  }
}

void TReportDynamicGroups::LoadSavedFormatsFromReg() {
  if (!KELMsystem() || !CurrentCompany()) return;
  SettingsFile& settings = KELMsystem()->Environment().Settings();
  for (int level = 0; level < FLevelCount; ++level) {
    const std::string key = ProgramKeyPath(KELMsystem()->GetUserCode(), {}, CurrentCompany()->Code(),
                                           Format("%s\\Group%d", {FromQString(objectName()), level + 1}), pkAddCompany);
    if (!settings.KeyExists(key)) continue;
    const TGroupFields field = GetGroupType(settings.ReadText(key, "Field").value_or(""));
    if (field == gfNoGroup) break;
    TDynGroups& g = FSelectedFields[level];
    g.Field = field;
    if (auto name = settings.ReadText(key, "FontName")) g.FontName = *name;
    if (auto size = settings.ReadInteger(key, "FontSize")) g.FontSize = GetFontSize(static_cast<int>(*size));
    if (auto colour = settings.ReadInteger(key, "FontColor")) g.FontColor = static_cast<std::uint32_t>(*colour);
    if (auto style = settings.ReadText(key, "FontStyle")) g.FontStyle = GetFontStyle(*style);
    if (auto back = settings.ReadInteger(key, "BackColor")) g.BackColor = static_cast<std::uint32_t>(*back);
    ApplyLevelLook(level);
  }
}

void TReportDynamicGroups::SaveLevelFormatsToReg() {
  if (!KELMsystem() || !CurrentCompany()) return;
  SettingsFile& settings = KELMsystem()->Environment().Settings();
  for (int level = 0; level < FLevelCount; ++level) {
    const std::string key = ProgramKeyPath(KELMsystem()->GetUserCode(), {}, CurrentCompany()->Code(),
                                           Format("%s\\Group%d", {FromQString(objectName()), level + 1}), pkAddCompany);
    const TDynGroups& g = FSelectedFields[level];
    settings.WriteText(key, "Field", GroupFieldInfo(g.Field).InternalName);
    settings.WriteText(key, "FontName", g.FontName);
    settings.WriteInteger(key, "FontSize", g.FontSize);
    settings.WriteInteger(key, "FontColor", g.FontColor);
    settings.WriteText(key, "FontStyle", SetFontStyle(g.FontStyle));
    settings.WriteInteger(key, "BackColor", g.BackColor);
  }
}

void TReportDynamicGroups::ApplyLevelLook(int level) {
  const TDynGroups& g = FSelectedFields[level];
  QComboBox* combo = Levels[level].Combo;
  combo->setFont(ToQFont(g));
  QPalette palette = combo->palette();
  palette.setColor(QPalette::Button, ToQColor(g.BackColor));
  palette.setColor(QPalette::Base, ToQColor(g.BackColor));
  palette.setColor(QPalette::ButtonText, ToQColor(g.FontColor));
  palette.setColor(QPalette::Text, ToQColor(g.FontColor));
  combo->setPalette(palette);
}

void TReportDynamicGroups::UpdateGroupingControls() {
  // A level whose field its box cannot offer takes another one: the levels
  // are counted and their boxes filled again until none changes.
  for (bool changed = true; changed;) {
    RefreshGroupingControls();
    std::vector<TGroupFields> before;
    for (const TDynGroups& g : FSelectedFields) before.push_back(g.Field);
    for (int level = 0; level < FLevelCount; ++level) FillGroupingCombos(level);
    changed = false;
    for (std::size_t level = 0; level < before.size(); ++level) changed = changed || FSelectedFields[level].Field != before[level];
  }
  DoOnGroupSelect();
}

void TReportDynamicGroups::RefreshGroupingControls() {
  ForceNoGroupAfterFirstGap(FSelectedFields);
  FSelectedFieldCount = SelectedFieldCount(FSelectedFields);
  const auto chosen = [this](int level) { return level < FLevelCount && FSelectedFields[level].Field != gfNoGroup; };
  Levels[2].Panel->setVisible(FLevelCount >= 3 && chosen(1));
  Levels[3].Panel->setVisible(FLevelCount >= 4 && chosen(2));
  for (int level = 0; level < kMaxLevelCount; ++level) {
    const bool on = chosen(level);
    for (QWidget* w : std::initializer_list<QWidget*>{Levels[level].Font, Levels[level].Color, Levels[level].Outline,
                                                      Levels[level].Separator})
      w->setEnabled(on);
  }
  int bottom = Levels[0].Panel->geometry().bottom();
  for (int level = 1; level < kMaxLevelCount; ++level)
    if (Levels[level].Panel->isVisibleTo(GbxGroups)) bottom = Levels[level].Panel->geometry().bottom();
  GbxGroups->resize(GbxGroups->width(), bottom + 4);
}

void TReportDynamicGroups::FillGroupingCombos(int level) {
  if (level >= FLevelCount) return;
  const TGroupingCompany company = GroupingCompany();
  QComboBox* combo = Levels[level].Combo;
  filling_ = true;
  combo->clear();
  for (int f = 0; f < kGroupFieldCount; ++f) {
    const auto field = static_cast<TGroupFields>(f);
    if (FGroups.Contains(field) && CanFieldBeAdded(field, level, FSelectedFields, company))
      combo->addItem(ToQString(XFormat(GroupFieldInfo(field).Caption)), f);
  }
  const int noGroup = combo->findData(static_cast<int>(gfNoGroup));
  if (noGroup >= 0) combo->setCurrentIndex(noGroup);
  const int current = combo->findData(static_cast<int>(FSelectedFields[level].Field));
  if (current >= 0) {
    combo->setCurrentIndex(current);
  } else if (FSelectedFields[level].Field != gfNoGroup) {
    // A stored field this company does not offer here: the level takes its
    // default (the report's default field first, then "No More Grouping"),
    // so that it never groups on a field the operator cannot see.
    const int fallback = combo->findData(static_cast<int>(level == 0 ? FDefaultGroup : gfNoGroup));
    if (fallback >= 0) combo->setCurrentIndex(fallback);
    FSelectedFields[level].Field =
        combo->currentIndex() >= 0 ? static_cast<TGroupFields>(combo->currentData().toInt()) : gfNoGroup;
  }
  filling_ = false;
  ApplyLevelLook(level);
}

void TReportDynamicGroups::CmbGroupSelect(int level) {
  if (filling_) return;
  QComboBox* combo = Levels[level].Combo;
  const QVariant data = combo->currentData();
  FSelectedFields[level].Field = data.isValid() ? static_cast<TGroupFields>(data.toInt()) : gfNoGroup;
  UpdateGroupingControls();
}

void TReportDynamicGroups::RefreshComboFontProp(int level) {
  TDynGroups& g = FSelectedFields[level];
  if (g.Field == gfNoGroup || !chooseFont) return;
  const std::optional<QFont> font = chooseFont(ToQFont(g));
  if (!font) return;
  g.FontName = FromQString(font->family());
  g.FontSize = GetFontSize(font->pointSize());
  std::uint8_t style = 0;
  if (font->bold()) style |= fsBold;
  if (font->italic()) style |= fsItalic;
  if (font->underline()) style |= fsUnderline;
  if (font->strikeOut()) style |= fsStrikeOut;
  g.FontStyle = style;
  ApplyLevelLook(level);
}

void TReportDynamicGroups::RefreshComboColorProp(int level) {
  TDynGroups& g = FSelectedFields[level];
  if (g.Field == gfNoGroup || !chooseColor) return;
  const std::optional<QColor> colour = chooseColor(ToQColor(g.BackColor));
  if (!colour) return;
  g.BackColor = FromQColor(*colour);
  ApplyLevelLook(level);
}

std::string TReportDynamicGroups::ReturnFieldsByOrder() const {
  return reports::ReturnFieldsByOrder(FSelectedFields, FCalledFromItemsReasonForFree);
}

bool TReportDynamicGroups::IsGroupSelected(TGroupFields field) const {
  return reports::GetGroupLevel(FSelectedFields, field) != 5;
}

int TReportDynamicGroups::GetGroupLevel(TGroupFields field) const {
  return reports::GetGroupLevel(FSelectedFields, field);
}

bool TReportDynamicGroups::IsDefaultGroupSelected() {
  if (IsGroupSelected(FDefaultGroup)) return true;
  BubbleMessageAtControl(Levels[1].Combo,
                         XFormat("one of the levels should be %s", {XFormat(GroupFieldInfo(FDefaultGroup).Caption)}),
                         XFormat("Warning"), false, bblWarning);
  return false;
}

bool TReportDynamicGroups::CheckFormControlValues() {
  if (!TpRBreportForm::CheckFormControlValues()) return false;
  return !FDefaultShouldExist || IsDefaultGroupSelected();
}

void TReportDynamicGroups::ButtonGoClick() {
  if (!CheckFormControlValues()) return;
  if (!PrepareData()) {
    TpRBreportForm::ButtonGoClick();
    return;
  }
  WarningMsg(XFormat("Report turned out to be empty"));
}

std::string TReportDynamicGroups::LevelCode(int level) const {
  if (level >= FLevelCount || level >= FSelectedFieldCount) return {};
  const std::string_view column = GroupColumn(FSelectedFields[level].Field, FCalledFromItemsReasonForFree);
  if (column.empty()) return {};
  return TextOf(PlDynGroups.Value(std::string(column)));
}

std::string TReportDynamicGroups::GetCodeValues() const {
  std::string codes;
  for (int level = 0; level < FSelectedFieldCount; ++level) codes += LevelCode(level);
  return codes;
}

void TReportDynamicGroups::FillTitleBand(std::vector<std::string>& lines) const {
  lines.clear();
  ScopingControls().Scoping().GetScopeHeaderInfo(lines);
}

TpCustomTable* TReportDynamicGroups::DescriptionTable(TGroupFields field) {
  auto it = descriptionTables_.find(field);
  if (it == descriptionTables_.end()) {
    std::unique_ptr<TpCustomTable> table;
    const std::string_view tableClass = DescriptionTableClass(field, FCalledFromItemsReasonForFree);
    if (!tableClass.empty() && KELMsystem() && KELMsystem()->HasTables())
      table = CreateRegisteredTable(tableClass, KELMsystem()->Tables());
    it = descriptionTables_.emplace(field, std::move(table)).first;
  }
  return it->second.get();
}

std::string TReportDynamicGroups::GetGroupDescription(int level) {
  const TGroupFields field = FSelectedFields[level].Field;
  const std::string code = LevelCode(level);
  if (code.empty()) return {};
  if (field == gfDate) {
    const ReportValue value = PlDynGroups.Value(std::string(GroupColumn(field, FCalledFromItemsReasonForFree)));
    return IsNumber(value) && NumberOf(value) != 0 ? Date2Short(static_cast<TpDate>(NumberOf(value))) : std::string();
  }
  TpCustomTable* table = DescriptionTable(field);
  if (!table) return {};
  table->SetOrderPrimary();
  return table->SeekExact({code}) ? table->GetMainDescriptionField() : std::string();
}

TGroupingCompany TReportDynamicGroups::GroupingCompany() {
  TGroupingCompany company;
  TpCompany* current = KELMsystem() ? KELMsystem()->CurrentCompany() : nullptr;
  if (!current) return company;
  company.HasAccounting = current->HasOption(HasAccounting);
  company.HasStock = current->HasOption(HasStock);
  company.HasSalesmen = current->HasSalesmen();
  const auto hasRecords = [this](TGroupFields field) {
    TpCustomTable* table = DescriptionTable(field);
    return table && table->GetRecordCount() > 0;
  };
  company.ReasonsHaveRecords = FGroups.Contains(gfReason) && hasRecords(gfReason);
  company.ZonesHaveRecords = FGroups.Contains(gfZone) && hasRecords(gfZone);
  const TGroupRecord groups = current->Settings().GetStockGroups();
  const TGroupDefRecord* each[] = {&groups.Group1, &groups.Group2, &groups.Group3, &groups.Group4, &groups.Group5};
  for (int k = 0; k < 5; ++k) {
    company.StockGroupNames[k] = each[k]->NickName;
    company.StockGroupFreeText[k] = each[k]->FreeText;
  }
  return company;
}

void TReportDynamicGroups::LoadRows(TpQuery& query, const std::vector<std::string>& columns) {
  PlDynGroups.Clear();
  PlDynGroups.SetFields(columns);
  for (query.Open(); !query.Eof(); query.Next()) {
    std::vector<ReportValue> row;
    for (int c = 0; c < static_cast<int>(columns.size()) && c < query.FieldCount(); ++c) {
      const db::DbValue& v = query.Field(c);
      if (const auto* i = std::get_if<int64_t>(&v))
        row.emplace_back(*i);
      else if (const auto* d = std::get_if<double>(&v))
        row.emplace_back(*d);
      else if (const auto* s = std::get_if<std::string>(&v))
        row.emplace_back(*s);
      else
        row.emplace_back(std::string());
    }
    PlDynGroups.AddRow(std::move(row));
  }
  query.Close();
}

void TReportDynamicGroups::InitializeReport() {
  TpRBreport& report = *RptDynGroups;
  report.twoPass = true;
  for (int level = 0; level < kMaxLevelCount; ++level) {
    LevelItems& it = items_[level];
    const bool inUse = level < FLevelCount && (level == 0 || FSelectedFields[level].Field != gfNoGroup);
    it.group->Header().visible = inUse;
    it.group->Footer().visible = inUse;
  }
  if (Band* detail = report.Detail()) detail->tag = 4;
  FCodeValues.clear();
  FormatReport();
  FNothingPrintedOnPage = true;
}

void TReportDynamicGroups::FormatReport() {
  for (int level = 0; level < kMaxLevelCount; ++level) {
    LevelItems& it = items_[level];
    const bool within = level < FLevelCount;
    const TDynGroups look = within ? FSelectedFields[level] : TDynGroups{};
    const ReportColour back = ToReportColour(look.BackColor);
    for (TpRBLabel* label : {it.code, it.description}) {
      label->font = ToReportFont(look);
      label->colour = ToReportColour(look.FontColor);
    }
    it.background->fill = back;
    it.background->penStyle = within && Levels[level].Outline->isChecked() ? PenStyle::Solid : PenStyle::None;
    if (it.region) {
      it.region->fill = back;
      it.region->transparent = false;
    }
    it.groupedBy->caption = XFormat(GroupFieldInfo(look.Field).Caption);
    it.groupedBy->font = ToReportFont(look);
    it.groupedBy->colour = ToReportColour(look.FontColor);
    it.groupedBy->background = back;
    it.groupedBy->visible = within && (level == 0 || look.Field != gfNoGroup);
    it.separator->visible = within && Levels[level].Separator->isChecked();
  }
}

void TReportDynamicGroups::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) SaveLevelFormatsToReg();
  TpRBreportForm::hideEvent(event);
}

}  // namespace kelm::reports
