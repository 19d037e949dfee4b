#pragma once
// Mini layouts of a query layer: a small layout rendered once per map object and
// drawn beside it. Each mini layout keeps the picture of every object it shows until
// the object leaves the requested set, so repaints only draw.

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "drawing/placement_corner.h"
#include "gis/maps/vore_layer_types.h"
#include "framework/persistent/tv_vardok.h"

class QPainter;
class TGIS_LayerVector;
class TVClass_Line;


// One shape of a kernel vector layer; the layer is not owned.
struct TEGISShapeRef {
  const TGIS_LayerVector* Layer = nullptr;
  qint32 Shape = -1;
};

// One map object that has or wants a picture.
class TEGISOverlayObject {
 public:
  TEGISOverlayObject(const QString& AID, const TEGISShapeRef& AShape) : INVID(AID), Shape(AShape) {}
  void FreeImages() {
    Image.reset();
    Png.reset();
  }

  QString INVID;
  TEGISShapeRef Shape;
  // The rendered picture; nil until rendered.
  std::unique_ptr<QImage> Png;
  bool DelFlag = false;
  // The picture as drawn (transparency and opacity applied, premultiplied alpha).
  std::unique_ptr<QImage> Image;
};

using TOnOverlayImageEvent = std::function<void(const QString& ALayoutName, TEGISOverlayObject& AOverlayObject)>;
// Requested object ids with their shapes.
using TEGISOverlayRequest = QList<QPair<QString, TEGISShapeRef>>;

// What a mini layout needs of the layout document it loads (the graphic document).
class IVardokMiniLayoutDocument {
 public:
  virtual ~IVardokMiniLayoutDocument() = default;
  virtual void LoadFromFileExt(const QString& AFileName) = 0;
  // Page size in 1/100 cm.
  virtual qint32 GetPageSizeX() const = 0;
  virtual qint32 GetPageSizeY() const = 0;
  // Clears the objects, prepares the layout for the request, calculates and returns
  // the picture the request asks for.
  virtual QByteArray ProduceImage(const QString& ARequestText) = 0;
};

class TVClass_VORE_MiniLayout : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MiniLayout, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override { SetHelpClassID(10857); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 287; }

  QString FileName() const { return GetPVPathString(1); }
  void SetFileName(const QString& V) { SetPVPathString(1, V); }
  QString FileNameHint() const { return GetPVString(1); }
  TPlacementCorner PlacementCorner() const { return TPlacementCorner(GetPVByte(2)); }
  void SetPlacementCorner(TPlacementCorner V) { SetPVByte(2, V); }
  qint32 OffsetX() const { return GetPVInt32(3); }
  qint32 OffsetY() const { return GetPVInt32(4); }
  TVClass_Line* OutLine() const;
  bool DrawOutLine() const { return GetPVBoolean(6); }
  void SetDrawOutLine(bool V) { SetPVBoolean(6, V); }
  quint8 Alpha() const { return GetPVByte(7); }
  void SetAlpha(quint8 V) { SetPVByte(7, V); }
  quint8 OverlapValue() const { return GetPVByte(8); }
  void SetOverlapValue(quint8 V) { SetPVByte(8, V); }
  bool Active() const { return GetPVBoolean(9); }
  void SetActive(bool V) { SetPVBoolean(9, V); }
  bool RemoveWhite() const { return GetPVBoolean(10); }
  void SetRemoveWhite(bool V) { SetPVBoolean(10, V); }

  // Page size of the loaded layout in 1/100 cm; 0 while none is loaded.
  qint32 LayoutSizeX_CMM() const;
  qint32 LayoutSizeY_CMM() const;
  qint32 DPI() const { return FDPI; }
  // A changed resolution drops every held picture and sizes the pictures anew.
  void SetDPI(qint32 V);
  TEGISMapMode MapMode() const { return FMapMode; }
  void SetMapMode(TEGISMapMode V) { FMapMode = V; }
  bool InPrintPreview() const { return FInPrintPreview; }
  void SetInPrintPreview(bool V) { FInPrintPreview = V; }
  qint32 ImageSizeX() const { return FImageSizeX; }
  qint32 ImageSizeY() const { return FImageSizeY; }

  // Brings the held objects in line with the requested ids and renders missing pictures.
  void ProcessOverlays(const QString& ADatabaseName, const TEGISOverlayRequest& ARequestedINVIDs,
                       const TOnOverlayImageEvent& OnOverlayCreate, const TOnOverlayImageEvent& OnOverlayRemove);
  // Draws every held picture at its object, shifted by the placement corner.
  void DrawToPosition(QPainter& APainter) const;
  // Ignoring case; nil when none.
  TEGISOverlayObject* GetOverlayObjectByID(const QString& AObjectID) const;
  void ClearOverlayCache();
  void RefreshAllAlphaImages();
  void PostProcessAllImages();
  qint32 OverlayCount() const { return qint32(FOverlays.size()); }
  TEGISOverlayObject* Overlay(qint32 AIndex) const { return FOverlays.at(size_t(AIndex)).get(); }

  // The request text of the object's picture; an id that could break the text out of
  // its line or section gives an empty text.
  QString GetImageRequestText(const QString& ADatabaseName, const TEGISOverlayObject& AObject) const;
  void PostProcessImage(TEGISOverlayObject& AObject) const;

 private:
  bool CreateOverlayImage(const QString& ADatabaseName, TEGISOverlayObject& AObject);
  void CalcImageSize();
  bool IsOverlapping(const TEGISOverlayObject& AObject) const;
  void RefreshAlphaImage(TEGISOverlayObject& AObject) const;
  void CreatePlaceholderImage(TEGISOverlayObject& AObject) const;

  qint32 FDPI = 0;
  TEGISMapMode FMapMode = emm_Interactive;
  bool FInPrintPreview = false;
  qint32 FImageSizeX = 0, FImageSizeY = 0, FImageArea = 0;
  std::unique_ptr<TV_Vardok> FLayoutObject;
  std::unique_ptr<IVardokMiniLayoutDocument> FLayout;
  std::vector<std::unique_ptr<TEGISOverlayObject>> FOverlays;
};

class TVClass_VORE_MiniLayouts : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MiniLayouts, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 144; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // A mini layout leaving the list drops its layout and pictures.
  void BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) override;
  TVClass_VORE_MiniLayout* Item(qint32 Index) const;
};
