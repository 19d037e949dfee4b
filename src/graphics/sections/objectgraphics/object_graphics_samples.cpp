// Sample pictures of a samples column: the selected samples of the object's sample
// table with their interval, the sign of their symbol code and their label.

#include <algorithm>
#include <memory>

#include "data/objects/vardok_object.h"
#include "model/links/calculated_loc_type_vars.h"
#include "model/tables/log_pictures.h"
#include "graphics/sections/objectgraphics/object_graphics_layers.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/dictionaries/dictionary.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

constexpr qint32 kSampleTableType = 9;
// Sample table: field 3 is the top depth, whose display decimals the label uses.
constexpr qint32 kSampleTopField = 3;
// The line style of a code graphic.
constexpr qint32 kGraphicLineStyle = 3;

// Linear search in record order; with duplicate identifiers the first record wins, and null means
// there is none.
const TVClass_Record* FindSample(const TVClass_Table& ATable, qint32 AINVIDField, const QString& AINVID) {
  for (qint32 i = 0; i < ATable.GetRecordCount(); ++i)
    if (const TVClass_Record* r = ATable.GetRecord(i); r && r->GetValue(AINVIDField) == AINVID) return r;
  return nullptr;
}

}  // namespace

// Appends one picture per usable sample to ResPRBPic and leaves those already there. Returns 0
// when at least one was added, -1 when the selection produced none, and -2 when the table or a
// needed field is missing or nothing is selected.
qint32 TVClass_VardokObjectGraphics::SAMPLES_CalculatePictures(
    TVClass_VardokObject* AObject, qint32 ATRCDrv, qint32 TRCTx, const QString& AUnitSystem, double Von, double Bis,
    double Angle, bool Auto, const QString& SymbolField, const QString& Macro, const QString& PBArten,
    const QString& PBArtenField, bool PBArtenAsExcl, const QString& OptionalSelection, TSVO_SamplePics& ResPRBPic,
    const QString& SampleBegField, const QString& SampleEndField) {
  const TVClass_TableStructure* structure = AObject ? AObject->TABLES_FindDataStructure(kSampleTableType, false) : nullptr;
  const TVClass_Table* table = structure ? AObject->TABLES_FindTableByType(kSampleTableType) : nullptr;
  const qint32 topFld = structure ? structure->FindFieldIndex(SampleBegField) : -1;
  const qint32 bottomFld = structure ? structure->FindFieldIndex(SampleEndField) : -1;
  const qint32 invidFld = structure ? structure->FindFieldIndex(QStringLiteral("INVID")) : -1;
  if (!table || topFld < 0 || bottomFld < 0 || invidFld < 0) return -2;
  QStringList selected;
  AObject->INVID_PrepareINVIDs(kSampleTableType, QString(), PBArten, PBArtenField, PBArtenAsExcl, OptionalSelection,
                               selected);
  if (selected.isEmpty()) return -2;

  const TVClass_FieldDefs* fields = structure->FieldDefs();
  // A named SymbolField that the table lacks gives a negative index. The samples are still drawn
  // then, with the fallback sign further down.
  const qint32 symbolFld = SymbolField.isEmpty() ? fields->GetFirstPrimarySignField() : structure->FindFieldIndex(SymbolField);
  const QString symbolDictionary = symbolFld >= 0 ? fields->GetFieldDictionaryDesc(symbolFld) : QString();
  const double startHeight = AObject->GENDATA_GetElevation();
  const TVClass_FieldDef* topDef = kSampleTopField < fields->Count() ? fields->FieldDef(kSampleTopField) : nullptr;
  // Two decimals are used when the structure is too short to have the top depth field.
  const qint32 decimals = topDef ? topDef->GetNumericDisplayDecimals(FieldUnitSystemUnit, AUnitSystem) : 2;
  // Remembered because the list may already hold pictures; only growth beyond this count is
  // reported as success.
  const qint32 before = ResPRBPic.Count();
  for (const QString& invid : selected) {
    const TVClass_Record* r = FindSample(*table, invidFld, invid);
    // Both depths are required, so a sample with either one empty is left out.
    if (!r || r->GetValueEmpty(topFld) || r->GetValueEmpty(bottomFld)) continue;
    const double top = r->GetValueReal(topFld), bottom = r->GetValueReal(bottomFld);
    double hg = top, lg = bottom;
    // Auto keeps the whole interval and ignores Von and Bis. Otherwise the picture is cut to the
    // range: a sample 3..6 in 4..10 is drawn from 4 to 6.
    if (!Auto) {
      if (!objectgraphics::InRange(top, bottom, Von, Bis)) continue;
      hg = std::max(top, Von);
      lg = std::min(bottom, Bis);
    }
    TDrawSign sign;
    bool topOnly = false;
    const TVClass_DictionaryCodeDef* def =
        symbolFld >= 0 && VardokDictionaryRegistration
            ? VardokDictionaryRegistration->SIGN_CalculateSingleSign(r->GetValue(symbolFld), symbolDictionary,
                                                                     quint16(ATRCDrv), sign, topOnly)
            : nullptr;
    // These values stay in force when no code graphic is found.
    quint8 drawType = 0, lineType = 1;
    qint32 symbolNr = 0;
    QString legendText;
    // A definition without a graphic takes the fallback too, which is why the sign is reset there:
    // the lookup may already have filled it.
    if (const TVClass_DictionaryCodeGraphic* graphic = def ? def->Graphic() : nullptr) {
      drawType = quint8(graphic->GraphicType());
      lineType = graphic->GetPVByte(kGraphicLineStyle);
      symbolNr = graphic->SymbolNumber();
      legendText = def->LongWithoutComment();
    } else {
      // An unknown code still draws: with the first sign of the library.
      sign.Reset();
      sign.MainSignC = 1;
      sign.MainSign[0] = TSignQ{0, 1};
      sign.BackColor = 0;
    }
    TLTO_CalculatedLocTypeVars vars;
    // The label gets the sample's real depths, not the cut ones in hg and lg, so a partly visible
    // sample still shows its full interval.
    vars.SetPRBInfo(top, bottom, startHeight, Angle, decimals);
    const QString text = AObject->TRANSLATE_RecordData(Macro, TRCTx, AUnitSystem, r, structure, &vars,
                                                       TSVO_TransOpts{to_UseChar13});
    ResPRBPic.Insert(std::make_unique<TSVO_SamplePic>(hg, lg, sign, drawType, lineType, text, legendText, symbolNr));
  }
  // Compares with the count at the start, so a selection wholly outside the range gives -1.
  return ResPRBPic.Count() > before ? 0 : -1;
}
