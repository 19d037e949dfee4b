#pragma once
// Pictures the log drawing takes from a stored object: ground-water marks at
// depths, the layers a layer query produced with their parameter records, and the
// texts written beside such layers.

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "core/codes.h"

class TVClass_FieldDef;
class TVClass_Record;

class TSVO_GWaterPic {
 public:
  TSVO_GWaterPic(double ALG, quint8 AGWType, const QString& AGWTypeText, const QString& ATxt, const QString& ATxt2,
                 qint32 ASNumb, qint32 AGWColor, const TVClass_FieldDef* ADBFieldDef)
      : LG(ALG),
        GWType(AGWType),
        GWTypeText(AGWTypeText),
        Txt(ATxt),
        Txt2(ATxt2),
        SNumb(ASNumb),
        GWColor(AGWColor),
        DBFieldDef(ADBFieldDef) {}
  double LG;
  quint8 GWType;
  QString GWTypeText;
  QString Txt;
  QString Txt2;
  qint32 SNumb;   // index of the source record, -1 when none
  qint32 GWColor; // -1 when none
  const TVClass_FieldDef* DBFieldDef;
};

// Kept sorted by depth (LG ascending); pictures of equal depth keep their order of insertion.
class TSVO_GWaterPics {
 public:
  void Insert(std::unique_ptr<TSVO_GWaterPic> APic);
  qint32 Count() const { return qint32(FItems.size()); }
  TSVO_GWaterPic* Item(qint32 AIndex) const { return FItems.at(size_t(AIndex)).get(); }
  void Clear() { FItems.clear(); }

 private:
  std::vector<std::unique_ptr<TSVO_GWaterPic>> FItems;
};

// One layer of a layer query: top, bottom, the fill sign, the consistency references of
// the legend, and the query's parameter record (owned; none for plain classes).
class TSVO_LayerPic {
 public:
  TSVO_LayerPic(double AHG, double ALG, const TLayerSign& AFillSign, const TConsistencyRefs& AConsistencyRefs);
  ~TSVO_LayerPic();
  double HG;
  double LG;
  TLayerSign FillSign;
  TConsistencyRefs ConsistencyRefs;
  std::unique_ptr<TVClass_Record> VLQParams;
};

class TSVO_LayerPics {
 public:
  // Appends.
  TSVO_LayerPic* Insert(std::unique_ptr<TSVO_LayerPic> APic) {
    FItems.push_back(std::move(APic));
    return FItems.back().get();
  }
  qint32 Count() const { return qint32(FItems.size()); }
  TSVO_LayerPic* Item(qint32 AIndex) const { return FItems.at(size_t(AIndex)).get(); }

 private:
  std::vector<std::unique_ptr<TSVO_LayerPic>> FItems;
};

// A text drawn beside a layer, created at the layer's bottom depth.
class TSVO_LayerText {
 public:
  TSVO_LayerText(double ALG, const TVClass_Record* ALayerRecord) : LG(ALG), LayerRecord(ALayerRecord) {}
  QString TheText;
  double LG;
  const TVClass_Record* LayerRecord;
};

class TSVO_LayerTexts {
 public:
  TSVO_LayerText* Add(double ALG, const TVClass_Record* ALayerRecord) {
    FItems.push_back(std::make_unique<TSVO_LayerText>(ALG, ALayerRecord));
    return FItems.back().get();
  }
  qint32 Count() const { return qint32(FItems.size()); }
  TSVO_LayerText* Item(qint32 AIndex) const { return FItems.at(size_t(AIndex)).get(); }

 private:
  std::vector<std::unique_ptr<TSVO_LayerText>> FItems;
};
