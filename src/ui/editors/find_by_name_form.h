#pragma once
// TFindByNameForm: the modal "Find..." dialog over a master-data table. The
// operator types words; the dialog lists every record whose code or name
// holds all of them (the words marked in the names), reading in chunks while
// OK and Stop keep working, and on OK the calling table stands on the chosen
// record. The states and the rows live in TFindByNameModel, the bound query
// in TFindByNameQuery.
//
// `FindByName` and `AdvanceFindByName` are the entry points that tables and
// the code selector call.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/editors/find_by_name_model.h"
#include "ui/form_modal.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kelm {

class TGetString;
class TLineGrid;
struct TLineGridCellDraw;
class TpButton;
class TpCustomTable;
class TpGauge;
class TpTableClass;

// The records a caller reads its table through (false: the record is not
// offered); none when every record is.
using TFindRecordFilter = std::function<bool(TpCustomTable& table)>;

class TFindByNameForm : public TpFormModal {
  Q_OBJECT

 public:
  // Shows the dialog on the table with the last search text; on OK the
  // search text goes back to `keyStorage` and the table stands on the
  // chosen record (the answer). Any failure to position answers false.
  // With a record filter only the records it accepts are searched (each
  // record read, as by the deep search).
  static bool LaunchFindForm(TpCustomTable& table, std::string& keyStorage, std::string_view codeFieldName,
                             std::string_view nameFieldName, const TFindRecordFilter& filter = {});

  TFindByNameForm(TpCustomTable& table, std::string_view keyText, std::string_view codeFieldName,
                  std::string_view nameFieldName, TFindRecordFilter filter = {});
  ~TFindByNameForm() override;

  const TFindByNameModel& Model() const { return model_; }
  // The code and name of the row chosen (empty before a choice).
  const TFoundRow& Chosen() const { return chosen_; }
  // Rows read by one statement of the search: the window answers between chunks.
  static inline int chunkRows = 100;

  TGetString* FindKey;
  TLineGrid* FindListGrid;
  QLabel* FoundLabel;
  TpButton* UpperButton;
  TpButton* LowerButton;
  QPushButton* SortResult;
  TpGauge* ProgressGauge;
  QCheckBox* chkDeepSearch;

 protected:
  // May the row be listed (a variant restricts it).
  virtual bool IfSearchConditionTrue(const TFoundRow& row) {
    (void)row;
    return true;
  }
  // May a search start: when the search text holds a word.
  virtual bool CanPerformSearch() const;
  // A row the query read, before it is listed: an instance of the table
  // that now stands on its record (the record's rights and a variant's
  // condition are read there), or none. Here the rows are listed as read.
  virtual TpCustomTable* PositionOnQueryRow(const TFoundRow& row) {
    (void)row;
    return nullptr;
  }
  // The instance that stands on the record of the row being listed (none
  // when the query's rows are listed as read).
  TpCustomTable* RowRecord() const { return rowRecord_; }
  // The texts beyond code and name that a deep search also looks into, of
  // the record the dialog's instance stands on.
  virtual std::vector<std::string> DeepSearchTexts() { return {}; }
  // Back to a new search text (the list emptied, OK as CanPerformSearch says).
  void ReturnToNewKey();
  TpCustomTable& SeekTable() { return *seekTable_; }
  const std::string& CodeField() const { return codeField_; }
  // How the launch puts the caller's table on the chosen row; true when it stands there.
  using TPositionChosen = std::function<bool(TpCustomTable& table, const TFoundRow& chosen)>;
  static bool Launch(TFindByNameForm* form, TpCustomTable& table, std::string& keyStorage,
                     const TPositionChosen& position);
  // The table on the code, else on the name and code (its index's keys).
  static bool PositionOnCodeOrName(TpCustomTable& table, const TFoundRow& chosen);
  void DoRefreshForm() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetSearchState(TSearchState state);
  void Act(TFindAction action);
  void RunSearch();
  void RunQuerySearch();
  void RunDeepSearch();
  // Lists a row; false when the search is to end.
  bool ListRow(TFoundRow row);
  // A record the operator may not see shows "<Restricted>" for its name and
  // extra texts, and is listed only when its code holds the words: false
  // when it stays out.
  bool HideRestrictedIdentity(TFoundRow& row, TpCustomTable& record);
  // The name cell: the name and the extra texts that matched.
  static std::string NameCell(const TFoundRow& row);
  void FillGrid();
  void SelectCurrentRow();
  void CloseWithChoice();
  void ShowFound();
  // The pieces of a list cell to write with its searched words marked; none
  // when the cell is drawn as it stands.
  std::vector<THighlightPiece> HighlightedPieces(const TLineGridCellDraw& cell) const;
  void HighlightWords(const TLineGridCellDraw& cell) const;

  TpCustomTable& table_;
  std::unique_ptr<TpCustomTable> seekTable_;
  std::string codeField_, nameField_;
  TFindRecordFilter filter_;
  TpCustomTable* rowRecord_ = nullptr;
  TFindByNameModel model_;
  TFoundRow chosen_;
  bool searchedOnce_ = false;
  TFoundRow* chosenOut_ = nullptr;
  std::string* textOut_ = nullptr;
};

// The general find-by-name dialog on the table, with the table's own last
// search text; true when the table now stands on the chosen record.
// A table class whose records have a find dialog of their own (accounts of
// third parties filter administrative accounts) installs its launch here;
// the general dialog serves the others.
using TFindByNameLauncher = bool (*)(TpCustomTable& table, std::string& keyStorage, std::string_view codeFieldName,
                                     std::string_view nameFieldName);
void InstallFindByNameLauncher(const TpTableClass& tableClass, TFindByNameLauncher launcher);
bool FindByName(TpCustomTable& table, std::string_view codeFieldName, std::string_view nameFieldName);
// The default fields: the table's main code field and its main description.
bool FindByName(TpCustomTable& table);

// The finder with more criteria that some tables have (stock items and
// codes, employees), as their subsystems installed it in `CodeFinders`.
bool AdvanceFindByName(TpCustomTable& table, bool ownerFormIsModal);

}  // namespace kelm
