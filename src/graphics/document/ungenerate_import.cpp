// Import of polylines from "Ungenerate" text files with their optional sign table.

#include "graphics/document/ungenerate_import.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cmath>
#include <limits>

#include "core/process_values.h"
#include "core/vardok_error.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/basic_draw_commands.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/poly_points.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "model/database/access_driver.h"
#include "model/database/command_model.h"
#include "model/database/vdo_database.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {
// Only ASCII digits count; QChar::isDigit would also accept the digits of other scripts.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A whole number of a token, cut toward zero and held inside the integer range.
qint32 WholeNumber(double AValue) {
  // NaN and both infinities become 0, not a limit: 1E999 gives 0, while 3E9 gives 2147483647.
  if (!std::isfinite(AValue)) return 0;
  const double t = std::trunc(AValue);
  // The limits are tested before the cast because converting a double outside the integer range is
  // undefined in C++.
  if (t >= double(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
  if (t <= double(std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
  return qint32(t);
}

const TUngSignRow* FindSignRow(const QList<TUngSignRow>& ASigns, qint32 APolyID) {
  // The scan goes in list order, so of several rows with the same id the first one counts.
  for (const TUngSignRow& r : ASigns)
    if (r.PolyID == APolyID) return &r;
  return nullptr;
}

// The default background colour of the sign in the loaded library; white without one.
qint32 LibraryBackColor(const QString& ASignTab, qint32 ASignID) {
  if (SignRegistry)
    if (TVClass_SignLib* lib = SignRegistry->FindSignLib(ASignTab))
      if (TVClass_BasicSign* s = lib->Sign(ASignID)) return s->BKColor();
  return 0xFFFFFF;
}
}  // namespace

// Scans from left to right without needing blanks between numbers, since a sign also starts a new
// one: "1-2" gives 1 and -2, and "12,-3.5E2abc" gives 12 and -350.
QList<double> UngenerateNumberTokens(const QString& ALine) {
  QList<double> result;
  const qsizetype n = ALine.size();
  qsizetype i = 0;
  while (i < n) {
    const qsizetype start = i;
    qsizetype j = i;
    if (ALine[j] == u'+' || ALine[j] == u'-') ++j;
    const qsizetype digitsStart = j;
    while (j < n && IsDigit(ALine[j])) ++j;
    qsizetype digits = j - digitsStart;
    if (j < n && ALine[j] == u'.') {
      ++j;
      const qsizetype fracStart = j;
      while (j < n && IsDigit(ALine[j])) ++j;
      digits += j - fracStart;
    }
    // Without a digit only one character is skipped, not the whole attempt, so a sign behind it
    // can still start a number: "+-5" gives -5.
    if (digits == 0) {
      i = start + 1;
      continue;
    }
    // The exponent belongs to the number only when a digit follows it. "5E" gives 5, and the E is
    // then skipped as a separator.
    if (j < n && (ALine[j] == u'e' || ALine[j] == u'E')) {
      qsizetype k = j + 1;
      if (k < n && (ALine[k] == u'+' || ALine[k] == u'-')) ++k;
      const qsizetype expStart = k;
      while (k < n && IsDigit(ALine[k])) ++k;
      if (k > expStart) j = k;
    }
    bool ok = false;
    const double v = ALine.mid(start, j - start).toDouble(&ok);
    if (ok || std::isinf(v)) result.append(v);
    i = j;
  }
  return result;
}

// Without a matching row, with a blank SignTab or without a sign outline the polyline keeps the
// look it has.
void ApplyUngenerateSign(TVClass_DrawPolyLine& APolyLine, const QList<TUngSignRow>& ASigns, qint32 APolyID) {
  const TUngSignRow* row = FindSignRow(ASigns, APolyID);
  if (!row || row->SignTab.isEmpty()) return;
  TVClass_SignOutLine* so = APolyLine.SignOutLine();
  if (!so) return;
  TVClass_GraphicSign* sign = so->GetSign();
  TVClass_MergedSign* defs = sign->GetSignDefs();
  TVClass_SignColors* colors = sign->GetColors();
  // BITMAP, in upper or lower case, is a reserved name that selects a brush fill; other names are
  // those of a sign library.
  if (row->SignTab.compare(QLatin1String("BITMAP"), Qt::CaseInsensitive) != 0) {
    const QString tab = row->SignTab.left(8);
    defs->SetSignTab(tab);
    defs->SetSignType(FTVL_Vector);
    const quint32 id = quint32(row->SignID);
    // An id from 0 to 65535 is a single sign. Other values pack two signs into their halves:
    // 131077 is 2 * 65536 + 5, so the first main sign gets 5 and the second gets 2.
    if (row->SignID >= 0 && row->SignID < 65536) {
      defs->GetMainSign1()->SetIndex(quint16(id));
      defs->GetMainSign1()->SetIntensity(1);
    } else {
      defs->GetMainSign1()->SetIndex(quint16(id & 0xFFFF));
      defs->GetMainSign1()->SetIntensity(3);
      defs->GetMainSign2()->SetIndex(quint16(id >> 16));
      defs->GetMainSign2()->SetIntensity(3);
    }
    // A background of -1 asks for the default colour of the library sign. For a packed id the low
    // half, the first main sign, decides.
    colors->SetBackColor(row->BkCol == -1 ? LibraryBackColor(tab, qint32(id & 0xFFFF)) : row->BkCol);
  } else {
    defs->SetSignType(FTVL_Brush);
    defs->GetMainSign1()->SetIndex(quint16(row->SignID));
    defs->GetMainSign1()->SetIntensity(1);
    colors->SetBackColor(row->BkCol == -1 ? 0xFFFFFF : row->BkCol);
  }
  colors->SetSignColor(row->SignCol);
  colors->SetTransparent(row->Transp == 1);
  // The table's widths are one higher than the stored ones: 0 and 1 give 0, 5 gives 4. The cap at
  // 255 comes before the cast, as 257 would otherwise wrap to 0.
  colors->SetPenWidth(quint8(row->SignPenW > 1 ? qMin(row->SignPenW - 1, 255) : 0));
  TVClass_Line* outline = so->GetOutLine();
  outline->SetStyle(quint8(row->OutlPenID));
  outline->SetColor(row->OutlPenCol);
  outline->SetExtendedPen(false);
  outline->SetWidth(quint8(row->OutlPenW > 1 ? qMin(row->OutlPenW - 1, 255) : 0));
}

QList<std::array<double, 3>> WorldPointsFromASCII(const QStringList& ALines) {
  QList<std::array<double, 3>> points;
  for (const QString& line : ALines) {
    const QList<double> n = UngenerateNumberTokens(line);
    if (n.size() >= 3 && std::isfinite(n[0]) && std::isfinite(n[1]) && std::isfinite(n[2]))
      points.append({n[0], n[1], n[2]});
  }
  return points;
}

// Works as a small state machine: poly is the open polyline, or null between END and the next
// line. The box in AResult is only widened and its counters only raised, so the values it comes in
// with take part in the result.
void ReadUngenerateLines(QTextStream& AStream, TVClass_GraphicObjects& AList, quint8 ALayer,
                         const QList<TUngSignRow>* ASigns, TVL_ELM_UngResult& AResult) {
  const qint32 countBefore = AList.Count();
  TVClass_DrawPolyLine* poly = nullptr;
  qint32 points = 0;
  qint32 polyID = -1;
  QString line;
  while (!GlobalAbortFlag && AStream.readLineInto(&line)) {
    // The test comes before a polyline is opened, so the second END that closes the file adds no
    // empty one. It also precedes the point limit, so a full polyline can still be closed.
    if (line.startsWith(QLatin1String("END"), Qt::CaseInsensitive)) {
      if (poly) {
        if (ASigns) ApplyUngenerateSign(*poly, *ASigns, polyID);
        ++AResult.PolyC;
        poly = nullptr;
      }
      continue;
    }
    // The first line after an END opens the polyline, whatever it holds; normally that is the
    // identifier line, which is then parsed below.
    if (!poly) {
      poly = AList.AddClassToCollection<TVClass_DrawPolyLine>();
      poly->Basic()->SetLayer(ALayer);
      poly->Basic()->SetStyle(poly->Basic()->Style() | GBS_Fixed);
      if (!ASigns)
        if (TVClass_Line* l = poly->OutLine()) l->SetColor(255);
      points = 0;
    }
    // Once the polyline is full, its remaining lines are skipped unparsed up to END, so they
    // change neither the box nor the identifier.
    if (points >= kUngenerateMaxPoints) {
      AResult.OverMaxPP = true;
      continue;
    }
    // Fortran writes exponents with D, which the tokenizer does not know. Unchanged, "1.5D3 2"
    // would give three numbers and be taken for an identifier line instead of the point (1500, 2).
    line.replace(u'D', u'E');
    const QList<double> tokens = UngenerateNumberTokens(line);
    // The count of numbers tells the kinds of line apart: exactly two are a vertex. With any other
    // count the first number is the identifier, so "17 100 200" gives 17 and a line without
    // numbers gives 0. The last such line before END decides which sign row is used.
    if (tokens.size() == 2) {
      const double x = tokens[0];
      const double y = tokens[1];
      AResult.MinX = qMin(AResult.MinX, x);
      AResult.MaxX = qMax(AResult.MaxX, x);
      AResult.MinY = qMin(AResult.MinY, y);
      AResult.MaxY = qMax(AResult.MaxY, y);
      poly->PolyPoints()->AddPoint(0, 0, x, y);
      // This count restarts with each polyline and serves the limit, while PntC runs on over the
      // whole import.
      ++points;
      ++AResult.PntC;
    } else {
      polyID = tokens.isEmpty() ? 0 : WholeNumber(tokens.first());
    }
  }
  // An abort takes back only what this import added.
  if (GlobalAbortFlag)
    while (AList.Count() > countBefore) AList.AtFree(AList.Count() - 1);
}

// Failures fall into two groups: one while opening reaches the caller as an error, a later one
// only yields an empty list.
QList<TUngSignRow> ReadUngenerateSignTable(const QString& AMDBFileName) {
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("VARDOK_LIN_SIGN"));
  try {
    db.VDO_OpenMSAccessDataBase(AMDBFileName);
  } catch (const std::exception&) {
    throw EVardokError::CreateResFmt(1044, {AMDBFileName});
  }
  // Opening can also fail without an exception, so the state is checked as well.
  if (!db.IsOpen()) throw EVardokError::CreateResFmt(1044, {AMDBFileName});
  QList<TUngSignRow> rows;
  try {
    // Only the last extension is cut: "maps/roads.v2.mdb" gives the table name "roads.v2".
    const QString table = QFileInfo(AMDBFileName).completeBaseName();
    auto t = TVClass_Table::CreateRoot();
    TVClass_FieldDefs* f = t->FieldDefs();
    // The fields are added in the order of the members of TUngSignRow, and the rows below are
    // filled by column number. A change to one must be made in all three places.
    f->AddTypedField(QStringLiteral("POLYID"), QString(), vardft_Int, 0);
    f->AddTypedField(QStringLiteral("SIGNTAB"), QString(), vardft_Text, 8);
    for (const char* name : {"SIGNID", "SIGNCOL", "BKCOL", "TRANSP", "SIGNPENW", "OUTLPENID", "OUTLPENCOL",
                             "OUTLPENW"})
      f->AddTypedField(QString::fromLatin1(name), QString(), vardft_Int, 0);
    db.CheckTableInDB(table, tddl_Check, *f, {});
    db.ReadTableContent(db.VDO_CreateSimpleSelect(table, false, QStringLiteral("*"), QString(),
                                                  QStringLiteral("POLYID")),
                        *t, f->Count(), {});
    for (qint32 i = 0; i < t->GetRecordCount(); ++i) {
      const TVClass_Record* r = t->GetRecord(i);
      // A blank or non-numeric value becomes 0, because toInt returns 0 on failure. A blank BKCOL
      // is therefore colour 0, not the -1 that asks for the default.
      auto v = [&](qint32 c) { return r->GetValue(c).toInt(); };
      rows.append({v(0), r->GetValue(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9)});
    }
  } catch (const std::exception&) {
    // Rows gathered before the failure are dropped, so the caller gets the whole table or nothing.
    rows.clear();
  }
  return rows;
}
