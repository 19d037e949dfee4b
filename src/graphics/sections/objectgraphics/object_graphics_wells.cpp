// Well pictures of the object preparation: the measurement points of a well version
// for the log, and every picture of a well version for the well drawing.

#include <algorithm>
#include <cmath>
#include <vector>
#include <memory>

#include "core/messages.h"
#include "data/objects/vardok_object.h"
#include "model/links/calculated_loc_type_vars.h"
#include "model/links/object_type_vars.h"
#include "model/tables/log_pictures.h"
#include "graphics/logs/well_pictures.h"
#include "drawing/well_text_settings.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/dictionaries/dictionary.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "drawing/well_graphic_options.h"
#include "model/tables/table_description.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {
// The stored properties of a code graphic beyond type and symbol.
constexpr qint32 kGraphicLineStyle = 3;
// Both values are property numbers handed to GetPVByte of a code graphic. The log pictures and the
// element tables read the same two, so a changed number shifts both drawings.
constexpr qint32 kGraphicDrawOrder = 4;
}  // namespace

// Adds to ResFILPics without clearing it. The result tells whether the list holds pictures at the
// end, so a list that came in filled gives true even when this call adds nothing.
bool TVClass_VardokObjectGraphics::WELL_CalcFILPics(TVClass_VardokObject* AObject, qint32 AWellVersion, quint8 ATRCDrv,
                                                    TSVO_WellPics& ResFILPics) {
  TVClass_Table* table = AObject ? AObject->TABLES_FindWellTableByType(29) : nullptr;
  const TVClass_TableStructure* structure = table ? table->TableStructure() : nullptr;
  if (!structure || table->GetRecordCount() == 0 || !VardokDictionaryRegistration) return ResFILPics.Count() > 0;
  const qint32 codeField = structure->FindFieldIndex(QStringLiteral("ELCODE"));
  const qint32 topField = structure->FindFieldIndex(QStringLiteral("ELBEG"));
  const qint32 bottomField = structure->FindFieldIndex(QStringLiteral("ELEND"));
  const TVClass_FieldDef* codeDef = codeField >= 0 ? structure->FieldDefs()->FieldDef(codeField) : nullptr;
  // The code has to be a dictionary field, since both the measurement point test and the sign
  // lookup need its dictionary. The top column is required too, while a missing bottom column is
  // tolerated further down.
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
      // Without a bottom column bottomOK stays false and the picture ends at its top. A bottom
      // that cannot be read, or one lying above the top, ends the same way: top 12 with bottom 10
      // gives LG 12.
      const double bottom = bottomField >= 0 ? r->GetValueReal(bottomField, bottomOK) : top;
      auto pic = std::make_unique<TSVO_WellPic>();
      pic->HG = top;
      pic->LG = bottomOK ? std::max(bottom, top) : top;
      bool topOnly = false;
      // The sign is written straight into the new picture. A code without a definition still gets
      // its picture, only without draw type, symbol and legend text.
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
      // The list takes ownership here and pic is empty afterwards, so every property has to be set
      // before this line.
      ResFILPics.Insert(std::move(pic));
    }
  }
  return ResFILPics.Count() > 0;
}

namespace {

// Read only for the element tables, where a stored 0 counts as no alignment and is replaced by a
// default for the table type.
constexpr qint32 kGraphicTextAlign = 5;

// Rounding of the well layout: to the nearest integer, ties to the even neighbour.
double RoundEven(double AValue) { return std::nearbyint(AValue); }

// A field of one table, read tolerantly: a missing field reads as empty.
struct TField {
  // Index -1 marks a missing field, and Def then stays null. The readers below test the index
  // first, so callers need no check of their own for older or shorter tables.
  qint32 Index = -1;
  const TVClass_FieldDef* Def = nullptr;
  TField() = default;
  TField(const TVClass_TableStructure* AStructure, const char* AName) {
    if (!AStructure) return;
    Index = AStructure->FindFieldIndex(QString::fromLatin1(AName));
    if (Index >= 0) Def = AStructure->FieldDefs()->FieldDef(Index);
  }
  bool Exists() const { return Index >= 0; }
  QString Text(const TVClass_Record* R) const { return Index >= 0 ? R->GetValue(Index) : QString(); }
  bool Empty(const TVClass_Record* R) const { return Text(R).isEmpty(); }
  // The value when it is a finite number.
  bool Number(const TVClass_Record* R, double& AValue) const {
    // Zeroed before any test, because Real ignores the result of Number and relies on 0 for a
    // missing, empty or unreadable value.
    AValue = 0;
    if (Index < 0 || Empty(R)) return false;
    bool ok = false;
    const double v = R->GetValueReal(Index, ok);
    if (!ok || !std::isfinite(v)) return false;
    AValue = v;
    return true;
  }
  // Cannot tell a stored 0 from a missing value. Where that difference matters, as with the width
  // of a back fill, use Number and its result.
  double Real(const TVClass_Record* R) const {
    double v = 0;
    Number(R, v);
    return v;
  }
  QString Dictionary() const { return Def && Def->IsDicField() ? Def->Field_Dic() : QString(); }
};

// The records of one version (and record group): copied out, because the table has a
// single filter that nested walks would share.
std::vector<TVClass_Record*> RecordsOf(TVClass_Table* ATable, qint32 AVersion, qint32 AGroup = -1) {
  // Only the pointers are copied. The records still belong to the table, so the vector must not
  // outlive them.
  std::vector<TVClass_Record*> result;
  if (!ATable) return result;
  for (TVClass_Record* r : ATable->Records(AVersion, AGroup)) result.push_back(r);
  return result;
}

// One piece of the back-fill walk: the record it comes from (whose depths its label
// uses) and the interval it still covers.
struct TFillPiece {
  // Kept apart from Top and Bottom: when a fill is cut into pieces, its label still shows the
  // depths of the whole record.
  TVClass_Record* Record;
  double Top;
  double Bottom;
  bool Split;
};

// Builds the drawing of one well version in a single Run. The table walks fill the element, label
// and depth lists of E and gather the largest diameters; Run then derives the horizontal layout
// from these. Depth range, labels and diameters are shared through E, so the order of the walks
// matters.
class TWellPictureBuilder {
 public:
  // AObject and the graphic options of AElements are dereferenced in the initializer list, so
  // neither may be null. A missing borehole table is fine: its four fields then read as empty.
  TWellPictureBuilder(TVClass_VardokObject* AObject, qint32 AVersion, TSVO_DrawWellElements& AElements,
                      const TVClass_Piezometers* APiezometers, const TVClass_WellText* AWellText,
                      double AAngleFactor, const QString& AUnitSystem)
      : Object(AObject),
        Version(AVersion),
        E(AElements),
        Piezometers(APiezometers),
        WellText(AWellText),
        AngleFactor(AAngleFactor),
        UnitSystem(AUnitSystem),
        G(*AElements.WellGraphicOptions()),
        Elevation(AObject->GENDATA_GetElevation()) {
    Borehole = Object->TABLES_FindWellTableByType(27);
    BoreholeStructure = Borehole ? Borehole->TableStructure() : nullptr;
    BLBEG = TField(BoreholeStructure, "BLBEG");
    BLEND = TField(BoreholeStructure, "BLEND");
    BLWIDE = TField(BoreholeStructure, "BLWIDE");
    BLCODE = TField(BoreholeStructure, "BLCODE");
  }

  void Run();

 private:
  TVClass_VardokObject* Object;
  qint32 Version;
  TSVO_DrawWellElements& E;
  const TVClass_Piezometers* Piezometers;
  const TVClass_WellText* WellText;
  double AngleFactor;
  QString UnitSystem;
  // A reference taken before Run calls E.Clear(), so the options object has to stay alive through
  // that clearing.
  const TVClass_WellGraphicOptions& G;
  double Elevation;
  TVClass_Table* Borehole = nullptr;
  const TVClass_TableStructure* BoreholeStructure = nullptr;
  TField BLBEG, BLEND, BLWIDE, BLCODE;

  // Can only enlarge the range. It is called for elements that are not drawn as well, as long as
  // their walk gets as far as this call.
  void Widen(double ATop, double ABottom) {
    E.MinDepth = std::min(E.MinDepth, ATop);
    E.MaxDepth = std::max(E.MaxDepth, ABottom);
  }
  static bool Used(const TVClass_WellTableText* AText) { return AText && AText->UseText(); }
  QString Translate(const TVClass_WellTableText& AText, const TVClass_Record* ARecord,
                    const TVClass_TableStructure* AStructure, const TField& ATopField, double ATop, double ABottom);
  bool BoreholeDiameterAt(double ADepth, double& ADiameter);
  void AddElementText(double ATop, double ABottom, quint8 AAlign, double ADiameter, double AHalfWidth,
                      const QString& AText, bool AMarker, double AOffset);
  void CalcBoreholeAndBackFill();
  qint32 CalcElementTable(qint32 ATableType);
};

QString TWellPictureBuilder::Translate(const TVClass_WellTableText& AText, const TVClass_Record* ARecord,
                                       const TVClass_TableStructure* AStructure, const TField& ATopField, double ATop,
                                       double ABottom) {
  TLTO_CalculatedLocTypeVars vars;
  // The depths in the label get as many decimals as the top depth field shows in the current unit
  // system, or 2 when the table has no such field.
  const qint32 decimals = ATopField.Def ? ATopField.Def->GetNumericDisplayDecimals(FieldUnitSystemUnit, UnitSystem) : 2;
  vars.SetFILInfo(ATop, ABottom, Elevation, AngleFactor, decimals);
  return Object->TRANSLATE_RecordData(AText.TextMacro(), E.TextLanguageID, UnitSystem, ARecord, AStructure, &vars,
                                      TSVO_TransOpts{to_UseChar13});
}

// The first record that contains the depth wins, with both ends included. With sections 0 to 10 of
// width 300 and 10 to 20 of width 200, depth 10 gives 300. A section without a width still counts
// as found, with diameter 0.
bool TWellPictureBuilder::BoreholeDiameterAt(double ADepth, double& ADiameter) {
  ADiameter = 0;
  for (TVClass_Record* r : RecordsOf(Borehole, Version)) {
    double top = 0, bottom = 0;
    if (!BLBEG.Number(r, top) || !BLEND.Number(r, bottom)) continue;
    if (top <= ADepth && ADepth <= bottom) {
      ADiameter = BLWIDE.Real(r);
      return true;
    }
  }
  return false;
}

// Places one label. The depth follows the alignment option; ADiameter -1 together with AAlign 0
// asks for the borehole diameter at that depth. Casing labels pass the piezometer number in
// ADiameter instead.
void TWellPictureBuilder::AddElementText(double ATop, double ABottom, quint8 AAlign, double ADiameter,
                                         double AHalfWidth, const QString& AText, bool AMarker, double AOffset) {
  double depth = (ATop + ABottom) / 2;
  switch (E.WellTextOptions()->DepthAlign()) {
    case da_Top: depth = ATop; break;
    case da_Center: break;
    case da_Bottom: depth = ABottom; break;
    default:
      // In the remaining mode the label starts at the middle and gives way to one already placed
      // less than 0.5 away. An element from 6 to 14 starts at 10; with a label at 10.3 it moves to
      // (10 + 14) / 2 = 12. It moves once at most, and the new depth is not compared again.
      for (qint32 i = 0; i < E.ElementTexts.Count(); ++i) {
        const double other = E.ElementTexts.Item(i)->Teufe;
        if (std::max(depth, other) - std::abs(std::min(depth, other)) < 0.5) {
          depth = (depth + ABottom) / 2;
          break;
        }
      }
  }
  // Looked up only now, because the depth may just have moved into another borehole section. If no
  // section contains it, the -1 is passed on.
  if (AAlign == 0 && ADiameter == -1) {
    double found = 0;
    if (BoreholeDiameterAt(depth, found)) ADiameter = found;
  }
  E.ElementTexts.Insert(TSVO_WellTextPic::CreateWellTextPic(depth, AAlign, ADiameter, AHalfWidth, AText, AMarker, AOffset));
}

// Has to run before the element tables: its labels are placed first, and later ones give way to
// them. It also sets the largest borehole diameter, which serves as the width of fills that have
// none.
void TWellPictureBuilder::CalcBoreholeAndBackFill() {
  E.MaxBoreholeDiameter = 0;
  TDrawSign fill;
  fill.Reset();
  const TVClass_WellTableText* boreholeText = WellText ? WellText->TextBorehole() : nullptr;
  const QString boreholeDictionary = BLCODE.Dictionary();
  for (TVClass_Record* r : RecordsOf(Borehole, Version)) {
    if (BLBEG.Empty(r) || BLEND.Empty(r)) continue;
    const double top = BLBEG.Real(r);
    // A bottom above the top is raised to the top, which leaves an interval of no length instead
    // of a reversed one.
    const double bottom = std::max(BLEND.Real(r), top);
    double diameter = 0;
    const bool isNumber = BLWIDE.Number(r, diameter);
    // Range and largest diameter are updated before the drawing option is tested, since the layout
    // in Run needs them even when the borehole is not drawn.
    Widen(top, bottom);
    if (isNumber && diameter > E.MaxBoreholeDiameter) E.MaxBoreholeDiameter = diameter;
    if (!G.DrawBorehole()) continue;
    E.DepthTexts.Add(top);
    E.DepthTexts.Add(bottom);
    if (Used(boreholeText)) {
      const QString text = Translate(*boreholeText, r, BoreholeStructure, BLBEG, top, bottom);
      if (!text.isEmpty()) AddElementText(top, bottom, boreholeText->TickAlign() == 1 ? 1 : 0, -1, -1, text, true, 0);
    }
    // Stays -1 unless the code of the record leads to a graphic that stores a line style.
    qint32 lineType = -1;
    if (G.UseBLCODE() && !boreholeDictionary.isEmpty() && VardokDictionaryRegistration) {
      bool topOnly = false;
      const TVClass_DictionaryCodeDef* def = VardokDictionaryRegistration->SIGN_CalculateSingleSign(
          BLCODE.Text(r), boreholeDictionary, quint16(E.SignLanguageID), fill, topOnly);
      if (const TVClass_DictionaryCodeGraphic* g = def ? def->Graphic() : nullptr)
        lineType = g->GetPVByte(kGraphicLineStyle);
    }
    E.BoreholeElements.Add(std::make_unique<TSVO_BackFillPic>(top, bottom, diameter, fill, lineType));
  }

  TVClass_Table* backFill = Object->TABLES_FindWellTableByType(28);
  std::vector<TVClass_Record*> records = RecordsOf(backFill, Version);
  // Also covers a missing table, for which RecordsOf returns an empty vector. Without this return
  // the next line would dereference null.
  if (records.empty()) return;
  const TVClass_TableStructure* structure = backFill->TableStructure();
  const TField VFBEG(structure, "VFBEG"), VFEND(structure, "VFEND"), VFWIDE(structure, "VFWIDE"),
      VFCODE(structure, "VFCODE");
  const QString fillDictionary = VFCODE.Dictionary();
  const TVClass_WellTableText* fillText = WellText ? WellText->TextBackfill() : nullptr;
  // Taken before the loop, because fills with their own width can raise MaxBoreholeDiameter there.
  // A fill without a width should not depend on which wider fill came before it.
  const double defaultDiameter = E.MaxBoreholeDiameter;
  const bool hasBorehole = Borehole != nullptr;
  std::vector<TFillPiece> pieces;
  for (TVClass_Record* r : records) pieces.push_back({r, VFBEG.Real(r), VFEND.Real(r), false});
  std::vector<std::unique_ptr<TSVO_BackFillPic>> pictures;
  bool anyOwnWidth = false;
  QString previousLabel;
  // Uses the depths of the record, so all pieces of one fill give the same text and only the first
  // is labelled. The comparison knows just the last label, so two neighbouring records with equal
  // text share one label as well. AHalfWidth reaches AddElementText as its ADiameter argument.
  auto label = [&](const TFillPiece& APiece, double AHalfWidth) {
    if (!Used(fillText)) return;
    const double top = VFBEG.Real(APiece.Record);
    const double bottom = std::max(VFEND.Real(APiece.Record), top);
    const QString text = Translate(*fillText, APiece.Record, structure, VFBEG, top, bottom);
    if (text.isEmpty() || text == previousLabel) return;
    previousLabel = text;
    const quint8 tick = fillText->TickAlign();
    AddElementText(top, bottom, tick == 1 || tick > 2 ? 1 : 0, AHalfWidth, -1, text, true, 0);
  };
  // All borehole records of every version, for the split of fills without a width.
  std::vector<TVClass_Record*> allBorehole;
  if (Borehole)
    for (qint32 i = 0; i < Borehole->GetRecordCount(); ++i) allBorehole.push_back(Borehole->GetRecord(i));
  for (size_t i = 0; i < pieces.size(); ++i) {
    // A copy on purpose: the inserts below can move the storage of the vector, and a reference
    // into it would then dangle.
    const TFillPiece piece = pieces[i];
    const double top = piece.Top;
    const double bottom = std::max(piece.Bottom, top);
    double diameter = defaultDiameter;
    double own = 0;
    const bool ownWidth = VFWIDE.Number(piece.Record, own);
    if (ownWidth) {
      diameter = own;
      if (own > E.MaxBoreholeDiameter) E.MaxBoreholeDiameter = own;
      anyOwnWidth = true;
    }
    // An own width has already counted for the largest diameter at this point, but a fill that is
    // not drawn adds nothing to the depth range or the depth texts.
    if (!G.DrawBackfill()) continue;
    TDrawSign sign;
    sign.Reset();
    QString legendText;
    if (!fillDictionary.isEmpty() && VardokDictionaryRegistration) {
      bool topOnly = false;
      if (const TVClass_DictionaryCodeDef* def = VardokDictionaryRegistration->SIGN_CalculateSingleSign(
              VFCODE.Text(piece.Record), fillDictionary, quint16(E.SignLanguageID), sign, topOnly))
        legendText = def->Long();
    }
    // Every piece of the fill is named as its code is.
    const auto fillPic = [&](double ATop, double ABottom, double ADiameter) {
      auto pic = std::make_unique<TSVO_BackFillPic>(ATop, ABottom, ADiameter, sign, -1);
      pic->LegendText = legendText;
      return pic;
    };
    // A fill with its own width, or one in a well without a borehole table, is drawn in one piece
    // and not cut at borehole sections.
    if (!hasBorehole || ownWidth) {
      pictures.push_back(fillPic(top, bottom, diameter));
      label(piece, diameter > 0 ? diameter : -1);
    } else {
      const TVClass_Record* hit = nullptr;
      double o1 = 0, o2 = 0;
      // Takes the first section with a real overlap. Because from must be less than to, sections
      // that merely touch do not count, so every cut leaves shorter pieces and the walk comes to
      // an end.
      for (const TVClass_Record* b : allBorehole) {
        double bTop = 0, bBottom = 0;
        if (!BLBEG.Number(b, bTop) || !BLEND.Number(b, bBottom) || bBottom == bTop) continue;
        const double from = std::max(top, std::min(bTop, bBottom)), to = std::min(bottom, std::max(bTop, bBottom));
        if (from < to) {
          hit = b;
          o1 = from;
          o2 = to;
          break;
        }
      }
      if (hit) {
        // The parts outside this borehole section are walked next, each against the
        // sections it meets.
        if (o1 > top) pieces.insert(pieces.begin() + qptrdiff(i) + 1, {piece.Record, top, o1, true});
        // Fill 0 to 30 over sections 0 to 10 and 10 to 20: the first pass draws 0 to 10 and queues
        // 10 to 30, the second draws 10 to 20 and queues 20 to 30, which meets no section and gets
        // the default diameter. Inserted at the same place as the upper rest, the lower rest is
        // walked first; the sort below restores depth order.
        if (bottom > o2) pieces.insert(pieces.begin() + qptrdiff(i) + 1, {piece.Record, o2, bottom, true});
        pictures.push_back(fillPic(o1, o2, BLWIDE.Real(hit)));
      } else {
        pictures.push_back(fillPic(top, bottom, diameter));
      }
      label(piece, -1);
    }
    // Runs for each piece, so the depths at which a fill was cut are added to the depth texts as
    // well.
    Widen(top, bottom);
    E.DepthTexts.Add(top);
    E.DepthTexts.Add(bottom);
  }
  std::stable_sort(pictures.begin(), pictures.end(),
                   [](const auto& a, const auto& b) { return a->DepthFrom < b->DepthFrom; });
  // With own widths, fills can overlap, so wider ones are put first. The sort is stable and keeps
  // the depth order among equal diameters, which is why the sort by depth has to come before it.
  if (anyOwnWidth)
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const auto& a, const auto& b) { return a->Diameter > b->Diameter; });
  for (auto& p : pictures) E.BackFillElements.Add(std::move(p));
}

// Fills the casing elements for type 29 and the special elements for the other type. The result is
// the number of record groups that hold records, which Run uses as the number of casings side by
// side.
qint32 TWellPictureBuilder::CalcElementTable(qint32 ATableType) {
  const bool casing = ATableType == 29;
  const TVClass_WellTableText* tableText = nullptr;
  if (casing) {
    // Reset ahead of the early return, so that Run reads 0 for a table that is missing or empty.
    E.MaxCasingDiameter = 0;
    tableText = WellText ? WellText->TextWellDesign() : nullptr;
  } else {
    E.MaxSpecialDiameter = 0;
    tableText = WellText ? WellText->TextSpecial() : nullptr;
  }
  TVClass_Table* table = Object->TABLES_FindWellTableByType(ATableType);
  if (!table || table->GetRecordCount() == 0) return 0;
  const TVClass_TableStructure* structure = table->TableStructure();
  const TField ELBEG(structure, "ELBEG"), ELEND(structure, "ELEND"), ELWIDE(structure, "ELWIDE"),
      ELTHICKN(structure, "ELTHICKN"), ELCODE(structure, "ELCODE"), INVID(structure, "INVID");
  const QString dictionary = ELCODE.Dictionary();
  const TVClass_WellTableText* filterText = WellText ? WellText->TextFilter() : nullptr;
  // Without a piezometer column every record belongs to the first group; asking for the
  // others would give each record nine times.
  const qint32 groups = casing && table->FindFieldIndex(QStringLiteral("TOURID")) >= 0 ? 9 : 1;
  qint32 present = 0;
  for (qint32 group = 1; group <= groups; ++group) {
    const std::vector<TVClass_Record*> records = RecordsOf(table, Version, casing ? group : -1);
    if (records.empty()) continue;
    // Counts only groups that hold records. If groups 1 and 3 are filled they become numbers 1 and
    // 2, and it is this number that is hidden, drawn and passed to the label.
    const qint32 number = ++present;
    for (TVClass_Record* r : records) {
      const double top = ELBEG.Real(r);
      double bottom = std::max(ELEND.Real(r), top);
      double width = ELWIDE.Real(r);
      Widen(top, bottom);
      // Updated before hidden piezometers are skipped. Hiding one therefore keeps its place in the
      // layout, and the others do not move.
      double& maxDiameter = casing ? E.MaxCasingDiameter : E.MaxSpecialDiameter;
      if (width > maxDiameter) maxDiameter = width;
      if (casing ? !G.DrawCasing() || (Piezometers && Piezometers->HidePiezometer(number)) : !G.DrawSpecialCasing())
        continue;
      double thickness = 0;
      if (!ELTHICKN.Number(r, thickness) || thickness < 0) thickness = 0;
      // Carries different things by sign and draw type: a wall thickness when positive, the
      // negated intensity of the sign when no thickness is given, and the width of the adjoining
      // element for draw type 5.
      double ws = thickness;
      bool marker = true;
      TDrawSign sign;
      sign.Reset();
      bool topOnly = false;
      const TVClass_DictionaryCodeDef* def =
          !dictionary.isEmpty() && VardokDictionaryRegistration
              ? VardokDictionaryRegistration->SIGN_CalculateSingleSign(ELCODE.Text(r), dictionary,
                                                                       quint16(E.SignLanguageID), sign, topOnly)
              : nullptr;
      quint8 drawType = 0, symbol = 0, lineType = 0, drawOrder = 0, align = 1;
      if (def) {
        if (const TVClass_DictionaryCodeGraphic* g = def->Graphic()) {
          drawType = quint8(g->GraphicType());
          symbol = quint8(g->SymbolNumber());
          lineType = g->GetPVByte(kGraphicLineStyle);
          drawOrder = g->GetPVByte(kGraphicDrawOrder);
          align = g->GetPVByte(kGraphicTextAlign);
        } else {
          align = 0;
        }
        // No stored alignment means 1 for casings and 2 for special elements. The special branch
        // further down turns that 2 into 0, so its label is placed by the width of the element.
        if (align == 0) align = casing ? 1 : 2;
        // Thickness 0 with a sign of intensity 3 gives ws -3; a real thickness is left alone.
        if (ws == 0 && def->Sign()) ws = -double(def->Sign()->Intensity());
        switch (drawType) {
          // Reduced to a point at the top, without width and without a label marker. The full
          // interval has already been counted in the depth range and the largest diameter.
          case 4:
            width = 0;
            bottom = top;
            marker = false;
            break;
          case 5: {
            ws = 0;
            // Looks in the same group for a record that starts exactly where this one ends and has
            // a numeric width. Without one, ws stays 0.
            for (TVClass_Record* other : records) {
              double otherTop = 0, otherWidth = 0;
              if (ELBEG.Number(other, otherTop) && otherTop == bottom && ELWIDE.Number(other, otherWidth)) {
                ws = std::max(otherWidth, 0.0);
                break;
              }
            }
            break;
          }
          case 12:
          case 18:
          case 19:
          // Undoes the intensity set above, so these types get the plain thickness, 0 included.
          // The label offset of types 18 and 19 depends on it.
          case 21: ws = thickness; break;
          default: break;
        }
      }
      double boreholeAtTop = 0;
      BoreholeDiameterAt(top, boreholeAtTop);
      std::unique_ptr<TSVO_WellPic> pic = WELL_CreateWellPic(quint8(casing ? number : 1), top, bottom, width,
                                                             boreholeAtTop, ws, sign, drawType, drawOrder, lineType,
                                                             symbol);
      if (def) pic->LegendText = def->Long();
      (casing ? E.CasingElements : E.SpecialElements).Insert(std::move(pic));
      E.DepthTexts.Add(top);
      // The sign lookup sets topOnly for codes that show just their top depth; their bottom then
      // gets no depth text.
      if (!topOnly) E.DepthTexts.Add(bottom);
      QString text = Used(tableText) ? Translate(*tableText, r, structure, ELBEG, top, bottom) : QString();
      TVClass_Record* filter = nullptr;
      TVClass_TableStructure* filterStructure = nullptr;
      // Only a casing element whose code is a measurement point is joined to a filter, found
      // through its INVID. The last test guards against a successful search that leaves the record
      // null.
      if (casing && VardokDictionaryRegistration &&
          VardokDictionaryRegistration->CODEIsMeasurementPointCode(ELCODE.Text(r), dictionary) &&
          Object->WELL_FindFilterByInvID(INVID.Text(r), filter, filterStructure) && filter) {
        if (Used(filterText)) {
          // The filter text is written with the depths of the casing element, not its own, and is
          // joined to the element text with a comma when both exist.
          const QString f = Translate(*filterText, filter, filterStructure, ELBEG, top, bottom);
          if (!f.isEmpty()) text = text.isEmpty() ? f : text + QStringLiteral(", ") + f;
        }
        const QString kind = filterStructure ? filterStructure->Description()->Tab_Desc() : QString();
        const TField level(filterStructure, "SPDSTGW");
        double depth = 0;
        // Adds a second picture at the depth read from SPDSTGW, for these two table kinds only. It
        // stands before the test for an empty text, so it appears for elements without a label
        // too.
        if ((kind == u"IBSPDATA" || kind == u"SOTSPDAT") && level.Number(filter, depth)) {
          double boreholeAtLevel = 0;
          BoreholeDiameterAt(depth, boreholeAtLevel);
          E.CasingElements.Insert(WELL_CreateGWPic(quint8(number), depth, boreholeAtLevel));
        }
      }
      if (text.isEmpty()) continue;
      const double offset = drawType == 18 ? ws : drawType == 19 ? -ws : 0;
      const quint8 tick = tableText ? tableText->TickAlign() : 0;
      if (casing) {
        if (tick == 1 || tick == 2) {
          align = tick;
        } else if (tick == 0) {
          if (align != 1 && align != 2) align = 1;
          if (drawType == 21) {
            align = 2;
            // Changes only the label, as the picture is already inserted. Half of the result is
            // half the width plus 40 plus the rounded ws: width 20 and ws 3 give (20 + 30 + 3) * 2
            // = 106, passed on as 53.
            width = (width + (40 - width / 2) + RoundEven(ws)) * 2;
          }
        }
        AddElementText(top, bottom, align, number, width / 2, text, marker, offset);
      } else {
        // Special labels know only 0 and 1. The tick setting of the table text, if 1 or 2,
        // overrides the alignment of the code; 0 passes the element width, 1 passes none.
        if (align != 0 && align != 1) align = 0;
        if (tick == 1) align = 1;
        if (tick == 2) align = 0;
        if (align == 1)
          AddElementText(top, bottom, 1, -1, -1, text, marker, offset);
        else
          AddElementText(top, bottom, 0, width, -1, text, marker, offset);
      }
    }
  }
  return present;
}

// The order is fixed: clear, borehole and back fill, casings, special elements, and only then the
// layout, which needs the largest diameters of all of them.
void TWellPictureBuilder::Run() {
  E.Clear();
  const double widening = E.BoreHolePercent / 100.0 + 1;
  CalcBoreholeAndBackFill();
  if (E.MaxBoreholeDiameter > E.MaxWellDiameter) E.MaxWellDiameter = E.MaxBoreholeDiameter;
  const qint32 b = CalcElementTable(29);
  CalcElementTable(30);
  if (E.MaxSpecialDiameter > E.MaxWellDiameter) E.MaxWellDiameter = E.MaxSpecialDiameter;
  if (E.MaxWellDiameter == 0) {
    // No borehole or special width is known, so the well is made wide enough for the casings plus
    // half a casing each: two casings of 100 give 200 + 100 = 300.
    E.MaxWellDiameter = E.MaxBoreholeDiameter = E.MaxCasingDiameter * b + b * E.MaxCasingDiameter / 2;
  } else if (E.MaxWellDiameter < E.MaxCasingDiameter) {
    E.MaxWellDiameter = E.MaxCasingDiameter;
  }
  const double c = RoundEven(E.MaxBoreholeDiameter * widening);
  // The free width is shared among b + 1 gaps. Borehole 300 widened by 10 percent gives c = 330;
  // two casings of 100 leave 130, so d is about 43.3 and the casing distance about 143.3. With no
  // casings the divisor is 1.
  const double d = (c - E.MaxCasingDiameter * b) / (b + 1);
  E.CasingDistance = d + E.MaxCasingDiameter;
  const qint64 e = qint64(RoundEven((E.MaxWellDiameter - E.MaxBoreholeDiameter) * widening));
  // First gap, half a casing, and half of what the well is wider than the borehole. With a well of
  // 400 in the example above, e is 110 and the start is 43.3 + 50 + 55 = 148.3. The halving is an
  // integer division, so 111 also gives 55.
  E.CasingLeftStart = d + E.MaxCasingDiameter / 2 + double(e / 2);
  E.HasWellDesignElements = E.DepthTexts.Count() > 0;
  // The depths were added table by table, so they are sorted once here, after the last walk.
  if (E.HasWellDesignElements) E.DepthTexts.Sort();
}

}  // namespace

void TVClass_VardokObjectGraphics::WELL_CalcPictures(TVClass_VardokObject* AObject, qint32 AWellVersion,
                                                     TSVO_DrawWellElements& ADrawWellElements,
                                                     const TVClass_Piezometers* APiezometersSettings,
                                                     const TVClass_WellText* AWellText, double AAngleFactor,
                                                     const QString& AUnitSystem) {
  // Clearing keeps pictures of a previously shown well from remaining when there is no object.
  if (!AObject) {
    ADrawWellElements.Clear();
    return;
  }
  TWellPictureBuilder(AObject, AWellVersion, ADrawWellElements, APiezometersSettings, AWellText, AAngleFactor,
                      AUnitSystem)
      .Run();
}

// Sets the text macro of one table text: a default stored for the object type comes first, else
// one is built from the fields the table has. Without type variables, or for a table type outside
// 4 to 8, the existing macro is left as it is.
void TVClass_VardokObjectGraphics::WELL_CreateDefaultTranslations(TVClass_VardokObject* AObject, quint8 ATRCDrv,
                                                                  TVClass_WellTableText& WellTableText) {
  const TVClass_ObjectTypeDefinitions* defs = AObject ? AObject->VardokObjectDefinitions() : nullptr;
  const TVClass_ObjectTypeVars* vars = defs ? defs->FindObjectTypeVars(AObject->ObjectDescriptor()) : nullptr;
  if (!vars) return;
  // 0 stands for the language of the object itself, used when none is asked for or the requested
  // one is the same.
  const qint32 language = ATRCDrv != 0 && ATRCDrv != AObject->TRC_GetASBDrvNumb() ? ATRCDrv : 0;
  const qint32 tabType = WellTableText.TabType();
  if (tabType < 4 || tabType > 8) return;
  // The structure of the table type, else of its versioned form.
  auto structureOf = [&](qint32 AType) -> const TVClass_TableStructure* {
    if (const TVClass_TableStructure* s = AObject->TABLES_FindDataStructure(AType, false)) return s;
    // The offset leads from table types 4 to 7 to the versioned types 27 to 30 that the picture
    // builder reads, for example 4 to 27 for the borehole.
    return AObject->TABLES_FindDataStructure(AType + 23, false);
  };
  const TVClass_TableStructure* structure = structureOf(tabType);
  const QString descriptor = structure ? structure->Description()->Tab_Desc() : QString();
  QString macro;
  if (vars->FindDefaultMacro(descriptor, true, tabType + 3, language, macro)) {
    WellTableText.SetTextMacro(macro);
    return;
  }
  auto has = [&](const char* AField) {
    return structure && structure->FindFieldIndex(QString::fromLatin1(AField)) >= 0;
  };
  switch (tabType) {
    case 4: macro = GetMsgText(2289) + QStringLiteral(" $BLWIDE$mm"); break;
    case 5:
      if (!structure) {
        macro = QStringLiteral("$VFCODE$");
        break;
      }
      macro = has("VFTYP") ? QStringLiteral("$VFTYP$") : QStringLiteral("$VFCODE$");
      // Added only when both fields exist, since the two placeholders form one range and half of
      // it would be misleading.
      if (has("VFKGVON") && has("VFKGBIS")) macro += QStringLiteral("$[ ]VFKGVON$$[ - ]VFKGBIS[mm]$");
      break;
    case 6:
      if (!structure) {
        macro = QStringLiteral("$ELCODE$");
        break;
      }
      macro = has("ELTYP") ? QStringLiteral("$ELTYP$") : QStringLiteral("$ELCODE$");
      if (has("ELMAT")) macro += QStringLiteral("$[ ]ELMAT$");
      break;
    // Without a structure has() returns false, so this falls back to the code just as the cases
    // above do.
    case 7: macro = has("ELTYP") ? QStringLiteral("$ELTYP$") : QStringLiteral("$ELCODE$"); break;
    case 8: macro.clear(); break;
  }
  WellTableText.SetTextMacro(macro);
}
