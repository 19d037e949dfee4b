// TV_Vardok: the binary object stream (write a tree, read it into a shadow and
// rebuild the live object from it).

#include <algorithm>

#include "core/vardok_error.h"
#include "model/framework/class_registry.h"
#include "model/framework/tv_vardok.h"
#include "model/framework/vardok_loaded.h"

VARDOK_IMPLEMENT_CLASS(TV_VardokLoaded, TV_Vardok, 0)

namespace {
// Clears the object's load shadow link when a read ends, also on failure.
class TLoadedScope {
 public:
  TLoadedScope(TV_VardokLoaded*& Field, TV_VardokLoaded* Shadow) : FField(Field) {
    FField = Shadow;
  }
  ~TLoadedScope() { FField = nullptr; }
  TLoadedScope(const TLoadedScope&) = delete;
  TLoadedScope& operator=(const TLoadedScope&) = delete;

 private:
  TV_VardokLoaded*& FField;
};

[[noreturn]] void RaiseBadBlock() { throw EVardokError::CreateRes(1631); }

// The persistent id of a class: by its descriptor when the registry holds that
// very class under the descriptor's id (no text lookup), else by its name.
quint16 PersistentClassID(const TV_Vardok& Obj) {
  TV_VardokClass cls = Obj.ClassType();
  const TV_ClassRegistry& reg = VardokClassRegistry();
  if (cls->ClassID != 0) {
    const TV_ClassRegistryEntry* e = reg.GetEntry(cls->ClassID);
    if (e && e->VardokClass == cls) return cls->ClassID;
  }
  return reg.GetVardokClassGUID(cls->Name());
}
}  // namespace

// ---- Shadow nodes --------------------------------------------------------------------

std::unique_ptr<TV_VardokLoaded> TV_VardokLoaded::NewShadow(quint16 AClassID) {
  std::unique_ptr<TV_VardokLoaded> s(static_cast<TV_VardokLoaded*>(NewInstance()));
  s->LoadedVardokClassID = AClassID;
  return s;
}

void TV_VardokLoaded::TVLoad(TSReader& R) { LoadNode(R, 0); }

void TV_VardokLoaded::LoadNode(TSReader& R, int Depth) {
  if (Depth > MaxNodeDepth) RaiseBadBlock();
  FIdent = R.ReadByte();
  LoadedVardokClassID = R.ReadWord();
  const qint32 count = R.ReadInt32();
  // Every item takes at least three bytes, so the data that remains bounds the
  // room reserved; a larger count fails at the first missing byte.
  if (count > 0) FItems.reserve(static_cast<size_t>(std::min<qint64>(count, R.Remaining() / 3)));
  for (qint32 i = 0; i < count; ++i) {
    const quint8 tag = R.ReadByte();
    if (tag == 1) {
      std::unique_ptr<TV_VardokLoaded> node = NewShadow();
      node->LoadNode(R, Depth + 1);
      FItems.push_back(std::move(node));
    } else {
      TV_PropertyClass cls = TV_Property::PropertyClassOfTag(tag);
      if (!cls) RaiseBadBlock();
      std::unique_ptr<TV_Property> p = TV_Property::NewProperty(cls);
      p->TVLoad(R);
      FItems.push_back(std::move(p));
    }
  }
}

// ---- Writing ---------------------------------------------------------------------------

void TV_Vardok::TVStore(TSWriter& W) {
  BeforeTVStore();
  if (auto* tracker = dynamic_cast<IVardokChangeTracker*>(this))
    if (tracker->Modified()) tracker->DoCommit();
  W.WriteByte(1);
  W.WriteByte(FIdent);
  W.WriteWord(PersistentClassID(*this));
  W.WriteInt32(Count());
  for (const auto& item : FItems) item->TVStore(W);
  AfterTVStore();
}

void TV_Vardok::TVLoad(TSReader&) {}

TSTMIdf TV_Vardok::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_None;
}

void TV_Vardok::WriteStreamHeader(TSWriter& W) {
  if (auto* vs = dynamic_cast<IVardokStream*>(this)) {
    quint16 old = 0;
    const TSTMIdf idf = vs->GetStmIdf(old);
    if (!idf.IsEmpty()) W.WriteStreamHeader(idf, old);
  }
}

void TV_Vardok::SkipStreamHeader(TSReader& R) {
  if (auto* vs = dynamic_cast<IVardokStream*>(this)) {
    quint16 old = 0;
    const TSTMIdf idf = vs->GetStmIdf(old);
    if (!idf.IsEmpty()) R.SkipStreamHeader(idf);
  }
}

void TV_Vardok::SaveVardokClassToStream(TVardokStream& S) {
  TSWriter W(S);
  WriteStreamHeader(W);
  TVStore(W);
}

// ---- Reading ---------------------------------------------------------------------------

void TV_Vardok::LoadVardokClassFromStream(TVardokStream& S) {
  TSReader R(S);
  SkipStreamHeader(R);
  ReadRootNode(R);
}

void TV_Vardok::ReadRootNode(TSReader& R) {
  if (R.ReadByte() != 1) RaiseBadBlock();
  std::unique_ptr<TV_VardokLoaded> shadow = TV_VardokLoaded::NewShadow();
  TLoadedScope scope(FLoadedVardok, shadow.get());
  // The whole node is read before the object is touched: a damaged stream
  // leaves the object as it was.
  shadow->TVLoad(R);
  RebuildFromLoaded();
}

void TV_Vardok::RebuildFromLoaded() {
  FreeAll();
  if (FLoadedVardok) FItems.reserve(static_cast<size_t>(FLoadedVardok->Count()));
  InitProperties();
  AfterTVLoad();
  AfterInitProperties();
  InitHelp();
}

std::unique_ptr<TV_Vardok> TV_Vardok::CreateFromLoaded(TV_VardokClass AClass,
                                                       TV_VardokLoaded* ShadowNode,
                                                       TV_Vardok* AParent) {
  std::unique_ptr<TV_Vardok> o(NewBlank(AClass));
  o->ParentVardok = AParent;
  o->InitFields();
  {
    TLoadedScope scope(o->FLoadedVardok, ShadowNode);
    o->FItems.reserve(static_cast<size_t>(ShadowNode->Count()));
    o->InitProperties();
    o->CreateRuntimeData();
    o->AfterTVLoad();
    o->AfterInitProperties();
    o->InitHelp();
  }
  return o;
}
