// Database reports in OpenDocument text templates: the input placeholders a template
// asks for, texts of a layout's named elements, macros, the green and red markings of
// filled and failed placeholders with their protocol, and the written package.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <minizip/unzip.h>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "core/zip/zip_helpers.h"
#include "data/objects/object_fixture.h"
#include "exchange/formats/odt_report.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_basic.h"
#include "drawing/font.h"
#include "drawing/palettes.h"
#include "modules/foundation/input_properties.h"
#include "support/gui_test_main.h"

// GoogleTest finds this function by argument-dependent lookup, so it stands in the global
// namespace beside QString and not in the unnamed namespace below. With it, a failed comparison
// prints the text in quotes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Default head of a template's content.xml. PrepareDocument adds the marking styles to this list,
// so a test that looks for their definitions needs it; the last test passes an empty head instead.
const QString kStyle = QStringLiteral("<office:automatic-styles><style:style style:name=\"P1\"/></office:automatic-styles>");

// Every test follows the same road: write a template package into FDir, open it, run one of the
// produce steps, then compare the content, the protocol or the files on disk. Layouts lie beside
// the template because the placeholders name them relative to its folder.
class ODTReport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { object_test::InitRegistry(); }
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    CreateGlobalPalettes();
  }
  void TearDown() override { FreeGlobalPalettes(); }

  // A package of the body text (inside office:text) with a picture and its styles.
  QString WriteTemplate(const QString& AName, const QString& ABody, const QString& AStyles = QString(),
                        const QString& AHead = kStyle) {
    // The trailing slash lets the file names below be joined by plain concatenation. AName may
    // hold a subfolder, as "inner/escape" does; mkpath creates missing parents.
    const QString folder = FDir.filePath(AName + QStringLiteral(".src/"));
    QDir().mkpath(folder + QStringLiteral("Pictures"));
    QDir().mkpath(folder + QStringLiteral("META-INF"));
    // ASSERT_TRUE needs a function returning void, which this lambda is and WriteTemplate is not.
    // The file closes at the end of each call, so its bytes are on disk before the folder is
    // zipped.
    auto write = [&](const QString& AFile, const QByteArray& ABytes) {
      QFile f(folder + AFile);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(ABytes);
    };
    write(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    write(QStringLiteral("META-INF/manifest.xml"), "<manifest/>");
    // Deliberately no image: the image test recognises an overwritten picture by the PNG signature
    // that these bytes lack.
    write(QStringLiteral("Pictures/pic.png"), "old");
    // AHead and ABody go in as raw XML, so a caller escapes its own text, such as &amp; inside a
    // placeholder.
    write(QStringLiteral("content.xml"),
          (QStringLiteral("<office:document-content>") + AHead + QStringLiteral("<office:body><office:text>") + ABody +
           QStringLiteral("</office:text></office:body></office:document-content>"))
              .toUtf8());
    write(QStringLiteral("styles.xml"), (QStringLiteral("<office:document-styles>") + AStyles +
                                         QStringLiteral("</office:document-styles>"))
                                            .toUtf8());
    const QString file = FDir.filePath(AName + QStringLiteral(".odt"));
    ZipOpenDocumentFolder(folder, file);
    return file;
  }

  // A layout beside the templates with text elements of these names and texts.
  void WriteLayout(const QString& AName, std::initializer_list<std::pair<const char*, const char*>> ATexts) {
    auto layout = TVClass_Graphic::CreateRoot();
    layout->SetIsLayout(true);
    auto font = TVClass_Font::CreateRoot();
    font->SetFontSize(10);
    // Each element gets its own height, the first at 400 and the second at 600, so the texts do
    // not lie on one another.
    qint32 y = 400;
    for (const auto& [name, text] : ATexts) {
      TVClass_DrawText* t =
          layout->OBJECTS_AddText(layout->GetGraphicObjects(), 500, y, 1, QString::fromUtf8(text), 0, font.get());
      // This is the name a placeholder's ElementName= refers to; an element without the wanted
      // name leads to the red marking.
      t->Basic()->SetElementName(QString::fromUtf8(name));
      y += 200;
    }
    layout->SaveToFile(FDir.filePath(AName));
  }

  // Each call unpacks the package afresh, so a second Open of one file starts again from the
  // untouched placeholders. Errors of OpenDocument pass through to the test.
  std::unique_ptr<TVCLASS_VardokOpenDocumentText> Open(const QString& AFile) {
    auto odt = TVCLASS_VardokOpenDocumentText::CreateRoot();
    odt->OpenDocument(AFile);
    return odt;
  }

  // Gives one line per protocol entry as "type message text: reason", with the first two as
  // numbers, so tests can filter by a prefix such as "2 2 ". The last two values go into a single
  // arg() call: a percent sign inside a macro text is then not taken for a place marker.
  static QStringList Protocol(const TVCLASS_VardokOpenDocumentText& AODT) {
    QStringList lines;
    const TVClass_ODTChangeProtocols* p = AODT.ODTChangeProtocols();
    for (qint32 i = 0; i < p->Count(); ++i)
      lines << QStringLiteral("%1 %2 %3: %4")
                   .arg(p->Item(i)->MakroType())
                   .arg(p->Item(i)->MessageType())
                   .arg(p->Item(i)->MakroText(), p->Item(i)->ProtocolText());
    return lines;
  }

  // Belongs to the fixture and so outlives the documents local to a test body; the folder is
  // removed after they are gone.
  QTemporaryDir FDir;
};

// Five placeholders give three entries. "numparam?depth in m|" joins the entry of the first
// spelling because case is ignored, and the Client placeholder in styles.xml joins the one in the
// content.
TEST_F(ODTReport, InputPlaceholdersAreCollectedOnceEachAndFilledWithTheirValues) {
  const QString file = WriteTemplate(QStringLiteral("inputs"),
                                     QStringLiteral("<text:p>Depth NumParam?Depth in m| and TextParam?Client| on "
                                                    "DateParam?Day|, again numparam?depth in m|</text:p>"),
                                     QStringLiteral("<text:p>TextParam?Client|</text:p>"));
  auto odt = Open(file);
  TVClass_InputPropertiesValues* inputs = odt->InputPropertiesValues();
  ASSERT_EQ(inputs->Count(), 3);
  // The list does not follow the order of the text: Client stands before Day in the paragraph, yet
  // Day is the second entry and Client the third. The indexes used below depend on this order.
  const struct {
    TInputPropertyType Type;
    const char* Macro;
    const char* Prompt;
  } expected[] = {{iptp_numeric, "NumParam?Depth in m|", "Depth in m"},
                  {iptp_date, "DateParam?Day|", "Day"},
                  {iptp_text, "TextParam?Client|", "Client"}};
  for (qint32 i = 0; i < 3; ++i) {
    const TVClass_InputProperty* d = inputs->Item(i)->PropertyDefinitions();
    EXPECT_EQ(d->PropertyType(), expected[i].Type);
    EXPECT_EQ(d->MacroName(), QString::fromLatin1(expected[i].Macro));
    EXPECT_EQ(d->Description(), QString::fromLatin1(expected[i].Prompt));
    EXPECT_FALSE(inputs->Item(i)->ShowVariations);
  }
  EXPECT_EQ(inputs->Item(2)->PropertyDefinitions()->GetStringDefinitions()->PropertyType(), tipt_Simple);
  // Turns true further down, once the three entries have a value.
  EXPECT_FALSE(odt->PropertiesValuesFilled());

  // Entered with a decimal comma and written with a point: "3,5" becomes "3.5" at both
  // occurrences, while the date goes in as typed.
  inputs->Item(0)->SetInputValue(QStringLiteral("3,5"));
  inputs->Item(1)->SetInputValue(QStringLiteral("24.12.2020"));
  inputs->Item(2)->SetInputValue(QStringLiteral("Smith & <Sons>"));
  EXPECT_TRUE(odt->PropertiesValuesFilled());
  odt->ProducePropertiesValues();
  // Every occurrence, case ignored; the entered text is written as XML text.
  EXPECT_TRUE(odt->Content().contains(QStringLiteral(
      "Depth 3.5 and Smith &amp; &lt;Sons&gt; on 24.12.2020, again 3.5</text:p>")))
      << odt->Content().toStdString();
  // The page styles are a separate text of the package, so they are checked on their own: a
  // replacement in the content alone would leave headers and footers unfilled.
  EXPECT_TRUE(odt->Styles().contains(QStringLiteral("<text:p>Smith &amp; &lt;Sons&gt;</text:p>")));

  // Reset gives the texts as opened, the entries stay.
  odt->ResetDocument();
  EXPECT_TRUE(odt->Content().contains(QStringLiteral("NumParam?Depth in m|")));
  EXPECT_EQ(inputs->Count(), 3);
}

// Runs the same template twice, first marking (false) and then replacing (true). Marking keeps
// each placeholder in a coloured span, with the value or the reason beside it.
TEST_F(ODTReport, TextsOfLayoutElementsAreMarkedOrReplacedAndAMissingElementIsMarkedRed) {
  // A value holding the list separator of the format settings.
  const QByteArray twoValues = (QStringLiteral("first") + LocaleListSeparator() + QStringLiteral("second")).toUtf8();
  WriteLayout(QStringLiteral("Report.VLO"), {{"Title", "Harbour"}, {"Pair", twoValues.constData()}});
  // The ampersand is written as &amp; because the placeholder is searched in the XML text; the
  // element name behind it is found all the same.
  const QString ok = QStringLiteral("#Vardok:gettext?LAYOUT=Report.VLO&amp;ElementName=Title#");
  const QString pair = QStringLiteral("#Vardok:gettext?LAYOUT=Report.VLO&amp;ElementName=Pair#");
  const QString missing = QStringLiteral("#Vardok:gettext?LAYOUT=Report.VLO&amp;ElementName=Nobody#");
  const QString file = WriteTemplate(QStringLiteral("texts"), QStringLiteral("<text:p>") + ok + QStringLiteral(" and ") +
                                                                  ok + QStringLiteral("</text:p><text:p>") + pair +
                                                                  QStringLiteral("</text:p><text:p>") + missing +
                                                                  QStringLiteral("</text:p>"));
  {
    auto odt = Open(file);
    odt->PrepareDocument();
    odt->ProduceLayouts(nullptr, false);
    const QString& c = odt->Content();
    EXPECT_TRUE(c.contains(QStringLiteral("<style:style style:name=\"VardokErrorMessage\"")));
    const QString green = QStringLiteral("<text:span text:style-name=\"VardokReplaceSuccess\">") + ok +
                          QStringLiteral("</text:span>Harbour");
    // The Title placeholder occurs twice and both places must be marked. A run that stopped at the
    // first, or marked one place twice, would miss this count or this exact text.
    EXPECT_EQ(c.count(green), 2) << c.toStdString();
    // A value holding the list separator gives its first part.
    EXPECT_TRUE(c.contains(pair + QStringLiteral("</text:span>first</text:p>"))) << c.toStdString();
    // The reason goes into XML, so it is compared in escaped form and has to stand inside the red
    // span, directly behind the placeholder.
    const QString reason = GetMsgTextFmt(8602, {QStringLiteral("Nobody"), QStringLiteral("Report.VLO")});
    EXPECT_TRUE(c.contains(QStringLiteral("<text:span text:style-name=\"VardokErrorMessage\">") + missing +
                           reason.toHtmlEscaped() + QStringLiteral("</text:span>")))
        << c.toStdString();
    const QStringList protocol = Protocol(*odt);
    // Four placeholders but three entries: the repeated Title placeholder is reported once. The
    // images further down behave differently, with one entry per occurrence.
    ASSERT_EQ(protocol.size(), 3) << protocol.join(u'\n').toStdString();
    EXPECT_EQ(protocol.filter(QStringLiteral("2 2 ")).size(), 1);
  }
  // Replacing: the values stand where the placeholders were.
  auto odt = Open(file);
  odt->ProduceLayouts(nullptr, true);
  EXPECT_TRUE(odt->Content().contains(QStringLiteral("<text:p>Harbour and Harbour</text:p><text:p>first</text:p>")))
      << odt->Content().toStdString();
}

// The layout exists and holds a Title element, so a refusal cannot come from a missing file or
// name. It must come from the path, which climbs out of the template's folder with "../".
TEST_F(ODTReport, ALayoutOutsideTheTemplatesFolderIsRefused) {
  QDir().mkpath(FDir.filePath(QStringLiteral("inner")));
  WriteLayout(QStringLiteral("Outside.VLO"), {{"Title", "secret"}});
  const QString escape = QStringLiteral("#Vardok:gettext?LAYOUT=../Outside.VLO&amp;ElementName=Title#");
  // The template lies in a folder below the layout.
  const QString file = WriteTemplate(QStringLiteral("inner/escape"), QStringLiteral("<text:p>") + escape + QStringLiteral("</text:p>"));
  auto odt = Open(file);
  odt->ProduceLayouts(nullptr, true);
  // The decisive check: the element's text must not reach the document, even though the run was
  // asked to replace.
  EXPECT_FALSE(odt->Content().contains(QStringLiteral("secret")));
  EXPECT_TRUE(odt->Content().contains(QStringLiteral("VardokErrorMessage")));
  ASSERT_EQ(odt->ODTChangeProtocols()->Count(), 1);
  EXPECT_EQ(odt->ODTChangeProtocols()->Item(0)->MessageType(), odtmet_error);
}

TEST_F(ODTReport, MacrosOfTheSystemVariablesResolveAndOthersAreMarked) {
  // A GUID differs from run to run, so the test can ask only that the placeholder is gone and not
  // what stands in its place.
  const QString known = QStringLiteral("#Vardok:getmakro?$%GenerateGUID$#");
  const QString unknown = QStringLiteral("#Vardok:getmakro?$NOSUCHVAR$#");
  auto odt = Open(WriteTemplate(QStringLiteral("macros"),
                                QStringLiteral("<text:p>") + known + QStringLiteral("</text:p><text:p>") + unknown +
                                    QStringLiteral("</text:p>")));
  odt->ProduceMakros(true);
  EXPECT_FALSE(odt->Content().contains(known)) << odt->Content().toStdString();
  EXPECT_TRUE(odt->Content().contains(QStringLiteral("<text:span text:style-name=\"VardokErrorMessage\">") + unknown +
                                      QStringLiteral("</text:span>")));
  const QStringList protocol = Protocol(*odt);
  // The resolved macro is reported as well as the failed one, hence two entries.
  ASSERT_EQ(protocol.size(), 2);
  // The entry names the whole placeholder, whereas message 8601 gets the bare variable
  // "$NOSUCHVAR$".
  EXPECT_TRUE(protocol.contains(QStringLiteral("3 2 ") + unknown + QStringLiteral(": ") +
                                GetMsgTextFmt(8601, {QStringLiteral("$NOSUCHVAR$")})))
      << protocol.join(u'\n').toStdString();
}

TEST_F(ODTReport, ImagesOfALayoutAreWrittenOverThePicturesOfThePackage) {
  WriteLayout(QStringLiteral("Report.VLO"), {{"Title", "Harbour"}});
  // The text goes on past the closing # up to "xlink:type" because the link behind the placeholder
  // names the picture to overwrite. The frame string below completes the tag.
  const QString image = QStringLiteral(
      "#Vardok:getimage?LAYOUT=Report.VLO#<draw:frame><draw:image xlink:href=\"Pictures/pic.png\" xlink:type");
  const QString frame = QStringLiteral("=\"simple\"/></draw:frame>");
  const QString file = WriteTemplate(QStringLiteral("picture"), QStringLiteral("<text:p>") + image + frame +
                                                                     QStringLiteral("</text:p><text:p>") + image +
                                                                     frame + QStringLiteral("</text:p>"));
  auto odt = Open(file);
  odt->ProduceLayouts(nullptr, false);
  QFile picture(odt->ExtractFolder() + QStringLiteral("Pictures/pic.png"));
  ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
  // Checks the file in the extract folder and not the package: the picture is replaced on disk
  // there, and the "old" bytes would fail this comparison.
  EXPECT_TRUE(picture.readAll().startsWith("\x89PNG"));
  // The same placeholder twice: made twice, each run marking one occurrence.
  EXPECT_EQ(odt->Content().count(QStringLiteral("VardokReplaceSuccess")), 2) << odt->Content().toStdString();
  EXPECT_EQ(Protocol(*odt).filter(QStringLiteral("1 0 ")).size(), 2);

  // Replacing drops the placeholder's text and keeps the picture frame.
  auto replaced = Open(file);
  replaced->ProduceLayouts(nullptr, true);
  EXPECT_FALSE(replaced->Content().contains(QStringLiteral("#Vardok")));
  EXPECT_EQ(replaced->Content().count(QStringLiteral("<draw:frame><draw:image xlink:href=\"Pictures/pic.png\"")), 2);
}

// Two separate failures in one run: the layout is not there, and the picture ends in .gif. Each
// gives an entry of its own, the layout's first and without the # signs.
TEST_F(ODTReport, ImagesOfAMissingLayoutAndAnUnknownFormatGoToTheProtocol) {
  const QString image = QStringLiteral(
      "#Vardok:getimage?LAYOUT=None.VLO#<draw:frame><draw:image xlink:href=\"Pictures/pic.gif\" xlink:type");
  auto odt = Open(WriteTemplate(QStringLiteral("images"), QStringLiteral("<text:p>") + image +
                                                              QStringLiteral("=\"simple\"/></draw:frame></text:p>")));
  odt->ProduceLayouts(nullptr, false);
  const QStringList protocol = Protocol(*odt);
  ASSERT_EQ(protocol.size(), 2) << protocol.join(u'\n').toStdString();
  EXPECT_TRUE(protocol[0].startsWith(QStringLiteral("0 1 Vardok:getimage?LAYOUT=None.VLO: ")));
  EXPECT_TRUE(protocol[1].startsWith(QStringLiteral("1 2 ")));
  // The frame stays whole after the red text.
  EXPECT_TRUE(odt->Content().contains(QStringLiteral("</text:span><draw:frame><draw:image xlink:href=\"Pictures/pic.gif\"")));

  // A picture target outside the package is refused before anything is made.
  const QString outside = QStringLiteral(
      "#Vardok:getimage?LAYOUT=None.VLO#<draw:image xlink:href=\"../../evil.png\" xlink:type");
  auto bad = Open(WriteTemplate(QStringLiteral("outside"), QStringLiteral("<text:p>") + outside + QStringLiteral("=\"simple\"/></text:p>")));
  bad->ProduceLayouts(nullptr, false);
  // One entry, where the first document had two: the missing layout is not reported here, because
  // the target is refused before the layout is looked for.
  ASSERT_EQ(bad->ODTChangeProtocols()->Count(), 1);
  EXPECT_EQ(bad->ODTChangeProtocols()->Item(0)->MessageType(), odtmet_error);
  EXPECT_FALSE(QFile::exists(FDir.filePath(QStringLiteral("evil.png"))));
}

TEST_F(ODTReport, TheWrittenPackageBeginsWithItsStoredKindAndHoldsTheChangedTexts) {
  auto odt = Open(WriteTemplate(QStringLiteral("save"), QStringLiteral("<text:p>TextParam?Name|</text:p>")));
  odt->InputPropertiesValues()->Item(0)->SetInputValue(QStringLiteral("Ada"));
  odt->ProducePropertiesValues();
  const QString target = FDir.filePath(QStringLiteral("out.odt"));
  odt->SaveToFile(target);

  // minizip takes the path as bytes, so the name is converted to the encoding of the file system.
  unzFile z = unzOpen64(QFile::encodeName(target).constData());
  ASSERT_NE(z, nullptr);
  ASSERT_EQ(unzGoToFirstFile(z), UNZ_OK);
  char name[256];
  unz_file_info64 info;
  ASSERT_EQ(unzGetCurrentFileInfo64(z, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
  // OpenDocument wants the mimetype entry first and uncompressed (method 0), so that programs can
  // tell the file's kind from its opening bytes.
  EXPECT_STREQ(name, "mimetype");
  EXPECT_EQ(info.compression_method, 0u);
  unzClose(z);

  auto again = Open(target);
  EXPECT_TRUE(again->Content().contains(QStringLiteral("<text:p>Ada</text:p>")));
  // The placeholder was replaced before saving, so the written package asks for nothing.
  EXPECT_EQ(again->InputPropertiesValues()->Count(), 0);
  // A temporary extract folder goes with the document.
  const QString folder = again->ExtractFolder();
  ASSERT_TRUE(QDir(folder).exists());
  again->CloseDocument();
  EXPECT_FALSE(QDir(folder).exists());
}

// One document object goes through the three failed openings, so each failure must leave it able
// to try again.
TEST_F(ODTReport, TemplatesThatCannotBeOpenedRaise) {
  auto odt = TVCLASS_VardokOpenDocumentText::CreateRoot();
  EXPECT_THROW(odt->OpenDocument(FDir.filePath(QStringLiteral("none.odt"))), EVardokError);
  QFile plain(FDir.filePath(QStringLiteral("plain.odt")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.write("no package");
  plain.close();
  // What is asked here is that some exception comes, not which one; the other two cases require an
  // EVardokError.
  EXPECT_THROW(odt->OpenDocument(plain.fileName()), std::exception);
  // A package without content.
  const QString folder = FDir.filePath(QStringLiteral("empty.src/"));
  QDir().mkpath(folder);
  QFile m(folder + QStringLiteral("mimetype"));
  ASSERT_TRUE(m.open(QIODevice::WriteOnly));
  m.write("application/vnd.oasis.opendocument.text");
  m.close();
  ZipOpenDocumentFolder(folder, FDir.filePath(QStringLiteral("empty.odt")));
  // A readable zip holding just its mimetype: the failure comes from the missing content.xml and
  // not from unpacking.
  EXPECT_THROW(odt->OpenDocument(FDir.filePath(QStringLiteral("empty.odt"))), EVardokError);
}

TEST_F(ODTReport, MarkingStylesNeedAStyleListInTheContent) {
  // The empty last argument leaves out the automatic styles. PrepareDocument then has no place for
  // its definitions and must leave the content without them, and without raising.
  auto odt = Open(WriteTemplate(QStringLiteral("nostyles"), QStringLiteral("<text:p>x</text:p>"), QString(), QString()));
  odt->PrepareDocument();
  EXPECT_FALSE(odt->Content().contains(QStringLiteral("VardokErrorMessage")));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
