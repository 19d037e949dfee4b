// Component pictures of a log: the soil components of layers as bands over their own
// depths.

#include "core/real_numbers.h"
#include "data/objects/vardok_object.h"
#include "model/tables/log_pictures.h"
#include "graphics/sections/objectgraphics/object_graphics_layers.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/dictionaries/dictionary.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Compares the whole descriptor without regard to case; the component search for these logs gives
// up at once for other object types.
bool IsG1ObjectType(const QString& ADescriptor) {
  for (const char* t : {"G1BORLOG", "GTBORLOG", "G3BORLOG", "MEBORLOG", "R1BORLOG", "UGBORLOG"})
    if (ADescriptor.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

namespace objectgraphics {

// A band for a component record over top..bottom when the range takes it; the picture
// keeps its own interval.
void AddBandComponent(TVClass_VardokObjectGraphics& AGraphics, TVClass_VardokObject* AObject,
                      const TVClass_Record& ARecord, const TVClass_TableStructure* AStructure, double ATop,
                      double ABottom, bool ATransparent, TSVO_ComponentPics& APics, bool ANeedsSign) {
  // With AutoRange every interval is taken; otherwise one that fails the range test against Von
  // and Bis adds no picture.
  if (!APics.AutoRange && !InRange(ATop, ABottom, APics.Von, APics.Bis)) return;
  TLayerSign sign;
  TConsistencyRefs refs{};
  AGraphics.LAYERS_BuildLayerSign(AObject, &ARecord, AStructure, APics.ATRCDrv, APics.TextTRC,
                                  APics.DoMerge ? APics.SignLevel : APics.MergeLevel, APics.BSDrawTrc, sign, refs);
  // When merging, the sign comes from SignLevel and the background from a second build at
  // BackColorLevel, of which just the main back colour is kept. Without merging, the single build
  // at MergeLevel supplies both.
  if (APics.DoMerge) {
    TLayerSign back;
    AGraphics.LAYERS_BuildLayerSign(AObject, &ARecord, AStructure, APics.ATRCDrv, APics.TextTRC,
                                    APics.BackColorLevel, APics.BSDrawTrc, back, refs);
    sign.MergeSignAndBackColor(back.GetMainBackColor());
  }
  // Tested after the merge, so a band that has a colour but neither main nor additional signs is
  // still dropped when the caller needs a sign.
  if (ANeedsSign && sign.MainSignsC == 0 && sign.AddSignsC == 0) return;
  auto pic = std::make_unique<TSVO_ComponentPic>();
  pic->DrawType = svocdt_layer;
  pic->HG = ATop;
  pic->LG = ABottom;
  pic->FillSign = sign;
  // The legend text is derived from FillSign, so the sign must be assigned first.
  pic->BuildLegendTextFromFillSign();
  pic->Transparent = ATransparent;
  APics.Add(std::move(pic));
}

}  // namespace objectgraphics

// Takes the components from one of two sources: the sub-layers of a ground description, or the
// flagged records of a layer table. The result tells whether AResCOMPic holds pictures at the end,
// so pictures already in it before the call count too.
bool TVClass_VardokObjectGraphics::LAYERS_ComponentsG1(TVClass_VardokObject* AObject, const QString& ATabDesc,
                                                       TSVO_ComponentPics& AResCOMPic) {
  if (!AObject || !IsG1ObjectType(AObject->ObjectDescriptor())) return false;
  TV_Vardok* source = AObject->TABLES_FindLayerDataClass(ATabDesc);
  // A borehole with a ground description is settled in this branch, which returns even when
  // nothing was added; the table path below serves sources that are tables.
  if (const auto* borehole = dynamic_cast<const TVClass_UGL_Borehole*>(source)) {
    const TVClass_UGL_Layers* layers = borehole->LayerData() ? borehole->LayerData()->UGL_Layers() : nullptr;
    for (qint32 i = 0; layers && i < layers->Count(); ++i) {
      const TVClass_UGL_SubLayers* subs = layers->Item(i) ? layers->Item(i)->UGL_SubLayers() : nullptr;
      for (qint32 k = 0; subs && k < subs->Count(); ++k) {
        const TVClass_UGL_SubLayer* sub = subs->Item(k);
        const TVClass_UGL_GroundTypes* types =
            sub && sub->UGL_Description() ? sub->UGL_Description()->UGL_GroundTypes() : nullptr;
        // The first ground type stands for the whole sub-layer; further ones are not looked at.
        // Sub-layers not marked for plotting are left out.
        if (!types || types->Count() == 0 || !types->Item(0) || !sub->PlotToGraphic()) continue;
        // Structure and record are built afresh for each sub-layer and owned by this pass of the
        // loop, so they last just long enough for the band to be built from them.
        std::unique_ptr<TVClass_TableStructure> structure;
        std::unique_ptr<TVClass_Record> record;
        if (!types->Item(0)->CreateStructureAndRuntimeRecord(structure, record)) continue;
        // A ground type without any coded property has nothing to draw.
        if (structure->FieldDefs()->GetDictionaryList(nullptr) == 0) continue;
        objectgraphics::AddBandComponent(*this, AObject, *record, structure.get(), sub->TopCalculated(),
                                         sub->BottomCalculated(), sub->TransparentGraphic(), AResCOMPic);
      }
    }
    return AResCOMPic.Count() > 0;
  }
  // A source that is null or of another class gives a null table here, and the method falls
  // through to the final count.
  const auto* table = dynamic_cast<const TVClass_Table*>(source);
  const TVClass_TableStructure* structure = table ? table->GetTableStructure() : nullptr;
  if (structure && table->GetRecordCount() > 0 && structure->Description()->LayerHasComponents()) {
    const qint32 cntFld = structure->GetDepthLayerCntFld();
    const qint32 plotFld = structure->GetPlotLayerFld();
    // This field is optional: without it the index is negative and bands of the types other than
    // R1BORLOG are opaque. The counter and plot fields are required, and the loop does not start
    // without them.
    const qint32 domFld = structure->FindFieldIndex(QStringLiteral("DOMFRACT"));
    const bool r1 = AObject->ObjectDescriptor().compare(QLatin1String("R1BORLOG"), Qt::CaseInsensitive) == 0;
    for (qint32 i = 0; plotFld >= 0 && cntFld >= 0 && i < table->GetRecordCount(); ++i) {
      const TVClass_Record* r = table->GetRecord(i);
      // An empty or zero counter marks a main layer; the records with another counter are the
      // components wanted here.
      if (!r || r->GetValueEmpty(cntFld) || r->GetValueReal(cntFld) == 0) continue;
      if (r->GetValue(plotFld).trimmed() != QLatin1String("1")) continue;
      double top = 0, bottom = 0;
      bool topCalculated = false, bottomCalculated = false;
      table->GetLayerTopBottom(r, top, bottom, topCalculated, bottomCalculated);
      // For R1BORLOG a band is transparent when either of its depths was derived rather than
      // given. For the other types it is transparent when DOMFRACT exists but is empty.
      const bool transparent =
          r1 ? (topCalculated || bottomCalculated) : (domFld >= 0 && r->GetValue(domFld).trimmed().isEmpty());
      objectgraphics::AddBandComponent(*this, AObject, *r, structure, top, bottom, transparent, AResCOMPic);
    }
  }
  return AResCOMPic.Count() > 0;
}

// Lets the dictionary entry of each record's layer type decide the picture: graphic type 2 gives a
// filled band, type 1 a symbol at one depth. Records without a code, without a dictionary entry or
// with another graphic type add nothing. As with the G1 logs, the result reflects all pictures in
// AResCOMPic.
bool TVClass_VardokObjectGraphics::LAYERS_ComponentsWUMP_Z1(TVClass_VardokObject* AObject, const QString& ATabDesc,
                                                            const QString& ALayerTypeField,
                                                            TSVO_ComponentPics& AResCOMPic) {
  const TVClass_Table* table = AObject ? AObject->TABLES_FindTable(ATabDesc) : nullptr;
  const TVClass_TableStructure* structure = table ? table->GetTableStructure() : nullptr;
  if (!structure || table->GetRecordCount() == 0 || !structure->Description()->LayerHasComponents()) return false;
  const qint32 typeFld = structure->FindFieldIndex(ALayerTypeField);
  const TVClass_Dictionary* dictionary = typeFld >= 0 ? structure->GetFieldDictionary(typeFld) : nullptr;
  if (!dictionary) return false;
  for (qint32 i = 0; i < table->GetRecordCount(); ++i) {
    const TVClass_Record* r = table->GetRecord(i);
    const QString code = r ? r->GetValue(typeFld).trimmed() : QString();
    if (code.isEmpty()) continue;
    const TVClass_DictionaryCodeDef* def = dictionary->SEARCH_CodeDef(code, quint16(AResCOMPic.ATRCDrv));
    const auto* graphic = def ? def->Graphic() : nullptr;
    if (!graphic || (graphic->GraphicType() != 1 && graphic->GraphicType() != 2)) continue;
    double top = 0, bottom = 0;
    bool topCalculated = false, bottomCalculated = false;
    table->GetLayerTopBottom(r, top, bottom, topCalculated, bottomCalculated);
    if (graphic->GraphicType() == 2) {
      // The last argument demands a sign, so a record that yields nothing but a background colour
      // adds no band.
      objectgraphics::AddBandComponent(*this, AObject, *r, structure, top, bottom, false, AResCOMPic, true);
      continue;
    }
    if (graphic->SymbolNumber() == 0) continue;
    // A symbol stands in the middle, or at the depth that was given when the other was derived.
    double at = top + (bottom - top) / 2;
    // For a layer from 2 to 5 the symbol stands at 3.5; if the top 2 was derived and the bottom 5
    // given, it stands at 5. With both depths derived the middle stays.
    if (topCalculated && !bottomCalculated) at = bottom;
    if (bottomCalculated && !topCalculated) at = top;
    // A symbol is tested by its own depth, with both limits included, not by its layer's interval.
    // With a range of 4 to 10, a layer from 2 to 5 whose symbol stands at 3.5 is left out although
    // the two overlap.
    if (!AResCOMPic.AutoRange &&
        !(CompareReals(AResCOMPic.Von, at) <= 0 && CompareReals(at, AResCOMPic.Bis) <= 0))
      continue;
    auto pic = std::make_unique<TSVO_ComponentPic>();
    pic->DrawType = svocdt_symbol;
    // The layer's full interval is kept beside the symbol's depth in Mitte.
    pic->HG = top;
    pic->LG = bottom;
    pic->Mitte = at;
    pic->SymbolNr = graphic->SymbolNumber();
    // There is no fill sign to derive a legend from, so the text comes from the dictionary entry.
    pic->LegendText = def->LongWithoutComment();
    AResCOMPic.Add(std::move(pic));
  }
  return AResCOMPic.Count() > 0;
}
