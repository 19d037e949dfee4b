/*
 * Gives typed access to the slots of a table description and turns its option bits and type number
 * into yes-or-no questions. The flag getters go through Option and the flag setters through
 * SetOption, so Tab_Opt stays the single store for these flags. Questions about layers combine
 * Tab_Type with option bits. The extension options hang below the description as nested objects,
 * reached by pointers that callers have to test for null.
 */
#pragma once
// TVClass_TableDescription: what kind of table a structure describes (its
// descriptor, display names, kind Tab_Type, option bits Tab_Opt, language and
// investigation type) and the extension options of geometry and main tables.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

// A forward declaration is enough, as the class is used here only through pointers.
class TVClass_LocalizeStrings;

// The ordinals are bit positions in TSupportedGeometries: gmLine is 2 and so stands for the mask
// value 4. Reordering the modes changes the meaning of the masks, and a quint8 has room for eight
// modes.
enum TGeometryMode : quint8 { gmPoint, gmMultipoint, gmLine, gmPolygon };
using TSupportedGeometries = quint8;  // bit = TGeometryMode ordinal

class TVClass_TableExtOption_Geometry : public TV_Vardok {
  VARDOK_CLASS(TVClass_TableExtOption_Geometry, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_TableExtOption_Geometry)

 public:
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  bool SupportsPoint() const { return GetPVBoolean(1); }
  void SetSupportsPoint(bool V) { SetPVBoolean(1, V); }
  bool SupportsLine() const { return GetPVBoolean(2); }
  void SetSupportsLine(bool V) { SetPVBoolean(2, V); }
  bool SupportsMultiPoint() const { return GetPVBoolean(3); }
  void SetSupportsMultiPoint(bool V) { SetPVBoolean(3, V); }
  bool SupportsPolygon() const { return GetPVBoolean(4); }
  void SetSupportsPolygon(bool V) { SetPVBoolean(4, V); }
};

class TVClass_TableExtOption_MainTab : public TV_Vardok {
  VARDOK_CLASS(TVClass_TableExtOption_MainTab, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_TableExtOption_MainTab)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 99; }
  bool ShowProjectsInUniqueLocationIDDatabases() const { return GetPVBoolean(1); }
  void SetShowProjectsInUniqueLocationIDDatabases(bool V) { SetPVBoolean(1, V); }
  QString ProjectNameField() const { return GetPVString(2); }
  void SetProjectNameField(const QString& V) { SetPVString(2, V); }
};

class TVClass_TableExtOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_TableExtOptions, TV_Vardok)

 public:
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  TVClass_TableExtOption_Geometry* TableExtOption_Geometry() const;
  TVClass_TableExtOption_MainTab* TableExtOption_MainTab() const;
  TSupportedGeometries GetSupportedGeometries() const;
};

class TVClass_TableDescription : public TV_Vardok {
  VARDOK_CLASS(TVClass_TableDescription, TV_Vardok)

 public:
  // Bits of Tab_Opt.
  enum : qint32 {
    // These are bit positions, not masks: optNoEdit = 4 stands for the value 16 in Tab_Opt.
    // Tab_Opt is a persistent property, so changing a number gives stored descriptions another
    // meaning; a new option takes a free number below 32.
    optIsMainTab = 0,
    optIsSEP1Compatible = 1,
    optNullBasedLayers = 2,
    optCanPrintDIN4022 = 3,
    optNoEdit = 4,
    optUnVisible = 5,
    optNoDeleteRecord = 6,
    optNoInsertRecord = 7,
    optLayerHasComponents = 8,
    optHasHistory = 9,
    optIsClassData = 10,
    optIsCalculated = 11,
    optAllowNegativeLayerDepth = 12,
    optCalcLayerFromDepth = 13,
  };

  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  QString Tab_Desc() const { return GetPVString(1); }
  void SetTab_Desc(const QString& V) { SetPVString(1, V); }
  QString PlainDisplayName() const { return GetPVString(2); }
  void SetPlainDisplayName(const QString& V) { SetPVString(2, V); }
  quint32 Tab_Opt() const { return GetPVWord32(3); }
  void SetTab_Opt(quint32 V) { SetPVWord32(3, V); }
  quint16 Tab_Type() const { return GetPVWord16(4); }
  void SetTab_Type(quint16 V) { SetPVWord16(4, V); }
  quint16 Tab_Language() const { return GetPVWord16(5); }
  void SetTab_Language(quint16 V) { SetPVWord16(5, V); }
  QString Tab_InvestigationType() const { return GetPVString(6); }
  void SetTab_InvestigationType(const QString& V) { SetPVString(6, V); }
  TVClass_LocalizeStrings* DisplayName_LocalizeStrings() const;
  TVClass_TableExtOptions* Tab_ExtOptions() const;

  // With Tab_Opt 18 (bits 1 and 4), Option(4) shifts to 1 and answers true, while Option(2) shifts
  // to 4, whose lowest bit is 0, and answers false. ABit must lie in 0 to 31.
  bool Option(qint32 ABit) const { return (Tab_Opt() >> ABit) & 1u; }
  void SetOption(qint32 ABit, bool V);
  bool IsMainTab() const { return Option(optIsMainTab); }
  bool IsSEP1Compatible() const { return Option(optIsSEP1Compatible); }
  void SetIsSEP1Compatible(bool V) { SetOption(optIsSEP1Compatible, V); }
  bool NullBasedLayers() const { return Option(optNullBasedLayers); }
  bool CanPrintDIN4022() const { return Option(optCanPrintDIN4022); }
  // The bit stores the prohibition, so it is inverted: a description with Tab_Opt 0 permits
  // editing, and likewise deleting and inserting.
  bool AllowEdit() const { return !Option(optNoEdit); }
  bool UnVisible() const { return Option(optUnVisible); }
  bool AllowDeleteRecord() const { return !Option(optNoDeleteRecord); }
  // V is inverted as well, so that allowing deletion clears the bit.
  void SetAllowDeleteRecord(bool V) { SetOption(optNoDeleteRecord, !V); }
  bool AllowInsertRecord() const { return !Option(optNoInsertRecord); }
  void SetAllowInsertRecord(bool V) { SetOption(optNoInsertRecord, !V); }
  bool LayerHasComponents() const { return Option(optLayerHasComponents); }
  bool HasHistory() const { return Option(optHasHistory); }
  bool IsClassData() const { return Option(optIsClassData); }
  bool HasClassData() const { return IsClassData(); }
  bool IsCalculated() const { return Option(optIsCalculated); }
  bool AllowNegativeLayerDepth() const { return Option(optAllowNegativeLayerDepth); }
  bool CalcLayerFromDepth() const { return Option(optCalcLayerFromDepth); }

  // Not backed by a slot: CreateRuntimeData sets it to false and AssignRuntime copies it.
  bool AllwaysShowContentDecimals() const { return FAllwaysShowContentDecimals; }
  void SetAllwaysShowContentDecimals(bool V) { FAllwaysShowContentDecimals = V; }

  QString DisplayNameCLDefault() const;
  QString DisplayNameIPLocalized() const;
  QString DisplayNameDesc() const;
  QString GetInvTypeDesc() const;
  qint32 GetInvTypeRegType() const;
  static QString GetTabTypeAsString(qint32 AType);

  bool IsVOREGeometryData() const { return Tab_Type() == 34; }
  // Type 19 holds the layers of versioned layer data, so it counts as layer data along with type
  // 2.
  bool IsLayerDataTable() const { return Tab_Type() == 2 || Tab_Type() == 19; }
  bool IsLayerDataTableWithComponents() const { return IsLayerDataTable() && LayerHasComponents(); }
  // Needs three things at once: type 2 or 19, bit 8 and bit 13. Type 2 with Tab_Opt 8448 (256 +
  // 8192) answers true; with bit 13 alone, 8192, it answers false. CalcLayerFromDepth by itself
  // reads just the bit.
  bool CalculateLayerFromDepth() const { return IsLayerDataTableWithComponents() && CalcLayerFromDepth(); }
  // Narrower than IsLayerDataTable: type 19 answers false even with the class data bit set.
  bool IsObjectGroundDescription() const { return Tab_Type() == 2 && IsClassData(); }
  bool CanHaveUnits() const;

 private:
  bool FAllwaysShowContentDecimals = false;
};
