// Ground-water pictures of a stored object: the water levels the log draws beside
// the layer column, read from a general-data field, a ground-water table of one of
// the known kinds, fixed tables of particular object types or ground-water
// statements coded in the layer descriptions. Nothing here raises: missing tables,
// fields or numbers give no pictures.

#include "core/date_text.h"
#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "data/objects/vardok_object.h"
#include "model/tables/log_pictures.h"
#include "model/dictionaries/dictionary.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_dictionaries.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// One row ties an object type to the table that holds its water levels and to the reader for that
// table. The strings are literals, so the pointers stay valid for the whole run.
struct TGWaterAutoCalculation {
  const char* ObjectTypeDescriptor;
  const char* TableDescriptor;
  TGWaterCalculationType CalculationType;
};

// Position 6 belongs to one further customer installation whose type is not known
// here; its row matches no object type.
constexpr TGWaterAutoCalculation GWaterAutoCalculations[20] = {
    {"IBBORSND", "IBWATER", GWaterCalculation_GWTYPE},   {"BORSND02", "SOTWATER", GWaterCalculation_GWTYPE},
    {"G1BORLOG", "G1WATLEV", GWaterCalculation_DrillWaterlevels},
    {"G2BORLOG", "G2WATLEV", GWaterCalculation_DrillWaterlevels},
    {"ABDBSEP3", "S3GRUNDW", GWaterCalculation_GW},      {"PLOVSTV2", "PLO2GRDW", GWaterCalculation_GW},
    {"", "", GWaterCalculation_GW},                      {"QVBNXT", "QVBGRWS3", GWaterCalculation_GW},
    {"ENISOBOR", "E1GWATER", GWaterCalculation_GW},      {"ENISO002", "E2GWATER", GWaterCalculation_GW},
    {"WIELOC_", "QVBGRWS3", GWaterCalculation_GW},       {"GTBORLOG", "GTWATLEV", GWaterCalculation_GW},
    {"UGBORLOG", "UGWATLEV", GWaterCalculation_GW},      {"YEMENOBJ", "YMGWATER", GWaterCalculation_GW},
    {"G3BORLOG", "G3WATLEV", GWaterCalculation_GW},      {"ARCOBJCT", "ARCGWATR", GWaterCalculation_GW},
    {"OENBGLOC", "ONGRUNDW", GWaterCalculation_OENORM},  {"OESRMLOC", "ONGRUNDW", GWaterCalculation_OENORM},
    {"BEWLOC_", "BWGRUNDW", GWaterCalculation_OENORM},   {"NUED4022", "NUEGW", GWaterCalculation_OENORM},
};

// Indexed by the number of the calculation type, so the order here must follow the enumeration.
// GWATER_CalculatePictures uses it for calculations configured at the object type; on its other
// paths the draw type stays 0.
constexpr qint32 DrawTypes[5] = {0, 2, 9, 0, 0};

// Creates one picture and hands its ownership to the list. ASNumb is the record index, or -1 where
// the caller ties the picture to no record. Note that the type text comes last here but before the
// other texts in the constructor. The type is narrowed to eight bits.
void AddPic(TSVO_GWaterPics& APics, double ALG, qint32 AType, const QString& ATxt, const QString& ATxt2,
            qint32 ASNumb, const TVClass_FieldDef* AField, qint32 AColor = -1, const QString& ATypeText = QString()) {
  APics.Insert(std::make_unique<TSVO_GWaterPic>(ALG, quint8(AType), ATypeText, ATxt, ATxt2, ASNumb, AColor, AField));
}

bool SameText(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Reads one table: its records, field indexes by name and their texts.
struct TGWTable {
  // Both pointers are borrowed from the object; the struct is a short-lived view and must not
  // outlive the table.
  const TVClass_Table* Table = nullptr;
  const TVClass_TableStructure* Structure = nullptr;
  // To be checked before records are read: Text and Date go through Table without testing it once
  // the field index is valid. Field copes with a missing structure by returning -1.
  bool Ok() const { return Table && Structure && Table->GetRecordCount() > 0; }
  qint32 Field(const char* AName) const { return Structure ? Structure->FindFieldIndex(QLatin1String(AName)) : -1; }
  const TVClass_FieldDef* Def(qint32 AField) const {
    // A negative index gives null before Structure is touched, so the result of Field can be
    // passed on unchecked.
    return AField >= 0 ? Structure->FieldDefs()->FieldDef(AField) : nullptr;
  }
  QString Text(qint32 ARecord, qint32 AField) const {
    // A missing column reads as empty text. The readers rely on this for optional columns such as
    // time or comment and need no separate test.
    return AField >= 0 ? Table->GetRecord(ARecord)->GetValue(AField) : QString();
  }
  QString Date(qint32 ARecord, qint32 AField) const {
    return AField >= 0 ? Table->GetRecord(ARecord)->GetValueDateDisplay(AField) : QString();
  }
  const TVClass_Dictionary* Dictionary(qint32 AField) const {
    const TVClass_FieldDef* d = Def(AField);
    // Null for a missing field, for a field that is not a dictionary field and for a dictionary
    // that is not found; the readers treat all three alike.
    return d && d->IsDicField() ? TableGetDictionary(d->Field_Dic()) : nullptr;
  }
  quint16 Language() const { return Structure->Description()->Tab_Language(); }
};

// A table that is not found gives a view with two null pointers, for which Ok returns false and
// Field returns -1.
TGWTable FindGWTable(const TVClass_VardokObject* AObject, const QString& ADescriptor) {
  TGWTable t;
  t.Table = AObject->TABLES_FindTable(ADescriptor);
  t.Structure = t.Table ? t.Table->GetTableStructure() : nullptr;
  return t;
}

// The graphic property 1 (graphic type) of a code in the table's language; false for an unknown code.
bool CodeGraphicType(const TVClass_Dictionary* ADictionary, const QString& ACode, quint16 ALanguage, qint32& AType,
                     const TVClass_DictionaryCodeDef** ADef = nullptr) {
  const TVClass_DictionaryCodeDef* def = ADictionary ? ADictionary->SEARCH_CodeDef(ACode, ALanguage) : nullptr;
  if (ADef) *ADef = def;
  // Type 0 results both from an unknown code and from a known code without graphic data. The
  // return value separates the two cases.
  AType = def && def->Graphic() ? def->Graphic()->GraphicType() : 0;
  return def != nullptr;
}

// Reader for tables where a dictionary code in GWTYPE selects the symbol. It adds one picture per
// record and skips none: an unknown code still gives a picture, with type 0.
bool ReadGWTypeTable(const TVClass_VardokObject* AObject, const QString& ADesc, TSVO_GWaterPics& APics) {
  const TGWTable t = FindGWTable(AObject, ADesc);
  if (!t.Ok()) return false;
  const qint32 type = t.Field("GWTYPE"), depth = t.Field("WDSTGW");
  const TVClass_Dictionary* dictionary = t.Dictionary(type);
  // Type, depth and the dictionary are required. Date and time are looked up afterwards and may be
  // missing.
  if (type < 0 || depth < 0 || !dictionary) return false;
  const qint32 date = t.Field("WDTGW"), time = t.Field("WTMGW");
  for (qint32 i = 0; i < t.Table->GetRecordCount(); ++i) {
    qint32 g = 0;
    CodeGraphicType(dictionary, t.Text(i, type), t.Language(), g);
    QString text = t.Date(i, date);
    const QString timeText = t.Text(i, time);
    // The space goes in only between two present parts. Date and time give "\r", date, space,
    // time; a time alone gives "\r" and the time; with neither the text stays empty, without the
    // carriage return.
    if (!text.isEmpty() && !timeText.isEmpty()) text += u' ';
    text += timeText;
    if (!text.isEmpty()) text.prepend(u'\r');
    AddPic(APics, t.Table->GetRecord(i)->GetValueRealZero(depth), g, text, QString(), i, t.Def(depth));
  }
  // The count covers the whole list, including marks that GWATER_CalculatePictures added from sign
  // fields before this reader ran.
  return APics.Count() > 0;
}

// Follows the drilling progress day by day. The pictures sit at borehole depths, while the
// measured water levels appear as their second text.
bool ReadDrillWaterLevels(const TVClass_VardokObject* AObject, const QString& ADesc, TSVO_GWaterPics& APics) {
  const TGWTable t = FindGWTable(AObject, ADesc);
  if (!t.Ok()) return false;
  const qint32 date = t.Field("DRILLDATE"), start = t.Field("WLSTART"), end = t.Field("WLEND"),
               bottom = t.Field("BHDEPTH");
  if (date < 0 || start < 0 || end < 0 || bottom < 0) return false;
  const TVClass_FieldDef* field = t.Def(start);
  // Depth reached so far. It is carried from record to record, so the records must be in drilling
  // order. If the first day ends at 10 and the second at 18, the start levels are drawn at 0 and
  // 10 and the end levels at 10 and 18.
  double a = 0;
  for (qint32 i = 0; i < t.Table->GetRecordCount(); ++i) {
    const QString day = t.Text(i, date);
    // A record without a date is ignored completely and does not move the reached depth either.
    if (day.isEmpty()) continue;
    const QString dateText = u'\r' + StrFormatDateText(day, QStringLiteral("DD/MM"));
    AddPic(APics, a, 8, dateText, StrFormatNumberDecimals(t.Text(i, start), 2), i, field);
    // Without a bottom depth there is no end level, and the next dated record starts at the same
    // depth as this one.
    if (!t.Text(i, bottom).isEmpty()) {
      a = StrParseFloat(t.Text(i, bottom));
      AddPic(APics, a, 8, QString(), StrFormatNumberDecimals(t.Text(i, end), 2), i, field);
      // A separate mark without texts at the depth just reached, in addition to the end level.
      AddPic(APics, a, 9, QString(), QString(), i, field);
    }
  }
  return APics.Count() > 0;
}

// Reader for tables with one column per kind of water level. A record yields a picture for each
// filled column, up to nine; GW must exist as a column, the others may be missing.
bool ReadGWFields(const TVClass_VardokObject* AObject, const QString& ADesc, TSVO_GWaterPics& APics) {
  const TGWTable t = FindGWTable(AObject, ADesc);
  if (!t.Ok()) return false;
  const qint32 gw = t.Field("GW");
  if (gw < 0) return false;
  // These two object types use the second set of symbols: a GWF value gets type 18 instead of 2, a
  // GW value 16 instead of 1. The last four rows of the list have the same type in both sets.
  const bool alternative = SameText(AObject->ObjectDescriptor(), "G3BORLOG") ||
                           SameText(AObject->ObjectDescriptor(), "ARCOBJCT");
  const qint32 date = t.Field("GWDATUM"), time = t.Field("GWZEIT");
  qint32 comment = t.Field("GWCOMS");
  // The comment column has two possible names; GWCOMS takes precedence.
  if (comment < 0) comment = t.Field("COMMENTS");
  const TVClass_FieldDef* field = t.Def(gw);
  struct Level {
    const char* Name;
    qint32 Type;
    qint32 AltType;
    bool Reading;  // one of the three readings of which only the first dated one carries texts
  };
  // The order is significant: among the three readings the first filled one gets the texts, so GWF
  // comes before GWS and GWS before GW.
  static constexpr Level levels[] = {{"GWF", 2, 18, true},   {"GWS", 3, 17, true},   {"GW", 1, 16, true},
                                     {"GWV", 7, 7, false},   {"GWR", 4, 15, false},  {"GWAP", 19, 19, false},
                                     {"GWKLW", 14, 14, false}, {"GWSWS", 11, 11, false}, {"GWSWV", 12, 12, false}};
  for (qint32 i = 0; i < t.Table->GetRecordCount(); ++i) {
    QString text;
    const QString dateText = t.Date(i, date);
    if (!dateText.isEmpty()) text = u'\r' + dateText;
    const QString timeText = t.Text(i, time);
    // A time after a date is set off by two spaces on the same line; without a date it opens the
    // line itself. Date D and time T give "\rD  Th".
    if (!timeText.isEmpty()) text += (dateText.isEmpty() ? QStringLiteral("\r") : QStringLiteral("  ")) + timeText + u'h';
    const QString commentText = t.Text(i, comment);
    const QString text2 = commentText.isEmpty() ? QString() : u'\r' + commentText;
    // Starts anew for each record, so every record can show its own date once.
    bool readingDated = false;
    for (const Level& l : levels) {
      const qint32 f = t.Field(l.Name);
      if (f < 0 || t.Text(i, f).isEmpty()) continue;
      // With a date and values in GWF, GW and GWR, the GWF picture carries the texts, the GW
      // picture none, and the GWR picture carries them again because it is not one of the
      // readings.
      const bool withTexts = !l.Reading || !readingDated;
      AddPic(APics, t.Table->GetRecord(i)->GetValueRealZero(f), alternative ? l.AltType : l.Type,
             withTexts ? text : QString(), withTexts ? text2 : QString(), i, field);
      // A time alone also makes the text non-empty and counts as dated. If only a comment is
      // present the flag stays false, and the comment appears at each filled reading.
      if (l.Reading && !text.isEmpty()) readingDated = true;
    }
  }
  return APics.Count() > 0;
}

// Reader for tables where a record describes a water event with a start depth and an optional end
// depth. The graphic type of the GWART code decides whether one or two pictures are drawn and with
// which symbols.
bool ReadGWArtTable(const TVClass_VardokObject* AObject, const QString& ADesc, TSVO_GWaterPics& APics) {
  const TGWTable t = FindGWTable(AObject, ADesc);
  if (!t.Ok()) return false;
  const qint32 kind = t.Field("GWART"), top = t.Field("GWTIEFEA"), bottom = t.Field("GWTIEFEZ");
  const TVClass_Dictionary* dictionary = t.Dictionary(kind);
  if (kind < 0 || top < 0 || !dictionary) return false;
  const TVClass_FieldDef* field = t.Def(top);
  // X is the column suffix, "A" for the start and "Z" for the end, giving names such as GWDATUMA.
  // The buffer behind qPrintable lives until the end of the full expression, long enough for the
  // Field call but not for keeping the pointer. The result begins with a carriage return even if
  // date and time are both missing.
  auto textOf = [&](qint32 i, const char* X) {
    const QString dateText = t.Date(i, t.Field(qPrintable(QStringLiteral("GWDATUM") + QLatin1String(X))));
    QString text = dateText.isEmpty() ? QString() : dateText;
    const QString timeText = t.Text(i, t.Field(qPrintable(QStringLiteral("GWUHRZEIT") + QLatin1String(X))));
    if (!timeText.isEmpty()) text += (dateText.isEmpty() ? QStringLiteral("\r") : QStringLiteral("  ")) + timeText;
    return u'\r' + text;
  };
  for (qint32 i = 0; i < t.Table->GetRecordCount(); ++i) {
    qint32 g = 0;
    // Here an unknown code drops the record, unlike in ReadGWTypeTable, because without the
    // graphic type the pair of symbols cannot be chosen.
    if (!CodeGraphicType(dictionary, t.Text(i, kind), t.Language(), g)) continue;
    const double A = t.Table->GetRecord(i)->GetValueRealZero(top);
    qint32 first = -1, second = -1;  // second 0: automatic
    // These types are single marks; an end depth in the record is not drawn.
    if (g == 1 || g == 4) {
      AddPic(APics, A, g, textOf(i, "A"), QString(), i, field);
      continue;
    }
    // The start is drawn as type 1 and the code's own symbol is placed at the end depth. Type 3
    // with depths 5 and 2 gives type 1 at 5 and type 3 at 2.
    if (g == 2 || g == 3 || g == 11 || g == 12) {
      first = 1;
      second = g;
    } else if (g == 7 || g == 13 || g == 14) {
      // The other way round: the code's own symbol marks the start, and the end symbol is worked
      // out from the two depths.
      first = g;
      second = 0;
    } else {
      continue;
    }
    AddPic(APics, A, first, textOf(i, "A"), QString(), i, field);
    // An empty end depth leaves the start mark standing alone, so no end mark appears at depth 0.
    if (bottom >= 0 && !t.Text(i, bottom).isEmpty()) {
      const double Z = t.Table->GetRecord(i)->GetValueRealZero(bottom);
      // Depth grows downwards, so an end at or below the start gives type 2 and a higher end type
      // 3: from 3 to 5 gives 2, from 5 to 3 gives 3.
      if (second == 0) second = Z >= A ? 2 : 3;
      AddPic(APics, Z, second, textOf(i, "Z"), QString(), i, field);
    }
  }
  return APics.Count() > 0;
}

// Maps a calculation type to its reader, both for configured and for automatic calculations. A new
// type needs a case here and an entry in DrawTypes.
bool RunCalculation(const TVClass_VardokObject* AObject, TGWaterCalculationType AKind, const QString& ADesc,
                    TSVO_GWaterPics& APics) {
  switch (AKind) {
    case GWaterCalculation_GWTYPE:
      return ReadGWTypeTable(AObject, ADesc, APics);
    case GWaterCalculation_DrillWaterlevels:
      return ReadDrillWaterLevels(AObject, ADesc, APics);
    case GWaterCalculation_GW:
      return ReadGWFields(AObject, ADesc, APics);
    case GWaterCalculation_OENORM:
      return ReadGWArtTable(AObject, ADesc, APics);
    default:
      return false;
  }
}

// A picture from a record field when its text is not empty, with a date text.
void AddRecordFieldPicture(const TGWTable& t, qint32 i, const char* AField, const char* ADateField, qint32 AType,
                           TSVO_GWaterPics& APics) {
  // A missing column gives -1 and thus empty text, so the function returns before a picture
  // without a field definition could be added.
  const qint32 f = t.Field(AField);
  const QString text = t.Text(i, f);
  if (text.isEmpty()) return;
  const QString dateText = t.Text(i, t.Field(ADateField));
  const QString txt = dateText.isEmpty() ? QString() : u'\r' + StrFormatDateTextAs(dateText, QString());
  AddPic(APics, StrParseFloat(text), AType, txt, QString(), -1, t.Def(f));
}

// Each record can give two independent pictures, the water entry with type 1 and the final level
// with type 6.
bool ReadBMLWATLV(const TVClass_VardokObject* AObject, TSVO_GWaterPics& APics) {
  const TGWTable t = FindGWTable(AObject, QStringLiteral("BMLWATLV"));
  if (!t.Ok()) return false;
  for (qint32 i = 0; i < t.Table->GetRecordCount(); ++i) {
    AddRecordFieldPicture(t, i, "ENTRYDEPTH", "ENTRYDATE", 1, APics);
    AddRecordFieldPicture(t, i, "WLEND", "WLENDDATE", 6, APics);
  }
  return APics.Count() > 0;
}

// Combines two tables. A missing R1WATLEV does not end the function, since R1WATREG alone can
// still provide pictures.
bool ReadR1WATLEV(const TVClass_VardokObject* AObject, TSVO_GWaterPics& APics) {
  const TGWTable levels = FindGWTable(AObject, QStringLiteral("R1WATLEV"));
  if (levels.Ok()) {
    for (qint32 i = 0; i < levels.Table->GetRecordCount(); ++i) {
      const QString day = levels.Text(i, levels.Field("DRILLDATE"));
      const QString text = day.isEmpty() ? QString() : u'\r' + day;
      // The first entry names std::pair and so fixes the element type; the bare braces after it
      // depend on that. The types are not in numerical order: rising levels get 3 and falling ones
      // 2.
      for (const auto& [name, type] : {std::pair{"WLSTART", 1}, {"WLUP", 3}, {"WLDOWN", 2}, {"WLEND", 4}}) {
        const qint32 f = levels.Field(name);
        const QString v = levels.Text(i, f);
        if (!v.isEmpty()) AddPic(APics, StrParseFloat(v), type, text, QString(), i, levels.Def(f));
      }
    }
  }
  const TGWTable reg = FindGWTable(AObject, QStringLiteral("R1WATREG"));
  const qint32 level = reg.Field("WATLEVEL"), start = reg.Field("WLSTART"), date = reg.Field("WATDATE");
  // Null if the table is missing or has no records, so this one test also protects the loop below.
  const TVClass_Dictionary* dictionary = reg.Ok() ? reg.Dictionary(level) : nullptr;
  if (dictionary && start >= 0)
    for (qint32 i = 0; i < reg.Table->GetRecordCount(); ++i) {
      const QString code = reg.Text(i, level);
      const TVClass_DictionaryCodeDef* def = nullptr;
      qint32 g = 0;
      // Fallback for a code the dictionary does not know: the raw code becomes the text, with type
      // 0 and no colour of its own.
      QString txt = code;
      qint32 color = -1;
      if (CodeGraphicType(dictionary, code, reg.Language(), g, &def)) {
        txt = def->LongWithoutComment();
        // White counts as "no colour set" and leaves the value at -1, the same default that AddPic
        // uses.
        if (def->Sign() && def->Sign()->SignColor() != 0xFFFFFF) color = qint32(def->Sign()->SignColor());
      }
      AddPic(APics, reg.Table->GetRecord(i)->GetValueRealZero(start), g, txt, u'\r' + reg.Text(i, date), i,
             reg.Def(level), color);
    }
  return APics.Count() > 0;
}

// Draws the start level of each record as type 1; records without one are skipped, and a missing
// date merely leaves the text empty.
bool ReadZ1WATLEV(const TVClass_VardokObject* AObject, TSVO_GWaterPics& APics) {
  const TGWTable t = FindGWTable(AObject, QStringLiteral("Z1WATLEV"));
  if (!t.Ok()) return false;
  for (qint32 i = 0; i < t.Table->GetRecordCount(); ++i) {
    const qint32 f = t.Field("WLSTART");
    const QString v = t.Text(i, f);
    if (v.isEmpty()) continue;
    const QString day = t.Text(i, t.Field("DRILLDATE"));
    AddPic(APics, StrParseFloat(v), 1, day.isEmpty() ? QString() : u'\r' + day, QString(), i, t.Def(f));
  }
  return APics.Count() > 0;
}

// The depth at which water was struck and the water level are independent, so a record gives none,
// one or two pictures.
bool ReadBAAQUDET(const TVClass_VardokObject* AObject, TSVO_GWaterPics& APics) {
  const TGWTable t = FindGWTable(AObject, QStringLiteral("BAAQUDET"));
  if (!t.Ok()) return false;
  const qint32 struck = t.Field("WATSTRUCK"), level = t.Field("WATLEVEL"), yield = t.Field("EYIELD"),
               tds = t.Field("TDS");
  for (qint32 i = 0; i < t.Table->GetRecordCount(); ++i) {
    if (!t.Text(i, struck).isEmpty()) {
      // Both labels are written in any case, their values and units only if present. With a yield
      // of 12 and no TDS the text is "\rTDS: \rYield: 12 m³/h".
      QString text = QStringLiteral("\rTDS: ");
      if (!t.Text(i, tds).isEmpty()) text += StrUseLocaleDecimalSeparator(t.Text(i, tds)) + QStringLiteral(" mg/l");
      text += QStringLiteral("\rYield: ");
      if (!t.Text(i, yield).isEmpty())
        text += StrUseLocaleDecimalSeparator(t.Text(i, yield)) + QStringLiteral(" m\u00B3/h");
      AddPic(APics, StrParseFloat(t.Text(i, struck)), 10, text, QString(), i, t.Def(level));
    }
    if (!t.Text(i, level).isEmpty())
      AddPic(APics, StrParseFloat(t.Text(i, level)), 1, QString(), QString(), i, t.Def(level));
  }
  return APics.Count() > 0;
}

}  // namespace

// Returns the row of the object's type in GWaterAutoCalculations, ignoring case, or -1.
qint32 TVClass_VardokObject::GWATER_FindAutoCalculation() const {
  const QString type = ObjectDescriptor();
  // Needed because the table has a row with an empty type name, which an empty descriptor would
  // otherwise match.
  if (type.isEmpty()) return -1;
  // The bound repeats the array size and has to change with it.
  for (qint32 i = 0; i < 20; ++i)
    if (SameText(type, GWaterAutoCalculations[i].ObjectTypeDescriptor)) return i;
  return -1;
}

// Tries the sources in a fixed order: a general-data field named directly, sign fields, the
// calculation configured for ADataSource, the automatic one for the object type, fixed tables or
// fields of certain types, and finally the layer descriptions. Pictures are appended to GWPics,
// which is not cleared here, so callers pass an empty list if they want this result alone.
bool TVClass_VardokObject::GWATER_CalculatePictures(const QString& ADataSource, TSVO_GWaterPics& GWPics,
                                                    qint32& DetectedDrawType) {
  DetectedDrawType = 0;
  // Adds one picture from a general-data field, with the content of a second field as date text if
  // that one is named and filled. An empty level adds nothing.
  auto generalDataPicture = [&](const QString& AField, const QString& ADateField, qint32 AType) {
    const QString content = GENDATA_GetFieldContent(AField);
    if (content.isEmpty()) return;
    QString text;
    if (!ADateField.isEmpty()) {
      const QString date = GENDATA_GetFieldContent(ADateField);
      if (!date.isEmpty()) text = u'\r' + date;
    }
    AddPic(GWPics, GENDATA_GetFieldContentReal(AField), AType, text, QString(), -1, GENDATA_FindField(AField));
  };
  if (StrIsDollarName(ADataSource)) {
    // Strips the first and last character: "$GW$" has size 4, and two characters from position 1
    // give "GW".
    const QString field = ADataSource.mid(1, ADataSource.size() - 2);
    bool ok = false;
    const double depth = StrParseFloatOk(GENDATA_GetFieldContent(field), ok);
    // A field named directly is the sole source. If it holds no number the call fails without
    // trying the others.
    if (!ok) return false;
    AddPic(GWPics, depth, 1, QString(), QString(), -1, GENDATA_FindField(field));
    return true;
  }
  // Sign fields of the general data add marks whatever the result.
  for (TVClass_TableStructure* s : ObjectTypeDataStructures(1))
    for (qint32 f = 2; f < s->FieldDefs()->Count(); ++f) {
      const TVClass_FieldDef* def = s->FieldDefs()->FieldDef(f);
      // The sign kind serves directly as the picture type. A field in use for two kinds gives two
      // pictures at the same depth.
      for (qint32 kind = 1; kind <= 3; ++kind) {
        if (!def->UseForSign(kind)) continue;
        bool ok = false;
        const double depth = StrParseFloatOk(GENDATA_GetFieldContent(def->Field_Name()), ok);
        if (ok) AddPic(GWPics, depth, kind, QString(), QString(), -1, def);
      }
    }
  const TVClass_ObjectTypeDefinitions* defs = VardokObjectDefinitions();
  const TVClass_ObjectType* type = defs ? defs->FindObjectType(ObjectDescriptor()) : nullptr;
  if (type)
    if (const TObjectTypeGWaterCalculation* c = type->FObjectTypeGWaterCalculations.FindCalculation(ADataSource)) {
      // A configured calculation is final: its result is returned even if it found nothing, and
      // the automatic calculation and the layer texts are not consulted.
      DetectedDrawType = DrawTypes[c->CalculationType];
      return RunCalculation(this, c->CalculationType, ADataSource, GWPics);
    }
  bool result = false;
  const qint32 automatic = GWATER_FindAutoCalculation();
  if (automatic >= 0) {
    const TGWaterAutoCalculation& row = GWaterAutoCalculations[automatic];
    // The table comes from the row, not from ADataSource.
    result = RunCalculation(this, row.CalculationType, QLatin1String(row.TableDescriptor), GWPics);
    const TVClass_TableStructure* layers = TABLES_FindDataStructure(2, false);
    if (!layers) layers = TABLES_FindDataStructure(19, false);
    // The search goes on only if the layer structure, taken from group 2 or else 19, is SEP1
    // compatible, as its layer texts may then hold further statements. The pictures found so far
    // stay in the list and count in the final result.
    if (!layers || !layers->Description()->IsSEP1Compatible()) return result;
  }
  // None of the types tested from here on has a row in GWaterAutoCalculations, so objects with an
  // automatic calculation pass straight to the layer descriptions.
  const QString t = ObjectDescriptor();
  if (SameText(t, "BMLLOCAT")) return ReadBMLWATLV(this, GWPics);
  if (SameText(t, "R1BORLOG")) return ReadR1WATLEV(this, GWPics);
  if (SameText(t, "Z1BORLOG")) return ReadZ1WATLEV(this, GWPics);
  if (SameText(t, "BABORLOG")) return ReadBAAQUDET(this, GWPics);
  if (SameText(t, "ZMBORLOG")) {
    generalDataPicture(QStringLiteral("WASTATIC"), QStringLiteral("TESTDATE"), 4);
    generalDataPicture(QStringLiteral("WASUPMAIN"), QString(), 10);
    return GWPics.Count() > 0;
  }
  if (SameText(t, "BOKORVAL")) {
    generalDataPicture(QStringLiteral("GWEIN"), QStringLiteral("GWEINDAT"), 1);
    generalDataPicture(QStringLiteral("GWEND"), QStringLiteral("GWENDDAT"), 4);
    return GWPics.Count() > 0;
  }
  if (SameText(t, "MIRTGEOA")) {
    generalDataPicture(QStringLiteral("GW"), QStringLiteral("GWDATUM"), 1);
    generalDataPicture(QStringLiteral("OBGW"), QStringLiteral("OBGWDATUM"), 4);
    return GWPics.Count() > 0;
  }
  // Ground-water statements coded in the layer descriptions.
  const TGWTable layerTable = FindGWTable(this, ADataSource);
  // The record count need not be tested as in Ok; with no records the loops simply do not run.
  if (layerTable.Table && layerTable.Structure) {
    const TVClass_TableStructure* s = layerTable.Structure;
    // Fields up to and including the depth-to field hold no statements to be searched. The same
    // field is attached to the pictures as their source.
    const qint32 depthTo = s->GetDepthToFldNr();
    for (qint32 i = 0; i < layerTable.Table->GetRecordCount(); ++i)
      for (qint32 f = depthTo + 1; f < s->FieldDefs()->Count(); ++f) {
        const QString text = layerTable.Text(i, f);
        const TVClass_FieldDef* def = s->FieldDefs()->FieldDef(f);
        if (text.isEmpty() || !def->IsDicField() || !TableGetDictionary(def->Field_Dic())) continue;
        // The helper keeps the parsing position, so each text needs its own instance; NextCut then
        // moves it on piece by piece.
        TDictionaryParseHelper h(text, def->Field_Dic(), s->IsSEPCompatible(f), s->GetSEPDefWB(f));
        // Limits the number of steps in case the parser never reports an end. A text of 3
        // characters allows at most 5 passes.
        for (qsizetype guard = 0; guard <= text.size() + 1; ++guard) {
          h.NextCut();
          if (h.CutCode > 2 && !h.CutTeil.isEmpty() && h.FinalDictionary && VardokDictionaryRegistration) {
            // Declared inside the loop so that no value, colour or text from an earlier piece
            // reaches the next picture.
            double value = 0;
            quint16 drawType = 0;
            qint32 color = -1;
            QString typeText, remark, statement;
            if (VardokDictionaryRegistration->TRANSLATE_GroundWater(layerTable.Language(), h, value, drawType, color,
                                                                typeText, remark, statement))
              AddPic(GWPics, value, drawType, remark, QString(), i, layerTable.Def(depthTo), color, typeText);
          }
          // Codes 0 and 1 end the text. They are tested after the translation step, which ignores
          // them anyway because it requires a code above 2.
          if (h.CutCode == 0 || h.CutCode == 1) break;
        }
      }
  }
  return GWPics.Count() > 0;
}

// Gives the depth of the first picture of type 1 in list order, or, if there is none, of the first
// of type 4. Depths are not compared: with type 4 at 2 followed by type 1 at 5 and type 1 at 3,
// the result is 5.
bool TVClass_VardokObject::GWATER_GetHighestValue(const QString& GWTab, double& GW) {
  // GW is 0 whenever the method returns false, so the return value is needed to tell a missing
  // level from a level at depth 0.
  GW = 0;
  TSVO_GWaterPics pics;
  qint32 drawType = 0;
  if (!GWATER_CalculatePictures(GWTab, pics, drawType)) return false;
  // The preferred type is the outer loop, so the whole list is searched for type 1 before type 4
  // is considered.
  for (qint32 wanted : {1, 4})
    for (qint32 i = 0; i < pics.Count(); ++i)
      if (pics.Item(i)->GWType == wanted) {
        GW = pics.Item(i)->LG;
        return true;
      }
  return false;
}

// Appends an entry for each configured calculation whose table structure the object has: the
// display name followed by the descriptor in brackets. Existing entries of AList remain, and
// automatic calculations are not listed.
void TVClass_VardokObject::GWATER_AddTableNames(QStringList& AList) const {
  const TVClass_ObjectTypeDefinitions* defs = VardokObjectDefinitions();
  const TVClass_ObjectType* type = defs ? defs->FindObjectType(ObjectDescriptor()) : nullptr;
  if (!type) return;
  for (qint32 i = 0; i < type->FObjectTypeGWaterCalculations.Count(); ++i) {
    const TObjectTypeGWaterCalculation* c = type->FObjectTypeGWaterCalculations.At(i);
    if (const TVClass_TableStructure* s = TABLES_FindDataStructure(c->TableDesciptor))
      AList.append(s->Description()->DisplayNameCLDefault() + u' ' + StrEncloseInBrackets(c->TableDesciptor, false));
  }
}
