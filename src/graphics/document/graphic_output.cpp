// The output paths of the graphic document: metafiles, bitmaps, JPEG and PNG images,
// PDF documents, the portal's image bytes and the Ungenerate text of lines and
// polylines. Every path draws the page's elements straight into its target.

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QVariant>

#include "core/file_utils.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "graphics/document/emf_writer.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_output.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/pdf_document.h"
#include "graphics/document/run_protocol.h"
#include "graphics/document/section_export.h"
#include "graphics/document/world_3d_objects.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/element_references.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/poly_points.h"
#include "drawing/raster.h"
#include "drawing/world_system.h"
#include "drawing/world_points_3d.h"
#include "model/tables/record.h"

namespace {

// Puts the page that was active back when the writer ends, also after a failure.
class TActivePageKeep {
 public:
  // The page is read at construction, so the guard has to stand before the first page change of
  // its scope; made later, it would bring back the output page.
  explicit TActivePageKeep(TVClass_Graphic& AGraphic) : FGraphic(AGraphic), FPage(AGraphic.GetActiveGraphPage()) {}
  ~TActivePageKeep() { FGraphic.SetActiveGraphPage(FPage); }
  // A copy would put the page back a second time, at the end of its own life.
  TActivePageKeep(const TActivePageKeep&) = delete;
  TActivePageKeep& operator=(const TActivePageKeep&) = delete;

 private:
  TVClass_Graphic& FGraphic;
  qint32 FPage;
};

// InitDrawOptions fills the structure from the active layer first; the output settings come after
// it so that they hold. AClip is in page units, not in device pixels.
TVL_DrawOptions OutputDrawOptions(const TVClass_Graphic& AGraphic, TVL_DestType ADest, bool ANoData,
                                  const QRect& AClip) {
  TVL_DrawOptions options;
  InitDrawOptions(AGraphic.ActLayer(), options);
  options.OutDest = ADest;
  options.NoDataOther = ANoData;
  options.DrawGroup = false;
  options.ClipRect = AClip;
  return options;
}

// The map of a page rectangle (left, top, right, bottom in 1/100 cm, y downwards)
// onto a device rectangle.
TWO_System PageWorld(const QRect& APage, const QRect& ADevice, bool AFit) {
  // Both y ranges are given bottom first, so the page's lower edge lands on the device's lower
  // edge. An A4 page enters as 0, 2970 to 2100, 0 and a device of 210 by 297 as 0, 297 to 210, 0.
  return TWO_System(APage.left(), RectBottom(APage), RectRight(APage), APage.top(), ADevice.left(),
                    RectBottom(ADevice), RectRight(ADevice), ADevice.top(), AFit, Center);
}

// Code 4 has no case of its own and lands on 24 bits like an unknown code. CreateBitmap handles
// code 0 itself by thresholding and sends the other codes here.
TPixelFormat PixelFormatOfCode(qint32 ACode) {
  switch (ACode) {
    case 0: return pf1bit;
    case 1: return pf4bit;
    case 2: return pf8bit;
    case 3: return pf16bit;
    case 5: return pf32bit;
    default: return pf24bit;
  }
}

QByteArray ImageBytes(const QImage& AImage, const char* AFormat, qint32 AQuality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, AFormat);
  // A negative quality keeps the writer's own default; the BMP path passes -1.
  if (AQuality >= 0) writer.setQuality(AQuality);
  // Raised with the format name in capitals, so that a failed encoding ends here and its partial
  // bytes never reach a file or stream.
  if (!writer.write(AImage)) throw EVardokError::CreateResFmt(2816, {QString::fromLatin1(AFormat).toUpper()});
  return bytes;
}

void WriteStream(TVardokStream& AStream, const QByteArray& ABytes) { AStream.Write(ABytes.constData(), ABytes.size()); }

}  // namespace

// Codes come in pairs, the second asking for no-data marks (see ImageTypeShowsNoData): 11 and 12
// are both PNG, 12 with marks. Codes not listed, such as 1, 2 or 99, become JPEG, while 31 and 32
// yield no image.
TImageOutputKind ImageOutputKindOfType(qint32 AImageType) {
  switch (AImageType) {
    case 11:
    case 12: return TImageOutputKind::PNG;
    case 21:
    case 22: return TImageOutputKind::EMF;
    case 31:
    case 32: return TImageOutputKind::None;
    case 41: return TImageOutputKind::PDF;
    default: return TImageOutputKind::JPEG;
  }
}

bool ImageTypeShowsNoData(qint32 AImageType) {
  return AImageType == 2 || AImageType == 12 || AImageType == 22 || AImageType == 32;
}

QString PageOutputFileName(const QString& AFileName, qint32 APage) {
  if (APage <= 1) return AFileName;
  const QFileInfo info(AFileName);
  const QString suffix = info.suffix();
  // Only the last suffix is split off: "plan.v2.png" has 11 characters, less 3 for the suffix and
  // 1 for the dot leaves "plan.v2", so page 3 becomes "plan.v2 (3).png". Without a suffix the
  // number goes at the end.
  const QString stem = suffix.isEmpty() ? AFileName : AFileName.left(AFileName.size() - suffix.size() - 1);
  return stem + QStringLiteral(" (%1)").arg(APage) + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

// 0 and 100 are both accepted; -1 or 101 falls back to the default quality.
qint32 JPEGQualityOfCompression(qint32 ACompression) {
  return ACompression >= 0 && ACompression <= 100 ? ACompression : kDefaultJPEGQuality;
}

void MetaFileSize(qint32 APageWidth, qint32 APageHeight, qint32& ADivisor, qint32& AWidth, qint32& AHeight) {
  ADivisor = 1;
  // One divisor serves both sides: the second call starts from the result of the first, which
  // keeps the proportions. With a divisor of 2, a page of 2100 by 2970 gives 1050 by 1485.
  CalcCoordDivisor(APageWidth, ADivisor);
  CalcCoordDivisor(APageHeight, ADivisor);
  AWidth = qint32(Round(double(APageWidth) / ADivisor));
  AHeight = qint32(Round(double(APageHeight) / ADivisor));
}

// ---- Pages and rectangles --------------------------------------------------------------------

QRect TVClass_Graphic::GetFullPageRect() const { return RectLTRB(0, 0, GetPageSizeX(), GetPageSizeY()); }

QRect TVClass_Graphic::GetFittedGraphicRect(qint32 ALeft, qint32 ATop, qint32 ARight, qint32 ABottom) const {
  QRect r = RectLTRB(ALeft, ATop, ARight, ABottom);
  // r goes in as the available frame and is changed in place to the fitted one.
  CenterFitRect(GetPageSizeY(), GetPageSizeX(), r);
  return r;
}

// Uses the same bottom-first y order as PageWorld, but takes the whole active page as the world.
// Without AFit the mode is UnFit instead of Center.
TWO_System TVClass_Graphic::InitStretchDraw(const QRect& ADestination, bool AFit) const {
  return TWO_System(0, GetPageSizeY(), GetPageSizeX(), 0, ADestination.left(), RectBottom(ADestination),
                    RectRight(ADestination), ADestination.top(), AFit, AFit ? Center : UnFit);
}

void TVClass_Graphic::StretchDraw(TVDeviceContext* ADC, const TVL_DrawOptions& ADrawOptions, const QRect& ADestination,
                                  bool AFit) {
  if (!ADC) return;
  // Works on a copy because the clip is replaced by the full page, whatever the caller had set.
  // Nothing is recalculated and no page is chosen here, so the caller does both beforehand where
  // needed.
  TVL_DrawOptions options = ADrawOptions;
  options.ClipRect = GetFullPageRect();
  const TWO_System map = InitStretchDraw(ADestination, AFit);
  if (TVClass_GraphicObjects* list = GetGraphicObjects()) list->DrawAll(ADC, nullptr, map, options);
}

// ---- Metafiles -------------------------------------------------------------------------------

QByteArray TVClass_Graphic::GetMetaFile(TCreateMetaFileOptions AOptions) {
  qint32 divisor = 1, width = 0, height = 0;
  MetaFileSize(GetPageSizeX(), GetPageSizeY(), divisor, width, height);
  QRect world = GetFullPageRect();
  if (!(AOptions & CrMO_UsePageExtend)) {
    // The extent of the selected top-level elements.
    QRect extent;
    // Tells "nothing selected" from a selection whose extent happens to be empty. Only the first
    // returns empty bytes, which GetImageData takes as the cue to draw the whole page.
    bool any = false;
    if (TVClass_GraphicObjects* list = GetGraphicObjects())
      for (qint32 i = 0; i < list->Count(); ++i)
        if (TVClass_GraphicElementar* e = list->Element(i))
          if (e->IsSelected(ActLayer(), LAYER_AllEnabled())) {
            extent = any ? extent.united(e->ExtR) : e->ExtR;
            any = true;
          }
    if (!any) return QByteArray();
    world = extent;
    width = extent.width();
    height = extent.height();
  }
  // Pixels of the reference device for the metafile's size in 1/10 mm.
  const qint32 deviceW = qMax(1, MulDiv(width, kEmfReferencePixels, kEmfReferenceMM * 10));
  // The lower bound of 1 on both sides gives a flat selection, such as a horizontal line, a device
  // as well. For a page, the world keeps its full size, so a divisor shrinks the device but still
  // maps the entire page.
  const qint32 deviceH = qMax(1, MulDiv(height, kEmfReferencePixels, kEmfReferenceMM * 10));
  TVEmfDeviceContext dc(QSize(deviceW, deviceH));
  const TWO_System map = PageWorld(world, QRect(0, 0, deviceW, deviceH), false);
  TVL_DrawOptions options = OutputDrawOptions(*this, VLDT_Printer, false, GetFullPageRect());
  if (!(AOptions & CrMo_WithOutNewCalsDraw)) CalcAllDraw();
  // Drawing and framing are chosen separately: CrMO_DrawAll without CrMO_UsePageExtend draws
  // unselected elements too, but the world remains the extent of the selection.
  options.DrawOnlySelected = !(AOptions & CrMO_DrawAll);
  if (TVClass_GraphicObjects* list = GetGraphicObjects()) list->DrawAll(&dc, nullptr, map, options);
  return dc.Finish();
}

// Leaves APage active. With both flags set the selection plays no part, so the page is drawn even
// when nothing is selected.
QByteArray TVClass_Graphic::RebuildMetaFile(qint32 APage) {
  SetActiveGraphPage(APage);
  return GetMetaFile(CrMO_DrawAll | CrMO_UsePageExtend);
}

void TVClass_Graphic::WriteToEMF(const QString& AFileName) {
  SaveVariantBytesToFile(AFileName, QVariant(GetMetaFile(CrMO_DrawAll)));
}

// ---- Bitmaps and images ----------------------------------------------------------------------

QImage TVClass_Graphic::CreateBitmap(const QRect& AVisibleRect, qint32 AWidth, qint32 AHeight, qint32 APixelFormat,
                                     qint32 APage, bool ANoDataMarks, TVL_DestType ADest) {
  // The product is taken in 64 bits: 50000 by 50000 is 2500000000, which would overflow 32 bits
  // and could slip under the limit.
  if (AWidth <= 0 || AHeight <= 0 || qint64(AWidth) * AHeight > kMaxBitmapPixels)
    throw EVardokError::CreateResFmt(2816, {QStringLiteral("%1 x %2").arg(AWidth).arg(AHeight)});
  CalcAllDraw();
  // The page stays active after the call. Callers that must not move the user's page hold a
  // TActivePageKeep, as WritePageFiles and GetImageData do.
  SetActiveGraphPage(APage);
  TVImageDeviceContext dc(AWidth, AHeight);
  // The visible rectangle serves as the world and also as the clip, so a part of a page is scaled
  // up to the bitmap and its surroundings are cut away.
  const TWO_System map = PageWorld(AVisibleRect, QRect(0, 0, AWidth, AHeight), true);
  const TVL_DrawOptions options = OutputDrawOptions(*this, ADest, ANoDataMarks, AVisibleRect);
  if (TVClass_GraphicObjects* list = GetGraphicObjects()) list->DrawAll(&dc, nullptr, map, options);
  QImage bitmap = dc.TakeImage();
  // Thresholding turns each pixel black or white by its own value, so no dither pattern appears
  // around lines and text.
  if (APixelFormat == 0) bitmap = bitmap.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
  else ConvertBitmapPixelFormat(bitmap, PixelFormatOfCode(APixelFormat));
  return bitmap;
}

QImage TVClass_Graphic::CreateBitmap(qint32 AMaxExtent) {
  qint32 w = 0, h = 0, ppm = 0;
  GetMaxExtendSize(AMaxExtent, w, h, ppm);
  // Code 4 gives 24-bit colour; page 1 is drawn and remains active.
  return CreateBitmap(GetFullPageRect(), w, h, 4, 1, false, VLDT_Printer);
}

void TVClass_Graphic::GetJPGStream(qint32 APage, qint32 AMaxExtent, TVardokStream& AStream, TVL_DestType ADest,
                                   qint32& AWidth, qint32& AHeight) {
  qint32 ppm = 0;
  // The size is an answer to the caller as well as the input for the bitmap. The resolution is
  // dropped here, since ImageBytes takes none; GetPNGStream hands it on to the PNG writer.
  GetMaxExtendSize(AMaxExtent, AWidth, AHeight, ppm);
  const QImage bitmap = CreateBitmap(GetFullPageRect(), AWidth, AHeight, kDefaultPixelFormat, APage, false, ADest);
  WriteStream(AStream, ImageBytes(bitmap, "jpeg", kDefaultJPEGQuality));
}

void TVClass_Graphic::GetPNGStream(qint32 APage, qint32 AMaxExtent, TVardokStream& AStream, TVL_DestType ADest,
                                   qint32& AWidth, qint32& AHeight) {
  qint32 ppm = 0;
  GetMaxExtendSize(AMaxExtent, AWidth, AHeight, ppm);
  const QImage bitmap = CreateBitmap(GetFullPageRect(), AWidth, AHeight, 4, APage, false, ADest);
  SaveBitmapAsPNG(bitmap, ppm, AStream);
}

namespace {
enum class TPageFileKind { BMP, JPG, PNG };

// Pages are saved one at a time, so an error on page 3 leaves the files of pages 1 and 2 in place.
// For "plan.bmp" and three pages the names are "plan.bmp", "plan (2).bmp" and "plan (3).bmp".
void WritePageFiles(TVClass_Graphic& AGraphic, const QString& AFileName, TPageFileKind AKind) {
  TActivePageKeep keep(AGraphic);
  const qint32 count = AGraphic.GetGraphicPageClass() ? AGraphic.GetGraphicPageClass()->PageInformation().PageCount : 1;
  for (qint32 page = 1; page <= count; ++page) {
    // A new stream for each page keeps the bytes of one page out of the next file.
    TVardokStream stream;
    qint32 w = 0, h = 0;
    switch (AKind) {
      case TPageFileKind::BMP: {
        qint32 ppm = 0;
        AGraphic.GetMaxExtendSize(kDefaultMaxBitmapExtent, w, h, ppm);
        const QImage bitmap = AGraphic.CreateBitmap(AGraphic.GetFullPageRect(), w, h, kDefaultPixelFormat, page,
                                                    false, VLDT_Printer);
        WriteStream(stream, ImageBytes(bitmap, "bmp", -1));
        break;
      }
      case TPageFileKind::JPG: AGraphic.GetJPGStream(page, kDefaultMaxBitmapExtent, stream, VLDT_Printer, w, h); break;
      case TPageFileKind::PNG: AGraphic.GetPNGStream(page, kDefaultMaxBitmapExtent, stream, VLDT_Printer, w, h); break;
    }
    SaveVariantBytesToFile(PageOutputFileName(AFileName, page), QVariant(stream.Data()));
  }
}
}  // namespace

void TVClass_Graphic::WriteToBMP(const QString& AFileName) { WritePageFiles(*this, AFileName, TPageFileKind::BMP); }

void TVClass_Graphic::WriteToJPG(const QString& AFileName) { WritePageFiles(*this, AFileName, TPageFileKind::JPG); }

void TVClass_Graphic::WriteToPNG(const QString& AFileName) { WritePageFiles(*this, AFileName, TPageFileKind::PNG); }

// ---- PDF -------------------------------------------------------------------------------------

qint32 TVClass_Graphic::AttachToPDFDocument(TVardokSynPDFDocument& ADocument, qint32 AFirstPrnPage, bool AAutoClose) {
  // The running print page number goes up after each page and is returned as the next free one:
  // starting at 1, three pages give 4. With AAutoClose off the document stays open, and a further
  // graphic can continue from that number.
  G4_ActPrnPage = AFirstPrnPage;
  try {
    CalcAllDraw();
    const qint32 count = GetGraphicPageClass() ? GetGraphicPageClass()->PageInformation().PageCount : 1;
    for (qint32 page = 1; page <= count; ++page) {
      SetActiveGraphPage(page);
      // Turns 1/10 mm into whole millimetres; the division cuts off, so 2105 becomes 210.
      const QSize paperMM(GetPageSizeX() / 10, GetPageSizeY() / 10);
      const QRect pageRect = GetFullPageRect();
      const TVL_DrawOptions options = OutputDrawOptions(*this, VLDT_Printer, false, pageRect);
      // Refers to the rectangle and options of this loop pass and draws whichever page is active,
      // so it has to run before the loop moves on. The picture test and OutputMeta share it.
      const TVardokSynPDFDocument::TPageDrawing draw = [&](TVDeviceContext& DC, const QRect& ADevice) {
        if (TVClass_GraphicObjects* list = GetGraphicObjects())
          list->DrawAll(&DC, nullptr, PageWorld(pageRect, ADevice, false), options);
      };
      ADocument.SetupPage(paperMM.width(), paperMM.height());
      // Opened at the first page, once SetupPage has its size; a document that is already open
      // just takes further pages.
      if (!ADocument.FIsOpen) ADocument.BeginDoc();
      // Only a large portrait page asks whether it holds pictures.
      const bool portraitAboveA4 =
          paperMM.height() >= paperMM.width() && (paperMM.width() > 210 || paperMM.height() > 297);
      // The cheap conditions stand first, so the picture test is skipped where they fail. A page
      // of 297 by 420 mm is tested at 96 dpi as 1123 by 1587 pixels; A4, at 210 by 297, exceeds
      // neither limit and is not tested.
      const bool pictures =
          portraitAboveA4 && !ADocument.FAsImage &&
          PageDrawingHasPictures(QSize(qMax(1, qRound(paperMM.width() * 96 / 25.4)), qMax(1, qRound(paperMM.height() * 96 / 25.4))), draw);
      ADocument.OutputMeta(paperMM, draw, pictures);
      ++G4_ActPrnPage;
    }
  } catch (...) {
    // Closes a document that was already open when the failure came, then passes the error on.
    // Without AAutoClose the closing is left to the caller.
    if (AAutoClose && ADocument.FIsOpen) ADocument.EndDoc();
    throw;
  }
  if (AAutoClose) ADocument.EndDoc();
  return G4_ActPrnPage;
}

namespace {
QByteArray PdfOfAllPages(TVClass_Graphic& AGraphic) {
  // AttachToPDFDocument leaves the last page active; the guard undoes that.
  TActivePageKeep keep(AGraphic);
  TVardokSynPDFDocument document;
  // Has to come before the pages, because attaching them with AAutoClose already opens and closes
  // the document.
  document.AssignUserPDFSettings();
  AGraphic.AttachToPDFDocument(document, 1, true);
  return document.ExportToBytes();
}
}  // namespace

void TVClass_Graphic::WriteToPDF(const QString& AFileName) {
  // The file is replaced only once the whole document is written.
  SaveVariantBytesToFile(AFileName, QVariant(PdfOfAllPages(*this)));
}

void TVClass_Graphic::WriteToPDFStream(TVardokStream& AStream) { WriteStream(AStream, PdfOfAllPages(*this)); }

// ---- Portal image bytes ----------------------------------------------------------------------

QByteArray TVClass_Graphic::GetImageData(const QString& AOutFileName, qint32 AImageType, qint32 AMaxExtent,
                                         qint32 ACompression, qint32 APage, qint32& APageCount) {
  TActivePageKeep keep(*this);
  TVardokStream stream;
  const TImageOutputKind kind = ImageOutputKindOfType(AImageType);
  // APage matters to the bitmap kinds and to the EMF fallback, while a PDF holds all pages. For
  // None the stream stays empty, and so does the answer.
  switch (kind) {
    case TImageOutputKind::EMF: {
      // The selection's extent; a portal request selects nothing, and an empty answer would
      // look like success, so then the asked page whole.
      QByteArray emf = GetMetaFile(CrMO_DrawAll);
      if (emf.isEmpty()) {
        SetActiveGraphPage(APage);
        emf = GetMetaFile(TCreateMetaFileOptions(CrMO_DrawAll | CrMO_UsePageExtend));
      }
      WriteStream(stream, emf);
      break;
    }
    case TImageOutputKind::None: break;
    case TImageOutputKind::PDF: WriteToPDFStream(stream); break;
    case TImageOutputKind::PNG:
    case TImageOutputKind::JPEG: {
      qint32 w = 0, h = 0, ppm = 0;
      GetMaxExtendSize(AMaxExtent, w, h, ppm);
      const QImage bitmap =
          CreateBitmap(GetFullPageRect(), w, h, 4, APage, ImageTypeShowsNoData(AImageType), VLDT_Printer);
      if (kind == TImageOutputKind::PNG)
        SaveBitmapAsPNG(bitmap, ppm, stream);
      else
        WriteStream(stream, ImageBytes(bitmap, "jpeg", JPEGQualityOfCompression(ACompression)));
      break;
    }
  }
  const QByteArray bytes = stream.Data();
  if (!AOutFileName.isEmpty()) SaveVariantBytesToFile(AOutFileName, QVariant(bytes));
  // Set for each kind, None included, so the caller learns the number of pages even without an
  // image.
  APageCount = GetGraphicPageClass() ? GetGraphicPageClass()->PageInformation().PageCount : 1;
  return bytes;
}

// ---- Ungenerate text -------------------------------------------------------------------------

namespace {

void SaveLines(const QString& AFileName, const QStringList& ALines) {
  QString text;
  // Each line ends in CR LF, the last one too.
  for (const QString& line : ALines) text += line + QStringLiteral("\r\n");
  SaveVariantBytesToFile(AFileName, QVariant(StrToCodePage(text, 0)));
}

}  // namespace

QString TVClass_Graphic::Ungenerate3D(const TV_Vardok* AElements, TPTO_Protokoll* AProtokoll, bool AWriteFiles,
                                      const QString& AFileName) {
  auto* section = dynamic_cast<IVardokSectionExport*>(GetObjectAs<TV_Vardok>(8));
  auto objects = TVClass_World3DObjects::CreateRoot();
  const auto counts = [&o = *objects] {
    return GetMsgTextFmt(2775, {o.AttrLineObjectCount, o.LineObjectCount, o.AttrPolyLineObjectCount,
                                o.PolyLineObjectCount});
  };
  // Without files this is a count: the caller gets the message text with the four numbers, and
  // neither AFileName nor AProtokoll is used.
  if (!AWriteFiles) {
    // A program without the cross-section classes cannot turn paper back into the world.
    if (!section) throw EVardokError::CreateRes(1094);
    section->Create3DObjects(AElements, *objects);
    return counts();
  }
  const QFileInfo file(AFileName);
  // Only the last suffix is cut: "out/map.v2.txt" gives the base "out/map.v2" and the protocol
  // "out/map.v2.LOG". The output files below share this base and differ by extension.
  const QString base = file.path() + u'/' + file.completeBaseName();
  TPTO_Protokoll ownProtokoll;
  // A caller without a protocol gets a local one, so the log file is written either way.
  TPTO_Protokoll& protokoll = AProtokoll ? *AProtokoll : ownProtokoll;
  protokoll.SetSaveName(base + QStringLiteral(".LOG"));
  try {
    // Checked inside the try, unlike in the count above, so that a missing section is also noted
    // in the saved protocol.
    if (!section) throw EVardokError::CreateRes(1094);
    section->Create3DObjects(AElements, *objects);
    protokoll.Add(counts());
    protokoll.AddUnderEmptyLine(u'=');
    // One file per kind: every object of the kind by its number in the whole list.
    const auto writeKind = [&](quint8 AKind, const char* AExtension, bool AAttributes) {
      QStringList lines;
      for (qint32 i = 0; i < objects->Count(); ++i) {
        const TVClass_World3DObject* o = objects->Object(i);
        if (!o || o->ObjectType() != AKind) continue;
        // Line, polyline, line in the list gives 1 and 3 in .LIC and 2 in .PLC. The attribute
        // files use the same numbers, which ties a record to its geometry.
        lines << QString::number(i + 1);
        if (!AAttributes) {
          o->WorldPoints3D()->SaveToUngenerateTin(lines, false);
        } else if (o->HasAttributes()) {
          // The record's values from its third field on: the first two name the object.
          const TVClass_Record* record = o->AttributeRecord();
          for (qint32 k = 2; k < record->ValueCount(); ++k) lines << record->GetValue(k);
          // Ends the values of one object; the END after the loop ends the file.
          lines << QStringLiteral("END");
        }
      }
      lines << QStringLiteral("END");
      const QString name = base + QLatin1String(AExtension);
      SaveLines(name, lines);
      protokoll.Add(name);
    };
    protokoll.Add(GetMsgText(2753) + QStringLiteral("..."));
    writeKind(VLOT_DrawLine, ".LIC", false);
    writeKind(VLOT_DrawPolyLine, ".PLC", false);
    const auto* attributes = dynamic_cast<const IVardokGraphicAttributes*>(GetGraphicAttributes());
    // The geometry files are written in any case, the two attribute files only when the document
    // defines attributes.
    if (attributes && attributes->Defined()) {
      protokoll.Add(GetMsgText(2751) + QStringLiteral("..."));
      writeKind(VLOT_DrawLine, ".LIA", true);
      writeKind(VLOT_DrawPolyLine, ".PLA", true);
    }
    const QString line = base + QStringLiteral(".PNT");
    section->SaveSectionLineAsUngenerateTin(line);
    protokoll.Add(GetMsgText(2776) + QStringLiteral("..."));
    protokoll.Add(line);
    protokoll.SaveToFile();
  } catch (const EVardokError& e) {
    // The protocol tells what went wrong, and the caller learns it too.
    protokoll.Add(e.Message());
    // Saved before the error goes on, because a local protocol is gone once the function is left.
    protokoll.SaveToFile();
    throw;
  }
  return QString();
}

QString TVClass_Graphic::Ungenerate(const TVL_DrawOptions& ADrawOptions, TPTO_Protokoll* AProtokoll, bool A3D,
                                    bool AAttributeInfoOnly, const QString& AFileName) {
  TVL_DrawOptions options = ADrawOptions;
  options.ClipRect = GetFullPageRect();
  TElementReferences elements;
  CreateOutPutCollection(options, elements.List());
  // AAttributeInfoOnly outranks A3D: with both set no file is written and the counts come back.
  // When files are written, in 3D or below, the result is an empty string.
  if (AAttributeInfoOnly || A3D) return Ungenerate3D(elements.List(), AProtokoll, A3D && !AAttributeInfoOnly, AFileName);
  QStringList lines;
  // Goes up only when an element is written, so the numbers have no gaps, unlike those of
  // Ungenerate3D. Other kinds of element, and polylines without points, use up no number.
  qint32 ident = 1;
  for (qint32 i = 0; i < elements.Count(); ++i) {
    TVClass_GraphicElementar* e = elements.Element(i);
    const TVClass_GraphicBasic* b = e ? e->Basic() : nullptr;
    if (!b) continue;
    if (auto* polyline = dynamic_cast<TVClass_DrawPolyLine*>(e)) {
      if (const TVClass_PolyPoints* points = polyline->PolyPoints())
        points->AddToUngenerate(lines, ident++, options.UsePrj, polyline->IsClosed());
    } else if (dynamic_cast<TVClass_DrawLine*>(e)) {
      // A temporary point list lets a line go through the same writer as a polyline. The end is
      // position plus extent, so XPos 100 with XWide -30 ends at 70; the R values are added in the
      // same way.
      auto points = TVClass_PolyPoints::CreateRoot();
      points->AddPoint(b->XPos(), b->YPos(), b->RXPos(), b->RYPos());
      points->AddPoint(b->XPos() + b->XWide(), b->YPos() + b->YWide(), b->RXPos() + b->RXWide(),
                       b->RYPos() + b->RYWide());
      points->AddToUngenerate(lines, ident++, options.UsePrj, false);
    }
  }
  // Written even when nothing was collected, so an empty page gives a file with the single line
  // END.
  lines << QStringLiteral("END");
  SaveLines(AFileName, lines);
  return QString();
}
