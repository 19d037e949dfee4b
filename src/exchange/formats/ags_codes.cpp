/*
 * Rewrites library codes in the rows of an AGS file so that they agree with the standard's list.
 * The ABBR group has to pass through PrepareRows before the groups that use its codes: it fills
 * FOwnCodes, and the later calls only look codes up there.
 */
#include "exchange/formats/ags_codes.h"

#include <algorithm>

namespace {

// A library code (heading, code, the library's text) beside the standard's code of the same
// heading: the standard's text, and the code of its own where the meanings differ (none
// where the library's code means what the standard's does).
struct TStandardCode {
  const char* Heading;
  const char* Code;
  const char* LibraryText;
  const char* StandardText;
  // Null means that the code stays and only its text is replaced.
  const char* OwnCode;
};
const TStandardCode kStandardCodes[] = {
    {"LOCA_TYPE", "RC", "rotary core drilling", "Rotary cored", nullptr},
    {"LOCA_TYPE", "PC", "percussion drilling", "Pavement core", "PERC"},
    {"LOCA_TYPE", "DP", "direct push", "Dynamic probe sampling", "DPSH"},
    {"SAMP_TYPE", "U", "undisturbed sample", "Undisturbed sample - open drive", nullptr},
};

// Heading, code and text must all match, so a code that has been given another description is not
// in the table's sense known and stays unchanged.
const TStandardCode* Known(const QString& AHeading, const QString& ACode, const QString& AText) {
  for (const TStandardCode& c : kStandardCodes)
    if (AHeading == QLatin1String(c.Heading) && ACode == QLatin1String(c.Code) &&
        AText.trimmed().compare(QLatin1String(c.LibraryText), Qt::CaseInsensitive) == 0)
      return &c;
  return nullptr;
}

}  // namespace

void TAGSStandardCodes::PrepareRows(QList<QStringList>& ARows, QStringList& AProtocol) {
  // Relies on the row order: GROUP first, HEADING second, with the row's kind in column 0.
  if (ARows.size() < 2 || ARows.at(1).value(0) != u"HEADING") return;
  const QString group = ARows.at(0).value(1);
  const QStringList& heading = ARows.at(1);
  if (group == u"ABBR") {
    const qsizetype h = heading.indexOf(QStringLiteral("ABBR_HDNG")), c = heading.indexOf(QStringLiteral("ABBR_CODE")),
                    d = heading.indexOf(QStringLiteral("ABBR_DESC"));
    if (h < 0 || c < 0 || d < 0) return;
    for (QStringList& row : ARows) {
      // Rows too short to hold all three columns are passed over, which keeps the indexing below
      // within the row.
      if (row.value(0) != u"DATA" || row.size() <= std::max({h, c, d})) continue;
      const TStandardCode* known = Known(row.at(h), row.at(c), row.at(d));
      if (!known) continue;
      if (!known->OwnCode) {
        row[d] = QString::fromLatin1(known->StandardText);
        continue;
      }
      const QString own = QString::fromLatin1(known->OwnCode);
      AProtocol << QStringLiteral("ABBR: %1 \"%2\" (%3) is written as \"%4\", as the AGS code %2 means \"%5\".")
                       .arg(row.at(h), row.at(c), row.at(d), own, QString::fromLatin1(known->StandardText));
      // Recorded before the cell is overwritten, because the key is the code the file had.
      FOwnCodes[row.at(h)].insert(row.at(c), own);
      row[c] = own;
    }
    return;
  }
  for (qsizetype column = 1; column < heading.size(); ++column) {
    const auto own = FOwnCodes.constFind(heading.at(column));
    if (own == FOwnCodes.constEnd()) continue;
    for (QStringList& row : ARows) {
      if (row.value(0) != u"DATA" || row.size() <= column) continue;
      // Whole parts are compared: in LOCA_TYPE "PC+RC" becomes "PERC+RC" once the ABBR row of "PC"
      // has been replaced, and a part without an entry stays as it is.
      QStringList parts = row.at(column).split(u'+');
      for (QString& part : parts) part = own->value(part, part);
      row[column] = parts.join(u'+');
    }
  }
}
