#pragma once
// The common shape of the windows that keep a master table of the company:
// a page "General" with the list of records, the editors of the current one
// and the buttons new, delete, Apply and Cancel; further pages show what
// relates to the current record. A tree table's new record takes its father
// from its code ("A.1" goes under "A"). Each window names its table, its
// columns and its editors, and hears of every record shown.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/custom_table_types.h"
#include "ui/form_child.h"

class QBoxLayout;
class QCheckBox;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace kelm {

class TDBGetString;
class TDBLineGrid;
class TpCustomTable;
class TpDataSource;

class TMasterSelector : public TpFormChild {
  Q_OBJECT
 public:
  ~TMasterSelector() override;

  TpCustomTable& Table() { return *table_; }

  // The window's buttons.
  void NewRecord();
  // Posts the record being typed; false (with the reason shown) when refused.
  bool ApplyChanges();
  void CancelChanges();
  void DeleteRecord();

 protected:
  struct TColumn {
    const char* field;
    const char* title;
    int width;
  };
  TMasterSelector(QWidget* parent, const char* objectName, std::string_view caption,
                  std::unique_ptr<TpCustomTable> table);
  // The page "General" with the list (named `gridName`) of these columns.
  void BuildGeneralPage(const char* gridName, const std::vector<TColumn>& columns);
  // An editor of a field under the list, with its caption.
  TDBGetString* AddEditor(const char* name, const char* field, std::string_view caption);
  // A check box under the list that writes a boolean field.
  QCheckBox* AddCheckBox(const char* name, int fieldNo, std::string_view caption);
  QPushButton* AddButton(const char* name, std::string_view caption, std::function<void()> act);
  // A page after "General"; the window fills its layout.
  QWidget* AddPage(const char* name, std::string_view caption, QBoxLayout*& layout);
  void ShowPage(QWidget* page, bool shown);
  // A page listing what relates to the record, under these column titles;
  // left out when not shown.
  QTableWidget* AddListPage(const char* name, std::string_view caption, const std::vector<const char*>& titles,
                            bool shown);
  static void FillList(QTableWidget& list, const std::vector<std::vector<std::string>>& rows);
  // The controls are built: the window shows its first record.
  void Start();

  // Another record is shown, or the state of the record changed.
  virtual void RecordShown() {}
  // Whether "new" opens a record now (a tree window asks where).
  virtual void BeginNewRecord();
  // The buttons followed the record and its state: a window disables what
  // its record refuses, and sets its own buttons.
  virtual void ButtonsUpdated() {}
  // The record typed in the window was stored (before it is shown again).
  virtual void RecordApplied() {}
  QPushButton* DeleteButton() { return deleteButton_; }

  QTabWidget* Pages() { return pages_; }
  QBoxLayout* GeneralLayout() { return general_; }
  TpDataSource* Source() { return source_; }
  bool Built() const { return built_; }
  // The record and its state are shown again everywhere.
  void TellRecord();

 private:
  QPushButton* MakeButton(const char* name, std::string_view caption, std::function<void()> act);
  void FieldChanged(int fieldNo);
  void UpdateButtons();
  void UpdateCheckBoxes();

  std::unique_ptr<TpCustomTable> table_;
  TpDataSource* source_ = nullptr;
  bool built_ = false;
  TableState shownState_ = TableState::Browse;
  QTabWidget* pages_ = nullptr;
  QBoxLayout* general_ = nullptr;
  QBoxLayout* editors_ = nullptr;
  QBoxLayout* buttons_ = nullptr;
  TDBGetString* code_ = nullptr;
  std::vector<std::pair<QCheckBox*, int>> checkBoxes_;
  QPushButton* newButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelm
