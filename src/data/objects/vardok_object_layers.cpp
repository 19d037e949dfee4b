// Layer tables of a stored object: finding them, the layer at a depth, main
// layers and their components, creating and deleting layer rows, and two table
// operations of the same area (search-and-replace in a field, link rows).
//
// The depth rule: depth d lies in the layer from t to b when t < d <= b; the
// surface (0) lies in the layer whose top is 0.

#include "core/matching.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "data/objects/vardok_object.h"
#include "model/dictionaries/unit_system.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Callers use both field indexes without testing them again, so the checks for negative indexes
// must stay here. A null structure gives false.
bool HasComponents(const TVClass_TableStructure* s) {
  return s && s->Description()->LayerHasComponents() && s->GetDepthLayerIDFld() >= 0 &&
         s->GetDepthLayerCntFld() >= 0;
}

// A boundary belongs to the layer above it: with layers 0 to 2 and 2 to 5, depth 2 gives the
// first. Depth 0 needs its own case because the top of the first layer is not less than 0.
bool DepthInLayer(double ADepth, double ATop, double ABottom) {
  if (CompareReals(ADepth, 0) == 0) return CompareReals(ATop, 0) == 0;
  return CompareReals(ATop, ADepth) < 0 && CompareReals(ADepth, ABottom) <= 0;
}

// A layer id text as an integer; -1 for an empty or unreadable text.
qint32 LayerIdOf(const TVClass_Record* r, qint32 AField) {
  const QString t = r->GetValue(AField).trimmed();
  bool ok = false;
  const qint32 id = t.toInt(&ok);
  // Since -1 stands for "no id", a stored text "-1" cannot be told from an empty one. Code that
  // compares ids must therefore exclude -1 first.
  return t.isEmpty() || !ok ? -1 : id;
}

// A length in metres in another unit; unchanged when the unit is empty or no conversion
// is known.
double MetresIn(const QString& AUnit, double AValue) {
  // Starts as the input value, which is also what comes back when no unit system is loaded.
  double converted = AValue;
  if (!AUnit.isEmpty() && VardokUnitSystem) VardokUnitSystem->Convert(QStringLiteral("m"), AUnit, AValue, converted);
  return converted;
}

// A depth of a layer from ATop to ABottom placed in a layer of height AHeight that starts at 0.
double Rescaled(double ADepth, double ATop, double ABottom, double AHeight) {
  // For a layer from 2 to 6 and a height of 1, depth 3 becomes (3 - 2) * 1 / 4 = 0.25. A layer
  // without thickness takes the other branch, which avoids dividing by zero.
  const double thickness = ABottom - ATop;
  return CompareReals(thickness, 0) == 0 ? (ADepth - ATop) * AHeight : (ADepth - ATop) * AHeight / thickness;
}

}  // namespace

// ---- Finding layer tables ------------------------------------------------------------------------

QString TVClass_VardokObject::LAYERS_FindTableDesc(const QString& APreviousTable) const {
  // The previous choice is kept as long as its structure can still be found. Otherwise a type 2
  // structure is preferred to one of type 19, and the result is empty if neither exists.
  if (!APreviousTable.isEmpty() && TABLES_FindDataStructure(APreviousTable)) return APreviousTable;
  QString d = TABLES_FindDataStructureDesc(2, false);
  if (d.isEmpty()) d = TABLES_FindDataStructureDesc(19, false);
  return d;
}

// Works in two passes: first it collects the tables that have content, in the order of the
// structures, then it takes the first one marked as main tab, or the first candidate if none is
// marked. Returns an empty text when no table has content.
QString TVClass_VardokObject::LAYERS_AutoFindTable() const {
  struct Candidate {
    QString Descriptor;
    const TVClass_TableStructure* Structure;
  };
  std::vector<Candidate> found;
  // Decides whether a table has content. Class data has to be present and not empty, since its
  // content is not judged by the record count; other tables need at least one record. Null is
  // allowed and gives false.
  auto counts = [](const TVClass_Table* t) {
    if (!t) return false;
    if (t->GetTableStructure() && t->GetTableStructure()->Description()->IsClassData())
      return t->GetTableClassData() && !t->GetEmptyTableClassData();
    return t->GetRecordCount() > 0;
  };
  for (TVClass_TableStructure* s : ObjectTypeDataStructures(-1)) {
    const qint32 type = StructureType(s);
    if (type == 2) {
      const TVClass_Table* t = TABLES_FindTable(s->StructureDescriptor());
      if (counts(t)) found.push_back({t->TableDescriptor(), s});
    } else if (type == 19) {
      // One type 19 structure can serve several temporary tables, so the candidates take their
      // descriptor from the table and not from the structure.
      if (const TVClass_Tables* set = CategorieTables(CatT_LayerDescription))
        for (qint32 i = 0; i < set->Count(); ++i) {
          const TVClass_Table* t = TTABS_TempTablesAt(CatT_LayerDescription, i);
          if (counts(t)) found.push_back({t->TableDescriptor(), s});
        }
    }
  }
  for (const Candidate& c : found)
    if (c.Structure->Description()->IsMainTab()) return c.Descriptor;
  return found.empty() ? QString() : found.front().Descriptor;
}

// The first compatible structure wins, so the result depends on the order in which the structures
// are listed. Empty if there is none.
QString TVClass_VardokObject::LAYERS_GetSEPTabDesc() const {
  for (TVClass_TableStructure* s : ObjectTypeDataStructures(-1))
    if (s->IsSEPCompatible(-1)) return s->StructureDescriptor();
  return QString();
}

QString TVClass_VardokObject::LAYERS_GetDINFormDesc() const {
  for (TVClass_TableStructure* s : ObjectTypeDataStructures(-1)) {
    const qint32 type = StructureType(s);
    // The type test keeps other printable structures out of the choice.
    // LAYERS_IsDINFormularTabDesc looks at the print flag alone, so it can accept a descriptor
    // that this method would not return.
    if ((type == 2 || type == 19) && s->Description()->CanPrintDIN4022()) return s->StructureDescriptor();
  }
  return QString();
}

bool TVClass_VardokObject::LAYERS_IsDINFormularTabDesc(const QString& ADesc) const {
  const TVClass_TableStructure* s = TABLES_FindDataStructure(ADesc);
  return s && s->Description()->CanPrintDIN4022();
}

// ---- Layer records and depths --------------------------------------------------------------------

void TVClass_VardokObject::LAYERS_GetLayerBegEnd(const QString& TableDescriptor, const TVClass_Record* LayerRecord,
                                                 double& DepthFrom, double& DepthTo) const {
  // Both depths are reset first, so an unknown table or a null record yields 0 to 0 and not old
  // values of the caller.
  DepthFrom = 0;
  DepthTo = 0;
  const TVClass_Table* t = TABLES_FindTable(TableDescriptor);
  if (t && LayerRecord) t->GetLayerTopBottom(LayerRecord, DepthFrom, DepthTo);
}

// The bottom of a main layer is its own depth-to value, and its top is the depth-to value of the
// main layer before it. With main layers ending at 2 and 5, the second gives 2 to 5 and the first
// 0 to 2. The returned text is the content of ExtFld; an empty text can mean an empty field, an
// unknown field or an unknown layer.
QString TVClass_VardokObject::LAYERS_GetMainFromTo(const TVClass_Table* Table, qint32 ActLayerId,
                                                   const QString& ExtFld, double& DepthFrom,
                                                   double& DepthTo) const {
  DepthFrom = 0;
  DepthTo = 0;
  const TVClass_TableStructure* s = Table ? Table->GetTableStructure() : nullptr;
  if (!s) return QString();
  qint32 position = -1;
  const TVClass_Record* main =
      Table->FindMainRecord(ActLayerId, s->GetDepthLayerIDFld(), s->GetDepthLayerCntFld(), position);
  if (!main) return QString();
  const qint32 to = s->GetDepthToFldNr();
  if (to >= 0) {
    DepthTo = main->GetValueRealZero(to);
    // The first main layer has no predecessor and keeps the top of 0 set above.
    if (position > 0)
      if (const TVClass_Record* previous = Table->FindTypeDependedRecord(position - 1))
        DepthFrom = previous->GetValueRealZero(to);
  }
  if (ExtFld.isEmpty()) return QString();
  const qint32 f = s->FindFieldIndex(ExtFld);
  return f < 0 ? QString() : main->GetValue(f);
}

QString TVClass_VardokObject::LAYERS_GetMainFromTo(const QString& TableDesc, qint32 ActLayerId, const QString& ExtFld,
                                                   double& DepthFrom, double& DepthTo) const {
  // An unknown table arrives as null, which the other overload answers with an empty text and zero
  // depths.
  return LAYERS_GetMainFromTo(TABLES_FindTable(TableDesc), ActLayerId, ExtFld, DepthFrom, DepthTo);
}

// Walks the main layers, which the argument -1 selects, and returns the first whose range holds
// the depth. Null means that the table is unknown or that the depth lies in a gap or below the
// last layer.
TVClass_Record* TVClass_VardokObject::LAYERS_GetRecordByDepth(const QString& TabDesc, double ADepth) const {
  const TVClass_Table* t = TABLES_FindTable(TabDesc);
  if (!t) return nullptr;
  const qint32 n = t->GetTypeDependedRecordCount(-1);
  for (qint32 i = 0; i < n; ++i) {
    TVClass_Record* r = t->FindTypeDependedRecord(i);
    if (!r) continue;
    double top = 0, bottom = 0;
    t->GetLayerTopBottom(r, top, bottom);
    if (DepthInLayer(ADepth, top, bottom)) return r;
  }
  return nullptr;
}

// With component fields, a main layer is followed directly by its components when WithSubs is set.
// Records are appended and the result is the size of the whole list, so pass an empty list to get
// the count for this table.
qint32 TVClass_VardokObject::LAYERS_GetLayerRecordPointers(const QString& TabDesc, bool WithSubs,
                                                           std::vector<TVClass_Record*>& ResultRecords) const {
  const TVClass_Table* t = TABLES_FindTable(TabDesc);
  if (!t) return 0;
  const TVClass_TableStructure* s = t->GetTableStructure();
  if (HasComponents(s)) {
    const qint32 idFld = s->GetDepthLayerIDFld();
    const qint32 cntFld = s->GetDepthLayerCntFld();
    const qint32 n = t->GetTypeDependedRecordCount(-1);
    for (qint32 i = 0; i < n; ++i) {
      TVClass_Record* main = t->FindTypeDependedRecord(i);
      if (!main) continue;
      ResultRecords.push_back(main);
      if (!WithSubs) continue;
      const qint32 id = LayerIdOf(main, idFld);
      // Without this test a main layer with no readable id would collect the components of other
      // layers without one, because they read as -1 too.
      if (id == -1) continue;
      for (qint32 k = 0; k < t->GetRecordCount(); ++k) {
        TVClass_Record* r = t->GetRecord(k);
        // A count field of 0 marks the main layer itself, which is already in the list; other
        // values mark components.
        if (LayerIdOf(r, idFld) == id && r->GetValueInt(cntFld) != 0) ResultRecords.push_back(r);
      }
    }
  } else {
    // Without component fields the rows are not split into main layers and parts, so they are
    // taken in table order and WithSubs has no effect.
    for (qint32 k = 0; k < t->GetRecordCount(); ++k) ResultRecords.push_back(t->GetRecord(k));
  }
  return qint32(ResultRecords.size());
}

// Unlike LAYERS_GetLayerRecordPointers this clears the list first and leaves the main record out.
// The two field indexes are used unchecked and must be valid.
qint32 TVClass_VardokObject::LAYERS_GetLayerComponents(const TVClass_Table* LayerTab, qint32 LayerIDFld,
                                                       qint32 LayerID, qint32 LayerCntFld,
                                                       std::vector<TVClass_Record*>& Comps) {
  Comps.clear();
  if (!LayerTab) return 0;
  for (qint32 k = 0; k < LayerTab->GetRecordCount(); ++k) {
    TVClass_Record* r = LayerTab->GetRecord(k);
    if (r->GetValueInt(LayerIDFld) == LayerID && r->GetValueInt(LayerCntFld) != 0) Comps.push_back(r);
  }
  return qint32(Comps.size());
}

bool TVClass_VardokObject::LAYERS_GetSubMinMax(const QString& TabDesc, qint32 ActLayerId, double& MinDepth,
                                               double& MaxDepth) const {
  // The limits start at opposite extremes so that the first depth found replaces both. They keep
  // these values when the method returns false, so look at the result before using them.
  MinDepth = 1.7e38;
  MaxDepth = -1.7e38;
  const TVClass_Table* t = TABLES_FindTable(TabDesc);
  const TVClass_TableStructure* s = t ? t->GetTableStructure() : nullptr;
  if (!HasComponents(s)) return false;
  bool found = false;
  for (qint32 k = 0; k < t->GetRecordCount(); ++k) {
    const TVClass_Record* r = t->GetRecord(k);
    // An id of -1 is refused because records with an empty or unreadable id would match it.
    if (LayerIdOf(r, s->GetDepthLayerIDFld()) != ActLayerId || ActLayerId == -1) continue;
    if (r->GetValueInt(s->GetDepthLayerCntFld()) == 0) continue;
    // Both depth fields feed both limits, so a component with one filled depth still counts. Depth
    // 2 alone in one component and 3 to 4 in another give 2 to 4.
    for (qint32 f : {s->GetDepthFromFldNr(), s->GetDepthToFldNr()}) {
      if (f < 0 || r->GetValueEmpty(f)) continue;
      const double v = r->GetValueRealZero(f);
      MinDepth = qMin(MinDepth, v);
      MaxDepth = qMax(MaxDepth, v);
      found = true;
    }
  }
  return found;
}

// The result tells whether rows were created. False therefore also covers the ordinary case that
// the requested row already exists. With components, ARecordIndex counts within the records of
// ALayerID, otherwise within the table.
bool TVClass_VardokObject::LAYERS_RecordNeeded(const QString& ATabDesc, qint32 ARecordIndex, qint32 ALayerID,
                                               bool ADoInsert) {
  TVClass_Table* t = TABLES_TableNeeded(ATabDesc);
  if (!t) return false;
  const TVClass_TableStructure* s = t->GetTableStructure();
  // New rows of a version table take the ground-unit group of their version.
  auto afterCreate = [&](TVClass_Record* r) {
    // The group is copied just when both the layer table and the type 18 master table have the
    // field. Without a master record for the version the new row stays as created.
    const qint32 group = t->FindFieldIndex(QStringLiteral("INTGRUPPE"));
    const TVClass_TableStructure* master = TABLES_FindDataStructure(18, false);
    if (!r || group < 0 || !master || master->FindFieldIndex(QStringLiteral("INTGRUPPE")) < 0) return;
    if (const TVClass_Record* m = CATTABS_GetMasterRecordByVersion(
            CatT_LayerDescription, CATTABS_GetTableVersion(t->TableDescriptor())))
      r->SetValue(group, m->GetValue(QStringLiteral("INTGRUPPE")));
  };
  if (!HasComponents(s)) {
    const qint32 before = t->GetRecordCount();
    const bool created = t->ObjectRecordNeeded(ARecordIndex, ADoInsert);
    if (created)
      for (qint32 k = before; k < t->GetRecordCount(); ++k) afterCreate(t->GetRecord(k));
    return created;
  }
  const qint32 n = t->GetTypeDependedRecordCount(ALayerID);
  if (ARecordIndex > n - 1) {
    // Fills up to the requested index: with 2 records and index 4 it creates 4 + 1 - 2 = 3 rows,
    // so that index 4 exists afterwards.
    for (qint32 k = 0; k < ARecordIndex + 1 - n; ++k) afterCreate(t->CreateLayerRecord(ALayerID, -1));
    return true;
  }
  if (ADoInsert && ARecordIndex >= 0) {
    // The index within the layer has to be turned into a table position first. If no record is
    // found there, -1 is passed, as for the rows added at the end.
    const TVClass_Record* at =
        t->FindRecord(ARecordIndex, ALayerID, s->GetDepthLayerIDFld(), s->GetDepthLayerCntFld());
    afterCreate(t->CreateLayerRecord(ALayerID, at ? at->GetRecordIndex() : -1));
    return true;
  }
  return false;
}

// RecordIndex is read in two ways: as the position within layer LayerID for tables with
// components, and as the plain row number otherwise, where LayerID is ignored. An index that finds
// no row deletes nothing.
void TVClass_VardokObject::LAYERS_DeleteRecord(const QString& TableDescriptor, qint32 RecordIndex, qint32 LayerID) {
  TVClass_Table* t = TABLES_FindTable(TableDescriptor);
  if (!t) return;
  if (HasComponents(t->GetTableStructure())) {
    if (TVClass_Record* r = TABLES_GetRecord(TableDescriptor, RecordIndex, LayerID)) t->DeleteObjectRecord(r);
  } else if (RecordIndex >= 0 && RecordIndex < t->GetRecordCount()) {
    t->DeleteObjectRecord(t->GetRecord(RecordIndex));
  }
}

// True means there is nothing to report: the check was already done, no layer depth is entered, or
// the layers reach the end depth. Layers down to 8 with an end depth of 10 give false.
bool TVClass_VardokObject::LAYERS_CheckLastDepth(const QString& TabDesc) {
  if (LastLayerDepthChecked) return true;
  const double maxDepth = TABLES_GetMaxTableDepth(TabDesc);
  if (CompareReals(maxDepth, 0) == 0) return true;
  return CompareReals(maxDepth, GENDATA_GetEndDepth()) >= 0;
}

// ---- Further table operations ------------------------------------------------------------------

qint32 TVClass_VardokObject::TABLES_SearchAndReplace(const QString& ATab, const QString& FieldName,
                                                     const QString& ToSearch, const QString& ToReplace,
                                                     bool& WasReadOnly, bool WithWildCard) {
  WasReadOnly = false;
  // "G:..." names a description type of the ground description G.
  const QString G = VardokObjectDefinitions()->GroundDescription_GetObjectStructureDescriptor();
  const bool groundDescription = !G.isEmpty() && ATab.startsWith(G + u':');
  // The table is found under the bare descriptor, while the borehole lookup further down gets the
  // full ATab, which still carries the description type.
  TVClass_Table* t = TABLES_FindTable(groundDescription ? G : ATab);
  if (!t || !t->GetTableStructure()) return 0;
  const TVClass_TableStructure* s = t->GetTableStructure();
  // WasReadOnly lets the caller tell a result of 0 caused by a locked table or field from one
  // where nothing matched.
  if (!s->Description()->AllowEdit()) {
    WasReadOnly = true;
    return 0;
  }
  qint32 field = -1;
  const TVClass_FieldDef* def = s->FieldDefs()->FindFieldDef(FieldName, field);
  if (!def) return 0;
  if (def->IsReadOnly()) {
    WasReadOnly = true;
    return 0;
  }
  if (auto* borehole = dynamic_cast<TVClass_UGL_Borehole*>(TABLES_FindLayerDataClass(ATab))) {
    const qint32 count = borehole->SearchAndReplace(FieldName, ToSearch, ToReplace);
    // The borehole changes its own data and no record is touched, so the table data has to be
    // marked as updated here.
    if (count > 0 && t->GetTableData()) t->GetTableData()->WasUpdateC = true;
    return count;
  }
  const bool generalData = StructureType(s) == 1;
  qint32 changed = 0;
  for (qint32 k = 0; k < t->GetRecordCount(); ++k) {
    TVClass_Record* r = t->GetRecord(k);
    QString text = r->GetValue(field);
    // An empty field would be skipped below. Giving it the search text itself lets a search for
    // "*" fill empty fields with the replacement.
    if (WithWildCard && text.isEmpty() && (ToSearch == u"*" || ToSearch == u"* *")) text = ToSearch;
    if (generalData) TABLES_CheckSetLocRegUpdate(FieldName);
    if (text.isEmpty()) continue;
    QString search = ToSearch;
    // When the mask fits, the whole content becomes the search text: with mask f* and content fS,
    // the search is for fS, so the entire text is replaced and not just a part of it.
    if (WithWildCard && StrMatchesMask(text, ToSearch, true)) search = text;
    QString result;
    if (TABLES_ReplaceCodes(s, field, text, search, ToReplace, result)) {
      r->SetValue(field, result);
      r->SetRecordState(trst_update);
      // Counts changed records, not single replacements within a text.
      ++changed;
    }
  }
  return changed;
}

void TVClass_VardokObject::TABLES_InsertLink(qint32 LnkType, const QString& AInv, const QString& AInvT) {
  TVClass_Table* t = TABLES_TableNeeded(LnkType);
  if (!t) return;
  TVClass_Record* r = t->AppendObjectRecord();
  if (!r) return;
  const QString own = INVID_GetLocationINVID();
  // The object's own id goes into columns 2 and 4, the other two values between and after them.
  // With own id A, columns 2 to 5 read A, AInv, A, AInvT.
  r->SetValue(2, own);
  r->SetValue(4, own);
  r->SetValue(3, AInv);
  r->SetValue(5, AInvT);
}

// ---- Preview ------------------------------------------------------------------------------------

void TVClass_VardokObject::LAYERS_LayerPreview_Change(TVClass_VardokObject* SourceObject,
                                                      const QString& DataTableDescriptor,
                                                      const QString& DrawTableDescriptor,
                                                      const TVClass_UGL_Layers* UGL_Layers, qint32 RecordIndex,
                                                      double LayerHeight) {
  // This object serves as scratch space and loses its tables before the arguments are checked, so
  // a call that stops early leaves an empty preview. SourceObject must be another object, or its
  // tables would be gone before they are read.
  GetDataTables()->FreeAll();
  const TVClass_Table* source = SourceObject ? SourceObject->TABLES_FindTable(DataTableDescriptor) : nullptr;
  const TVClass_TableStructure* s = TABLES_FindDataStructure(DataTableDescriptor);
  TVClass_Table* draw = source && s ? TABLES_TableNeeded(DrawTableDescriptor) : nullptr;
  if (!draw) return;
  draw->ClearRecords();

  if (s->Description()->IsClassData()) {
    // The layers come from the caller, so their borehole is found by going up the parents. It
    // supplies the standard and the macro for the preview.
    auto* sourceBorehole = UGL_Layers ? dynamic_cast<TVClass_UGL_Borehole*>(
                                            UGL_Layers->GetParentClass(TVClass_UGL_Borehole::StaticClass()))
                                      : nullptr;
    const TVClass_UGL_Layer* sourceLayer =
        sourceBorehole && RecordIndex >= 0 && RecordIndex < UGL_Layers->Count() ? UGL_Layers->Item(RecordIndex)
                                                                                : nullptr;
    auto* description = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(draw->GetTableClassData());
    if (!sourceLayer || !description) return;
    TVClass_UGL_Boreholes* boreholes = description->UGL_Boreholes();
    // The preview needs a single borehole, so an existing one is used again and one is added just
    // when the collection is empty.
    TVClass_UGL_Borehole* target =
        boreholes->Count() > 0 ? boreholes->Item(0) : boreholes->AddClassToCollection<TVClass_UGL_Borehole>();
    target->SetStandardID(sourceBorehole->UGL_StandardID());
    target->SetDescriptionTypeMacro(sourceBorehole->DescriptionTypeMacro());
    auto* layer =
        dynamic_cast<TVClass_UGL_Layer*>(target->LayerData()->UGL_Layers()->AddClassCopyToCollection(sourceLayer));
    if (!layer) return;
    layer->SetBottom(MetresIn(target->UnitSystemSymbol(false, -1), LayerHeight));
    // The limits are read from the source layer, because the bottom of the copy has already been
    // replaced by the new height.
    const double top = sourceLayer->Top(), bottom = sourceLayer->Bottom();
    TVClass_UGL_SubLayers* subs = layer->UGL_SubLayers();
    for (qint32 i = 0; subs && i < subs->Count(); ++i) {
      TVClass_UGL_SubLayer* sub = subs->Item(i);
      // Undefined limits stay undefined. In a source layer from 2 to 6 with a height of 1, a
      // sublayer from 3 to 4 becomes 0.25 to 0.5.
      if (sub->TopDefined()) sub->SetTop(Rescaled(sub->Top(), top, bottom, LayerHeight));
      if (sub->BottomDefined()) sub->SetBottom(Rescaled(sub->Bottom(), top, bottom, LayerHeight));
    }
    return;
  }

  // RecordIndex counts main layers here, not table rows, so components lying between them do not
  // shift it.
  const TVClass_Record* main = source->FindTypeDependedRecord(RecordIndex);
  if (!main) return;
  TVClass_Record* copy = draw->AddRecord(main);
  const qint32 toFld = s->GetDepthToFldNr();
  const qint32 fromFld = s->GetDepthFromFldNr();
  if (toFld >= 0) {
    const TVClass_FieldDef* f = s->FieldDefs()->FieldDef(toFld);
    // LayerHeight is given in metres and the field may use another unit, hence the conversion. A
    // field without a definition gets the value unchanged.
    copy->SetValueReal(toFld, MetresIn(f ? f->Field_Unit() : QString(), LayerHeight));
  }
  if (!HasComponents(s)) return;
  const qint32 layerId = LayerIdOf(main, s->GetDepthLayerIDFld());
  const qint32 count = layerId == -1 ? 0 : source->GetTypeDependedRecordCount(layerId);
  if (count <= 0) return;
  double top = 0, bottom = 0;
  SourceObject->LAYERS_GetMainFromTo(source, layerId, QString(), top, bottom);
  // Components can be scaled just within a layer of positive thickness. Otherwise the preview
  // shows the main layer without them.
  if (!(bottom - top > 0)) return;
  for (qint32 i = 0; i < count; ++i) {
    const TVClass_Record* component = SourceObject->TABLES_GetRecord(DataTableDescriptor, i, layerId);
    if (!component) continue;
    TVClass_Record* c = draw->AddRecord(component);
    // A missing depth field has a negative index and is passed over, and an empty depth stays
    // empty so that it does not turn into a real depth.
    for (qint32 f : {fromFld, toFld})
      if (f >= 0 && !c->GetValueEmpty(f)) c->SetValueReal(f, Rescaled(c->GetValueRealZero(f), top, bottom, LayerHeight));
  }
}
