#include "modules/foundation/input_properties.h"

#include "core/text_primitives.h"

VARDOK_IMPLEMENT_CLASS(TVClass_InputProperty, TV_Vardok, 864,
                       {1, "PropertyType", "TV_PropertyByte"},
                       {2, "MacroName", "TV_PropertyString"},
                       {3, "Description", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_InputProperties, TV_Vardok, 865, {0, "InputProperty", "TVClass_InputProperty"})
VARDOK_IMPLEMENT_CLASS(TVClass_InputPropertyValue, TV_Vardok, 866,
                       {1, "PropertyDefinitions", "TVClass_InputProperty"},
                       {2, "InputValue", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_InputPropertiesValues, TV_Vardok, 867,
                       {0, "InputPropertyValue", "TVClass_InputPropertyValue"})

void TVClass_InputProperty::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
}

void TVClass_InputProperties::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_InputProperty::StaticClass());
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

void TVClass_InputPropertiesValues::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_InputPropertyValue::StaticClass());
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
