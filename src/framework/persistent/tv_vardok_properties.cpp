// TV_Vardok: property declaration and typed access by number.

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_loaded.h"

#include "core/collections.h"
#include "core/file_utils.h"

// IndexOfIdent, GetObject and FindProperty are inline in the header.

// ---- Declaration ---------------------------------------------------------------------

// InitProperty is in tv_vardok_stream.cpp, beside the read's roads it takes inline.

void TV_Vardok::InitPropertyCollection(TV_PropertyClass PropertyClass) {
  if (!FLoadedVardok) return;
  FLoadedVardok->ForEachStoredProperty(
      PropertyClass, [this](std::unique_ptr<TV_Property> p) { AppendItem(std::move(p)); });
}

TV_Property* TV_Vardok::AddPropertyCollectionItem(TV_PropertyClass PropertyClass, qint32 Index) {
  if (Index != -1 && (Index < 0 || Index > Count())) RaiseListIndexError(Index, Count());
  std::unique_ptr<TV_Property> p = TV_Property::NewProperty(PropertyClass);
  TV_Property* raw = p.get();
  if (Index == -1)
    FItems.push_back(std::move(p));
  else
    FItems.insert(FItems.begin() + Index, std::move(p));
  return raw;
}

// ---- Access by number -------------------------------------------------------------------

TVardokVariant TV_Vardok::GetPropertyValue(qint32 PropertyIdent) const {
  const TV_Property* p = FindProperty(PropertyIdent);
  return p ? p->GetVariantValue() : TVardokVariant(quint8(0));
}

TVardokVariant TV_Vardok::GetPropertyValueVariant(qint32 PropertyIdent) const {
  const TV_Property* p = FindProperty(PropertyIdent);
  return p ? p->GetVariantValue() : TVardokVariant::Null();
}

void TV_Vardok::SetPropertyValue(qint32 PropertyIdent, const TVardokVariant& Value) {
  TV_Property* p = FindProperty(PropertyIdent);
  if (!p) return;
  if (Value.Type() == vvtBoolean)
    p->SetVariantValue(TVardokVariant(quint8(Value.ToBool() ? 1 : 0)));
  else
    p->SetVariantValue(Value);
}

namespace {
// The property under the number when it is of exactly the class P: its value is read
// straight, without the variant every other read goes through.
template <class P>
const P* ExactProperty(const TV_Property* AProperty) {
  return AProperty && AProperty->ClassType() == P::StaticClass() ? static_cast<const P*>(AProperty) : nullptr;
}
}  // namespace

QString TV_Vardok::GetPVString(qint32 I) const {
  if (const auto* p = ExactProperty<TV_PropertyString>(FindProperty(I))) return p->Value();
  return GetPropertyValue(I).ToString();
}
void TV_Vardok::SetPVString(qint32 I, const QString& V) { SetPropertyValue(I, TVardokVariant(V)); }
quint8 TV_Vardok::GetPVByte(qint32 I) const {
  if (const auto* p = ExactProperty<TV_PropertyByte>(FindProperty(I))) return p->Value();
  return static_cast<quint8>(GetPropertyValue(I).ToInt32());
}
void TV_Vardok::SetPVByte(qint32 I, quint8 V) { SetPropertyValue(I, TVardokVariant(V)); }
bool TV_Vardok::GetPVBoolean(qint32 I) const { return GetPropertyValue(I).ToBool(); }
void TV_Vardok::SetPVBoolean(qint32 I, bool V) { SetPropertyValue(I, TVardokVariant(V)); }
quint16 TV_Vardok::GetPVWord16(qint32 I) const {
  if (const auto* p = ExactProperty<TV_PropertyWord16>(FindProperty(I))) return p->Value();
  return static_cast<quint16>(GetPropertyValue(I).ToInt32());
}
void TV_Vardok::SetPVWord16(qint32 I, quint16 V) { SetPropertyValue(I, TVardokVariant(V)); }
quint32 TV_Vardok::GetPVWord32(qint32 I) const {
  if (const auto* p = ExactProperty<TV_PropertyWord32>(FindProperty(I))) return p->Value();
  return static_cast<quint32>(GetPropertyValue(I).ToInt64());
}
void TV_Vardok::SetPVWord32(qint32 I, quint32 V) { SetPropertyValue(I, TVardokVariant(V)); }
quint64 TV_Vardok::GetPVUInt64(qint32 I) const { return GetPropertyValue(I).ToUInt64(); }
void TV_Vardok::SetPVUInt64(qint32 I, quint64 V) { SetPropertyValue(I, TVardokVariant(V)); }
qint16 TV_Vardok::GetPVInt16(qint32 I) const {
  return static_cast<qint16>(GetPropertyValue(I).ToInt32());
}
void TV_Vardok::SetPVInt16(qint32 I, qint16 V) { SetPropertyValue(I, TVardokVariant(V)); }
qint32 TV_Vardok::GetPVInt32(qint32 I) const { return GetPropertyValue(I).ToInt32(); }
void TV_Vardok::SetPVInt32(qint32 I, qint32 V) { SetPropertyValue(I, TVardokVariant(V)); }
qint64 TV_Vardok::GetPVInt64(qint32 I) const { return GetPropertyValue(I).ToInt64(); }
void TV_Vardok::SetPVInt64(qint32 I, qint64 V) { SetPropertyValue(I, TVardokVariant(V)); }
double TV_Vardok::GetPVReal(qint32 I) const { return GetPropertyValue(I).ToDouble(); }
void TV_Vardok::SetPVReal(qint32 I, double V) { SetPropertyValue(I, TVardokVariant(V)); }
double TV_Vardok::GetPVTDateTime(qint32 I) const { return GetPropertyValue(I).ToDouble(); }
void TV_Vardok::SetPVTDateTime(qint32 I, double V) {
  SetPropertyValue(I, TVardokVariant::FromDate(V));
}
double TV_Vardok::GetPVTTime(qint32 I) const { return GetPropertyValue(I).ToDouble(); }
void TV_Vardok::SetPVTTime(qint32 I, double V) { SetPropertyValue(I, TVardokVariant(V)); }

QString TV_Vardok::GetPVPathString(qint32 I) const { return ExpandRootMacro(GetPVString(I)); }
void TV_Vardok::SetPVPathString(qint32 I, const QString& V) { SetPVString(I, CollapseRootMacro(V)); }

void TV_Vardok::SetPVBoolean_ExclusiveInCollection(qint32 PropertyIdent, bool AValue) {
  if (!ParentVardok) return;
  // The flag usually decides the item's tree image, so each changed item redraws it.
  if (!AValue) {
    SetPVBoolean(PropertyIdent, false);
    TreeViewUI_RefreshImage();
    return;
  }
  for (const auto& item : ParentVardok->Items())
    if (item->IsVardok()) {
      auto* v = static_cast<TV_Vardok*>(item.get());
      v->SetPVBoolean(PropertyIdent, v == this);
      v->TreeViewUI_RefreshImage();
    }
}

void TV_Vardok::PropertyValue2Cyrillic(qint32 PropertyIdent) {
  TV_Property* p = FindProperty(PropertyIdent);
  if (!p || p->ClassType() != TV_PropertyString::StaticClass()) return;
  auto* s = static_cast<TV_PropertyString*>(p);
  s->SetValue(DecodeCyrillicString(s->AnsiValue()));
}

// ---- Stream properties -------------------------------------------------------------------

namespace {
TV_PropertyStream* AsStreamProperty(TV_Property* p) {
  return p && p->ClassType() == TV_PropertyStream::StaticClass()
             ? static_cast<TV_PropertyStream*>(p)
             : nullptr;
}
}  // namespace

TVardokStream* TV_Vardok::GetStreamProperty(qint32 PropertyIdent) const {
  TV_PropertyStream* p = AsStreamProperty(FindProperty(PropertyIdent));
  return p ? p->Data() : nullptr;
}

std::unique_ptr<TVardokStream> TV_Vardok::SetStreamProperty(qint32 PropertyIdent,
                                                            std::unique_ptr<TVardokStream> Value) {
  TV_PropertyStream* p = AsStreamProperty(FindProperty(PropertyIdent));
  if (!p) return Value;
  std::unique_ptr<TVardokStream> previous(p->ReleaseData());
  p->SetData(std::move(Value));
  return previous;
}

void TV_Vardok::PrepareStreamProperty(qint32 PropertyIdent) {
  TV_PropertyStream* p = AsStreamProperty(FindProperty(PropertyIdent));
  if (!p) return;
  if (p->Data())
    p->Data()->SetSize(0);
  else
    p->SetData(std::make_unique<TVardokStream>());
}
