#pragma once
// Modal forms: created, shown in a dialog and destroyed by one launch.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "ui/custom_form.h"

namespace kelm {

// The platform's modal results the forms answer with.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// The dialog window that holds a form shown modally.
class TpFormDialog : public QDialog {
  Q_OBJECT

 public:
  // A new dialog holding the form (the form becomes its child).
  static TpFormDialog* Host(TpCustomForm* form, QWidget* parent);
  TpCustomForm* Form() const { return form_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TpFormDialog(TpCustomForm* form, QWidget* parent);
  TpCustomForm* form_;
};

class TpFormModal : public TpCustomForm {
  Q_OBJECT

 public:
  explicit TpFormModal(QWidget* parent = nullptr);

  // Closes the dialog with that result.
  void SetModalResult(int result);
  // The flags of the dialog window that holds the form.
  virtual Qt::WindowFlags FrameFlags() const { return Qt::Dialog; }

  // Checks the right (unless debug mode is on), creates the form, makes it
  // take its locks, shows it modally and frees it. mrCancel when the locks
  // are refused; a refused right aborts silently.
  template <class F>
  static int LaunchModal(const std::string& usingCaption = {}) {
    return RunModal([] { return static_cast<TpFormModal*>(new F); }, F::AccessControlMenuItem(acmiNone),
                    usingCaption, true);
  }

 protected:
  // Shows a created form modally (the wizard launch skips the right check).
  static int RunModal(const std::function<TpFormModal*()>& create, const std::optional<TFormAccessGuard>& guard,
                      const std::string& usingCaption, bool checkRight);
  // Builds, takes the locks and shows; frees the form in every case. With
  // `cancelOnShowError`, a failure while shown answers mrCancel.
  static int ShowAndFree(TpFormModal* form, const std::string& usingCaption, bool cancelOnShowError = false);
};

}  // namespace kelm
