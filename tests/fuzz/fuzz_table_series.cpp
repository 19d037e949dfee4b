// Numbers of stored series and measurement rows as the chart and report code meets
// them: curve points clipped to a chart, runs by spacing and normalised columns, and
// rows classified against comparison lists in several units. The first byte picks the
// path; the rest are the numbers and texts.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "fuzz_common.h"
#include "drawing/world_system.h"
#include "model/dictionaries/unit_system.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/curve_points.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"

namespace {

const char* const kUnits[] = {"mg/l", "g/l", "µg/l", "m", "", "kg"};

void CurvePoints(fuzz::TInput& in) {
  TWO_System world;
  world.WorldXS = world.WorldYS = in.Double();
  world.WorldVX1 = in.Int32() % 10000;
  world.WorldVY1 = in.Int32() % 10000;
  auto series = TVClass_Table::CreateRoot();
  for (const char* f : {"X", "Y", "F2", "F3", "FLAG"}) series->FieldDefs()->AddField(QString::fromLatin1(f), QStringLiteral("N"), 20, 6);
  while (!in.AtEnd() && series->GetRecordCount() < 200) {
    TVClass_Record* r = series->AppendRecord();
    r->SetValueReal(0, in.Double());
    r->SetValueReal(1, in.Double());
    r->SetValueInt(4, in.Byte() % 3);
  }
  auto points = TVClass_Table::CreateRoot();
  series->CalculateCurvePoints(world, points.get(), true, true);
  // The array form holds the same points as the rows.
  std::vector<TCurvePoint> array;
  series->CalculateCurvePoints(world, array, true, true);
  if (qint32(array.size()) != points->GetRecordCount()) abort();
  for (qint32 i = 0; i < points->GetRecordCount(); ++i) {
    const TVClass_Record* p = points->GetRecord(i);
    const qint32 state = p->GetValueInt(4);
    if (array[size_t(i)].X != p->GetValueInt(0) || array[size_t(i)].Y != p->GetValueInt(1) ||
        array[size_t(i)].Breaks != (state == 1 || state == 2))
      abort();
  }
  series->Normiere(1);
  series->SelectByMesFrequency(0, true, 0, true, 1);
  // The walk stops at the right edge: never more than two rows per point plus the closing one.
  if (points->GetRecordCount() > 4 * series->GetRecordCount() + 8 && series->GetRecordCount() > 0) abort();
}

void LimitLists(fuzz::TInput& in) {
  auto group = TVClass_CompListGroup::CreateRoot();
  const int lists = in.Byte() % 5;
  for (int l = 0; l < lists; ++l) {
    auto* list = group->CompLists()->AddClassToCollection<TVClass_CompList>();
    list->SetListName(QStringLiteral("L%1").arg(l));
    if (in.Byte() & 1) list->SetShort(in.Text());
    auto* field = list->CompListFields()->AddClassToCollection<TVClass_CompListField>();
    field->SetFieldName(QStringLiteral("P%1").arg(in.Byte() % 3));
    field->SetFieldUnitSymbol(QString::fromUtf8(kUnits[in.Byte() % 6]));
    field->SetValue(in.Double());
  }
  auto t = TVClass_Table::CreateRoot();
  for (int p = 0; p < 3; ++p)
    t->FieldDefs()->AddField(QStringLiteral("P%1").arg(p), QStringLiteral("N"), 20, 4)->SetField_Unit(
        QString::fromUtf8(kUnits[in.Byte() % 6]));
  TVClass_Record* r = t->AppendRecord();
  for (int p = 0; p < 3 && !in.AtEnd(); ++p) r->SetValue(p, in.Text());
  const QString result = t->LISTCOMPARE_ClassificateRecord(group.get(), r);
  (void)result;
  for (int l = 0; l < group->CompLists()->Count(); ++l) {
    const TVClass_CompList* list = group->CompLists()->Item(l);
    t->LISTCOMPARE_CalculateRecord(group.get(), list, r, t->FieldDefs(), {QStringLiteral("P0"), QStringLiteral("P1")});
  }
}

}  // namespace

VARDOK_FUZZ_TARGET {
  static const bool units = [] {
    CreateVardokUnitSystem();
    FillDefaultUnitSystem(*VardokUnitSystem);
    return true;
  }();
  (void)units;
  fuzz::TInput in(data, size);
  if (in.Byte() % 2 == 0)
    fuzz::Run([&] { CurvePoints(in); });
  else
    fuzz::Run([&] { LimitLists(in); });
}
