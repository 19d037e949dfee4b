// Dictionary files (".GSD") and the dictionary registration ("DICREG.SYS"), in the
// current and the older form, then a few lookups on what was loaded. Input: mode
// byte (bit 0: registration, bit 1: put a header of the older generation in front,
// bit 2: put a current header in front), the code text to look up, the file bytes.
#include "fuzz_common.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/vardok_stream.h"
#include "model/objecttypes/dictionary_registration.h"

namespace {
QByteArray Header(const TSTMIdf& AIdf, quint16 AOldID, quint8 AHi, quint8 ALo) {
  TVardokStream s;
  TSWriter w(s);
  w.WriteWord(AOldID);
  w.WriteSTM_ID(QString(AIdf.STM_ID));
  w.WriteByte(AHi);
  w.WriteByte(ALo);
  return s.Data();
}
}  // namespace

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QString code = in.Text();
  QByteArray bytes = in.Rest();
  const bool registration = mode & 1;
  const TSTMIdf& idf = registration ? STMIdf_DICREG : STMIdf_DICSTM;
  const quint16 oldID = registration ? 2051 : 2049;
  if (mode & 2) bytes.prepend(Header(idf, oldID, 1, mode >> 4 & 3));
  else if (mode & 4) bytes.prepend(Header(idf, oldID, 2, 2));
  fuzz::Run([&] {
    TVardokStream s(bytes);
    if (registration) {
      auto reg = TVClass_DictionaryRegistration::CreateRoot();
      reg->LoadVardokClassFromStream(s);
      reg->GetRegistrationItemByDescriptor(code);
      TVardokStream out;
      reg->SaveVardokClassToStream(out);
      return;
    }
    auto dic = TVClass_Dictionary::CreateRoot();
    dic->LoadVardokClassFromStream(s);
    QChar mark('?');
    dic->SEARCH_CODEExt(code, mark, nullptr);
    TVardokStringList parts;
    dic->SEARCH_ConcatCodes(code, nullptr, parts);
    dic->TRANSLATE_MultiCodeInputContent(code);
    TVardokStringList longs;
    dic->GetDefaultLongs(longs, dicblo_AddEmptyEntry | dicblo_OrderByTreeStructure, nullptr, gstr_automatic);
    TVardokStream out;
    dic->SaveVardokClassToStream(out);
  });
}
