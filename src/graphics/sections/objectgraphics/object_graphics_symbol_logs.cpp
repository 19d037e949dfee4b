// Symbol-log pictures: the codes of one symbol-log group found in the layer
// descriptions, up to two symbols per layer, component or sub-layer.

#include <memory>
#include <vector>

#include "core/real_numbers.h"
#include "data/objects/vardok_object.h"
#include "model/tables/log_pictures.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/dictionaries/dictionary.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// The codes of the group are the dictionary's group plus this offset.
constexpr qint32 kSymbolLogGroupOffset = 15;

// Translation 0 stands for the dictionary's default standard.
bool FillReference(const TVClass_Dictionary& ADictionary, const TVClass_DictionaryCode& ACode, qint32 AGroup,
                   qint32 ATranslation, TConsistencyRef& ARef) {
  // With the offset of 15, a code of symbol-log group 1 answers to AGroup 16.
  if (qint32(ACode.SymbolLogGroup()) + kSymbolLogGroupOffset != AGroup) return false;
  const quint16 standard = ATranslation == 0 ? ADictionary.Description()->DefaultStandard() : quint16(ATranslation);
  const TVClass_DictionaryCodeDef* def = ACode.CodeDefs()->FindCodeDef(standard);
  const TVClass_DictionaryCodeGraphic* graphic = def ? def->Graphic() : nullptr;
  // A graphic of type 0 counts as no symbol, so such a code does not use up one of the two places.
  if (!graphic || graphic->GraphicType() == 0) return false;
  ARef.DrawType = graphic->GraphicType();
  ARef.SymbolNr = graphic->SymbolNumber();
  // Reset comes first because a definition may have no sign of its own; the reference then keeps
  // the reset state.
  ARef.FillSign.Reset();
  if (def->Sign()) def->Sign()->DrawSign(ARef.FillSign);
  ARef.LegendText = def->LongWithoutComment();
  return true;
}

// The picture of one record: the first two codes of the group in the fields after the
// bottom depth; none without such a code.
std::unique_ptr<TVOG_SymbolLogPicture> RecordPicture(const TVClass_Record& ARecord,
                                                     const TVClass_TableStructure& AStructure, qint32 AGroup,
                                                     double ATop, double ABottom, qint32 ATranslation) {
  std::unique_ptr<TVOG_SymbolLogPicture> pic;
  qint32 found = 0;
  const TVClass_FieldDefs* fields = AStructure.FieldDefs();
  if (!fields || !VardokDictionaryRegistration) return pic;
  // The f > 0 test covers a structure without a bottom depth field: a field number of -1 would
  // start the loop at 0, and no field is read. The limit on found ends the search across fields
  // once both places are taken.
  for (qint32 f = AStructure.GetDepthToFldNr() + 1; f > 0 && f < fields->Count() && found < 2; ++f) {
    const QString value = ARecord.GetValue(f);
    QString descriptor;
    // Only fields with a loaded dictionary can hold codes; empty ones are not worth parsing.
    if (value.isEmpty() || !fields->FieldDef(f)->DICT_HasLoadedDictionary(descriptor)) continue;
    TDictionaryParseHelper cut(value, fields->GetFieldDictionaryDesc(f), AStructure.IsSEPCompatible(f),
                               AStructure.GetSEPDefWB(f));
    // Takes the value apart piece by piece. Only pieces with a CutCode above 2 are looked up, 0
    // and 1 end the value, and 2 moves on to the next piece.
    for (;;) {
      cut.NextCut();
      if (cut.CutCode > 2 && !cut.CutTeil.isEmpty()) {
        // The dictionary is asked for per piece, since the parser may name another one than the
        // field's own.
        const TVClass_Dictionary* dictionary =
            VardokDictionaryRegistration->GetDictionaryByDescriptor(cut.FinalDictionaryDesc);
        QChar mark = cut.FZ;
        const TVClass_DictionaryCode* code = dictionary ? dictionary->SEARCH_CODEExt(cut.CutTeil, mark, nullptr) : nullptr;
        TConsistencyRef ref;
        if (code && FillReference(*dictionary, *code, AGroup, ATranslation, ref)) {
          // Created only at the first match, so a null result tells the callers that the record
          // has no symbol of this group.
          if (!pic) pic = std::make_unique<TVOG_SymbolLogPicture>(ATop, ABottom);
          pic->ConsistencyRefs[size_t(found++)] = ref;
          // Leaves only the parsing loop; the field loop then stops on its own condition. Going on
          // would write past the second place.
          if (found == 2) break;
        }
      }
      if (cut.CutCode == 0 || cut.CutCode == 1) break;
    }
  }
  return pic;
}

// The layer's own symbols in the parts of ATop..ABottom that no part picture covers.
void FillGaps(const TVOG_SymbolLogPicture* ALayer, double ATop, double ABottom,
              const std::vector<const TVOG_SymbolLogPicture*>& AParts, TVOG_SymbolLogPictures& APics) {
  // A layer without symbols of its own has nothing to put in the gaps, so they stay empty.
  if (!ALayer) return;
  auto add = [&](double AFrom, double ATo) {
    auto pic = std::make_unique<TVOG_SymbolLogPicture>(AFrom, ATo);
    pic->ConsistencyRefs = ALayer->ConsistencyRefs;
    APics.Insert(std::move(pic));
  };
  // The cursor is the depth down to which the layer is already covered. A layer 0..10 with parts
  // 2..4 and 6..7 gets its own symbols in 0..2, 4..6 and 7..10. This relies on the parts coming in
  // order of their tops.
  double cursor = ATop;
  for (const TVOG_SymbolLogPicture* p : AParts) {
    if (CompareReals(cursor, p->PictureTop) < 0) add(cursor, p->PictureTop);
    // The cursor only moves down: after a part 2..6, a part 3..4 inside it must not pull it back
    // to 4, or 4..6 would be filled again.
    if (CompareReals(p->PictureBottom, cursor) > 0) cursor = p->PictureBottom;
  }
  if (CompareReals(cursor, ABottom) < 0) add(cursor, ABottom);
}

// Adds a part picture and remembers it for the gaps of its layer.
void AddPart(std::unique_ptr<TVOG_SymbolLogPicture> APic, std::vector<const TVOG_SymbolLogPicture*>& AParts,
             TVOG_SymbolLogPictures& APics) {
  // APics takes over the picture and AParts only points to it. A part without symbols is not
  // remembered, so its stretch counts as a gap and shows the layer's symbols.
  if (APic) AParts.push_back(APics.Insert(std::move(APic)));
}

void TablePictures(const TVClass_Table& ATable, qint32 AGroup, bool AUseComponents, qint32 ATranslation,
                   TVOG_SymbolLogPictures& APics) {
  const TVClass_TableStructure* structure = ATable.GetTableStructure();
  if (!structure || ATable.GetRecordCount() == 0) return;
  // Components are used only if the caller wants them and the table has them; otherwise each layer
  // gives at most one picture over its full interval.
  const bool components = AUseComponents && structure->Description()->LayerHasComponents();
  const qint32 idFld = structure->GetDepthLayerIDFld(), cntFld = structure->GetDepthLayerCntFld();
  const qint32 layers = ATable.GetTypeDependedRecordCount(-1);
  for (qint32 i = 0; i < layers; ++i) {
    const TVClass_Record* layer = ATable.FindTypeDependedRecord(i);
    if (!layer) continue;
    double top = 0, bottom = 0;
    ATable.GetLayerTopBottom(layer, top, bottom);
    // Worked out before the components are read, but inserted whole only when there are none to
    // consider; otherwise it serves as the pattern for the gaps.
    auto own = RecordPicture(*layer, *structure, AGroup, top, bottom, ATranslation);
    if (!components) {
      if (own) APics.Insert(std::move(own));
      continue;
    }
    std::vector<TVClass_Record*> records;
    TVClass_VardokObject::LAYERS_GetLayerComponents(&ATable, idFld, layer->GetValueInt(idFld), cntFld, records);
    std::vector<const TVOG_SymbolLogPicture*> parts;
    for (const TVClass_Record* r : records) {
      double from = 0, to = 0;
      ATable.GetLayerTopBottom(r, from, to);
      AddPart(RecordPicture(*r, *structure, AGroup, from, to, ATranslation), parts, APics);
    }
    // Must follow the loop, when all parts are known. If no component had a symbol, the layer's
    // own picture fills the whole interval.
    FillGaps(own.get(), top, bottom, parts, APics);
  }
}

// The picture of a layer or sub-layer description in one of its ground types.
std::unique_ptr<TVOG_SymbolLogPicture> GroundTypePicture(const TVClass_UGL_GroundType* AGroundType, qint32 AGroup,
                                                         double ATop, double ABottom, qint32 ATranslation) {
  std::unique_ptr<TVClass_TableStructure> structure;
  std::unique_ptr<TVClass_Record> record;
  // No ground type, or one that yields no record, is treated like a description without symbols.
  if (!AGroundType || !AGroundType->CreateStructureAndRuntimeRecord(structure, record)) return nullptr;
  return RecordPicture(*record, *structure, AGroup, ATop, ABottom, ATranslation);
}

// For each layer the ground types are tried in order, and the first that leads to a picture ends
// the search. The description is turned into a temporary structure and record, so RecordPicture
// can read it like a table row.
void BoreholePictures(const TVClass_UGL_Borehole& ABorehole, qint32 AGroup, bool AUseComponents, qint32 ATranslation,
                      TVOG_SymbolLogPictures& APics) {
  const TVClass_UGL_Layers* layers = ABorehole.LayerData() ? ABorehole.LayerData()->UGL_Layers() : nullptr;
  for (qint32 i = 0; layers && i < layers->Count(); ++i) {
    const TVClass_UGL_Layer* layer = layers->Item(i);
    const TVClass_UGL_GroundTypes* types = layer->UGL_Description()->UGL_GroundTypes();
    for (qint32 t = 0; t < types->Count(); ++t) {
      std::unique_ptr<TVClass_TableStructure> structure;
      std::unique_ptr<TVClass_Record> record;
      if (!types->Item(t)->CreateStructureAndRuntimeRecord(structure, record)) continue;
      auto own = RecordPicture(*record, *structure, AGroup, layer->Top(), layer->Bottom(), ATranslation);
      bool done = own != nullptr;
      if (!AUseComponents) {
        if (own) APics.Insert(std::move(own));
      } else {
        std::vector<const TVOG_SymbolLogPicture*> parts;
        const TVClass_UGL_SubLayers* subs = layer->UGL_SubLayers();
        for (qint32 s = 0; subs && s < subs->Count(); ++s) {
          const TVClass_UGL_SubLayer* sub = subs->Item(s);
          // Without both depths a sub-layer has no interval to draw, so its stretch is left to the
          // layer's own symbols.
          if (!sub->TopDefined() || !sub->BottomDefined()) continue;
          const TVClass_UGL_GroundTypes* subTypes = sub->UGL_Description()->UGL_GroundTypes();
          if (subTypes->Count() == 0) continue;
          // Only the first ground type of a sub-layer is read, whichever type of the layer is
          // being tried.
          AddPart(GroundTypePicture(subTypes->Item(0), AGroup, sub->Top(), sub->Bottom(), ATranslation), parts, APics);
        }
        // Part pictures alone also settle the layer. Another round would insert the same sub-layer
        // pictures again, because they do not depend on t.
        done = done || !parts.empty();
        FillGaps(own.get(), layer->Top(), layer->Bottom(), parts, APics);
      }
      if (done) break;
    }
  }
}

}  // namespace

// The class of the data source decides the path: borehole descriptions or a plain layer table. Any
// other source, or none, gives false and leaves the list untouched.
bool TVClass_VardokObjectGraphics::LAYERS_CalcSymbolLogPictures(TVClass_VardokObject* AObject,
                                                                const QString& ADataSourceDesc, qint32 ASymbolLogGroup,
                                                                bool AUseComponentData,
                                                                TVOG_SymbolLogPictures& ASymbolLogPictures,
                                                                qint32 ASymbolLogTRC) {
  TV_Vardok* source = AObject ? AObject->TABLES_FindLayerDataClass(ADataSourceDesc) : nullptr;
  if (const auto* borehole = dynamic_cast<const TVClass_UGL_Borehole*>(source))
    BoreholePictures(*borehole, ASymbolLogGroup, AUseComponentData, ASymbolLogTRC, ASymbolLogPictures);
  else if (const auto* table = dynamic_cast<const TVClass_Table*>(source))
    TablePictures(*table, ASymbolLogGroup, AUseComponentData, ASymbolLogTRC, ASymbolLogPictures);
  else
    return false;
  // Pictures are appended, so any that the list held before the call count here too.
  return ASymbolLogPictures.Count() > 0;
}
