/*
 * Exercises saving a TV_Vardok tree as class XML and loading it again, and also the plain XML
 * export that a class writes itself. In class XML an object becomes an element named after its
 * class below a VardokClass root; its properties become attributes and its children nested
 * elements. Elements() flattens a written text so that names, order and depth can be compared, and
 * TreeBytes() gives a binary image for comparing whole trees. Later tests feed in tolerated and
 * refused input and go through streams, files and byte arrays.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <limits>

#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "forms_test_classes.h"
#include "framework/persistent/vardok_xml.h"

namespace {

class ClassXML : public ::testing::Test {
 protected:
  // Runs before each test, so RegisterFormsTestClasses has to bear repeated calls in one process.
  void SetUp() override { RegisterFormsTestClasses(); }
};

// Saves the whole tree in its binary form. Equal bytes stand for equal trees, which serves both to
// compare two objects and to show that a failed load changed nothing.
QByteArray TreeBytes(TV_Vardok& o) {
  TVardokStream s;
  o.SaveVardokClassToStream(s);
  return s.Data();
}

struct TElementInfo {
  QString Name;
  QStringList AttributeNames;  // document order
  QXmlStreamAttributes Attributes;
  int Depth = 0;
};

// Every element of a document in document order.
QList<TElementInfo> Elements(const QString& xml) {
  QList<TElementInfo> out;
  QXmlStreamReader r(xml);
  int depth = 0;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      TElementInfo e;
      e.Name = r.name().toString();
      e.Attributes = r.attributes();
      for (const auto& a : r.attributes()) e.AttributeNames << a.name().toString();
      // Raised before it is stored, so the root element has depth 1. The reader reports an end
      // element for an empty tag such as <a/> too, which brings the depth back for the next
      // sibling.
      e.Depth = ++depth;
      out << e;
    } else if (r.isEndElement()) {
      --depth;
    }
  }
  // A parse error also makes atEnd() true and ends the loop, so this check tells a complete read
  // from a broken one.
  EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
  return out;
}

// Gives each of the idents 1 to 12 a value that is hard to carry as text: markup characters, line
// breaks, a tab, non-ASCII letters, and the limits of several integer kinds. The tests below
// depend on these exact values.
std::unique_ptr<TVClass_FormsItem> FilledItem() {
  auto item = TVClass_FormsItem::CreateRoot();
  item->SetPVString(1, QStringLiteral("Line 1\r\nLine 2 <&> \"quoted\" \u00e4\u20ac\tend"));
  item->SetPVInt32(2, -123456);
  item->SetPVReal(3, 1234.5678);
  item->SetPVBoolean(4, false);
  item->SetPVTDateTime(5, 45322.5 + 1234.0 / 86400000.0);  // 2024-01-31 12:00:01.234
  // The cast relies on the object under ident 6 being created with its declared stream kind by
  // CreateRoot.
  auto* stream = static_cast<TV_PropertyStream*>(item->GetObject(6));
  stream->SetBytes(QByteArray("\x01\x02\xff", 3));
  item->SetPVUInt64(7, std::numeric_limits<quint64>::max());
  item->SetPVString(8, QStringLiteral("memo text"));
  item->SetPVTTime(9, 0.75);
  item->SetPVInt16(10, -32768);
  item->SetPVWord16(11, 65535);
  item->SetPVWord32(12, 4294967295u);
  return item;
}

}  // namespace

TEST_F(ClassXML, PlainBaseObjectWritesOnlyTheRoot) {
  auto plain = TV_Vardok::CreateRoot();
  const QString xml = plain->SaveToClassXMLString();
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
  const QList<TElementInfo> els = Elements(xml);
  // The base class writes no element of its own. For the other classes the saved object is
  // therefore els[1], behind the VardokClass root.
  ASSERT_EQ(els.size(), 1);
  EXPECT_EQ(els[0].Name, QStringLiteral("VardokClass"));
  EXPECT_EQ(els[0].Attributes.value(QStringLiteral("Version")), QStringLiteral("1.0"));
}

TEST_F(ClassXML, AttributesAreNamedByPaddedIdentAndCode) {
  auto parent = TVClass_FormsParent::CreateRoot();
  parent->SetPVString(120, QStringLiteral("far ident"));
  const QList<TElementInfo> els = Elements(parent->SaveToClassXMLString());
  ASSERT_GE(els.size(), 3);
  EXPECT_EQ(els[1].Name, QStringLiteral("FormsParent"));
  // Idents are padded to two digits and longer ones are written in full, so 2 gives P02ST and 120
  // gives P120ST.
  EXPECT_EQ(els[1].AttributeNames, QStringList({"P02ST", "P120ST"}));
  EXPECT_EQ(els[1].Attributes.value(QStringLiteral("P120ST")), QStringLiteral("far ident"));
  // The fixed child carries its ident; its properties come in ident order.
  EXPECT_EQ(els[2].Name, QStringLiteral("FormsItem"));
  EXPECT_EQ(els[2].AttributeNames,
            QStringList({"ID", "P01ST", "P02IL", "P03FL", "P04BY", "P05DT", "P06BS", "P07W6",
                         "P08ME", "P09TI", "P10IS", "P11WS", "P12WL"}));
  EXPECT_EQ(els[2].Attributes.value(QStringLiteral("ID")), QStringLiteral("1"));
  EXPECT_EQ(els[2].Attributes.value(QStringLiteral("P02IL")), QStringLiteral("7"));
  // The Boolean property goes out as a number under the code BY.
  EXPECT_EQ(els[2].Attributes.value(QStringLiteral("P04BY")), QStringLiteral("1"));
  // A date-time of 0 is an empty value.
  EXPECT_EQ(els[2].Attributes.value(QStringLiteral("P05DT")), QString());
}

TEST_F(ClassXML, ValueTextsOfEveryKind) {
  auto item = FilledItem();
  const QList<TElementInfo> els = Elements(item->SaveToClassXMLString());
  ASSERT_EQ(els.size(), 2);
  const QXmlStreamAttributes& a = els[1].Attributes;
  EXPECT_EQ(a.value(QStringLiteral("P03FL")), QStringLiteral("1234.5678"));
  // The milliseconds follow a colon, not a point: 1234 ms past noon is 12:00:01:234.
  EXPECT_EQ(a.value(QStringLiteral("P05DT")), QStringLiteral("31.01.2024 12:00:01:234"));
  // Three bytes were set on this property, yet the attribute holds just 0.
  EXPECT_EQ(a.value(QStringLiteral("P06BS")), QStringLiteral("0"));
  EXPECT_EQ(a.value(QStringLiteral("P07W6")), QStringLiteral("18446744073709551615"));
  // 0.75 of a day is 18 hours.
  EXPECT_EQ(a.value(QStringLiteral("P09TI")), QStringLiteral("18:00:00:000"));
  EXPECT_EQ(a.value(QStringLiteral("P10IS")), QStringLiteral("-32768"));
  EXPECT_EQ(a.value(QStringLiteral("P12WL")), QStringLiteral("4294967295"));
}

TEST_F(ClassXML, RoundTripOfEveryKindAndFarIdent) {
  auto parent = TVClass_FormsParent::CreateRoot();
  parent->SetPVString(2, QStringLiteral("Caption \u00fc"));
  parent->SetPVString(120, QStringLiteral("ident 120"));
  // The temporary item is destroyed at the end of this statement, so AssignClass has to copy the
  // values into the fixed child.
  parent->Item()->AssignClass(FilledItem().get());
  auto* added = parent->Items()->AddClassToCollection<TVClass_FormsItem>();
  added->SetPVString(1, QStringLiteral("first"));
  parent->Items()->AddClassToCollection<TVClass_FormsItem>()->SetPVReal(3, std::nan(""));
  for (const char* s : {"a", "b\nc"})
    static_cast<TV_PropertyString*>(
        parent->Strings()->AddPropertyCollectionItem(TV_PropertyString::StaticClass()))
        ->SetValue(QString::fromLatin1(s));

  const QString xml = parent->SaveToClassXMLString();
  auto back = TVClass_FormsParent::CreateRoot();
  back->LoadFromClassXMLString(xml);

  EXPECT_EQ(back->Caption(), QStringLiteral("Caption \u00fc"));
  EXPECT_EQ(back->GetPVString(120), QStringLiteral("ident 120"));
  const TVClass_FormsItem* item = back->Item();
  EXPECT_EQ(item->Name(), parent->Item()->Name());
  EXPECT_EQ(item->Count(), -123456);
  // Reals have passed through decimal text, so they are compared with CompareReals and not bit by
  // bit.
  EXPECT_EQ(CompareReals(item->Value(), 1234.5678), 0);
  EXPECT_FALSE(item->Active());
  EXPECT_EQ(CompareReals(item->Created(), parent->Item()->Created()), 0);
  EXPECT_EQ(item->Big(), std::numeric_limits<quint64>::max());
  EXPECT_EQ(item->GetPVString(8), QStringLiteral("memo text"));
  EXPECT_EQ(CompareReals(item->GetPVTTime(9), 0.75), 0);
  EXPECT_EQ(item->GetPVInt16(10), -32768);
  EXPECT_EQ(item->GetPVWord16(11), 65535);
  EXPECT_EQ(item->GetPVWord32(12), 4294967295u);
  // Stream data does not travel in class XML.
  EXPECT_EQ(item->GetStreamProperty(6), nullptr);

  ASSERT_EQ(back->Items()->Count(), 2);
  EXPECT_EQ(static_cast<TVClass_FormsItem*>(back->Items()->At(0))->Name(), QStringLiteral("first"));
  // NaN is unequal to itself, so a comparison with the written value could not succeed.
  EXPECT_TRUE(std::isnan(static_cast<TVClass_FormsItem*>(back->Items()->At(1))->Value()));
  ASSERT_EQ(back->Strings()->Count(), 2);
  EXPECT_EQ(static_cast<TV_PropertyString*>(back->Strings()->At(1))->Value(),
            QStringLiteral("b\r\nc"));

  // Apart from the stream data the trees are the same.
  static_cast<TV_PropertyStream*>(parent->Item()->GetObject(6))->SetBytes({});
  // The byte comparison below allows no tolerance, so the known differences are first levelled on
  // the parent's side: the date takes the value that was read, and the second string gets the line
  // break that loading produces.
  parent->Item()->SetPVTDateTime(5, item->Created());  // compared above, to the millisecond
  static_cast<TV_PropertyString*>(parent->Strings()->At(1))->SetValue(QStringLiteral("b\r\nc"));
  EXPECT_EQ(TreeBytes(*back), TreeBytes(*parent));
}

TEST_F(ClassXML, LineBreaksReadBackAsCRLF) {
  // Each \n, each lone \r and each \r\n pair counts as one break and is read back as \r\n.
  // "a\n\nb\r" holds three breaks, two in the middle and one at the end, and none of them may be
  // merged or dropped.
  const struct {
    const char* written;
    const char* read;
  } cases[] = {{"a\nb", "a\r\nb"}, {"a\r\nb", "a\r\nb"}, {"a\rb", "a\r\nb"},
               {"a\n\nb\r", "a\r\n\r\nb\r\n"}, {"plain", "plain"}};
  for (const auto& c : cases) {
    auto item = TVClass_FormsItem::CreateRoot();
    item->SetPVString(1, QString::fromLatin1(c.written));
    auto back = TVClass_FormsItem::CreateRoot();
    back->LoadFromClassXMLString(item->SaveToClassXMLString());
    EXPECT_EQ(back->Name(), QString::fromLatin1(c.read)) << c.written;
  }
}

TEST_F(ClassXML, PropertyCollectionWritesItems) {
  auto list = TVClass_FormsStrings::CreateRoot();
  for (const char* s : {"one", "two", "three"})
    static_cast<TV_PropertyString*>(list->AddPropertyCollectionItem(TV_PropertyString::StaticClass()))
        ->SetValue(QString::fromLatin1(s));
  const QList<TElementInfo> els = Elements(list->SaveToClassXMLString());
  // The five are the root, the list and its three items.
  ASSERT_EQ(els.size(), 5);
  EXPECT_EQ(els[1].Name, QStringLiteral("FormsStrings"));
  EXPECT_EQ(els[1].AttributeNames, QStringList({"PropertyClass"}));
  // The kind code stands once on the list, so the Item elements need nothing but a Value.
  EXPECT_EQ(els[1].Attributes.value(QStringLiteral("PropertyClass")), QStringLiteral("ST"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(els[2 + i].Name, QStringLiteral("Item"));
    EXPECT_EQ(els[2 + i].Depth, 3);
  }
  EXPECT_EQ(els[4].Attributes.value(QStringLiteral("Value")), QStringLiteral("three"));

  auto ids = TVClass_FormsIDs::CreateRoot();
  ids->LoadFromClassXMLString(QStringLiteral(
      "<VardokClass><FormsIDs PropertyClass=\"WL\"><Item Value=\"5\"/><Other/>"
      "<Item Value=\"4294967295\"/></FormsIDs></VardokClass>"));
  // The element Other is passed over without leaving a gap, so the second value lands at index 1.
  // It is the largest 32-bit unsigned number and would not fit a signed property.
  ASSERT_EQ(ids->Count(), 2);
  EXPECT_EQ(static_cast<TV_PropertyWord32*>(ids->At(1))->Value(), 4294967295u);
}

TEST_F(ClassXML, CollectionItemsComeBeforeFixedChildrenInIdentOrder) {
  auto items = TVClass_FormsItems::CreateRoot();
  for (const char* n : {"x", "y", "z"})
    items->AddClassToCollection<TVClass_FormsItem>()->SetPVString(1, QString::fromLatin1(n));
  // A declared property (ident 1) in front of the three collection items.
  TV_Property* p = items->AddPropertyCollectionItem(TV_PropertyString::StaticClass(), 0);
  p->SetIdent(1);
  p->SetVariantValue(TVardokVariant(QStringLiteral("title")));

  const QList<TElementInfo> els = Elements(items->SaveToClassXMLString());
  // The declared property becomes an attribute of the collection's own element although it is
  // stored among the items, leaving the root, the collection and three items.
  ASSERT_EQ(els.size(), 5);
  EXPECT_EQ(els[1].AttributeNames, QStringList({"P01ST"}));
  EXPECT_EQ(els[2].Attributes.value(QStringLiteral("P01ST")), QStringLiteral("x"));
  EXPECT_EQ(els[3].Attributes.value(QStringLiteral("P01ST")), QStringLiteral("y"));
  EXPECT_EQ(els[4].Attributes.value(QStringLiteral("P01ST")), QStringLiteral("z"));
  // Collection items are told apart by position and carry no ID, unlike a fixed child, which needs
  // its ident.
  EXPECT_FALSE(els[2].Attributes.hasAttribute(QStringLiteral("ID")));
}

TEST_F(ClassXML, EarlierClassNameIsWrittenAndFoundWithoutCase) {
  auto f = TVClass_HaldenO_Foundation::CreateRoot();
  // The method returns the earlier name with its prefix; the written element below drops
  // "TVClass_".
  EXPECT_EQ(f->GetClassXMLName(), QStringLiteral("TVClass_HaldenO_Action"));
  f->SetPVString(1, QStringLiteral("pile"));
  const QList<TElementInfo> els = Elements(f->SaveToClassXMLString());
  ASSERT_GE(els.size(), 2);
  EXPECT_EQ(els[1].Name, QStringLiteral("HaldenO_Action"));

  auto back = TVClass_HaldenO_Foundation::CreateRoot();
  // The element sits below a Wrapper and is spelled in lower case, so the search has to go deeper
  // than the root's children and ignore case. The child's ID="2" then decides where it is stored.
  back->LoadFromClassXMLString(QStringLiteral(
      "<?xml version=\"1.0\"?><VardokClass Version=\"1.0\"><Wrapper><haldeno_action P01ST=\"p\">"
      "<FormsItem ID=\"2\" P01ST=\"inner\"/></haldeno_action></Wrapper></VardokClass>"));
  EXPECT_EQ(back->GetPVString(1), QStringLiteral("p"));
  EXPECT_EQ(back->GetObjectAs<TVClass_FormsItem>(2)->Name(), QStringLiteral("inner"));
}

TEST_F(ClassXML, ChildElementUnderAnEarlierNameReadsIntoTheCurrentClass) {
  auto parent = TVClass_FormsParent::CreateRoot();
  parent->LoadFromClassXMLString(QStringLiteral(
      "<VardokClass><FormsParent P02ST=\"c\"><HaldenO_Action ID=\"1\" P01ST=\"x\"/>"
      "</FormsParent></VardokClass>"));
  // The stored node of ident 1 is rebuilt as the declared class, whatever its id.
  EXPECT_EQ(parent->Caption(), QStringLiteral("c"));
  EXPECT_EQ(parent->Item()->Name(), QStringLiteral("x"));
}

TEST_F(ClassXML, SkippedAndMalformedInput) {
  // Unknown codes, idents that are no number, unknown elements: skipped, and the
  // declarations take their defaults.
  auto item = TVClass_FormsItem::CreateRoot();
  // Preset to a value that is not the default: after loading it must be 7, which shows that old
  // values do not survive when the XML has no usable attribute for them.
  item->SetPVInt32(2, 99);
  // P02ST gives a string code for an integer property and is ignored, as is P300ST, whose ident
  // does not fit into a byte. The comma in "2,5" is accepted as a decimal separator.
  item->LoadFromClassXMLString(QStringLiteral(
      "<VardokClass><FormsItem P01XX=\"a\" Pab=\"b\" PxxST=\"c\" P02ST=\"kind changed\" "
      "P300ST=\"no byte\" P03FL=\"2,5\"><Unknown P01ST=\"u\"/></FormsItem></VardokClass>"));
  EXPECT_EQ(item->Name(), QString());
  EXPECT_EQ(item->Count(), 7);
  EXPECT_EQ(CompareReals(item->Value(), 2.5), 0);

  // Taken after the successful load above and compared after each failure, so a load has to fail
  // before it touches the object.
  auto before = TreeBytes(*item);
  struct {
    const char* xml;
    quint16 message;  // 0: a parse or conversion error without number
  } failures[] = {
      {"<VardokClass><Other/></VardokClass>", 1631},
      {"<VardokClass><FormsItem P01ST=\"a\"></VardokClass>", 0},
      {"", 0},
      {"<VardokClass><FormsItem P02IL=\"twelve\"/></VardokClass>", 0},
      {"<VardokClass><FormsItem P05DT=\"32.12.2024\"/></VardokClass>", 0},
  };
  for (const auto& f : failures) {
    try {
      item->LoadFromClassXMLString(QString::fromLatin1(f.xml));
      ADD_FAILURE() << "no error for " << f.xml;
    } catch (const EVardokError& e) {
      // With message 0 the number is not looked at, and the handler below accepts other exception
      // types as well. Where a number is expected, an exception of another type fails the test.
      if (f.message) {
        EXPECT_EQ(e.VDError(), f.message) << f.xml;
      }
    } catch (const std::exception&) {
      EXPECT_EQ(f.message, 0) << f.xml;
    }
    EXPECT_EQ(TreeBytes(*item), before) << f.xml;
  }
}

TEST_F(ClassXML, DeepNestingIsRefused) {
  // Opening and closing tags match, so the text is well formed and the nesting depth is what gets
  // it refused. Message 1631 is also the one for a document without the wanted class.
  QString xml = QStringLiteral("<VardokClass><FormsParent>");
  for (int i = 0; i < 2000; ++i) xml += QStringLiteral("<FormsParent ID=\"1\">");
  for (int i = 0; i < 2000; ++i) xml += QStringLiteral("</FormsParent>");
  xml += QStringLiteral("</FormsParent></VardokClass>");
  auto parent = TVClass_FormsParent::CreateRoot();
  try {
    parent->LoadFromClassXMLString(xml);
    FAIL() << "accepted";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1631);
  }
}

TEST_F(ClassXML, StreamsFilesAndBytes) {
  auto item = FilledItem();
  TVardokStream s;
  // Two foreign bytes come first. Saving has to start at the current position and loading has to
  // begin at position 2, not at the start of the stream.
  s.Write("ab", 2);
  item->SaveToClassXMLStream(s);
  s.SetPosition(2);
  auto fromStream = TVClass_FormsItem::CreateRoot();
  fromStream->LoadFromClassXMLStream(s);
  EXPECT_EQ(fromStream->Name(), item->Name());
  // Loading consumes the stream to its end, so a caller cannot expect to read on behind the XML.
  EXPECT_EQ(s.Position(), s.Size());

  // The bytes' declared encoding applies.
  QByteArray latin1("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                    "<VardokClass><FormsItem P01ST=\"M\xfcnchen\"/></VardokClass>");
  auto fromBytes = TVClass_FormsItem::CreateRoot();
  fromBytes->LoadFromClassXMLVariant(latin1);
  // The byte 0xFC is the letter u with umlaut in ISO-8859-1 but no valid character on its own in
  // UTF-8.
  EXPECT_EQ(fromBytes->Name(), QStringLiteral("M\u00fcnchen"));

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("item.xml"));
  item->SaveToClassXMLFile(file);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file holds the same text as the string form, encoded in UTF-8; it is opened without
  // QIODevice::Text so that line ends are compared as stored.
  EXPECT_EQ(QString::fromUtf8(f.readAll()), item->SaveToClassXMLString());
  auto fromFile = TVClass_FormsItem::CreateRoot();
  fromFile->LoadFromClassXMLFile(file);
  EXPECT_EQ(fromFile->Name(), item->Name());

  try {
    fromFile->LoadFromClassXMLFile(dir.filePath(QStringLiteral("missing.xml")));
    FAIL() << "missing file accepted";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1686);
  }
}

TEST_F(ClassXML, StoreHooksSurroundTheWrite) {
  // The log is shared by all objects of the class, and other tests that save a FormsParent write
  // to it too.
  TVClass_FormsParent::StoreLog().clear();
  auto parent = TVClass_FormsParent::CreateRoot();
  parent->SaveToClassXMLString();
  EXPECT_EQ(TVClass_FormsParent::StoreLog(), QStringList({"Before", "After"}));
}

namespace {
// Writes <Marker Name="..."/> and, below it, the export of its items.
class TVClass_FormsXMLExport : public TV_Vardok {
  VARDOK_CLASS(TVClass_FormsXMLExport, TV_Vardok)

 public:
  QDomNode TVStoreXML(QDomNode ParentNode) override {
    // In the Qt DOM a document creates the elements, so the one that owns ParentNode is looked up
    // first.
    QDomDocument doc = VardokXMLOwnerDocument(ParentNode);
    QDomElement e = doc.createElement(QStringLiteral("Marker"));
    e.setAttribute(QStringLiteral("Name"), UserName);
    ParentNode.appendChild(e);
    // The new element is passed on as the parent, which puts the items' output inside this Marker.
    // Passing ParentNode would make them siblings.
    TVStoreXMLCollection(e);
    return e;
  }
  QString UserName;
};
}  // namespace
// Objects of this class are created through StaticClass() and not by id, so the class needs no
// place in the registry.
VARDOK_IMPLEMENT_CLASS(TVClass_FormsXMLExport, TV_Vardok, 0)

TEST_F(ClassXML, PlainXMLExport) {
  auto plain = TV_Vardok::CreateRoot();
  // The base class adds no element, and without an encoding argument the declaration names none.
  // The stream form further down names UTF-8 by itself.
  EXPECT_EQ(plain->SaveToXMLString().trimmed(), QStringLiteral("<?xml version=\"1.0\"?>"));

  auto root = TVClass_FormsXMLExport::CreateRoot();
  root->UserName = QStringLiteral("root");
  auto* child = static_cast<TVClass_FormsXMLExport*>(
      root->AddClassToCollection(TVClass_FormsXMLExport::StaticClass()));
  child->UserName = QStringLiteral("child");
  root->AddClassToCollection(TV_Vardok::StaticClass());  // exports nothing

  const QString text = root->SaveToXMLString(QStringLiteral("ISO-8859-1"));
  EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")));
  const QList<TElementInfo> els = Elements(text);
  // Three objects but two elements, because the plain TV_Vardok child writes nothing.
  ASSERT_EQ(els.size(), 2);
  EXPECT_EQ(els[0].Attributes.value(QStringLiteral("Name")), QStringLiteral("root"));
  EXPECT_EQ(els[1].Attributes.value(QStringLiteral("Name")), QStringLiteral("child"));
  EXPECT_EQ(els[1].Depth, 2);

  TVardokStream s;
  root->SaveToXMLStream(s);
  EXPECT_TRUE(s.Data().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

  // The encoding name becomes part of the declaration, so a name containing a quote mark is
  // refused with an error and does not end the declaration early.
  EXPECT_THROW(root->SaveToXMLString(QStringLiteral("UTF-8\"?><evil/><?x")), EVardokError);
}
