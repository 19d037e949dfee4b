/*
 * Collects shares into one list and copies a single share into the drawing structures. AddAnteil
 * works in three steps: it drops shares that show nothing, then looks for an entry with the same
 * code and both signs, and inserts a new entry when there is none.
 */
#include "core/ground_shares.h"

#include <iterator>

namespace {
constexpr qint32 kWhite = 0xFFFFFF;
}

void TWBO_GAnteile::AddAnteil(const QString& ACode, const QString& ANorm, const QString& ANormExtension,
                              const QString& ALong, qint32 AIntensity, bool AUseCommaSeparator,
                              qint32 AOriginalQuantity, qint32 APercentage, qint32 ABarWide, qint32 AReserved,
                              qint32 ASign1, qint32 ASign2, qint32 ASignColor, qint32 ABackColor) {
  // Both exits come before the search, so such a call leaves an existing share untouched too.
  if (AIntensity == 0) return;
  if (AIntensity == 10 && ASign1 == 0 && ASign2 == 0 && ASignColor == 0 && ABackColor == kWhite) return;
  for (TWBO_GAnteil& a : FItems)
    if (a.Code == ACode && a.Sign1 == ASign1 && a.Sign2 == ASign2) {
      if (a.OriginalQuantity < AOriginalQuantity) {
        a.Percentage = APercentage;
        a.OriginalQuantity = AOriginalQuantity;
      }
      return;
    }
  // Higher quantities first; a new share goes behind those of an equal quantity.
  auto at = FItems.end();
  while (at != FItems.begin() && std::prev(at)->OriginalQuantity < AOriginalQuantity) --at;
  // With quantities 50, 30, 30, 10 a new 30 steps back over the 10 and lands behind the second 30.
  // The values fill TWBO_GAnteil in the order its fields are declared, so moving a field there
  // means moving it here.
  FItems.insert(at, {ACode, ANorm, ANormExtension, ALong, AIntensity, AUseCommaSeparator, AOriginalQuantity,
                    APercentage, ABarWide, AReserved, ASign1, ASign2, ASignColor, ABackColor});
}

void TWBO_GAnteil::ToLegendSign(TLegendSign& LegendSign) const {
  LegendSign.SignIndex1 = Sign1;
  LegendSign.SignIndex2 = Sign2;
  LegendSign.BackColor = quint32(BackColor);
  LegendSign.SignColor = quint32(SignColor);
  LegendSign.LegendText = Long;
}

void TWBO_GAnteil::ToSubSign(TCodeSignRef& SubSign) const {
  SubSign.Index = Sign1;
  // The cast keeps the low 8 bits, so 0 to 255 come through unchanged.
  SubSign.Quantity = quint8(Percentage);
  SubSign.BackColor = quint32(BackColor);
  SubSign.SignColor = quint32(SignColor);
  SubSign.Percent = quint8(BarWide);
  SubSign.StartPercent = quint8(Reserved);
}
