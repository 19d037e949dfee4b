/*
 * Runs the queries of a frame against its database, keeps the finished results on the query
 * objects, and installs the functions through which elements reach objects, results and
 * connections. Portal parameters come first: SetFrameQueriesParams may give a query other tables
 * and conditions and notes the wished fields and the query kind in its Portal members.
 * CurrentFrameResultNeeded later reads those members to choose the columns, build the SQL, read
 * the table and reshape it, so parameters have to be assigned before a result is asked for. A
 * result is cached by object type and object id once it is complete. ExecuteMasterFrameQuery uses
 * the same parameter step to find the objects the frame itself shows.
 */
#include "graphics/sections/frame_query.h"

#include <QRegularExpression>
#include <cmath>
#include <memory>

#include "core/messages.h"
#include "core/process_values.h"
#include "core/sql_values.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/objects/macro_batch.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_texts.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/queries/query_model.h"
#include "data/queries/query_where.h"
#include "model/links/portal_links.h"
#include "data/queries/query.h"
#include "data/queries/selectors.h"
#include "model/links/object_type_vars.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/graphic_group.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/node_tree.h"
#include "model/tables/field_def.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "core/collections.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/record_conditions.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VQFrameQuery, TVClass_VQQueryHelper, 1332)
VARDOK_IMPLEMENT_CLASS(TVClass_VQFrameQueries, TV_Vardok, 520, {1, "Queries", "TVClass_VQSingleQueries"})

void TVClass_VQFrameQueries::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VQSingleQueries>(1);
}

QString TVClass_VQFrameQueries::GetUserClassName() const { return GetMsgText(2991); }

void TVClass_VQFrameQueries::TreeViewUI_CreateChildNodes() {
  TVClass_VQSingleQueries* queries = Queries();
  // A missing collection ends the loop before its first pass. Queries that sit in an embedded
  // layout get no node, so the tree can show fewer nodes than Count().
  for (qint32 i = 0; queries && i < queries->Count(); ++i)
    if (TVClass_VQSingleQuery* q = queries->Query(i); q && !q->IsInEmbeddedLayout()) TreeViewUI_AddChildClass(q);
}

TVClass_VQSingleQueries* TVClass_VQFrameQueries::Queries() const { return GetObjectAs<TVClass_VQSingleQueries>(1); }

// The fixed positions matter beyond the check: BuildUserTemplateSQL cuts the project from the
// first six characters and the number from the next four. ABC1230042 passes with project ABC123
// and number 0042; ABC123042 fails, because only three digits follow the project.
bool IsFrameObjectID(const QString& AID) {
  // A 6-character project id, a 4-digit object number and at most six further characters.
  static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{6}[0-9]{4}[A-Za-z0-9?]{0,6}$"));
  return form.match(AID).hasMatch();
}

namespace {

// Installs the services while the static objects of this file are initialised. The order of such
// initialisers across source files is unspecified, so another static initialiser cannot count on
// finding the services in place.
const bool kElementDataServicesInstalled = [] {
  InstallElementDataServices();
  return true;
}();

// The value of the parameter line "AName=..." (name ignoring case); empty when none.
QString ParamValue(const QStringList& AParams, const QString& AName) {
  // The first line of the name wins and later duplicates are ignored. An empty result stands both
  // for a missing line and for a line with nothing after "=", so callers treat the two alike.
  for (const QString& line : AParams)
    if (StrCopyBefore(line, u'=', true).compare(AName, Qt::CaseInsensitive) == 0) return StrCopyAfter(line, u'=', false);
  return QString();
}

// Letters, digits and "_" only: a name that may become part of a table name.
bool IsPlainName(const QString& AName) {
  // isLetterOrNumber also accepts letters and digits outside ASCII, hence the extra limit of 128.
  // An empty name is not plain; a caller that allows an empty part has to test for that itself, as
  // BuildPortalObjectQuery does for the extension.
  for (const QChar c : AName)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_') return false;
  return !AName.isEmpty();
}

// Names are compared without regard to case, and the spelling that came first stays in the list
// together with its position.
void AddOnce(QStringList& AList, const QString& AItem) {
  if (!AList.contains(AItem, Qt::CaseInsensitive)) AList.append(AItem);
}

// The register table of an object query's kind: files 8, probes 9, data sequences 10.
QString RegistryTableOfKind(qint32 AKind) {
  // The remaining kinds, among them 11 and the -1 of a query without object type, give an empty
  // name. ResolvePortalFieldNames and AddRegistryFieldColumns take that as the sign that there is
  // no register table to map.
  switch (AKind) {
    case 8: return QStringLiteral("LOC_FILREG");
    case 9: return QStringLiteral("LOC_PRBREG");
    case 10: return QStringLiteral("LOC_SNDREG");
    default: return QString();
  }
}

// The prefixed data table "LOC_" + descriptor of the object type's table of the kind;
// empty when the type has none.
QString ObjectDataTable(TVClass_Database* ADataBase, const QString& AObjectType, qint32 AKind) {
  // A missing database leaves defs nil and the descriptor empty, so the function returns before it
  // dereferences ADataBase.
  const TVClass_ObjectTypeDefinitions* defs = ADataBase ? ADataBase->ObjectTypeDefinitions() : nullptr;
  const QString desc = defs ? defs->FindObjectTypeDataStructureDesc(AObjectType, AKind) : QString();
  if (desc.isEmpty()) return QString();
  return ADataBase->VDODatabase()->VDO_GetPrefixTabName(QStringLiteral("LOC_") + desc);
}

// The data-sequence number field of an object query of kind 11: the type's register
// table's, else the plain name.
QString SequenceNumberField(TVClass_Database* ADataBase, const QString& AObjectType) {
  // The name is written with a point because it goes into a condition. In the result table the
  // same column is looked up with a colon, as LoadDataSequenceContent does.
  const QString table = ObjectDataTable(ADataBase, AObjectType, 10);
  return table.isEmpty() ? QStringLiteral("SNDID") : table + QStringLiteral(".SNDID");
}

// An integer parameter, ADefault when missing or not a number.
qint32 IntParam(const QStringList& AParams, const QString& AName, qint32 ADefault) {
  bool ok = false;
  const qint32 v = StrTrimBlanks(ParamValue(AParams, AName)).toInt(&ok);
  return ok ? v : ADefault;
}

// Fills the frame with its objects: the portal's object ids when it names some (only
// the first for a single-object frame), else the result of the first frame query
// whose template names destination fields, else the frame keeps its project.
void ExecuteMasterFrameQuery(TVClass_GraphicGroup& AGroup, TVClass_Database* ADatabase,
                             const TVO_PortalData* APortalData) {
  auto query = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQueries* frameQueries = AGroup.GetDATA_FrameQueries();
  TVClass_VQFrameQuery* helper = AGroup.GetDATA_QueryHelper();
  const auto* portalQueries = APortalData ? &APortalData->PortalQueries : nullptr;
  // The frame's own queries get their parameters before the ways below part, so they are prepared
  // even when the portal names the objects and no master query runs.
  if (helper && frameQueries) helper->SetFrameQueriesParams(ADatabase, frameQueries, portalQueries);
  if (APortalData && !APortalData->ObjectIDs.isEmpty()) {
    const QString database = ADatabase ? ADatabase->DatabaseName() : QString();
    if (AGroup.Basic() && AGroup.Basic()->Ident() == VLOT_SObjectFrame)
      query->MakeResultFromObjectID(database, APortalData->ObjectIDs.first(), true);
    else
      query->MakeResultFromObjectIDs(database, APortalData->ObjectIDs);
    AGroup.DATA_ConnectDataClass(query->GetQueryResult(), nullptr, 2);
    return;
  }
  // The master query: the first frame query whose template names destination fields.
  TVClass_VQSingleQuery* master = nullptr;
  const TVClass_VQTemplateDef* def = nullptr;
  // The test of master in the loop condition ends the search at the first match, so the order of
  // the frame queries decides which one supplies the objects.
  for (qint32 i = 0; frameQueries && i < frameQueries->Count() && !master; ++i) {
    TVClass_VQSingleQuery* q = frameQueries->Query(i);
    const TVClass_VQTemplateDef* d = q ? q->GetTemplateDef() : nullptr;
    if (d && d->Dest_Fields_Defined()) {
      master = q;
      def = d;
    }
  }
  if (ADatabase && master) {
    // A template that names project and object number as destination gives a result of objects;
    // with other destination fields the result is of the measurement kind.
    query->SetQueryResultType(def->Dest_PRJIDLOCID_Defined() ? gqqrt_loc : gqqrt_mes);
    query->SingleQueries()->AddClassCopyToCollection(master);
    // The copy is a query object of its own. Assigning the parameters to it again, found by its
    // name, makes its conditions independent of what the copying carries over.
    if (helper) helper->SetFrameQueriesParams(ADatabase, query->SingleQueries(), portalQueries);
    ADatabase->QUERY_Execute(*query, nullptr, TVQ_ParamsSourceOptions{tsqps_DisableDialog}, QString(), {});
    AGroup.DATA_ConnectDataClass(query->GetQueryResult(), nullptr, 2);
    return;
  }
  if (TVClass_ProjectParams* params = AGroup.GetDATA_ProjectParams(); params && ADatabase) {
    // Without object ids and without a master query only the database name is noted in the project
    // parameters. The frame counts as connected only when the database is really open.
    params->SetPrjDatabaseName(ADatabase->DatabaseName());
    if (ADatabase->VDODatabase() && ADatabase->VDODatabase()->IsOpen()) AGroup.SetDATA_DatabaseConnected(true);
  }
}

}  // namespace

// Fills the table of functions that elements call. The functions capture nothing, so a repeated
// call replaces them with the same ones. Those that take a loaded object expect the pointer itself
// to be set and test only its LoadedObject, answering with an empty, false or unchanged value when
// there is none.
void InstallElementDataServices() {
  InstallElementDocumentServices();
  TElementDataServices& s = ElementDataServices();
  s.DatabaseName = [](const TVClass_Database* ADatabase) { return ADatabase->GetPVString(1); };
  // A loaded object may stand without its stored object.
  s.ObjectElevation = [](const TVClass_LoadedVardokObject* AObject) {
    // NaN keeps a missing object apart from one that really lies at elevation 0. It compares
    // unequal to everything, itself included, so a caller has to test it with std::isnan.
    return AObject->LoadedObject ? AObject->Elevation() : std::nan("");
  };
  s.ObjectDescriptor = [](const TVClass_LoadedVardokObject* AObject) {
    return AObject->LoadedObject ? AObject->ObjectDescriptor() : QString();
  };
  s.ObjectShortName = [](const TVClass_LoadedVardokObject* AObject) {
    return AObject->LoadedObject ? AObject->LoadedObject->GENDATA_GetShortName() : QStringLiteral("???");
  };
  s.StoredObjectOf = [](const TVClass_LoadedVardokObject* AObject) -> const TVClass_VardokObject* {
    return AObject->LoadedObject;
  };
  s.ObjectDefinitions = [](const TVClass_LoadedVardokObject* AObject) {
    return AObject->LoadedObject ? AObject->VardokObjectDefinitions() : nullptr;
  };
  s.DatabaseDefinitions = [](const TVClass_Database* ADatabase) { return ADatabase->ObjectTypeDefinitions(); };
  s.PrepareINVIDs = [](const TVClass_LoadedVardokObject* AObject, qint32 AINVIDType, const QString& AFrameINVID,
                       const QString& AINVArten, const QString& AINVArtenField, bool AINVArtenExcl,
                       QStringList& AINVIDList) {
    if (AObject->LoadedObject)
      AObject->LoadedObject->INVID_PrepareINVIDs(AINVIDType, AFrameINVID, AINVArten, AINVArtenField, AINVArtenExcl,
                                                 QString(), AINVIDList);
  };
  s.DataTableFromDisplaySource = [](const TVClass_LoadedVardokObject* AObject, const QString& ASource) {
    return AObject->LoadedObject ? AObject->LoadedObject->TABLES_GetDataTableDescriptorFromDisplayDataSource(ASource)
                                 : QString();
  };
  s.AutoLayerTable = [](const TVClass_LoadedVardokObject* AObject) {
    return AObject->LoadedObject ? AObject->LoadedObject->LAYERS_AutoFindTable() : QString();
  };
  s.SignLevelFieldNames = [](const TVClass_LoadedVardokObject* AObject, const QString& ATable, qint32 ALevel) {
    return AObject->LoadedObject ? AObject->LoadedObject->LAYERS_GetSignLevelFieldNames(ATable, ALevel) : QString();
  };
  s.LayerTableLines = [](const TVClass_LoadedVardokObject* AObject, bool AAddUGLDescriptionTypes, QStringList& ALines) {
    if (AObject->LoadedObject) AObject->LoadedObject->LAYERS_AddTableNames(ALines, AAddUGLDescriptionTypes);
  };
  s.GroundWaterTableLines = [](const TVClass_LoadedVardokObject* AObject, QStringList& ALines) {
    if (AObject->LoadedObject) AObject->LoadedObject->GWATER_AddTableNames(ALines);
  };
  s.AutoGroundWaterCalculation = [](const TVClass_LoadedVardokObject* AObject) {
    // The search answers with an index, so 0 is a hit and only a negative number means that no
    // calculation was found.
    return AObject->LoadedObject && AObject->LoadedObject->GWATER_FindAutoCalculation() >= 0;
  };
  s.WellVersionLines = [](const TVClass_LoadedVardokObject* AObject, QStringList& ALines) {
    if (AObject->LoadedObject) AObject->LoadedObject->WELL_AddVersionNames(ALines);
  };
  s.BuildQueryTableParameters = [](TVClass_Database* ADatabase, TVClass_VQSingleQuery* AQuery,
                                   TVClass_VardokTree* ATree, quint32 AOptions, const QString& AUnitSystem) {
    // The helper is a temporary that lives until the end of this statement; the outcome is left in
    // ATree.
    TVClass_VQQueryHelper::CreateRoot()->BuildTableParameters(ADatabase, AQuery, ATree, AOptions, AUnitSystem);
  };
  s.InvTypeParameters = [](const TVClass_ObjectTypeDefinitions* ADefinitions, TVClass_VardokTree* ATree,
                           const QString& AObjectType, qint32 AKind, quint32 AOptions) {
    return ADefinitions ? ADefinitions->BuildInvTypeParameters(ATree, AObjectType, AKind, AOptions) : QString();
  };
  // The two pointers are set only when the function returns true. They point into the result's
  // table and must not be used after the result has been dropped.
  s.ResultFirstRecord = [](const TLoadedSingleQueryResult* AResult, const TVClass_Record*& ARecord,
                           const TVClass_TableStructure*& AStructure) {
    const TVClass_Table* table = AResult ? AResult->ResultTable() : nullptr;
    if (!table || table->GetRecordCount() < 1) return false;
    ARecord = table->GetRecord(0);
    AStructure = table->GetTableStructure();
    return true;
  };
  s.ResultRecord = [](const TLoadedSingleQueryResult* AResult, qint32 AIndex, const TVClass_Record*& ARecord,
                      const TVClass_TableStructure*& AStructure) {
    const TVClass_Table* table = AResult ? AResult->ResultTable() : nullptr;
    // Valid indexes run from 0 to the record count minus 1: with three rows, 2 is accepted while 3
    // and -1 return false and leave both output pointers untouched.
    if (!table || AIndex < 0 || AIndex >= table->GetRecordCount()) return false;
    ARecord = table->GetRecord(AIndex);
    AStructure = table->GetTableStructure();
    return true;
  };
  s.ObjectTypeParameters = [](const TVClass_ObjectTypeDefinitions* ADefinitions, TVClass_VardokTree* ATree,
                              const QString& AObjectType, qint32 AVarType1, qint32 AVarType2, quint32 AOptions) {
    if (ADefinitions)
      ADefinitions->BuildObjectTypeParameters(ATree, nullptr, AObjectType, QString(), AVarType1, AVarType2, AOptions,
                                              QString());
  };
  s.OpenDataConnection = [](TVClass_ProjectParams& AParams, bool& ANeedsRecalculation) {
    TVClass_Databases* databases = VardokDatabases();
    if (!AParams.GetPrjID().isEmpty()) {
      // Option 1 lets an unknown database name be replaced first.
      databases->DatabaseProjectNeeded(AParams, 1);
      ANeedsRecalculation = AParams.DatabaseNameChanged;
      return;
    }
    // The check has to come before the name is read in the next call, so that a name chosen here
    // is the one whose database is opened.
    ANeedsRecalculation = databases->CheckChooseDatabaseName(AParams);
    databases->DataBaseNeed(AParams.PrjDatabaseName());
  };
  s.FrameQueryCount = [](const TVClass_VQSingleQueries* AQueries) { return AQueries->Count(); };
  s.FrameQueryDataSources = [](TVClass_VQSingleQueries* AQueries, QStringList& AList) {
    AQueries->GetFrameQueryDataSources(AList);
  };
  s.FrameQueryBySource = [](const TVClass_VQSingleQueries* AQueries, const QString& ASource) {
    return AQueries->FindByGraphicDataSourceName(ASource);
  };
  s.PortalParamsToFrameQueries = [](TVClass_VQFrameQuery* AHelper, TVClass_Database* ADatabase,
                                    TVClass_VQSingleQueries* AQueries, const TVO_PortalData* APortalData) {
    AHelper->SetFrameQueriesParams(ADatabase, AQueries, APortalData ? &APortalData->PortalQueries : nullptr);
  };
  s.ExecuteMasterFrameQuery = ExecuteMasterFrameQuery;
  s.SelectorContentText = [](const TV_Vardok* ASelector, const QString& AOption) {
    const auto* selector = dynamic_cast<const TVClass_Selector*>(ASelector);
    if (!selector) return QString();
    if (!selector->HasParam()) return selector->ExpressionMacro();
    const QString text = selector->GetParamFrameText();
    // Only the first letter of the option counts, in either case. C returns the text as it is, R
    // passes 0 to the dictionary translation, and an empty or other option passes 2. A selector
    // without dictionary returns its text before this difference matters.
    const QChar option = AOption.isEmpty() ? QChar() : AOption.at(0).toUpper();
    if (selector->SelectorDictionary().isEmpty() || option == u'C' || !VardokDictionaryRegistration) return text;
    return VardokDictionaryRegistration->TRANSLATE_Content(text, selector->SelectorDictionary(),
                                                           quint16(CurrentTranslateLanguage.load()),
                                                           option == u'R' ? 0 : 2, 2048);
  };
  s.TranslateGeneralText = [](const TVClass_LoadedVardokObject* AObject, const QString& AText, qint32 ALanguage,
                              const QString& AUnitSystem, const TLTO_CalculatedLocTypeVars* AVars,
                              const QString& AObjectID, TSVO_TransOpts AOptions) {
    TVClass_VardokObject* object = AObject->LoadedObject;
    if (!object) return AText;
    // Language 0 means that the caller has no wish; the language then comes from the object
    // itself. TranslateResultText below follows the same rule.
    return object->Translate_GeneralData(AText, ALanguage != 0 ? ALanguage : MacroLanguageID(object), AUnitSystem,
                                         AObjectID, AVars, AOptions);
  };
  // The handle holds the text run open: the batch is destroyed when the last copy of the pointer
  // goes, which works through the void type because shared_ptr remembers the deleter. The caller
  // keeps it while it translates and lets it go before the stored object disappears.
  s.BeginObjectTextRun = [](const TVClass_LoadedVardokObject* AObject) -> std::shared_ptr<void> {
    if (!AObject->LoadedObject) return nullptr;
    return std::make_shared<TVardokMacroBatch>(AObject->LoadedObject);
  };
  s.TranslateResultText = [](const TVClass_LoadedVardokObject* AObject, const TLoadedSingleQueryResult* AResult,
                             const QString& AText, qint32 ALanguage, const QString& AUnitSystem,
                             TSVO_TransOpts AOptions) {
    TVClass_VardokObject* object = AObject->LoadedObject;
    const TVClass_Table* table = AResult ? AResult->ResultTable() : nullptr;
    if (!object || !table) return AText;
    const qint32 language = ALanguage != 0 ? ALanguage : MacroLanguageID(object);
    if (table->GetRecordCount() > 0)
      return object->TRANSLATE_RecordData(AText, language, AUnitSystem, table->GetRecord(0), table->GetTableStructure(),
                                          AOptions);
    // A result without rows is read as one empty row: its fields give nothing.
    auto empty = TVClass_Record::CreateRoot();
    return object->TRANSLATE_RecordData(AText, language, AUnitSystem, empty.get(), table->GetTableStructure(),
                                        AOptions);
  };
  s.UsesPageDependentVariables = [](const TVClass_LoadedVardokObject* AObject, const QString& AMacro) {
    const TVClass_ObjectTypeDefinitions* definitions = AObject->LoadedObject ? AObject->VardokObjectDefinitions() : nullptr;
    // A missing stored object, missing definitions or a type without variables all leave vars nil;
    // the loop then does not start and the answer is false.
    const TVClass_ObjectTypeVars* vars = definitions ? definitions->FindObjectTypeVars(AObject->ObjectDescriptor()) : nullptr;
    static const QSet<qint32> pageKinds{7, 8, 11, 12, 13, 14, 33, 39, 40, 41, 71, 72, 73};
    for (qint32 i = 0; vars && i < vars->Count(); ++i) {
      const TVClass_ObjectTypeVar* v = vars->Var(i);
      bool ok = false;
      // A variable counts when its type is 3, its value is one of the page kinds and the macro
      // contains "%" plus its descriptor. The search is for a substring and ignores case, so PAGE
      // is found in "%page" too.
      if (v && v->VarType() == 3 && pageKinds.contains(v->ObjectTypeVarValue().toInt(&ok)) && ok &&
          AMacro.contains(u'%' + v->Descriptor(), Qt::CaseInsensitive))
        return true;
    }
    return false;
  };
  s.TranslateObjectText = [](const TVClass_LoadedVardokObject* AObject, const QString& ATextMacro) {
    return AObject->LoadedObject ? AObject->LoadedObject->TRANSLATE_GeneralData(
                                       ATextMacro, CurrentTranslateLanguage.load(), CurrentUnitSystemID(), TSVO_TransOpts{})
                                 : QString();
  };
  PortalLinkTextTranslator() = [](const QString& AText, const TVClass_VardokObject* AObject, const TVClass_Record* ARecord,
                           const TVClass_TableStructure* AStructure, const TLTO_CalculatedLocTypeVars* AVars) {
    const bool record = ARecord && AStructure;
    // With a record the text goes through two passes: first the object's variables with
    // to_WithOutCalc, then the record's fields without that option. The second pass works on the
    // output of the first, so the two cannot be swapped.
    const TSVO_TransOpts options = record ? TSVO_TransOpts{to_DateToFloat, to_WithOutCalc} : TSVO_TransOpts{to_DateToFloat};
    const qint32 language = CurrentTranslateLanguage.load();
    if (AObject) {
      auto* object = const_cast<TVClass_VardokObject*>(AObject);
      const QString text = object->TRANSLATE_GeneralData(AText, language, CurrentUnitSystemID(), AVars, options);
      return record ? object->TRANSLATE_RecordData(text, language, CurrentUnitSystemID(), ARecord, AStructure,
                                                   TSVO_TransOpts{to_DateToFloat})
                    : text;
    }
    if (!record) return AText;
    // A record without an object still needs something that can translate it, so a temporary
    // object for the system variables stands in. With neither object nor record the text has
    // already been returned unchanged.
    auto variables = TVClass_VardokObject::TranslateSysVars_Create();
    return variables->TRANSLATE_RecordData(AText, language, CurrentUnitSystemID(), ARecord, AStructure,
                                           TSVO_TransOpts{to_DateToFloat});
  };
  s.FrameQueryResultNeeded = [](TVClass_VQFrameQuery* AHelper, TVClass_Database* ADatabase,
                                TVClass_VQSingleQuery* AQuery, quint8 AObjectType, const QString& AObjectID,
                                const QStringList* AFieldList, bool AUseDistinct, const QString& AUnitSystem) {
    return AHelper->CurrentFrameResultNeeded(ADatabase, AQuery, static_cast<TVQResultObjectType>(AObjectType),
                                             AObjectID, AFieldList, AUseDistinct, AUnitSystem, {});
  };
}

void TVClass_VQFrameQuery::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Every frame makes its helper: its elements then reach the frame's data.
  InstallElementDataServices();
}

// Delivers the rows of one query for one frame object and reads them only on the first request.
// The way is: look in the cache, check the id, choose the columns, build and run the SQL, convert
// units, reshape columns, store. The returned pointer belongs to Q->LoadedResults and lasts no
// longer than that entry. Nil is returned for a missing query and for query types other than user
// SQL and user template.
TLoadedSingleQueryResult* TVClass_VQFrameQuery::CurrentFrameResultNeeded(
    TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q, TVQResultObjectType AActFrameObjectType,
    const QString& AActFrameObjectID, const QStringList* AFieldList, bool AUseDistinct, const QString& AUnitSystem,
    TConvertValuesOptions AConvertValuesOptions) {
  if (!Q || (Q->GetQueryType() != gqsqt_UserSQL && Q->GetQueryType() != gqsqt_UserTemplate)) return nullptr;
  if (!Q->LoadedResults) Q->LoadedResults = std::make_unique<TLoadedSingleQueryResults>();
  // The key is the object type and id. Field list, DISTINCT and unit system take effect when the
  // result is first made and are not compared on a hit.
  if (TLoadedSingleQueryResult* cached = Q->LoadedResults->FindResult(AActFrameObjectType, AActFrameObjectID))
    return cached;
  // The id reaches placeholders and conditions below: only the form the system makes.
  if (!AActFrameObjectID.isEmpty() && !IsFrameObjectID(AActFrameObjectID))
    throw EVardokError::CreateResFmt(5931, {AActFrameObjectID}, EC_ValidationError);
  QString select, order;
  QStringList requested;
  // Three sources of columns in falling priority: the portal's list, the query's own result
  // fields, and the list of the caller. Only the portal branch fills requested; in the other two
  // it stays empty, which later tells RemoveUnrequestedFields to keep every column.
  if (Q->PortalFieldList) {
    QStringList fields;
    ResolvePortalFieldNames(ADataBase, Q, fields, requested);
    BuildSelectList(ADataBase, Q, &fields, select, order);
  } else if (Q->GetResultFields()->Count() < 1) {
    BuildSelectList(ADataBase, Q, AFieldList, select, order);
  } else {
    QStringList fields;
    Q->GetResultFields()->AddToSelectList(fields);
    BuildSelectList(ADataBase, Q, &fields, select, order);
  }
  // Nothing is cached until the result is complete.
  auto entry = std::make_unique<TLoadedSingleQueryResult>();
  entry->ResultObjectType = AActFrameObjectType;
  entry->ResultINVID = AActFrameObjectID;
  TVClass_Table* table = entry->ResultTable();
  // Parameters are completed before any SQL is built, because the WHERE part is made from the
  // conditions they fill.
  AssignDefaultParams(ADataBase, Q, {tsqps_DefaultValue});
  Q->GetWhere()->CheckFinalConditions();
  TVDOBASDatabase& db = Gateway(ADataBase);
  if (Q->GetQueryType() == gqsqt_UserTemplate) {
    QVariantList binds;
    const QString head = BuildUserTemplateSQL(ADataBase, Q, false, AActFrameObjectType, AActFrameObjectID, select,
                                              order, AUseDistinct, binds);
    // The short form without WHERE and ORDER BY serves to find the columns, so its bind list is
    // empty. The second build clears the same list and fills it for the real read; binds must
    // therefore be used only after that call.
    DetectResultTableStructure(ADataBase, Q, head, table, 1, select, QStringLiteral(":"));
    const QString full = BuildUserTemplateSQL(ADataBase, Q, true, AActFrameObjectType, AActFrameObjectID, select,
                                              order, AUseDistinct, binds);
    db.ReadTableContent(full, binds, *table, TReadTableContentOptions{rtcoo_ReadOnly});
  } else {
    // No structure was determined beforehand for user SQL, so this read has to supply the columns
    // along with the rows. The mapping below can only be applied afterwards, when the fields
    // exist.
    TReadTableContentOptions options{rtcoo_ExpandStructure, rtcoo_ReadOnly};
    if (Q->DetectDateTimeFields()) options.Include(rtcoo_DetectDateTimeFields);
    db.ReadTableContent(BuildUserSQL(ADataBase, Q, AActFrameObjectID), {}, *table, options);
    if (const TVClass_ObjectTypeDefinitions* defs = ADataBase->ObjectTypeDefinitions())
      defs->UserSQLFieldMapping(Q->GetUserSQL()->GetUserSQLFieldMapping()->FieldMapping(), table->GetTableStructure());
  }
  // Units are converted before register columns are added, so the copied columns receive values
  // that are already converted.
  if (!AUnitSystem.isEmpty()) table->UNITSYSTEM_ConvertValues(AUnitSystem, AConvertValuesOptions);
  if (Q->GetQueryType() == gqsqt_UserSQL) table->GetTableStructure()->FieldDefs()->RenameDotFieldNames();
  // The order of these three steps counts. The register columns are copied from columns of the
  // data table, which the last step may remove as unrequested; removing first would leave nothing
  // to copy.
  AddRegistryFieldColumns(ADataBase, Q, *table, requested);
  LoadDataSequenceContent(ADataBase, Q, *table);
  RemoveUnrequestedFields(*table, requested);
  // The address is taken before the entry is moved, since entry is empty afterwards. Moving the
  // unique_ptr hands over ownership but does not move the object, so the pointer stays good.
  TLoadedSingleQueryResult* result = entry.get();
  Q->LoadedResults->Insert(std::move(entry));
  return result;
}

// Produces two lists with different roles: AFieldList names what the SQL reads, ARequested what
// the finished table shall show. With register table R and data table D, the wish R.INVID is read
// as D.INVID but stays requested as R.INVID, the name AddRegistryFieldColumns gives the copied
// column.
void TVClass_VQFrameQuery::ResolvePortalFieldNames(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                                   QStringList& AFieldList, QStringList& ARequested) {
  const TVQ_DetectTableStructureOptions detect = Q->GetDetectTableStructureOptions();
  QStringList tables;
  for (qint32 i = 0; i < Q->GetTables()->Count(); ++i)
    if (const TVClass_VQTable* t = Q->GetTables()->Table(i)) tables.append(t->TableName());
  const QString registry = RegistryTableOfKind(Q->PortalObjectQueryType);
  const QString prefixedRegistry = registry.isEmpty() ? QString() : Gateway(ADataBase).VDO_GetPrefixTabName(registry);
  for (QString& entry : *Q->PortalFieldList) {
    if (entry.contains(u'.')) {
      ARequested.append(entry);
      // A register column of an object query is read from the object type's table of that kind.
      if (!prefixedRegistry.isEmpty() &&
          StrCopyBefore(entry, u'.', false).compare(prefixedRegistry, Qt::CaseInsensitive) == 0)
        if (const QString data = ObjectDataTable(ADataBase, Q->PortalObjectType, Q->PortalObjectQueryType);
            !data.isEmpty())
          entry = data + u'.' + StrCopyAfter(entry, u'.', false);
    } else {
      QString table, dataType;
      auto field = TVClass_FieldDef::CreateRoot();
      // A bare name is looked up in the query's tables and then qualified with the table that
      // holds it. If a data type is reported, the requested name is built with that type in place
      // of the table. A name found nowhere goes on unchanged and is not noted as requested.
      if (FindFieldInQueryTables(ADataBase, entry, tables, detect, table, dataType, field.get()) && !table.isEmpty()) {
        const QString name = entry;
        entry = table + u'.' + name;
        ARequested.append(dataType.isEmpty() ? entry : dataType + u'.' + name);
      }
    }
    AddOnce(AFieldList, entry);
  }
}

void TVClass_VQFrameQuery::RemoveUnrequestedFields(TVClass_Table& ATable, const QStringList& ARequested) {
  // An empty list means that nothing in particular was asked for, not that every column should go.
  if (ARequested.isEmpty()) return;
  const TVClass_FieldDefs* defs = ATable.GetTableStructure()->FieldDefs();
  TIntegerList drop;
  for (qint32 i = 0; i < defs->Count(); ++i) {
    QString name = defs->FieldDef(i)->Field_Name();
    // Result columns are named TABLE:FIELD while requests are written TABLE.FIELD, so the local
    // copy of the name is brought to the point form before the comparison.
    name.replace(u':', u'.');
    if (!ARequested.contains(name, Qt::CaseInsensitive)) drop.Add(i);
  }
  // The indexes are gathered first and handed over in one call. Removing inside the loop would
  // shift the columns behind the removed one and make the following indexes wrong.
  if (drop.Count() > 0) ATable.RemoveFields(drop);
}

// Gives the result the register columns under their register names by copying the matching columns
// of the object type's data table, values included. Nothing happens for kinds without a register
// or types without a data table.
void TVClass_VQFrameQuery::AddRegistryFieldColumns(TVClass_Database* ADataBase, const TVClass_VQSingleQuery* Q,
                                                   TVClass_Table& ATable, const QStringList& ARequested) {
  const qint32 kind = Q->PortalObjectQueryType;
  const QString registry = RegistryTableOfKind(kind);
  if (registry.isEmpty()) return;
  const QString data = ObjectDataTable(ADataBase, Q->PortalObjectType, kind);
  if (data.isEmpty()) return;
  const QString r = Gateway(ADataBase).VDO_GetPrefixTabName(registry);
  const QStringList fields = kind == 10 ? QStringList{QStringLiteral("SNDID"), QStringLiteral("SNDNAME")}
                                        : QStringList{QStringLiteral("INVID"), QStringLiteral("INVZBEG"), QStringLiteral("INVZEND"), QStringLiteral("INVNAME")};
  TVClass_FieldDefs* defs = ATable.GetTableStructure()->FieldDefs();
  for (const QString& f : fields) {
    // With a request list only the requested register columns are made; without one, each column
    // of the list above that the data table can supply.
    if (!ARequested.isEmpty() && !ARequested.contains(r + u'.' + f, Qt::CaseInsensitive)) continue;
    const QString name = r + u':' + f;
    if (kind == 10 && defs->FindFieldIndex(name) >= 0) continue;
    qint32 source = -1;
    const TVClass_FieldDef* column = defs->FindFieldDef(data + u':' + f, source);
    if (!column) continue;
    auto* copy = static_cast<TVClass_FieldDef*>(defs->AddClassCopyToCollection(column));
    copy->SetField_Name(name);
    // The copy was appended, so it is the last column, and the source index found before it still
    // points to the same column.
    const qint32 target = defs->Count() - 1;
    for (qint32 row = 0; row < ATable.GetRecordCount(); ++row) {
      TVClass_Record* record = ATable.GetRecord(row);
      record->SetValue(target, record->GetValue(source));
    }
  }
}

// For kind 11 the rows read so far serve only to identify a sequence. Project, object number and
// sequence number of the first row lead to the stored content, and the table is then rebuilt with
// the value columns of the object type and filled from that content.
void TVClass_VQFrameQuery::LoadDataSequenceContent(TVClass_Database* ADataBase, const TVClass_VQSingleQuery* Q,
                                                   TVClass_Table& ATable) {
  if (Q->PortalObjectQueryType != 11) return;
  TVDOBASDatabase& db = Gateway(ADataBase);
  const QString locreg = db.VDO_GetPrefixTabName(QStringLiteral("LOC_LOCREG"));
  const QString registerTable = ObjectDataTable(ADataBase, Q->PortalObjectType, 10);
  // These starting values remain when the query gave no row or a key column is missing. The table
  // is then still rebuilt, with empty content for sequence 0.
  QString content;
  qint32 sequence = 0;
  if (ATable.GetRecordCount() > 0) {
    const TVClass_FieldDefs* defs = ATable.GetTableStructure()->FieldDefs();
    // The tables of an object data template are joined on the object's keys, so any
    // of them gives the registry's values where the result names them otherwise.
    auto keyColumn = [&](const QString& AField) {
      // The register's own column has priority. Only when it is missing does the loop take the
      // first column whose part after the colon matches, so D:LOCID serves for LOCID; the result
      // stays negative when there is none.
      qint32 at = defs->FindFieldIndex(locreg + u':' + AField);
      for (qint32 i = 0; at < 0 && i < defs->Count(); ++i)
        if (StrCopyAfter(defs->FieldDef(i)->Field_Name(), u':', false).compare(AField, Qt::CaseInsensitive) == 0) at = i;
      return at;
    };
    const qint32 prj = keyColumn(QStringLiteral("PRJ_ID"));
    const qint32 loc = keyColumn(QStringLiteral("LOCID"));
    const qint32 snd =
        defs->FindFieldIndex(registerTable.isEmpty() ? QStringLiteral("SNDID") : registerTable + QStringLiteral(":SNDID"));
    if (prj >= 0 && loc >= 0 && snd >= 0) {
      const TVClass_Record* first = ATable.GetRecord(0);
      sequence = first->GetValueInt(snd);
      const QString descriptor =
          ADataBase->ObjectTypeDefinitions()->FindObjectTypeDataStructureDesc(Q->PortalObjectType, 10);
      content = ADataBase->OBJECT_ReadDataSequenceBlob(first->GetValue(prj), first->GetValueInt(loc), sequence,
                                                       descriptor);
    }
  }
  // The old rows belong to the old columns and have to go before the structure is replaced.
  // Everything needed from them has been taken out above.
  ATable.ClearRecords();
  const TVClass_ObjectTypeDefinitions* defs = ADataBase->ObjectTypeDefinitions();
  const TV_Vardok* values = defs ? defs->FindObjectTypeDataStructure(Q->PortalObjectType, 11) : nullptr;
  // A type without value columns leaves a table with the former structure and no rows.
  if (!values) return;
  ATable.GetTableStructure()->AssignClass(values);
  ATable.AddDataSequenceBlobString(sequence, content);
  // The key columns (object, record and sequence number) go; the values remain.
  TIntegerList keys;
  // A structure with fewer than three columns ends the loop early, so no index beyond the last
  // column reaches RemoveFields.
  for (qint32 i = 0; i < 3 && i < ATable.GetTableStructure()->FieldDefs()->Count(); ++i) keys.Add(i);
  ATable.RemoveFields(keys);
}

// Turns field wishes into the column list of the SELECT and the matching ORDER BY. Two empty
// strings mean that no list applies, and BuildUserTemplateSQL then selects all columns of the
// tables; that happens without a field list, for user SQL and when no entry could be resolved.
void TVClass_VQFrameQuery::BuildSelectList(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                           const QStringList* AFieldList, QString& ASelect, QString& AOrder) {
  ASelect.clear();
  AOrder.clear();
  if (!AFieldList || Q->GetQueryType() == gqsqt_UserSQL) return;
  QStringList fields = *AFieldList;
  QStringList orders;
  Q->GetOrders()->AddToSelectList(orders, false);
  // The sort fields join the selection, because SQL generally requires the ORDER BY columns of a
  // SELECT DISTINCT to be selected.
  for (const QString& o : orders) AddOnce(fields, o);
  const TVQ_DetectTableStructureOptions detect = Q->GetDetectTableStructureOptions();
  QStringList items;
  for (const QString& entry : fields) {
    try {
      QString table = entry.contains(u'.') ? StrCopyBefore(entry, u'.', false) : QString();
      const QString field = entry.contains(u'.') ? StrCopyAfter(entry, u'.', false) : QString();
      // A table part of three characters is tried as a short name and replaced by the full table
      // name when the query's tables know one; otherwise it stays as written.
      if (table.size() == 3) {
        const QString full = Q->GetTables()->GetFullMESTableName(QStringLiteral("VARDOK"), table);
        if (!full.isEmpty()) table = full;
      }
      if (!Q->GetTables()->HasTable(table)) continue;
      auto structure = TVClass_TableStructure::CreateRoot();
      QString displayName, dataType;
      if (!GetQueryTableStructure(ADataBase, table, detect, displayName, dataType, structure.get())) continue;
      const TVClass_FieldDefs* defs = structure->FieldDefs();
      // A star is expanded into the table's columns by name, so the selection consists of single
      // fields. Another field is taken only if the table's structure has it, and an unknown one is
      // dropped silently.
      if (field == QStringLiteral("*")) {
        for (qint32 i = 0; i < defs->Count(); ++i) items.append(table + u'.' + defs->FieldDef(i)->Field_Name());
      } else if (defs->HasField(field)) {
        items.append(table + u'.' + field);
      }
    } catch (const std::exception&) {
      // A field entry that cannot be resolved is left out of the selection.
    }
  }
  if (!items.isEmpty()) {
    ASelect = items.join(u',');
    AOrder = Q->GetVisualAndOrderOrderBy(false, items);
  }
}

// Builds the statement of a template query in two forms. The short one ends after FROM and only
// describes the columns; the full one adds the object condition, the query's own conditions and
// the order. ABinds belongs to the statement of the same call and is cleared at the start.
QString TVClass_VQFrameQuery::BuildUserTemplateSQL(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                                   bool AFullForm, TVQResultObjectType AObjectType,
                                                   const QString& AObjectID, const QString& ASelect,
                                                   const QString& AOrder, bool AUseDistinct, QVariantList& ABinds) {
  ABinds.clear();
  QString sql = QStringLiteral("SELECT ");
  if (ASelect.isEmpty())
    sql += Q->GetTables()->TablesSelectAll();
  else
    sql += (AUseDistinct ? QStringLiteral("DISTINCT ") : QString()) + ASelect;
  sql += QStringLiteral(" FROM ") + Q->GetTemplateJoin()->From();
  if (AFullForm) {
    QString where = Q->GetUserTemplateObjIDWhere(Q->ParentNodeType, Q->ParentTemplateObjID, false);
    QString condition;
    if (!AObjectID.isEmpty()) {
      // The frame object's identity goes in as bound values.
      const TVClass_VQTemplateDestFields* d = Q->GetTemplateDestFields();
      const bool byINVID = !d->DestOIDField().isEmpty();
      // Project and object number are preferred when the template names both fields and the object
      // is not a measuring point: ABC1230042B1 binds ABC123 to :P0 and 42 to :P1, and the tail B1
      // plays no part. Otherwise the whole id is bound to the template's id field, if it has one.
      if (AObjectType != tmofot_mespoint && !d->DestPRJIDField().isEmpty() && !d->DestLOCIDField().isEmpty()) {
        condition = u'(' + d->DestPRJIDField() + QStringLiteral(" = :P0) AND (") + d->DestLOCIDField() +
                    QStringLiteral(" = :P1)");
        ABinds = {AObjectID.left(6), AObjectID.mid(6, 4).toInt()};
      } else if (byINVID) {
        condition = u'(' + d->DestOIDField() + QStringLiteral(" = :P0)");
        ABinds = {AObjectID};
      }
    }
    if (!condition.isEmpty()) where = where.isEmpty() ? condition : where + QStringLiteral(" AND ") + condition;
    where = Q->AppendWhere(where, {qbusqlo_Execute});
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    // The order has to fit the selection: with all columns selected the query supplies its own,
    // otherwise the one BuildSelectList made for the chosen columns is used.
    const QString order = ASelect.isEmpty() ? Q->GetVisualAndOrderOrderBy(false) : AOrder;
    if (!order.isEmpty()) sql += QStringLiteral("  ORDER BY ") + order;
  }
  const QString owner = Gateway(ADataBase).DBOwner();
  return ReplaceObjectPlaceholders(ADataBase, Q->GetTables()->AddDBOwnerNames(owner, sql), AObjectID);
}

QString TVClass_VQFrameQuery::BuildUserSQL(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                           const QString& AObjectID) {
  // The object placeholders are replaced first and the portal's parameters then go into that text.
  // Called from CurrentFrameResultNeeded, the id is either empty or has passed IsFrameObjectID.
  QString sql = ReplaceObjectPlaceholders(ADataBase, Q->CheckAlternateSQL(), AObjectID);
  if (Q->PortalQueryParams) sql = AssignUserSQLQueryParams(ADataBase, *Q->PortalQueryParams, sql);
  return Q->GetTables()->AddDBOwnerNames(Gateway(ADataBase).DBOwner(), sql);
}

void TVClass_VQFrameQuery::SetFrameQueriesParams(TVClass_Database* ADataBase, TVClass_VQSingleQueries* AFrameQueries,
                                                 const std::vector<std::unique_ptr<TVO_PortalQuery>>* APortalQueries) {
  if (!AFrameQueries) return;
  if (APortalQueries) {
    for (const auto& portal : *APortalQueries) {
      TVClass_VQSingleQuery* q = AFrameQueries->FindQuery(portal->QueryName);
      if (!q) continue;
      // These three calls keep their order. The first may replace the query's conditions, and the
      // last numbers the conditions it finds; the other way round, the assigned values would be
      // lost with the old conditions.
      BuildPortalObjectQuery(ADataBase, q, portal->QueryParams);
      AssignPortalFieldList(q, portal->QueryParams);
      AssignPortalQueryParams(ADataBase, q, portal->QueryParams);
    }
  }
  // The defaults are assigned after the portal's values and to every query of the frame, also when
  // there are no portal queries or a query was not named by them.
  for (qint32 i = 0; i < AFrameQueries->Count(); ++i)
    if (TVClass_VQSingleQuery* q = AFrameQueries->Query(i)) AssignDefaultParams(ADataBase, q, {tsqps_DefaultValue});
}

void TVClass_VQFrameQuery::BuildPortalObjectQuery(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                                  const QStringList& AParams) {
  // The kind is reset first, so that one from an earlier call cannot reshape the result of a query
  // that is no object query now. It is set again only once a database is present and an object
  // type was named.
  Q->PortalObjectQueryType = -1;
  Q->PortalObjectType = ParamValue(AParams, QStringLiteral("BuildObjectQuery"));
  if (!Q->PortalObjectType.isEmpty()) {
    // The object type and table descriptor only select among the database's own
    // templates; they never become SQL text themselves.
    if (!ADataBase) return;
    auto templates = TVClass_VQQuery::CreateRoot();
    auto tree = TVClass_VardokTree::CreateRoot();
    PrepareTemplates(ADataBase, templates.get(), tree.get(), {});
    Q->PortalObjectQueryType = IntParam(AParams, QStringLiteral("ObjectQueryType"), 1);
    const qint32 kind = Q->PortalObjectQueryType;
    // A data sequence, kind 11, is read through the template of its register, kind 10;
    // LoadDataSequenceContent fetches the values later. The other kinds are searched with their
    // own number and the table descriptor.
    const TVClass_VQSingleQuery* t =
        kind == 11 ? templates->FindObjectDataQueryTemplate(Q->PortalObjectType, QString(), 10)
                   : templates->FindObjectDataQueryTemplate(Q->PortalObjectType,
                                                            ParamValue(AParams, QStringLiteral("TAB_DESC")), kind);
    // Without a template the query stays as it was and reads its own rows: no kind
    // may reshape them afterwards.
    if (!t) {
      Q->PortalObjectQueryType = -1;
      return;
    }
    Q->GetTables()->AssignClass(t->GetTables());
    Q->GetTemplateDef()->AssignClass(t->GetTemplateDef());
    Q->GetWhere()->FreeAll();
    TVClass_VQOr* branch = Q->GetWhere()->AddOr();
    const QString locreg = Gateway(ADataBase).VDO_GetPrefixTabName(QStringLiteral("LOC_LOCREG"));
    // The order of the two open conditions decides their numbers: Param1 goes to the project and
    // Param2 to the INVID. For kind 11 a fixed condition follows; SNDID=3 gives "=3", and a
    // missing or unreadable number gives "=1", as IntParam returns an integer in either case.
    branch->AddAnd(locreg + QStringLiteral(".PRJ_ID"), QStringLiteral("=:?"), false);
    branch->AddAnd(locreg + QStringLiteral(".INVID"), QStringLiteral("=:?"), false);
    if (kind == 11)
      branch->AddAnd(SequenceNumberField(ADataBase, Q->PortalObjectType),
                     u'=' + QString::number(IntParam(AParams, QStringLiteral("SNDID"), 1)), true);
    return;
  }
  const QString dataType = ParamValue(AParams, QStringLiteral("BuildMesdataQuery"));
  const QString extension = ParamValue(AParams, QStringLiteral("QueryExt"));
  // The names become a table name: plain names only, and only of a table that exists.
  if (!ADataBase || dataType.size() != 3 || !IsPlainName(dataType) || (!extension.isEmpty() && !IsPlainName(extension)))
    return;
  TVDOBASDatabase& db = Gateway(ADataBase);
  // Type ABC with extension X gives MES_ABCTAB01X before the prefix is applied. When no such table
  // exists, the query keeps its tables and conditions.
  const QString table =
      db.VDO_GetPrefixTabName(QStringLiteral("MES_") + dataType + QStringLiteral("TAB01") + extension);
  if (!db.VDO_TableExists(table)) return;
  Q->GetTables()->FreeAll();
  Q->GetTables()->AddTable(table);
  Q->GetTemplateJoin()->SetFrom(table);
  Q->GetWhere()->FreeAll();
  TVClass_VQOr* branch = Q->GetWhere()->AddOr();
  // The conditions are added in the order of the portal's parameters: Param1 is the INVID, Param2
  // the earliest and Param3 the latest date. Both dates belong to the range.
  branch->AddAnd(table + QStringLiteral(".INVID"), QStringLiteral("=:?"), true);
  branch->AddAnd(table + QStringLiteral(".SMPDATE"), QStringLiteral(">=:?"), false);
  branch->AddAnd(table + QStringLiteral(".SMPDATE"), QStringLiteral("<=:?"), false);
  Q->GetOrders()->FreeAll();
  Q->GetOrders()->AddOrder(table + QStringLiteral(".SMPDATE"));
  const TVClass_MeasurementDescription* description = ADataBase->MeasurementDescription();
  const TVClass_MeasurementDataType* type = description ? description->DATATYPE_COMPLEX_FindDataType(dataType) : nullptr;
  // Where a known data type does not use a time stamp, the time of day is a second sort field, so
  // that samples of the same date come in order of time. An unknown type is sorted by date alone.
  if (type && !type->INFO_UseTimeStamp()) Q->GetOrders()->AddOrder(table + QStringLiteral(".SMPTIME"));
}

void TVClass_VQFrameQuery::AssignPortalFieldList(TVClass_VQSingleQuery* Q, const QStringList& AParams) {
  QStringList fields;
  for (const QString& line : AParams)
    if (line.startsWith(QStringLiteral("Fld"), Qt::CaseInsensitive))
      if (const QString f = StrCopyAfter(line, u'=', false); !f.isEmpty()) fields.append(f);
  // Without a usable "Fld" line the list becomes nil, which also removes one from an earlier call,
  // and CurrentFrameResultNeeded goes back to the query's own fields or those of its caller.
  Q->PortalFieldList = fields.isEmpty() ? nullptr : std::make_unique<QStringList>(fields);
}

void TVClass_VQFrameQuery::AssignPortalQueryParams(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                                   const QStringList& AParams) {
  Q->GetWhere()->ClearParams();
  qint32 k = 0;
  bool hasParamLine = false;
  // The k-th parameter condition takes "Param<k>" typed by its field: numbers checked,
  // dates parsed, texts quoted.
  auto literal = [&](const QString& AValue, TVardokFieldType AType, QString& ADisplay) {
    QString sql;
    // The call gives two forms of the value: the display text as its result and the SQL literal
    // through the last argument. An empty literal means that the value could not be read, and the
    // exception stops the assignment at this condition.
    ADisplay = Gateway(ADataBase).VDO_FormatPortalParameter(AValue, AType, sql);
    if (sql.isEmpty())
      throw EVardokError::CreateStr(QStringLiteral("'%1' is not a valid date").arg(AValue), EC_ValidationError);
    return sql;
  };
  Q->GetWhere()->ForEachAnd([&](TVClass_VQAnd* a) {
    // Fixed conditions take over their text unchanged and use up no parameter number, since the
    // counter below is reached only by parameter conditions.
    a->FinalCondition = a->Condition();
    if (!a->IsParam()) return;
    // The counter goes up even when the value is missing, so gaps shift nothing: with Param2
    // alone, the first condition keeps the text set above and the second gets the value.
    const QString value = ParamValue(AParams, QStringLiteral("Param") + QString::number(++k));
    if (value.isEmpty()) return;
    const TVardokFieldType type = GetParamFieldType(ADataBase, Q, a->FieldName());
    QString display;
    if (StrTrimBlanks(a->LastOperator()).compare(QStringLiteral("IN"), Qt::CaseInsensitive) == 0) {
      a->SetFinalConditionParam(
          VQ_InListLiteral(value, [&](const QString& AItem) { return literal(AItem, type, display); }));
      // For a list the whole text of the portal is kept, because display holds only the item
      // formatted last.
      a->RuntimeParam = value;
    } else {
      a->SetFinalConditionParam(literal(value, type, display));
      a->RuntimeParam = display;
    }
  });
  for (const QString& line : AParams)
    hasParamLine = hasParamLine || line.startsWith(QStringLiteral("Param"), Qt::CaseInsensitive);
  // User SQL carries its parameters in its text, so the lines are kept with the query and
  // BuildUserSQL puts them in when the statement is built.
  if (Q->GetQueryType() == gqsqt_UserSQL && hasParamLine) Q->PortalQueryParams = std::make_unique<QStringList>(AParams);
}
