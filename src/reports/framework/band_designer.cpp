#include "reports/framework/band_designer.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <iterator>

#include "foundation/multi_language.h"
#include "foundation/rich_text.h"
#include "foundation/rtf_reader.h"
#include "foundation/rtf_writer.h"
#include "reports/engine/band.h"
#include "reports/engine/band_template.h"
#include "reports/engine/report.h"
#include "reports/engine/text_items.h"
#include "reports/framework/band_design_canvas.h"
#include "reports/framework/report_controls.h"
#include "reports/paper_forms_table.h"
#include "reports/text_form_design_import.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm::reports {

namespace {

constexpr double kMicrometresPerInch = 25400.0;

// The window's texts in the interface language.
QString X(const char* text) { return ToQString(XFormat(text)); }

// The families offered; any other typed family is kept as typed.
const char* const kFontFamilies[] = {"Arial", "Tahoma", "Courier New", "Times New Roman", "DejaVu Sans"};

struct AlignmentChoice {
  TextAlign align;
  const char* caption;
};
constexpr AlignmentChoice kAlignments[] = {{TextAlign::Left, "Align left"},
                                           {TextAlign::Right, "Align right"},
                                           {TextAlign::Centre, "Centre"},
                                           {TextAlign::Justify, "Justify"}};

bool HoldsText(const ReportItem& item) {
  return item.Kind() == ItemKind::Label || item.Kind() == ItemKind::Memo || item.Kind() == ItemKind::RichText;
}

std::string ItemText(const ReportItem& item) {
  switch (item.Kind()) {
    case ItemKind::Label: return static_cast<const Label&>(item).caption;
    case ItemKind::Memo: return static_cast<const Memo&>(item).text;
    case ItemKind::RichText: return ReadRtf(static_cast<const RichText&>(item).rtf).PlainText();
    default: return {};
  }
}

void SetItemText(ReportItem& item, const std::string& text) {
  switch (item.Kind()) {
    case ItemKind::Label: static_cast<Label&>(item).caption = text; break;
    case ItemKind::Memo: static_cast<Memo&>(item).text = text; break;
    case ItemKind::RichText: {
      // Typed here, a rich text takes the item's font throughout.
      TRichTextDocument document;
      document.Append(text, TRichTextFormat{});
      static_cast<RichText&>(item).rtf = WriteRtf(document);
      break;
    }
    default: break;
  }
}

}  // namespace

TBandDesigner::TBandDesigner(TTblPaperForms& layouts, Part part, bool& settled, QWidget* parent)
    : QDialog(parent), layouts_(layouts), part_(part), settled_(settled), scratch_(std::make_unique<Report>()) {
  setObjectName("BandDesigner");
  setWindowTitle(X(part == Part::Header ? "header design" : "footer design"));
  setModal(true);
  band_ = &scratch_->AddBand(part == Part::Header ? BandKind::Header : BandKind::Footer);
  band_->height = part == Part::Header ? kNewHeaderHeight : kNewFooterHeight;
  LoadDesign();

  auto* layout = new QVBoxLayout(this);
  auto* menus = new QMenuBar(this);
  QMenu* file = menus->addMenu(X("File"));
  file->setObjectName("FileMenu");
  const auto action = [this, file](const char* name, const char* caption, std::function<void()> act) {
    QAction* a = file->addAction(X(caption));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, std::move(act));
  };
  action("SaveAction", "Save", [this] { Save(); });
  action("ExitWithoutSavingAction", "Exit without saving", [this] { ExitWithoutSaving(); });
  action("ExitAndSaveAction", "Exit and save", [this] { ExitAndSave(); });
  layout->setMenuBar(menus);

  auto* body = new QHBoxLayout;
  BuildPalette(body);
  canvas_ = new TBandDesignCanvas(*band_, kBandWidth);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("BandScroll");
  // The band is shown from its left edge, where its places start, in every language.
  scroll->setLayoutDirection(Qt::LeftToRight);
  scroll->setWidget(canvas_);
  scroll->setWidgetResizable(false);
  body->addWidget(scroll, 1);
  BuildProperties(body);
  layout->addLayout(body, 1);

  importNotice_ = new QLabel(this);
  importNotice_->setObjectName("ImportNotice");
  importNotice_->setWordWrap(true);
  if (!notImported_.empty()) {
    std::string listed;
    for (const std::string& entry : notImported_) listed += (listed.empty() ? "" : ", ") + entry;
    importNotice_->setText(ToQString(XFormat("not taken from the old design: %s", {listed})));
  }
  importNotice_->setVisible(!notImported_.empty());
  layout->addWidget(importNotice_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  const auto button = [this, buttons](const char* name, const char* caption, std::function<void()> act) {
    auto* b = new QPushButton(X(caption), this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, std::move(act));
    buttons->addWidget(b);
  };
  button("Save", "Save", [this] { Save(); });
  button("ExitWithoutSaving", "Exit without saving", [this] { ExitWithoutSaving(); });
  button("ExitAndSave", "Exit and save", [this] { ExitAndSave(); });
  layout->addLayout(buttons);

  connect(canvas_, &TBandDesignCanvas::SelectionChanged, this, [this] { ShowSelection(); });
  connect(canvas_, &TBandDesignCanvas::DesignChanged, this, [this] { ShowSelection(); });
  connect(canvas_, &TBandDesignCanvas::Placed, this, [this] {
    for (QToolButton* b : paletteButtons_) b->setChecked(false);
  });
  ShowSelection();
  resize(1100, 520);
}

TBandDesigner::~TBandDesigner() = default;

void TBandDesigner::LoadDesign() {
  const std::string stored = layouts_.FldRdMemo(part_ == Part::Header ? TTblPaperForms::HEADERSPECIALDSGN
                                                                      : TTblPaperForms::FOOTERSPECIALDSGN);
  std::string json = stored;
  if (IsTextFormDesign(stored)) {
    TextFormImport imported = ImportTextFormDesign(stored);
    if (!imported.ok) notImported_.push_back(imported.error);
    for (std::string& entry : imported.dropped) notImported_.push_back(std::move(entry));
    for (std::string& entry : imported.ignored) notImported_.push_back(std::move(entry));
    json = std::move(imported.json);
  }
  std::string error;
  if (!json.empty() && !LoadBandTemplate(json, *band_, error)) notImported_.push_back(error);
}

void TBandDesigner::BuildPalette(QBoxLayout* into) {
  auto* group = new QGroupBox(X("Standard Components"), this);
  group->setObjectName("Palette");
  auto* column = new QVBoxLayout(group);
  for (const ReportControlPaletteEntry& entry : ReportControlPalette()) {
    auto* b = new QToolButton(group);
    b->setObjectName(QString::fromUtf8(entry.className.data(), static_cast<qsizetype>(entry.className.size())));
    // The palette names controls by their class captions, in every language.
    b->setText(QString::fromUtf8(entry.caption.data(), static_cast<qsizetype>(entry.caption.size())));
    b->setCheckable(true);
    b->setEnabled(BandDesignKeeps(entry.className));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const std::string className(entry.className);
    connect(b, &QToolButton::clicked, this, [this, b, className](bool on) {
      for (QToolButton* other : paletteButtons_)
        if (other != b) other->setChecked(false);
      canvas_->SetPlacing(on ? className : std::string());
    });
    column->addWidget(b);
    paletteButtons_.push_back(b);
  }
  column->addStretch(1);
  into->addWidget(group);
}

void TBandDesigner::BuildProperties(QBoxLayout* into) {
  auto* group = new QGroupBox(X("Properties"), this);
  group->setObjectName("ItemProperties");
  auto* form = new QFormLayout(group);
  text_ = new QPlainTextEdit(group);
  text_->setObjectName("ItemText");
  text_->setMaximumHeight(80);
  form->addRow(X("text"), text_);
  fontName_ = new QComboBox(group);
  fontName_->setObjectName("FontName");
  fontName_->setEditable(true);
  for (const char* family : kFontFamilies) fontName_->addItem(QString::fromLatin1(family));
  form->addRow(X("Font"), fontName_);
  fontSize_ = new QSpinBox(group);
  fontSize_->setObjectName("FontSize");
  fontSize_->setRange(4, 96);
  form->addRow(X("font size"), fontSize_);
  bold_ = new QCheckBox(X("Bold"), group);
  bold_->setObjectName("Bold");
  italic_ = new QCheckBox(X("Italic"), group);
  italic_->setObjectName("Italic");
  form->addRow(bold_);
  form->addRow(italic_);
  alignment_ = new QComboBox(group);
  alignment_->setObjectName("Alignment");
  for (const AlignmentChoice& choice : kAlignments) alignment_->addItem(X(choice.caption));
  form->addRow(X("alignment"), alignment_);
  bandHeight_ = new QDoubleSpinBox(group);
  bandHeight_->setObjectName("BandHeight");
  bandHeight_->setDecimals(2);
  bandHeight_->setRange(0, 20);
  bandHeight_->setSingleStep(0.01);
  form->addRow(X("band height in inches"), bandHeight_);
  auto* remove = new QPushButton(X("delete"), group);
  remove->setObjectName("DeleteItem");
  remove->setAutoDefault(false);
  form->addRow(remove);
  into->addWidget(group);

  connect(text_, &QPlainTextEdit::textChanged, this, [this] { WriteSelection(); });
  connect(fontName_, &QComboBox::currentTextChanged, this, [this] { WriteSelection(); });
  connect(fontSize_, &QSpinBox::valueChanged, this, [this] { WriteSelection(); });
  connect(bold_, &QCheckBox::toggled, this, [this] { WriteSelection(); });
  connect(italic_, &QCheckBox::toggled, this, [this] { WriteSelection(); });
  connect(alignment_, &QComboBox::currentIndexChanged, this, [this] { WriteSelection(); });
  connect(bandHeight_, &QDoubleSpinBox::valueChanged, this, [this](double inches) {
    if (!showing_) canvas_->SetBandHeight(static_cast<Micrometres>(std::lround(inches * kMicrometresPerInch)));
  });
  connect(remove, &QPushButton::clicked, this, [this] { canvas_->DeleteSelected(); });
}

void TBandDesigner::ShowSelection() {
  showing_ = true;
  // Not while the operator types a height the band already has: that would reset the typing.
  const double inches = static_cast<double>(band_->height) / kMicrometresPerInch;
  if (std::fabs(bandHeight_->value() - inches) > 0.004) bandHeight_->setValue(inches);
  const ReportItem* item = canvas_->Selected();
  const bool text = item && HoldsText(*item);
  for (QWidget* w : std::initializer_list<QWidget*>{text_, fontName_, fontSize_, bold_, italic_, alignment_})
    w->setEnabled(text);
  if (text) {
    const QString shown = ToQString(ItemText(*item));
    if (text_->toPlainText() != shown) text_->setPlainText(shown);
    fontName_->setCurrentText(ToQString(item->font.family));
    fontSize_->setValue(static_cast<int>(std::lround(item->font.pointSize)));
    bold_->setChecked(item->font.bold);
    italic_->setChecked(item->font.italic);
    for (int i = 0; i < static_cast<int>(std::size(kAlignments)); ++i)
      if (kAlignments[i].align == item->alignment) alignment_->setCurrentIndex(i);
  } else {
    text_->clear();
  }
  showing_ = false;
}

void TBandDesigner::WriteSelection() {
  if (showing_) return;
  ReportItem* item = canvas_->Selected();
  if (!item || !HoldsText(*item)) return;
  const std::string typed = FromQString(text_->toPlainText());
  if (typed != ItemText(*item)) SetItemText(*item, typed);
  if (!fontName_->currentText().trimmed().isEmpty()) item->font.family = FromQString(fontName_->currentText().trimmed());
  item->font.pointSize = fontSize_->value();
  item->font.bold = bold_->isChecked();
  item->font.italic = italic_->isChecked();
  const int index = alignment_->currentIndex();
  if (index >= 0) item->alignment = kAlignments[index].align;
  canvas_->update();
}

bool TBandDesigner::Save() {
  const std::string json = SaveBandTemplate(*band_);
  const bool browsing = layouts_.State() == TableState::Browse;
  if (browsing) layouts_.Edit();
  if (part_ == Part::Footer) {
    layouts_.StoreFooterDesign(json);
    return true;
  }
  if (layouts_.StoreHeaderDesign(json, static_cast<int>(band_->height))) return true;
  // Refused: the layout stays as it was, not even put into edit.
  if (browsing) layouts_.Cancel();
  return false;
}

void TBandDesigner::ExitAndSave() {
  if (!Save()) return;
  settled_ = true;
  QDialog::accept();
}

void TBandDesigner::ExitWithoutSaving() {
  settled_ = true;
  QDialog::reject();
}

void TBandDesigner::reject() {
  if (!settled_) {
    // A refused header shows its warning here and nothing is saved.
    if (AskYesNo(XFormat("save changes"))) Save();
    settled_ = true;
  }
  QDialog::reject();
}

}  // namespace kelm::reports
