// Save-data step: 100,000 collected rows (integer, text, real, date) written as a
// workbook sheet with a header, against a bare libxlsxwriter program writing the same
// cells in the same run. The counter "x_floor" is the ratio; both workbooks must hold the
// header and every row on their sheet.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <xlsxwriter.h>

#include "../bench_check.h"
#include "../bench_workbook.h"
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
// The first day number of the date column. Both workbooks take their dates from it as kFirstDay +
// i % 1000, so the days run from 45000 to 45999 and then start again.
const double kFirstDay = 45000;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Fill and FloorSeconds both take their texts from here, so a change to the wording reaches both
// sides and the cells stay alike.
QString Name(qint32 i) { return QStringLiteral("well %1").arg(i); }

// The order of the four field definitions fixes the indexes 0 to 3 that the setters below use; a
// field added in between shifts them. Row i = 1001 gets 1001, "well 1001", 250.25 and day 45001,
// the values FloorSeconds works out again for its own cells.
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

// The floor's time; negative when libxlsxwriter did not write the workbook.
double FloorSeconds(benchmark::IterationCount AIterations, const QByteArray& AFile) {
  // Broken on purpose, it writes the header only.
  const qint32 rows = BenchBreakFloor() ? 0 : kRows;
  // Turns false at the first workbook that fails and stays false, so one failure among the
  // iterations discards the whole time.
  bool written = true;
  const auto start = std::chrono::steady_clock::now();
  for (benchmark::IterationCount n = 0; n < AIterations; ++n) {
    lxw_workbook* book = workbook_new(AFile.constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "wells");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    const char* header[] = {"N", "NAME", "V", "D"};
    for (lxw_col_t c = 0; c < 4; ++c) worksheet_write_string(sheet, 0, c, header[c], nullptr);
    for (qint32 i = 0; i < rows; ++i) {
      // Sheet row 0 holds the header, so record 0 goes to row 1 and record 99,999 to row 100,000.
      const lxw_row_t row = lxw_row_t(i + 1);
      worksheet_write_number(sheet, row, 0, i, nullptr);
      const QByteArray name = Name(i).toUtf8();
      worksheet_write_string(sheet, row, 1, name.constData(), nullptr);
      worksheet_write_number(sheet, row, 2, i * 0.25, nullptr);
      worksheet_write_number(sheet, row, 3, kFirstDay + i % 1000, date);
    }
    // The close stands left of the && so that it runs for each book, even after an earlier
    // failure. It writes the file and frees the book, and so belongs inside the measured time.
    written = workbook_close(book) == LXW_NO_ERROR && written;
  }
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  return written ? seconds : -1;
}

void BM_SaveDataStepToWorkbook(benchmark::State& state) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  // A folder of the run's own: runs may go on at once.
  QTemporaryDir dir;
  const QString folder = dir.path();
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
    // The table is filled afresh for each iteration before the clock starts. The filling therefore
    // counts in the time the benchmark library reports, but not in "ours" or the ratio.
    method->PrepareSelectData();
    Fill(method->SelectedData());
    const auto start = std::chrono::steady_clock::now();
    step->Execute(nullptr, nullptr);
    ours += Seconds(std::chrono::steady_clock::now() - start);
  }
  const QString ourFile = folder + QStringLiteral("/ours.xlsx"), floorFile = folder + QStringLiteral("/floor.xlsx");
  // The floor runs as many iterations as the step did, so the two totals can be divided as they
  // are.
  const double floor = FloorSeconds(state.iterations(), QFile::encodeName(floorFile));
  // The header and every row, in each workbook.
  const qsizetype ourRows = WorkbookFirstSheetRows(ourFile), floorRows = WorkbookFirstSheetRows(floorFile);
  // 100,000 records and the header make 100,001 rows; a workbook without a first sheet counts as
  // -1 and fails here too. Each iteration writes to the same name, so the count is that of the
  // last workbook.
  if (ourRows != kRows + 1)
    return BenchFail(state, QStringLiteral("the save-data step wrote %1 of %2 sheet rows").arg(ourRows).arg(kRows + 1));
  if (floor < 0 || floorRows != kRows + 1)
    return BenchFail(state, QStringLiteral("the floor wrote %1 of %2 sheet rows").arg(floorRows).arg(kRows + 1));
  // Reached only with a floor time that is not negative, as the check above returns on the -1 of a
  // failed write. Totals of 3 s against 2 s give 1.5.
  state.counters["x_floor"] = ours / floor;
  state.SetLabel("floor: a bare libxlsxwriter program writing the same cells");
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SaveDataStepToWorkbook)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return BenchMain(argc, argv); }
