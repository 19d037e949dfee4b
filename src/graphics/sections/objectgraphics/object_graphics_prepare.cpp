// Preparing a loaded object for graphic output: its project's values as general-data
// fields and as a project table, and the class data of its tables.

#include <stdexcept>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "framework/classes/localize_strings.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/project_params.h"
#include "data/objects/vardok_object.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "framework/persistent/string_list.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_description.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

constexpr quint16 kProjectLabelMsg = 2084;
constexpr quint16 kProjectDetailsMsg = 10097;
constexpr qint32 kProjectTableType = 16;

// The colon is added only when the text does not already end with one, so a translated label never
// gets two.
QString AsLabel(const QString& AText) { return AText.endsWith(u':') ? AText : AText + u':'; }

// Zero and values that cannot be decoded give an empty text. Otherwise day and month are padded to
// two digits and the year to four, so 5 March 2021 becomes 05.03.2021.
QString DateText(double AValue) {
  TDateTimeParts p;
  if (AValue == 0 || !TryDecodeDateTime(AValue, p)) return QString();
  return QStringLiteral("%1.%2.%3")
      .arg(p.Day, 2, 10, QLatin1Char('0'))
      .arg(p.Month, 2, 10, QLatin1Char('0'))
      .arg(p.Year, 4, 10, QLatin1Char('0'));
}

// A missing list or an index past its end throws, which lets the caller stop reading optional
// columns at the first one without a value. AIndex must not be negative.
QString EnhancedParam(const TVClass_ProjectParams* AParams, qint32 AIndex) {
  const TVClass_StringList* list = AParams->GetEnhancedProjectParams();
  if (!list || AIndex >= list->Count()) throw std::out_of_range("project parameter");
  return list->GetString(AIndex);
}

// One "%Project_" field of the general data: added once, its value overwritten.
void AddProjectField(TVClass_VardokObject* AObject, TVClass_TableStructure* AGenData, const QString& AField,
                     const QString& ACaption, quint16 AMsg, const QString& AValue, QChar AKind) {
  const QString name = QStringLiteral("%Project_") + AField;
  TVClass_FieldDefs* defs = AGenData->FieldDefs();
  if (!defs->HasField(name)) {
    // With a message number the caption comes from the message texts; with 0 the caller's ACaption
    // is used as it stands.
    const QString caption = AsLabel(GetMsgText(kProjectLabelMsg)) + u' ' + (AMsg ? GetMsgText(AMsg) : ACaption);
    TVClass_FieldDef* f = AKind == u'C' ? defs->AddField(name, QStringLiteral("C"), 254, 0, caption)
                                        : defs->AddDateFieldDef(name, caption);
    if (AField == u"PRJ_GEOPOS") f->SetField_Dic(QStringLiteral("G1GEOZON"));
    // Only captions taken from a message can be translated. A language without a text is skipped
    // rather than stored as a bare prefix.
    if (AMsg)
      for (qint32 lang = 1; lang <= 12; ++lang) {
        const QString text = GetMsgTextLang(AMsg, TResourceLanguage(lang));
        if (text.isEmpty()) continue;
        f->Field_LongLocalizeStrings()->SetString(
            TResourceLanguage(lang), AsLabel(GetMsgTextLang(kProjectLabelMsg, TResourceLanguage(lang))) + u' ' + text);
      }
  }
  AObject->GENDATA_SetFieldContent(name, AValue, true, false);
}

}  // namespace

// Writes the project's values into the general data of AObject. It does nothing unless the project
// is found in the database's cache, has parameters, and the object has a general-data structure.
// The fields go into that structure first; the general-data table's own copy is brought up to date
// at the end.
void TVClass_VardokObjectGraphics::GENDATA_AddProjectInfo(TVClass_VardokObject* AObject, TVClass_Database* ADatabase) {
  if (!AObject || !ADatabase) return;
  const TVClass_DatabaseProjectsCache* cache = ADatabase->DatabaseProjectsCache();
  const TVClass_DatabaseProject* project = cache ? cache->FindProject(AObject->ProjectID()) : nullptr;
  const TVClass_ProjectParams* params = project ? project->ProjectParams() : nullptr;
  TVClass_TableStructure* genData = AObject->TABLES_FindGenDataStructure();
  if (!params || !genData) return;
  // Every value goes in as text, the creation date included, because DateText has already
  // formatted it.
  auto add = [&](const QString& AField, const QString& ACaption, quint16 AMsg, const QString& AValue) {
    AddProjectField(AObject, genData, AField, ACaption, AMsg, AValue, u'C');
  };
  add(QStringLiteral("PRJ_ID"), QString(), 2050, params->PrjID());
  add(QStringLiteral("PRJ_NAME"), QString(), 2051, params->PrjName());
  add(QStringLiteral("PRJ_ALIAS"), QString(), 2052, params->PrjAlias());
  add(QStringLiteral("PRJ_USER"), QString(), 2048, params->PrjAuthor());
  add(QStringLiteral("PRJ_DATE"), QString(), 2053, DateText(params->PrjCreateDate()));
  const TVClass_TableStructures* structures = ADatabase->DatabaseStructures();
  // Without a project manager structure only the five basic fields above are added.
  if (const TVClass_TableStructure* manager =
          structures ? structures->TableStructureByDescriptor(QStringLiteral("PRJMGR")) : nullptr) {
    // The manager's extra columns are optional: a list shorter than them ends the step.
    try {
      const TVClass_FieldDefs* fields = manager->FieldDefs();
      // With this layout the first four list entries have fixed meanings; otherwise the columns
      // after PRJ_PATH decide what the entries mean.
      if (fields->HasExtendPrMgr_KrelmE()) {
        add(QStringLiteral("PRJ_REPORT"), QString(), 3362, EnhancedParam(params, 0));
        add(QStringLiteral("PRJ_TITLE"), QString(), 7742, EnhancedParam(params, 1));
        add(QStringLiteral("PRJ_CLIENT"), QString(), 7743, EnhancedParam(params, 2));
        add(QStringLiteral("PRJ_GEOPOS"), QString(), 7744, EnhancedParam(params, 3));
      } else {
        const qint32 path = fields->FindFieldIndex(QStringLiteral("PRJ_PATH"));
        if (path >= 0)
          for (qint32 i = path + 1; i < fields->Count(); ++i) {
            const QString name = fields->FieldDef(i)->Field_Name();
            // List entries count from the column after PRJ_PATH: with PRJ_PATH at 5, column 6
            // takes entry 0 and column 7 entry 1. The column name doubles as caption, since there
            // is no message for it.
            add(name, name, 0, EnhancedParam(params, i - path - 1));
          }
      }
    } catch (const std::exception&) {
    }
  }
  // The table keeps a structure of its own as object 1, which would not know the fields just
  // added. This runs after the catch, so fields added before a short list ended the step are
  // carried over as well.
  if (TVClass_Table* table = AObject->TABLES_FindTable(genData->Description()->Tab_Desc())) {
    if (TVClass_TableStructure* own = table->GetObjectAs<TVClass_TableStructure>(1))
      own->AssignClass(genData);
    else {
      auto copy = TVClass_TableStructure::CreateRoot();
      copy->AssignClass(genData);
      table->SetObject(1, std::move(copy));
    }
  }
}

// Prepares the class data of the object's tables first, then builds a one-record project table.
// The early returns for a missing project therefore leave the class data prepared.
void TVClass_VardokObjectGraphics::CLASSDATA_PrepareForGraphic(TVClass_VardokObject* AObject,
                                                               TVClass_Database* ADatabase,
                                                               const QString& AUnitSystem) {
  if (!AObject || !ADatabase) return;
  for (TVClass_Table* table : AObject->ObjectDataTables())
    if (table && !table->GetEmptyTableClassData())
      if (TV_Vardok* data = table->GetTableClassData()) data->VObjectClassData_PrepareForGraphic(ADatabase, AUnitSystem);
  if (AObject->ProjectID().isEmpty()) return;
  TVClass_DatabaseProject* project = nullptr;
  try {
    // Only EVardokError is taken as an unknown project; other exceptions reach the caller.
    project = ADatabase->PROJECT_Needed(AObject->ProjectID());
  } catch (const EVardokError&) {
    // An object whose project the database does not know gets no project table.
    return;
  }
  const TVClass_ProjectParams* params = project ? project->ProjectParams() : nullptr;
  if (!params) return;
  const bool extended = ADatabase->HasKRELMEProjectManager();
  // This name serves three times: for the structure added to the object, for the system structure
  // its fields come from, and for the table.
  const QString name = extended ? QStringLiteral("PRJMGR_KrelmE") : QStringLiteral("PRJMGR");
  TVClass_TableStructure* s = AObject->OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
      name, GetMsgText(kProjectDetailsMsg), kProjectTableType, AObject->GetLanguageID(), 0);
  if (!s) return;
  // The fields must be in place before the record is filled, because a value is written only to a
  // column the table has.
  if (const TVClass_TableStructure* system = SystemStructures()->GetSystemStructure(name))
    s->FieldDefs()->AppendFields(system->FieldDefs(), TAppendFieldsOptions(), QString());
  TVClass_Table* table = AObject->TABLES_TableNeeded(name);
  if (!table) return;
  TVClass_Record* r = table->AppendObjectRecord();
  auto set = [&](const char* AField, const QString& AValue) {
    // Columns the table lacks are skipped, so the same calls serve both project manager layouts.
    if (table->FindFieldIndex(QString::fromLatin1(AField)) >= 0) r->SetValue(QString::fromLatin1(AField), AValue);
  };
  set("PRJ_ID", AObject->ProjectID());
  set("PRJ_NAME", params->PrjName());
  set("PRJ_ALIAS", params->PrjAlias());
  set("PRJ_OPT", QString::number(params->PrjOptions()));
  set("PRJ_USER", params->PrjAuthor());
  set("PRJ_DATE", DateText(params->PrjCreateDate()));
  if (!extended) return;
  static const char* const kExtended[] = {"PRJ_REPORT", "PRJ_TITLE",  "PRJ_CLIENT", "PRJ_GEOPOS",
                                          "PRJ_KRCLNT", "PRJ_KRCONT", "PRJ_KRLTP"};
  const TVClass_StringList* list = params->GetEnhancedProjectParams();
  // Unlike EnhancedParam, a short list simply ends the loop: four entries fill PRJ_REPORT to
  // PRJ_GEOPOS and leave the three PRJ_KR columns unset.
  for (qint32 k = 0; k < 7 && list && list->Count() > k; ++k) set(kExtended[k], list->GetString(k));
}
