/*
 * Turns an ordered list of table relations into the nested FROM text of a query, and declares the
 * records that describe query parameters. Relations enter through AddRelation, and their order
 * matters, because GetJoinClause reads the list from front to back and ties each further table to
 * an earlier one. Where level-2 tables are to join the registry table, SetPrefix_LOC has to run
 * before GetJoinClause, since the lookup builds the table name from that prefix. The parameter
 * records only hold properties, whose names are handed to the JSON export.
 */
#include "data/queries/query_relations.h"

#include "framework/persistent/collection_options.h"

// The number in each entry is the index under which InitProperties creates the property and the
// accessors in the header read it, so a renumbering has to be made in all three places.
VARDOK_IMPLEMENT_CLASS(TVClass_TableRelation, TV_Vardok, 1245,
                       {1, "TableName", "TV_PropertyString"},
                       {2, "JoinLevel", "TV_PropertyByte"},
                       {3, "PK1", "TV_PropertyString"},
                       {4, "PK2", "TV_PropertyString"},
                       {5, "FK1", "TV_PropertyString"},
                       {6, "FK2", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_TableRelations, TV_Vardok, 1246, {0, "TableRelation", "TVClass_TableRelation"})
VARDOK_IMPLEMENT_CLASS(TVClass_QueryParameterInfo, TV_Vardok, 1695,
                       {1, "DataType", "TV_PropertyString"},
                       {2, "Name", "TV_PropertyString"},
                       {3, "DisplayName", "TV_PropertyString"},
                       {4, "DefaultValue", "TV_PropertyString"},
                       {5, "FilterOperator", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QueryParameterInfos, TV_Vardok, 1696,
                       {0, "QueryParameterInfo", "TVClass_QueryParameterInfo"})

// ---- Table relations --------------------------------------------------------------------------------

void TVClass_TableRelation::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
  for (quint8 i = 3; i <= 6; ++i) InitProperty<TV_PropertyString>(i);
}

void TVClass_TableRelations::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_TableRelation::StaticClass());
}

void TVClass_TableRelations::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_TableRelation::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  // An empty list is allowed; GetJoinClause then returns an empty text.
  CollectionOptions.MinItemCount = 0;
}

// FK2 keeps its initial value here, and GetJoinClause does not read it. A main or level-1 join
// names PK2 on both of its sides, so APK2 may stay empty only where neither side of such a join
// uses this relation. AFK1 matters for a relation that a level-2 or level-3 table joins to.
TVClass_TableRelation* TVClass_TableRelations::AddRelation(const QString& ATableName, TJoinLevel AJoinLevel,
                                                           const QString& APK1, const QString& APK2,
                                                           const QString& AFK1) {
  auto* r = AddClassToCollection<TVClass_TableRelation>();
  r->SetTableName(ATableName);
  r->SetJoinLevel(AJoinLevel);
  r->SetPK1(APK1);
  r->SetPK2(APK2);
  r->SetFK1(AFK1);
  return r;
}

TVClass_TableRelation* TVClass_TableRelations::GetRelation_LOCREG() const {
  // With the prefix "X_" the name sought is "X_LOCREG", compared case-sensitively. The prefix is a
  // plain member and not one of the declared properties.
  const QString name = FPrefix_LOC + QStringLiteral("LOCREG");
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_TableRelation* r = Relation(i); r && r->TableName() == name) return r;
  return nullptr;
}

QString TVClass_TableRelations::GetJoinClause(bool ALevel2FromLOCREG) const {
  // The first relation only supplies the starting table name; its own join level is not looked at.
  if (Count() == 0 || !Relation(0)) return QString();
  const TVClass_TableRelation* first = Relation(0);
  QString text = first->TableName();
  for (qint32 i = 1; i < Count(); ++i) {
    const TVClass_TableRelation* r = Relation(i);
    const TVClass_TableRelation* p = Relation(i - 1);
    // An entry that is not a table relation is left out, and so is the one after it, which has no
    // predecessor to join.
    if (!r || !p) continue;
    const QString t = r->TableName();
    if (r->GetJoinLevel() == jl_Main || r->GetJoinLevel() == jl_Level1) {
      const bool main = r->GetJoinLevel() == jl_Main;
      // A main table takes its partner keys from its direct predecessor, whatever level that has;
      // a level-1 table takes them from the first table.
      const TVClass_TableRelation* k = main ? p : first;
      text = u'(' + text + (main ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" INNER JOIN ")) + t +
             QStringLiteral(" ON (") + k->TableName() + u'.' + k->PK1() + QStringLiteral(" = ") + t + u'.' + r->PK1() +
             QStringLiteral(") AND (") + k->TableName() + u'.' + k->PK2() + QStringLiteral(" = ") + t + u'.' +
             r->PK2() + QStringLiteral("))");
      continue;
    }
    // Level 3 stays with its predecessor even when ALevel2FromLOCREG is set, so it can follow a
    // level-2 table that was joined to the registry.
    const TVClass_TableRelation* s = p;
    // A list without the registry relation joins level-2 tables on the one before them.
    if (ALevel2FromLOCREG && r->GetJoinLevel() == jl_Level2)
      if (const TVClass_TableRelation* reg = GetRelation_LOCREG()) s = reg;
    text = u'(' + text + QStringLiteral(" INNER JOIN ") + t + QStringLiteral(" ON ") + s->TableName() + u'.' + s->FK1() +
           QStringLiteral(" = ") + t + u'.' + r->PK1() + u')';
  }
  return text;
}

// ---- Parameter infos -----------------------------------------------------------------------------

void TVClass_QueryParameterInfo::InitProperties() {
  inherited::InitProperties();
  for (quint8 i = 1; i <= 5; ++i) InitProperty<TV_PropertyString>(i);
}

void TVClass_QueryParameterInfo::GetJSONExportPropertyNames(QStringList& AList) const {
  inherited::GetJSONExportPropertyNames(AList);
  // These texts repeat the names declared for the class above, so renaming a property means
  // changing both.
  AList << QStringLiteral("DataType") << QStringLiteral("Name") << QStringLiteral("DisplayName")
        << QStringLiteral("DefaultValue") << QStringLiteral("FilterOperator");
}

void TVClass_QueryParameterInfos::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_QueryParameterInfo::StaticClass());
}

void TVClass_QueryParameterInfos::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_QueryParameterInfo::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.MinItemCount = 0;
}
