// Edit rights and record validation of the editing object, and the layer-depth
// check of the stored object (also used by the layer syntax check).

#include "data/objects/vardok_edit_object.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/number_formats.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "data/databases/database.h"
#include "data/objects/object_query_hooks.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/valid_info.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

// The stored form is the stored object's: the same items under the same names.
VARDOK_IMPLEMENT_CLASS(TVClass_VardokEditObject, TVClass_VardokObject, 1452,
                       {1, "Params", "TVClass_VardokObjectParams"},
                       {2, "ObjectTypeDefinitions", "TVClass_ObjectTypeDefinitions"},
                       {3, "DataTables", "TVClass_Tables"})

namespace {

// A negative index, meaning the structure lacks the field, and a null list both count as not
// listed. Checks that depend on the list are then skipped, not failed.
bool InFields(const TVClass_IDList* AFields, qint32 AIndex) { return AIndex >= 0 && AFields && AFields->HasID(AIndex); }

bool SameName(const QString& A, const char* B) { return StrSameTextAscii(A, QString::fromLatin1(B)); }

// Overwrites whatever was reported before, so callers return right after it and the first failure
// is the one the user sees. IsWarning is left alone.
void Fail(TTV_ValidInfo& AInfo, qint32 AField, const QString& AMessage) {
  AInfo.IsValid = false;
  AInfo.InFieldIndex = AField;
  AInfo.ErrorMessage = AMessage;
}

// 1 when the code in the field has code type 1 in its dictionary, 2 for code type 2, else 0.
qint32 LayerCodeTypeOf(const TVClass_TableStructure* AStructure, const TVClass_Record* ARecord) {
  // The first type wins if both flags are set. The other two results are needed only to make the
  // call.
  bool typeW = false, typeK = false, sequence = false, regional = false;
  TVClass_VardokObject::LAYERS_GetMIRTSchichtInfo(ARecord, AStructure, typeW, typeK, sequence, regional);
  return typeW ? 1 : typeK ? 2 : 0;
}

QString TwoDecimals(double AValue) {
  // The 'f' notation never yields an exponent and always writes a point, which is then exchanged
  // for the separator from the settings.
  return StrFormatNumberDecimals(QString::number(AValue, 'f', 6), 2).replace(u'.', DateFormatSettings()->DecimalSeparator);
}

}  // namespace

// ---- Layer depths (the stored object) -----------------------------------------------------------

void TVClass_VardokObject::Edit_ValidateLayerDepths(const TVClass_TableStructure* ValidateStructure,
                                                    TVClass_Record* ValidateRecord, const TVClass_IDList* Fields,
                                                    TTV_ValidInfo& ValidInfo) {
  // ValidInfo is written only on failure. The caller must pass it in as valid, because success
  // leaves it unchanged.
  if (!ValidateStructure || !ValidateRecord) return;
  const qint32 topFld = ValidateStructure->GetDepthFromFldNr();
  const qint32 bottomFld = ValidateStructure->GetDepthToFldNr();
  if (!InFields(Fields, topFld) && !InFields(Fields, bottomFld)) return;
  // The edited record may stand for a row of the table (an editor's copy).
  TVClass_Record* record = ValidateRecord;
  // The row found here serves only to reach the table and the neighbours; the depths are read from
  // ValidateRecord, so the value being typed is what gets checked. The tag must hold a TV_Vardok
  // pointer, as the static_cast does not test that.
  if (ValidateRecord->VardokTag)
    if (auto* tagged = dynamic_cast<TVClass_Record*>(static_cast<TV_Vardok*>(ValidateRecord->VardokTag)))
      record = tagged;
  auto* table = dynamic_cast<TVClass_Table*>(record->GetParentClass(TVClass_Table::StaticClass()));
  if (!table) return;
  const TVClass_TableDescription* d = ValidateStructure->Description();
  const bool components = d->LayerHasComponents();
  const bool negativeAllowed = d->AllowNegativeLayerDepth();
  const qint32 idFld = ValidateStructure->GetDepthLayerIDFld();
  const qint32 cntFld = ValidateStructure->GetDepthLayerCntFld();
  // In a table with components, count 0 marks the main layer and any other count one of its
  // components. The two follow different rules below.
  const bool isComponent = components && cntFld >= 0 && ValidateRecord->GetValueInt(cntFld) != 0;

  if (isComponent) {
    double top = 0, bottom = 0;
    // A component must lie within its main layer, limits included: in a layer from 1.0 to 2.5 a
    // depth of 2.5 passes and 2.6 fails. Empty depths are not judged, and the top is tested only
    // when the bottom has not failed.
    LAYERS_GetMainFromTo(table, ValidateRecord->GetValueInt(idFld), QString(), top, bottom);
    auto outside = [&](double v) { return CompareReals(v, top) < 0 || CompareReals(v, bottom) > 0; };
    if (!ValidateRecord->GetValueEmpty(bottomFld) && outside(ValidateRecord->GetValueReal(bottomFld)))
      Fail(ValidInfo, bottomFld, GetMsgText(1876));
    else if (topFld >= 0 && !ValidateRecord->GetValueEmpty(topFld) && outside(ValidateRecord->GetValueReal(topFld)))
      Fail(ValidInfo, topFld, GetMsgText(1876));
    return;
  }
  // From here on only the bottom depth matters, even if just the top field was listed.
  if (bottomFld < 0 || ValidateRecord->GetValueEmpty(bottomFld)) return;

  // The neighbours: main layers around the record's main layer, or the rows around it.
  std::vector<TVClass_Record*> layers;
  for (qint32 i = 0; i < table->GetRecordCount(); ++i) {
    TVClass_Record* r = table->GetRecord(i);
    // With components, only main layers are compared with one another; without them every row is a
    // layer.
    if (!components || cntFld < 0 || r->GetValueInt(cntFld) == 0) layers.push_back(r);
  }
  // A record that is not among the layers gets no neighbours, and the two comparisons with them
  // are skipped. The first and last layer lack one neighbour each.
  const auto at = std::find(layers.begin(), layers.end(), record);
  const TVClass_Record* previous = at != layers.end() && at != layers.begin() ? *(at - 1) : nullptr;
  const TVClass_Record* next = at != layers.end() && at + 1 != layers.end() ? *(at + 1) : nullptr;

  const double depth = ValidateRecord->GetValueReal(bottomFld);
  if (depth < 0 && !negativeAllowed) return Fail(ValidInfo, bottomFld, GetMsgText(1865));
  // Zero is accepted if the table is null based or allows negative depths; with neither it fails.
  if (CompareReals(depth, 0) == 0 && !d->NullBasedLayers() && !negativeAllowed)
    return Fail(ValidInfo, bottomFld, GetMsgText(1845));
  // Depths must grow strictly from layer to layer. Between neighbours ending at 2.0 and 5.0, 3.5
  // passes while 2.0 and 5.0 both fail. A neighbour without a bottom depth is not judged, and the
  // search does not go on to the one beyond it.
  if (previous && !previous->GetValueEmpty(bottomFld) && CompareReals(depth, previous->GetValueReal(bottomFld)) <= 0)
    return Fail(ValidInfo, bottomFld, GetMsgText(1845));
  if (next && !next->GetValueEmpty(bottomFld) && CompareReals(depth, next->GetValueReal(bottomFld)) >= 0)
    return Fail(ValidInfo, bottomFld, GetMsgText(1863));
  const QString type = ObjectDescriptor();
  if (SameName(type, "ABDBSEP3") || SameName(type, "ABDBWUMP") || SameName(type, "AKRONTS") ||
      SameName(type, "MIRTGEOA")) {
    // An empty end depth never fails.
    const QString end = GENDATA_GetFieldContent(QStringLiteral("ZCOORDE"));
    const double endDepth = GENDATA_GetEndDepth();
    // A layer may end exactly at the end depth. NaN is excluded before the comparison because it
    // has no order.
    if (!end.isEmpty() && !std::isnan(endDepth) && CompareReals(depth, endDepth) > 0)
      return Fail(ValidInfo, bottomFld, GetMsgTextFmt(2597, {TwoDecimals(endDepth)}));
  }
  if (components && idFld >= 0) {
    double minDepth = 0, maxDepth = 0;
    // A main layer may not end above its deepest component: with a component down to 3.2, a new
    // bottom of 3.0 fails. Only the maximum is used.
    if (LAYERS_GetSubMinMax(table->TableDescriptor(), ValidateRecord->GetValueInt(idFld), minDepth, maxDepth) &&
        CompareReals(maxDepth, depth) > 0)
      return Fail(ValidInfo, bottomFld, GetMsgTextFmt(2605, {TwoDecimals(maxDepth), TwoDecimals(maxDepth)}));
  }
}

// ---- The editing object -------------------------------------------------------------------------

void TVClass_VardokEditObject::FreeRuntimeData() {
  FEditEmptyDataSequence.reset();
  inherited::FreeRuntimeData();
}

bool TVClass_VardokEditObject::Edit_CanEditField(TVClass_Record* EditRecord, qint32 FieldIndex) {
  // Without a record, table, structure or field definition no rule can apply, and the field stays
  // editable. After that the rules run in order and the first one that returns decides; true at
  // the end means that none objected.
  if (!EditRecord) return true;
  auto* table = dynamic_cast<TVClass_Table*>(EditRecord->GetParentClass(TVClass_Table::StaticClass()));
  if (!table) return true;
  const TVClass_TableStructure* s = table->GetTableStructure();
  const TVClass_FieldDef* f = table->FieldDefs() ? table->FieldDefs()->FieldDef(FieldIndex) : nullptr;
  if (!s || !f) return true;
  const QString field = f->Field_Name();
  const QString desc = s->StructureDescriptor();
  const qint32 tabType = s->Description()->Tab_Type();
  auto is = [&](const char* name) { return SameName(field, name); };
  auto value = [&](const char* name) { return EditRecord->GetValue(QString::fromLatin1(name)); };
  auto gendata = [&](const char* name) { return GENDATA_GetFieldContent(QString::fromLatin1(name)); };

  // Looks at the object's general data, not at the record being edited: the field is open until a
  // content is present there.
  if (f->Field_Def() == QLatin1String("$%ReadOnlyAfterCreate$") && !GENDATA_GetFieldContent(field).isEmpty())
    return false;
  if (SameName(desc, "ABDBSEP3")) {
    // The first field of a pair is locked while the second has content, so GEMEINDE cannot be
    // edited once GEMEINDESL is filled.
    static const char* const pairs[][2] = {
        {"GEMEINDE", "GEMEINDESL"}, {"PROJEKT", "PROJEKTSL"}, {"AUFGEB", "AUFGEBSL"}, {"BFIRMA", "BFIRMASL"}};
    for (const auto& p : pairs)
      if (is(p[0]) && !gendata(p[1]).isEmpty()) return false;
  }
  // The group can be changed only while LAYERS_TableHasIntKlassen reports nothing for the layer in
  // column 2.
  if (tabType == 18 && is("INTGRUPPE")) return !LAYERS_TableHasIntKlassen(EditRecord->GetValueInt(2));
  if (SameName(desc, "S3SCHTIT") && is("INTGRUPPE"))
    return !(value("INTGRUPPE") == QLatin1String("ERST") || value("INTNEU") == QLatin1String("3"));
  // A class needs a group first. In S3SCHDAT the group ERST locks the class as well; in other
  // cases the later rules still apply.
  if ((tabType == 2 || tabType == 19) && is("INTKLASSE")) {
    const QString group = value("INTGRUPPE");
    if (group.isEmpty() || (SameName(desc, "S3SCHDAT") && group == QLatin1String("ERST"))) return false;
  }
  if (SameName(desc, "WUMPSD") || SameName(desc, "QARNSD")) {
    const qint32 cnt = s->GetDepthLayerCntFld();
    // A row with count 0 and a filled column 7 leaves just these two fields open. Rows with
    // another count fall through to the rules below.
    if (cnt >= 0 && EditRecord->GetValueInt(cnt) == 0 && !EditRecord->GetValueEmpty(7))
      return is("DEPTHTO") || is("PETBEM");
  }
  if (SameName(desc, "ABDBWUMP")) {
    // The EPSG content decides which pair of coordinates is typed in. With 25832 XUTM32N and
    // YUTM32N are open and XCOORD and YCOORD are locked; with 31467 it is the other way round.
    // While it is empty both pairs are open, and any other code locks both.
    const QString epsg = gendata("EPSG");
    if (is("XUTM32N") || is("YUTM32N")) return epsg.isEmpty() || epsg == QLatin1String("25832");
    if (is("XCOORD") || is("YCOORD")) return epsg.isEmpty() || epsg == QLatin1String("31467");
  }
  if (SameName(desc, "PLOVSTV2") && is("TK25")) return false;
  if (SameName(desc, "MIRTSCHV") || SameName(desc, "MIRTHYDI") || SameName(desc, "MIRTINGI")) {
    // Code type 1 leaves three fields open, and type 2 adds CHRSTRAT, REG and KOPP to them.
    const qint32 codeType = LayerCodeTypeOf(s, EditRecord);
    if (codeType == 1 && !(is("DEPTHTO") || is("HBS1") || is("BEMERKUNG"))) return false;
    if (codeType == 2 && !(is("DEPTHTO") || is("HBS1") || is("BEMERKUNG") || is("CHRSTRAT") || is("REG") || is("KOPP")))
      return false;
    // Comes on top of the code type rule. With code type 1 or 2 and column 44 filled, only
    // BEMERKUNG passes both tests, since ABFOLGE was already refused above.
    if (!EditRecord->GetValueEmpty(44) && !(is("ABFOLGE") || is("BEMERKUNG"))) return false;
  }
  if (RUNTIME_LocEditPELKA()) {
    // Goes with the validation below, which refuses D as typed content: a field already holding D
    // is locked.
    if (is("HFIND")) return gendata("HFIND") != QLatin1String("D");
    if (is("GEMSCHL")) return !gendata("GEMSCHL").startsWith(QLatin1String("15"));
    // The municipality district is typed in only when its automatic lookup failed.
    if (is("GEMARKUNG")) return REM_PELKA_CalcGemError;
  }
  return true;
}

void TVClass_VardokEditObject::Edit_ValidateRecordContent(TVClass_Table* ValidateTable, TVClass_Record* ValidateRecord,
                                                          const TVClass_IDList* Fields, TTV_ValidInfo& ValidInfo) {
  // Set before the early returns, so the caller finds it even when nothing is checked. The rules
  // then run one after another and the first failure ends the method. ValidInfo must come in as
  // valid, or a layer record would stop right after the depth check.
  ValidInfo.InLayerValidType = rt_standard;
  if (!ValidateTable || !ValidateRecord) return;
  const TVClass_TableStructure* s = ValidateTable->GetTableStructure();
  if (!s) return;
  const QString desc = s->StructureDescriptor();
  const qint32 tabType = s->Description()->Tab_Type();
  auto field = [&](const char* name) { return s->FindFieldIndex(QString::fromLatin1(name)); };
  auto value = [&](const char* name) { return ValidateRecord->GetValue(field(name)); };
  auto listed = [&](const char* name) { return InFields(Fields, field(name)); };

  if (tabType == 2 || tabType == 19) {
    Edit_ValidateLayerDepths(s, ValidateRecord, Fields, ValidInfo);
    // The depth check returns nothing, so its outcome is read from ValidInfo.
    if (!ValidInfo.IsValid) return;
    const TStoredObjectQueryHooks& hooks = StoredObjectQueryHooks();
    // The syntax check needs both hooks, a table of this descriptor in the object and an operation
    // ID other than -1. If one of them is missing, the empty message counts as passed.
    const QString message =
        hooks.GetSyntaxOperationID && hooks.CheckLayerSyntax && TABLES_FindTable(ValidateTable->TableDescriptor()) &&
                hooks.GetSyntaxOperationID(ObjectDescriptor(), desc) != -1
            ? hooks.CheckLayerSyntax(this, ValidateTable, ValidateRecord)
            : QString();
    if (!message.isEmpty()) {
      QString text = message;
      // The hook may name the field in the last pair of brackets. "Code unknown [HBS1]" gives the
      // index of HBS1 and the text "Code unknown"; earlier brackets stay in the text. Without a
      // pair the message is shown whole and the field index is not touched.
      const qint32 open = text.lastIndexOf(u'[');
      const qint32 close = text.lastIndexOf(u']');
      if (open >= 0 && close > open) {
        // The name has to be taken out before the next line cuts the text.
        ValidInfo.InFieldIndex = s->FindFieldIndex(text.mid(open + 1, close - open - 1));
        text = StrTrimRightBlanks(text.left(open));
      }
      ValidInfo.IsValid = false;
      ValidInfo.ErrorMessage = text;
      return;
    }
  }
  if (SameName(desc, "MIRTSCHV") || SameName(desc, "MIRTHYDI") || SameName(desc, "MIRTINGI"))
    if (!Edit_ValidateMirtLayer(s, ValidateRecord, Fields, ValidInfo)) return;

  // Start and end fields by table type. Table type 6 is missing because its pair depends on the
  // code and is checked separately below.
  static const struct {
    qint32 Type;
    const char* Top;
    const char* Bottom;
  } kPairs[] = {{9, "INVZBEG", "INVZEND"}, {4, "BLBEG", "BLEND"}, {15, "SPBEG", "SPEND"},
                {5, "VFBEG", "VFEND"},     {7, "ELBEG", "ELEND"}};
  auto checkPair = [&](const char* top, const char* bottom) {
    // Returns true also when the pair cannot be judged, that is when a field is not listed or is
    // empty. Equal values pass: 10 to 10 is accepted, 12 to 10 fails and is reported at the end
    // field.
    if (!listed(top) || !listed(bottom)) return true;
    if (value(top).isEmpty() || value(bottom).isEmpty()) return true;
    if (CompareReals(ValidateRecord->GetValueReal(field(top)), ValidateRecord->GetValueReal(field(bottom))) > 0) {
      Fail(ValidInfo, field(bottom), GetMsgText(1650));
      return false;
    }
    return true;
  };
  for (const auto& p : kPairs)
    if (p.Type == tabType && !checkPair(p.Top, p.Bottom)) return;

  if (tabType == 6) {
    const qint32 code = field("ELCODE");
    TVClass_Dictionary* dict = code >= 0 ? s->GetFieldDictionary(code) : nullptr;
    const QString elcode = value("ELCODE");
    // A code accepted as a well design point needs neither an ordered pair nor ELWIDE. An empty
    // code or a missing dictionary counts as not accepted, so both rules apply. ELWIDE is demanded
    // even if it is not in the list of fields.
    if (elcode.isEmpty() || !dict || !dict->SEARCH_CODEIsWellDesignPoint(elcode)) {
      if (!checkPair("ELBEG", "ELEND")) return;
      if (field("ELWIDE") >= 0 && value("ELWIDE").isEmpty()) return Fail(ValidInfo, field("ELWIDE"), GetMsgText(1648));
    }
    // A locked record may change its code only to another measurement point code. The kind of lock
    // picks the reason that is inserted into the message.
    if (ValidateRecord->RecordLockType != rlockt_None && listed("ELCODE") && dict &&
        !dict->SEARCH_CODEIsMeasurementPointCode(elcode)) {
      const quint16 reason = ValidateRecord->RecordLockType == rlockt_HasMeasurements ? 2441 : 2857;
      return Fail(ValidInfo, code, GetMsgTextFmt(2683, {GetMsgText(reason)}));
    }
  }
  // Each of the three fields requires GW. The rule does not look at the list of fields, so it also
  // fires when other fields were edited.
  if (SameName(desc, "S3GRUNDW") && (!value("GWF").isEmpty() || !value("GWS").isEmpty() || !value("GWV").isEmpty()) &&
      value("GW").isEmpty())
    return Fail(ValidInfo, field("GW"), GetMsgText(9000));

  if (tabType == 1) {
    const qint32 start = field("BZEITA");
    const qint32 end = field("BZEITE");
    // NaN stands for a missing field or an empty date, so each comparison below tests for it
    // first.
    const double startDate = start >= 0 && !value("BZEITA").isEmpty() ? ValidateRecord->GetValueDate(start) : VNaN;
    const double endDate = end >= 0 && !value("BZEITE").isEmpty() ? ValidateRecord->GetValueDate(end) : VNaN;
    // Taken once, so that all tests of this call use the same moment.
    const double now = DateTimeValueFromQt(QDateTime::currentDateTime());
    // Listing one of the two fields is enough, because changing either can break the order. Equal
    // values pass, and the failure is reported at the end field.
    if ((listed("BZEITA") || listed("BZEITE")) && !std::isnan(startDate) && !std::isnan(endDate) &&
        CompareReals(startDate, endDate) > 0)
      return Fail(ValidInfo, end, GetMsgText(2595));
    if (listed("BZEITA") && !std::isnan(startDate) && CompareReals(startDate, now) > 0)
      return Fail(ValidInfo, start, GetMsgText(1852));
    if (SameName(desc, "ABDBSEP3") || SameName(desc, "QVBNXT")) {
      const bool hasDatum = field("DATUM") >= 0;
      // DATUM is used if the structure has it, otherwise BEDAT; the same choice selects the
      // message for a date that is too early.
      const char* dateName = hasDatum ? "DATUM" : "BEDAT";
      const qint32 dateField = field(dateName);
      if (listed(dateName) && !value(dateName).isEmpty()) {
        const double date = ValidateRecord->GetValueDate(dateField);
        if (CompareReals(date, now) > 0) return Fail(ValidInfo, dateField, GetMsgText(1852));
        const quint16 early = hasDatum ? 2596 : 9139;
        // The date may lie before neither the start nor the end, each tested only if its field is
        // listed. With start on day 3 and end on day 8, day 5 passes the first test and fails the
        // second.
        if (listed("BZEITA") && !std::isnan(startDate) && CompareReals(date, startDate) < 0)
          return Fail(ValidInfo, dateField, GetMsgText(early));
        if (listed("BZEITE") && !std::isnan(endDate) && CompareReals(date, endDate) < 0)
          return Fail(ValidInfo, dateField, GetMsgText(early));
      }
    }
  }
  if (tabType == 18 && SameName(desc, "S3SCHTIT") && value("INTGRUPPE") == QLatin1String("ERST"))
    return Fail(ValidInfo, field("INTGRUPPE"), GetMsgText(4454));

  // All three rules in this block, even the one for HFIND that asks no database, are skipped when
  // the object has no parent database.
  if (TVClass_Database* db = GetParentDatabase(); db && RUNTIME_LocEditPELKA()) {
    if (listed("HFIND") && value("HFIND") == QLatin1String("D")) return Fail(ValidInfo, field("HFIND"), GetMsgText(1908));
    if (listed("ARNUM") && !value("ARNUM").isEmpty() &&
        db->OBJECT_HasARNUM(ObjectDescriptor(), INVID_GetLocationINVID(), value("TK25"), value("ARFACHEXT"),
                            value("ARNUM")))
      return Fail(ValidInfo, field("ARNUM"), GetMsgText(9129));
    QString other;
    // Both coordinates must be filled before the database is asked. The call fills in the name
    // shown in the message.
    if (listed("XCOORD") && !value("XCOORD").isEmpty() && !value("YCOORD").isEmpty() &&
        db->OBJECT_HasDuplicateCoordinates(INVID_GetLocationINVID(), ValidateRecord->GetValueReal(field("XCOORD")),
                                           ValidateRecord->GetValueReal(field("YCOORD")), other))
      return Fail(ValidInfo, field("XCOORD"), GetMsgTextFmt(1625, {other}));
  }
  // Comes last, so the installed plausibility rules run only on a record that passed everything
  // above.
  Edit_ValidateRecordPlausibilities(ValidateTable, ValidateRecord, ValidInfo, pt_Error);
}

void TVClass_VardokEditObject::Edit_ValidateRecordPlausibilities(TVClass_Table* ValidateTable,
                                                                 TVClass_Record* AValidateRecord,
                                                                 TTV_ValidInfo& AValidInfo, TPlausiType PlausiType) {
  // Set before the hook runs and regardless of its result, so IsWarning alone does not mean that
  // something was found. Other types leave the flag as it was.
  if (PlausiType == pt_Message) AValidInfo.IsWarning = true;
  const TStoredObjectQueryHooks& hooks = StoredObjectQueryHooks();
  if (ValidateTable && AValidateRecord && hooks.ValidatePlausibilities)
    hooks.ValidatePlausibilities(this, ValidateTable, AValidateRecord, AValidInfo, PlausiType);
}

bool TVClass_VardokEditObject::Edit_ValidateMirtLayer(const TVClass_TableStructure* AStructure,
                                                      TVClass_Record* ARecord, const TVClass_IDList* Fields,
                                                      TTV_ValidInfo& ValidInfo) {
  // False means that ValidInfo has been filled; true means passed or nothing to check. Each block
  // depends on one listed field, so a caller must list HBS1 to have the code slots checked and
  // MERKM1 for the attributes.
  if (!AStructure || !ARecord) return true;
  auto field = [&](const QString& name) { return AStructure->FindFieldIndex(name); };
  auto value = [&](const QString& name) { return ARecord->GetValue(field(name)); };
  auto listed = [&](const QString& name) { return InFields(Fields, field(name)); };
  auto fail = [&](const QString& name, const QString& message) {
    Fail(ValidInfo, field(name), message);
    return false;
  };
  const QString hbs1 = QStringLiteral("HBS1");
  const qint32 counter = ARecord->GetValueInt(field(QStringLiteral("LAYERCNTR")));
  if (listed(hbs1) && !value(hbs1).isEmpty()) {
    const qint32 type = LayerCodeTypeOf(AStructure, ARecord);
    const qint32 index = ARecord->GetRecordIndex();
    // A code of type 1 is accepted only in the first record, index 0. Neither type 1 nor type 2
    // may stand in a record whose counter is above 0.
    if (type == 1 && index > 0) return fail(hbs1, GetMsgTextFmt(4436, {value(hbs1)}));
    if ((type == 1 || type == 2) && counter > 0) return fail(hbs1, GetMsgTextFmt(2819, {value(hbs1)}));
  }
  if (listed(QStringLiteral("F2")) && !value(QStringLiteral("F1")).isEmpty() &&
      value(QStringLiteral("F2")) == value(QStringLiteral("F1")))
    return fail(QStringLiteral("F2"), GetMsgText(9002));
  if (listed(hbs1)) {
    // Seven code slots: two main components and five minor ones with shares.
    QStringList names{hbs1, QStringLiteral("HBS2")};
    // This gives the slot numbers used below: 0 and 1 are HBS1 and HBS2, 2 to 6 are NBS1 to NBS5.
    // The share of slot i is therefore field A(i - 1), so slot 2 goes with A1 and slot 6 with A5.
    for (qint32 i = 1; i <= 5; ++i) names.append(QStringLiteral("NBS") + QString::number(i));
    QStringList codes;
    QList<qint32> types;
    qint32 weight = 0;
    for (qint32 i = 0; i < names.size(); ++i) {
      const QString code = value(names[i]);
      codes.append(code);
      qint32 type = 0;
      if (TVClass_Dictionary* dict = code.isEmpty() ? nullptr : AStructure->GetFieldDictionary(names[i]))
        for (qint32 t = 8; t >= 3 && type == 0; --t)
          if (dict->TYPES_CodeHasType(code, t)) type = t;
      types.append(type);
      if (code.isEmpty()) continue;
      if (i < 2) {
        // The weights estimate the total share: 40 for each main component and 1, 30 or 15 for a
        // minor one, where 15 also covers an empty share. Both main components and one minor "+"
        // give 110 and fail; with an empty share the sum is 95 and passes.
        weight += 40;
        continue;
      }
      const QString share = value(QStringLiteral("A") + QString::number(i - 1));
      weight += share == QLatin1String("-") || share == QLatin1String("2")   ? 1
                : share == QLatin1String("+") || share == QLatin1String("4") ? 30
                                                                             : 15;
    }
    // Empty slots are skipped as the first partner, so two empty ones do not count as duplicates.
    for (qint32 i = 0; i < codes.size(); ++i)
      for (qint32 j = i + 1; j < codes.size(); ++j)
        if (!codes[i].isEmpty() && codes[i].compare(codes[j], Qt::CaseInsensitive) == 0)
          return fail(hbs1, GetMsgText(4438));
    // Minor components must be filled without gaps: NBS2 without NBS1 fails. The loop starts at
    // slot 3 because NBS1 may be used while HBS2 is empty.
    for (qint32 i = 3; i < 7; ++i)
      if (!codes[i].isEmpty() && codes[i - 1].isEmpty()) return fail(hbs1, GetMsgText(4439));
    // The reverse case: a share without its code is refused.
    for (qint32 i = 2; i < 7; ++i)
      if (codes[i].isEmpty() && !value(QStringLiteral("A") + QString::number(i - 1)).isEmpty())
        return fail(hbs1, GetMsgText(4440));
    // Types 3 and 4, 5 and 6, and 7 and 8 exclude each other within one layer, while 4 and 5 may
    // stand together. All slots are compared in both directions, so the order of the codes does
    // not matter.
    for (qint32 low : {3, 5, 7})
      for (qint32 i = 0; i < 7; ++i)
        for (qint32 j = 0; j < 7; ++j)
          if (types[i] == low && types[j] == low + 1)
            return fail(hbs1, GetMsgTextFmt(4442, {codes[i], codes[j]}));
    // Exactly 100 still passes.
    if (weight > 100) return fail(hbs1, GetMsgText(4443));
  }
  const QString merkm1 = QStringLiteral("MERKM1");
  if (listed(merkm1)) {
    QStringList attributes;
    // The attributes follow the same rules as the codes: no duplicates, no gaps and no MA value
    // without its attribute. Here the gap test starts at the second one, since MERKM2 does need
    // MERKM1.
    for (qint32 i = 1; i <= 5; ++i) attributes.append(value(QStringLiteral("MERKM") + QString::number(i)));
    for (qint32 i = 0; i < 5; ++i)
      for (qint32 j = i + 1; j < 5; ++j)
        if (!attributes[i].isEmpty() && attributes[i].compare(attributes[j], Qt::CaseInsensitive) == 0)
          return fail(merkm1, GetMsgText(9003));
    for (qint32 i = 1; i < 5; ++i)
      if (!attributes[i].isEmpty() && attributes[i - 1].isEmpty()) return fail(merkm1, GetMsgText(4437));
    for (qint32 i = 0; i < 5; ++i)
      if (attributes[i].isEmpty() && !value(QStringLiteral("MA") + QString::number(i + 1)).isEmpty())
        return fail(merkm1, GetMsgText(4441));
  }
  const QString abfolge = QStringLiteral("ABFOLGE");
  if (listed(abfolge) && !value(abfolge).isEmpty() && counter > 0) {
    auto* table = dynamic_cast<TVClass_Table*>(ARecord->GetParentClass(TVClass_Table::StaticClass()));
    const qint32 layer = ARecord->GetValueInt(field(QStringLiteral("LAYERID")));
    // Among components the sequence is accepted only from the counter that reaches the layer's
    // count: with a count of 3, counter 2 fails and 3 passes. Records with counter 0 are not
    // tested.
    if (table && counter < table->GetTypeDependedRecordCount(layer)) return fail(abfolge, GetMsgText(4444));
  }
  const QString chrstrat = QStringLiteral("CHRSTRAT");
  if (listed(chrstrat) && !value(chrstrat).isEmpty()) {
    qint32 parts = 0;
    bool ordered = true;
    LAYERS_GetMIRTRegStratClassData(value(chrstrat), parts, ordered);
    // The number of parts is judged before their order, so three parts in the wrong order get the
    // message about the number.
    if (parts >= 3) return fail(chrstrat, GetMsgText(4445));
    if (!ordered) return fail(chrstrat, GetMsgText(4446));
  }
  return true;
}
