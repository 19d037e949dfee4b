// Layer and component texts of a log, built from a text macro per layer.

#include <cmath>

#include "core/real_numbers.h"
#include "core/text_macros.h"
#include "data/objects/macro_batch.h"
#include "data/objects/vardok_object.h"
#include "model/links/calculated_loc_type_vars.h"
#include "model/tables/log_pictures.h"
#include "graphics/sections/objectgraphics/object_graphics_layers.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/tables/field_defs.h"
#include "model/tables/field_def.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Encloses a section of the macro, the part that is repeated for the components or sub-layers of a
// layer.
const QChar kSection(0x00A7);

// Text made up of returns alone becomes empty, which callers use to leave it out.
QString WithoutLeadingReturns(QString AText) {
  while (AText.startsWith(QChar(13))) AText.remove(0, 1);
  return AText;
}

// Layer texts of a ground description: a scratch record of the description's layer
// structure is filled per layer and per sub-layer and the macro translated with it.
class TGroundDescriptionTexts {
 public:
  // Takes over the structure and keeps references to the object and the borehole, so both must
  // outlive this instance. The macro is only read here to find the field names it uses.
  TGroundDescriptionTexts(TVClass_VardokObject& AObject, TVClass_UGL_Borehole& ABorehole,
                          std::unique_ptr<TVClass_TableStructure> AStructure, const QString& AMacro,
                          double AAngleFactor, qint32 ADecimals)
      : FObject(AObject), FBorehole(ABorehole), FStructure(std::move(AStructure)), FAngleFactor(AAngleFactor),
        FDecimals(ADecimals), FRecord(TVClass_Record::CreateRoot()) {
    // Must come before the lookups and the count: the style fields added here have to be found by
    // name below and be included in FCount.
    FBorehole.AddSpecialTranslationStyleFields(FStructure->FieldDefs());
    FTopFld = FStructure->GetDepthFromFldNr();
    FBottomFld = FStructure->GetDepthToFldNr();
    FDescFld = FStructure->FindFieldIndex(QStringLiteral("GEOLDESC"));
    FUnitFld = FStructure->FindFieldIndex(QStringLiteral("GROUNDUNIT"));
    FSymbolFld = FStructure->FindFieldIndex(QStringLiteral("UNITSYMBOL"));
    // The first index behind the defined fields. Fill puts three more values there: with 12 fields
    // they go to 12, 13 and 14. Fields added after this point would collide with them.
    FCount = FStructure->FieldDefs()->Count();
    FElevation = FObject.GENDATA_GetElevation();
    QStringList names;
    StrExtractDollarNames(AMacro, names, nullptr, false, false, false);
    for (const QString& name : names) {
      const qint32 f = FStructure->FindFieldIndex(name);
      TVClass_UGL_Conf_TransStyleSheets* sheets = f >= 0 ? FBorehole.FindSpecialTranslationStyle(name) : nullptr;
      // Only styles whose field the macro names are kept, so Fill generates no description that
      // the macro does not ask for.
      if (sheets) FStyles.push_back({f, sheets});
    }
  }

  // The record and variables for a layer (ASub nil) or a sub-layer of it.
  void Fill(TVClass_UGL_Layer* ALayer, TVClass_UGL_SubLayer* ASub, double ATop, double ABottom) {
    // The same record and variables serve layer after layer, so each call has to set every value
    // again, including the empty ones.
    FVars.SetLAYERInfo(ATop, ABottom, FElevation, FAngleFactor, FDecimals);
    FRecord->SetValue(FTopFld, QString::number(ATop, 'f', FDecimals));
    FRecord->SetValue(FBottomFld, QString::number(ABottom, 'f', FDecimals));
    FRecord->SetValue(FDescFld, ASub ? ASub->Description() : ALayer->Description());
    // Unit and symbol are filled for the layer only. For a sub-layer they are emptied, or its text
    // would show those of the layer filled before.
    FRecord->SetValue(FUnitFld, ASub ? QString() : ALayer->GroundUnit());
    FRecord->SetValue(FSymbolFld, ASub ? QString() : ALayer->UnitSymbol());
    const TVClass_UGL_Description* d = ASub ? ASub->UGL_Description() : ALayer->UGL_Description();
    // The values behind the defined fields come from the description of the sub-layer if there is
    // one, otherwise from that of the layer.
    FRecord->SetValue(FCount, d ? d->VLQ_ID : QString());
    FRecord->SetValue(FCount + 1, d ? d->VLQ_NAME : QString());
    FRecord->SetValue(FCount + 2, d ? d->VLQ_RESULT : QString());
    for (const TStyle& style : FStyles) {
      QString text;
      // An empty sample layer gets no generated text of its own, though its sub-layers do. The
      // empty string is still stored below, replacing the text of the layer before.
      if (ASub || !ALayer->RuntimeEmptySampleLayer)
        text = FBorehole.XSLGenerateDescription(ASub ? static_cast<TV_Vardok*>(ASub) : ALayer,
                                                ASub ? style.Sheets->SubLayerXSL() : style.Sheets->MainLayerXSL(),
                                                quint8(style.Sheets->TranslateTRC()));
      FRecord->SetValue(style.Field, text);
    }
  }

  // Works on whatever Fill stored last, so Fill has to be called first for the layer or sub-layer
  // meant.
  QString Translate(const QString& AText, qint32 ATranslationID, const QString& AUnitSystem,
                    TSVO_TransOpts ATransOpts) {
    return FObject.TRANSLATE_RecordData(AText, ATranslationID, AUnitSystem, FRecord.get(), FStructure.get(), &FVars,
                                        ATransOpts);
  }

 private:
  struct TStyle {
    qint32 Field;
    TVClass_UGL_Conf_TransStyleSheets* Sheets;
  };
  TVClass_VardokObject& FObject;
  TVClass_UGL_Borehole& FBorehole;
  std::unique_ptr<TVClass_TableStructure> FStructure;
  double FAngleFactor;
  qint32 FDecimals;
  std::unique_ptr<TVClass_Record> FRecord;
  TLTO_CalculatedLocTypeVars FVars;
  std::vector<TStyle> FStyles;
  qint32 FTopFld = -1, FBottomFld = -1, FDescFld = -1, FUnitFld = -1, FSymbolFld = -1, FCount = 0;
  double FElevation = 0;
};

}  // namespace

void TVClass_VardokObjectGraphics::LAYERS_CalculateGroundDescriptionMacro(
    TVClass_VardokObject* AObject, TVClass_UGL_Borehole& ABorehole, const TVClass_Table& AEnclosing,
    qint32 ATranslationID, const QString& AUnitSystem, double AVon, double ABis, bool AAuto,
    TSVO_TransOpts ATransOpts, const QString& AMacro, double AAngleFactor, TSVO_LayerTexts& AResTxte,
    TSVO_SubLayerTexts* AResSubs) {
  // The structure is created anew for this call and then handed to the text helper, which adds
  // fields to it.
  std::unique_ptr<TVClass_TableStructure> structure = ABorehole.CreateLayerTableStructure();
  const TVClass_UGL_Layers* layers = ABorehole.LayerData() ? ABorehole.LayerData()->UGL_Layers() : nullptr;
  if (!structure || !layers) return;
  // The number of decimals follows the bottom depth field of the enclosing table, not that of the
  // description's structure. Without such a field 2 is used.
  const TVClass_FieldDef* bottomDef =
      AEnclosing.GetTableStructure() ? AEnclosing.GetTableStructure()->GetDepthToFld() : nullptr;
  TGroundDescriptionTexts texts(*AObject, ABorehole, std::move(structure), AMacro, AAngleFactor,
                                bottomDef ? bottomDef->GetLayoutUnitSystemDisplayDecimals() : 2);
  for (qint32 i = 0; i < layers->Count(); ++i) {
    TVClass_UGL_Layer* layer = layers->Item(i);
    double top = 0, bottom = 0;
    // top and bottom are needed only for the call; the texts below use depths taken from the layer
    // and its sub-layers.
    if (!layer || !layer->CheckInsertToGraphic(AAuto, AVon, ABis, top, bottom)) continue;
    const TVClass_UGL_SubLayers* subs = layer->UGL_SubLayers();
    // Each section is translated once per sub-layer. With AResSubs every text becomes an entry of
    // that list and the section vanishes from the layer text; without it the texts are joined in
    // place of the section.
    const QString working = LAYERS_ExpandSections(AMacro, [&](const QString& AContent) {
      QString replacement;
      for (qint32 k = 0; subs && k < subs->Count(); ++k) {
        TVClass_UGL_SubLayer* sub = subs->Item(k);
        if (!sub) continue;
        texts.Fill(layer, sub, sub->TopCalculated(), sub->BottomCalculated());
        const QString text = texts.Translate(AContent, ATranslationID, AUnitSystem, ATransOpts);
        if (text.isEmpty()) continue;
        // Joined texts keep their leading returns, which separate one sub-layer's text from the
        // next.
        if (!AResSubs) {
          replacement += text;
          continue;
        }
        // A separate entry has its own position, so leading returns would only push it down.
        const QString shown = WithoutLeadingReturns(text);
        if (shown.isEmpty()) continue;
        AResSubs
            ->Insert(std::make_unique<TSVO_SubLayerText>(sub->TopCalculated(), sub->BottomCalculated(),
                                                         sub->RemarkDepth(), sub->TopCalculated()))
            ->TheText = shown;
      }
      return replacement;
    });
    // The layer's own depths, not the part the display range admits.
    texts.Fill(layer, nullptr, layer->Top(), layer->Bottom());
    // Expanding the sections leaves the record with the last sub-layer, so the layer has to be
    // filled in again before this translation. No record is passed to Add, because the scratch
    // record changes with the next layer.
    AResTxte.Add(layer->Bottom(), nullptr)->TheText = texts.Translate(working, ATranslationID, AUnitSystem, ATransOpts);
  }
}

// Replaces each pair of section marks and the content between them with what AReplace returns for
// the content. Text outside the pairs is copied unchanged.
QString TVClass_VardokObjectGraphics::LAYERS_ExpandSections(const QString& AMacro,
                                                            const std::function<QString(const QString&)>& AReplace) {
  QString text = AMacro;
  qsizetype from = 0;
  for (;;) {
    const qsizetype open = text.indexOf(kSection, from);
    if (open < 0) break;
    const qsizetype close = text.indexOf(kSection, open + 1);
    // A mark without a partner ends the search and stays in the text.
    if (close < 0) break;
    const QString content = text.mid(open + 1, close - open - 1);
    // Two adjacent marks are removed without calling AReplace.
    const QString replacement = content.isEmpty() ? QString() : AReplace(content);
    text.replace(open, close - open + 1, replacement);
    // The search goes on behind the inserted text, so marks inside a replacement are not expanded.
    // If a section at position 4 is replaced by 10 characters, the next search starts at 14.
    from = open + replacement.size();
  }
  return text;
}

// Derives the range of a component text, the depth it stands at and the depth it is sorted by. A
// missing top or bottom is taken from the layer.
void TVClass_VardokObjectGraphics::LAYERS_SubLayerTextDepths(bool AHasTop, double ATop, bool AHasBottom,
                                                             double ABottom, double AHG, double ALG, double& AResHG,
                                                             double& AResLG, double& ABeiTiefe, double& ASortTiefe) {
  AResHG = AHasTop ? ATop : AHG;
  AResLG = AHasBottom ? ABottom : ALG;
  if (AHasTop && AHasBottom) {
    // With both depths the text stands in the middle but sorts by its top: 2.0 and 3.0 give
    // position 2.5 and sort depth 2.0.
    ABeiTiefe = ATop + (ABottom - ATop) / 2;
    ASortTiefe = ATop;
  } else if (!AHasTop && !AHasBottom) {
    // Without depths of its own the text stands at the top of the layer.
    ABeiTiefe = AHG;
    ASortTiefe = AHG;
  } else {
    ABeiTiefe = AHasBottom ? ABottom : ATop;
    // A text at the layer's bottom would stand on the next layer.
    if (CompareReals(ABeiTiefe, ALG) == 0) ABeiTiefe = ALG - 0.001;
    ASortTiefe = ABeiTiefe;
  }
}

// Adds one text for the layer record. Sections are expanded first, from the component records of
// the same layer, and the result is then translated with the layer record itself.
void TVClass_VardokObjectGraphics::LAYERS_CalculateRecordMacro(
    TVClass_VardokObject* AObject, const TVClass_Table* ATable, const TVClass_Record* AGRecord, double AHG,
    double ALG, const QString& AMacro, qint32 ATranslationID, const QString& AUnitSystem,
    const TLTO_CalculatedLocTypeVars* ACalcVars, TSVO_TransOpts ATransOpts, TSVO_LayerTexts& AResTxte,
    TSVO_SubLayerTexts* AResSubs) {
  if (!AObject || !ATable || !AGRecord) return;
  const TVClass_TableStructure* structure = ATable->GetTableStructure();
  if (!structure) return;
  // The layer fields matter only to sections, which most macros have none of: they are
  // looked up (by name) for the first section.
  bool components = false, known = false;
  qint32 idFld = -1, cntFld = -1, topFld = -1, bottomFld = -1;
  auto fields = [&] {
    // Later sections of the same macro reuse the indices found for the first.
    if (known) return;
    known = true;
    components = structure->Description()->LayerHasComponents();
    // Left at -1 for tables without components, so that the section is translated with the layer
    // record.
    idFld = components ? structure->GetDepthLayerIDFld() : -1;
    cntFld = components ? structure->GetDepthLayerCntFld() : -1;
    topFld = structure->GetDepthFromFldNr();
    bottomFld = structure->GetDepthToFldNr();
  };
  auto translate = [&](const QString& AText, const TVClass_Record* ARecord) {
    return AObject->TRANSLATE_RecordData(AText, ATranslationID, AUnitSystem, ARecord, structure, ACalcVars,
                                         ATransOpts);
  };
  // Returns false for a missing field, an empty value and NaN. The caller must then not use AValue
  // as a depth.
  auto value = [](const TVClass_Record* r, qint32 AField, double& AValue) {
    if (AField < 0 || r->GetValueEmpty(AField)) return false;
    AValue = r->GetValueReal(AField);
    return !std::isnan(AValue);
  };
  const QString working = LAYERS_ExpandSections(AMacro, [&](const QString& AContent) {
    fields();
    // Without components the section is ordinary text: it is translated with the layer record and
    // stays in the layer text, even if AResSubs is given.
    if (!components || idFld < 0 || cntFld < 0) return translate(AContent, AGRecord);
    QString replacement;
    const QString layerID = AGRecord->GetValue(idFld);
    for (qint32 i = 0; i < ATable->GetRecordCount(); ++i) {
      const TVClass_Record* r = ATable->GetRecord(i);
      // Components share the layer id and have a count other than 0. Records with count 0 or none
      // are skipped, which keeps the layer from being repeated as its own component.
      if (!r || r->GetValue(idFld) != layerID || r->GetValueReal(cntFld) == 0 || r->GetValueEmpty(cntFld)) continue;
      const QString text = translate(AContent, r);
      if (text.isEmpty()) continue;
      if (!AResSubs) {
        replacement += text;
        continue;
      }
      const QString shown = WithoutLeadingReturns(text);
      if (shown.isEmpty()) continue;
      double top = 0, bottom = 0;
      const bool hasTop = value(r, topFld, top);
      const bool hasBottom = value(r, bottomFld, bottom);
      double hg = 0, lg = 0, at = 0, sortAt = 0;
      // Depths missing in the component record are replaced by those of the layer, and the
      // position follows from which of the two are present.
      LAYERS_SubLayerTextDepths(hasTop, top, hasBottom, bottom, AHG, ALG, hg, lg, at, sortAt);
      TSVO_SubLayerText* sub = AResSubs->Insert(std::make_unique<TSVO_SubLayerText>(hg, lg, at, sortAt));
      sub->TheText = shown;
    }
    return replacement;
  });
  TSVO_LayerText* text = AResTxte.Add(ALG, AGRecord);
  // Section texts already inserted pass through this second translation as well, now with the
  // layer record.
  text->TheText = translate(working, AGRecord);
}

// Gives the text of a single record as a string, by running the list version on a local list that
// receives one entry.
QString TVClass_VardokObjectGraphics::LAYERS_CalculateRecordMacro(TVClass_VardokObject* AObject,
                                                                 TFieldUnitType AFieldUnitType,
                                                                 const QString& AUnitSystem,
                                                                 const TVClass_Table* ATable,
                                                                 const TVClass_Record* AGRecord, const QString& AMacro,
                                                                 qint32 ATranslationID, TSVO_TransOpts ATransOpts) {
  if (!AObject || !ATable || !AGRecord || !ATable->GetTableStructure()) return QString();
  double top = 0, bottom = 0;
  ATable->GetLayerTopBottom(AGRecord, top, bottom);
  const TVClass_FieldDef* bottomDef = ATable->GetTableStructure()->GetDepthToFld();
  TLTO_CalculatedLocTypeVars vars;
  vars.SetLAYERInfo(top, bottom, AObject->GENDATA_GetElevation(), 1.0,
                    bottomDef ? bottomDef->GetNumericDisplayDecimals(AFieldUnitType, AUnitSystem) : 2);
  TSVO_LayerTexts texts;
  // Without a list for sub-layer texts, component texts are joined into the one string returned.
  LAYERS_CalculateRecordMacro(AObject, ATable, AGRecord, top, bottom, AMacro, ATranslationID, AUnitSystem, &vars,
                              ATransOpts, texts, nullptr);
  return texts.Count() > 0 ? texts.Item(0)->TheText : QString();
}

// Adds the texts of all layers in the range, or of every layer if AAuto is set. The result lists
// are not cleared first.
void TVClass_VardokObjectGraphics::LAYERS_CalculateMacro(TVClass_VardokObject* AObject, TVClass_Table* ADataTable,
                                                         const QString& ATabDesc, qint32 ATranslationID,
                                                         const QString& AUnitSystem, double AVon, double ABis,
                                                         bool AAuto, TSVO_TransOpts ATransOpts, const QString& AMacro,
                                                         double AAngleFactor, TSVO_LayerTexts& AResTxte,
                                                         TSVO_SubLayerTexts* AResSubs) {
  if (!AObject) return;
  // One text per layer of the same object: its language, elevation, dictionary texts and
  // split references are read once for all of them.
  const TVardokMacroBatch batch(AObject);
  TV_Vardok* source = AObject->TABLES_FindLayerDataClass(ATabDesc);
  if (auto* borehole = dynamic_cast<TVClass_UGL_Borehole*>(source)) {
    // A description without an enclosing table gives no texts, as the decimals are read from that
    // table.
    if (const TVClass_Table* enclosing = borehole->EnclosingTable())
      LAYERS_CalculateGroundDescriptionMacro(AObject, *borehole, *enclosing, ATranslationID, AUnitSystem, AVon, ABis,
                                             AAuto, ATransOpts, AMacro, AAngleFactor, AResTxte, AResSubs);
    // Ground descriptions end here, so ADataTable has no effect on them.
    return;
  }
  // A table passed in takes precedence over the one found by ATabDesc.
  TVClass_Table* table = ADataTable ? ADataTable : dynamic_cast<TVClass_Table*>(source);
  if (!table || !table->GetTableStructure()) return;
  const TVClass_TableStructure* structure = table->GetTableStructure();
  const double elevation = AObject->GENDATA_GetElevation();
  const TVClass_FieldDef* bottomDef = structure->GetDepthToFld();
  const qint32 decimals = bottomDef ? bottomDef->GetLayoutUnitSystemDisplayDecimals() : 2;
  TLTO_CalculatedLocTypeVars vars;
  objectgraphics::ForEachLayer(*table, [&](const TVClass_Record& r, double hg, double lg) {
    // The range only decides whether a layer gets a text. Unlike the pictures, its depths are not
    // cut, so a layer from 1 to 4 still shows 1 and 4 when the range starts at 2.
    if (!(AAuto || objectgraphics::InRange(hg, lg, AVon, ABis))) return;
    // The variables are shared by all layers and must be set before each translation.
    vars.SetLAYERInfo(hg, lg, elevation, AAngleFactor, decimals);
    LAYERS_CalculateRecordMacro(AObject, table, &r, hg, lg, AMacro, ATranslationID, AUnitSystem, &vars, ATransOpts,
                                AResTxte, AResSubs);
  });
  // For other table types the texts are sorted once all of them have been added.
  if (!objectgraphics::IsLayerTableType(structure->Description()->Tab_Type())) AResTxte.SortUp();
}
