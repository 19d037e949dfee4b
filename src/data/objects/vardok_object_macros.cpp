// Record-text macros: the expander that turns a text with "$" references, "%CALC"
// calculations and "{a|b}" alternatives into the final text for one record of an
// object, and the unit text of a field.

#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <functional>

#include "framework/classes/translation_types.h"
#include "framework/classes/vardok_rtf.h"
#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/text_macros.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "data/objects/macro_batch.h"
#include "data/objects/macro_text.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_texts.h"
#include "model/links/calculated_loc_type_vars.h"
#include "model/dictionaries/unit_system.h"
#include "model/dictionaries/unit_systems.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/formula_tree.h"
#include "model/tables/record.h"
#include "model/tables/record_conditions.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Expands a macro text for one record in fixed passes: "$" references, then "%CALC" calculations,
// then "{a|b}" alternatives, then line breaks and placeholders. Each pass works on the output of
// the one before, so a field value can feed a calculation and an empty value can make an
// alternative fall through. A reference is first tried as an object-type variable if it has a "%",
// then as a field, whose text is formatted and given its prefix and suffix. An open batch on the
// same thread shares elevation, language, split references and dictionary texts between the texts
// of one object.
enum TFormatFunction : qint8 { ff_None = -1, ff_Copy = 0, ff_RegEx, ff_DepthDec, ff_PadLeft, ff_Replace };

TFormatFunction FormatFunction(const QString& AFormat, QString& AArguments) {
  // Cleared first, so a caller never sees arguments left from an earlier format. "Copy(2,5)" gives
  // ff_Copy with "2,5"; the first ")" after the "(" ends the arguments, and without one they stay
  // empty although the function is still recognised.
  AArguments.clear();
  const qsizetype open = AFormat.indexOf(u'(');
  if (open < 0) return ff_None;
  // The position in this list is cast to the enum below, so both must keep the same order, and the
  // loop bound must follow the number of names.
  static const char* const names[] = {"Copy", "RegEx", "DepthDec", "PadLeft", "Replace"};
  const QString name = StrTrimBlanks(AFormat.left(open));
  for (qint8 i = 0; i < 5; ++i)
    if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) {
      const qsizetype close = AFormat.indexOf(u')', open + 1);
      if (close > open) AArguments = StrTrimBlanks(AFormat.mid(open + 1, close - open - 1));
      return TFormatFunction(i);
    }
  return ff_None;
}

// The text between the enclosing "'" of a trimmed argument; false when it has none.
bool QuotedArgument(const QString& AArgument, QString& AText) {
  const QString a = StrTrimBlanks(AArgument);
  // The length check is needed because a single "'" both starts and ends with the quote.
  if (a.size() < 2 || !a.startsWith(u'\'') || !a.endsWith(u'\'')) return false;
  AText = a.mid(1, a.size() - 2);
  return true;
}

}  // namespace

// Applies a format function; AFormatted tells whether the value needs no further formatting.
QString ApplyMacroFormatFunction(const QString& AFormat, const QString& AText, bool& AFormatted) {
  AFormatted = false;
  QString args;
  switch (FormatFunction(AFormat, args)) {
    case ff_None:
      return AText;
    // The second number is an exclusive end, not a length: Copy(2,5) on "ABCDEF" takes mid(1, 3),
    // which is "BCD". Bad numbers or an end not above the start give an empty text.
    case ff_Copy: {
      const QStringList p = args.split(u',');
      bool okA = false, okB = false;
      const qint32 a = p.value(0).trimmed().toInt(&okA);
      const qint32 b = p.value(1).trimmed().toInt(&okB);
      AFormatted = true;
      if (!okA || !okB || b - a < 1) return QString();
      return AText.mid(qMax(0, a - 1), b - a);
    }
    // AFormatted stays false here, so ReferenceValue still sends the match through the field's own
    // formatting. No match or an invalid pattern gives an empty text, and the whole reference then
    // disappears.
    case ff_RegEx: {
      const QRegularExpression re(args);
      if (!re.isValid()) return QString();
      const QRegularExpressionMatch m = re.match(AText);
      return m.hasMatch() ? m.captured(0) : QString();
    }
    case ff_DepthDec: {
      // Only numbers with a decimal point, followed by one whitespace character and m or ft, count
      // as depths. DepthDec(1) leaves "12 m" alone, and AFormatted stays false if nothing matched.
      static const QRegularExpression depth(QStringLiteral("[0-9]+\\.[0-9]+\\sm|[0-9]+\\.[0-9]+\\sft"));
      bool ok = false;
      const qint32 n = args.toInt(&ok);
      if (!ok || n < 0) return AText;
      // Each depth is replaced where it was found: replacing its text everywhere would
      // also change longer depths that end in it ("9.6 m" inside "19.6 m").
      QString r;
      // Marks the end of the part already copied. Text between two matches is taken over
      // unchanged, and the rest after the last match is added below the loop.
      qsizetype from = 0;
      auto it = depth.globalMatch(AText);
      while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString match = m.captured(0);
        static const QRegularExpression space(QStringLiteral("\\s"));
        const qsizetype blank = match.indexOf(space);
        r += AText.mid(from, m.capturedStart(0) - from);
        r += StrFormatFloatFixed(match.left(blank).toDouble(), n) + u' ' + match.mid(blank + 1);
        from = m.capturedEnd(0);
        AFormatted = true;
      }
      r += AText.mid(from);
      return r;
    }
    case ff_PadLeft: {
      const qsizetype comma = args.indexOf(u',');
      bool ok = false;
      const qint32 width = StrTrimBlanks(comma < 0 ? args : args.left(comma)).toInt(&ok);
      // The argument text is trimmed as a whole, so a blank fill character stays
      // only in the raw format; take it from there.
      QChar fill = u' ';
      // The fill is the single character straight after the comma; without one a blank is used.
      if (comma >= 0 && comma + 1 < args.size()) fill = args.at(comma + 1);
      AFormatted = true;
      if (!ok) return AText;
      // PadLeft(5,0) turns "42" into "00042". The false keeps a text longer than the width whole
      // instead of cutting it.
      return AText.rightJustified(width, fill, false);
    }
    case ff_Replace: {
      // The search is for the three characters "','", so a comma inside either text does no harm.
      // For 'a','b' it is found at 2: left(3) gives 'a' with both quotes and mid(4) gives 'b' with
      // both.
      const qsizetype sep = args.indexOf(QLatin1String("','"));
      QString x, y;
      if (sep < 0 || !QuotedArgument(args.left(sep + 1), x) || !QuotedArgument(args.mid(sep + 2), y)) return AText;
      if (x == u"CHR13CHR10") x = QStringLiteral("\r\n");
      // QString::replace with an empty search text would insert the replacement around every
      // character.
      if (x.isEmpty()) return AText;
      return QString(AText).replace(x, y);
    }
  }
  return AText;
}

namespace {

// Ids of calculated variables by treatment.
bool IdIn(qint32 AId, std::initializer_list<std::pair<qint32, qint32>> ARanges) {
  // Both ends of a range belong to it, so a single id is written as a pair of equal numbers.
  for (const auto& r : ARanges)
    if (AId >= r.first && AId <= r.second) return true;
  return false;
}

}  // namespace

namespace {
// Innermost open batch of this thread. Batches form a chain through FOuter and are not owned by
// this pointer; being per thread, the chain needs no lock.
thread_local TVardokMacroBatch* gOpenBatch = nullptr;
}  // namespace

// Opening a batch puts it in front of the chain. It keeps a plain pointer to the object, which has
// to outlive the batch.
TVardokMacroBatch::TVardokMacroBatch(TVClass_VardokObject* AObject) : FObject(AObject), FOuter(gOpenBatch) {
  gOpenBatch = this;
}

// Restoring the outer batch works only if batches end in reverse order of their opening and on the
// thread that opened them, as local variables do. Otherwise gOpenBatch would point to a destroyed
// batch.
TVardokMacroBatch::~TVardokMacroBatch() { gOpenBatch = FOuter; }

// Searches from the innermost batch outwards, so work on a second object inside a run does not
// hide the batch of the first one.
TVardokMacroBatch* TVardokMacroBatch::For(const TVClass_VardokObject* AObject) {
  for (TVardokMacroBatch* b = gOpenBatch; b; b = b->FOuter)
    if (b->FObject == AObject) return b;
  return nullptr;
}

// Read on first use and then kept until the batch ends, so a change to the object's elevation
// during the run is not seen. The same holds for the language below.
double TVardokMacroBatch::Elevation() {
  if (!FElevation) FElevation = FObject->GENDATA_GetElevation();
  return *FElevation;
}

qint32 TVardokMacroBatch::LanguageID() {
  if (!FLanguageID) FLanguageID = FObject->GetLanguageID();
  return *FLanguageID;
}

// The pointer leads into the container and null means not yet looked up, which differs from a
// known empty text. Copy the text before keeping another one, since an insert may move entries.
const QString* TVardokMacroBatch::DictionaryText(const TDictionaryTextKey& AKey) const {
  const auto it = FDictionaryTexts.constFind(AKey);
  return it == FDictionaryTexts.constEnd() ? nullptr : &it.value();
}

void TVardokMacroBatch::KeepDictionaryText(const TDictionaryTextKey& AKey, const QString& AText) {
  FDictionaryTexts.insert(AKey, AText);
}

namespace {

// An unparsable reference gives parts with Valid false. A batch keeps these too, so a bad
// reference is parsed once and not per record.
TMacroReferenceParts SplitReference(const QString& AReference) {
  TMacroReferenceParts p;
  p.Valid = StrParseMacroReference(AReference, p.Name, p.Prefix, p.Suffix, p.Format, p.Condition, p.Percent);
  return p;
}

}  // namespace

// The returned reference lasts only until the cache is next changed: reaching 4096 entries empties
// it completely.
const TMacroReferenceParts& TVardokMacroBatch::ReferenceParts(const QString& AReference) {
  constexpr qsizetype kMaxReferences = 4096;
  if (const auto it = FReferences.constFind(AReference); it != FReferences.constEnd()) return it.value();
  // References are the macros' own; a text that keeps making new ones starts over.
  if (FReferences.size() >= kMaxReferences) FReferences.clear();
  return FReferences.insert(AReference, SplitReference(AReference)).value();
}

// Returns a copy on purpose. Resolving one reference can expand further texts for the same object,
// and these may add to or clear the batch's cache while the first parts are still in use.
TMacroReferenceParts MacroReferenceParts(const TVClass_VardokObject* AObject, const QString& AReference) {
  TVardokMacroBatch* b = TVardokMacroBatch::For(AObject);
  return b ? b->ReferenceParts(AReference) : SplitReference(AReference);
}

double MacroElevation(TVClass_VardokObject* AObject) {
  TVardokMacroBatch* b = TVardokMacroBatch::For(AObject);
  return b ? b->Elevation() : AObject->GENDATA_GetElevation();
}

qint32 MacroLanguageID(const TVClass_VardokObject* AObject) {
  TVardokMacroBatch* b = TVardokMacroBatch::For(AObject);
  return b ? b->LanguageID() : AObject->GetLanguageID();
}

// Lives for one text. Record, Structure and Vars may be null, and the members up to Invid are
// filled by position in TRANSLATE_ExpandMacroText, so their order must match the initialiser
// there.
struct TVardokObjectMacroExpander {
  TVClass_VardokObject* Obj;
  qint32 Language;
  QString UnitSystem;
  const TVClass_Record* Record;
  const TVClass_TableStructure* Structure;
  const TLTO_CalculatedLocTypeVars* Vars;
  TSVO_TransOpts Opts;
  // Refers to the caller's variable, so the caller gets the kind set by the last reference that
  // assigned one, or text if none did.
  TVardokFieldType& FieldKind;
  QString Invid;
  bool HasCalc = false;
  // Carries state from one reference to the next: set after a depth field and used up by the next
  // value that takes a prefix.
  bool AfterDepth = false;
  std::optional<double> KnownElevation = std::nullopt;

  // Read once per text, and once per run inside a batch.
  double Elevation() {
    if (!KnownElevation) KnownElevation = MacroElevation(Obj);
    return *KnownElevation;
  }

  QString Quoted(const QString& AText) const {
    return Opts.Contains(to_StringInApostroph) ? u'\'' + AText + u'\'' : AText;
  }
  QString CalcVar(qint32 AId) const { return Vars ? Vars->GetValue(AId) : QString(); }
  // Drops the commas at the start of a prefix that follows a depth, so the prefix ", " becomes "
  // ". The flag is cleared even if there was no comma, so only one value is affected.
  QString TakePrefix(QString APrefix) {
    if (AfterDepth) {
      while (APrefix.startsWith(u',')) APrefix.remove(0, 1);
      AfterDepth = false;
    }
    return APrefix;
  }
  // An id given by the caller goes before the object's own.
  QString ObjectINVID() const { return Invid.isEmpty() ? Obj->INVID_GetLocationINVID() : Invid; }

  // The text of a calculated variable id; false when the id has no treatment here.
  QString SystemVariable(qint32 AId, const QString& AFormat) {
    const double elevation = Elevation();
    if (AId == 1 || AId == 79) {
      if (!Record || !Structure) return QString();
      const bool longText = AFormat.startsWith(u'T', Qt::CaseInsensitive);
      return Quoted(Obj->LAYERS_CalculateRecordNormText(Record, Structure, Language, 0, AId == 79, longText));
    }
    // Numeric variables. The kind is set before the value is checked, so even an empty one reports
    // a double; with to_WithOutReformat the raw text is returned.
    if (IdIn(AId, {{2, 2}, {6, 6}, {9, 10}, {15, 32}, {42, 53}})) {
      FieldKind = vardft_Double;
      const QString v = CalcVar(AId);
      if (Opts.Contains(to_WithOutReformat) || v.isEmpty()) return v;
      return StrFormatNumberBySpec(v, AFormat, elevation);
    }
    // Unlike the group above, these leave FieldKind alone and change the value only when a format
    // is given.
    if (IdIn(AId, {{3, 5}, {7, 8}, {69, 69}, {71, 74}, {78, 78}, {80, 80}})) {
      const QString v = CalcVar(AId);
      return AFormat.isEmpty() || v.isEmpty() ? v : StrApplyNumberFormat(v, AFormat, elevation);
    }
    // The stored value is a date as a floating-point number in text form. With to_DateToFloat that
    // number is returned as it is and FieldKind is not set to date.
    if (IdIn(AId, {{11, 11}, {55, 60}, {65, 66}})) {
      const QString v = CalcVar(AId);
      if (Opts.Contains(to_DateToFloat) || v.isEmpty()) return v;
      QString d = StrFormatDateDMY(StrParseFloat(v));
      FieldKind = vardft_Date;
      if (!Opts.Contains(to_WithOutReformat) && !AFormat.isEmpty()) d = StrFormatDateTextAs(d, AFormat);
      return d;
    }
    if (AId == 12) {
      const QString v = CalcVar(AId);
      if (Opts.Contains(to_DateToFloat) || v.isEmpty()) return v;
      QString t = StrFormatDate(StrParseFloat(v), DateFormatSettings()->LongTimeFormat);
      if (!Opts.Contains(to_WithOutReformat) && !AFormat.isEmpty()) t = StrFormatTimeTextAs(t, AFormat);
      return t;
    }
    if (IdIn(AId, {{13, 14}, {39, 41}, {76, 77}})) return Quoted(CalcVar(AId));
    // The format gives the number at which counting starts: with value 3 and format "10" the
    // result is 3 + 10 - 1 = 12. Text that is no number counts as 0.
    if (AId == 33) {
      const QString v = CalcVar(AId);
      if (AFormat.isEmpty()) return v;
      return QString::number(v.toInt() + AFormat.toInt() - 1);
    }
    if (AId == 34 || AId == 35) {
      if (!Record || !Structure) return QString();
      return Quoted(Obj->LAYERS_CalcMIRTTextDS(Record, Structure->StructureDescriptor(), AId, Language));
    }
    // These ids read values stored behind the defined fields. With 12 field definitions, 36 reads
    // index 12, 37 reads 13 and 38 reads 14; a record without such extra values gives an empty
    // text.
    if (AId >= 36 && AId <= 38) {
      if (!Record || !Structure) return QString();
      const qint32 index = Structure->FieldDefs()->Count() + (AId - 36);
      const QString v = index < Record->ValueCount() ? Record->GetValue(index) : QString();
      if (AId == 37) return Quoted(v);
      if (AId == 38) {
        FieldKind = vardft_Double;
        return Opts.Contains(to_WithOutReformat) || v.isEmpty() ? v : StrFormatNumberBySpec(v, AFormat, elevation);
      }
      return v;
    }
    if (AId == 54) return Quoted(ObjectINVID());
    if (AId == 62) return Quoted(ObjectINVID().left(6));
    if (AId == 63) {
      // Takes the four characters after the first six and drops leading zeros: "0042" becomes
      // "42". If the id is too short or these are no digits, the result is empty, not 0.
      bool ok = false;
      const qint32 n = ObjectINVID().mid(6, 4).toInt(&ok);
      return ok ? QString::number(n) : QString();
    }
    if (AId == 64) return QStringLiteral("SelectedVOMObject");
    // Created anew for each reference, so the same variable used twice in one text gives two
    // different values.
    if (AId == 70) return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    if (AId == 75) return Quoted(Obj->ObjectDescriptor());
    // An id without a branch gives an empty text, yet SystemReference still counts it as handled,
    // so the reference is removed from the text.
    return QString();
  }

  // A "%" name as an object-type variable; false when it is no handled variable.
  bool SystemReference(const QString& AName, const QString& AFormat, QString& AText) {
    qint32 varType = 0;
    QString value;
    const QString type = Obj->ObjectDescriptor();
    bool found = false;
    // The object's own definitions go first, so they can override a global variable of the same
    // name; the global ones are asked only when nothing was found.
    if (TVClass_ObjectTypeDefinitions* own = Obj->VardokObjectDefinitions())
      found = own->FindObjectTypeVarDefs(type, AName, varType, value);
    if (!found)
      if (TVClass_ObjectTypeDefinitions* global = GlobalObjectTypeDefinitions())
        found = global->FindObjectTypeVarDefs(type, AName, varType, value);
    if (!found) return false;
    bool ok = false;
    const qint32 id = value.toInt(&ok);
    switch (varType) {
      case 1:
      case 3:
      case 4:
      case 12:
      case 22:
        AText = ok ? SystemVariable(id, AFormat) : QString();
        return true;
      case 2: {
        AText.clear();
        // Returning true with an empty text removes the reference. Returning false would make
        // ReferenceValue look for a field of that name.
        if (!ok || id > 32 || id < 0 || !Record || !Structure) return true;
        const QChar c = AFormat.isEmpty() ? QChar() : AFormat.at(0);
        // The first letter of the format picks the variant: C gives 1, R gives 0, and anything
        // else, including no format, gives 2.
        const qint32 what = (c == u'C' || c == u'c') ? 1 : (c == u'R' || c == u'r') ? 0 : 2;
        AText = Quoted(StrSpaceAfterPunctuation(Obj->LAYERS_CalculateRecordSpecialText(Record, Structure, Language,
                                                                                     quint32(id), what)));
        return true;
      }
      // Other variable types are left to the field search, where ReferenceValue tries the name
      // again with its "%".
      default:
        return false;
    }
  }

  // Resolved means that a field was found, even if its text is empty. A quoted literal has no
  // field, so it has QuotedText set and Resolved false, and ReferenceValue must test both.
  struct TFieldResolution {
    const TVClass_TableStructure* Structure = nullptr;
    const TVClass_Record* Record = nullptr;
    TVClass_FieldDef* Field = nullptr;
    QString FieldName;
    QString Text;
    QString UnitText;
    bool QuotedText = false;
    bool Resolved = false;
  };

  // Finds the field of a reference name and reads its text (see the reference syntax).
  TFieldResolution ResolveField(const QString& AName, const QString& AFormat, const QString& ACondition) {
    TFieldResolution r;
    r.Structure = Structure;
    r.Record = Record;
    // A plain field name, the usual reference, names the field as it is written: only a
    // table-qualified name is split into its parts.
    QStringList parts;
    // Empty pieces are dropped, so "A..B" counts as two parts. Only two or three parts are taken
    // as table-qualified; with any other number the whole name is looked up as a field.
    if (AName.contains(u'.'))
      for (const QString& p : AName.split(u'.')) {
        const QString t = StrTrimBlanks(p);
        if (!t.isEmpty()) parts.append(t);
      }
    // Version placeholders inside a "%Find:" record argument.
    for (QString& p : parts) {
      const qsizetype open = p.lastIndexOf(u'(');
      if (open < 0 || !Vars) continue;
      if (!p.mid(open + 1).startsWith(QLatin1String("%Find:"), Qt::CaseInsensitive)) continue;
      p.replace(QLatin1String("%BoreholeVersion"), Vars->GetValue(76), Qt::CaseInsensitive);
      p.replace(QLatin1String("%WellVersion"), Vars->GetValue(77), Qt::CaseInsensitive);
    }
    r.FieldName = AName;
    bool allRecords = false;
    QString delimiter = QStringLiteral("\r\n");
    QString allTable;
    // Fills the table name, record number and separator for the caller. The structure is looked up
    // by name first and taken from the table itself only when that fails.
    auto findTable = [&](const QString& APart, qint32& ARecordNo, QString& ATabName,
                         QString& ASeparator) -> const TVClass_TableStructure* {
      const TVClass_Table* t = Obj->TABLES_FindMacroTable(APart, Invid, ATabName, ARecordNo, ASeparator);
      const TVClass_TableStructure* s = Obj->TABLES_FindDataStructure(ATabName);
      if (!s && t) s = t->GetTableStructure();
      return s;
    };
    if (parts.size() == 2) {
      // The start value -2 stands for a reference that chose no record. Below, -3 asks for all
      // records, joined by the separator, and 0 or more picks one record by number.
      qint32 recNo = -2;
      QString tabName, sep;
      if (const TVClass_TableStructure* s = findTable(parts[0], recNo, tabName, sep)) {
        r.Structure = s;
        r.FieldName = parts[1];
        const qint32 type = StructureType(s);
        const qint32 ctxType = StructureType(Structure);
        if (recNo == -2) {
          // Goes from a detail record to its master: when the context is a detail table, value 2
          // of the current record selects the master record to read.
          if (type == 18 && (ctxType == 2 || ctxType == 19) && Record)
            r.Record = Obj->CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, Record->GetValueInt(2));
          else if (type == 22 && ctxType == 23 && Record)
            r.Record = Obj->CATTABS_GetMasterRecordByVersion(CatT_Pumpingtest, Record->GetValueInt(2));
          else if (StrSameTextAscii(tabName, QStringLiteral("PRJMGR")) ||
                   StrSameTextAscii(tabName, QStringLiteral("PRJMGR_KrelmE")))
            r.Record = Obj->TABLES_GetRecord(tabName, 0, -1);
        } else if (recNo == -3) {
          // With no single record set, the field step below runs over the whole table instead.
          r.Record = nullptr;
          allRecords = true;
          delimiter = sep;
          allTable = tabName;
        } else {
          r.Record = recNo >= 0 ? Obj->TABLES_GetRecord(tabName, recNo, -1) : nullptr;
        }
      } else if (StrSameTextAscii(parts[0], QStringLiteral("LOCREGHD"))) {
        r.Structure = Obj->TABLES_FindGenDataStructure();
        r.FieldName = parts[1];
      }
    } else if (parts.size() == 3) {
      // Three parts name a master table, a detail table and a field. Both tables must be known and
      // form one of the two supported pairs, otherwise no record is set and the text stays empty.
      qint32 rec1 = -2, rec2 = -2;
      QString tab1, tab2, sep;
      if (const TVClass_TableStructure* s1 = findTable(parts[0], rec1, tab1, sep)) {
        if (const TVClass_TableStructure* s2 = findTable(parts[1], rec2, tab2, sep)) {
          r.Structure = s2;
          r.FieldName = parts[2];
          r.Record = nullptr;
          TCategorieTableType cat = CatT_LayerDescription;
          const qint32 t1 = StructureType(s1), t2 = StructureType(s2);
          const bool pump = t1 == 22 && t2 == 23;
          const bool layers = t1 == 18 && (t2 == 2 || t2 == 19);
          if (pump) cat = CatT_Pumpingtest;
          if (pump || layers) {
            // Without a master number the first master record is used. Its value 2 finds the
            // detail table, from which a record is read only if the reference gives a detail
            // number.
            const TVClass_Record* master = Obj->TABLES_GetRecord(tab1, rec1 >= 0 ? rec1 : 0, -1);
            if (rec1 >= 0 || rec1 == -2)
              if (master)
                if (const TVClass_Table* detail = Obj->TTABS_FindTempTable(cat, master->GetValueInt(2)))
                  r.Record = rec2 >= 0 ? detail->FindRecord(rec2) : nullptr;
          }
        }
      }
    }
    if (!r.Structure) return r;
    const TVClass_TableStructure* s = r.Structure;
    const bool quoted = r.FieldName.size() >= 2 && r.FieldName.startsWith(u'\'') && r.FieldName.endsWith(u'\'');
    if (r.FieldName.compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0) {
      // COUNT is no real field, so the LOCID definition is lent to it to give the number a type
      // and formatting. A structure without LOCID leaves the reference unresolved. Negative counts
      // are shown as 0.
      r.Text = QString::number(qMax(0, Obj->TABLES_GetRecordCount(s->StructureDescriptor())));
      r.Field = s->FieldDefs()->FindFieldDef(QStringLiteral("LOCID"));
    } else if (quoted && !ACondition.isEmpty()) {
      // A literal that appears only if the condition holds. The condition needs a record to be
      // checked against, hence the lookup of the general data record below.
      r.QuotedText = true;
      r.Text = r.FieldName.mid(1, r.FieldName.size() - 2);
      if (!r.Record && StructureType(s) == 1) r.Record = Obj->GENDATA_FindRecord(s->StructureDescriptor());
    } else {
      if (StructureType(s) == 1) {
        TVClass_TableStructure* holder = nullptr;
        // A general data field may belong to another structure than the one named. The structure
        // is therefore replaced by the holder, so that formatting, units and the condition use the
        // matching definitions.
        if (TVClass_FieldDef* f = Obj->GENDATA_FindField(r.FieldName, holder)) {
          r.Field = f;
          r.Structure = holder;
          r.Record = Obj->GENDATA_FindRecord(holder->StructureDescriptor());
          r.Text = Obj->GENDATA_GetFieldContent(r.FieldName);
        }
      }
      if (!r.Field) {
        qint32 index = -1;
        r.Field = r.Structure->FieldDefs()->FindFieldDef(r.FieldName, index);
        if (r.Field) {
          if (r.Record) {
            r.Text = r.Record->GetValue(index);
          } else if (allRecords) {
            // Rebuilds the reference without its table name, so field NAME with format F becomes
            // "$NAME@F$". Each record is then translated by itself, and empty values are left out
            // so that the separator does not appear twice in a row.
            QString macro = r.FieldName;
            if (!AFormat.isEmpty()) macro += u'@' + AFormat;
            macro = u'$' + macro + u'$';
            QStringList values;
            if (const TVClass_Table* t = Obj->TABLES_FindTable(allTable))
              for (qint32 i = 0; i < t->GetRecordCount(); ++i) {
                const QString v = Obj->TRANSLATE_RecordData(macro, Language, UnitSystem, t->GetRecord(i),
                                                            r.Structure, Opts);
                if (!v.isEmpty()) values.append(v);
              }
            r.Text = values.join(delimiter);
          }
        }
      }
    }
    // Only needed when the text holds a calculation, which then gets the number written out; other
    // texts keep the exponent form.
    if (HasCalc && r.Field && r.Field->EditExponent()) r.Text = StrExpandExponent(r.Text);
    if (r.Field && AFormat.startsWith(u'~'))
      r.UnitText = Obj->TRANSLATE_GetFieldUnitText(r.Structure, r.Record, r.Field, Language, UnitSystem, AFormat);
    // Checked last, against the record and structure finally chosen rather than those of the
    // context. Without a record the condition is not evaluated and the text stays.
    if (!ACondition.isEmpty() && r.Record && !EvaluateRecordCondition(ACondition, r.Record, r.Structure->FieldDefs()))
      r.Text.clear();
    r.Resolved = r.Field != nullptr;
    return r;
  }

  // A field's text formatted for the record; a dictionary field's from the open run's
  // texts when it has been looked up before.
  QString FormatField(const TVClass_TableStructure* AStructure, const TVClass_FieldDef* AField, const QString& AText,
                      const QString& AFormat) {
    // Null for fields without a dictionary as well as outside a batch; both are formatted directly
    // and nothing is kept.
    TVardokMacroBatch* batch = AField->IsDicField() ? TVardokMacroBatch::For(Obj) : nullptr;
    if (!batch)
      return AStructure->FormatFieldData(AField->Field_Name(), AText, AFormat, quint8(Language), Elevation(), Opts);
    // The key has to hold whatever can change the text. Elevation is not part of it because a
    // batch keeps one elevation for its object; a new argument to FormatFieldData would have to be
    // added here.
    const TDictionaryTextKey key{AStructure, AField->Field_Name(), AField->Field_Dic(), AText, AFormat,
                                 quint8(Language), Opts.Bits()};
    if (const QString* known = batch->DictionaryText(key)) return *known;
    const QString text = AStructure->FormatFieldData(key.Field, AText, AFormat, quint8(Language), Elevation(), Opts);
    batch->KeepDictionaryText(key, text);
    return text;
  }

  // The value of one reference; false when it stays as written.
  bool ReferenceValue(const QString& AReference, QString& AValue) {
    const TMacroReferenceParts parts = MacroReferenceParts(Obj, AReference);
    if (!parts.Valid) return false;
    QString name = parts.Name;
    const QString &prefix = parts.Prefix, &suffix = parts.Suffix, &format = parts.Format, &condition = parts.Condition;
    const bool percent = parts.Percent;
    if (percent) {
      QString text;
      if (SystemReference(name, format, text)) {
        // An empty variable takes its prefix and suffix with it, and leaves AfterDepth set for the
        // next value that is not empty.
        AValue = text.isEmpty() ? QString() : TakePrefix(prefix) + text + suffix;
        return true;
      }
      // The parsed name comes without its "%"; it is put back so the field search sees the name as
      // written.
      name = u'%' + name;
    }
    TFieldResolution r = ResolveField(name, format, condition);
    if (r.Resolved) {
      // A unit request returns the bare unit, without prefix or suffix, and leaves FieldKind and
      // AfterDepth as they were.
      if (format.startsWith(u'~')) {
        AValue = r.UnitText;
        return true;
      }
      FieldKind = r.Field->FieldTypeType();
      QString text = r.Text;
      bool formatted = false;
      QString args;
      if (FormatFunction(format, args) != ff_None) {
        // A dictionary value is turned into its text first, so that Copy, for example, cuts the
        // dictionary text and not the stored value.
        if (r.Field->IsDicField() && !text.isEmpty())
          text = r.Structure->FormatFieldData(r.Field->Field_Name(), text, QString(), quint8(Language),
                                              Elevation(), Opts);
        text = ApplyMacroFormatFunction(format, text, formatted);
      }
      // Such a format is a text of its own with tags: its content becomes the value, and the
      // field's text, prefix and suffix are not used.
      if (format.contains(QLatin1String("<#"))) {
        TVardokTranslateCOREProducer producer(r.Field->Field_Name(), transpt_ParamExt);
        producer.OnHTMLTag = [this](TVardokTranslateCOREProducer* S, const QString& T, const QStringList& P,
                                    QString& R) { Obj->TRANSLATE_OnMacroText(S, T, P, R); };
        AValue = producer.ContentFromString(format);
        return true;
      }
      if (!text.isEmpty()) {
        if (!formatted) text = FormatField(r.Structure, r.Field, text, format);
        // Both options keep a backslash in the data from becoming a line break in Expand. The
        // first gives it up for a blank; the second hides it as character 16, which Expand turns
        // back after the breaks are made.
        if (Opts.Contains(to_DBFieldCharSpace))
          text.replace(u'\\', u' ');
        else if (Opts.Contains(to_DBBackSlashTag))
          text.replace(u'\\', QChar(16));
        QString pre = TakePrefix(prefix), post = suffix;
        // Only a "<#" tag needs the producer; most prefixes and suffixes are empty.
        if (pre.contains(QLatin1String("<#")) || post.contains(QLatin1String("<#"))) {
          TVardokTranslateCOREProducer producer(r.Structure, Language, UnitSystem, transpt_MesUnit);
          producer.OnHTMLTag = [this](TVardokTranslateCOREProducer* S, const QString& T, const QStringList& P,
                                      QString& R) { Obj->TRANSLATE_OnMacroText(S, T, P, R); };
          pre = producer.ContentFromString(pre);
          post = producer.ContentFromString(post);
        }
        AValue = pre.isEmpty() && post.isEmpty() ? text : pre + text + post;
      } else {
        // The prefix and suffix go as well, so "Depth: " does not stand alone before a missing
        // value.
        AValue.clear();
      }
      // Set even when the depth itself was empty, so the next prefix loses its leading commas in
      // that case too.
      if (r.Field->Field_Name().compare(QLatin1String("DEPTH"), Qt::CaseInsensitive) == 0 ||
          r.Field->Field_Name().compare(QLatin1String("GDEPTH"), Qt::CaseInsensitive) == 0)
        AfterDepth = true;
      return true;
    }
    if (r.QuotedText) {
      AValue = r.Text;
      return true;
    }
    // Without this option the caller is told false and the reference stays visible in the text as
    // written.
    if (Opts.Contains(to_IgnoreUnknownFields)) {
      AValue.clear();
      return true;
    }
    return false;
  }

  QString Expand(const QString& AMacro) {
    // Text is the kind for a macro without references; ReferenceValue overwrites it as it goes.
    FieldKind = vardft_Text;
    const bool rtf = Opts.Contains(to_AsRTF);
    // A plain text without a reference, a calculation, an alternative or a character one of
    // the steps below replaces comes out as it went in (a report translates its column
    // titles once per cell).
    if (!rtf && std::none_of(AMacro.cbegin(), AMacro.cend(), [](QChar c) {
          return c == u'$' || c == u'%' || c == u'{' || c == u'\\' || c == u'\n' || c == QChar(16) || c == u'X';
        })) {
      // The "X" in the test covers the placeholder words for braces, which begin with it. RTF is
      // not taken here because its text has to pass through TMacroText.
      HasCalc = false;
      return AMacro;
    }
    // A character search first: the search ignoring case is left for texts with a "%".
    HasCalc = AMacro.contains(u'%') && AMacro.contains(QLatin1String("%CALC"), Qt::CaseInsensitive);
    TMacroText T(AMacro, rtf);
    // References: each value is inserted once and never searched again.
    qsizetype p = T.Plain().indexOf(u'$');
    while (p >= 0) {
      const qsizetype close = T.Plain().indexOf(u'$', p + 1);
      // A single "$" without a partner ends the pass and stays in the text.
      if (close < 0) break;
      const QString reference = T.Plain().mid(p, close - p + 1);
      QString value;
      qsizetype next = close + 1;
      if (ReferenceValue(reference, value) && !(value.isEmpty() && Opts.Contains(to_KeepEmptyFieldMacro))) {
        // Braces from a field's data would be read as alternatives further down, so they are
        // swapped for placeholder words. This is done before the position is moved on, because the
        // words are longer than the braces.
        if (Opts.Contains(to_GKtoSymbol)) {
          value.replace(u'{', QLatin1String("XaforGKL"));
          value.replace(u'}', QLatin1String("XaforGKR"));
        }
        T.Replace(p, reference.size(), value);
        // Continues behind the inserted value. A reference left as written is skipped as a whole,
        // so its closing "$" is not taken as the start of another one.
        next = p + value.size();
      }
      p = T.Plain().indexOf(u'$', next);
    }
    // Calculations: "%CALC[...]"; one without its "]" stops them all.
    if (!Opts.Contains(to_WithOutCalc) && T.Plain().contains(u'%')) {
      // Runs after the references so that their values already stand inside the brackets. The
      // elevation is read only when a "%" is present, since reading it may cost a lookup in the
      // object.
      const double elevation = Elevation();
      for (qsizetype at = T.Plain().indexOf(QLatin1String("%CALC"), 0, Qt::CaseInsensitive); at >= 0;
           at = T.Plain().indexOf(QLatin1String("%CALC"), 0, Qt::CaseInsensitive)) {
        const qsizetype close = T.Plain().indexOf(u']', at);
        if (close < 0) {
          // The marker is renamed so the text shows the error; the five characters replaced are
          // exactly "%CALC".
          T.Replace(at, 5, QStringLiteral("%CERR"));
          break;
        }
        // The piece passed on includes "%CALC" and the first "]" behind it. Searching then starts
        // again from the beginning, and the loop ends when no marker is left.
        T.Replace(at, close - at + 1, CalcMacroValue(T.Plain().mid(at, close - at + 1), elevation));
      }
    }
    // Alternatives: the first non-empty part of "{a|b|c}".
    if (!Opts.Contains(to_WithOutOr)) {
      // Comes after the values are in place: "{$A$|none}" with an empty A is "{|none}" by now and
      // gives "none". If all parts are empty, the braces vanish too.
      qsizetype at = T.Plain().indexOf(u'{');
      while (at >= 0) {
        const qsizetype close = T.Plain().indexOf(u'}', at + 1);
        if (close < 0) break;
        QString chosen;
        for (const QString& part : T.Plain().mid(at + 1, close - at - 1).split(u'|'))
          if (!part.isEmpty()) {
            chosen = part;
            break;
          }
        T.Replace(at, close - at + 1, chosen);
        // Moves past the chosen part, so its text is not searched for further alternatives.
        at = T.Plain().indexOf(u'{', at + chosen.size());
      }
    }
    if (Opts.Contains(to_UseChar13)) {
      // Has to come before character 16 is turned back, or the backslashes protected in
      // ReferenceValue would become line breaks as well.
      T.ReplaceAll(QStringLiteral("\\"), rtf ? QStringLiteral("\r\n") : QStringLiteral("\r"));
      if (Opts.Contains(to_DBBackSlashTag)) T.ReplaceAll(QString(QChar(16)), QStringLiteral("\\"));
    }
    // Real braces may return only now that the alternatives are resolved.
    if (Opts.Contains(to_SymboltoGK)) {
      T.ReplaceAll(QStringLiteral("XaforGKL"), QStringLiteral("{"));
      T.ReplaceAll(QStringLiteral("XaforGKR"), QStringLiteral("}"));
    }
    QString result = T.Result();
    // Plain text breaks its lines by CR: a lone LF (as JSON clients send one) is a break too.
    if (!rtf) result = StrUnifyLineBreaks(result, u"\r");
    return result;
  }
};

QString TVClass_VardokObject::TRANSLATE_ExpandMacroText(const QString& TextMacro, qint32 TranslateLanguage,
                                                        const QString& AUnitSystem,
                                                        const TVClass_Record* TranslateRecord,
                                                        const TVClass_TableStructure* TableStructure,
                                                        const TLTO_CalculatedLocTypeVars* TheValueList,
                                                        TSVO_TransOpts TransOpts, TVardokFieldType& ACalcVarType,
                                                        const QString& AnInvid) {
  // The values are assigned by position, and ACalcVarType is bound as a reference, so Expand
  // writes the field kind straight into the caller's variable.
  TVardokObjectMacroExpander e{this,         TranslateLanguage, AUnitSystem, TranslateRecord, TableStructure,
                               TheValueList, TransOpts,         ACalcVarType, AnInvid};
  return e.Expand(TextMacro);
}

QString TVClass_VardokObject::TRANSLATE_GetFieldUnitText(const TVClass_TableStructure* TableStructure,
                                                         const TVClass_Record* TranslateRecord,
                                                         const TVClass_FieldDef* FieldDef, qint32 TranslateLanguage,
                                                         const QString& AUnitSystem, const QString& AUnitFormat) {
  // Without a field there is no unit; the code below relies on the pointer.
  if (!FieldDef) return QString();
  QString unit = FieldDef->GetUnitSymbol(FieldUnitSystemUnit, AUnitSystem);
  // Data-sequence values take the unit of their sequence type's system value field.
  if (StructureType(TableStructure) == 11 && TranslateRecord &&
      FieldDef->Field_Name().compare(QLatin1String("SNDVALUE"), Qt::CaseInsensitive) == 0) {
    // Value 2 of the record selects the sequence table whose system value field is asked. An empty
    // answer keeps the field's own unit.
    const QString systemUnit = DATASEQ_GetSystemValueFieldUnit(
        CATTABS_GetTableDescriptor(CatT_DataSequence, TranslateRecord->GetValueInt(2)), AUnitSystem);
    if (!systemUnit.isEmpty()) unit = systemUnit;
  }
  const bool shortName = AUnitFormat.compare(QLatin1String("~US"), Qt::CaseInsensitive) == 0;
  const bool longName = AUnitFormat.compare(QLatin1String("~UL"), Qt::CaseInsensitive) == 0;
  // Any other format, such as a plain "~", gives the unit symbol itself; only "~US" and "~UL" need
  // the name lookup below.
  if (!shortName && !longName) return unit;
  const TVClass_VUnitSystem* system = VardokUnitSystem.get();
  if (!system) return unit;
  // Without translation types there is nothing to map the requested language with, so the name
  // comes in the language of the user interface.
  const TResourceLanguage language = VardokTranslationTypes
                                         ? VardokTranslationTypes->GetTranslationTypeResourceLanguage(
                                               quint16(TranslateLanguage))
                                         : CurrentUILanguage;
  return shortName ? system->GetUnitSymbolShortname(unit, BuildLocalizeLanguageString, language)
                   : system->GetUnitSymbolLongname(unit, BuildLocalizeLanguageString, language);
}
