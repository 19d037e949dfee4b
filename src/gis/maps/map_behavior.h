#pragma once
// The user's preferences for working with maps: scale bar, smoothing, wheel direction,
// flashing, how clicks and rectangles select, the search marker, the quick search, the
// units of the distance tools and, for one customer installation, where object maps
// are found. Booleans are Byte properties holding 0 or 1; colours low byte red.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

// Which layers a click or a rectangle selects in.
enum TTargetModeEnum : quint8 { tm_AllLayers, tm_ActiveOnly, tm_TopMost };
enum TScaleUnitOptionEnum : quint8 { suo_UseMapUnitsystem, suo_UseMetric, suo_UseImperial };

class TVClass_VORE_BehaviorSelection : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_BehaviorSelection, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(7484); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 179; }

  quint8 InsertMode() const { return GetPVByte(1); }
  TTargetModeEnum TargetMode() const { return TTargetModeEnum(GetPVByte(2)); }
  void SetTargetMode(TTargetModeEnum V) { SetPVByte(2, V); }
  quint8 Geometry() const { return GetPVByte(3); }
  qint32 Color() const { return GetPVInt32(4); }
  void SetColor(qint32 V) { SetPVInt32(4, V); }
  bool ShowOnlySelectionOutline() const { return GetPVByte(5) != 0; }

  // The three captions in table order.
  static void FillSelectionTargets(QStringList& AList);
  // The mode whose caption equals the name (case ignored); tm_AllLayers when none does.
  static TTargetModeEnum GetTargetModeEnumByName(const QString& AName);
  // The table position of the current mode; -1 when it is not in the table.
  qint32 GetCurrentTargetModeIndex() const;
};

class TVClass_VORE_BehaviorSearchMarker : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_BehaviorSearchMarker, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_BehaviorSearchMarker)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 313; }
  qint32 CrossColor() const { return GetPVInt32(1); }
};

class TVClass_VORE_BehaviorQuickSearch : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_BehaviorQuickSearch, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(7485); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 322; }
  bool UseFlash() const { return GetPVByte(1) != 0; }
  bool UseSelect() const { return GetPVByte(2) != 0; }
  void SetUseSelect(bool V) { SetPVByte(2, V ? 1 : 0); }
  bool UseZoom() const { return GetPVByte(3) != 0; }
  quint8 ZoomPercent() const { return GetPVByte(4); }
};

class TVClass_VORE_BehaviorTavelSubMap : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_BehaviorTavelSubMap, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 10; }
  // Checked only in the installation that uses object maps: an existing folder, an
  // existing shape file and a field name (messages 8212, 3692, 8213).
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  QString SourceFolder() const { return GetPVString(1); }
  void SetSourceFolder(const QString& V) { SetPVString(1, V); }
  QString MappingShape() const { return GetPVString(2); }
  void SetMappingShape(const QString& V) { SetPVString(2, V); }
  QString MappingField() const { return GetPVString(3); }
  void SetMappingField(const QString& V) { SetPVString(3, V); }
};

class TVClass_VORE_BehaviorScaleOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_BehaviorScaleOptions, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 67; }
  TScaleUnitOptionEnum ScaleUnitOption() const { return TScaleUnitOptionEnum(GetPVByte(1)); }
  void SetScaleUnitOption(TScaleUnitOptionEnum V) { SetPVByte(1, V); }
};

class TVClass_VORE_Behavior : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_Behavior, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(7479); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 70; }
  // Scale options, selection, quick search, search marker; the object-map settings
  // only in the installation that uses them.
  void TreeViewUI_CreateChildNodes() override;

  bool ShowScalebar() const { return GetPVByte(1) != 0; }
  bool AntiAliasing() const { return GetPVByte(5) != 0; }
  bool FlashOnVOMHit() const { return GetPVByte(6) != 0; }
  bool InvertMouseWheel() const { return GetPVByte(9) != 0; }
  TVClass_VORE_BehaviorSelection* GetVORE_BehaviorSelection() const;
  TVClass_VORE_BehaviorSearchMarker* GetVORE_BehaviorSeachMarker() const;
  TVClass_VORE_BehaviorQuickSearch* GetVORE_BehaviorQuickSearch() const;
  TVClass_VORE_BehaviorTavelSubMap* GetVORE_BehaviorTavelSubMap() const;
  TVClass_VORE_BehaviorScaleOptions* GetVORE_BehaviorScaleOptions() const;
};

// Whether the configuration's special function of the installation with object maps is on.
bool ObjectMapsInstallation();
