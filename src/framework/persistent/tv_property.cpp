/*
 * Makes, copies, converts and streams the typed values that model objects hold as items. A macro
 * gives each kind one descriptor, and TagClasses leads from a stream tag to that descriptor, which
 * can then make an instance. TVStore writes tag, ident and payload, while TVLoad starts at the
 * ident, so the two bodies of a kind must change together. Assigning, loading or setting a value
 * ends in NoteWatchedChange, which lets caches built from a property notice that they are stale.
 */
#include "framework/persistent/tv_property.h"

#include "core/real_numbers.h"
#include "framework/persistent/vardok_stream.h"

// ---- Descriptors ------------------------------------------------------------------

// Every member of a property kind has its initial value in its declaration: an
// instance is made without the zero fill value-initialisation writes first, whose
// wide stores the declaration's reads of the fresh item (its ident) wait for.
#define VARDOK_IMPLEMENT_PROPERTY_CLASS(Name, Tag, XMLIdent)                     \
  namespace {                                                                    \
  TV_Property* New##Name() { return new Name; }                                  \
  TV_Property* Place##Name(void* AAt) { return new (AAt) Name; }                 \
  }                                                                              \
  static_assert(alignof(Name) <= sizeof(void*), "placed at word alignment");    \
  const TV_PropertyClassInfo Name::ClassInfo{#Name, Tag, &New##Name, sizeof(Name), &Place##Name, &typeid(Name)}; \
  QString Name::GetClassXMLIdent() const { return QStringLiteral(XMLIdent); }

// The number is the stream tag and must equal the kind's position in TagClasses; changing it makes
// streams already written unreadable. The class name also becomes the text that
// PropertyClassByName compares.
VARDOK_IMPLEMENT_PROPERTY_CLASS(TV_PropertyString, 2, "ST")
VARDOK_IMPLEMENT_PROPERTY_CLASS(TV_PropertyByte, 3, "BY")
VARDOK_IMPLEMENT_PROPERTY_CLASS(TV_PropertyInt16, 4, "IS")
VARDOK_IMPLEMENT_PROPERTY_CLASS(TV_PropertyInt32, 5, "IL")
VARDOK_IMPLEMENT_PROPERTY_CLASS(TV_PropertyWord16, 6, "WS")
VARDOK_IMPLEMENT_PROPERTY_CLASS(TV_PropertyWord32, 7, "WL")
VARDOK_IMPLEMENT_PROPERTY_CLASS(TV_PropertyReal, 8, "FL")
VARDOK_IMPLEMENT_PROPERTY_CLASS(TV_PropertyDateTime, 9, "DT")
VARDOK_IMPLEMENT_PROPERTY_CLASS(TV_PropertyStream, 10, "BS")
VARDOK_IMPLEMENT_PROPERTY_CLASS(TV_PropertyMemo, 11, "ME")
VARDOK_IMPLEMENT_PROPERTY_CLASS(TV_PropertyTime, 12, "TI")
VARDOK_IMPLEMENT_PROPERTY_CLASS(TV_PropertyUInt64, 14, "W6")

std::unique_ptr<TV_Property> TV_Property::NewProperty(TV_PropertyClass PropertyClass) {
  // PropertyClass is dereferenced untested, so a nil from PropertyClassByName has to be caught
  // before. The caller owns the new property, which has ident 0 until it is set.
  return std::unique_ptr<TV_Property>(PropertyClass->NewInstance());
}

// Indexed by stream tag: position 8 holds the real kind, registered above with 8. The nil entries
// at 0, 1, 13 and 15 stand for tags without a kind.
const TV_PropertyClass TV_Property::TagClasses[16] = {
    nullptr,
    nullptr,
    &TV_PropertyString::ClassInfo,
    &TV_PropertyByte::ClassInfo,
    &TV_PropertyInt16::ClassInfo,
    &TV_PropertyInt32::ClassInfo,
    &TV_PropertyWord16::ClassInfo,
    &TV_PropertyWord32::ClassInfo,
    &TV_PropertyReal::ClassInfo,
    &TV_PropertyDateTime::ClassInfo,
    &TV_PropertyStream::ClassInfo,
    &TV_PropertyMemo::ClassInfo,
    &TV_PropertyTime::ClassInfo,
    nullptr,
    &TV_PropertyUInt64::ClassInfo,
    nullptr,
};

TV_PropertyClass TV_Property::PropertyClassByName(const QString& ClassName) {
  // 2 and 14 are the lowest and highest tags in use; a kind with a tag outside them would not be
  // found by name. Tag 13 has no class and is skipped by the nil test. Names must match in case
  // too.
  for (quint8 tag = 2; tag <= 14; ++tag) {
    TV_PropertyClass c = PropertyClassOfTag(tag);
    if (c && ClassName == QLatin1String(c->ClassName)) return c;
  }
  return nullptr;
}

namespace {

// Every payload starts with the tag (written by the item) and the ident.
void WriteItemHead(TSWriter& W, const TV_Property& P) {
  W.WriteByte(P.ClassType()->StreamTag);
  W.WriteByte(P.Ident());
}

bool RealIsEmpty(double v) { return CompareReals(v, 0.0) == 0; }

}  // namespace

// ---- Integer kinds -------------------------------------------------------------------

void TV_PropertyByte::AssignValue(const TV_Property& Source) {
  // The cast is unchecked: here and in the other kinds Source must be of the same kind. Only the
  // value is taken over, the ident stays.
  FValue = static_cast<const TV_PropertyByte&>(Source).FValue;
  NoteWatchedChange();
}
TVardokVariant TV_PropertyByte::GetVariantValue() const { return TVardokVariant(FValue); }
void TV_PropertyByte::SetVariantValue(const TVardokVariant& V) {
  // Keeps the low 8 bits without a range test: 300 becomes 44 and -1 becomes 255.
  FValue = static_cast<quint8>(V.ToInt32());
  NoteWatchedChange();
}
bool TV_PropertyByte::GetIsEmptyValue() const { return FValue == 0; }
void TV_PropertyByte::TVStore(TSWriter& W) {
  WriteItemHead(W, *this);
  W.WriteByte(FValue);
}
void TV_PropertyByte::TVLoad(TSReader& R) {
  // The ident is set directly and not through SetIdent, so the single NoteWatchedChange at the end
  // covers both ident and value.
  FIdent = R.ReadByte();
  FValue = R.ReadByte();
  NoteWatchedChange();
}

void TV_PropertyInt16::AssignValue(const TV_Property& Source) {
  FValue = static_cast<const TV_PropertyInt16&>(Source).FValue;
  NoteWatchedChange();
}
TVardokVariant TV_PropertyInt16::GetVariantValue() const { return TVardokVariant(FValue); }
void TV_PropertyInt16::SetVariantValue(const TVardokVariant& V) {
  // Values beyond 16 bits wrap: 40000 becomes -25536.
  FValue = static_cast<qint16>(V.ToInt32());
  NoteWatchedChange();
}
bool TV_PropertyInt16::GetIsEmptyValue() const { return FValue == 0; }
void TV_PropertyInt16::TVStore(TSWriter& W) {
  WriteItemHead(W, *this);
  W.WriteInt16(FValue);
}
void TV_PropertyInt16::TVLoad(TSReader& R) {
  FIdent = R.ReadByte();
  FValue = R.ReadInt16();
  NoteWatchedChange();
}

void TV_PropertyInt32::AssignValue(const TV_Property& Source) {
  FValue = static_cast<const TV_PropertyInt32&>(Source).FValue;
  NoteWatchedChange();
}
TVardokVariant TV_PropertyInt32::GetVariantValue() const { return TVardokVariant(FValue); }
void TV_PropertyInt32::SetVariantValue(const TVardokVariant& V) {
  FValue = V.ToInt32();
  NoteWatchedChange();
}
bool TV_PropertyInt32::GetIsEmptyValue() const { return FValue == 0; }
void TV_PropertyInt32::TVStore(TSWriter& W) {
  WriteItemHead(W, *this);
  W.WriteInt32(FValue);
}
void TV_PropertyInt32::TVLoad(TSReader& R) {
  FIdent = R.ReadByte();
  FValue = R.ReadInt32();
  NoteWatchedChange();
}

void TV_PropertyWord16::AssignValue(const TV_Property& Source) {
  FValue = static_cast<const TV_PropertyWord16&>(Source).FValue;
  NoteWatchedChange();
}
TVardokVariant TV_PropertyWord16::GetVariantValue() const { return TVardokVariant(FValue); }
void TV_PropertyWord16::SetVariantValue(const TVardokVariant& V) {
  FValue = static_cast<quint16>(V.ToInt32());
  NoteWatchedChange();
}
bool TV_PropertyWord16::GetIsEmptyValue() const { return FValue == 0; }
void TV_PropertyWord16::TVStore(TSWriter& W) {
  WriteItemHead(W, *this);
  W.WriteWord(FValue);
}
void TV_PropertyWord16::TVLoad(TSReader& R) {
  FIdent = R.ReadByte();
  FValue = R.ReadWord();
  NoteWatchedChange();
}

void TV_PropertyWord32::AssignValue(const TV_Property& Source) {
  FValue = static_cast<const TV_PropertyWord32&>(Source).FValue;
  NoteWatchedChange();
}
TVardokVariant TV_PropertyWord32::GetVariantValue() const { return TVardokVariant(FValue); }
void TV_PropertyWord32::SetVariantValue(const TVardokVariant& V) {
  // Taken through 64 bits because the upper half of the range does not fit a signed 32-bit number:
  // 4000000000 arrives whole. Anything above 4294967295 loses its high bits.
  FValue = static_cast<quint32>(V.ToInt64());
  NoteWatchedChange();
}
bool TV_PropertyWord32::GetIsEmptyValue() const { return FValue == 0; }
void TV_PropertyWord32::TVStore(TSWriter& W) {
  WriteItemHead(W, *this);
  W.WriteUInt32(FValue);
}
void TV_PropertyWord32::TVLoad(TSReader& R) {
  FIdent = R.ReadByte();
  FValue = R.ReadUInt32();
  NoteWatchedChange();
}

void TV_PropertyUInt64::AssignValue(const TV_Property& Source) {
  FValue = static_cast<const TV_PropertyUInt64&>(Source).FValue;
  NoteWatchedChange();
}
TVardokVariant TV_PropertyUInt64::GetVariantValue() const { return TVardokVariant(FValue); }
void TV_PropertyUInt64::SetVariantValue(const TVardokVariant& V) {
  FValue = V.ToUInt64();
  NoteWatchedChange();
}
bool TV_PropertyUInt64::GetIsEmptyValue() const { return FValue == 0; }
void TV_PropertyUInt64::TVStore(TSWriter& W) {
  WriteItemHead(W, *this);
  W.WriteUInt64(FValue);
}
void TV_PropertyUInt64::TVLoad(TSReader& R) {
  FIdent = R.ReadByte();
  FValue = R.ReadUInt64();
  NoteWatchedChange();
}

// ---- Real kinds ------------------------------------------------------------------------

void TV_PropertyReal::AssignValue(const TV_Property& Source) {
  FValue = static_cast<const TV_PropertyReal&>(Source).FValue;
  NoteWatchedChange();
}
TVardokVariant TV_PropertyReal::GetVariantValue() const { return TVardokVariant(FValue); }
void TV_PropertyReal::SetVariantValue(const TVardokVariant& V) {
  FValue = V.ToDouble();
  NoteWatchedChange();
}
bool TV_PropertyReal::GetIsEmptyValue() const { return RealIsEmpty(FValue); }
void TV_PropertyReal::TVStore(TSWriter& W) {
  WriteItemHead(W, *this);
  W.WriteDouble(FValue);
}
void TV_PropertyReal::TVLoad(TSReader& R) {
  FIdent = R.ReadByte();
  FValue = R.ReadDouble();
  NoteWatchedChange();
}

void TV_PropertyDateTime::AssignValue(const TV_Property& Source) {
  FValue = static_cast<const TV_PropertyDateTime&>(Source).FValue;
  NoteWatchedChange();
}
TVardokVariant TV_PropertyDateTime::GetVariantValue() const {
  // Handed out through FromDate and taken back through ToDate, whereas the real and time kinds
  // pass a plain double.
  return TVardokVariant::FromDate(FValue);
}
void TV_PropertyDateTime::SetVariantValue(const TVardokVariant& V) {
  FValue = V.ToDate();
  NoteWatchedChange();
}
bool TV_PropertyDateTime::GetIsEmptyValue() const { return RealIsEmpty(FValue); }
void TV_PropertyDateTime::TVStore(TSWriter& W) {
  WriteItemHead(W, *this);
  // The payload is the same bare double as for the real and time kinds; only the tag in front
  // tells the three apart in a stream.
  W.WriteDouble(FValue);
}
void TV_PropertyDateTime::TVLoad(TSReader& R) {
  FIdent = R.ReadByte();
  FValue = R.ReadDouble();
  NoteWatchedChange();
}

void TV_PropertyTime::AssignValue(const TV_Property& Source) {
  FValue = static_cast<const TV_PropertyTime&>(Source).FValue;
  NoteWatchedChange();
}
TVardokVariant TV_PropertyTime::GetVariantValue() const { return TVardokVariant(FValue); }
void TV_PropertyTime::SetVariantValue(const TVardokVariant& V) {
  FValue = V.ToDouble();
  NoteWatchedChange();
}
bool TV_PropertyTime::GetIsEmptyValue() const { return RealIsEmpty(FValue); }
void TV_PropertyTime::TVStore(TSWriter& W) {
  WriteItemHead(W, *this);
  W.WriteDouble(FValue);
}
void TV_PropertyTime::TVLoad(TSReader& R) {
  FIdent = R.ReadByte();
  FValue = R.ReadDouble();
  NoteWatchedChange();
}

// ---- Texts ------------------------------------------------------------------------------

const QByteArray TV_PropertyString::NoAnsiValue;

// The array is allocated only when there is something to keep, and an empty but non-null V counts
// as something. Once allocated it stays and takes later values, null included. No change is noted
// here; AssignValue does that after the call.
void TV_PropertyString::SetAnsiValue(const QByteArray& V) {
  if (FAnsiValue)
    *FAnsiValue = V;
  else if (!V.isNull())
    FAnsiValue = std::make_unique<QByteArray>(V);
}
void TV_PropertyString::AssignValue(const TV_Property& Source) {
  const auto& s = static_cast<const TV_PropertyString&>(Source);
  FValue = s.FValue;
  SetAnsiValue(s.AnsiValue());
  NoteWatchedChange();
}
TVardokVariant TV_PropertyString::GetVariantValue() const { return TVardokVariant(FValue); }
void TV_PropertyString::SetVariantValue(const TVardokVariant& V) {
  FValue = V.ToString();
  NoteWatchedChange();
}
bool TV_PropertyString::GetIsEmptyValue() const { return FValue.isEmpty(); }
void TV_PropertyString::TVStore(TSWriter& W) {
  WriteItemHead(W, *this);
  W.WriteString(FValue);
}
void TV_PropertyString::TVLoad(TSReader& R) {
  FIdent = R.ReadByte();
  // An array already held is reused as the reader's target. Otherwise the bytes land in a local
  // one, and the heap object is made only if the reader left it non-null, so strings without such
  // bytes cost no allocation for them.
  if (FAnsiValue) {
    R.ReadStringInto(FValue, FAnsiValue.get());
  } else {
    QByteArray raw;
    R.ReadStringInto(FValue, &raw);
    if (!raw.isNull()) FAnsiValue = std::make_unique<QByteArray>(std::move(raw));
  }
  NoteWatchedChange();
}
// Does the work of TVLoad for a caller that holds the ident and the encoded text itself, without a
// reader. AByteCount is in bytes, not characters.
void TV_PropertyString::LoadUnicodeApart(quint8 AIdent, const char* AText, qint32 AByteCount) {
  FIdent = AIdent;
  TSReader::DecodeUnicodeInto(FValue, AText, AByteCount);
  // No raw bytes come with this text, so those of the former one are dropped. clear() leaves a
  // null array and keeps its holder for the next load.
  if (FAnsiValue) FAnsiValue->clear();
  NoteWatchedChange();
}
QString TV_PropertyString::ParamName() const {
  // Splits at the first equals sign, as ParamValue does: "a=b=c" gives the name "a" and the value
  // "b=c". A text without the sign has neither, so both return a null string.
  const qsizetype p = FValue.indexOf(QLatin1Char('='));
  return p < 0 ? QString() : FValue.left(p);
}
QString TV_PropertyString::ParamValue() const {
  const qsizetype p = FValue.indexOf(QLatin1Char('='));
  return p < 0 ? QString() : FValue.mid(p + 1);
}
void TV_PropertyString::GetJSONExportPropertyNames(QStringList& AList) const {
  AList.append(QStringLiteral("Value"));
}

void TV_PropertyMemo::AssignValue(const TV_Property& Source) {
  FValue = static_cast<const TV_PropertyMemo&>(Source).FValue;
  NoteWatchedChange();
}
TVardokVariant TV_PropertyMemo::GetVariantValue() const { return TVardokVariant(FValue); }
void TV_PropertyMemo::SetVariantValue(const TVardokVariant& V) {
  FValue = V.ToString();
  NoteWatchedChange();
}
bool TV_PropertyMemo::GetIsEmptyValue() const { return FValue.isEmpty(); }
void TV_PropertyMemo::TVStore(TSWriter& W) {
  WriteItemHead(W, *this);
  W.WriteMemo(FValue);
}
void TV_PropertyMemo::TVLoad(TSReader& R) {
  FIdent = R.ReadByte();
  FValue = R.ReadMemo();
  NoteWatchedChange();
}

// ---- Raw data -------------------------------------------------------------------------------

TV_PropertyStream::TV_PropertyStream() = default;
TV_PropertyStream::~TV_PropertyStream() = default;

// Takes ownership and frees the former stream; nil empties the property. A stream of size 0 is
// kept as it is, and GetIsEmptyValue still reports it as empty.
void TV_PropertyStream::SetData(std::unique_ptr<TVardokStream> AData) {
  FData = std::move(AData);
  NoteWatchedChange();
}

void TV_PropertyStream::AssignStreamData(const TVardokStream* AStream) {
  FData.reset();
  // Makes a stream of its own from the source's data and leaves AStream with its owner. A nil or
  // empty source ends as no stream at all.
  if (AStream && AStream->Size() > 0) FData = std::make_unique<TVardokStream>(AStream->Data());
  NoteWatchedChange();
}

QByteArray TV_PropertyStream::Bytes() const { return FData ? FData->Data() : QByteArray(); }

void TV_PropertyStream::SetBytes(const QByteArray& ABytes) {
  FData.reset();
  if (!ABytes.isEmpty()) FData = std::make_unique<TVardokStream>(ABytes);
  NoteWatchedChange();
}

void TV_PropertyStream::AssignValue(const TV_Property& Source) {
  // The source's FData may be nil, which AssignStreamData turns into an empty property. That
  // method also notes the change, so it is not noted twice.
  AssignStreamData(static_cast<const TV_PropertyStream&>(Source).FData.get());
}
// Raw data has no variant form. The 8-bit 0 is also what GetPropertyValue gives for an object
// without the property, so the variant does not show whether data exists.
TVardokVariant TV_PropertyStream::GetVariantValue() const { return TVardokVariant(quint8(0)); }
void TV_PropertyStream::SetVariantValue(const TVardokVariant&) {}
bool TV_PropertyStream::GetIsEmptyValue() const { return !FData || FData->Size() == 0; }
void TV_PropertyStream::TVStore(TSWriter& W) {
  WriteItemHead(W, *this);
  const qint64 n = FData ? FData->Size() : 0;
  // The length is written even when it is 0, because TVLoad reads it in every case.
  W.WriteInt32(static_cast<qint32>(n));
  if (n > 0) W.Write(FData->Data().constData(), n);
}
void TV_PropertyStream::TVLoad(TSReader& R) {
  FIdent = R.ReadByte();
  const qint32 n = R.ReadInt32();
  // Dropped before the size is looked at, so loading a length of 0 or less over existing data
  // leaves the property empty instead of with old bytes.
  FData.reset();
  // ReadBytes checks the size against the bytes that remain before allocating.
  if (n > 0) FData = std::make_unique<TVardokStream>(R.ReadBytes(n));
  NoteWatchedChange();
}
