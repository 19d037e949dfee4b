// SEP1 fixed-column layer texts: the import of a text into the object (general data
// by the object type's SEP filter, borehole diameter, filter pipes, fillings, layers
// with their samples) and the export of an object as such a text.

#include <QStringList>

#include <cmath>

#include "core/date_text.h"
#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "data/objects/vardok_object.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

// Moves borehole data between SEP1 lines and the object's tables, in both directions. On import,
// filter entries drive the header: each line's values go into the general data first, and the
// finished line then goes to the fixed readers, which may need those values. The remaining lines
// are joined into layer texts, cut at "/" into fields, and recoded by dictionary, with samples
// going to their own table. Export lays the general data over the header lines by the same kind of
// filter, then cuts layer texts with their samples into numbered records. Both main methods return
// 0 on success and a small positive code when a structure, filter, line or table is lacking.
const QString kPLOVSTV1 = QStringLiteral("PLOVSTV1");
const QString kPLOVSTV2 = QStringLiteral("PLOVSTV2");

bool SameText(const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) == 0; }

// Columns first..last (1-based, inclusive), trimmed; empty where the line is shorter.
QString Columns(const QString& ALine, qint32 AFirst, qint32 ALast) {
  // Columns 62 to 66 become mid(61, 5). A line that ends inside the range gives the part it has,
  // so callers that need the full width must check the line length themselves.
  return AFirst - 1 < ALine.size() ? ALine.mid(AFirst - 1, ALast - AFirst + 1).trimmed() : QString();
}

// A number with "," or "." as decimal separator.
bool ReadNumber(const QString& AText, double& AValue) {
  bool ok = false;
  const double v = QString(AText).replace(u',', u'.').trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return false;
  AValue = v;
  return true;
}

QString Fixed(double AValue, qint32 ADecimals) { return StrFormatFloatFixed(AValue, ADecimals); }

void SetByName(TVClass_Record* ARecord, const TVClass_Table* ATable, const char* AField, const QString& AValue) {
  // A field the table does not have is skipped without an error, so the same calls serve
  // structures that differ in their fields.
  const qint32 i = ATable->FindFieldIndex(QString::fromLatin1(AField));
  if (i >= 0) ARecord->SetValue(i, AValue);
}

// Text without trailing "," and ";".
QString WithoutTrailingSeparators(QString AText) {
  while (!AText.isEmpty() && (AText.back() == u',' || AText.back() == u';')) AText.chop(1);
  return AText;
}

}  // namespace

// ---- Import -------------------------------------------------------------------------------------

namespace {

// The fixed header lines of a SEP1 text: 14 diameter, 15-17 filter pipes, 18 fillings.
void ReadDiameterLine(TVClass_VardokObject* O, const QString& ALine) {
  // An empty width means no diameter was given, and then no record is made.
  const QString width = Columns(ALine, 62, 66);
  if (width.isEmpty() || !O->TABLES_HasDataStructure(4, false)) return;
  TVClass_Table* t = O->TABLES_TableNeeded(4);
  if (!t) return;
  TVClass_Record* r = t->AppendObjectRecord();
  // The interval runs from 0 to the final depth in ZCOORDB, so the header entries holding that
  // depth must already be stored. If it cannot be read, the end stays 0.
  double bottom = 0;
  ReadNumber(O->GENDATA_GetFieldContent(QStringLiteral("ZCOORDB")), bottom);
  bool ok = false;
  // Only a whole number counts as a width: "146" is kept, while "146,5" fails toInt and is stored
  // as 0.
  const qint32 w = width.toInt(&ok);
  SetByName(r, t, "BLBEG", Fixed(0, 2));
  SetByName(r, t, "BLEND", Fixed(bottom, 2));
  SetByName(r, t, "BLWIDE", QString::number(ok ? w : 0));
}

void ReadFilterLine(TVClass_VardokObject* O, const QString& ALine, qint32 ALineNumber) {
  const bool first = ALineNumber == 15;
  const QString top = first ? Columns(ALine, 52, 56) : Columns(ALine, 15, 19);
  const QString bottom = first ? Columns(ALine, 57, 61) : Columns(ALine, 21, 25);
  const QString width = first ? Columns(ALine, 62, 65) : Columns(ALine, 27, 30);
  const QString material = first ? Columns(ALine, 66, 79) : Columns(ALine, 32, 45);
  double from = 0, to = 0, w = 0;
  // Both depths must be readable and the width column filled, or the line gives no pipe. A width
  // that is filled but not a number still gives a pipe, with width 0. The material is optional.
  if (top.isEmpty() || bottom.isEmpty() || width.isEmpty() || !ReadNumber(top, from) || !ReadNumber(bottom, to))
    return;
  if (!ReadNumber(width, w)) w = 0;
  if (!O->TABLES_HasDataStructure(6, false)) return;
  TVClass_Table* t = O->TABLES_TableNeeded(6);
  if (!t) return;
  TVClass_Record* r = t->AppendObjectRecord();
  // One id goes into both the pipe record in table 6 and the interval record in table 8, so that
  // the two can be matched.
  const QString invid = O->TABLES_GetNewInvID(t, t->FindFieldIndex(QStringLiteral("INVID")));
  SetByName(r, t, "TOURID", QString::number(ALineNumber - 14));
  SetByName(r, t, "ELCODE", QStringLiteral("fir"));
  SetByName(r, t, "ELTYP", QStringLiteral("Filterrohr"));
  if (!material.isEmpty()) SetByName(r, t, "ELMAT", material);
  SetByName(r, t, "ELBEG", Fixed(from, 2));
  SetByName(r, t, "ELEND", Fixed(to, 2));
  SetByName(r, t, "ELWIDE", Fixed(w, 0));
  SetByName(r, t, "INVID", invid);
  // An object type without table 8 still keeps the pipe record written above.
  if (!O->TABLES_HasDataStructure(8, false)) return;
  if (TVClass_Table* filters = O->TABLES_TableNeeded(8)) {
    TVClass_Record* f = filters->AppendObjectRecord();
    SetByName(f, filters, "INVZBEG", Fixed(from, 2));
    SetByName(f, filters, "INVZEND", Fixed(to, 2));
    SetByName(f, filters, "INVID", invid);
  }
}

void ReadFillingLine(TVClass_VardokObject* O, const QString& ALine) {
  struct TPair {
    qint32 From, To;
    bool Barrier;
  };
  // Six depth pairs per line, barrier and gravel in turn. Each depth takes five columns, so {15,
  // 20} reads the start from columns 15-19 and the end from 20-24.
  static constexpr TPair kPairs[] = {{15, 20, true}, {25, 30, false}, {36, 41, true},
                                     {46, 51, false}, {57, 62, true}, {67, 72, false}};
  for (const TPair& p : kPairs) {
    double from = 0, to = 0;
    // An unreadable pair is passed over and the next is still tried, since a gap may stand before
    // a filled pair. The missing table below ends the whole line instead, as no pair could be
    // stored.
    if (!ReadNumber(Columns(ALine, p.From, p.From + 4), from) || !ReadNumber(Columns(ALine, p.To, p.To + 4), to))
      continue;
    if (!O->TABLES_HasDataStructure(5, false)) return;
    TVClass_Table* t = O->TABLES_TableNeeded(5);
    if (!t) return;
    TVClass_Record* r = t->AppendObjectRecord();
    SetByName(r, t, "VFBEG", Fixed(from, 2));
    SetByName(r, t, "VFEND", Fixed(to, 2));
    SetByName(r, t, "VFCODE", p.Barrier ? QStringLiteral("ts") : QStringLiteral("fik"));
    SetByName(r, t, "VFTYP", p.Barrier ? QStringLiteral("Wassersperre") : QStringLiteral("Kiesschüttung"));
  }
}

void ReadFixedHeaderLine(TVClass_VardokObject* O, const QString& ALine, qint32 ALineNumber) {
  // Line numbers count from 1. Any line outside 14 to 18 has no fixed part and is ignored here.
  if (ALineNumber == 14)
    ReadDiameterLine(O, ALine);
  else if (ALineNumber >= 15 && ALineNumber <= 17)
    ReadFilterLine(O, ALine, ALineNumber);
  else if (ALineNumber == 18)
    ReadFillingLine(O, ALine);
}

// "text(bracket)" into its text and the bracket's content.
void SplitBracket(const QString& APart, QString& AText, QString& ABracket) {
  // Without a bracket the second result is cleared, so variables reused by the caller keep nothing
  // from an earlier call. "a(b)" gives "a" and "b"; "a(b" gives the same, because a missing ")"
  // takes the rest of the text. Text after the ")" is dropped.
  const qsizetype open = APart.indexOf(u'(');
  if (open < 0) {
    AText = APart.trimmed();
    ABracket.clear();
    return;
  }
  AText = APart.left(open).trimmed();
  ABracket = APart.mid(open + 1);
  const qsizetype close = ABracket.indexOf(u')');
  if (close >= 0) ABracket = ABracket.left(close);
  ABracket = ABracket.trimmed();
}

// Splits samples at ";" and the parts of a sample at ",". The first part holds depths and kind;
// the later ones hold texts with brackets. SampleText writes the matching form.
void ReadSamples(TVClass_VardokObject* O, TVClass_Table* ASamples, const QString& APart, bool APlov) {
  for (const QString& sample : APart.split(u';')) {
    QStringList parts;
    for (const QString& p : sample.split(u',')) {
      const QString t = p.trimmed();
      if (!t.isEmpty()) parts.append(t);
    }
    if (parts.isEmpty()) continue;
    TVClass_Record* r = ASamples->AppendObjectRecord();
    // The sample id has three digits for the record number, so 1000 would no longer fit. The
    // exception leaves the import at this point, with the earlier records already in the tables.
    if (r->RecordID > 999)
      throw EVardokError::CreateResFmt(2000, {QStringLiteral("PRB") + QString::number(r->RecordID)});
    // Object 42 and record 7 give the project id followed by "0042PRB007".
    r->SetValue(2, O->ProjectID() + StrFormatIntZeroPad(O->ObjectID(), 4) + QStringLiteral("PRB") +
                       StrFormatIntZeroPad(r->RecordID, 3));
    QString depths, kind;
    SplitBracket(parts.at(0), depths, kind);
    const qsizetype equal = kind.indexOf(u'=');
    // Only the text before "=" is the kind: "1.5-2.0(GP=3)" gives the depths "1.5-2.0" and the
    // kind "GP".
    if (equal >= 0) kind = kind.left(equal);
    const qsizetype dash = depths.indexOf(u'-');
    double top = 0, bottom = 0;
    ReadNumber(dash < 0 ? depths : depths.left(dash), top);
    // A single depth such as "3.5" is stored as 3.5 to 3.5. The same happens when the lower depth
    // is unreadable or 0.
    if (dash < 0 || !ReadNumber(depths.mid(dash + 1), bottom) || bottom == 0) bottom = top;
    r->SetValue(3, Fixed(top, 2));
    r->SetValue(4, Fixed(bottom, 2));
    if (!kind.trimmed().isEmpty()) r->SetValue(5, kind.trimmed());
    // For the two PLOVSTV types only the depths and the kind are taken over.
    if (APlov) continue;
    QString text, bracket;
    if (parts.size() > 1) {
      SplitBracket(parts.at(1), text, bracket);
      if (!text.isEmpty()) r->SetValue(7, text);
      if (!bracket.isEmpty()) r->SetValue(6, bracket);
    }
    if (parts.size() > 2) {
      SplitBracket(parts.at(2), text, bracket);
      if (!text.isEmpty()) r->SetValue(8, text);
      // The third part has a bracket with two values: "a(b:c)" puts a in field 8, b in 9 and c in
      // 10. Without a colon the whole bracket goes to 9, and "(:c)" fills only 10.
      const qsizetype colon = bracket.indexOf(u':');
      if (colon < 0) {
        if (!bracket.isEmpty()) r->SetValue(9, bracket);
      } else {
        if (!bracket.left(colon).trimmed().isEmpty()) r->SetValue(9, bracket.left(colon).trimmed());
        if (!bracket.mid(colon + 1).trimmed().isEmpty()) r->SetValue(10, bracket.mid(colon + 1).trimmed());
      }
    }
    if (parts.size() > 3) r->SetValue(11, parts.at(3));
  }
}

}  // namespace

// Returns 1 without a general data structure, 2 when the text ends before the filter does, and 3
// when a needed table cannot be had. Values stored before a return of 2 or 3 are not taken back.
// Those paths also call TABLES_CalculateUpdated, so the tables are brought up to date for what did
// arrive.
qint32 TVClass_VardokObject::IMPORT_ReadSEP1(const QStringList& a, const TSVO_SEPFltr* ImpFltr) {
  const TVClass_TableStructure* general = TABLES_FindGenDataStructure();
  if (!general) return 1;
  const QString type = ObjectDescriptor();
  const bool plov1 = SameText(type, kPLOVSTV1), plov2 = SameText(type, kPLOVSTV2);
  qint32 linesRead = 0;
  QString line;
  // Starts as true because no line has been read yet that could be handed to the fixed readers.
  bool headerLineHandled = true;
  if (ImpFltr)
    for (const TSVO_SEPEntry* e : ImpFltr->EntryList()) {
      // Each entry advances by at most one line. The entries must therefore be sorted by line
      // number and leave no line out, or the count falls behind the filter. The previous line is
      // handed over first, when all its entries are stored.
      if (linesRead < e->LineNr) {
        if (!headerLineHandled) ReadFixedHeaderLine(this, line, linesRead);
        if (linesRead >= a.size()) {
          TABLES_CalculateUpdated();
          return 2;
        }
        line = a.at(linesRead++);
        headerLineHandled = false;
      }
      QString value;
      bool counts = false;
      if (e->FLen > 0) {
        // A value with a given length counts only if the line covers all its columns: start 10 and
        // length 4 need at least 13 characters. This keeps a cut-off value from being stored.
        // Length 0 means an open end, limited to 255 columns.
        counts = line.size() >= e->FBeg + e->FLen - 1;
        value = Columns(line, e->FBeg, e->FBeg + e->FLen - 1);
      } else {
        counts = true;
        value = Columns(line, e->FBeg, e->FBeg + 254);
      }
      if (value.isEmpty()) {
        // Defaults for three empty entries. They set counts as well, so they also apply when the
        // line is too short for the column.
        if (e->FPos == 6) {
          value = QStringLiteral("0"), counts = true;
        } else if (e->FPos == 13 && e->LineNr == 2 && e->FBeg == 14) {
          value = QStringLiteral("1"), counts = true;
        } else if (e->FPos == 14 && e->LineNr == 2 && e->FBeg == 15) {
          value = QStringLiteral("U"), counts = true;
        }
      }
      if (!counts || value.isEmpty()) continue;
      // Position 200 is handled before the range check because it is no field number here:
      // "24121998" is split over three fields as "24", "12" and "1998".
      if (plov2 && e->FPos == 200) {
        GENDATA_SetFieldContent(QStringLiteral("BZEITA_T"), value.mid(0, 2), true, false);
        GENDATA_SetFieldContent(QStringLiteral("BZEITA_M"), value.mid(2, 2), true, false);
        GENDATA_SetFieldContent(QStringLiteral("BZEITA_J"), value.mid(4, 4), true, false);
        continue;
      }
      // Positions count from 1, field definitions from 0.
      if (e->FPos < 1 || e->FPos > general->FieldDefs()->Count()) continue;
      const TVClass_FieldDef* f = general->FieldDefs()->FieldDef(e->FPos - 1);
      // Position 28 of PLOVSTV1 is expanded as a date whatever type its field has.
      if (f->Field_TypeC() == u'D' || (plov1 && e->FPos == 28)) value = StrExpandShortDate(value);
      GENDATA_SetFieldContent(f->Field_Name(), value, true, false);
    }
  // The last header line read is a fixed line too, also when no further entry needs a line.
  if (!headerLineHandled) ReadFixedHeaderLine(this, line, linesRead);

  // Must follow the header loop, as the name, author and dates copied here come from the general
  // data it has just filled.
  if (plov2) {
    GENDATA_SetFieldContent(QStringLiteral("ORIGNAME"), GENDATA_GetLongName(), true, false);
    GENDATA_SetFieldContent(QStringLiteral("VERTR"), QStringLiteral("2"), true, false);
    GENDATA_SetFieldContent(QStringLiteral("UEBERVON"), QStringLiteral("FR"), true, false);
    TVClass_Table* t = TABLES_CreateObjectTable(QStringLiteral("PLO2SVST"));
    if (!t) {
      TABLES_CalculateUpdated();
      return 3;
    }
    TVClass_Record* r = t->AppendObjectRecord();
    r->SetValue(2, QStringLiteral("0"));
    r->SetValue(3, GENDATA_GetFieldContent(QStringLiteral("AUTOR")));
    r->SetValue(4, GENDATA_GetFieldContent(QStringLiteral("AUFDAT")));
    r->SetValue(5, QStringLiteral("FR"));
    r->SetValue(7, GENDATA_GetFieldContent(QStringLiteral("ERFNAME")));
    r->SetValue(8, GENDATA_GetFieldContent(QStringLiteral("ERFDAT")));
  }

  const QString layerDesc = LAYERS_GetSEPTabDesc();
  TVClass_Table* layers = layerDesc.isEmpty() ? nullptr : TABLES_TableNeeded(layerDesc);
  if (!layers) {
    TABLES_CalculateUpdated();
    return 3;
  }
  const TVClass_TableStructure* layerStructure = layers->GetTableStructure();
  // Index of the field with the lower depth; the layer parts are stored relative to it. If it is
  // negative, no depth or coded part is stored.
  const qint32 d = layerStructure->GetDepthToFldNr();
  TVClass_Table* samples = TABLES_HasDataStructure(9, false) ? TABLES_TableNeeded(9) : nullptr;
  const bool plo2Layers = SameText(layerDesc, QStringLiteral("PLO2SVDA"));

  QString text;
  bool open = false;
  // Starts behind the last header line used by the filter. A layer line has 10 columns of key, 3
  // of record number and its text from column 14. Numbers below 100 mark remaining header lines
  // and are skipped.
  for (qint32 i = linesRead; i < a.size(); ++i) {
    const QString& l = a.at(i);
    if (l.size() < 14) continue;
    bool isNumber = false;
    const qint32 number = l.mid(10, 3).trimmed().toInt(&isNumber);
    if (isNumber && number < 100) continue;
    // A layer may run over several lines: texts are joined until a "$" arrives. Whatever follows
    // the last "$" is dropped, and a text that never reaches one makes no record.
    text = open ? text + l.mid(13) : l.mid(13);
    open = true;
    const qsizetype dollar = text.lastIndexOf(u'$');
    if (dollar < 0) continue;
    open = false;
    QString layer = text.left(dollar + 1);
    while (layer.endsWith(u'$')) layer.chop(1);
    TVClass_Record* r = layers->AppendObjectRecord();
    const QStringList parts = layer.split(u'/');
    auto part = [&](qint32 k) { return k < parts.size() ? parts.at(k).trimmed() : QString(); };
    // Part 0 is the depth in field d and parts 1 to 4 follow it in order, so with d = 3 part 2
    // goes to field 5. Empty parts leave their field alone.
    if (d >= 0 && !part(0).isEmpty()) r->SetValue(d, part(0));
    if (plo2Layers) r->SetValue(2, QStringLiteral("0"));
    for (qint32 k = 1; k <= 4 && d >= 0; ++k)
      if (!part(k).isEmpty()) r->SetValue(d + k, part(k));
    if (!part(5).isEmpty() && d >= 0) {
      // Free texts in apostrophes, each with the character after it, go to field 13.
      const QString coded = part(5);
      QString quoted, rest;
      // "'abc',fS," leaves "'abc'," in quoted and "fS," in rest; after trimming, "'abc'" goes to
      // field 13 and "fS" to field d + 5. An apostrophe without a partner stays in rest with all
      // that follows it.
      for (qsizetype p = 0; p < coded.size(); ++p) {
        if (coded.at(p) != u'\'') {
          rest += coded.at(p);
          continue;
        }
        const qsizetype close = coded.indexOf(u'\'', p + 1);
        if (close < 0) {
          rest += coded.mid(p);
          break;
        }
        quoted += coded.mid(p, close - p + 1);
        if (close + 1 < coded.size()) quoted += coded.at(close + 1);
        p = close + 1;
      }
      quoted = WithoutTrailingSeparators(quoted);
      rest = WithoutTrailingSeparators(rest.trimmed());
      if (!quoted.isEmpty()) r->SetValue(13, quoted);
      if (!rest.isEmpty()) r->SetValue(d + 5, rest);
    }
    if (samples && !part(6).isEmpty()) ReadSamples(this, samples, part(6), SameText(ObjectDescriptor(), kPLOVSTV1) || SameText(ObjectDescriptor(), kPLOVSTV2));
    // Comes last because it reads the coded fields back from the record and writes them anew.
    IMPORT_RecodeSEPRecord(r, layerStructure);
  }
  TABLES_CalculateUpdated();
  return 0;
}

// Parses the five coded fields after the depth with their dictionaries and rebuilds them. Codes of
// certain groups are moved out into four further fields.
void TVClass_VardokObject::IMPORT_RecodeSEPRecord(TVClass_Record* ARecord, const TVClass_TableStructure* TabDef) {
  if (!ARecord || !TabDef || !TabDef->IsSEPCompatible(-1)) return;
  const qint32 d = TabDef->GetDepthToFldNr();
  if (d < 0) return;
  const TVClass_FieldDefs* fields = TabDef->FieldDefs();
  // The index is the distance from the depth field: 1 to 5 are the coded fields and 7 to 10 the
  // groups collected from them.
  QString slot[12];
  auto dictionaryOf = [&](qint32 AField) -> TVClass_Dictionary* {
    if (AField >= fields->Count() || !VardokDictionaryRegistration) return nullptr;
    const QString desc = fields->GetFieldDictionaryDesc(AField);
    return desc.isEmpty() ? nullptr : VardokDictionaryRegistration->GetDictionaryByDescriptor(desc);
  };
  for (qint32 k = 1; k <= 5; ++k) {
    const qint32 field = d + k;
    if (field >= fields->Count()) break;
    const QString value = ARecord->GetValue(field);
    const QString dicDesc = fields->GetFieldDictionaryDesc(field);
    // Text that cannot be parsed is copied to its slot unchanged, since the write-back at the end
    // would otherwise blank the field.
    if (value.isEmpty() || dicDesc.isEmpty()) {
      slot[k] = value;
      continue;
    }
    TDictionaryParseHelper helper(value, dicDesc, true, TabDef->GetSEPDefWB(field));
    if (!helper.FieldDictionary) {
      slot[k] = value;
      continue;
    }
    for (;;) {
      helper.NextCut();
      if (!helper.FinalDictionary) break;
      const QString delimiters = helper.FinalDictionary->Description()->Delimiters();
      // Cut code 1 is an opening apostrophe with the remaining piece and ends the field. Code 2 is
      // a piece in two apostrophes plus the character after it, and parsing goes on. Code 0 ends
      // the field with nothing added.
      if (helper.CutCode == 1) {
        slot[k] += u'\'' + helper.CutTeil;
      } else if (helper.CutCode == 2) {
        slot[k] += u'\'' + helper.CutTeil + u'\'' + helper.CutChar;
      } else if (helper.CutCode != 0) {
        const TVClass_DictionaryCode* code =
            helper.CutTeil.isEmpty() ? nullptr : helper.FinalDictionary->Codes()->SEARCH_SearchCode(helper.CutTeil, false);
        // Group codes from all five fields gather in one slot per group, so a slot can already
        // hold codes from an earlier field. The order of the tests decides for a code with several
        // options: one with 2 and 3 goes to slot 10, not 9.
        if (code && code->HasCodeGroupOption(0)) {
          slot[7] = helper.AppendCode(slot[7], delimiters, QString());
        } else if (code && code->HasCodeGroupOption(1)) {
          slot[8] = helper.AppendCode(slot[8], delimiters, QString());
        } else if (code && code->HasCodeGroupOption(3)) {
          slot[10] = helper.AppendCode(slot[10], delimiters, QString());
        } else if (code && code->HasCodeGroupOption(2)) {
          slot[9] = helper.AppendCode(slot[9], delimiters, code->DefaultNormText());
        } else {
          static const char* const kSentence[] = {"S:", "P:", "G:", "F:", "Z:"};
          QString piece;
          // Sentence codes 4 to 8 pick the prefix, so 6 gives index 2 and "G:".
          if (helper.SatzCode >= 4 && helper.SatzCode <= 8) piece = QString::fromLatin1(kSentence[helper.SatzCode - 4]);
          piece += helper.CutTeil;
          slot[k] = helper.AppendCodeExtensions(slot[k] + piece);
        }
      }
      if (helper.CutCode == 0 || helper.CutCode == 1) break;
    }
  }
  for (qint32 k = 1; k <= 10; ++k) {
    const TVClass_Dictionary* dic = dictionaryOf(d + k);
    // Appending leaves a separator at the end, and one is removed here. A closing bracket is kept
    // even if the dictionary lists it as a delimiter, because it belongs to the code before it.
    if (!dic || slot[k].isEmpty() || slot[k].back() == u')') continue;
    const QChar last = slot[k].back();
    if (last == u';' || dic->Description()->Delimiters().contains(last)) slot[k].chop(1);
  }
  for (qint32 k = 1; k <= 5; ++k)
    if (d + k < fields->Count()) ARecord->SetValue(d + k, slot[k]);
  // Field d + 6 is left out and keeps its value. The group fields are written even when their slot
  // is empty, which clears what they held.
  for (qint32 k = 7; k <= 10; ++k)
    if (d + k < fields->Count()) ARecord->SetValue(d + k, slot[k]);
}

// ---- Export -------------------------------------------------------------------------------------

namespace {

QString GeneralText(TVClass_VardokObject* O, const char* AName) {
  return O->GENDATA_GetFieldContent(QString::fromLatin1(AName));
}

// "dd.mm.yyyy" as the digits of the export: day, month and year without separators.
QString ExportDate(const QString& AValue, qint32 AFLen) {
  // "24.12.1998" becomes "2412.1998", then "24121998"; a field of length 6 also loses the century
  // and gets "241298". The tests on the original length leave shorter values partly or wholly as
  // they are.
  QString s = AValue;
  const qsizetype before = s.size();
  if (s.size() > 2) s.remove(2, 1);
  if (before > 5 && s.size() > 4) s.remove(4, 1);
  if (AFLen == 6 && before > 7 && s.size() > 5) s.remove(4, 2);
  return s;
}

QString SampleText(const TVClass_Record* S, bool APlov) {
  auto v = [&](qint32 f) { return S->GetValue(f); };
  QString t = StrFormatNumberDecimals(v(3), 2) + u'-' + StrFormatNumberDecimals(v(4), 2);
  // A comma separates the parts of a sample when read back, so a decimal comma in the depths must
  // become a point. Only the depths are in the text so far, so later texts are not touched.
  t.replace(u',', u'.');
  if (!v(5).isEmpty()) t += u'(' + v(5) + u')';
  if (!v(7).isEmpty()) t += u',' + v(7);
  if (!v(6).isEmpty()) t += u'(' + v(6) + u')';
  if (APlov) return t;
  if (!v(8).isEmpty()) t += u',' + v(8);
  if (!v(9).isEmpty()) {
    // The bracket is shared by fields 9 and 10: both give "(b:c)", only 9 gives "(b)" and only 10
    // gives "(:c)".
    t += u'(' + v(9);
    if (v(10).isEmpty()) t += u')';
  }
  if (!v(10).isEmpty()) {
    if (v(9).isEmpty()) t += u'(';
    t += u':' + v(10) + u')';
  }
  if (!v(11).isEmpty()) t += u',' + v(11);
  return t;
}

}  // namespace

// Returns 1 without a general data structure, 2 without a filter for the object type, and 3
// without a layer table; in the last case the header lines are already in ResultStrings.
qint32 TVClass_VardokObject::EXPORT_WriteSEPToStrings(QStringList& ResultStrings) {
  const TVClass_TableStructure* general = TABLES_FindGenDataStructure();
  if (!general) return 1;
  const TSVO_SEPFltrs* filters = SystemSEP1Filters();
  const TSVO_SEPFltr* filter = filters ? filters->GetFltr(ObjectDescriptor()) : nullptr;
  if (!filter) return 2;
  const QString type = ObjectDescriptor();
  const bool plov = SameText(type, kPLOVSTV1) || SameText(type, kPLOVSTV2);

  const QString tk25 = GeneralText(this, "TK25");
  const QString subject = GeneralText(this, "ARFACH");
  QString number = GeneralText(this, "ARNUM");
  // The key has four columns for the archive number: a longer one would shift the record
  // number and let the header values overwrite it.
  if (number.size() > 4)
    throw EVardokError::CreateResFmt(
        2000, {QStringLiteral("The archive number %1 has more than 4 digits and does not fit the SEP key").arg(number)});
  if (number.size() < 4) number = number.rightJustified(4, u'0');
  // The key must be exactly 10 characters, as the record number is expected in columns 11 to 13.
  // Parts of another length are therefore replaced by a fixed text, and the archive number 7 is
  // padded to "0007".
  const QString key = (tk25.size() == 4 ? tk25 : QStringLiteral("0000")) +
                      (subject.size() == 2 ? subject : QStringLiteral("HY")) + number;

  QString current = GeneralText(this, "KOMMENTAR");
  qint32 counter = 1;
  const QList<TSVO_SEPEntry*> entries = filter->EntryList();
  for (qint32 i = 4; i < entries.size(); ++i) {
    const TSVO_SEPEntry* e = entries.at(i);
    if (counter < e->LineNr) {
      if (counter == 2 && current.size() >= 31) current[30] = u'U';
      ResultStrings.append(current);
      ++counter;
      current = key + StrFormatIntZeroPad(e->LineNr - 1, 3) + QString(67, u' ');
    }
    if (e->FPos < 1 || e->FPos > general->FieldDefs()->Count() || e->FLen == 0) continue;
    const TVClass_FieldDef* f = general->FieldDefs()->FieldDef(e->FPos - 1);
    QString value = GENDATA_GetFieldContent(f->Field_Name());
    if (f->Field_TypeC() == u'D') {
      value = ExportDate(value, e->FLen);
    } else if (f->Field_TypeC() == u'N') {
      double x = 0;
      // An empty or unreadable number is written as blanks, so that it does not turn into a 0.
      if (value.trimmed().isEmpty() || !ReadNumber(value, x))
        value = QString(e->FLen, u' ');
      else
        value = StrFormatFloatFixed(x, e->FDec).rightJustified(e->FLen, u' ');
    }
    // Cuts or pads to exactly FLen, so a value can neither shift nor overwrite the columns behind
    // it.
    value = value.leftJustified(e->FLen, u' ', true);
    const qint32 begin = e->FBeg - 1;
    if (current.size() < begin) current = current.leftJustified(begin, u' ');
    current = current.left(begin) + value + current.mid(begin + e->FLen);
  }
  ResultStrings.append(current);

  const QString layerDesc = SameText(type, kPLOVSTV2) ? LAYERS_GetBestPLOV2() : LAYERS_GetSEPTabDesc();
  if (layerDesc.isEmpty()) return 3;
  QStringList texts;
  LAYERS_CreateFullTextSEPExport(layerDesc, texts);
  // Layer records start at 100, the limit below which the import takes a line for a header line.
  qint32 record = 100;
  for (qint32 i = 0; i < texts.size(); ++i) {
    QString text = texts.at(i);
    if (text.isEmpty()) continue;
    // Samples are looked up by the position in texts, so an empty text is skipped but still counts
    // in i.
    std::unique_ptr<TVClass_Table> sampleList = SAMPLES_CreateSampleList(layerDesc, i, -1);
    if (sampleList && sampleList->GetRecordCount() > 0) {
      while (text.endsWith(u'$')) text.chop(1);
      while (text.count(u'/') < 6) text += u'/';
      QStringList samples;
      for (qint32 s = 0; s < sampleList->GetRecordCount(); ++s)
        samples.append(SampleText(sampleList->GetRecord(s), plov));
      text += samples.join(u';') + u'$';
    }
    // Each record holds 63 characters of text: 150 characters give three records of 63, 63 and 24.
    // The numbers run on over all layers, so 900 records fit in total.
    for (qsizetype p = 0; p < text.size(); p += 63) {
      // The record number has three digits: a longer text cannot be written whole.
      if (record > 999) throw EVardokError::CreateResFmt(2000, {key + QString::number(record)});
      ResultStrings.append(key + StrFormatIntZeroPad(record++, 3) + text.mid(p, 63));
    }
  }
  return 0;
}
