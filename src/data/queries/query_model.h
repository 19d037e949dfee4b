/*
 * Models a stored query as a tree of TV_Vardok nodes whose values sit in numbered slots; a value's
 * getter and setter name the same slot, so both have to change together. TVClass_VQQueries is the
 * entry to two lists of single queries, a plain one and a sequence, and each single query reaches
 * its tables, where tree, visuals, orders and other parts through child objects. The SQL helpers
 * hand back text fragments or write into lists passed in by the caller. Next to the slots a single
 * query carries plain run-time members, among them the values bound for parameters, whose
 * positions the where tree refers to by number.
 */
#pragma once
// The stored query model below the query itself: the single queries of a query
// with their tables, template definition, where tree, visible fields, user SQL,
// sort orders and result fields, and the SQL pieces a single query gives its
// callers (select lists, node restrictions, joins, ORDER BY lists, owner names).
//
// The pieces are SQL fragments; the callers add SELECT, FROM, WHERE and ORDER BY.
// Every id or value a piece writes between single quotes has its quotes doubled;
// numbers are checked before they stand in the text.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "data/queries/query_result.h"
#include "data/queries/query_types.h"
#include "data/queries/query_where.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/record_values.h"

// Only pointers to these two classes occur below, so a forward declaration is enough here; code
// that calls into them has to include their own headers.
class TVClass_PreSelection;
class TVClass_Table;

// ---- Visible fields, orders, result fields, tables ----------------------------------------------

class TVClass_VQVisual : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQVisual, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VQVisual)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(10756); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  quint16 GetClassChangeMsg() const override { return 306; }
  // The field name serves as the key text of the node, so changing slot 1 also changes the key
  // under which the visual is known.
  QString GetClassKeyText() const override { return FieldName(); }

  QString FieldName() const { return GetPVString(1); }
  void SetFieldName(const QString& V) { SetPVString(1, V); }
  QString ExtendText() const { return GetPVString(2); }
  void SetExtendText(const QString& V) { SetPVString(2, V); }
  // The enum is kept as a byte. Its numeric values are therefore part of the stored data:
  // renumbering TVQ_VisualSort would give existing queries another sort kind without any error.
  // The same holds for the other enum slots in these classes.
  TVQ_VisualSort SortType() const { return static_cast<TVQ_VisualSort>(GetPVByte(3)); }
  void SetSortType(TVQ_VisualSort V) { SetPVByte(3, V); }
};

// The list of visible fields of a single query. It has its own sort list because each visual
// carries a sort kind, next to the separate orders in TVClass_VQOrders.
class TVClass_VQVisuals : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQVisuals, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6934); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override { return GetMsgText(1950); }
  qint32 GetImageIndex() const override { return 153; }
  quint16 GetClassChangeMsg() const override { return 306; }

  TVClass_VQVisual* Visual(qint32 Index) const;
  TVClass_VQVisual* AddVisual();
  TVClass_VQVisual* AddVisual(const QString& AFieldName);
  TVClass_VQVisual* AddVisual(const QString& AFieldName, const QString& AExtendText);
  TVClass_VQVisual* AddVisual(const QString& AFieldName, const QString& AExtendText, TVQ_VisualSort ASortType);
  bool HasTable(const QString& ATableName) const;
  QString GetFieldList() const;
  // Works on the caller's list. Orders and result fields offer the same method, so the fields of
  // several parts can be gathered in one list before the select text is made.
  void AddToSelectList(QStringList& AList) const;
  // Sort list of the visuals; with AFieldList only those it contains.
  QString GetOrderBy(const QStringList* AFieldList = nullptr) const;
};

// One sort field that is not tied to a visible field. UseVOM and UseDB are two separate slots, so
// an order can be marked for both uses, for one of them or for neither.
class TVClass_VQOrder : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQOrder, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VQOrder)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6951); }
  QString GetUserClassName() const override;
  // Only gqvo_DescSort gives picture 255; whatever else the stored byte holds falls to 254, so an
  // added sort kind would show the same picture as the remaining ones until this test is extended.
  qint32 GetImageIndex() const override { return SortType() == gqvo_DescSort ? 255 : 254; }
  quint16 GetClassChangeMsg() const override { return 306; }
  QString GetClassKeyText() const override { return FieldName(); }

  QString FieldName() const { return GetPVString(1); }
  void SetFieldName(const QString& V) { SetPVString(1, V); }
  TVQ_OrderSort SortType() const { return static_cast<TVQ_OrderSort>(GetPVByte(2)); }
  void SetSortType(TVQ_OrderSort V) { SetPVByte(2, V); }
  bool UseVOM() const { return GetPVBoolean(3); }
  void SetUseVOM(bool V) { SetPVBoolean(3, V); }
  bool UseDB() const { return GetPVBoolean(4); }
  void SetUseDB(bool V) { SetPVBoolean(4, V); }
};

class TVClass_VQOrders : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQOrders, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6951); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override { return GetMsgText(3584); }
  qint32 GetImageIndex() const override { return 184; }
  quint16 GetClassChangeMsg() const override { return 306; }

  TVClass_VQOrder* Order(qint32 Index) const;
  TVClass_VQOrder* AddOrder();
  TVClass_VQOrder* AddOrder(const QString& AFieldName);
  bool HasTable(const QString& ATableName) const;
  // ForVOM has no default here, unlike the field filter of GetOrderBy: the caller has to decide
  // which of the two uses the list is for, and should pass the same choice to both methods so that
  // the sort fields match the selected ones.
  void AddToSelectList(QStringList& AList, bool ForVOM) const;
  QString GetOrderBy(bool ForVOM, const QStringList* AFieldList = nullptr) const;
};

// A field named by slot 1 alone. Unlike a visual it has neither an extra text nor a sort kind.
class TVClass_VQResultField : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQResultField, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VQResultField)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6958); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }
  quint16 GetClassChangeMsg() const override { return 306; }

  QString FieldName() const { return GetPVString(1); }
  void SetFieldName(const QString& V) { SetPVString(1, V); }
};

class TVClass_VQResultFields : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQResultFields, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6958); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 71; }
  quint16 GetClassChangeMsg() const override { return 306; }

  TVClass_VQResultField* ResultField(qint32 Index) const;
  TVClass_VQResultField* AddResultField(const QString& AFieldName);
  bool HasTable(const QString& ATableName) const;
  void AddToSelectList(QStringList& AList) const;
};

// One table of the query, known by its name in slot 1. That name is also the key text.
class TVClass_VQTable : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQTable, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VQTable)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  // Renaming the node through the general interface writes the table name itself. A new caption is
  // therefore not cosmetic: TableName() and the key text return the new text from then on.
  void SetUserClassName(const QString& V) override { SetTableName(V); }
  qint32 GetImageIndex() const override { return 71; }
  quint16 GetClassChangeMsg() const override { return 306; }
  QString GetClassKeyText() const override { return TableName(); }

  QString TableName() const { return GetPVString(1); }
  void SetTableName(const QString& V) { SetPVString(1, V); }
};

// The tables a single query draws on. TablesSelectAll and AddDBOwnerNames work from the names held
// here, so a table that occurs in a text but not in this list gets no owner put in front of it.
class TVClass_VQTables : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQTables, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6894); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override { return GetMsgText(1137); }
  qint32 GetImageIndex() const override { return 146; }
  quint16 GetClassChangeMsg() const override { return 306; }

  TVClass_VQTable* Table(qint32 Index) const;
  TVClass_VQTable* AddTable(const QString& ATableName);
  void AddTables(const QStringList& ATableNames);
  void GetTableNames(QStringList& AList) const;
  bool HasTable(const QString& ATableName) const;
  // Every table name followed by ".*", joined by ",".
  QString TablesSelectAll() const;
  // Puts the owner (a name and "." or empty) in front of every whole identifier of
  // the text that names one of the tables, outside quoted texts and names, and
  // not after a "." (an identifier already qualified). An owner that is not a
  // plain SQL name raises EVardokError.
  QString AddDBOwnerNames(const QString& AOwner, const QString& ASQL) const;
  QString GetFullMESTableName(const QString& ATableSetPrefix, const QString& ADataTypeCode) const;
};

// ---- Template definition -------------------------------------------------------------------------

class TVClass_VQTemplateJoin : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQTemplateJoin, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VQTemplateJoin)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6976); }
  QString GetUserClassName() const override { return GetMsgText(3473); }
  qint32 GetImageIndex() const override { return 125; }
  quint16 GetClassChangeMsg() const override { return 306; }

  QString From() const { return GetPVString(1); }
  void SetFrom(const QString& V) { SetPVString(1, V); }
};

// Eight texts that name the destination fields of a template, one to a slot. The two identifying
// groups, project with location and INVID, are tested in TVClass_VQTemplateDef, which decides from
// them whether a destination is defined.
class TVClass_VQTemplateDestFields : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQTemplateDestFields, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6977); }
  QString GetUserClassName() const override { return GetMsgText(3036); }
  qint32 GetImageIndex() const override { return 132; }
  quint16 GetClassChangeMsg() const override { return 306; }

  QString DestPRJIDField() const { return GetPVString(1); }
  void SetDestPRJIDField(const QString& V) { SetPVString(1, V); }
  QString DestLOCIDField() const { return GetPVString(2); }
  void SetDestLOCIDField(const QString& V) { SetPVString(2, V); }
  QString DestINVIDField() const { return GetPVString(3); }
  void SetDestINVIDField(const QString& V) { SetPVString(3, V); }
  QString DestXCOORDField() const { return GetPVString(4); }
  void SetDestXCOORDField(const QString& V) { SetPVString(4, V); }
  QString DestYCOORDField() const { return GetPVString(5); }
  void SetDestYCOORDField(const QString& V) { SetPVString(5, V); }
  QString DestOIDField() const { return GetPVString(6); }
  void SetDestOIDField(const QString& V) { SetPVString(6, V); }
  QString DestEPSGField() const { return GetPVString(7); }
  void SetDestEPSGField(const QString& V) { SetPVString(7, V); }
  QString DestWKTField() const { return GetPVString(8); }
  void SetDestWKTField(const QString& V) { SetPVString(8, V); }
};

// The counterpart for the restriction side. Slots 1 to 3 run parallel to those of the destination
// fields, but slot 4 is the project GUID here and the X coordinate there, so slot numbers must not
// be carried over from one class to the other.
class TVClass_VQTemplateWhereFields : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQTemplateWhereFields, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6978); }
  QString GetUserClassName() const override { return GetMsgText(3474); }
  qint32 GetImageIndex() const override { return 132; }
  quint16 GetClassChangeMsg() const override { return 306; }

  QString WherePRJIDField() const { return GetPVString(1); }
  void SetWherePRJIDField(const QString& V) { SetPVString(1, V); }
  QString WhereLOCIDField() const { return GetPVString(2); }
  void SetWhereLOCIDField(const QString& V) { SetPVString(2, V); }
  QString WhereINVIDField() const { return GetPVString(3); }
  void SetWhereINVIDField(const QString& V) { SetPVString(3, V); }
  QString WhereProjectGUIDField() const { return GetPVString(4); }
  void SetWhereProjectGUIDField(const QString& V) { SetPVString(4, V); }
};

// Bundles what a template query needs beyond its tables: join text, destination fields and where
// fields as child objects in slots 1 to 3, and two switches in slots 4 and 5.
// TVClass_VQSingleQuery has shortcuts to the three children.
class TVClass_VQTemplateDef : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQTemplateDef, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6898); }
  QString GetUserClassName() const override { return GetMsgText(3219); }
  qint32 GetImageIndex() const override { return 70; }
  quint16 GetClassChangeMsg() const override { return 306; }

  TVClass_VQTemplateJoin* GetTemplateJoin() const { return GetObjectAs<TVClass_VQTemplateJoin>(1); }
  TVClass_VQTemplateDestFields* GetTemplateDestFields() const {
    return GetObjectAs<TVClass_VQTemplateDestFields>(2);
  }
  TVClass_VQTemplateWhereFields* GetTemplateWhereFields() const {
    return GetObjectAs<TVClass_VQTemplateWhereFields>(3);
  }
  bool VOMDistinct() const { return GetPVBoolean(4); }
  void SetVOMDistinct(bool V) { SetPVBoolean(4, V); }
  bool IgnoreSQLError() const { return GetPVBoolean(5); }
  void SetIgnoreSQLError(bool V) { SetPVBoolean(5, V); }

  bool IsInGraphic() const;
  bool Dest_PRJIDLOCID_Defined() const;
  bool Dest_INVID_Defined() const;
  // One complete way to identify an object is enough. With only the INVID destination defined the
  // first test is false and the second true, so the result is true; it is false only when both
  // tests fail.
  bool Dest_Fields_Defined() const { return Dest_PRJIDLOCID_Defined() || Dest_INVID_Defined(); }
};

// ---- User SQL -------------------------------------------------------------------------------------

class TVClass_UserSQLFieldMapping : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserSQLFieldMapping, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_UserSQLFieldMapping)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(6513); }
  qint32 GetImageIndex() const override { return 71; }

  QString FieldMapping() const { return GetPVString(1); }
  void SetFieldMapping(const QString& V) { SetPVString(1, V); }
};

// The SQL text entered by the user, with a child object for the field mapping. For a query of type
// gqsqt_UserSQL the parameter checks pass over the where tree, and AssignUserSQLQueryParams can
// put values into the typed placeholders of such a text.
class TVClass_VQUserSQL : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQUserSQL, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(11505); }
  QString GetUserClassName() const override { return GetMsgText(1949); }
  qint32 GetImageIndex() const override { return 163; }
  quint16 GetClassChangeMsg() const override { return 306; }

  QString SQL() const { return GetPVString(1); }
  // Stores the text just as given. Whether it is a statement that only reads is decided in
  // CheckAlternateSQL, so code that wants to run the text should take it from there and be ready
  // for EVardokError.
  void SetSQL(const QString& V) { SetPVString(1, V); }
  TVClass_UserSQLFieldMapping* GetUserSQLFieldMapping() const {
    return GetObjectAs<TVClass_UserSQLFieldMapping>(2);
  }
};

// The pieces of a template SELECT for GIS layers.
struct TSQLGisParams {
  QString Select;
  QString From;
  QString Where;
  QString XField;
  QString YField;
  QString INVIDField;
  QString EPSGField;
};

// ---- Single query ---------------------------------------------------------------------------------

class TVClass_VQSingleQuery : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQSingleQuery, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  // The run-time members at the end of the class are plain C++ members and not slots. Creating,
  // freeing and copying them is the business of these three overrides, so a new run-time member
  // has to be considered here as well as declared.
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 90; }
  quint16 GetClassChangeMsg() const override { return 305; }
  QString GetClassKeyText() const override { return QueryName(); }
  QString GetUniqueCollectionItemName() const override { return QueryName(); }
  // The collection works on the query name itself: a name it changes to keep the entries apart
  // lands in slot 1 and is what QueryName() returns afterwards.
  void SetUniqueCollectionItemName(const QString& V) override { SetQueryName(V); }
  // A query that joins a list may bring a name already in use there, for instance after copying.
  // The check runs after the insertion, when the query is already an entry of the list.
  void AfterAddCollectionItem() override { CheckUniqueNames(); }

  QString QueryName() const { return GetPVString(1); }
  void SetQueryName(const QString& V) { SetPVString(1, V); }
  // Decides which parts of the query count. With gqsqt_UserSQL the parameter code in the query
  // helper leaves the where tree alone and lets the query run without asking.
  TVQ_SingleQueryType GetQueryType() const { return static_cast<TVQ_SingleQueryType>(GetPVByte(2)); }
  void SetQueryType(TVQ_SingleQueryType V) { SetPVByte(2, V); }
  TVClass_VQTables* GetTables() const { return GetObjectAs<TVClass_VQTables>(3); }
  TVClass_VQTemplateDef* GetTemplateDef() const { return GetObjectAs<TVClass_VQTemplateDef>(4); }
  TVClass_VQWhere* GetWhere() const { return GetObjectAs<TVClass_VQWhere>(5); }
  TVClass_VQVisuals* GetVisuals() const { return GetObjectAs<TVClass_VQVisuals>(6); }
  TVClass_VQUserSQL* GetUserSQL() const { return GetObjectAs<TVClass_VQUserSQL>(7); }
  bool PreviewTableValues() const { return GetPVBoolean(8); }
  void SetPreviewTableValues(bool V) { SetPVBoolean(8, V); }
  QString QueryDescription() const { return GetPVString(9); }
  void SetQueryDescription(const QString& V) { SetPVString(9, V); }
  TVClass_VQOrders* GetOrders() const { return GetObjectAs<TVClass_VQOrders>(10); }
  TVClass_VQResultFields* GetResultFields() const { return GetObjectAs<TVClass_VQResultFields>(11); }
  // Turns round how the two levels of the where tree are linked. GetConditionDescription then
  // writes between the branches the link word it otherwise writes between the conditions of one
  // branch, and the other way round.
  bool AndTree() const { return GetPVBoolean(12); }
  void SetAndTree(bool V) { SetPVBoolean(12, V); }
  QString VisualMacro() const { return GetPVString(13); }
  void SetVisualMacro(const QString& V) { SetPVString(13, V); }
  QString VisualUpdateMacro() const { return GetPVString(14); }
  void SetVisualUpdateMacro(const QString& V) { SetPVString(14, V); }
  bool DetectDateTimeFields() const { return GetPVBoolean(15); }
  void SetDetectDateTimeFields(bool V) { SetPVBoolean(15, V); }

  // This shortcut and the ones below call straight through GetTemplateDef(), so they rely on slot
  // 4 holding its object; they have no null test of their own.
  TVClass_VQTemplateJoin* GetTemplateJoin() const { return GetTemplateDef()->GetTemplateJoin(); }
  TVClass_VQTemplateDestFields* GetTemplateDestFields() const {
    return GetTemplateDef()->GetTemplateDestFields();
  }
  TVClass_VQTemplateWhereFields* GetTemplateWhereFields() const {
    return GetTemplateDef()->GetTemplateWhereFields();
  }

  bool IsInGraphic() const { return GetTemplateDef()->IsInGraphic(); }
  // Layer numbers start to count at any value other than -1: layer 0 gives true, and only the
  // initial -1 means that the query belongs to no embedded layout.
  bool IsInEmbeddedLayout() const { return EmbeddedLayoutLayer != -1; }
  void CheckUniqueNames();
  // Replaces this query by a deep copy of the source; inside a graphic the
  // visuals of the copy are dropped.
  void PasteQuery(const TVClass_VQSingleQuery* ASource);

  // ---- SQL pieces ----
  // The restriction to the node the query runs below. With APreview the values
  // are the placeholders "$PRJID", "$LOCID", "$INVID" and "$ProjectGUID".
  QString GetUserTemplateObjIDWhere(TVQ_QueryParentNodeType ANodeType, const QString& AID, bool APreview);
  QString AppendWhere(const QString& AExisting, TVQ_QueryBuildSQLOptions Options) const;
  // The four static builders depend on nothing but their arguments. They can be used without a
  // query node, and they see only the tables passed in, not those of GetTables().
  static QString GetProjectWhere(const QString& APrjID, const QStringList& ATables);
  static QString GetLocIDJoinedWhere(const QStringList& ATables);
  static QString GetProjectJoinedWhere(const QString& APrjID, const QStringList& ATables);
  static QString GetDatabaseJoinedWhere(const QStringList& ATables);
  QString GetVisualAndOrderOrderBy(bool ForVOM) const;
  QString GetVisualAndOrderOrderBy(bool ForVOM, const QStringList& AFieldList) const;
  // " ORDER BY " and the sort list; without one the first table's INVID or LOCID.
  QString GetOrderBy(TVQ_QueryResultType AResultType, const QStringList& ATables) const;
  void GetTemplateSQLParams(const QString& AOwner, QStringList& AItems);
  // The user SQL when it is one SELECT statement (or a WITH whose statements only
  // read); otherwise EVardokError 2566.
  QString CheckAlternateSQL() const;
  void ChangeQueryPrjID(const QString& AOldPrjID, const QString& ANewPrjID);
  // Returns the table and field reference found in the text, which FieldDefNeeded then looks up,
  // and reports through ADetected whether a function was found with it. Callers need both:
  // GetParamFieldType treats a field inside a function as text, whatever type the bare field has.
  QString CheckFieldFunction(const QString& AText, bool& ADetected) const;
  void GetVisualSelectList(QStringList& AList) const;
  void SetDefaultTemplateFieldsToTable(const QString& ATable, TWhatFields AWhat);
  void InitLocRegQuery(const QString& ATableSetPrefix);
  // FieldDefNeeded passes these options on when it reads a table's structure, so that the lookup
  // of a parameter's field follows the settings of this query.
  TVQ_DetectTableStructureOptions GetDetectTableStructureOptions() const;

  // ---- Loaded frame results ----
  void GetActFrameResult(TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID,
                         const TVClass_PreSelection* APreSelection, const QString& ATableSelectionString,
                         TSVO_InterpretationTypes AOptions, TVClass_Table* AResultTable) const;
  void AddActResultStructure(TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID,
                             TVClass_Table* AResultTable) const;
  // Concerns the results kept at run time, not the stored definition. TVClass_VQSingleQueries has
  // a method of the same name for a whole list.
  void ClearLoadedResults();

  // ---- Run-time members ----
  std::unique_ptr<TLoadedSingleQueryResults> LoadedResults;
  // Belongs together with ParentNodeType: the id says which node the query hangs below, the type
  // says what kind of id it is. Set both, or neither.
  QString ParentTemplateObjID;
  // A new query starts at the database node, with an empty id above and so no narrower node named.
  TVQ_QueryParentNodeType ParentNodeType = gqqn_Database;
  bool VOMBuildMethod = false;
  qint32 EmbeddedLayoutLayer = -1;
  // Null until a list is set, so a missing list and an empty one can be told apart; test the
  // pointer before reading. Being a unique_ptr, it also keeps the query from being copied by plain
  // member assignment, and AssignRuntime has to make its own copy if one is wanted.
  std::unique_ptr<QStringList> PortalFieldList;
  std::unique_ptr<QStringList> PortalQueryParams;
  QString PortalObjectType;
  qint32 PortalObjectQueryType = -1;
  QString TempTemplateName;
  QString TempTemplateTabs;
  QString TempTemplateLocType;
  QString TempTemplateTabDesc;
  qint32 TempTemplateTabType = 0;
  qint32 Inserted = 0;
  qint32 RecCnt = 0;
  QString LastExecuteSQL;
  // Values of parameters that came from outside (AssignExternalParams): the where
  // tree names them ":P" + their index here, and they are bound, never written.
  QVariantList ParamBindValues;
};

// Used for both lists of TVClass_VQQueries. It adds lookups by name and clean-up over all entries
// to what the single query offers for itself.
class TVClass_VQSingleQueries : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQSingleQueries, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 58; }
  quint16 GetClassChangeMsg() const override { return 305; }

  // The query helper walks this from 0 to Count() - 1 and still tests each result for null before
  // using it; new loops should do the same.
  TVClass_VQSingleQuery* Query(qint32 Index) const;
  TVClass_VQSingleQuery* AddQuery();
  // Looks a query up by name, which is why the names within a list have to stay distinct; see
  // AfterAddCollectionItem of the single query.
  TVClass_VQSingleQuery* FindQuery(const QString& AName) const;
  bool HasParams() const;
  void ClearParams();
  void ClearLoadedResults();
  void RemoveEmbeddedLayoutQueries(qint32 ALayer);
  void GetFrameQueryDataSources(QStringList& AList);
  TVClass_VQSingleQuery* FindByGraphicDataSourceName(const QString& ADataSourceName) const;
};

// Root of the single queries. Slots 1 and 4 hold two lists of the same class, so the slot alone
// tells the plain queries from those of the sequence.
class TVClass_VQQueries : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQQueries, TV_Vardok)

 public:
  void InitProperties() override;
  quint16 GetClassChangeMsg() const override { return 305; }

  TVClass_VQSingleQueries* GetSingleQueries() const { return GetObjectAs<TVClass_VQSingleQueries>(1); }
  TVQ_SingleQueriesSort GetSortType() const { return static_cast<TVQ_SingleQueriesSort>(GetPVByte(2)); }
  void SetSortType(TVQ_SingleQueriesSort V) { SetPVByte(2, V); }
  bool ExecuteSequence() const { return GetPVBoolean(3); }
  void SetExecuteSequence(bool V) { SetPVBoolean(3, V); }
  // The list that CheckSequenceParams goes through. A null or empty sequence is no error there: it
  // makes the helper ask the user interface, unless the dialog is disabled and no new parameters
  // were requested.
  TVClass_VQSingleQueries* GetSequenceQueries() const { return GetObjectAs<TVClass_VQSingleQueries>(4); }
};
