// Composing the fill sign of a layer from its soil components.

#include <algorithm>
#include <array>

#include "framework/classes/translation_types.h"
#include "core/ground_shares.h"
#include "data/objects/vardok_object.h"
#include "drawing/sign_libraries.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"

namespace {

bool IsSpecialMain(qint32 AIntensity) { return AIntensity >= 11 && AIntensity <= 14; }

bool IsAdditionalSign(const QString& ASignTable, qint32 ASignNo) {
  // Without a registry no sign counts as additional, so each one can compete for a main place.
  if (!SignRegistry) return false;
  const TSgnDrawType t = SignRegistry->GetSignTypeByNumber(ASignTable, ASignNo);
  return t == SgnAddA || t == SgnAddB;
}

// The main signs taken so far with the number class of each (1-based, 0 unset).
struct TMainSigns {
  TLayerSign& Sign;
  // Five entries because N starts at 1 and runs to 4; entry 0 stays unused.
  std::array<qint32, 5> OriZahl{};
  // The next free entry of OriZahl. Callers must check that it is at most 4 before Add, which
  // writes there unchecked.
  qint32 N = 1;

  void Add(const TWBO_GAnteil& g, qint32 AIndex) {
    TCodeSignRef ref{AIndex, 0, quint32(g.BackColor), quint32(g.SignColor), quint8(g.BarWide), quint8(g.Reserved)};
    // A leading class-14 component without a fill of its own gives its place to the next sign.
    if (Sign.MainSignsC > 0 && OriZahl[1] == 14 && Sign.MainSigns[0].Index == 0) {
      // Only index and quantity change; the colours and bar width of the first component stay. N
      // still advances, so the replaced sign uses up one of the four turns.
      Sign.MainSigns[0].Index = AIndex;
      Sign.MainSigns[0].Quantity = 0;
    } else if (Sign.MainSignsC < 4) {
      Sign.MainSigns[size_t(Sign.MainSignsC++)] = ref;
    }
    OriZahl[size_t(N)] = g.OriginalQuantity;
    ++N;
  }
};

void DistributeQuantities(TLayerSign& ASign, const std::array<qint32, 5>& AOriZahl, bool AMainColumns) {
  qint32 start = 0;
  // A leading class 13 sign gets the fixed quantity 5, and only the signs after it are
  // distributed.
  if (AOriZahl[1] == 13 && ASign.MainSignsC > 0) {
    ASign.MainSigns[0].Quantity = 5;
    start = 1;
  }
  auto& m = ASign.MainSigns;
  switch (ASign.MainSignsC - start) {
    case 1:
      m[size_t(start)].Quantity = 1;
      break;
    case 2: {
      // Looks at the class of the second of the two signs. Without a leading class 13, class 10 in
      // entry 2 gives 3 and 3, class 6 gives 2 and 4.
      const bool even = AOriZahl[size_t(start + 2)] > 9;
      m[size_t(start)].Quantity = even ? 3 : 2;
      m[size_t(start + 1)].Quantity = even ? 3 : 4;
      break;
    }
    case 3:
      m[size_t(start)].Quantity = 3;
      m[size_t(start + 1)].Quantity = 4;
      m[size_t(start + 2)].Quantity = 4;
      // Outside the column styles the last two change places, so A, B, C becomes A, C, B. Both
      // have quantity 4, so only their positions differ.
      if (!AMainColumns) std::swap(m[size_t(start + 1)], m[size_t(start + 2)]);
      break;
    case 4:
      // Four signs can remain only when start is 0, so the loop over the whole array is right.
      for (auto& e : m) e.Quantity = 4;
      if (!AMainColumns) std::swap(m[1], m[2]);
      break;
    default:
      break;
  }
}

}  // namespace

void TVClass_VardokObjectGraphics::LAYERS_ArrangeLayerSign(const TWBO_GAnteile& AComponents,
                                                           const QString& ASignTable, TLayerSignType ASignStyle,
                                                           TLayerSign& ALayerSign) {
  // Both column styles take main and special components regardless of the two flags below.
  const bool mainColumns = ASignStyle == dlogst_maincols || ASignStyle == dlogst_mainprozent;
  auto isMain = [](const TWBO_GAnteil& g) { return g.Intensity == 10 || g.Percentage == 100; };
  TMainSigns mains{ALayerSign};
  bool special = false;  // S: a class 11 or 12 component was taken as main sign
  bool exclusive = false;  // X: a class 12 one was
  for (qint32 i = 0; i < AComponents.Count() && mains.N <= 4; ++i) {
    const TWBO_GAnteil& g = AComponents.Item(i);
    if (IsAdditionalSign(ASignTable, g.Sign1)) continue;
    // In the other styles a class 11 or 12 component shuts out later ordinary mains, and class 12
    // also shuts out later special ones. For the classes 10, 12, 10, 11 only the first two are
    // taken.
    const bool taken = (mainColumns && (isMain(g) || IsSpecialMain(g.Intensity))) || (isMain(g) && !special) ||
                       (IsSpecialMain(g.Intensity) && !exclusive);
    if (!taken) continue;
    mains.Add(g, g.Sign1);
    // The second sign takes a place of its own under the same class, if one is left.
    if (g.Sign2 > 0 && mains.N <= 4) mains.Add(g, g.Sign2);
    if (ALayerSign.MainLegendSignsC < 4) g.ToLegendSign(ALayerSign.MainLegendSigns[size_t(ALayerSign.MainLegendSignsC++)]);
    if (g.Intensity == 11 || g.Intensity == 12) special = true;
    if (g.Intensity == 12) exclusive = true;
  }
  DistributeQuantities(ALayerSign, mains.OriZahl, mainColumns);
  if (!exclusive)
    for (qint32 i = 0; i < AComponents.Count(); ++i) {
      const TWBO_GAnteil& g = AComponents.Item(i);
      // Classes from 10 up are not sub signs, and shares below 1 percent are dropped.
      if (g.Intensity >= 10 || g.Percentage < 1) continue;
      // A component of 100 percent normally counts as main; it becomes a sub sign only when a
      // class 11 or 12 component was taken.
      if (!(g.Percentage < 100 || (g.Percentage == 100 && special))) continue;
      if (ALayerSign.SubSignsC < 6) g.ToSubSign(ALayerSign.SubSigns[size_t(ALayerSign.SubSignsC++)]);
      if (ALayerSign.SubLegendSignsC < 6)
        g.ToLegendSign(ALayerSign.SubLegendSigns[size_t(ALayerSign.SubLegendSignsC++)]);
    }
  // Additional signs were passed over in the main loop and are collected here, even after a class
  // 12 component.
  for (qint32 i = 0; i < AComponents.Count(); ++i) {
    const TWBO_GAnteil& g = AComponents.Item(i);
    if (isMain(g) && IsAdditionalSign(ASignTable, g.Sign1) && ALayerSign.AddSignsC < 4)
      ALayerSign.AddSigns[size_t(ALayerSign.AddSignsC++)] = g.Sign1;
  }
}

void TVClass_VardokObjectGraphics::LAYERS_BuildLayerSign(TVClass_VardokObject* AObject, const TVClass_Record* ARecord,
                                                         const TVClass_TableStructure* AStructure, qint32 ASignTRC,
                                                         qint32 ATextTRC, qint32 ASignLevel,
                                                         TLayerSignType ASignStyle, TLayerSign& ALayerSign,
                                                         TConsistencyRefs& AKonsistenz) {
  ResetConsistencyRefs(AKonsistenz);
  // Both results are cleared before the checks, so a caller never sees values of a previous layer
  // after an early return.
  ALayerSign.Reset();
  if (!AObject || !ARecord || !AStructure) return;
  TWBO_GAnteile components;
  AObject->LAYERS_CalulateRecordSignParts(ARecord, AStructure, ASignTRC, ATextTRC, ASignLevel, components,
                                          AKonsistenz);
  if (components.Count() == 0) return;
  const QString signTable =
      VardokTranslationTypes ? VardokTranslationTypes->GetSignTable(quint16(ASignTRC)) : QString();
  LAYERS_ArrangeLayerSign(components, signTable, ASignStyle, ALayerSign);
}
