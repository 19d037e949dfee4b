// Stored-object loaders of outside bytes: the object stream ("Vardok20-LOCOBJ",
// current and older form), and the zipped blobs of a database row: data-sequence
// text read into a value table, class data read as class XML or binary stream.
// Input: mode byte, then the bytes.
#include "core/zip/zip_helpers.h"
#include "data/objects/vardok_object.h"
#include "fuzz_common.h"
#include "framework/persistent/stored_texts.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/table.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte() % 4;
  QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    if (mode == 0) {
      auto object = TVClass_VardokObject::Empty_Create();
      TVardokStream s(bytes);
      object->LoadVardokClassFromStream(s);
      TVardokStream out;
      object->SaveVardokClassToStream(out);
      return;
    }
    UnzipFirstEntryInStream(bytes);
    TVardokStream content(bytes);
    if (mode == 1) {
      auto table = TVClass_Table::CreateFromSystemStructure(QStringLiteral("SNDDATA"));
      table->AddDataSequenceBlobString(1, DecodeAnsiOrUTF8String(content.Data()));
      (void)TVClass_VardokObject::DATASEQ_CreateSndBlobString(table.get());
    } else {
      auto data = TV_Vardok::CreateRoot();
      if (mode == 2)
        data->LoadFromClassXMLStream(content);
      else
        data->LoadVardokClassFromStream(content);
    }
  });
}
