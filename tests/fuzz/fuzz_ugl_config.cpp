// Ground-description configuration files ("*.UGL"), with and without their header
// (the older form reads 8-bit texts), then the operations core start and the layer
// tables run on a loaded configuration. Input: mode byte (bit 0: put the current
// header in front, bit 1: a newer version in it), a field name, the file bytes.
#include "fuzz_common.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/tables/table_structure.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QString field = in.Text();
  QByteArray bytes = in.Rest();
  if (mode & 1) {
    TVardokStream h;
    TSWriter w(h);
    w.WriteStreamHeader(STMIdf_UGLCONFIG, 0);
    QByteArray header = h.Data();
    if (mode & 2) header[header.size() - 2] = 2;
    bytes.prepend(header);
  }
  fuzz::Run([&] {
    auto conf = TVClass_UGL_Conf::CreateRoot();
    conf->ConfDescriptor = QStringLiteral("FUZZ");
    TVardokStream s(bytes);
    conf->LoadVardokClassFromStream(s);
    QStringList dictionaries;
    conf->GetDictionaryList(dictionaries);
    conf->GetDictionaryDescriptor(field);
    QStringList names;
    conf->GetVLQVarNames(names);
    conf->AddSpecialTranslationStyleFieldNames(names);
    conf->FindDescriptionType(field);
    TTV_ValidInfo info;
    conf->ClassIsValid(nullptr, &info);
    TVardokStream out;
    conf->SaveVardokClassToStream(out);
  });
}
