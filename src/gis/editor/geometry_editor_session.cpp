#include "gis/editor/geometry_editor_session.h"

#include "core/messages.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "gis/maps/vore_map.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {
const QString kVoreKey = QStringLiteral("ChildWindows\\VORE");
const QString kMappingSection = QStringLiteral("LastUsedFieldMapping");
const QString kMappingPrefix = QStringLiteral("FLD");
const QString kGeometryField = QStringLiteral("GEOWKT");
// Save with update flags and history, as every object save of an editor.
constexpr TPJO_SaveLOCOptions kSaveMode = SaveOpt(slo_CalcUpdateFlags) | SaveOpt(slo_History);
}  // namespace

QString LastBracketedText(const QString& AText) {
  const qsizetype close = AText.lastIndexOf(u']');
  if (close < 0) return QString();
  qint32 depth = 0;
  for (qsizetype i = close; i >= 0; --i) {
    if (AText[i] == u']') ++depth;
    else if (AText[i] == u'[' && --depth == 0) return AText.mid(i + 1, close - i - 1);
  }
  return QString();
}

// ---- Serializer ---------------------------------------------------------------------------

TVardokObjectSerialize::TVardokObjectSerialize() : FDBDataObject(TVClass_DBData_Object::CreateRoot()) {}

TVardokObjectSerialize::~TVardokObjectSerialize() = default;

void TVardokObjectSerialize::PrepareGeneralData() {
  if (FAssignedLOCID != -1) return;
  if (!FDatabase) throw EVardokError(2013, GetMsgText(2013) + QStringLiteral("\nno database"));
  TVardokObjectDatabase objects(FDatabase);
  QString project = FAssignedPRJID;
  const qint32 number = FDBDataObject->OBJECT_New(objects, FOTDescriptor, project);
  if (project.compare(FAssignedPRJID, Qt::CaseInsensitive) != 0) FAssignedPRJID = project;
  try {
    auto object = TVClass_VardokObject::Database_Create(FDatabase);
    object->RUNTIME_InitialisationNewInProject(FDatabase->PROJECT_ProjectGUID(FAssignedPRJID), FAssignedPRJID, 0,
                                               objects.ObjectTypeDefinitions(), FOTDescriptor);
    if (FValueReplaceList)
      FDBDataObject->OBJECT_ReplaceObjectGeneralData(objects, FAssignedPRJID, number, *FValueReplaceList);
    // The object initialised with number 0 is not saved: that would store a second
    // object 0 beside the new one. The stored new object is what is loaded into it.
    FDBDataObject->OBJECT_LoadData(objects, object.get(), FAssignedPRJID, number);
    FVardokObject = std::move(object);
    FAssignedLOCID = number;
  } catch (...) {
    FDBDataObject->OBJECT_Delete(objects, FAssignedPRJID, number, 0);
    throw;
  }
}

void TVardokObjectSerialize::SaveFinal(const QString& AWKTString) {
  if (!FVardokObject || !FGeometryTableStructure || !FDatabase) return;
  TVClass_Table* table = FVardokObject->TABLES_FindTable(FGeometryTableStructure->Description()->Tab_Desc());
  if (!table) return;
  const qint32 field = FGeometryTableStructure->FieldDefs()->FindFieldIndex(kGeometryField);
  if (table->GetRecordCount() == 1 && field >= 0) {
    TVClass_Record* record = table->GetRecord(0);
    record->SetRecordState(trst_update);
    record->SetValue(field, AWKTString);
    table->GetTableData()->WasUpdateC = true;
  }
  TVardokObjectDatabase objects(FDatabase);
  FDBDataObject->OBJECT_SaveData(objects, FVardokObject.get(), kSaveMode);
  FDataSaved = true;
}

TVClass_Record* TVardokObjectSerialize::GENDATA_Record() const {
  if (!FVardokObject || !FGeneralDataTableStructure) return nullptr;
  TVClass_Table* table = FVardokObject->TABLES_FindTable(FGeneralDataTableStructure->Description()->Tab_Desc());
  return table && table->GetRecordCount() > 0 ? table->GetRecord(0) : nullptr;
}

void TVardokObjectSerialize::RemoveObject() {
  if (FAssignedLOCID == -1 || !FDatabase) return;
  TVardokObjectDatabase objects(FDatabase);
  FDBDataObject->OBJECT_Delete(objects, FAssignedPRJID, FAssignedLOCID, 0);
  // The object is gone: a later save must not write it back.
  FVardokObject.reset();
  FAssignedLOCID = -1;
}

// ---- Session ------------------------------------------------------------------------------

TGeometryEditorSessionVariables::TGeometryEditorSessionVariables() = default;
TGeometryEditorSessionVariables::~TGeometryEditorSessionVariables() = default;

void TGeometryEditorSessionVariables::SetVardokMap(TVClass_VORE_Map* AMap) {
  FVardokMap = AMap;
  FVardokObjectSerialize.FDatabase = AMap ? AMap->Database() : nullptr;
}

TSupportedGeometries TGeometryEditorSessionVariables::SupportedGeometries() const {
  const TVClass_TableStructure* geometry = GeometryTableStructure();
  if (!geometry || !geometry->Description() || !geometry->Description()->Tab_ExtOptions()) return 0;
  return geometry->Description()->Tab_ExtOptions()->GetSupportedGeometries();
}

void TGeometryEditorSessionVariables::SaveFieldMappings(const QStringList& AList) {
  FFieldMappings = AList;
  RegWriteStringList(kVoreKey, kMappingSection, kMappingPrefix, FFieldMappings);
}

void TGeometryEditorSessionVariables::InitFieldMappingsFromRegistry() {
  RegReadStringList(kVoreKey, kMappingSection, kMappingPrefix, FFieldMappings, 255);
}

void TGeometryEditorSessionVariables::GetReplaceList(QStringList& AList) const {
  const auto put = [&](const QString& AKey, const QString& AValue) {
    const QString prefix = AKey + u'=';
    for (QString& line : AList)
      if (line.startsWith(prefix)) {
        line = prefix + AValue;
        return;
      }
    AList.append(prefix + AValue);
  };
  for (const QString& line : FFieldValues) {
    const qsizetype eq = line.indexOf(u'=');
    const QString value = eq < 0 ? QString() : line.mid(eq + 1);
    if (value.isEmpty()) continue;
    if (!value.contains(u';')) put(LastBracketedText(line.left(eq)), value);
  }
  // The code of the map always closes the list, also over a mapped "EPSG".
  AList.removeIf([](const QString& ALine) { return ALine.startsWith(QStringLiteral("EPSG=")); });
  AList.append(QStringLiteral("EPSG=") + QString::number(FVardokMap ? FVardokMap->PRINT_MapEPSG() : 0));
}
