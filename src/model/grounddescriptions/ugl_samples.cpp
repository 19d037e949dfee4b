// Samples of a ground description: the entries follow the object's sample table,
// and before drawing they become a synthetic log of sample descriptions and a
// text field of the sample records.

#include "core/real_numbers.h"
#include "framework/persistent/collection_queries.h"
#include "model/grounddescriptions/ags_export_filter.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/grounddescriptions/ugl_object_intf.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_structure.h"

namespace {
// Descriptor of the synthetic log. The log of one description type appends ":" and that type's
// macro, so several logs can stand side by side.
const QString kSampleLog = QStringLiteral("%G1SMPGD");
// The name under which the description text is searched and added, in the sample table and in the
// synthetic logs alike.
const QString kSampleText = QStringLiteral("%SMPDESC");
}  // namespace

// Matches the sample entries with the object's sample table by INVID: entries no longer listed are
// freed, missing ones are added, and the rest keep their layers. Without an object nothing
// changes; without a standard the list is requested with an empty string of sample types.
void TVClass_UGL_Borehole::UGL_PrepareSamples() {
  IUGLVardokObject* object = StoredObject();
  if (!object) return;
  const TVClass_UGL_Conf_Standard* standard = UGL_Config_Standard();
  const QString kinds = standard ? standard->UGL_Conf_Samples()->SampleTypes() : QString();
  TVardokStringList listed;
  object->INVID_PrepareINVIDs(9, QString(), kinds, QStringLiteral("TESTTYPE"), false, listed);
  // Line i and object i of the list describe the same sample, so the second loop below reads both
  // with one index.
  QStringList invids = listed.Lines();
  TVClass_UGL_Samples* samples = SampleData()->UGL_Samples();
  bool changed = false;
  // Runs from the end, because freeing an entry moves the later ones down and a forward loop would
  // pass over the next one.
  for (qint32 i = samples->Count() - 1; i >= 0; --i)
    if (!invids.contains(samples->Item(i)->INVID())) {
      samples->AtFree(i);
      changed = true;
    }
  for (qint32 i = 0; i < listed.Count(); ++i) {
    auto* sample = dynamic_cast<TVClass_UGL_Sample*>(samples->CollectionClassItemByValue(1, TVardokVariant(invids[i])));
    if (!sample) {
      sample = samples->AddClassToCollection<TVClass_UGL_Sample>();
      sample->SetINVID(invids[i]);
      changed = true;
    }
    // An entry that brings no record leaves the sample with the type, name and depths it had.
    if (const auto* record = dynamic_cast<const TVClass_Record*>(listed.Objects(i))) {
      sample->SampleType = record->GetValue(7);
      sample->SampleName = record->GetValue(5);
      sample->SampleTop = record->GetValueReal(3);
      sample->SampleBottom = record->GetValueReal(4);
    }
  }
  // Sorting waits until new entries are appended and the fields are refreshed.
  // CreateSampleBorelog_PrepareForGraphic later walks the samples in this order with one running
  // depth.
  samples->SortUp(false);
  // The flag goes to the table of the ground description, and is set for added or freed entries;
  // refreshed fields alone do not raise it.
  if (changed)
    if (TVClass_Table* table = object->TABLES_FindTable(UGL_Config_Descriptor()))
      if (TVClass_TableData* data = table->GetTableData()) data->WasUpdateC = true;
}

void TVClass_UGL_Borehole::CreateSampleBorelog_PrepareForGraphic(const QString& ADescriptor, bool AIsFirstBorelog) {
  IUGLVardokObject* object = StoredObject();
  if (!object) return;
  TVClass_TableStructure* source = object->TABLES_FindDataStructure(ADescriptor);
  if (!source) return;
  auto build = [&](const QString& D, const QString& N) {
    TVClass_TableStructure* s = object->OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(D, N, 40, 9, 1281);
    // The copied layers need the same fields as the source, so its field definitions are taken
    // over before the log is filled.
    if (s) s->FieldDefs()->AssignClass(source->FieldDefs());
    TVClass_Table* table = object->TABLES_TableNeeded(D);
    auto* log = table ? dynamic_cast<TVClass_UGL_Borehole*>(table->GetTableClassData()) : nullptr;
    if (!log) return;
    // The log is a borehole of its own and gets the standard, the description type and the source
    // descriptor from this one, since its own descriptor is synthetic.
    log->SetStandardID(StandardID());
    log->SetDescriptionTypeMacro(DescriptionTypeMacro());
    log->FSampleGD_Config_Descriptor = ADescriptor;
    TVClass_UGL_Layers* target = log->LayerData()->UGL_Layers();
    // Bottom of the last layer written; it runs on across the samples, so overlaps between two
    // samples are seen too.
    double lastBottom = 0;
    const TVClass_UGL_Samples* samples = SampleData()->UGL_Samples();
    for (qint32 i = 0; i < samples->Count(); ++i) {
      const TVClass_UGL_Layers* layers = samples->Item(i)->LayerData()->UGL_Layers();
      for (qint32 k = 0; k < layers->Count(); ++k) {
        const TVClass_UGL_Layer* l = layers->Item(k);
        const double t = l->TopSampleLayer(), b = l->BottomSampleLayer();
        // A layer that ends at or above the depth already reached would add nothing and is
        // dropped. One that overlaps in part is kept: after 2.0, a layer from 1.5 to 2.5 adds the
        // stretch down to 2.5.
        if (CompareReals(b, lastBottom) <= 0) continue;
        if (CompareReals(lastBottom, t) < 0) {
          auto* gap = target->AddClassToCollection<TVClass_UGL_Layer>();
          // The gap ends where the next sample layer begins, and the flag tells it apart from a
          // described layer.
          gap->SetBottom(t);
          gap->RuntimeEmptySampleLayer = true;
        }
        auto* copy = static_cast<TVClass_UGL_Layer*>(target->AddClassCopyToCollection(l));
        // The bottom is set again as a depth in the borehole, because a layer's own bottom counts
        // within its sample (a newly added one gets the sample length).
        copy->SetBottom(b);
        lastBottom = b;
      }
    }
  };
  // The general log comes from the first borehole alone. A borehole with a description type also
  // gets its own log, so the first one can build two.
  if (AIsFirstBorelog) build(kSampleLog, QStringLiteral("Sample ground descriptions"));
  if (!DescriptionTypeMacro().isEmpty()) {
    const TVClass_UGL_Conf_DescriptionType* t = UGL_Config_DescriptionType();
    build(kSampleLog + QLatin1Char(':') + DescriptionTypeMacro(),
          QStringLiteral("Sample ground descriptions ") + (t ? t->DescriptionTypeFullName() : QString()));
  }
}

// Joins the layer descriptions of each sample into one text and writes it to the sample's record.
// It must follow CreateSampleBorelog_PrepareForGraphic, which adds the structures of the synthetic
// logs that are looked up here.
void TVClass_UGL_Borehole::CreateSampleDescriptions_PrepareForGraphic(bool AIsFirstBorelog) {
  IUGLVardokObject* object = StoredObject();
  if (!object) return;
  const QString sampleStructure = object->TABLES_FindDataStructureDesc(9);
  if (sampleStructure.isEmpty()) return;
  auto fill = [&](const QString& D) {
    TVClass_TableStructure* s = object->TABLES_FindDataStructure(D);
    if (!s) return;
    if (!s->FieldDefs()->FindFieldDef(kSampleText))
      s->FieldDefs()->AddMemoFieldDef(kSampleText, QStringLiteral("Ground description"));
    TVClass_Table* table = object->TABLES_FindTable(D);
    if (!table) return;
    // A table may hold a structure of its own. It has to receive the new field first, because the
    // field index below is taken from the table's structure.
    if (TVClass_TableStructure* own = table->GetTableStructure(); own != s) own->AssignClass(s);
    const qint32 field = table->GetTableStructure()->FindFieldIndex(kSampleText);
    const TVClass_UGL_Samples* samples = SampleData()->UGL_Samples();
    for (qint32 i = 0; i < samples->Count(); ++i) {
      const TVClass_UGL_Sample* sample = samples->Item(i);
      // Records are matched by the sample's INVID; a sample without a record in this table is
      // passed over.
      TVClass_Record* r = table->GetTableData()->FindRecordByFieldValue(2, sample->INVID());
      if (!r) continue;
      QString text;
      const TVClass_UGL_Layers* layers = sample->LayerData()->UGL_Layers();
      for (qint32 k = 0; k < layers->Count(); ++k) {
        if (k > 0) text += QLatin1Char(' ');
        // Every layer ends with a full stop and a space parts it from the next: "Sand" and "Clay"
        // give "Sand. Clay.". The text so far is stored after each layer, so the last write holds
        // all of it and a sample without layers leaves its record untouched.
        text += layers->Item(k)->DescriptionWithoutLF() + QLatin1Char('.');
        r->SetValue(field, text);
      }
    }
  };
  // With an export filter, the borehole whose description type equals it supplies the general
  // tables, whatever its position, and the tables of single description types are not filled.
  const QString filter = AGSExportDescriptionTypeFilter();
  if (!filter.isEmpty()) {
    if (DescriptionTypeMacro() == filter) {
      fill(sampleStructure);
      fill(kSampleLog);
    }
    return;
  }
  // Restricted to the first borehole, as a later one would overwrite its texts in the same
  // records.
  if (AIsFirstBorelog) {
    fill(sampleStructure);
    fill(kSampleLog);
  }
  if (!DescriptionTypeMacro().isEmpty()) fill(kSampleLog + QLatin1Char(':') + DescriptionTypeMacro());
}

// Completes the field definitions of the ground description before any log is built, because each
// synthetic log copies them from this structure.
void TVClass_UGL_ObjectGroundDescription::VObjectClassData_PrepareForGraphic(TV_Vardok*, const QString&) {
  IUGLVardokObject* object = nullptr;
  if (!ParentSupports(object)) return;
  QString descriptor;
  if (!object->TABLES_FindTableClassData(1270, descriptor)) return;
  TVClass_TableStructure* structure = object->TABLES_FindDataStructure(descriptor);
  if (!structure) return;
  if (!structure->FieldDefs()->FindFieldDef(QStringLiteral("UNITSYMBOL")))
    structure->FieldDefs()->AddTextFieldDef(QStringLiteral("UNITSYMBOL"), 254, GetMsgText(2073));
  TVClass_UGL_Boreholes* boreholes = UGL_Boreholes();
  for (qint32 i = 0; i < boreholes->Count(); ++i) boreholes->Item(i)->AddSpecialTranslationStyleFields(structure->FieldDefs());
  // Done after every borehole has added its fields, so that the table's own structure receives
  // them all in one copy.
  if (TVClass_Table* table = object->TABLES_FindTable(descriptor))
    if (TVClass_TableStructure* own = table->GetTableStructure(); own != structure) own->AssignClass(structure);
  for (qint32 i = 0; i < boreholes->Count(); ++i) {
    boreholes->Item(i)->CreateSampleBorelog_PrepareForGraphic(descriptor, i == 0);
    boreholes->Item(i)->CreateSampleDescriptions_PrepareForGraphic(i == 0);
  }
}

// Gives a layer the user adds to a sample a useful start: the first layer of a sample takes over
// the last layer of the sample before it, if there is one. Layers outside a sample are left alone.
void TVClass_UGL_Layer::AfterUserAddCollectionItem() {
  inherited::AfterUserAddCollectionItem();
  TVClass_UGL_Sample* sample = Sample();
  if (!sample) return;
  auto* samples = dynamic_cast<TVClass_UGL_Samples*>(sample->ParentVardok);
  auto* layers = dynamic_cast<TVClass_UGL_Layers*>(ParentVardok);
  if (samples && layers && layers->IndexOf(this) == 0) {
    const qint32 si = samples->IndexOf(sample);
    if (si > 0) {
      const TVClass_UGL_Layers* before = samples->Item(si - 1)->LayerData()->UGL_Layers();
      if (before->Count() > 0) AssignClass(before->Item(before->Count() - 1));
    }
  }
  // Follows the copy, so that the new layer reaches down to the end of its own sample whatever the
  // copied layer held.
  SetBottom(sample->SampleLength());
}
