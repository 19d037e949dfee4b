#pragma once
// Input properties: named parameters ("$" macro name "$") that a formula refers to,
// and the values entered for them. A geothermic operation of a layer query owns its
// parameter definitions; a run substitutes the entered values into its formulas.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_InputPropertyRefs;
class TVClass_UnitSystem;

enum TInputPropertyType : quint8 { iptp_numeric, iptp_text, iptp_date, iptp_filename };
// How a text property is entered; a simple text is all that the reports ask for.
enum TInputPropertyStringType : quint8 { tipt_Simple };

// The entry settings of a text property.
class TVClass_InputPropertyString : public TV_Vardok {
  VARDOK_CLASS(TVClass_InputPropertyString, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_InputPropertyString)

 public:
  void InitProperties() override;
  TInputPropertyStringType PropertyType() const { return static_cast<TInputPropertyStringType>(GetPVByte(1)); }
  void SetPropertyType(TInputPropertyStringType V) { SetPVByte(1, V); }
};

class TVClass_InputProperty : public TV_Vardok {
  VARDOK_CLASS(TVClass_InputProperty, TV_Vardok)

 public:
  void InitProperties() override;

  TInputPropertyType PropertyType() const { return static_cast<TInputPropertyType>(GetPVByte(1)); }
  void SetPropertyType(TInputPropertyType V) { SetPVByte(1, V); }
  QString MacroName() const { return GetPVString(2); }
  void SetMacroName(const QString& V) { SetPVString(2, V); }
  QString Description() const { return GetPVString(3); }
  void SetDescription(const QString& V) { SetPVString(3, V); }
  TVClass_InputPropertyString* GetStringDefinitions() const { return GetObjectAs<TVClass_InputPropertyString>(4); }
};

class TVClass_InputProperties : public TV_Vardok {
  VARDOK_CLASS(TVClass_InputProperties, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_InputProperty* Item(qint32 Index) const {
    return dynamic_cast<TVClass_InputProperty*>(CollectionItemClass(Index));
  }
};

// One entered value with the definition it belongs to.
class TVClass_InputPropertyValue : public TV_Vardok {
  VARDOK_CLASS(TVClass_InputPropertyValue, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_InputProperty* PropertyDefinitions() const { return GetObjectAs<TVClass_InputProperty>(1); }
  QString InputValue() const { return GetPVString(2); }
  void SetInputValue(const QString& V) { SetPVString(2, V); }
  // The value as a formula takes it: a numeric value with "." as decimal separator.
  QString GetResultValue() const;

  void CreateRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  // Set when the configuration the values were last aligned with has no such property
  // (not stored).
  bool Hidden = false;
  // Whether an entry form offers variations of the value and the name it has in an
  // analysis (not stored).
  bool ShowVariations = true;
  bool ShowUseInAnalysisName = true;
};

class TVClass_InputPropertiesValues : public TV_Vardok {
  VARDOK_CLASS(TVClass_InputPropertiesValues, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_InputPropertyValue* Item(qint32 Index) const {
    return dynamic_cast<TVClass_InputPropertyValue*>(CollectionItemClass(Index));
  }
  // Every "$" + macro name + "$" (case ignored) replaced by that value's result.
  QString ReplaceFormelParams(const QString& AText) const;

  // Aligns the values with a configuration, in its order: a property's value (the first
  // whose macro name matches, case ignored) keeps its input and takes the property's
  // definition; a property without one gets a new empty value. Values left without
  // counterpart are removed with AOption 1, hidden with AOption 2 and kept as they are
  // otherwise; without configuration that holds for every value. Property references
  // and unit system are not read yet.
  void PrepareFromConfig(const TVClass_InputProperties* AConfig, const TVClass_InputPropertyRefs* APropertyRefs,
                         const TVClass_UnitSystem* AUnitSystem, qint32 AOption);
};
