#pragma once
// The common shape of the windows that keep a master table of the company:
// pages, the first listing the records, and the buttons new, delete, Apply
// and Cancel; further pages show what relates to the current record. The
// editors of the current record stand under the list of a page "General",
// or in a row above the pages (the code first). A tree table's new record
// takes its father from its code ("A.1" goes under "A"). Each window names
// its table, its columns and its editors, hears of every change of the
// record and brings its own controls in line; while a related record is
// being edited, new and delete wait. Accounts that may be chart or
// auxiliary accounts show their kind on a button beside them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/custom_table_types.h"
#include "ui/form_child.h"

class QBoxLayout;
class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace kelm {

class TDBGetCodeSelect;
class TDBGetString;
class TDBLineGrid;
class TpCustomTable;
class TpDataSource;
class TpDBCheckBox;
class TpTableClass;
class TTblAuxilAct;
class TTblChartAct;

class TMasterSelector : public TpFormChild {
  Q_OBJECT
 public:
  ~TMasterSelector() override;

  TpCustomTable& Table() { return *table_; }

  // The window's buttons.
  virtual void NewRecord();
  // Posts the record being typed; false (with the reason shown) when refused.
  virtual bool ApplyChanges();
  virtual void CancelChanges();
  virtual void DeleteRecord();

 protected:
  struct TColumn {
    const char* field;
    const char* title;
    int width;
  };
  TMasterSelector(QWidget* parent, const char* objectName, std::string_view caption,
                  std::unique_ptr<TpCustomTable> table);
  // On a table of this class of the current company.
  TMasterSelector(QWidget* parent, const char* objectName, std::string_view caption, const TpTableClass& tableClass);
  // The page "General" with the list (named `gridName`) of these columns.
  void BuildGeneralPage(const char* gridName, const std::vector<TColumn>& columns);
  // An editor of a field under the list, with its caption.
  TDBGetString* AddEditor(const char* name, const char* field, std::string_view caption);
  // An editor of a field in the row above the pages, with its caption.
  TDBGetString* AddHeaderEditor(const char* name, const char* field, std::string_view caption, int stretch);
  // An editor of a field placed by the window; it tells the window when left.
  // The first editor made is the code's: it is typed only in a new record.
  TDBGetString* MakeEditor(QWidget* parent, const char* name, const char* field);
  // A check box of a field placed by the window; it tells the window when clicked.
  TpDBCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* field, std::string_view caption);
  // A check box under the list that writes a boolean field.
  QCheckBox* AddCheckBox(const char* name, int fieldNo, std::string_view caption);
  // A button of the window's own, after delete (`afterNew`: before delete).
  QPushButton* AddButton(const char* name, std::string_view caption, std::function<void()> act,
                         bool afterNew = false);
  // A control in the row of buttons, after the stretch (before Apply).
  void AddToButtonRow(QWidget* control);
  // A page after "General"; the window fills its layout.
  QWidget* AddPage(const char* name, std::string_view caption, QBoxLayout*& layout);
  // A page the window built.
  void AddPage(QWidget* page, std::string_view caption);
  void ShowPage(QWidget* page, bool shown);
  // A page listing what relates to the record, under these column titles;
  // left out when not shown.
  QTableWidget* AddListPage(const char* name, std::string_view caption, const std::vector<const char*>& titles,
                            bool shown);
  static void FillList(QTableWidget& list, const std::vector<std::vector<std::string>>& rows);
  // The controls are built: Apply and Cancel close the row of buttons and
  // the window shows its first record.
  void Start();

  // The record changed: -1 another record is shown, -2 (or below) an editor
  // was left, else the field written. Heard once the bound controls know the
  // record's state, before the buttons follow.
  virtual void RecordChanged(int fieldNo) { (void)fieldNo; }
  // Another record is shown, or the state of the record changed.
  virtual void RecordShown() {}
  // After every change of the record or of its state, once the buttons followed.
  virtual void UpdateControls() {}
  // A related record is being edited: new and delete wait.
  virtual bool EditingRelated() const { return false; }
  // Whether "new" opens a record now (a tree window asks where).
  virtual void BeginNewRecord();
  // The record typed in the window was stored (before it is shown again).
  virtual void RecordApplied() {}
  // Posts the record as it stands; the window shows it again once posted.
  bool PostRecord();
  // A tree's new record beside the current one, or (`sub`) under it with
  // its code begun (`protectFixedPart`: the part its father gives cannot be
  // typed over); false when there is no current record or it takes no sub-item.
  bool NewTreeRecord(bool sub, bool protectFixedPart = false);

  // The chart or the auxiliary accounts, for the lookups of an account field.
  TpDataSource* AccountLookup(bool auxiliary);
  // The kind button says the account's kind, and the account looks up its kind.
  void ShowAccountKind(QToolButton* kind, TDBGetCodeSelect* account, bool auxiliary);

  // The pages, made on first use (after the editors above them).
  QTabWidget* Pages();
  QBoxLayout* GeneralLayout() { return general_; }
  TpDataSource* Source() { return source_; }
  TDBGetString* CodeEditor() { return code_; }
  QPushButton* NewButton() { return ButtonRow(), newButton_; }
  QPushButton* DeleteButton() { return ButtonRow(), deleteButton_; }
  bool Built() const { return built_; }
  // The record and its state are shown again everywhere.
  void TellRecord();
  // The record changed as `fieldNo` says (see RecordChanged): everything follows.
  void FieldChanged(int fieldNo);
  // The buttons follow the state of the record and of the related records,
  // then the window's own controls.
  void FollowState();
  // The window goes: its controls go first, and hear nothing more.
  void ReleaseControls();

 private:
  QPushButton* MakeButton(const char* name, std::string_view caption, std::function<void()> act);
  // The row of buttons, made on first use (after the pages) with new and
  // delete; Apply and Cancel close it when the window starts.
  QBoxLayout* ButtonRow();
  void UpdateCheckBoxes();

  std::unique_ptr<TpCustomTable> table_;
  TpDataSource* source_ = nullptr;
  bool built_ = false;
  TableState shownState_ = TableState::Browse;
  QBoxLayout* layout_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QBoxLayout* general_ = nullptr;
  QBoxLayout* editors_ = nullptr;
  QHBoxLayout* header_ = nullptr;
  QBoxLayout* buttons_ = nullptr;
  TDBGetString* code_ = nullptr;
  std::vector<std::pair<QCheckBox*, int>> checkBoxes_;
  QPushButton* newButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  std::unique_ptr<TTblChartAct> chart_;
  std::unique_ptr<TTblAuxilAct> auxiliaries_;
  TpDataSource* chartSource_ = nullptr;
  TpDataSource* auxilSource_ = nullptr;
};

}  // namespace kelm
