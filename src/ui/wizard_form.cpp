#include "ui/wizard_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kelm {

TWizardForm::TWizardForm(QWidget* parent) : TpFormModal(parent) {
  setObjectName("WizardForm");
  setWindowTitle(tr("Wizard"));
  SetSizeable(false);
  setMinimumSize(310, 190);
  setMaximumSize(750, 600);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  setPalette(grey);
  setAutoFillBackground(true);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  WizHeadPanel = new QWidget(this);
  WizHeadPanel->setObjectName("WizHeadPanel");
  WizHeadPanel->setFixedHeight(40);
  auto* head = new QHBoxLayout(WizHeadPanel);
  TopBand = new QLabel(WizHeadPanel);
  TopBand->setObjectName("TopBand");
  TopBand->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  TopBand->installEventFilter(this);
  head->addWidget(TopBand);
  column->addWidget(WizHeadPanel);

  WizNoteBook = new QStackedWidget(this);
  WizNoteBook->setObjectName("WizNoteBook");
  column->addWidget(WizNoteBook, 1);

  WizFooterPanel = new QWidget(this);
  WizFooterPanel->setObjectName("WizFooterPanel");
  WizFooterPanel->setFixedHeight(40);
  auto* footer = new QHBoxLayout(WizFooterPanel);
  footer->addStretch();
  auto button = [this, footer](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, WizFooterPanel);
    b->setObjectName(name);
    footer->addWidget(b);
    return b;
  };
  PrevBtn = button("PrevBtn", tr("Previous"));
  PrevBtn->setEnabled(false);
  NextBtn = button("NextBtn", tr("Next  "));
  FinishBtn = button("FinishBtn", tr("Finish"));
  FinishBtn->hide();
  CancelBtn = button("CancelBtn", tr("Cancel"));
  column->addWidget(WizFooterPanel);

  connect(PrevBtn, &QPushButton::clicked, this, [this] { PrevBtnClick(); });
  connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
  connect(FinishBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  connect(WizNoteBook, &QStackedWidget::currentChanged, this, [this] { WizNoteBookPageChanged(); });
  resize(500, 350);
}

int TWizardForm::AddPage(QWidget* page) {
  const int index = WizNoteBook->addWidget(page);
  WizNoteBook->setCurrentIndex(0);
  WizNoteBookPageChanged();
  return index;
}

bool TWizardForm::PageEnabled(int index) const {
  const QWidget* page = WizNoteBook->widget(index);
  return page && !page->testAttribute(Qt::WA_Disabled);
}

void TWizardForm::WizNoteBookPageChanged() {
  const int count = WizNoteBook->count();
  int first = -1, last = -1;
  for (int i = 0; i < count; ++i) {
    if (!PageEnabled(i)) continue;
    if (first < 0) first = i;
    last = i;
  }
  const int active = WizNoteBook->currentIndex();
  NextBtn->setVisible(active < last);
  FinishBtn->setVisible(active >= last);
  PrevBtn->setEnabled(first >= 0 && first < active);
}

void TWizardForm::PrevBtnClick() {
  int index = WizNoteBook->currentIndex();
  while (index > 0) {
    --index;
    if (PageEnabled(index)) break;
  }
  if (PageEnabled(index)) WizNoteBook->setCurrentIndex(index);
  WizNoteBookPageChanged();
}

void TWizardForm::NextBtnClick() {
  int index = WizNoteBook->currentIndex();
  const int lastPage = WizNoteBook->count() - 1;
  while (index < lastPage) {
    ++index;
    if (PageEnabled(index)) break;
  }
  if (PageEnabled(index)) WizNoteBook->setCurrentIndex(index);
  WizNoteBookPageChanged();
}

bool TWizardForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TopBand) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      dragWindowStart_ = Frame()->pos();
      dragMouseStart_ = mouse->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseMove) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->buttons() == Qt::LeftButton)
        Frame()->move(dragWindowStart_ + mouse->globalPosition().toPoint() - dragMouseStart_);
    }
  }
  return TpFormModal::eventFilter(watched, event);
}

}  // namespace kelm
