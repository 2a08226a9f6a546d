#include "ui/editors/calculator_form.h"

#include <QApplication>
#include <algorithm>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "data/registry_keys.h"
#include "foundation/bidi_isolation.h"
#include "foundation/multi_language.h"
#include "ui/bubble_message.h"
#include "ui/buttons.h"
#include "ui/grid/line_grid.h"
#include "ui/panels.h"
#include "ui/qt_text.h"
#include "ui/value_displays.h"

namespace kelm {

namespace {

constexpr int kPaperColumnWidths[] = {50, 124, 22, 35};
constexpr int kPaperRowHeight = 15;
constexpr int kPaperHeight = 150;

}  // namespace

TCalculatorForm::TCalculatorForm(QWidget* parent) : TpFormChild(parent) {
  setObjectName("CalculatorForm");
  setWindowTitle("Calculator");
  SetCloseOnCloseButton(true);
  SetSizeable(false);
  setFocusPolicy(Qt::StrongFocus);
  regKeyCalcPaper_ = std::make_unique<TpRegistryKeyBoolean>(nullptr, "TOOLS.CALCULATOR.PAPERSTATE", true,
                                                            rkcSystemGlobal, 15, "Calculator paper visible", "True");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  PaperGrid = new TLineGrid(this);
  PaperGrid->setObjectName("PaperGrid");
  PaperGrid->SetFixedRows(0);
  PaperGrid->SetColCount(4);
  for (int col = 0; col < 4; ++col) PaperGrid->SetColWidth(col, kPaperColumnWidths[col]);
  PaperGrid->SetDefaultRowHeight(kPaperRowHeight);
  PaperGrid->SetSaveLayout(false);
  PaperGrid->setFocusPolicy(Qt::NoFocus);
  PaperGrid->setFixedHeight(kPaperHeight);
  QFont paperFont("Courier New", 8);
  paperFont.setStyleHint(QFont::Monospace);
  PaperGrid->setFont(paperFont);
  // Results in red, numbers in black, signs in blue, per-cent texts in red.
  PaperGrid->OnBeforeDrawCell = [](TLineGridCellDraw& cell) {
    static const QColor kColors[] = {Qt::red, Qt::black, Qt::blue, Qt::red};
    if (cell.col < 0 || cell.col > 3) return;
    cell.foreColor = kColors[cell.col];
    cell.alignment = cell.col == 3 ? taLeftJustify : taRightJustify;
  };
  PaperGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(PaperGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction(ToQString(XFormat("Copy")), [this] { PaperGrid->CopyAllToClipboard(); });
    menu.exec(PaperGrid->mapToGlobal(at));
  });
  PaperGrid->viewport()->installEventFilter(this);
  layout->addWidget(PaperGrid);

  MainPanel = new TpPanel(this);
  MainPanel->setObjectName("MainPanel");
  auto* keys = new QGridLayout(MainPanel);
  keys->setContentsMargins(4, 4, 4, 4);
  keys->setSpacing(3);

  DisplayPanel = new TpPanel(MainPanel);
  DisplayPanel->setObjectName("DisplayPanel");
  DisplayPanel->setStyleSheet("background: black;");
  auto* displayLayout = new QVBoxLayout(DisplayPanel);
  displayLayout->setContentsMargins(4, 2, 4, 2);
  displayLayout->setSpacing(0);
  lblStat = new QLabel(DisplayPanel);
  lblStat->setObjectName("lblStat");
  lblStat->setStyleSheet("color: yellow;");
  DisplayLabel = new TDispAmount(DisplayPanel);
  DisplayLabel->setObjectName("DisplayLabel");
  DisplayLabel->AmountDisplay().SetDecimalsKind(dk4);
  DisplayLabel->AmountDisplay().SetStyle(amtSigned);
  DisplayLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  DisplayLabel->setStyleSheet("color: lime; font-size: 16px;");
  DisplayLabel->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DisplayLabel, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction(ToQString(XFormat("Paste")), [this] { PasteClipboard(); });
    menu.exec(DisplayLabel->mapToGlobal(at));
  });
  displayLayout->addWidget(lblStat);
  displayLayout->addWidget(DisplayLabel);
  keys->addWidget(DisplayPanel, 0, 0, 1, 4);
  lblMemory = new QLabel(MainPanel);
  lblMemory->setObjectName("lblMemory");
  lblMemory->setAlignment(Qt::AlignCenter);
  keys->addWidget(lblMemory, 0, 4);

  auto digit = [this](int d) { return [this, d] { model_.Digit(d); }; };
  auto command = [this](TCalcCommands c) { return [this, c] { model_.Command(c); }; };
  auto op = [this](TCalcOperators o) { return [this, o] { model_.Operator(o); }; };
  AddKey("BtnMC", "MC", 1, 0, command(ccMemoryClear));
  AddKey("BtnMR", "MR", 1, 1, command(ccMemoryRecall));
  AddKey("BtnMS", "MS", 1, 2, command(ccMemoryStore));
  AddKey("BtnMPlus", "M+", 1, 3, command(ccMemoryAdd));
  AddKey("BtnBackSpace", "<-", 1, 4, command(ccBackSpace))->setToolTip("undo last");
  AddKey("Btn7", "7", 2, 0, digit(7));
  AddKey("Btn8", "8", 2, 1, digit(8));
  AddKey("Btn9", "9", 2, 2, digit(9));
  AddKey("BtnDiv", "÷", 2, 3, op(coDiv));
  AddKey("BtnClear", "CLR", 2, 4, command(ccInitCalc));
  AddKey("Btn4", "4", 3, 0, digit(4));
  AddKey("Btn5", "5", 3, 1, digit(5));
  AddKey("Btn6", "6", 3, 2, digit(6));
  AddKey("BtnMul", "x", 3, 3, op(coMul));
  AddKey("BtnPercent", "%", 3, 4, command(ccPercent));
  AddKey("Btn1", "1", 4, 0, digit(1));
  AddKey("Btn2", "2", 4, 1, digit(2));
  AddKey("Btn3", "3", 4, 2, digit(3));
  AddKey("BtnSub", "-", 4, 3, op(coSub));
  AddKey("BtnRev", "1/x", 4, 4, command(ccRev));
  AddKey("Btn0", "0", 5, 0, digit(0));
  AddKey("BtnDecimal", "·", 5, 1, command(ccDecimal));
  AddKey("BtnChangeSign", "+/-", 5, 2, command(ccChangeSign));
  AddKey("BtnAdd", "+", 5, 3, op(coAdd));
  AddKey("BtnSquareRoot", "√", 5, 4, command(ccSquareRoot));
  AddKey("BtnClearPaper", "c pap", 6, 0, command(ccClearPaperList))->setToolTip("clear paper");
  paperButton_ = AddKey("BtnPaper", "paper", 6, 1, [this] { ShowPaper(!paperShown_); });
  paperButton_->setToolTip("show/hide paper");
  keys->addWidget(AddKey("BtnEquals", "=", 6, 2, command(ccEquals)), 6, 2, 1, 3);
  layout->addWidget(MainPanel);

  setFixedSize(243, 350);
  ShowPaper(false);
  ShowPaper(regKeyCalcPaper_->GetBoolean());
  Refresh();
}

TCalculatorForm::~TCalculatorForm() = default;

TpSpeedButton* TCalculatorForm::AddKey(const char* name, const char* caption, int row, int col,
                                       std::function<void()> press) {
  auto* key = new TpSpeedButton(MainPanel);
  key->setObjectName(name);
  // Digits and signs read the same in every language ("1/x", "+/-" and "M+"
  // left to right in Arabic too); words and hints are translated.
  const std::string_view words[] = {"BtnBackSpace", "BtnClear", "BtnClearPaper", "BtnPaper"};
  key->Localized = std::find(std::begin(words), std::end(words), std::string_view(name)) != std::end(words);
  key->setText(ToQString(key->Localized ? std::string(caption) : IsolateLeftToRight(caption)));
  key->setFocusPolicy(Qt::NoFocus);
  key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  connect(key, &QToolButton::clicked, this, [this, press = std::move(press)] { Press(press); });
  static_cast<QGridLayout*>(MainPanel->layout())->addWidget(key, row, col);
  return key;
}

void TCalculatorForm::Press(const std::function<void()>& action) {
  action();
  if (model_.PaperVisible() != paperShown_) ShowPaper(model_.PaperVisible());
  Refresh();
}

void TCalculatorForm::Refresh() {
  if (const std::optional<TAmount> amount = model_.DisplayAmount()) DisplayLabel->SetAmount(*amount);
  const std::string& status = model_.Status();
  const bool message = status == kCalcStatusError || status == kCalcStatusTooLarge;
  lblStat->setText(ToQString(message ? XFormat(status) : status));
  if (model_.Memory() != 0) {
    lblMemory->setText("M");
    lblMemory->setToolTip(ToQString(TCalculatorModel::PaperText(model_.Memory())));
  } else {
    lblMemory->setText(" ");
    lblMemory->setToolTip(ToQString(XFormat("memory is empty")));
  }
  const std::vector<CalcPaperLine>& paper = model_.Paper();
  PaperGrid->SetDataRowCount(static_cast<int>(paper.size()) + 1);
  for (int row = 0; row < static_cast<int>(paper.size()); ++row) {
    const CalcPaperLine& line = paper[static_cast<size_t>(row)];
    PaperGrid->SetCell(0, row, line.intermediate);
    PaperGrid->SetCell(1, row, line.number);
    PaperGrid->SetCell(2, row, line.sign);
    PaperGrid->SetCell(3, row, line.percent);
  }
  PaperGrid->ClearAllRow(static_cast<int>(paper.size()));
  if (!paper.empty()) PaperGrid->SetCurrent(0, static_cast<int>(paper.size()) - 1);
}

void TCalculatorForm::ShowPaper(bool visible) {
  model_.SetPaperVisible(visible);
  if (visible == paperShown_) return;
  paperShown_ = visible;
  // The keypad stays where it is: the window grows or shrinks upwards.
  QWidget* frame = Frame();
  const int delta = visible ? kPaperHeight : -kPaperHeight;
  PaperGrid->setVisible(visible);
  setFixedSize(243, height() + delta);
  if (frame != this) {
    QRect bounds = frame->geometry();
    bounds.setTop(std::max(0, bounds.top() - delta));
    bounds.setHeight(frame->height() + delta);
    frame->setGeometry(bounds);
  }
  if (paperButton_) paperButton_->setChecked(visible);
}

void TCalculatorForm::PasteRow(int row) {
  const std::vector<CalcPaperLine>& paper = model_.Paper();
  if (row < 0 || row >= static_cast<int>(paper.size())) return;
  const CalcPaperLine& line = paper[static_cast<size_t>(row)];
  const std::string text = line.intermediate.empty() ? line.number : line.intermediate;
  Press([this, text] { model_.PasteIntoDisplay(text); });
}

void TCalculatorForm::CopyDisplay() {
  const std::string text = model_.CopyText();
  QApplication::clipboard()->setText(ToQString(text));
  BubbleMessageAtControl(DisplayLabel, XFormat("%s copied", {text}));
}

void TCalculatorForm::PasteClipboard() {
  const QString text = QApplication::clipboard()->text();
  if (text.isEmpty()) return;
  Press([this, text = FromQString(text)] { model_.PasteIntoDisplay(text); });
}

void TCalculatorForm::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (key == Qt::Key_Escape) {
    Frame()->close();
    return;
  }
  if ((mods == Qt::ControlModifier && (key == Qt::Key_C || key == Qt::Key_Insert))) {
    CopyDisplay();
    return;
  }
  if ((mods == Qt::ControlModifier && key == Qt::Key_V) || (mods == Qt::ShiftModifier && key == Qt::Key_Insert)) {
    PasteClipboard();
    return;
  }
  char32_t typed = 0;
  if (key == Qt::Key_Backspace)
    typed = '\b';
  else if (key == Qt::Key_Return || key == Qt::Key_Enter)
    typed = '\r';
  else if (!event->text().isEmpty() && mods != Qt::ControlModifier)
    typed = event->text().at(0).unicode();
  // Every other typed character is consumed.
  if (typed != 0) Press([this, typed] { model_.TypeKey(typed); });
  event->accept();
}

bool TCalculatorForm::eventFilter(QObject* watched, QEvent* event) {
  if (PaperGrid && watched == PaperGrid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    int col = 0, row = 0;
    if (PaperGrid->MouseToCell(static_cast<QMouseEvent*>(event)->position().toPoint(), col, row)) PasteRow(row);
    return true;
  }
  return TpFormChild::eventFilter(watched, event);
}

bool TCalculatorForm::SaveLayoutContents() {
  regKeyCalcPaper_->SetBoolean(paperShown_);
  return TpFormChild::SaveLayoutContents();
}

}  // namespace kelm
