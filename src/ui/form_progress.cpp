#include "ui/form_progress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/multi_language.h"
#include "ui/buttons.h"
#include "ui/form_notice.h"
#include "ui/gauge.h"
#include "ui/qt_text.h"

namespace kelm {

TpFormProgress::TpFormProgress(QWidget* owner) : TpCustomForm(nullptr), owner_(owner) {
  setObjectName("FormProgress");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  SetSizeable(false);
  SetSavePosition(false);
  setMinimumSize(225, 160);
  QPalette teal = palette();
  teal.setColor(QPalette::Window, QColor(0, 128, 128));
  teal.setColor(QPalette::WindowText, Qt::white);
  setPalette(teal);
  setAutoFillBackground(true);

  auto* column = new QVBoxLayout(this);
  ProgressGauge = new TpGauge(this);
  ProgressGauge->setObjectName("ProgressGauge");
  ProgressGauge->SetMaxPosition(100);
  column->addWidget(ProgressGauge);
  BotomPanel = new QWidget(this);
  BotomPanel->setObjectName("BotomPanel");
  BotomPanel->setFixedHeight(56);
  auto* bottom = new QHBoxLayout(BotomPanel);
  bottom->addStretch();
  AbandonButton = new TpButton(BotomPanel);
  AbandonButton->setText(tr("Cancel"));
  AbandonButton->setObjectName("AbandonButton");
  AbandonButton->setFixedSize(101, 30);
  AbandonButton->setDefault(true);
  bottom->addWidget(AbandonButton);
  column->addWidget(BotomPanel);
  AbandonButton->OnClick = [this] { AbandonButtonClick(); };
  resize(320, 160);
}

TpFormProgress::~TpFormProgress() { EnableOthers(); }

void TpFormProgress::ShowDisablingOthers() {
  AfterConstruction();
  abandonClicked_ = false;
  AbandonButton->hide();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == this || !window->isVisible() || !window->isEnabled()) continue;
    window->setEnabled(false);
    windowList_.emplace_back(window);
  }
  try {
    DefaultPositionLayout();
    show();
  } catch (...) {
    EnableOthers();
    close();
    throw;
  }
}

void TpFormProgress::EnableOthers() {
  for (const QPointer<QWidget>& window : windowList_)
    if (window) window->setEnabled(true);
  windowList_.clear();
}

void TpFormProgress::ReleaseAndWaitTillGone(std::unique_ptr<TpFormProgress> form) {
  if (form) {
    form->EnableOthers();
    form.reset();
  }
  QCoreApplication::processEvents();
}

void TpFormProgress::SetProgress(int value) {
  ProgressGauge->SetPosition(value);
  QCoreApplication::processEvents();
}

void TpFormProgress::AbandonButtonClick() { abandonClicked_ = true; }

void TpFormProgress::DefaultPositionLayout() {
  QPoint centre;
  if (owner_) {
    centre = owner_->mapToGlobal(owner_->rect().center());
  } else {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    centre = screen->availableGeometry().center();
  }
  move(centre - QPoint(width() / 2, height() / 2));
}

TFormWaitMessage::TFormWaitMessage(QWidget* owner) : TpFormProgress(owner) {
  setObjectName("FormWaitMessage");
  auto* column = static_cast<QVBoxLayout*>(layout());
  ExplanationLabel = new QLabel(tr("Wait"), this);
  ExplanationLabel->setObjectName("ExplanationLabel");
  ExplanationLabel->setAlignment(Qt::AlignCenter);
  SqlLabel = new QLabel(this);
  SqlLabel->setObjectName("SqlLabel");
  SqlLabel->setAlignment(Qt::AlignCenter);
  column->insertWidget(0, ExplanationLabel);
  column->insertWidget(1, SqlLabel);
  ProgressGauge->hide();
  resize(width(), 150);
}

void TFormWaitMessage::AbandonButtonClick() {
  if (!FormAskYesNo(XFormat("Are you sure you want to quit"))) return;
  SetProcessState(psAbortRequested);
  SetAbandonClicked();
}

}  // namespace kelm
