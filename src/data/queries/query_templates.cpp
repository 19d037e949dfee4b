// Query templates: prepared single queries from which a new query starts, one per
// data table of every object type (and per measurement data type of a table of
// measurement points), the user-join and alternative-SQL starts and the templates
// of the system configuration, as a tree whose nodes point to them.

#include <algorithm>
#include <functional>

#include "core/messages.h"
#include "data/databases/database.h"
#include "data/queries/query.h"
#include "data/queries/query_config.h"
#include "data/queries/query_helper.h"
#include "data/queries/query_relations.h"
#include "data/queries/system_queries.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"

namespace ots = objecttype_structures;

namespace {

const QString kPrefix = QStringLiteral("VARDOK");
const QString kLOCPool = QStringLiteral("VARDOK_LOC_");
const QString kLOCREG = QStringLiteral("VARDOK_LOC_LOCREG");
const QString kMESStrings = QStringLiteral("VARDOK_SYS_MESSTRS");

bool HasRelation(const TVClass_TableRelations& ARelations, const QString& ATable) {
  // Table names are compared with case, so callers have to pass the full name in the spelling used
  // for AddRelation.
  for (qint32 i = 0; i < ARelations.Count(); ++i)
    if (ARelations.Relation(i)->TableName() == ATable) return true;
  return false;
}

// The main tables on both object keys (the registry also carries the
// measurement-point id), then the level-1 table of S unless it is one of them.
// Answers whether it was one of them already.
bool InitRelations(TVClass_TableRelations& ARelations, const TVardokStringList& AMainTables, const QString& ATable) {
  // The same relations object serves one template after another, so everything from the previous
  // one is dropped first, including its measurement tables.
  ARelations.FreeAll();
  for (qint32 i = 0; i < AMainTables.Count(); ++i) {
    const QString& t = AMainTables.Strings(i);
    ARelations.AddRelation(t, jl_Main, QStringLiteral("PRJ_ID"), QStringLiteral("LOCID"),
                           t == kLOCREG ? QStringLiteral("INVID") : QString());
  }
  if (HasRelation(ARelations, ATable)) return true;
  ARelations.AddRelation(ATable, jl_Level1, QStringLiteral("PRJ_ID"), QStringLiteral("LOCID"), QStringLiteral("INVID"));
  return false;
}

QString Field(const QString& ATable, const char* AField) { return ATable + u'.' + QLatin1String(AField); }

// What a default-join template names: J the table of the point or object, M the
// measurement table of a measurement template (else empty).
void SetUpDefaultJoinTemplate(TVClass_VQSingleQuery* T, const TVClass_TableRelations& ARelations,
                              const QString& AJoin, bool ASwitch, TVQ_QueryResultType AResultType,
                              const QString& J, const QString& M) {
  // ASwitch chooses what a measurement result is attached to: true takes the id and long name of
  // the object from the registry, false takes the id, name and depths of the point from J. For
  // gqqrt_loc neither ASwitch nor J matters, because that case returns early.
  T->SetQueryType(gqsqt_UserTemplate);
  for (qint32 i = 0; i < ARelations.Count(); ++i) T->GetTables()->AddTable(ARelations.Relation(i)->TableName());
  T->GetTemplateJoin()->SetFrom(AJoin);
  T->SetDefaultTemplateFieldsToTable(kLOCREG, templateFields_Where);
  TVClass_VQTemplateDestFields* d = T->GetTemplateDestFields();
  if (AResultType == gqqrt_loc) {
    T->SetDefaultTemplateFieldsToTable(kLOCREG, templateFields_Dest);
    // An object result needs just this one id: the registry's INVID, or the SMPID of the
    // measurement table when M is given. The project, location and coordinate fields further down
    // are set for measurement results alone.
    d->SetDestOIDField(M.isEmpty() ? Field(kLOCREG, "INVID") : Field(M, "SMPID"));
    T->GetVisuals()->AddVisual(Field(kLOCREG, "LONGNAME"));
    return;
  }
  if (ASwitch) {
    T->GetVisuals()->AddVisual(Field(kLOCREG, "LONGNAME"));
    d->SetDestINVIDField(Field(kLOCREG, "INVID"));
  } else {
    // A point shows its object's short name, its own name and its depth range.
    d->SetDestINVIDField(Field(J, "INVID"));
    T->GetVisuals()->AddVisual(Field(kLOCREG, "SHORTNAME"), QStringLiteral(" : "));
    T->GetVisuals()->AddVisual(Field(J, "INVNAME"), QStringLiteral(" ("));
    T->GetVisuals()->AddVisual(Field(J, "INVZBEG"), QStringLiteral(" - "));
    T->GetVisuals()->AddVisual(Field(J, "INVZEND"), QStringLiteral("m)"));
  }
  // Without a measurement table the object id repeats the INVID field, which is read back from d
  // here. One of the two SetDestINVIDField calls above must therefore have run already.
  d->SetDestOIDField(M.isEmpty() ? d->DestINVIDField() : Field(M, "SMPID"));
  d->SetDestPRJIDField(Field(J, "PRJ_ID"));
  d->SetDestLOCIDField(Field(J, "LOCID"));
  d->SetDestXCOORDField(Field(kLOCREG, "XCOORD"));
  d->SetDestYCOORDField(Field(kLOCREG, "YCOORD"));
  d->SetDestEPSGField(Field(kLOCREG, "EPSG"));
}

// Which data are joined and from which tables (kind 0: a table, kind 1: a table and
// a measurement data type).
QString TemplateDescription(const TVClass_TableRelations& ARelations, const QString& ATableName,
                            const QString& ADataTypeName, const QString& AObjectTypeName) {
  // The closing list of tables is read from ARelations, so this has to be called while the
  // relations still describe the template in question, before the next InitRelations.
  QStringList lines{GetMsgText(3983), QString()};
  if (ADataTypeName.isEmpty())
    lines.append(GetMsgTextFmt(3992, {GetMsgText(2142), ATableName, AObjectTypeName}));
  else
    lines.append(GetMsgTextFmt(3993, {GetMsgText(2142), ATableName, ADataTypeName, AObjectTypeName}));
  lines.append(QString());
  lines.append(GetMsgText(3991));
  lines.append(QString());
  for (qint32 i = 0; i < ARelations.Count(); ++i) lines.append(ARelations.Relation(i)->TableName());
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

TVClass_VQSingleQuery* TVClass_VQQueryHelper::AddTemplateNode(TVClass_VQQuery* AVQQuery, TVClass_VardokTree* ATree,
                                                              TVClass_VardokTreeNode* AParentNode, qint32 AImageIndex,
                                                              const QString& AName, TVQ_SingleQueryType AQueryType,
                                                              TVClass_VardokTreeNode** ANode) {
  // The query is created inside FAllTemplates and the tree node is handed a pointer to it. List
  // and tree therefore belong together and have to be rebuilt together, as PrepareTemplates does
  // when it empties the list and adds new nodes.
  TVClass_VQSingleQuery* t = AVQQuery->FAllTemplates->AddQuery();
  t->SetQueryType(AQueryType);
  t->TempTemplateName = AName;
  TVClass_VardokTreeNode* node = ATree->AddNameNode(AParentNode, AName, AImageIndex, t);
  if (ANode) *ANode = node;
  return t;
}

void TVClass_VQQueryHelper::AddDefaultJoinTemplates(TVClass_Database* ADataBase, TVClass_VQQuery* AVQQuery,
                                                    TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParentNode,
                                                    TVQ_QueryResultType AResultType) {
  // Works from object type to data table to measurement data type, and builds one template for
  // each table and one below it for each data type. Without a database or its definitions nothing
  // is added. A missing measurement description merely leaves out the data type level.
  const TVClass_ObjectTypeDefinitions* defs = ADataBase ? ADataBase->ObjectTypeDefinitions() : nullptr;
  if (!defs) return;
  const TVClass_MeasurementDescription* mes = ADataBase->MeasurementDescription();
  auto relations = TVClass_TableRelations::CreateRoot();
  relations->SetPrefix_LOC(kLOCPool);
  static const QList<qint32> kDataKinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 18, 19};

  for (qint32 o = 0; o < defs->ObjectTypeCount(); ++o) {
    const TVClass_ObjectType* type = defs->ObjectTypeAt(o);
    if (!type || !type->AllowCreateObject()) continue;
    TVardokStringList mainTables, dataTables;
    // The main tables (kind 1) are joined into each template of this object type, while dataTables
    // lists the tables that get a template of their own. Kind 1 is in both lists, which is why
    // InitRelations has to test for a table that is already joined.
    defs->AddQueryObjectTypeTables(type->Descriptor(), mainTables, {1}, kPrefix);
    defs->AddQueryObjectTypeTables(type->Descriptor(), dataTables, kDataKinds, kPrefix);
    // Positions are sorted instead of the list itself, so each string stays paired with its
    // object. Entries without an object are left out here, and the loop below can use S without
    // testing it.
    QList<qint32> order;
    for (qint32 i = 0; i < dataTables.Count(); ++i)
      if (dataTables.Objects(i)) order.append(i);
    std::sort(order.begin(), order.end(),
              [&](qint32 a, qint32 b) { return dataTables.Strings(a) < dataTables.Strings(b); });

    const QString typeName = type->DisplayNameCLDefault();
    // The node is needed as parent before it is known whether the type has tables; it is removed
    // again at the end of the loop if nothing was put below it.
    TVClass_VardokTreeNode* typeNode = ATree->AddNameNode(AParentNode, typeName, 171, nullptr);
    for (const qint32 i : order) {
      const TV_Vardok* S = dataTables.Objects(i);
      const QString table = kLOCPool + ots::Descriptor(S);
      const qint32 kind = ots::Kind(S);
      const QString tableName = ots::DisplayNameCLDefault(S);
      bool already = InitRelations(*relations, mainTables, table);
      // Decides between the point and the object view of a table. For these kinds both
      // GetJoinClause and SetUpDefaultJoinTemplate get false, so the result carries the point's
      // own id and depths; for the other kinds the registry supplies id and name.
      const bool pointTable = kind == 8 || kind == 9 || kind == 31;
      // The last relation is the table of S if InitRelations has just appended it, otherwise the
      // last main table. It must be read before measurement tables are added behind it.
      const QString J = relations->Relation(relations->Count() - 1)->TableName();
      TVClass_VardokTreeNode* tableNode = nullptr;
      TVClass_VQSingleQuery* T =
          AddTemplateNode(AVQQuery, ATree, typeNode, S->GetImageIndex(), tableName, gqsqt_UserTemplate, &tableNode);
      T->TempTemplateLocType = type->Descriptor();
      T->TempTemplateTabDesc = ots::Descriptor(S);
      T->TempTemplateTabType = kind;
      SetUpDefaultJoinTemplate(T, *relations, relations->GetJoinClause(!pointTable), !pointTable, AResultType, J,
                               QString());
      T->SetQueryDescription(TemplateDescription(*relations, tableName, QString(), typeName));

      // Tables of other kinds have no data type level. The continue leaves the table template
      // built above in place and goes on to the next table.
      if (!(kind == 1 || pointTable) || !mes) continue;
      const TVClass_MeasurementInvType* invType = mes->InvTypes()->FindInvType(ots::InvTypeDesc(S));
      if (!invType) continue;
      const QStringList dataTypes = invType->DataTypes()->Strings();
      for (const QString& dt : dataTypes) {
        const TVClass_MeasurementDataType* dataType = mes->DATATYPE_ROOT_FindDataType(dt);
        if (!dataType) continue;
        // Starts again from main tables plus the table of S. Without this the measurement table of
        // the previous data type would stay in the join and pile up with each turn of the loop.
        already = InitRelations(*relations, mainTables, table);
        QString M;
        // The option decides the table name and the depth of the join. For a data type "ABC" it
        // gives VARDOK_MES_ABCVAL01, keyed by PARAM_DESC as well and followed by the string table
        // on level 3; without it, VARDOK_MES_ABCTAB01 is joined by INVID alone.
        if (dataType->Option_LDM()) {
          M = kPrefix + QStringLiteral("_MES_") + dt + QStringLiteral("VAL01");
          if (!HasRelation(*relations, M))
            relations->AddRelation(M, jl_Level2, QStringLiteral("INVID"), QString(), QStringLiteral("PARAM_DESC"));
          if (!HasRelation(*relations, kMESStrings))
            relations->AddRelation(kMESStrings, jl_Level3, QStringLiteral("TAB_DESC"));
        } else {
          M = kPrefix + QStringLiteral("_MES_") + dt + QStringLiteral("TAB01");
          if (!HasRelation(*relations, M)) relations->AddRelation(M, jl_Level2, QStringLiteral("INVID"));
        }
        const QString dataTypeName = dataType->DisplayNameUIWithDescriptor();
        TVClass_VQSingleQuery* MT =
            AddTemplateNode(AVQQuery, ATree, tableNode, 111, dataTypeName, gqsqt_UserTemplate);
        MT->TempTemplateLocType = type->Descriptor();
        // A measurement template records the data type in place of the table's descriptor, and the
        // fixed type 17 in place of the table's kind.
        MT->TempTemplateTabDesc = dt;
        MT->TempTemplateTabType = 17;
        // Here the answer of InitRelations sets the switch, not the kind: a table that is itself a
        // main table is treated as object level. J is passed as the table name directly, because
        // the last relation is now a measurement or string table.
        SetUpDefaultJoinTemplate(MT, *relations, relations->GetJoinClause(already), already, AResultType, table, M);
        MT->SetQueryDescription(TemplateDescription(*relations, tableName, dataTypeName, typeName));
      }
    }
    // An object type without data tables shows nothing.
    if (!typeNode->HasChildren()) typeNode->Delete();
  }
}

void TVClass_VQQueryHelper::PrepareTemplates(TVClass_Database* ADataBase, TVClass_VQQuery* AParentVQQuery,
                                             TVClass_VardokTree* AVardokTree,
                                             TBuildQueryTemplateOptions BuildQueryTemplateOptions) {
  // Frees the templates of an earlier call, so pointers to them must not be used after this point.
  AParentVQQuery->FAllTemplates->FreeAll();
  TVClass_VardokTreeNode* top = AVardokTree->AddNameNode(nullptr, GetMsgText(5861), 95, nullptr);
  const TVQ_QueryResultType resultType = AParentVQQuery->GetQueryResultType();
  const TVClass_ObjectTypeDefinitions* defs = ADataBase ? ADataBase->ObjectTypeDefinitions() : nullptr;
  // The join starts from three fixed tables and adds each structure whose kind passes AKindFits.
  // Names go in without the VARDOK prefix here, unlike in the default-join templates. Without
  // definitions the three fixed tables remain.
  auto addUserJoins = [&](const std::function<bool(qint32)>& AKindFits, bool AWithLayers) {
    TVClass_VQSingleQuery* t =
        AddTemplateNode(AParentVQQuery, AVardokTree, top, 125, GetMsgText(2412), gqsqt_UserJoin);
    t->GetTables()->AddTables({QStringLiteral("LOCREG"), QStringLiteral("FILREG"), QStringLiteral("PRBREG")});
    if (defs)
      for (TV_Vardok* s : defs->DefinitionsDataStructures())
        if (AKindFits(ots::Kind(s))) t->GetTables()->AddTable(ots::Descriptor(s));
    if (AWithLayers) t->GetTables()->AddTable(QStringLiteral("VLQLAYER"));
  };

  // The result type of the parent query selects the set of templates. Measurement results ignore
  // bqtop_AddLOCREG and bqtop_AddVLQTabs, and their user join takes each kind except 33.
  if (resultType == gqqrt_mes) {
    AddDefaultJoinTemplates(ADataBase, AParentVQQuery, AVardokTree, top, gqqrt_mes);
    if (BuildQueryTemplateOptions.Contains(bqtop_AddUserJoins))
      addUserJoins([](qint32 k) { return k != 33; }, false);
    if (BuildQueryTemplateOptions.Contains(bqtop_AddUserSQL))
      AddTemplateNode(AParentVQQuery, AVardokTree, top, 163, GetMsgText(1949), gqsqt_UserSQL);
  } else {
    if (BuildQueryTemplateOptions.Contains(bqtop_AddLOCREG))
      AddTemplateNode(AParentVQQuery, AVardokTree, top, 126, GetMsgText(2316), gqsqt_DefaultJoin)
          ->InitLocRegQuery(kPrefix);
    AddDefaultJoinTemplates(ADataBase, AParentVQQuery, AVardokTree, top, gqqrt_loc);
    // Object results admit a narrower choice of kinds: 17, 20, 21, 24 and 25, for example, are
    // left out. The layer table needs bqtop_AddVLQTabs in addition to bqtop_AddUserJoins.
    if (BuildQueryTemplateOptions.Contains(bqtop_AddUserJoins))
      addUserJoins([](qint32 k) { return (k >= 1 && k <= 16) || k == 18 || k == 19 || k == 22 || k == 23 ||
                                         (k >= 26 && k <= 32); },
                   BuildQueryTemplateOptions.Contains(bqtop_AddVLQTabs));
    if (BuildQueryTemplateOptions.Contains(bqtop_AddUserSQL))
      AddTemplateNode(AParentVQQuery, AVardokTree, top, 163, GetMsgText(1949), gqsqt_UserSQL);
  }

  if (!BuildQueryTemplateOptions.Contains(bqtop_AddSystemQueries)) return;
  // This second root is added before the list is looked at, so it is there even when no system
  // query fits.
  TVClass_VardokTreeNode* system = AVardokTree->AddNameNode(nullptr, GetMsgText(5862), 95, nullptr);
  const TVClass_VQSystemQueries* list = VQSystemQueries();
  if (!list) return;
  for (qint32 i = 0; i < list->Count(); ++i) {
    const TVClass_VQQuery* q = list->SystemQuery(i) ? list->SystemQuery(i)->GetVQQuery() : nullptr;
    if (!q || q->GetQueryType() != gqgqt_SysTemplate || q->GetQueryResultType() != resultType) continue;
    // Without a database the conditions cannot be checked, so no system template is offered.
    if (!ADataBase || !ADataBase->INFO_CheckConfigConditions(q->GetQueryConfig()->QueryConditions()->Strings()))
      continue;
    TVClass_VQSingleQueries* singles = q->SingleQueries();
    for (qint32 k = 0; k < singles->Count(); ++k) {
      TVClass_VQSingleQuery* source = singles->Query(k);
      TVClass_VQSingleQuery* t = AddTemplateNode(AParentVQQuery, AVardokTree, system, 235, source->QueryName(),
                                                 source->GetQueryType());
      // The tree node points to the new query t, which is filled from the source; the system query
      // itself stays in its own list.
      t->AssignClass(source);
    }
  }
}
