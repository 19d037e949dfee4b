// A layer query's run over one object's layer table: the evaluation of the layer
// classifications for one layer record, the classification of the whole table and
// the entry point that writes the classes into the records.

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/sql_values.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "data/queries/layer/layer_query.h"
#include "model/links/calculated_loc_type_vars.h"
#include "model/tables/log_pictures.h"
#include "drawing/graphic_sign.h"
#include "model/database/progress_action.h"
#include "model/dictionaries/id_list.h"
#include "model/grounddescriptions/sep3_tree.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/formula_tree.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// ReplaceLayerParams can put this marker into a definition text. FilledLayerDef then looks for it
// anywhere in the filled text, so one empty numeric reference takes the whole definition out of
// evaluation, whatever the other references say.
const QString kNumericNull = QStringLiteral("NumericNULL");
// The two truth values are written as conditions that can stand inside a larger condition: a
// definition such as "X AND Y" becomes "(1=1) AND (1=0)" before LayerConditions evaluates it.
const QString kTrue = QStringLiteral("(1=1)");
const QString kFalse = QStringLiteral("(1=0)");

// The comparison operator at the start of the text, longest first.
QString GetCompareOperator(const QString& AText) {
  // With "<" tried before "<=", the text "<=5" would give "<" and leave "=5" as the number to
  // compare with.
  for (const char* op : {">=", "<=", "<>", "<", ">", "="})
    if (AText.startsWith(QLatin1String(op))) return QLatin1String(op);
  return QString();
}

// The value of a numeric reference: a "[NULL...]" test gives a Boolean, else the value
// itself, and an empty value marks the definition as not applicable.
QString NumericReferenceValue(const QString& AReference, const QString& AValue) {
  // For a reference ending in "[NULL>=5]" the bracket text is "NULL>=5", the rest ">=5" and the
  // operator ">=". A value "7NULL" is cut to "7", so 7 is compared with 5 and the result is
  // "(1=1)".
  QString bracket;
  StrFindLastEnclosed(AReference, u'[', u']', bracket);
  if (!bracket.startsWith(QLatin1String("NULL"))) return AValue.isEmpty() ? kNumericNull : AValue;
  if (AValue.isEmpty()) return kTrue;
  const QString rest = bracket.mid(4);
  const QString op = GetCompareOperator(rest);
  // A bare "[NULL]" asks whether the value is empty. An empty value was answered just above, so
  // what arrives here without an operator is a filled value and the test is false.
  if (op.isEmpty()) return kFalse;
  const qint32 nullAt = AValue.indexOf(QLatin1String("NULL"));
  const QString value = nullAt >= 0 ? StrTrimRightBlanks(AValue.left(nullAt)) : QString();
  return CompareNumberTexts(value, rest.mid(op.size()).trimmed(), op) ? kTrue : kFalse;
}

// Empty names are passed over because every text contains the empty text. One blank entry would
// otherwise report a match for any expression.
bool ContainsAny(const QString& AText, const QStringList& ANames) {
  for (const QString& n : ANames)
    if (!n.isEmpty() && AText.contains(n, Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

// Marks the time a classification runs, for RunLayer.
class TSVQ_RunScope {
 public:
  // A counter is used because scopes nest: SVQMain_CalcClassificationSign holds one while
  // ClassifyLayerTable opens and closes its own. With a plain flag the inner end would switch off
  // the prepared lookups for the outer run.
  explicit TSVQ_RunScope(TVClass_SVQ_LayerQuery& AQuery) : FQuery(AQuery) { ++FQuery.FRunScope; }
  TSVQ_RunScope(const TSVQ_RunScope&) = delete;
  TSVQ_RunScope& operator=(const TSVQ_RunScope&) = delete;
  ~TSVQ_RunScope() { --FQuery.FRunScope; }

 private:
  // The query must outlive the scope, since the destructor counts down in it. Copying is disabled
  // so that each count up has one count down.
  TVClass_SVQ_LayerQuery& FQuery;
};

// ---- Record evaluation ------------------------------------------------------------------------

void TVClass_SVQ_LayerQuery::PrepareClassification(qint32 AnID) {
  // A classification runs object after object: what was prepared for the one before holds
  // while nothing of the query changed (its tree is watched). The fields are resolved again
  // for each table, and the clause outcomes still check the dictionaries they were read with
  // (the clauses, watched and not prepared again, are the ones they last checked).
  if (FPrepared.Kept && FPrepared.Valid && FPrepared.LayersReady && FPrepared.ID == AnID &&
      FPrepared.Stamp == TV_Object::WatchedChangeCount()) {
    ClauseOutcomes.ValidateDictionaries();
    // The next table's structure may be another at the same place.
    FPrepared.Resolved = false;
    // RefsResolved stays set, so the next resolution reuses the clauses and ready-made lines in
    // RefParams and looks up just the fields of the new table.
    FPrepared.Structure = nullptr;
    return;
  }
  // The clauses are prepared first, as the kept outcomes are then validated against them.
  Definitions()->Clausels()->Prepare();
  ClauseOutcomes.Validate(Definitions()->Clausels());
  // CollectLayerParams fills ClassLayers again for an ID other than 0. For 0 it walks all layer
  // classifications and leaves ClassLayers alone, so the list is built here for both cases.
  PrepareClassLayers(AnID);
  // Starting from an empty state also drops the joined classes, the resolved references and the
  // layers of the previous preparation. Pointers handed out by RunLayerClass or RunJoinedClasses
  // must not be kept across this.
  FPrepared = TPreparedParams{};
  CollectLayerParams(AnID, FPrepared.Refs, false);
  FPrepared.ID = AnID;
  FPrepared.Valid = true;
  CollectPreparedLayers(FPrepared.Layers);
  FPrepared.LayersReady = true;
  // A result expression takes its depth names from the object-type definitions, which
  // are not watched here: such a run is prepared again for every object.
  FPrepared.Kept = std::all_of(FPrepared.Layers.begin(), FPrepared.Layers.end(),
                               [](const TPreparedLayer& ALayer) { return ALayer.Expression.isEmpty(); });
  if (FPrepared.Kept) {
    // The change count is read after the tree is watched, so a later counted change makes it
    // differ from the stamp and the next call prepares everything again.
    WatchTree();
    FPrepared.Stamp = TV_Object::WatchedChangeCount();
  }
}

void TVClass_SVQ_LayerQuery::CollectPreparedLayers(std::vector<TPreparedLayer>& ALayers) {
  ALayers.clear();
  // IDs without a layer classification are skipped, so positions here can differ from those in
  // ClassLayers. The last value of the class is its position in this list: for IDs 3, 5 and 9 with
  // 5 not found, 9 gets position 1.
  for (qint32 i = 0; i < ClassLayers.Count(); ++i) {
    const qint32 id = ClassLayers.Items(i);
    TVClass_SVQ_Layer* l = FindLayer(id);
    if (!l) continue;
    const QString def = l->LayerDef();
    const TVClass_GraphicSign* sign = l->LayerSign();
    // The index access creates the two caches of a definition when they are missing. They are
    // keyed by the definition text, so layer classifications with the same definition share their
    // filled texts and outcomes.
    ALayers.push_back({id, l, l->LayerSearch()->LayerSearch(), l->LayerSearch()->LayerSub(),
                       l->LayerGroundWater()->GroundWater(), def,
                       l->LayerResult()->ResultExpression(), &FFilledDefs[def], &FMaskedDefs[def],
                       TRunLayerClass{QString::number(id), l->LayerName(), sign->MainSignIndex(),
                                      qint32(sign->GetColors()->SignColor()), qint32(sign->GetColors()->BackColor()),
                                      qint32(ALayers.size())}});
  }
}

const TVClass_SVQ_LayerQuery::TPreparedLayer* TVClass_SVQ_LayerQuery::RunPrepared(qint32 AnID) const {
  // Outside a run nothing is found, even if a preparation is still held, so that callers fall back
  // to the query's own tree. Within a run the layer may come from the preparation without a search
  // of that tree.
  if (FRunScope > 0 && FPrepared.LayersReady)
    for (const TPreparedLayer& p : FPrepared.Layers)
      if (p.ID == AnID) return &p;
  return nullptr;
}

// The result points into the prepared layers and is valid until the next preparation. It is null
// outside a run or for an ID that was not prepared.
const TVClass_SVQ_LayerQuery::TRunLayerClass* TVClass_SVQ_LayerQuery::RunLayerClass(qint32 AnID) const {
  const TPreparedLayer* p = RunPrepared(AnID);
  return p ? &p->Class : nullptr;
}

// Null means that nothing is kept under this key. The pointer should be used at once, because
// KeepRunJoinedClasses may empty the whole map before it adds an entry.
const TVClass_SVQ_LayerQuery::TJoinedClasses* TVClass_SVQ_LayerQuery::RunJoinedClasses(quint64 AKey) const {
  const auto it = FPrepared.Joined.find(AKey);
  return it != FPrepared.Joined.end() ? &it->second : nullptr;
}

void TVClass_SVQ_LayerQuery::KeepRunJoinedClasses(quint64 AKey, const QString& AIDs, const QString& ANames) const {
  constexpr size_t kMaxJoined = 4096;
  // The map is emptied as a whole when it is full, which keeps it bounded without tracking which
  // entries are still used. A dropped entry is merely missing at the next lookup.
  if (FPrepared.Joined.size() >= kMaxJoined) FPrepared.Joined.clear();
  FPrepared.Joined.insert_or_assign(AKey, TJoinedClasses{AIDs, ANames});
}

const TVClass_SVQ_Layer* TVClass_SVQ_LayerQuery::RunLayer(qint32 AnID) const {
  const TPreparedLayer* p = RunPrepared(AnID);
  return p ? p->Layer : FindLayer(AnID);
}

void TVClass_SVQ_LayerQuery::ResolvePreparedParams(const TVClass_TableStructure* Structure) {
  // Resolution has two stages. The first depends on the references alone and runs once per
  // preparation; the second looks up fields and is repeated whenever the table structure changes.
  if (!FPrepared.RefsResolved) {
    // What a reference is, its clause and its lines, whatever the structure.
    FPrepared.RefsResolved = true;
    FPrepared.RefParams.assign(size_t(FPrepared.Refs.size()), TPreparedParam{});
    for (qint32 i = 0; i < FPrepared.Refs.size(); ++i) {
      const QString& ref = FPrepared.Refs.at(i);
      TPreparedParam& p = FPrepared.RefParams[size_t(i)];
      // A reference that is no clause keeps the default kind. It makes ClauseOnly false, and
      // CalcLayerParams then asks OnTranslateLayerReference for its value for each record.
      if (!IsClauselID(ref)) continue;
      const qint32 id = GetClauselID(ref);
      // The line is the reference, a tab and its replacement, the form ReplaceLayerParams splits
      // at the first tab. Both possible lines of a clause are made here once, so that a record
      // merely picks one.
      p.Holds = ref + u'\t' + kTrue;
      if (id == 0) {
        p.Kind = TPreparedParam::AlwaysTrue;
        continue;
      }
      p.Kind = TPreparedParam::Clause;
      // A negative or unknown ID leaves the clause null. That is no error yet: the second stage
      // finds no field for it and marks the reference as broken.
      p.Clausel = id >= 0 ? FindClausel(id) : nullptr;
      p.ClauselID = p.Clausel ? p.Clausel->ClauselID() : 0;
      p.Fails = ref + u'\t' + kFalse;
    }
  }
  FPrepared.Structure = Structure;
  FPrepared.Resolved = true;
  // The parameters are copied anew from the structure-free stage, so that a reference broken in
  // the last table gets another chance in this one.
  FPrepared.Params = FPrepared.RefParams;
  FPrepared.ClauselOrder.clear();
  for (qint32 i = 0; i < FPrepared.Refs.size(); ++i) {
    TPreparedParam& p = FPrepared.Params[size_t(i)];
    if (p.Kind != TPreparedParam::Clause) continue;
    TVClass_SVQ_Clausel* c = p.Clausel;
    // A missing clause, a missing structure and an unknown field all end as -1 and are treated
    // alike.
    const qint32 field = c && Structure ? Structure->FindFieldIndex(c->ClauselField()) : -1;
    if (field < 0) {
      // A broken reference: no clause is tested, the layer stays failed.
      p = TPreparedParam{};
      // Positions of earlier clauses may already stand in ClauselOrder. They are not evaluated,
      // because a broken reference makes ClauseOnly false and CalcLayerParams returns before it
      // walks that order.
      p.Kind = TPreparedParam::Broken;
      std::fill(FPrepared.Params.begin() + i + 1, FPrepared.Params.end(), TPreparedParam{});
      break;
    }
    p.Field = field;
    p.Dict = Structure->FieldDefs()->GetFieldDictionaryDesc(field);
    // These values are written into the clause of the query itself, so they describe the table
    // resolved last.
    c->FieldNr = field;
    c->FieldDict = p.Dict;
    c->ParamIdx = i;
    FPrepared.ClauselOrder.push_back(i);
  }
  // Clauses on the same field are brought together, and those of one field stay in reference
  // order. References 0, 1 and 2 on fields 7, 3 and 7 give the order 1, 0, 2, so field 7 needs one
  // read.
  std::stable_sort(FPrepared.ClauselOrder.begin(), FPrepared.ClauselOrder.end(),
                   [&](qint32 a, qint32 b) { return FPrepared.Params[size_t(a)].Field < FPrepared.Params[size_t(b)].Field; });
  // The mask has one bit for each reference, by position, so 64 is the most it can hold; a shift
  // by 64 or more would be undefined. Longer lists go through CalcLayerParams instead.
  FPrepared.ClauseOnly = FPrepared.Refs.size() <= 64 &&
                         std::all_of(FPrepared.Params.begin(), FPrepared.Params.end(), [](const TPreparedParam& p) {
                           return p.Kind == TPreparedParam::Clause || p.Kind == TPreparedParam::AlwaysTrue;
                         });
  if (FPrepared.ClauseOnly && FPrepared.Refs != FMaskedRefs) {
    // Mask bits stand for the references by position: other references, other meanings.
    // The maps stay: prepared layer classifications point at them.
    for (auto& d : FMaskedDefs) d.second.clear();
    // The count covers the entries of all definitions together, so it goes back to zero along with
    // the clearing of every map.
    FMaskedCount = 0;
    FMaskedRefs = FPrepared.Refs;
  }
}

// Evaluates the clauses of one record into a bit mask: of three clauses, the first and third
// holding gives 1 + 4 = 5. False sends the caller to CalcLayerParams. Each false return comes
// before anything is added to TrueClausels, so that the second way does not enter clauses twice.
bool TVClass_SVQ_LayerQuery::ClauseMask(qint32 AnID, const TVClass_TableStructure* Structure, TSVO_QSSchicht& Layer,
                                        quint64& AMask) {
  AMask = 0;
  if (!FPrepared.Valid || FPrepared.ID != AnID || !FPrepared.LayersReady) return false;
  // Without references the mask 0 is a full answer: the definitions are the same for every record
  // and can be looked up under it.
  if (FPrepared.Refs.isEmpty()) return true;
  if (!FPrepared.Resolved || FPrepared.Structure != Structure) ResolvePreparedParams(Structure);
  if (!FPrepared.ClauseOnly) return false;
  // An always-true reference is recorded with ID 0, as CalcLayerParams does, but sets no bit.
  // MaskLines takes its true line whatever the mask says.
  for (const TPreparedParam& p : FPrepared.Params)
    if (p.Kind == TPreparedParam::AlwaysTrue) Layer.CalcLay.TrueClausels.Add(0);
  // The clauses come by field: each field's text is read once.
  qint32 field = -1;
  QString text;
  bool room = false;
  for (const qint32 i : FPrepared.ClauselOrder) {
    const TPreparedParam& p = FPrepared.Params[size_t(i)];
    // The first pass reads in any case, because the field starts at -1 and resolved fields are 0
    // or higher. Without a record the text stays empty and the clauses are tested against that.
    if (p.Field != field && Layer.PLayerRecord) text = Layer.PLayerRecord->GetValue(p.Field);
    field = p.Field;
    if (!ClauseOutcomes.Holds(p.Clausel, p.ClauselID, p.Dict, text)) continue;
    AMask |= quint64(1) << i;
    // The exchange lets the reservation happen once, at the first clause that holds; a record
    // where none holds reserves nothing.
    if (!std::exchange(room, true)) Layer.CalcLay.TrueClausels.Reserve(qint32(FPrepared.ClauselOrder.size()));
    Layer.CalcLay.TrueClausels.Add(p.ClauselID);
  }
  return true;
}

QStringList TVClass_SVQ_LayerQuery::MaskLines(quint64 AMask) const {
  QStringList lines;
  lines.reserve(FPrepared.Refs.size());
  for (qint32 i = 0; i < FPrepared.Refs.size(); ++i) {
    const TPreparedParam& p = FPrepared.Params[size_t(i)];
    lines.append(p.Kind == TPreparedParam::Clause && !(AMask & (quint64(1) << i)) ? p.Fails : p.Holds);
  }
  return lines;
}

void TVClass_SVQ_LayerQuery::PrepareClassLayers(qint32 AnID) {
  ClassLayers.Clear();
  try {
    const TVClass_SVQ_Operation* op = FindClassification(AnID);
    if (!op) return;
    const TVClass_IDList* ids = op->IDs();
    auto addLayer = [&](const TVClass_SVQ_Layer* l) {
      // The layer classifications named in the sub-layer lists are collected too, although they
      // may not belong to the classification. CalcLayerEntries tests the sub-layers against these
      // lists and needs their results; at its end it sets the foreign ones back to false.
      ClassLayers.Add(l->LayerID());
      const TVClass_SVQ_LayerSearch* s = l->LayerSearch();
      for (qint32 k = 0; k < s->LayerSubMust()->Count(); ++k) ClassLayers.Add(s->LayerSubMust()->GetID(k));
      for (qint32 k = 0; k < s->LayerSubOEDef()->Count(); ++k) ClassLayers.Add(s->LayerSubOEDef()->GetID(k));
    };
    if (op->OperationID0()) {
      // Applies to all layer classifications.
      const TVClass_SVQ_Layers* layers = Definitions()->Layers();
      for (qint32 i = 0; i < layers->Count(); ++i)
        if (const TVClass_SVQ_Layer* l = layers->Item(i)) addLayer(l);
    } else {
      for (qint32 i = 0; i < ids->Count(); ++i) {
        // The ID is entered even if no layer classification has it. CollectPreparedLayers and
        // CollectLayerParams look each ID up and pass over such entries.
        ClassLayers.Add(ids->GetID(i));
        if (const TVClass_SVQ_Layer* l = FindLayer(ids->GetID(i))) addLayer(l);
      }
    }
  } catch (const std::exception&) {
    // What was collected before stays.
  }
  // Sorting comes after the catch, so that a partly collected list is in order as well. This order
  // becomes that of the prepared layers and of the calculated layers in each record.
  ClassLayers.Sort();
}

void TVClass_SVQ_LayerQuery::DepthNames(QStringList& ATop, QStringList& ABottom, QStringList& ABoth) const {
  ATop.clear();
  ABottom.clear();
  ABoth.clear();
  // Without the global definitions the lists hold just the two fixed names added below, and the
  // list for both depths stays empty.
  if (const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions()) {
    defs->AddObjectTypeVarsToList(ObjectTypeDesc(), 1, 15, ATop);
    defs->AddObjectTypeVarsToList(ObjectTypeDesc(), 1, 17, ATop);
    defs->AddObjectTypeVarsToList(ObjectTypeDesc(), 1, 16, ABottom);
    defs->AddObjectTypeVarsToList(ObjectTypeDesc(), 1, 18, ABottom);
    defs->AddObjectTypeVarsToList(ObjectTypeDesc(), 1, 2, ABoth);
  }
  ATop.append(QStringLiteral("DEPTHFROM"));
  ABottom.append(QStringLiteral("DEPTHTO"));
}

// Gathers the references of definitions and result expressions, for one classification or, with ID
// 0, for all layer classifications. It also changes state: ClassLayers is rebuilt for an ID other
// than 0, and the depth flags of layers with an expression are set again.
void TVClass_SVQ_LayerQuery::CollectLayerParams(qint32 AnID, QStringList& ParamList, bool IDsOnly) {
  // The depth names come from the object-type definitions: only a result expression asks.
  QStringList top, bottom, both;
  bool named = false;
  auto process = [&](TVClass_SVQ_Layer* l) {
    if (!l->LayerDef().isEmpty()) AddLayerParamsToList(l->LayerDef(), ParamList, IDsOnly);
    const QString expression = l->LayerResult()->ResultExpression();
    if (expression.isEmpty()) return;
    if (!named) DepthNames(top, bottom, both);
    named = true;
    l->ExprHasDepthF = false;
    l->ExprHasDepthT = false;
    AddLayerParamsToList(expression, ParamList, IDsOnly);
    // A name from the third list counts as use of both depths. The names are searched as plain
    // text without regard to case, so a name that is part of a longer word in the expression also
    // sets the flag.
    const bool thickness = ContainsAny(expression, both);
    l->ExprHasDepthF = thickness || ContainsAny(expression, top);
    l->ExprHasDepthT = thickness || ContainsAny(expression, bottom);
  };
  if (AnID != 0) {
    PrepareClassLayers(AnID);
    for (qint32 i = 0; i < ClassLayers.Count(); ++i)
      if (TVClass_SVQ_Layer* l = FindLayer(ClassLayers.Items(i))) process(l);
    return;
  }
  const TVClass_SVQ_Layers* layers = Definitions()->Layers();
  for (qint32 i = 0; i < layers->Count(); ++i)
    if (TVClass_SVQ_Layer* l = layers->Item(i)) process(l);
}

void TVClass_SVQ_LayerQuery::CalcLayerParams(qint32 AnID, const TVClass_TableStructure* Structure,
                                             QStringList& ParamList, TSVO_QSSchicht& Layer, bool& Failed) {
  // Without a prepared run the references are collected and resolved for this record alone.
  if (!FPrepared.Valid || FPrepared.ID != AnID) {
    // Valid stays unset after this, so the next record collects its references again. LayersReady
    // is unset as well, which makes CalcLayerRecord read the layers from the tree itself.
    FPrepared = TPreparedParams{};
    CollectLayerParams(AnID, FPrepared.Refs, false);
    FPrepared.ID = AnID;
  }
  ParamList = FPrepared.Refs;
  // A classification without references returns here with Failed as the caller set it, false in
  // CalcLayerRecord, and its definitions are evaluated as they stand.
  if (ParamList.isEmpty()) return;
  if (!FPrepared.Resolved || FPrepared.Structure != Structure) ResolvePreparedParams(Structure);
  // The record counts as failed until the end of the method is reached. An early return on a
  // broken reference needs no extra handling and leaves the lines after it unfilled.
  Failed = true;
  std::optional<TLTO_CalculatedLocTypeVars> vars;
  for (qint32 i = 0; i < ParamList.size(); ++i) {
    const TPreparedParam& p = FPrepared.Params[size_t(i)];
    if (p.Kind == TPreparedParam::Broken) return;
    // Clauses are left to the loop below, which takes them by field. The lines are stored by
    // position, so the order of evaluation does not change the list.
    if (p.Kind == TPreparedParam::Clause) continue;
    const QString& ref = FPrepared.Refs.at(i);
    if (p.Kind == TPreparedParam::AlwaysTrue) {
      ParamList[i] = ref + u'\t' + kTrue;
      Layer.CalcLay.TrueClausels.Add(0);
      continue;
    }
    // The layer information is set up when the first reference needs a translation and then serves
    // the others of this record.
    if (!vars) {
      vars.emplace();
      vars->SetLAYERInfo(Layer.HG, Layer.LG, FVardokObjectInfo.BoreholeElevation, 1.0, 4);
    }
    TVardokFieldType type = vardft_Text;
    // Without a callback the value is empty and the type stays text. For a type reported as
    // numeric, an empty value leads to the "NumericNULL" marker or to a true "[NULL]" test.
    const QString value = FVardokObjectInfo.OnTranslateLayerReference
                              ? FVardokObjectInfo.OnTranslateLayerReference(ref, Layer.PLayerRecord, Structure,
                                                                           &*vars, type)
                              : QString();
    try {
      ParamList[i] = ref + u'\t' +
                     (type == vardft_Int || type == vardft_Double ? NumericReferenceValue(ref, value)
                                                                  : StrFormatSQLValue(value, quint8(type), false));
    } catch (const std::exception&) {
      // A value that cannot be written as a literal stays unresolved: the formula fails.
    }
  }
  for (const qint32 i : FPrepared.ClauselOrder) {
    const TPreparedParam& p = FPrepared.Params[size_t(i)];
    const QString text = Layer.PLayerRecord ? Layer.PLayerRecord->GetValue(p.Field) : QString();
    const bool holds = ClauseOutcomes.Holds(p.Clausel, p.ClauselID, p.Dict, text);
    ParamList[i] = holds ? p.Holds : p.Fails;
    if (holds) Layer.CalcLay.TrueClausels.Add(p.ClauselID);
  }
  Failed = false;
}

QString TVClass_SVQ_LayerQuery::ReplaceLayerParams(const QStringList& ParamList, const QString& Text) const {
  QString result = Text;
  // The lines are applied in list order, each to the text the ones before have left. A line
  // without a tab has no value and leaves its reference standing in the text.
  for (const QString& line : ParamList) {
    const qint32 tab = line.indexOf(u'\t');
    if (tab < 0) continue;
    result = StrReplaceAllText(result, line.left(tab), line.mid(tab + 1));
  }
  return result;
}

TVClass_SVQ_LayerQuery::TFilledDef& TVClass_SVQ_LayerQuery::FilledLayerDef(const QStringList& ParamList, QString& AKey,
                                                                           const QString& ADef, TFilledDefs& ATexts) {
  constexpr size_t kMaxFilled = 16384;
  // The key is built at most once per record: the caller keeps it and passes it on for each
  // definition. It must therefore be empty for a new record and must not be reused with other
  // lines.
  if (AKey.isEmpty()) {
    // Each line behind its length, so that no value can pass for two.
    qsizetype size = 1;
    for (const QString& line : ParamList) size += line.size() + 2;
    AKey.reserve(size);
    // The leading character keeps the key from being empty when there are no lines, since an empty
    // key means it has not been built yet. The 1 at the start of the size stands for it.
    AKey += u'#';
    for (const QString& line : ParamList) {
      // The length takes two 16-bit characters, low part first: 70000 gives 4464 and 1. The lines
      // "AB" and "C" are stored with lengths 2 and 1, "A" and "BC" with 1 and 2, so the two keys
      // differ.
      AKey += QChar(ushort(line.size() & 0xFFFF));
      AKey += QChar(ushort(quint32(line.size()) >> 16));
      AKey += line;
    }
  }
  if (const auto it = ATexts.find(AKey); it != ATexts.end()) return it->second;
  // The limit counts the texts of all definitions together. Clearing them ends the life of every
  // entry returned earlier, so a caller must be done with one entry before it asks for the next.
  if (FFilledCount >= kMaxFilled) {
    // The maps of the definitions stay: prepared layer classifications point at them.
    for (auto& d : FFilledDefs) d.second.clear();
    FFilledCount = 0;
  }
  ++FFilledCount;
  TFilledDef& filled = ATexts[AKey];
  filled.Text = ReplaceLayerParams(ParamList, ADef);
  filled.HasNumericNull = filled.Text.contains(kNumericNull);
  return filled;
}

// The outcome is 0 for false, 1 for true and 2 for a condition that could not be calculated; a
// negative value means not calculated yet. A failure is kept like a result, so the same text is
// not tried again for later records.
qint8 TVClass_SVQ_LayerQuery::ConditionOutcome(TFilledDef& AFilled) {
  if (AFilled.Outcome < 0) {
    try {
      AFilled.Outcome = LayerConditions.Calc(AFilled.Text) ? 1 : 0;
    } catch (const std::exception&) {
      AFilled.Outcome = 2;
    }
  }
  return AFilled.Outcome;
}

// Evaluates all layer classifications for one record and appends one entry for each to
// CalculatedLayers. The clause mask is tried first, as it lets outcomes be looked up without
// building any text; the reference lines are the fallback.
bool TVClass_SVQ_LayerQuery::CalcLayerRecord(qint32 AnID, const TVClass_TableStructure* Structure,
                                             TSVO_QSSchicht& Layer) {
  bool failed = false;
  QStringList params;
  // Clause-only references: the definitions' outcomes are looked up by the clause outcomes,
  // and the reference lines are made only when a definition or an expression needs them.
  quint64 mask = 0;
  const bool masked = ClauseMask(AnID, Structure, Layer, mask);
  if (!masked) CalcLayerParams(AnID, Structure, params, Layer, failed);
  // In the fallback the lines are already in params. Setting the flag then keeps the lambda from
  // overwriting them with lines made from a mask that was not filled.
  bool lined = !masked;
  auto lines = [&]() -> const QStringList& {
    if (!lined) params = MaskLines(mask);
    lined = true;
    return params;
  };
  QString paramKey;
  bool result = !failed;
  const bool isMain = !Layer.IsSub;
  std::vector<TPreparedLayer> own;
  // Without a preparation the layers are collected into a local list for this record. The
  // reference below is bound to whichever list applies, so the loop need not tell them apart.
  if (!FPrepared.LayersReady) CollectPreparedLayers(own);
  const std::vector<TPreparedLayer>& layers = FPrepared.LayersReady ? FPrepared.Layers : own;
  std::vector<TSVQ_CalculatedSingleLayer>& calculated = Layer.CalcLay.CalculatedLayers;
  calculated.reserve(calculated.size() + layers.size());
  for (const TPreparedLayer& p : layers) {
    const TVClass_SVQ_Layer* l = p.Layer;
    // The entry is made before any check, so a layer classification that is skipped further down
    // still has one, marked as not true.
    TSVQ_CalculatedSingleLayer* c = &calculated.emplace_back();
    c->LayerID = quint16(p.ID);
    c->LayerErr = failed;
    c->LayerTrue = false;
    // A skip for the search kind leaves the entry untouched: sub-layer classifications are not
    // tried on main layers, nor main-layer ones on sub-layers.
    if (p.Search == qls_subonly && !Layer.IsSub) continue;
    if (p.Search == qls_mainonly && !isMain) continue;
    switch (p.GroundWater) {
      case qlw_egal:
        break;
      case qlw_oben:
        // The ground-water level is resolved when a classification asks for it. This case needs a
        // layer that ends at or above the level, the default case one that starts at or below it.
        // A layer from 2.0 to 5.0 with the level at 4.0 meets neither; without a level both are
        // skipped.
        FVardokObjectInfo.ResolveGroundWaterLevel();
        if (!FVardokObjectInfo.HasGroundWaterLevel || Layer.LG > FVardokObjectInfo.GroundWaterLevel) continue;
        break;
      default:
        FVardokObjectInfo.ResolveGroundWaterLevel();
        if (!FVardokObjectInfo.HasGroundWaterLevel || Layer.HG < FVardokObjectInfo.GroundWaterLevel) continue;
        break;
    }
    const QString& def = p.Def;
    if (def.isEmpty()) continue;
    TMaskedDef outcome;
    if (masked) {
      constexpr size_t kMaxMasked = 16384;
      // On a hit neither the reference lines nor the filled text are made. On a miss the text way
      // is taken once and its outcome kept under the mask for later records.
      auto found = p.Masked->find(mask);
      if (found == p.Masked->end()) {
        // This limit also counts over all definitions. The maps are emptied before the new entry
        // goes in, so the entry used below is not affected.
        if (FMaskedCount >= kMaxMasked) {
          for (auto& d : FMaskedDefs) d.second.clear();
          FMaskedCount = 0;
        }
        TFilledDef& filled = FilledLayerDef(lines(), paramKey, def, *p.Filled);
        found = p.Masked->try_emplace(mask, TMaskedDef{filled.HasNumericNull,
                                                       filled.HasNumericNull ? qint8(0) : ConditionOutcome(filled)})
                    .first;
        ++FMaskedCount;
      }
      outcome = found->second;
    } else {
      TFilledDef& filled = FilledLayerDef(params, paramKey, def, *p.Filled);
      outcome = {filled.HasNumericNull, filled.HasNumericNull ? qint8(0) : ConditionOutcome(filled)};
    }
    // A definition with an empty numeric reference is not applicable: neither true nor an error.
    // Its condition was not evaluated at all, and the outcome 0 stored with it is just a filler.
    if (outcome.HasNumericNull) {
      c->LayerTrue = false;
      c->LayerErr = false;
      result = true;
    } else {
      c->LayerTrue = outcome.Outcome == 1;
      c->LayerErr = outcome.Outcome == 2;
      result = outcome.Outcome != 2;
    }
    const QString& expression = p.Expression;
    if (!c->LayerTrue || expression.isEmpty()) continue;
    // A sub-layer without a depth of its own carries that of its main layer. An expression that
    // uses such a depth is not calculated, so no value from a borrowed depth appears; the class
    // itself stays true.
    if (Layer.IsSub && ((Layer.HGTCalc && l->ExprHasDepthF) || (Layer.LGTCalc && l->ExprHasDepthT))) continue;
    double value = 0;
    try {
      // The expression is filled and calculated for each record and not cached, unlike the
      // definition. A failure is noted in ExprErr alone and leaves the class true with the value
      // 0.
      c->ExprErr = !CalcFormulaValue(ReplaceLayerParams(lines(), expression), value);
    } catch (const std::exception&) {
      c->ExprErr = true;
    }
    c->ExprValue = c->ExprErr ? 0 : value;
  }
  return result;
}

// ---- Classification of a layer table ------------------------------------------------------------

TSVQ_ClassError TVClass_SVQ_LayerQuery::ClassifyLayerTable(qint32 AnID, TVClass_Table* Table,
                                                           TVClass_Record* ARecord, bool UseRange, double Von,
                                                           double Bis, bool Auto, TSVO_QSchichten& Result) {
  // Both checks come before the preparation, so a wrong ID or an object of another type costs no
  // work and leaves the prepared state as it was. The type is compared without regard to case.
  if (!FindClassification(AnID)) return vlqce_opid;
  if (ObjectTypeDesc().compare(FVardokObjectInfo.ObjectDescriptor, Qt::CaseInsensitive) != 0) return vlqce_loctype;
  PrepareClassification(AnID);
  // The scope starts after the preparation, so that lookups during the run see the new layers.
  const TSVQ_RunScope running(*this);
  if (!Table) return vlqce_OK;
  const TVClass_TableStructure* s = Table->GetTableStructure();
  const bool components = s->Description()->LayerHasComponents();
  const bool nullBased = s->Description()->NullBasedLayers();
  const qint32 idFld = s->GetDepthLayerIDFld(), cntFld = s->GetDepthLayerCntFld();
  const qint32 fromFld = s->GetDepthFromFldNr(), toFld = s->GetDepthToFldNr();
  // The rows with their layer ids and the main rows in order, read once for the table.
  TLayerIndex index;
  std::vector<TLayerRow>& rows = index.Rows;
  std::vector<size_t>& mains = index.Mains;
  if (components) {
    index.IDFld = idFld;
    index.CntFld = cntFld;
    index.FromFld = fromFld;
    index.ToFld = toFld;
    const qint32 count = Table->GetRecordCount();
    rows.reserve(size_t(count));
    mains.reserve(size_t(count));
    for (qint32 i = 0; i < count; ++i)
      if (TVClass_Record* r = Table->GetRecord(i)) {
        rows.push_back({r, r->GetValueInt(idFld), r->GetValueInt(cntFld)});
        TLayerRow& row = rows.back();
        // A counter of 0 marks a main row, any other value a sub-layer row. Sub-layer rows get no
        // depths here; AddLayerEntry reads them from the record when they are needed.
        if (row.Counter != 0) {
          index.Subs.push_back(rows.size() - 1);
          continue;
        }
        row.To = r->GetValueReal(toFld);
        // For now the top is the bottom of the main row directly above in the table, or 0 for the
        // first one.
        row.ToBefore = mains.empty() ? 0.0 : rows[mains.back()].To;
        mains.push_back(rows.size() - 1);
      }
    // A main row's top is the bottom above the first main row of its layer id. By id, in
    // table order: one sort for the table, where a map of ids made a node per row.
    auto byID = [&](size_t a, size_t b) { return rows[a].LayerID < rows[b].LayerID; };
    std::vector<size_t> order = mains;
    // The sort must be stable, so that within one layer ID the first row of the table leads and
    // passes its top on to the others.
    std::stable_sort(order.begin(), order.end(), byID);
    // Main rows ending at 2.0, 3.5 and 5.0 with layer IDs 1, 2 and 2 start with the tops 0, 2.0
    // and 3.5. The third shares its ID with the second and gets 2.0 as well.
    for (size_t k = 1; k < order.size(); ++k)
      if (rows[order[k]].LayerID == rows[order[k - 1]].LayerID) rows[order[k]].ToBefore = rows[order[k - 1]].ToBefore;
    // AddLayerEntry finds the sub-layers of a layer by binary search, which needs them sorted by
    // ID. The stable sort keeps table order within an ID.
    std::stable_sort(index.Subs.begin(), index.Subs.end(), byID);
  }
  auto mainRow = [&](qint32 k) -> const TLayerRow* {
    return components && k >= 0 && k < qint32(mains.size()) ? &rows[mains[size_t(k)]] : nullptr;
  };
  auto mainRecord = [&](qint32 k) {
    if (!components) return Table->FindRecord(k);
    const TLayerRow* row = mainRow(k);
    return row ? row->Record : nullptr;
  };
  // The index is used if the table has components and both the ID and counter fields exist.
  // Otherwise AddLayerEntry gets null and reads the table itself.
  const TLayerIndex* indexed = components && idFld >= 0 && cntFld >= 0 ? &index : nullptr;
  const qint32 n = indexed ? qint32(mains.size()) : Table->GetTypeDependedRecordCount(-1);
  if (n == 0) return vlqce_OK;
  // The three ways exclude each other: a depth range comes first and ignores ARecord, then the
  // single record, then the whole table.
  if (UseRange) {
    double top = 0;
    for (qint32 k = 0; k < n; ++k) {
      TVClass_Record* r = mainRecord(k);
      if (!r) continue;
      // The top starts as the bottom left by the row before, so rows can follow on from one
      // another. This bottom is carried on even when the row was not usable.
      double from = top, to = 0;
      const bool usable = Table->CheckLayerRecordRange(r, k, nullBased, components, fromFld, toFld, from, to);
      if (usable) {
        const TLayerRow* own = indexed ? mainRow(k) : nullptr;
        // With Auto the layer keeps its full extent. Otherwise it is cut to the asked range, and a
        // layer without a common part gets no entry.
        if (Auto) {
          AddLayerEntry(Table, r, from, to, true, Result, indexed, own);
        } else {
          double low = 0, high = 0;
          if (IntersectRanges(from, to, Von, Bis, low, high))
            AddLayerEntry(Table, r, low, high, true, Result, indexed, own);
        }
      }
      top = to;
    }
  } else if (ARecord) {
    // The row is not known here, so AddLayerEntry searches the index for the record.
    AddLayerEntry(Table, ARecord, 0, 0, false, Result, indexed);
  } else {
    for (qint32 k = 0; k < n; ++k)
      if (TVClass_Record* r = mainRecord(k))
        AddLayerEntry(Table, r, 0, 0, false, Result, indexed, indexed ? mainRow(k) : nullptr);
  }
  // With vlqce_calc the entries are still in Result with what could be calculated, and
  // SVQMain_CalcOperationLayer writes them out.
  return CalcLayerEntries(AnID, s, Result) ? vlqce_OK : vlqce_calc;
}

// Row positions against a layer id, for the search of a layer's sub-layer rows.
struct TVClass_SVQ_LayerQuery::TSubByID {
  const std::vector<TLayerRow>& Rows;
  // The binary search compares a row with an ID and an ID with a row, so both argument orders are
  // needed.
  bool operator()(size_t ARow, qint32 AnID) const { return Rows[ARow].LayerID < AnID; }
  bool operator()(qint32 AnID, size_t ARow) const { return AnID < Rows[ARow].LayerID; }
};

// This form works without an index: depths, counter and layer ID are then read from the table and
// its records.
void TVClass_SVQ_LayerQuery::AddLayerEntry(TVClass_Table* Table, TVClass_Record* Record, double RangeTop,
                                           double RangeBottom, bool HasRange, TSVO_QSchichten& Result) {
  AddLayerEntry(Table, Record, RangeTop, RangeBottom, HasRange, Result, nullptr);
}

void TVClass_SVQ_LayerQuery::AddLayerEntry(TVClass_Table* Table, TVClass_Record* Record, double RangeTop,
                                           double RangeBottom, bool HasRange, TSVO_QSchichten& Result,
                                           const TLayerIndex* AIndex, const TLayerRow* AOwn) {
  auto entry = std::make_unique<TSVO_QMSchicht>();
  TSVO_QSSchicht& m = entry->MSchicht;
  m.PLayerRecord = Record;
  m.RECID = Record->RecordID;
  const TLayerRow* own = AOwn;
  // The record is matched by its address. If it is not in the index, the depths and the counter
  // are read from the table and the record below.
  if (AIndex && !own)
    for (const TLayerRow& row : AIndex->Rows)
      if (row.Record == Record) {
        own = &row;
        break;
      }
  if (own && own->Counter == 0) {
    // A main layer reaches from the bottom of the main layer above to its own bottom.
    m.LG = own->To;
    m.HG = own->ToBefore;
    m.HGTCalc = false;
    m.LGTCalc = false;
  } else {
    Table->GetLayerTopBottom(Record, m.HG, m.LG, m.HGTCalc, m.LGTCalc);
  }
  m.RangeHG = HasRange ? RangeTop : m.HG;
  m.RangeLG = HasRange ? RangeBottom : m.LG;
  m.IsSub = false;
  // Ownership goes to the result with the next step. The plain pointer and the reference m stay
  // usable, because the move hands over the pointer and not the object.
  TSVO_QMSchicht* added = entry.get();
  Result.Schichten.Add(std::move(entry));
  const TVClass_TableStructure* s = AIndex ? nullptr : Table->GetTableStructure();
  if (!AIndex && !s->Description()->LayerHasComponents()) return;
  const qint32 idFld = AIndex ? AIndex->IDFld : s->GetDepthLayerIDFld();
  const qint32 cntFld = AIndex ? AIndex->CntFld : s->GetDepthLayerCntFld();
  const qint32 fromFld = AIndex ? AIndex->FromFld : s->GetDepthFromFldNr();
  const qint32 toFld = AIndex ? AIndex->ToFld : s->GetDepthToFldNr();
  // A row that is itself a sub-layer gets an entry without sub-layers. The mark makes
  // CalcLayerRecord use the sub-layer search kinds for it and CalcLayerEntries leave out the
  // sub-layer rules.
  if ((own ? own->Counter : Record->GetValueInt(cntFld)) != 0) {
    m.IsSub = true;
    return;
  }
  const qint32 layerID = own ? own->LayerID : Record->GetValueInt(idFld);
  // With the index only the rows of the layer's sub-layers are visited, in table order.
  qint32 first = 0, count = 0;
  if (AIndex) {
    // Here count becomes the end position and not a number of rows, to suit the loop below. For
    // sub-layer rows with the IDs 1, 1, 3 and layer ID 3, first is 2 and count is 3.
    const auto subs = std::equal_range(AIndex->Subs.begin(), AIndex->Subs.end(), layerID, TSubByID{AIndex->Rows});
    first = qint32(subs.first - AIndex->Subs.begin());
    count = qint32(subs.second - AIndex->Subs.begin());
  } else {
    count = Table->GetRecordCount();
  }
  for (qint32 i = first; i < count; ++i) {
    const TLayerRow* row = AIndex ? &AIndex->Rows[AIndex->Subs[size_t(i)]] : nullptr;
    TVClass_Record* r = row ? row->Record : Table->GetRecord(i);
    if (!r || r == Record) continue;
    // Without the index the loop passes over the whole table, so rows of other layers and main
    // rows are sorted out here.
    if (!row && (r->GetValueInt(idFld) != layerID || r->GetValueInt(cntFld) == 0)) continue;
    auto sub = std::make_unique<TSVO_QSSchicht>();
    sub->PLayerRecord = r;
    sub->RECID = r->RecordID;
    // An empty depth is taken from the main layer and flagged as derived. CalcLayerRecord and the
    // thickness column in SVQMain_CalcOperationLayer rely on this flag.
    sub->HGTCalc = r->GetValueEmpty(fromFld);
    sub->HG = sub->HGTCalc ? m.HG : r->GetValueReal(fromFld);
    sub->LGTCalc = r->GetValueEmpty(toFld);
    sub->LG = sub->LGTCalc ? m.LG : r->GetValueReal(toFld);
    // Only the range depths are cut: a sub-layer starting at 1.0 in a range from 2.0 gets RangeHG
    // 2.0 and keeps HG 1.0. Conditions and ground-water checks thus see the real depths.
    sub->RangeHG = HasRange ? qMax(sub->HG, RangeTop) : sub->HG;
    sub->RangeLG = HasRange ? qMin(sub->LG, RangeBottom) : sub->LG;
    sub->IsSub = true;
    added->SubSchichten.Add(std::move(sub));
  }
}

// Works in three passes whose order matters: evaluate all records, apply the sub-layer rules, then
// drop classes outside the classification. The rules may ask for classes that the last pass
// removes, so that pass cannot come earlier.
bool TVClass_SVQ_LayerQuery::CalcLayerEntries(qint32 AnID, const TVClass_TableStructure* Structure,
                                              TSVO_QSchichten& Result) {
  const qint32 count = Result.Schichten.Count();
  const bool progress = count > 1;
  // The progress names its step once; its position counts the layers.
  if (progress) {
    const QString step = GetMsgText(2185);
    VDAction().Start(step, count + 1);
    VDAction().ActionTxt = step;
  }
  // A failing record makes the answer false, but the remaining records are still evaluated so that
  // the result is as full as possible.
  bool answer = true;
  for (qint32 i = 0; i < count; ++i) {
    if (progress) VDAction().IncProgressPosition();
    TSVO_QMSchicht* e = Result.Schichten.At(i);
    if (!CalcLayerRecord(AnID, Structure, e->MSchicht)) answer = false;
    for (qint32 k = 0; k < e->SubSchichten.Count(); ++k)
      if (!CalcLayerRecord(AnID, Structure, *e->SubSchichten.At(k))) answer = false;
  }
  if (progress) VDAction().Stop();
  // Sub-layer rules of the layer classifications.
  for (qint32 i = 0; i < count; ++i) {
    TSVO_QMSchicht* e = Result.Schichten.At(i);
    if (e->MSchicht.IsSub) continue;
    const bool hasSubs = e->SubSchichten.Count() > 0;
    for (auto& c : e->MSchicht.CalcLay.CalculatedLayers) {
      if (!c.LayerTrue) continue;
      // While the run lasts its search and sub-layer rule were read when it was prepared.
      const TPreparedLayer* prepared = RunPrepared(c.LayerID);
      const TVClass_SVQ_Layer* l = prepared ? prepared->Layer : FindLayer(c.LayerID);
      if (!l) continue;
      const TVClass_SVQ_LayerSearch* s = l->LayerSearch();
      const TSVQ_LayerSub rule = prepared ? prepared->Sub : s->LayerSub();
      if ((prepared ? prepared->Search : s->LayerSearch()) == qls_subonly || rule == qsu_egal) continue;
      // This rule wants a main layer without sub-layers; their mere presence ends the class,
      // whatever they are classified as.
      if (rule == qsu_ohne) {
        if (hasSubs) c.LayerTrue = false;
        continue;
      }
      if (rule == qsu_must && !hasSubs) {
        c.LayerTrue = false;
        continue;
      }
      // qsu_can and qsu_must.
      bool mustOK = s->LayerSubMust()->Count() == 0;
      // One sub-layer with a class from the list is enough. If the list has entries and there are
      // no sub-layers, the class falls here under qsu_can too.
      if (!mustOK && hasSubs)
        for (const auto& sub : e->SubSchichten)
          if (sub->IsOneTrueLayerIDInList(s->LayerSubMust())) {
            mustOK = true;
            break;
          }
      if (!mustOK) {
        c.LayerTrue = false;
        continue;
      }
      if (s->LayerSubOEDef()->Count() == 0) continue;
      // With qsu_only the list names what is allowed, and one sub-layer that fails the check ends
      // the class. Otherwise it names what is excluded, and one sub-layer with a listed class ends
      // it. Without sub-layers neither loop runs and the class stays.
      if (s->LayerSubOE() == qsu_only) {
        for (const auto& sub : e->SubSchichten)
          if (!sub->AllTrueLayerIDsInList(s->LayerSubOEDef())) {
            c.LayerTrue = false;
            break;
          }
      } else {
        for (const auto& sub : e->SubSchichten)
          if (sub->IsOneTrueLayerIDInList(s->LayerSubOEDef())) {
            c.LayerTrue = false;
            break;
          }
      }
    }
  }
  // Only the classification's own layer classifications may stay true.
  if (const TVClass_SVQ_Operation* op = FindClassification(AnID); op && !op->OperationID0()) {
    const TVClass_IDList* list = op->IDs();
    std::vector<qint32> ids;
    ids.reserve(size_t(list->Count()));
    for (qint32 k = 0; k < list->Count(); ++k) ids.push_back(list->GetID(k));
    // An entry is set to not true instead of being removed, so the calculated layers keep their
    // number and order. A classification that applies to all layers does not come here.
    auto restrict = [&](TSVO_QSSchicht& ALayer) {
      for (auto& c : ALayer.CalcLay.CalculatedLayers)
        if (c.LayerTrue && std::find(ids.begin(), ids.end(), qint32(c.LayerID)) == ids.end()) c.LayerTrue = false;
    };
    for (qint32 i = 0; i < count; ++i) {
      TSVO_QMSchicht* e = Result.Schichten.At(i);
      restrict(e->MSchicht);
      for (const auto& sub : e->SubSchichten) restrict(*sub);
    }
  }
  return answer;
}

// ---- Entry points -----------------------------------------------------------------------------

void TVClass_SVQ_LayerQuery::SVQMain_InitLayerQueryExecute(const TVardokObjectLayerQueryInfo& AInfo) {
  // This must be set before a classification for the object: ClassifyLayerTable compares its
  // object type, and the evaluation takes the ground-water level, the elevation and the reference
  // callback from it.
  FVardokObjectInfo = AInfo;
}

TSVQ_ClassError TVClass_SVQ_LayerQuery::SVQMain_CalcClassificationSign(
    TSVQ_Operation OpType, TVClass_Table* LayerTable, double Von, double Bis, bool Auto, qint16 AOperationID,
    const TVClass_InputPropertiesValues* OperationParams, TVClass_LogLayerQueryGeothermic* GeothermicOptions,
    TSVO_LayerPics* AResDINPic) {
  // The scope inside ClassifyLayerTable ends with that call, but the signs are made afterwards.
  // This outer one keeps the prepared layers available to RunLayer and RunLayerClass until they
  // are done.
  const TSVQ_RunScope running(*this);
  TSVO_QSchichten result;
  // This start value is what an operation type without a case of its own returns.
  TSVQ_ClassError error = vlqce_opid;
  switch (OpType) {
    case vlqo_class:
      error = ClassifyLayerTable(AOperationID, LayerTable, nullptr, true, Von, Bis, Auto, result);
      break;
    case vlqo_general:
      error = GeneraliseLayerTable(AOperationID, LayerTable, true, Von, Bis, Auto, result);
      break;
    case vlqo_abfolge:
      error = ProfileLayerTable(AOperationID, LayerTable, true, Von, Bis, Auto, result);
      break;
    case vlqo_geothermic:
      error = GeothermicLayerTable(AOperationID, OperationParams, GeothermicOptions, LayerTable, nullptr, true, Von,
                                   Bis, Auto, result);
      break;
    default:
      break;
  }
  // A calculation error also ends here, so no pictures are made from a partly failed run.
  // SVQMain_CalcOperationLayer differs and goes on with such a result.
  if (error != vlqce_OK) return error;
  const TVClass_TableStructure* s = LayerTable ? LayerTable->GetTableStructure() : nullptr;
  const TVClass_SVQ_Geothermic* geothermic = OpType == vlqo_geothermic ? FindGeothermic(AOperationID) : nullptr;
  // One set of references is started for the whole result and passed to each picture in turn.
  TConsistencyRefs refs;
  ResetConsistencyRefs(refs);
  // The sign of a layer no picture is made of: thrown away, so one serves them all (a class
  // sign is made from its counts, which it sets first).
  TLayerSign unused;
  for (const auto& e : result.Schichten) {
    const TSVO_QSSchicht& m = e->MSchicht;
    if (OpType == vlqo_class) {
      if (AResDINPic) {
        TLayerSign sign;
        m.GetClassSign(this, s, sign);
        AResDINPic->Insert(std::make_unique<TSVO_LayerPic>(m.RangeHG, m.RangeLG, sign, refs));
      } else {
        m.GetClassSign(this, s, unused);
      }
      for (const auto& sub : e->SubSchichten) sub->GetClassSign(this, s, unused);
      continue;
    }
    TLayerSign sign;
    // Each layer needs a new record, because ownership moves into its picture further down.
    // Without a picture list it is freed at the end of the pass.
    std::unique_ptr<TVClass_Record> params = TVClass_Record::CreateRoot();
    const double elevation = FVardokObjectInfo.BoreholeElevation;
    if (OpType == vlqo_general)
      m.GetGeneralSign(this, sign, elevation, params.get());
    else if (OpType == vlqo_abfolge)
      m.GetFolgeSign(this, sign, elevation, params.get());
    else
      m.GetGeothermicSign(geothermic, sign, elevation, params.get());
    if (!AResDINPic) continue;
    auto pic = std::make_unique<TSVO_LayerPic>(m.RangeHG, m.RangeLG, sign, refs);
    pic->VLQParams = std::move(params);
    AResDINPic->Insert(std::move(pic));
  }
  return vlqce_OK;
}

bool TVClass_SVQ_LayerQuery::SVQMain_CalcOperationLayer(TSVQ_Operation OpType, TVClass_Table* LayerTable,
                                                        qint16 AOperationID, const QString& PrjID, qint32 VLQ_ID,
                                                        TVClass_Table* ResTab, TSVQ_CalculationOptions Options,
                                                        bool& HasNotUniqueIDS) {
  HasNotUniqueIDS = false;
  TSVO_QSchichten result;
  TSVQ_ClassError error;
  switch (OpType) {
    case vlqo_class:
      // No depth range is used, so each entry gets the depths of its layer as its range.
      error = ClassifyLayerTable(AOperationID, LayerTable, nullptr, false, 0, 0, true, result);
      break;
    case vlqo_general:
      error = GeneraliseLayerTable(AOperationID, LayerTable, false, 0, 0, true, result);
      break;
    case vlqo_abfolge:
      error = ProfileLayerTable(AOperationID, LayerTable, false, 0, 0, true, result);
      break;
    default:
      error = CalculateLayerTable(AOperationID, LayerTable, result);
      break;
  }
  // After a calculation error the rows are still written, but the method returns false at its end.
  // False therefore does not mean that ResTab is unchanged.
  if (error != vlqce_OK && error != vlqce_calc) return false;
  // The columns are addressed by position, so ResTab needs at least ten in exactly this order.
  // Cells with no value are left as AppendRecord made them.
  auto appendRow = [&](const TSVO_QSSchicht& ALayer, const TSVO_VLQExecuteResult& R) {
    TVClass_Record* row = ResTab->AppendRecord();
    row->SetValue(0, PrjID);
    row->SetValue(1, QString::number(FVardokObjectInfo.ObjectID));
    row->SetValue(2, QString::number(ALayer.RECID));
    row->SetValue(3, QString::number(VLQ_ID));
    // An entry without a layer record leaves its depth and thickness cells alone. A layer from 1.5
    // to 4.0 writes 2.5 as its thickness.
    if (ALayer.PLayerRecord) {
      row->SetValue(4, StrFormatFloatFixed(ALayer.HG, 4));
      row->SetValue(5, StrFormatFloatFixed(ALayer.LG, 4));
      // A sub-layer's thickness only from its own depths.
      if (!ALayer.IsSub || (!ALayer.HGTCalc && !ALayer.LGTCalc))
        row->SetValue(6, StrFormatFloatFixed(ALayer.LG - ALayer.HG, 4));
    }
    row->SetValue(7, QString::number(R.MainID));
    // After a failed expression the cell is left out, so that the 0 held in its place is not taken
    // for a result.
    if (!R.ExprError) row->SetValue(8, StrFormatFloatFixed(R.ExprValue, 4));
    // The column holds "1" for a result that is not unique. One such row is enough to set
    // HasNotUniqueIDS for the whole call.
    row->SetValue(9, R.Unique ? QStringLiteral("0") : QStringLiteral("1"));
    if (!R.Unique) HasNotUniqueIDS = true;
  };
  for (const auto& e : result.Schichten) {
    TSVO_VLQExecuteResult r;
    if (OpType == vlqo_class)
      e->MSchicht.GetExecuteResult(r);
    else if (OpType == vlqo_general || OpType == vlqo_calculation)
      e->MSchicht.GetGeneralResult(r);
    else
      e->MSchicht.GetFolgeResult(r);
    appendRow(e->MSchicht, r);
    // Sub-layers have rows of their own in a classification alone, and there the option can turn
    // them off.
    if (OpType != vlqo_class || Options.Contains(qlcop_WithoutSubLayers)) continue;
    for (const auto& sub : e->SubSchichten) {
      TSVO_VLQExecuteResult subResult;
      sub->GetExecuteResult(subResult);
      appendRow(*sub, subResult);
    }
  }
  return error == vlqce_OK;
}
