/*
 * Caches the page images of a picture log and prepares the documents of an element for it. The
 * document passes change ADCList in place: one filters by type code, one drops documents without a
 * usable picture, and one turns the pictures. The last two reach the pictures through functions in
 * ElementDataServices, which may be unset.
 */
#include "graphics/elements/picture_log_pages.h"

#include "core/codes.h"
#include "core/real_numbers.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/graphic_elementar.h"
#include "drawing/world_system.h"

// ---- Pages --------------------------------------------------------------------------------------

TADCPictureLogPage* TADCPictureLogPages::FindPage(qint32 APage, double ABegPage, double AEndPage) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TADCPictureLogPage* p = At(i);
        p->Page == APage && CompareReals(p->BegPage, ABegPage) == 0 && CompareReals(p->EndPage, AEndPage) == 0)
      return p;
  return nullptr;
}

// No check is made for an equal page, and FindPage would keep returning the older one, so look
// there first. The collection owns the new page; the returned pointer is valid only until the page
// is freed.
TADCPictureLogPage* TADCPictureLogPages::AddPage(qint32 APage, double ABegPage, double AEndPage) {
  auto page = std::make_unique<TADCPictureLogPage>();
  page->Page = APage;
  page->BegPage = ABegPage;
  page->EndPage = AEndPage;
  // The pointer is taken before the move, which leaves page empty.
  TADCPictureLogPage* added = page.get();
  Add(std::move(page));
  return added;
}

void TADCPictureLogPages::ClearAll() {
  FreeAll();
  Header.reset();
}

// ---- The documents of an element ----------------------------------------------------------------

namespace {
// Removes and frees every document the test rejects, staying at the position of a
// removed one so that consecutive documents are all examined.
template <class F>
void KeepDocuments(TV_Vardok* AList, const F& AKeep) {
  // Count() is read again on each pass because the list shrinks. After the removal of document 0,
  // the former document 1 is tested at position 0. Null entries are stepped over and stay in the
  // list; a null list ends the loop at once.
  for (qint32 i = 0; AList && i < AList->Count();) {
    TV_Vardok* item = AList->CollectionItemClass(i);
    if (item && !AKeep(*item))
      AList->FreeCollectionItem(item);
    else
      ++i;
  }
}
}  // namespace

void TADCGraphicADCs::Clear() {
  ActProblem.clear();
  ADCObjectsPRJID.clear();
  ADCObjectsINVID.clear();
  if (ADCList) ADCList->FreeAll();
  ForeignADCIDs.clear();
  // Only the pages go here and the header band stays; ClearPictureLogPages drops both.
  if (PictureLogPages) PictureLogPages->FreeAll();
}

void TADCGraphicADCs::ClearPictureLogPages() {
  if (PictureLogPages) PictureLogPages->ClearAll();
}

TADCPictureLogPages& TADCGraphicADCs::PictureLogPagesNeeded() {
  // The cache is made on first use, so the clearing methods must accept that it is still missing.
  if (!PictureLogPages) PictureLogPages = std::make_shared<TADCPictureLogPages>();
  return *PictureLogPages;
}

void TADCGraphicADCs::KeepImagesOnly() {
  // Property 3 of a document is its type code.
  KeepDocuments(ADCList.get(), [](const TV_Vardok& AItem) {
    // The format is only needed as an output argument; whether the code is found decides.
    TVardokImageFormat format = gifmt_unknown;
    return FindImageFormat(AItem.GetPVString(3), format);
  });
}

void TADCGraphicADCs::RemoveEmptyPictures() {
  // Without this service no document yields a picture, so the pass empties the list, whereas
  // RotateImages does nothing when its services are missing.
  const auto image = ElementDataServices().DocumentsImage;
  KeepDocuments(ADCList.get(), [&](TV_Vardok& AItem) {
    const TSJPGImage* picture = image ? image(AItem) : nullptr;
    // A picture that holds no image reports -1 and stays.
    return picture && picture->Height() != 0 && picture->Width() != 0;
  });
}

void TADCGraphicADCs::RotateImages() {
  const TElementDataServices& s = ElementDataServices();
  if (!ADCList || !s.DocumentsImage || !s.DocumentPictureLogAngle) return;
  for (qint32 i = 0; i < ADCList->Count(); ++i) {
    TV_Vardok* item = ADCList->CollectionItemClass(i);
    TSJPGImage* picture = item ? s.DocumentsImage(*item) : nullptr;
    const double angle = item ? s.DocumentPictureLogAngle(*item) : 0;
    // The test uses the unrounded angle, and the rotation gets a whole number: 89.6 turns the
    // picture by 90.
    if (picture && CompareReals(angle, 0) != 0) picture->RotateImage(RoundToInt32(angle), nullptr, false);
  }
}
