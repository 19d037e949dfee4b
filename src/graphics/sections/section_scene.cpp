/*
 * Sets up the scenes of cross sections and of site plans, and translates between a kind number and
 * the class of a scene's settings object. Two tables drive this in both directions: AddScene goes
 * from kind to class ID and puts an object of that class into the scene, and SceneObjectType or
 * SceneType goes from the object's class name back to the kind. The kind itself is not stored, so
 * replacing the scene object changes it.
 */
#include "graphics/sections/section_scene.h"

#include "graphics/elements/graphic_elementar.h"
#include "model/framework/class_registry.h"
#include "model/framework/collection_options.h"

// The numbers are the child idents; the accessors in the header and InitProperties use the same
// ones, so a change has to be made in all three.
VARDOK_IMPLEMENT_CLASS(TVClass_SectionScene, TV_Vardok, 221,
                       {1, "ID", "TV_PropertyByte"},
                       {2, "SceneObject", "TV_Vardok"},
                       {3, "SceneName", "TV_PropertyString"},
                       {4, "UserWide", "TV_PropertyInt16"},
                       {5, "OffsetX", "TV_PropertyInt16"},
                       {6, "OffsetY", "TV_PropertyInt16"},
                       {7, "SceneVisible", "TV_PropertyBoolean"},
                       {8, "SceneObjectsType", "TV_PropertyByte"},
                       {9, "UserHeight", "TV_PropertyInt16"},
                       {10, "SectionSceneYPosition", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionScenes, TV_Vardok, 222, {0, "SectionScene", "TVClass_SectionScene"})
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanScene, TV_Vardok, 296,
                       {1, "SceneObject", "TV_Vardok"},
                       {2, "SceneName", "TV_PropertyString"},
                       {3, "UserWide", "TV_PropertyInt16"},
                       {4, "OffsetX", "TV_PropertyInt16"},
                       {5, "OffsetY", "TV_PropertyInt16"},
                       {6, "Visible", "TV_PropertyBoolean"},
                       {7, "GraphicLayerID", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanScenes, TV_Vardok, 297, {0, "SitePlanScene", "TVClass_SitePlanScene"})

namespace {

// One row serves both directions, by ClassID when a scene is built and by ClassName when its kind
// is read back, so the two must mean the same class.
struct TSceneKind {
  const char* ClassName;
  quint16 ClassID;
  quint8 Kind;
};
// In the order the kinds are told apart.
constexpr TSceneKind kSectionKinds[] = {
    {"TVClass_Log", 177, 14},       {"TVClass_TextOut", 191, 19}, {"TVClass_DepthScale", 227, 16},
    {"TVClass_DataSeq", 134, 35},   {"TVClass_SymbolLog", 198, 39}, {"TVClass_Samples", 261, 18},
    {"TVClass_GWater", 278, 17},    {"TVClass_Well", 263, 15}, {"TVClass_ReportParams", 251, 45},
    {"TVClass_VDChartParams", 310, 43}, {"TVClass_GraphicLegend", 472, 50},
};
// A kind counts only within its own table: TVClass_TextOut is 24 here and 19 in kSectionKinds.
constexpr TSceneKind kSitePlanKinds[] = {
    {"TVClass_Line", 104, 25}, {"TVClass_SitePlanSymbol", 304, 38}, {"TVClass_TextOut", 191, 24},
    {"TVClass_SitePlanFrame", 308, 21},
};

template <size_t N>
quint8 KindOfObject(const TV_Vardok* AObject, const TSceneKind (&AKinds)[N]) {
  if (!AObject) return 0;
  // The name must match exactly, so an object whose class is only derived from a listed one gives
  // 0, as does a plain TV_Vardok.
  for (const TSceneKind& k : AKinds)
    if (AObject->ClassName() == QLatin1String(k.ClassName)) return k.Kind;
  return 0;
}

// The scene object of the kind's settings class, as child AIdent; a plain object when
// the kind has none in this program.
template <size_t N>
void MakeSceneObject(TV_Vardok& AScene, quint8 AIdent, quint8 AKind, const TSceneKind (&AKinds)[N]) {
  // For kind 25 of a site plan the row gives class 104, and that class replaces child AIdent. When
  // no row or class is found nothing is replaced: the plain object from InitProperties stays, and
  // the kind reads back as 0.
  for (const TSceneKind& k : AKinds)
    if (k.Kind == AKind)
      if (TV_VardokClass c = GetVardokClass(k.ClassID)) {
        AScene.ResetVardokClass(c, AIdent);
        return;
      }
}

}  // namespace

void TVClass_SectionScene::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TV_Vardok>(2, 2);
  InitProperty<TV_PropertyString>(3);
  if (InitProperty<TV_PropertyInt16>(4)) SetUserWide(-1);
  InitProperty<TV_PropertyInt16>(5);
  InitProperty<TV_PropertyInt16>(6);
  if (InitProperty<TV_PropertyByte>(7)) SetPVBoolean(7, true);
  InitProperty<TV_PropertyByte>(8);
  if (InitProperty<TV_PropertyInt16>(9)) SetPVInt16(9, 400);
  if (InitProperty<TV_PropertyByte>(10)) SetPVByte(10, 1);
}

quint8 TVClass_SectionScene::SceneObjectType() const { return KindOfObject(SceneObject(), kSectionKinds); }

void* TVClass_SectionScene::GetFrameInfoHandler() {
  // Handed out as void*, so the pointer is first fixed as a TV_Vardok*; the receiver has to cast
  // back to exactly that type. FrameInfoHandler is not owned and is dereferenced here, so it must
  // be reset before its element is destroyed.
  if (FrameInfoHandler && FrameInfoHandler->InheritsFrom(TVClass_GraphicElementar::StaticClass()))
    return static_cast<TV_Vardok*>(FrameInfoHandler);
  return nullptr;
}

void TVClass_SectionScenes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SectionScene::StaticClass());
}

void TVClass_SectionScenes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SectionScene::StaticClass();
}

TVClass_SectionScene* TVClass_SectionScenes::Scene(qint32 AIndex) const {
  return dynamic_cast<TVClass_SectionScene*>(CollectionItemClass(AIndex));
}

TVClass_SectionScene* TVClass_SectionScenes::AddScene(const QString& AName, quint8 AKind,
                                                      TSectionSceneObjectsType AObjectsType) {
  auto* scene = AddClassToCollection<TVClass_SectionScene>();
  scene->SetSceneName(AName);
  scene->SetSceneObjectsType(AObjectsType);
  // An unknown kind is no error: the scene is added all the same, with its name and objects type
  // set.
  MakeSceneObject(*scene, 2, AKind, kSectionKinds);
  return scene;
}

void TVClass_SitePlanScene::InitProperties() {
  inherited::InitProperties();
  // There is no ID child here, so the scene object is child 1, where a section scene has it as
  // child 2; AddScene passes the matching ident.
  InitVardokClass<TV_Vardok>(1, 1);
  InitProperty<TV_PropertyString>(2);
  if (InitProperty<TV_PropertyInt16>(3)) SetUserWide(-1);
  InitProperty<TV_PropertyInt16>(4);
  InitProperty<TV_PropertyInt16>(5);
  if (InitProperty<TV_PropertyByte>(6)) SetPVBoolean(6, true);
  InitProperty<TV_PropertyInt16>(7);
}

quint8 TVClass_SitePlanScene::SceneType() const { return KindOfObject(SceneObject(), kSitePlanKinds); }

void TVClass_SitePlanScenes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SitePlanScene::StaticClass());
}

void TVClass_SitePlanScenes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SitePlanScene::StaticClass();
}

TVClass_SitePlanScene* TVClass_SitePlanScenes::Scene(qint32 AIndex) const {
  return dynamic_cast<TVClass_SitePlanScene*>(CollectionItemClass(AIndex));
}

TVClass_SitePlanScene* TVClass_SitePlanScenes::AddScene(const QString& AName, quint8 AKind) {
  auto* scene = AddClassToCollection<TVClass_SitePlanScene>();
  scene->SetSceneName(AName);
  MakeSceneObject(*scene, 1, AKind, kSitePlanKinds);
  return scene;
}
