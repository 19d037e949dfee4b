// TV_Vardok: class JSON and the JSON export.

#include "framework/persistent/vardok_json.h"

#include <algorithm>

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>

#include "core/date_format_settings.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_loaded.h"
#include "framework/persistent/vardok_published.h"
#include "framework/persistent/vardok_stream.h"
#include "framework/persistent/vardok_xml.h"

namespace {

std::string Utf8(const QString& s) { return s.toStdString(); }

[[noreturn]] void RaiseJSONConversion(const char* from, const char* to) {
  throw EVardokError::CreateStr(QStringLiteral("Conversion from JSON %1 to %2 is not supported")
                                    .arg(QLatin1String(from), QLatin1String(to)));
}

const char* JSONTypeName(const TVardokJSON& v) { return v.type_name(); }

// ---- Dates -------------------------------------------------------------------------------

QDateTime WallClock(const QDate& d, const QTime& t, const std::optional<QTimeZone>& zone) {
  // Without a zone the date and time are read in the machine's local time zone.
  return zone ? QDateTime(d, t, *zone) : QDateTime(d, t);
}

// The offset as the text writes it: whole minutes.
int WrittenOffsetSeconds(const QDateTime& dt) { return dt.offsetFromUtc() / 60 * 60; }

// Returns an empty string when the value cannot be decoded. The digits are the wall-clock time as
// stored, and the zone only decides the suffix: an offset of 330 minutes gives "+05:30", -210
// gives "-03:30", and 0 gives "Z".
QString ToISO(double value, const std::optional<QTimeZone>& zone) {
  TDateTimeParts p;
  if (!TryDecodeDateTime(value, p)) return QString();
  const QDateTime wall =
      WallClock(QDate(p.Year, p.Month, p.Day), QTime(p.Hour, p.Minute, p.Second, p.MSec), zone);
  QString s = QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03d", p.Year, p.Month, p.Day,
                                p.Hour, p.Minute, p.Second, p.MSec);
  // The division drops the seconds of an offset: 1172 seconds become 19 minutes. A wall-clock time
  // that Qt reports as invalid gets 0 and so is written with "Z".
  const int minutes = wall.isValid() ? WrittenOffsetSeconds(wall) / 60 : 0;
  if (minutes == 0) return s + QLatin1Char('Z');
  const int m = std::abs(minutes);
  return s + QString::asprintf("%c%02d:%02d", minutes < 0 ? '-' : '+', m / 60, m % 60);
}

// The inverse of ToISO. Text that Qt cannot parse as an ISO date gives 0, without an error.
double FromISO(const QString& text, const std::optional<QTimeZone>& zone) {
  QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
  if (!dt.isValid()) return 0;
  // Qt marks text without an offset as local time. Such text counts as UTC here, so the same
  // digits are relabelled and not converted.
  if (dt.timeSpec() == Qt::LocalTime) dt = QDateTime(dt.date(), dt.time(), Qt::UTC);
  // When the text carries the offset this program writes for its wall-clock time,
  // that time is taken as it stands: a value read back on the same machine stays
  // the same even where the zone's offset has seconds that the text cannot show.
  const QDateTime wall = WallClock(dt.date(), dt.time(), zone);
  // Take a zone 1172 seconds ahead of UTC, written as "+00:19" (1140 seconds). Converting by
  // instant would return a time 32 seconds later than the one saved; this branch returns the
  // written digits. Date and time are compared as well because Qt may shift a time that falls into
  // a daylight-saving gap.
  if (wall.isValid() && wall.date() == dt.date() && wall.time() == dt.time() &&
      WrittenOffsetSeconds(wall) == dt.offsetFromUtc())
    return DateTimeValueFromQt(wall);
  // Text from another offset is converted by instant: 12:00 with "Z" becomes 13:00 in a zone one
  // hour ahead.
  return DateTimeValueFromQt(zone ? dt.toTimeZone(*zone) : dt.toLocalTime());
}

// A value that has no ISO text becomes JSON null, which ReadPropertyValue turns back into NaN.
TVardokJSON DateTimeJSON(double value) {
  const QString s = DateTimeToISO8601Text(value);
  return s.isEmpty() ? TVardokJSON() : TVardokJSON(Utf8(s));
}

}  // namespace

QString DateTimeToISO8601Text(double ADateTime) { return ToISO(ADateTime, std::nullopt); }
QString DateTimeToISO8601Text(double ADateTime, const QTimeZone& AZone) {
  return ToISO(ADateTime, AZone);
}
double ISO8601TextToDateTime(const QString& AText) { return FromISO(AText, std::nullopt); }
double ISO8601TextToDateTime(const QString& AText, const QTimeZone& AZone) {
  return FromISO(AText, AZone);
}

// ---- Values ----------------------------------------------------------------------------------

TVardokJSON VardokJSONReal(double AValue) {
  // JSON has no NaN or infinity, so both become null. Reading null back into a real gives NaN, so
  // an infinity does not survive the round trip.
  if (!std::isfinite(AValue)) return TVardokJSON();
  constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
  // Whole numbers are written without a fraction, 5.0 as 5. Up to 2^53 a double holds every
  // integer exactly, and the bound also keeps the cast within 64 bits.
  if (std::trunc(AValue) == AValue && std::fabs(AValue) <= kExactIntegers)
    return TVardokJSON(static_cast<std::int64_t>(AValue));
  return TVardokJSON(AValue);
}

QString VardokJSONText(const TVardokJSON& AValue) {
  // Indents by four spaces and leaves non-ASCII characters unescaped. Bytes that are not valid
  // UTF-8 are replaced; the library's default error handler would throw on them.
  return QString::fromStdString(
      AValue.dump(4, ' ', false, nlohmann::detail::error_handler_t::replace));
}

// A string comes back without quotes or escapes, and numbers and Booleans as their JSON spelling,
// such as 42 or true. Null, arrays and objects give an empty string, so a caller that must tell
// them apart has to check the type first.
QString VardokJSONValueText(const TVardokJSON& AValue) {
  switch (AValue.type()) {
    case TVardokJSON::value_t::string:
      return QString::fromStdString(AValue.get_ref<const std::string&>());
    case TVardokJSON::value_t::boolean:
    case TVardokJSON::value_t::number_integer:
    case TVardokJSON::value_t::number_unsigned:
    case TVardokJSON::value_t::number_float: return QString::fromStdString(AValue.dump());
    default: return QString();
  }
}

// ---- Item attributes ----------------------------------------------------------------------------

TV_PropertyClass PropertyClassOfAttributeType(const QString& ATypeName) {
  // The lookup goes from the registered name to the Boolean alias and then to the class names of
  // tags 2 to 14, compared without regard to case. The result is null when none matches, and
  // callers must check for that.
  if (TV_PropertyClass c = TV_Property::PropertyClassByName(ATypeName)) return c;
  // Booleans are stored as bytes, so this type name leads to the byte class and the JSON holds 0
  // or 1.
  if (ATypeName.compare(QLatin1String("TV_PropertyBoolean"), Qt::CaseInsensitive) == 0)
    return TV_PropertyByte::StaticClass();
  for (quint8 tag = 2; tag <= 14; ++tag) {
    TV_PropertyClass c = TV_Property::PropertyClassOfTag(tag);
    if (c && ATypeName.compare(QLatin1String(c->ClassName), Qt::CaseInsensitive) == 0) return c;
  }
  return nullptr;
}

std::unique_ptr<TV_Property> GetPropertyInstance(const TVardokAttribute& AAttribute) {
  TV_PropertyClass c = PropertyClassOfAttributeType(AAttribute.VClassName());
  return c ? TV_Property::NewProperty(c) : nullptr;
}

// Converts by the exact class of the property. Only the stream kind raises a conversion error
// here; the kinds at the end are handed over as text.
void ReadPropertyValue(const TVardokJSON& AValue, TV_Property& AProperty) {
  const TV_PropertyClass cls = AProperty.ClassType();
  const bool isDate =
      cls == TV_PropertyDateTime::StaticClass() || cls == TV_PropertyTime::StaticClass();
  const bool isReal = isDate || cls == TV_PropertyReal::StaticClass();
  // This test has to come before the date branch, which would turn null into 0.0 and lose the
  // difference between "no value" and the zero date.
  if (isReal && AValue.is_null()) {
    AProperty.SetVariantValue(TVardokVariant(std::nan("")));
    return;
  }
  if (isDate) {
    // A date is expected as ISO text. A number or any other JSON kind, apart from the null handled
    // above, gives 0.0.
    const double v = AValue.is_string() ? ISO8601TextToDateTime(VardokJSONValueText(AValue)) : 0.0;
    if (cls == TV_PropertyDateTime::StaticClass())
      static_cast<TV_PropertyDateTime&>(AProperty).SetValue(v);
    else
      static_cast<TV_PropertyTime&>(AProperty).SetValue(v);
    return;
  }
  if (cls == TV_PropertyStream::StaticClass()) {
    if (!AValue.is_array()) RaiseJSONConversion(JSONTypeName(AValue), "array");
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(AValue.size()));
    for (const TVardokJSON& e : AValue) {
      if (!e.is_number_integer()) RaiseJSONConversion(JSONTypeName(e), "byte");
      const std::int64_t b = e.get<std::int64_t>();
      // Accepts 0 to 255 and raises an error for -1 or 256. The unsigned value is tested
      // separately because a number above the signed 64-bit range changes its value in the
      // conversion to int64. The bytes are gathered first, so an error leaves the property's old
      // content in place.
      if (b < 0 || b > 255 || (e.is_number_unsigned() && e.get<std::uint64_t>() > 255))
        RaiseJSONConversion(JSONTypeName(e), "byte");
      bytes.append(static_cast<char>(b));
    }
    static_cast<TV_PropertyStream&>(AProperty).SetBytes(bytes);
    return;
  }
  // The value travels as text, 42 as "42" and true as "true", and the property does the parsing.
  // Null, an array or an object arrives as an empty string.
  AProperty.SetVariantValue(TVardokVariant(VardokJSONValueText(AValue)));
}

// ---- Writing class JSON -------------------------------------------------------------------------

namespace {

// A class publishes its own attributes and those it inherits; where a class declares an
// ident again, its own declaration stands.
const TVardokAttribute* AttributeOfIdent(TV_VardokClass cls, quint8 ident) {
  // Walks from the class up to its ancestors, so the first match is the most derived declaration.
  // Null means that no class in the chain declares the ident.
  for (TV_VardokClass c = cls; c; c = c->Parent)
    for (const TVardokAttribute& a : c->Attributes)
      if (a.FStreamIdent == ident) return &a;
  return nullptr;
}

bool IsPropertyCollection(const TV_Vardok& O) { return O.CollectionPropertyClass() != nullptr; }
bool IsObjectCollection(const TV_Vardok& O) {
  // The property test comes first, so an object is never both kinds of collection even if it
  // reports both classes.
  return !IsPropertyCollection(O) && O.CollectionClassType() != nullptr;
}

// The values of a property collection of strings, of 32-bit unsigned numbers or
// (with WithReals) of reals; an empty array for every other kind.
TVardokJSON PropertyCollectionArray(const TV_Vardok& O, bool WithReals) {
  TVardokJSON arr = TVardokJSON::array();
  const TV_PropertyClass pc = O.CollectionPropertyClass();
  const bool strings = pc == TV_PropertyString::StaticClass();
  const bool words = pc == TV_PropertyWord32::StaticClass();
  const bool reals = WithReals && pc == TV_PropertyReal::StaticClass();
  if (!strings && !words && !reals) return arr;
  for (const auto& item : O.Items()) {
    if (!item->IsProperty()) continue;
    const auto* p = static_cast<const TV_Property*>(item.get());
    // An item whose class is not exactly the collection's item class is left out. No gap is kept
    // for it, so array positions need not match item positions.
    if (p->ClassType() != pc) continue;
    if (strings)
      arr.push_back(Utf8(static_cast<const TV_PropertyString*>(p)->Value()));
    else if (words)
      arr.push_back(static_cast<const TV_PropertyWord32*>(p)->Value());
    else
      arr.push_back(VardokJSONReal(static_cast<const TV_PropertyReal*>(p)->Value()));
  }
  return arr;
}

// ReadPropertyValue is the counterpart; a kind changed here must be changed there as well, or
// saved values no longer load.
TVardokJSON PropertyClassJSON(const TV_Property& P) {
  const TV_PropertyClass cls = P.ClassType();
  if (cls == TV_PropertyString::StaticClass())
    return Utf8(static_cast<const TV_PropertyString&>(P).Value());
  if (cls == TV_PropertyMemo::StaticClass())
    return Utf8(static_cast<const TV_PropertyMemo&>(P).Value());
  if (cls == TV_PropertyReal::StaticClass())
    return VardokJSONReal(static_cast<const TV_PropertyReal&>(P).Value());
  if (cls == TV_PropertyDateTime::StaticClass())
    return DateTimeJSON(static_cast<const TV_PropertyDateTime&>(P).Value());
  if (cls == TV_PropertyTime::StaticClass())
    return DateTimeJSON(static_cast<const TV_PropertyTime&>(P).Value());
  // 64-bit values are written too (and read back by their type name): a loadable
  // form must not drop what it stores.
  if (cls == TV_PropertyUInt64::StaticClass())
    return static_cast<const TV_PropertyUInt64&>(P).Value();
  if (cls == TV_PropertyStream::StaticClass()) {
    TVardokJSON arr = TVardokJSON::array();
    // Going through unsigned char keeps byte 0xFF at 255. Where char is signed it would otherwise
    // come out as -1, which the reader rejects.
    for (char b : static_cast<const TV_PropertyStream&>(P).Bytes())
      arr.push_back(static_cast<unsigned>(static_cast<unsigned char>(b)));
    return arr;
  }
  // The integer kinds (a Boolean is a byte: 0 or 1).
  return P.GetVariantValue().ToInt64();
}

// Declared ahead because this function and ChildClassJSON call each other while they descend the
// tree.
void FillJSONObject(TVardokJSON& J, TV_Vardok& O);

// Picks one of three forms: an array of plain values for a property collection, an array of
// objects or arrays for an object collection, and an object for the rest. FillShadowFromJSONObject
// and FillShadowFromJSONArray read these forms back.
TVardokJSON ChildClassJSON(TV_Vardok& Child) {
  // Collections of reals are written as well: the reader takes them back.
  if (IsPropertyCollection(Child)) return PropertyCollectionArray(Child, true);
  if (IsObjectCollection(Child)) {
    TVardokJSON arr = TVardokJSON::array();
    for (const auto& item : Child.Items()) {
      if (!item->IsVardok()) continue;
      auto* v = static_cast<TV_Vardok*>(item.get());
      // An item that is itself a collection is its array, as a child collection is.
      if (IsObjectCollection(*v)) {
        // ChildClassJSON opens no store scope for a collection passed to it, so the nested one
        // gets its scope here. Plain items get theirs in FillJSONObject.
        TVardokStoreScope scope(*v);
        arr.push_back(ChildClassJSON(*v));
        continue;
      }
      TVardokJSON o = TVardokJSON::object();
      FillJSONObject(o, *v);
      arr.push_back(std::move(o));
    }
    return arr;
  }
  TVardokJSON o = TVardokJSON::object();
  FillJSONObject(o, Child);
  return o;
}

// Adds one member per stored item to J, named after the attribute that shares the item's ident. An
// object of the base class itself or one without items leaves J as it was, so it appears as an
// empty object.
void FillJSONObject(TVardokJSON& J, TV_Vardok& O) {
  if (O.ClassType() == TV_Vardok::StaticClass()) return;
  TVardokStoreScope scope(O);
  if (O.Count() == 0) return;
  for (TV_Object* item : ItemsInStoreOrder(O)) {
    const TVardokAttribute* a = AttributeOfIdent(O.ClassType(), item->Ident());
    // Without an attribute there is no name to write under, so the item is left out of the JSON.
    if (!a) continue;
    TVardokJSON v = item->IsProperty() ? PropertyClassJSON(*static_cast<TV_Property*>(item))
                                       : ChildClassJSON(*static_cast<TV_Vardok*>(item));
    // Two items under one name: the first one counts, as it does for the readers.
    J.emplace(Utf8(a->PropertyName()), std::move(v));
  }
}

void WriteTextFile(const QString& FileName, const QString& Text) {
  const QByteArray data = Text.toUtf8();
  QSaveFile f(FileName);
  // A failed open, a short write and a failed commit all raise the same error. Until commit
  // succeeds the target keeps its old content, and QSaveFile discards its temporary file when it
  // is destroyed uncommitted.
  if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
    throw EVardokError::CreateResFmt(1686, {FileName});
}

}  // namespace

QString TV_Vardok::SaveToClassJSONString() {
  // A collection's items share one attribute name, so as members of an object all but
  // the first would be lost: a collection is written as the array it is as a child.
  TVardokJSON O = TVardokJSON::object();
  if (ClassType() != TV_Vardok::StaticClass() &&
      (IsObjectCollection(*this) || IsPropertyCollection(*this))) {
    TVardokStoreScope scope(*this);
    O = ChildClassJSON(*this);
  } else {
    FillJSONObject(O, *this);
  }
  const QString xmlName = GetClassXMLName();
  TVardokJSON D = TVardokJSON::object();
  // The member name is the part of the XML name after its first underscore: "Ab_Cd_Ef" gives
  // "Cd_Ef". Without an underscore indexOf returns -1, so mid starts at 0 and the whole name is
  // used.
  D.emplace(Utf8(xmlName.mid(xmlName.indexOf(QLatin1Char('_')) + 1)), std::move(O));
  // Only objects with the stream interface carry a version number. LoadFromClassJSONString
  // compares it with its own to refuse newer documents.
  if (auto* vs = dynamic_cast<IVardokStream*>(this)) {
    quint16 old = 0;
    D.emplace("StmIdf", VardokJSONReal(vs->GetStmIdf(old).HiAsReal()));
  }
  return VardokJSONText(D);
}

void TV_Vardok::SaveToClassJSONFile(const QString& FileName) {
  // The text is complete before the file is opened, so an error while building it leaves the file
  // untouched.
  WriteTextFile(FileName, SaveToClassJSONString());
}

// ---- Reading class JSON -----------------------------------------------------------------------

namespace {

TV_VardokClass ClassOfName(const QString& Name) {
  const quint16 id = VardokClassIDOfName(Name);
  return id ? GetVardokClass(id) : nullptr;
}

// The class of a published child: its declared type name, or, where that name is not a
// class of ours (stored forms keep a few historic spellings), the class the owner declares
// at that ident.
quint16 ChildClassID(TV_VardokClass AOwner, const TVardokAttribute& A) {
  // A declared name that resolves is used at once and never reaches the cache, so only the
  // unresolved spellings pay for creating an owner.
  if (const quint16 id = VardokClassIDOfName(A.VClassName())) return id;
  static std::mutex lock;
  // Shared by all threads and kept for the life of the process. The key is the owner's class
  // together with the ident, because the same ident can mean different children in different
  // classes.
  static std::map<std::pair<const void*, int>, quint16> known;
  const auto key = std::make_pair(static_cast<const void*>(AOwner), static_cast<int>(A.FStreamIdent));
  {
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = known.find(key); it != known.end()) return it->second;
  }
  // Made outside the lock: creating the owner may read stored forms of its own.
  quint16 id = 0;
  // A fresh owner is created just to see which child it holds at this ident. If there is none the
  // id stays 0, and the caller skips the attribute.
  if (std::unique_ptr<TV_Vardok> blank = CreateVardokClassByID(AOwner->ClassID))
    if (TV_Vardok* child = blank->FindChildObject(static_cast<quint8>(A.FStreamIdent)))
      id = child->ClassType()->ClassID;
  std::lock_guard<std::mutex> guard(lock);
  // Two threads may work out the same key at once; emplace then keeps the first entry. An id of 0
  // is remembered too, so a failed search is not repeated.
  known.emplace(key, id);
  return id;
}

void CheckDepth(int Depth) {
  // Bounds the recursion of the two fill functions, so a deeply nested document ends in the
  // "damaged file" error and not in an exhausted stack. The root has depth 0, and a depth equal to
  // MaxNodeDepth still passes.
  if (Depth > TV_VardokLoaded::MaxNodeDepth) throw EVardokError::CreateRes(1631);
}

void FillShadowFromJSONArray(TV_VardokLoaded& N, const TVardokJSON& A, const QString& C,
                             int Depth);

// Driven by the attributes of class C and not by the members of J. Members that no attribute names
// are ignored, and an attribute without a member adds nothing to the shadow.
void FillShadowFromJSONObject(TV_VardokLoaded& N, const TVardokJSON& J, const QString& C,
                              int Depth) {
  CheckDepth(Depth);
  TV_VardokClass cls = ClassOfName(C);
  if (!cls) return;
  std::vector<const TVardokAttribute*> attributes;
  // Collects the attributes from the most derived class upwards and skips idents already seen, the
  // same precedence AttributeOfIdent applies when writing.
  for (TV_VardokClass c = cls; c; c = c->Parent)
    for (const TVardokAttribute& a : c->Attributes)
      if (std::none_of(attributes.begin(), attributes.end(), [&](const TVardokAttribute* x) {
            return x->FStreamIdent == a.FStreamIdent;
          }))
        attributes.push_back(&a);
  for (const TVardokAttribute* AP : attributes) {
    const TVardokAttribute& A = *AP;
    const TVardokJSON* member = nullptr;
    // An attribute may have several names. The first one found in the JSON wins, even if its value
    // is null.
    for (const QString& name : A.PropertyNames()) {
      auto it = J.find(Utf8(name));
      if (it != J.end()) {
        member = &*it;
        break;
      }
    }
    if (!member) continue;
    if (A.IsClass()) {
      const quint16 id = ChildClassID(cls, A);
      if (id == 0) continue;
      const TV_VardokClass declared = GetVardokClass(id);
      // The recursive call looks the class up by name again. A declared spelling that does not
      // resolve would stop it there, so the name of the class found by id is passed on.
      const QString childClass =
          VardokClassIDOfName(A.VClassName()) || !declared ? A.VClassName() : declared->Name();
      // The node is inserted whatever the member holds. A child given as null or as a number
      // therefore becomes an empty node, unlike a missing member, which leaves no node.
      std::unique_ptr<TV_VardokLoaded> node = TV_VardokLoaded::NewShadow(id);
      node->SetIdent(A.FStreamIdent);
      if (member->is_object())
        FillShadowFromJSONObject(*node, *member, childClass, Depth + 1);
      else if (member->is_array())
        FillShadowFromJSONArray(*node, *member, childClass, Depth + 1);
      N.Insert(std::move(node));
    } else {
      std::unique_ptr<TV_Property> p = GetPropertyInstance(A);
      if (!p) continue;
      ReadPropertyValue(*member, *p);
      // The shadow identifies items by ident, not by JSON name, so each property needs its ident
      // before it is inserted.
      p->SetIdent(A.FStreamIdent);
      N.Insert(std::move(p));
    }
  }
}

// The element type comes from the last attribute of the class, or of its nearest ancestor that has
// attributes. Elements get no ident from this function; their order in the array is kept.
void FillShadowFromJSONArray(TV_VardokLoaded& N, const TVardokJSON& A, const QString& C,
                             int Depth) {
  CheckDepth(Depth);
  TV_VardokClass cls = ClassOfName(C);
  while (cls && cls->Attributes.empty()) cls = cls->Parent;
  if (!cls) return;
  const QString T = cls->Attributes.back().VClassName();
  if (T.startsWith(QLatin1String("TVClass_"))) {
    const quint16 id = VardokClassIDOfName(T);
    if (id == 0) return;
    for (const TVardokJSON& e : A) {
      // Null, numbers and strings cannot describe an object, so they are dropped and the following
      // elements move up.
      if (!e.is_object() && !e.is_array()) continue;
      std::unique_ptr<TV_VardokLoaded> node = TV_VardokLoaded::NewShadow(id);
      if (e.is_object())
        FillShadowFromJSONObject(*node, e, T, Depth + 1);
      else
        FillShadowFromJSONArray(*node, e, T, Depth + 1);
      N.Insert(std::move(node));
    }
    return;
  }
  const TV_PropertyClass pc = PropertyClassOfAttributeType(T);
  // These are the three item kinds PropertyCollectionArray can write. An array for any other kind
  // is ignored.
  if (pc != TV_PropertyString::StaticClass() && pc != TV_PropertyWord32::StaticClass() &&
      pc != TV_PropertyReal::StaticClass())
    return;
  for (const TVardokJSON& e : A) {
    std::unique_ptr<TV_Property> p = TV_Property::NewProperty(pc);
    // In a collection of reals a null element becomes NaN and keeps its place. In a string
    // collection a null becomes an empty text.
    ReadPropertyValue(e, *p);
    N.Insert(std::move(p));
  }
}

// Points the object's field at a shadow for the length of a block and clears it on the way out,
// also when an exception passes through. It does not own the shadow, and it sets the field to
// null, not back to an earlier value.
class TShadowScope {
 public:
  TShadowScope(TV_VardokLoaded*& Field, TV_VardokLoaded* Shadow) : FField(Field) {
    FField = Shadow;
  }
  ~TShadowScope() { FField = nullptr; }
  TShadowScope(const TShadowScope&) = delete;
  TShadowScope& operator=(const TShadowScope&) = delete;

 private:
  TV_VardokLoaded*& FField;
};

}  // namespace

void TV_Vardok::LoadFromClassJSONString(const QString& AClassJSON) {
  // Parsing runs with exceptions off. Text that is not valid JSON, or whose top level is not an
  // object, leaves this object unchanged without an error.
  const TVardokJSON D = TVardokJSON::parse(Utf8(AClassJSON), nullptr, false);
  if (D.is_discarded() || !D.is_object()) return;
  TSTMIdf idf = STMIdf_None;
  if (auto* vs = dynamic_cast<IVardokStream*>(this)) {
    quint16 old = 0;
    idf = vs->GetStmIdf(old);
  }
  auto stm = D.find("StmIdf");
  if (stm != D.end()) {
    if (!stm->is_number()) RaiseJSONConversion(JSONTypeName(*stm), "number");
    // A document with a higher version number than this object's is refused before anything is
    // read. Equal or lower numbers pass, and a document without the member is not checked at all.
    if (CompareReals(stm->get<double>(), idf.HiAsReal()) > 0)
      throw EVardokError::CreateResFmt(1627, {int(idf.STM_SVHi), int(idf.STM_SVLo)});
  }
  // An empty document has no first member, and dereferencing begin() below would be undefined.
  if (D.empty()) return;
  // The content is taken by position: it is the first member, and its name is not compared with
  // this class.
  const TVardokJSON& value = D.begin().value();
  // An array is the form of a collection (see SaveToClassJSONString).
  const bool collection = IsObjectCollection(*this) || IsPropertyCollection(*this);
  // A collection may come as an array or as an object, any other class only as an object.
  // Everything else is ignored without an error.
  if (!value.is_object() && !(value.is_array() && collection)) return;
  // The whole document is read into the shadow before the object is touched.
  std::unique_ptr<TV_VardokLoaded> shadow = ReadTextFormShadow([&] {
    std::unique_ptr<TV_VardokLoaded> s = TV_VardokLoaded::NewShadow();
    if (value.is_object())
      FillShadowFromJSONObject(*s, value, ClassName(), 0);
    else
      FillShadowFromJSONArray(*s, value, ClassName(), 0);
    return s;
  });
  // The shadow is declared before the scope, so it is destroyed after it, and the field is cleared
  // while its target still exists.
  TShadowScope scope(FLoadedVardok, shadow.get());
  RebuildFromLoaded();
}

void TV_Vardok::LoadFromClassJSONFile(const QString& FileName) {
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(1686, {FileName});
  QByteArray data = f.readAll();
  // Drops a leading UTF-8 byte order mark so that it does not become part of the text.
  if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
  LoadFromClassJSONString(QString::fromUtf8(data));
}

// ---- JSON export ----------------------------------------------------------------------------

namespace {

void ExportObjectInto(TVardokJSON& P, TV_Vardok& X, const QString& K);

// A discarded value means "this kind is not exported", and callers leave the member out. It
// differs from null, which is exported, for example for a date that cannot be decoded.
TVardokJSON ExportValue(const TVardokPublishedProperty& Prop, const TV_Vardok& X) {
  const TVardokVariant v = Prop.GetValue(X);
  switch (Prop.Kind) {
    case vpkInteger:
    case vpkInt64:
    case vpkEnumeration:
      // Unsigned values keep their own type; above 2^63 - 1 they would turn negative as int64.
      if (v.Type() == vvtUInt64) return v.ToUInt64();
      return v.ToInt64();
    case vpkChar:
    case vpkString: return Utf8(v.ToString());
    case vpkBoolean: return v.ToBool();
    case vpkDateTime:
    case vpkTime: return DateTimeJSON(v.ToDouble());
    case vpkFloat: return VardokJSONReal(v.ToDouble());
    default: return TVardokJSON(TVardokJSON::value_t::discarded);
  }
}

// The attribute of X's class (or an ancestor's) one of whose names is AName.
const TVardokAttribute* ExportAttribute(TV_VardokClass AClass, const QString& AName) {
  // Matches any of an attribute's names without regard to case. The most derived class is searched
  // first.
  for (TV_VardokClass c = AClass; c; c = c->Parent)
    for (const TVardokAttribute& a : c->Attributes)
      if (a.PropertyNames().contains(AName, Qt::CaseInsensitive)) return &a;
  return nullptr;
}

TVardokJSON ExportVariant(const TVardokVariant& v) {
  switch (v.Type()) {
    case vvtByte:
    case vvtInt16:
    case vvtInt32:
    case vvtWord16:
    case vvtWord32:
    case vvtInt64: return v.ToInt64();
    case vvtUInt64: return v.ToUInt64();
    case vvtDouble: return VardokJSONReal(v.ToDouble());
    case vvtDate: return DateTimeJSON(v.ToDouble());
    case vvtBoolean: return v.ToBool();
    case vvtString: return Utf8(v.ToString());
    default: return TVardokJSON(TVardokJSON::value_t::discarded);
  }
}

// X's exported object; false when X exports none. A named property without a published
// accessor is taken from the numbered property or child object of that name.
bool BuildExportedObject(TV_Vardok& X, TVardokJSON& Out) {
  QStringList names;
  X.GetJSONExportPropertyNames(names);
  // An empty name list means the object takes no part in the export. Out is left alone whenever
  // the result is false.
  if (names.isEmpty()) return false;
  TVardokJSON E = TVardokJSON::object();
  // First pass: published properties that were asked for. The key uses the published spelling,
  // even if the requested name differs in case.
  for (const TVardokPublishedProperty* prop : GetPublishedProperties(X.ClassType())) {
    if (!prop->IsReadable() || !names.contains(prop->Name, Qt::CaseInsensitive)) continue;
    // A name published again by a descendant: the descendant's comes first and counts.
    if (E.contains(Utf8(prop->Name))) continue;
    if (prop->Kind == vpkClass) {
      TV_Vardok* obj = prop->GetObject(X);
      if (!obj || !obj->ClassName().startsWith(QLatin1String("TVClass_"))) continue;
      TVardokStoreScope scope(X);
      ExportObjectInto(E, *obj, prop->Name);
      continue;
    }
    TVardokJSON v = ExportValue(*prop, X);
    if (!v.is_discarded()) E.emplace(Utf8(prop->Name), std::move(v));
  }
  const auto published = GetPublishedProperties(X.ClassType());
  for (const QString& name : names) {
    // A name with a published property is not tried again here, even if the first pass produced
    // nothing for it because it is unreadable or of a kind that is not exported.
    if (std::any_of(published.begin(), published.end(),
                    [&](const TVardokPublishedProperty* p) { return p->Name.compare(name, Qt::CaseInsensitive) == 0; }))
      continue;
    const TVardokAttribute* a = ExportAttribute(X.ClassType(), name);
    // A name listed twice is exported once. Keys of this second pass use the spelling of the name
    // list.
    if (!a || E.contains(Utf8(name))) continue;
    if (a->IsClass()) {
      TV_Vardok* obj = X.FindChildObject(a->FStreamIdent);
      if (!obj || !obj->ClassName().startsWith(QLatin1String("TVClass_"))) continue;
      TVardokStoreScope scope(X);
      ExportObjectInto(E, *obj, name);
      continue;
    }
    TVardokJSON v = ExportVariant(X.GetPropertyValue(a->FStreamIdent));
    if (!v.is_discarded()) E.emplace(Utf8(name), std::move(v));
  }
  // The hook receives the whole object after both passes. If it leaves null or a discarded value
  // there, the object is not exported.
  X.AddSpecialJSONExport(E);
  if (E.is_null() || E.is_discarded()) return false;
  Out = std::move(E);
  return true;
}

// Items that are plain properties and objects that export nothing are left out, so the array can
// be shorter than the collection. Nested object collections become nested arrays.
TVardokJSON ExportCollectionArray(TV_Vardok& X) {
  TVardokJSON arr = TVardokJSON::array();
  for (const auto& item : X.Items()) {
    if (!item->IsVardok()) continue;
    auto* child = static_cast<TV_Vardok*>(item.get());
    if (IsObjectCollection(*child)) {
      arr.push_back(ExportCollectionArray(*child));
    } else {
      TVardokJSON e;
      if (BuildExportedObject(*child, e)) arr.push_back(std::move(e));
    }
  }
  return arr;
}

// An object collection or property collection writes its key even when the array is empty, while a
// plain object that exports nothing leaves no key behind. An existing key K is not overwritten.
void ExportObjectInto(TVardokJSON& P, TV_Vardok& X, const QString& K) {
  if (IsObjectCollection(X)) {
    P.emplace(Utf8(K), ExportCollectionArray(X));
  } else if (IsPropertyCollection(X)) {
    // Reals are not included here, so a collection of them is exported as an empty array, whereas
    // class JSON writes its values.
    P.emplace(Utf8(K), PropertyCollectionArray(X, false));
  } else {
    TVardokJSON e;
    if (BuildExportedObject(X, e)) P.emplace(Utf8(K), std::move(e));
  }
}

}  // namespace

QString TV_Vardok::SaveToJSONExportString() {
  TVardokStoreScope scope(*this);
  TVardokJSON D = TVardokJSON::object();
  // The key is the full class name, not the shortened one of class JSON. If this object exports
  // nothing the result is an empty JSON object.
  ExportObjectInto(D, *this, ClassName());
  return VardokJSONText(D);
}

// Adds nothing, so the export stays as the two passes of BuildExportedObject left it.
void TV_Vardok::AddSpecialJSONExport(TVardokJSON&) {}
