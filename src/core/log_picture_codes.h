#pragma once
// Picture records of borehole logs that layers below the log drawing use: the
// primitives draw them, the legend shows them.

#include <QString>
#include <QtGlobal>

#include "core/codes.h"

// The sample picture of a log: its pictogram kind (0..21), the fill of a filled
// sample and the symbol of a sample shown by a symbol.
struct TSVO_SamplePic {
  TSVO_SamplePic() = default;
  TSVO_SamplePic(double AHG, double ALG, const TDrawSign& AFillSign, quint8 ADrawType, quint8 ALineType,
                 const QString& AText, const QString& ALegendText, qint32 ASymbolNr)
      : HG(AHG), LG(ALG), FillSign(AFillSign), DrawType(ADrawType), LineType(ALineType), Text(AText),
        LegendText(ALegendText), SymbolNr(ASymbolNr) {}
  double HG = 0;
  double LG = 0;
  TDrawSign FillSign{};
  quint8 DrawType = 0;
  quint8 LineType = 0;
  QString Text;
  QString LegendText;
  qint32 SymbolNr = 0;
};

// The picture of a well's filter: its legend text and fill.
struct TSVO_WellPic {
  QString LegendText;
  TDrawSign FillSign{};
};
