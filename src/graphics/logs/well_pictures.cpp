/*
 * Builds the pictures of a well drawing and moves their depths in place. The container passes a
 * borehole-angle factor or an elevation offset on to its element lists and then applies it to its
 * own depth range. For fills, texts and depth labels, scaling changes the depths alone, while a
 * shift also hides what ends up above depth 0. The opposite shift doesn't bring hidden texts and
 * labels back.
 */
#include "graphics/logs/well_pictures.h"

#include <algorithm>

#include "core/real_numbers.h"
#include "drawing/well_graphic_options.h"

std::unique_ptr<TSVO_WellPic> WELL_CreateWellPic(quint8 AFolge, double AHG, double ALG, double ADum, double AHGBLDum,
                                                 double AWs, const TDrawSign& AFillSign, quint8 ADrawType,
                                                 quint8 ADrawOrder, quint8 ALineType, quint8 ASymbolNr) {
  auto p = std::make_unique<TSVO_WellPic>();
  p->Folge = AFolge;
  p->HG = AHG;
  // A top of 10 with a bottom of 8 gives LG = 10, a picture of zero height instead of a reversed
  // one.
  p->LG = AHG > ALG ? AHG : ALG;
  p->Dum = ADum;
  p->HGBLDum = AHGBLDum;
  p->Ws = AWs;
  p->FillSign = AFillSign;
  p->DrawType = ADrawType;
  p->DrawOrder = ADrawOrder;
  p->LineType = ALineType;
  p->SymbolNr = ASymbolNr;
  return p;
}

std::unique_ptr<TSVO_WellPic> WELL_CreateGWPic(quint8 AFolge, double ATiefe, double AHGBLDum) {
  TDrawSign none;
  none.Reset();
  return WELL_CreateWellPic(AFolge, ATiefe, ATiefe, 0, AHGBLDum, 0, none, 4, 7, 0, 0);
}

void TSVO_BackFillPic::RecalcBoreholeAngle(double AngleFactor) {
  DepthFrom *= AngleFactor;
  DepthTo *= AngleFactor;
}

void TSVO_BackFillPic::RecalcElevation(double Offset) {
  DepthFrom += Offset;
  DepthTo += Offset;
  WELL_ClipAtZero(DepthFrom, DepthTo, DrawElType);
}

void TSVO_BackFillPics::RecalcBoreholeAngle(double AngleFactor) {
  for (auto& p : FItems) p->RecalcBoreholeAngle(AngleFactor);
}

void TSVO_BackFillPics::RecalcElevation(double Offset) {
  for (auto& p : FItems) p->RecalcElevation(Offset);
}

std::unique_ptr<TSVO_WellTextPic> TSVO_WellTextPic::CreateWellTextPic(double ATeufe, quint8 AAlign, double AFolgDum,
                                                                       double AHalfDum, const QString& ABeschrift,
                                                                       bool ADrawMurmel, double ADeltaX) {
  auto t = std::make_unique<TSVO_WellTextPic>();
  t->Teufe = ATeufe;
  t->Align = AAlign;
  t->FolgDum = AFolgDum;
  t->HalfDum = AHalfDum;
  t->Beschrift = ABeschrift;
  t->DrawMurmel = ADrawMurmel;
  t->DeltaX = ADeltaX;
  return t;
}

void TSVO_WellTextPic::RecalcElevation(double Offset) {
  Teufe += Offset;
  // Teufe 3 with Offset -5 gives -2, which becomes 0 and hides the text. The clamp keeps the list
  // in depth order, so no new sort is needed.
  if (CompareReals(Teufe, 0) < 0) {
    Teufe = 0;
    DrawElType = svowpdt_nodraw;
  }
}

void TSVO_WellTextPics::RecalcBoreholeAngle(double AngleFactor) {
  for (qint32 i = 0; i < Count(); ++i) Item(i)->RecalcBoreholeAngle(AngleFactor);
}

void TSVO_WellTextPics::RecalcElevation(double Offset) {
  for (qint32 i = 0; i < Count(); ++i) Item(i)->RecalcElevation(Offset);
}

bool TSVO_WellDepthPics::Add(double ADepth) {
  // Equality is decided by CompareReals over the whole list. A new depth goes to the end, so the
  // order is by depth only after Sort.
  for (double d : FItems)
    if (CompareReals(d, ADepth) == 0) return false;
  FItems.push_back(ADepth);
  return true;
}

void TSVO_WellDepthPics::Sort() { std::sort(FItems.begin(), FItems.end()); }

// Has to run before RecalcElevation: a factor of 0.5 would turn the mark -9999 into -4999.5, which
// no longer lies below -9998.
void TSVO_WellDepthPics::RecalcBoreholeAngle(double AngleFactor) {
  for (double& d : FItems) d *= AngleFactor;
}

void TSVO_WellDepthPics::RecalcElevation(double Offset) {
  for (double& d : FItems) {
    d += Offset;
    // The entry is overwritten, not erased, so Count and the indexes stay as they were.
    if (CompareReals(d, 0) < 0) d = kNoLabel;
  }
}

// The holders own the option objects and are declared before the plain pointers, so they are
// already filled when get() is called here.
TSVO_DrawWellElements::TSVO_DrawWellElements()
    : FGraphicHolder(TV_Vardok::CreateRoot(TVClass_WellGraphicOptions::StaticClass())),
      FTextHolder(TV_Vardok::CreateRoot(TVClass_WellTextOptions::StaticClass())),
      FWellGraphicOptions(static_cast<TVClass_WellGraphicOptions*>(FGraphicHolder.get())),
      FWellTextOptions(static_cast<TVClass_WellTextOptions*>(FTextHolder.get())) {}

TSVO_DrawWellElements::~TSVO_DrawWellElements() = default;

void TSVO_DrawWellElements::Clear() {
  BackFillElements.FreeAll();
  BoreholeElements.FreeAll();
  ElementTexts.FreeAll();
  CasingElements.FreeAll();
  SpecialElements.FreeAll();
  DepthTexts.Clear();
  MinDepth = 0;
  // An empty drawing is left with MaxDepth far below MinDepth.
  MaxDepth = -1.7e38;
  MaxBoreholeDiameter = MaxWellDiameter = MaxCasingDiameter = MaxSpecialDiameter = 0;
  CasingLeftStart = CasingDistance = 0;
  HasWellDesignElements = false;
}

void TSVO_DrawWellElements::RecalcBoreholeAngle(double AngleFactor) {
  BackFillElements.RecalcBoreholeAngle(AngleFactor);
  BoreholeElements.RecalcBoreholeAngle(AngleFactor);
  DepthTexts.RecalcBoreholeAngle(AngleFactor);
  ElementTexts.RecalcBoreholeAngle(AngleFactor);
  CasingElements.RecalcBoreholeAngle(AngleFactor);
  SpecialElements.RecalcBoreholeAngle(AngleFactor);
  MinDepth *= AngleFactor;
  MaxDepth *= AngleFactor;
}

void TSVO_DrawWellElements::RecalcElevation(double Offset) {
  BackFillElements.RecalcElevation(Offset);
  BoreholeElements.RecalcElevation(Offset);
  DepthTexts.RecalcElevation(Offset);
  ElementTexts.RecalcElevation(Offset);
  CasingElements.RecalcElevation(Offset);
  SpecialElements.RecalcElevation(Offset);
  // The range isn't cut at 0 as the pictures are, so MinDepth can become negative.
  MinDepth += Offset;
  MaxDepth += Offset;
}
