// The stored object core: properties, run-time members, constructors, run-time
// initialisation, definitions resolution and the stream form.

#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_macro_links.h"

#include <QDate>
#include <stdexcept>

#include "framework/classes/localize_strings.h"
#include "core/date_text.h"
#include "core/system_helpers.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "model/links/object_type_vars.h"
#include "model/database/vdo_database.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_cache_intf.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "model/tables/table_collection.h"

// Sets an object up in two stages: a creation function makes it with its three property slots,
// then an initialisation overload stores the identity, takes over one object type and prepares the
// version tables. The overloads all end in RUNTIME_InitialisationLoadFromProject. Questions about
// type, names and structures first resolve the definitions, from the object's own copy in slot 2
// or else from a shared cache through the stored GUID. The data tables are property 3, while the
// version tables of the five categories are run-time members, two of which may be filled only when
// first asked for. Enumerators and iterators read both kinds through the same accessors.
VARDOK_IMPLEMENT_CLASS(TVClass_VardokObject, TV_Vardok, 569, {1, "Params", "TVClass_VardokObjectParams"},
                       {2, "ObjectTypeDefinitions", "TVClass_ObjectTypeDefinitions"},
                       {3, "DataTables", "TVClass_Tables"})

namespace {
const QString kRuntimeProjectID = QStringLiteral("030164");
// The highest object number INVID_GetLocationINVID accepts, so initialising with it does not raise
// for its range.
constexpr qint32 kRuntimeObjectID = 9999;
// Formulas, rules and queries reach stored objects through these links.
[[maybe_unused]] const bool gMacroParserObjectLinks = InstallMacroParserObjectLinks();
}  // namespace

// Types outside 0 to 255 are dropped silently, because bitset::set would throw for them, and
// duplicates set the same bit: {12, 12, 300} gives a set holding only 12.
TLTO_TabSet MakeTabSet(std::initializer_list<int> ATypes) {
  TLTO_TabSet s;
  for (int t : ATypes)
    if (t >= 0 && t < 256) s.set(size_t(t));
  return s;
}

// A null structure gives an empty descriptor, so callers can pass a failed lookup straight in.
QString StructureDesc(const TVClass_TableStructure* AStructure) {
  return AStructure ? AStructure->StructureDescriptor() : QString();
}

// Type 0 stands for a null structure; a structure that is given must have its description.
qint32 StructureType(const TVClass_TableStructure* AStructure) {
  return AStructure ? AStructure->Description()->Tab_Type() : 0;
}

// ---- Enumerators ------------------------------------------------------------------------------

bool TObjectDataTablesEnumerator::MoveNext() {
  // The index starts at -1, so the first call lands on table 0. With three tables the calls
  // succeed for 0, 1 and 2; with none, 0 <= -1 fails at once.
  ++FTableIndex;
  return FTableIndex <= FVardokObject->GetDataTables()->Count() - 1;
}

// Valid only after MoveNext returned true, since the index is still -1 before the first call.
TVClass_Table* TObjectDataTablesEnumerator::Current() const {
  return FVardokObject->GetDataTables()->Table(FTableIndex);
}

bool TObjectDetailTablesEnumerator::MoveNext() {
  // Asked for again on every step, which also fills version tables that are still waiting. A
  // category whose set was never created ends the loop without moving the index.
  TVClass_Tables* list = FVardokObject->CategorieTables(FCategorieTableType);
  if (!list) return false;
  ++FTableIndex;
  return FTableIndex <= list->Count() - 1;
}

TVClass_Table* TObjectDetailTablesEnumerator::Current() const {
  // The set is not tested for null here; a preceding successful MoveNext guarantees it.
  return FVardokObject->CategorieTables(FCategorieTableType)->Table(FTableIndex);
}

// A negative category selects the data tables, any other value the version tables of that
// category.
TVClass_Table* TObjectTablesIterator::operator*() const {
  return Categorie < 0 ? Object->GetDataTables()->Table(Index)
                       : Object->CategorieTables(TCategorieTableType(Categorie))->Table(Index);
}

// The argument is ignored: begin() and end() both carry index 0, so a real comparison would end
// each loop before its first table. This only asks whether a table is left at Index, so with two
// tables it turns false at index 2. It is meant for range-for and cannot compare two positions.
bool TObjectTablesIterator::operator!=(const TObjectTablesIterator&) const {
  if (Categorie < 0) return Index < Object->GetDataTables()->Count();
  TVClass_Tables* list = Object->CategorieTables(TCategorieTableType(Categorie));
  return list && Index < list->Count();
}

// ---- Overrides --------------------------------------------------------------------------------

void TVClass_VardokObject::InitProperties() {
  inherited::InitProperties();
  // The slot numbers must agree with those in the class macro and in the GetObjectAs calls below.
  InitVardokClass<TVClass_VardokObjectParams>(1);
  InitVardokClass<TVClass_ObjectTypeDefinitions>(2);
  InitVardokClass<TVClass_Tables>(3);
}

void TVClass_VardokObject::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The views hold just a pointer back to this object, so they stay valid while tables come and
  // go.
  FObjectDataTables = std::make_unique<TObjectDataTables>(this);
  FObjectDetailTables = std::make_unique<TObjectDetailTables>(this);
}

void TVClass_VardokObject::FreeRuntimeData() {
  FObjectDataTables.reset();
  FObjectDetailTables.reset();
  // The waiting entries hold plain pointers to version tables, so they must go before the sets
  // that own those tables are reset below.
  DropWaitingSequenceTables();
  // With the flag down, a later CategorieTables call does not try to fill a piezometer set that is
  // gone.
  FPiezometerTablesWaiting.store(false, std::memory_order_release);
  for (auto& set : FCategorieTables) set.reset();
  inherited::FreeRuntimeData();
}

qint32 TVClass_VardokObject::GetLanguageID() const {
  const TVClass_TableStructure* s = TABLES_FindGenDataStructure();
  return s ? s->Description()->Tab_Language() : 0;
}

TSTMIdf TVClass_VardokObject::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 2000;
  return STMIdf_LOCOBJ;
}

void TVClass_VardokObject::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_LOCOBJ);
  // Only the low byte picks the format: version 0x0201 takes the property form, 0x0200 the legacy
  // reader, whatever the high byte holds.
  if ((version & 0xFF) != 0) {
    // The definitions an object carries were copied from checked definitions when
    // the object was made; the structure check validates (it adds nothing), so it
    // is not repeated here.
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  ReadLegacyObject(S);
}

// ---- Constructors -----------------------------------------------------------------------------

std::unique_ptr<TVClass_VardokObject> TVClass_VardokObject::Database_Create(TV_Vardok* AParentDatabase) {
  // The parent decides what the object can reach later: GetParentDatabase and, without a cache
  // holder, the search for shared definitions both go through it.
  return CreateRuntime(AParentDatabase);
}

std::unique_ptr<TVClass_VardokObject> TVClass_VardokObject::Graphic_Create(TV_Vardok* AParentGraphic) {
  return CreateRuntime(AParentGraphic);
}

std::unique_ptr<TVClass_VardokObject> TVClass_VardokObject::Empty_Create() { return CreateRuntime(nullptr); }

// Makes a parentless object whose one type, %SYSLTPG, carries the run-time variables. The
// definitions built here are freed on return; the object lives on with the type added to its own
// definitions.
std::unique_ptr<TVClass_VardokObject> TVClass_VardokObject::TranslateSysVars_Create() {
  auto object = CreateRuntime(nullptr);
  auto defs = TVClass_ObjectTypeDefinitions::CreateLocal();
  TVClass_ObjectType* ot = defs->AddObjectType(QStringLiteral("%SYSLTPG"));
  ot->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("%SYSLTPG"));
  ot->SetOptions(1);
  // Must come before the initialisation, which takes the type over as it stands at that moment.
  ot->ObjectTypeVars()->AddRuntimeObjectTypeVars();
  object->RUNTIME_Initialisation(defs.get(), QStringLiteral("%SYSLTPG"));
  return object;
}

// ---- Run-time initialisation ------------------------------------------------------------------

void TVClass_VardokObject::RUNTIME_InitialisationLoadFromProject(const QString& AProjectGUID,
                                                                 const QString& AProjectID, qint32 AObjectID,
                                                                 const TVClass_ObjectTypeDefinitions* SourceOTD,
                                                                 const QString& ObjectTypeDesc,
                                                                 const QString& ACreateDate, qint32 ALocRegOptions) {
  TVClass_VardokObjectParams* p = GetParams();
  p->SetProjectID(AProjectID);
  // Stored unsigned and cast back in GetObjectID, so a negative number survives the round trip: -1
  // is kept as 4294967295 and read as -1.
  p->SetLocationID(quint32(AObjectID));
  p->SetProjectGUID(AProjectGUID);
  CreateDate = ACreateDate;
  LocRegOptions = ALocRegOptions;
  TVClass_ObjectTypeDefinitions* defs = GetObjectAs<TVClass_ObjectTypeDefinitions>(2);
  // Slot 2 is empty after ClearObjectTypeDefinitionsInstance, when the object relied on shared
  // definitions.
  if (!defs) {
    InitVardokClass<TVClass_ObjectTypeDefinitions>(2);
    defs = GetObjectAs<TVClass_ObjectTypeDefinitions>(2);
    // The object now has its own definitions. A GUID left behind would make GetSharedDataStructure
    // go on treating it as bound to the cache.
    p->SetObjectTypeDefinitionsCacheGUID(QString());
  }
  // Has to precede RUNTIME_Prepare, which finds the object type through the descriptor of the
  // first type in these definitions.
  defs->AddObjectType(SourceOTD, ObjectTypeDesc);
  RUNTIME_Prepare();
  // Needs the project and object number stored above, and raises for a number such as 10000.
  p->SetINVID(INVID_GetLocationINVID());
}

void TVClass_VardokObject::RUNTIME_InitialisationNewInProject(const QString& AProjectGUID, const QString& AProjectID,
                                                              qint32 AObjectID,
                                                              const TVClass_ObjectTypeDefinitions* SourceOTD,
                                                              const QString& ObjectTypeDesc) {
  // The creation date is the local day as eight digits, year first. Options 0 leave bit 0 clear,
  // so GetObjectReadOnly is false for a new object.
  RUNTIME_InitialisationLoadFromProject(AProjectGUID, AProjectID, AObjectID, SourceOTD, ObjectTypeDesc,
                                        QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), 0);
}

void TVClass_VardokObject::RUNTIME_Initialisation(const QString& PrjID, qint32 LocID,
                                                  const TVClass_ObjectTypeDefinitions* SourceOTD,
                                                  const QString& ObjectTypeDesc) {
  RUNTIME_InitialisationLoadFromProject(QString(), PrjID, LocID, SourceOTD, ObjectTypeDesc, QString(), 0);
}

void TVClass_VardokObject::RUNTIME_Initialisation(const TVClass_ObjectTypeDefinitions* SourceOTD,
                                                  const QString& ObjectTypeDesc) {
  RUNTIME_Initialisation(kRuntimeProjectID, kRuntimeObjectID, SourceOTD, ObjectTypeDesc);
}

void TVClass_VardokObject::RUNTIME_Prepare() {
  // The well versions work on the definitions, and version tables are built from copies of detail
  // structures, so the definitions are made ready first.
  RUNTIME_PrepareWellVersions();
  RUNTIME_PrepareTempTables();
}

void TVClass_VardokObject::RUNTIME_PrepareWellVersions() {
  if (ObjectDescriptor().isEmpty()) return;
  // Without own definitions this call reaches the shared ones from the cache.
  GetVardokObjectDefinitions()->Well_PrepareVersions(ObjectDescriptor(), HasParentDatabase());
}

void TVClass_VardokObject::RUNTIME_PrepareTempTables() {
  // Relies on the category values running from 0 to 4 without a gap.
  for (int c = 0; c < CategorieTableTypeCount; ++c) TTABS_CreateTempTableSet(TCategorieTableType(c));
}

void TVClass_VardokObject::RUNTIME_PrepareAfterCreate() {
  // The returned record is not used; the lookup runs for each structure of type 1 before the
  // formulas are calculated.
  for (TVClass_TableStructure* s : ObjectTypeDataStructures(1)) GENDATA_FindRecord(StructureDesc(s));
  // The option names are bit positions, hence the shifts to build the set.
  TABLES_CalculateObjectFormulas((1u << trecfcopt_ObjectTable) | (1u << trecfcopt_ObjectCreate));
  RUNTIME_PrepareClassObjects(false);
}

void TVClass_VardokObject::RUNTIME_PrepareClassObjects(bool ACreateCopy) {
  if (TVClass_Table* t = GENDATA_GetVardokClassTable())
    if (TV_Vardok* data = t->GetTableClassData()) data->VObjectClassData_AfterCreate(ACreateCopy);
}

void TVClass_VardokObject::RUNTIME_SpecialInitsAfterLoad() {
  // Keeps the values as they stand now, unaffected by later edits, so this must run once the
  // general data is loaded.
  REM_LoadTK25 = GENDATA_GetFieldContent(QStringLiteral("TK25"));
  REM_LoadARFACHExt = GENDATA_GetFieldContent(QStringLiteral("ARFACHEXT"));
  REM_LoadARNUM = GENDATA_GetFieldContent(QStringLiteral("ARNUM"));
  REM_CurrentXCoord = GENDATA_GetX();
  REM_CurrentYCoord = GENDATA_GetY();
  REM_CurrentZCoordB = GENDATA_GetElevation();
  REM_PELKA_CalcGemError = false;
}

bool TVClass_VardokObject::RUNTIME_CanDeleteFromDatabase() const { return HasParentDatabase(); }

// ---- Definitions and identity -----------------------------------------------------------------

TVClass_VardokObjectParams* TVClass_VardokObject::GetParams() const {
  return GetObjectAs<TVClass_VardokObjectParams>(1);
}

TVClass_Tables* TVClass_VardokObject::GetDataTables() const { return GetObjectAs<TVClass_Tables>(3); }

TVClass_Tables* TVClass_VardokObject::CategorieTables(TCategorieTableType ACategorie) const {
  // Waiting tables are filled before the set is handed out, even through const access. Only the
  // category asked for is filled, so reading layer descriptions leaves waiting sequences and
  // piezometers alone.
  if (ACategorie == CatT_DataSequence && FSequenceTablesWaiting.load(std::memory_order_acquire))
    FillWaitingSequenceTables();
  if (ACategorie == CatT_Piezometer && FPiezometerTablesWaiting.load(std::memory_order_acquire))
    FillWaitingPiezometerTables();
  // The array holds the base class because the header only forward-declares TVClass_Tables. The
  // result is null when the set was never created.
  return static_cast<TVClass_Tables*>(FCategorieTables[ACategorie].get());
}

TVClass_ObjectTypeDefinitions* TVClass_VardokObject::GetVardokObjectDefinitions() const {
  // An own copy wins over the cache, even if a cache GUID is set.
  if (auto* own = GetObjectAs<TVClass_ObjectTypeDefinitions>(2)) return own;
  IVardokObjectTypeDefinitionsCache* cache = nullptr;
  // The result is never null: a missing cache and a GUID the cache cannot resolve raise different
  // codes, so callers use the pointer untested.
  if (!FindObjectTypeDefinitionsCache(cache)) throw std::runtime_error("IERR:ZQ20171101");
  TVClass_ObjectTypeDefinitions* shared = cache->FindObjectTypeDefinitions(GetParams()->ObjectTypeDefinitionsCacheGUID());
  if (!shared) throw std::runtime_error("IERR:ZQ20170720");
  return shared;
}

// From here on each access to the definitions goes to the cache, and raises unless a cache is
// reachable and knows the stored GUID.
void TVClass_VardokObject::ClearObjectTypeDefinitionsInstance() { FreeObject(2); }

bool TVClass_VardokObject::FindObjectTypeDefinitionsCache(IVardokObjectTypeDefinitionsCache*& ACache) const {
  // A holder, when set, replaces this object as the start of the search. It is a plain pointer, so
  // it must outlive the lookups made through it.
  const TV_Vardok* from = FObjectTypeDefinitionsCacheHolder ? FObjectTypeDefinitionsCacheHolder : this;
  return from->ParentSupports(ACache);
}

TVClass_TableStructure* TVClass_VardokObject::GetSharedDataStructure(const QString& ADescriptor) const {
  if (GetParams()->ObjectTypeDefinitionsCacheGUID().isEmpty()) return nullptr;
  IVardokObjectTypeDefinitionsCache* cache = nullptr;
  // The cache itself is not used here; testing for it first returns null where resolving the
  // definitions could raise.
  if (!FindObjectTypeDefinitionsCache(cache)) return nullptr;
  return TABLES_FindDataStructure(ADescriptor);
}

// Only the first type counts. Definitions without types give an empty descriptor, which the
// callers below treat as "no type", but unresolvable definitions still raise.
QString TVClass_VardokObject::GetObjectDescriptor() const {
  TVClass_ObjectTypeDefinitions* d = GetVardokObjectDefinitions();
  return d->ObjectTypeCount() > 0 ? d->ObjectTypeAt(0)->Descriptor() : QString();
}

QString TVClass_VardokObject::ObjectTypeNameIPLocalized() const {
  const QString d = ObjectDescriptor();
  return d.isEmpty() ? QString() : GetVardokObjectDefinitions()->ObjectTypeDisplayNameIPLocalized(d);
}

QString TVClass_VardokObject::ObjectTypeNameUILocalized() const {
  const QString d = ObjectDescriptor();
  return d.isEmpty() ? QString() : GetVardokObjectDefinitions()->ObjectTypeDisplayNameUILocalized(d);
}

qint32 TVClass_VardokObject::GetObjectID() const { return qint32(GetParams()->LocationID()); }

QString TVClass_VardokObject::GetProjectID() const { return GetParams()->ProjectID(); }

namespace {
// Keeps the order but drops nulls and objects of other classes, so the result can be shorter than
// the input.
std::vector<TVClass_TableStructure*> AsStructures(const std::vector<TV_Vardok*>& AList) {
  std::vector<TVClass_TableStructure*> result;
  result.reserve(AList.size());
  for (TV_Vardok* v : AList)
    if (auto* s = dynamic_cast<TVClass_TableStructure*>(v)) result.push_back(s);
  return result;
}
}  // namespace

std::vector<TVClass_TableStructure*> TVClass_VardokObject::ObjectTypeCoreStructures(qint32 ATableStructureType) const {
  const QString d = ObjectDescriptor();
  if (d.isEmpty()) return {};
  return AsStructures(GetVardokObjectDefinitions()->ObjectTypeCoreStructures(d, ATableStructureType));
}

std::vector<TVClass_TableStructure*> TVClass_VardokObject::ObjectTypeDataStructures(qint32 ATableStructureType) const {
  const QString d = ObjectDescriptor();
  if (d.isEmpty()) return {};
  return AsStructures(GetVardokObjectDefinitions()->ObjectTypeDataStructures(d, ATableStructureType));
}

bool TVClass_VardokObject::IsSEP3() const {
  return StrSameTextAscii(ObjectDescriptor(), QStringLiteral("ABDBSEP3"));
}

TVClass_Database* TVClass_VardokObject::GetParentDatabase() const {
  return static_cast<TVClass_Database*>(GetParentClass(TVClass_Database::StaticClass()));
}

QString TVClass_VardokObject::GetObjectOwner() const {
  // Without a database the owner stays empty; the current user is a fallback only for a database
  // that names no owner.
  TVClass_Database* db = GetParentDatabase();
  if (!db) return QString();
  QString owner = db->VDODatabase() ? db->VDODatabase()->VDO_GetObjOwner() : QString();
  // The owner recorded for a change is the request's user when there is one.
  if (owner.isEmpty()) owner = CurrentUserName().toUpper();
  return owner;
}

qint32 TVClass_VardokObject::ObjectLinkType() const {
  // Type 12 is tested first, so an object with both 12 and 14 gives 1. Passing false counts
  // invisible structures too.
  if (TABLES_HasDataStructure(12, false)) return 1;
  if (TABLES_HasDataStructure(14, false)) return 2;
  return 0;
}
