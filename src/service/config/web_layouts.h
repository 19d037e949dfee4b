#pragma once
// Graphic layouts published by a data pool, and the web output settings of a graphic:
// image size, refresh, background, page template, image type, alignment and caching.

#include <QString>

#include "model/database/user_restrictions.h"
#include "model/framework/tv_vardok.h"

class TVClass_WebCacheConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_WebCacheConfig, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  // Minutes a cached answer lives.
  quint32 ExpirationTime() const { return GetPVWord32(1); }
  void SetExpirationTime(quint32 V) { SetPVWord32(1, V); }
  bool RenewExpirationTime() const { return GetPVBoolean(2); }
  void SetRenewExpirationTime(bool V) { SetPVBoolean(2, V); }
};

enum TVardokPortalImageType : quint8 { vpimt_png = 0, vpimt_jpg = 1 };

class TVClass_VLGraphicWebConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLGraphicWebConfig, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  qint16 Resolution() const { return GetPVInt16(1); }
  void SetResolution(qint16 V) { SetPVInt16(1, V); }
  qint16 RefreshIntervall() const { return GetPVInt16(2); }
  qint32 BKColor() const { return GetPVInt32(3); }
  QString HTMLTemplateFile() const { return GetPVString(4); }
  TVardokPortalImageType PortalImageType() const {
    return static_cast<TVardokPortalImageType>(GetPVByte(5));
  }
  void SetPortalImageType(TVardokPortalImageType V) { SetPVByte(5, V); }
  // 1 left, 3 right, any other value centred.
  quint8 ImageAlign() const { return GetPVByte(6); }
  bool UseWebCache() const { return GetPVBoolean(7); }
  void SetUseWebCache(bool V) { SetPVBoolean(7, V); }
  TVClass_WebCacheConfig* WebCacheConfig() const { return GetObjectAs<TVClass_WebCacheConfig>(8); }

  // Keeps the portal image's share of the page's longer side when the page size changes;
  // nothing happens when any size is 0.
  void PageSizeChanged(double AOldWidth, double AOldHeight, double ANewWidth, double ANewHeight);
};

class TVClass_VLGraphicPortalConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLGraphicPortalConfig, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  TVClass_VLGraphicWebConfig* WebConfig() const { return GetObjectAs<TVClass_VLGraphicWebConfig>(1); }
};

class TVClass_GraphicLayoutOverviewConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicLayoutOverviewConfig, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  QString ObjectCondition() const { return GetPVString(1); }
  void SetObjectCondition(const QString& V) { SetPVString(1, V); }
};

class TVClass_VardokConfigWebLayout : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokConfigWebLayout, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  QString GetGUID() const override { return GetPVString(5); }
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  QString URLName() const { return GetPVString(1); }
  void SetURLName(const QString& V) { SetPVString(1, V); }
  QString FileName() const { return GetPVPathString(2); }
  void SetFileName(const QString& V) { SetPVPathString(2, V); }
  bool IsStartLayout() const { return GetPVBoolean(3); }
  // Setting it clears it on every other layout of the collection.
  void SetIsStartLayout(bool V) { SetPVBoolean_ExclusiveInCollection(3, V); }
  TVClass_UserRestrictions* UserRestrictions() const {
    return GetObjectAs<TVClass_UserRestrictions>(6);
  }
};

class TVClass_VardokConfigWebLayouts : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokConfigWebLayouts, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;

  TVClass_VardokConfigWebLayout* Layout(qint32 Index) const;
  // The first layout, in collection order, marked as start layout; nil when none is.
  TVClass_VardokConfigWebLayout* StartLayout() const;
  TVClass_VardokConfigWebLayout* FindByURLName(const QString& AName, bool AIgnoreCase) const;
};
