#pragma once
// The frame of a map: border lines around the map area, grid lines at a coordinate
// step and the coordinate texts beside the frame. Site plans draw it as a scene and map
// layouts draw their own frames over a map; both hand it the coordinate range, scale
// and map area on the page.

#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_Line;

class TVClass_SitePlanBorders : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanBorders, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 15; }
  bool DrawLeftBorder() const { return GetPVBoolean(1); }
  bool DrawRightBorder() const { return GetPVBoolean(2); }
  bool DrawTopBorder() const { return GetPVBoolean(3); }
  bool DrawBottomBorder() const { return GetPVBoolean(4); }
  void SetDrawBorders(bool ALeft, bool ARight, bool ATop, bool ABottom);
  TVClass_Line* BorderLine() const;
};

class TVClass_SitePlanGrid : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanGrid, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 10; }
  bool DrawHorizontalGrid() const { return GetPVBoolean(1); }
  void SetDrawHorizontalGrid(bool V) { SetPVBoolean(1, V); }
  bool DrawVerticalGrid() const { return GetPVBoolean(2); }
  void SetDrawVerticalGrid(bool V) { SetPVBoolean(2, V); }
  double GridStep() const { return GetPVReal(3); }
  void SetGridStep(double V) { SetPVReal(3, V); }
  TVClass_Line* GridLine() const;
  bool UseStepCount() const { return GetPVBoolean(5); }
  void SetUseStepCount(bool V) { SetPVBoolean(5, V); }
  qint16 StepCount() const { return GetPVInt16(6); }
  void SetStepCount(qint16 V) { SetPVInt16(6, V); }
};

// The coordinate texts per side. Properties 1, 2, 5 and 6 are the older switches for
// two sides at once; a stored grid text without the per-side switches takes them.
class TVClass_SitePlanGridText : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanGridText, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 21; }
  quint8 TextDecimals() const { return GetPVByte(3); }
  void SetTextDecimals(quint8 V) { SetPVByte(3, V); }
  TVClass_Font* Font() const;
  bool TopGridText() const { return GetPVBoolean(7); }
  bool TopGridTextRotate() const { return GetPVBoolean(8); }
  bool BottomGridText() const { return GetPVBoolean(9); }
  bool BottomGridTextRotate() const { return GetPVBoolean(10); }
  bool LeftGridText() const { return GetPVBoolean(11); }
  bool LeftGridTextRotate() const { return GetPVBoolean(12); }
  bool RightGridText() const { return GetPVBoolean(13); }
  bool RightGridTextRotate() const { return GetPVBoolean(14); }
  // Top, bottom, left and right texts on or off.
  void SetSideTexts(bool ATop, bool ABottom, bool ALeft, bool ARight);
};

class TVClass_SitePlanFrame : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanFrame, TV_Vardok)

 public:
  void InitProperties() override;
  // One help page for the frame and its settings; map layouts have their own.
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 94; }
  // Inside a map layout the editor also shows the frame's own offsets.
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;
  TVClass_SitePlanBorders* Borders() const;
  TVClass_SitePlanGrid* Grid() const;
  TVClass_SitePlanGridText* GridText() const;
  qint16 OffsetX() const { return GetPVInt16(4); }
  void SetOffsetX(qint16 V) { SetPVInt16(4, V); }
  qint16 OffsetY() const { return GetPVInt16(5); }
  void SetOffsetY(qint16 V) { SetPVInt16(5, V); }

  // The frame's lines and texts on ALayer, made through the graphic document above;
  // nothing for scale 0 or without one. MinRE .. MaxHE is the coordinate range shown
  // in the map area (AMapX, AMapY, AMapWidth, AMapHeight on the page), ACoordFactor
  // turns coordinate units into metres, and the frame lines stand AFrameOffsetX and
  // AFrameOffsetY outside the map area.
  void GetElementList(TV_Vardok* AElementList, quint8 ALayer, double AMinRE, double AMaxRE, double AMinHE,
                      double AMaxHE, double AMapScale, double ACoordFactor, bool ASouthernHemisphere, qint32 AMapX,
                      qint32 AMapY, qint32 AMapWidth, qint32 AMapHeight, qint32 AFrameOffsetX, qint32 AFrameOffsetY);
};

// The editor of a map layout's frame, which shows the frame's offsets too.
class TVFrame_SitePlanFrameOffset : public TV_Vardok {
  VARDOK_CLASS(TVFrame_SitePlanFrameOffset, TV_Vardok)
};

class TVClass_SitePlanFrames : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanFrames, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 338; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_SitePlanFrame* Frame(qint32 AIndex) const;
};
