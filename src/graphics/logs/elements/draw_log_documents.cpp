// The image column of a log built from documents: the object's depth-referenced images
// collected once per picture creation, one page image stitched per page (kept until
// the next calculation), and its cut to the page's aspect drawn with a frame.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/real_numbers.h"
#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_texts.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/picture_log_pages.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/borehole_document_settings.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/elements/log_document_files.h"
#include "graphics/logs/elements/log_settings.h"
#include "drawing/device_context.h"
#include "drawing/grf_export.h"
#include "drawing/sjpg_image.h"
#include "drawing/world_system.h"

namespace {

// Null without a log, which both callers treat as nothing to draw.
TVClass_LogBoreholeDocuments* DocumentSettingsOf(const TVClass_Log* L) { return L ? L->LogBoreholeDocuments() : nullptr; }

// In the default rounding mode, halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
qint32 RoundHalfEven(double V) { return qint32(std::nearbyint(V)); }

// A rectangle whose corners came through a world turning y may have them swapped.
QRect Upright(const QRect& R) {
  return RectLTRB(std::min(R.left(), RectRight(R)), std::min(R.top(), RectBottom(R)), std::max(R.left(), RectRight(R)),
                  std::max(R.top(), RectBottom(R)));
}

}  // namespace

// The collection is emptied before the other conditions are tested, so an early return for a
// missing object, database or source leaves no pictures of a previous object behind.
void TVClass_DrawLog::CreateDocumentPictures() {
  if (!FGraphicADCs) return;
  FGraphicADCs->Clear();
  TVClass_VardokObject* object = StoredObject();
  TVClass_Database* database = GetDATA_Database();
  const TVClass_LogDataSource* source = LogParams() ? LogParams()->LogDataSource() : nullptr;
  if (!object || !database || !source) return;
  if (!DOCUMENTS_PrepareADCObjects(gpadcl_location, *FGraphicADCs)) return;
  // The document source from the settings is a text that is translated for this object; its result
  // selects the documents.
  const QString selection =
      object->TRANSLATE_GeneralData(source->DocumentSource(), CurrentTranslateLanguage.load(), INFO_UnitSystem(),
                                    TSVO_TransOpts{});
  DOCUMENTS_PrepareADCList(selection, *FGraphicADCs);
  FGraphicADCs->KeepImagesOnly();
  // The cast also covers a missing list, as it then yields null and the loading steps are skipped.
  auto* items = dynamic_cast<TVClass_DocumentItems*>(FGraphicADCs->ADCList.get());
  if (!items) return;
  // Items are narrowed down to images and then by folder before descriptions and data are loaded,
  // so the database works only on what is left.
  KeepDocumentsInFolders(*items, database->DocumentAliasNames());
  database->DOCUMENTS_LoadBoreholeImageDescriptions(*items, INFO_UnitSystem());
  database->DOCUMENTS_PrepareDocumentItemsData(*items, AdcPo_GraphicDisplay);
  // Empty pictures can be recognised only after the item data has been loaded, so this must stay
  // behind the calls above; rotation then handles just the remaining images.
  FGraphicADCs->RemoveEmptyPictures();
  FGraphicADCs->RotateImages();
}

// Returns the stitched image of one page and builds it on the first request only. The page keeps
// ownership, so the caller must not delete the pointer. Null means there are no documents or
// settings, while a page without pictures gives an image that is empty.
TSJPGImage* TVClass_DrawLog::GetPictureLogPage(qint32 Page, double PageStart, double PageEnd) {
  TVClass_LogBoreholeDocuments* conf = DocumentSettingsOf(LogParams());
  if (!FGraphicADCs || !FGraphicADCs->ADCList || FGraphicADCs->ADCList->Count() == 0 || !conf) return nullptr;
  // The sorted view is built on every call, even for a page that already exists, because the
  // header below may need it too.
  TADCSortedPictureLog sorted;
  for (qint32 i = 0; i < FGraphicADCs->ADCList->Count(); ++i)
    if (auto* item = dynamic_cast<TVClass_DocumentItem*>(FGraphicADCs->ADCList->CollectionItemClass(i)))
      sorted.Insert(item);
  TADCPictureLogPages& pages = FGraphicADCs->PictureLogPagesNeeded();
  TADCPictureLogPage* page = pages.FindPage(Page, PageStart, PageEnd);
  if (!page) {
    // The page is added before the search, so a page without pictures is remembered as well and
    // not searched again.
    page = pages.AddPage(Page, PageStart, PageEnd);
    double pos = PageStart;
    TVClass_DocumentItem* found = sorted.FindPicture(pos, PageEnd);
    if (found) {
      QImage image;
      // The page image is prepared only once a first picture has been found; each picture found is
      // then drawn into it.
      sorted.PreparePageImage(image, *conf, PageStart, PageEnd);
      while (found) {
        conf->FillImage(found, image, PageStart, PageEnd);
        // FindPicture moves pos forward, so the old value is kept to tell whether the search has
        // advanced.
        const double before = pos;
        found = sorted.FindPicture(pos, PageEnd);
        // A search that no longer moves down the page would find the same picture forever.
        if (found && CompareReals(pos, before) <= 0) break;
      }
      page->PageImage->BitmapToImage(std::move(image));
    }
  }
  const TVClass_LogBoreholeDocumentsHeader* header = conf->LogBoreholeDocumentsHeader();
  // The header is made once for all pages, and only when a filled page image can supply the size
  // for it.
  if (header && header->DrawHeader() && !pages.Header && !page->PageImage->IsEmpty()) {
    // The depths of page 1 are used whichever page is asked for first. If page 1 has no picture,
    // no header is made and a later call tries again.
    const double firstBeg = GetPageBeg(1), firstEnd = GetPageEnd(1);
    if (TVClass_DocumentItem* first = sorted.GetFirstPicture(firstBeg, firstEnd))
      conf->AddHeader(first, pages, page->PageImage->Width(), page->PageImage->Height(), firstBeg, firstEnd);
  }
  return page->PageImage.get();
}

// Draws the page image, the header above it and the frame. The cut and the rectangles are stored
// in the settings object, so each call replaces the values of the page drawn before.
void TVClass_DrawLog::DrawDocumentsColumn(TVDeviceContext* DrawDC, TVClass_GrfExpGroup* ExportBlock,
                                          const TWO_System& World, TVL_DrawOptions DrawOpt, qint32 Page,
                                          double PageStart, double PageEnd) {
  TVClass_LogBoreholeDocuments* conf = DocumentSettingsOf(LogParams());
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  const TVClass_GraphicBasic* b = Basic();
  if (!conf || !sp || !b) return;
  TSJPGImage* image = GetPictureLogPage(Page, PageStart, PageEnd);
  // No image at all means no frame either, whereas an empty image still gets its frame below.
  if (!image) return;
  double s = 0, e = 0;
  QRect band;
  // The page's own range is passed as if it were a layer, which yields the top and bottom of the
  // whole page.
  if (!CalculateLayerY(PageStart, PageEnd, PageStart, PageEnd, sp->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol()), s,
                       e, band))
    return;
  conf->PageRect = RectLTRB(ExtR.left(), band.top(), RectRight(ExtR), RectBottom(band));
  conf->FrameRect = conf->PageRect;
  // The painter may be null; the cut is still calculated and only the painting is left out.
  QPainter* painter = DrawDC ? DrawDC->Painter() : nullptr;
  if (!image->IsEmpty()) {
    QRect target = Upright(World.ConWRect(conf->PageRect));
    const qint32 imageWidth = image->Width(), imageHeight = image->Height();
    if (conf->AlignFull()) {
      if (painter) image->DrawWithoutEffects(painter, target, false);
    } else if (target.height() > 0 && target.width() > 0) {
      // Finds how much of the image's width fits the target's aspect at full image height. A
      // target of 200 by 800 and an image of 1000 by 2400 give 200 / 800 * 2400 = 600, and the
      // result is never wider than the image.
      conf->DisplayWidth =
          std::min(RoundHalfEven(double(target.width()) / target.height() * imageHeight), imageWidth);
      conf->NewLeft = std::max(conf->CutLeft(), 0);
      // A cut that would run past the right edge is moved back. With an image width of 1000, a
      // display width of 600 and CutLeft 500, it starts at 400, which is also the largest possible
      // value stored in MaxCutLeft.
      if (conf->NewLeft + conf->DisplayWidth > imageWidth) conf->NewLeft = imageWidth - conf->DisplayWidth;
      conf->MaxCutLeft = imageWidth > conf->DisplayWidth ? imageWidth - conf->DisplayWidth : 0;
      const QRect source(conf->NewLeft, 0, conf->DisplayWidth, imageHeight);
      if (conf->DisplayWidth > 0) {
        // The target is adjusted in place, and the header below takes its position and width from
        // the adjusted rectangle.
        FitRectToAspect(imageHeight, conf->DisplayWidth, conf->Align(), target);
        if (painter) image->DrawWithoutEffects(painter, target, source, false);
      }
    }
    const TVClass_LogBoreholeDocumentsHeader* h = conf->LogBoreholeDocumentsHeader();
    const TADCPictureLogPages* pages = FGraphicADCs ? FGraphicADCs->PictureLogPages.get() : nullptr;
    TSJPGImage* headerImage = pages && pages->Header ? pages->Header->HeaderImage.get() : nullptr;
    if (h && h->DrawHeader() && headerImage && !headerImage->IsEmpty() && imageHeight > 0 &&
        (h->RepeatHeader() || Page == 1)) {
      // With the whole image stretched there is no cut: the header is shown whole too.
      const QRect source = conf->AlignFull()
                               ? QRect(0, 0, headerImage->Width(), headerImage->Height())
                               : QRect(conf->NewLeft, 0, conf->DisplayWidth, headerImage->Height());
      const qint32 d = target.top();
      // The header is scaled by the same vertical factor as the page image: with a target 800
      // high, an image height of 2400 and a header height of 300, it becomes 100 high.
      const qint32 high = RoundHalfEven(double(RectBottom(target) - d) / imageHeight * headerImage->Height());
      // The header lies directly above the image, its lower edge on the image's top.
      QRect area = RectLTRB(target.left(), d - high, RectRight(target), d);
      if (source.width() > 0 && high > 0) {
        FitRectToAspect(source.height(), source.width(), conf->Align(), area);
        if (painter) headerImage->DrawWithoutEffects(painter, area, source, false);
      }
    }
  }
  // The frame comes last so that it lies over the image, and it goes around FrameRect, the full
  // page area, not around the fitted image.
  auto frame = TV_Vardok::CreateRuntime(TVClass_DrawRectangle::StaticClass(), this);
  if (auto* rectangle = dynamic_cast<TVClass_DrawRectangle*>(frame.get()))
    rectangle->SimpleRectangleOut(this, b->Layer(), DrawDC, ExportBlock, World, conf->SignOutLine(), DrawOpt,
                                  conf->FrameRect);
}
