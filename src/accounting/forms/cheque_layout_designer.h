#pragma once
// The designer of a bank account's cheque layout: the layout's detail band
// drawn at scale, where the operator moves and resizes the existing
// elements (mouse or arrow keys) and edits the text, size and weight of
// the selected one. It offers no element to add and deletes none: the
// cheque printing fills the layout's elements by their names. "Save" writes
// the layout into the account, "Exit and save" writes and closes, "Exit
// without saving" closes; closing otherwise, after a change not saved,
// asks "save changes".
#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace kelm {

class TChequeLayout;
class TTblBankAct;

namespace reports {
class TBandDesignCanvas;
}

class TChequeLayoutDesigner : public QDialog {
  Q_OBJECT
 public:
  // Designs layout field `layoutField` of the account on which `account` stands.
  TChequeLayoutDesigner(TTblBankAct& account, int layoutField, QWidget* parent = nullptr);
  ~TChequeLayoutDesigner() override;

  TChequeLayout& Layout() { return *layout_; }
  reports::TBandDesignCanvas& Canvas() { return *canvas_; }
  // False (with the reason shown) when the account refused the layout.
  bool Save();
  void ExitAndSave();
  void ExitWithoutSaving();

 public slots:
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowSelection();
  void WriteSelection();

  TTblBankAct& account_;
  int layoutField_;
  std::unique_ptr<TChequeLayout> layout_;
  reports::TBandDesignCanvas* canvas_ = nullptr;
  bool saved_ = true;  // nothing changed since the last save
  bool showing_ = false;
  QLineEdit* text_ = nullptr;
  QSpinBox* fontSize_ = nullptr;
  QCheckBox* bold_ = nullptr;
};

}  // namespace kelm
