// Template-driven XML export: 1,000 stored objects (general data and layers) written as
// one XML document each by the export method over an object-query node, on SQLite,
// beside its floor measured in the same run: loading the same 1,000 objects with the
// same tables through the stored objects. The counter "x_floor" is the ratio; the peak
// resident memory of the process is printed as "peak_MiB". Every document must name its
// object, and the floor must have loaded every object's name.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>

#include "../bench_check.h"
#include "framework/config/main_ini.h"
#include "exchange/export_server_fixture.h"
#include "exchange/xml/xml_export_method.h"
#include "exchange/xml/xml_template.h"

namespace {

constexpr qint32 kObjects = 1000;

// The export tests' database, made once for the whole run.
class TXMLBenchDatabase : public TExportServerTest {
 public:
  TXMLBenchDatabase() : TExportServerTest(QStringLiteral("sqlite")) {}
  void TestBody() override {}
  bool Open() {
    SetUp();
    return Db != nullptr;
  }
  void Close() { TearDown(); }

  void SaveObjects() {
    for (qint32 i = 1; i <= kObjects; ++i)
      SaveBorehole(i, QStringLiteral("BH %1").arg(i), {{1.5, {{"sand"}}}, {4.0 + i % 7, {{"clay"}}}},
                   {{"XCOORD", QString::number(3500 + i)}, {"YCOORD", QString::number(5800 + i)}});
  }

  // A template of the object's name, its coordinates and one element per layer.
  TVClass_PublicationMethodExportXML* NewMethod(const QString& AOut) {
    auto config = TVClass_XML_TemplateConfig::CreateRoot();
    auto* d = config->XML_Documents()->AddClassToCollection<TVClass_XML_Document>();
    d->SetDisplayName(QStringLiteral("Boreholes"));
    d->RootNode()->SetTagName(QStringLiteral("Borehole"));
    auto* a = d->RootNode()->XML_Attributes()->AddClassToCollection<TVClass_XML_Attribute>();
    a->SetName(QStringLiteral("name"));
    a->TransformItem()->SetTransformType(Transform_Macro);
    a->TransformItem()->XML_TransformItem_Macro()->SetMacroText(QStringLiteral("$LONGNAME$"));
    for (const char* field : {"XCOORD", "YCOORD"}) {
      auto* n = d->RootNode()->XML_Nodes()->AddClassToCollection<TVClass_XML_Node>();
      n->SetTagName(QString::fromLatin1(field));
      n->XML_TransformItem()->SetTransformType(Transform_Macro);
      n->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroText(QStringLiteral("$%1$").arg(field));
    }
    config->SaveVardokClassToFile(VardokConfig->ConfigSystem()->XMLTemplateFile());
    auto* m = Methods->AddClassToCollection<TVClass_PublicationMethodExportXML>();
    m->Database = Db;
    m->VOMClass = QueryNode();
    m->InitMethod();
    m->GetExportOptions()->SetTemplateName(QStringLiteral("Boreholes"));
    m->GetExportOptions()->SetExportFolder(AOut);
    return m;
  }

  // The floor: every object loaded with the one table the template needs (general data).
  // The objects that came with their name. Broken on purpose, it loads none.
  qint32 LoadAll() {
    qint32 named = 0;
    for (qint32 i = 1; i <= (BenchBreakFloor() ? 0 : kObjects); ++i) {
      auto object = TVClass_VardokObject::Database_Create(Objects->ObjectParent());
      Service->OBJECT_LoadData(*Objects, object.get(), kPrj, i, MakeTabSet({1}), {}, 0);
      named += object->TRANSLATE_GeneralData(QStringLiteral("$LONGNAME$"), 0, QString(), TSVO_TransOpts{}) ==
               QStringLiteral("BH %1").arg(i);
    }
    return named;
  }
};

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// The documents whose root names a borehole of the pool.
qint32 NamedDocuments(const QString& AFolder, const QStringList& AFiles) {
  qint32 named = 0;
  for (const QString& name : AFiles) {
    QFile file(AFolder + QLatin1Char('/') + name);
    named += file.open(QIODevice::ReadOnly) && file.readAll().contains("<Borehole name=\"BH ");
  }
  return named;
}

void BM_XMLExportOf1000Objects(benchmark::State& state) {
  TXMLBenchDatabase bench;
  if (!bench.Open()) return BenchFail(state, QStringLiteral("the database did not open"));
  bench.SaveObjects();
  // A folder of the run's own: runs may go on at once.
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("out"));
  double ours = 0, floor = 0;
  qint32 loaded = 0;
  for (auto _ : state) {
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    TVClass_PublicationMethodExportXML* m = bench.NewMethod(out);
    QElapsedTimer timer;
    timer.start();
    m->Run();
    const double seconds = timer.nsecsElapsed() / 1e9;
    state.SetIterationTime(seconds);
    ours += seconds;
    const QStringList files = QDir(out).entryList({QStringLiteral("*.xml")}, QDir::Files);
    if (files.size() != kObjects) {
      BenchFail(state, QStringLiteral("the export wrote %1 files for %2 objects").arg(files.size()).arg(kObjects));
      break;
    }
    const qint32 named = NamedDocuments(out, files);
    if (named != kObjects) {
      BenchFail(state, QStringLiteral("%1 of the %2 documents name their object").arg(named).arg(kObjects));
      break;
    }
    timer.restart();
    loaded = bench.LoadAll();
    floor += timer.nsecsElapsed() / 1e9;
    if (loaded != kObjects) {
      BenchFail(state, QStringLiteral("the floor loaded %1 of the %2 objects with their name").arg(loaded).arg(kObjects));
      break;
    }
  }
  state.counters["x_floor"] = floor > 0 ? ours / floor : 0;
  state.counters["export_s"] = ours / double(state.iterations());
  state.counters["load_s"] = floor / double(state.iterations());
  state.counters["peak_MiB"] = PeakMiB();
  state.SetLabel("floor: loading the same objects, which the export reads before it writes");
  state.SetItemsProcessed(state.iterations() * kObjects);
  QDir(out).removeRecursively();
  bench.Close();
}
BENCHMARK(BM_XMLExportOf1000Objects)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(BenchRepetitions(3));

}  // namespace

int main(int argc, char** argv) { return BenchMain(argc, argv); }
