// The attachments dialog, the picture frame and the export and import lines,
// used as an operator uses them, offscreen.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <fstream>

#include "../form_test_support.h"
#include "../ui_test_support.h"
#include "app/core/settings_file.h"
#include "support/temp_dir.h"
#include "ui/buttons.h"
#include "ui/editors/attachment_form.h"
#include "ui/editors/export_import_frames.h"
#include "ui/editors/picture_frame.h"
#include "ui/grid/line_grid.h"

namespace kelm {
namespace {

// Receives the files the desktop is asked to open (nothing is opened).
class OpenedUrls : public QObject {
  Q_OBJECT
 public:
  OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "Open"); }
  ~OpenedUrls() override { QDesktopServices::unsetUrlHandler("file"); }
  std::vector<std::string> files;
 public slots:
  void Open(const QUrl& url) { files.push_back(url.toLocalFile().toStdString()); }
};

// Reads every message box and answers a question with `answer`, a notice with OK.
class Answers {
 public:
  explicit Answers(TMsgAnswer answer) : answer_(answer) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  std::vector<std::string> texts;

 private:
  void Poll() {
    auto* box = qobject_cast<TpMessageBox*>(QApplication::activeModalWidget());
    if (!box || box == last_) return;
    last_ = box;
    texts.push_back(FromQString(box->MessageLabel()->text()));
    QPushButton* button = box->Button(answer_);
    QTest::mouseClick(button ? button : box->Button(TMsgAnswer::Ok), Qt::LeftButton);
  }
  TMsgAnswer answer_;
  QTimer timer_;
  QPointer<QWidget> last_;
};

void Touch(const std::filesystem::path& file) { std::ofstream(file) << "x"; }

class AttachmentFormTest : public test::FormsTest {
 protected:
  static TFormAttachment* Form(QWidget* dialog) { return dialog->findChild<TFormAttachment*>(); }
  test::TempDir dir;
};

TEST_P(AttachmentFormTest, AddOpenRemoveAndMovedFiles) {
  const std::string contract = (dir.path() / "contract.pdf").string();
  const std::string moved = (dir.path() / "moved.txt").string();
  const std::string added = (dir.path() / "added.txt").string();
  Touch(contract);
  Touch(added);
  OpenedUrls opened;
  TAttachStrModal result;
  Answers notices(TMsgAnswer::Yes);
  QColor movedColour, presentColour;
  test::WhenFormDialog([&](QWidget* dialog) {
    TFormAttachment* form = Form(dialog);
    TLineGrid& grid = *form->LinkLineGrid;
    ASSERT_EQ(grid.DataRowCount(), 2);
    EXPECT_EQ(grid.Cell(1, 0), "contract.pdf");
    EXPECT_EQ(grid.Cell(2, 1), moved);
    // A file that is not there any more is written grey.
    for (int row : {0, 1}) {
      TLineGridCellDraw cell;
      cell.row = row;
      cell.col = 1;
      grid.OnBeforeDrawCell(cell);
      (row == 0 ? presentColour : movedColour) = cell.foreColor;
    }
    // "open" on the moved file says so; on the present one it asks, then the desktop opens it.
    grid.SetCurrent(1, 1);
    QTest::mouseClick(form->btnOpen, Qt::LeftButton);
    grid.SetCurrent(1, 0);
    QTest::mouseClick(form->btnOpen, Qt::LeftButton);
    // The same file again is asked about; a new one is appended.
    form->AddFile(contract);
    form->AddFile(added);
    form->AddFile((dir.path() / "none.txt").string());
    EXPECT_EQ(grid.DataRowCount(), 4);
    EXPECT_EQ(form->AttachPath->text(), QString::fromStdString(added));
    // Remove the moved one.
    grid.SetCurrent(1, 1);
    QTest::mouseClick(form->btnDelete, Qt::LeftButton);
    QTest::mouseClick(form->BtnOK, Qt::LeftButton);
  });
  TFormAttachment::LaunchAttachmentForm("Attachments", contract + "\r\n" + moved + "\n\n", "C1", "Client", result);
  EXPECT_EQ(result.ModalResult, mrOk);
  EXPECT_EQ(result.Contents, contract + "\n" + contract + "\n" + added + "\n\n");
  EXPECT_EQ(movedColour, QColor(Qt::gray));
  EXPECT_EQ(presentColour, QColor(Qt::black));
  EXPECT_EQ(opened.files, std::vector<std::string>{contract});
  ASSERT_EQ(notices.texts.size(), 5u);
  EXPECT_EQ(notices.texts[0], "The file does not exist");
  EXPECT_EQ(notices.texts[1], "Open the file contract.pdf?");
  EXPECT_EQ(notices.texts[2], "This file already exists, do you want to add again");
  EXPECT_EQ(notices.texts[3], "file [" + (dir.path() / "none.txt").string() + "] does not exist");
  EXPECT_EQ(notices.texts[4], "Are you sure you want to remove this attachment");
}

TEST_P(AttachmentFormTest, CancelAfterChangesAsksAndStaysOnNo) {
  const std::string file = (dir.path() / "a.txt").string();
  Touch(file);
  TAttachStrModal result;
  Answers notices(TMsgAnswer::No);
  bool stayed = false;
  test::WhenFormDialog([&](QWidget* dialog) {
    TFormAttachment* form = Form(dialog);
    form->AddFile(file);
    QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    QCoreApplication::processEvents();
    stayed = dialog->isVisible();
    static_cast<QDialog*>(dialog)->reject();
  });
  TFormAttachment::LaunchAttachmentForm("Attachments", "\n", "C1", "Client", result);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(result.ModalResult, mrCancel);
  EXPECT_EQ(result.Contents, "");
  EXPECT_EQ(notices.texts, std::vector<std::string>{"Are you sure you want to cancel changes"});
}

// Nothing here depends on the engine: the embedded one is enough.
INSTANTIATE_TEST_SUITE_P(SQLite, AttachmentFormTest, ::testing::Values(db::EngineKind::SQLite),
                         test::EngineParamName);

// ---- Picture frame ---------------------------------------------------------------------------------

void WriteImage(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "BMP"));
}

TEST(PictureFrame, LinksSurviveAMoveOfTheDataRoot) {
  test::TestSystem system;
  test::TempDir first, second;
  for (const auto& root : {first.path(), second.path()}) {
    WriteImage(root / "ACME" / "pics" / "Chair.bmp");
    WriteImage(root / "shared" / "Logo.bmp");
  }
  TFramePicture frame("Pictures\\Stock");
  frame.SetRoots({first.path(), first.path() / "ACME"});
  frame.PictureChosen((first.path() / "ACME" / "pics" / "Chair.bmp").string());
  EXPECT_TRUE(frame.PictureSelected());
  EXPECT_EQ(frame.FileName(), ">>/pics/Chair.bmp");
  EXPECT_EQ(system.File().ReadText(frame.PicPathKey(), "PicPath"),
            (first.path() / "ACME" / "pics" / "Chair.bmp").string());
  frame.LoadThisPicture((first.path() / "shared" / "Logo.bmp").string(), true);
  EXPECT_EQ(frame.FileName(), "@@/shared/Logo.bmp");

  // Another machine, another data root: the same links find the pictures.
  TFramePicture other("Pictures\\Stock");
  other.SetRoots({second.path(), second.path() / "ACME"});
  struct Case {
    const char* link;
    std::filesystem::path found;
  } cases[] = {
      {">>/pics/Chair.bmp", second.path() / "ACME" / "pics" / "Chair.bmp"},
      {"@@/shared/Logo.bmp", second.path() / "shared" / "Logo.bmp"},
      {"@@\\SHARED\\LOGO.BMP", second.path() / "shared" / "Logo.bmp"},  // an older upper-case link
  };
  for (const Case& c : cases) {
    other.LoadThisPicture(c.link, true);
    EXPECT_FALSE(other.FileNotFound()) << c.link;
    EXPECT_EQ(other.FullPath(), c.found.string()) << c.link;
    EXPECT_FALSE(other.LbPictureNotFound->isVisibleTo(&other)) << c.link;
    EXPECT_TRUE(other.BtnRemove->isVisibleTo(&other)) << c.link;
  }
}

TEST(PictureFrame, RefusedMissingAndUnreachablePictures) {
  test::TestSystem system;
  test::TempDir root;
  WriteImage(root.path() / "secret.bmp");
  TFramePicture frame("Pictures\\Stock");
  frame.SetRoots({root.path() / "data", root.path() / "data" / "ACME"});
  // A link climbing out of its root is not followed, and is kept as it was.
  frame.LoadThisPicture(">>/../../secret.bmp", true);
  EXPECT_TRUE(frame.FileNotFound());
  EXPECT_TRUE(frame.FullPath().empty());
  EXPECT_EQ(frame.FileName(), ">>/../../secret.bmp");
  EXPECT_TRUE(frame.LbPictureNotFound->isVisibleTo(&frame));
  EXPECT_EQ(frame.LbPictureNotFound->text(), "(Picture Not Found)");

  frame.LoadThisPicture("", true);
  EXPECT_FALSE(frame.HasPicture());
  EXPECT_TRUE(frame.LbNoPicture->isVisibleTo(&frame));
  EXPECT_EQ(frame.LbNoPicture->text(), "(No Picture Assigned)");
  EXPECT_FALSE(frame.BtnRemove->isVisibleTo(&frame));

  frame.LoadThisPicture("@@/x.bmp", false);
  EXPECT_EQ(frame.LbNoPicture->text(), "(pictures location not accessible)");
  EXPECT_FALSE(frame.HasPicture());
  EXPECT_FALSE(frame.BtnRemove->isVisibleTo(&frame));
  EXPECT_FALSE(frame.BtnCopy->isVisibleTo(&frame));
  EXPECT_TRUE(frame.BtnAdd->isVisibleTo(&frame));
}

// ---- Export and import lines -------------------------------------------------------------------------

TEST(ExportFrame, ExtensionsAndModes) {
  test::TestSystem system;
  EXPECT_EQ(ExportFileNameWithExtension("/out/list", "csv"), "/out/list.csv");
  EXPECT_EQ(ExportFileNameWithExtension("/out/list.xlsx", "csv"), "/out/list.xlsx");
  EXPECT_EQ(ExportFileNameWithExtension("/out.d/list", "xlsx"), "/out.d/list.xlsx");
  TExportFrame frame;
  EXPECT_EQ(frame.FileLabel->text(), "store in file");
  frame.TakeChosenName("/out/list");
  EXPECT_EQ(frame.FileName(), "/out/list.csv");
  EXPECT_EQ(frame.ExportFileName->toolTip(), "/out/list.csv");
  frame.SetDefaultFileExtension("xlsx");
  frame.TakeChosenName("/out/book");
  EXPECT_EQ(frame.FileName(), "/out/book.xlsx");
  frame.SetExportMode(emToDirectory);
  EXPECT_EQ(frame.FileLabel->text(), "store in directory");
  EXPECT_EQ(frame.FileName(), "");
  frame.TakeChosenName("/out/folder");
  EXPECT_EQ(frame.FileName(), "/out/folder");

  TImportFrame import;
  EXPECT_EQ(import.FileLabel->text(), "load from file");
}

}  // namespace
}  // namespace kelm

#include "attachments_and_pictures_test.moc"
