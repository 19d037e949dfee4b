#pragma once
// The settings of a map document: start view, preview image and the web portal's
// settings.

#include <QString>
#include <QStringList>
#include <memory>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class QImage;
class TTV_ValidInfo;
class TVClass_UserRestrictions;

enum TBaseMapType : quint8 { bmt_Street, bmt_Sat };
enum TStartViewType : quint8 { svt_FullExtent, svt_Userdefined };

// The web portal's settings of a map. The cache settings (class id 1360) belong to the
// web configuration above this library: the child is made from its class id, a plain
// object when that class is not linked in.
class TVClass_VORE_WebMapSettings : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_WebMapSettings, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 297; }
  void TreeViewUI_CreateChildNodes() override;
  TBaseMapType BaseMapType() const { return TBaseMapType(GetPVByte(1)); }
  void SetBaseMapType(TBaseMapType V) { SetPVByte(1, V); }
  bool UseWebCache() const { return GetPVBoolean(2); }
  void SetUseWebCache(bool V) { SetPVBoolean(2, V); }
  TV_Vardok* GetWebCacheConfig() const { return FindChildObject(3); }
};

// The stored preview image of a map (PNG bytes in property 1).
class TVClass_VORE_MapThumb : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapThumb, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 47; }

  // The stream of property 1 (owned by the property); nil while there is none.
  TVardokStream* ThumbImage() const { return GetStreamProperty(1); }
  void SetThumbImage(std::unique_ptr<TVardokStream> V);
  // Makes sure the stream exists, positioned at its start.
  void PreviewImageNeeded();
  // The stored PNG into AImage; an empty stream leaves AImage as it is, undecodable
  // bytes give the placeholder picture (a grey square of 32 by 32 pixels).
  void GetPreviewImage(QImage& AImage);
  void PreviewImageClear();
  // Renders the map's current view into ABitmap (at its size) and stores it as the
  // preview; false when the preview is not inside a map whose viewer can draw.
  bool GetCurrentMapSnapshot(QImage& ABitmap);
  bool Modified() const { return FModified; }
  void ResetModified() { FModified = false; }

 private:
  bool FModified = false;
};

// The view a map shows first: its full extent, or a centre and scale of the user's.
class TVClass_VORE_MapStartView : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapStartView, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(10778); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 522; }
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  TStartViewType StartViewType() const { return TStartViewType(GetPVByte(1)); }
  void SetStartViewType(TStartViewType V) { SetPVByte(1, V); }
  double CenterX() const { return GetPVReal(2); }
  void SetCenterX(double V) { SetPVReal(2, V); }
  double CenterY() const { return GetPVReal(3); }
  void SetCenterY(double V) { SetPVReal(3, V); }
  // The scale denominator (1:ScaleValue).
  qint32 ScaleValue() const { return GetPVInt32(4); }
  void SetScaleValue(qint32 V) { SetPVInt32(4, V); }
};

class TVClass_VORE_MapSettings : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapSettings, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(10550); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  void TreeViewUI_CreateChildNodes() override;
  // A map for the portal draws on web-mercator base maps: its system must be 3857
  // or 3785, else message 10147. Loading and using the map are not refused for it.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  bool HideVOMOnMapLoad() const { return GetPVBoolean(1); }
  bool AutoShowPortalDisplay() const { return GetPVBoolean(2); }
  quint8 CoordDisplayDecimals() const { return GetPVByte(4); }
  void SetCoordDisplayDecimals(quint8 V) { SetPVByte(4, V); }
  quint32 EPSGCode() const { return GetPVWord32(5); }
  void SetEPSGCode(quint32 V) { SetPVWord32(5, V); }
  QString Hierarchy() const { return GetPVString(6); }
  void SetHierarchy(const QString& V) { SetPVString(6, V); }
  bool UseMapInPortalServer() const { return GetPVBoolean(8); }
  void SetUseMapInPortalServer(bool V) { SetPVBoolean(8, V); }
  bool UseLayerCache() const { return GetPVBoolean(11); }
  void SetUseLayerCache(bool V) { SetPVBoolean(11, V); }
  TVClass_VORE_WebMapSettings* GetWebMapSettings() const;
  TVClass_VORE_MapStartView* GetMapStartView() const;
  TVClass_VORE_MapThumb* GetMapThumb() const;
  TVClass_UserRestrictions* GetUserRestrictions() const;
};
