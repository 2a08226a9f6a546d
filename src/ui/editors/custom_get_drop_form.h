#pragma once
// The drop-down form of an editor (calculator, calendar, clock, option list,
// quantity detail): a borderless modal window that opens below its editor,
// kept on the screen. A click outside it, Return or Space close it with OK;
// Escape puts back what it showed when it opened and closes it with Cancel.
// Families derive their drop-down from it and fill its hooks.
#include <QDialog>
#include <QPoint>
#include <QTimer>

namespace kelm {

class TCustomGet;

enum TDropFormKind { dfkFlat, dfk3D, dfk3DResize };

class TCustomGetDropForm : public QDialog {
  Q_OBJECT
 public:
  // The owner must be an editor: any other raises "DropForm created by non CustomGet control".
  explicit TCustomGetDropForm(QWidget* owner);
  ~TCustomGetDropForm() override;

  TCustomGet* OwnerControl() const { return ownerControl_; }
  TDropFormKind FormKind() const { return formKind_; }
  void SetFormKind(TDropFormKind kind);
  // Return, Space, Escape and a click outside close the form (default);
  // off: only the form's own controls close it.
  bool CloseFormRespondOnKeyPress = true;

  // Hides the form, notes its size, places it below its editor, then SavePreDrop.
  virtual void BeforeUsage();
  virtual void AfterUsage() {}
  // What the form shows when it opens, and putting it back at Escape.
  virtual void SavePreDrop() {}
  virtual void RestorePreDrop() {}
  // The editor moved or was resized while the form is open.
  virtual void ResizeDropForm() {}

  QPoint InitialWhere() const { return initialWhere_; }
  int InitialWidth() const { return initialWidth_; }
  int InitialHeight() const { return initialHeight_; }
  bool MouseOutside() const { return outsideForm_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void CheckMouseOutside();

  TCustomGet* ownerControl_;
  QTimer mouseTimer_;
  bool outsideForm_ = false;
  bool outsideFormInited_ = false;
  QPoint initialWhere_;
  int initialWidth_ = 0;
  int initialHeight_ = 0;
  TDropFormKind formKind_ = dfk3D;
};

}  // namespace kelm
