// TV_Vardok: class XML and the plain XML export.

#include "framework/persistent/vardok_xml.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <memory>

#include "core/date_text.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_loaded.h"

// ---- Shared helpers of the text forms -----------------------------------------------------

int TV_ObjectFIdentComparer::Compare(const TV_Object* A, const TV_Object* B) {
  // The sign carries the order: ident 3 against ident 12 gives -9, so 3 comes first. Both idents
  // become int before the subtraction, so a negative result cannot wrap.
  return int(A->Ident()) - int(B->Ident());
}

// The result borrows its pointers from the object's own list, which keeps its order and its
// ownership. The pointers must not outlive those items.
std::vector<TV_Object*> ItemsInStoreOrder(const TV_Vardok& AObject) {
  std::vector<TV_Object*> items;
  items.reserve(AObject.Items().size());
  for (const auto& item : AObject.Items()) items.push_back(item.get());
  // The first item alone decides for the whole list. Idents 5, 2, 0 come out as 0, 2, 5, while 0,
  // 5, 2 stay as they are because the list starts with 0.
  if (!items.empty() && items.front()->Ident() != 0)
    std::stable_sort(items.begin(), items.end(), [](const TV_Object* a, const TV_Object* b) {
      return TV_ObjectFIdentComparer::Compare(a, b) < 0;
    });
  return items;
}

TVardokStoreScope::TVardokStoreScope(TV_Vardok& AObject)
    : FObject(AObject), FUncaught(std::uncaught_exceptions()) {
  // If this call throws, the constructor has not finished, so the destructor does not run and
  // AfterTVStore is not called.
  FObject.BeforeTVStore();
}

TVardokStoreScope::~TVardokStoreScope() noexcept(false) {
  // Comparing with the count taken at construction, rather than with 0, lets a scope opened during
  // another exception's unwinding still see its own write as successful. Only a rise in the count
  // means that this scope is being left by an exception; a second one escaping then would end the
  // program. On the normal path an error of AfterTVStore does reach the caller.
  if (std::uncaught_exceptions() > FUncaught) {
    // The write already failed: that error is the one to report.
    try {
      FObject.AfterTVStore();
    } catch (...) {
    }
  } else {
    FObject.AfterTVStore();
  }
}

namespace {

struct TXMLIdentRow {
  TV_PropertyClass Class;
  const char* Code;
};

// Both lookup directions search this one table, so a property class and its code cannot drift
// apart. A code must have exactly two characters, because ParsePropertyAttributeName takes two
// after the digits. The table is built on the first call, not during static initialization.
const TXMLIdentRow* XMLIdentRows(size_t& count) {
  static const TXMLIdentRow rows[] = {
      {TV_PropertyString::StaticClass(), "ST"},   {TV_PropertyByte::StaticClass(), "BY"},
      {TV_PropertyInt16::StaticClass(), "IS"},    {TV_PropertyInt32::StaticClass(), "IL"},
      {TV_PropertyWord16::StaticClass(), "WS"},   {TV_PropertyWord32::StaticClass(), "WL"},
      {TV_PropertyUInt64::StaticClass(), "W6"},   {TV_PropertyReal::StaticClass(), "FL"},
      {TV_PropertyDateTime::StaticClass(), "DT"}, {TV_PropertyTime::StaticClass(), "TI"},
      {TV_PropertyMemo::StaticClass(), "ME"},     {TV_PropertyStream::StaticClass(), "BS"},
  };
  count = sizeof rows / sizeof rows[0];
  return rows;
}

}  // namespace

QString ClassXMLIdentOf(TV_PropertyClass APropertyClass) {
  size_t n = 0;
  const TXMLIdentRow* rows = XMLIdentRows(n);
  for (size_t i = 0; i < n; ++i)
    if (rows[i].Class == APropertyClass) return QLatin1String(rows[i].Code);
  return QString();
}

// The comparison is exact, so "st" finds nothing. The shadow reader skips whatever gives nullptr
// here.
TV_PropertyClass PropertyClassOfClassXMLIdent(const QString& ACode) {
  size_t n = 0;
  const TXMLIdentRow* rows = XMLIdentRows(n);
  for (size_t i = 0; i < n; ++i)
    if (ACode == QLatin1String(rows[i].Code)) return rows[i].Class;
  return nullptr;
}

// Reals, dates and times get formatters of their own because the variant's text for them follows
// the locale. Each branch needs its counterpart in ClassXMLSetValueText. A stream writes only the
// placeholder "0", so its content is not part of the class XML.
QString ClassXMLValueText(const TV_Property& AProperty) {
  const TV_PropertyClass cls = AProperty.ClassType();
  if (cls == TV_PropertyReal::StaticClass())
    return StrFormatFloatShort(static_cast<const TV_PropertyReal&>(AProperty).Value());
  if (cls == TV_PropertyDateTime::StaticClass())
    return StrFormatDateTimeFull(static_cast<const TV_PropertyDateTime&>(AProperty).Value());
  if (cls == TV_PropertyTime::StaticClass())
    return StrFormatTimeOfDay(static_cast<const TV_PropertyTime&>(AProperty).Value());
  if (cls == TV_PropertyStream::StaticClass()) return QStringLiteral("0");
  return AProperty.GetVariantValue().ToString();
}

QString NormalizeLineBreaksCRLF(const QString& AText) {
  if (!AText.contains(QLatin1Char('\r')) && !AText.contains(QLatin1Char('\n'))) return AText;
  QString s = AText;
  // Pairs must shrink to LF before lone CRs are replaced, otherwise one CR LF would turn into two
  // breaks. With a CR LF b CR c, the steps give a LF b CR c, then a LF b LF c, and finally CR LF
  // at both places.
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  return s;
}

// The class is compared exactly, as in ClassXMLValueText. Only TV_PropertyString has its line
// breaks normalized; a memo's text is handed on as it was read, through the variant like the
// integer kinds.
void ClassXMLSetValueText(TV_Property& AProperty, const QString& AText) {
  const TV_PropertyClass cls = AProperty.ClassType();
  if (cls == TV_PropertyString::StaticClass())
    static_cast<TV_PropertyString&>(AProperty).SetValue(NormalizeLineBreaksCRLF(AText));
  else if (cls == TV_PropertyReal::StaticClass())
    static_cast<TV_PropertyReal&>(AProperty).SetValue(StrParseFloat(AText));
  else if (cls == TV_PropertyDateTime::StaticClass())
    static_cast<TV_PropertyDateTime&>(AProperty).SetValue(StrParseDateTimeDMY(AText));
  else if (cls == TV_PropertyTime::StaticClass())
    static_cast<TV_PropertyTime&>(AProperty).SetValue(StrParseTime(AText));
  else if (cls != TV_PropertyStream::StaticClass())
    AProperty.SetVariantValue(TVardokVariant(AText));
}

// Must run while the exception is being handled, as ReadTextFormShadow does. The 1631 that
// ParseXMLDocument raises for deep nesting passes through unwrapped, while a failed variant
// conversion is a std::runtime_error and gets wrapped.
void RaiseTextFormDamaged(const std::exception& e) {
  if (const auto* ve = dynamic_cast<const EVardokError*>(&e))
    if (ve->VDError() == 1631 || ve->VDError() == 1627) throw *ve;
  RaiseWrappedErrorRes(e, 1, 1631);
}

// Turns the lookup's exception into 0, so that a reader can skip an element of an unknown class
// instead of giving up the whole document.
quint16 VardokClassIDOfName(const QString& AClassName) {
  try {
    return GetVardokClassGUID(AClassName);
  } catch (const EVardokError&) {
    return 0;
  }
}

QDomDocument VardokXMLOwnerDocument(const QDomNode& ANode) {
  return ANode.isDocument() ? ANode.toDocument() : ANode.ownerDocument();
}

// ---- Writing class XML ------------------------------------------------------------------------

namespace {

// Ident 7 of a real property gives "P07FL", ident 123 of a string gives "P123ST". The padding is a
// minimum width and cuts nothing.
QString PropertyAttributeName(const TV_Property& P) {
  return QLatin1Char('P') + QStringLiteral("%1").arg(int(P.Ident()), 2, 10, QLatin1Char('0')) +
         ClassXMLIdentOf(P.ClassType());
}

// Writes one object and, by recursion, its child objects. The plain base class returns before the
// store scope opens, so neither its hooks run nor its children are written.
void WriteObjectElement(QXmlStreamWriter& W, TV_Vardok& O) {
  if (O.ClassType() == TV_Vardok::StaticClass()) return;
  // Opened before anything is read from the object, so changes made by BeforeTVStore reach the
  // output. AfterTVStore follows once the children and the end tag are written.
  TVardokStoreScope scope(O);
  // Cuts the eight characters of "TVClass_", so TVClass_HistoryItem becomes HistoryItem.
  // FillShadowFromElement puts the prefix back before it looks up the class.
  W.writeStartElement(O.GetClassXMLName().mid(8));
  if (O.Ident() != 0) W.writeAttribute(QStringLiteral("ID"), QString::number(O.Ident()));
  const TV_PropertyClass propertyClass = O.CollectionPropertyClass();
  if (propertyClass)
    W.writeAttribute(QStringLiteral("PropertyClass"), ClassXMLIdentOf(propertyClass));
  if (O.Count() > 0) {
    if (propertyClass) {
      // Items of a property collection are written in list order and without idents. The reader
      // relies on the element order alone and gives each item ident 0.
      for (const auto& item : O.Items()) {
        if (!item->IsProperty()) continue;
        W.writeStartElement(QStringLiteral("Item"));
        W.writeAttribute(QStringLiteral("Value"),
                         ClassXMLValueText(*static_cast<const TV_Property*>(item.get())));
        W.writeEndElement();
      }
    } else {
      const std::vector<TV_Object*> items = ItemsInStoreOrder(O);
      // Attributes first: the writer cannot add them once a child element is open.
      for (TV_Object* item : items) {
        if (!item->IsProperty()) continue;
        const auto* p = static_cast<const TV_Property*>(item);
        W.writeAttribute(PropertyAttributeName(*p), ClassXMLValueText(*p));
      }
      for (TV_Object* item : items)
        if (item->IsVardok()) WriteObjectElement(W, *static_cast<TV_Vardok*>(item));
    }
  }
  W.writeEndElement();
}

// Builds the complete document in memory, so an error from a store hook surfaces before a target
// stream or file is touched. For a plain TV_Vardok only the empty VardokClass element results.
QByteArray BuildClassXMLDocument(TV_Vardok& O) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QXmlStreamWriter W(&buffer);
  // The indentation adds white space between elements, which ParseXMLDocument ignores because it
  // looks only at start and end tags.
  W.setAutoFormatting(true);
  W.writeStartDocument(QStringLiteral("1.0"));
  W.writeStartElement(QStringLiteral("VardokClass"));
  W.writeAttribute(QStringLiteral("Version"), QStringLiteral("1.0"));
  WriteObjectElement(W, O);
  W.writeEndElement();
  W.writeEndDocument();
  return out;
}

// Writes the whole file or nothing: the target is replaced only once complete.
void WriteWholeFile(const QString& FileName, const QByteArray& Data) {
  QSaveFile f(FileName);
  // Leaving without a successful commit makes QSaveFile discard its temporary file, so the old
  // target stays. A failed open, a short write and a failed commit all give the same message.
  if (!f.open(QIODevice::WriteOnly) || f.write(Data) != Data.size() || !f.commit())
    throw EVardokError::CreateResFmt(1686, {FileName});
}

QByteArray ReadWholeFile(const QString& FileName) {
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(1686, {FileName});
  return f.readAll();
}

}  // namespace

// Classes without a row in the translation table keep their current name. A translated name must
// also start with an eight-character prefix, since the writer and the reader cut that many, and
// the rest after "TVClass_" must be known to the class lookup, or a child element of that name is
// skipped on loading.
QString TV_Vardok::GetClassXMLName() const {
  const QString name = ClassName();
  for (const TVardokClassNameTranslate& t : TVardokClassNamesTranslate)
    if (name == QLatin1String(t.CurrentClassName)) return QLatin1String(t.XMLClassName);
  return name;
}

void TV_Vardok::SaveToClassXMLStream(TVardokStream& S, TTV_ClassXMLOptions) {
  const QByteArray doc = BuildClassXMLDocument(*this);
  S.Write(doc.constData(), doc.size());
}

void TV_Vardok::SaveToClassXMLFile(const QString& FileName, TTV_ClassXMLOptions) {
  WriteWholeFile(FileName, BuildClassXMLDocument(*this));
}

QString TV_Vardok::SaveToClassXMLString(TTV_ClassXMLOptions) {
  // The text still declares UTF-8 although it is now a QString; LoadFromClassXMLString reads it as
  // text regardless.
  return QString::fromUtf8(BuildClassXMLDocument(*this));
}

// A suffix of "_in/out" gives a file name ending in "_in_out.XML". A second call with the same
// class and suffix replaces the earlier file.
void TV_Vardok::DebugXML(const QString& Suffix) {
  QString name = ClassName() + Suffix + QStringLiteral(".XML");
  // Only a file name: the suffix never leads out of the temporary folder.
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  name.replace(QLatin1Char('\\'), QLatin1Char('_'));
  WriteWholeFile(QDir(QDir::tempPath()).filePath(name), BuildClassXMLDocument(*this));
}

// ---- Reading class XML ------------------------------------------------------------------------

namespace {

// One element of a parsed document, with its attributes in document order.
struct TXMLElement {
  QString Name;
  QXmlStreamAttributes Attributes;
  // Each child is a separate heap object, so the raw pointers ParseXMLDocument keeps stay valid
  // while this vector grows.
  std::vector<std::unique_ptr<TXMLElement>> Children;
};

// Parses the whole document. Nesting deeper than any object tree may be is
// refused as damaged before it can exhaust the stack of the recursive fill.
std::unique_ptr<TXMLElement> ParseXMLDocument(QXmlStreamReader& R) {
  // Names are compared as they are written, prefix included, and an undeclared prefix is no parse
  // error.
  R.setNamespaceProcessing(false);
  std::unique_ptr<TXMLElement> root;
  // The path from the root to the element being read; its last entry receives the next child.
  std::vector<TXMLElement*> open;
  while (!R.atEnd()) {
    const QXmlStreamReader::TokenType t = R.readNext();
    if (t == QXmlStreamReader::StartElement) {
      auto e = std::make_unique<TXMLElement>();
      e->Name = R.qualifiedName().toString();
      e->Attributes = R.attributes();
      // Taken before the move, which leaves e empty.
      TXMLElement* raw = e.get();
      if (open.empty())
        root = std::move(e);
      else
        open.back()->Children.push_back(std::move(e));
      open.push_back(raw);
      // The VardokClass wrapper takes one level, which leaves MaxNodeDepth levels below it.
      if (open.size() > size_t(TV_VardokLoaded::MaxNodeDepth) + 1)
        throw EVardokError::CreateRes(1631);
    } else if (t == QXmlStreamReader::EndElement) {
      open.pop_back();
    }
  }
  // The loop also ends when the reader meets an error, so without this test a truncated document
  // would pass as a shorter one.
  if (R.hasError())
    throw EVardokError::CreateStr(QStringLiteral("%1 (line %2, column %3)")
                                      .arg(R.errorString())
                                      .arg(R.lineNumber())
                                      .arg(R.columnNumber()));
  return root;
}

// Depth first, in document order, starting with the element itself.
const TXMLElement* FindElement(const TXMLElement* Root, const QString& Name) {
  std::vector<const TXMLElement*> pending{Root};
  while (!pending.empty()) {
    const TXMLElement* e = pending.back();
    pending.pop_back();
    if (e->Name.compare(Name, Qt::CaseInsensitive) == 0) return e;
    // Pushed in reverse so that the first child is popped next: for children A and B, A and
    // everything below it are visited before B.
    for (auto it = e->Children.rbegin(); it != e->Children.rend(); ++it) pending.push_back(it->get());
  }
  return nullptr;
}

// "P" + ident + code: the ident is the whole digit run, the code the two
// characters after it. False when there is no digit or the ident is no byte.
bool ParsePropertyAttributeName(const QString& Name, quint8& Ident, QString& Code) {
  // "P123IL" gives 123 and "IL". "P256ST" fails the range test, and "PropertyClass" fails because
  // no digit follows the P.
  if (!Name.startsWith(QLatin1Char('P'))) return false;
  qsizetype i = 1;
  int value = 0;
  while (i < Name.size() && Name.at(i) >= QLatin1Char('0') && Name.at(i) <= QLatin1Char('9')) {
    value = value * 10 + (Name.at(i).unicode() - '0');
    // Tested after every digit, so a very long digit run cannot overflow the int.
    if (value > 255) return false;
    ++i;
  }
  if (i == 1) return false;
  Ident = static_cast<quint8>(value);
  Code = Name.mid(i, 2);
  return true;
}

// Copies one element into its shadow node and recurses into child objects. What it does not
// recognize is skipped, but a value that fails to convert throws and ends the whole read.
void FillShadowFromElement(TV_VardokLoaded& N, const TXMLElement& E) {
  const QString idAttr = QStringLiteral("ID");
  if (E.Attributes.hasAttribute(idAttr)) {
    bool ok = false;
    const int id = E.Attributes.value(idAttr).toInt(&ok);
    // An ident such as "300" or "abc" becomes 0 instead of being cut to a byte.
    N.SetIdent(ok && id >= 0 && id <= 255 ? static_cast<quint8>(id) : 0);
  }
  const QString classAttr = QStringLiteral("PropertyClass");
  if (E.Attributes.hasAttribute(classAttr)) {
    const TV_PropertyClass cls =
        PropertyClassOfClassXMLIdent(E.Attributes.value(classAttr).toString());
    // An unknown code leaves the collection empty; the element is not read as an ordinary object
    // instead.
    if (!cls) return;
    const QString valueAttr = QStringLiteral("Value");
    for (const auto& child : E.Children) {
      // The child's name is not checked: an element counts as an item if it has a Value attribute.
      if (!child->Attributes.hasAttribute(valueAttr)) continue;
      std::unique_ptr<TV_Property> p = TV_Property::NewProperty(cls);
      ClassXMLSetValueText(*p, child->Attributes.value(valueAttr).toString());
      p->SetIdent(0);
      N.Insert(std::move(p));
    }
    return;
  }
  for (const QXmlStreamAttribute& a : E.Attributes) {
    quint8 ident = 0;
    QString code;
    if (!ParsePropertyAttributeName(a.qualifiedName().toString(), ident, code)) continue;
    const TV_PropertyClass cls = PropertyClassOfClassXMLIdent(code);
    if (!cls) continue;
    std::unique_ptr<TV_Property> p = TV_Property::NewProperty(cls);
    ClassXMLSetValueText(*p, a.value().toString());
    p->SetIdent(ident);
    N.Insert(std::move(p));
  }
  for (const auto& child : E.Children) {
    const quint16 id = VardokClassIDOfName(QStringLiteral("TVClass_") + child->Name);
    // Skips the child together with everything below it.
    if (id == 0) continue;
    std::unique_ptr<TV_VardokLoaded> node = TV_VardokLoaded::NewShadow(id);
    FillShadowFromElement(*node, *child);
    N.Insert(std::move(node));
  }
}

// The shadow of the object's element; the whole document is read before the
// live object is touched.
// A plain TV_Vardok writes no object element, so its document reads back as an
// empty object.
std::unique_ptr<TV_VardokLoaded> ReadClassXMLShadow(QXmlStreamReader& R, const TV_Vardok& O) {
  return ReadTextFormShadow([&] {
    const std::unique_ptr<TXMLElement> root = ParseXMLDocument(R);
    const bool plain = O.ClassType() == TV_Vardok::StaticClass();
    // The search also tests the root, so a document without the VardokClass wrapper is accepted if
    // its root is the object's element. A document that has no element of the object's class ends
    // in message 1631.
    const TXMLElement* e =
        root && !plain ? FindElement(root.get(), O.GetClassXMLName().mid(8)) : nullptr;
    if (!e && !(plain && root)) throw EVardokError::CreateRes(1631);
    std::unique_ptr<TV_VardokLoaded> shadow = TV_VardokLoaded::NewShadow();
    if (e) FillShadowFromElement(*shadow, *e);
    return shadow;
  });
}

// Sets the object's load shadow for one rebuild and clears it afterwards, also on failure.
class TShadowScope {
 public:
  TShadowScope(TV_VardokLoaded*& Field, TV_VardokLoaded* Shadow) : FField(Field) {
    FField = Shadow;
  }
  // Sets the field to null rather than to its previous value, so two scopes on the same field must
  // not be nested.
  ~TShadowScope() { FField = nullptr; }
  TShadowScope(const TShadowScope&) = delete;
  TShadowScope& operator=(const TShadowScope&) = delete;

 private:
  TV_VardokLoaded*& FField;
};

}  // namespace

void TV_Vardok::LoadFromClassXMLStream(TVardokStream& S) {
  // Only the part from the current position on is parsed. The stream is then moved to its end
  // before parsing, so it counts as consumed even when the document is refused.
  const QByteArray data = S.Remaining() > 0 ? S.Data().mid(S.Position()) : QByteArray();
  S.SetPosition(S.Size());
  QXmlStreamReader R(data);
  std::unique_ptr<TV_VardokLoaded> shadow = ReadClassXMLShadow(R, *this);
  // Declared after the shadow and therefore destroyed before it, so FLoadedVardok is cleared
  // before the shadow is freed.
  TShadowScope scope(FLoadedVardok, shadow.get());
  RebuildFromLoaded();
}

void TV_Vardok::LoadFromClassXMLFile(const QString& FileName) {
  TVardokStream S(ReadWholeFile(FileName));
  LoadFromClassXMLStream(S);
}

void TV_Vardok::LoadFromClassXMLString(const QString& AClassXML) {
  // Read as text: an encoding named in the declaration does not apply.
  QXmlStreamReader R(AClassXML);
  std::unique_ptr<TV_VardokLoaded> shadow = ReadClassXMLShadow(R, *this);
  TShadowScope scope(FLoadedVardok, shadow.get());
  RebuildFromLoaded();
}

void TV_Vardok::LoadFromClassXMLVariant(const QByteArray& AClassXML) {
  TVardokStream S(AClassXML);
  LoadFromClassXMLStream(S);
}

// ---- Plain XML export -----------------------------------------------------------------------

namespace {

QDomDocument BuildPlainXMLDocument(TV_Vardok& O, const QString& Declaration) {
  QDomDocument doc;
  doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"), Declaration));
  // A QDomDocument is a shared handle, so what TVStoreXML appends to its parameter appears in doc.
  // The declaration goes in first because XML allows nothing before it.
  O.TVStoreXML(doc);
  return doc;
}

// For the byte forms, since toByteArray produces UTF-8. The string form declares no encoding.
const QString DeclarationUTF8 = QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"");

}  // namespace

// The default adds nothing, so a class that does not override it exports only the declaration.
QDomNode TV_Vardok::TVStoreXML(QDomNode) { return QDomNode(); }

// Items follow list order here, not the ident order of class XML. The returned nodes are dropped,
// so each item has to attach its element to ParentNode itself.
void TV_Vardok::TVStoreXMLCollection(QDomNode ParentNode) {
  for (const auto& item : FItems)
    if (item->IsVardok()) static_cast<TV_Vardok*>(item.get())->TVStoreXML(ParentNode);
}

void TV_Vardok::SaveToXMLFile(const QString& FileName) {
  WriteWholeFile(FileName, BuildPlainXMLDocument(*this, DeclarationUTF8).toByteArray());
}

void TV_Vardok::SaveToXMLStream(TVardokStream& S) {
  const QByteArray doc = BuildPlainXMLDocument(*this, DeclarationUTF8).toByteArray();
  S.Write(doc.constData(), doc.size());
}

QString TV_Vardok::SaveToXMLString() {
  return BuildPlainXMLDocument(*this, QStringLiteral("version=\"1.0\"")).toString();
}

QString TV_Vardok::SaveToXMLString(const QString& AEncodingName) {
  // The name goes into the declaration as it stands: only a well-formed encoding
  // name may, so no caller can change the document through it.
  static const QRegularExpression encName(QStringLiteral("^[A-Za-z][A-Za-z0-9._-]*$"));
  if (!encName.match(AEncodingName).hasMatch())
    throw EVardokError::CreateStr(QStringLiteral("Invalid XML encoding name: ") + AEncodingName);
  QString text = SaveToXMLString();
  // Must match the declaration that the overload without a parameter writes. If it is not found,
  // the text is returned without an encoding. Only the declaration changes: after asking for
  // "ISO-8859-1" the caller still has to encode the text that way.
  const QString plain = QStringLiteral("<?xml version=\"1.0\"?>");
  const qsizetype pos = text.indexOf(plain, 0, Qt::CaseInsensitive);
  if (pos >= 0)
    text.replace(pos, plain.size(),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"") + AEncodingName +
                     QStringLiteral("\"?>"));
  return text;
}
