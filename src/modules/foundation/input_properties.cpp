#include "modules/foundation/input_properties.h"

#include "core/text_primitives.h"

VARDOK_IMPLEMENT_CLASS(TVClass_InputPropertyString, TV_Vardok, 805, {1, "PropertyType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_InputProperty, TV_Vardok, 864,
                       {1, "PropertyType", "TV_PropertyByte"},
                       {2, "MacroName", "TV_PropertyString"},
                       {3, "Description", "TV_PropertyString"},
                       {4, "StringDefinitions", "TVClass_InputPropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_InputProperties, TV_Vardok, 865, {0, "InputProperty", "TVClass_InputProperty"})
VARDOK_IMPLEMENT_CLASS(TVClass_InputPropertyValue, TV_Vardok, 866,
                       {1, "PropertyDefinitions", "TVClass_InputProperty"},
                       {2, "InputValue", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_InputPropertiesValues, TV_Vardok, 867,
                       {0, "InputPropertyValue", "TVClass_InputPropertyValue"})

void TVClass_InputPropertyString::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
}

void TVClass_InputProperty::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_InputPropertyString>(4);
}

void TVClass_InputProperties::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_InputProperty::StaticClass());
}

// Both lists say what they hold: class JSON writes a collection as an array, where the
// items' one shared name would otherwise keep only the first.
void TVClass_InputProperties::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_InputProperty::StaticClass();
}

void TVClass_InputPropertyValue::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_InputProperty>(1);
  InitProperty<TV_PropertyString>(2);
}

QString TVClass_InputPropertyValue::GetResultValue() const {
  QString value = InputValue();
  if (PropertyDefinitions()->PropertyType() == iptp_numeric) value.replace(u',', u'.');
  return value;
}

void TVClass_InputPropertyValue::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  Hidden = false;
  ShowVariations = true;
  ShowUseInAnalysisName = true;
}

void TVClass_InputPropertyValue::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* v = dynamic_cast<const TVClass_InputPropertyValue*>(Source)) {
    Hidden = v->Hidden;
    ShowVariations = v->ShowVariations;
    ShowUseInAnalysisName = v->ShowUseInAnalysisName;
  }
}

void TVClass_InputPropertiesValues::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_InputPropertyValue::StaticClass());
}

void TVClass_InputPropertiesValues::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_InputPropertyValue::StaticClass();
}

QString TVClass_InputPropertiesValues::ReplaceFormelParams(const QString& AText) const {
  QString text = AText;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_InputPropertyValue* v = Item(i);
    if (!v || v->PropertyDefinitions()->MacroName().isEmpty()) continue;
    text = StrReplaceAllText(text, u'$' + v->PropertyDefinitions()->MacroName() + u'$', v->GetResultValue());
  }
  return text;
}

void TVClass_InputPropertiesValues::PrepareFromConfig(const TVClass_InputProperties* AConfig,
                                                      const TVClass_InputPropertyRefs* /*APropertyRefs*/,
                                                      const TVClass_UnitSystem* /*AUnitSystem*/, qint32 AOption) {
  // Positions below `aligned` hold the configuration's values in its order; the rest
  // are the values not matched so far.
  qint32 aligned = 0;
  const qint32 properties = AConfig ? AConfig->Count() : 0;
  for (qint32 p = 0; p < properties; ++p) {
    const TVClass_InputProperty* property = AConfig->Item(p);
    if (!property) continue;
    qint32 found = -1;
    for (qint32 i = aligned; i < Count() && found < 0; ++i)
      if (const TVClass_InputPropertyValue* v = Item(i);
          v && v->PropertyDefinitions()->MacroName().compare(property->MacroName(), Qt::CaseInsensitive) == 0)
        found = i;
    TVClass_InputPropertyValue* value = nullptr;
    if (found >= 0) {
      MoveItem(found, aligned);
      value = Item(aligned);
    } else {
      value = static_cast<TVClass_InputPropertyValue*>(
          InsertClassToCollection(aligned, TVClass_InputPropertyValue::StaticClass()));
    }
    value->PropertyDefinitions()->AssignClass(property);
    value->Hidden = false;
    ++aligned;
  }
  for (qint32 i = Count() - 1; i >= aligned; --i) {
    if (AOption == 1)
      AtFree(i);
    else if (AOption == 2)
      if (auto* v = Item(i)) v->Hidden = true;
  }
  SetSortIDsByOrder();
}
