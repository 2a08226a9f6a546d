#include "ui/editors/find_by_name_form.h"

#include <QApplication>
#include <algorithm>
#include <map>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/custom_table.h"
#include "data/table_class.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"
#include "foundation/text_language.h"
#include "foundation/uninstalled_default.h"
#include "ui/buttons.h"
#include "ui/editors/code_finders.h"
#include "ui/editors/custom_get_string.h"
#include "ui/gauge.h"
#include "ui/grid/line_grid.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

TFindByNameForm::TFindByNameForm(TpCustomTable& table, std::string_view keyText, std::string_view codeFieldName,
                                 std::string_view nameFieldName, TFindRecordFilter filter)
    : table_(table), codeField_(codeFieldName), nameField_(nameFieldName), filter_(std::move(filter)) {
  setObjectName("FindByNameForm");
  SetSizeable(true);
  setMinimumSize(374, 260);
  resize(520, 360);
  setWindowTitle(ToQString(XFormat("Finding %s", {table.GetTableProps().ObjNamePlural})));
  if (table.GetCompany()) CompanyTableAdded();
  // The dialog's own instance, on the caller's index and range; a buffer
  // table's clone reads the same session table.
  seekTable_ = table.IsBufferTable() ? table.CloneTable()
                                     : TpCustomTable::CreateOfClass(table.ClassType(), table, table.GetCompany());
  seekTable_->SetSameIndexRangeAs(table);

  // Words are searched in upper case, and an empty text is a text too.
  FindKey = new TGetString(this);
  FindKey->setObjectName("FindKey");
  FindKey->SetInputMode(AllUppercase);
  FindKey->SetInputOptions({AllowReturnEmpty});
  FindKey->installEventFilter(this);
  UpperButton = new TpButton(this);
  UpperButton->setObjectName("UpperButton");
  UpperButton->setDefault(true);
  LowerButton = new TpButton(this);
  LowerButton->setObjectName("LowerButton");
  FindListGrid = new TLineGrid(this);
  FindListGrid->setObjectName("FindListGrid");
  FindListGrid->SetFixedRows(0);
  FindListGrid->SetColCount(2);
  FindListGrid->SetColWidth(0, 76);
  FindListGrid->SetColWidth(1, 410);
  FindListGrid->installEventFilter(this);
  FindListGrid->viewport()->installEventFilter(this);
  FindListGrid->OnBeforeDrawCell = [this](TLineGridCellDraw& cell) {
    if (!HighlightedPieces(cell).empty()) cell.isDefaultDrawing = false;
  };
  FindListGrid->OnAfterDrawCell = [this](TLineGridCellDraw& cell) { HighlightWords(cell); };
  FoundLabel = new QLabel(this);
  FoundLabel->setObjectName("FoundLabel");
  SortResult = new QPushButton(this);
  SortResult->setObjectName("SortResult");
  chkDeepSearch = new QCheckBox(ToQString(XFormat("deep search")), this);
  chkDeepSearch->setObjectName("chkDeepSearch");
  chkDeepSearch->hide();  // shown by tables that have texts beyond code and name
  ProgressGauge = new TpGauge(this);
  ProgressGauge->setObjectName("ProgressGauge");
  ProgressGauge->SetMaxPosition(TFindByNameModel::kMaxFound);
  ProgressGauge->setFixedHeight(12);

  auto* top = new QHBoxLayout;
  top->addWidget(FindKey, 1);
  top->addWidget(UpperButton);
  top->addWidget(LowerButton);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(FoundLabel, 1);
  bottom->addWidget(chkDeepSearch);
  bottom->addWidget(SortResult);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(FindListGrid, 1);
  layout->addWidget(ProgressGauge);
  layout->addLayout(bottom);

  FindKey->OnChangedData = [this](TCustomGetString*, const TChangeContext& context, const std::string&,
                                  const std::string& after) {
    // Only the operator's typing asks for a new search; the text the search
    // itself writes back does not.
    if (context.Action != ChangeByEdit) return;
    model_.SetSearchText(after);
    searchedOnce_ = false;
    SetSearchState(ssNewKey);
  };
  UpperButton->OnClick = [this] { Act(model_.UpperButton()); };
  LowerButton->OnClick = [this] { Act(model_.LowerButton()); };
  connect(SortResult, &QPushButton::clicked, this, [this] {
    model_.SortResult();
    FillGrid();
    SortResult->setText(ToQString(XFormat(model_.SortCaption())));
  });
  connect(chkDeepSearch, &QCheckBox::clicked, this, [this] {
    model_.NewKey();
    SetSearchState(ssNewKey);
  });

  // The buttons ask the dialog (a variant widens when a search may start).
  model_.CanPerformSearchRule = [this](const TFindByNameModel&) { return CanPerformSearch(); };
  FindKey->SetInitialString(keyText);
  model_.SetSearchText(keyText);
  SetSearchState(ssNewKey);
}

TFindByNameForm::~TFindByNameForm() = default;

bool TFindByNameForm::CanPerformSearch() const { return !SplitFindWords(model_.SearchText()).Words.empty(); }

void TFindByNameForm::ReturnToNewKey() {
  model_.NewKey();
  SetSearchState(ssNewKey);
}

void TFindByNameForm::SetSearchState(TSearchState state) {
  const bool busy = state == ssSearching || state == ssStopNoSelect || state == ssStopSelect;
  FindKey->SetReadOnly(busy);
  switch (state) {
    case ssNewKey:
      FoundLabel->hide();
      FindListGrid->Empty();
      ProgressGauge->ResetPosition();
      ProgressGauge->hide();
      SortResult->setEnabled(false);
      SortResult->setText(ToQString(XFormat(model_.SortCaption())));
      UpperButton->SetShow(ShowStartLight, "find");
      UpperButton->setEnabled(CanPerformSearch());
      LowerButton->SetShow(ShowCancel, "Cancel");
      break;
    case ssSearching:
      UpperButton->SetShow(ShowOk, "select");
      UpperButton->setEnabled(true);
      LowerButton->SetShow(ShowStopLight, "stop");
      FoundLabel->setText(ToQString(XFormat("none found")));
      FoundLabel->show();
      FindListGrid->Empty();
      ProgressGauge->ResetPosition();
      ProgressGauge->show();
      break;
    case ssStopSelect:
    case ssStopNoSelect:
      ProgressGauge->hide();
      break;
    case ssDoneNoSelect:
      ProgressGauge->hide();
      SortResult->setEnabled(model_.SortEnabled());
      UpperButton->setEnabled(model_.UpperButtonEnabled());
      LowerButton->SetShow(ShowCancel, "Cancel");
      FindListGrid->SetColWidth(0, std::max(FindListGrid->ColWidth(0), 76) + 3);
      PostRequestRefreshForm();
      break;
  }
}

void TFindByNameForm::DoRefreshForm() {
  // After a search the focus goes where the operator goes on.
  if (model_.State() != ssDoneNoSelect) return;
  if (model_.Found() > 0)
    FindListGrid->setFocus();
  else
    FindKey->setFocus();
}

void TFindByNameForm::Act(TFindAction action) {
  switch (action) {
    case TFindAction::None: break;
    case TFindAction::StartSearch: RunSearch(); break;
    case TFindAction::StopAndSelect: model_.Stop(true); break;
    case TFindAction::StopNoSelect: model_.Stop(false); break;
    case TFindAction::SelectAndClose: CloseWithChoice(); break;
    case TFindAction::CloseCancel: SetModalResult(mrCancel); break;
  }
}

void TFindByNameForm::RunSearch() {
  model_.StartSearch();
  FindKey->UserSetString(model_.SearchText());
  searchedOnce_ = true;
  SetSearchState(ssSearching);
  try {
    // A filtered table is read record by record: the query cannot ask the filter.
    if (filter_ || (!chkDeepSearch->isHidden() && chkDeepSearch->isChecked()))
      RunDeepSearch();
    else
      RunQuerySearch();
  } catch (...) {
    model_.Stop(false);
    model_.FinishSearch();
    SetSearchState(ssDoneNoSelect);
    throw;
  }
  if (model_.LimitReached())
    WarningMsg(XFormat("too many %s found, search stopped", {table_.GetTableProps().ObjNamePlural}));
  model_.FinishSearch();
  if (model_.State() == ssStopSelect) {
    SetSearchState(ssStopSelect);
    CloseWithChoice();
    return;
  }
  SetSearchState(ssDoneNoSelect);
}

void TFindByNameForm::RunQuerySearch() {
  TFindByNameQuery query(*seekTable_, codeField_, nameField_, model_.Words());
  std::vector<TFoundRow> chunk;
  while (model_.State() == ssSearching) {
    chunk.clear();
    query.ReadChunk(chunkRows, chunk);
    for (TFoundRow& row : chunk) {
      rowRecord_ = PositionOnQueryRow(row);
      if (rowRecord_ && !HideRestrictedIdentity(row, *rowRecord_)) continue;
      if (!ListRow(std::move(row))) break;
    }
    if (query.AtEnd()) break;
    // The buttons work between chunks; a dialog closed meanwhile ends the search.
    QCoreApplication::processEvents();
    if (!Frame()->isVisible()) model_.Stop(false);
  }
}

void TFindByNameForm::RunDeepSearch() {
  TpCustomTable& table = *seekTable_;
  const std::vector<std::string>& words = model_.Words();
  const bool deep = !chkDeepSearch->isHidden() && chkDeepSearch->isChecked();
  int read = 0;
  rowRecord_ = &table;
  for (table.First(); table.HasRecord() && !table.Eof() && model_.State() == ssSearching; table.Next()) {
    if (!filter_ || filter_(table)) {
      TFoundRow row{table.SearchMainCodeField(), table.GetMainDescriptionField()};
      if (deep)
        for (std::string& text : DeepSearchTexts())
          if (!text.empty() && ContainsAllWords(text, words)) row.Extras.push_back(std::move(text));
      const bool matched =
          !row.Extras.empty() || ContainsAllWords(row.Code, words) || ContainsAllWords(row.Name, words);
      if (matched && HideRestrictedIdentity(row, table) && !ListRow(std::move(row))) break;
    }
    if (++read % chunkRows == 0) {
      QCoreApplication::processEvents();
      if (!Frame()->isVisible()) model_.Stop(false);
    }
  }
}

// ---- The searched words marked in the list

std::vector<THighlightPiece> TFindByNameForm::HighlightedPieces(const TLineGridCellDraw& cell) const {
  // The name column, once the words shown were searched; an Arabic name is
  // written as it stands (its letters join across the pieces).
  if (cell.fixed || cell.col != 1 || !searchedOnce_ || cell.text.empty() || HasArabicChars(cell.text)) return {};
  std::vector<THighlightPiece> pieces = HighlightPieces(cell.text, model_.Words());
  const bool matched = std::any_of(pieces.begin(), pieces.end(), [](const THighlightPiece& p) { return p.Matched; });
  return matched ? pieces : std::vector<THighlightPiece>();
}

void TFindByNameForm::HighlightWords(const TLineGridCellDraw& cell) const {
  if (cell.painter == nullptr || cell.isDefaultDrawing) return;
  const std::vector<THighlightPiece> pieces = HighlightedPieces(cell);
  if (pieces.empty()) return;
  // Matched pieces blue, yellow on the highlighted current cell; the rest in the cell's text colour.
  const bool onHighlight = cell.backColor == FindListGrid->palette().color(QPalette::Highlight);
  const QColor matchedColor = onHighlight ? QColor(Qt::yellow) : QColor(Qt::blue);
  QPainter& painter = *cell.painter;
  painter.save();
  // The pieces are of a text without Arabic letters: written left to right,
  // their blanks kept where they stand in an Arabic interface too.
  painter.setLayoutDirection(Qt::LeftToRight);
  painter.setFont(FindListGrid->font());
  painter.setClipRect(cell.rect);
  const QFontMetrics metrics(FindListGrid->font());
  std::vector<QString> texts;
  int width = 0;
  for (const THighlightPiece& piece : pieces) {
    texts.push_back(ToQString(piece.Text));
    width += metrics.horizontalAdvance(texts.back());
  }
  // Written from the cell's left edge, or its right edge in an Arabic interface.
  int x = FindListGrid->layoutDirection() == Qt::RightToLeft ? cell.rect.right() - 3 - width : cell.rect.left() + 2;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const int pieceWidth = metrics.horizontalAdvance(texts[i]);
    painter.setPen(pieces[i].Matched ? matchedColor : cell.foreColor);
    painter.drawText(QRect(x, cell.rect.top(), pieceWidth + 1, cell.rect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texts[i]);
    x += pieceWidth;
  }
  painter.restore();
}

bool TFindByNameForm::HideRestrictedIdentity(TFoundRow& row, TpCustomTable& record) {
  if (!record.IsRecordRestricted()) return true;
  row.Name = XFormat("<Restricted>");
  row.Extras.clear();
  return ContainsAllWords(row.Code, model_.Words());
}

std::string TFindByNameForm::NameCell(const TFoundRow& row) {
  std::string cell = row.Name;
  for (const std::string& extra : row.Extras) cell += " | " + extra;
  return cell;
}

bool TFindByNameForm::ListRow(TFoundRow row) {
  if (!IfSearchConditionTrue(row)) return true;
  const int before = model_.Found();
  const bool goOn = model_.AddRow(row);
  if (model_.Found() == before) return false;
  const int gridRow = FindListGrid->AppendBlankRow();
  FindListGrid->SetCell(0, gridRow, row.Code);
  FindListGrid->SetCell(1, gridRow, NameCell(row));
  if (model_.Found() == 1) FindListGrid->SetCurrent(0, gridRow);
  ShowFound();
  ProgressGauge->SetPosition(model_.Found());
  return goOn;
}

void TFindByNameForm::ShowFound() { FoundLabel->setText(ToQString(XFormat("%d found", {model_.Found()}))); }

void TFindByNameForm::FillGrid() {
  const int current = FindListGrid->Row();
  FindListGrid->Empty();
  for (const TFoundRow& row : model_.Rows()) {
    const int gridRow = FindListGrid->AppendBlankRow();
    FindListGrid->SetCell(0, gridRow, row.Code);
    FindListGrid->SetCell(1, gridRow, NameCell(row));
  }
  FindListGrid->SetCurrent(0, std::max(current, FindListGrid->FixedRows()));
}

void TFindByNameForm::SelectCurrentRow() {
  const int index = FindListGrid->Row() - FindListGrid->FixedRows();
  if (index >= 0 && index < model_.Found()) chosen_ = model_.Rows()[static_cast<std::size_t>(index)];
}

void TFindByNameForm::CloseWithChoice() {
  SelectCurrentRow();
  if (chosenOut_) *chosenOut_ = chosen_;
  if (textOut_) *textOut_ = model_.SearchText();
  SetModalResult(mrOk);
}

void TFindByNameForm::keyPressEvent(QKeyEvent* event) {
  // Escape acts as the lower button: during a search it stops it.
  if (event->key() == Qt::Key_Escape) {
    Act(model_.LowerButton());
    return;
  }
  TpFormModal::keyPressEvent(event);
}

bool TFindByNameForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FindKey && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Act(model_.EnterInSearchText());
      return true;
    }
  }
  if (watched == FindListGrid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    Act(model_.DoubleClickOnList());
    return true;
  }
  if (watched == FindListGrid && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && model_.State() == ssDoneNoSelect) {
      Act(model_.UpperButton());
      return true;
    }
  }
  return TpFormModal::eventFilter(watched, event);
}

bool TFindByNameForm::LaunchFindForm(TpCustomTable& table, std::string& keyStorage, std::string_view codeFieldName,
                                     std::string_view nameFieldName, const TFindRecordFilter& filter) {
  TFindByNameForm* form = nullptr;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
      ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    form = new TFindByNameForm(table, keyStorage, codeFieldName, nameFieldName, filter);
  }
  return Launch(form, table, keyStorage, &PositionOnCodeOrName);
}

bool TFindByNameForm::Launch(TFindByNameForm* form, TpCustomTable& table, std::string& keyStorage,
                             const TPositionChosen& position) {
  TFoundRow chosen;
  std::string searchText;
  // The form goes with its dialog: it leaves its answer here as it closes.
  form->chosenOut_ = &chosen;
  form->textOut_ = &searchText;
  if (ShowAndFree(form, {}) != mrOk) return false;
  keyStorage = searchText;
  try {
    return position(table, chosen);
  } catch (const std::exception&) {
    return false;
  }
}

bool TFindByNameForm::PositionOnCodeOrName(TpCustomTable& table, const TFoundRow& chosen) {
  if (table.SeekExact({TpKey(chosen.Code)})) return true;
  return !chosen.Name.empty() && table.SeekExact({TpKey(chosen.Name), TpKey(chosen.Code)});
}

// ---- Entry points ----------------------------------------------------------------------------------

namespace {

std::map<const TpTableClass*, TFindByNameLauncher>& FindByNameLaunchers() {
  static std::map<const TpTableClass*, TFindByNameLauncher> launchers;
  return launchers;
}

}  // namespace

void InstallFindByNameLauncher(const TpTableClass& tableClass, TFindByNameLauncher launcher) {
  if (launcher)
    FindByNameLaunchers()[&tableClass] = launcher;
  else
    FindByNameLaunchers().erase(&tableClass);
}

bool FindByName(TpCustomTable& table, std::string_view codeFieldName, std::string_view nameFieldName) {
  // The nearest class up the table's line that has a dialog of its own.
  for (const TpTableClass* tableClass = &table.ClassType(); tableClass; tableClass = tableClass->Parent()) {
    const auto found = FindByNameLaunchers().find(tableClass);
    if (found != FindByNameLaunchers().end())
      return found->second(table, table.FindKeyStorage(), codeFieldName, nameFieldName);
  }
  return TFindByNameForm::LaunchFindForm(table, table.FindKeyStorage(), codeFieldName, nameFieldName);
}

bool FindByName(TpCustomTable& table) {
  const int nameNo = table.MainDescFieldNo();
  const std::string name = nameNo >= 0 ? table.FieldPropsPtr(nameNo).Name : std::string();
  return FindByName(table, table.MainCodeFieldName(), name);
}

bool AdvanceFindByName(TpCustomTable& table, bool ownerFormIsModal) {
  return InstalledCodeFinders().AdvanceFindByName(table, ownerFormIsModal);
}

}  // namespace kelm
