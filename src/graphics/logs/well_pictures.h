#pragma once
// Pictures of a well drawing: borehole sections and annulus fills, the texts beside
// the well, the depths that get a depth label and the container that holds them all
// with the largest diameters and the horizontal layout of the casing strings.

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "core/codes.h"
#include "core/log_picture_codes.h"
#include "model/tables/log_pictures.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_WellGraphicOptions;
class TVClass_WellTextOptions;

// A ground-water mark of casing string AFolge at one depth (draw type 7's order, drawn
// as type 4).
std::unique_ptr<TSVO_WellPic> WELL_CreateGWPic(quint8 AFolge, double ATiefe, double AHGBLDum);
// A casing or special element; a bottom above the top becomes the top.
std::unique_ptr<TSVO_WellPic> WELL_CreateWellPic(quint8 AFolge, double AHG, double ALG, double ADum, double AHGBLDum,
                                                 double AWs, const TDrawSign& AFillSign, quint8 ADrawType,
                                                 quint8 ADrawOrder, quint8 ALineType, quint8 ASymbolNr);

// One borehole section or annulus fill. LineType -1: no line of its own.
class TSVO_BackFillPic {
 public:
  TSVO_BackFillPic(double ADepthFrom, double ADepthTo, double ADiameter, const TDrawSign& AFillSign, qint32 ALineType)
      : DepthFrom(ADepthFrom), DepthTo(ADepthTo), Diameter(ADiameter), FillSign(AFillSign), LineType(ALineType) {}
  double DepthFrom;
  double DepthTo;
  double Diameter;
  TDrawSign FillSign;
  qint32 LineType;
  TSVO_WellPicDrawType DrawElType = svowpdt_draw;
  // The text of the fill's code, as a legend names it.
  QString LegendText;

  void RecalcBoreholeAngle(double AngleFactor);
  // Tops shifted above 0 are cut at 0; a picture shifted wholly above 0 is not drawn.
  void RecalcElevation(double Offset);
};

// Kept in the order of insertion.
class TSVO_BackFillPics {
 public:
  TSVO_BackFillPic* Add(std::unique_ptr<TSVO_BackFillPic> APic) {
    FItems.push_back(std::move(APic));
    return FItems.back().get();
  }
  qint32 Count() const { return qint32(FItems.size()); }
  TSVO_BackFillPic* Item(qint32 AIndex) const { return FItems.at(size_t(AIndex)).get(); }
  void FreeAll() { FItems.clear(); }
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);

 private:
  std::vector<std::unique_ptr<TSVO_BackFillPic>> FItems;
};

// One text beside the well: its depth, alignment (0 at a diameter, 1 at a casing
// string, 2 beside a string), the diameter or string number (FolgDum, -1 none), the
// half width beside the string, a horizontal offset, the text and whether a dot marks
// the anchor.
class TSVO_WellTextPic {
 public:
  static std::unique_ptr<TSVO_WellTextPic> CreateWellTextPic(double ATeufe, quint8 AAlign, double AFolgDum,
                                                              double AHalfDum, const QString& ABeschrift,
                                                              bool ADrawMurmel, double ADeltaX);
  double Teufe = 0;
  quint8 Align = 0;
  double FolgDum = -1;
  double HalfDum = -1;
  double DeltaX = 0;
  QString Beschrift;
  bool DrawMurmel = false;
  TSVO_WellPicDrawType DrawElType = svowpdt_draw;

  void RecalcBoreholeAngle(double AngleFactor) { Teufe *= AngleFactor; }
  // A text shifted above 0 stands at 0 and is not drawn.
  void RecalcElevation(double Offset);
};

// Kept sorted by depth; a text goes behind those of an equal depth.
class TSVO_WellTextPics : public TSVO_DepthSortedPics<TSVO_WellTextPic, &TSVO_WellTextPic::Teufe> {
 public:
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

// The depths that get a depth label, without duplicates. A value below -9998 marks a
// label that is not drawn.
class TSVO_WellDepthPics {
 public:
  static constexpr double kNoLabel = -9999.0;
  // False when the depth is already there.
  bool Add(double ADepth);
  qint32 Count() const { return qint32(FItems.size()); }
  double Item(qint32 AIndex) const { return FItems.at(size_t(AIndex)); }
  void Clear() { FItems.clear(); }
  void Sort();
  void RecalcBoreholeAngle(double AngleFactor);
  // A depth shifted above 0 becomes the not-drawn mark.
  void RecalcElevation(double Offset);

 private:
  std::vector<double> FItems;
};

// All pictures of one well drawing, with copies of the settings they were made with.
class TSVO_DrawWellElements {
 public:
  TSVO_DrawWellElements();
  ~TSVO_DrawWellElements();
  TSVO_DrawWellElements(const TSVO_DrawWellElements&) = delete;
  TSVO_DrawWellElements& operator=(const TSVO_DrawWellElements&) = delete;

  // Frees the pictures and resets the depth range and diameters; the option copies and
  // language ids stay.
  void Clear();
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);

  double MinDepth = 0;
  double MaxDepth = -1.7e38;
  TSVO_BackFillPics BackFillElements;
  TSVO_BackFillPics BoreholeElements;
  double MaxBoreholeDiameter = 0;
  double MaxWellDiameter = 0;
  double MaxCasingDiameter = 0;
  double MaxSpecialDiameter = 0;
  double CasingLeftStart = 0;
  double CasingDistance = 0;
  TSVO_WellDepthPics DepthTexts;
  TSVO_WellTextPics ElementTexts;
  TSVO_WellPics CasingElements;
  TSVO_WellPics SpecialElements;
  qint32 SignLanguageID = 0;
  qint32 TextLanguageID = 0;
  qint32 BoreHolePercent = 0;
  bool HasWellDesignElements = false;
  TVClass_WellGraphicOptions* WellGraphicOptions() const { return FWellGraphicOptions; }
  TVClass_WellTextOptions* WellTextOptions() const { return FWellTextOptions; }

 private:
  std::unique_ptr<TV_Vardok> FGraphicHolder;
  std::unique_ptr<TV_Vardok> FTextHolder;
  TVClass_WellGraphicOptions* FWellGraphicOptions = nullptr;
  TVClass_WellTextOptions* FWellTextOptions = nullptr;
};
