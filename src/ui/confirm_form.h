#pragma once
// One confirmation dialog with four pages, of which each launch shows one: a
// question with an optional code to type and an optional apply-to-all box; a
// warning acknowledged by typing YES; a long warning acknowledged by one
// button (intensive operations, exit, missing expiry dates); and the choice of
// a new seal date after an accounting rebuild.
#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/shared_enumerations.h"
#include "foundation/date_value.h"
#include "foundation/format.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace kelm {


// A code typed by the operator: upper case, at most 16 characters, starting
// with a letter, a digit or a character above 126; a blank becomes "-".
class TCodeEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TCodeEdit(QWidget* parent = nullptr);
  static bool Refused(char32_t ch, bool empty);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// What the seal-date page needs of the current company.
struct SealDateContext {
  TpDate workingDate = 0;
  TpDate currentSealDate = 0;
  // The end-of-period closing dates of the company (any order).
  std::vector<TpDate> closingDates;
  bool hasScheduler = false;
  // The earliest due date of scheduled transactions falling due before the
  // date, or 0 when none.
  std::function<TpDate(TpDate)> earliestDueBefore;
};

class TpCompany;
// The seal-date facts of a company: its closing dates (read when it has
// accounting, fixed assets, invoicing or public budgeting), its seal date and
// whether it has the scheduler. Which scheduled transactions fall due is left
// to the caller that holds the scheduler's table.
SealDateContext SealDateContextOf(const TpCompany& company, TpDate workingDate);

// The answer to a question of the confirmation dialog.
struct TConfirmAnswer {
  int result = 0;            // one of TConfirmForm's mr… results
  bool applyToAll = false;   // the apply-to-all (or caption) box was ticked
  std::string providedCode;  // the code typed, when one was asked
};

class TConfirmForm : public QDialog {
  Q_OBJECT
 public:
  // The dialog's results (the platform's modal results, and 11 for "Quit and Backup").
  static constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrNo = 7, mrQuitAndBackup = 11;

  // Question; with a code asked, Yes reads "ok" and No is hidden.
  static TConfirmAnswer LaunchFormConfirmForHigherControl(std::string_view format,
                                                          std::initializer_list<FormatArg> args, bool showApplyToAll,
                                                          bool askForCode, bool unused, std::string_view objectName,
                                                          std::string_view description);
  // Question with captions; a box caption keeps Yes disabled until the box is ticked.
  static TConfirmAnswer LaunchFormConfirmForHigherControl(std::string_view format,
                                                          std::initializer_list<FormatArg> args, bool showBox,
                                                          std::string_view yesCaption, std::string_view noCaption,
                                                          std::string_view boxCaption);
  // Proceeds only when YES is typed.
  static int LaunchFormConfirmForHigherControl(std::string_view aLabelToConfirmFor);
  static TSealDate LaunchFormConfirmForHigherControl(TpDate& aDate, std::string_view aTitle, bool aShowKeepAsIs,
                                                     bool aRemoveSeal, const SealDateContext& context);
  static int LaunchFormConfirmIntensive(std::string_view aLabelToConfirmFor, std::string_view aTitle);
  // mrOk quit, mrNo stay, mrQuitAndBackup quit and back up.
  static int LaunchFormConfirmForExitingKELM(std::string_view aLabelToConfirmFor, std::string_view aTitle);
  static int LaunchFormConfirmMissingExpiryDates(std::string_view aLabelToConfirmFor, std::string_view aTitle);

  explicit TConfirmForm(QWidget* parent = nullptr);

  QPushButton* btnNo = nullptr;
  QPushButton* BtnYes = nullptr;
  QPushButton* btnQuitAndBackup = nullptr;
  QPushButton* BtnOkToProceed = nullptr;
  QStackedWidget* PageCtrlConfirm = nullptr;
  QWidget* TabPageItems = nullptr;
  QWidget* TabPageVatAct = nullptr;
  QWidget* TabPageConfirm = nullptr;
  QWidget* TabPageSealDate = nullptr;
  TCodeEdit* GetVatActConfirm = nullptr;
  QCheckBox* chkApplyToAll = nullptr;
  QLabel* lblProvideCode = nullptr;
  TCodeEdit* ProvideCode = nullptr;
  QLabel* lblWarningLbl = nullptr;
  QLabel* lblautocreated = nullptr;
  QLabel* ConfirmLabel = nullptr;
  QPlainTextEdit* ConfirmLabelVatAct = nullptr;
  QLabel* LblMessage = nullptr;
  QGroupBox* GrpRdSealDate = nullptr;
  QRadioButton* rdbLastCloseDate = nullptr;
  QRadioButton* rdbSpecificDate = nullptr;
  QRadioButton* rdbSpecificCloseDate = nullptr;
  QRadioButton* rdbRemoveSealDate = nullptr;
  QRadioButton* rdbKeepAsIs = nullptr;
  QDateEdit* GetDateSpecific = nullptr;
  QComboBox* GetDateClosing = nullptr;
  QLabel* lblClosing = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowOnly(QWidget* page);
  void AcknowledgeLayout(std::string_view label, std::string_view title);
  void PrepareSealDate(std::string_view title, bool showKeepAsIs, bool removeSeal);
  void YesClicked();
  void SealRadioChanged();
  bool SealDateValid(TpDate date, QWidget* editor);
  TpDate ChosenSealDate() const;
  TSealDate SelectedSeal() const;

  bool confirmVatAct_ = false;
  bool boxGatesYes_ = false;  // Yes stays disabled until the box is ticked
  bool sealMode_ = false;
  const SealDateContext* seal_ = nullptr;
  TpDate lastClosing_ = 0;
};

}  // namespace kelm
