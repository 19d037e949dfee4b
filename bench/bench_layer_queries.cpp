// A layer query classifies 1,000 stored objects of 30 layers each: the clauses are
// tested on every layer's coded description (parsed into its code tree the first time
// the query meets it), the layer classifications evaluated and the class written into
// the layer record. The floor,
// measured in the same run, reads the same texts, splits them at the dictionary's
// delimiters, picks the class by plain comparisons and writes the same three values.
// Both run seven times; the line printed holds the medians, their ratio (also the
// counter "x_floor") and the number of records whose classes differ from the floor's.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_check.h"
#include "bench_median.h"
#include "core/messages.h"
#include "data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "data/queries/layer/layer_query.h"
#include "drawing/graphic_sign.h"
#include "model/dictionaries/dictionary_fixture.h"
#include "model/dictionaries/id_list.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_def.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kLayers = 30;
const char* const kDescriptions[] = {"G", "fS", "mS(u)", "G-fS", "Ms", "gS,u", "fS(u)", "G(fs)", "mS-gS", "Ms,G"};

struct TData {
  QTemporaryDir Dir;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::vector<std::unique_ptr<TVClass_VardokObject>> Objects;
  std::unique_ptr<TVClass_SVQ_LayerQuery> Query;
  qint32 Petro = -1;
  qint32 Results = 0;  // the first of the three result columns behind the structure's fields
};

void InstallPetrography(const QString& AFolder) {
  CreateVardokDictionaryRegistration(AFolder);
  auto dic = MakeDictionary(QStringLiteral("S3PETRO"), {}, QStringLiteral("(),-+/"));
  const struct {
    const char* Code;
    qint32 Type;
  } codes[] = {{"G", 2}, {"fS", 2}, {"mS", 2}, {"gS", 2}, {"Ms", 2}, {"u", 30}, {"fs", 30}};
  for (const auto& c : codes) {
    TVClass_DictionaryCode* code = dic->Codes()->CODE_Add(QString::fromLatin1(c.Code), QString::fromLatin1(c.Code), QString());
    code->CodeTypes()->Types()->AddID(c.Type);
    code->CodeTypes()->Transitions()->AddID(10);
    if (c.Type == 2) code->CodeTypes()->Attributes()->AddID(30);
  }
  for (const quint32 type : {2u, 30u}) {
    auto* p = dic->TypeParams()->AddClassToCollection<TVClass_DictionaryTypeParam>();
    p->SetTypeID(type);
    p->SetTypeName(type == 2 ? QStringLiteral("Main") : QStringLiteral("Attribute"));
    p->TypeTypes()->Types()->AddID(qint32(type));
    p->TypeTypes()->Transitions()->AddID(qint32(type));
    p->TypeTypes()->Attributes()->AddID(qint32(type));
  }
  dic->Codes()->PrepareRuntimes();
  dic->SaveVardokClassToFile(AFolder + QStringLiteral("S3PETRO.GSD"));
  VardokDictionaryRegistration->LoadStreamDictionary(QStringLiteral("S3PETRO"));
}

// Made on first use; its folder is removed at the end of the run.
TData* gData = nullptr;

TData& Data() {
  static TData* data = [] {
    auto* d = gData = new TData;
    object_test::InitRegistry();
    InstallPetrography(d->Dir.path() + u'/');
    d->Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    object_test::AddStructure(d->Defs.get(), "LAYHEAD", "LOCHEAD", 1, 1u << 0, "LAY", {"LONGNAME:C:60:0"});
    TVClass_TableStructure* s =
        object_test::AddStructure(d->Defs.get(), "LAYCOMP", "LOCDEPTN", 2, 1u << 8, "LAY", {"PETRO:C:40:0"});
    s->FieldDefs()->FindFieldDef(QStringLiteral("PETRO"))->SetField_Dic(QStringLiteral("S3PETRO"));
    object_test::AddType(d->Defs.get(), "LAY", {"LAYHEAD", "LAYCOMP"});
    for (int i = 0; i < kObjects; ++i) {
      auto obj = TVClass_VardokObject::Empty_Create();
      obj->RUNTIME_Initialisation(QStringLiteral("AB12CD%1").arg(i, 4, 10, QLatin1Char('0')), i + 1, d->Defs.get(),
                                  QStringLiteral("LAY"));
      TVClass_Table* t = obj->TABLES_TableNeeded(QStringLiteral("LAYCOMP"));
      for (int k = 0; k < kLayers; ++k) {
        TVClass_Record* r = t->AppendObjectRecord();
        r->SetValue(QStringLiteral("LAYERID"), QString::number(k));
        r->SetValue(QStringLiteral("LAYERCNTR"), QStringLiteral("0"));
        r->SetValue(QStringLiteral("DEPTHTO"), QString::number(k + 1));
        r->SetValue(QStringLiteral("PETRO"), QString::fromLatin1(kDescriptions[(i + k) % 10]));
      }
      d->Objects.push_back(std::move(obj));
    }
    const TVClass_TableStructure* structure = d->Objects.front()->TABLES_TableNeeded(QStringLiteral("LAYCOMP"))
                                                  ->GetTableStructure();
    d->Petro = structure->FieldDefs()->FindFieldIndex(QStringLiteral("PETRO"));
    d->Results = structure->FieldDefs()->Count();

    // Gravel, fine sand, other sand (a sand code without gravel), each with its sign.
    d->Query = TVClass_SVQ_LayerQuery::CreateRoot();
    TVClass_SVQ_LayerQuery* q = d->Query.get();
    q->SetObjectTypeDesc(QStringLiteral("LAY"));
    for (const char* def : {"G", "fS", "%S"}) {
      auto* c = q->Definitions()->Clausels()->AddClassToCollection<TVClass_SVQ_Clausel>();
      c->SetClauselName(QString::fromLatin1(def));
      c->SetClauselField(QStringLiteral("PETRO"));
      c->ClauselDef()->SetSingleDef(QString::fromLatin1(def));
    }
    const struct {
      const char* Name;
      const char* Def;
    } classes[] = {{"Gravel", "$1:"}, {"Fine sand", "$2:"}, {"Sand", "$3: AND NOT $1:"}};
    for (const auto& c : classes) {
      auto* l = q->Definitions()->Layers()->AddClassToCollection<TVClass_SVQ_Layer>();
      l->SetLayerName(QString::fromLatin1(c.Name));
      l->SetLayerDef(QString::fromLatin1(c.Def));
      l->LayerSign()->SetVectorSign(QStringLiteral("VARDDEF"), l->LayerID() + 10, 0x0000FF, 0xFFFFFF, 0);
    }
    auto* o = q->Execute()->Classifications()->AddClassToCollection<TVClass_SVQ_Operation>();
    o->SetOperationName(QStringLiteral("Classes"));
    o->IDs()->SetSeparatedIDs(QStringLiteral("1,2,3"), u',', false, false);
    return d;
  }();
  return *data;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The floor's class of one description: gravel when a code is G, else fine sand when
// one is fS, else sand when one ends with S; every code that holds is listed. A single
// class has the value of its (absent) result expression, 0; several leave it empty.
void PlainClasses(const QString& AText, QString& AIDs, QString& ANames, QString& AValue) {
  static const QString zero = QString::number(0.0, 'f', 4);
  static const QString names[] = {QStringLiteral("Gravel"), QStringLiteral("Fine sand"), QStringLiteral("Sand")};
  bool hold[3] = {false, false, false};
  qint32 start = 0;
  for (qint32 i = 0; i <= AText.size(); ++i) {
    if (i < AText.size() && !QStringLiteral("(),-+/").contains(AText.at(i))) continue;
    const QStringView code = QStringView(AText).mid(start, i - start);
    start = i + 1;
    if (code.isEmpty()) continue;
    hold[0] = hold[0] || code == u"G";
    hold[1] = hold[1] || code == u"fS";
    hold[2] = hold[2] || code.endsWith(u'S');
  }
  hold[2] = hold[2] && !hold[0];
  AIDs.clear();
  ANames.clear();
  AValue = hold[0] + hold[1] + hold[2] == 1 ? zero : QString();
  for (int k = 0; k < 3; ++k)
    if (hold[k]) {
      if (!AIDs.isEmpty()) {
        AIDs += QStringLiteral("; ");
        ANames += QStringLiteral("; ");
      }
      AIDs += QString::number(k + 1);
      ANames += names[k];
    }
}

// One pass of the query over every object.
double OursPass(TData& AData, qint64& AClassified) {
  const auto start = std::chrono::steady_clock::now();
  AClassified = 0;
  for (const auto& obj : AData.Objects) {
    TVClass_Table* t = obj->TABLES_TableNeeded(QStringLiteral("LAYCOMP"));
    AData.Query->SVQMain_InitLayerQueryExecute(obj->SVQ_GetLayerQueryInfo(QStringLiteral("LAYCOMP"), true));
    if (AData.Query->SVQMain_CalcClassificationSign(vlqo_class, t, 0, 0, true, 1, nullptr, nullptr, nullptr) ==
        vlqce_OK)
      ++AClassified;
  }
  benchmark::DoNotOptimize(AClassified);
  return Seconds(std::chrono::steady_clock::now() - start);
}

// One pass of the floor; with ADifferences it first counts the records whose classes,
// as the query wrote them, are not the floor's (a wrong answer fast is no answer).
double FloorPass(TData& AData, qint64* ADifferences) {
  QString ids, names, value;
  if (ADifferences)
    for (const auto& obj : AData.Objects) {
      TVClass_Table* t = obj->TABLES_TableNeeded(QStringLiteral("LAYCOMP"));
      for (qint32 k = 0; k < t->GetRecordCount(); ++k) {
        const TVClass_Record* r = t->GetRecord(k);
        PlainClasses(r->GetValue(AData.Petro), ids, names, value);
        if (r->GetValue(AData.Results) != ids || r->GetValue(AData.Results + 1) != names ||
            r->GetValue(AData.Results + 2) != value)
          ++*ADifferences;
      }
    }
  const auto start = std::chrono::steady_clock::now();
  for (const auto& obj : AData.Objects) {
    TVClass_Table* t = obj->TABLES_TableNeeded(QStringLiteral("LAYCOMP"));
    for (qint32 k = 0; k < t->GetRecordCount(); ++k) {
      TVClass_Record* r = t->GetRecord(k);
      PlainClasses(r->GetValue(AData.Petro), ids, names, value);
      r->SetValue(AData.Results, ids);
      r->SetValue(AData.Results + 1, names);
      r->SetValue(AData.Results + 2, value);
    }
  }
  return Seconds(std::chrono::steady_clock::now() - start);
}

constexpr const char* kFloorReason =
    "plain code reading each record's text, splitting it at the delimiters, picking the class by comparisons and "
    "writing the same three values";

// Seven passes each, interleaved so that a busy moment of the machine hits both; the
// medians and their ratio are printed on one line.
void BM_ClassifyObjects(benchmark::State& state) {
  constexpr int kRuns = 7;
  TData& data = Data();
  qint64 classified = 0, differences = 0;
  QList<double> ours, floor;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      ours.append(OursPass(data, classified));
      floor.append(FloorPass(data, &differences));
    }
  }
  const double oursMs = Median(ours) * 1000, floorMs = Median(floor) * 1000;
  BenchReport("classification %d objects x %d layers: ours %.1f ms, floor %.1f ms, ratio %.2fx (floor: %s), "
              "differences %lld\n",
              kObjects, kLayers, oursMs, floorMs, oursMs / floorMs, kFloorReason, static_cast<long long>(differences));
  std::fflush(stdout);
  state.counters["ours_ms"] = oursMs;
  state.counters["floor_ms"] = floorMs;
  state.counters["x_floor"] = oursMs / floorMs;
  state.counters["objects"] = static_cast<double>(classified);
  state.counters["differences"] = static_cast<double>(differences);
  state.SetLabel(std::string("floor: ") + kFloorReason);
  state.SetItemsProcessed(state.iterations() * kRuns * kObjects * kLayers);
}
BENCHMARK(BM_ClassifyObjects)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  BenchRunSpecified();
  benchmark::Shutdown();
  if (gData) gData->Dir.remove();
  return BenchVerdict();
}
