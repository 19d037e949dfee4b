#pragma once
// Class XML: the readable, generic text form of an object tree, and the helpers
// of the class-specific plain XML export. The operations themselves are members
// of TV_Vardok (SaveToClassXMLString, LoadFromClassXMLStream, TVStoreXML, ...).
//
// Document:
//   <?xml version="1.0" encoding="UTF-8"?>
//   <VardokClass Version="1.0">
//     <Font ID="3" P01ST="Arial" P02IL="12">      class name without "TVClass_"
//       <Colour ID="4" P01WL="255"/>              child objects as child elements
//     </Font>
//   </VardokClass>
// A property collection carries PropertyClass="<code>" and one <Item Value="..."/>
// per item. Attribute names are "P", the ident with at least two digits, and the
// two-letter code of the property class; the reader takes the whole digit run, so
// idents of 100 and above read back.
//
// Loading goes through a load shadow and the rebuild of the live object, as the
// binary object stream does: the live class decides what it takes.

#include <QDomDocument>
#include <QDomNode>
#include <QString>
#include <exception>
#include <vector>

#include "framework/persistent/tv_property.h"

class TV_Object;
class TV_Vardok;

// Orders items by ident, ascending.
struct TV_ObjectFIdentComparer {
  static int Compare(const TV_Object* A, const TV_Object* B);
};

// The items of an object in the order the text forms write them: ascending ident
// (equal idents keep their list order) when the first item's ident is not 0,
// else list order.
std::vector<TV_Object*> ItemsInStoreOrder(const TV_Vardok& AObject);

// BeforeTVStore now, AfterTVStore when the scope ends, also when a step failed.
class TVardokStoreScope {
 public:
  explicit TVardokStoreScope(TV_Vardok& AObject);
  ~TVardokStoreScope() noexcept(false);
  TVardokStoreScope(const TVardokStoreScope&) = delete;
  TVardokStoreScope& operator=(const TVardokStoreScope&) = delete;

 private:
  TV_Vardok& FObject;
  int FUncaught;
};

// The two-letter class XML code of a property class ("ST", "BY", ...), and back
// (nil for an unknown code).
QString ClassXMLIdentOf(TV_PropertyClass APropertyClass);
TV_PropertyClass PropertyClassOfClassXMLIdent(const QString& ACode);

// A property's value as class XML text, and the value read back from such a text.
// Reading a text that does not convert to an integer kind raises the variant
// conversion error; a stream property ignores the text.
QString ClassXMLValueText(const TV_Property& AProperty);
void ClassXMLSetValueText(TV_Property& AProperty, const QString& AText);

// Runs the read of a text form into its load shadow. A value that does not convert to
// its property's kind raises the platform's conversion error; like every other failure
// that is not already the bad-block or version message, it leaves with the line of
// message 1631, as the binary file loaders report a damaged file.
[[noreturn]] void RaiseTextFormDamaged(const std::exception& e);
template <class F>
auto ReadTextFormShadow(F&& Read) -> decltype(Read()) {
  try {
    return Read();
  } catch (const std::exception& e) {
    RaiseTextFormDamaged(e);
  }
}

// The persistent id of a class name (or an earlier name of it); 0 when unknown.
quint16 VardokClassIDOfName(const QString& AClassName);

// Line breaks of any form (CR LF, CR, LF) as CR LF.
QString NormalizeLineBreaksCRLF(const QString& AText);

// The document a node belongs to (the node itself when it is the document); for
// TVStoreXML implementations, which create their elements through it.
QDomDocument VardokXMLOwnerDocument(const QDomNode& ANode);
