// A layer query classifies 1,000 stored objects of 30 layers each: every layer's
// coded description is parsed into its code tree, the clauses are tested, the layer
// classifications evaluated and the class written into the layer record. The floor,
// measured in the same run, reads the same texts, splits them at the dictionary's
// delimiters, picks the class by plain comparisons and writes the same three values.
// The counter "x_floor" is the ratio.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <vector>

#include "core/messages.h"
#include "data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "data/queries/layer/layer_query.h"
#include "graphics/primitives/graphic_sign.h"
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
// one is fS, else sand when one ends with S; every code that holds is listed.
void PlainClasses(const QString& AText, QString& AIDs, QString& ANames) {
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

void BM_ClassifyObjects(benchmark::State& state) {
  TData& data = Data();
  double ours = 0;
  qint64 classified = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    classified = 0;
    for (const auto& obj : data.Objects) {
      TVClass_Table* t = obj->TABLES_TableNeeded(QStringLiteral("LAYCOMP"));
      data.Query->SVQMain_InitLayerQueryExecute(obj->SVQ_GetLayerQueryInfo(QStringLiteral("LAYCOMP")));
      if (data.Query->SVQMain_CalcClassificationSign(vlqo_class, t, 0, 0, true, 1, nullptr, nullptr, nullptr) == vlqce_OK) ++classified;
    }
    benchmark::DoNotOptimize(classified);
    ours += Seconds(std::chrono::steady_clock::now() - start);
  }
  // The classes the query wrote must be the floor's: a wrong answer fast is no answer.
  qint64 differences = 0;
  const auto start = std::chrono::steady_clock::now();
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
    QString ids, names;
    for (const auto& obj : data.Objects) {
      TVClass_Table* t = obj->TABLES_TableNeeded(QStringLiteral("LAYCOMP"));
      for (qint32 k = 0; k < t->GetRecordCount(); ++k) {
        TVClass_Record* r = t->GetRecord(k);
        PlainClasses(r->GetValue(data.Petro), ids, names);
        if (i == 0 && (r->GetValue(data.Results) != ids || r->GetValue(data.Results + 1) != names)) ++differences;
        r->SetValue(data.Results, ids);
        r->SetValue(data.Results + 1, names);
        r->SetValue(data.Results + 2, QString());
      }
    }
  }
  state.counters["x_floor"] = ours / Seconds(std::chrono::steady_clock::now() - start);
  state.counters["objects"] = static_cast<double>(classified);
  state.counters["differences"] = static_cast<double>(differences);
  state.SetItemsProcessed(state.iterations() * kObjects * kLayers);
}
BENCHMARK(BM_ClassifyObjects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gData) gData->Dir.remove();
  return 0;
}
