#pragma once
// Graphic layouts published by a data pool, and the web output settings of a graphic:
// image size, refresh, background, page template, image type, alignment and caching.

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "graphics/elements/link_map.h"
#include "model/database/user_restrictions.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_json.h"

class TVardokStream;

// Plain JSON views of the web classes for the administration operations. Member names
// are the field names without their "F", first letter in lower case.
struct TJSON_WebCacheConfig {
  quint32 ExpirationTime = 0;
  bool RenewExpirationTime = false;
  TVardokJSON ToJSON() const;
  static TJSON_WebCacheConfig FromJSON(const TVardokJSON& AValue);
};

struct TJSON_VLGraphicWebConfig {
  qint32 Resolution = 0;
  qint32 RefreshIntervall = 0;
  qint32 BKColor = 0;
  bool UseWebCache = false;
  std::optional<TJSON_WebCacheConfig> JSON_WebCacheConfig;
  TVardokJSON ToJSON() const;
  static TJSON_VLGraphicWebConfig FromJSON(const TVardokJSON& AValue);
};

struct TJSON_VardokConfigWebLayout {
  QString GUID;
  QString Name;
  bool IsStartLayout = false;
  std::optional<TJSON_VLGraphicWebConfig> JSON_VLGraphicWebConfig;  // null when absent
  TVardokJSON ToJSON() const;
  // False for a text that is no JSON object. Missing members, empty strings and empty
  // arrays keep the defaults.
  static bool FromJSONText(const QString& AText, TJSON_VardokConfigWebLayout& AView);
};

class TVClass_WebCacheConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_WebCacheConfig, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_WebCacheConfig)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  // Minutes a cached answer lives.
  quint32 ExpirationTime() const { return GetPVWord32(1); }
  void SetExpirationTime(quint32 V) { SetPVWord32(1, V); }
  bool RenewExpirationTime() const { return GetPVBoolean(2); }
  void SetRenewExpirationTime(bool V) { SetPVBoolean(2, V); }

  // Made on the first call from the values of that moment, unchanged afterwards.
  const TJSON_WebCacheConfig& JSON_WebCacheConfig();

 private:
  std::unique_ptr<TJSON_WebCacheConfig> FJSON_WebCacheConfig;
};


class TVClass_VLGraphicWebConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLGraphicWebConfig, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  qint16 Resolution() const { return GetPVInt16(1); }
  void SetResolution(qint16 V) { SetPVInt16(1, V); }
  qint16 RefreshIntervall() const { return GetPVInt16(2); }
  void SetRefreshIntervall(qint16 V) { SetPVInt16(2, V); }
  qint32 BKColor() const { return GetPVInt32(3); }
  void SetBKColor(qint32 V) { SetPVInt32(3, V); }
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

  // Made on the first call, linking the view of its cache settings.
  const TJSON_VLGraphicWebConfig& JSON_VLGraphicWebConfig();

 private:
  std::unique_ptr<TJSON_VLGraphicWebConfig> FJSON_VLGraphicWebConfig;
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
  VARDOK_FIXED_DECLARATIONS(TVClass_GraphicLayoutOverviewConfig)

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

  // Loads the layout file into a graphic once; nothing when the file is missing, cannot
  // be read or the graphic class is not part of this program.
  void LoadLayoutInstance();
  TV_Vardok* LayoutInstance() const { return FLayoutInstance_Work.get(); }
  // The first web settings object of the loaded graphic (depth first); nil when none.
  TVClass_VLGraphicWebConfig* LayoutWebConfig() const;
  // Writes the loaded graphic back to its file when it differs from the copy last
  // loaded or saved.
  void CheckNeedSave();
  // Made on the first call; the nested web settings view is null when the layout's
  // graphic holds none.
  const TJSON_VardokConfigWebLayout& JSON_VardokConfigWebLayout();
  // Applies name, start flag and the web settings of a layout view; never raises, bad
  // input changes nothing. The view's GUID is not applied.
  void AssignPropertiesFromJSON(const QString& AJSONSource) override;

 private:
  std::unique_ptr<TV_Vardok> FLayoutInstance_Work;
  std::unique_ptr<TV_Vardok> FLayoutInstance_Save;
  std::unique_ptr<TJSON_VardokConfigWebLayout> FJSON_VardokConfigWebLayout;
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
  // The layouts drawing from that file: the same file on disk, whatever spelling, case of
  // its name or link leads there. In collection order.
  QList<TVClass_VardokConfigWebLayout*> LayoutsOfFile(const QString& AFileName) const;
  // A file is as restricted as the strictest layout that publishes it: the layout is
  // restricted when it or any other layout of its file has restrictions on, whichever
  // name reached it. A collection draws the files it references: it is as restricted as
  // the strictest layout of any of them as well.
  bool LayoutRestricted(const TVClass_VardokConfigWebLayout& ALayout) const;
  // Whether a user whose token lists the layout names for which AListed holds may see the
  // layout: it must be listed itself (when it is one of these layouts), and so must every
  // restricted layout of its file and, for a collection, of every file it draws.
  bool LayoutPermitted(const TVClass_VardokConfigWebLayout& ALayout,
                       const std::function<bool(const QString&)>& AListed) const;
  // The file a layout file name stands for on disk, for comparing: the device and inode of
  // the file the name finds ignoring case (so a hard link, a symbolic link and the file
  // itself are one), or the cleaned name when there is none.
  static QString LayoutFileIdentity(const QString& AFileName);
  // Whether the file is drawn as a layout collection: its name ends in ".VLC" (any case),
  // as the report handler tells them apart.
  static bool IsCollectionFileName(const QString& AFileName);
  // The layout files a collection file references, as its report would load them; empty
  // for a file that cannot be read as a collection. No referenced layout is loaded.
  static QStringList CollectionLayoutFiles(const QString& AFileName);
  // Whether the file begins as a layout file does (what the drawing roads load).
  static bool IsLayoutFile(const QString& AFileName);

  // The views of all layouts, rebuilt on every call.
  TVardokJSON JSON_VardokConfigWebLayouts();
  // Stores an uploaded layout file in the owning data pool's root and adds a layout for
  // it; nil (and nothing added) on any failure, including a view without a name.
  TV_Vardok* AddCollectionClassItemFromJSON(const QString& AJSONString, TVardokStream* AStream) override;
  // The file an uploaded layout of that name is stored in: the name with characters that
  // are not safe in a file name replaced by "_", in the root, with ".vlo"; a new unique
  // name when that file exists.
  static QString UploadFileName(const QString& ARoot, const QString& AName);

 private:
  // The restricted layouts among the layout itself, those of its file and, for a
  // collection, those of each file it draws.
  QList<const TVClass_VardokConfigWebLayout*> RestrictedLayoutsDrawn(const TVClass_VardokConfigWebLayout& ALayout) const;
};
