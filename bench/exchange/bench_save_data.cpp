// Save-data step: 100,000 collected rows (integer, text, real, date) written as a
// workbook sheet with a header, against a bare libxlsxwriter program writing the same
// cells in the same run. The counter "x_floor" is the ratio.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <xlsxwriter.h>

#include "framework/classes/localize_strings.h"
#include "core/date_format_settings.h"
#include "exchange/publication/publication.h"
#include "exchange/publication/publication_method.h"
#include "exchange/publication/publication_method_user_config.h"
#include "exchange/publication/publication_save_data_step.h"
#include "framework/persistent/class_registry.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

constexpr qint32 kRows = 100000;
const double kFirstDay = 45000;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

QString Name(qint32 i) { return QStringLiteral("well %1").arg(i); }

void Fill(TVClass_Table* ATable) {
  TVClass_FieldDefs* defs = ATable->FieldDefs();
  defs->AddIntFieldDef(QStringLiteral("N"), QStringLiteral("number"));
  defs->AddTextFieldDef(QStringLiteral("NAME"), 40, QStringLiteral("name"));
  defs->AddDoubleFieldDef(QStringLiteral("V"), QStringLiteral("value"));
  defs->AddDateFieldDef(QStringLiteral("D"), QStringLiteral("date"));
  for (qint32 i = 0; i < kRows; ++i) {
    TVClass_Record* r = ATable->AppendRecord();
    r->SetValueInt(0, i);
    r->SetValue(1, Name(i));
    r->SetValueReal(2, i * 0.25);
    r->SetValueDate(3, kFirstDay + i % 1000);
  }
}

double FloorSeconds(benchmark::IterationCount AIterations, const QByteArray& AFile) {
  const auto start = std::chrono::steady_clock::now();
  for (benchmark::IterationCount n = 0; n < AIterations; ++n) {
    lxw_workbook* book = workbook_new(AFile.constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "wells");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    const char* header[] = {"N", "NAME", "V", "D"};
    for (lxw_col_t c = 0; c < 4; ++c) worksheet_write_string(sheet, 0, c, header[c], nullptr);
    for (qint32 i = 0; i < kRows; ++i) {
      const lxw_row_t row = lxw_row_t(i + 1);
      worksheet_write_number(sheet, row, 0, i, nullptr);
      const QByteArray name = Name(i).toUtf8();
      worksheet_write_string(sheet, row, 1, name.constData(), nullptr);
      worksheet_write_number(sheet, row, 2, i * 0.25, nullptr);
      worksheet_write_number(sheet, row, 3, kFirstDay + i % 1000, date);
    }
    workbook_close(book);
  }
  return Seconds(std::chrono::steady_clock::now() - start);
}

void BM_SaveDataStepToWorkbook(benchmark::State& state) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  const QString folder = QDir::tempPath() + QStringLiteral("/vardok_bench_save_data");
  QDir().mkpath(folder);
  auto methods = TVClass_PublicationMethods::CreateRoot();
  auto* method = methods->AddClassToCollection<TVClass_PublicationMethodUserConfig>();
  auto* step = method->PublicationConfig()->Elements()->AddClassToCollection<TVClass_PublicationElementSaveData>();
  step->SetExportFormat(meff_Excel);
  step->SetExportHeaderType(meh_Shortname);
  step->ExportFileNameLocalizeStrings()->SetupNew(folder + QStringLiteral("/ours.xlsx"));
  step->ExportWorksheetNameLocalizeStrings()->SetupNew(QStringLiteral("wells"));
  step->BeforeCreateUserUI();
  double ours = 0;
  for (auto _ : state) {
    method->PrepareSelectData();
    Fill(method->SelectedData());
    const auto start = std::chrono::steady_clock::now();
    step->Execute(nullptr, nullptr);
    ours += Seconds(std::chrono::steady_clock::now() - start);
  }
  state.counters["x_floor"] = ours / FloorSeconds(state.iterations(), QFile::encodeName(folder + QStringLiteral("/floor.xlsx")));
  state.SetLabel("floor: a bare libxlsxwriter program writing the same cells");
  state.SetItemsProcessed(state.iterations() * kRows);
  QDir(folder).removeRecursively();
}
BENCHMARK(BM_SaveDataStepToWorkbook)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
