// Layer pictures of a log: one per layer with its composed sign, optionally merged
// with the back colours of another sign level.

#include <algorithm>

#include "core/real_numbers.h"
#include "data/objects/vardok_object.h"
#include "model/tables/log_pictures.h"
#include "graphics/sections/objectgraphics/object_graphics_layers.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/dictionaries/dictionary.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_dictionaries.h"
#include "model/tables/table_structure.h"

namespace {

// Back colour for a picture or component that has no counterpart on the back colour level.
constexpr quint32 kWhite = 0xFFFFFF;

// Drops small known shares, keeps the largest MaxInterCount and scales them to 100.
void TrimShares(TSVO_LayerPics& APics) {
  for (qint32 i = 0; i < APics.Count(); ++i) {
    TSVO_ComponentPicsWeight* subs = APics.Item(i)->SubPics.get();
    // A layer without components keeps its picture untouched.
    if (!subs || subs->Count() == 0) continue;
    // A return of 0 skips both the count limit and the scaling below.
    if (subs->EntferneAnteile(APics.MinInterPercent) == 0) continue;
    subs->Truncate(APics.MaxInterCount);
    // Scaling comes last because the cut above lowers the sum. Scaled before it, the remaining
    // shares would no longer add up to 100.
    subs->NormiereZu100();
  }
}

// The object type whose layer records are followed by their component records, each
// with a code (the field after the bottom depth) whose graphic says how it is drawn.
struct TKorvalComponents {
  // Stays null for other object types or when no usable code field exists, and Add then returns at
  // once. It is not owned.
  const TVClass_Table* Table = nullptr;
  TVClass_Dictionary* Codes = nullptr;
  qint32 CodeField = -1;
  // -1 marks a field the structure lacks, for which IntValue returns its default.
  qint32 ShareField = -1;
  qint32 OrderField = -1;

  TKorvalComponents(TVClass_VardokObject* AObject, const TVClass_Table* ATable,
                    const TVClass_TableStructure* AStructure) {
    if (AObject->ObjectDescriptor().compare(QLatin1String("BOKORVAL"), Qt::CaseInsensitive) != 0) return;
    // If the bottom depth has index -1, this gives 0 and the check below rejects it. The same
    // check rejects a bottom depth in the last field: index 7 of 8 fields gives 8, which is
    // outside the definitions.
    const qint32 code = AStructure->GetDepthToFldNr() + 1;
    const TVClass_FieldDefs* defs = AStructure->FieldDefs();
    if (code <= 0 || code >= defs->Count()) return;
    // Set only after the checks, so a non-null Table implies a valid CodeField.
    Table = ATable;
    CodeField = code;
    Codes = TableGetDictionary(defs->FieldDef(code)->Field_Dic());
    ShareField = AStructure->FindFieldIndex(QStringLiteral("SBESTPROZ"));
    OrderField = AStructure->FindFieldIndex(QStringLiteral("SBESTFOLGE"));
  }

  // Returns null without a dictionary, for an unknown code and for a code that has no graphic. Add
  // skips the record in each case.
  const TVClass_DictionaryCodeGraphic* Graphic(const TVClass_Record& ARecord, qint32 ATRC) const {
    const TVClass_DictionaryCodeDef* def =
        Codes ? Codes->SEARCH_CodeDef(ARecord.GetValue(CodeField).trimmed(), quint16(ATRC)) : nullptr;
    return def ? def->Graphic() : nullptr;
  }

  // A missing field and text that is not a number both leave ok false and give ADefault.
  qint32 IntValue(const TVClass_Record& ARecord, qint32 AField, qint32 ADefault) const {
    bool ok = false;
    const qint32 v = AField >= 0 ? ARecord.GetValue(AField).trimmed().toInt(&ok) : 0;
    return ok ? v : ADefault;
  }

  // The layer's kind from its own code, and for a subdivided layer its component records.
  void Add(TVClass_VardokObjectGraphics& AGraphics, TVClass_VardokObject* AObject, const TVClass_Record& ARecord,
           const TVClass_TableStructure* AStructure, const TSVO_LayerPics& APics, qint32 ASignLevel,
           TSVO_LayerPic& APic) const {
    if (!Table) return;
    const TVClass_DictionaryCodeGraphic* g = Graphic(ARecord, APics.ATRCDrv);
    if (!g) return;
    // Indexed by the graphic type of the layer's code, so type 2 gives svoldt_sequence. A type
    // above 3 leaves DrawType as the picture was created.
    static constexpr TSVO_LayerDrawType kKinds[] = {svoldt_mainlayer, svoldt_interbedding, svoldt_sequence,
                                                    svoldt_merge};
    if (g->GraphicType() <= 3) APic.DrawType = kKinds[g->GraphicType()];
    if (APic.DrawType == svoldt_mainlayer) return;
    const QString id = ARecord.GetValue(QStringLiteral("LAYERID")).trimmed();
    for (qint32 i = 0; i < Table->GetRecordCount(); ++i) {
      const TVClass_Record* r = Table->GetRecord(i);
      // Ids are compared as numbers, so 07 matches 7. Empty ids are refused first, since toInt
      // makes 0 of them and they would match a layer whose id is 0. The layer's own record is
      // excluded by its address.
      if (!r || r == &ARecord || r->GetValue(QStringLiteral("LAYERID")).trimmed().isEmpty() ||
          r->GetValue(QStringLiteral("LAYERID")).trimmed().toInt() != id.toInt())
        continue;
      const TVClass_DictionaryCodeGraphic* cg = Graphic(*r, APics.ATRCDrv);
      if (!cg || (cg->GraphicType() != 1 && cg->GraphicType() != 2)) continue;
      auto c = std::make_unique<TSVO_ComponentPic>();
      c->DrawType = cg->GraphicType() == 1 ? svocdt_symbol : svocdt_layer;
      Table->GetLayerTopBottom(r, c->HG, c->LG);
      c->SymbolNr = cg->SymbolNumber();
      // The references of a component are dropped; the picture keeps those found for the layer's
      // own sign.
      TConsistencyRefs unused{};
      AGraphics.LAYERS_BuildLayerSign(AObject, r, AStructure, APics.ATRCDrv, APics.TextTrc, ASignLevel,
                                      APics.BSDrawTrc, c->FillSign, unused);
      c->BuildLegendTextFromFillSign();
      const qint32 share = IntValue(*r, ShareField, -1);
      // Only 0 to 100 counts as a known share: 35 stays 35, while 120 or a missing value becomes
      // -1 for unknown.
      c->Anteil = share >= 0 && share <= 100 ? share : -1;
      c->Folge = IntValue(*r, OrderField, 0);
      // Created with the first component, so a null SubPics means that the layer has none.
      if (!APic.SubPics) APic.SubPics = std::make_unique<TSVO_ComponentPicsWeight>();
      APic.SubPics->Insert(std::move(c));
    }
  }
};

}  // namespace

// Adds one picture per layer for a single sign level, from a ground description or a table. APics
// is not cleared here, and the result tells whether it holds pictures at the end.
bool TVClass_VardokObjectGraphics::LAYERS_CalculateLevelPictures(TVClass_VardokObject* AObject,
                                                                 const QString& ATabDesc, qint32 ASignLevel,
                                                                 TSVO_LayerPics& APics, qint32& ABreakProz) {
  // Default for the returns that come before a table structure is known.
  ABreakProz = 60;
  if (!AObject) return false;
  TV_Vardok* source = AObject->TABLES_FindLayerDataClass(ATabDesc);
  if (const auto* borehole = dynamic_cast<const TVClass_UGL_Borehole*>(source))
    return LAYERS_CalculateGroundDescriptionPictures(AObject, *borehole, ASignLevel, APics, ABreakProz);
  const auto* table = dynamic_cast<const TVClass_Table*>(source);
  const TVClass_TableStructure* structure = table ? table->GetTableStructure() : nullptr;
  if (!structure) return false;
  ABreakProz = structure->CalcBreakProz(ASignLevel);
  const TKorvalComponents korval(AObject, table, structure);
  if (table->GetTypeDependedRecordCount(-1) == 0) return false;
  objectgraphics::ForEachLayer(*table, [&](const TVClass_Record& r, double hg, double lg) {
    // Without AutoRange a layer is cut to the display range: with Von 2 and Bis 10, a layer from 1
    // to 4 is drawn from 2 to 4.
    if (!APics.AutoRange) {
      if (!objectgraphics::InRange(hg, lg, APics.Von, APics.Bis)) return;
      hg = std::max(hg, APics.Von);
      lg = std::min(lg, APics.Bis);
    }
    TLayerSign sign;
    TConsistencyRefs refs{};
    LAYERS_BuildLayerSign(AObject, &r, structure, APics.ATRCDrv, APics.TextTrc, ASignLevel, APics.BSDrawTrc, sign,
                          refs);
    TSVO_LayerPic* pic = APics.Insert(std::make_unique<TSVO_LayerPic>(hg, lg, sign, refs));
    korval.Add(*this, AObject, r, structure, APics, ASignLevel, *pic);
  });
  if (!objectgraphics::IsLayerTableType(structure->Description()->Tab_Type())) {
    APics.SortUp();
    APics.AdjustHG();
  }
  TrimShares(APics);
  return APics.Count() > 0;
}

bool TVClass_VardokObjectGraphics::LAYERS_CalculateMergedTablePictures(TVClass_VardokObject* AObject,
                                                                       const QString& ATabDesc,
                                                                       TSVO_LayerPics& AResDINPic) {
  // Without merging, MergeLevel alone supplies both signs and colours.
  if (!AResDINPic.DoMerge)
    return LAYERS_CalculateLevelPictures(AObject, ATabDesc, AResDINPic.MergeLevel, AResDINPic, AResDINPic.BreakProz);
  if (!LAYERS_CalculateLevelPictures(AObject, ATabDesc, AResDINPic.SignLevel, AResDINPic, AResDINPic.BreakProz))
    return false;
  TSVO_LayerPics back;
  // The second pass needs the same range and drawing settings, because its pictures are matched to
  // the first ones by index alone.
  back.AssignProperties(AResDINPic);
  qint32 unused = 0;
  // The result is ignored on purpose: if this level gives no pictures, back stays empty and the
  // layer signs below get white. Its break percentage is discarded, so that of the sign level
  // remains.
  LAYERS_CalculateLevelPictures(AObject, ATabDesc, AResDINPic.BackColorLevel, back, unused);
  for (qint32 i = 0; i < AResDINPic.Count(); ++i) {
    TSVO_LayerPic* pic = AResDINPic.Item(i);
    const TSVO_LayerPic* other = i < back.Count() ? back.Item(i) : nullptr;
    pic->FillSign.MergeSignAndBackColor(other ? other->FillSign.GetMainBackColor() : kWhite);
    if (!pic->SubPics || !other || !other->SubPics) continue;
    for (qint32 j = 0; j < pic->SubPics->Count(); ++j) {
      // Components are matched by position too. With three here and two on the other level, the
      // third gets white.
      const TSVO_ComponentPic* otherSub = j < other->SubPics->Count() ? other->SubPics->Item(j) : nullptr;
      pic->SubPics->Item(j)->FillSign.MergeSignAndBackColor(otherSub ? otherSub->FillSign.GetMainBackColor()
                                                                     : kWhite);
    }
  }
  return true;
}

bool TVClass_VardokObjectGraphics::LAYERS_CalculateGroundDescriptionPictures(TVClass_VardokObject* AObject,
                                                                            const TVClass_UGL_Borehole& ABorehole,
                                                                            qint32 ASignLevel, TSVO_LayerPics& APics,
                                                                            qint32& ABreakProz) {
  ABreakProz = 73;
  const TVClass_UGL_Layers* layers = ABorehole.LayerData() ? ABorehole.LayerData()->UGL_Layers() : nullptr;
  for (qint32 i = 0; layers && i < layers->Count(); ++i) {
    const TVClass_UGL_Layer* layer = layers->Item(i);
    double top = 0, bottom = 0;
    if (!layer || !layer->CheckInsertToGraphic(APics.AutoRange, APics.Von, APics.Bis, top, bottom)) continue;
    const TVClass_UGL_GroundTypes* types = layer->UGL_Description() ? layer->UGL_Description()->UGL_GroundTypes() : nullptr;
    // A layer with no ground types gets no picture, as the picture is inserted in the first pass
    // of the loop below.
    const qint32 count = types ? types->Count() : 0;
    // Several ground types make an interbedding of them; its own fill stays empty.
    const bool interbedding = count > 1;
    TSVO_LayerPic* pic = nullptr;
    for (qint32 k = 0; k < count; ++k) {
      TLayerSign sign;
      TConsistencyRefs refs{};
      std::unique_ptr<TVClass_TableStructure> structure;
      std::unique_ptr<TVClass_Record> record;
      // If no record can be made, the sign stays as constructed, but the picture or component is
      // still added.
      if (types->Item(k) && types->Item(k)->CreateStructureAndRuntimeRecord(structure, record))
        LAYERS_BuildLayerSign(AObject, record.get(), structure.get(), APics.ATRCDrv, APics.TextTrc, ASignLevel,
                              APics.BSDrawTrc, sign, refs);
      if (k == 0) {
        pic = APics.Insert(std::make_unique<TSVO_LayerPic>(top, bottom, sign, refs));
        if (interbedding) {
          pic->DrawType = svoldt_interbedding;
          // Clears the picture's fill only. The local sign is still needed as the fill of the
          // first component below.
          pic->FillSign.Reset();
        }
      }
      // A single ground type is shown by the layer's own fill, so one type gives no components and
      // three types give three.
      if (k == 0 && !interbedding) continue;
      auto c = std::make_unique<TSVO_ComponentPic>();
      c->DrawType = svocdt_layer;
      c->HG = top;
      c->LG = bottom;
      c->FillSign = sign;
      c->BuildLegendTextFromFillSign();
      // No share is set for ground types, so each component is marked as unknown.
      c->Anteil = -1;
      if (!pic->SubPics) pic->SubPics = std::make_unique<TSVO_ComponentPicsWeight>();
      pic->SubPics->Insert(std::move(c));
    }
  }
  TrimShares(APics);
  return APics.Count() > 0;
}
