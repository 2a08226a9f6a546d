#pragma once
// The dialog in which an operator shows or hides the columns of a
// data-aware grid that allow it: one line a column with a check box; OK
// keeps the choices per operator and applies them to the grid.
#include <QDialog>
#include <string>
#include <vector>

class QTableWidget;

namespace kelm {

class TDBLineGrid;

class TFormDefineGridColumnVisible : public QDialog {
  Q_OBJECT
 public:
  // Runs the dialog for the grid; gives the dialog's result, which is the
  // cancel result after OK too (the grid has then applied the choices).
  static int LaunchGridSetColumnsVisibility(TDBLineGrid& callerGrid);

  TFormDefineGridColumnVisible(TDBLineGrid& callerGrid, QWidget* parent);
  QTableWidget* List() const { return list_; }

 private:
  struct ColIdVisibility {
    std::string ColID;
    bool UserVisible = true;
  };
  void OkButtonClick();

  TDBLineGrid& grid_;
  QTableWidget* list_;
  std::vector<ColIdVisibility> entries_;
};

}  // namespace kelm
