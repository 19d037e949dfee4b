#pragma once
// Small dictionaries built in code for the dictionary and registration tests.

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "model/dictionaries/dictionary.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

inline void RegisterDictionaryTestClasses() {
  static bool done = false;
  if (done) return;
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();
  done = true;
}

// A dictionary of standard 1 with the delimiters and codes given as {code, long}.
inline std::unique_ptr<TVClass_Dictionary> MakeDictionary(
    const QString& ADescriptor, const std::vector<std::pair<QString, QString>>& ACodes,
    const QString& ADelimiters = QStringLiteral(",;()"), quint32 AOptions = 0) {
  auto dic = TVClass_Dictionary::CreateRoot();
  TVClass_DictionaryDescription* d = dic->Description();
  d->SetDescriptor(ADescriptor);
  d->SetDisplayName(ADescriptor + QStringLiteral(" codes"));
  d->SetDefaultStandard(1);
  d->SetOptions(AOptions);
  d->SetDelimiters(ADelimiters);
  for (const auto& [code, text] : ACodes) dic->Codes()->CODE_Add(code, text, QString());
  dic->Codes()->PrepareRuntimes();
  if (d->UseExtIntCodes()) dic->Codes()->PrepareExtIntCodes();
  return dic;
}

inline void AddParam(TVClass_Dictionary& ADic, const QString& AName, const QString& AContent,
                     const QString& ANorm = QString()) {
  auto* p = ADic.Params()->AddClassToCollection<TVClass_DictionaryParam>();
  p->SetParamName(AName);
  p->SetDefaultContent(AContent);
  p->ParamDefs()->DefaultParamDef()->SetNorm(ANorm);
}

// A class node under the parent holding code nodes for the codes.
inline TVClass_DictionaryTreeNode* AddClassNode(TVClass_DictionaryTreeNode* AParent, const QString& AName,
                                                const QString& AData, const QStringList& ACodes) {
  TVClass_DictionaryTreeNode* n = AParent->ChildNodes()->AddNode();
  n->SetNodeType(dicttn_class);
  n->SetNodeName(AName);
  n->SetNodeData(AData);
  for (const QString& c : ACodes) {
    TVClass_DictionaryTreeNode* cn = n->ChildNodes()->AddNode();
    cn->SetNodeType(dicttn_code);
    cn->SetNodeName(c);
  }
  return n;
}
