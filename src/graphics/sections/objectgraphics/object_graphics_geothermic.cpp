// The geothermic evaluation at a point without a borehole: the stored boreholes around
// the point, shifted to its terrain height, give a thickness-weighted conductivity per
// depth interval; the search result and the log go into the run-time object drawn.
#include <QFileInfo>
#include <QVariantList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/file_utils.h"
#include "core/messages.h"
#include "core/process_values.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "data/queries/layer/layer_query_definitions.h"
#include "data/queries/layer/layer_query_registry.h"
#include "gis/coordinates/format_converter.h"
#include "data/queries/layer/log_layer_query_geothermic.h"
#include "data/queries/layer/range_legend_items.h"
#include "graphics/sections/objectgraphics/welm_geothermic.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/database/vdo_row_cursor.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/system_structures.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

const QString kSearchResult = QStringLiteral("%SEARCHRESULT");
const QString kGeothermicLog = QStringLiteral("%GEOTHERMICLOG");
const QString kLayerTable = QStringLiteral("SV_V0001");
const QString kConductivity = QStringLiteral("VLQWLF");
constexpr qint32 kSearchResultTableType = 16;
constexpr qint32 kLogTableType = 2;
constexpr qint32 kPreparedLanguage = 1;

// Columns of the search result after the candidate's own nine.
enum : qint32 { scPrjID, scLocID, scX, scY, scZ, scLongName, scFinalDepth, scGISGW, scGeolPos, scDistance, scFrom,
                scTo, scUsed, scCount };

// A name from the settings that reaches the SQL text must be one the database has.
void CheckSearchName(TVDOBASDatabase& AGateway, const QString& ATable, const QString& AField) {
  // Names cannot be bound as SQL parameters and are joined into the text, so both the spelling and
  // the existence of the field are checked first.
  if (AField.isEmpty() || !VDO_IsPlainSQLName(AField) || !AGateway.VDO_FieldExists(ATable, AField))
    throw EVardokError::CreateStr(QStringLiteral("The search table %1 has no field \"%2\".").arg(ATable, AField));
}

// One row of the search: the nine selected columns as text, and the straight-line distance to the
// search point.
struct TCandidate {
  QStringList Values;
  double Distance = 0;
};

// The layer of one record overlapping Top..Bottom, added to the interval's sums.
bool AddOverlap(TGeothermicIntervall& AIntervall, double ALayerTop, double ALayerBottom, double ATop, double ABottom,
                double AValue) {
  const double top = std::max(ALayerTop, ATop);
  const double bottom = std::min(ALayerBottom, ABottom);
  // Layers that merely touch the range have no thickness and leave the sums alone. A layer from 5
  // to 30 with value 2, cut to the range 25 to 40, adds thickness 5 and a weighted sum of 10.
  if (CompareReals(bottom, top) <= 0) return false;
  const double thickness = bottom - top;
  AIntervall.SummeEntzug += AValue * thickness;
  AIntervall.SummeMaecht += thickness;
  AIntervall.MinDepth = std::min(AIntervall.MinDepth, top);
  AIntervall.MaxDepth = std::max(AIntervall.MaxDepth, bottom);
  return true;
}

// AFound separates "no legend entry" from an entry whose SortID is 0, as both return 0. A missing
// operation or legend counts as not found.
qint32 LegendSortID(const TVClass_SVQ_Geothermic* AOperation, double AValue, bool& AFound) {
  const TVClass_RangeLegendItems* legend = AOperation ? AOperation->GetLegend() : nullptr;
  const TVClass_RangeLegendItem* item = legend ? legend->FindLegendItem(AValue) : nullptr;
  AFound = item != nullptr;
  return item ? item->SortID : 0;
}

}  // namespace

// Returns one more than the number of limits lying below the distance, which requires the limits
// in ascending order. With 100, 500 and 1000, a distance of 100 is class 1, 300 is class 2 and
// 1200 is class 4. Without a list the class is 1.
qint32 TVClass_VardokObjectGraphics::WELM_DistanceClass(const TVClass_IDList* ADistances, double ADistance) {
  qint32 k = 1;
  for (qint32 i = 0; ADistances && i < ADistances->Count(); ++i) {
    if (CompareReals(ADistances->GetID(i), ADistance) >= 0) break;
    ++k;
  }
  return k;
}

// Credits one borehole's conductivities to the intervals still incomplete and returns whether any
// interval took something. Depths in the table are layer bottoms, so each top is the bottom of the
// main layer before it. A record with unreadable numbers raises, but just when the walk reaches
// it.
bool TVClass_VardokObjectGraphics::WELM_AddLayersToIntervalls(const TVClass_Table& ALayers,
                                                              const QString& ADepthField, double AShift,
                                                              qint32 ADistanceClass,
                                                              TVClass_LogLayerQueryGeothermic& AEvaluator,
                                                              const QString& AObjectName) {
  const qint32 depthField = ALayers.FindFieldIndex(ADepthField);
  const qint32 valueField = ALayers.FindFieldIndex(kConductivity);
  const qint32 counterField = ALayers.FindFieldIndex(QStringLiteral("LAYERCNTR"));
  // Without depth or conductivity fields the borehole contributes nothing; the layer counter is
  // optional.
  if (depthField < 0 || valueField < 0) return false;
  bool addedAny = false;
  // Every interval walks the layers again from the borehole's own zero, because the parts still
  // open differ from interval to interval.
  for (const auto& i : AEvaluator.CalcIntervalls()) {
    if (i->Complete()) continue;
    bool added = false;
    double b0 = 0;
    for (qint32 r = 0; r < ALayers.GetRecordCount(); ++r) {
      const TVClass_Record* rec = ALayers.GetRecord(r);
      bool ok = true;
      // Sub-layer records describe parts of the main layer above them.
      if (counterField >= 0 && !rec->GetValueEmpty(counterField) && rec->GetValueInt(counterField) != 0) continue;
      const double d = rec->GetValueReal(depthField, ok);
      if (!ok)
        throw EVardokError::CreateStr(QStringLiteral("Das Objekt: %1 enthält im %2. Datensatz defekte Dateninhalte.")
                                          .arg(AObjectName)
                                          .arg(r + 1));
      bool valueOK = true;
      // An empty conductivity is a layer without a value, not an error; content that is present
      // but unreadable raises below.
      const double w = rec->GetValueEmpty(valueField) ? 0 : rec->GetValueReal(valueField, valueOK);
      if (!valueOK)
        throw EVardokError::CreateStr(QStringLiteral("Das Objekt: %1 enthält im %2. Datensatz defekte Dateninhalte.")
                                          .arg(AObjectName)
                                          .arg(r + 1));
      // The shift turns depths below the borehole's start into depths below the point. With the
      // point at 100 and the borehole at 110 the shift is -10, so a layer from 12 to 15 lies at 2
      // to 5 below the point.
      const double top = b0 + AShift;
      const double bottom = d + AShift;
      // A layer without a value still ends where the next begins, so its thickness is
      // never credited to the next layer's value.
      b0 = d;
      if (w > 0) {
        // Just the parts above and below the span already covered are filled, so a depth is not
        // credited twice. If an interval from 0 to 40 is covered from 10 to 25, a layer from 5 to
        // 30 adds 5 to 10 here and 25 to 30 in the next step, and the span becomes 5 to 30. The
        // next step reads MaxDepth after this one may have raised it.
        if (CompareReals(i->MinDepth, i->HG) > 0) added |= AddOverlap(*i, top, bottom, i->HG, i->MinDepth, w);
        if (CompareReals(i->MaxDepth, i->LG) < 0) added |= AddOverlap(*i, top, bottom, i->MaxDepth, i->LG, w);
      }
      // Layers further down start below the interval too, given records in order of depth.
      if (CompareReals(top, i->LG) > 0) break;
    }
    if (added) {
      // Counted once per borehole and interval, however many layers contributed; MaxDistance keeps
      // the highest distance class among the contributors.
      ++i->ObjectCount;
      i->MaxDistance = std::max(i->MaxDistance, ADistanceClass);
      addedAny = true;
    }
  }
  return addedAny;
}

// Works in stages that build on each other: find candidates around the point, sort them by
// distance, fix the point's height, shift each useful borehole to that height and add its layers,
// then write the averages to the log. The height must be known before any borehole is evaluated,
// since each shift depends on it. A null object or database ends the call without a change.
void TVClass_VardokObjectGraphics::WELM_CalculateGeothermic_PrepareForGraphic(TVClass_VardokObject* AObject,
                                                                            TVClass_Database* ADatabase,
                                                                            const TVClass_WELMGeothermic& AGeothermic) {
  if (!AObject || !ADatabase) return;
  const double sx = AGeothermic.SearchX();
  const double sy = AGeothermic.SearchY();
  // A NaN must not get further: comparisons with it are false, so the radius test below would let
  // every distance through.
  if (!std::isfinite(sx) || !std::isfinite(sy))
    throw EVardokError::CreateStr(QStringLiteral("The search point of the geothermic evaluation is not a number."));
  TVardokObjectDatabase objects(ADatabase);
  TVDOBASDatabase* gw = objects.Gateway();
  if (!gw) throw EVardokError::CreateStr(QStringLiteral("The database has no connection."));

  AObject->GENDATA_SetFieldContent(QStringLiteral("LONGNAME"), QStringLiteral("WELM Geothermieportal"), true, false);
  AObject->GENDATA_SetFieldContentReal(AGeothermic.SearchXField(), sx, true);
  AObject->GENDATA_SetFieldContentReal(AGeothermic.SearchYField(), sy, true);

  // Legends: the conductivity and the distance classes as in-memory dictionaries.
  const TVClass_SVQ_Geothermic* wlfLegend = nullptr;
  const TVClass_SVQ_Geothermic* disLegend = nullptr;
  if (!AGeothermic.LegendFile().isEmpty())
    if (TSVQ_LayerQueries* queries = VardokLayerQueries()) {
      const QString file = ExpandProgramDataPath(AGeothermic.LegendFile());
      wlfLegend = queries->GeothermicLegendToDictionary(file, QStringLiteral("%IMDBWLF"), AGeothermic.WLFLegendID());
      disLegend = queries->GeothermicLegendToDictionary(file, QStringLiteral("%IMDBDIS"), AGeothermic.DISLegendID());
    }

  // The geological position at the point: 0 when not configured, -1 when unknown.
  qint32 geolPos = 0;
  if (!AGeothermic.GeolPosShape().isEmpty() && !AGeothermic.GeolPosField().isEmpty()) {
    QString value;
    bool ok = false;
    // A failed read and a text that is not an integer both leave ok false and end as -1. A result
    // of 0 switches the position filter off, while -1 keeps just candidates that have -1 stored.
    geolPos = ReadFieldValueAtPoint(ExpandProgramDataPath(AGeothermic.GeolPosShape()), sx, sy, AGeothermic.GeolPosField(),
                                    value)
                  ? value.trimmed().toInt(&ok)
                  : -1;
    if (!ok) geolPos = -1;
  }

  const qint32 radius = AGeothermic.GetMaxDistance();

  // The candidates in the square around the point; the point and the radius are bound.
  const QString table = gw->VDO_GetPrefixTabName(QStringLiteral("LOC_") + AGeothermic.SearchTable());
  // The table name is joined into the SQL text, so its spelling and existence are checked before
  // use.
  if (AGeothermic.SearchTable().isEmpty() || !VDO_IsPlainSQLName(table) || !gw->VDO_TableExists(table))
    throw EVardokError::CreateStr(QStringLiteral("The search table %1 does not exist.").arg(table));
  CheckSearchName(*gw, table, AGeothermic.SearchXField());
  CheckSearchName(*gw, table, AGeothermic.SearchYField());
  const QString xf = AGeothermic.SearchXField();
  const QString yf = AGeothermic.SearchYField();
  QString sql = QStringLiteral("SELECT PRJ_ID,LOCID,") + xf + u',' + yf +
                QStringLiteral(",ZCOORDB,LONGNAME,S1MAXDEPTH,GISGW,GEOLPOS FROM ") + gw->DBOwner() + table +
                QStringLiteral(" WHERE ") + xf + QStringLiteral(">=:P0 AND ") + xf + QStringLiteral("<=:P1 AND ") + yf +
                QStringLiteral(">=:P2 AND ") + yf + QStringLiteral("<=:P3");
  // The condition is configuration text, never a request value.
  if (!AGeothermic.SearchCondition().trimmed().isEmpty())
    sql += QStringLiteral(" AND (") + AGeothermic.SearchCondition() + u')';
  // The order must match P0 to P3: lower and upper x, then lower and upper y.
  const QVariantList binds{sx - radius, sx + radius, sy - radius, sy + radius};

  std::vector<TCandidate> candidates;
  {
    // The enclosing block ends the cursor's life before the boreholes are loaded.
    TVDORowCursor cursor(*gw, sql, binds);
    while (cursor.Next()) {
      TCandidate c;
      for (qint32 i = 0; i < scDistance; ++i) c.Values << cursor.Value(i).toString();
      bool okX = false;
      bool okY = false;
      const double x = c.Values[scX].toDouble(&okX);
      const double y = c.Values[scY].toDouble(&okY);
      // A row whose coordinates are empty or not numeric has no distance and cannot be a
      // candidate.
      if (!okX || !okY) continue;
      c.Distance = std::hypot(x - sx, y - sy);
      // The query selects a square, this test cuts it to a circle. With radius 1000, a borehole
      // 800 away in both x and y is in the square but about 1131 from the point and is dropped;
      // one at 600 and 800 is exactly 1000 away and stays.
      if (c.Distance > radius) continue;
      if (geolPos != 0) {
        bool okPos = false;
        const qint32 pos = c.Values[scGeolPos].trimmed().toInt(&okPos);
        // While the filter is active, a candidate without a readable position is dropped as well.
        if (!okPos || pos != geolPos) continue;
      }
      candidates.push_back(std::move(c));
    }
  }
  // Nearest first is needed twice: record 0 may supply the point's height, and near boreholes fill
  // the intervals before distant ones, as complete intervals are skipped. Equal distances keep the
  // order of the query.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const TCandidate& a, const TCandidate& b) { return a.Distance < b.Distance; });

  TVClass_TableStructure* resultStructure = AObject->OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
      kSearchResult, QStringLiteral("Suchergebnisse"), kSearchResultTableType, kPreparedLanguage, 0);
  if (!resultStructure) throw EVardokError::CreateStr(QStringLiteral("The search result cannot be added."));
  TVClass_FieldDefs* rf = resultStructure->FieldDefs();
  const QStringList names{QStringLiteral("PRJ_ID"),     QStringLiteral("LOCID"),  xf,
                          yf,                           QStringLiteral("ZCOORDB"), QStringLiteral("LONGNAME"),
                          QStringLiteral("S1MAXDEPTH"), QStringLiteral("GISGW"),  QStringLiteral("GEOLPOS")};
  // The columns are exactly the candidate's and the evaluation's, in this order (the new
  // structure comes with the key fields of a table of its own).
  rf->FreeAll();
  {
    // Text for the ids and names, numbers for coordinates, heights and depths.
    static const char* const kTypes = "CNNNNCNCN";
    quint16 n = 0;
    for (const QString& name : names) {
      // Text columns get width 254 without decimals, numeric ones width 20 with 4 decimals.
      const bool text = kTypes[n] == 'C';
      rf->AddField(name, QString(QChar::fromLatin1(kTypes[n])), text ? 254 : 20, text ? 0 : 4, n + 1, 0, name);
      ++n;
    }
    // After the loop n is 9, so this field gets number 10, which is index 9 or scDistance; numbers
    // count from 1, indexes from 0.
    rf->AddField(QStringLiteral("Abstand"), QStringLiteral("N"), 20, 4, ++n, 0, QStringLiteral("Abstand"));
    rf->AddField(QStringLiteral("Bereich von"), QStringLiteral("N"), 20, 4, ++n, 0, QStringLiteral("Bereich von"));
    rf->AddField(QStringLiteral("Bereich bis"), QStringLiteral("N"), 20, 4, ++n, 0, QStringLiteral("Bereich bis"));
    rf->AddField(QStringLiteral("Verwendet"), QStringLiteral("N"), 10, 0, ++n, 0, QStringLiteral("Verwendet"));
  }
  TVClass_Table* result = AObject->TABLES_TableNeeded(kSearchResult);
  if (!result) throw EVardokError::CreateStr(QStringLiteral("The search result cannot be added."));
  for (const TCandidate& c : candidates) {
    TVClass_Record* r = result->AppendObjectRecord();
    // The range and used columns stay empty here and are filled by the evaluation loop below.
    for (qint32 i = 0; i < scDistance; ++i) r->SetValue(i, c.Values[i]);
    r->SetValueReal(scDistance, c.Distance);
  }

  // The point's height: the terrain model, else the nearest candidate's start height.
  qint32 height = -1;
  if (!AGeothermic.DGMFile().isEmpty()) {
    const QString dgm = ExpandProgramDataPath(AGeothermic.DGMFile());
    double value = 0;
    if (QFileInfo(dgm).isFile() && ReadRasterValueAtPoint(dgm, sx, sy, value)) height = qint32(std::trunc(value));
  }
  if (height == -1 && !candidates.empty())
    height = qint32(std::trunc(result->GetRecord(0)->GetValueRealZero(scZ)));
  AObject->GENDATA_SetFieldContentInteger(QStringLiteral("ZCOORDB"), height, true);
  if (TVClass_TableStructure* genData = AObject->TABLES_FindGenDataStructure()) {
    // Does nothing for a missing structure or one that already has the field, so it can be applied
    // to both structures below without creating duplicates.
    auto addFlag = [](TVClass_TableStructure* AStructure) {
      if (AStructure && AStructure->FieldDefs()->FindFieldIndex(QStringLiteral("GEOTHCALC")) < 0)
        AStructure->FieldDefs()->AddField(QStringLiteral("GEOTHCALC"), QStringLiteral("N"), 10, 0,
                                          quint16(AStructure->FieldDefs()->Count() + 1), 0,
                                          QStringLiteral("GEOTHCALC"));
    };
    addFlag(genData);
    if (TVClass_Table* genTable = AObject->TABLES_FindTable(genData->Description()->Tab_Desc()))
      addFlag(genTable->GetObjectAs<TVClass_TableStructure>(1));
    // The flag's field has to exist before its value is set, and it is set just when the search
    // found candidates.
    if (!candidates.empty()) AObject->GENDATA_SetFieldContentInteger(QStringLiteral("GEOTHCALC"), 1, true);
  }

  auto evaluator = TVClass_LogLayerQueryGeothermic::CreateLocal();
  evaluator->SetGeothermicDisplay(lqgtd_Intervalls);
  evaluator->SetIntervalls(AGeothermic.DepthIntervals());
  // The depth intervals must be set before they are prepared; the loops below work on the prepared
  // list.
  evaluator->PrepareIntervalls();

  auto loader = TVClass_DBData_Object::CreateLocal();
  TLTO_TabSet tabs;
  for (qint32 t : {1, 2, 18, 19}) tabs.set(t);
  for (qint32 n = 0; n < result->GetRecordCount(); ++n) {
    // An abort stops further loading, but what has been summed up so far is still written to the
    // log.
    if (GlobalAbortFlag) break;
    TVClass_Record* r = result->GetRecord(n);
    const double z = r->GetValueRealZero(scZ);
    // The borehole's depth range as seen from the point, starting no higher than the surface. With
    // height 100, a borehole at 110 and 50 deep covers 0 to 40; one at 90 and 50 deep covers 10 to
    // 60.
    const double from = std::max(height - z, 0.0);
    const double to = r->GetValueRealZero(scFinalDepth) + height - z;
    r->SetValueReal(scFrom, from);
    r->SetValueReal(scTo, to);
    // Asked before loading, so a borehole that cannot help costs no database access; it stays
    // unmarked and its record is removed later.
    if (!evaluator->IsHelpFullObject(from, to)) continue;
    auto stored = TVClass_VardokObject::Database_Create(objects.ObjectParent());
    loader->OBJECT_LoadData(objects, stored.get(), r->GetValue(scPrjID), r->GetValueInt(scLocID), tabs, {}, 0);
    const TVClass_Table* layers = stored->TABLES_FindTable(kLayerTable);
    if (!layers) continue;
    // Uses the start height of the loaded object; it is negative when the borehole starts above
    // the point.
    const double shift = height - stored->GENDATA_GetFieldContentReal(QStringLiteral("ZCOORDB"));
    const qint32 distanceClass = WELM_DistanceClass(AGeothermic.CalculationDistances(), r->GetValueRealZero(scDistance));
    // A borehole is marked as used just when at least one interval took a layer from it.
    if (WELM_AddLayersToIntervalls(*layers, AGeothermic.DepthField(), shift, distanceClass, *evaluator,
                                   stored->GENDATA_GetShortName()))
      r->SetValueInt(scUsed, 1);
  }
  // Runs from the end, so a deletion does not move the records still to be visited. Afterwards the
  // search result lists just the boreholes that contributed.
  for (qint32 n = result->GetRecordCount() - 1; n >= 0; --n)
    if (result->GetRecord(n)->GetValueEmpty(scUsed) || result->GetRecord(n)->GetValueInt(scUsed) != 1)
      result->DeleteRecord(n);

  TVClass_TableStructure* logStructure = AObject->OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
      kGeothermicLog, GetMsgText(4714), kLogTableType, kPreparedLanguage, 0);
  if (!logStructure) throw EVardokError::CreateStr(QStringLiteral("The geothermic log cannot be added."));
  // The catalogue's fields alone: its first two are the key fields the new structure has.
  logStructure->FieldDefs()->FreeAll();
  if (const TVClass_TableStructure* system = SystemStructures()->GetSystemStructure(QStringLiteral("WELMGT")))
      logStructure->FieldDefs()->AppendFields(system->FieldDefs(), TAppendFieldsOptions(), QString());
  TVClass_Table* log = AObject->TABLES_TableNeeded(kGeothermicLog);
  // The log table has been added by now, so without a contributing borehole it stays in the object
  // with no records.
  if (!log || result->GetRecordCount() == 0) return;
  for (const auto& i : evaluator->CalcIntervalls()) {
    // Intervals that gathered no thickness get no record, which also keeps the division below from
    // a zero divisor.
    if (i->SummeMaecht <= 0) continue;
    TVClass_Record* r = log->AppendObjectRecord();
    // The mean weighted by thickness: 10 units at 2.0 and 5 units at 3.0 give 35 / 15, about 2.33.
    const double conductivity = i->SummeEntzug / i->SummeMaecht;
    // The indexes from here on rely on the field order of the WELMGT structure, so a change there
    // must be followed here. The depth written is the one actually covered, which may be less than
    // the interval's lower limit.
    r->SetValueReal(2, i->MaxDepth);
    r->SetValueReal(3, conductivity);
    bool found = false;
    const qint32 wlf = LegendSortID(wlfLegend, conductivity, found);
    if (found) r->SetValueInt(4, wlf);
    // Looks up the distance class, not a distance, so the legend's ranges have to be in classes.
    // LegendSortID sets found anew on each call, so the earlier result does not carry over.
    const qint32 dis = LegendSortID(disLegend, i->MaxDistance, found);
    if (found) r->SetValueInt(5, dis);
    r->SetValueInt(6, i->ObjectCount);
    r->SetValueReal(7, i->MinDepth);
    r->SetValueReal(8, i->MaxDepth);
    r->SetValueInt(9, i->MaxDistance);
  }
}
