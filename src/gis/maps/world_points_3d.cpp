#include "gis/maps/world_points_3d.h"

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

TVClass_WorldPoint3D* TVClass_WorldPoints3D::Point(qint32 AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? dynamic_cast<TVClass_WorldPoint3D*>(CollectionItemClass(AIndex)) : nullptr;
}
