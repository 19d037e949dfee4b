#pragma once
// The component shares of one layer: which materials in which proportion, with
// the hatch signs and colours from which the log drawing builds the layer's
// pattern.

#include <QString>
#include <QtGlobal>
#include <vector>

#include "core/codes.h"

struct TWBO_GAnteil {
  QString Code;
  QString Norm;
  QString NormExtension;
  QString Long;
  qint32 Intensity = 0;
  bool UseCommaSeparator = false;
  qint32 OriginalQuantity = 0;
  qint32 Percentage = 0;
  qint32 BarWide = 0;
  qint32 Reserved = 0;
  qint32 Sign1 = 0;
  qint32 Sign2 = 0;
  qint32 SignColor = 0;
  qint32 BackColor = 0;

  // The share as a legend entry and as a sub sign of a layer sign.
  void ToLegendSign(TLegendSign& LegendSign) const;
  void ToSubSign(TCodeSignRef& SubSign) const;
};

class TWBO_GAnteile {
 public:
  // Intensity 0, and intensity 10 without signs and sign colour on a white background,
  // add nothing; a share with the same code and signs takes the new percentage and
  // quantity only when its original quantity is lower, and keeps its place. The list
  // stays ordered by original quantity, highest first.
  void AddAnteil(const QString& ACode, const QString& ANorm, const QString& ANormExtension, const QString& ALong,
                 qint32 AIntensity, bool AUseCommaSeparator, qint32 AOriginalQuantity, qint32 APercentage,
                 qint32 ABarWide, qint32 AReserved, qint32 ASign1, qint32 ASign2, qint32 ASignColor,
                 qint32 ABackColor);
  qint32 Count() const { return static_cast<qint32>(FItems.size()); }
  const TWBO_GAnteil& Item(qint32 AIndex) const { return FItems.at(static_cast<size_t>(AIndex)); }
  void Clear() { FItems.clear(); }

 private:
  std::vector<TWBO_GAnteil> FItems;
};
