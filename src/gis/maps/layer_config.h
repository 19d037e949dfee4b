#pragma once
// What a stored query keeps for its showing as a map layer: the layer's style text,
// the methods offered for one map object, the mini layouts beside the objects and
// the export options. The method list also serves cross-section layers; its first
// method is the layer's hot-link method.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_VORE_MiniLayouts;

// One method offered for a single map object. Icon, tag and cursor come from the
// fixed method table (-1 for an id that is not in it).
class TVClass_VORE_ObjectMethod : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_ObjectMethod, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(11489); }
  // The method's name; empty for an id that is not in the table.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 70; }
  quint8 MethodID() const { return GetPVByte(1); }
  void SetMethodID(quint8 V) { SetPVByte(1, V); }
  qint32 SmallMethodIcon() const;
  qint32 Tag() const;
  qint32 CursorID() const;
};

class TVClass_VORE_SingleObjectMethods : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_SingleObjectMethods, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 178; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_VORE_ObjectMethod* Item(qint32 Index) const;
  // Appends the methods of the table that every layer kind above the list offers
  // (query layer, cross-section layer; all of them without either). The list is
  // not cleared first.
  void PrepareMethodes();
};

enum TEGISLayerExportOption : quint8 { leo_UseMapSystem, leo_AskUser, leo_UseDefault };

class TVClass_VORE_LayerExportOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_LayerExportOptions, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 429; }
  TEGISLayerExportOption ExportType() const { return TEGISLayerExportOption(GetPVByte(1)); }
  void SetExportType(TEGISLayerExportOption V) { SetPVByte(1, V); }
  // The system of an export with leo_UseDefault.
  qint32 DefaultEPSG() const { return GetPVInt32(2); }
  void SetDefaultEPSG(qint32 V) { SetPVInt32(2, V); }
};

class TVClass_VORE_LayerConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_LayerConfig, TV_Vardok)

 public:
  // A new method list gets the default methods; a loaded one keeps its own.
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  void TreeViewUI_CreateChildNodes() override;
  // The layer's style sections as text; empty: the default style of query layers.
  QString LayerConfigString() const { return GetPVString(1); }
  void SetLayerConfigString(const QString& V) { SetPVString(1, V); }
  TVClass_VORE_SingleObjectMethods* SingleObjectMethods() const;
  TVClass_VORE_MiniLayouts* MiniLayouts() const;
  TVClass_VORE_LayerExportOptions* ExportOptions() const;
};
