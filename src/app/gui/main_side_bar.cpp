#include "app/gui/main_side_bar.h"

#include <QColor>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/main_menu_catalogue.h"
#include "foundation/multi_language.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

// Colours as the catalogue keeps them: blue * 65536 + green * 256 + red.
QString ColorName(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF))
      .name();
}

}  // namespace

MainSideBar::MainSideBar(QWidget* parent, std::function<bool(const std::string&)> run)
    : QToolBox(parent), run_(std::move(run)) {
  setObjectName("MainOutBar");
  resize(121, 388);
  // It floats over the window's client area: nothing shows through it.
  setAutoFillBackground(true);
  setFrameShape(QFrame::Panel);
  QFont buttonFont = font();
  buttonFont.setPointSizeF(buttonFont.pointSizeF() * 0.85);
  for (const SideBarPanel& source : MainSideBarPanels()) {
    Panel panel{new QWidget(this), std::string(source.caption), std::string(source.menu), {}};
    panel.page->setObjectName(ToQString(source.menu));
    panel.page->setAutoFillBackground(true);
    panel.page->setStyleSheet(QString("QWidget#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                      "stop:0 %2, stop:1 %3); } QToolButton { color: %4; border: none; }")
                                  .arg(ToQString(source.menu), ColorName(source.gradientStart),
                                       ColorName(source.gradientEnd), ColorName(source.fontColor)));
    auto* layout = new QVBoxLayout(panel.page);
    layout->setContentsMargins(2, 4, 2, 4);
    layout->setSpacing(2);
    for (const SideBarButton& b : source.buttons) {
      auto* button = new QToolButton(panel.page);
      button->setText(ToQString(b.text));
      button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      button->setAutoRaise(true);
      button->setFont(buttonFont);
      button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
      const std::string item(b.item);
      // A button bound to no item has nothing to run: it stays greyed out.
      // The bar folds away after a click.
      button->setEnabled(!item.empty());
      connect(button, &QToolButton::clicked, this, [this, item] {
        hide();
        if (!item.empty()) run_(item);
      });
      layout->addWidget(button);
      panel.buttons.push_back({button, std::string(b.text), item});
    }
    layout->addStretch();
    addItem(panel.page, ToQString(source.caption));
    panels_.push_back(std::move(panel));
  }
}

void MainSideBar::Synchro(const ItemState& state) {
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    Panel& panel = panels_[i];
    bool menuVisible = false, menuEnabled = false;
    state(panel.menu, menuVisible, menuEnabled);
    setItemEnabled(static_cast<int>(i), menuVisible && menuEnabled);
    for (SideButton& b : panel.buttons) {
      if (b.item.empty()) continue;
      bool visible = false, enabled = false;
      state(b.item, visible, enabled);
      b.button->setVisible(visible);
      b.button->setEnabled(enabled);
    }
  }
}

void MainSideBar::Translate() {
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    setItemText(static_cast<int>(i), ToQString(XFormat(panels_[i].caption)));
    for (SideButton& b : panels_[i].buttons) b.button->setText(ToQString(XFormat(b.text)));
  }
}

QToolButton* MainSideBar::Button(const std::string& text) const {
  for (const Panel& panel : panels_)
    for (const auto& b : panel.buttons)
      if (b.text == text) return b.button;
  return nullptr;
}

}  // namespace kelm
