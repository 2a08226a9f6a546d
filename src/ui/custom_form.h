#pragma once
// The base of every window of the program. It refuses to exist before the
// system object, numbers the extra instances of a child form, mirrors in a
// right-to-left interface, translates its captions, takes the shared locks
// that keep it from opening while a major operation runs, keeps its position
// and the layouts of its controls per operator, and coalesces refresh
// requests.
//
// A form is content: the window that holds it (its frame) is an MDI
// sub-window for a child form, a dialog for a modal form, or the form itself.
// Qt has no loading step after construction, so the launchers call
// AfterConstruction() once the derived constructor has built the controls.
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/company_settings.h"
#include "foundation/date_value.h"
#include "ui/form_access.h"
#include "ui/form_events.h"

namespace kelm {

class TpCompany;
class TpTaskBar;

enum TProcessState { psProcessIdle, psProcessRunning, psAbortRequested };
enum TRefreshState { rsIdle, rsRefresh, rsNestedRefresh };
enum TFormPositionStatus { flsFormPositionUndefined, flsFormPositionDefined, flsFormPositionSaved };

// The value name of a form's position under its key.
inline constexpr const char* kFormPositionValue = "Position";

class TpCustomForm : public QWidget {
  Q_OBJECT

 public:
  // Raises "Create: KELMsystem not created yet" (program fault) before the
  // system object exists; no form is made.
  explicit TpCustomForm(QWidget* parent = nullptr);
  ~TpCustomForm() override;

  // Naming of an extra instance, translation, mirroring. Runs once.
  void AfterConstruction();

  // The menu item whose access right guards opening the form; none here.
  static std::optional<TFormAccessGuard> AccessControlMenuItem(TAccessControlMenuItem item) {
    (void)item;
    return std::nullopt;
  }
  // The form's own part of its component registry identifier, fixed once
  // it is named (so that it still holds while the form is destroyed).
  const std::string& RegistryName() const { return registryName_; }

  bool Localized() const { return localized_; }
  void SetLocalized(bool on) { localized_ = on; }
  bool SavePosition() const { return savePosition_; }
  void SetSavePosition(bool on) { savePosition_ = on; }
  // A sizeable form keeps a stored size; any other keeps its designed size.
  bool Sizeable() const { return sizeable_; }
  void SetSizeable(bool on) { sizeable_ = on; }
  bool ByCompanyForm() const { return byCompanyForm_; }
  void SetByCompanyForm(bool byCompany);
  // A company table was placed on the form: it works on one company, unless
  // that was decided explicitly.
  void CompanyTableAdded();
  TpCompany* CurrentCompany() const { return currentCompany_; }
  void SetCompany(TpCompany* company) { currentCompany_ = company; }
  TProcessState ProcessState() const { return processState_; }
  virtual void SetProcessState(TProcessState state);
  TRefreshState RefreshState() const { return refreshState_; }
  TFormPositionStatus PositionStatus() const { return positionStatus_; }
  bool FormShowIsDone() const { return formShowIsDone_; }
  bool EnableTranslate() const { return enableTranslate_; }
  int InstanceNumber() const { return instanceNumber_; }
  const std::string& FormOriginalName() const { return formOriginalName_; }
  bool IsModalForm() const { return isModalForm_; }
  void SetIsModalForm(bool on) { isModalForm_ = on; }
  // The system date, taken once for the life of the form.
  TpDate WorkingDate();
  // The opening and seal dates of the form's company (the current company
  // unless the form works on its own), fetched once; not obtained without a company.
  TpOpenSealDate CompanyOpeningDate();
  TpOpenSealDate CompanySealDate();
  const QImage& TileImage() const { return tileImage_; }
  void SetTileImage(const QImage& image);
  const std::vector<std::string>& LockIds() const { return lockIds_; }

  // The window holding the form.
  QWidget* Frame() const { return frame_ ? frame_.data() : const_cast<TpCustomForm*>(this); }
  void SetFrame(QWidget* frame);

  void TranslateCaptions();
  // Mirrors the controls placed without a layout (laid-out ones follow the
  // application's layout direction by themselves).
  void FlipForm();

  // Takes the shared locks of the major operations; a refusal leaves none
  // held and the refusal text in `message`.
  virtual bool NecessaryLocksObtained(std::string& message);

  void PostRequestRefreshForm();
  void PostMessageSubRefDtlChange();
  // Polled by a long refresh: true when it should stop (a newer request came).
  bool AnyPendingRefresh(std::string_view stage);

  // The settings key of the form's own values (its position) and of any
  // component on it: per operator, per company for a form that works on one.
  std::string SettingsKeyFor(const QWidget* component) const;
  std::string PositionKey() const { return SettingsKeyFor(this); }
  // The key of a section of the form's own values in the settings file (per
  // operator, per company for a form that works on one); false when it does
  // not exist and is not to be created.
  bool CreateWinRegistry(std::string& key, std::string_view sectionName, bool createIfMissing) const;
  // Saves the layouts of the controls and, for a first instance, the position.
  void SaveContents();

  // The main window's task bar; raises "Main form Task Bar has not yet been created".
  static TpTaskBar* GetMainFormTaskBar();

  // Position strings "left,top,width,height".
  static std::string EncodeLayout(const QRect& bounds);
  void ApplyLayoutString(const std::string& layout);

 protected:
  virtual bool IsChildForm() const { return false; }
  // Closing the window frees the form (a child form may be minimised instead).
  virtual bool CloseFreesForm() const { return true; }
  virtual void DoControlsInitialValue() {}
  virtual void DoRefreshForm();
  virtual void DoOnSubRefDtlChange();
  // Appended to the section name of the form's own values.
  virtual std::string RegistryIDTag() const { return {}; }
  virtual bool SaveLayoutContents() { return true; }
  virtual bool RestoreLayoutContents() { return true; }
  // Nothing stored for the position.
  virtual void DefaultPositionLayout() {}
  // The login form opens while operations run.
  virtual bool TakesMajorOperationLocks() const { return true; }
  // The operation's own form holds its scope exclusively itself.
  virtual bool HoldsOperationScope(std::string_view scope) const { (void)scope; return false; }
  // A form editing stock document lines also takes the inventory-taking lock.
  virtual bool EditsStockDocumentLines() const { return false; }

  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  void ReleaseLocks();
  void RestorePositionAndLayout();
  void TryRestoreFormPosition();
  // Bounds the position applies to: the frame's, relative to its parent.
  QRect FrameBounds() const;
  // Sends a private message to every control of the form.
  void SendToControls(PrivateMessage message);

 private:
  void AdjustExtraFormPositionAndSetOffSets(std::string& layout) const;

  bool localized_ = true;
  bool savePosition_ = true;
  bool sizeable_ = true;
  bool byCompanyForm_ = false;
  bool byCompanyExplicit_ = false;
  TpCompany* currentCompany_ = nullptr;
  TProcessState processState_ = psProcessIdle;
  TRefreshState refreshState_ = rsIdle;
  TFormPositionStatus positionStatus_ = flsFormPositionUndefined;
  bool formShowIsDone_ = false;
  bool enableTranslate_ = true;
  bool constructed_ = false;
  bool destroying_ = false;
  int instanceNumber_ = 0;
  std::string formOriginalName_;
  std::string registryName_;
  std::string positionKey_;
  bool isModalForm_ = false;
  TpDate workingDate_ = 0;
  TpOpenSealDate companyOpeningDate_, companySealDate_;
  QImage tileImage_;
  QPointer<QWidget> frame_;
  QRect lastFrameBounds_;
  std::vector<std::string> lockIds_;
  std::string messageTitle_, messageBody_;
};

// Set by the child-form launcher around the creation of a new instance: the
// name of the open instances and the highest instance number among them.
void SetFormLaunchInstance(std::string name, int highestInstance);
void ClearFormLaunchInstance();

// Applies the interface language's direction to the whole application: in
// Arabic every window is mirrored.
void ApplyInterfaceLayoutDirection();

}  // namespace kelm
