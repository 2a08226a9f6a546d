#pragma once
// A modal wizard: pages stepped with Previous, Next, Finish and Cancel.
// Disabled pages are skipped in both directions; Finish shows on the last
// enabled page. The window has no caption: it is dragged by its top band.
#include <QPoint>

#include "ui/form_modal.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace kelm {

class TWizardForm : public TpFormModal {
  Q_OBJECT

 public:
  explicit TWizardForm(QWidget* parent = nullptr);

  // Adds a page (its tab is never shown); the first page is active.
  int AddPage(QWidget* page);

  // Creates the wizard, makes it take its locks, shows it and frees it.
  // mrCancel when refused or when the show fails. No right is checked.
  template <class F>
  static int LaunchWizardModal(QWidget* senderOwner = nullptr) {
    (void)senderOwner;  // the dialog is owned by the launch
    return ShowAndFree(new F, {}, true);
  }

  Qt::WindowFlags FrameFlags() const override { return Qt::Dialog | Qt::FramelessWindowHint; }

  // Runs after every step: which buttons show for the active page.
  void WizNoteBookPageChanged();

  QStackedWidget* WizNoteBook;
  QWidget* WizFooterPanel;
  QPushButton* PrevBtn;
  QPushButton* NextBtn;
  QPushButton* FinishBtn;
  QPushButton* CancelBtn;
  QWidget* WizHeadPanel;
  QLabel* TopBand;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PrevBtnClick();
  void NextBtnClick();
  bool PageEnabled(int index) const;

  QPoint dragWindowStart_;
  QPoint dragMouseStart_;
};

}  // namespace kelm
