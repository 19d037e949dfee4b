// Layer sign parts and layer texts: the component shares and consistency symbols
// of a layer record for the log drawing, its norm and special texts, the two MIRT
// attribute texts, the fields of a sign level and the default description macro.

#include "core/ground_shares.h"
#include "core/text_primitives.h"
#include "data/objects/vardok_object.h"
#include "model/dictionaries/dictionary.h"
#include "model/grounddescriptions/sep3_tree.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/links/object_type_vars.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table_dictionaries.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Walks the code pieces of a field text: pieces inside parentheses, and the one
// that closes them, are not handed on.
template <class F>
void WalkPieces(const QString& AText, const QString& ADictionary, bool ASEP, qint32 ASEPDef, F&& AHandle) {
  // The helper keeps the position and the bracket state between cuts, so the pieces have to be
  // taken strictly in order.
  TDictionaryParseHelper h(AText, ADictionary, ASEP, ASEPDef);
  // Every cut consumes text, so the loop ends; the bound guards against a cutter fault.
  for (qsizetype guard = 0; guard <= AText.size() + 1; ++guard) {
    h.NextCut();
    // For a(b)c the piece a ends at the opening parenthesis and is handed on, b ends at the
    // closing one and is dropped, and c is handed on again. Testing the closing sign first is what
    // keeps b out.
    if (h.CutChar == u')') {
      h.BracketOpen = false;
    } else if (!h.BracketOpen) {
      if (h.CutChar == u'(') h.BracketOpen = true;
      // Handlers use FinalDictionary without testing it, so pieces without a dictionary must be
      // held back here.
      if (h.FinalDictionary) AHandle(h);
    }
    // Tested after the handler has run, because the piece that ends the text still has to be
    // handled.
    if (h.CutCode == 0 || h.CutCode == 1) break;
  }
}

// AValue is written even when the result is false: 0 for unreadable text, or the number that lies
// out of range. Callers therefore set their own fallback after a failure.
bool ParseIntIn(const QString& AText, qint32 ALow, qint32 AHigh, qint32& AValue) {
  bool ok = false;
  AValue = AText.trimmed().toInt(&ok);
  return ok && AValue >= ALow && AValue <= AHigh;
}

// Turns one code into one component. D supplies the norm text and the sign, T the long text, and h
// the number and the piece itself. D and T must not be null, while a missing sign is allowed and
// gives zeros.
void AddComponent(TWBO_GAnteile& AList, const TDictionaryParseHelper& h, const TVClass_DictionaryCode* ACode,
                  const TVClass_DictionaryCodeDef* D, const TVClass_DictionaryCodeDef* T, qint32 AAnLangDrv,
                  bool AAfterMainCut, qint32 ARelWide, qint32 ARelStart) {
  const TVClass_DictionaryCodeSign* sign = D->Sign();
  const qint32 intensity = sign ? sign->Intensity() : 0;
  qint32 n = h.Zahl;
  // A code written without a number takes the intensity of its sign instead, and this number then
  // decides the percentage.
  if (n == 0) n = intensity;
  qint32 percent = 0;
  QString extension;
  // Numbers from 10 to 25 are turned into a percentage directly, so 12 gives 120, and get no norm
  // extension. For other numbers the dictionary supplies both.
  if (n < 10 || n > 25) {
    percent = h.FinalDictionary->PARAMS_GetProzent(n);
    extension = h.FinalDictionary->PARAMS_GetNormExtension(n, quint16(AAnLangDrv));
  } else {
    percent = n * 10;
  }
  // Behind the main cut just side components are accepted: the number must be at most 9 and the
  // percentage at most 99. A piece with number 12 is dropped there.
  if (AAfterMainCut && !(n <= 9 && percent <= 99)) return;
  AList.AddAnteil(h.CutTeil, D->Norm(), extension, T->LongWithoutComment(), intensity,
                  ACode->TranslateOptionUseCommaSeparator(), n, percent, ARelWide, ARelStart,
                  sign ? sign->Sign1() : 0, sign ? sign->Sign2() : 0, sign ? qint32(sign->SignColor()) : 0,
                  sign ? qint32(sign->BackColor()) : 0);
}

bool FieldInLevel(const TVClass_FieldDef* f, qint32 ALevel) { return f->IsDicField() && f->UseForSign(ALevel); }

// Lets callers pass a null record, which reads as an empty field.
QString FieldText(const TVClass_Record* r, qint32 AField) { return r ? r->GetValue(AField) : QString(); }

}  // namespace

// Adds the components of one field to GAnteile and fills free entries of Konsistenz. Neither is
// cleared, so the caller can call it for several fields and gather their results. Empty text or an
// unknown dictionary adds nothing.
void TVClass_VardokObject::LAYERS_CalulateFieldSignParts(const TVClass_Record* LayerRecord,
                                                         const TVClass_TableStructure* LayerStructure, qint32 FieldNr,
                                                         TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz,
                                                         const QString& DictionaryDesc, qint32 AnLangDrv,
                                                         qint32 ATextTRC) const {
  const QString text = FieldText(LayerRecord, FieldNr);
  TVClass_Dictionary* dictionary = TableGetDictionary(DictionaryDesc);
  if (text.isEmpty() || !dictionary) return;
  // These dictionaries have their own parser, which delivers components and consistencies
  // together, so the walk over pieces below is not used for them.
  if (dictionary->Description()->IsSEP3()) {
    TSEP3_Konsistenz k;
    CalculateSEP3GAnteile(DictionaryDesc, StrTrimRightBlanks(text), quint8(AnLangDrv), GAnteile, k);
    for (const TSEP3_KonsistenzEntry& e : k.Entries) {
      // A DrawType of 0 marks a free entry, so a consistency without a graphic must not occupy
      // one. When no entry is free, further consistencies are dropped.
      if (e.GraphicType == 0) continue;
      for (TConsistencyRef& ref : Konsistenz)
        if (ref.DrawType == 0) {
          ref.DrawType = e.GraphicType;
          ref.SymbolNr = e.SymbolNumber;
          ref.FillSign.SignColor = quint32(e.SignColor);
          ref.FillSign.BackColor = quint32(e.BackColor);
          ref.FillSign.Transparent = e.Transparent;
          ref.LegendText = e.Long;
          break;
        }
    }
    return;
  }
  const QChar mainCut = dictionary->Description()->Dic_CutMain;
  // Declared outside the handler because it has to last from one piece to the next within this
  // field.
  bool afterMainCut = false;
  // The requested standards are kept under other names because the constants in the handler hide
  // the parameters. Resolving them there matters: with 0, two pieces from different dictionaries
  // can end up with different standards.
  const qint32 signTRC = AnLangDrv, textTRC = ATextTRC;
  WalkPieces(text, DictionaryDesc, LayerStructure->IsSEPCompatible(FieldNr), LayerStructure->GetSEPDefWB(FieldNr),
             [&](TDictionaryParseHelper& h) {
               TVClass_Dictionary* d = h.FinalDictionary;
               // Translation type 0 stands for the default standard of the dictionary at hand.
               const qint32 AnLangDrv = signTRC ? signTRC : d->Description()->DefaultStandard();
               const qint32 ATextTRC = textTRC ? textTRC : d->Description()->DefaultStandard();
               QChar mark = h.FZ;
               const TVClass_DictionaryCode* code = d->SEARCH_CODEExt(h.CutTeil, mark, nullptr);
               // Consistency codes fill the first free of the two references.
               if (code && code->IsKonsistenz())
                 if (const TVClass_DictionaryCodeDef* def = code->CodeDefs()->FindCodeDef(quint16(AnLangDrv)))
                   for (TConsistencyRef& ref : Konsistenz)
                     if (ref.DrawType == 0) {
                       ref.DrawType = def->Graphic() ? def->Graphic()->GraphicType() : 0;
                       ref.SymbolNr = def->Graphic() ? def->Graphic()->SymbolNumber() : 0;
                       if (def->Sign()) def->Sign()->DrawSign(ref.FillSign);
                       // The text of the sign standard is set first and replaced just if the code
                       // also has a definition in the text standard, so a missing translation does
                       // not leave the legend empty.
                       ref.LegendText = def->LongWithoutComment();
                       if (ATextTRC != AnLangDrv)
                         if (const TVClass_DictionaryCodeDef* t = code->CodeDefs()->FindCodeDef(quint16(ATextTRC)))
                           ref.LegendText = t->LongWithoutComment();
                       break;
                     }
               const QChar cut = h.CutChar;
               // This filter comes after the consistency part on purpose of order: a code that is
               // excluded here, or has another SymbolLogGroup than 0, can still supply a
               // consistency.
               if (!h.SkipExcluseCodes() && code && code->SymbolLogGroup() == 0) {
                 const TVClass_DictionaryCodeDef* D = code->CodeDefs()->FindCodeDef(quint16(AnLangDrv));
                 const TVClass_DictionaryCodeDef* T = code->CodeDefs()->FindCodeDef(quint16(ATextTRC));
                 // Without a definition in both standards either the sign or the text would be
                 // missing, so such a piece adds no component.
                 if (D && T) {
                   const QString formula = D->Sign() ? D->Sign()->PercentFormula() : QString();
                   const qint32 barWide = D->Sign() ? D->Sign()->BarWide() : 0;
                   // Without a formula the component starts at 0 and takes the bar width of its
                   // sign. The branches below replace the width, and one of them the start as
                   // well.
                   if (formula.isEmpty()) {
                     AddComponent(GAnteile, h, code, D, T, AnLangDrv, afterMainCut, barWide, 0);
                   } else if (formula.compare(QLatin1String("KRVL_GROBBODEN"), Qt::CaseInsensitive) == 0) {
                     const qint32 lo = LayerStructure->FindFieldIndex(QStringLiteral("GRBMIN"));
                     const qint32 hi = LayerStructure->FindFieldIndex(QStringLiteral("GRBMAX"));
                     const double min = lo >= 0 ? LayerRecord->GetValueRealZero(lo) : 0;
                     const double max = hi >= 0 ? LayerRecord->GetValueRealZero(hi) : 0;
                     // The bar width is the middle of the two fields: GRBMIN 20 and GRBMAX 40 give
                     // 20 + 20 / 2 = 30. A field that the structure lacks counts as 0, and a
                     // result outside 0 to 100 adds no component.
                     const double v = min + (max - min) / 2;
                     if (v >= 0 && v <= 100)
                       AddComponent(GAnteile, h, code, D, T, AnLangDrv, afterMainCut, qRound(v), 0);
                   } else if (formula.count(u'%') == 2 && formula.count(u'-') == 1) {
                     // Reads a start and a width: in 20%-60% the signs stand at positions 2, 3 and
                     // 6, so the start is 20 and the width 60.
                     const qsizetype p1 = formula.indexOf(u'%');
                     const qsizetype dash = formula.indexOf(u'-');
                     const qsizetype p2 = formula.indexOf(u'%', dash);
                     qint32 start = 0, wide = 0;
                     // A start that is unreadable or out of range becomes 0, which also overwrites
                     // what ParseIntIn has left in the variable.
                     if (!ParseIntIn(formula.left(p1), 0, 100, start)) start = 0;
                     bool ok = false;
                     wide = formula.mid(dash + 1, p2 - dash - 1).trimmed().toInt(&ok);
                     // Two fallbacks apply to the width: unreadable text gives the full 100, while
                     // a number outside 0 to 100 gives the bar width of the sign.
                     if (!ok)
                       wide = 100;
                     else if (wide < 0 || wide > 100)
                       wide = barWide;
                     AddComponent(GAnteile, h, code, D, T, AnLangDrv, afterMainCut, wide, start);
                   } else {
                     // A list of codes with optional widths: A=30,B adds A with width 30 and B
                     // with the bar width of its own sign. The added components share the number
                     // and the text of the piece being handled.
                     for (const QString& item : formula.split(u',')) {
                       const qsizetype eq = item.indexOf(u'=');
                       const QString itemCode = (eq < 0 ? item : item.left(eq)).trimmed();
                       qint32 percent = -1;
                       // Here -1 means "no width given". It has to be set again after a failure
                       // because ParseIntIn stores an out-of-range number too.
                       if (eq >= 0 && !ParseIntIn(item.mid(eq + 1), 0, 100, percent)) percent = -1;
                       const TVClass_DictionaryCodeDef* D2 = d->SEARCH_CodeDef(itemCode, quint16(AnLangDrv));
                       const TVClass_DictionaryCodeDef* T2 = d->SEARCH_CodeDef(itemCode, quint16(ATextTRC));
                       // A code in the list that lacks one of the two definitions is passed over,
                       // and the rest of the list still counts.
                       if (!D2 || !T2) continue;
                       const qint32 wide = percent >= 0 ? percent : (D2->Sign() ? D2->Sign()->BarWide() : 0);
                       AddComponent(GAnteile, h, code, D2, T2, AnLangDrv, afterMainCut, wide, 0);
                     }
                   }
                 }
               }
               // Set after the piece has been handled, so the piece that ends at the main cut
               // still counts as being in front of it. The limit in AddComponent starts with the
               // next piece.
               if (!mainCut.isNull() && cut == mainCut) afterMainCut = true;
             });
}

// Chooses the fields that supply the sign: WhatSignUse 1 to 3 reads that level, 0 tries the levels
// in turn, and other values read nothing. Results are added to both lists, so the caller should
// pass empty ones for a single record.
void TVClass_VardokObject::LAYERS_CalulateRecordSignParts(const TVClass_Record* LayerRecord,
                                                          const TVClass_TableStructure* LayerStructure,
                                                          qint32 ATrcDrv, qint32 ATextTRC, qint32 WhatSignUse,
                                                          TWBO_GAnteile& GAnteile,
                                                          TConsistencyRefs& Konsistenz) const {
  if (!LayerRecord || !LayerStructure) return;
  const TVClass_FieldDefs* defs = LayerStructure->FieldDefs();
  const qint32 type = StructureType(LayerStructure);
  if (WhatSignUse == 1 && (type == 2 || type == 19) &&
      ObjectDescriptor().compare(QLatin1String("BMLLOCAT"), Qt::CaseInsensitive) == 0) {
    qint32 best = 0;
    double bestValue = 0;
    for (qint32 n = 1; n <= 9; ++n) {
      const qint32 f = LayerStructure->FindFieldIndex(QStringLiteral("PERCENT%1").arg(n));
      if (f < 0) continue;
      const double v = LayerRecord->GetValueRealZero(f);
      // The comparison is strict, so the lower number wins a tie: PERCENT1 = 30, PERCENT2 = 50 and
      // PERCENT3 = 50 select ROCKNAME2. Shares of 0 do not take part.
      if (v > 0 && v > bestValue) {
        bestValue = v;
        best = n;
      }
    }
    if (best > 0) {
      qint32 f = -1;
      const TVClass_FieldDef* rock = defs->FindFieldDef(QStringLiteral("ROCKNAME%1").arg(best), f);
      if (rock && rock->IsDicField())
        LAYERS_CalulateFieldSignParts(LayerRecord, LayerStructure, f, GAnteile, Konsistenz, rock->Field_Dic(), ATrcDrv,
                                      ATextTRC);
    }
    // Leaves even when no share was found, so for these tables the fields of level 1 are not read
    // as a substitute.
    return;
  }
  // Reads the dictionary fields of one level in the order of the structure and gathers them in the
  // same lists.
  auto level = [&](qint32 ALevel) {
    for (qint32 f = 0; f < defs->Count(); ++f) {
      const TVClass_FieldDef* def = defs->FieldDef(f);
      if (FieldInLevel(def, ALevel))
        LAYERS_CalulateFieldSignParts(LayerRecord, LayerStructure, f, GAnteile, Konsistenz, def->Field_Dic(), ATrcDrv,
                                      ATextTRC);
    }
  };
  if (WhatSignUse >= 1 && WhatSignUse <= 3) {
    level(WhatSignUse);
    return;
  }
  if (WhatSignUse == 0)
    for (qint32 l = 1; l <= 3; ++l) {
      level(l);
      // Just components end the search. A level that supplied nothing but a consistency lets the
      // next level be tried, and that consistency stays in the list.
      if (GAnteile.Count() > 0) break;
    }
}

// Works out the sign parts with the same standard for signs and texts, then joins them in their
// order, leaving out repeated texts. A null record or structure gives an empty result.
QString TVClass_VardokObject::LAYERS_CalculateRecordNormText(const TVClass_Record* LayerRecord,
                                                             const TVClass_TableStructure* LayerStructure,
                                                             qint32 TranslateLanguage, qint32 WhatSignUse,
                                                             bool MainComponentsOnly, bool LongText) const {
  TWBO_GAnteile list;
  TConsistencyRefs konsistenz{};
  LAYERS_CalulateRecordSignParts(LayerRecord, LayerStructure, TranslateLanguage, TranslateLanguage, WhatSignUse, list,
                                 konsistenz);
  QString result;
  QStringList written;
  const TWBO_GAnteil* previous = nullptr;
  for (qint32 i = 0; i < list.Count(); ++i) {
    const TWBO_GAnteil& e = list.Item(i);
    // Intensities above 14 and components without a norm text are left out, the latter even when
    // the long text is wanted. MainComponentsOnly also drops intensities below 10.
    if (e.Intensity > 14 || e.Norm.isEmpty() || (MainComponentsOnly && e.Intensity < 10)) continue;
    const QString text = StrAppendSuffixOrMacron(LongText ? e.Long : e.Norm, e.NormExtension);
    // Compares the finished text with its extension, so the same norm with a different extension
    // is still written.
    if (written.contains(text)) continue;
    if (!written.isEmpty()) {
      // Intensities up to 9 are joined by a comma and higher ones by a plus sign, unless the
      // component before asks for a comma. A and B with intensity 10 and C with 5 give A+B,C
      // before the spacing is applied.
      if (e.Intensity <= 9)
        result += u',';
      else
        result += previous && previous->UseCommaSeparator ? u',' : u'+';
    }
    result += text;
    written.append(text);
    previous = &e;
  }
  return StrSpaceAfterPunctuation(result);
}

// Collects the codes that carry the group option SonderCode from the dictionary fields behind the
// depth. The separator state lies outside the field loop, so the texts of several fields are
// joined like those of one.
QString TVClass_VardokObject::LAYERS_CalculateRecordSpecialText(const TVClass_Record* LayerRecord,
                                                                const TVClass_TableStructure* LayerStructure,
                                                                qint32 ATrcDrv, quint32 SonderCode,
                                                                qint32 WhatText) const {
  if (!LayerRecord || !LayerStructure) return QString();
  const TVClass_FieldDefs* defs = LayerStructure->FieldDefs();
  QString result;
  bool written = false;
  QChar previous;
  // Starts behind the depth-to field. With an index of -1, for a structure without that field, the
  // loop begins at field 0.
  for (qint32 f = LayerStructure->GetDepthToFldNr() + 1; f < defs->Count(); ++f) {
    const TVClass_FieldDef* def = defs->FieldDef(f);
    const QString text = FieldText(LayerRecord, f);
    if (text.isEmpty() || !def->IsDicField() || !TableGetDictionary(def->Field_Dic())) continue;
    WalkPieces(text, def->Field_Dic(), LayerStructure->IsSEPCompatible(f), LayerStructure->GetSEPDefWB(f),
               [&](TDictionaryParseHelper& h) {
                 const TVClass_Dictionary* d = h.FinalDictionary;
                 QChar mark = h.FZ;
                 const TVClass_DictionaryCode* code = d->SEARCH_CODEExt(h.CutTeil, mark, nullptr);
                 // Leaves the handler for this piece alone. A skipped piece does not change the
                 // separator state, so the next text is joined with the cut sign of the last piece
                 // written.
                 if (!code || !code->HasCodeGroupOption(qint32(SonderCode))) return;
                 // WhatText 0 writes the norm text, 1 the code with its number, such as fS2 for
                 // code fS and number 2, and other values the long text. The first two use no
                 // other separators than a minus sign and a comma.
                 if (WhatText == 0 || WhatText == 1) {
                   if (written) result += previous == u'-' ? u'-' : u',';
                   if (WhatText == 0)
                     result += d->SEARCH_CodeDef(h.CutTeil, quint16(ATrcDrv))
                                   ? d->SEARCH_CodeDef(h.CutTeil, quint16(ATrcDrv))->Norm()
                                   : QString();
                   else
                     result += h.CutTeil + (h.Zahl != 0 ? QString::number(h.Zahl) : QString());
                 } else {
                   const QString longText = code->TranslationLong(quint16(ATrcDrv), true);
                   // Checked before the separator is written, because otherwise a code without a
                   // long text would leave a separator with nothing behind it.
                   if (longText.isEmpty()) return;
                   if (written) {
                     QString sep;
                     // For the long text the cut sign is replaced by the dictionary's wording for
                     // it. If the dictionary has none, the sign itself is written; cuts other than
                     // these three become a comma.
                     if (previous == u'-') sep = d->PARAMS_GetMinusTranslation(quint16(ATrcDrv), true);
                     else if (previous == u'+') sep = d->PARAMS_GetPlusTranslation(quint16(ATrcDrv), true);
                     else if (previous == u'/') sep = d->PARAMS_GetSlashTranslation(quint16(ATrcDrv), true);
                     else sep = QStringLiteral(",");
                     if (sep.isEmpty()) sep = QString(previous);
                     result += sep;
                   }
                   const QString number =
                       d->PARAMS_GetNumberTranslation(h.Zahl, quint16(ATrcDrv), code->TranslateNumberType());
                   if (!number.isEmpty()) result += number + u' ';
                   result += longText;
                 }
                 // The mark that followed the code is put back behind the text; a blank or missing
                 // mark adds nothing.
                 if (h.FZ != u' ' && !h.FZ.isNull()) result += h.FZ;
                 written = true;
                 // Remembers the sign that ended this piece, since it decides how the next text is
                 // joined to it.
                 previous = h.CutChar;
               });
  }
  return result;
}

// Builds the text from five pairs of fields, a code and its qualifier. The fields are read by
// fixed position, which is why other tables than MIRTSCHV are refused.
QString TVClass_VardokObject::LAYERS_CalcMIRTTextDS(const TVClass_Record* LayerRecord, const QString& TabDesc,
                                                    qint32 What, qint32 ATrcDrv) const {
  if (!LayerRecord || TabDesc.compare(QLatin1String("MIRTSCHV"), Qt::CaseInsensitive) != 0) return QString();
  const bool nbs = What == 34;
  if (!nbs && What != 35) return QString();
  const TVClass_Dictionary* codes = TableGetDictionary(nbs ? QStringLiteral("MIRTNBS") : QStringLiteral("MIRTMERK"));
  const TVClass_Dictionary* numbers = TableGetDictionary(nbs ? QStringLiteral("MIRTNBSA") : QStringLiteral("MIRTMERKA"));
  if (!codes || !numbers) return QString();
  // Code and qualifier alternate from here on: the codes stand in fields 10, 12, 14, 16 and 18 for
  // What 34, and in 23, 25, 27, 29 and 31 for What 35, with the qualifier one field behind.
  const qint32 start = nbs ? 10 : 23;
  QString result;
  for (qint32 i = 0; i < 5; ++i) {
    const QString codeText = FieldText(LayerRecord, start + 2 * i);
    if (codeText.isEmpty()) continue;
    QChar mark = u' ';
    const TVClass_DictionaryCode* code = codes->SEARCH_CODEExt(codeText, mark, nullptr);
    // The found code must equal the field text exactly; an entry that differs from it is passed
    // over.
    if (!code || code->Code() != codeText) continue;
    const QString qualifier = FieldText(LayerRecord, start + 2 * i + 1);
    qint32 number = -1;
    // An empty qualifier counts as 3, a plus sign as 4 and a minus sign as 2; another plain digit
    // stands for itself. For other characters the number stays -1 and the code text is written
    // without a qualifier.
    if (qualifier.isEmpty()) {
      number = 3;
    } else {
      const QChar c = qualifier.at(0);
      if (c == u'+' || c == u'4') number = 4;
      else if (c == u'-' || c == u'2') number = 2;
      else if (c.isDigit() && c.unicode() < 128) number = c.digitValue();
    }
    QString translation;
    if (number >= 0) translation = numbers->PARAMS_GetNumberTranslation(number, quint16(ATrcDrv), code->TranslateNumberType());
    if (!translation.isEmpty()) {
      if (!result.isEmpty()) result += QStringLiteral(", ");
      result += translation + u' ';
    } else if (!result.isEmpty()) {
      result += QStringLiteral(", ");
    }
    result += code->DefaultLong();
  }
  return result;
}

// The four flags are independent of one another. They are cleared first, so a null record or
// structure and missing fields read as false.
void TVClass_VardokObject::LAYERS_GetMIRTSchichtInfo(const TVClass_Record* ARecord,
                                                     const TVClass_TableStructure* Structure, bool& IsMIRTW,
                                                     bool& IsMIRTK, bool& IsMIRTABF, bool& HasRegStrat) {
  IsMIRTW = IsMIRTK = IsMIRTABF = HasRegStrat = false;
  if (!ARecord || !Structure) return;
  qint32 f = -1;
  // The search also stores the field's index in f, which the two type tests below use to read the
  // value.
  if (const TVClass_FieldDef* hbs = Structure->FieldDefs()->FindFieldDef(QStringLiteral("HBS1"), f))
    if (const TVClass_Dictionary* d = TableGetDictionary(hbs->Field_Dic())) {
      IsMIRTW = d->TYPES_CodeHasType(ARecord->GetValue(f), 1);
      IsMIRTK = d->TYPES_CodeHasType(ARecord->GetValue(f), 2);
    }
  const qint32 abf = Structure->FindFieldIndex(QStringLiteral("ABFOLGE"));
  IsMIRTABF = abf >= 0 && !ARecord->GetValueEmpty(abf);
  const qint32 reg = Structure->FindFieldIndex(QStringLiteral("REG"));
  HasRegStrat = reg >= 0 && !ARecord->GetValueEmpty(reg);
}

// Splits the text at the minus signs and writes the first two parts with a quality digit. For "a -
// b - c" and a QUALITAET of 2 the result is S, a,1 and b,1 with a tab after each, and CodeCount is
// 3.
QString TVClass_VardokObject::LAYERS_GetMIRTRegStratClassData(const QString& ChronoStrat, qint32& CodeCount,
                                                              bool& AlterOK) {
  CodeCount = 0;
  AlterOK = true;
  if (ChronoStrat.isEmpty()) return QString();
  const QChar quality = GENDATA_GetFieldContentInteger(QStringLiteral("QUALITAET")) == 2 ? u'1' : u'0';
  QStringList parts;
  for (const QString& p : ChronoStrat.split(u'-')) {
    const QString t = p.trimmed();
    // Blank parts are dropped, so a doubled or trailing minus sign does not raise CodeCount.
    if (!t.isEmpty()) parts.append(t);
  }
  CodeCount = qint32(parts.size());
  QString result = QStringLiteral("S\t");
  // CodeCount tells the full number of parts even though at most two are written, so the caller
  // can see that some were left out.
  for (qint32 i = 0; i < qMin<qint32>(2, CodeCount); ++i) result += parts.at(i) + u',' + quality + u'\t';
  return result;
}

QString TVClass_VardokObject::LAYERS_GetSignLevelFieldNames(const QString& TabDesc, qint32 WhatSignUse) const {
  const TVClass_TableStructure* s = TABLES_FindDataStructure(TabDesc);
  if (!s) return QString();
  QStringList names;
  // For 0 the three levels are listed one after the other, so a field used in two levels appears
  // twice.
  const QList<qint32> levels = WhatSignUse == 0 ? QList<qint32>{1, 2, 3} : QList<qint32>{WhatSignUse};
  for (qint32 level : levels)
    for (qint32 f = s->GetDepthToFldNr() + 1; f < s->FieldDefs()->Count(); ++f) {
      const TVClass_FieldDef* def = s->FieldDefs()->FieldDef(f);
      if (FieldInLevel(def, level)) names.append(def->Field_Long());
    }
  // The names are separated by a carriage return alone, without a line feed.
  return names.join(QChar(13));
}

// A borehole found under DataSourceDesc supplies its own macro, and then neither TableDesc nor
// WhatText matters. Otherwise the macro comes from the stored object type settings or is built
// from the table's fields.
QString TVClass_VardokObject::LAYERS_GetDefaultMacro(const QString& TableDesc, const QString& DataSourceDesc,
                                                     qint32 AVarLanguage, qint32 WhatText) const {
  if (const auto* b = dynamic_cast<const TVClass_UGL_Borehole*>(TABLES_FindLayerDataClass(DataSourceDesc)))
    return b->GetDefaultMacro(qint16(AVarLanguage));
  const TVClass_TableStructure* s = TABLES_FindDataStructure(TableDesc);
  const TVClass_ObjectTypeDefinitions* defs = VardokObjectDefinitions();
  const TVClass_ObjectTypeVars* vars = s && defs ? defs->FindObjectTypeVars(ObjectDescriptor()) : nullptr;
  if (!s || !vars) return QString();
  // The table's own language is looked up as 0, so this must happen before the searches for a
  // stored macro.
  if (AVarLanguage == TRC_GetDrvNumb(TableDesc)) AVarLanguage = 0;
  const QChar letter = WhatText == 0 ? u'R' : WhatText == 1 ? u'C' : u'T';
  const TVClass_FieldDefs* fields = s->FieldDefs();
  const qint32 depthTo = s->GetDepthToFldNr();
  const qint32 type = StructureType(s);
  const bool main = s->Description()->IsMainTab();
  // Builds one field reference: field X with a dictionary, prefix [, ] and WhatText 0 becomes $[,
  // ]X@R$. Fields without a dictionary get no letter.
  auto reference = [&](qint32 f, const QString& APrefix, const QString& ASuffix) {
    const TVClass_FieldDef* def = fields->FieldDef(f);
    QString r = u'$' + APrefix + def->Field_Name();
    if (def->IsDicField()) r += u'@' + QString(letter);
    return r + ASuffix + u'$';
  };
  QString stored;
  if (type == 2 || type == 19 || type == 40) {
    // Fallback that lists the fields from the depth on. For depth D, dictionary field A and plain
    // field B with WhatText 1 it gives $D[ ]$$[ ]A@C$$[, ]B$. The first field behind the depth
    // takes a blank, later ones a comma.
    auto generic = [&]() {
      QString r;
      // A missing depth field may have a negative index, which must not be used to read a field;
      // the list then starts at field 0.
      for (qint32 f = qMax(0, depthTo); f < fields->Count(); ++f) {
        if (fields->FieldDef(f)->Field_Name().compare(QLatin1String("VARDOKGUID"), Qt::CaseInsensitive) == 0)
          continue;
        const QString prefix = f == depthTo ? QString() : f == depthTo + 1 ? QStringLiteral("[ ]") : QStringLiteral("[, ]");
        r += reference(f, prefix, f == depthTo ? QStringLiteral("[ ]") : QString());
      }
      return r;
    };
    if (WhatText == 0) {
      // A stored macro goes first. If there is none, the depth is combined with a variable of the
      // object type, giving $D[ ]$$[ ]%X$ for depth field D and descriptor X, and the field list
      // is the last resort.
      if (vars->FindDefaultMacro(TableDesc, main, 6, AVarLanguage, stored)) return stored;
      QString descriptor, displayName;
      if (depthTo >= 0 &&
          defs->GetObjectTypeVarInfoByTypeAndValue(ObjectDescriptor(), 1, QStringLiteral("1"), descriptor, displayName))
        return u'$' + fields->FieldDef(depthTo)->Field_Name() + QStringLiteral("[ ]$$[ ]%") + descriptor + u'$';
      return generic();
    }
    if (WhatText == 1) return vars->FindDefaultMacro(TableDesc, main, 14, AVarLanguage, stored) ? stored : generic();
    // The two tables named here have a fixed macro that is returned before stored settings are
    // searched, so a stored macro of this kind has no effect on them.
    if (TableDesc.compare(QLatin1String("QVBSCHS3"), Qt::CaseInsensitive) == 0)
      return QStringLiteral(
          "$DEPTHTO$  $STRAT[, ]$$PETRO$$[, ]GENESE$$[, ]FARBE$$[, ]ZUSATZ$$[, ]KALKGEH$$[, ]BESCHBG$$[, ]BESCHBV$$[, "
          "]GRUPPE$\u00A7\\ -$[ von ]DEPTHFROM[m]$$[ bis ]DEPTHTO[m]$ $SART$  $STRAT[, ]$$PETRO$$[, ]GENESE$$[, "
          "]FARBE$$[, ]ZUSATZ$$[, ]KALKGEH$$[, ]BESCHBG$$[, ]BESCHBV$$[, ]GRUPPE$\u00A7");
    if (TableDesc.compare(QLatin1String("IBBSGRND"), Qt::CaseInsensitive) == 0)
      return QStringLiteral(
          "$DEPTH$ $PARTTYPE[ ]$$DOMFRACT$$[, ]SECFRACT$$[, ]RDENSITY$$[, ]CONSIST$$[, ]CEMENT$$[, ]STRENGTH$$[, "
          "]STRUCPROP$$[, ]COLOUR$$[, ]ADDCOMP$");
    return vars->FindDefaultMacro(TableDesc, main, 5, AVarLanguage, stored) ? stored : generic();
  }
  // Structures of other types have no macro for WhatText 0. For the other texts the fields are
  // simply listed with commas.
  if (WhatText == 0) return QString();
  QString r;
  // The first two fields are left out, and field 2 gets no separator because it opens the text.
  for (qint32 f = 2; f < fields->Count(); ++f) {
    if (fields->FieldDef(f)->Field_Name().compare(QLatin1String("VARDOKGUID"), Qt::CaseInsensitive) == 0) continue;
    r += reference(f, f > 2 ? QStringLiteral("[, ]") : QString(), QString());
  }
  return r;
}
