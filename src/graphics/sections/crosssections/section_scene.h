#pragma once
// TVClass_SectionScene: one scene of a cross section: a named settings object (the
// scene object) for the element the section generates beside each object, with the
// element's width and offsets. A scene is not drawn itself; the cross section draws it
// through elements it generates, and notes the first of them here so that settings
// inside the scene reach their drawn element (TV_Vardok::GetParentGraphicElementar).
// TVClass_SitePlanScene and the two scene collections are the same for site plans.

#include <QStringList>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

enum TSectionSceneObjectsType : quint8 { ssot_user, ssot_left, ssot_right };
enum TSectionSceneYPosition : quint8 { ssyp_top, ssyp_bottom };
enum TSectionGroundLevelType : quint8 { secglt_objectpoints };

class TVClass_SectionScene;

// The section (or site plan) that a newly added scene of its collection reports to;
// the section gives the scene a free id.
class IVardokSceneProducer {
 public:
  virtual void SceneAdded(TV_Vardok* AScene) = 0;

 protected:
  ~IVardokSceneProducer() = default;
};

class TVClass_SectionScene : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionScene, TV_Vardok)

 public:
  void InitProperties() override;

  quint8 ID() const { return GetPVByte(1); }
  void SetID(quint8 V) { SetPVByte(1, V); }
  TV_Vardok* SceneObject() const { return GetObjectAs<TV_Vardok>(2); }
  QString SceneName() const { return GetPVString(3); }
  void SetSceneName(const QString& V) { SetPVString(3, V); }
  qint16 UserWide() const { return GetPVInt16(4); }
  void SetUserWide(qint16 V) { SetPVInt16(4, V); }
  qint16 OffsetX() const { return GetPVInt16(5); }
  void SetOffsetX(qint16 V) { SetPVInt16(5, V); }
  qint16 OffsetY() const { return GetPVInt16(6); }
  void SetOffsetY(qint16 V) { SetPVInt16(6, V); }
  bool SceneVisible() const { return GetPVBoolean(7); }
  void SetSceneVisible(bool V) { SetPVBoolean(7, V); }
  TSectionSceneObjectsType SceneObjectsType() const { return TSectionSceneObjectsType(GetPVByte(8)); }
  void SetSceneObjectsType(TSectionSceneObjectsType V) { SetPVByte(8, V); }
  qint16 UserHeight() const { return GetPVInt16(9); }
  void SetUserHeight(qint16 V) { SetPVInt16(9, V); }
  TSectionSceneYPosition SectionSceneYPosition() const { return TSectionSceneYPosition(GetPVByte(10)); }
  void SetSectionSceneYPosition(TSectionSceneYPosition V) { SetPVByte(10, V); }
  // The element kind, from the class of the scene object (0 for none known).
  quint8 SceneObjectType() const;
  // A fresh scene object of the kind's settings class with the kind's presets, which
  // win over AObjectsType; a kind without settings class keeps the scene object.
  void PrepareScene(quint8 AType, TSectionSceneObjectsType AObjectsType);
  // The id as decimal text: the name of every element generated for the scene.
  QString SceneElementNameIdent() const { return QString::number(ID()); }
  // Reports the scene to the nearest section above it.
  void AfterAddCollectionItem() override;

  // Not stored: the width the section uses when UserWide is -1.
  qint32 DefaultUserWide = 400;
  void CreateRuntimeData() override;

  // The first element generated for the scene; not owned, nil at creation and
  // while the section's elements do not exist.
  TV_Vardok* FrameInfoHandler = nullptr;

  // FrameInfoHandler when it is a drawn element, else nil.
  void* GetFrameInfoHandler() override;
};

class TVClass_SectionScenes : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_SectionScenes, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_SectionScene* Scene(qint32 AIndex) const;
  // A new scene, named and prepared for the kind; its scene object gets sort id 1.
  TVClass_SectionScene* AddScene(const QString& AName, quint8 AKind, TSectionSceneObjectsType AObjectsType);
  // The first scene of the id; nil when none.
  TVClass_SectionScene* FindSceneByID(qint32 AnID) const;
  // The smallest id from 1 to 50 that no scene uses; -1 when all are used.
  qint32 GetFreeSceneID() const;
  void ResetFrameInfoHandler();
  // An empty collection gets the log, name and the two depth-scale scenes.
  void CheckDefaultScenes();
  // Only the log and name scenes.
  void CheckDefaultScenesView3D();

  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Up to 0.15 a legacy scene list, rebuilt into scenes; 0.16 with 8-bit texts.
  void LoadVardokClassFromStream(TVardokStream& S) override;
};

// The settings of a symbol scene: the symbol drawn at each object.
class TVClass_SectionSymbol : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionSymbol, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 19; }
};

// The settings of a ground-level scene: a line through the placed objects.
class TVClass_SectionGroundLevel : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionGroundLevel, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 421; }
};

// The tree node "Objects to display" of a scene chosen per object.
class TVClass_SectionSceneObjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionSceneObjects, TV_Vardok)

 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 222; }
};

class TVClass_SitePlanScene : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanScene, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return SceneName(); }
  qint32 GetImageIndex() const override;
  // Only an object of exactly the scene object's class can be pasted; it replaces the
  // scene object's settings.
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;
  // A new scene gets its own layer from the site plan above.
  void AfterAddCollectionItem() override;
  void TreeViewUI_CreateChildNodes() override;

  TV_Vardok* SceneObject() const { return GetObjectAs<TV_Vardok>(1); }
  QString SceneName() const { return GetPVString(2); }
  void SetSceneName(const QString& V) { SetPVString(2, V); }
  qint16 UserWide() const { return GetPVInt16(3); }
  void SetUserWide(qint16 V) { SetPVInt16(3, V); }
  qint16 OffsetX() const { return GetPVInt16(4); }
  void SetOffsetX(qint16 V) { SetPVInt16(4, V); }
  qint16 OffsetY() const { return GetPVInt16(5); }
  void SetOffsetY(qint16 V) { SetPVInt16(5, V); }
  bool Visible() const { return GetPVBoolean(6); }
  void SetVisible(bool V) { SetPVBoolean(6, V); }
  qint16 GraphicLayerID() const { return GetPVInt16(7); }
  void SetGraphicLayerID(qint16 V) { SetPVInt16(7, V); }
  // The kind, from the class of the scene object (VLOT_Null for none known).
  quint8 SceneType() const;
  // A fresh scene object for the kind (frame, name text, tag line or symbol); any
  // other kind keeps the scene object.
  void PrepareScene(quint8 AType);
  // Hands the scene to the site plan above, which gives it a layer; nothing without one.
  void CheckSceneLayer();

  // Not stored: per symbol index the legend text and the drawing order of symbols read
  // from the objects' data, filled while the plan is drawn.
  QStringList SymbolLegendDescriptions;
  QStringList SymbolLegendOrders;
};

class TVClass_SitePlanScenes : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_SitePlanScenes, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 180; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // The site plan above removes the scene's layer and elements first.
  void BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) override;
  // The scenes a user can add; a second tag-line scene is not offered.
  QString ListViewUI_SelectNewClass(TV_Vardok* NewClasses) override;

  TVClass_SitePlanScene* Scene(qint32 AIndex) const;
  TVClass_SitePlanScene* AddScene(const QString& AName, quint8 AKind);
  // An empty list gets the frame, symbol, tag-line and name scenes. Not part of the
  // list's initialisation: class JSON carries no class of a variant child, so a list
  // read from it would lose the defaults' scene objects.
  void CheckDefaultScenes();
  // Whether a tag-line scene exists.
  bool HasAnstrichScene() const;
  // The smallest step count of the frame scenes whose grid counts steps; 0 for none.
  qint32 MinGridStepCount() const;
  // The layer ids in list order, comma separated.
  QString GetLayersIDs() const;
  void ResetLayerIDs();

  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Below 0.16 a legacy scene list, rebuilt into scenes; 0.16 with 8-bit texts.
  void LoadVardokClassFromStream(TVardokStream& S) override;
};
