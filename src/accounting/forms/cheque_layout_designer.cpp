#include "accounting/forms/cheque_layout_designer.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSpinBox>
#include <cmath>
#include <functional>

#include "accounting/forms/cheque_layout.h"
#include "accounting/masters/bank_account_table.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "reports/engine/band.h"
#include "reports/engine/text_items.h"
#include "reports/framework/band_design_canvas.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

QString X(const char* text) { return ToQString(XFormat(text)); }

reports::Label* AsLabel(reports::ReportItem* item) {
  return item && item->Kind() == reports::ItemKind::Label ? static_cast<reports::Label*>(item) : nullptr;
}

}  // namespace

TChequeLayoutDesigner::TChequeLayoutDesigner(TTblBankAct& account, int layoutField, QWidget* parent)
    : QDialog(parent), account_(account), layoutField_(layoutField), layout_(std::make_unique<TChequeLayout>()) {
  setObjectName("ChequeLayoutDesigner");
  setWindowTitle(X("cheque layout design"));
  setModal(true);
  std::string error;
  if (!layout_->Load(account_.FldRdMemo(layoutField_), error)) WarningMsg(error);

  auto* layout = new QVBoxLayout(this);
  auto* menus = new QMenuBar(this);
  QMenu* file = menus->addMenu(X("&File"));
  file->setObjectName("FileMenu");
  const auto action = [this, file](const char* name, const char* caption, std::function<void()> act) {
    QAction* a = file->addAction(X(caption));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, std::move(act));
  };
  action("SaveAction", "&Save", [this] { Save(); });
  action("ExitWithoutSavingAction", "Exit &without saving", [this] { ExitWithoutSaving(); });
  action("ExitAndSaveAction", "E&xit and save", [this] { ExitAndSave(); });
  layout->setMenuBar(menus);

  auto* body = new QHBoxLayout;
  canvas_ = new reports::TBandDesignCanvas(layout_->Detail(), layout_->BandWidth());
  canvas_->setObjectName("LayoutCanvas");
  canvas_->installEventFilter(this);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("LayoutScroll");
  // The cheque is shown from its left edge, where its places start, in every language.
  scroll->setLayoutDirection(Qt::LeftToRight);
  scroll->setWidget(canvas_);
  scroll->setWidgetResizable(false);
  body->addWidget(scroll, 1);

  auto* group = new QGroupBox(X("Properties"), this);
  group->setObjectName("ElementProperties");
  auto* form = new QFormLayout(group);
  text_ = new QLineEdit(group);
  text_->setObjectName("ElementText");
  form->addRow(X("text"), text_);
  fontSize_ = new QSpinBox(group);
  fontSize_->setObjectName("FontSize");
  fontSize_->setRange(4, 96);
  form->addRow(X("font size"), fontSize_);
  bold_ = new QCheckBox(X("Bold"), group);
  bold_->setObjectName("Bold");
  form->addRow(bold_);
  body->addWidget(group);
  layout->addLayout(body, 1);

  connect(text_, &QLineEdit::textEdited, this, [this] { WriteSelection(); });
  connect(fontSize_, &QSpinBox::valueChanged, this, [this] { WriteSelection(); });
  connect(bold_, &QCheckBox::toggled, this, [this] { WriteSelection(); });
  connect(canvas_, &reports::TBandDesignCanvas::SelectionChanged, this, [this] { ShowSelection(); });
  connect(canvas_, &reports::TBandDesignCanvas::DesignChanged, this, [this] {
    saved_ = false;
    ShowSelection();
  });
  ShowSelection();
  resize(1000, 480);
}

TChequeLayoutDesigner::~TChequeLayoutDesigner() = default;

bool TChequeLayoutDesigner::eventFilter(QObject* watched, QEvent* event) {
  // The printing fills every element by its name: none may go.
  if (watched == canvas_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TChequeLayoutDesigner::ShowSelection() {
  showing_ = true;
  reports::ReportItem* item = canvas_->Selected();
  reports::Label* label = AsLabel(item);
  text_->setEnabled(label != nullptr);
  fontSize_->setEnabled(label != nullptr);
  bold_->setEnabled(label != nullptr);
  if (label) {
    if (text_->text() != ToQString(label->caption)) text_->setText(ToQString(label->caption));
    fontSize_->setValue(static_cast<int>(std::lround(label->font.pointSize)));
    bold_->setChecked(label->font.bold);
  } else {
    text_->clear();
  }
  showing_ = false;
}

void TChequeLayoutDesigner::WriteSelection() {
  if (showing_) return;
  reports::Label* label = AsLabel(canvas_->Selected());
  if (!label) return;
  label->caption = FromQString(text_->text());
  label->font.pointSize = fontSize_->value();
  label->font.bold = bold_->isChecked();
  saved_ = false;
  canvas_->update();
}

bool TChequeLayoutDesigner::Save() {
  const bool browsing = account_.State() == TableState::Browse;
  try {
    if (browsing) account_.Edit();
    account_.FldWrMemo(layoutField_, layout_->Save());
    if (browsing) account_.Post();
  } catch (const TpExceptionGeneral& e) {
    if (browsing && account_.State() != TableState::Browse) account_.Cancel();
    WarningMsg(e.what());
    return false;
  }
  saved_ = true;
  return true;
}

void TChequeLayoutDesigner::ExitAndSave() {
  if (!Save()) return;
  QDialog::accept();
}

void TChequeLayoutDesigner::ExitWithoutSaving() {
  saved_ = true;
  QDialog::reject();
}

void TChequeLayoutDesigner::reject() {
  if (!saved_ && AskYesNo(XFormat("save changes"))) Save();
  saved_ = true;
  QDialog::reject();
}

}  // namespace kelm
