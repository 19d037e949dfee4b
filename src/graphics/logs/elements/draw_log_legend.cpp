// The legend entries of a borehole log: the signs of its layers, then its own extra
// blocks (sub signs, component symbols, consistencies, filters) and the entries of the
// ground-water, samples and symbol-log elements beside it in its group.

#include <algorithm>
#include <memory>
#include <vector>

#include "data/objects/vardok_object.h"
#include "graphics/elements/graphic_basic.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_items.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/elements/log_settings.h"
#include "graphics/logs/elements/sub_layer_standards.h"
#include "drawing/graphic_sign.h"
#include "drawing/sign_outline.h"

namespace {

const TVClass_LogSpecialElements* SpecialElementsOf(const TVClass_Log* L) {
  return L && L->LogGraphic() ? L->LogGraphic()->LogSpecialElements() : nullptr;
}
TVClass_SubLayers* SubLayersOfLog(const TVClass_Log* L) {
  const TVClass_LogGraphic* g = L ? L->LogGraphic() : nullptr;
  const TVClass_LogBorhole* b = g ? g->LogBorhole() : nullptr;
  const TVClass_LogLayers* l = b ? b->LogLayers() : nullptr;
  return l ? l->SubLayers() : nullptr;
}

std::unique_ptr<TVClass_LegendItems> NewLegendList() {
  return std::unique_ptr<TVClass_LegendItems>(
      static_cast<TVClass_LegendItems*>(TV_Vardok::CreateLocal(TVClass_LegendItems::StaticClass()).release()));
}

// A block of its own, one entry for each: compacted, then copied to the end of ADest.
void AppendBlock(TVClass_LegendItems& ADest, TVClass_LegendItems& ABlock) {
  ABlock.Compact();
  for (qint32 i = 0; i < ABlock.Count(); ++i)
    if (const TVClass_LegendItem* item = ABlock.Item(i)) ADest.AddClassCopyToCollection(item);
}

}  // namespace

void TVClass_DrawLog::LEGEND_FinalCalculation() {
  if (!FLegendItems) return;
  FLegendItems->FreeAll();
  // Without layers the log still lists what the columns beside it draw.
  if (!HasPict()) return;
  QString signDesc, symbDesc;
  GetSignSymbolTables(signDesc, symbDesc);
  auto subSigns = NewLegendList();
  auto componentSymbols = NewLegendList();
  auto consistencies = NewLegendList();
  auto samples = NewLegendList();
  auto groundWater = NewLegendList();
  auto filters = NewLegendList();

  const TVClass_Log* params = LogParams();
  TVClass_SubLayers* sub = SubLayersOfLog(params);
  const bool drawSubLayers = sub && sub->DrawSubLayers();
  const TVClass_LogSpecialElements* special = SpecialElementsOf(params);
  const TVClass_LogPlasticity* plasticity = special ? special->LogPlasticity() : nullptr;
  TVClass_VardokObject* object = StoredObject();

  // Repeats go as they come: Compact below would keep the last of them anyway, and a
  // log of thousands of layers of a few soils need not hold an item for each layer.
  // An item is made of its text and sign alone, so a sign met before with the same text
  // gives an item identical to the one made then: that one moves to the end, where the
  // new item would stand after its earlier copy was dropped, instead of being made again.
  struct TMade {
    QString Text;
    TLegendSign Sign;
    TVClass_LegendItem* Item;
  };
  std::vector<TMade> made;
  auto addMainSign = [&](const QString& AText, const TLegendSign& ASign) {
    const auto same = std::find_if(made.begin(), made.end(), [&](const TMade& m) {
      return m.Text == AText && m.Sign.SignIndex1 == ASign.SignIndex1 && m.Sign.SignIndex2 == ASign.SignIndex2 &&
             m.Sign.SignColor == ASign.SignColor && m.Sign.BackColor == ASign.BackColor;
    });
    if (same != made.end()) {
      const qint32 count = FLegendItems->Count();
      FLegendItems->MoveItem(FLegendItems->IndexOf(same->Item), count - 1);
      same->Item->SortID = count + 1;
      return;
    }
    FLegendItems->AddSignOutLineItem(AText, legit_LayerMainSign, signDesc, ASign);
    TVClass_LegendItem* item = FLegendItems->Item(FLegendItems->Count() - 1);
    FLegendItems->DropEarlierCopyOfLast();
    // The dropped copy is forgotten before anything else is made where it stood.
    std::erase_if(made, [&](const TMade& m) { return FLegendItems->IndexOf(m.Item) < 0; });
    made.push_back({AText, ASign, item});
  };
  for (qint32 i = 0; i < PictCount(); ++i) {
    const TSVO_LayerPic& pic = *FLayerPics->Item(i);
    const TLayerSign& sign = pic.FillSign;
    for (qint32 k = 0; k < sign.MainLegendSignsC && k < qint32(sign.MainLegendSigns.size()); ++k)
      addMainSign(sign.MainLegendSigns[size_t(k)].LegendText, sign.MainLegendSigns[size_t(k)]);
    if (drawSubLayers && pic.SubPics) {
      for (qint32 k = 0; k < pic.SubPics->Count(); ++k) {
        const TLayerSign& s = pic.SubPics->Item(k)->FillSign;
        if (s.MainLegendSignsC > 0) addMainSign(s.MainLegendSigns[0].LegendText, s.MainLegendSigns[0]);
      }
    }
    if (FSignMergeTRC == dlogst_merge || FSignMergeTRC == dlogst_nen) {
      for (qint32 k = 0; k < sign.SubLegendSignsC && k < qint32(sign.SubLegendSigns.size()); ++k) {
        const TLegendSign& legend = sign.SubLegendSigns[size_t(k)];
        if (FSignMergeTRC == dlogst_nen) {
          addMainSign(legend.LegendText, legend);
          continue;
        }
        // A sub sign is shown by its help sign alone, not as a fill of its own.
        TVClass_SignOutLine* outline =
            subSigns->AddSignOutLineItem(legend.LegendText, legit_LayerSubSign, signDesc, legend);
        TVClass_MergedSign* defs = outline && outline->GetSign() ? outline->GetSign()->GetSignDefs() : nullptr;
        if (!defs) continue;
        defs->Clear();
        defs->SetSignTab(signDesc);
        defs->SetSignType(FTVL_Vector);
        if (defs->GetHelpSign()) defs->GetHelpSign()->SetIndex(quint16(legend.SignIndex1));
      }
    }
    if (drawSubLayers && FComponentPics && object) {
      sub->SetConfigTypeByDesc(object->ObjectDescriptor());
      for (qint32 k = 0; k < FComponentPics->Count(); ++k) {
        const TSVO_ComponentPic& c = *FComponentPics->Item(k);
        if (c.DrawType == svocdt_symbol) {
          if (sub->DrawSymbolComponents() && sub->SymbolSignOutLine())
            componentSymbols->AddComponentLegendSymbol(symbDesc, c.LegendText, c.SymbolNr, qint16(sub->SymbolXWide()),
                                                       qint16(sub->SymbolYWide()), *sub->SymbolSignOutLine());
        } else if (c.DrawType == svocdt_layer) {
          if (sub->DrawAreaComponents() && c.FillSign.MainLegendSignsC > 0)
            addMainSign(c.LegendText, c.FillSign.MainLegendSigns[0]);
        }
      }
    }
    if (plasticity && plasticity->DrawPlasticity() && plasticity->ShowInLegend() && plasticity->LineType())
      consistencies->AddConsistencyLegendSymbol(pic.ConsistencyRefs, signDesc, *plasticity->LineType());
  }

  const TVClass_LogFilters* logFilters = special ? special->LogFilters() : nullptr;
  if (logFilters && logFilters->DrawFilters() && FWellPics)
    for (qint32 i = 0; i < FWellPics->Count(); ++i) filters->AddFilterLegendSymbol(*FWellPics->Item(i), signDesc);

  IVardokGraphicGroup* group = nullptr;
  if (!ElementInSectionObjectLayer() && GetGraphicGroupInterface(group) && group) {
    const TVClass_GraphicObjects* members = group->GetGroupObjects();
    for (qint32 i = 0; members && i < members->Count(); ++i) {
      TVClass_GraphicElementar* e = members->Element(i);
      const quint8 kind = e && e->Basic() ? e->Basic()->Ident() : quint8(VLOT_Null);
      // The well beside the log adds the parts it draws to the filters' block.
      if (kind == VLOT_DrawWell) e->LEGEND_AddItems(quint8(1u << legit_MeasurementPoint), filters.get());
      if (kind != VLOT_DrawGWater && kind != VLOT_DrawSamples && kind != VLOT_DrawSymbolLog) continue;
      e->LEGEND_AddItems(quint8(1u << legit_Consistency), consistencies.get());
      e->LEGEND_AddItems(quint8(1u << legit_Samples), samples.get());
      e->LEGEND_AddItems(quint8(1u << legit_Groundwater), groundWater.get());
    }
  }

  FLegendItems->Compact();
  for (TVClass_LegendItems* block :
       {subSigns.get(), componentSymbols.get(), consistencies.get(), filters.get(), groundWater.get(), samples.get()})
    AppendBlock(*FLegendItems, *block);
}
