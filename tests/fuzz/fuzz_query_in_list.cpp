// The value of an IN parameter: a bracketed list of literals, each made a literal
// of the field's type for one database product. A list that parses must come back
// the same from its quoted form; one that does not must be refused.
// Input: a field-type byte, a product byte, then the list text.
#include <cstdlib>

#include "data/queries/query_where.h"
#include "fuzz_common.h"
#include "model/database/sql_text.h"
#include "model/tables/field_def.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const auto type = static_cast<TVardokFieldType>(in.Byte() % VardokFieldTypeCount);
  const auto provider = static_cast<TVDO_ProviderType>(in.Byte() % 8);
  const QString text = QString::fromUtf8(in.Rest());
  QStringList values;
  if (VQ_ParseInList(text, values)) {
    QStringList quoted;
    for (const QString& v : values) quoted.append(VDO_QuoteSQLText(v, ProviderType_Unknown));
    QStringList again;
    if (!VQ_ParseInList(u'(' + quoted.join(u',') + u')', again) || again != values) std::abort();
  }
  fuzz::Run([&] {
    VQ_InListLiteral(text, [&](const QString& v) { return VDO_SQLParameterLiteral(v, type, provider, QString()); });
  });
}
