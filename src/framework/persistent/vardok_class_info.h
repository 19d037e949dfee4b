#pragma once
// Class references of the persistent object framework.
//
// Every model class has one static descriptor (TV_VardokClassInfo): its exact
// class name, its parent class, the persistent class id it is known by in the
// stored forms, the factory that allocates a blank instance, and the attribute
// rows (ident, published name, type name) that class XML and class JSON use.
// A class reference (TV_VardokClass) is a pointer to that descriptor.
//
// Declaring a model class:
//
//   // header
//   class TVClass_Font : public TV_Vardok {
//     VARDOK_CLASS(TVClass_Font, TV_Vardok)
//    public:
//     void InitProperties() override;
//   };
//
//   // source
//   VARDOK_IMPLEMENT_CLASS(TVClass_Font, TV_Vardok, 107,
//                          {1, "Name", "TV_PropertyString"},
//                          {2, "Height", "TV_PropertyInt32"})
//
// The macro pair gives the class its descriptor, the creating operations
// (TVClass_Font::CreateRoot() and the others, returning std::unique_ptr) and
// enters the class in the catalogue from which the registration tables take
// the factories (see class_registry.h). Model classes have no constructors of
// their own: state is set up in InitProperties and CreateRuntimeData.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <typeinfo>

class TV_Vardok;
class TV_Property;
struct TV_DeclaredItems;

// One row of a class's item attributes: the ident of a numbered property or
// child object, its names (comma-separated; the last one is written, every one
// is accepted when reading) and its type name (a property class name or the
// name of a TVClass_ class).
struct TVardokAttribute {
  quint8 FStreamIdent = 0;
  const char* FPropertyNames = "";
  const char* FVClassName = "";

  QStringList PropertyNames() const;
  QString PropertyName() const;  // the last of the names
  QString VClassName() const { return QString::fromLatin1(FVClassName); }
  bool IsClass() const;  // the type name begins with "TVClass_"
  bool IsProperty() const { return !IsClass(); }
};

// The hooks a stream read calls on every object it makes or reads again in place,
// as the bits of TV_VardokClassInfo::DeclaredHooks.
namespace vardok_hooks {
constexpr quint32 FreeRuntimeData = 1u << 0;
constexpr quint32 CreateRuntimeData = 1u << 1;
constexpr quint32 AfterTVLoad = 1u << 2;
constexpr quint32 AfterInitProperties = 1u << 3;
constexpr quint32 InitHelp = 1u << 4;
constexpr quint32 SetClassFileName = 1u << 5;
constexpr quint32 All = ~0u;
}  // namespace vardok_hooks

struct TV_VardokClassInfo {
  const char* ClassName;
  const TV_VardokClassInfo* Parent;  // nil only for TV_Vardok
  quint16 ClassID;                   // persistent class id; 0 for classes that are never stored
  TV_Vardok* (*NewInstance)();       // a blank instance: no declaration or hook has run
  std::span<const TVardokAttribute> Attributes;
  std::size_t InstanceSize;  // bytes of one instance
  // Which of those hooks (vardok_hooks) a class from this one up overrides: a read
  // need not call the others, which do nothing. Told by the class macro.
  quint32 DeclaredHooks = vardok_hooks::All;
  // The very type the descriptor's instances have: an object of another type
  // answering the descriptor (a class without the macro of its own) may override
  // more hooks than the descriptor tells.
  const std::type_info* Type = nullptr;
  // Whether the class's InitProperties, up the chain, declares the same properties in
  // the same order whatever the object holds (VARDOK_FIXED_DECLARATIONS): an object
  // whose items are still those declarations, read again in place from a stream that
  // stores them in that order, takes the stored values without running them.
  bool FixedDeclarations = false;
  // The room behind one instance for the properties it declares: the most its
  // creations so far wanted (item_blocks.h). Written by every creation, relaxed.
  mutable std::atomic<quint32> PropertyRoom{0};
  // What a class of fixed declarations declares, noted from the first object whose
  // declarations ran (tv_vardok_stream.cpp); nil until then.
  mutable std::atomic<const TV_DeclaredItems*> DeclaredItems{nullptr};

  QString Name() const { return QString::fromLatin1(ClassName); }
  // Whether an instance keeps all its state in its items and the base's fields:
  // its class chain adds no member of its own. Such an object read again in place
  // is what a new one read from the same data would be.
  bool KeepsStateInItems() const;
  // True for this class and every descendant of Ancestor.
  bool InheritsFrom(const TV_VardokClassInfo* Ancestor) const;
};
using TV_VardokClass = const TV_VardokClassInfo*;

struct TV_PropertyClassInfo {
  const char* ClassName;
  quint8 StreamTag;  // the item tag of the binary object stream
  TV_Property* (*NewInstance)();
  std::size_t InstanceSize;  // bytes of one instance, for the room an object keeps for its properties
  // A new instance built in InstanceSize bytes of room at AAt (word aligned), which
  // its own delete gives back as it would an allocation of the class (item_blocks.h).
  TV_Property* (*PlaceInstance)(void* AAt);
  // The very type of the class's instances: an item of it is known by its type
  // without a call.
  const std::type_info* Type = nullptr;
  QString Name() const { return QString::fromLatin1(ClassName); }
};
using TV_PropertyClass = const TV_PropertyClassInfo*;

// Catalogue of the classes linked into the program, by exact class name.
// Filled before main by VARDOK_IMPLEMENT_CLASS; read by the registration tables.
TV_VardokClass FindBuiltVardokClass(const QString& className);
void CatalogueVardokClass(TV_VardokClass cls);

namespace vardok_detail {
struct ClassCatalogueEntry {
  explicit ClassCatalogueEntry(TV_VardokClass cls) { CatalogueVardokClass(cls); }
};
}  // namespace vardok_detail

// The hook's bit when a class from Name up declares it (the member is then not the
// base's own), else 0.
namespace vardok_detail {
template <class Signature>
using THookMember = Signature TV_Vardok::*;
}  // namespace vardok_detail
#define VARDOK_HOOK_BIT(Name, Hook, Signature)                                                    \
  (std::is_same_v<decltype(&Name::Hook), vardok_detail::THookMember<Signature>> ? 0u : vardok_hooks::Hook)

namespace vardok_detail {
// Whether the class itself carries the mark of VARDOK_FIXED_DECLARATIONS (a base's
// mark names the base).
template <class T>
constexpr bool MarkedFixedDeclarations() {
  if constexpr (requires { typename T::TFixedDeclarationsOf; })
    return std::is_same_v<typename T::TFixedDeclarationsOf, T>;
  else
    return false;
}
}  // namespace vardok_detail

// Inside the class body of a class whose InitProperties only declares properties, the
// same ones in the same order whatever the object holds: no branch on a value, a member
// or anything outside, no child, no other change (a default set on a property the
// declaration just made new is allowed). A class deriving from it that declares more
// carries the mark again, or its reads take the general road.
#define VARDOK_FIXED_DECLARATIONS(Name) \
 public:                                \
  using TFixedDeclarationsOf = Name;    \
                                        \
 private:

// Inside the class body: descriptor access, the creating operations and the
// blank-instance factory. Leaves the class body in the private section.
#define VARDOK_CLASS(Name, Base)                                                          \
 public:                                                                                  \
  using inherited = Base;                                                                 \
  static const TV_VardokClassInfo ClassInfo;                                              \
  static TV_VardokClass StaticClass() { return &ClassInfo; }                              \
  TV_VardokClass ClassType() const override { return &ClassInfo; }                        \
  static std::unique_ptr<Name> CreateRoot() {                                             \
    return std::unique_ptr<Name>(static_cast<Name*>(TV_Vardok::NewRoot(&ClassInfo)));     \
  }                                                                                       \
  static std::unique_ptr<Name> CreateLocal() { return CreateRoot(); }                     \
  static std::unique_ptr<Name> CreateGlobal() { return CreateRoot(); }                    \
  static std::unique_ptr<Name> CreateRuntime() { return CreateRoot(); }                   \
  static std::unique_ptr<Name> CreateRuntime(TV_Vardok* AParent) {                        \
    return std::unique_ptr<Name>(                                                         \
        static_cast<Name*>(TV_Vardok::NewRuntime(&ClassInfo, AParent)));                  \
  }                                                                                       \
  static TV_Vardok* NewInstance() { return new Name(); }                                  \
  /* The read's hooks (vardok_hooks) that a class from this one up overrides. */          \
  static constexpr quint32 DeclaredHooks() {                                              \
    return VARDOK_HOOK_BIT(Name, FreeRuntimeData, void()) |                               \
           VARDOK_HOOK_BIT(Name, CreateRuntimeData, void()) |                             \
           VARDOK_HOOK_BIT(Name, AfterTVLoad, void()) |                                   \
           VARDOK_HOOK_BIT(Name, AfterInitProperties, void()) |                           \
           VARDOK_HOOK_BIT(Name, InitHelp, void()) |                                      \
           VARDOK_HOOK_BIT(Name, SetClassFileName, void(const QString&));                 \
  }                                                                                       \
  /* Whether its declarations are fixed: those of the class defining InitProperties */  \
  /* carry the mark, and those of every class below it. */                               \
  static constexpr bool FixedDeclarations() {                                             \
    if constexpr (std::is_same_v<decltype(&Name::InitProperties), void (Name::*)()>)      \
      return vardok_detail::MarkedFixedDeclarations<Name>() && Base::FixedDeclarations(); \
    else                                                                                  \
      return Base::FixedDeclarations();                                                   \
  }                                                                                       \
  ~Name() override { DestroySequence(); }                                                 \
                                                                                          \
 protected:                                                                               \
  Name() = default;                                                                       \
                                                                                          \
 private:

// In one source file: the descriptor with the persistent class id and the item
// attributes ({ident, "Name", "TV_PropertyString"}, ...).
#define VARDOK_IMPLEMENT_CLASS(Name, Base, ClassId, ...)                                   \
  namespace {                                                                             \
  const TVardokAttribute Name##_VardokAttributes[] = {{0, "", ""}, __VA_ARGS__};          \
  }                                                                                       \
  const TV_VardokClassInfo Name::ClassInfo{                                               \
      #Name, &Base::ClassInfo, ClassId, &Name::NewInstance,                               \
      std::span<const TVardokAttribute>(Name##_VardokAttributes).subspan(1), sizeof(Name), \
      Name::DeclaredHooks(), &typeid(Name), Name::FixedDeclarations()};                    \
  namespace {                                                                             \
  const vardok_detail::ClassCatalogueEntry Name##_VardokCatalogueEntry(&Name::ClassInfo); \
  }
