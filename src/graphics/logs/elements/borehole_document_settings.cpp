/*
 * Cuts depth ranges out of scanned log pictures and stretches them into page images, together with
 * the header strip of a picture. The sorted collection finds the picture for a depth range and
 * notes the overlap in that item's picture info. FitVertical, FillImage and AddHeader read this
 * overlap, so the search has to come before the drawing. PreparePageImage creates the white page
 * image, sized after the widest usable picture, which FillImage then fills. Vertical placement is
 * worked out before horizontal placement, because the width follows from the height.
 */
#include "graphics/logs/elements/borehole_document_settings.h"

#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/messages.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "data/databases/document_item.h"
#include "graphics/elements/picture_log_pages.h"
#include "drawing/sign_outline.h"
#include "drawing/sjpg_image.h"

VARDOK_IMPLEMENT_CLASS(TVClass_LogBoreholeDocumentsHeader, TV_Vardok, 728,
                       {1, "DrawHeader", "TV_PropertyBoolean"},
                       {2, "RepeatHeader", "TV_PropertyBoolean"},
                       {3, "UserSelection", "TV_PropertyBoolean"},
                       {4, "PosTop", "TV_PropertyInt32"},
                       {5, "PosBottom", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogBoreholeDocuments, TV_Vardok, 729,
                       {1, "MaxWidthScale", "TV_PropertyBoolean"},
                       {2, "DisplayStatic", "TV_PropertyBoolean"},
                       {3, "PosLeft", "TV_PropertyInt32"},
                       {4, "PosRight", "TV_PropertyInt32"},
                       {5, "LogBoreholeDocumentsHeader", "TVClass_LogBoreholeDocumentsHeader"},
                       {6, "CutLeft", "TV_PropertyInt32"},
                       {7, "Align", "TV_PropertyByte"},
                       {8, "SignOutLine", "TVClass_SignOutLine"},
                       {9, "AlignFull", "TV_PropertyBoolean"})

namespace {

std::atomic<qint64> GPictureLogMaxPixels{kPictureLogMaxPixels};

qint32 Round32(double x) { return static_cast<qint32>(Round(x)); }

// The picture of an item when it is a decoded raster image.
const TSJPGImage* ItemImage(const TVClass_DocumentItem* AItem) {
  const auto* image = AItem ? dynamic_cast<const TSJPGImage*>(AItem->ADC_PRDATA) : nullptr;
  return image && !image->IsEmpty() ? image : nullptr;
}

// A picture takes part in a picture log only with depth information whose range
// runs downward: its pixels per depth unit divide by that range.
const TADCPicLogInfo* UsableInfo(const TVClass_DocumentItem* AItem) {
  const TADCPicLogInfo* info = AItem ? AItem->ADC_PicLogInfo.get() : nullptr;
  return info && CompareReals(info->DepthBottom, info->DepthTop) > 0 ? info : nullptr;
}

// The painter cannot draw into palette and one-bit images: those page images are RGB.
QImage::Format PaintableFormat(const QImage& ASource) {
  switch (ASource.format()) {
    case QImage::Format_Invalid:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
      // The alpha test keeps the transparency of a colour table; without it transparent entries
      // would become opaque.
      return ASource.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    default:
      return ASource.format();
  }
}

[[noreturn]] void RaiseImageSize(qint32 AWidth, qint32 AHeight) {
  throw EVardokError::CreateResFmt(2816, {QStringLiteral("%1 x %2").arg(AWidth).arg(AHeight)});
}

// A new image, white; an image that cannot be made is an error.
QImage NewImage(qint32 AWidth, qint32 AHeight, QImage::Format AFormat) {
  QImage image;
  // The product is formed in 64 bits: 50000 x 50000 is 2500000000, which does not fit into 32 bits
  // and would slip past the limit. The null test below also catches a failed allocation.
  if (AWidth > 0 && AHeight > 0 && qint64(AWidth) * AHeight <= kMaxBitmapPixels)
    image = QImage(AWidth, AHeight, AFormat);
  if (image.isNull()) RaiseImageSize(AWidth, AHeight);
  image.fill(Qt::white);
  return image;
}

// The part of the picture in the form of the target; the picture's transparent
// colour becomes transparent in it.
QImage CutBand(const TSJPGImage& APicture, const QRect& ASource, QImage::Format AFormat) {
  // The copy has the size of ASource even where that reaches beyond the picture, so the later
  // stretching keeps its proportions.
  const QImage band = APicture.Image().copy(ASource);
  if (band.isNull()) RaiseImageSize(ASource.width(), ASource.height());
  if (!APicture.UseTransparentColor) return band.convertToFormat(AFormat);
  QImage keyed = band.convertToFormat(QImage::Format_ARGB32);
  if (keyed.isNull()) RaiseImageSize(ASource.width(), ASource.height());
  const quint32 c = APicture.TransparentColor;
  // TransparentColor holds red in its lowest byte while QRgb holds blue there, so the bytes are
  // swapped: 0x0000FF becomes red, 0xFF0000 as QRgb. The mask drops alpha, which takes no part in
  // the comparison.
  const QRgb key = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) & RGB_MASK;
  for (qint32 y = 0; y < keyed.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    // Zero is fully transparent, so the white of the target shows through when the band is painted
    // over it.
    for (qint32 x = 0; x < keyed.width(); ++x)
      if ((line[x] & RGB_MASK) == key) line[x] = 0;
  }
  return keyed;
}

void StretchInto(QImage& ATarget, const QRect& ADest, const QImage& ABand) {
  QPainter p(&ATarget);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(ADest, ABand);
}

}  // namespace

qint64 PictureLogMaxPixels() { return GPictureLogMaxPixels.load(); }

// The limit can be lowered but not raised above kPictureLogMaxPixels; zero or a negative number
// brings that maximum back.
void SetPictureLogMaxPixels(qint64 APixels) {
  GPictureLogMaxPixels = APixels > 0 ? std::min(APixels, kPictureLogMaxPixels) : kPictureLogMaxPixels;
}

// ---- Header ---------------------------------------------------------------------------------

void TVClass_LogBoreholeDocumentsHeader::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetRepeatHeader(true);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyInt32>(4);
  InitProperty<TV_PropertyInt32>(5);
}

void TVClass_LogBoreholeDocumentsHeader::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  // Pixel is not a property but is set by AddHeader, so it has to be copied here by hand; a source
  // of another class leaves it unchanged.
  if (const auto* s = dynamic_cast<const TVClass_LogBoreholeDocumentsHeader*>(Source)) Pixel = s->Pixel;
}

// ---- Settings -------------------------------------------------------------------------------

void TVClass_LogBoreholeDocuments::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyInt32>(3);
  InitProperty<TV_PropertyInt32>(4);
  InitVardokClass<TVClass_LogBoreholeDocumentsHeader>(5, 1);
  InitProperty<TV_PropertyInt32>(6);
  InitProperty<TV_PropertyByte>(7);
  InitVardokClass<TVClass_SignOutLine>(8, 2);
  InitProperty<TV_PropertyByte>(9);
}

void TVClass_LogBoreholeDocuments::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* s = dynamic_cast<const TVClass_LogBoreholeDocuments*>(Source)) MaxCutLeft = s->MaxCutLeft;
}

void TVClass_LogBoreholeDocuments::InitHelp() {
  SetHelpClassID(6816);
  // The outline is used without a null test, so InitProperties must have created property 8
  // before.
  SignOutLine()->SetHelpClassID(7078);
}

TVClass_LogBoreholeDocumentsHeader* TVClass_LogBoreholeDocuments::LogBoreholeDocumentsHeader() const {
  return GetObjectAs<TVClass_LogBoreholeDocumentsHeader>(5);
}

TVClass_SignOutLine* TVClass_LogBoreholeDocuments::SignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(8); }

void TVClass_LogBoreholeDocuments::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(LogBoreholeDocumentsHeader());
  TreeViewUI_AddChildClass(SignOutLine()->GetOutLine());
}

// Gives the columns of the picture to draw, with Right exclusive. For a width of 1000 with PixLeft
// 100 and PixRight 0 the result is 100 to 1000; with DisplayStatic, PosLeft 50 and PosRight 30 it
// becomes 150 to 970. Limits that leave no width are ignored and the full width stays.
void TVClass_LogBoreholeDocuments::GetLeftRight(TVClass_DocumentItem* AItem, qint32& Left, qint32& Right,
                                                qint32 ImageWidth) const {
  Left = 0;
  Right = ImageWidth;
  if (TADCPicLogInfo* info = AItem ? AItem->ADC_PicLogInfo.get() : nullptr) {
    // A right edge of 0 stands for the full width. It is written back into the item's info, so the
    // item changes although this method is const.
    if (info->PixRight == 0) info->PixRight = ImageWidth;
    if (info->PixLeft < ImageWidth && info->PixRight - info->PixLeft > 0) {
      Left = info->PixLeft;
      Right = info->PixRight;
    }
  }
  // Both trims apply together or not at all: if they would meet or cross, the columns stay
  // untrimmed.
  if (DisplayStatic() && PosLeft() + Left < Right - PosRight()) {
    Left += PosLeft();
    Right -= PosRight();
  }
}

// ARect must already have its top and bottom, as the width is its height divided by Ratio (source
// height over source width). With a height of 300, Ratio 1.5 and MainWidth 800 the picture is 200
// wide: 0 to 200 by default, 600 to 800 for RightUpper, 300 to 500 for Center. A source wider than
// the page fills the whole width.
void TVClass_LogBoreholeDocuments::FitHorizontal(QRect& ARect, qint32 MainWidth, qint32 TempWidth,
                                                 double Ratio) const {
  const qint32 h = ARect.bottom() - ARect.top();
  qint32 left = 0;
  qint32 right = MainWidth;
  // A ratio that is not positive has no width to keep: the picture fills the width.
  if (!MaxWidthScale() && MainWidth >= TempWidth && Ratio > 0) {
    switch (Align()) {
      case Center: {
        const qint32 mid = Round32(MainWidth / 2.0);
        // Half the width is capped at the middle, so a wide picture cannot reach beyond either
        // edge; the other alignments cap with max and min.
        const qint32 half = std::min<qint64>(Round(h / Ratio / 2), mid);
        left = mid - half;
        right = mid + half;
        break;
      }
      case RightUpper:
        left = std::max<qint64>(0, MainWidth - Round(h / Ratio));
        break;
      default:
        right = std::min<qint64>(MainWidth, Round(h / Ratio));
        break;
    }
  }
  // QRect keeps right and bottom inclusive: the edges are set as the Part's exclusive ones.
  ARect.setLeft(left);
  ARect.setRight(right);
}

// Maps the noted overlap to pixel rows of the page. With MainHeight 1000, a page from 10 to 20 and
// an overlap from 12 to 15, x is 100 and the rows run from 200 to 500. Without info or with an
// empty page range ARect stays as it was.
void TVClass_LogBoreholeDocuments::FitVertical(QRect& ARect, const TVClass_DocumentItem* AItem, qint32 MainHeight,
                                               double BegPage, double EndPage) const {
  const TADCPicLogInfo* info = AItem ? AItem->ADC_PicLogInfo.get() : nullptr;
  if (!info || EndPage - BegPage == 0) return;
  const double x = MainHeight / (EndPage - BegPage);
  ARect.setTop(Round32(x * (info->OverFrom - BegPage)));
  ARect.setBottom(Round32(x * (info->OverTo - BegPage)));
}

void TVClass_LogBoreholeDocuments::FillImage(TVClass_DocumentItem* AItem, QImage& MainImage, double BegPage,
                                             double EndPage) const {
  if (EndPage - BegPage == 0 || MainImage.isNull()) return;
  const TSJPGImage* picture = ItemImage(AItem);
  const TADCPicLogInfo* info = UsableInfo(AItem);
  if (!picture || !info) return;
  const qint32 bottom = info->PixBottom != 0 ? info->PixBottom : picture->Height();
  // Pixel rows per depth unit. Rows 100 to 2100 for depths 0 to 10 give 200; an overlap from 2 to
  // 5 then takes the source rows 500 to 1100.
  const double c = (bottom - info->PixTop) / (info->DepthBottom - info->DepthTop);
  const qint32 y0 = Round32(info->PixTop + c * (info->OverFrom - info->DepthTop));
  const qint32 y1 = Round32(y0 + c * (info->OverTo - info->OverFrom));
  qint32 left = 0, right = 0;
  GetLeftRight(AItem, left, right, picture->Width());
  const qint32 w = right - left;
  const qint32 h = y1 - y0;
  if (w < 1 || h < 1) return;
  const double ratio = double(h) / w;
  const QImage band = CutBand(*picture, QRect(left, y0, w, h), MainImage.format());
  QRect target;
  FitVertical(target, AItem, MainImage.height(), BegPage, EndPage);
  FitHorizontal(target, MainImage.width(), w, ratio);
  // The target's right and bottom are exclusive while this QRect constructor takes inclusive
  // corners, hence the step back by one: rows 200 to 500 are painted as 200 to 499, and the next
  // picture can start at 500.
  StretchInto(MainImage, QRect(QPoint(target.left(), target.top()), QPoint(target.right(), target.bottom()) - QPoint(1, 1)),
              band);
}

void TVClass_LogBoreholeDocuments::AddHeader(TVClass_DocumentItem* FirstADC, TADCPictureLogPages& PictureLogPages,
                                             qint32 MainImageWidth, qint32 MainImageHeight, double BegPage,
                                             double EndPage) {
  const TSJPGImage* picture = ItemImage(FirstADC);
  const TADCPicLogInfo* info = UsableInfo(FirstADC);
  if (!picture || !info || MainImageWidth == 0) return;
  if (info->PixHeaderBottom - info->PixHeaderTop <= 0) return;
  TVClass_LogBoreholeDocumentsHeader* header = LogBoreholeDocumentsHeader();
  qint32 t = info->PixHeaderTop;
  qint32 b = info->PixHeaderBottom;
  // Holds the full header height in source rows, taken before the user's trimming. For a header
  // from 50 to 250 it is 200, even if PosTop 20 and PosBottom 30 then cut it to 70 to 220.
  header->Pixel = b - t;
  if (header->UserSelection()) {
    // A trim that leaves less than one row ends the method, and the pages keep the header they
    // had.
    if (b - header->PosBottom() - header->PosTop() - t < 1) return;
    t += header->PosTop();
    b -= header->PosBottom();
  }
  qint32 left = 0, right = 0;
  GetLeftRight(FirstADC, left, right, picture->Width());
  if (right - left < 1) return;
  const double r = double(b - t) / (right - left);
  const qint32 pixRange = info->PixBottom < 1 ? picture->Height() - info->PixTop : info->PixBottom - info->PixTop;
  const double p = pixRange / (info->DepthBottom - info->DepthTop);
  // Source rows of this picture that show on the page. The header is scaled by the same factor as
  // these: with 600 source rows drawn on 300 page rows, a header of 150 rows becomes 75 high.
  const double drawn = p * (info->OverTo - info->OverFrom);
  if (drawn <= 0 || EndPage - BegPage == 0) return;
  QRect rows;
  FitVertical(rows, FirstADC, MainImageHeight, BegPage, EndPage);
  const qint32 height = Round32((b - t) / drawn * (rows.bottom() - rows.top()));
  if (height < 1) return;
  // The new image takes its format from this band, so the format must be one that QPainter can
  // draw into.
  const QImage band = CutBand(*picture, QRect(left, t, right - left, b - t), PaintableFormat(picture->Image()));
  QImage image = NewImage(MainImageWidth, height, band.format());
  // A QRect of zero size has its bottom at -1; setting it to height makes bottom minus top equal
  // height, which is how FitHorizontal measures.
  QRect target(0, 0, 0, 0);
  target.setBottom(height);
  FitHorizontal(target, MainImageWidth, picture->Width(), r);
  StretchInto(image, QRect(QPoint(target.left(), 0), QPoint(target.right() - 1, height - 1)), band);
  // An existing header object is kept and only its image is replaced.
  if (!PictureLogPages.Header) PictureLogPages.Header = std::make_unique<TADCPictureLogHeader>();
  PictureLogPages.Header->HeaderImage->BitmapToImage(std::move(image));
}

// ---- Sorted pictures ------------------------------------------------------------------------

int TDocumentItemComparer::Compare(const TVClass_DocumentItem* Left, const TVClass_DocumentItem* Right) {
  const TADCPicLogInfo* a = Left ? Left->ADC_PicLogInfo.get() : nullptr;
  const TADCPicLogInfo* b = Right ? Right->ADC_PicLogInfo.get() : nullptr;
  // Items without picture info sort before those with it, and two without are equal, which keeps
  // the order consistent for sorting.
  if (!a || !b) return (a != nullptr) - (b != nullptr);
  const qint8 c = CompareReals(a->DepthTop, b->DepthTop);
  return c != 0 ? c : CompareReals(a->DepthBottom, b->DepthBottom);
}

TADCSortedPictureLog::TADCSortedPictureLog()
    : TVardokObjectSortedCollection<TVClass_DocumentItem, TVardokOwnership::References>(TDocumentItemComparer::Compare) {}

// Returns the first usable picture in depth order that meets the range and records the overlap in
// it. A page from 10 to 20 and a picture from 5 to 15 leave OverFrom 10 and OverTo 15. The next
// search that returns the same picture overwrites these values, so draw before searching on.
TVClass_DocumentItem* TADCSortedPictureLog::GetFirstPicture(double BegPage, double EndPage) const {
  if (BegPage >= EndPage) return nullptr;
  for (TVClass_DocumentItem* item : *this) {
    if (!UsableInfo(item)) continue;
    TADCPicLogInfo* info = item->ADC_PicLogInfo.get();
    double low = 0, high = 0;
    if (IntersectRanges(BegPage, EndPage, info->DepthTop, info->DepthBottom, low, high)) {
      info->OverFrom = low;
      info->OverTo = high;
      return item;
    }
  }
  return nullptr;
}

// Moves BegPage to the end of the overlap so that the caller can go on with the rest of the page:
// for a page from 0 to 10 and a picture from 2 to 6 it becomes 6. When nothing is found, BegPage
// stays unchanged.
TVClass_DocumentItem* TADCSortedPictureLog::FindPicture(double& BegPage, double EndPage) const {
  if (EndPage <= BegPage) return nullptr;
  TVClass_DocumentItem* item = GetFirstPicture(BegPage, EndPage);
  if (item) BegPage = item->ADC_PicLogInfo->OverTo;
  return item;
}

TVClass_DocumentItem* TADCSortedPictureLog::GetMaxWidthImage(const TVClass_LogBoreholeDocuments& PicConf) const {
  TVClass_DocumentItem* best = nullptr;
  qint32 bestWidth = 0;
  for (TVClass_DocumentItem* item : *this) {
    const TSJPGImage* picture = ItemImage(item);
    if (!picture || !UsableInfo(item)) continue;
    qint32 left = 0, right = 0;
    PicConf.GetLeftRight(item, left, right, picture->Width());
    // Widths are those left after GetLeftRight, not the full picture widths; among equal widths
    // the first in depth order stays.
    if (!best || right - left > bestWidth) {
      best = item;
      bestWidth = right - left;
    }
  }
  return best;
}

QSize TADCSortedPictureLog::GetPageImageSize(const TVClass_LogBoreholeDocuments& APicConf, double ABegPage,
                                             double AEndPage) const {
  TVClass_DocumentItem* m = GetMaxWidthImage(APicConf);
  if (!m) return QSize();
  const TSJPGImage* picture = ItemImage(m);
  // GetMaxWidthImage returns only items that passed UsableInfo, so info is not null and the depth
  // range divided by below is positive.
  const TADCPicLogInfo* info = m->ADC_PicLogInfo.get();
  qint32 left = 0, right = 0;
  APicConf.GetLeftRight(m, left, right, picture->Width());
  qint32 w = right - left;
  const double v = (picture->Height() - info->PixTop) / (info->DepthBottom - info->DepthTop);
  qint32 h = Round32(v * (AEndPage - ABegPage));
  const double limit = double(PictureLogMaxPixels());
  // The product is formed in floating point, so a large page cannot overflow. With a full width of
  // 1000, w 1000, h 2000 and a limit of 500000, e is 2, h becomes 1000 and w 500.
  if (double(Round(v * (AEndPage - ABegPage) * w)) > limit) {
    // About the limit in pixels, with the widest picture's height-to-full-width proportion.
    const double e = double(h) / picture->Width();
    h = Round32(std::sqrt(e * limit));
    w = Round32(h / e);
  }
  return QSize(w, h);
}

void TADCSortedPictureLog::PreparePageImage(QImage& APageImage, const TVClass_LogBoreholeDocuments& APicConf,
                                            double ABegPage, double AEndPage) const {
  const TVClass_DocumentItem* m = GetMaxWidthImage(APicConf);
  // Without a usable picture the caller's image is left untouched.
  if (!m) return;
  const QSize size = GetPageImageSize(APicConf, ABegPage, AEndPage);
  // A page too short for one pixel row gets no image and draws nothing.
  if (size.width() < 1 || size.height() < 1) {
    // The null image makes FillImage return at once for this page.
    APageImage = QImage();
    return;
  }
  APageImage = NewImage(size.width(), size.height(), PaintableFormat(ItemImage(m)->Image()));
}
