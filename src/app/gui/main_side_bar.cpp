#include "app/gui/main_side_bar.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "app/core/main_menu_catalogue.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

constexpr int kImageWidth = 45, kImageHeight = 35;

// The pictures of the buttons by image index; the program has no drawings of
// its own for them, so the style's standard icons stand in.
constexpr QStyle::StandardPixmap kPictures[] = {
    QStyle::SP_FileIcon,            QStyle::SP_ArrowDown,          QStyle::SP_ArrowUp,
    QStyle::SP_DirHomeIcon,         QStyle::SP_FileDialogListView, QStyle::SP_FileDialogDetailedView,
    QStyle::SP_DialogApplyButton,   QStyle::SP_FileDialogInfoView, QStyle::SP_DialogSaveButton,
    QStyle::SP_DriveHDIcon,         QStyle::SP_DirIcon,            QStyle::SP_BrowserReload,
    QStyle::SP_DialogYesButton,     QStyle::SP_FileLinkIcon,       QStyle::SP_FileDialogContentsView,
    QStyle::SP_FileDialogNewFolder, QStyle::SP_DriveNetIcon,       QStyle::SP_MessageBoxInformation,
    QStyle::SP_ArrowRight,          QStyle::SP_ComputerIcon,       QStyle::SP_FileDialogStart,
    QStyle::SP_DialogOpenButton,    QStyle::SP_DialogSaveButton,   QStyle::SP_DirClosedIcon,
    QStyle::SP_DirLinkIcon,         QStyle::SP_DirOpenIcon,        QStyle::SP_ArrowLeft,
    QStyle::SP_FileDialogToParent,  QStyle::SP_DriveFDIcon,        QStyle::SP_FileDialogBack,
    QStyle::SP_MediaPlay,           QStyle::SP_TitleBarShadeButton, QStyle::SP_DialogHelpButton,
};

TBarImageList MainBarImages(const QStyle* style) {
  TBarImageList list{kImageWidth, kImageHeight, {}};
  for (QStyle::StandardPixmap picture : kPictures) {
    QPixmap image(kImageWidth, kImageHeight);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPixmap((kImageWidth - 32) / 2, (kImageHeight - 32) / 2, style->standardIcon(picture).pixmap(32, 32));
    list.images.push_back(image);
  }
  return list;
}

}  // namespace

MainSideBar::MainSideBar(QWidget* parent, std::function<bool(const std::string&)> run)
    : TpOutBar(parent), run_(std::move(run)) {
  setObjectName("MainOutBar");
  resize(121, 388);
  QFont buttonFont = font();
  buttonFont.setPointSizeF(buttonFont.pointSizeF() * 0.85);
  setFont(buttonFont);
  for (const SideBarPanel& source : MainSideBarPanels()) {
    OutPanel panel;
    panel.text = source.caption;
    panel.menuItem = source.menu;
    panel.colorStart = source.gradientStart;
    panel.colorEnd = source.gradientEnd;
    panel.fontColor = source.fontColor;
    for (const SideBarButton& b : source.buttons) {
      OutButton button;
      button.text = b.text;
      button.imageIndex = b.imageIndex;
      // A button bound to no item has nothing to run: the bar shows it faded.
      button.menuItem = b.item;
      panel.buttons.push_back(std::move(button));
    }
    Panels().push_back(std::move(panel));
  }
  SetTabHeight(20);
  SetImages(MainBarImages(style()));
  RunMenuItem = [this](const std::string& item) { run_(item); };
  // The bar folds away after a click, before the item's window opens.
  OnAfterItemClick = [this](OutButton&) { hide(); };
}

void MainSideBar::Synchro(const ItemState& state) {
  MenuItemVisibleAndEnabled = [&state](const std::string& item) {
    bool visible = false, enabled = false;
    state(item, visible, enabled);
    return visible && enabled;
  };
  SynchroMenu();
  MenuItemVisibleAndEnabled = nullptr;
}

void MainSideBar::Translate() {
  TranslateCaption([](QWidget*, std::string_view text) { return XFormat(text); });
}

const OutButton* MainSideBar::Button(const std::string& text) const {
  const auto sources = MainSideBarPanels();
  const auto& panels = Model().panels;
  for (std::size_t p = 0; p < sources.size() && p < panels.size(); ++p)
    for (std::size_t b = 0; b < sources[p].buttons.size() && b < panels[p].buttons.size(); ++b)
      if (sources[p].buttons[b].text == text) return &panels[p].buttons[b];
  return nullptr;
}

}  // namespace kelm
