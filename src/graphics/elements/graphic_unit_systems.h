#pragma once
// TVClass_GraphicUnitSystems: the unit-system settings of a graphic: whether the unit
// system is fixed, the unit systems offered (their GUIDs), the default one and whether
// the quick view may change it.

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_StringList;

class TVClass_GraphicUnitSystems : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicUnitSystems, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void InitHelp() override { SetHelpClassID(11025); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 509; }

  bool UnitSystemFixed() const { return GetPVBoolean(1); }
  void SetUnitSystemFixed(bool V) { SetPVBoolean(1, V); }
  TVClass_StringList* UnitSystemGUIDs() const;
  QString DefaultUnitSystem() const { return GetPVString(3); }
  void SetDefaultUnitSystem(const QString& V) { SetPVString(3, V); }
  bool AllowQuickConfig() const { return GetPVBoolean(4); }
  void SetAllowQuickConfig(bool V) { SetPVBoolean(4, V); }

  // Whether the quick view changed the default unit system; false after creation and loading.
  bool QVCDefaultUnitSystemChanged = false;
};
