#pragma once
// A child window inside the main window, listed on its task bar, opened by
// class through LaunchForm from the menus and from other forms.
#include <functional>
#include <optional>
#include <string>

#include "ui/custom_form.h"

namespace kelm {

// How an open instance of the class is treated by a launch.
enum TFormOpenCount { focOneOnly, focReuseExisting, focNewInstance };

class TpFormChild : public TpCustomForm {
  Q_OBJECT

 public:
  explicit TpFormChild(QWidget* parent = nullptr);
  ~TpFormChild() override;

  bool CloseOnCloseButton() const { return closeOnCloseButton_; }
  void SetCloseOnCloseButton(bool on) { closeOnCloseButton_ = on; }
  bool TaskBarUpdateDisable() const { return taskBarUpdateDisable_; }

  // Opens a form of class F: checks the operator's right (unless debug mode
  // is on), reuses, refuses or adds an instance, makes a new form take its
  // locks and shows it. Null when refused; a refused right aborts silently.
  template <class F>
  static F* LaunchForm(const std::string& usingCaption = {}, bool modal = false,
                       TFormOpenCount instanceCount = focReuseExisting, TAccessControlMenuItem menuItem = acmiNone) {
    const FormClass formClass{[] { return static_cast<TpFormChild*>(new F); },
                              [](const TpFormChild* form) { return dynamic_cast<const F*>(form) != nullptr; },
                              F::AccessControlMenuItem(menuItem)};
    return static_cast<F*>(Launch(formClass, usingCaption, modal, instanceCount));
  }

  // The open child forms, oldest first.
  static std::vector<TpFormChild*> OpenChildForms();

 protected:
  bool IsChildForm() const override { return true; }
  bool CloseFreesForm() const override { return closeOnCloseButton_; }
  bool event(QEvent* event) override;

 private:
  struct FormClass {
    std::function<TpFormChild*()> create;
    std::function<bool(const TpFormChild*)> isOfClass;
    std::optional<TFormAccessGuard> guard;
  };
  static TpFormChild* Launch(const FormClass& formClass, const std::string& usingCaption, bool modal,
                             TFormOpenCount instanceCount);
  static void Release(TpFormChild* form);
  void ShowModally();

  bool closeOnCloseButton_ = false;
  bool taskBarUpdateDisable_ = false;
  bool onTaskBar_ = false;
};

}  // namespace kelm
