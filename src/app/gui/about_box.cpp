#include "app/gui/about_box.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/command_line.h"
#include "app/core/current_operator.h"
#include "app/core/kelm_system.h"
#include "app/core/program_version.h"
#include "app/gui/program_windows.h"
#include "data/table_system.h"
#include "foundation/bidi_isolation.h"
#include "foundation/debug_mode.h"
#include "foundation/integer_text.h"
#include "foundation/multi_language.h"
#include "foundation/os_info.h"
#include "foundation/regional.h"
#include "foundation/system_info.h"
#include "foundation/time_zone.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

// No supplier contact, mailing list or download address is shown: the
// installation holds none, and a made-up one would send users nowhere.
constexpr const char* kDisclaimer =
    "This program is provided as is. The supplier gives no warranty of any kind as to its fitness for a "
    "particular purpose and is not liable for any loss of data or profit arising from its use. Keep backups of "
    "your data and check the figures the program produces before relying on them.";

QString X(std::string_view text) { return ToQString(XFormat(text)); }

QLabel* Value(const std::string& text, const char* name = nullptr) {
  auto* label = new QLabel(ToQString(text));
  if (name) label->setObjectName(name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// The free and total space of the file system holding the folder. Each
// figure keeps its unit on its right in a right-to-left interface too, and
// the line, which begins with a figure, still reads right to left there.
std::string DiskSpaceText(const std::string& path) {
  if (path.empty()) return {};
  TDiskInfoX disk;
  disk.SetDrive(path);
  const std::string text = IsolateLeftToRight(disk.DiskFreeSpaceStr) + XFormat(" free") + ", " +
                           IsolateLeftToRight(disk.TotalDiskSpaceStr) + XFormat(" total");
  return QApplication::layoutDirection() == Qt::RightToLeft ? RightToLeftLine(text) : text;
}

// The banner: its mouse releases drive the hidden menu.
class Banner final : public QLabel {
 public:
  Banner(const QString& text, std::function<void(int)> released) : QLabel(text), released_(std::move(released)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 3;
    released_(button);
  }

 private:
  std::function<void(int)> released_;
};

class AboutBox final : public QDialog {
 public:
  explicit AboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("AboutKELMform");
    setWindowTitle(X("About KELM"));
    setFixedSize(501, 373);
    // Windows colour 12615680 (blue * 65536 + green * 256 + red).
    setStyleSheet("QDialog#AboutKELMform { background: #0080c0; } QDialog#AboutKELMform > QLabel { color: white; }");
    system_ = KELMsystemActive() ? KELMsystem() : nullptr;
    const bool administrator = ActiveOperator().IsAdministrator();

    auto* layout = new QVBoxLayout(this);
    auto* banner = new Banner("KELM2", [this](int button) { BannerReleased(button); });
    banner->setObjectName("BannerImage");
    QFont bannerFont = banner->font();
    bannerFont.setPointSize(20);
    bannerFont.setBold(true);
    banner->setFont(bannerFont);
    layout->addWidget(banner);

    auto* versionRow = new QHBoxLayout;
    const std::string version = KELMprogramVersion().AsFullString;
    auto* versionLabel = Value(version, "LblVersion");
    versionRow->addWidget(versionLabel, 1);
    auto* copy = new QToolButton;
    copy->setObjectName("SBtnCopy");
    copy->setText(X("copy"));
    copy->setToolTip(X("copy to clipboard"));
    copy->setAutoRaise(true);
    connect(copy, &QToolButton::clicked, this, [this, version] {
      std::string text = version;
      if (system_) text += " " + system_->DataBaseEngine;
      QApplication::clipboard()->setText(ToQString(text));
    });
    versionRow->addWidget(copy);
    layout->addLayout(versionRow);

    pages_ = new QTabWidget;
    pages_->setObjectName("PageControl");
    pages_->setTabPosition(QTabWidget::South);
    AddPage("PageAbout", "about", [this](QFormLayout& f) { FillAbout(f); });
    // Everything beyond the owner is for administrators.
    if (administrator) {
      AddPage("PageModules", "modules", [this](QFormLayout& f) { FillModules(f); });
      AddPage("PageData", "data", [this](QFormLayout& f) { FillData(f); });
      AddPage("PageSystem", "system", [this](QFormLayout& f) { FillSystem(f); });
      AddPage("DisclaimerPage", "disclaimer", [](QFormLayout& f) { FillDisclaimer(f); });
    }
    layout->addWidget(pages_, 1);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) { FillPage(index); });
    FillPage(0);

    auto* ok = new QPushButton(X("OK"));
    ok->setObjectName("OkButton");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
  }

 private:
  void BannerReleased(int button) {
    if (system_ && system_->InstallationOption("NoHiddenAboutMenu")) return;
    if (!clicks_.Click(button)) return;
    auto* popup = findChild<QMenu*>("PopupMenu");
    if (!popup) {
      popup = new QMenu(this);
      popup->setObjectName("PopupMenu");
      QAction* debug = popup->addAction(X("debug mode"));
      debug->setObjectName("DebugModeItem");
      debug->setCheckable(true);
      popup->addSeparator();
      QAction* trace = popup->addAction(X("trace window"));
      trace->setObjectName("TraceWindowItem");
      trace->setCheckable(true);
      trace->setEnabled(false);  // the program has no trace window
      connect(debug, &QAction::triggered, this, [this](bool on) {
        TpDebugMode* mode = InstalledDebugMode();
        if (!mode) return;
        const bool administrator = ActiveOperator().IsAdministrator();
        try {
          mode->Set(on, administrator, [this](std::string_view id, int kind, std::string_view text) {
            if (system_ && system_->HasTables()) system_->Tables().Services().LogEvent(id, kind, false, text);
          });
        } catch (const std::exception&) {
          // Only an administrator switches it on; the mark shows the state kept.
        }
      });
    }
    QAction* debug = popup->findChild<QAction*>("DebugModeItem");
    debug->setEnabled(InstalledDebugMode() != nullptr);
    debug->setChecked(IsDebugModeActive());
    QWidget* banner = findChild<QWidget*>("BannerImage");
    popup->popup(banner->mapToGlobal(QPoint(banner->width() - 90, 30)));
  }

  struct Page {
    QFormLayout* form;
    std::function<void(QFormLayout&)> fill;
    bool filled = false;
  };

  // A page scrolls when its texts need more room than the fixed box gives
  // (long paths, a larger font, a longer translation): nothing is cut.
  void AddPage(const char* name, std::string_view caption, std::function<void(QFormLayout&)> fill) {
    auto* page = new QScrollArea;
    page->setObjectName(name);
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    auto* contents = new QWidget;
    auto* form = new QFormLayout(contents);
    // The rows keep their height: the page scrolls instead of squeezing them.
    form->setSizeConstraint(QLayout::SetMinimumSize);
    page->setWidget(contents);
    pages_->addTab(page, X(caption));
    pageList_.push_back({form, std::move(fill)});
  }

  // Each page is filled the first time it is shown.
  void FillPage(int index) {
    if (index < 0 || index >= static_cast<int>(pageList_.size())) return;
    Page& page = pageList_[static_cast<std::size_t>(index)];
    if (page.filled) return;
    page.filled = true;
    page.fill(*page.form);
    // The filled page takes its size now and the scroll area follows it
    // (it learns a new size only from a layout request).
    page.form->activate();
    QEvent layoutRequest(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(pages_->widget(index), &layoutRequest);
  }

  void FillAbout(QFormLayout& f) {
    auto* owner = new QGroupBox;
    auto* of = new QFormLayout(owner);
    if (system_) {
      of->addRow(X("user code:"), Value(system_->GetUserCode(), "LblUserCode"));
      of->addRow(X("name:"), Value(system_->GetFullName(), "LblUserName"));
      of->addRow(X("address:"), Value(system_->GetMainAddress(), "LblUserAddress"));
      of->addRow(X("region:"), Value(XFormat(FiscalRegionName(system_->UserFiscalRegion())), "LblUserRegional"));
    }
    f.addRow(owner);
  }

  void FillModules(QFormLayout& f) {
    f.addRow(X("base currency:"), Value(system_->CurrencyBase(), "LblCurrencyBase"));
    f.addRow(X("local currency:"), Value(system_->CurrencyLocal(), "LblCurrencyLocal"));
  }

  void FillData(QFormLayout& f) {
    f.addRow(X("computer:"), Value(system_->ComputerName()));
    f.addRow(X("network logon:"), Value(system_->NetworkLogon()));
    // Paths keep their order in a right-to-left interface.
    f.addRow(X("application:"), Value(IsolateFirstStrong(FromQString(QApplication::applicationFilePath()))));
    f.addRow(X("engine:"), Value(system_->DataBaseEngine));
    f.addRow(X("locations:"), new QLabel);
    f.addRow(X("data files:"), Value(IsolateFirstStrong(system_->DataPathRoot())));
    f.addRow(QString(), Value(DiskSpaceText(system_->DataPathRoot())));
    f.addRow(X("buffer files:"), Value(IsolateFirstStrong(system_->BufferPathRoot())));
    f.addRow(QString(), Value(DiskSpaceText(system_->BufferPathRoot())));
    const std::string options = CmdLineOptionsText();
    f.addRow(X("cmd-line options:"), Value(options.empty() ? XFormat("<none>") : options, "LblCmdLineOptions"));
    const std::size_t tables = system_->HasTables() ? system_->Tables().AllRegisters().size() : 0;
    f.addRow(X("numbers:"), Value(FormatLongInt(system_->GetCompaniesCount()) + " " +
                                  XFormat("companies currently active")));
    f.addRow(QString(), Value(FormatLongInt(static_cast<int64_t>(tables)) + " " + XFormat("data tables")));
  }

  static void FillSystem(QFormLayout& f) {
    const TpSysInfo info;
    std::vector<std::pair<const char*, std::string>> rows = {
        {"computer name", info.System.ComputerName},
        {"registered owner", info.System.RegisteredOwner},
        {"organization", info.System.RegisteredOrganization},
        {"network workgroup", info.System.Workgroup},
        {"network logon", info.System.NetworkLogon},
        {"operating system name", info.System.OperatingSystem.ProductName},
        {"operating system version", info.System.OperatingSystem.Version},
        {"is in remote session", info.System.IsRemoteSession ? "Yes" : ""},
        {"system root folder", info.System.SystemPath.SystemRoot},
        {"total memory", info.Memory.PhysicalMemoryTotalStr()},
        {"processor", info.Hardware.Processor},
        {"system type", sizeof(void*) == 8 ? "64 bit" : ""},
        {"processor speed", info.Hardware.CPUspeed()},
        {"processor vendor", info.Hardware.ProcessorVendor},
        {"processor MMX", info.Hardware.ProcessorMMX},
        {"mouse", info.Hardware.Mouse},
        {"keyboard", info.Hardware.Keyboard},
        {"display monitor", info.Hardware.Monitor},
        {"current display resolution", info.Hardware.DisplayResolution},
        {"display driver", info.Hardware.DisplayDriver},
        {"modem", info.Hardware.Modem},
        {"default printer", info.Hardware.Printer},
        {"BIOS name", info.Hardware.BiosName},
        {"BIOS version", info.Hardware.BiosVer},
        {"BIOS date", info.Hardware.BiosDate},
        {"Time Zone", CurrentTimeZoneNameAndBias()},
    };
    auto* grid = new QTableWidget(0, 2);
    grid->setObjectName("SystemGrid");
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, 161);
    // The values take the rest of the width (never beyond it: no sideways
    // scrolling that hides their ends) and a long one wraps onto more lines.
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setWordWrap(true);
    grid->setTextElideMode(Qt::ElideNone);
    grid->verticalHeader()->setDefaultSectionSize(14);
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, grid,
                     [grid] { grid->resizeRowsToContents(); });
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto& [name, value] : rows) {
      // Values the machine does not give add no row.
      if (value.empty() || value == kNotAvailable) continue;
      const int row = grid->rowCount();
      grid->insertRow(row);
      auto* caption = new QTableWidgetItem(X(name));
      caption->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      caption->setBackground(QColor(0xE8, 0xFF, 0xFE));  // Windows colour 16711400
      // Figures with units ("16,000 Mb", "2445 MHz") and paths keep their
      // order in a right-to-left interface.
      auto* shown = new QTableWidgetItem(ToQString(IsolateFirstStrong(value)));
      shown->setForeground(Qt::blue);
      grid->setItem(row, 0, caption);
      grid->setItem(row, 1, shown);
    }
    f.addRow(grid);
  }

  static void FillDisclaimer(QFormLayout& f) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName("DisclaimerMemo");
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setStyleSheet("background: #ffffe6;");  // Windows colour 15138815
    memo->setPlainText(kDisclaimer);
    memo->moveCursor(QTextCursor::Start);
    f.addRow(memo);
  }

  TKELMsystem* system_ = nullptr;
  BannerClickCounter clicks_;
  QTabWidget* pages_ = nullptr;
  std::vector<Page> pageList_;
};

}  // namespace

bool BannerClickCounter::Click(int button) {
  if (button != kAboutBannerSequence[count_]) {
    count_ = 0;
    return false;
  }
  if (++count_ < static_cast<int>(std::size(kAboutBannerSequence))) return false;
  count_ = 0;
  return true;
}

std::unique_ptr<QDialog> CreateAboutBox(QWidget* parent) { return std::make_unique<AboutBox>(parent); }

void ShowAboutBox(QWidget* parent) {
  auto box = CreateAboutBox(parent);
  box->exec();
}

}  // namespace kelm
