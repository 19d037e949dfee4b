// XML documents with ordered attributes and the node trees built from them.
#include "fuzz_common.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/vardok_stream.h"

VARDOK_FUZZ_TARGET {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  fuzz::Run([&] {
    TVardokXMLDocument doc;
    doc.LoadFromXML(bytes);
    std::unique_ptr<TVClass_VardokTree> tree = TVClass_VardokTree::CreateRoot();
    tree->LoadXML(doc);
  });
  fuzz::Run([&] {
    std::unique_ptr<TVClass_VardokTree> tree = TVClass_VardokTree::CreateRoot();
    TVardokStream s(bytes);
    tree->LoadXMLStream(s);
  });
}
