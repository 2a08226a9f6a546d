#include "ui/editors/code_select_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>

#include "app/core/kelm_system.h"
#include "app/core/menu_items.h"
#include "app/core/settings_file.h"
#include "data/custom_table.h"
#include "data/table_register.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "ui/bubble_message.h"
#include "ui/control_popup_menu.h"
#include "ui/control_services.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/editors/code_finders.h"
#include "ui/editors/drop_grid.h"
#include "ui/editors/find_by_name_form.h"
#include "ui/form_modal.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

TChangeContext ContextOf(TDataChangeBy by) {
  switch (by) {
    case NonUserChange: return kNonUserChange;
    case ChangeByControl: return kChangeByControl;
    case ChangeProgrammatic: return kChangeProgrammatic;
    case ChangeByEdit: return kChangeByEdit;
  }
  return kChangeByControl;
}

constexpr const char* kRestrictedText = "<Restricted>";
// The per-installation switch under which the selectors swallow '+'.
constexpr std::string_view kSwallowPlusOption = "CodeSelectSwallowsPlus";

}  // namespace

// ---- TNameCtrl -------------------------------------------------------------------------

TNameCtrl::~TNameCtrl() { delete label_; }

void TNameCtrl::SetCreated(bool created) {
  if (created == Created()) return;
  if (!created) {
    delete label_;
    label_ = nullptr;
    return;
  }
  label_ = new QLabel(getCode_->parentWidget());
  label_->setObjectName(getCode_->objectName() + "NameLabel");
  label_->setFrameShape(Framed ? QFrame::Box : QFrame::NoFrame);
  label_->setAutoFillBackground(true);
  QPalette colours = label_->palette();
  colours.setColor(QPalette::Window, QColor(216, 224, 200));
  colours.setColor(QPalette::WindowText, Qt::black);
  label_->setPalette(colours);
  label_->setVisible(getCode_->isVisible() || getCode_->parentWidget() == nullptr ? !getCode_->isHidden() : false);
  Place();
}

void TNameCtrl::Place() {
  if (label_ == nullptr) return;
  const QRect g = getCode_->geometry();
  int top = g.top() + VOffset;
  if (RelativePos == rpBelow) top += g.height() + Margin;
  int left;
  if (getCode_->layoutDirection() == Qt::RightToLeft) {
    left = g.left() - HOffset;
    if (RelativePos == rpRight) left -= Width + Margin;
  } else {
    left = g.left() + HOffset;
    if (RelativePos == rpRight) left += g.width() + Margin;
  }
  label_->setGeometry(left, top, Width, g.height());
}

void TNameCtrl::ShowText(const std::string& text) {
  if (label_ == nullptr) return;
  label_->setText(ToQString(text));
  label_->setToolTip(ToQString(text));
}

std::string TNameCtrl::Caption() const { return label_ != nullptr ? FromQString(label_->text()) : std::string(); }

// ---- TCustomGetCodeSelect ----------------------------------------------------------------

TCustomGetCodeSelect::TCustomGetCodeSelect(QWidget* parent, TpDataAwareMode dataAwareMode)
    : TCustomGet(parent, dataAwareMode), dropGrid_(new TDropGrid(this)), nameCtrl_(std::make_unique<TNameCtrl>(this)) {
  SetButtonWhen(bwButtonOnFocus);
  if (TKELMsystem* system = KELMsystem()) model_.swallowPlus = system->InstallationOption(kSwallowPlusOption);
  model_.onValueChanged = [this](TDataChangeBy by) { ModelValueChanged(by); };
  dropGrid_->onListClick = [this] { ListPicked(); };
  dropGrid_->onCloseRequest = [this] { LookupGridCloseUp(); };
  dropGrid_->canEdit = [this] { return !IsDataAware() || BeforeDataChanged(kChangeByEdit); };
  dropGrid_->rowAccepted = [this](TpCustomTable& table) { return !model_.acceptRecord || model_.acceptRecord(table); };
  dropGrid_->onFind = [this] {
    LookupGridCloseUp();
    FindItemClick();
  };
  dropGrid_->onAdvancedFind = [this] { AdvancedFindItemClick(); };
  dropGrid_->onEdit = [this] {
    LookupGridCloseUp();
    EditItemClick();
  };
  OnButtonClick = [this](TCustomGet*) {
    if (ListVisible())
      LookupGridCloseUp();
    else
      LookupGridDropDown();
  };
}

TCustomGetCodeSelect::~TCustomGetCodeSelect() {
  model_.onValueChanged = nullptr;
  delete dropGrid_;
}

TpCustomTable* TCustomGetCodeSelect::LookupTable() const {
  if (lookupSource_ == nullptr) return nullptr;
  return lookupSource_->DataSet();
}

void TCustomGetCodeSelect::SetLookupSource(TpDataSource* source) {
  if (source != nullptr && DataSource() != nullptr) {
    if (source == DataSource()) throw TpExceptionProgram("SetLookupSource: cannot use same DataSource & LookupSource");
    if (source->DataSet() != nullptr && source->DataSet() == DataSource()->DataSet())
      throw TpExceptionProgram("SetLookupSource: cannot use same DataSet in DataSource & LookupSource");
  }
  lookupSource_ = source;
  model_.SetLookupTable(LookupTable());
  dropGrid_->SetLookupSource(source);
  if (model_.LookupField().empty() && LookupTable() != nullptr) SetLookupField(LookupTable()->MainCodeFieldName());
  model_.SetNameFieldNo(dropGrid_->NameFieldNo());
  AdjustAndCreatePopMenus();
}

void TCustomGetCodeSelect::SetLookupField(const std::string& name) {
  model_.SetLookupField(name);
  dropGrid_->SetLookupField(name.empty() && LookupTable() != nullptr ? LookupTable()->MainCodeFieldName() : name);
  model_.SetNameFieldNo(dropGrid_->NameFieldNo());
}

const std::string& TCustomGetCodeSelect::LookupField() const { return dropGrid_->LookupField(); }

void TCustomGetCodeSelect::SetLookupDisplayFields(const std::string& names) {
  dropGrid_->SetLookupDisplayFields(names);
  model_.SetNameFieldNo(dropGrid_->NameFieldNo());
}

TDropGridOptions TCustomGetCodeSelect::GridOptions() const { return dropGrid_->Options(); }
void TCustomGetCodeSelect::SetGridOptions(TDropGridOptions options) { dropGrid_->SetOptions(options); }

int TCustomGetCodeSelect::ObtainDropDownWidth() const {
  if (DropDownWidth > 0) return DropDownWidth;
  if (dropGrid_->ComputedWidth() > 0) return dropGrid_->ComputedWidth() + 4;
  return width();
}

// ---- Showing the value ---------------------------------------------------------------

void TCustomGetCodeSelect::FDataToText() {
  std::string shown = model_.DisplayText();
  const bool restricted = shown != model_.Value();
  if (restricted) shown = TranslateForControl(this, kRestrictedText);
  // A key mostly leaves the text as the search showed it: only the selection moves.
  if (OnSetText || text() != ToQString(shown)) {
    showing_ = true;
    SetText(shown);
    showing_ = false;
  }
  // Free input that matches no code is red.
  ShowTextInRed(!model_.ValidInput());
  if (!restricted && hasFocus()) ShowTextSelection(model_.SelStart(), model_.SelLength());
}

void TCustomGetCodeSelect::UpdateNameCtrl() {
  if (nameCtrl_->Created()) nameCtrl_->ShowText(model_.NameForCode(model_.Value()));
}

void TCustomGetCodeSelect::ModelValueChanged(TDataChangeBy by) {
  const TChangeContext context = ContextOf(by);
  if (by != NonUserChange) BeforeDataChanged(context);
  if (by != NonUserChange && !typingKey_) UpdateNameCtrl();
  if (ListVisible()) dropGrid_->SetLookupValue(model_.Value());
  // The text a key leaves is searched at once, and the search skips the
  // records the operator may not see: asked now, the form's status round
  // would seek the half-typed text in vain. The found code is checked.
  searchFollows_ = typingKey_ && by == ChangeByEdit;
  AfterDataChanged(context);
  searchFollows_ = false;
}

void TCustomGetCodeSelect::UserSetString(const std::string& value) {
  model_.SetValue(value, ChangeByEdit);
  FindTextStringMatch(true);
}

void TCustomGetCodeSelect::FindTextStringMatch(bool seek) {
  model_.FindTextStringMatch(seek);
  dropGrid_->SetFreeInputValueValid(model_.ValidInput());
  FDataToText();
  UpdateNameCtrl();
}

void TCustomGetCodeSelect::SavePreEdit() { model_.Enter(); }

void TCustomGetCodeSelect::RestorePreEdit() {
  model_.RestorePreEdit();
  FDataToText();
}

void TCustomGetCodeSelect::SetHasFocus(bool on) {
  TCustomGet::SetHasFocus(on);
  if (on) {
    model_.Enter();
    FDataToText();
  } else if (ListVisible()) {
    LookupGridCloseUp();
  }
}

// ---- Checks ------------------------------------------------------------------------------

void TCustomGetCodeSelect::CheckControlData() {
  TCustomGet::CheckControlData();
  if (model_.allowFreeInput && !model_.ValidInput()) {
    SetDataStatus(dsKeepFocus, XFormat("invalid value"));
    return;
  }
  if (!searchFollows_) CheckOnRestriction();
}

void TCustomGetCodeSelect::CheckOnRestriction() {
  std::string message;
  const TDataStatus status = model_.CheckOnRestriction(DataStatus(), message);
  if (status != DataStatus()) SetDataStatus(status, message);
}

bool TCustomGetCodeSelect::IsRestricted() const { return const_cast<TCodeSelectModel&>(model_).IsRestricted(); }

void TCustomGetCodeSelect::GetDataFromField(TpCustomTable& table, int fieldNo, const TChangeContext& context) {
  (void)context;
  model_.SetValue(table.FldRdString(fieldNo), NonUserChange);
  model_.ForgetNameCache();
  FDataToText();
  UpdateNameCtrl();
}

// The real code reaches the field, never the "<Restricted>" shown for it.
void TCustomGetCodeSelect::SetDataInField(TpCustomTable& table, int fieldNo) {
  table.FldWrString(fieldNo, model_.Value());
}

// ---- Keys --------------------------------------------------------------------------------

void TCustomGetCodeSelect::ListAction(TCodeListAction action, int key) {
  switch (action) {
    case TCodeListAction::Open:
      LookupGridDropDown();
      break;
    case TCodeListAction::Close:
      LookupGridCloseUp();
      break;
    case TCodeListAction::Toggle:
      if (ListVisible())
        LookupGridCloseUp();
      else
        LookupGridDropDown();
      break;
    case TCodeListAction::ToList:
      dropGrid_->HandleKey(key);
      break;
    case TCodeListAction::None:
      break;
  }
}

void TCustomGetCodeSelect::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  const auto byList = [&](TCodeSelectKey k) {
    ListAction(model_.KeyDown(k, BarcodeRead()), key);
    event->accept();
  };
  if (mods == Qt::NoModifier) {
    switch (key) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (ListVisible()) {
          LookupGridCloseUp();
          event->accept();
          return;
        }
        break;
      case Qt::Key_Escape:
        if (ListVisible()) {
          LookupGridCloseUp();
          event->accept();
          return;
        }
        break;
      case Qt::Key_Space:
        if (model_.KeyDown(TCodeSelectKey::Space, BarcodeRead()) == TCodeListAction::Toggle) {
          ListAction(TCodeListAction::Toggle, key);
          event->accept();
          return;
        }
        break;
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Up:
      case Qt::Key_Down:
        if (GridColumn() == nullptr || ListVisible()) {
          byList(key == Qt::Key_PageUp     ? TCodeSelectKey::PageUp
                 : key == Qt::Key_PageDown ? TCodeSelectKey::PageDown
                 : key == Qt::Key_Up       ? TCodeSelectKey::Up
                                           : TCodeSelectKey::Down);
          return;
        }
        break;
      case Qt::Key_Home:
      case Qt::Key_End:
        byList(key == Qt::Key_Home ? TCodeSelectKey::Home : TCodeSelectKey::End);
        return;
      default:
        break;
    }
  }
  char32_t typed = 0;
  if (key == Qt::Key_Backspace) typed = kKeyBackspace;
  if (key == Qt::Key_Delete) typed = kKeyDelete;
  if (typed == 0 && mods == Qt::NoModifier && event->text().size() == 1 && event->text()[0].unicode() >= 32 &&
      event->text()[0].unicode() < 127)
    typed = event->text()[0].unicode();
  if (typed == 0) {
    TCustomGet::keyPressEvent(event);
    return;
  }
  event->accept();
  if (ReadOnly()) return;
  if (FirstKeyPress()) model_.Enter();
  model_.TypingRules().SpaceCharacter = SpaceToCharacter();
  // The name label follows once, after the key's search (below).
  typingKey_ = true;
  const TCodeTypeResult result = model_.TypeChar(typed);
  typingKey_ = false;
  if (result == TCodeTypeResult::Refused) {
    if (model_.RefusalBeeps()) WarningBeep();
    return;
  }
  NoteTyped();
  if (result == TCodeTypeResult::OpenList) {
    LookupGridDropDown();
    return;
  }
  dropGrid_->SetFreeInputValueValid(model_.ValidInput());
  FDataToText();
  UpdateNameCtrl();
}

void TCustomGetCodeSelect::PasteFromClipboard() {
  const std::string text = FromQString(QApplication::clipboard()->text());
  if (text.empty() || ReadOnly()) return;
  if (FirstKeyPress()) model_.Enter();
  model_.TypingRules().SpaceCharacter = SpaceToCharacter();
  typingKey_ = true;
  const bool fitted = model_.Paste(text);
  typingKey_ = false;
  NoteTyped();
  dropGrid_->SetFreeInputValueValid(model_.ValidInput());
  FDataToText();
  UpdateNameCtrl();
  if (!fitted)
    BubbleMessageAtControl(this, XFormat("pasted text length exceeds maximum length. truncated"), XFormat("Warning"),
                           true, bblWarning);
}

char32_t TCustomGetCodeSelect::SpaceToCharacter() const {
  return model_.allowFreeInput && BarcodeRead() && IsStockTable() ? U':' : U'-';
}

void TCustomGetCodeSelect::focusOutEvent(QFocusEvent* event) {
  if (ListVisible()) LookupGridCloseUp();
  TCustomGet::focusOutEvent(event);
}

void TCustomGetCodeSelect::moveEvent(QMoveEvent* event) {
  TCustomGet::moveEvent(event);
  nameCtrl_->Place();
}

void TCustomGetCodeSelect::resizeEvent(QResizeEvent* event) {
  TCustomGet::resizeEvent(event);
  nameCtrl_->Place();
}

// ---- The list --------------------------------------------------------------------------

void TCustomGetCodeSelect::LookupGridDropDown() {
  TpCustomTable* table = LookupTable();
  if (!dropGrid_->isVisible()) {
    bool ignored = false;
    model_.DoSetSearchOrder(0, ignored);
    if (OnDropDown) OnDropDown();
    if (table == nullptr) return;
    model_.listVisible = true;
    dropGrid_->DropDown(DropDownCount, ObtainDropDownWidth(), DropDownRightAligned, model_.Value());
  }
  FindTextStringMatch(true);
  dropGrid_->SyncToSoughtRecord();
}

void TCustomGetCodeSelect::LookupGridCloseUp() {
  dropGrid_->hide();
  model_.listVisible = false;
  model_.ListClosed();
  FDataToText();
  if (OnCloseUp) OnCloseUp();
}

void TCustomGetCodeSelect::ListPicked() {
  model_.SetValue(dropGrid_->LookupValue(), ChangeByEdit);
  FDataToText();
  UpdateNameCtrl();
}

// ---- Menu and browsing -----------------------------------------------------------------

bool TCustomGetCodeSelect::IsStockTable() const {
  TpCustomTable* table = LookupTable();
  return table != nullptr && InstalledCodeFinders().IsStockItemsOrCodesTable(*table);
}

void TCustomGetCodeSelect::AdjustAndCreatePopMenus() {
  if (menu_ != nullptr || LookupTable() == nullptr) return;
  menu_ = std::make_unique<TMenuItem>("SearchEditPopup");
  const bool stock = IsStockTable();
  menu_->AddItem<TMenuItem>("FindItem", TranslateForControl(this, "Find...")).OnClick = [this] { FindItemClick(); };
  if (stock)
    menu_->AddItem<TMenuItem>("AdvancedFindItem", TranslateForControl(this, "Advanced find...")).OnClick = [this] {
      AdvancedFindItemClick();
    };
  menu_->AddItem<TMenuItem>("EditItem", TranslateForControl(this, "Edit...")).OnClick = [this] { EditItemClick(); };
  dropGrid_->hasAdvancedFind = stock;
}

void TCustomGetCodeSelect::contextMenuEvent(QContextMenuEvent* event) {
  AdjustAndCreatePopMenus();
  TpCustomTable* table = LookupTable();
  if (menu_ == nullptr || table == nullptr) {
    TCustomGet::contextMenuEvent(event);
    return;
  }
  const bool hasName = table->MainDescFieldNo() >= 0;
  menu_->Item(0).SetEnabled(hasName);
  menu_->Item(1).SetEnabled(InstalledCodeFinders().HasBrowsingForm(*table));
  QMenu* menu = MirrorMenu(*menu_, this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
  event->accept();
}

void TCustomGetCodeSelect::FindItemClick() {
  TpCustomTable* table = LookupTable();
  if (table == nullptr || table->MainDescFieldNo() < 0) return;
  const std::string nameField = table->FieldPropsPtr(table->MainDescFieldNo()).Name;
  if (FindByName(*table, LookupField(), nameField))
    UserSetString(table->FldRdString(model_.LookupFieldNo()));
}

void TCustomGetCodeSelect::AdvancedFindItemClick() {
  TpCustomTable* table = LookupTable();
  if (table == nullptr || !IsStockTable()) return;
  if (InstalledCodeFinders().AdvanceFindByName(*table, OwnerFormIsModal()))
    UserSetString(table->FldRdString(model_.LookupFieldNo()));
}

bool TCustomGetCodeSelect::OwnerFormIsModal() const {
  const QWidget* top = window();
  return top != nullptr && top->isModal();
}

void TCustomGetCodeSelect::EditItemClick() {
  TpCustomTable* table = LookupTable();
  if (table == nullptr || !InstalledCodeFinders().HasBrowsingForm(*table)) return;
  if (OwnerFormIsModal()) {
    WarningMsg(XFormat("you cannot open the desired form now, you must first close this one"));
    return;
  }
  const std::string code = model_.SeekValue() ? table->RecordMainCodeField() : std::string();
  InstalledCodeFinders().OpenBrowsingForm(*table, code, false);
}

void TCustomGetCodeSelect::mouseDoubleClickEvent(QMouseEvent* event) {
  if (hasFocus()) EditItemClick();
  TCustomGet::mouseDoubleClickEvent(event);
}

// ---- TGetCodeSelect ----------------------------------------------------------------------

TGetCodeSelect::TGetCodeSelect(QWidget* parent) : TCustomGetCodeSelect(parent, damNotDataAware) {}

void TGetCodeSelect::SetInitialSelectionMode(TInitialSelectionMode mode) {
  initialMode_ = mode;
  Model().FetchInitialValue(mode);
  FDataToText();
  UpdateNameCtrl();
}

void TGetCodeSelect::Loaded() {
  TCustomGet::Loaded();
  if (LookupField().empty() && LookupTable() != nullptr) SetLookupField(LookupTable()->MainCodeFieldName());
  AdjustAndCreatePopMenus();
  if (!SaveValue) SetInitialSelectionMode(initialMode_);
}

void TGetCodeSelect::SaveContents() {
  SettingsFile* settings = Services().Settings();
  if (!SaveValue || settings == nullptr) return;
  settings->WriteText("GetCodeSelect: " + FromQString(objectName()), "Value", Value());
}

void TGetCodeSelect::RestoreContents() {
  SettingsFile* settings = Services().Settings();
  if (!SaveValue || settings == nullptr) return;
  const std::optional<std::string> kept = settings->ReadText("GetCodeSelect: " + FromQString(objectName()), "Value");
  Model().SetValue(kept.value_or(std::string()), ChangeByControl);
  if (!Value().empty() && Model().SeekValue()) {
    FDataToText();
    UpdateNameCtrl();
    return;
  }
  Model().SetValue("", ChangeByControl);
  SetInitialSelectionMode(InitialSelectionMode());
}

// ---- TDBGetCodeSelect --------------------------------------------------------------------

TDBGetCodeSelect::TDBGetCodeSelect(QWidget* parent) : TCustomGetCodeSelect(parent, damDataSourceAndField) {}

TDBGetCodeSelect::~TDBGetCodeSelect() {
  SetLookupSource(nullptr);
}

void TDBGetCodeSelect::Loaded() {
  TCustomGet::Loaded();
  TpCustomTable* table = Table();
  if (LookupSource() == nullptr && LookupField().empty() && table != nullptr && !DataField().empty()) {
    TpFieldRegister* field =
        table->TableRegister() != nullptr ? table->TableRegister()->FindFieldRegister(DataField()) : nullptr;
    if (field == nullptr) throw TpExceptionProgram(Format("Loaded: DataField %s does not exist)", {DataField()}));
    const TpTableClass* master = field->MasterTableClass(*table);
    TpFieldRegister* masterField = field->MasterFieldReg(*table);
    if (master != nullptr && masterField != nullptr) {
      autoLookupTable_ = TpCustomTable::CreateOfClass(*master, *table, field->MasterCompany(*table));
      autoLookupTable_->Open();
      autoLookupSource_ = std::make_unique<TpDataSource>(autoLookupTable_.get());
      SetLookupSource(autoLookupSource_.get());
      SetLookupField(masterField->FFldName());
    }
  }
  if (LookupTable() != nullptr && !LookupTable()->Active()) LookupTable()->Open();
  AdjustAndCreatePopMenus();
  if (table != nullptr && FieldNo() >= 0 && table->Active()) GetDataFromField(*table, FieldNo(), kNonUserChange);
}

}  // namespace kelm
