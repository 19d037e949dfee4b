#pragma once
// Parameter views: how a numeric field is shown in one or more unit systems (display
// unit, decimals and default value). A field definition holds its views as child 20;
// a unit system is referred to only by its GUID text. GUIDs and unit symbols are
// compared exactly throughout.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "framework/persistent/string_list.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_ParameterView : public TV_Vardok {
  VARDOK_CLASS(TVClass_ParameterView, TV_Vardok)

 public:
  void InitProperties() override;
  // The unit symbol, "Display unit" when it is empty.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 205; }
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  // Fields 0 to 2 of a record: unit, decimals, default value.
  void CollectionItemToRecord(TV_Vardok* DestinationRecord) override;
  void CollectionItemFromRecord(TV_Vardok* SourceRecord) override;
  // The unit must not be empty; under a field definition the field decides.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString UnitSymbol() const { return GetPVString(1); }
  void SetUnitSymbol(const QString& V) { SetPVString(1, V); }
  // Width, "." and decimals.
  QString Format() const { return GetPVString(2); }
  void SetFormat(const QString& V) { SetPVString(2, V); }
  QString DefaultValue() const { return GetPVString(3); }
  void SetDefaultValue(const QString& V) { SetPVString(3, V); }
  // GUID texts of the unit systems the view belongs to.
  TVClass_StringList* UnitSystems() const { return GetObjectAs<TVClass_StringList>(4); }

  // The leading digits after the first "." of Format; 0 without them.
  qint32 ViewDecimals() const;
  // Format becomes "20." and the decimals.
  void SetViewDecimals(qint32 V);
};

class TVClass_ParameterViews : public TV_Vardok {
  VARDOK_CLASS(TVClass_ParameterViews, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;  // "Display units"
  qint32 GetImageIndex() const override { return 401; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_ParameterView* View(qint32 Index) const;

  // Whether the global unit system converts ASourceUnit into the unit of every
  // view (true for no views).
  bool IsConvertable(const QString& ASourceUnit) const;
  // True when no view lists the GUID.
  bool IsUnitSystemAvailable(const QString& AGUID) const;
  // The first view whose unit systems hold the GUID; nil when none does.
  TVClass_ParameterView* GetByUnitSystemGUID(const QString& AGUID) const;
  // The unit of that view, "Database unit" when there is none.
  QString GetUnitSymbolByUnitSystemGUID(const QString& AGUID) const;
  // Appends "Database unit" and the unit of every view, in order.
  void GetSymbolList(QStringList& AList) const;
  // Removes the GUID (its first entry) from every view.
  void DeleteUnitSystem(const QString& AGUID);
  // Moves the GUID from the first view that lists it to the view of the unit
  // symbol; with no view of that symbol the GUID ends up in no view.
  void SetUnitSystem(const QString& AUnitSymbol, const QString& AGUID);
};
