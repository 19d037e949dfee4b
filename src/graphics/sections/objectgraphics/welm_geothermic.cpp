/*
 * Keeps the settings of the geothermic evaluation as numbered properties and fills them from
 * name=value parameters. InitProperties has to create the properties first, since InitParameters
 * writes straight into them, including the distance list. On the way the search point may be
 * converted to another coordinate system, and a failed conversion aborts the reading with an
 * exception. The distance list then supplies the search radius through its last entry.
 */
#include "graphics/sections/objectgraphics/welm_geothermic.h"

#include <cmath>

#include "core/number_text.h"
#include "core/vardok_error.h"
#include "data/queries/coordinate_transformation.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/string_list.h"

// The numbers are the keys that tie this list to InitProperties and to the accessors in the class,
// so renumbering a property means changing all three places.
VARDOK_IMPLEMENT_CLASS(TVClass_WELMGeothermic, TV_Vardok, 1079,
                       {1, "SearchTable", "TV_PropertyString"},
                       {2, "SearchXField", "TV_PropertyString"},
                       {3, "SearchYField", "TV_PropertyString"},
                       {4, "SearchX", "TV_PropertyReal"},
                       {5, "SearchY", "TV_PropertyReal"},
                       {6, "SearchCondition", "TV_PropertyString"},
                       {7, "CalculationDistances", "TVClass_IDList"},
                       {8, "DepthIntervals", "TV_PropertyString"},
                       {9, "LegendFile", "TV_PropertyString"},
                       {10, "WLFLegendID", "TV_PropertyInt32"},
                       {11, "DISLegendID", "TV_PropertyInt32"},
                       {12, "CreateSitePlan", "TV_PropertyBoolean"},
                       {13, "GeolPosShape", "TV_PropertyString"},
                       {14, "GeolPosField", "TV_PropertyString"},
                       {15, "DGMFile", "TV_PropertyString"},
                       {16, "SourceEPSG", "TV_PropertyInt32"},
                       {17, "DestEPSG", "TV_PropertyInt32"},
                       {18, "ObjectTypeDescriptor", "TV_PropertyString"},
                       {19, "DepthField", "TV_PropertyString"})

void TVClass_WELMGeothermic::InitProperties() {
  inherited::InitProperties();
  for (qint32 id : {1, 2, 3, 6, 8, 9, 13, 14, 15, 18, 19}) InitProperty<TV_PropertyString>(id);
  InitProperty<TV_PropertyReal>(4);
  InitProperty<TV_PropertyReal>(5);
  InitVardokClass<TVClass_IDList>(7);
  InitProperty<TV_PropertyInt32>(10);
  InitProperty<TV_PropertyInt32>(11);
  InitProperty<TV_PropertyByte>(12);
  InitProperty<TV_PropertyInt32>(16);
  InitProperty<TV_PropertyInt32>(17);
  // These two defaults last only until InitParameters runs, which overwrites both properties, with
  // an empty text if the parameter is absent.
  SetPVString(18, QStringLiteral("ABDBSEP3"));
  SetPVString(19, QStringLiteral("DEPTHTO"));
}

void TVClass_WELMGeothermic::InitParameters(const TVClass_StringList& AParameters) {
  const auto value = [&](const char* AName) { return AParameters.GetValue(QString::fromLatin1(AName)); };
  // Leaves AValue untouched and returns false unless the text is an integer, so callers must test
  // the result before using the variable.
  const auto integer = [&](const char* AName, qint32& AValue) {
    const QString text = value(AName);
    if (!StrIsInt(text)) return false;
    AValue = StrParseInt(text);
    return true;
  };
  SetPVString(18, value("ObjectTypeDescriptor"));
  SetPVString(19, value("DepthField"));
  SetPVString(1, value("SearchTable"));
  SetPVString(2, value("SearchXField"));
  SetPVString(3, value("SearchYField"));
  double x = StrParseFloat(value("SearchX")), y = StrParseFloat(value("SearchY"));
  // The zeros never reach the conversion, which runs only after both codes were read as integers.
  qint32 source = 0, destination = 0;
  // The same system keeps the point as it is; a failing conversion gives no numbers.
  if (integer("SourceEPSG", source) && integer("DestEPSG", destination) && source != destination) {
    // Starting from NaN makes outputs that the conversion never writes count as a failure too.
    double convertedX = NAN, convertedY = NAN;
    TransformCoordinateLocal(source, destination, x, y, convertedX, convertedY);
    // A search point left in the wrong system would search elsewhere: an unusable code stops here.
    if (std::isnan(convertedX) || std::isnan(convertedY))
      throw EVardokError::CreateStr(
          QStringLiteral("The search point cannot be converted from EPSG:%1 to EPSG:%2.").arg(source).arg(destination));
    x = convertedX;
    y = convertedY;
  }
  // The point is stored only after a successful conversion; when it throws, the previous point
  // stays, although the texts set above are already replaced.
  SetSearchX(x);
  SetSearchY(y);
  SetPVString(6, value("SearchCondition"));
  TVClass_IDList* distances = CalculationDistances();
  distances->SetSeparatedIDs(value("CalculationDistances"), QLatin1Char(','), false, true);
  // The fallback guarantees at least one distance, so GetMaxDistance then returns 2000 instead of
  // 0.
  if (distances->Count() == 0) distances->AddID(2000);
  SetPVString(8, value("DepthIntervals"));
  SetPVString(9, value("LegendFile"));
  // One variable serves all the integer settings below, because it is used only directly after a
  // successful read. A missing or non-integer parameter keeps the property's current value, unlike
  // the texts, which are emptied.
  qint32 number = 0;
  if (integer("WLFLegendID", number)) SetWLFLegendID(number);
  if (integer("DISLegendID", number)) SetDISLegendID(number);
  SetPVString(13, value("GeolPosShape"));
  SetPVString(14, value("GeolPosField"));
  SetPVString(15, value("DGMFile"));
  // Only 1 switches the site plan on; any other integer, such as 0 or 2, switches it off.
  if (integer("CreateSitePlan", number)) SetCreateSitePlan(number == 1);
}

TVClass_IDList* TVClass_WELMGeothermic::CalculationDistances() const { return GetObjectAs<TVClass_IDList>(7); }

qint32 TVClass_WELMGeothermic::GetMaxDistance() const {
  const TVClass_IDList* list = CalculationDistances();
  // Takes the last entry without comparing, so it is the largest distance only if the list is in
  // ascending order: entries 500, 2000 give 2000, but 2000, 500 give 500.
  return list && list->Count() > 0 ? list->GetID(list->Count() - 1) : 0;
}
