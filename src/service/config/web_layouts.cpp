/*
 * Keeps the web layouts that a data pool publishes: their stored settings, their JSON views, the
 * graphic files behind them and the question of which restricted layouts a request would draw.
 * Building a layout's view loads its graphic and reads the web settings from the first web
 * configuration in it. AssignPropertiesFromJSON writes such settings back into the loaded graphic,
 * and CheckNeedSave stores the file when it differs from the copy kept at loading. Restriction
 * checks compare layouts by the identity of their files, not by their names, and look inside
 * collection files as well. Uploads write the file first and add the layout entry last.
 */
#include "service/config/web_layouts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include <sys/stat.h>

#include "core/file_utils.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "graphics/document/layout_lists.h"
#include "graphics/document/portal_page_size.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/vardok_published.h"
#include "framework/persistent/vardok_stream.h"
#include "service/config/datapools.h"

// The indices are shared with InitProperties and the property accessors, so they must agree. The
// web layout goes from index 3 to 5; its InitProperties leaves out 4 as well.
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
  // Defaults are written only when InitProperty returns true; otherwise the value already there
  // stays.
  if (InitProperty<TV_PropertyWord32>(1)) SetPVWord32(1, 60);
  if (InitProperty<TV_PropertyByte>(2)) SetPVBoolean(2, false);
}

QString TVClass_WebCacheConfig::GetUserClassName() const { return GetMsgText(10180); }

// ---- JSON views ------------------------------------------------------------------------------

namespace {

// A member's value, or null when it is missing, an empty string or an empty array: such
// input keeps the view's default.
const TVardokJSON* Member(const TVardokJSON& AObject, const char* AName) {
  if (!AObject.is_object()) return nullptr;
  auto it = AObject.find(AName);
  if (it == AObject.end() || it->is_null()) return nullptr;
  if (it->is_string() && it->get_ref<const std::string&>().empty()) return nullptr;
  if (it->is_array() && it->empty()) return nullptr;
  // The result points into AObject and is valid only as long as that JSON value lives unchanged.
  return &*it;
}

template <typename T>
void ReadNumber(const TVardokJSON& AObject, const char* AName, T& AValue) {
  // A value of another type is ignored, not converted: the text "800" leaves AValue at its
  // default, while the number 800 is taken.
  if (const TVardokJSON* v = Member(AObject, AName); v && v->is_number()) AValue = v->get<T>();
}

void ReadBool(const TVardokJSON& AObject, const char* AName, bool& AValue) {
  // Only true and false count. A 1 or the text "true" keeps the default.
  if (const TVardokJSON* v = Member(AObject, AName); v && v->is_boolean()) AValue = v->get<bool>();
}

void ReadText(const TVardokJSON& AObject, const char* AName, QString& AValue) {
  // Member treats an empty string as missing, so an empty text never replaces the default.
  if (const TVardokJSON* v = Member(AObject, AName); v && v->is_string())
    AValue = QString::fromStdString(v->get<std::string>());
}

}  // namespace

TVardokJSON TJSON_WebCacheConfig::ToJSON() const {
  TVardokJSON j = TVardokJSON::object();
  j["expirationTime"] = ExpirationTime;
  j["renewExpirationTime"] = RenewExpirationTime;
  return j;
}

TJSON_WebCacheConfig TJSON_WebCacheConfig::FromJSON(const TVardokJSON& AValue) {
  TJSON_WebCacheConfig view;
  ReadNumber(AValue, "expirationTime", view.ExpirationTime);
  ReadBool(AValue, "renewExpirationTime", view.RenewExpirationTime);
  return view;
}

TVardokJSON TJSON_VLGraphicWebConfig::ToJSON() const {
  TVardokJSON j = TVardokJSON::object();
  j["resolution"] = Resolution;
  j["refreshIntervall"] = RefreshIntervall;
  j["bKColor"] = BKColor;
  j["useWebCache"] = UseWebCache;
  // A missing cache part is written as null. Member reads null as missing, so the part is absent
  // again after a round trip.
  j["jSON_WebCacheConfig"] = JSON_WebCacheConfig ? JSON_WebCacheConfig->ToJSON() : TVardokJSON();
  return j;
}

TJSON_VLGraphicWebConfig TJSON_VLGraphicWebConfig::FromJSON(const TVardokJSON& AValue) {
  TJSON_VLGraphicWebConfig view;
  ReadNumber(AValue, "resolution", view.Resolution);
  ReadNumber(AValue, "refreshIntervall", view.RefreshIntervall);
  ReadNumber(AValue, "bKColor", view.BKColor);
  ReadBool(AValue, "useWebCache", view.UseWebCache);
  // A value that is not an object leaves the optional empty, which tells the caller to leave the
  // cache settings alone.
  if (const TVardokJSON* cache = Member(AValue, "jSON_WebCacheConfig"); cache && cache->is_object())
    view.JSON_WebCacheConfig = TJSON_WebCacheConfig::FromJSON(*cache);
  return view;
}

TVardokJSON TJSON_VardokConfigWebLayout::ToJSON() const {
  TVardokJSON j = TVardokJSON::object();
  // Keys are the member names with just the first letter lowered, so GUID becomes "gUID" and
  // BKColor "bKColor". The readers look for exactly this spelling.
  j["gUID"] = GUID.toStdString();
  j["name"] = Name.toStdString();
  j["isStartLayout"] = IsStartLayout;
  j["jSON_VLGraphicWebConfig"] =
      JSON_VLGraphicWebConfig ? JSON_VLGraphicWebConfig->ToJSON() : TVardokJSON();
  return j;
}

bool TJSON_VardokConfigWebLayout::FromJSONText(const QString& AText, TJSON_VardokConfigWebLayout& AView) {
  // The last argument turns off parser exceptions. Malformed text then gives a discarded value,
  // which is no object, and the method returns false with AView untouched.
  const TVardokJSON j = TVardokJSON::parse(AText.toStdString(), nullptr, false);
  if (!j.is_object()) return false;
  // The view is reset so that values from an earlier use do not survive where the text lacks a
  // key.
  AView = TJSON_VardokConfigWebLayout();
  ReadText(j, "gUID", AView.GUID);
  ReadText(j, "name", AView.Name);
  ReadBool(j, "isStartLayout", AView.IsStartLayout);
  if (const TVardokJSON* web = Member(j, "jSON_VLGraphicWebConfig"); web && web->is_object())
    AView.JSON_VLGraphicWebConfig = TJSON_VLGraphicWebConfig::FromJSON(*web);
  return true;
}

const TJSON_WebCacheConfig& TVClass_WebCacheConfig::JSON_WebCacheConfig() {
  // Built on the first call and returned by reference afterwards; the object keeps ownership of
  // the view.
  if (!FJSON_WebCacheConfig) {
    FJSON_WebCacheConfig = std::make_unique<TJSON_WebCacheConfig>();
    FJSON_WebCacheConfig->ExpirationTime = ExpirationTime();
    FJSON_WebCacheConfig->RenewExpirationTime = RenewExpirationTime();
  }
  return *FJSON_WebCacheConfig;
}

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

const TJSON_VLGraphicWebConfig& TVClass_VLGraphicWebConfig::JSON_VLGraphicWebConfig() {
  if (!FJSON_VLGraphicWebConfig) {
    // Filled in a local pointer and stored only when complete, so an exception on the way leaves
    // no half-filled view behind.
    auto view = std::make_unique<TJSON_VLGraphicWebConfig>();
    view->Resolution = Resolution();
    view->RefreshIntervall = RefreshIntervall();
    view->BKColor = BKColor();
    view->UseWebCache = UseWebCache();
    if (TVClass_WebCacheConfig* cache = WebCacheConfig()) view->JSON_WebCacheConfig = cache->JSON_WebCacheConfig();
    FJSON_VLGraphicWebConfig = std::move(view);
  }
  return *FJSON_VLGraphicWebConfig;
}

// Keeps the ratio between Resolution and the longer page side. With Resolution 800, a change from
// 297 x 210 to 420 x 297 gives 800 / 297 * 420 = 1131.3, stored as 1131. Turning a page from 297 x
// 210 to 210 x 297 changes nothing, because the longer side stays the same.
void TVClass_VLGraphicWebConfig::PageSizeChanged(double AOldWidth, double AOldHeight,
                                                 double ANewWidth, double ANewHeight) {
  // A zero old size would lead to a division by zero, and a zero new size to a resolution of 0.
  if (AOldWidth == 0 || AOldHeight == 0 || ANewWidth == 0 || ANewHeight == 0) return;
  const double oldLonger = AOldWidth < AOldHeight ? AOldHeight : AOldWidth;
  const double newLonger = ANewWidth < ANewHeight ? ANewHeight : ANewWidth;
  const double ratio = Resolution() / oldLonger;
  SetResolution(static_cast<qint16>(std::lround(newLonger * ratio)));
}

namespace {

// The graphic's portal settings follow its page size.
[[maybe_unused]] const bool kPageSizeFollowed = [] {
  PortalWebConfigPageSizeChanged() = [](TV_Vardok& AWebConfig, double AOldWidth, double AOldHeight, double ANewWidth,
                                        double ANewHeight) {
    if (auto* web = dynamic_cast<TVClass_VLGraphicWebConfig*>(&AWebConfig))
      web->PageSizeChanged(AOldWidth, AOldHeight, ANewWidth, ANewHeight);
  };
  return true;
}();

}  // namespace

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
  // Like the other defaults, a new GUID is made only when InitProperty returns true, so an
  // existing identity is kept.
  if (InitProperty<TV_PropertyString>(5)) SetPVString(5, CreateGUIDString());
  // RestrictedLayoutsDrawn and LayoutRestricted use UserRestrictions() without a null test and
  // depend on this member.
  InitVardokClass<TVClass_UserRestrictions>(6);
}

QString TVClass_VardokConfigWebLayout::GetUserClassName() const {
  return URLName().isEmpty() ? GetMsgText(1042) : URLName();
}

void TVClass_VardokConfigWebLayout::GetJSONExportPropertyNames(QStringList& AList) const {
  inherited::GetJSONExportPropertyNames(AList);
  // These names have to match the published properties registered at the top of the file.
  AList << QStringLiteral("URLName") << QStringLiteral("IsStartLayout");
}

void TVClass_VardokConfigWebLayout::LoadLayoutInstance() {
  // A graphic already loaded is kept; loading again would discard changes made to the working
  // copy.
  if (FLayoutInstance_Work) return;
  const QString file = FileName();
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  try {
    // The graphic document class belongs to the graphics subsystem; a program without it
    // publishes layouts without editable web settings.
    const quint16 graphicID = GetVardokClassGUID(QStringLiteral("TVClass_Graphic"));
    if (!GetVardokClass(graphicID)) return;
    std::unique_ptr<TV_Vardok> graphic = CreateVardokClassByID(graphicID);
    graphic->LoadVardokClassFromFile(file, true);
    // The comparison copy is taken right after loading, before anyone can change the graphic.
    // CheckNeedSave later finds changes by comparing against it.
    FLayoutInstance_Save = graphic->CreateRootClassCopy();
    FLayoutInstance_Work = std::move(graphic);
  } catch (...) {
    // Both copies are dropped together, so a failed load looks like no load at all. The layout
    // then has no web settings, and the next call tries again.
    FLayoutInstance_Work.reset();
    FLayoutInstance_Save.reset();
  }
}

TVClass_VLGraphicWebConfig* TVClass_VardokConfigWebLayout::LayoutWebConfig() const {
  if (!FLayoutInstance_Work) return nullptr;
  TVClass_VLGraphicWebConfig* first = nullptr;
  // The visiting function cannot end the walk, so the test on first is what keeps the earliest
  // match. The pointer belongs to the working copy and becomes invalid when that is released.
  FLayoutInstance_Work->ProcessClass(TVClass_VLGraphicWebConfig::StaticClass(), [&](TV_Vardok* AClass) {
    if (!first) first = dynamic_cast<TVClass_VLGraphicWebConfig*>(AClass);
  });
  return first;
}

void TVClass_VardokConfigWebLayout::CheckNeedSave() {
  if (!FLayoutInstance_Work) return;
  // An unchanged graphic is not written, which leaves its file untouched.
  if (FLayoutInstance_Save && FLayoutInstance_Work->Compare_ClassIdenticalWith(FLayoutInstance_Save.get()))
    return;
  FLayoutInstance_Work->SaveVardokClassToFile(FileName());
  // The stored state becomes the new basis, so a second call without changes writes nothing. If
  // saving throws, this line is not reached and the next call still sees the difference.
  FLayoutInstance_Save = FLayoutInstance_Work->CreateRootClassCopy();
}

const TJSON_VardokConfigWebLayout& TVClass_VardokConfigWebLayout::JSON_VardokConfigWebLayout() {
  if (!FJSON_VardokConfigWebLayout) {
    auto view = std::make_unique<TJSON_VardokConfigWebLayout>();
    view->GUID = GetGUID();
    view->Name = URLName();
    view->IsStartLayout = IsStartLayout();
    // Has to come before LayoutWebConfig, which only searches a graphic that is already loaded. If
    // loading fails, the web part stays empty and appears as null in the JSON.
    LoadLayoutInstance();
    if (TVClass_VLGraphicWebConfig* web = LayoutWebConfig()) view->JSON_VLGraphicWebConfig = web->JSON_VLGraphicWebConfig();
    FJSON_VardokConfigWebLayout = std::move(view);
  }
  return *FJSON_VardokConfigWebLayout;
}

void TVClass_VardokConfigWebLayout::AssignPropertiesFromJSON(const QString& AJSONSource) {
  try {
    TJSON_VardokConfigWebLayout view;
    // Text that is no JSON object ends here, before any property has been set.
    if (!TJSON_VardokConfigWebLayout::FromJSONText(AJSONSource, view)) return;
    SetURLName(view.Name);
    SetIsStartLayout(view.IsStartLayout);
    // This does not load the graphic. Web settings are taken over only if an earlier call, such as
    // the one that builds the JSON view, has loaded it. Name and start flag belong to this entry
    // and are set in either case.
    TVClass_VLGraphicWebConfig* web = LayoutWebConfig();
    if (!web || !view.JSON_VLGraphicWebConfig) return;
    const TJSON_VLGraphicWebConfig& w = *view.JSON_VLGraphicWebConfig;
    web->SetResolution(static_cast<qint16>(w.Resolution));
    web->SetRefreshIntervall(static_cast<qint16>(w.RefreshIntervall));
    web->SetBKColor(w.BKColor);
    web->SetUseWebCache(w.UseWebCache);
    if (TVClass_WebCacheConfig* cache = web->WebCacheConfig(); cache && w.JSON_WebCacheConfig) {
      cache->SetExpirationTime(w.JSON_WebCacheConfig->ExpirationTime);
      cache->SetRenewExpirationTime(w.JSON_WebCacheConfig->RenewExpirationTime);
    }
    // Reached only after the web settings were assigned, since name and start flag are not part of
    // the graphic file.
    CheckNeedSave();
  } catch (...) {
    // Bad input leaves the layout as it was; the administration answer shows the state.
  }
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
  // Several layouts may carry the flag; the first in collection order wins. Null means that none
  // is marked.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VardokConfigWebLayout* l = Layout(i); l && l->IsStartLayout()) return l;
  return nullptr;
}

TVClass_VardokConfigWebLayout* TVClass_VardokConfigWebLayouts::FindByURLName(const QString& AName,
                                                                             bool AIgnoreCase) const {
  // The first match in collection order is returned. With AIgnoreCase, "Plant" finds "plant";
  // without it, the two are different names.
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VardokConfigWebLayout* l = Layout(i);
    if (l && l->URLName().compare(AName, AIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
      return l;
  }
  return nullptr;
}

QString TVClass_VardokConfigWebLayouts::LayoutFileIdentity(const QString& AFileName) {
  // An empty name has an empty identity. Callers skip it, so two layouts without a file do not
  // count as drawing the same one.
  if (AFileName.isEmpty()) return QString();
  // Stored names may come from a system that ignores case; the request's file is found
  // the same way.
  const QString found = FindFileIgnoreCase(AFileName);
  // The file itself, not its name: a hard link is a second name of the same inode.
  struct stat st {};
  // Inode numbers are unique only within one device, so both go into the text: device 5 and inode
  // 42 give "inode:5:42". Since stat follows symbolic links, a link and its target get the same
  // identity.
  if (::stat(QFile::encodeName(found).constData(), &st) == 0)
    return QStringLiteral("inode:%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
  // If the file cannot be reached, its absolute, cleaned path stands in. Two spellings then match
  // only when they clean up to the same text.
  return CleanPath(QFileInfo(AFileName).absoluteFilePath());
}

bool TVClass_VardokConfigWebLayouts::IsCollectionFileName(const QString& AFileName) {
  // Only the part after the last dot counts, in either case: "a.b.vlc" is a collection name. The
  // content is not looked at.
  return QFileInfo(AFileName).suffix().compare(QLatin1String("VLC"), Qt::CaseInsensitive) == 0;
}

namespace {

// The stream of a file, at most its first ALimit bytes when one is given; empty when it
// cannot be read.
QByteArray FileBytes(const QString& AFileName, qint64 ALimit = -1) {
  // Opened under the name found when case is ignored, the same way LayoutFileIdentity looks for
  // it. The file closes when the object leaves scope.
  QFile file(FindFileIgnoreCase(AFileName));
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return ALimit < 0 ? file.readAll() : file.read(ALimit);
}

}  // namespace

QStringList TVClass_VardokConfigWebLayouts::CollectionLayoutFiles(const QString& AFileName) {
  QStringList files;
  try {
    TVardokStream stream(FileBytes(AFileName));
    if (stream.Size() == 0) return files;
    auto collection = TV_Vardok::CreateRoot(TVClass_LayoutReferenceList::StaticClass());
    // The cast relies on CreateRoot having been given exactly this class.
    auto& list = static_cast<TVClass_LayoutReferenceList&>(*collection);
    quint16 oldID = 0;
    stream.CheckStream(list.GetStmIdf(oldID));
    // Read without its file name: the references then load no layout; their files are
    // expanded here as the report expands them.
    list.LoadVardokClassFromStream(stream);
    const TVClass_LayoutReferences* references = list.LayoutReferences();
    for (qint32 i = 0; references && i < references->Count(); ++i)
      if (const TVClass_LayoutReference* r = references->Reference(i); r && !r->RelativeFileName().isEmpty())
        files << ExpandRelativeFileName(AFileName, r->RelativeFileName());
  } catch (...) {
    // A file that is no collection draws nothing: the report handler refuses it too.
    files.clear();
  }
  return files;
}

bool TVClass_VardokConfigWebLayouts::IsLayoutFile(const QString& AFileName) {
  // The header alone tells: identifier and version lie in the first bytes.
  TVardokStream stream(FileBytes(AFileName, 512));
  // The size test comes first, so a missing, unreadable or empty file is answered with false
  // before any header is looked at.
  return stream.Size() > 0 && stream.HasCorrectHeader(STMIdf_CADSHB);
}

QList<TVClass_VardokConfigWebLayout*> TVClass_VardokConfigWebLayouts::LayoutsOfFile(const QString& AFileName) const {
  QList<TVClass_VardokConfigWebLayout*> layouts;
  // Computed once before the loop; each layout's own identity is looked up on disk in turn. Two
  // entries that reach one file by different paths are both returned.
  const QString file = LayoutFileIdentity(AFileName);
  if (file.isEmpty()) return layouts;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VardokConfigWebLayout* l = Layout(i); l && LayoutFileIdentity(l->FileName()) == file) layouts << l;
  return layouts;
}

QList<const TVClass_VardokConfigWebLayout*> TVClass_VardokConfigWebLayouts::RestrictedLayoutsDrawn(
    const TVClass_VardokConfigWebLayout& ALayout) const {
  QList<const TVClass_VardokConfigWebLayout*> restricted;
  // Empty means "not determined yet", which differs from a list that was determined and holds
  // nothing. The files are thus worked out at most once per call.
  std::optional<QStringList> drawn;
  // Only restricted layouts are compared by their files, and only when there are any:
  // an open pool answers without looking at the disk.
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_VardokConfigWebLayout* l = Layout(i);
    if (!l || !l->UserRestrictions()->RestrictionsEnabled()) continue;
    // The layout itself is recognized by address, so its own restriction counts even when it has
    // no file.
    if (l == &ALayout) {
      restricted << l;
      continue;
    }
    if (!drawn) {
      drawn.emplace();
      const QString file = ALayout.FileName();
      // The layout's own file goes into the list too. If an open entry and a restricted entry
      // publish the same file, the restricted one is found for the open one.
      if (const QString identity = LayoutFileIdentity(file); !identity.isEmpty()) *drawn << identity;
      // A collection also draws the files it refers to. For an open "all.vlc" that refers to
      // "hall.vlo", a restricted layout publishing "hall.vlo" is in the result.
      if (IsCollectionFileName(file))
        for (const QString& referenced : CollectionLayoutFiles(file))
          if (const QString identity = LayoutFileIdentity(referenced); !identity.isEmpty()) *drawn << identity;
    }
    if (!drawn->isEmpty() && drawn->contains(LayoutFileIdentity(l->FileName()))) restricted << l;
  }
  return restricted;
}

bool TVClass_VardokConfigWebLayouts::LayoutRestricted(const TVClass_VardokConfigWebLayout& ALayout) const {
  // The first test answers without touching the disk. It also covers a layout that is not an item
  // of this collection, which the search by address would not find.
  return ALayout.UserRestrictions()->RestrictionsEnabled() || !RestrictedLayoutsDrawn(ALayout).isEmpty();
}

bool TVClass_VardokConfigWebLayouts::LayoutPermitted(const TVClass_VardokConfigWebLayout& ALayout,
                                                     const std::function<bool(const QString&)>& AListed) const {
  // A pool file that no layout publishes is no entry a token can list: it is as open as
  // the files it draws.
  bool published = false;
  // Compares addresses, so a temporary layout object made for a pool file counts as unpublished
  // even if its name equals that of an entry.
  for (qint32 i = 0; i < Count() && !published; ++i) published = Layout(i) == &ALayout;
  if (published && !AListed(ALayout.URLName())) return false;
  // Being listed is not enough when the layout draws restricted ones. If A draws the restricted B,
  // a token that lists only A is refused, and one that lists A and B is accepted.
  for (const TVClass_VardokConfigWebLayout* l : RestrictedLayoutsDrawn(ALayout))
    if (!AListed(l->URLName())) return false;
  return true;
}

TVardokJSON TVClass_VardokConfigWebLayouts::JSON_VardokConfigWebLayouts() {
  TVardokJSON list = TVardokJSON::array();
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VardokConfigWebLayout* l = Layout(i)) list.push_back(l->JSON_VardokConfigWebLayout().ToJSON());
  return list;
}

QString TVClass_VardokConfigWebLayouts::UploadFileName(const QString& ARoot, const QString& AName) {
  QString name = AName;
  // Separators and dots are replaced, so the name cannot lead out of ARoot or bring its own
  // suffix. "Hall 1/2: north" becomes "Hall 1_2_ north.vlo".
  for (QChar c : QStringLiteral("?<>|\"'*.,/\\:;"))
    name.replace(c, QLatin1Char('_'));
  // Control characters have no place in a file name either.
  for (QChar& c : name)
    if (c.unicode() < 0x20) c = QLatin1Char('_');
  const QString root = IncludeTrailingPathDelimiter(ARoot);
  const QString file = root + name + QStringLiteral(".vlo");
  if (!QFileInfo::exists(file)) return file;
  // A taken name leads to a generated one, so the URL name and the file name of a layout may
  // differ.
  return BuildTempFileName(root, QStringLiteral(".vlo"));
}

TV_Vardok* TVClass_VardokConfigWebLayouts::AddCollectionClassItemFromJSON(const QString& AJSONString,
                                                                          TVardokStream* AStream) {
  try {
    // The pool supplies the target folder, so the collection must stand below one; otherwise
    // nothing is created.
    auto* pool = dynamic_cast<TVClass_HTTP_Datapool*>(GetParentClass(TVClass_HTTP_Datapool::StaticClass()));
    if (!pool || !AStream) return nullptr;
    TJSON_VardokConfigWebLayout view;
    if (!TJSON_VardokConfigWebLayout::FromJSONText(AJSONString, view)) return nullptr;
    if (view.Name.isEmpty()) return nullptr;  // 10268 for "FileName"; never reported
    const QString root = pool->DatapoolRoot();
    if (!QDir().mkpath(root)) return nullptr;
    const QString file = UploadFileName(root, view.Name);
    QFile out(file);
    // NewOnly makes opening fail if the file has appeared since UploadFileName looked, so an
    // existing file is not overwritten.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return nullptr;
    const QByteArray data = AStream->Data();
    // A short write, for example on a full disk, must not leave a partial file behind. It is
    // closed and removed before the method gives up.
    if (out.write(data) != data.size()) {
      out.close();
      out.remove();
      return nullptr;
    }
    out.close();
    // The entry is added only after the data has been written, so a failure above leaves the
    // collection unchanged. The "gUID" of the JSON text is not used; the new layout keeps its own.
    auto* layout = AddClassToCollection<TVClass_VardokConfigWebLayout>();
    layout->SetURLName(view.Name);
    layout->SetFileName(file);
    layout->SetIsStartLayout(view.IsStartLayout);
    return layout;
  } catch (...) {
    return nullptr;
  }
}
