// Design profiles of a stored object: three data sequences "_DPBE:", "_DPLE:" and
// "_DPHE:" + name (best, low and high estimate), edited side by side per depth in
// one edit table whose columns 3 to 6 are depth, best, low and high.

#include <vector>

#include "framework/classes/localize_strings.h"
#include "core/real_numbers.h"
#include "data/objects/vardok_object.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

const char* const kProfilePrefixes[3] = {"_DPBE:", "_DPLE:", "_DPHE:"};

QString ProfileSequence(qint32 AIndex, const QString& AName) {
  return QString::fromLatin1(kProfilePrefixes[AIndex]) + AName;
}

constexpr qint32 kDepthColumn = 3;
constexpr qint32 kValueColumn = 4;

// The layer bottoms of the object's default layer table, in order (none when there
// is no such table or, for a ground description, no borehole).
bool LayerBottoms(TVClass_VardokObject* AObject, std::vector<double>& ABottoms) {
  const QString found = AObject->LAYERS_AutoFindTable();
  TVClass_Table* table = found.isEmpty() ? nullptr : AObject->TABLES_FindTable(found);
  const TVClass_TableStructure* s = table ? table->GetTableStructure() : nullptr;
  if (!table || !s) return false;
  const QString desc = table->TableDescriptor();
  if (s->Description()->IsClassData()) {
    auto* gd = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(table->GetTableClassData());
    if (!gd || gd->UGL_Boreholes()->Count() == 0) return false;
    const TVClass_UGL_Layers* layers = gd->UGL_Boreholes()->Item(0)->LayerData()->UGL_Layers();
    for (qint32 i = 0; i < layers->Count(); ++i) ABottoms.push_back(layers->Item(i)->Bottom());
    return true;
  }
  const qint32 to = s->GetDepthToFldNr();
  const qint32 n = AObject->TABLES_GetTypeDependedRecordCount(desc, -1);
  for (qint32 i = 0; i < n; ++i)
    if (const TVClass_Record* r = AObject->TABLES_GetRecord(desc, i, -1)) ABottoms.push_back(r->GetValueReal(to));
  return true;
}

}  // namespace

TVClass_Table* TVClass_VardokObject::DATASEQ_DesignProfileEditTable() const {
  return static_cast<TVClass_Table*>(FEditDesignProfileTable.get());
}

void TVClass_VardokObject::DATASEQ_PrepareDesignProfileEditTable() {
  if (FEditDesignProfileTable) return;
  auto table = TVClass_Table::CreateRuntime(this);
  TVClass_TableStructure* s = table->GetObjectAs<TVClass_TableStructure>(1);
  s->Description()->SetTab_Type(11);
  s->Description()->SetTab_Desc(QStringLiteral("$DPSTRUC"));
  if (const TVClass_TableStructure* values = TABLES_FindDataStructure(11, false)) {
    const TVClass_FieldDefs* source = values->FieldDefs();
    bool complete = true;
    for (qint32 i = 0; i <= kDepthColumn; ++i) {
      if (i >= source->Count()) {
        complete = false;
        break;
      }
      s->FieldDefs()->AddClassCopyToCollection(source->FieldDef(i));
    }
    if (complete && source->Count() > kValueColumn) {
      static const char* const names[3][2] = {{"BE", "Best E."}, {"LE", "Low E."}, {"HE", "High E."}};
      for (const auto& n : names) {
        auto* f = static_cast<TVClass_FieldDef*>(s->FieldDefs()->AddClassCopyToCollection(source->FieldDef(kValueColumn)));
        f->SetField_Name(QString::fromLatin1(n[0]));
        f->Field_LongLocalizeStrings()->SetupNew(QString::fromLatin1(n[1]));
        f->SetField_Fmt(QStringLiteral("10"));
      }
    }
  }
  FEditDesignProfileTable = std::move(table);
}

void TVClass_VardokObject::DATASEQ_PrepareDesignProfileTable(const QString& ProfilName) {
  DATASEQ_PrepareDesignProfileEditTable();
  TVClass_Table* edit = DATASEQ_DesignProfileEditTable();
  edit->ClearRecords();
  edit->GetTableStructure()->Description()->DisplayName_LocalizeStrings()->SetupNew(ProfilName);
  for (qint32 k = 0; k < 3; ++k) {
    const TVClass_Table* sequence = DATASEQ_FindTableByName(ProfileSequence(k, ProfilName));
    if (!sequence || sequence->GetRecordCount() == 0) continue;
    const qint32 column = kValueColumn + k;
    std::vector<const TVClass_Record*> records;
    for (qint32 i = 0; i < sequence->GetRecordCount(); ++i) records.push_back(sequence->GetRecord(i));
    for (const TVClass_Record* r : records) {
      const QString depth = r->GetValue(kDepthColumn);
      TVClass_Record* target = nullptr;
      for (qint32 i = 0; i < edit->GetRecordCount() && !target; ++i)
        if (edit->GetRecord(i)->GetValue(kDepthColumn) == depth) target = edit->GetRecord(i);
      if (!target) {
        target = edit->AppendRecord();
        target->AssignValues(r);
        if (k != 0) target->SetValue(kValueColumn, QString());
      }
      target->SetValue(column, r->GetValue(kValueColumn));
    }
  }
  edit->SortByField(kDepthColumn);
  if (TVClass_TableData* data = edit->GetTableData()) data->RecordIDs_Create();
}

void TVClass_VardokObject::DATASEQ_CreateDesignProfile(const QString& ProfilName,
                                                       TSVO_DesignProfilType DesignProfilType) {
  TVClass_Table* sequences[3];
  for (qint32 k = 0; k < 3; ++k) sequences[k] = DATASEQ_TableNeeded(ProfileSequence(k, ProfilName));
  if (DesignProfilType == dpt_user) return;
  std::vector<double> bottoms;
  if (!LayerBottoms(this, bottoms)) return;
  std::vector<double> depths{0.0};
  for (size_t i = 0; i < bottoms.size(); ++i) {
    const double b = bottoms[i];
    if (DesignProfilType == dpt_doubleLayer && i + 1 < bottoms.size()) {
      depths.push_back(b - 0.001);
      depths.push_back(b);
      depths.push_back(b + 0.001);
    } else {
      depths.push_back(b);
    }
  }
  for (double depth : depths)
    for (TVClass_Table* t : sequences)
      if (t) t->AppendObjectRecord()->SetValueReal(kDepthColumn, depth, 3);
}

void TVClass_VardokObject::DATASEQ_DeleteDesignProfile(const QString& ProfilName) {
  TVClass_Table* edit = DATASEQ_DesignProfileEditTable();
  if (!edit) return;
  for (qint32 k = 0; k < 3; ++k) {
    QString desc;
    if (DATASEQ_IsRegistered(ProfileSequence(k, ProfilName), desc)) DATASEQ_DeleteSndTable(desc);
  }
  edit->ClearRecords();
}

void TVClass_VardokObject::DATASEQ_RenameDesignProfile(const QString& AProfilName) {
  TVClass_Table* edit = DATASEQ_DesignProfileEditTable();
  if (!edit) return;
  TVClass_LocalizeStrings* names = edit->GetTableStructure()->Description()->DisplayName_LocalizeStrings();
  const QString old = edit->GetTableStructure()->Description()->DisplayNameCLDefault();
  for (qint32 k = 0; k < 3; ++k) {
    QString desc;
    if (!DATASEQ_IsRegistered(ProfileSequence(k, old), desc)) continue;
    TVClass_Record* r = DATASEQ_ReturnSndRegRecord(desc);
    if (!r) continue;
    const QString name = ProfileSequence(k, AProfilName);
    r->SetValue(QStringLiteral("SNDNAME"), name);
    if (TVClass_Table* reg = DATASEQ_RegisterTable()) DATASEQ_SetPardescTypeGUID(name, reg->GetTableStructure(), r);
    r->SetRecordState(trst_update);
  }
  names->SetupNew(AProfilName);
}
