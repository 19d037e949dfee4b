// A graphic with a single-object frame bound to one stored object and one with a
// multi-object frame bound to three, drawn the way a portal image and a PDF draw
// them: each frame member names its frame object, compared with reference pictures a
// person looked at.

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

#include "../../elements/element_fixtures.h"
#include "core/user_registry.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/vardok_object.h"
#include "graphics/document/draw_var_text.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/portal.h"
#include "graphics/elements/graphic_object_link.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/sign_outline.h"
#include "graphics/sections/frames/object_frames.h"
#include "objectmanager/stored_objects_fixture.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"

namespace {

using S = QString;
// The project id is also the first part of each object id that SetUp puts into Portal.
const QString kPrj = QStringLiteral("PRJ001");

// SetUp stores three named objects and collects their ids in Portal. A test then adds a frame with
// text boxes to Graphic, lets the frame bind objects from Portal, and compares the drawn page as
// PNG and as PDF.
class FrameLayouts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    CreateGlobalPalettes();
    ASSERT_TRUE(Dir.isValid());
    // Keeps the user registry inside the temporary directory; TearDown replaces the name before
    // that directory is deleted.
    SetUserRegistryFileName(Dir.filePath(S("registry.ini")));
    Db = Stored.Open(Dir.path());
    ASSERT_NE(Db, nullptr);
    Stored.NewProject(kPrj, S("Harbour"));
    // The long name has to be saved with the object, since it is the text that $LONGNAME$ puts
    // into the boxes.
    for (const char* name : {"B 1", "B 2", "B 3"}) {
      const qint32 number = Stored.NewObject(kPrj);
      auto object = TVClass_VardokObject::Database_Create(Db);
      Stored.Service->OBJECT_LoadData(*Stored.ObjDb, object.get(), kPrj, number);
      object->GENDATA_SetLongName(S(name));
      Stored.Service->OBJECT_SaveData(*Stored.ObjDb, object.get(), 0);
      // An id is the project, the number padded to four digits and a fixed suffix: number 7 gives
      // PRJ0010007XLO000.
      Portal.ObjectIDs << kPrj + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) + S("XLO000");
    }
    TVClass_PageParams* page = Graphic->GetGraphicPageClass()->GetPageParams();
    // Three boxes 500 wide at steps of 600 from 200 end at 1900, so they fit the width of 2100.
    page->SetPageSizeX(2100);
    page->SetPageSizeY(1000);
  }
  // Graphic is a member and would outlive this function, so it is released first, while the
  // database and the palettes still exist.
  void TearDown() override {
    Graphic.reset();
    Stored.Close();
    SetUserRegistryFileName(QString());
    FreeGlobalPalettes();
  }

  // One member box with the frame object's long name in it; 0 names the frame's object.
  void AddObjectBox(TVClass_GraphicObjects* AList, qint32 AX, quint16 AObjectNumber, qint32 AColor) {
    auto outline = TVClass_SignOutLine::CreateRoot();
    outline->GetOutLine()->SetWidthHMM(30);
    outline->GetOutLine()->SetColor(AColor);
    Graphic->OBJECTS_AddRectangle(AList, AX, 200, 500, 600, 1, outline.get());
    auto font = TVClass_Font::CreateRoot();
    font->SetFontSize(14);
    font->SetFontColor(AColor);
    auto* text = AList->AddClassToCollection<TVClass_DrawVarText>();
    // The text is centred on AX + 250, the middle of the box 500 wide.
    text->SetProperties(AX + 250, 450, 1, S("$LONGNAME$"), TA_CENTER | TA_BOTTOM, font.get(), nullptr);
    if (AObjectNumber > 0) text->GraphicObjectLink()->SetMFrameObjIndex(AObjectNumber);
  }

  // The PNG of the image answer at extent 1000, its transparent paper made white again,
  // and the PDF rendered back.
  void ExpectReferences(const char* AName) {
    qint32 pages = 0;
    const QImage png = QImage::fromData(Graphic->GetImageData(QString(), 11, 1000, 70, 1, pages), "PNG");
    QImage white(png.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // comparison reads the image.
    QPainter(&white).drawImage(0, 0, png);
    EXPECT_TRUE(MatchesReference(white, AName, 0.002, 24));
    const QString pdf = Dir.filePath(S("frames.pdf"));
    Graphic->WriteToPDF(pdf);
    // The PDF's pixels come from pdftoppm, not from Graphic's own image output, so its comparison
    // below has wider limits: 0.03 and 48 against 0.002 and 24.
    const QImage rendered = RenderPdfPage(pdf, S("48"));
    ASSERT_FALSE(rendered.isNull()) << "pdftoppm did not render " << AName;
    const std::string pdfName = std::string(AName) + "_pdf";
    EXPECT_TRUE(MatchesReference(rendered, pdfName.c_str(), 0.03, 48));
  }

  // Members are destroyed in reverse order, so the directory goes last, after the store that keeps
  // its database there.
  QTemporaryDir Dir;
  TOMStoredObjects Stored;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TVO_PortalData Portal;
};

TEST_F(FrameLayouts, ASingleObjectFrameNamesItsOneObject) {
  auto* frame = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_SObjectFrame>();
  AddObjectBox(frame->GroupObjects(), 200, 0, 0xC00000);
  // Portal carries all three ids here too; the reference picture settles which name the single box
  // shows.
  frame->DATA_ExecuteMasterFrameQuery(Db, &Portal);
  ASSERT_EQ(frame->FrameParams()->ConnectionType(), VLSCon_Link);
  ExpectReferences("frames_one_object");
}

TEST_F(FrameLayouts, AMultiObjectFrameNamesEachObjectByItsNumber) {
  auto* frame = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_MObjectFrame>();
  const qint32 colors[] = {0xC00000, 0x00A000, 0x0000C0};
  // The boxes start at 200, 800 and 1400, each with its own number and colour, so a swapped object
  // or box shows in the picture.
  for (quint16 n = 1; n <= 3; ++n) AddObjectBox(frame->GroupObjects(), 200 + (n - 1) * 600, n, colors[n - 1]);
  frame->DATA_ExecuteMasterFrameQuery(Db, &Portal);
  ASSERT_EQ(frame->DATA_FrameObjectCount(), 3);
  ExpectReferences("frames_three_objects");
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
