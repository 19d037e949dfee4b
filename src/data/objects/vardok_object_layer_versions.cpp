// Versions of an object's layer description: the master table (type 18, one record
// per version, field 2 the version number) and one temporary layer table per version
// ("SV_V" + four digits, type 19).

#include "core/text_primitives.h"
#include "data/objects/vardok_object.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Holds for master and layer records alike, so both are stamped through the same index.
constexpr qint32 kVersionField = 2;

// A missing master gives an empty descriptor and thus false. In the two named masters field 3
// holds the version name; for others a version is known by its number.
bool NamedMaster(const TVClass_Table* AMaster) {
  const QString d = AMaster ? AMaster->StructureDescriptor() : QString();
  return StrSameTextAscii(d, QStringLiteral("BOKORTYP")) || StrSameTextAscii(d, QStringLiteral("BKKORTYP"));
}

bool MasterHasField(const TVClass_Table* AMaster, const char* AName) {
  return AMaster && AMaster->FindFieldIndex(QString::fromLatin1(AName)) >= 0;
}

}  // namespace

// An object without a master table counts as having one version, while an existing but empty
// master gives 0.
qint32 TVClass_VardokObject::LAYERS_GetSVVersionCount() const {
  const TVClass_Table* m = TABLES_FindTableByType(18);
  return m ? m->GetRecordCount() : 1;
}

// Blanks at the end of the argument are dropped, then the name must match exactly, and the first
// match wins. Masters without names return an empty string even if the argument is a valid number.
QString TVClass_VardokObject::LAYERS_GetSVDescByVersionName(const QString& SVVersionName) const {
  const TVClass_Table* m = CATTABS_FindMasterTable(CatT_LayerDescription);
  if (!NamedMaster(m)) return QString();
  const QString name = StrTrimRightBlanks(SVVersionName);
  for (qint32 i = 0; i < m->GetRecordCount(); ++i)
    if (m->GetRecord(i)->GetValue(3) == name)
      return CATTABS_GetTableDescriptor(CatT_LayerDescription, m->GetRecord(i)->GetValueInt(kVersionField));
  return QString();
}

// Counterpart of the lookup above, but it also serves masters without names, where the version
// number is returned as text. A descriptor whose version has no master record gives an empty
// string.
QString TVClass_VardokObject::LAYERS_GetVersionNameBySVDesc(const QString& Descriptor) const {
  const TVClass_Table* m = TABLES_FindTableByType(18);
  if (!m) return QString();
  const qint32 version = CATTABS_GetTableVersion(Descriptor);
  const TVClass_Record* r = CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, version);
  if (!r) return QString();
  return NamedMaster(m) ? r->GetValue(3) : QString::number(version);
}

TVClass_Record* TVClass_VardokObject::LAYERS_FindLayerVersionMasterRecord(const QString& ADisplayDataSourceDesc,
                                                                          QString& ALayerVersionDesc) const {
  ALayerVersionDesc = TABLES_GetDataTableDescriptorFromDisplayDataSource(ADisplayDataSourceDesc);
  TVClass_Record* r = ALayerVersionDesc.isEmpty()
                          ? nullptr
                          : CATTABS_GetMasterRecordByVersion(CatT_LayerDescription,
                                                             CATTABS_GetTableVersion(ALayerVersionDesc));
  // Descriptor and record go together: the descriptor is cleared when no record is found, so a
  // filled one means that the version exists in the master.
  if (!r) ALayerVersionDesc.clear();
  return r;
}

TVClass_Record* TVClass_VardokObject::LAYERS_FindLayerVersionMasterRecord(const QString& ADisplayDataSourceDesc) const {
  // For callers that need just the record; the descriptor is discarded.
  QString desc;
  return LAYERS_FindLayerVersionMasterRecord(ADisplayDataSourceDesc, desc);
}

bool TVClass_VardokObject::LAYERS_SEP3SchichtVersionIsERST(qint32 AVersion) const {
  const TVClass_Record* r = CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, AVersion);
  // A version without a master record is not ERST. The comparison ignores case, so "erst" counts
  // as well.
  return r && r->GetValue(QStringLiteral("INTGRUPPE")).compare(QLatin1String("ERST"), Qt::CaseInsensitive) == 0;
}

bool TVClass_VardokObject::LAYERS_TableHasIntKlassen(qint32 AnSvzID) const {
  const TVClass_Table* t = TTABS_FindTempTable(CatT_LayerDescription, AnSvzID);
  if (!t) return false;
  const qint32 f = t->FindFieldIndex(QStringLiteral("INTKLASSE"));
  // The column must exist and also hold a value in some record; an empty column counts as none.
  return f >= 0 && !t->IsEmptyColumn(f);
}

// Overwrites the field in every layer of the version, whatever it held. An empty table or a
// missing field ends the call with nothing changed.
void TVClass_VardokObject::LAYERS_SetIntGruppe(qint32 AnSvzID, const QString& AnIntGrp) {
  TVClass_Table* t = TTABS_FindTempTable(CatT_LayerDescription, AnSvzID);
  if (!t || t->GetRecordCount() == 0) return;
  const qint32 f = t->FindFieldIndex(QStringLiteral("INTGRUPPE"));
  if (f < 0) return;
  for (qint32 i = 0; i < t->GetRecordCount(); ++i) {
    TVClass_Record* r = t->GetRecord(i);
    r->SetValue(f, AnIntGrp);
    r->SetRecordState(trst_update);
  }
  // Done once after the loop, since the summary is refreshed for the whole category and not per
  // record.
  TTABS_UpdateSummaryTable(CatT_LayerDescription);
}

// Returns the new version number, or -1 on failure. VersionRecordIndex is the position of the new
// master record and stays -1 if the call ends before that record is appended.
qint32 TVClass_VardokObject::LAYERS_CopyVersion(qint32 ActVersion, qint32& VersionRecordIndex) {
  VersionRecordIndex = -1;
  TVClass_Table* master = CATTABS_MasterTableNeeded(CatT_LayerDescription);
  if (!master) return -1;
  TVClass_Record* source = CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, ActVersion);
  if (!source) return -1;
  TVClass_Table* sourceLayers = TTABS_FindTempTable(CatT_LayerDescription, ActVersion);
  const qint32 version = CATTABS_GetNewVersionNumber(CatT_LayerDescription);
  // The number is obtained before the record is appended, so running out of numbers leaves no
  // half-made version behind.
  if (version == -1) return -1;
  TVClass_Record* copy = master->AppendObjectRecord();
  // Copies every value, the version number included. Until the new number is set below, two master
  // records carry the same one, so that step must not be dropped or moved ahead of this copy.
  copy->AssignValues(source);
  master->Edit_AfterRecordDuplicate(copy);
  VersionRecordIndex = master->GetRecordCount() - 1;
  // INTGRUPPE is not carried over: the copy starts without it, if the master has such a field.
  if (MasterHasField(master, "INTGRUPPE")) copy->SetValue(QStringLiteral("INTGRUPPE"), QString());
  if (StrSameTextAscii(master->StructureDescriptor(), QStringLiteral("S3SCHTIT"))) {
    copy->SetValue(QStringLiteral("INTNEU"), QStringLiteral("2"));
    copy->SetValue(QStringLiteral("INTBASIS"), QStringLiteral("0"));
  }
  copy->SetValueInt(kVersionField, version);
  // A version without layers is a valid source. The copy then consists of its master record and no
  // layer table is created for it.
  if (!sourceLayers || sourceLayers->GetRecordCount() == 0) return version;
  TVClass_Table* layers = TTABS_FindTempTable(CatT_LayerDescription, version);
  if (!layers) layers = TTABS_AddTempTable(CatT_LayerDescription, version, QString());
  if (!layers) return -1;
  // A table found under the new number may hold leftovers, which would otherwise mix with the
  // copied layers.
  layers->ClearRecords();
  for (qint32 i = 0; i < sourceLayers->GetRecordCount(); ++i) {
    TVClass_Record* r = layers->AppendObjectRecord();
    r->AssignValues(sourceLayers->GetRecord(i));
    layers->Edit_AfterRecordDuplicate(r);
    // As with the master record, the copied values bring the old version number along, so it is
    // replaced last.
    r->SetValueInt(kVersionField, version);
  }
  TTABS_UpdateSummaryTable(CatT_LayerDescription);
  return version;
}

// Takes over just the master record of a version of another object and gives it an empty layer
// table; the layers themselves are not copied. Returns the new descriptor, for example "SV_V0003"
// for version 3, or an empty string on failure.
QString TVClass_VardokObject::LAYERS_AddSourceVersion(TVClass_VardokObject* ASourceVardokObject,
                                                      const QString& AVersionDesc) {
  if (!ASourceVardokObject) return QString();
  const TVClass_Table* sourceMaster = ASourceVardokObject->CATTABS_FindMasterTable(CatT_LayerDescription);
  // Resolved through the source object, because the descriptor refers to its versions and not to
  // those of this object.
  const TVClass_Record* sourceRecord = ASourceVardokObject->LAYERS_FindLayerVersionMasterRecord(AVersionDesc);
  TVClass_Table* master = CATTABS_MasterTableNeeded(CatT_LayerDescription);
  if (!sourceMaster || !sourceRecord || !master) return QString();
  const qint32 version = CATTABS_GetNewVersionNumber(CatT_LayerDescription);
  if (version == -1) return QString();
  TTABS_AddTempTable(CatT_LayerDescription, version, QString());
  TVClass_Record* r = master->AppendObjectRecord();
  // Values are matched by field name because the two objects may have masters of different
  // structure. The source's version number comes along and is replaced by the next line.
  r->AddValuesByName(sourceRecord, sourceMaster->FieldDefs());
  r->SetValueInt(kVersionField, version);
  return CATTABS_GetTableDescriptor(CatT_LayerDescription, version);
}

// Returns 0 if nothing was assigned, 1 if an own version with this code was replaced and 2 if a
// new one was added. AVersionCode is the digits alone, so "0003" addresses "SV_V0003".
qint32 TVClass_VardokObject::LAYERS_QUSP_AssignVersion(TVClass_VardokObject* SourceVardokObject,
                                                       const QString& AVersionCode, bool ACopyLayers) {
  if (!SourceVardokObject) return 0;
  const QString code = QStringLiteral("SV_V") + AVersionCode;
  const TVClass_Table* sourceMaster = SourceVardokObject->CATTABS_FindMasterTable(CatT_LayerDescription);
  QString sourceDesc;
  const TVClass_Record* sourceRecord = SourceVardokObject->LAYERS_FindLayerVersionMasterRecord(code, sourceDesc);
  TVClass_Table* master = CATTABS_MasterTableNeeded(CatT_LayerDescription);
  if (!sourceMaster || !sourceRecord || !master) return 0;
  qint32 result = 2;
  qint32 version = -1;
  QString ownDesc;
  if (LAYERS_FindLayerVersionMasterRecord(code, ownDesc)) {
    version = CATTABS_GetTableVersion(ownDesc);
    // The old version is deleted first and its number is used again, so the replacement keeps the
    // descriptor it had.
    CATTABS_DeleteVersion(CatT_LayerDescription, version);
    result = 1;
  } else {
    // The new number is this object's own next one and need not match the code in the source.
    version = CATTABS_GetNewVersionNumber(CatT_LayerDescription);
    if (version == -1) return 0;
  }
  // Looked up after the deletion above, not before, so that no pointer from the deleted version is
  // used.
  TVClass_Table* layers = TTABS_FindTempTable(CatT_LayerDescription, version);
  if (!layers) layers = TTABS_AddTempTable(CatT_LayerDescription, version, QString());
  TVClass_Record* r = master->AppendObjectRecord();
  r->AddValuesByName(sourceRecord, sourceMaster->FieldDefs());
  r->SetValueInt(kVersionField, version);
  // A source version without a layer table still counts as assigned, with its master record alone.
  if (ACopyLayers && layers)
    if (const TVClass_Table* sourceLayers = SourceVardokObject->TTABS_FindTempTable(CatT_LayerDescription, sourceDesc))
      for (qint32 i = 0; i < sourceLayers->GetRecordCount(); ++i) {
        TVClass_Record* l = layers->AppendObjectRecord();
        l->AddValuesByName(sourceLayers->GetRecord(i), sourceLayers->FieldDefs());
        // The layers must carry this object's number, not the source's, to belong to the new
        // version.
        l->SetValueInt(kVersionField, version);
      }
  return result;
}

// Takes codes without the "SV_V" prefix. Each one is resolved afresh after the previous deletion,
// and codes that match no version are skipped.
void TVClass_VardokObject::LAYERS_RemoveVersions(const QStringList& ARemoveLayerVersions) {
  for (const QString& t : ARemoveLayerVersions) {
    QString desc;
    if (LAYERS_FindLayerVersionMasterRecord(QStringLiteral("SV_V") + t, desc) && !desc.isEmpty())
      CATTABS_DeleteVersion(CatT_LayerDescription, CATTABS_GetTableVersion(desc));
  }
}

// Picks the version with the greatest value in field 6. Without a master table or any record in
// it, the descriptor from LAYERS_GetSEPTabDesc is returned.
QString TVClass_VardokObject::LAYERS_GetBestPLOV2() const {
  const QString result = LAYERS_GetSEPTabDesc();
  const TVClass_Table* master = CATTABS_FindMasterTable(CatT_LayerDescription);
  if (!master || master->GetRecordCount() == 0) return result;
  // The first record is the default and remains chosen when no value is above 0.
  const TVClass_Record* chosen = master->GetRecord(0);
  qint32 greatest = 0;
  for (qint32 i = 0; i < master->GetRecordCount(); ++i) {
    const qint32 v = master->GetRecord(i)->GetValueInt(6);
    // Being strictly greater keeps the earliest of equal values: 0, 2, 2 selects the second
    // record, not the third.
    if (v > greatest) {
      greatest = v;
      chosen = master->GetRecord(i);
    }
  }
  return CATTABS_GetTableDescriptor(CatT_LayerDescription, chosen->GetValueInt(kVersionField));
}
