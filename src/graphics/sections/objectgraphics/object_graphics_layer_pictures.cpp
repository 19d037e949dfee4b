// Layer pictures of a log: one per layer with its composed sign, optionally merged
// with the back colours of another sign level.

#include <algorithm>

#include "core/real_numbers.h"
#include "data/objects/vardok_object.h"
#include "graphics/logs/log_pictures.h"
#include "graphics/sections/objectgraphics/object_graphics_layers.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

constexpr quint32 kWhite = 0xFFFFFF;

// Drops small known shares, keeps the largest MaxInterCount and scales them to 100.
void TrimShares(TSVO_LayerPics& APics) {
  for (qint32 i = 0; i < APics.Count(); ++i) {
    TSVO_ComponentPicsWeight* subs = APics.Item(i)->SubPics.get();
    if (!subs || subs->Count() == 0) continue;
    if (subs->EntferneAnteile(APics.MinInterPercent) == 0) continue;
    subs->Truncate(APics.MaxInterCount);
    subs->NormiereZu100();
  }
}

}  // namespace

bool TVClass_VardokObjectGraphics::LAYERS_CalculateLevelPictures(TVClass_VardokObject* AObject,
                                                                 const QString& ATabDesc, qint32 ASignLevel,
                                                                 TSVO_LayerPics& APics, qint32& ABreakProz) {
  ABreakProz = 60;
  if (!AObject) return false;
  const auto* table = dynamic_cast<const TVClass_Table*>(AObject->TABLES_FindLayerDataClass(ATabDesc));
  const TVClass_TableStructure* structure = table ? table->GetTableStructure() : nullptr;
  if (!structure) return false;
  ABreakProz = structure->CalcBreakProz(ASignLevel);
  if (table->GetTypeDependedRecordCount(-1) == 0) return false;
  objectgraphics::ForEachLayer(*table, [&](const TVClass_Record& r, double hg, double lg) {
    if (!APics.AutoRange) {
      if (!objectgraphics::InRange(hg, lg, APics.Von, APics.Bis)) return;
      hg = std::max(hg, APics.Von);
      lg = std::min(lg, APics.Bis);
    }
    TLayerSign sign;
    TConsistencyRefs refs{};
    LAYERS_BuildLayerSign(AObject, &r, structure, APics.ATRCDrv, APics.TextTrc, ASignLevel, APics.BSDrawTrc, sign,
                          refs);
    APics.Insert(std::make_unique<TSVO_LayerPic>(hg, lg, sign, refs));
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
  if (!AResDINPic.DoMerge)
    return LAYERS_CalculateLevelPictures(AObject, ATabDesc, AResDINPic.MergeLevel, AResDINPic, AResDINPic.BreakProz);
  if (!LAYERS_CalculateLevelPictures(AObject, ATabDesc, AResDINPic.SignLevel, AResDINPic, AResDINPic.BreakProz))
    return false;
  TSVO_LayerPics back;
  back.AssignProperties(AResDINPic);
  qint32 unused = 0;
  LAYERS_CalculateLevelPictures(AObject, ATabDesc, AResDINPic.BackColorLevel, back, unused);
  for (qint32 i = 0; i < AResDINPic.Count(); ++i) {
    TSVO_LayerPic* pic = AResDINPic.Item(i);
    const TSVO_LayerPic* other = i < back.Count() ? back.Item(i) : nullptr;
    pic->FillSign.MergeSignAndBackColor(other ? other->FillSign.GetMainBackColor() : kWhite);
    if (!pic->SubPics || !other || !other->SubPics) continue;
    for (qint32 j = 0; j < pic->SubPics->Count(); ++j) {
      const TSVO_ComponentPic* otherSub = j < other->SubPics->Count() ? other->SubPics->Item(j) : nullptr;
      pic->SubPics->Item(j)->FillSign.MergeSignAndBackColor(otherSub ? otherSub->FillSign.GetMainBackColor()
                                                                     : kWhite);
    }
  }
  return true;
}
