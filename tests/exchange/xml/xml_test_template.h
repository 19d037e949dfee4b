#pragma once
// Building XML export templates in the tests and running them on an object the way
// the export does: the template copied per object, transformed, written.

#include <QRegularExpression>
#include <QString>
#include <memory>
#include <ostream>

#include "data/objects/vardok_object.h"
#include "exchange/xml/xml_template.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace xml_test {

inline QString S(const char* t) { return QString::fromUtf8(t); }

// The written document without declaration and without the indentation between elements.
inline QString Compact(QString AXML) {
  AXML.remove(S("<?xml version=\"1.0\"?>")).remove(S("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  return AXML.replace(QRegularExpression(S(">\\s+<")), S("><")).trimmed();
}

inline TVClass_XML_Node* AddNode(TVClass_XML_Node* AParent, const char* ATag, const char* AText = "") {
  auto* n = AParent->XML_Nodes()->AddClassToCollection<TVClass_XML_Node>();
  n->SetTagName(S(ATag));
  n->SetNodeText(S(AText));
  return n;
}

inline TVClass_XML_Node* AddKindNode(TVClass_XML_Node* AParent, const char* ATag, TTransformItemType AKind) {
  TVClass_XML_Node* n = AddNode(AParent, ATag);
  n->XML_TransformItem()->SetTransformType(AKind);
  return n;
}

inline TVClass_XML_Node* AddMacroNode(TVClass_XML_Node* AParent, const char* ATag, const char* AMacro,
                                      const char* ACondition = "") {
  TVClass_XML_Node* n = AddKindNode(AParent, ATag, Transform_Macro);
  n->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroText(S(AMacro));
  n->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroCondition(S(ACondition));
  return n;
}

// A node of a kind that reads the table ATable (table nodes and the layer generator).
inline TVClass_XML_Node* AddTableNode(TVClass_XML_Node* AParent, const char* ATag, const char* ATable,
                                      TGeneratorType AType, TTransformItemType AKind = Transform_Table) {
  TVClass_XML_Node* n = AddKindNode(AParent, ATag, AKind);
  n->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTable(S(ATable));
  n->XML_TransformItem()->XML_TransformItem_Table()->SetGeneratorType(AType);
  return n;
}

inline TVClass_XML_Attribute* AddAttribute(TVClass_XML_Node* ANode, const char* AName, const char* AContent) {
  auto* a = ANode->XML_Attributes()->AddClassToCollection<TVClass_XML_Attribute>();
  a->SetName(S(AName));
  a->SetContent(S(AContent));
  return a;
}

// The template copied for the object, run and written; the copy stays in ACopy.
inline QString RunCopy(const TVClass_XML_Document& ATemplate, std::unique_ptr<TVClass_VardokObject> AObject,
                       std::unique_ptr<TVClass_XML_Document>& ACopy) {
  ACopy.reset(static_cast<TVClass_XML_Document*>(ATemplate.CreateRootClassCopy().release()));
  ACopy->FLocObj = std::move(AObject);
  ACopy->RunTransformation();
  return Compact(QString::fromUtf8(ACopy->SaveToOrderedXML()));
}

}  // namespace xml_test
