/*
 * Keeps a picture as stored bytes with a type, turns them into a drawable object, and draws that
 * object into a page rectangle. The data source holds the bytes and at most one prepared form:
 * metafile, nested graphic or raster image. Loading a file stores bytes and type only, so
 * PreparePicture has to run before WorldDrawDC, which draws nothing for these types while the
 * prepared form is missing. Two types have no bytes of their own: one draws an attached document
 * through registered services, the other passes the drawing on to a named picture of the layout
 * list.
 */
#include "graphics/document/picture.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "graphics/elements/element_data.h"
#include "drawing/extended_draw_options.h"
#include "model/links/portal_links.h"
#include "drawing/bar_code_options.h"
#include "drawing/device_context.h"
#include "drawing/line.h"
#include "drawing/metafile.h"
#include "drawing/sjpg_image.h"
#include "drawing/world_system.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/vardok_stream.h"

namespace {
// The graphic document, made by its class id so that a picture can hold one.
constexpr qint32 kGraphicClassID = 135;
}  // namespace

VARDOK_IMPLEMENT_CLASS(TVClass_PictureCreateFromURL, TV_Vardok, 742, {1, "CreateFromURL", "TV_PropertyBoolean"})

void TVClass_PictureCreateFromURL::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
}

// ---- Data source --------------------------------------------------------------------------------

VARDOK_IMPLEMENT_CLASS(TVClass_PictureDataSource, TV_Vardok, 203,
                       {1, "PictureType", "TV_PropertyByte"},
                       {2, "PictureSubType", "TV_PropertyByte"},
                       {3, "DataSourceName", "TV_PropertyString"},
                       {4, "PictureData", "TV_PropertyStream"},
                       {5, "VarPictureSource", "TV_PropertyByte"},
                       {6, "PictureADCLink", "TV_PropertyByte"},
                       {7, "PictureSourceMacro", "TV_PropertyString"},
                       {8, "MacroTRC", "TV_PropertyByte"},
                       {9, "PrintIcon", "TV_PropertyBoolean"},
                       {10, "MacroDataSource", "TV_PropertyString"},
                       {11, "ShowSingleDocOnEveryPage", "TV_PropertyBoolean"},
                       {12, "PictureCreateFromURL", "TVClass_PictureCreateFromURL"})

void TVClass_PictureDataSource::InitProperties() {
  inherited::InitProperties();
  // Defaults are set only where InitProperty returns true. A new source is empty, so preparing or
  // drawing it does nothing until a picture is assigned.
  if (InitProperty<TV_PropertyByte>(1)) SetPictureType(gpt_empty);
  if (InitProperty<TV_PropertyByte>(2)) SetPictureSubType(gifmt_unknown);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyStream>(4);
  if (InitProperty<TV_PropertyByte>(5)) SetVarPictureSource(gvps_file);
  if (InitProperty<TV_PropertyByte>(6)) SetPictureADCLink(gpadcl_location);
  InitProperty<TV_PropertyString>(7);
  InitProperty<TV_PropertyByte>(8);
  InitProperty<TV_PropertyByte>(9);
  InitProperty<TV_PropertyString>(10);
  if (InitProperty<TV_PropertyByte>(11)) SetShowSingleDocOnEveryPage(true);
  // Child 12 is listed for stored trees only: no picture is fetched from a URL.
}

void TVClass_PictureDataSource::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  CurrentADCObject = nullptr;
  ClearPRDATA();
}

// The class drops its own runtime data before the base class does; CurrentADCObject is only reset,
// not deleted.
void TVClass_PictureDataSource::FreeRuntimeData() {
  CurrentADCObject = nullptr;
  ClearPRDATA();
  inherited::FreeRuntimeData();
}

// PreparePictureClass calls this before it fills one of the three, so a form left over from an
// earlier type does not stay beside the new one.
void TVClass_PictureDataSource::ClearPRDATA() {
  PreparedMetafile.reset();
  PreparedGraphic.reset();
  PreparedImage.reset();
}

// Only the document reference is taken over. Prepared forms are not shared; the copy makes its own
// from its data when it is prepared.
void TVClass_PictureDataSource::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* s = dynamic_cast<const TVClass_PictureDataSource*>(Source)) CurrentADCObject = s->CurrentADCObject;
}

// The data stream is made on first need. Code that writes picture data calls this first, since
// PictureData() may be null until then.
void TVClass_PictureDataSource::PictureDataNeeded() {
  if (!PictureData()) PrepareStreamProperty(4);
}

void TVClass_PictureDataSource::ClearPicture() {
  ClearADCObject();
  ClearPRDATA();
  // The stream is emptied but kept, so pointers to it stay usable.
  if (TVardokStream* s = PictureData()) s->SetSize(0);
  SetPictureType(gpt_empty);
}

// Does its work once: if the form for the present type exists, it is kept and the data is not read
// again. Code that replaces the data therefore has to call ClearPRDATA, as NewPictureFromFile
// does.
void TVClass_PictureDataSource::PreparePictureClass() {
  const TGraphPictureType type = PictureType();
  if (type == gpt_empty) {
    ClearPRDATA();
    return;
  }
  try {
    TVardokStream* data = PictureData();
    // Rewound because an earlier read or write may have left the position elsewhere.
    if (data) data->SetPosition(0);
    switch (type) {
      case gpt_metafile: {
        if (PreparedMetafile) return;
        ClearPRDATA();
        auto metafile = std::make_unique<TVardokMetafile>();
        // Stands in when there is no data stream, so that the loader meets empty input rather than
        // a null pointer.
        TVardokStream empty;
        metafile->LoadFromStream(data ? *data : empty);
        PreparedMetafile = std::move(metafile);
        return;
      }
      case gpt_vardok: {
        if (IsVardokGraphic()) return;
        ClearPRDATA();
        std::unique_ptr<TV_Vardok> graphic = CreateVardokClassByID(kGraphicClassID);
        if (!graphic) throw EVardokError::CreateResFmt(3208, {kGraphicClassID});
        TVardokStream empty;
        graphic->LoadVardokClassFromStream(data ? *data : empty);
        // The graphic is stored only after loading and preparing both succeed; if either throws,
        // the local pointer frees it.
        graphic->PrepareDrawVardokClass(nullptr);
        PreparedGraphic = std::move(graphic);
        return;
      }
      case gpt_mcm: {
        if (PreparedImage) return;
        ClearPRDATA();
        auto image = std::make_unique<TSJPGImage>();
        TVardokStream empty;
        image->LoadFromStream(data ? *data : empty, PictureSubType());
        PreparedImage = std::move(image);
        return;
      }
      // The remaining types have no prepared form of their own here, for example attached
      // documents and layout list pictures.
      default:
        return;
    }
  } catch (...) {
    // After a failure the type becomes gpt_empty, so later calls return at once instead of failing
    // again on the same data. The stored bytes stay, and the caller still gets the error.
    ClearPRDATA();
    SetPictureType(gpt_empty);
    throw;
  }
}

namespace {
QByteArray ReadWholeFile(const QString& AFileName) {
  QFile f(AFileName);
  if (!f.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(2816, {AFileName});
  return f.readAll();
}
}  // namespace

// The extension, in any letter case, picks the loader: .EMF, .VGF, and an image for all else. Each
// branch loads the file before it touches the stored picture, so a file that cannot be read leaves
// the old picture in place.
void TVClass_PictureDataSource::NewPictureFromFile(const QString& AFileName) {
  const QString ext = ExtractFileExt(AFileName).toUpper();
  if (ext == QLatin1String(".EMF")) {
    TVardokStream bytes(ReadWholeFile(AFileName));
    // Loading checks the records before the picture changes.
    TVardokMetafile check;
    check.LoadFromStream(bytes);
    // From here on the old picture is replaced. ClearPRDATA comes last, so the next preparation
    // reads the new bytes.
    PictureDataNeeded();
    PictureData()->SetData(bytes.Data());
    SetPictureType(gpt_metafile);
    SetPictureSubType(TVardokImageFormat(0));
    ClearPRDATA();
    return;
  }
  if (ext == QLatin1String(".VGF")) {
    std::unique_ptr<TV_Vardok> graphic = CreateVardokClassByID(kGraphicClassID);
    if (!graphic) throw EVardokError::CreateResFmt(3208, {kGraphicClassID});
    graphic->LoadVardokClassFromFile(AFileName, true);
    TVardokStream out;
    // The loaded graphic is saved anew instead of copying the file's bytes, because
    // PreparePictureClass reads it back with the matching stream loader.
    graphic->SaveVardokClassToStream(out);
    PictureDataNeeded();
    PictureData()->SetData(out.Data());
    SetPictureType(gpt_vardok);
    SetPictureSubType(TVardokImageFormat(0));
    ClearPRDATA();
    return;
  }
  // The image object is only a check and the source of the format. What gets stored is the file's
  // own bytes, so the picture is not encoded again and loses no quality.
  TSJPGImage image;
  image.LoadFromFile(AFileName);
  const QByteArray bytes = ReadWholeFile(AFileName);
  PictureDataNeeded();
  PictureData()->SetData(bytes);
  SetPictureType(gpt_mcm);
  // The format comes from the loaded image, not from the extension; PreparePictureClass passes it
  // to the decoder later.
  SetPictureSubType(image.FType);
  ClearPRDATA();
}

// The bytes are labelled as a bitmap without being examined, so the caller has to supply BMP data.
void TVClass_PictureDataSource::PictureFromStream(TVardokStream& AStream) {
  PictureDataNeeded();
  PictureData()->SetData(AStream.Data());
  SetPictureType(gpt_mcm);
  SetPictureSubType(gifmt_bmp);
}

QString TVClass_PictureDataSource::GetSaveFileFilter() const {
  switch (PictureType()) {
    case gpt_bmp: return GetMsgText(1565);
    case gpt_metafile: return GetMsgText(2904);
    case gpt_vardok: return GetMsgText(1564);
    case gpt_mcm:
      // Only a prepared image can name its own format; before that a general filter text is used.
      if (PreparedImage) return PreparedImage->GetSaveFileFilter();
      return GetMsgText(2640);
    default: return QString();
  }
}

QString TVClass_PictureDataSource::GetSaveFileExtention() const {
  switch (PictureType()) {
    case gpt_bmp: return QStringLiteral(".BMP");
    case gpt_metafile: return QStringLiteral(".EMF");
    case gpt_vardok: return QStringLiteral(".VGF");
    case gpt_mcm:
      // The same rule as for the filter: without a prepared image the answer is ".JPG", whatever
      // the subtype.
      if (PreparedImage) return PreparedImage->GetSaveFileExt();
      return QStringLiteral(".JPG");
    default: return QString();
  }
}

// Works for raster images only, whether the picture's own or an attached document's. For other
// types, or before preparation, both sizes are set to 0 and the result is false.
bool TVClass_PictureDataSource::GetImageSize(qint32& AWidth, qint32& AHeight) const {
  const TSJPGImage* image = GetMCMImage();
  if (image && !image->IsEmpty()) {
    AWidth = image->Width();
    AHeight = image->Height();
    return true;
  }
  AWidth = 0;
  AHeight = 0;
  return false;
}

bool TVClass_PictureDataSource::IsVardokGraphic() const {
  return PreparedGraphic && PreparedGraphic->GetVardokClassRegGUID() == kGraphicClassID;
}

// The picture's own image, or the one a service supplies for the attached document. Null when the
// picture is not prepared, no document is attached or no such service is registered, so callers
// must test it.
TSJPGImage* TVClass_PictureDataSource::GetMCMImage() const {
  if (PictureType() == gpt_mcm) return PreparedImage.get();
  const auto image = ElementDataServices().DocumentsImage;
  return PictureType() == gpt_adc && CurrentADCObject && image ? image(*CurrentADCObject) : nullptr;
}

// The counterpart of GetMCMImage for the raw bytes: same types, same choice, and null in the same
// way, except that the picture's own data needs no preparation.
TVardokStream* TVClass_PictureDataSource::GetMCMPictureData() const {
  if (PictureType() == gpt_mcm) return PictureData();
  const auto data = ElementDataServices().DocumentsData;
  return PictureType() == gpt_adc && CurrentADCObject && data ? data(*CurrentADCObject) : nullptr;
}

// ---- Draw options, portal link, effects -------------------------------------------------------------

VARDOK_IMPLEMENT_CLASS(TVClass_PictureDrawOptions, TV_Vardok, 204,
                       {1, "Transparent", "TV_PropertyBoolean"},
                       {2, "MonochromeColor", "TV_PropertyInt32"},
                       {3, "KeepAspect", "TV_PropertyBoolean"},
                       {4, "TransparentByColor", "TV_PropertyBoolean"},
                       {5, "TransparentColor", "TV_PropertyInt32"},
                       {6, "VardokObjectLineStyle", "TVClass_Line"})

void TVClass_PictureDrawOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyInt32>(2);
  if (InitProperty<TV_PropertyByte>(3)) SetKeepAspect(true);
  InitProperty<TV_PropertyByte>(4);
  // White, with all three colour channels at 255. It takes effect only when TransparentByColor is
  // on, which is not switched on here.
  if (InitProperty<TV_PropertyInt32>(5)) SetTransparentColor(0xFFFFFF);
  InitVardokClass<TVClass_Line>(6);
}

TVClass_Line* TVClass_PictureDrawOptions::VardokObjectLineStyle() const { return GetObjectAs<TVClass_Line>(6); }

VARDOK_IMPLEMENT_CLASS(TVClass_VLPortalLink, TV_Vardok, 877,
                       {1, "MFrameObjIndex", "TV_PropertyWord16"},
                       {2, "VLConditionLinks", "TVClass_VLConditionLinks"})

void TVClass_VLPortalLink::InitProperties() {
  inherited::InitProperties();
  // The frame index starts at 1 rather than at the property's own initial value.
  if (InitProperty<TV_PropertyWord16>(1)) SetMFrameObjIndex(1);
  InitVardokClass<TVClass_VLConditionLinks>(2);
}

TVClass_VLConditionLinks* TVClass_VLPortalLink::VLConditionLinks() const {
  return GetObjectAs<TVClass_VLConditionLinks>(2);
}

VARDOK_IMPLEMENT_CLASS(TVClass_PictureEffectShadow, TV_Vardok, 895,
                       {1, "DrawShadow", "TV_PropertyBoolean"},
                       {2, "XOffset", "TV_PropertyInt16"},
                       {3, "YOffset", "TV_PropertyInt16"},
                       {4, "Alpha", "TV_PropertyByte"},
                       {5, "Color", "TV_PropertyInt32"})

void TVClass_PictureEffectShadow::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // Only the numbers get a starting value here; the DrawShadow switch is created without one being
  // set. The other effect classes treat their switches the same way.
  if (InitProperty<TV_PropertyInt16>(2)) SetXOffset(20);
  if (InitProperty<TV_PropertyInt16>(3)) SetYOffset(20);
  if (InitProperty<TV_PropertyByte>(4)) SetAlpha(200);
  InitProperty<TV_PropertyInt32>(5);
}

VARDOK_IMPLEMENT_CLASS(TVClass_PictureEffectColoring, TV_Vardok, 847,
                       {1, "Coloring", "TV_PropertyBoolean"},
                       {2, "Hue", "TV_PropertyByte"},
                       {3, "Saturation", "TV_PropertyByte"},
                       {4, "Brightness", "TV_PropertyInt16"})

void TVClass_PictureEffectColoring::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
  if (InitProperty<TV_PropertyByte>(3)) SetPVByte(3, 239);
  InitProperty<TV_PropertyInt16>(4);
}

VARDOK_IMPLEMENT_CLASS(TVClass_PictureEffectVignette, TV_Vardok, 896,
                       {1, "DrawVignette", "TV_PropertyBoolean"},
                       {2, "Dimension", "TV_PropertyInt16"})

void TVClass_PictureEffectVignette::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  if (InitProperty<TV_PropertyInt16>(2)) SetPVInt16(2, 10);
}

VARDOK_IMPLEMENT_CLASS(TVClass_PictureEffectTransparency, TV_Vardok, 1167,
                       {1, "UseTransparency", "TV_PropertyBoolean"},
                       {2, "Transparency", "TV_PropertyByte"})

void TVClass_PictureEffectTransparency::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetTransparency(255);
}

VARDOK_IMPLEMENT_CLASS(TVClass_PictureEffects, TV_Vardok, 894,
                       {1, "UseEffects", "TV_PropertyBoolean"},
                       {2, "EffectShadow", "TVClass_PictureEffectShadow"},
                       {3, "EffectColoring", "TVClass_PictureEffectColoring"},
                       {4, "EffectVignette", "TVClass_PictureEffectVignette"},
                       {5, "EffectTransparency", "TVClass_PictureEffectTransparency"})

void TVClass_PictureEffects::InitProperties() {
  // Creating this object also creates its four effect children, each of which sets its own
  // defaults.
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TVClass_PictureEffectShadow>(2);
  InitVardokClass<TVClass_PictureEffectColoring>(3);
  InitVardokClass<TVClass_PictureEffectVignette>(4);
  InitVardokClass<TVClass_PictureEffectTransparency>(5);
}

// ---- Picture --------------------------------------------------------------------------------------

VARDOK_IMPLEMENT_CLASS(TVClass_Picture, TV_Vardok, 147,
                       {1, "PictureDataSource", "TVClass_PictureDataSource"},
                       {2, "PictureDrawOptions", "TVClass_PictureDrawOptions"},
                       {3, "VLPortalLink", "TVClass_VLPortalLink"},
                       {4, "PictureEffects", "TVClass_PictureEffects"},
                       {5, "PictureBarCodeOptions", "TVClass_PictureBarCodeOptions"})

void TVClass_Picture::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_PictureDataSource>(1);
  InitVardokClass<TVClass_PictureDrawOptions>(2);
  InitVardokClass<TVClass_VLPortalLink>(3);
  // Child 4 (effects) is listed for stored trees only and never made.
  InitVardokClass<TVClass_PictureBarCodeOptions>(5);
}

TVClass_PictureBarCodeOptions* TVClass_Picture::PictureBarCodeOptions() const {
  return GetObjectAs<TVClass_PictureBarCodeOptions>(5);
}

// Call this before WorldDrawDC and again after the picture data changes; drawing itself does not
// prepare anything. Errors from loading pass through, in which case PrepareEffects is not reached.
void TVClass_Picture::PreparePicture() {
  if (TVClass_PictureDataSource* s = PictureDataSource()) s->PreparePictureClass();
  PrepareEffects();
}

// The caller must have checked the data source, its document, the draw options, the device context
// and its painter, as none is tested here. ADevice is handed on by reference, so a service that
// fits the document into it also changes the rectangle WorldDrawDC records.
bool TVClass_Picture::DrawDocument(const TWO_System& World, TVDeviceContext* DrawDC, const TVL_DrawOptions& DrawOpt,
                                   const QRect& OutRect, QRect& ADevice) {
  TVClass_PictureDataSource* source = PictureDataSource();
  TV_Vardok& document = *source->CurrentADCObject;
  const TElementDataServices& services = ElementDataServices();
  const bool keepAspect = PictureDrawOptions()->KeepAspect();
  // The device length of one inch (254 page units).
  const qint32 inch = qAbs(World.ConWX(254) - World.ConWX(0));
  bool drawable = false;
  if (services.DocumentsDraw) {
    // The service answers two questions: drawable says whether this kind of document can be drawn
    // at all, the result whether it was. Only a document that is not drawable goes on to the icon
    // box.
    const bool drawn = services.DocumentsDraw(document, DrawDC->Painter(), ADevice, keepAspect, inch, drawable);
    if (drawable) return drawn;
  }
  // A document that cannot be drawn counts as drawn; its icon box shows what it is.
  QImage icon;
  bool printIcon = false;
  if (!services.DocumentsIcon || !services.DocumentsIcon(document, icon, printIcon)) return true;
  // Off screen the icon appears only if the document asks for it; otherwise the area stays blank
  // and still counts as drawn.
  if (DrawOpt.OutDest != VLDT_Screen && !printIcon) return true;
  QPainter* painter = DrawDC->Painter();
  painter->save();
  painter->setBrush(Qt::NoBrush);
  painter->setPen(QPen(Qt::black, 0, Qt::DotLine));
  // An outline one pixel wide reaches one pixel beyond the rectangle's width and height, so a box
  // of 100 pixels is drawn as 99 to stay inside.
  painter->drawRect(ADevice.adjusted(0, 0, -1, -1));
  // At most 150 page units, which is 15 mm at 254 units to the inch, and never more than the
  // shorter side: an area of 200 x 90 gives an icon of 90.
  const qint32 side = qMin(150, qMin(qAbs(OutRect.width()), qAbs(OutRect.height())));
  const QPoint centre = OutRect.center();
  // Normalized because the conversion to device units can yield negative sides when an axis is
  // mirrored.
  const QRect square = World.ConWRect(QRect(centre.x() - side / 2, centre.y() - side / 2, side, side)).normalized();
  painter->drawImage(square, icon);
  if (const QString name = document.GetUserClassName(); !name.isEmpty()) {
    QFont font(QStringLiteral("Arial"));
    // The height is 40.5 page units, about 4 mm, converted to pixels. At least 1 is kept, since Qt
    // does not accept a pixel size of 0.
    font.setPixelSize(qMax(1, qAbs(World.ConWY(40.5) - World.ConWY(0))));
    painter->setFont(font);
    painter->setPen(Qt::black);
    const QFontMetrics metrics(font);
    // Centred under the icon. A name wider than the box sticks out evenly: 140 pixels in a box of
    // 100 start 20 to the left of it.
    const qint32 x = ADevice.left() + (ADevice.width() - metrics.horizontalAdvance(name)) / 2;
    // drawText takes the baseline, so the ascent is added to put the top of the text 2 pixels
    // below the icon.
    painter->drawText(QPoint(x, square.bottom() + 2 + metrics.ascent()), name);
  }
  painter->restore();
  return true;
}

// Draws the prepared picture into OutRect, given in world units, and tells whether anything
// counted as drawn. Branches may narrow the device rectangle to the area really covered, which is
// then kept in LastDrawRectangle.
bool TVClass_Picture::WorldDrawDC(const TWO_System& World, TVDeviceContext* DrawDC, const TVL_DrawOptions& DrawOpt,
                                  const QRect& OutRect) {
  TVClass_PictureDataSource* source = PictureDataSource();
  TVClass_PictureDrawOptions* options = PictureDrawOptions();
  QRect device = World.ConWRect(OutRect);
  LastDrawRectangle = device;
  if (!source || !options || !DrawDC || !DrawDC->Painter()) return false;
  const bool keepAspect = options->KeepAspect();
  // Set at each drawing, because the options can change after the image was prepared, and an
  // attached document's image is not owned by this picture.
  if (TSJPGImage* image = source->GetMCMImage()) {
    image->UseTransparentColor = options->TransparentByColor();
    image->TransparentColor = options->TransparentColor();
    image->CopyMode = options->Transparent() ? 0x008800C6u : TSJPGImage::SRCCOPY;
    image->UseEffects = false;
  }
  bool drawn = false;
  switch (source->PictureType()) {
    case gpt_metafile:
      if (const TVardokMetafile* metafile = source->PreparedMetafile.get()) {
        // CenterFitRect takes the height before the width. A metafile without a positive size has
        // no aspect to keep and is stretched over the whole rectangle.
        if (keepAspect && metafile->Width() > 0 && metafile->Height() > 0)
          CenterFitRect(metafile->Height(), metafile->Width(), device);
        metafile->StretchDraw(DrawDC->Painter(), device);
        drawn = true;
      }
      break;
    case gpt_vardok:
      if (source->IsVardokGraphic()) {
        TV_Vardok* graphic = source->PreparedGraphic.get();
        TVL_ExtendedDrawOptions extended;
        // A copy, so that the two switches turned off below affect the nested graphic only and not
        // the caller's options.
        extended.DrawOptions = DrawOpt;
        extended.DrawOptions.NoDataScreen = false;
        extended.DrawOptions.DrawGroup = false;
        extended.KeepAspect = keepAspect;
        graphic->DrawVardokClass(DrawDC->Painter(), DrawDC->GetDeviceCaps(LOGPIXELSX), device, QRect(), &extended);
        drawn = true;
      }
      break;
    case gpt_mcm:
      if (TSJPGImage* image = source->GetMCMImage()) {
        image->DrawWithEffects(DrawDC->Painter(), keepAspect, device);
        drawn = true;
      }
      break;
    case gpt_Layoutlist: {
      // The named picture is looked up through the enclosing graphic element; without one there is
      // nothing to search.
      const auto* element = dynamic_cast<const IVardokGraphicElementar*>(GetParentGraphicElementar());
      auto* listed = element ? dynamic_cast<TVClass_Picture*>(element->GetLayoutListPictureByName(source->DataSourceName()))
                             : nullptr;
      // A name that leads back to this very picture would make the call below recurse without end.
      if (!listed || listed == this) return false;
      // This picture's options are written into the listed picture and stay there after drawing,
      // so the next user of that picture has to assign its own, as happens here.
      if (TVClass_PictureDrawOptions* theirs = listed->PictureDrawOptions()) theirs->AssignClass(options);
      drawn = listed->WorldDrawDC(World, DrawDC, DrawOpt, OutRect);
      // The nested call has already recorded its rectangle, so it is copied and the conversion at
      // the end is skipped.
      LastDrawRectangle = listed->LastDrawRectangle;
      return drawn;
    }
    case gpt_adc:
      if (source->CurrentADCObject) drawn = DrawDocument(World, DrawDC, DrawOpt, OutRect, device);
      break;
    default:
      // Bar codes and class data are drawn by the element.
      break;
  }
  // Converted back from device to world units, so the record reflects any fitting done above
  // rather than the full OutRect.
  LastDrawRectangle = World.ConRectWI(device);
  return drawn;
}
