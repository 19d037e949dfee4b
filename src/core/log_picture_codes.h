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

enum TSVO_WellPicDrawType : quint8 { svowpdt_draw, svowpdt_nodraw };

// One casing, special element, filter or ground-water mark of a well: the string
// (Folge) it belongs to, its depths (LG never above HG), diameters, fill and the
// kind, order, line and symbol it is drawn with.
struct TSVO_WellPic {
  quint8 Folge = 0;
  double HG = 0;
  double LG = 0;
  double Dum = 0;
  double HGBLDum = 0;
  double Ws = 0;
  TDrawSign FillSign{};
  quint8 DrawType = 0;
  quint8 DrawOrder = 0;
  quint8 LineType = 0;
  quint8 SymbolNr = 0;
  TSVO_WellPicDrawType DrawElType = svowpdt_draw;
  QString LegendText;
};
