// Loaded objects and their caches: shared object-type definitions, lookups by key
// and link identifier, clearing, and objects taken from the cache without a
// database call.

#include <gtest/gtest.h>

#include "data/objects/persistence/objects_cache.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "model/database/vdo_database.h"
#include "model/objecttypes/object_type_definitions_cache_intf.h"
#include "model/objecttypes/object_type_input_categories.h"
#include "object_fixture.h"

namespace {

// An owner of an objects cache that holds shared definitions, as graphics and the
// persistence service do.
class TCacheOwner : public TV_Vardok, public IVardokObjectTypeDefinitionsCache {
  VARDOK_CLASS(TCacheOwner, TV_Vardok)

 public:
  // The slot numbers given here must agree with those in Objects() and Definitions(), which fetch
  // the children by number. The inherited properties are set up first.
  void InitProperties() override {
    inherited::InitProperties();
    InitVardokClass<TVClass_VardokObjectsCache>(1);
    InitVardokClass<TVClass_ObjectTypeDefinitionsCache>(2);
  }
  TVClass_VardokObjectsCache* Objects() const { return GetObjectAs<TVClass_VardokObjectsCache>(1); }
  TVClass_ObjectTypeDefinitionsCache* Definitions() const { return GetObjectAs<TVClass_ObjectTypeDefinitionsCache>(2); }
  // This and the two overrides below serve the definitions interface from slot 2, so what the
  // objects cache shares through its owner can be counted directly in Definitions().
  void ClearObjectTypeDefinitionsCache() override { Definitions()->FreeAll(); }
  TVClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(const TVClass_ObjectTypeDefinitions* ASource,
                                                                   quint8 AOptions, QString& AGUID) override {
    return Definitions()->AddDifferentObjectTypeDefinitions(ASource, AOptions, AGUID);
  }
  TVClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(const QString& AGUID) override {
    return Definitions()->FindObjectTypeDefinitions(AGUID);
  }
};

}  // namespace

// Stands at global scope between the two unnamed namespace blocks; the class name is still visible
// here because an unnamed namespace's members can be used in the rest of the same source file.
VARDOK_IMPLEMENT_CLASS(TCacheOwner, TV_Vardok, 0)

namespace {

class ObjectsCache : public ::testing::Test {
 protected:
  void SetUp() override {
    Defs = object_test::MakeDefinitions();
    Owner = TCacheOwner::CreateRoot();
  }
  // Builds a BOR object that is not yet in any cache and hands its ownership to the caller. The
  // name goes into LONGNAME, the field that GENDATA_GetLongName and the link identifiers are later
  // checked against.
  std::unique_ptr<TVClass_VardokObject> Borehole(const QString& prj, qint32 loc, const QString& name) {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(prj, loc, Defs.get(), QStringLiteral("BOR"));
    o->GENDATA_SetFieldContent(QStringLiteral("LONGNAME"), name, true, false);
    return o;
  }
  // Members are destroyed in reverse order, so Owner goes before the Defs that its objects were
  // initialised from.
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TCacheOwner> Owner;
};

TEST_F(ObjectsCache, IdenticalDefinitionsShareOneItem) {
  TVClass_VardokObjectsCache* cache = Owner->Objects();
  // The last argument 1 asks for shared definitions. The first object creates the item and the
  // second, built from the same Defs, must find it equal and receive the same GUID.
  TVClass_LoadedVardokObject* a = cache->AddDatabaseVardokObject(Borehole("AB12CD", 1, "Hill"), 1);
  TVClass_LoadedVardokObject* b = cache->AddDatabaseVardokObject(Borehole("AB12CD", 2, "Dale"), 1);
  ASSERT_EQ(Owner->Definitions()->Count(), 1);
  const QString guid = a->LoadedObject->GetParams()->ObjectTypeDefinitionsCacheGUID();
  EXPECT_FALSE(guid.isEmpty());
  EXPECT_EQ(b->LoadedObject->GetParams()->ObjectTypeDefinitionsCacheGUID(), guid);
  // The objects reach the shared copy and still read their tables.
  EXPECT_EQ(a->VardokObjectDefinitions(), Owner->Definitions()->FindObjectTypeDefinitions(guid));
  EXPECT_EQ(b->LoadedObject->GENDATA_GetLongName(), QStringLiteral("Dale"));

  // Definitions that differ in one property get an item of their own.
  auto other = Borehole("AB12CD", 3, "Vale");
  // The change has to come before the object is added, because adding is what compares its
  // definitions with the stored ones. The count then rises from 1 to 2.
  other->GetVardokObjectDefinitions()->ObjectTypes()->ObjectType(0)->SetPVString(2, QStringLiteral("changed"));
  cache->AddDatabaseVardokObject(std::move(other), 1);
  EXPECT_EQ(Owner->Definitions()->Count(), 2);

  // Without the cache option the object keeps its own copy.
  TVClass_LoadedVardokObject* own = cache->AddDatabaseVardokObject(Borehole("AB12CD", 4, "Own"), 0);
  EXPECT_TRUE(own->LoadedObject->GetParams()->ObjectTypeDefinitionsCacheGUID().isEmpty());

  QStringList used;
  cache->VardokObjects()->GetObjectTypeDefinitionsGUIDs(used);
  // The argument lists the GUIDs to keep. With only the first one named, the count falls from 2 to
  // 1.
  Owner->Definitions()->RemoveUselessObjectTypeDefinitions({guid});
  EXPECT_EQ(Owner->Definitions()->Count(), 1);
}

TEST_F(ObjectsCache, LookupsByKeyAndLinkIdent) {
  TVClass_LoadedVardokObjects* list = Owner->Objects()->VardokObjects();
  Owner->Objects()->AddRuntimeFrameVardokObject(Borehole("AB12CD", 7, "Hill"));
  // Same name as object 7 on purpose, to see which of the two a link identifier reaches; object 9
  // has an empty name.
  Owner->Objects()->AddRuntimeFrameVardokObject(Borehole("AB12CD", 8, "Hill"));
  Owner->Objects()->AddRuntimeFrameVardokObject(Borehole("AB12CD", 9, ""));
  ASSERT_NE(list->FindLVardokObject(QStringLiteral("AB12CD0008")), nullptr);
  EXPECT_EQ(list->FindLVardokObject(QStringLiteral("AB12CD0008"))->ObjectINVID(), QStringLiteral("AB12CD0008BOR000"));
  // These keys are too short, lack the number, have a number that is not numeric, or name number
  // 0, which no object here has. Each gives null instead of an error.
  for (const char* key : {"AB12C", "AB12CD", "AB12CDxx08", "AB12CD0000"})
    EXPECT_EQ(list->FindLVardokObject(QString::fromLatin1(key)), nullptr) << key;

  // Link identifiers are made of the type descriptor, a colon and the content of the field named
  // here, as in BOR:Hill.
  list->BuildIdentDictionary(QStringLiteral("LONGNAME"));
  ASSERT_NE(list->FindByLinkIdent(QStringLiteral("BOR:Hill")), nullptr);
  // For a duplicate identifier the object added first wins, so 7 is found and not 8.
  EXPECT_EQ(list->FindByLinkIdent(QStringLiteral("BOR:Hill"))->LoadedObject->GetObjectID(), 7);
  // An empty field content yields no identifier, so object 9 cannot be reached this way.
  EXPECT_EQ(list->FindByLinkIdent(QStringLiteral("BOR:")), nullptr);

  list->RemoveVardokObject(QStringLiteral("AB12CD"), 7);
  EXPECT_EQ(list->FindLVardokObject(QStringLiteral("AB12CD"), 7), nullptr);
  // Removal also drops the identifier, and object 8, though it has the same name, does not take
  // its place.
  EXPECT_EQ(list->FindByLinkIdent(QStringLiteral("BOR:Hill")), nullptr);
}

TEST_F(ObjectsCache, ClearingKeepsObjectsThatAreNotHeld) {
  TVClass_VardokObjectsCache* cache = Owner->Objects();
  cache->AddDatabaseVardokObject(Borehole("AB12CD", 1, "Hill"), 1);
  auto kept = Borehole("AB12CD", 2, "Dale");
  // Taken before the move, which leaves kept empty; the test needs this pointer to reach the
  // object after clearing.
  TVClass_VardokObject* raw = kept.get();
  TVClass_LoadedVardokObject* e = cache->AddObjectFrameEmbeddedVardokObject(std::move(kept));
  // With the flag off, clearing drops the entry but leaves the object alive, and the test becomes
  // responsible for deleting it. The entry e is not used again after ClearCache.
  e->HoldVardokObjectInstance = false;
  cache->ClearCache();
  EXPECT_EQ(cache->VardokObjects()->Count(), 0);
  EXPECT_EQ(Owner->Definitions()->Count(), 0);  // the owner released its definitions
  EXPECT_EQ(raw->GENDATA_GetLongName(), QStringLiteral("Dale"));
  delete raw;
}

TEST_F(ObjectsCache, CachedKeyMakesNoDatabaseCall) {
  TVClass_VardokObjectsCache* cache = Owner->Objects();
  TVClass_LoadedVardokObject* e = cache->AddDatabaseVardokObject(Borehole("AB12CD", 5, "Hill"), 0);
  // A gateway that was never opened: any statement would raise.
  TVDOBASDatabase closed(FDC_DataBase, QStringLiteral("CLOSED"));
  // Works on the gateway and definitions by pointer; closed is declared first and so outlives db.
  TVardokObjectDatabase db(&closed, Defs.get());
  // Must return the very object held in the cache, not an equal one.
  EXPECT_EQ(cache->FormelVardokObjectNeeded(db, QStringLiteral("AB12CD0005"), {}), e->LoadedObject);
  // A malformed key yields null without throwing, so it is turned away before any statement is
  // run.
  EXPECT_EQ(cache->FormelVardokObjectNeeded(db, QStringLiteral("AB12"), {}), nullptr);
  // A key that is not cached is loaded; the failing load leaves the cache as it was.
  EXPECT_ANY_THROW(cache->FormelVardokObjectNeeded(db, QStringLiteral("AB12CD0006"), {}));
  EXPECT_EQ(cache->VardokObjects()->Count(), 1);
}

}  // namespace
