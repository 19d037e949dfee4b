/*
 * Keeps a collection of 3D points and moves it to and from text. Both readers pass their lines
 * through one number parser and add accepted points with AddPoint, so list order is line order.
 * The list reader appends, while the TIN readers empty the list first and report the box and count
 * of what they read. Writing goes through Point, which yields null for an unusable item, and
 * closes with an END line.
 */
#include "drawing/world_points_3d.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/process_values.h"
#include "core/vardok_error.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/vardok_class_info.h"

VARDOK_IMPLEMENT_CLASS(TVClass_WorldPoint3D, TV_Vardok, 344,
                       {1, "X", "TV_PropertyReal"},
                       {2, "Y", "TV_PropertyReal"},
                       {3, "Z", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_WorldPoints3D, TV_Vardok, 345, {0, "WorldPoint3D", "TVClass_WorldPoint3D"})

void TVClass_WorldPoint3D::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyReal>(1);
  InitProperty<TV_PropertyReal>(2);
  InitProperty<TV_PropertyReal>(3);
}

void TVClass_WorldPoints3D::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_WorldPoint3D::StaticClass());
}

// Names the item class of the collection; it has to stay the class that InitProperties loads and
// AddPoint creates, because Point casts to it.
void TVClass_WorldPoints3D::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_WorldPoint3D::StaticClass();
}

TVClass_WorldPoint3D* TVClass_WorldPoints3D::AddPoint(double AX, double AY, double AZ) {
  auto* p = AddClassToCollection<TVClass_WorldPoint3D>();
  p->SetX(AX);
  p->SetY(AY);
  p->SetZ(AZ);
  return p;
}

namespace {

// The numbers of a line ("." as decimal character) from AFirst on: true when three exist
// there and all three are finite numbers in full.
bool ThreeNumbers(const QString& ALine, qint32 AFirst, double (&AXYZ)[3]) {
  QStringList tokens;
  StrSplitNumbers(ALine, QLatin1Char('.'), tokens, false);
  // Looks at the last token needed before converting. With AFirst 1 the line "7 10.5 20 3" has to
  // give four tokens, and 10.5, 20 and 3 are taken. On false AXYZ may be partly overwritten, so
  // callers use it only after true.
  if (tokens.size() < AFirst + 3 || tokens[AFirst + 2].isEmpty()) return false;
  for (qint32 i = 0; i < 3; ++i) {
    bool ok = false;
    AXYZ[i] = tokens[AFirst + i].toDouble(&ok);
    if (!ok || !std::isfinite(AXYZ[i])) return false;
  }
  return true;
}

}  // namespace

void TVClass_WorldPoints3D::AddFromASCII(const QStringList& AList) {
  double xyz[3];
  for (const QString& line : AList)
    if (ThreeNumbers(line, 0, xyz)) AddPoint(xyz[0], xyz[1], xyz[2]);
}

// List and result are reset before the file is opened, so after a failed open the caller finds no
// points or counts from an earlier import.
void TVClass_WorldPoints3D::LoadFromUngenerateTin(const QString& AFileName, TVLU_UngResult& AUngResult) {
  FreeAll();
  AUngResult = TVLU_UngResult();
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    throw EVardokError::CreateResFmt(1686, {AFileName});
  QTextStream stream(&file);
  LoadFromUngenerateTin(stream, AUngResult);
}

void TVClass_WorldPoints3D::LoadFromUngenerateTin(QTextStream& AStream, TVLU_UngResult& AUngResult) {
  FreeAll();
  AUngResult = TVLU_UngResult();
  QString line;
  double xyz[3];
  while (!GlobalAbortFlag && AStream.readLineInto(&line)) {
    // At the limit the remaining lines are still read but no longer parsed, so count and box cover
    // just the points that were stored.
    if (AUngResult.PntC >= UngenerateTinMaxPoints) {
      AUngResult.OverMaxPP = true;
      continue;
    }
    line.replace(u'D', u'E');
    // The first number is the point's number.
    if (!ThreeNumbers(line, 1, xyz)) continue;
    // The box starts inverted, so the first point sets both ends; without points it stays
    // inverted. Z does not enter it.
    AUngResult.MinX = std::min(AUngResult.MinX, xyz[0]);
    AUngResult.MaxX = std::max(AUngResult.MaxX, xyz[0]);
    AUngResult.MinY = std::min(AUngResult.MinY, xyz[1]);
    AUngResult.MaxY = std::max(AUngResult.MaxY, xyz[1]);
    ++AUngResult.PntC;
    AddPoint(xyz[0], xyz[1], xyz[2]);
  }
  // The points go, but AUngResult keeps the count and box reached so far, so PntC is not the list
  // size after an abort.
  if (GlobalAbortFlag) FreeAll();
}

TVClass_WorldPoint3D* TVClass_WorldPoints3D::Point(qint32 AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? dynamic_cast<TVClass_WorldPoint3D*>(CollectionItemClass(AIndex)) : nullptr;
}

// Appends to ALines without clearing it, and an empty list still gives the END line. Numbers
// follow the position in the list, so a skipped item leaves a gap. The TIN reader needs the
// numbered form, as it takes the first number for the point's number; three bare coordinates are
// too few for it.
void TVClass_WorldPoints3D::SaveToUngenerateTin(QStringList& ALines, bool AWithIds) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_WorldPoint3D* p = Point(i);
    if (!p) continue;
    const QString xyz = StrFormatFloatFixed(p->X(), 5) + u' ' + StrFormatFloatFixed(p->Y(), 5) + u' ' +
                        StrFormatFloatFixed(p->Z(), 5);
    ALines << (AWithIds ? QString::number(i + 1) + u' ' + xyz : xyz);
  }
  ALines << QStringLiteral("END");
}
