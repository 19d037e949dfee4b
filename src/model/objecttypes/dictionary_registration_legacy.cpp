/*
 * Reads the older registration strictly front to back, checking a class id before the
 * registration, the collection and each item. A wrong id or a negative count raises 1631. The
 * minor version from the header decides which fields an item has, so it is passed to every item
 * read.
 */
#include "model/objecttypes/dictionary_registration_legacy.h"

#include "core/vardok_error.h"
#include "model/framework/vardok_stream.h"

namespace {
constexpr quint16 LegacyDicRegClassID = 2051;
constexpr quint16 LegacyCollClassID = 50;
constexpr quint16 LegacyDicTypeClassID = 2050;

[[noreturn]] void BadBlock() { throw EVardokError::CreateRes(1631); }

TLegacyDictionaryType ReadDicType(TSReader& R, quint8 AMinor) {
  TLegacyDictionaryType t;
  t.Descriptor = R.ReadDescriptor();
  const QByteArray name = R.ReadAnsiString();
  t.DicOptions = R.ReadInt32();
  t.Dic_DefLng = R.ReadByte();
  // The name's bytes can be decoded only now, since the language byte that selects the decoder
  // comes after them in the stream.
  t.DisplayName = t.Dic_DefLng == 22 ? DecodeCyrillicString(name) : DecodeAnsiString(name);
  t.Dic_Char = R.ReadString16();
  // Fields absent in lower minor versions must not be read, or the following items would start at
  // the wrong byte.
  if (AMinor >= 1) {
    t.Dic_ExtWB = R.ReadByte() != 0;
    t.Dic_ExtTab = R.ReadString();
    t.Dic_ExtTabCode = R.ReadString();
    t.Dic_ExtTabLong = R.ReadString();
  }
  if (AMinor >= 2) t.Dic_ExtTabNorm = R.ReadString();
  return t;
}
}  // namespace

std::vector<TLegacyDictionaryType> ReadLegacyDictionaryRegistration(TVardokStream& S) {
  S.SetPosition(0);
  TSReader R(S);
  if (R.ReadWord() != LegacyDicRegClassID) BadBlock();
  R.ReadAnsiString();  // the identifier, checked with the header
  const quint8 major = R.ReadByte();
  const quint8 minor = R.ReadByte();
  STMIdf_DICREG.SetLoadedVersion(major, minor);
  std::vector<TLegacyDictionaryType> types;
  if (R.ReadWord() != LegacyCollClassID) BadBlock();
  const qint32 count = R.ReadInt32();
  if (count < 0) BadBlock();
  for (qint32 i = 0; i < count; ++i) {
    // Each item needs at least its class id and fixed fields: a count beyond the
    // remaining bytes fails on reading, before anything large is allocated.
    if (R.ReadWord() != LegacyDicTypeClassID) BadBlock();
    types.push_back(ReadDicType(R, minor));
  }
  return types;
}
