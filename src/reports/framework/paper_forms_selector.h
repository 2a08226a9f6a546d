#pragma once
// The window of the paper layouts: the list of layouts and, for the current
// one, its header and footer choices, margins, copies, watermark and the
// denominations of document headers. Layouts are created (new or as a copy
// of the current one), changed in place and posted by Apply; the last
// layout cannot be deleted. The designers of the header and footer bands
// open from here while the layout prints a designed header or footer; they
// write into the layout being changed, which Apply then posts.
#include <memory>
#include <string>

#include "data/custom_table_types.h"
#include "ui/form_child.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kelm {

class TDBGetSpin;
class TDBGetString;
class TDBLineGrid;
class TPaperFormSample;
class TpDBCheckBox;
class TpDBMemo;
class TpDataSource;
class TpPageControl;
class TpTabPage;
class TTblPaperForms;

class TSelectorPaperForms : public TpFormChild {
  Q_OBJECT
 public:
  explicit TSelectorPaperForms(QWidget* parent = nullptr);
  ~TSelectorPaperForms() override;

  TTblPaperForms& Table() { return *table_; }
  TpDataSource& Source() { return *source_; }

  // The selector's buttons.
  void NewLayout();
  // A new layout as a copy of the current one, under the code the code
  // editor holds once the copy starts (blank until the operator types one).
  void DuplicateLayout();
  // Posts the layout being changed; false (with the reason shown) when refused.
  bool ApplyChanges();
  void CancelChanges();
  void DeleteLayout();
  // Opens the designer of the current layout's header or footer, modally.
  void DesignHeader();
  void DesignFooter();
  // Whether the last designer was left through its own exits (saved and
  // left, or left without saving) or closed after its question.
  bool HeaderDesignSettled() const { return FHeaderDesignSettled; }
  bool FooterDesignSettled() const { return FFooterDesignSettled; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildPropertiesPage();
  QWidget* BuildAdvancedPage();
  // The layout became current: the choices that follow from its fields.
  void RecordMoved();
  // A field of the current layout changed: pictures, buttons, the sample.
  void DataChanged();
  void CopiesChanged();
  void RefreshSample();
  void WriteHeaderChoice();
  void WriteFooterChoice();
  void UpdateButtons();
  void TellRecord();
  void OpenDesigner(bool header);

  std::unique_ptr<TTblPaperForms> table_;
  TpDataSource* source_ = nullptr;
  bool moving_ = false;
  // Controls report their first value while the window is still being built.
  bool built_ = false;
  TableState shownState_ = TableState::Browse;
  bool FFooterDesignSettled = false;
  bool FHeaderDesignSettled = false;

  TDBGetString* code_ = nullptr;
  TDBGetString* name_ = nullptr;
  TpPageControl* pages_ = nullptr;
  TpTabPage* advancedPage_ = nullptr;
  TDBLineGrid* grid_ = nullptr;
  TPaperFormSample* sample_ = nullptr;
  QRadioButton* headerCompany_ = nullptr;
  QRadioButton* headerDesigned_ = nullptr;
  QRadioButton* headerNone_ = nullptr;
  QWidget* headerRecurrence_ = nullptr;
  QRadioButton* headerEachPage_ = nullptr;
  QRadioButton* headerFirstPage_ = nullptr;
  QPushButton* headerDesign_ = nullptr;
  TDBGetSpin* topMargin_ = nullptr;
  TDBGetSpin* bottomMargin_ = nullptr;
  TDBGetSpin* copies_ = nullptr;
  TpDBCheckBox* collate_ = nullptr;
  QLabel* collatePicture_ = nullptr;
  QLabel* collateWarning_ = nullptr;
  TpDBCheckBox* markCopies_ = nullptr;
  QWidget* stockOptions_ = nullptr;
  TpDBCheckBox* shrink_ = nullptr;
  QRadioButton* footerSimple_ = nullptr;
  QRadioButton* footerDesigned_ = nullptr;
  TpDBMemo* footerText_ = nullptr;
  QPushButton* footerDesign_ = nullptr;
  QRadioButton* footerEachPage_ = nullptr;
  QRadioButton* footerLastPage_ = nullptr;
  QWidget* footerRecurrence_ = nullptr;
  TDBGetString* watermark_ = nullptr;
  QLineEdit* watermarkNone_ = nullptr;
  struct Denomination {
    TpDBCheckBox* check = nullptr;
    TDBGetString* text = nullptr;
  };
  Denomination denominations_[5];
  QPushButton* newButton_ = nullptr;
  QPushButton* duplicateButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelm
