// Grain-size configuration files ("GrainConf.vxc"), with and without their header (the
// older form reads 8-bit texts), then the checks and the writes an editor and the
// analyses run on a loaded configuration. Input: mode byte (bit 0: put the current
// header in front, bit 1: a newer version in it), the file bytes.
#include "fuzz_common.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  QByteArray bytes = in.Rest();
  if (mode & 1) {
    TVardokStream h;
    TSWriter w(h);
    w.WriteStreamHeader(STMIdf_GRAINCONFIG, 0);
    QByteArray header = h.Data();
    if (mode & 2) header[header.size() - 2] = 2;
    bytes.prepend(header);
  }
  fuzz::Run([&] {
    auto conf = TVClass_GrainConfiguration::CreateRoot();
    TVardokStream s(bytes);
    conf->LoadVardokClassFromStream(s);
    TTV_ValidInfo info;
    conf->CheckClassValid(&info, true);
    for (qint32 i = 0; i < conf->GetFilterSets()->Count(); ++i)
      if (TVClass_GrainConfFilterSet* set = conf->GetFilterSets()->FilterSet(i)) set->GetFilters()->RemoveDuplicates();
    conf->GetAreometerDefaultTimesSets()->GetDefaultSet();
    // The first write keeps the form read, the second carries the header.
    for (int pass = 0; pass < 2; ++pass) {
      TVardokStream out;
      conf->SaveVardokClassToStream(out);
    }
  });
}
