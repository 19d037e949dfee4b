#include "model/objecttypes/object_type_definitions_file.h"

#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "model/objecttypes/object_type_definitions.h"

QString ObjectTypeDefinitionsFilePath(const QString& AFolder) {
  const QString path = AFolder + QString::fromUtf16(ObjectTypeDefinitionsFileName);
  const QString found = FindFileIgnoreCase(path);
  return found.isEmpty() ? path : found;
}

std::unique_ptr<TVClass_ObjectTypeDefinitions> LoadObjectTypeDefinitionsFile(const QString& AFolder) {
  std::unique_ptr<TVClass_ObjectTypeDefinitions> defs = TVClass_ObjectTypeDefinitions::CreateRoot();
  defs->LoadVardokClassFromFile(ObjectTypeDefinitionsFilePath(AFolder), true);
  return defs;
}

// ---- The definitions' stream hooks ---------------------------------------------------------

TSTMIdf TVClass_ObjectTypeDefinitions::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = ObjectTypeDefinitionsOldStreamClassID;
  return ObjectTypeDefinitionsStmIdf;
}

void TVClass_ObjectTypeDefinitions::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(ObjectTypeDefinitionsStmIdf);
  const quint8 major = quint8(version & 0xFF);
  if (major > 1) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // The older form: one legacy definitions record, read with ANSI texts and
  // converted; the text mode is Unicode again afterwards, also after an error.
  TStreamStringFormatScope ansi(0);
  S.SetPosition(0);
  TSReader R(S);
  std::unique_ptr<TSObject> legacy = R.Get();
  auto* source = dynamic_cast<ILegacyObjectTypeDefinitionsSource*>(legacy.get());
  if (!source) throw EVardokError::CreateRes(1631);
  source->AssignToObjectTypeDefinitions(this);
  legacy.reset();
  AfterInitProperties();
}

void TVClass_ObjectTypeDefinitions::SaveUpdates(const QString& AFolder) {
  SaveVardokClassToFile(AFolder + QString::fromUtf16(ObjectTypeDefinitionsFileName));
}
