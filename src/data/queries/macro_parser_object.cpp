// The stored-object references of the macro parser: fields of the object's tables,
// design profiles at the record's depth, GIS functions and table functions.

#include <QFileInfo>
#include <cmath>

#include "core/number_text.h"
#include "core/text_search.h"
#include "core/vardok_error.h"
#include "data/queries/coordinate_transformation.h"
#include "data/queries/macro_parser.h"
#include "data/queries/macro_parser_object.h"
#include "framework/persistent/tv_vardok.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

// One shared table of callbacks, created empty at the first call. It is returned by reference so
// that the installer can fill it in; FillObjectParameterValues tests each link before calling it,
// so a link that is not set costs only the value that depends on it.
TMacroParserObjectLinks& MacroParserObjectLinks() {
  static TMacroParserObjectLinks links;
  return links;
}

namespace {

// Rejects empty text before parsing, so a blank value counts as a gap in a profile and not as
// zero.
bool ValueOf(const QString& AText, double& AValue) { return !AText.isEmpty() && StrTryParseFloat(AText, AValue); }

// Linear between two rows: value 2 at depth 10 and 4 at depth 20 give 3 at depth 15. Rows at equal
// depth return the first value, which avoids a division by zero.
double Interpolate(const TDesignProfileRow& A, double va, const TDesignProfileRow& B, double vb, double ADepth) {
  if (B.Depth == A.Depth) return va;
  return va + (vb - va) * (ADepth - A.Depth) / (B.Depth - A.Depth);
}

qint32 TableTypeOf(const TVClass_TableStructure* S) { return S && S->Description() ? S->Description()->Tab_Type() : -1; }

// The name=value items between "(" and ")" of a GIS function reference.
QStringList FunctionItems(const QString& AName) {
  // A blank ends an item, so neither a key nor a value may contain one, and "X = A" falls apart
  // into three items.
  return StrExtractBetween(AName, QStringLiteral("("), QStringLiteral(")"), false, false).split(u' ', Qt::SkipEmptyParts);
}

// Keys are compared without regard to case, and the first matching item wins. An absent key gives
// an empty string.
QString ItemValue(const QStringList& AItems, const char* AKey) {
  for (const QString& item : AItems)
    if (StrCopyBefore(item, u'=', false).compare(QLatin1StringView(AKey), Qt::CaseInsensitive) == 0)
      return StrCopyAfter(item, u'=', false);
  return {};
}

}  // namespace

// Expects the rows in ascending depth, because the last shallower row and the first deeper row are
// taken as neighbours. With values 10 at depth 0 and 20 at depth 10, depth 4 gives 14. An exact
// hit returns the stored text without a number check, only with a decimal point for the comma.
QString DesignProfileValueAtDepth(const std::vector<TDesignProfileRow>& ARows, double ADepth) {
  const TDesignProfileRow* above = nullptr;
  const TDesignProfileRow* below = nullptr;
  for (const TDesignProfileRow& r : ARows) {
    if (r.Depth == ADepth) {
      QString v = r.Value;
      return v.replace(u',', u'.');
    }
    // A row without a value still becomes the neighbour. The result is then empty; the search does
    // not go on to a more distant row that has a value.
    if (r.Depth < ADepth) above = &r;
    else if (!below) below = &r;
  }
  double va = 0, vb = 0;
  // Nothing is extrapolated: a depth before the first or beyond the last row has only one
  // neighbour and gives an empty result.
  if (!above || !below || !ValueOf(above->Value, va) || !ValueOf(below->Value, vb)) return {};
  return StrFormatFloatShort(Interpolate(*above, va, *below, vb, ADepth));
}

// Sums trapezoids from the first row with a value down to ADepth, again relying on ascending rows.
// Values 2, 4, 4 at depths 0, 10, 20 give for depth 15: (2+4)*10/2 = 30 plus (4+4)*5/2 = 20,
// together 50.
QString DesignProfileArea(const std::vector<TDesignProfileRow>& ARows, double ADepth) {
  double sum = 0;
  const TDesignProfileRow* prev = nullptr;
  for (const TDesignProfileRow& r : ARows) {
    double vp = 0, v = 0;
    const bool both = prev && ValueOf(prev->Value, vp) && ValueOf(r.Value, v);
    // The first row beyond ADepth closes the sum with a partial strip, whose lower edge is
    // interpolated at ADepth.
    if (r.Depth > ADepth) {
      if (both) sum += (vp + Interpolate(*prev, vp, r, v, ADepth)) * (ADepth - prev->Depth) / 2;
      return StrFormatFloatShort(sum);
    }
    if (both) sum += (vp + v) * (r.Depth - prev->Depth) / 2;
    if (r.Depth == ADepth) return StrFormatFloatShort(sum);
    // An empty row does not become the predecessor, so the next strip spans the gap: 2 at depth 0,
    // empty at 10 and 4 at 20 count as one strip of (2+4)*20/2 = 60.
    if (!r.Value.isEmpty()) prev = &r;
  }
  // The rows ended before ADepth was reached; the result is empty rather than a partial area.
  return {};
}

// Works only on references that are still undefined, so whatever an earlier step has claimed keeps
// its type. The first pass takes the special forms, and the second treats the rest as object
// translation or as table.field. The result is true as soon as one reference needs the object;
// references marked missing do not count.
bool TVClass_MacroParser::ParseObjectParameters(const TVClass_Table* ATable, const QString& AINVID,
                                                bool AObjectTranslate) {
  if (!ObjectTypeDefinitions || !OnGetVardokObjectDescriptor) return false;
  const QString objectType = OnGetVardokObjectDescriptor(this, AINVID);
  if (objectType.isEmpty()) return false;
  bool needed = false;
  TVClass_MacroParameters* refs = ParameterReferences();
  for (qint32 i = 0; i < refs->Count(); ++i) {
    TVClass_MacroParameter* p = refs->Item(i);
    if (p->ParameterType() != mpaty_undefined) continue;
    const QString name = p->Parameter();
    // This form is matched anywhere in the name and with exact case, unlike the prefixes below,
    // which ignore case.
    if (name.contains(u"%DP_")) {
      p->SetParameterType(mpaty_DesignProfile);
      const TVClass_TableStructure* s = ATable ? ATable->TableStructure() : nullptr;
      const qint32 depth = s ? s->GetDepthToFldNr() : -1;
      p->SetDepthFieldIndex(static_cast<qint16>(depth));
      // The missing state keeps FillObjectParameterValues from reading the record with a depth
      // index of -1.
      if (depth < 0) p->SetParameterState(mpast_ParameterMissing);
      else needed = true;
    } else if (name.startsWith(u"VORE(", Qt::CaseInsensitive)) {
      p->SetParameterType(mpaty_VOREFunction);
      needed = true;
    } else {
      bool tableFunction = false;
      // Each prefix needs its own branch under mpaty_TableFunction in FillObjectParameterValues.
      // One added only here would end in the last branch there and be run as a layer query.
      for (const char* k : {"%MAXDEPTH", "%CHECKTABLECOUNT", "%VLQ", "%OBJECTID", "%PRJ_ID", "%PRJIDTK25"})
        tableFunction = tableFunction || name.startsWith(QLatin1StringView(k), Qt::CaseInsensitive);
      if (!tableFunction) continue;
      p->SetParameterType(mpaty_TableFunction);
      needed = true;
    }
    PublishParsing(p);
  }
  for (qint32 i = 0; i < refs->Count(); ++i) {
    TVClass_MacroParameter* p = refs->Item(i);
    if (p->ParameterType() != mpaty_undefined) continue;
    if (AObjectTranslate) {
      // The object translates the whole reference when the values are filled.
      p->SetParameterType(mpaty_VardokObjectTranslate);
      needed = true;
      PublishParsing(p);
      continue;
    }
    const QString tableName = StrCopyBefore(p->Parameter(), u'.', false);
    // A reference without a table part stays undefined and is not published.
    if (tableName.isEmpty()) continue;
    p->SetVardokObjectTableName(tableName);
    p->SetVardokObjectFieldName(StrCopyAfter(p->Parameter(), u'.', false));
    p->SetParameterType(mpaty_VardokObject);
    const TV_Vardok* found = nullptr;
    // Three table names denote core structures, looked up by number, with a second number tried
    // for FILREG. Any other name is searched among the data structures of the object type.
    if (tableName.compare(u"LOCREG", Qt::CaseInsensitive) == 0) {
      found = ObjectTypeDefinitions->FindObjectTypeCoreStructure(objectType, 1);
    } else if (tableName.compare(u"FILREG", Qt::CaseInsensitive) == 0) {
      found = ObjectTypeDefinitions->FindObjectTypeCoreStructure(objectType, 8);
      if (!found) found = ObjectTypeDefinitions->FindObjectTypeCoreStructure(objectType, 31);
    } else if (tableName.compare(u"PRBREG", Qt::CaseInsensitive) == 0) {
      found = ObjectTypeDefinitions->FindObjectTypeCoreStructure(objectType, 9);
    } else {
      found = ObjectTypeDefinitions->FindObjectTypeDataStructure(objectType, tableName);
    }
    const auto* s = dynamic_cast<const TVClass_TableStructure*>(found);
    qint32 index = -1;
    const TVClass_FieldDef* def = s ? s->FieldDefs()->FindFieldDef(p->VardokObjectFieldName(), index) : nullptr;
    if (def) {
      p->SetParameterDef(def, index);
      // Replaces the name written in the formula by the structure's descriptor, which is what
      // FindTable receives when the values are filled.
      p->SetVardokObjectTableName(s->StructureDescriptor());
      needed = true;
    } else {
      p->SetParameterState(mpast_ParameterMissing);
    }
    PublishParsing(p);
  }
  return needed;
}

// Runs after ParseObjectParameters, which sets the types, field indexes and table names used here.
// A break inside a case still reaches PublishValue, so empty values and newly missing states are
// passed on to the macros as well. Design profiles and VORE functions read fields of ARecord and
// therefore need a record.
void TVClass_MacroParser::FillObjectParameterValues(TV_Vardok* AnObject, const TVClass_Record* ARecord,
                                                    const QString& AINVID, const TVClass_CalcFormula* AFormula) {
  const TMacroParserObjectLinks& links = MacroParserObjectLinks();
  TVClass_MacroParameters* refs = ParameterReferences();
  for (qint32 i = 0; i < refs->Count(); ++i) {
    TVClass_MacroParameter* p = refs->Item(i);
    // This also skips references that an earlier fill marked missing, unless their state has been
    // reset in between.
    if (p->ParameterState() == mpast_ParameterMissing) continue;
    const QString name = p->Parameter();
    switch (p->ParameterType()) {
      case mpaty_VardokObject: {
        // Emptied first, so that an early break does not publish the value of the previously
        // filled record. The cases below that start with the same call do so for the same reason.
        p->SetRecordValueFromValue(QString(), false);
        TVClass_Table* table = links.FindTable ? links.FindTable(AnObject, p->VardokObjectTableName()) : nullptr;
        if (!table) break;
        // Type 1 tables are read by field name through GeneralDataField; the others by the record
        // with this INVID and the index found during parsing. If there is no such record the value
        // stays empty and is not marked missing.
        if (TableTypeOf(table->TableStructure()) == 1) {
          if (links.GeneralDataField)
            p->SetRecordValueFromString(links.GeneralDataField(AnObject, p->VardokObjectFieldName()));
        } else if (const TVClass_Record* r = table->FindRecordByINVID(AINVID)) {
          p->SetRecordValueFromString(r->GetValue(p->ParameterIndex()));
        }
        break;
      }
      case mpaty_VardokObjectTranslate: {
        const TVClass_Table* table = ARecord ? MacroRecordTable(ARecord) : nullptr;
        const TVClass_TableStructure* s = table ? table->TableStructure() : nullptr;
        if (!s) {
          p->SetParameterState(mpast_ParameterMissing);
          break;
        }
        // Stays text when no translation link is installed; otherwise the link can set it along
        // with the value.
        TVardokFieldType type = vardft_Text;
        QString value;
        if (TableTypeOf(s) == 1) {
          if (links.TranslateGeneralData) value = links.TranslateGeneralData(AnObject, p->ParameterRelation(), AINVID, type);
        } else if (links.TranslateRecordData) {
          value = links.TranslateRecordData(AnObject, p->ParameterRelation(), ARecord, s, type);
        }
        p->SetRecordValueFromString(value);
        // The translation's type is the parameter's, so a condition compares the value as such.
        p->ParameterDef()->SetField_Name(p->Parameter());
        p->ParameterDef()->SetFieldTypeType(type);
        break;
      }
      case mpaty_DesignProfile: {
        p->SetRecordValueFromValue(QString(), false);
        // The name reads "%DP_", value field, colon, profile: "%DP_QC:P1" takes field QC from
        // profile P1.
        const QString profile = StrCopyAfter(name, u':', false);
        const TVClass_Table* table =
            profile.isEmpty() || !links.DesignProfileTable ? nullptr : links.DesignProfileTable(AnObject, profile);
        if (!table) break;
        const QString valueField = StrCopyAfter(StrCopyBefore(name, u':', false), u'_', false);
        const qint32 depthField = table->TableStructure()->GetDepthToFldNr();
        const qint32 valueIndex = table->FindFieldIndex(valueField);
        if (depthField < 0 || valueIndex < 0) break;
        std::vector<TDesignProfileRow> rows;
        for (qint32 k = 0; k < table->GetRecordCount(); ++k) {
          const TVClass_Record* r = table->GetRecord(k);
          // Rows are passed on in table order without sorting, although both profile functions
          // depend on ascending depth.
          rows.push_back({r->GetValueReal(depthField), r->GetValue(valueIndex)});
        }
        double depth = 0;
        if (!StrTryParseFloat(ARecord->GetValue(p->DepthFieldIndex()), depth)) break;
        p->SetRecordValueFromString(p->Format().compare(u"AREA", Qt::CaseInsensitive) == 0
                                        ? DesignProfileArea(rows, depth)
                                        : DesignProfileValueAtDepth(rows, depth));
        break;
      }
      case mpaty_VOREFunction: {
        p->SetRecordValueFromValue(QString(), false);
        const QStringList items = FunctionItems(name);
        const QString method = ItemValue(items, "Method");
        // The item gives the name of a record field, not the number itself: "X=A" reads field A.
        // An unknown field or a value that is no number returns false.
        auto field = [&](const char* key, double& v) {
          const qint32 index = ARecord->FindFieldIndex(ItemValue(items, key));
          return index >= 0 && StrTryParseFloat(ARecord->GetValue(index), v);
        };
        double x = 0, y = 0, epsg = 0;
        QString value;
        if (method.compare(u"TransformCoord", Qt::CaseInsensitive) == 0 ||
            method.compare(u"TransformCoordMIRT", Qt::CaseInsensitive) == 0) {
          if (field("X", x) && field("Y", y) && field("EPSG", epsg)) {
            // A destination that is no number leaves the parser as the conversion error.
            const qint32 dest = static_cast<qint32>(StrParseFloatStrict(ItemValue(items, "DestEPSG")));
            // NAN marks "no result": if the transformation leaves the outputs untouched, value
            // stays empty and the reference becomes missing.
            double ox = NAN, oy = NAN;
            if (method.compare(u"TransformCoordMIRT", Qt::CaseInsensitive) == 0)
              TransformCoordinateOnline(static_cast<qint32>(epsg), dest, x, y, ox, oy);
            else
              TransformCoordinateLocal(static_cast<qint32>(epsg), dest, x, y, ox, oy);
            // Anything but "Y", including an absent Result item, selects the x coordinate.
            const double chosen = ItemValue(items, "Result").compare(u"Y", Qt::CaseInsensitive) == 0 ? oy : ox;
            if (!std::isnan(chosen)) value = StrFormatFloatShort(chosen);
          }
        } else if (method.compare(u"ValidateEPSGBounding", Qt::CaseInsensitive) == 0) {
          // "0" is a real answer for a point outside the area, while unreadable input leaves value
          // empty and so becomes missing.
          if (field("X", x) && field("Y", y) && field("EPSG", epsg))
            value = PointInEPSGArea(static_cast<qint32>(epsg), x, y) ? QStringLiteral("1") : QStringLiteral("0");
        }
        (void)AFormula;
        if (value.isEmpty()) p->SetParameterState(mpast_ParameterMissing);
        else p->SetRecordValueFromString(value);
        break;
      }
      case mpaty_TableFunction: {
        p->SetRecordValueFromValue(QString(), false);
        auto starts = [&name](const char* k) { return name.startsWith(QLatin1StringView(k), Qt::CaseInsensitive); };
        if (starts("%OBJECTID")) {
          if (links.ObjectID) p->SetRecordValueFromString(QString::number(links.ObjectID(AnObject)));
        } else if (starts("%PRJIDTK25")) {
          const QString prj = links.ProjectID ? links.ProjectID(AnObject) : QString();
          bool ok = false;
          // Takes the third to sixth character: "AB2513" gives 2513, while "AB251" is too short
          // and gives 9999.
          const QString part = prj.mid(2, 4);
          qint32 n = part.size() == 4 ? part.toInt(&ok) : 0;
          // toInt also accepts signs and surrounding blanks, so "-123" would pass; the digit test
          // turns such parts into 9999.
          for (QChar c : part) ok = ok && c.isDigit();
          p->SetRecordValueFromString(QString::number(ok ? n : 9999));
        } else if (starts("%PRJ_ID")) {
          if (links.ProjectID) p->SetRecordValueFromString(links.ProjectID(AnObject));
        } else if (starts("%MAXDEPTH")) {
          // The descriptor after the colon is resolved to a structure first, because the object's
          // table is found by the type of that structure.
          const QString desc = StrCopyAfter(name, u':', false);
          const auto* s = ObjectTypeDefinitions ? dynamic_cast<const TVClass_TableStructure*>(
                                                      ObjectTypeDefinitions->FindObjectTypeDataStructure(
                                                          OnGetVardokObjectDescriptor(this, AINVID), desc))
                                                : nullptr;
          const TVClass_Table* table =
              s && links.FindTableByType ? links.FindTableByType(AnObject, TableTypeOf(s)) : nullptr;
          if (table && links.MaxTableDepth) p->SetRecordValueFromString(StrFormatFloatShort(links.MaxTableDepth(AnObject, table)));
          else p->SetParameterState(mpast_ParameterMissing);
        } else if (starts("%CHECKTABLECOUNT")) {
          QString tables, valueTrue, valueFalse;
          // "%CHECKTABLECOUNT:TABLES=A,B;VALUETRUE=1;VALUEFALSE=0" gives 1 if A or B holds a
          // record, otherwise 0. Keys are trimmed, but the two result texts are used exactly as
          // written.
          for (const QString& item : StrCopyAfter(name, u':', false).split(u';')) {
            const QString key = StrCopyBefore(item, u'=', false).trimmed();
            const QString val = StrCopyAfter(item, u'=', false);
            if (key.compare(u"TABLES", Qt::CaseInsensitive) == 0) tables = val;
            else if (key.compare(u"VALUETRUE", Qt::CaseInsensitive) == 0) valueTrue = val;
            else if (key.compare(u"VALUEFALSE", Qt::CaseInsensitive) == 0) valueFalse = val;
          }
          QString value = valueFalse;
          bool missing = false;
          for (const QString& t : tables.split(u',', Qt::SkipEmptyParts)) {
            TVClass_Table* table = links.FindTable ? links.FindTable(AnObject, t.trimmed()) : nullptr;
            // The order of the list matters: an unknown table makes the reference missing only if
            // no table before it had records, since the first filled one ends the loop.
            if (!table) {
              missing = true;
              break;
            }
            if (table->GetRecordCount() > 0) {
              value = valueTrue;
              break;
            }
          }
          if (missing) p->SetParameterState(mpast_ParameterMissing);
          else p->SetRecordValueFromString(value);
        } else {
          // %VLQ: a failing layer query leaves the parameter unresolved.
          try {
            // Thrown into the handler below, so an absent link and a failing query end in the same
            // missing state.
            if (!links.LayerQueryVariable) throw EVardokError::CreateRes(2000);
            p->SetRecordValueFromString(links.LayerQueryVariable(AnObject, name, ARecord));
          } catch (const std::exception&) {
            p->SetParameterState(mpast_ParameterMissing);
          }
        }
        break;
      }
      default:
        // References of other types belong to other fill steps; continue skips PublishValue so
        // that they are not published from here.
        continue;
    }
    PublishValue(p);
  }
}
