// Well pictures of the object preparation: the measurement points of a well version.

#include <algorithm>
#include <memory>

#include "data/objects/vardok_object.h"
#include "graphics/logs/log_pictures.h"
#include "graphics/logs/well_pictures.h"
#include "graphics/primitives/well_text_settings.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/dictionaries/dictionary.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {
// The stored properties of a code graphic beyond type and symbol.
constexpr qint32 kGraphicLineStyle = 3;
constexpr qint32 kGraphicDrawOrder = 4;
}  // namespace

bool TVClass_VardokObjectGraphics::WELL_CalcFILPics(TVClass_VardokObject* AObject, qint32 AWellVersion, quint8 ATRCDrv,
                                                    TSVO_WellPics& ResFILPics) {
  TVClass_Table* table = AObject ? AObject->TABLES_FindWellTableByType(29) : nullptr;
  const TVClass_TableStructure* structure = table ? table->TableStructure() : nullptr;
  if (!structure || table->GetRecordCount() == 0 || !VardokDictionaryRegistration) return ResFILPics.Count() > 0;
  const qint32 codeField = structure->FindFieldIndex(QStringLiteral("ELCODE"));
  const qint32 topField = structure->FindFieldIndex(QStringLiteral("ELBEG"));
  const qint32 bottomField = structure->FindFieldIndex(QStringLiteral("ELEND"));
  const TVClass_FieldDef* codeDef = codeField >= 0 ? structure->FieldDefs()->FieldDef(codeField) : nullptr;
  if (!codeDef || !codeDef->IsDicField() || topField < 0) return ResFILPics.Count() > 0;
  const QString dictionary = codeDef->Field_Dic();
  // Without a piezometer column every record belongs to the first piezometer; asking
  // for the others would give each record nine times.
  const qint32 groups = table->FindFieldIndex(QStringLiteral("TOURID")) >= 0 ? 9 : 1;
  for (qint32 group = 1; group <= groups; ++group) {
    for (TVClass_Record* r : table->Records(AWellVersion, group)) {
      const QString code = r->GetValue(codeField);
      if (code.isEmpty() || !VardokDictionaryRegistration->CODEIsMeasurementPointCode(code, dictionary)) continue;
      bool topOK = false, bottomOK = false;
      const double top = r->GetValueReal(topField, topOK);
      // A point without a top depth has no place on the log.
      if (!topOK) continue;
      const double bottom = bottomField >= 0 ? r->GetValueReal(bottomField, bottomOK) : top;
      auto pic = std::make_unique<TSVO_WellPic>();
      pic->HG = top;
      pic->LG = bottomOK ? std::max(bottom, top) : top;
      bool topOnly = false;
      const TVClass_DictionaryCodeDef* def =
          VardokDictionaryRegistration->SIGN_CalculateSingleSign(code, dictionary, ATRCDrv, pic->FillSign, topOnly);
      if (def) {
        if (const TVClass_DictionaryCodeGraphic* g = def->Graphic()) {
          pic->DrawType = quint8(g->GraphicType());
          pic->SymbolNr = quint8(g->SymbolNumber());
          pic->LineType = g->GetPVByte(kGraphicLineStyle);
          pic->DrawOrder = g->GetPVByte(kGraphicDrawOrder);
        }
        pic->LegendText = def->LongWithoutComment();
      }
      ResFILPics.Insert(std::move(pic));
    }
  }
  return ResFILPics.Count() > 0;
}

void TVClass_VardokObjectGraphics::WELL_CalcPictures(TVClass_VardokObject* AObject, qint32 AWellVersion,
                                                     TSVO_DrawWellElements& ADrawWellElements,
                                                     const TVClass_Piezometers* APiezometersSettings,
                                                     const TVClass_WellText* AWellText, double AAngleFactor,
                                                     const QString& AUnitSystem) {
  Q_UNUSED(AObject) Q_UNUSED(AWellVersion) Q_UNUSED(APiezometersSettings) Q_UNUSED(AWellText) Q_UNUSED(AAngleFactor)
  Q_UNUSED(AUnitSystem)
  ADrawWellElements.Clear();
}

void TVClass_VardokObjectGraphics::WELL_CreateDefaultTranslations(TVClass_VardokObject* AObject, quint8 ATRCDrv,
                                                                  TVClass_WellTableText& WellTableText) {
  Q_UNUSED(AObject) Q_UNUSED(ATRCDrv) Q_UNUSED(WellTableText)
}
