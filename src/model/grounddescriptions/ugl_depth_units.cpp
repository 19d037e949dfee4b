// Depth units of a ground description: the depth and sample-length fields of the
// object type, conversion and formatting of depths, and the conversion of a whole
// description into another unit system.

#include "core/date_format_settings.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "framework/classes/translation_types.h"
#include "model/dictionaries/unit_system.h"
#include "model/dictionaries/unit_system_nodes.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {
// The names of the two fields whose units govern this code: the first for depths in the borehole,
// the second for positions within a sample.
const QString kDepthField = QStringLiteral("DEPTHTO");
const QString kSampleLengthField = QStringLiteral("SMPLENGTH");
}  // namespace

// Prefers the field of the core structure in the global object type definitions and falls back to
// the table's own structure. Without an enclosing table, or when a lookup throws, the result is
// null, and the callers then use the value unconverted or a default.
const TVClass_FieldDef* TVClass_UGL_Borehole::FindDepthFieldDef(const QString& AFieldName) const {
  const TVClass_Table* table = EnclosingTable();
  if (!table) return nullptr;
  try {
    if (const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions())
      if (auto* core = dynamic_cast<TVClass_TableStructure*>(defs->FindDefinitionsCoreStructure(table->TableDescriptor())))
        if (const TVClass_FieldDef* f = core->FieldDefs()->FindFieldDef(AFieldName)) return f;
    return table->GetTableStructure()->FieldDefs()->FindFieldDef(AFieldName);
  } catch (const std::exception&) {
    return nullptr;
  }
}

double TVClass_UGL_Borehole::DepthValueToView(double AValue, bool AIsSampleDescription) const {
  const TVClass_FieldDef* depth = FindDepthFieldDef(kDepthField);
  if (!depth) return AValue;
  if (!AIsSampleDescription) return depth->UnitConvertFromBasic(AValue, FieldUnitSystemUnit, FCurrentUnitSystem);
  const TVClass_FieldDef* length = FindDepthFieldDef(kSampleLengthField);
  if (!length) return AValue;
  // Sample positions are held in the unit of the depth field but shown in that of the sample
  // length, hence two steps. With depths in m and sample lengths in cm, 0.25 first becomes 25 and
  // is then converted to the current unit system. Starting from AValue keeps the number unchanged
  // when there is no unit system object.
  double v = AValue;
  if (VardokUnitSystem) VardokUnitSystem->Convert(depth->Field_Unit(), length->Field_Unit(), AValue, v);
  return length->UnitConvertFromBasic(v, FieldUnitSystemUnit, FCurrentUnitSystem);
}

// The inverse of DepthValueToView; both must treat the sample case alike, or a value would change
// each time it is shown and read back.
double TVClass_UGL_Borehole::DepthValueFromView(double AValue, bool AIsSampleDescription) const {
  const TVClass_FieldDef* depth = FindDepthFieldDef(kDepthField);
  if (!depth) return AValue;
  if (!AIsSampleDescription) return depth->UnitConvertToBasic(AValue, FieldUnitSystemUnit, FCurrentUnitSystem);
  const TVClass_FieldDef* length = FindDepthFieldDef(kSampleLengthField);
  if (!length) return AValue;
  double v = AValue;
  // Here one step is enough: the symbol of the unit on display is converted straight to the depth
  // unit, so 25 entered in cm comes back as 0.25 in m.
  const QString symbol =
      length->GetFieldUnitSymbol(FieldUnitSystemUnit, FCurrentUnitSystem, BuildLocalizeUIString, gstr_automatic);
  if (VardokUnitSystem) VardokUnitSystem->Convert(symbol, depth->Field_Unit(), AValue, v);
  return v;
}

qint32 TVClass_UGL_Borehole::DepthValueDisplayDecimals(bool AIsSampleDescription) const {
  const TVClass_FieldDef* f = FindDepthFieldDef(AIsSampleDescription ? kSampleLengthField : kDepthField);
  // Two decimals are the default when the object type has no such field.
  return f ? f->GetNumericDisplayDecimals(FieldUnitSystemUnit, FCurrentUnitSystem) : 2;
}

QString TVClass_UGL_Borehole::DepthValueToViewString(double AValue, bool AIsSampleDescription) const {
  QString s = StrFormatFloatFixed(DepthValueToView(AValue, AIsSampleDescription),
                                  DepthValueDisplayDecimals(AIsSampleDescription));
  // The fixed format writes a point, which is exchanged for the user's separator: "1.50" becomes
  // "1,50" where a comma is set.
  return s.replace(u'.', DateFormatSettings()->DecimalSeparator);
}

// Keeps the decimal point, unlike DepthValueToViewString, so that style sheets receive the same
// number whatever the user's settings are.
QString TVClass_UGL_Borehole::DepthValueToXML(double AValue, bool AIsSampleDescription) const {
  return StrFormatFloatFixed(DepthValueToView(AValue, AIsSampleDescription), DepthValueDisplayDecimals(AIsSampleDescription));
}

QString TVClass_UGL_Borehole::UnitSystemSymbol(bool AIsSampleDescription, qint32 ATranslateTRC) const {
  const TVClass_FieldDef* depth = FindDepthFieldDef(kDepthField);
  if (!depth) return QStringLiteral("m");
  const TVClass_FieldDef* f = depth;
  // A sample description whose object type lacks the sample length field falls back to the unit of
  // the depth field.
  if (AIsSampleDescription)
    if (const TVClass_FieldDef* length = FindDepthFieldDef(kSampleLengthField)) f = length;
  // A negative ATranslateTRC asks for the automatic language, as does a missing table of
  // translation types.
  const TResourceLanguage language =
      ATranslateTRC < 0 || !VardokTranslationTypes
          ? gstr_automatic
          : VardokTranslationTypes->GetTranslationTypeResourceLanguage(quint16(ATranslateTRC));
  return f->GetFieldUnitSymbol(FieldUnitSystemUnit, FCurrentUnitSystem, BuildLocalizeLanguageString, language);
}

bool TVClass_UGL_Borehole::UIUnitSystemSI() const {
  const TVClass_FieldDef* depth = FindDepthFieldDef(kDepthField);
  // The symbol is requested in a fixed language so that the comparison with "m" does not depend on
  // the language of the user interface. Without a depth field the answer is true, matching the "m"
  // that UnitSystemSymbol returns then.
  return !depth ||
         depth->GetFieldUnitSymbol(FieldUnitSystemUnit, CurrentUnitSystemID(), BuildLocalizeLanguageString, gstr_german) ==
             u"m";
}

// Rewrites the stored depths in place and takes them to be in the basic unit. A second call would
// transform the already converted numbers again, so it belongs on a description that is still
// unconverted.
void TVClass_UGL_Borehole::UNITS_UnitSystemConvert(const QString& AUnitSystem) {
  // Set before the early returns, so the unit system changes even when no depth has to be
  // converted.
  FCurrentUnitSystem = AUnitSystem;
  const TVClass_FieldDef* depth = FindDepthFieldDef(kDepthField);
  if (!depth) return;
  // Works on a copy, which leaves the definition shared with the table or the object types
  // untouched.
  auto copy = TVClass_FieldDef::CreateRoot();
  copy->AssignClass(depth);
  std::unique_ptr<TAffineConstant> transform;
  if (!copy->NeedFromBasicUnitConvert(FieldUnitSystemUnit, AUnitSystem, transform) || !transform) return;
  auto convertLayers = [&](const TVClass_UGL_Layers* ALayers) {
    for (qint32 i = 0; i < ALayers->Count(); ++i) {
      TVClass_UGL_Layer* l = ALayers->Item(i);
      // A main layer gets only its bottom converted, while a sublayer has a top and a bottom of
      // its own.
      l->SetBottom(transform->Transform(l->Bottom()));
      const TVClass_UGL_SubLayers* subs = l->UGL_SubLayers();
      for (qint32 k = 0; k < subs->Count(); ++k) {
        TVClass_UGL_SubLayer* s = subs->Item(k);
        s->SetTop(transform->Transform(s->Top()));
        s->SetBottom(transform->Transform(s->Bottom()));
      }
    }
  };
  convertLayers(LayerData()->UGL_Layers());
  const TVClass_UGL_Samples* samples = SampleData()->UGL_Samples();
  for (qint32 i = 0; i < samples->Count(); ++i) {
    TVClass_UGL_Sample* s = samples->Item(i);
    // The range of the sample and the layers inside it go through the same transformation, which
    // keeps both in one unit.
    s->SampleTop = transform->Transform(s->SampleTop);
    s->SampleBottom = transform->Transform(s->SampleBottom);
    convertLayers(s->LayerData()->UGL_Layers());
  }
}
