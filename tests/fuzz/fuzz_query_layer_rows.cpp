// The geometry rows of a query layer: a table of rows with an EPSG code and a WKT text
// becomes a kernel layer in the map's system. Unreadable geometries are skipped or
// refused, never a crash.
// Input: a map-system byte, a flag byte (bit 0: honour the rows' codes), then rows
// separated by line breaks, each "code<TAB>WKT".
#include "fuzz_common.h"
#include "gis/querylayers/loader_query.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

VARDOK_FUZZ_TARGET {
  fuzz::Init();
  fuzz::TInput in(data, size);
  static const qint32 kSystems[] = {0, 3857, 4326, 25832, 31467, 1};
  const qint32 map = kSystems[in.Byte() % 6];
  const bool useCodes = (in.Byte() & 1) != 0;
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddField(QStringLiteral("EPSG"), QStringLiteral("N"), 6, 0);
  table->FieldDefs()->AddField(QStringLiteral("GEOWKT"), QStringLiteral("M"), 0, 0);
  const QStringList rows = QString::fromUtf8(in.Rest()).split(u'\n');
  for (qsizetype i = 0; i < rows.size() && i < 64; ++i) {
    const QString& row = rows.at(i);
    const qsizetype tab = row.indexOf(u'\t');
    TVClass_Record* r = table->AppendObjectRecord();
    r->SetValue(QStringLiteral("EPSG"), tab < 0 ? QString() : row.left(tab));
    r->SetValue(QStringLiteral("GEOWKT"), tab < 0 ? row : row.mid(tab + 1));
  }
  fuzz::Run([&] {
    TEGISLoaderQuery loader(nullptr);
    loader.SetForeignTable(table.get());
    loader.SetMapEPSGCode(map);
    loader.SetUseEPSGRecordValues(useCodes);
    loader.Execute();
  });
}
