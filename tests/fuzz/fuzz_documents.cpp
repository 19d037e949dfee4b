// Document parsers of outside input: the zipped data of a document row, the stored
// folder tree of a level (current and legacy form) and the default folder-tree text
// of a database's configuration. Input: mode byte, then the bytes.
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "fuzz_common.h"
#include "framework/persistent/vardok_stream.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte() % 3;
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    if (mode == 0) {
      auto item = TVClass_DocumentItem::CreateRoot();
      item->SetData(bytes);
      item->UnZip(true);
      return;
    }
    auto set = TVClass_DocumentsOfObject::CreateRoot();
    if (mode == 1) {
      TVardokStream s(bytes);
      set->DocumentStructure()->LoadVardokClassFromStream(s);
      set->CheckDocumentStructure(nullptr, nullptr);
      TVardokStream out;
      set->DocumentStructure()->SaveVardokClassToStream(out);
      return;
    }
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    set->LinkType = AdcTet_Project;
    set->CheckDocumentStructure(nullptr, &lines);
  });
}
