/*
 * Registers the persistent classes of a map layer's configuration and gives new objects their
 * defaults. The fixed method table is the centre: a method object stores just its id and looks up
 * name, icon, tag and cursor there on demand. The configuration object creates its children by
 * slot number in InitProperties, has a new method list filled from the table, and finds the
 * children again by the same slot numbers.
 */
#include "gis/maps/layer_config.h"

#include "core/messages.h"
#include "gis/maps/mini_layout.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_published.h"

// The number at the start of each row is the property's slot. InitProperties and the accessors
// below use the same numbers, so a slot changed here has to change there as well.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_LayerConfig, TV_Vardok, 770,
                       {1, "LayerConfigString", "TV_PropertyString"},
                       {2, "SingleObjectMethods", "TVClass_VORE_SingleObjectMethods"},
                       {4, "MiniLayouts", "TVClass_VORE_MiniLayouts"},
                       {5, "ExportOptions", "TVClass_VORE_LayerExportOptions"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_SingleObjectMethods, TV_Vardok, 689, {0, "ObjectMethod", "TVClass_VORE_ObjectMethod"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_ObjectMethod, TV_Vardok, 688, {1, "MethodID", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_LayerExportOptions, TV_Vardok, 1375,
                       {1, "ExportType", "TV_PropertyByte"},
                       {2, "DefaultEPSG", "TV_PropertyInt32"})
VARDOK_PUBLISHED_PROPERTIES(TVClass_VORE_ObjectMethod,
                            VPublished("MethodID", &TVClass_VORE_ObjectMethod::MethodID),
                            VPublished("SmallMethodIcon", &TVClass_VORE_ObjectMethod::SmallMethodIcon),
                            VPublished("Tag", &TVClass_VORE_ObjectMethod::Tag),
                            VPublished("CursorID", &TVClass_VORE_ObjectMethod::CursorID))

namespace {

// Class ids of the two layer kinds that PrepareMethodes looks for among the parents of a method
// list.
constexpr quint16 kLayerQueryClassId = 686;
constexpr quint16 kLayerCrossSectionClassId = 814;

struct TMethodRow {
  quint8 MethodID;
  quint16 Message;
  qint32 SmallMethodIcon, Tag, CursorID;
  bool UnderQueryLayer, UnderCrossSectionLayer;
};

// Row order matters: it is the order in which a new list is filled, and the first row supplies the
// id of a newly made method object.
constexpr TMethodRow kMethods[] = {
    {18, 5818, 269, 1095, 3431, true, false},  // portal links
    {1, 2314, 97, 1089, 3432, true, false},    // data management
    {2, 2315, 59, 1090, 3434, true, true},     // edit graphic
    {3, 6210, 98, 1091, 3433, true, false},    // measurement data
    {8, 2843, 157, 1127, 3438, true, false},   // document management
};

// Returns null for an unknown id; the callers test for it and fall back to an empty name or -1.
const TMethodRow* FindMethod(quint8 AMethodID) {
  for (const TMethodRow& row : kMethods)
    if (row.MethodID == AMethodID) return &row;
  return nullptr;
}

}  // namespace

void TVClass_VORE_ObjectMethod::InitProperties() {
  inherited::InitProperties();
  // The default is set only when the property is newly made, so an id that was loaded survives.
  if (InitProperty<TV_PropertyByte>(1)) SetMethodID(kMethods[0].MethodID);
}

QString TVClass_VORE_ObjectMethod::GetUserClassName() const {
  const TMethodRow* row = FindMethod(MethodID());
  return row ? GetMsgText(row->Message) : QString();
}

// Read from the table at each call rather than stored, so a changed row also shows in methods that
// were saved earlier.
qint32 TVClass_VORE_ObjectMethod::SmallMethodIcon() const {
  const TMethodRow* row = FindMethod(MethodID());
  return row ? row->SmallMethodIcon : -1;
}

qint32 TVClass_VORE_ObjectMethod::Tag() const {
  const TMethodRow* row = FindMethod(MethodID());
  return row ? row->Tag : -1;
}

qint32 TVClass_VORE_ObjectMethod::CursorID() const {
  const TMethodRow* row = FindMethod(MethodID());
  return row ? row->CursorID : -1;
}

void TVClass_VORE_SingleObjectMethods::InitProperties() {
  inherited::InitProperties();
  // The item class here and the one named in GetCollectionClassInfo have to agree.
  LoadClassCollection(TVClass_VORE_ObjectMethod::StaticClass());
}

QString TVClass_VORE_SingleObjectMethods::GetUserClassName() const { return GetMsgText(2472); }

void TVClass_VORE_SingleObjectMethods::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_VORE_ObjectMethod::StaticClass();
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  // The user may empty the list.
  O.MinItemCount = 0;
}

TVClass_VORE_ObjectMethod* TVClass_VORE_SingleObjectMethods::Item(qint32 Index) const {
  // The range is checked before the access; an index outside it gives null instead of reading past
  // the items.
  return Index >= 0 && Index < Count() ? dynamic_cast<TVClass_VORE_ObjectMethod*>(Items()[Index].get()) : nullptr;
}

void TVClass_VORE_SingleObjectMethods::PrepareMethodes() {
  const bool underQuery = HasAsParent(kLayerQueryClassId);
  const bool underSection = HasAsParent(kLayerCrossSectionClassId);
  for (const TMethodRow& row : kMethods) {
    // Each kind of layer found above the list can rule a row out. Under a query layer all five
    // rows pass, under a cross-section layer only id 2 does, and under neither all five do.
    if ((underQuery && !row.UnderQueryLayer) || (underSection && !row.UnderCrossSectionLayer)) continue;
    AddClassToCollection<TVClass_VORE_ObjectMethod>()->SetMethodID(row.MethodID);
  }
}

void TVClass_VORE_LayerExportOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // 4326 is the EPSG code of WGS 84 in degrees. It is set on a new property only, so a stored code
  // is kept.
  if (InitProperty<TV_PropertyInt32>(2)) SetDefaultEPSG(4326);
}

QString TVClass_VORE_LayerExportOptions::GetUserClassName() const { return GetMsgText(10223); }

void TVClass_VORE_LayerConfig::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // Filled only when the list is new. PrepareMethodes appends, so running it on a loaded list
  // would double the entries. The list has to exist below this object first, because the choice of
  // rows depends on its parents.
  if (InitVardokClass<TVClass_VORE_SingleObjectMethods>(2, 1)) SingleObjectMethods()->PrepareMethodes();
  InitVardokClass<TVClass_VORE_MiniLayouts>(4, 0);
  InitVardokClass<TVClass_VORE_LayerExportOptions>(5, 0);
}

QString TVClass_VORE_LayerConfig::GetUserClassName() const { return GetMsgText(1367); }

void TVClass_VORE_LayerConfig::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(SingleObjectMethods());
  TreeViewUI_AddChildClass(MiniLayouts());
  TreeViewUI_AddChildClass(ExportOptions());
}

TVClass_VORE_SingleObjectMethods* TVClass_VORE_LayerConfig::SingleObjectMethods() const {
  // The unchecked cast relies on slot 2 being created with this class in InitProperties; a null
  // child stays null.
  return static_cast<TVClass_VORE_SingleObjectMethods*>(FindChildObject(2));
}

TVClass_VORE_LayerExportOptions* TVClass_VORE_LayerConfig::ExportOptions() const {
  return static_cast<TVClass_VORE_LayerExportOptions*>(FindChildObject(5));
}

TVClass_VORE_MiniLayouts* TVClass_VORE_LayerConfig::MiniLayouts() const {
  // The checked cast also gives null when slot 4 holds an object of another class.
  return dynamic_cast<TVClass_VORE_MiniLayouts*>(FindChildObject(4));
}
