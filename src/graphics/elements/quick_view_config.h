#pragma once
// The quick-view configuration of a graphic: the element classes its layout offers for quick
// change (stored by persistent class id), the run-time instances made of them for one quick
// view, the layout's thumbnail and its comment lines. Portal parameters reach the instances
// through SetPortalParams and the strict reader of quick_view_params.h.

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TLTO_CalculatedLocTypeVars;
class TVClass_QVC_Elementar;

// The element instances of one quick view; any model class is taken, nothing is stored.
class TVClass_QVConfigs : public TV_Vardok {
  VARDOK_CLASS(TVClass_QVConfigs, TV_Vardok)

 public:
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // The first quick-view element whose portal name equals APortalName, ignoring case.
  TVClass_QVC_Elementar* FindConfigByPortalName(const QString& APortalName) const;
  // The first quick-view element of the class registered under the id or of a class derived
  // from it; nil for an id without class.
  TVClass_QVC_Elementar* FindConfigByClassID(quint16 AClassID) const;
};

class TVClass_GraphicQVClasses : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicQVClasses, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override { return GetMsgText(3512); }
  qint32 GetImageIndex() const override { return 189; }
  void InitHelp() override { SetHelpClassID(2896); }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // The entries are quick-view class entries (class id 444, property 1 the offered class id),
  // made through the registry so that this list does not depend on the entry's library.
  TV_Vardok* QVClass(qint32 AIndex) const { return CollectionItemClass(AIndex); }
  static quint16 QVClassID(const TV_Vardok& AEntry) { return AEntry.GetPVWord16(1); }
  // The first entry of the class registered under the name; message 3208 for an unknown name.
  TV_Vardok* FindQVClass(const QString& VardokClassName) const;
  // Applies the portal's quick-view entries: each addresses an element of QVConfigs by class
  // id (or a class derived from it) or by portal name and hands it its values; an entry of
  // one part or one that finds no element is passed over. A value the element cannot take
  // raises.
  void SetPortalParams(const QStringList& AList) const;
  // The calculated variables of every element of QVConfigs, in list order.
  void AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars& CalculatedLocTypeVars) const;

  TVClass_QVConfigs* QVConfigs() const { return FQVConfigs.get(); }

 private:
  std::unique_ptr<TVClass_QVConfigs> FQVConfigs;
};

class TVClass_GraphicQVConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicQVConfig, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3512); }
  qint32 GetImageIndex() const override { return 189; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

  TVClass_GraphicQVClasses* GraphicQVClasses() const { return GetObjectAs<TVClass_GraphicQVClasses>(1); }
  // The layout's thumbnail picture (of the class it is stored with until pictures join).
  TV_Vardok* Thumb() const { return GetObjectAs<TV_Vardok>(2); }
  QString Comments() const { return GetPVString(3); }
  void SetComments(const QString& V) { SetPVString(3, V); }
  bool SaveQVWriteProtect() const { return GetPVBoolean(4); }
  void SetSaveQVWriteProtect(bool V) { SetPVBoolean(4, V); }
  // The value of the first comment line "name=value" of that name (ignoring case); empty when none.
  QString GetCommentParam(const QString& ParamName) const;
};
