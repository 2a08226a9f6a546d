#pragma once
// What the forms need of the main window: its MDI area (the child forms
// live in its sub-windows), its task bar of child windows and the picture
// behind them. The program's main window derives from it.
#include <QMainWindow>
#include <string>

class QMdiArea;
class QMdiSubWindow;

namespace kelm {

class TpCustomForm;
class TpMDIimage;
class TpTaskBar;

class TpMainWindowHost : public QMainWindow {
  Q_OBJECT

 public:
  explicit TpMainWindowHost(QWidget* parent = nullptr);
  ~TpMainWindowHost() override;

  // The open main window, or null.
  static TpMainWindowHost* Instance();

  QMdiArea* MdiArea() const { return mdiArea_; }
  TpTaskBar* TaskBar() const { return taskBar_; }
  TpMDIimage* MdiImage() const { return mdiImage_; }

  // Places a form in a new sub-window (not shown yet).
  QMdiSubWindow* AddChildForm(TpCustomForm* form);
  // Saves the layouts of every open form (at shutdown).
  void SaveAllLayouts();
  // The notice telling the operator he works outside his usual branch;
  // empty hides it.
  virtual void ShowBranchNotice(const std::string& text) { branchNotice_ = text; }
  const std::string& BranchNotice() const { return branchNotice_; }

 protected:
  bool event(QEvent* event) override;

 private:
  QMdiArea* mdiArea_;
  TpTaskBar* taskBar_;
  TpMDIimage* mdiImage_;
  std::string branchNotice_;
};

}  // namespace kelm
