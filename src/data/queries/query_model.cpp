/*
 * Implements the tree that describes a query: a queries block holds single queries, and these hold
 * tables, a template definition, conditions, visuals, orders, result fields and user SQL. The
 * class tables at the top number the properties, and the InitProperties methods create them under
 * the same numbers and set defaults. Collections share one pattern: a typed accessor that may
 * return null, add methods that create an item and then fill it, and searches over the items.
 * Loaded results and similar working data of a single query live outside the properties and are
 * set up and released by its runtime methods.
 */
#include "data/queries/query_model.h"

#include "core/messages.h"
#include "data/queries/selectors.h"

// The row numbers are the indexes passed to InitProperty and InitVardokClass further down, and the
// last entry names the type created there: SortType is row 3 here and
// InitProperty<TV_PropertyByte>(3) below. Change both together. Row 0 of a collection names its
// item class.
VARDOK_IMPLEMENT_CLASS(TVClass_VQVisual, TV_Vardok, 419,
                       {1, "FieldName", "TV_PropertyString"},
                       {2, "ExtendText", "TV_PropertyString"},
                       {3, "SortType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQVisuals, TV_Vardok, 420, {0, "VQVisual", "TVClass_VQVisual"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQOrder, TV_Vardok, 483,
                       {1, "FieldName", "TV_PropertyString"},
                       {2, "SortType", "TV_PropertyByte"},
                       {3, "UseVOM", "TV_PropertyByte"},
                       {4, "UseDB", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQOrders, TV_Vardok, 484, {0, "VQOrder", "TVClass_VQOrder"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQResultField, TV_Vardok, 574, {1, "FieldName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQResultFields, TV_Vardok, 575,
                       {0, "VQResultField", "TVClass_VQResultField"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQTable, TV_Vardok, 417, {1, "TableName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQTables, TV_Vardok, 418, {0, "VQTable", "TVClass_VQTable"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQTemplateJoin, TV_Vardok, 426, {1, "From", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQTemplateDestFields, TV_Vardok, 427,
                       {1, "DestPRJIDField", "TV_PropertyString"},
                       {2, "DestLOCIDField", "TV_PropertyString"},
                       {3, "DestINVIDField", "TV_PropertyString"},
                       {4, "DestXCOORDField", "TV_PropertyString"},
                       {5, "DestYCOORDField", "TV_PropertyString"},
                       {6, "DestOIDField", "TV_PropertyString"},
                       {7, "DestEPSGField", "TV_PropertyString"},
                       {8, "DestWKTField", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQTemplateWhereFields, TV_Vardok, 428,
                       {1, "WherePRJIDField", "TV_PropertyString"},
                       {2, "WhereLOCIDField", "TV_PropertyString"},
                       {3, "WhereINVIDField", "TV_PropertyString"},
                       {4, "WhereProjectGUIDField", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQTemplateDef, TV_Vardok, 424,
                       {1, "TemplateJoin", "TVClass_VQTemplateJoin"},
                       {2, "TemplateDestFields", "TVClass_VQTemplateDestFields"},
                       {3, "TemplateWhereFields", "TVClass_VQTemplateWhereFields"},
                       {4, "VOMDistinct", "TV_PropertyByte"},
                       {5, "IgnoreSQLError", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_UserSQLFieldMapping, TV_Vardok, 1434, {1, "FieldMapping", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQUserSQL, TV_Vardok, 429,
                       {1, "SQL", "TV_PropertyString"},
                       {2, "UserSQLFieldMapping", "TVClass_UserSQLFieldMapping"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQSingleQuery, TV_Vardok, 413,
                       {1, "QueryName", "TV_PropertyString"},
                       {2, "QueryType", "TV_PropertyByte"},
                       {3, "Tables", "TVClass_VQTables"},
                       {4, "TemplateDef", "TVClass_VQTemplateDef"},
                       {5, "Where", "TVClass_VQWhere"},
                       {6, "Visuals", "TVClass_VQVisuals"},
                       {7, "UserSQL", "TVClass_VQUserSQL"},
                       {8, "PreviewTableValues", "TV_PropertyByte"},
                       {9, "QueryDescription", "TV_PropertyString"},
                       {10, "Orders", "TVClass_VQOrders"},
                       {11, "ResultFields", "TVClass_VQResultFields"},
                       {12, "AndTree", "TV_PropertyByte"},
                       {13, "VisualMacro", "TV_PropertyString"},
                       {14, "VisualUpdateMacro", "TV_PropertyString"},
                       {15, "DetectDateTimeFields", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQSingleQueries, TV_Vardok, 414,
                       {0, "VQSingleQuery", "TVClass_VQSingleQuery"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQQueries, TV_Vardok, 415,
                       {1, "SingleQueries", "TVClass_VQSingleQueries"},
                       {2, "SortType", "TV_PropertyByte"},
                       {3, "ExecuteSequence", "TV_PropertyByte"},
                       {4, "SequenceQueries", "TVClass_VQSingleQueries"})

namespace {

// The table part of a field expression: the text before its first "."; empty without one.
QString TablePart(const QString& AFieldName) {
  // "TAB.COL" gives "TAB", and "A.B.C" gives "A". A field name without a dot gives an empty part
  // and so matches no named table in the HasTable methods.
  const qsizetype dot = AFieldName.indexOf(u'.');
  return dot < 0 ? QString() : AFieldName.left(dot);
}

// Collections of the query model share one description.
void DescribeCollection(TCollectionOptions& O, TV_VardokClass AItemClass, quint16 APropsMsg,
                        bool AOrderImportant) {
  // Callers run the inherited method first, so these values replace what it set. Only the item
  // class, the message number and the order flag differ between the collections.
  O.CollectionClass = AItemClass;
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  O.PropsMsg = APropsMsg;
  O.HintRes = 3256;
  O.MinItemCount = 0;
  O.OrderImportant = AOrderImportant;
}

// Shared by orders, result fields and tables, so that an item without a name still shows a text.
QString NameOrNotDefined(const QString& AName) { return AName.isEmpty() ? GetMsgText(3469) : AName; }

}  // namespace

// ---- Visuals ------------------------------------------------------------------------------------

void TVClass_VQVisual::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  // The default is written only when InitProperty returns true. The same pattern guards the other
  // defaults in this code.
  if (InitProperty<TV_PropertyByte>(3)) SetPVByte(3, gqvs_AscSort);
}

QString TVClass_VQVisual::GetUserClassName() const {
  // The name is tested before the extension is added, so an extension without a field name is not
  // shown.
  return FieldName().isEmpty() ? GetMsgText(3469) : FieldName() + ExtendText();
}

qint32 TVClass_VQVisual::GetImageIndex() const {
  switch (SortType()) {
    case gqvs_AscSort:
      return 254;
    case gqvs_DescSort:
      return 255;
    // Covers the unsorted case and also any other byte the property may hold.
    default:
      return 155;
  }
}

void TVClass_VQVisuals::InitProperties() {
  inherited::InitProperties();
  // The item class appears in three places that have to agree: row 0 of the class table, this call
  // and GetCollectionClassInfo. The typed accessor casts to the same class.
  LoadClassCollection(TVClass_VQVisual::StaticClass());
}

void TVClass_VQVisuals::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // Order is marked as important because GetFieldList and AddToSelectList pass the fields on in
  // the order of the collection.
  DescribeCollection(CollectionOptions, TVClass_VQVisual::StaticClass(), 306, true);
}

TVClass_VQVisual* TVClass_VQVisuals::Visual(qint32 Index) const {
  // The cast gives null for an item of another class, which is why the loops below test the
  // pointer before using it.
  return dynamic_cast<TVClass_VQVisual*>(CollectionItemClass(Index));
}

TVClass_VQVisual* TVClass_VQVisuals::AddVisual() { return AddClassToCollection<TVClass_VQVisual>(); }

// The longer overloads build on the shorter ones and set one more property each. What is not
// passed keeps its default, so a visual added by name alone sorts ascending.
TVClass_VQVisual* TVClass_VQVisuals::AddVisual(const QString& AFieldName) {
  TVClass_VQVisual* v = AddVisual();
  v->SetFieldName(AFieldName);
  return v;
}

TVClass_VQVisual* TVClass_VQVisuals::AddVisual(const QString& AFieldName, const QString& AExtendText) {
  TVClass_VQVisual* v = AddVisual(AFieldName);
  v->SetExtendText(AExtendText);
  return v;
}

TVClass_VQVisual* TVClass_VQVisuals::AddVisual(const QString& AFieldName, const QString& AExtendText,
                                               TVQ_VisualSort ASortType) {
  TVClass_VQVisual* v = AddVisual(AFieldName, AExtendText);
  v->SetSortType(ASortType);
  return v;
}

bool TVClass_VQVisuals::HasTable(const QString& ATableName) const {
  // Only the part before the dot is compared, ignoring case: a visual on "Tab.Col" matches the
  // table "TAB".
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQVisual* v = Visual(i); v && TablePart(v->FieldName()).compare(ATableName, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

QString TVClass_VQVisuals::GetFieldList() const {
  // Visuals without a field name are skipped, so no empty entry gets between the commas. Two
  // visuals on A.X and B.Y give "A.X, B.Y".
  QStringList names;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQVisual* v = Visual(i); v && !v->FieldName().isEmpty()) names.append(v->FieldName());
  return names.join(QStringLiteral(", "));
}

void TVClass_VQVisuals::AddToSelectList(QStringList& AList) const {
  // Appends without looking for duplicates, so a field shown twice is listed twice. Orders and
  // result fields do test the list, so when they are added after the visuals they contribute only
  // fields that are not there yet.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQVisual* v = Visual(i); v && !v->FieldName().isEmpty()) AList.append(v->FieldName());
}

// ---- Orders -------------------------------------------------------------------------------------

void TVClass_VQOrder::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, gqvo_AscSort);
  // A new order applies to both uses; AddToSelectList reads one of these two flags, depending on
  // its argument.
  if (InitProperty<TV_PropertyByte>(3)) SetPVBoolean(3, true);
  if (InitProperty<TV_PropertyByte>(4)) SetPVBoolean(4, true);
}

QString TVClass_VQOrder::GetUserClassName() const { return NameOrNotDefined(FieldName()); }

void TVClass_VQOrders::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VQOrder::StaticClass());
}

void TVClass_VQOrders::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  DescribeCollection(CollectionOptions, TVClass_VQOrder::StaticClass(), 306, true);
}

TVClass_VQOrder* TVClass_VQOrders::Order(qint32 Index) const {
  return dynamic_cast<TVClass_VQOrder*>(CollectionItemClass(Index));
}

TVClass_VQOrder* TVClass_VQOrders::AddOrder() { return AddClassToCollection<TVClass_VQOrder>(); }

TVClass_VQOrder* TVClass_VQOrders::AddOrder(const QString& AFieldName) {
  TVClass_VQOrder* o = AddOrder();
  o->SetFieldName(AFieldName);
  return o;
}

bool TVClass_VQOrders::HasTable(const QString& ATableName) const {
  // Looks at all orders, whatever their UseVOM and UseDB flags say.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQOrder* o = Order(i); o && TablePart(o->FieldName()).compare(ATableName, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

void TVClass_VQOrders::AddToSelectList(QStringList& AList, bool ForVOM) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VQOrder* o = Order(i);
    // ForVOM chooses which flag counts: an order with only UseDB set is left out when ForVOM is
    // true.
    if (!o || !(ForVOM ? o->UseVOM() : o->UseDB())) continue;
    // With A.X already in the list, orders on A.X and A.Y add just A.Y. The test compares the
    // exact text, including case.
    if (!AList.contains(o->FieldName())) AList.append(o->FieldName());
  }
}

// ---- Result fields ------------------------------------------------------------------------------

void TVClass_VQResultField::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

QString TVClass_VQResultField::GetUserClassName() const { return NameOrNotDefined(FieldName()); }

void TVClass_VQResultFields::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VQResultField::StaticClass());
}

void TVClass_VQResultFields::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  DescribeCollection(CollectionOptions, TVClass_VQResultField::StaticClass(), 306, true);
}

QString TVClass_VQResultFields::GetUserClassName() const {
  // The plain title is used below frame queries; elsewhere a second text follows in brackets. The
  // position in the tree decides, so the title can change when the object is moved.
  if (HasAsParent(vq_ids::VQFrameQueries)) return GetMsgText(3036);
  return GetMsgText(3036) + QStringLiteral(" (") + GetMsgText(5830) + u')';
}

TVClass_VQResultField* TVClass_VQResultFields::ResultField(qint32 Index) const {
  return dynamic_cast<TVClass_VQResultField*>(CollectionItemClass(Index));
}

TVClass_VQResultField* TVClass_VQResultFields::AddResultField(const QString& AFieldName) {
  auto* f = AddClassToCollection<TVClass_VQResultField>();
  f->SetFieldName(AFieldName);
  return f;
}

bool TVClass_VQResultFields::HasTable(const QString& ATableName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQResultField* f = ResultField(i);
        f && TablePart(f->FieldName()).compare(ATableName, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

void TVClass_VQResultFields::AddToSelectList(QStringList& AList) const {
  // Adds to what the caller has collected and never clears the list; a field already present keeps
  // its earlier place.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQResultField* f = ResultField(i); f && !AList.contains(f->FieldName())) AList.append(f->FieldName());
}

// ---- Tables -------------------------------------------------------------------------------------

void TVClass_VQTable::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_VQTable::InitHelp() {
  // The help topic depends on what the table sits below, so it can only be chosen once the table
  // has its place in the tree.
  SetHelpClassID(HasAsParent(vq_ids::PublicationElementSQLExecute) ? 10614 : 6894);
}

QString TVClass_VQTable::GetUserClassName() const { return NameOrNotDefined(TableName()); }

void TVClass_VQTables::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VQTable::StaticClass());
}

void TVClass_VQTables::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // Unlike visuals, orders and result fields, tables are described as a collection whose order
  // does not matter.
  DescribeCollection(CollectionOptions, TVClass_VQTable::StaticClass(), 306, false);
}

TVClass_VQTable* TVClass_VQTables::Table(qint32 Index) const {
  return dynamic_cast<TVClass_VQTable*>(CollectionItemClass(Index));
}

// Neither empty nor repeated names are filtered here, so callers do that themselves, as
// ConvertLegacySubQuery does with empty parts.
TVClass_VQTable* TVClass_VQTables::AddTable(const QString& ATableName) {
  auto* t = AddClassToCollection<TVClass_VQTable>();
  t->SetTableName(ATableName);
  // Called after the item was added to the collection, because InitHelp asks for the table's
  // parents.
  t->InitHelp();
  return t;
}

void TVClass_VQTables::AddTables(const QStringList& ATableNames) {
  for (const QString& n : ATableNames) AddTable(n);
}

void TVClass_VQTables::GetTableNames(QStringList& AList) const {
  // Appends to AList without clearing it, so names from several collections can be gathered in one
  // list.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQTable* t = Table(i)) AList.append(t->TableName());
}

bool TVClass_VQTables::HasTable(const QString& ATableName) const {
  QStringList names;
  GetTableNames(names);
  // Compares the whole name including case, while HasTable of visuals, orders and result fields
  // ignores case.
  return names.contains(ATableName);
}

// ---- Template definition ------------------------------------------------------------------------

void TVClass_VQTemplateJoin::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_VQTemplateDestFields::InitProperties() {
  inherited::InitProperties();
  // The first three fields get no default name. Dest_PRJIDLOCID_Defined and Dest_INVID_Defined
  // treat a filled name as a definition, so a default here would make every new template look
  // defined.
  for (quint8 i = 1; i <= 3; ++i) InitProperty<TV_PropertyString>(i);
  if (InitProperty<TV_PropertyString>(4)) SetPVString(4, QStringLiteral("XCOORD"));
  if (InitProperty<TV_PropertyString>(5)) SetPVString(5, QStringLiteral("YCOORD"));
  // Property 6 is DestOIDField, which starts with the column name INVID. DestINVIDField is
  // property 3 and starts without a name.
  if (InitProperty<TV_PropertyString>(6)) SetPVString(6, QStringLiteral("INVID"));
  if (InitProperty<TV_PropertyString>(7)) SetPVString(7, QStringLiteral("EPSG"));
  InitProperty<TV_PropertyString>(8);
}

void TVClass_VQTemplateWhereFields::InitProperties() {
  inherited::InitProperties();
  for (quint8 i = 1; i <= 4; ++i) InitProperty<TV_PropertyString>(i);
}

void TVClass_VQTemplateDef::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VQTemplateJoin>(1);
  InitVardokClass<TVClass_VQTemplateDestFields>(2);
  InitVardokClass<TVClass_VQTemplateWhereFields>(3);
  // VOMDistinct is switched on by default, while IgnoreSQLError below gets no default of its own.
  if (InitProperty<TV_PropertyByte>(4)) SetPVBoolean(4, true);
  InitProperty<TV_PropertyByte>(5);
}

// Derived from the position in the tree on each call and not stored, so it stays right when the
// definition is moved.
bool TVClass_VQTemplateDef::IsInGraphic() const { return HasAsParent(vq_ids::VQFrameQueries); }

bool TVClass_VQTemplateDef::Dest_PRJIDLOCID_Defined() const {
  // Both names are needed: a template with a project field but no location field does not count as
  // defined.
  return !GetTemplateDestFields()->DestPRJIDField().isEmpty() && !GetTemplateDestFields()->DestLOCIDField().isEmpty();
}

bool TVClass_VQTemplateDef::Dest_INVID_Defined() const {
  return !GetTemplateDestFields()->DestINVIDField().isEmpty();
}

// ---- User SQL -----------------------------------------------------------------------------------

void TVClass_UserSQLFieldMapping::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_VQUserSQL::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // The field mapping is an object of its own below the SQL text, so it is created with
  // InitVardokClass and not as a plain string property.
  InitVardokClass<TVClass_UserSQLFieldMapping>(2);
}

// ---- Single query -------------------------------------------------------------------------------

void TVClass_VQSingleQuery::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyString>(1)) SetPVString(1, GetMsgText(1955));
  // A single query starts as a user template. The legacy conversion relies on this setter running
  // first and then replaces the type for joins and user SQL.
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, gqsqt_UserTemplate);
  InitVardokClass<TVClass_VQTables>(3);
  InitVardokClass<TVClass_VQTemplateDef>(4);
  InitVardokClass<TVClass_VQWhere>(5);
  InitVardokClass<TVClass_VQVisuals>(6);
  InitVardokClass<TVClass_VQUserSQL>(7);
  InitProperty<TV_PropertyByte>(8);
  InitProperty<TV_PropertyString>(9);
  InitVardokClass<TVClass_VQOrders>(10);
  InitVardokClass<TVClass_VQResultFields>(11);
  InitProperty<TV_PropertyByte>(12);
  InitProperty<TV_PropertyString>(13);
  InitProperty<TV_PropertyString>(14);
  InitProperty<TV_PropertyByte>(15);
}

void TVClass_VQSingleQuery::InitHelp() { SetHelpClassID(6975); }

void TVClass_VQSingleQuery::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The result container exists from here until FreeRuntimeData. The portal lists are not created
  // here, only released there.
  LoadedResults = std::make_unique<TLoadedSingleQueryResults>();
  ParentTemplateObjID.clear();
  ParentNodeType = gqqn_Database;
  VOMBuildMethod = false;
  // -1 keeps a new query out of RemoveEmbeddedLayoutQueries for layers numbered from 0 up.
  EmbeddedLayoutLayer = -1;
  PortalObjectQueryType = -1;
  TempTemplateTabType = 0;
  Inserted = 0;
  RecCnt = 0;
}

void TVClass_VQSingleQuery::FreeRuntimeData() {
  // Own data is released before the inherited part, the reverse of the order in CreateRuntimeData.
  LoadedResults.reset();
  PortalFieldList.reset();
  PortalQueryParams.reset();
  inherited::FreeRuntimeData();
}

void TVClass_VQSingleQuery::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  // Copies the template origin, the record count and the bound parameter values. Loaded results,
  // portal data and the embedded layer are not taken over here. A source of another class adds
  // nothing beyond the inherited part.
  if (auto* s = dynamic_cast<const TVClass_VQSingleQuery*>(Source)) {
    ParentTemplateObjID = s->ParentTemplateObjID;
    ParentNodeType = s->ParentNodeType;
    RecCnt = s->RecCnt;
    ParamBindValues = s->ParamBindValues;
  }
}

QString TVClass_VQSingleQuery::GetUserClassName() const {
  return QueryName().isEmpty() ? GetMsgText(3467) : QueryName();
}

void TVClass_VQSingleQuery::CheckUniqueNames() {
  // Names need to be unique only among the queries of one collection; a query that does not sit
  // directly in one has nothing to compare with.
  if (dynamic_cast<TVClass_VQSingleQueries*>(ParentVardok)) ParentVardok->NeedUniqueCollectionItemNames();
}

void TVClass_VQSingleQuery::PasteQuery(const TVClass_VQSingleQuery* ASource) {
  // Pasting a query onto itself stops here, which also keeps its visuals from being removed below.
  if (!ASource || ASource == this) return;
  AssignClass(ASource);
  // Has to follow the assignment, which would otherwise bring the visuals of the source back in.
  if (IsInGraphic()) GetVisuals()->FreeAll();
}

void TVClass_VQSingleQuery::ClearLoadedResults() {
  // Empties the container but keeps it for the next run. The test allows the call while no runtime
  // data exists.
  if (LoadedResults) LoadedResults->FreeAll();
}

// ---- Single queries -----------------------------------------------------------------------------

void TVClass_VQSingleQueries::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VQSingleQuery::StaticClass());
}

void TVClass_VQSingleQueries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  DescribeCollection(CollectionOptions, TVClass_VQSingleQuery::StaticClass(), 305, false);
}

QString TVClass_VQSingleQueries::GetUserClassName() const {
  // Below a query the collection holds templates unless the query is a system-execute one.
  if (TV_Vardok* q = GetParentClass(vq_ids::VQQuery); q && q->GetPVByte(2) != gqgqt_SysExecute)
    return GetMsgText(3489);
  // Also reached when no query is found above the collection.
  return GetMsgText(2398);
}

TVClass_VQSingleQuery* TVClass_VQSingleQueries::Query(qint32 Index) const {
  return dynamic_cast<TVClass_VQSingleQuery*>(CollectionItemClass(Index));
}

TVClass_VQSingleQuery* TVClass_VQSingleQueries::AddQuery() { return AddClassToCollection<TVClass_VQSingleQuery>(); }

TVClass_VQSingleQuery* TVClass_VQSingleQueries::FindQuery(const QString& AName) const {
  // Names are compared without regard to case and the first match wins, so "plan" finds a query
  // called "Plan".
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQSingleQuery* q = Query(i); q && q->QueryName().compare(AName, Qt::CaseInsensitive) == 0) return q;
  return nullptr;
}

bool TVClass_VQSingleQueries::HasParams() const {
  // Only the conditions of the queries are asked; one query with parameters is enough to end the
  // search.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQSingleQuery* q = Query(i); q && q->GetWhere()->HasParams()) return true;
  return false;
}

void TVClass_VQSingleQueries::ClearParams() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQSingleQuery* q = Query(i)) q->GetWhere()->ClearParams();
}

void TVClass_VQSingleQueries::ClearLoadedResults() {
  // The queries themselves stay in the collection; only their loaded rows go.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQSingleQuery* q = Query(i)) q->ClearLoadedResults();
}

void TVClass_VQSingleQueries::RemoveEmbeddedLayoutQueries(qint32 ALayer) {
  // Runs backwards because AtFree removes the item and the later ones move up. Going forwards,
  // freeing item 1 would put item 2 in its place and the loop would pass over it.
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (TVClass_VQSingleQuery* q = Query(i); q && q->EmbeddedLayoutLayer == ALayer) AtFree(i);
}

void TVClass_VQSingleQueries::GetFrameQueryDataSources(QStringList& AList) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQSingleQuery* q = Query(i))
      TabList_AddListItem(AList, GetMsgText(5883) + QStringLiteral(" [-> ") + q->QueryName() + u']', 90);
}

// Takes the part that GetFrameQueryDataSources puts between the square brackets: "-> Plan" loses
// its three leading characters and "Plan" is looked up. A name without the marker at its start
// gives null, and so does a whole list entry that begins with other text.
TVClass_VQSingleQuery* TVClass_VQSingleQueries::FindByGraphicDataSourceName(const QString& ADataSourceName) const {
  const QString marker = QStringLiteral("-> ");
  if (!ADataSourceName.startsWith(marker)) return nullptr;
  return FindQuery(ADataSourceName.mid(marker.size()));
}

// ---- Queries block ------------------------------------------------------------------------------

void TVClass_VQQueries::InitProperties() {
  inherited::InitProperties();
  // Properties 1 and 4 have the same class but are separate collections, SingleQueries and
  // SequenceQueries, so a query added to one does not appear in the other.
  InitVardokClass<TVClass_VQSingleQueries>(1);
  // Unsorted unless set otherwise; ConvertLegacyQuery overwrites this for stored values from 0 to
  // 2.
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, gqsqs_NoSort);
  InitProperty<TV_PropertyByte>(3);
  InitVardokClass<TVClass_VQSingleQueries>(4);
}
