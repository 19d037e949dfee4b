/*
 * Maps persistent class ids to classes and names, and creates objects from ids. The two
 * dictionaries share their entries: the one by id owns them, the one by name points to them. Table
 * registration walks the id table, looks for the built class of each row and enters either the
 * class or the bare name. The free functions work on one process-wide registry, which is created
 * with its base class on first use.
 */
#include "framework/persistent/class_registry.h"

#include <algorithm>
#include <stdexcept>

#include "core/vardok_error.h"
#include "framework/persistent/class_id_table.h"
#include "framework/persistent/tv_vardok.h"

namespace {

// The static lives inside the function, so it is ready at first use, whatever the order in which
// the program's other static objects are initialised.
std::unique_ptr<TV_ClassRegistry>& RegistryHolder() {
  static std::unique_ptr<TV_ClassRegistry> holder;
  return holder;
}

std::unique_ptr<TV_ClassRegistry> NewRegistryWithBase() {
  auto reg = std::make_unique<TV_ClassRegistry>();
  reg->RegisterVardokClass(TV_Vardok::StaticClass(), 1);
  return reg;
}

bool SameTextAscii(QLatin1String a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0 &&
         // Qt's case folding goes beyond ASCII; only ASCII letters may differ here.
         std::all_of(b.begin(), b.end(), [](QChar c) { return c.unicode() < 128; });
}

}  // namespace

void TV_ClassRegistry::AddVardokClassEntry(std::unique_ptr<TV_ClassRegistryEntry> AEntry) {
  // Both tests come before the first insertion, so a refused entry leaves the two dictionaries in
  // step.
  if (RegistryByName.contains(AEntry->VardokClassName))
    throw std::runtime_error("Duplicates not allowed");
  if (RegistryByGUID.count(AEntry->VardokClassGUID))
    throw std::runtime_error("Duplicates not allowed");
  // Taken before the entry is moved away; the object itself stays at the same address, so the
  // pointer in the name dictionary remains valid.
  TV_ClassRegistryEntry* e = AEntry.get();
  RegistryByName.insert(e->VardokClassName, e);
  RegistryByGUID.emplace(e->VardokClassGUID, std::move(AEntry));
}

const TV_ClassRegistryEntry* TV_ClassRegistry::GetEntry(quint16 VardokClassGUID) const {
  auto it = RegistryByGUID.find(VardokClassGUID);
  return it == RegistryByGUID.end() ? nullptr : it->second.get();
}

TV_VardokClass TV_ClassRegistry::GetVardokClass(quint16 VardokClassGUID) const {
  const TV_ClassRegistryEntry* e = GetEntry(VardokClassGUID);
  return e ? e->VardokClass : nullptr;
}

quint16 TV_ClassRegistry::GetVardokClassGUID(const QString& ClassName) const {
  // Names registered without a built class are found here too. The earlier names come second and
  // answer their fixed id without a look at the registry: "TVClass_HaldenO_Action" gives 810 even
  // when no entry has that id.
  if (const TV_ClassRegistryEntry* e = RegistryByName.value(ClassName, nullptr))
    return e->VardokClassGUID;
  for (const TVardokClassNameTranslate& t : TVardokClassNamesTranslate)
    if (SameTextAscii(QLatin1String(t.XMLClassName), ClassName)) return t.CLASS_STM_ID;
  throw EVardokError::CreateResFmt(3208, {ClassName});
}

void TV_ClassRegistry::CheckFreeID(const QString& AClassName, quint16 AGUID) const {
  if (RegistryByGUID.count(AGUID))
    throw std::runtime_error(("Duplicate Class Registration: " + AClassName).toStdString());
}

void TV_ClassRegistry::RegisterVardokClass(TV_VardokClass AClass, quint16 AGUID) {
  // Tested ahead of AddVardokClassEntry, so that a taken id is reported with the class name and
  // not with the general text.
  CheckFreeID(AClass->Name(), AGUID);
  auto e = std::make_unique<TV_ClassRegistryEntry>();
  e->VardokClass = AClass;
  e->VardokClassName = AClass->Name();
  e->VardokClassGUID = AGUID;
  AddVardokClassEntry(std::move(e));
}

void TV_ClassRegistry::RegisterVardokClassName(const QString& AClassName, quint16 AGUID) {
  CheckFreeID(AClassName, AGUID);
  auto e = std::make_unique<TV_ClassRegistryEntry>();
  e->VardokClassName = AClassName;
  e->VardokClassGUID = AGUID;
  AddVardokClassEntry(std::move(e));
}

std::unique_ptr<TV_Vardok> TV_ClassRegistry::CreateVardokClassByID(qint32 VardokClassGUID) const {
  // The cast keeps the low 16 bits, so 65537 creates the class of id 1. The error text shows the
  // number uncut.
  TV_VardokClass cls = GetVardokClass(static_cast<quint16>(VardokClassGUID));
  if (!cls) throw EVardokError::CreateResFmt(3208, {QString::number(VardokClassGUID)});
  return TV_Vardok::CreateRoot(cls);
}

TV_ClassRegistry& VardokClassRegistry() {
  auto& holder = RegistryHolder();
  // The creation takes no lock and relies on the first call being made during start-up on the main
  // thread.
  if (!holder) holder = NewRegistryWithBase();
  return *holder;
}

void InitVardokClassRegistry() {
  // Frees the entries, so pointers from GetEntry and references to the old registry end here. The
  // tables have to be registered again afterwards.
  RegistryHolder().reset();
  RegistryHolder() = NewRegistryWithBase();
}

void RegisterVardokClass(TV_VardokClass AClass, quint16 AGUID) {
  VardokClassRegistry().RegisterVardokClass(AClass, AGUID);
}

TV_VardokClass GetVardokClass(quint16 VardokClassGUID) {
  return VardokClassRegistry().GetVardokClass(VardokClassGUID);
}

quint16 GetVardokClassGUID(const QString& ClassName) {
  return VardokClassRegistry().GetVardokClassGUID(ClassName);
}

std::unique_ptr<TV_Vardok> CreateVardokClassByID(qint32 VardokClassGUID) {
  return VardokClassRegistry().CreateVardokClassByID(VardokClassGUID);
}

// ---- Registration tables ------------------------------------------------------------

void RegisterVardokClassTable(int TableNo) {
  TV_ClassRegistry& reg = VardokClassRegistry();
  for (const TVardokClassIdRow& row : VardokClassIdTable()) {
    // Rows of table 0 match none of the tables 1 to 4; their class TV_Vardok is already entered
    // when the registry is created. Running the same table twice raises the error for a taken id.
    if (row.table != TableNo) continue;
    const QString name = QString::fromLatin1(row.name);
    TV_VardokClass cls = FindBuiltVardokClass(name);
    if (!cls) {
      reg.RegisterVardokClassName(name, row.id);
      continue;
    }
    // The id a class declares must be the id of its row: stored files depend on it.
    if (cls->ClassID != row.id)
      throw std::logic_error(("Class id of " + name + " is " + QString::number(cls->ClassID) +
                              ", the id table says " + QString::number(row.id))
                                 .toStdString());
    reg.RegisterVardokClass(cls, row.id);
  }
}

void RegisterAllVardokClassTables() {
  for (int t = 1; t <= 4; ++t) RegisterVardokClassTable(t);
}
