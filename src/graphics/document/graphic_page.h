#pragma once
// The page of a graphic document: its paper (page parameters with a paper size and
// the sizes offered), the projection from page positions to world coordinates, the
// units positions and sizes are shown in, the history of zoomed views and the
// run-time page counters. Page positions and sizes are integers in 1/100 cm.

#include <QString>

#include "framework/config/paper_sizes.h"
#include "drawing/graphic_interfaces.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_ProjectionParams;

// One unit lengths are shown in: a factor (page units per unit) and its symbol.
class TVClass_ProjectionUnit : public TV_Vardok {
  VARDOK_CLASS(TVClass_ProjectionUnit, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_ProjectionUnit)

 public:
  void InitProperties() override;
  TVardokVariant GetSortValue() const override { return TVardokVariant(Factor()); }

  double Factor() const { return GetPVReal(1); }
  void SetFactor(double V) { SetPVReal(1, V); }
  QString UnitName() const { return GetPVString(2); }
  void SetUnitName(const QString& V) { SetPVString(2, V); }
};

// The units of a page, always largest factor first (also when read back).
class TVClass_ProjectionUnits : public TV_Vardok {
  VARDOK_CLASS(TVClass_ProjectionUnits, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  qint32 UnitCount() const { return Count(); }
  TVClass_ProjectionUnit* Unit(qint32 Index) const;
  void AddUnit(double AUnitFactor, const QString& AUnitName);
};

class TVClass_PageParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_PageParams, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  // The paper code, orientation and size in page units are written with every store.
  void BeforeTVStore() override;

  quint8 PaperCode() const { return GetPVByte(1); }
  bool Landscape() const { return GetPVBoolean(2); }
  qint32 PrevPageSizeX() const { return GetPVInt32(3); }
  qint32 PrevPageSizeY() const { return GetPVInt32(4); }
  bool AllowQuickConfig() const { return GetPVBoolean(6); }
  void SetAllowQuickConfig(bool V) { SetPVBoolean(6, V); }
  bool QVC_AllowOrientationChange() const { return GetPVBoolean(8); }
  TVClass_PaperSize* GetPaperSize() const { return GetObjectAs<TVClass_PaperSize>(5); }
  TVClass_PaperSizes* GetPaperSizes() const { return GetObjectAs<TVClass_PaperSizes>(7); }

  // The page size in 1/100 cm.
  qint32 GetPageSizeX() const;
  qint32 GetPageSizeY() const;
  void SetPageSizeX(qint32 V);
  void SetPageSizeY(qint32 V);
  // The paper code of the current size; -1 when it is no standard sheet.
  qint32 GetDefaultPageFormat() const;
  // Sheets 0 (A5) to 5 (A0), turned for landscape; another index changes nothing.
  void SetDefaultPageSizes(qint32 AIndex, bool ALandscape);
  // Keeps the current size to compare a changed one with.
  void SetOldPaperSize();

  std::unique_ptr<TVClass_PaperSize> OldPaperSize;
  qint32 OldPageSizeX = 0;
  qint32 OldPageSizeY = 0;
};

class TVClass_PageView : public TV_Vardok {
  VARDOK_CLASS(TVClass_PageView, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_PageView)

 public:
  void InitProperties() override;

  qint32 CenterX() const { return GetPVInt32(1); }
  void SetCenterX(qint32 V) { SetPVInt32(1, V); }
  qint32 CenterY() const { return GetPVInt32(2); }
  void SetCenterY(qint32 V) { SetPVInt32(2, V); }
  double Zoom() const { return GetPVReal(3); }
  void SetZoom(double V) { SetPVReal(3, V); }
};

// The zoomed views, oldest first; at most 16.
class TVClass_PageViews : public TV_Vardok {
  VARDOK_CLASS(TVClass_PageViews, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  qint32 ViewCount() const { return Count(); }
  TVClass_PageView* View(qint32 Index) const;
  // False, adding nothing, when the last view is the same.
  bool AddView(qint32 ACenterX, qint32 ACenterY, double AZoom);
};

class TVClass_GraphicPage : public TV_Vardok, public IVardokGraphicPage {
  VARDOK_CLASS(TVClass_GraphicPage, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;

  TVClass_PageParams* GetPageParams() const { return GetObjectAs<TVClass_PageParams>(1); }
  TVClass_ProjectionParams* GetProjectionParams() const;
  TVClass_ProjectionUnits* GetPositionUnits() const { return GetObjectAs<TVClass_ProjectionUnits>(3); }
  TVClass_ProjectionUnits* GetSizeUnits() const { return GetObjectAs<TVClass_ProjectionUnits>(4); }
  double DefaultUnitFactor() const { return GetPVReal(5); }
  QString DefaultUnitName() const { return GetPVString(6); }
  TVClass_PageViews* GetPageViews() const { return GetObjectAs<TVClass_PageViews>(7); }
  quint8 ActivePageView() const { return GetPVByte(8); }
  void SetActivePageView(quint8 V) { SetPVByte(8, V); }

  // World coordinate of a page position, and back.
  double GetWX(qint32 X) const override;
  double GetWY(qint32 Y) const override;
  qint32 GetPX(double AWorldX) const;
  qint32 GetPY(double AWorldY) const;
  qint32 GetPageSizeX() const override;
  qint32 GetPageSizeY() const override;
  const TPageInformation& PageInformation() const override { return FPageInformation; }
  TPageInformation& PageInformation() { return FPageInformation; }
  TVL_ObjPKoord& ObjPosPoint() override { return FObjPosPoint; }

  // ": value unit": the world value in the first unit smaller than it under the
  // projection, else the page value in the default unit.
  QString GetKoordTxt(qint32 APageValue, double AWorldValue, const TVClass_ProjectionUnits* AUnits) const;
  // Status texts of the point being placed.
  QString GetPosXTxt();
  QString GetPosYTxt();
  QString GetWideXTxt();
  QString GetWideYTxt();
  // Status texts of given page values.
  QString GetPagePosXTxt(qint32 X) const;
  QString GetPagePosYTxt(qint32 Y) const;
  QString GetPageSizeXTxt(qint32 X) const;
  QString GetPageSizeYTxt(qint32 Y) const;

  // Drops the views after the active one, adds one and makes the last view active.
  void AddView(qint32 ACenterX, qint32 ACenterY, double AZoom);
  bool GetViewPrev(qint32& ACenterX, qint32& ACenterY, double& AZoom);
  bool GetViewNext(qint32& ACenterX, qint32& ACenterY, double& AZoom);

 private:
  TPageInformation FPageInformation;
  TVL_ObjPKoord FObjPosPoint;
};
