// The page-jump rewrite of a portal request's query text: the first two bytes are the
// target page, the rest the query. Whatever the query, the result holds no PORTAL item
// and exactly one PageNumber item with the target.
#include <cstdlib>

#include "fuzz_common.h"
#include "model/links/portal_links.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const qint32 target = qint32(in.Word());
  const QString query = QString::fromUtf8(in.Rest());
  const QString rebuilt = PortalPageJumpQuery(query, target);
  qint32 pages = 0;
  for (const QString& item : rebuilt.split(QLatin1Char('&'))) {
    const QString name = item.section(QLatin1Char('='), 0, 0).trimmed();
    if (name.compare(QLatin1String("PORTAL"), Qt::CaseInsensitive) == 0) std::abort();
    if (name.compare(QLatin1String("PageNumber"), Qt::CaseInsensitive) == 0) {
      if (item != QStringLiteral("PageNumber=") + QString::number(target)) std::abort();
      ++pages;
    }
  }
  if (pages != 1) std::abort();
}
