/*
 * Builds a line layer from the section lines of the referenced documents and caches those lines in
 * the references. DoBuildLayer sets up the kernel layer, then takes the references in order: a
 * document with an unchanged date is drawn from its buffer, another is prepared anew and its lines
 * go through AddSectionOf into buffer and layer. Both paths end in AddSectionLine, which checks
 * the coordinate system and writes the attributes. Problems gather in the error stack, which each
 * build clears; some skip one document, others end the build.
 */
#include "gis/sectionlayers/vore_layer_section.h"

#include <QFileInfo>
#include <cmath>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "gis/coordinates/format_converter.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/layer_config.h"
#include "gis/maps/vore_map.h"
#include "graphics/elements/section_params.h"
#include "graphics/sections/cross_sections.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"

// The property numbers are the ones InitProperties and the accessors use, so they must change
// together. Number 0 stands for the item class of a collection.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_BufferedSectionPoints, TV_Vardok, 1031,
                       {0, "SectionPoints", "TVClass_SectionPoints"})
VARDOK_IMPLEMENT_CLASS(TVClass_CrossSectionRef, TV_Vardok, 969,
                       {1, "ADCID", "TV_PropertyWord32"},
                       {2, "CSTimeStamp", "TV_PropertyDateTime"},
                       {3, "BufferedSectionPoints", "TVClass_VORE_BufferedSectionPoints"},
                       {4, "EPSG", "TV_PropertyWord32"})
VARDOK_IMPLEMENT_CLASS(TVClass_CrossSectionRefs, TV_Vardok, 970, {0, "CrossSectionRef", "TVClass_CrossSectionRef"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_LayerCrossSection, TVClass_VORE_LayerElementarVector, 814,
                       {3, "CrossSectionRefs", "TVClass_CrossSectionRefs"},
                       {4, "SingleObjectMethods", "TVClass_VORE_SingleObjectMethods"},
                       {5, "EPSGCode", "TV_PropertyWord32"})

namespace {

// Document dates are kept in days: equal within a millisecond.
bool SameDateTime(double A, double B) { return std::fabs(A - B) < 1.0 / 86400000.0; }

QString ErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

// ---- Buffer and references ------------------------------------------------------------------

void TVClass_VORE_BufferedSectionPoints::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SectionPoints::StaticClass());
}

void TVClass_VORE_BufferedSectionPoints::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_SectionPoints::StaticClass();
}

// Nil for an item of another class; AddSectionLine treats that like a line with too few points.
TVClass_SectionPoints* TVClass_VORE_BufferedSectionPoints::Line(qint32 AIndex) const {
  return dynamic_cast<TVClass_SectionPoints*>(CollectionItemClass(AIndex));
}

void TVClass_CrossSectionRef::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord32>(1);
  InitProperty<TV_PropertyDateTime>(2);
  InitVardokClass<TVClass_VORE_BufferedSectionPoints>(3);
  InitProperty<TV_PropertyWord32>(4);
}

void TVClass_CrossSectionRefs::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_CrossSectionRef::StaticClass());
}

void TVClass_CrossSectionRefs::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_CrossSectionRef::StaticClass();
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  O.MinItemCount = 0;
}

TVClass_CrossSectionRef* TVClass_CrossSectionRefs::Ref(qint32 AIndex) const {
  return dynamic_cast<TVClass_CrossSectionRef*>(CollectionItemClass(AIndex));
}

// ---- Layer ----------------------------------------------------------------------------------

void TVClass_VORE_LayerCrossSection::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_CrossSectionRefs>(3);
  InitVardokClass<TVClass_VORE_SingleObjectMethods>(4);
  InitProperty<TV_PropertyWord32>(5);
}

void TVClass_VORE_LayerCrossSection::AfterInitProperties() {
  inherited::AfterInitProperties();
  GetLayerBasic()->SetLayerType(lt_VardokVGF);
  auto* methods = GetObjectAs<TVClass_VORE_SingleObjectMethods>(4);
  // A hotlink method that is already set stays; only the value -1 lets the first method of the
  // list take its place.
  if (methods && methods->Count() > 0 && FCurrentHotlinkMethodID == -1)
    if (auto* first = dynamic_cast<TVClass_VORE_ObjectMethod*>(methods->CollectionItemClass(0))) {
      FCurrentHotlinkMethodID = first->MethodID();
      FCurrentHotlinkCursorID = first->CursorID();
    }
}

// Lets the references follow documents that got new ids. A negative answer from NewID leaves a
// reference as it is. Date and buffered lines are kept, so a new id alone does not empty the
// buffer.
void TVClass_VORE_LayerCrossSection::ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) {
  const auto* info = dynamic_cast<const TVClass_DocumentLinksChangeInfo*>(ChangeInfo);
  if (!info) return;
  TVClass_CrossSectionRefs* refs = CrossSectionRefs();
  for (qint32 i = 0; i < refs->Count(); ++i)
    if (TVClass_CrossSectionRef* ref = refs->Ref(i))
      if (const qint32 id = info->NewID(qint32(ref->ADCID())); id >= 0) ref->SetADCID(quint32(id));
}

TVClass_CrossSectionRef* TVClass_VORE_LayerCrossSection::AddDocReference(const TVClass_DocumentItem& ADoc) {
  auto* ref = CrossSectionRefs()->AddClassToCollection<TVClass_CrossSectionRef>();
  ref->SetADCID(quint32(ADoc.ADC_ID()));
  return ref;
}

void TVClass_VORE_LayerCrossSection::AddSectionLine(const TVClass_SectionPoints* APoints,
                                                    const TVClass_DocumentItem& AItem, quint32 AEPSG) {
  TVClass_VORE_Map* map = ParentMap();
  if (!map) return;
  if (!APoints || APoints->Count() < 2) {
    // With several documents one without a line is no failure of the layer: the map tells it.
    if (CrossSectionRefs()->Count() <= 1)
      FErrorStack << GetMsgText(3747);
    else
      map->Fire_MapMessage(AItem.ADC_NAME() + QStringLiteral(": ") + GetMsgText(3747));
    return;
  }
  TGIS_LayerVector* layer = TatukVectorLayer();
  if (!layer) return;
  if (AEPSG != 0 && layer->EPSG() != 0 && quint32(layer->EPSG()) != AEPSG) {
    FErrorStack << GetMsgText(10326);
    return;
  }
  QStringList coordinates;
  // 17 significant digits let a double survive the trip through text unchanged. The points (1, 2)
  // and (3.5, 4) become "LINESTRING (1 2,3.5 4)".
  for (qint32 i = 0; i < APoints->Count(); ++i)
    if (const TVClass_SectionPoint* p = APoints->Point(i))
      coordinates << QStringLiteral("%1 %2").arg(p->XCoord(), 0, 'g', 17).arg(p->YCoord(), 0, 'g', 17);
  const qint32 shape = layer->AddShapeFromWKT(QStringLiteral("LINESTRING (") + coordinates.join(u',') + u')');
  if (shape < 0) return;
  // The document id ties the shape to its document; ShapeSelectionChanged reads it back from this
  // field.
  layer->SetFieldValue(shape, QStringLiteral("ADC_ID"), QString::number(AItem.ADC_ID()));
  layer->SetFieldValue(shape, QStringLiteral("Name"), AItem.ADC_NAME());
  // A layer without a system takes that of the first line with a known code. Later lines with a
  // different code then fail the check above.
  if (AEPSG != 0 && layer->EPSG() == 0 && GetCoordinateSystemByEPSG(qint32(AEPSG))) layer->SetEPSG(qint32(AEPSG));
}

// Line and parameters are looked up separately: a section without parameters is still drawn, with
// code 0. The buffer gets its own copy of the points, because the document item they came from
// lives only for one loop step of DoBuildLayer.
void TVClass_VORE_LayerCrossSection::AddSectionOf(const TV_Vardok* ASection, TVClass_CrossSectionRef& ARef,
                                                  const TVClass_DocumentItem& AItem) {
  const auto* points = ASection ? dynamic_cast<const TVClass_SectionPoints*>(
                                      ASection->FindClass(TVClass_SectionPoints::StaticClass()))
                                : nullptr;
  const auto* params = ASection ? dynamic_cast<const TVClass_SectionParams*>(
                                      ASection->FindClass(TVClass_SectionParams::StaticClass()))
                                : nullptr;
  // A section without line counts as one without a usable line.
  if (points) ARef.BufferedSectionPoints()->AddClassToCollection<TVClass_SectionPoints>()->AssignClass(points);
  AddSectionLine(points, AItem, params ? params->EPSG() : 0);
}

void TVClass_VORE_LayerCrossSection::DoBuildLayer(TEGIS_LoadMode /*ALoadMode*/) {
  TVClass_VORE_Map* map = ParentMap();
  if (!map) return;
  auto kernel = std::make_unique<TGIS_LayerVector>();
  kernel->Name = GetGUID();
  // The layer's own code goes before the map's. If neither is known, the layer starts without a
  // system and a line may supply it later.
  quint32 epsg = EPSGCode();
  if (epsg == 0) epsg = map->MapSettings()->EPSGCode();
  if (epsg != 0 && GetCoordinateSystemByEPSG(qint32(epsg))) kernel->SetEPSG(qint32(epsg));
  // Taken before the move, which leaves the smart pointer empty.
  TGIS_LayerVector* layer = kernel.get();
  SetTatukLayer(std::move(kernel));
  if (TEGISViewer* viewer = GetGISView()) viewer->Add(layer);
  // The fields must exist before the first line is added, since AddSectionLine fills both.
  layer->AddField(QStringLiteral("ADC_ID"), gisFieldNumber, 0, 0);
  layer->AddField(QStringLiteral("Name"), gisFieldString, 250, 0);
  FErrorStack.clear();

  TVClass_Database* db = GetMapDatabase();
  TVClass_CrossSectionRefs* refs = CrossSectionRefs();
  for (qint32 i = 0; i < refs->Count(); ++i) {
    TVClass_CrossSectionRef* ref = refs->Ref(i);
    if (!ref) continue;
    std::unique_ptr<TVClass_DocumentItem> item;
    try {
      // Thrown inside the try, so that a missing database is reported for the reference like an
      // unreadable document.
      if (!db) throw EVardokError::CreateStr(QStringLiteral("internal Error: 5253/300312"));
      item = db->DOCUMENTS_ReadDocumentItem(qint32(ref->ADCID()));
    } catch (const std::exception&) {
      // An unreadable document costs only its own lines; the loop goes on with the next reference.
      FErrorStack << GetMsgLoadError() << GetMsgTextFmt(2132, {qint64(ref->ADCID())});
      continue;
    }
    if (!item) continue;
    QString file;
    try {
      file = db->DOCUMENTS_ADCPrepareOLE(*item, true);
    } catch (const std::exception& e) {
      FErrorStack << GetMsgLoadError() << ErrorText(e);
      continue;
    }
    // An empty name passes and the document is still prepared below; only a named file that does
    // not exist ends the build.
    if (!file.isEmpty() && !QFileInfo::exists(file)) {
      FErrorStack << GetMsgLoadError() << GetMsgTextFmt(3692, {file});
      // Ending early still needs this call, as the normal end does. Lines of earlier references
      // stay in the layer.
      LayerBuildFinished(nullptr);
      return;
    }
    const double date = item->GetLastDate(file);
    TVClass_VORE_BufferedSectionPoints* buffer = ref->BufferedSectionPoints();
    // A reference never filled has no date: a document without date is read each time.
    if (ref->CSTimeStamp() != 0 && SameDateTime(date, ref->CSTimeStamp())) {
      // Buffered lines go straight to AddSectionLine; AddSectionOf would append them to the buffer
      // a second time.
      for (qint32 l = 0; l < buffer->Count(); ++l) AddSectionLine(buffer->Line(l), *item, ref->EPSG());
      continue;
    }
    // AddSectionOf only appends, so without this a changed document with two old and three new
    // lines would leave five in the buffer.
    buffer->FreeAll();
    try {
      db->DOCUMENTS_ADCPrepare(*item, AdcPo_RaiseException | AdcPo_WithOutGraphicFirstCalc);
    } catch (const std::exception& e) {
      // Unlike a failed read above, a failed preparation ends the whole build.
      FErrorStack << GetMsgLoadError() << ErrorText(e);
      LayerBuildFinished(nullptr);
      return;
    }
    const TV_Vardok* graphic = item->PreparedVardok();
    AddSectionOf(graphic ? graphic->FindClass(TVClass_Section::StaticClass()) : nullptr, *ref, *item);
    // A document may hold a single section, a collection of sections, or both. The single one
    // comes first, and the buffer keeps this order, so a later build from the buffer adds the
    // lines in the same sequence.
    if (const auto* sections =
            graphic ? dynamic_cast<const TVClass_Sections*>(graphic->FindClass(TVClass_Sections::StaticClass())) : nullptr)
      for (qint32 s = 0; s < sections->Count(); ++s) AddSectionOf(sections->CollectionItemClass(s), *ref, *item);
    // Set last, once the buffer is filled. With 45000.5 stored, a later build that finds 45000.5
    // uses the buffer, while 45000.6 reads the document again.
    ref->SetCSTimeStamp(date);
  }
  // An object-id field chosen earlier is kept.
  if (ObjectIDInfo.FldName.isEmpty()) ObjectIDInfo.FldName = QStringLiteral("ADC_ID");
  LayerBuildFinished(nullptr);
}

void TVClass_VORE_LayerCrossSection::GetLayerParamsFromGIS() {
  inherited::GetLayerParamsFromGIS();
  // The kernel layer may have taken its system from a line, so its code is written back and the
  // next build starts with it. Negative codes become 0, which stands for no code.
  if (TatukLayer()) SetEPSGCode(quint32(qMax(0, TatukLayer()->EPSG())));
}

void TVClass_VORE_LayerCrossSection::ShapeSelectionChanged(qint32 AShape) {
  const TGIS_LayerVector* layer = TatukVectorLayer();
  if (!layer || AShape < 0 || AShape >= layer->ShapeCount()) return;
  const QString id = layer->FieldValue(AShape, QStringLiteral("ADC_ID"));
  if (layer->IsSelected(AShape)) {
    // Lines of one document share its id, so selecting several of them enters the id once.
    if (!FSelectedObjectIDs.contains(id)) FSelectedObjectIDs.append(id);
  } else {
    FSelectedObjectIDs.removeAll(id);
  }
}

void TVClass_VORE_LayerCrossSection::WEBMAP_LayerToJSON(const QString& ATempFileName) {
  TGIS_LayerVector* layer = TatukVectorLayer();
  if (!layer) return;
  // The names are collected first, because deleting fields while walking the field list would
  // change the list under the loop. The match is by substring: a field "ADC_ID_1" would go as
  // well. The fields are removed from the layer itself, not from a copy.
  QStringList drop;
  for (const TGIS_FieldInfo& f : layer->Fields())
    if (!f.Deleted && f.NewName.contains(QStringLiteral("ADC_ID"))) drop << f.NewName;
  for (const QString& name : drop) layer->DeleteField(name);
  // The export works on a copy of the name, so the error text names the file that was asked for.
  QString file = ATempFileName;
  if (!ExportGISLayerToFile(*layer, gisExportJSON, file, 0))
    throw EVardokError::CreateStr(QStringLiteral("The layer cannot be written to %1.").arg(ATempFileName));
}
