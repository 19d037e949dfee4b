/*
 * Gives a table structure its parts and answers questions about it from the kind number Tab_Type,
 * from the presence of fields with fixed names, or from both; a missing column is reported as -1
 * or null. Stored parts sit in numbered slots filled by InitProperties, while run time members are
 * created, copied and released separately. The structure list finds its entries by descriptor
 * through an index kept per list in a process-wide store and rebuilt once a watched change has
 * been counted. Adding from a database, the checked flag and the merging of field definitions all
 * rest on that lookup.
 */
#include "model/tables/table_structure.h"

#include <QHash>
#include <mutex>
#include <unordered_map>

#include "core/messages.h"
#include "core/sql_values.h"
#include "core/text_primitives.h"
#include "model/database/command_model.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/vardok_published.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/descriptor_key.h"
#include "model/tables/field_defs.h"
#include "model/tables/field_dependencies.h"
#include "model/tables/input_masks_ref.h"
#include "model/tables/plausibility.h"
#include "model/tables/table_description.h"

// The slot numbers must agree in three places: this list, the InitVardokClass calls in
// InitProperties and the GetObjectAs calls of the accessors. A new part needs an entry in all
// three.
VARDOK_IMPLEMENT_CLASS(TVClass_TableStructure, TV_Vardok, 330,
                       {1, "Description", "TVClass_TableDescription"},
                       {2, "FieldDefs", "TVClass_FieldDefs"},
                       {3, "Plausibilities", "TVClass_Plausibilities"},
                       {4, "CalcFormulas", "TVClass_CalcFormulas"},
                       {5, "FieldDependencyDefs", "TVClass_FieldDependencyDefs"},
                       {6, "CodeScanConfig", "TVClass_CodeScanConfig"})
VARDOK_IMPLEMENT_CLASS(TVClass_TableStructures, TV_Vardok, 820,
                       {0, "TableStructure", "TVClass_TableStructure"})

VARDOK_PUBLISHED_PROPERTIES(TVClass_TableStructure,
                            VPublished("StructureDescriptor", &TVClass_TableStructure::StructureDescriptor),
                            VPublished("Description", &TVClass_TableStructure::Description),
                            VPublished("FieldDefs", &TVClass_TableStructure::FieldDefs),
                            VPublished("Plausibilities", &TVClass_TableStructure::Plausibilities),
                            VPublished("CalcFormulas", &TVClass_TableStructure::CalcFormulas))

namespace {

constexpr qint32 ObjectTypeDefinitionsClassId = 951;

// A null pointer means that the kind has no such column. An empty Sort stands for a known kind
// without a sort order.
struct TKindColumns {
  const char* From;      // top depth
  const char* To;        // bottom depth
  const char* Width;
  const char* Sort;      // ORDER BY list
};

// Columns by table kind for kinds whose columns do not depend on layer components.
bool KindColumns(quint16 AType, TKindColumns& C) {
  // C is left untouched when false is returned, so callers test the result before they read a
  // column.
  switch (AType) {
    case 4: case 27: C = {"BLBEG", "BLEND", "BLWIDE", "BLBEG"}; return true;
    case 5: case 28: C = {"VFBEG", "VFEND", nullptr, "VFBEG"}; return true;
    case 6: case 7: case 29: case 30: C = {"ELBEG", "ELEND", "ELWIDE", "ELBEG"}; return true;
    case 8: case 31: C = {"INVZBEG", "INVZEND", nullptr, "INVZBEG"}; return true;
    case 9: C = {"INVZBEG", "INVZEND", nullptr, "INVZEND"}; return true;
    case 11: C = {nullptr, "DEPTH", nullptr, "DEPTH"}; return true;
    case 15: case 32: C = {"SPBEG", "SPEND", nullptr, "SPBEG"}; return true;
    case 16: C = {nullptr, "GWTIEFEA", nullptr, ""}; return true;
    case 18: case 26: C = {nullptr, nullptr, nullptr, "INTV"}; return true;
    case 22: C = {nullptr, nullptr, nullptr, "SUBID"}; return true;
    default: return false;
  }
}

// The depth columns of these kinds depend on LayerHasComponents, so the depth lookups test for
// them before they ask KindColumns.
bool IsLayerKind(quint16 AType) { return AType == 2 || AType == 19 || AType == 40; }

}  // namespace

// ---- Structure ----------------------------------------------------------------------------

void TVClass_TableStructure::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_TableDescription>(1);
  InitVardokClass<TVClass_FieldDefs>(2);
  InitVardokClass<TVClass_Plausibilities>(3);
  InitVardokClass<TVClass_CalcFormulas>(4);
  InitVardokClass<TVClass_FieldDependencyDefs>(5);
  InitVardokClass<TVClass_CodeScanConfig>(6);
}

void TVClass_TableStructure::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  StructurePhysicalChecked = false;
  // -1 stands for an index that SaveFieldPrjIDIndex has not saved yet.
  PhysicalIndexFieldPRJ_ID = -1;
  // InputMasksRef exists from the start, whereas LocVarFormulas waits for LocVarFormulasNeeded and
  // may be null.
  InputMasksRef = TVClass_InputMasksRef::CreateRuntime(this);
}

void TVClass_TableStructure::FreeRuntimeData() {
  // These members are released before the base class frees its own part, the reverse of the order
  // in CreateRuntimeData.
  DefaultTableFieldDefs.reset();
  HistoryTableFieldDefs.reset();
  ClassTableFieldDefs.reset();
  LocVarFormulas.reset();
  InputMasksRef.reset();
  inherited::FreeRuntimeData();
}

void TVClass_TableStructure::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  const auto* s = dynamic_cast<const TVClass_TableStructure*>(Source);
  if (!s) return;
  StructurePhysicalChecked = s->StructurePhysicalChecked;
  PhysicalIndexFieldPRJ_ID = s->PhysicalIndexFieldPRJ_ID;
  CheckAssignRuntimeClass(s->DefaultTableFieldDefs.get(), DefaultTableFieldDefs);
  CheckAssignRuntimeClass(s->HistoryTableFieldDefs.get(), HistoryTableFieldDefs);
  CheckAssignRuntimeClass(s->ClassTableFieldDefs.get(), ClassTableFieldDefs);
  // InputMasksRef is not taken over: this structure keeps the one made for it in
  // CreateRuntimeData.
  CheckAssignRuntimeClass(s->LocVarFormulas.get(), LocVarFormulas);
}

QString TVClass_TableStructure::GetUserClassName() const {
  const QString name = Description() ? Description()->DisplayNameCLDefault() : QString();
  // Below an ancestor of class 1256 the descriptor is added, so the name Samples with the
  // descriptor ABC reads Samples[ABC].
  if (HasAsParent(1256)) return name + u'[' + StructureDescriptor() + u']';
  return name;
}

// Takes plain values, so an image can be found without a structure object. The kind goes first: a
// kind listed in the switch decides even if the descriptor also stands in one of the lists below
// it. What neither covers gets the general image 132.
qint32 TableStructureImageIndex(qint32 AKind, const QString& ADescriptor) {
  switch (AKind) {
    case 1: case 16: case 18: return 34;
    case 2: case 19: return 23;
    case 3: case 4: case 5: case 6: case 7: case 15: case 26: case 27: case 28: case 29: case 30: case 32:
      return 83;
    case 8: case 31: return 41;
    case 9: return 77;
    case 10: return 8;
    case 11: return 9;
    case 12: case 13: case 14: return 112;
    case 22: return 43;
    case 23: return 44;
    case 33: return 157;
    case 34: return 150;
    case 36: return 111;
    default: break;
  }
  const QString& d = ADescriptor;
  for (const char* n : {"LOCREG", "FILREG", "PRBREG"})
    if (StrSameTextAscii(d, QString::fromLatin1(n))) return 34;
  for (const char* n : {"VLQLAYER", "VLQEXEC", "VLQDESC"})
    if (StrSameTextAscii(d, QString::fromLatin1(n))) return 23;
  for (const char* n : {"ADCALIAS", "ADCDATA", "ADCDESC", "ADCLINK", "ADCSTRUC"})
    if (StrSameTextAscii(d, QString::fromLatin1(n))) return 157;
  return 132;
}

qint32 TVClass_TableStructure::GetImageIndex() const {
  return TableStructureImageIndex(Description() ? Description()->Tab_Type() : 0, StructureDescriptor());
}

qint32 TVClass_TableStructure::GetLanguageID() const { return Description() ? Description()->Tab_Language() : 0; }

void TVClass_TableStructure::GetJSONExportPropertyNames(QStringList& AList) const {
  // Replaces the caller's list. The names are the same five as in the published properties; the
  // field dependencies and the code scan setup are not exported.
  AList = {QStringLiteral("StructureDescriptor"), QStringLiteral("Description"), QStringLiteral("FieldDefs"),
           QStringLiteral("Plausibilities"), QStringLiteral("CalcFormulas")};
}

TVardokVariant TVClass_TableStructure::GetSortValue() const {
  return TVardokVariant(Description() ? Description()->DisplayNameCLDefault() : QString());
}

bool TVClass_TableStructure::CollectionCompareItemID(QString& ID) {
  // The descriptor, not the display name, identifies a structure within its collection.
  ID = StructureDescriptor();
  return true;
}

bool TVClass_TableStructure::BuildParameterTree(TV_Vardok* /*PropVardok*/, qint32 /*PropID*/,
                                                TVClass_VardokTree* Tree, QString& InfoHint) {
  InfoHint.clear();
  AddFieldDefsParams(Tree, false);
  return true;
}

// Some methods check the result for null, others such as GetDepthFromFldNr use it directly and so
// need a structure whose InitProperties has run.
TVClass_TableDescription* TVClass_TableStructure::Description() const {
  return GetObjectAs<TVClass_TableDescription>(1);
}
TVClass_FieldDefs* TVClass_TableStructure::FieldDefs() const { return GetObjectAs<TVClass_FieldDefs>(2); }
TVClass_Plausibilities* TVClass_TableStructure::Plausibilities() const {
  return GetObjectAs<TVClass_Plausibilities>(3);
}
TVClass_CalcFormulas* TVClass_TableStructure::CalcFormulas() const { return GetObjectAs<TVClass_CalcFormulas>(4); }
TVClass_FieldDependencyDefs* TVClass_TableStructure::FieldDependencyDefs() const {
  return GetObjectAs<TVClass_FieldDependencyDefs>(5);
}
TVClass_CodeScanConfig* TVClass_TableStructure::CodeScanConfig() const {
  return GetObjectAs<TVClass_CodeScanConfig>(6);
}

QString TVClass_TableStructure::StructureDescriptor() const {
  // The descriptor is stored in the description, not in the structure itself, so a rename goes
  // through SetTab_Desc.
  return Description() ? Description()->Tab_Desc() : QString();
}

qint32 TVClass_TableStructure::FindFieldIndex(const QString& AFieldName) const {
  return FieldDefs() ? FieldDefs()->FindFieldIndex(AFieldName) : -1;
}

qint32 TVClass_TableStructure::GetDepthFromFldNr() const {
  const quint16 type = Description()->Tab_Type();
  // Layer tables with components have a top and a bottom column; without components there is a
  // single DEPTH, which GetDepthToFldNr returns, and no top depth.
  if (IsLayerKind(type)) return Description()->LayerHasComponents() ? FindFieldIndex(QStringLiteral("DEPTHFROM")) : -1;
  TKindColumns c{};
  // Kind 4 looks for BLBEG; kind 11 has a null From and gives -1. A column that the kind names but
  // this structure lacks gives -1 as well.
  return KindColumns(type, c) && c.From ? FindFieldIndex(QLatin1StringView(c.From)) : -1;
}

qint32 TVClass_TableStructure::GetDepthToFldNr() const {
  const quint16 type = Description()->Tab_Type();
  if (IsLayerKind(type))
    return FindFieldIndex(Description()->LayerHasComponents() ? QStringLiteral("DEPTHTO") : QStringLiteral("DEPTH"));
  TKindColumns c{};
  return KindColumns(type, c) && c.To ? FindFieldIndex(QLatin1StringView(c.To)) : -1;
}

TVClass_FieldDef* TVClass_TableStructure::GetDepthToFld() const {
  const qint32 i = GetDepthToFldNr();
  return i >= 0 && i < FieldDefs()->Count() ? FieldDefs()->FieldDef(i) : nullptr;
}

TVClass_FieldDef* TVClass_TableStructure::GetWidthFld() const {
  TKindColumns c{};
  if (!KindColumns(Description()->Tab_Type(), c) || !c.Width) return nullptr;
  return FieldDefs()->FindFieldDef(QLatin1StringView(c.Width));
}

// Returns the column list for ORDER BY; an empty text means no order. With components, LAYERID and
// LAYERCNTR follow the depth, so rows with the same depth and LAYERID stand together in counter
// order.
QString TVClass_TableStructure::GetDatabaseReadSortFieldName() const {
  const quint16 type = Description()->Tab_Type();
  const bool components = Description()->LayerHasComponents();
  switch (type) {
    case 2: return components ? QStringLiteral("DEPTHTO,LAYERID,LAYERCNTR") : QStringLiteral("DEPTH");
    case 19: return components ? QStringLiteral("INTV,DEPTHTO,LAYERID,LAYERCNTR") : QStringLiteral("DEPTH");
    // Here the sort column depends on the table itself: its fifth field, index 4, or SUBID if
    // there are no more than four fields.
    case 23: return FieldDefs()->Count() > 4 ? FieldDefs()->GetFieldName(4) : QStringLiteral("SUBID");
    default: break;
  }
  TKindColumns c{};
  return KindColumns(type, c) ? QString::fromLatin1(c.Sort) : QString();
}

qint32 TVClass_TableStructure::GetDepthLayerIDFld() const {
  return Description()->LayerHasComponents() ? FindFieldIndex(QStringLiteral("LAYERID")) : -1;
}

qint32 TVClass_TableStructure::GetDepthLayerCntFld() const {
  return Description()->LayerHasComponents() ? FindFieldIndex(QStringLiteral("LAYERCNTR")) : -1;
}

// PLOTLAYER counts in these four structures alone; a field of this name elsewhere gives -1.
qint32 TVClass_TableStructure::GetPlotLayerFld() const {
  const QString d = StructureDescriptor();
  for (const char* n : {"G1SRCLAS", "G3SRCLAS", "R1SRCLAS", "MESRCLAS"})
    if (StrSameTextAscii(d, QString::fromLatin1(n))) return FindFieldIndex(QStringLiteral("PLOTLAYER"));
  return -1;
}

// On success GDescName names the field at the returned index, with GEOLDESC tried before DESCRIPT.
// If neither exists the result is -1 but GDescName still says DESCRIPT, so callers have to test
// the index. Other kinds clear the name.
qint32 TVClass_TableStructure::GenerateDescriptionGetInfo(QString& GDescName) const {
  const quint16 type = Description()->Tab_Type();
  if (type != 2 && type != 17 && type != 19) {
    GDescName.clear();
    return -1;
  }
  GDescName = QStringLiteral("GEOLDESC");
  const qint32 i = FindFieldIndex(GDescName);
  if (i >= 0) return i;
  GDescName = QStringLiteral("DESCRIPT");
  return FindFieldIndex(GDescName);
}

// Kind 1 gives index 0 without a search, kinds 6, 8 and 9 give the place of INVID or -1, and all
// others give -1.
qint32 TVClass_TableStructure::ShouldCreateINVID() const {
  const quint16 type = Description()->Tab_Type();
  if (type == 1) return 0;
  if (type == 6 || type == 8 || type == 9) return FindFieldIndex(QStringLiteral("INVID"));
  return -1;
}

// PhysicalIndex is a value stored on the field, not its position in FieldDefs, so the two must not
// be mixed.
qint32 TVClass_TableStructure::FieldRECIDPhysicalIndex() const {
  const TVClass_FieldDef* f = FieldDefs()->FindFieldDef(QStringLiteral("RECID"));
  return f ? f->PhysicalIndex : -1;
}

// Pairs with RestoreFieldPrjIDIndex. Without a PRJ_ID field nothing is saved and the former value
// stays; on a new structure a restore without a save writes the -1 from CreateRuntimeData.
void TVClass_TableStructure::SaveFieldPrjIDIndex() {
  if (const TVClass_FieldDef* f = FieldDefs()->FindFieldDef(QStringLiteral("PRJ_ID")))
    PhysicalIndexFieldPRJ_ID = f->PhysicalIndex;
}

void TVClass_TableStructure::RestoreFieldPrjIDIndex() {
  if (TVClass_FieldDef* f = FieldDefs()->FindFieldDef(QStringLiteral("PRJ_ID")))
    f->PhysicalIndex = PhysicalIndexFieldPRJ_ID;
}

void TVClass_TableStructure::SNDDATA_SetUnit(const QString& AUnitSymbol) {
  if (TVClass_FieldDef* f = FieldDefs()->FindFieldDef(QStringLiteral("SNDVALUE"))) f->SetField_Unit(AUnitSymbol);
}

bool TVClass_TableStructure::HasTableOption(qint32 Flag) const {
  // For this descriptor flag 4 holds whatever the description stores, so reading the stored option
  // directly can give a different answer.
  if (Flag == 4 && StrSameTextAscii(StructureDescriptor(), u"G1GRWAER")) return true;
  return Description()->Option(Flag);
}

bool TVClass_TableStructure::IsMainGeneralDataTable() const {
  return Description()->Tab_Type() == 1 && FindFieldIndex(QStringLiteral("LONGNAME")) >= 0;
}

bool TVClass_TableStructure::HasDEFTable() const {
  return Description()->Tab_Type() == 1 && !Description()->IsClassData();
}

bool TVClass_TableStructure::IsGeometryPanelViable() const {
  return Description()->Tab_Type() == 1 && FindFieldIndex(QStringLiteral("XCOORD")) >= 0 &&
         FindFieldIndex(QStringLiteral("YCOORD")) >= 0 && FindFieldIndex(QStringLiteral("EPSG")) >= 0;
}

bool TVClass_TableStructure::HasCodeScanSupport() const {
  const TVClass_CodeScanConfig* c = CodeScanConfig();
  // A setup that names a field this structure lacks counts as no support.
  return c && c->NewRecord() && FindFieldIndex(c->NewRecordCodeField()) >= 0;
}

bool TVClass_TableStructure::FieldDef_HasFormula(const QString& AField_Name) const {
  if (CalcFormulas()->HasFieldDestination(AField_Name)) return true;
  // LocVarFormulas may be null until LocVarFormulasNeeded has run. The static cast relies on that
  // method creating a TVClass_CalcFormulas object.
  const auto* locVars = static_cast<const TVClass_CalcFormulas*>(LocVarFormulas.get());
  return locVars && locVars->HasFieldDestination(AField_Name);
}

void TVClass_TableStructure::LocVarFormulasNeeded() {
  if (!LocVarFormulas) LocVarFormulas = TVClass_CalcFormulas::CreateRuntime(this);
}

// Maps a mask type to the table kinds it fits; type 6 narrows type 5 to layers with components. A
// type without a case fits no table.
bool TVClass_TableStructure::CanUseMask(quint8 AMaskType) const {
  const quint16 t = Description()->Tab_Type();
  switch (AMaskType) {
    case 1: return t == 3 || t == 26;
    case 2: return t == 18;
    case 3: return t == 10;
    case 4: return t == 22;
    case 5: return t == 2 || t == 19;
    case 6: return (t == 2 || t == 19) && Description()->LayerHasComponents();
    case 7: return t == 8 || t == 31;
    case 8:
      for (quint16 k : {4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 23})
        if (t == k) return true;
      return false;
    case 9: return t == 25;
    case 10: return t == 33;
    default: return false;
  }
}

// Compares the descriptors exactly, while TableStructureByDescriptor compares folded keys. A
// structure outside a structure list has no duplicate.
bool TVClass_TableStructure::DescriptorDuplicate() const {
  const auto* list = dynamic_cast<const TVClass_TableStructures*>(ParentVardok);
  if (!list) return false;
  for (qint32 i = 0; i < list->Count(); ++i) {
    const TVClass_TableStructure* s = list->Structure(i);
    if (s && s != this && s->StructureDescriptor() == StructureDescriptor()) return true;
  }
  return false;
}

// A field yields at most one entry, for the first extension type whose name matches. The entry
// stores the position of the field, so the items must be prepared again after fields were added,
// removed or moved.
void TVClass_TableStructure::PrepareMesValueExtensionItems(TMesValueExtensionItems& AItems) const {
  AItems.clear();
  for (qint32 i = 0; i < FieldDefs()->Count(); ++i) {
    const QString name = FieldDefs()->GetFieldName(i);
    for (const TMesValueExtensionType& t : MesValueExtensionTypes) {
      if (StrSameTextAscii(name, QStringView(t.MVExt_Type))) {
        AItems.push_back({t.MVExt_Value, t.MVExt_Read, i});
        break;
      }
    }
  }
}

// Parameter numbers equal field indexes: with last = 3 the text sets field 2 to :P2 and field 3 to
// :P3, and :P1 selects the row by RECID. Fields 0 and 1 are therefore not written, and moving the
// first fields would break the statement.
std::unique_ptr<TVDO_DF_ExecuteCommand> TVClass_TableStructure::LOCATION_CreateUpdateCmd(
    const QString& FinalTableName, const QString& WHEREClausel, qint32 MaxField) const {
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  const qint32 last = FieldDefs()->CheckMaxField(MaxField);
  QString sql = QStringLiteral("UPDATE ") + FinalTableName + QStringLiteral(" SET \r\n");
  for (qint32 i = 2; i <= last; ++i) {
    sql += FieldDefs()->GetFieldName(i) + QStringLiteral(" = :P") + QString::number(i);
    if (i < last) sql += u',';
    sql += QStringLiteral("\r\n");
  }
  // The caller's condition is inserted as it stands and joined with AND, so a condition with OR
  // needs its own brackets.
  sql += QStringLiteral(" WHERE ") + WHEREClausel + QStringLiteral(" AND (RECID = :P1)\r\n");
  cmd->SQLCmd = sql;
  FieldDefs()->AssignToDFTabDef(cmd->TabDef);
  return cmd;
}

std::unique_ptr<TVDO_DF_ExecuteCommand> TVClass_TableStructure::LOCATION_CreateInsertCmd(
    const QString& FinalTableName, const QString& PRJID, bool OneTableSet, qint32 LOCID, qint32 MaxField) const {
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  const qint32 last = FieldDefs()->CheckMaxField(MaxField);
  QStringList columns;
  QStringList values;
  if (OneTableSet) {
    columns << QStringLiteral("PRJ_ID");
    values << StrQuoteSQLText(PRJID);
  }
  for (qint32 i = 0; i <= last; ++i) {
    columns << FieldDefs()->GetFieldName(i);
    // Field 0 receives LOCID as a literal, the others keep their index as parameter number. With
    // LOCID 7 and last = 2 these values read 7, :P1, :P2, whether or not the quoted PRJ_ID stands
    // in front.
    values << (i == 0 ? QString::number(LOCID) : QStringLiteral(":P") + QString::number(i));
  }
  cmd->SQLCmd = QStringLiteral("INSERT INTO ") + FinalTableName + QStringLiteral(" (\r\n") +
                columns.join(QStringLiteral(",\r\n")) + QStringLiteral(")\r\nVALUES (\r\n") +
                values.join(QStringLiteral(",\r\n")) + QStringLiteral(")\r\n");
  FieldDefs()->AssignToDFTabDef(cmd->TabDef);
  return cmd;
}

// With AMacroInDollar a field DEPTH gets the text $DEPTH$ beside its plain name.
// BuildParameterTree asks for the form without dollar signs.
void TVClass_TableStructure::AddFieldDefsParams(TVClass_VardokTree* ATree, bool AMacroInDollar) const {
  TVClass_VardokTreeNode* root = ATree->AddNameDescriptorNode(nullptr, 1119, QString(), 275, nullptr);
  for (qint32 i = 0; i < FieldDefs()->Count(); ++i) {
    const QString name = FieldDefs()->GetFieldName(i);
    ATree->AddNameDescriptorNode(root, name, AMacroInDollar ? u'$' + name + u'$' : name, 274, nullptr);
  }
}

// ---- Structure list -----------------------------------------------------------------------

void TVClass_TableStructures::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_TableStructure::StaticClass());
}

QString TVClass_TableStructures::GetUserClassName() const { return GetMsgText(1946); }

void TVClass_TableStructures::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_TableStructure::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_SearchPanel};
}

// Passes the decision to an ancestor of class 951, which may set ItemRemoved through the
// reference. Without such an ancestor ItemRemoved stays as the caller set it.
void TVClass_TableStructures::BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) {
  if (TV_Vardok* definitions = GetParentClass(ObjectTypeDefinitionsClassId))
    definitions->BeforeDeleteCollectionItem(Item, ItemRemoved);
}

// An entry of another class gives null, so the loops over the list test the pointer.
TVClass_TableStructure* TVClass_TableStructures::Structure(qint32 Index) const {
  return dynamic_cast<TVClass_TableStructure*>(CollectionItemClass(Index));
}

TVClass_TableStructure* TVClass_TableStructures::AddStructure(const QString& ADescriptor) {
  auto* s = AddClassToCollection<TVClass_TableStructure>();
  s->Description()->SetTab_Desc(ADescriptor);
  return s;
}

namespace {
// The first structure of each descriptor of a list, by the case-folded descriptor, kept
// while the model's watched-change count stands: the list, its structures, their
// descriptions and the descriptions' descriptor texts are marked, so a structure added,
// removed, replaced or renamed, and the list freed (which empties it), move the count and
// the next lookup builds the index again. Kept by the list's address, which a new list can
// only take after the former one was freed and the count moved. A data answer looks its
// structures up by descriptor every time, in lists of some hundred.
struct TDescriptorIndexes {
  // ByKey holds plain pointers without ownership; they may be followed only while Stamp equals the
  // current count.
  struct TIndex {
    QHash<QString, TVClass_TableStructure*> ByKey;
    quint64 Stamp = 0;
  };
  static constexpr size_t kMaxLists = 64;
  std::mutex Lock;
  std::unordered_map<const TVClass_TableStructures*, TIndex> ByList;
};
TDescriptorIndexes& DescriptorIndexes() {
  static TDescriptorIndexes indexes;
  return indexes;
}
}  // namespace

TVClass_TableStructure* TVClass_TableStructures::TableStructureByDescriptor(const QString& ADescriptor) const {
  TDescriptorIndexes& indexes = DescriptorIndexes();
  // The lock covers the lookup and the rebuild, since both use the shared map. It ends with the
  // call and does not cover the use of the returned structure.
  std::lock_guard lock(indexes.Lock);
  const auto at = indexes.ByList.find(this);
  // An index built at count 41 answers as long as the count is 41; at 42 it is built anew. An
  // unknown descriptor gives null.
  if (at != indexes.ByList.end() && at->second.Stamp == WatchedChangeCount())
    return at->second.ByKey.value(FoldDescriptorKey(ADescriptor));
  // When a 65th list arrives all indexes are dropped; they are rebuilt on demand, which costs time
  // but loses nothing. This must happen before the reference to the new entry is taken, as
  // clearing the map would leave it dangling.
  if (at == indexes.ByList.end() && indexes.ByList.size() >= TDescriptorIndexes::kMaxLists) indexes.ByList.clear();
  TDescriptorIndexes::TIndex& index = indexes.ByList[this];
  index.ByKey.clear();
  // Marking changes no count: what is read below is what the stamp stands for.
  Watch();
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_TableStructure* s = Structure(i);
    if (!s) continue;
    s->Watch();
    if (const TVClass_TableDescription* d = s->Description()) {
      d->Watch();
      if (const TV_Object* p = d->GetObject(1)) p->Watch();
    }
    QString key = FoldDescriptorKey(s->StructureDescriptor());
    // The index keeps a text of its own, whatever the descriptor's text is.
    key.detach();
    // The first structure with a key stays, as in a search from the front of the list.
    if (!index.ByKey.contains(key)) index.ByKey.insert(key, s);
  }
  index.Stamp = WatchedChangeCount();
  return index.ByKey.value(FoldDescriptorKey(ADescriptor));
}

TVClass_TableStructure* TVClass_TableStructures::TableStructureByName(const QString& AName) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_TableStructure* s = Structure(i);
    if (s && StrSameTextAscii(s->Description()->DisplayNameCLDefault(), AName)) return s;
  }
  return nullptr;
}

void TVClass_TableStructures::AddDatabaseStructure(const TVClass_TableStructure* Structure,
                                                   const TVDO_DF_TabDef& PhysTabDef, bool RemovePrjIDField) {
  // An existing structure is left as it is; its fields are not brought up to PhysTabDef.
  if (TableStructureByDescriptor(Structure->StructureDescriptor())) return;
  auto* copy = static_cast<TVClass_TableStructure*>(AddClassCopyToCollection(Structure));
  // The physical types are read into the copied fields before the append extends the list. PRJ_ID
  // is removed last, because an append after the removal could bring it in again.
  copy->FieldDefs()->GetPhysDataTypesFromDFTabDef(PhysTabDef);
  copy->FieldDefs()->AppendFieldsFromDFTabDef(PhysTabDef);
  if (RemovePrjIDField) copy->FieldDefs()->RemoveFieldPrjID();
}

bool TVClass_TableStructures::StructureChecked(const QString& StructureName) const {
  const TVClass_TableStructure* s = TableStructureByDescriptor(StructureName);
  return s && s->StructurePhysicalChecked;
}

bool TVClass_TableStructures::SetStructureFlag(const QString& StructureName) {
  TVClass_TableStructure* s = TableStructureByDescriptor(StructureName);
  if (!s) return false;
  s->StructurePhysicalChecked = true;
  return true;
}

void TVClass_TableStructures::DeleteTableStructure(const QString& StructureName) {
  // Runs backwards because freeing an entry moves the later ones down. All matching structures go,
  // not just the first.
  for (qint32 i = Count() - 1; i >= 0; --i) {
    TVClass_TableStructure* s = Structure(i);
    if (s && StrSameTextAscii(s->StructureDescriptor(), StructureName)) FreeCollectionItem(s);
  }
}

// Copies field definitions over where both lists know the structure and the field. Nothing is
// added, and fields missing on either side stay as they are.
void TVClass_TableStructures::InsertStructures(const TVClass_TableStructures* ATableStructures) {
  for (qint32 i = 0; i < ATableStructures->Count(); ++i) {
    const TVClass_TableStructure* other = ATableStructures->Structure(i);
    TVClass_TableStructure* own = other ? TableStructureByDescriptor(other->StructureDescriptor()) : nullptr;
    if (!own) continue;
    for (qint32 f = 0; f < other->FieldDefs()->Count(); ++f) {
      const TVClass_FieldDef* source = other->FieldDefs()->FieldDef(f);
      if (TVClass_FieldDef* target = own->FieldDefs()->FindFieldDef(source->Field_Name()))
        target->AssignClass(source);
    }
  }
}

void TVClass_TableStructures::PrepareForDBCompare() {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_TableStructure* s = Structure(i);
    if (!s) continue;
    // The structures are changed in place and lose their rules, formulas, dependencies and scan
    // setup, so this belongs on a list that is used for the comparison alone.
    s->Plausibilities()->ResetProperties();
    s->CalcFormulas()->ResetProperties();
    s->FieldDependencyDefs()->ResetProperties();
    s->CodeScanConfig()->ResetProperties();
    s->FieldDefs()->PrepareForDBCompare();
  }
}

void TVClass_TableStructures::ConvertDynamicUnitToUCSSystem() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_TableStructure* s = Structure(i)) {
      s->FieldDefs()->ConvertDynamicUnitToUCSSystem();
      s->CalcFormulas()->RemoveFPSFormulas();
    }
}

void TVClass_TableStructures::Internal_AddDisplayUnitsToMeter() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_TableStructure* s = Structure(i)) s->FieldDefs()->Internal_AddDisplayUnitsToMeter();
}

void TVClass_TableStructures::DetectUnknownUnitSymbols(QStringList& AProtokoll) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_TableStructure* s = Structure(i);
    if (!s) continue;
    // The place is noted before the call, because the heading is needed only if the call reports
    // something. With 5 lines present and 2 added at 5 and 6, the heading goes in at 5 and the two
    // lines move down behind it.
    const qsizetype at = AProtokoll.size();
    if (s->FieldDefs()->DetectUnknownUnitSymbols(AProtokoll) > 0)
      AProtokoll.insert(at, QStringLiteral("\r\n") + QString(80, u'_') + QStringLiteral("\r\n") +
                                GetMsgText(1173) + u':' + QStringLiteral("\r\n") +
                                s->StructureDescriptor() + QStringLiteral("\r\n"));
  }
}

// ---- Field dictionaries and unit passes of one structure ---------------------------------

TVClass_Dictionary* TVClass_TableStructure::GetFieldDictionary(qint32 AFieldIndex) const {
  const TVClass_FieldDefs* defs = FieldDefs();
  // A bad index gives null. The overload by name relies on this, as an unknown field name arrives
  // here as -1.
  if (AFieldIndex < 0 || AFieldIndex >= defs->Count() || !defs->FieldDef(AFieldIndex)) return nullptr;
  return defs->FieldDef(AFieldIndex)->DICT_GetDictionary();
}

TVClass_Dictionary* TVClass_TableStructure::GetFieldDictionary(const QString& AFieldName) const {
  return GetFieldDictionary(FieldDefs()->FindFieldIndex(AFieldName));
}

void TVClass_TableStructure::UnitSystemChanged() {
  TVClass_FieldDefs* defs = FieldDefs();
  // Null entries are skipped, as in GetFieldDictionary: an index in range is not taken as proof of
  // a definition.
  for (qint32 i = 0; i < defs->Count(); ++i)
    if (TVClass_FieldDef* def = defs->FieldDef(i)) def->UnitSystemChanged();
}

void TVClass_TableStructure::UNITSYSTEM_PrepareGraphicStructure(const QString& AUnitSystem) {
  TVClass_FieldDefs* defs = FieldDefs();
  for (qint32 i = 0; i < defs->Count(); ++i)
    if (TVClass_FieldDef* def = defs->FieldDef(i)) def->UnitConvertPrepareGraphic(AUnitSystem);
}
