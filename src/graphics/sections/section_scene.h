#pragma once
// TVClass_SectionScene: one scene of a cross section: a named settings object (the
// scene object) for the element the section generates beside each object, with the
// element's width and offsets. A scene is not drawn itself; the cross section draws it
// through elements it generates, and notes the first of them here so that settings
// inside the scene reach their drawn element (TV_Vardok::GetParentGraphicElementar).
// TVClass_SitePlanScene and the two scene collections are the same for site plans.

#include "model/framework/tv_vardok.h"

enum TSectionSceneObjectsType : quint8 { ssot_user, ssot_left, ssot_right };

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
  TSectionSceneObjectsType SceneObjectsType() const { return TSectionSceneObjectsType(GetPVByte(8)); }
  void SetSceneObjectsType(TSectionSceneObjectsType V) { SetPVByte(8, V); }
  // The element kind, from the class of the scene object (0 for none known).
  quint8 SceneObjectType() const;

  // The first element generated for the scene; not owned, nil at creation and
  // while the section's elements do not exist.
  TV_Vardok* FrameInfoHandler = nullptr;

  // FrameInfoHandler when it is a drawn element, else nil.
  void* GetFrameInfoHandler() override;
};

class TVClass_SectionScenes : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionScenes, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_SectionScene* Scene(qint32 AIndex) const;
  // A scene whose scene object is of the settings class of AKind (when this program
  // holds it).
  TVClass_SectionScene* AddScene(const QString& AName, quint8 AKind, TSectionSceneObjectsType AObjectsType);
};

class TVClass_SitePlanScene : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanScene, TV_Vardok)

 public:
  void InitProperties() override;

  TV_Vardok* SceneObject() const { return GetObjectAs<TV_Vardok>(1); }
  QString SceneName() const { return GetPVString(2); }
  void SetSceneName(const QString& V) { SetPVString(2, V); }
  qint16 UserWide() const { return GetPVInt16(3); }
  void SetUserWide(qint16 V) { SetPVInt16(3, V); }
  qint16 OffsetX() const { return GetPVInt16(4); }
  void SetOffsetX(qint16 V) { SetPVInt16(4, V); }
  qint16 OffsetY() const { return GetPVInt16(5); }
  void SetOffsetY(qint16 V) { SetPVInt16(5, V); }
  quint8 SceneType() const;
};

class TVClass_SitePlanScenes : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanScenes, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_SitePlanScene* Scene(qint32 AIndex) const;
  TVClass_SitePlanScene* AddScene(const QString& AName, quint8 AKind);
};
