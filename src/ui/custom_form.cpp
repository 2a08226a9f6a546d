#include "ui/custom_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <cstdio>

#include "app/core/company.h"
#include "app/core/current_operator.h"
#include "app/core/kelm_system.h"
#include "app/core/settings_file.h"
#include "data/net_locks.h"
#include "data/table_system.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "foundation/system_clock.h"
#include "ui/component_id.h"
#include "ui/control_support.h"
#include "ui/form_loading.h"
#include "ui/form_notice.h"
#include "ui/main_window_host.h"
#include "ui/qt_text.h"
#include "ui/task_bar.h"

namespace kelm {
namespace {

std::string g_launchName;
int g_launchHighest = 0;

QWidget* RequireSystem(QWidget* parent) {
  if (!KELMsystem()) throw ExceptionProgram("Create: KELMsystem not created yet");
  return parent;
}

SettingsFile& Settings() { return KELMsystem()->Environment().Settings(); }

// The shared locks a form takes, in this order, so that no major operation
// runs while it is open (the operation takes the same scopes exclusively).
struct MajorOperationLock {
  const char* scope;
  const char* instanceInfo;
  bool forCompany;
  const char* refusal;
};
constexpr MajorOperationLock kMajorOperationLocks[] = {
    {kLockScopeJournalRenumbering, kLockWordRenumbering, true,
     "A major company operation [%s] is running, you cannot access the company until the operation is completed"},
    {kLockScopePackAndReIndex, kLockWordDataReindex, true,
     "A major system operation [%s] is running, you cannot access the company until the operation is completed"},
    {kLockScopeAutocopy, kLockWordAutoCopy, false,
     "A major system operation [%s] is running, you cannot access the companyuntil the operation is completed"},
    {kLockScopeStockRebuild, kLockWordStockRebuild, true,
     "A major company operation [%s] is running, you cannot access the company until the operation is completed"},
    {kLockScopeAccountingRebuild, kLockWordAccountingRebuild, true,
     "A major company operation [%s] is running, you cannot access the company until the operation is completed"},
    {kLockScopeDataBackUp, kLockWordDataBackup, false,
     "A major system operation [%s] is running, you cannot access the company until the operation is completed"},
};

// The per-installation switch that spares stock forms the inventory-taking lock.
constexpr std::string_view kNoInventoryTakingLockOption = "NoInventoryTakingLock";

QStringList SplitItems(const char* text) {
  QStringList items;
  for (const QString& item : QString::fromUtf8(text).split(',')) items << item.trimmed();
  return items;
}

}  // namespace

void SetFormLaunchInstance(std::string name, int highestInstance) {
  g_launchName = std::move(name);
  g_launchHighest = highestInstance;
}

void ClearFormLaunchInstance() {
  g_launchName.clear();
  g_launchHighest = 0;
}

void ApplyInterfaceLayoutDirection() {
  bool arabic = false;
  if (TKELMsystem* system = KELMsystem(); system && system->LanguageHotSwitch.HotSwitchActive)
    arabic = system->LanguageHotSwitch.TargetLanguage == InterfaceLanguageArabic;
  else if (system && KELMsystemActive())
    arabic = system->MultiLang().IsInArabicMode();
  QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
}

TpCustomForm::TpCustomForm(QWidget* parent) : QWidget(RequireSystem(parent)) {
  currentCompany_ = KELMsystem()->CurrentCompany();
  lastFrameBounds_ = geometry();
}

TpCustomForm::~TpCustomForm() {
  destroying_ = true;
  QCoreApplication::removePostedEvents(this);
  // The busy cursor of a running process does not outlive its form.
  if (processState_ != psProcessIdle) QApplication::restoreOverrideCursor();
  if (KELMsystem()) {
    if (SaveLayoutContents() && KELMsystemActive()) SaveContents();
    ReleaseLocks();
  }
  if (frame_ && frame_ != this) frame_->removeEventFilter(this);
}

void TpCustomForm::AfterConstruction() {
  if (constructed_) return;
  constructed_ = true;
  if (IsChildForm()) {
    if (g_launchHighest <= 0) {
      instanceNumber_ = 1;
    } else {
      char number[16];
      std::snprintf(number, sizeof number, "%03d", g_launchHighest + 1);
      setObjectName(ToQString(Format("%s_X_%s", {g_launchName, std::string(number)})));
      formOriginalName_ = g_launchName;
      instanceNumber_ = g_launchHighest + 1;
    }
  }
  if (formOriginalName_.empty()) formOriginalName_ = FromQString(objectName());
  registryName_ = FormRegistryName(*this);
  SetFormRegistryName(this, registryName_);
  LoadFormControls(this);
  // A form outside the localisation keeps left-to-right whatever the interface.
  if (!localized_) setLayoutDirection(Qt::LeftToRight);
  if (localized_ && QApplication::layoutDirection() == Qt::RightToLeft) FlipForm();
  TranslateCaptions();
}

void TpCustomForm::SetByCompanyForm(bool byCompany) {
  byCompanyForm_ = byCompany;
  byCompanyExplicit_ = true;
  // The controls keep their state per company as well.
  ::kelm::SetByCompanyForm(this, byCompany);
}

void TpCustomForm::CompanyTableAdded() {
  if (!byCompanyExplicit_) SetByCompanyForm(true);
}

void TpCustomForm::SetProcessState(TProcessState state) {
  if (state == processState_) return;
  const TProcessState before = processState_;
  processState_ = state;
  const QCursor cursor(state == psProcessRunning ? Qt::BusyCursor : Qt::WaitCursor);
  if (state == psProcessIdle) {
    QApplication::restoreOverrideCursor();
  } else if (before == psProcessIdle) {
    QApplication::setOverrideCursor(cursor);
  } else {
    QApplication::changeOverrideCursor(cursor);
  }
}

TpDate TpCustomForm::WorkingDate() {
  if (workingDate_ == 0) workingDate_ = SystemDate();
  return workingDate_;
}

namespace {
TpCompany* DatesCompany(bool byCompanyForm, TpCompany* formCompany) {
  return byCompanyForm ? formCompany : KELMsystem()->CurrentCompany();
}
}  // namespace

TpOpenSealDate TpCustomForm::CompanyOpeningDate() {
  if (!companyOpeningDate_.IsObtained)
    if (TpCompany* company = DatesCompany(byCompanyForm_, currentCompany_))
      companyOpeningDate_ = TpCompanySettings(*company, &KELMsystem()->Tables()).GetOpeningDate();
  return companyOpeningDate_;
}

TpOpenSealDate TpCustomForm::CompanySealDate() {
  if (!companySealDate_.IsObtained)
    if (TpCompany* company = DatesCompany(byCompanyForm_, currentCompany_))
      companySealDate_ = TpCompanySettings(*company, &KELMsystem()->Tables()).GetSealDate();
  return companySealDate_;
}

void TpCustomForm::SetTileImage(const QImage& image) {
  tileImage_ = image;
  update();
}

void TpCustomForm::SetFrame(QWidget* frame) {
  if (frame_ && frame_ != this) frame_->removeEventFilter(this);
  frame_ = frame;
  if (frame && frame != this) {
    frame->installEventFilter(this);
    lastFrameBounds_ = frame->geometry();
  }
}

QRect TpCustomForm::FrameBounds() const { return Frame()->geometry(); }

void TpCustomForm::TranslateCaptions() {
  if (!enableTranslate_) return;
  try {
    if (!windowTitle().isEmpty()) setWindowTitle(ToQString(TranslateForControl(this, FromQString(windowTitle()))));
    if (!toolTip().isEmpty()) setToolTip(ToQString(TranslateForControl(this, FromQString(toolTip()))));
    BroadcastTranslateCaption(this, [](QWidget* control, std::string_view text) {
      return TranslateForControl(control, text);
    });
  } catch (const std::exception&) {
    // A translation problem leaves the designed captions.
  }
}

void TpCustomForm::FlipForm() {
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child->isWindow() || child->testAttribute(Qt::WA_LaidOut)) continue;
    QWidget* parent = child->parentWidget();
    if (!parent) continue;
    child->move(parent->width() - child->x() - child->width(), child->y());
  }
}

bool TpCustomForm::NecessaryLocksObtained(std::string& message) {
  if (!TakesMajorOperationLocks()) return true;
  TKELMsystem* system = KELMsystem();
  TableSystem& tables = system->Tables();
  const CompanyContext* company = system->CurrentCompany();
  std::vector<std::string> taken;
  for (const MajorOperationLock& lock : kMajorOperationLocks) {
    if (HoldsOperationScope(lock.scope)) continue;
    for (const QString& item : SplitItems(lock.instanceInfo)) {
      std::string id;
      if (!pGetLock(tables, lock.scope, lock.forCompany ? company : nullptr, FromQString(item), false,
                    kLockDescFormCannotBeOpened, id, true)) {
        for (const std::string& held : taken) pReleaseLock(tables, held);
        message = Format(lock.refusal, {std::string(lock.instanceInfo)});
        return false;
      }
      taken.push_back(id);
    }
  }
  lockIds_.insert(lockIds_.end(), taken.begin(), taken.end());
  if (!system->InstallationOption(kNoInventoryTakingLockOption) && EditsStockDocumentLines()) {
    std::string id;
    const bool obtained = pGetLock(tables, kLockScopeInventoryTaking, company, kLockWordPhysicalInventory, false,
                                   kLockDescFormCannotBeOpened, id, true);
    if (obtained) lockIds_.push_back(id);
    return obtained;
  }
  return true;
}

void TpCustomForm::ReleaseLocks() {
  TKELMsystem* system = KELMsystem();
  if (!system || !system->HasTables()) return;
  for (const std::string& id : lockIds_) {
    try {
      pReleaseLock(system->Tables(), id);
    } catch (const std::exception&) {
      // A lock that cannot be released goes stale and is removed by the next instance.
    }
  }
  lockIds_.clear();
}

void TpCustomForm::PostRequestRefreshForm() {
  if (destroying_) return;
  const QEvent::Type type = FormEventType(PrivateMessage::PMRequestRefreshForm);
  QCoreApplication::removePostedEvents(this, type);
  QCoreApplication::postEvent(this, new FormMessageEvent(PrivateMessage::PMRequestRefreshForm));
}

void TpCustomForm::PostMessageSubRefDtlChange() {
  if (destroying_) return;
  QCoreApplication::removePostedEvents(this, FormEventType(PrivateMessage::PMSubRefDtlChange));
  QCoreApplication::postEvent(this, new FormMessageEvent(PrivateMessage::PMSubRefDtlChange));
}

bool TpCustomForm::AnyPendingRefresh(std::string_view stage) {
  (void)stage;
  if (destroying_) return true;
  QCoreApplication::processEvents();
  if (destroying_) return true;
  if (refreshState_ == rsNestedRefresh) {
    refreshState_ = rsIdle;
    PostRequestRefreshForm();
    return true;
  }
  return false;
}

void TpCustomForm::DoRefreshForm() {}
void TpCustomForm::DoOnSubRefDtlChange() {}

std::string TpCustomForm::SettingsKeyFor(const QWidget* component) const {
  TKELMsystem* system = KELMsystem();
  const bool byCompany = byCompanyForm_ && currentCompany_;
  unsigned flags = pkAddOperator;
  if (byCompany) flags |= pkAddCompany;
  return ProgramKeyPath(system->GetUserCode(), ActiveOperator().Code(),
                        byCompany ? currentCompany_->CodeUpper() : std::string(), ComponentRegistryID(component),
                        flags);
}

bool TpCustomForm::CreateWinRegistry(std::string& key, std::string_view sectionName, bool createIfMissing) const {
  TKELMsystem* system = KELMsystem();
  const bool byCompany = byCompanyForm_ && currentCompany_;
  unsigned flags = pkAddOperator;
  if (byCompany) flags |= pkAddCompany;
  const std::string section = sectionName.empty() ? std::string() : std::string(sectionName) + RegistryIDTag();
  key = ProgramKeyPath(system->GetUserCode(), ActiveOperator().Code(),
                       byCompany ? currentCompany_->CodeUpper() : std::string(), section, flags);
  SettingsFile& settings = Settings();
  if (settings.KeyExists(key)) return true;
  if (!createIfMissing) {
    key.clear();
    return false;
  }
  settings.CreateKey(key);
  return true;
}

void TpCustomForm::SendToControls(PrivateMessage message) {
  for (QWidget* child : findChildren<QWidget*>()) SendFormMessage(child, message);
}

void TpCustomForm::SaveContents() {
  if (positionStatus_ != flsFormPositionDefined) return;
  try {
    TKELMsystem* system = KELMsystem();
    if (!system->CrashExitRequest) BroadcastSaveContents(this);
    // Extra instances never overwrite the first instance's position.
    if (savePosition_ && FromQString(objectName()) == formOriginalName_ && !system->CrashExitRequest &&
        !positionKey_.empty())
      Settings().WriteText(positionKey_, kFormPositionValue, EncodeLayout(lastFrameBounds_));
  } catch (const std::exception&) {
    // A layout that cannot be saved is designed again next time.
  }
  positionStatus_ = flsFormPositionSaved;
}

std::string TpCustomForm::EncodeLayout(const QRect& bounds) {
  return Format("%d,%d,%d,%d", {bounds.left(), bounds.top(), bounds.width(), bounds.height()});
}

void TpCustomForm::ApplyLayoutString(const std::string& layout) {
  const QStringList parts = ToQString(layout).split(',');
  if (parts.size() != 4) return;
  int values[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    values[i] = parts[i].trimmed().toInt(&ok);
    if (!ok) return;
  }
  int left = values[0], top = values[1], width = values[2], height = values[3];
  QWidget* frame = Frame();
  QPoint origin(0, 0);
  QSize available;
  TpMainWindowHost* host = TpMainWindowHost::Instance();
  if (qobject_cast<QMdiSubWindow*>(frame) && frame->parentWidget()) {
    available = frame->parentWidget()->size();
  } else if (host) {
    available = host->MdiArea()->size();
    if (isModalForm_) origin = host->MdiArea()->mapToGlobal(QPoint(5, 0));
  } else {
    const QRect screenArea = (frame->screen() ? frame->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    origin = screenArea.topLeft();
    available = screenArea.size();
  }
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  available -= QSize(scrollBar, scrollBar);
  if (sizeable_) {
    width = std::min(width, available.width());
    height = std::min(height, available.height());
  } else {
    width = frame->width();
    height = frame->height();
  }
  if (top + height > origin.y() + available.height()) top = origin.y() + available.height() - height;
  if (left + width > origin.x() + available.width()) left = origin.x() + available.width() - width;
  top = std::max(top, origin.y());
  left = std::max(left, origin.x());
  frame->setGeometry(left, top, width, height);
  lastFrameBounds_ = frame->geometry();
}

void TpCustomForm::AdjustExtraFormPositionAndSetOffSets(std::string& layout) const {
  try {
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* form = dynamic_cast<TpCustomForm*>(widget);
      if (!form || form == this || FromQString(form->objectName()) != formOriginalName_) continue;
      const int offset = 20 * (instanceNumber_ - 1);
      layout = EncodeLayout(form->FrameBounds().translated(offset, offset));
      return;
    }
  } catch (const std::exception&) {
    // The stored position stands.
  }
}

void TpCustomForm::TryRestoreFormPosition() {
  const std::string fallback = EncodeLayout(FrameBounds());
  try {
    const std::optional<std::string> stored = Settings().ReadText(positionKey_, kFormPositionValue);
    if (stored && !stored->empty()) {
      std::string layout = *stored;
      if (FromQString(objectName()) != formOriginalName_ && instanceNumber_ > 0)
        AdjustExtraFormPositionAndSetOffSets(layout);
      ApplyLayoutString(layout);
    } else {
      SendFormMessage(this, PrivateMessage::PMDefaultPositionLayout);
    }
  } catch (const std::exception&) {
    ApplyLayoutString(fallback);
  }
}

void TpCustomForm::RestorePositionAndLayout() {
  if (positionKey_.empty()) positionKey_ = PositionKey();
  if (savePosition_) TryRestoreFormPosition();
  try {
    SendToControls(PrivateMessage::PMRestorePosition);
    SendToControls(PrivateMessage::PMInitializeContents);
    if (RestoreLayoutContents()) BroadcastRestoreContents(this);
  } catch (const std::exception&) {
    // The designed layout stays.
  }
}

TpTaskBar* TpCustomForm::GetMainFormTaskBar() {
  FormMessageEvent message(PrivateMessage::PM_MainFormTaskBar);
  if (TpMainWindowHost* host = TpMainWindowHost::Instance()) QCoreApplication::sendEvent(host, &message);
  if (message.Result != 1 || message.WParam == 0)
    throw ExceptionRuntime("Main form Task Bar has not yet been created");
  return reinterpret_cast<TpTaskBar*>(message.WParam);
}

bool TpCustomForm::event(QEvent* event) {
  switch (static_cast<int>(event->type())) {
    case static_cast<int>(PrivateMessage::PMSaveContents):
      SaveContents();
      return true;
    case static_cast<int>(PrivateMessage::PMDefaultPositionLayout):
      DefaultPositionLayout();
      return true;
    case static_cast<int>(PrivateMessage::PMRequestRefreshForm):
      if (destroying_) return true;
      if (refreshState_ != rsIdle) {
        refreshState_ = rsNestedRefresh;
        return true;
      }
      refreshState_ = rsRefresh;
      try {
        DoRefreshForm();
      } catch (const std::exception& e) {
        ReportUnhandledException(e.what());
      }
      refreshState_ = rsIdle;
      return true;
    case static_cast<int>(PrivateMessage::PMSubRefDtlChange):
      if (!destroying_) DoOnSubRefDtlChange();
      return true;
    case static_cast<int>(PrivateMessage::PMFormStoreMessage): {
      FormMessageEvent* message = FormMessage(event);
      if (!message) break;
      messageBody_ = FromQString(message->Body);
      messageTitle_ = FromQString(message->Title);
      QCoreApplication::postEvent(this, new FormMessageEvent(PrivateMessage::PMFormDisplayMessage));
      return true;
    }
    case static_cast<int>(PrivateMessage::PMFormDisplayMessage):
      if (!messageBody_.empty()) {
        const std::string body = std::exchange(messageBody_, {});
        const std::string title = std::exchange(messageTitle_, {});
        Frame()->activateWindow();
        setFocus();
        FormWarning(XFormat(body), title);
      }
      return true;
    case QEvent::Move:
    case QEvent::Resize:
      if (!frame_ || frame_ == this) {
        if (!isMinimized() && !isMaximized()) lastFrameBounds_ = geometry();
      }
      break;
    case QEvent::WindowTitleChange:
      if (frame_ && frame_ != this && !qobject_cast<QMdiSubWindow*>(frame_)) frame_->setWindowTitle(windowTitle());
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

bool TpCustomForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == frame_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    if (!frame_->isMinimized() && !frame_->isMaximized()) lastFrameBounds_ = frame_->geometry();
  }
  return QWidget::eventFilter(watched, event);
}

void TpCustomForm::showEvent(QShowEvent* event) {
  // A child brought back from its minimised state is not shown anew.
  if (!event->spontaneous() && !(formShowIsDone_ && qobject_cast<QMdiSubWindow*>(frame_))) {
    RestorePositionAndLayout();
    DoControlsInitialValue();
    positionStatus_ = flsFormPositionDefined;
  }
  QWidget::showEvent(event);
  formShowIsDone_ = true;
}

void TpCustomForm::closeEvent(QCloseEvent* event) {
  // A running process finishes (or is abandoned) before its window closes.
  if (processState_ != psProcessIdle) {
    event->ignore();
    return;
  }
  if (!CloseFreesForm()) {
    event->ignore();
    Frame()->showMinimized();
    return;
  }
  if (SaveLayoutContents() && KELMsystemActive()) SaveContents();
  event->accept();
}

void TpCustomForm::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (tileImage_.width() <= 0 || tileImage_.height() <= 0) return;
  QPainter painter(this);
  const int columns = width() / tileImage_.width() + 2;
  const int rows = height() / tileImage_.height() + 2;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      painter.drawImage(column * tileImage_.width(), row * tileImage_.height(), tileImage_);
}

intptr_t SendFormMessage(QObject* target, PrivateMessage message, intptr_t wParam) {
  if (!target) return 0;
  FormMessageEvent event(message, wParam);
  QCoreApplication::sendEvent(target, &event);
  return event.Result;
}

}  // namespace kelm
