#pragma once
// The settings of a map document: start view, preview image and the web portal's
// settings.

#include <QString>
#include <QStringList>
#include <memory>
#include <QtGlobal>

#include "model/framework/tv_vardok.h"
#include "model/framework/vardok_stream.h"

class QImage;
class TVClass_UserRestrictions;

// The web portal's settings of a map. The cache settings (class id 1360) belong to the
// web configuration above this library: the child is made from its class id, a plain
// object when that class is not linked in.
class TVClass_VORE_WebMapSettings : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_WebMapSettings, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  quint8 BaseMapType() const { return GetPVByte(1); }
  void SetBaseMapType(quint8 V) { SetPVByte(1, V); }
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

class TVClass_VORE_MapSettings : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapSettings, TV_Vardok)

 public:
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  bool HideVOMOnMapLoad() const { return GetPVBoolean(1); }
  bool AutoShowPortalDisplay() const { return GetPVBoolean(2); }
  quint8 CoordDisplayDecimals() const { return GetPVByte(4); }
  quint32 EPSGCode() const { return GetPVWord32(5); }
  void SetEPSGCode(quint32 V) { SetPVWord32(5, V); }
  QString Hierarchy() const { return GetPVString(6); }
  bool UseMapInPortalServer() const { return GetPVBoolean(8); }
  void SetUseMapInPortalServer(bool V) { SetPVBoolean(8, V); }
  bool UseLayerCache() const { return GetPVBoolean(11); }
  TVClass_VORE_WebMapSettings* GetWebMapSettings() const;
  TVClass_VORE_MapThumb* GetMapThumb() const;
  TVClass_UserRestrictions* GetUserRestrictions() const;
};
