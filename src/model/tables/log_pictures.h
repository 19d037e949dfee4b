#pragma once
// Pictures the log drawing takes from a stored object: ground-water marks at
// depths, layers with their soil components, and the texts written beside layers.
// Each picture holds its depth interval (HG top, LG bottom) and what it needs to be
// drawn; the lists can be sorted, shifted and scaled in depth.

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "core/codes.h"
#include "core/log_picture_codes.h"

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
  // The level ForGW rose from or fell to (types 2, 3, 11, 12), or the one it belongs
  // with (7, 13, 14); nil when there is none.
  TSVO_GWaterPic* FindSecondGW(const TSVO_GWaterPic* ForGW) const;
  void RecalcBoreholeAngle(double AngleFactor) {
    for (auto& p : FItems) p->LG *= AngleFactor;
  }
  void RecalcElevation(double Offset) {
    for (auto& p : FItems) p->LG += Offset;
  }

 private:
  std::vector<std::unique_ptr<TSVO_GWaterPic>> FItems;
};

// One interval of a symbol log with up to two symbols (consistency marks).
class TVOG_SymbolLogPicture {
 public:
  TVOG_SymbolLogPicture(double APictureTop, double APictureBottom)
      : PictureTop(APictureTop), PictureBottom(APictureBottom) {
    ResetConsistencyRefs(ConsistencyRefs);
  }
  double PictureTop;
  double PictureBottom;
  TConsistencyRefs ConsistencyRefs{};

  void RecalcBoreholeAngle(double AngleFactor) {
    PictureTop *= AngleFactor;
    PictureBottom *= AngleFactor;
  }
  void RecalcElevation(double Offset) {
    PictureTop += Offset;
    PictureBottom += Offset;
  }
};

// Pictures kept sorted by a depth key, ascending; a picture goes behind those of an
// equal key.
template <class TPic, double TPic::*Key>
class TSVO_DepthSortedPics {
 public:
  TPic* Insert(std::unique_ptr<TPic> APic) {
    auto at = FItems.begin();
    while (at != FItems.end() && (*at).get()->*Key <= APic.get()->*Key) ++at;
    return FItems.insert(at, std::move(APic))->get();
  }
  qint32 Count() const { return qint32(FItems.size()); }
  TPic* Item(qint32 AIndex) const { return FItems.at(size_t(AIndex)).get(); }
  void FreeAll() { FItems.clear(); }

 private:
  std::vector<std::unique_ptr<TPic>> FItems;
};

// Symbol-log pictures by bottom depth.
class TVOG_SymbolLogPictures : public TSVO_DepthSortedPics<TVOG_SymbolLogPicture, &TVOG_SymbolLogPicture::PictureBottom> {
 public:
  void RecalcBoreholeAngle(double AngleFactor) {
    for (qint32 i = 0; i < Count(); ++i) Item(i)->RecalcBoreholeAngle(AngleFactor);
  }
  void RecalcElevation(double Offset) {
    for (qint32 i = 0; i < Count(); ++i) Item(i)->RecalcElevation(Offset);
  }
};

// Sample pictures by bottom depth; depth shifts are not clamped.
class TSVO_SamplePics : public TSVO_DepthSortedPics<TSVO_SamplePic, &TSVO_SamplePic::LG> {
 public:
  void RecalcBoreholeAngle(double AngleFactor) {
    for (qint32 i = 0; i < Count(); ++i) {
      Item(i)->HG *= AngleFactor;
      Item(i)->LG *= AngleFactor;
    }
  }
  void RecalcElevation(double Offset) {
    for (qint32 i = 0; i < Count(); ++i) {
      Item(i)->HG += Offset;
      Item(i)->LG += Offset;
    }
  }
};

enum TSVO_ComponentDrawType : quint8 { svocdt_symbol, svocdt_layer };
enum TSVO_LayerDrawType : quint8 { svoldt_mainlayer, svoldt_interbedding, svoldt_sequence, svoldt_merge, svoldt_nodraw };

// One soil component of a layer, drawn as a symbol or as a partial fill of the layer.
class TSVO_ComponentPic {
 public:
  TSVO_ComponentDrawType DrawType = svocdt_layer;
  double HG = 0;
  double LG = 0;
  double Mitte = 0;
  qint32 SymbolNr = 0;
  TLayerSign FillSign{};
  qint32 Anteil = -1;  // percent; -1 unknown
  qint32 Folge = 1;
  bool Transparent = false;
  QString LegendText;

  // The first main legend text, when there is one.
  void BuildLegendTextFromFillSign();
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

// The component pictures of a whole log in the order added, with the settings they
// were built with.
class TSVO_ComponentPics {
 public:
  TSVO_ComponentPic* Add(std::unique_ptr<TSVO_ComponentPic> APic) {
    FItems.push_back(std::move(APic));
    return FItems.back().get();
  }
  qint32 Count() const { return qint32(FItems.size()); }
  TSVO_ComponentPic* Item(qint32 AIndex) const { return FItems.at(size_t(AIndex)).get(); }
  void FreeAll() { FItems.clear(); }
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);

  quint8 ATRCDrv = 0;
  quint8 TextTRC = 0;
  quint8 MergeLevel = 0;
  quint8 BackColorLevel = 0;
  quint8 SignLevel = 0;
  TLayerSignType BSDrawTrc = dlogst_auto;
  bool DoMerge = false;
  double Von = 0;
  double Bis = 0;
  bool AutoRange = false;

 private:
  std::vector<std::unique_ptr<TSVO_ComponentPic>> FItems;
};

// The component pictures of one layer, kept sorted by share, largest first; a picture
// goes behind those of an equal share.
class TSVO_ComponentPicsWeight {
 public:
  TSVO_ComponentPic* Insert(std::unique_ptr<TSVO_ComponentPic> APic);
  qint32 Count() const { return qint32(FItems.size()); }
  TSVO_ComponentPic* Item(qint32 AIndex) const { return FItems.at(size_t(AIndex)).get(); }
  // Frees the pictures from index ACount on.
  void Truncate(qint32 ACount);
  // Frees every picture of a known share below MinProzent; the number left.
  qint32 EntferneAnteile(quint8 MinProzent);
  // Rescales the shares to about 100 in sum, an unknown share counting as 100 / n.
  // All shares 0 leave the list as it is: there is nothing to scale.
  void NormiereZu100();
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);

 private:
  std::vector<std::unique_ptr<TSVO_ComponentPic>> FItems;
};

// One layer interval of a log: top, bottom, the fill sign, the consistency references
// of the legend, an optional parameter record of a layer query and the layer's
// component pictures (both owned).
class TSVO_LayerPic {
 public:
  TSVO_LayerPic(double AHG, double ALG, const TLayerSign& AFillSign, const TConsistencyRefs& AConsistencyRefs);
  // A gap: nothing drawn between AHG and ALG.
  TSVO_LayerPic(double AHG, double ALG);
  ~TSVO_LayerPic();
  double HG;
  double LG;
  TLayerSign FillSign{};
  TConsistencyRefs ConsistencyRefs{};
  std::unique_ptr<TVClass_Record> VLQParams;
  TSVO_LayerDrawType DrawType = svoldt_mainlayer;
  std::unique_ptr<TSVO_ComponentPicsWeight> SubPics;

  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);

 private:
  friend class TSVO_LayerPics;
  qint32 FSortID = 0;
};

class TSVO_LayerPics {
 public:
  // Appends.
  TSVO_LayerPic* Insert(std::unique_ptr<TSVO_LayerPic> APic) {
    FItems.push_back(std::move(APic));
    return FItems.back().get();
  }
  TSVO_LayerPic* InsertAt(qint32 AIndex, std::unique_ptr<TSVO_LayerPic> APic);
  qint32 Count() const { return qint32(FItems.size()); }
  void Delete(qint32 AIndex) { FItems.erase(FItems.begin() + AIndex); }
  TSVO_LayerPic* Item(qint32 AIndex) const { return FItems.at(size_t(AIndex)).get(); }
  void FreeAll() { FItems.clear(); }

  // The settings below, not the pictures.
  void AssignProperties(const TSVO_LayerPics& Source);
  // By bottom depth; pictures of an equal bottom keep their order.
  void SortUp();
  // Makes the layers contiguous: each top is the bottom of the layer before, the first 0.
  void AdjustHG();
  void RecalcBoreholeAngle(double AngleFactor);
  // A positive offset puts a gap picture from 0 to the offset in front; tops shifted
  // above 0 are cut at 0, layers shifted wholly above 0 are no longer drawn.
  void RecalcElevation(double Offset);

  quint8 ATRCDrv = 1;
  quint8 TextTrc = 0;
  quint8 MergeLevel = 0;
  quint8 BackColorLevel = 0;
  quint8 SignLevel = 0;
  TLayerSignType BSDrawTrc = dlogst_auto;
  bool DoMerge = false;
  double Von = 0;
  double Bis = 0;
  bool AutoRange = true;
  qint32 BreakProz = 0;
  quint8 MaxInterCount = 3;
  quint8 MinInterPercent = 10;

 private:
  std::vector<std::unique_ptr<TSVO_LayerPic>> FItems;
};

// A text drawn beside a layer, created at the layer's bottom depth. LayerRecord
// belongs to the object's table, which must outlive the text.
class TSVO_LayerText {
 public:
  TSVO_LayerText(double ALG, const TVClass_Record* ALayerRecord) : LG(ALG), LayerRecord(ALayerRecord) {}
  QString TheText;
  double LG;
  const TVClass_Record* LayerRecord;

 private:
  friend class TSVO_LayerTexts;
  qint32 FSortID = 0;
};

class TSVO_LayerTexts {
 public:
  TSVO_LayerText* Add(double ALG, const TVClass_Record* ALayerRecord) {
    FItems.push_back(std::make_unique<TSVO_LayerText>(ALG, ALayerRecord));
    return FItems.back().get();
  }
  qint32 Count() const { return qint32(FItems.size()); }
  TSVO_LayerText* Item(qint32 AIndex) const { return FItems.at(size_t(AIndex)).get(); }
  void Delete(qint32 AIndex) { FItems.erase(FItems.begin() + AIndex); }
  // An empty text in front (sort id -1), standing for a gap picture put in front of the layers.
  TSVO_LayerText* InsertGap();
  void FreeAll() { FItems.clear(); }
  // By depth; texts of an equal depth keep their order.
  void SortUp();
  // No text, or only empty ones.
  bool IsEmptyText() const;

 private:
  std::vector<std::unique_ptr<TSVO_LayerText>> FItems;
};

// The text of a sub-layer or component: its interval, the depth it is shown at and
// the depth it is sorted by (which depth shifts leave alone).
class TSVO_SubLayerText {
 public:
  TSVO_SubLayerText(double AHG, double ALG, double ABeiTiefe, double ASortTiefe)
      : HG(AHG), LG(ALG), BeiTiefe(ABeiTiefe), SortTiefe(ASortTiefe) {}
  double HG;
  double LG;
  double BeiTiefe;
  double SortTiefe;
  QString TheText;

  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

// Kept sorted by SortTiefe; a text goes behind those of an equal sort depth.
class TSVO_SubLayerTexts {
 public:
  TSVO_SubLayerText* Insert(std::unique_ptr<TSVO_SubLayerText> AText);
  qint32 Count() const { return qint32(FItems.size()); }
  TSVO_SubLayerText* Item(qint32 AIndex) const { return FItems.at(size_t(AIndex)).get(); }
  void FreeAll() { FItems.clear(); }
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);

 private:
  std::vector<std::unique_ptr<TSVO_SubLayerText>> FItems;
};

// Well pictures kept sorted by string (Folge), then top, then the wider first;
// pictures that compare equal keep their order of insertion.
class TSVO_WellPics {
 public:
  TSVO_WellPic* Insert(std::unique_ptr<TSVO_WellPic> APic);
  qint32 Count() const { return qint32(FItems.size()); }
  TSVO_WellPic* Item(qint32 AIndex) const { return FItems.at(size_t(AIndex)).get(); }
  void FreeAll() { FItems.clear(); }
  void RecalcBoreholeAngle(double AngleFactor);
  // Tops shifted above 0 are cut at 0; pictures shifted wholly above 0 are no longer drawn.
  void RecalcElevation(double Offset);
  // From the smallest top to the largest bottom of string FolgeNr; 0 without pictures
  // of it or for a span beyond 1.7e37.
  double GetRohrFolgenLen(qint32 FolgeNr) const;

 private:
  std::vector<std::unique_ptr<TSVO_WellPic>> FItems;
};

// A well interval shifted by an elevation: a top above 0 is cut at 0 while the bottom
// stays below it; otherwise both become 0 and the picture is not drawn.
void WELL_ClipAtZero(double& ATop, double& ABottom, TSVO_WellPicDrawType& ADrawElType);
