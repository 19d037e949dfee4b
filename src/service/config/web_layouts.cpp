#include "service/config/web_layouts.h"

#include <cmath>

#include "core/identifiers.h"
#include "core/messages.h"
#include "model/framework/tv_property.h"
#include "model/framework/vardok_published.h"

VARDOK_IMPLEMENT_CLASS(TVClass_WebCacheConfig, TV_Vardok, 1360,
                       {1, "ExpirationTime", "TV_PropertyWord32"},
                       {2, "RenewExpirationTime", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLGraphicWebConfig, TV_Vardok, 508,
                       {1, "Resolution", "TV_PropertyInt16"},
                       {2, "RefreshIntervall", "TV_PropertyInt16"},
                       {3, "BKColor", "TV_PropertyInt32"},
                       {4, "HTMLTemplateFile", "TV_PropertyString"},
                       {5, "PortalImageType", "TV_PropertyByte"},
                       {6, "ImageAlign", "TV_PropertyByte"},
                       {7, "UseWebCache", "TV_PropertyByte"},
                       {8, "WebCacheConfig", "TVClass_WebCacheConfig"})
VARDOK_IMPLEMENT_CLASS(TVClass_VLGraphicPortalConfig, TV_Vardok, 518,
                       {1, "WebConfig", "TVClass_VLGraphicWebConfig"})
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicLayoutOverviewConfig, TV_Vardok, 1148,
                       {1, "ObjectCondition", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokConfigWebLayout, TV_Vardok, 1214,
                       {1, "URLName", "TV_PropertyString"},
                       {2, "FileName", "TV_PropertyString"},
                       {3, "IsStartLayout", "TV_PropertyByte"},
                       {5, "GUID", "TV_PropertyString"},
                       {6, "UserRestrictions", "TVClass_UserRestrictions"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokConfigWebLayouts, TV_Vardok, 1215,
                       {0, "VardokConfigWebLayout", "TVClass_VardokConfigWebLayout"})

VARDOK_PUBLISHED_PROPERTIES(TVClass_VardokConfigWebLayout,
                            VPublished("URLName", &TVClass_VardokConfigWebLayout::URLName),
                            VPublished("IsStartLayout", &TVClass_VardokConfigWebLayout::IsStartLayout))

// ---- Cache and web settings ------------------------------------------------------------------

void TVClass_WebCacheConfig::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyWord32>(1)) SetPVWord32(1, 60);
  if (InitProperty<TV_PropertyByte>(2)) SetPVBoolean(2, false);
}

QString TVClass_WebCacheConfig::GetUserClassName() const { return GetMsgText(10180); }

void TVClass_VLGraphicWebConfig::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyInt16>(1)) SetPVInt16(1, 800);
  if (InitProperty<TV_PropertyInt16>(2)) SetPVInt16(2, 0);
  if (InitProperty<TV_PropertyInt32>(3)) SetPVInt32(3, 0xFFFFFF);
  InitProperty<TV_PropertyString>(4);
  if (InitProperty<TV_PropertyByte>(5)) SetPVByte(5, vpimt_png);
  if (InitProperty<TV_PropertyByte>(6)) SetPVByte(6, 2);
  if (InitProperty<TV_PropertyByte>(7)) SetPVBoolean(7, false);
  InitVardokClass<TVClass_WebCacheConfig>(8);
}

QString TVClass_VLGraphicWebConfig::GetUserClassName() const { return GetMsgText(5915); }

void TVClass_VLGraphicWebConfig::PageSizeChanged(double AOldWidth, double AOldHeight,
                                                 double ANewWidth, double ANewHeight) {
  if (AOldWidth == 0 || AOldHeight == 0 || ANewWidth == 0 || ANewHeight == 0) return;
  const double oldLonger = AOldWidth < AOldHeight ? AOldHeight : AOldWidth;
  const double newLonger = ANewWidth < ANewHeight ? ANewHeight : ANewWidth;
  const double ratio = Resolution() / oldLonger;
  SetResolution(static_cast<qint16>(std::lround(newLonger * ratio)));
}

void TVClass_VLGraphicPortalConfig::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VLGraphicWebConfig>(1);
}

QString TVClass_VLGraphicPortalConfig::GetUserClassName() const { return GetMsgText(5913); }

void TVClass_GraphicLayoutOverviewConfig::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

QString TVClass_GraphicLayoutOverviewConfig::GetUserClassName() const { return GetMsgText(8876); }

// ---- Web layouts -----------------------------------------------------------------------------

void TVClass_VardokConfigWebLayout::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  if (InitProperty<TV_PropertyByte>(3)) SetPVBoolean(3, false);
  if (InitProperty<TV_PropertyString>(5)) SetPVString(5, CreateGUIDString());
  InitVardokClass<TVClass_UserRestrictions>(6);
}

QString TVClass_VardokConfigWebLayout::GetUserClassName() const {
  return URLName().isEmpty() ? GetMsgText(1042) : URLName();
}

void TVClass_VardokConfigWebLayout::GetJSONExportPropertyNames(QStringList& AList) const {
  inherited::GetJSONExportPropertyNames(AList);
  AList << QStringLiteral("URLName") << QStringLiteral("IsStartLayout");
}

void TVClass_VardokConfigWebLayouts::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VardokConfigWebLayout::StaticClass());
}

void TVClass_VardokConfigWebLayouts::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VardokConfigWebLayout::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_VardokConfigWebLayouts::GetUserClassName() const { return GetMsgText(2697); }

TVClass_VardokConfigWebLayout* TVClass_VardokConfigWebLayouts::Layout(qint32 Index) const {
  return dynamic_cast<TVClass_VardokConfigWebLayout*>(CollectionItemClass(Index));
}

TVClass_VardokConfigWebLayout* TVClass_VardokConfigWebLayouts::StartLayout() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VardokConfigWebLayout* l = Layout(i); l && l->IsStartLayout()) return l;
  return nullptr;
}

TVClass_VardokConfigWebLayout* TVClass_VardokConfigWebLayouts::FindByURLName(const QString& AName,
                                                                             bool AIgnoreCase) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VardokConfigWebLayout* l = Layout(i);
    if (l && l->URLName().compare(AName, AIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
      return l;
  }
  return nullptr;
}
