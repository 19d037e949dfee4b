/*
 * Keeps 3D points as a collection of small stored objects and writes them out as text lines.
 * AddPoint appends, Point reads back by index, and SaveToUngenerateTin walks the list through
 * Point in stored order.
 */
#include "gis/maps/world_points_3d.h"

#include "core/number_text.h"
#include "model/framework/collection_options.h"
#include "model/framework/vardok_class_info.h"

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

// An item of another class gives null just as an index outside the list does.
TVClass_WorldPoint3D* TVClass_WorldPoints3D::Point(qint32 AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? dynamic_cast<TVClass_WorldPoint3D*>(CollectionItemClass(AIndex)) : nullptr;
}

void TVClass_WorldPoints3D::SaveToUngenerateTin(QStringList& ALines, bool AWithIds) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_WorldPoint3D* p = Point(i);
    if (!p) continue;
    const QString xyz = StrFormatFloatFixed(p->X(), 5) + u' ' + StrFormatFloatFixed(p->Y(), 5) + u' ' +
                        StrFormatFloatFixed(p->Z(), 5);
    // The number comes from the list position, so a skipped item leaves a gap in the numbering.
    // The first point (1, 2, 3) becomes "1 1.00000 2.00000 3.00000" with ids.
    ALines << (AWithIds ? QString::number(i + 1) + u' ' + xyz : xyz);
  }
  // The lines are appended to what ALines already holds, and an empty list still yields "END".
  ALines << QStringLiteral("END");
}
