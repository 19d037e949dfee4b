// System files of the configuration and system folders read as object streams:
// the object-type definitions ("LTPDEF.SYS"), the measurement description
// ("INVDEF.SYS") and the unit definitions (checked as a fetched unit system).
// Input: mode byte (low bits: file kind; bit 2: put the file's current header
// in front), the file bytes.
#include "fuzz_common.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/vardok_stream.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type_definitions.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    switch (mode % 3) {
    case 0:
      fuzz::LoadFile<TVClass_ObjectTypeDefinitions>(bytes, mode & 4);
      break;
    case 1:
      fuzz::LoadFile<TVClass_MeasurementDescription>(bytes, mode & 4);
      break;
    default:
      LoadCheckedUnitSystem(bytes);
    }
  });
}
