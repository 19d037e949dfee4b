/*
 * Keeps a geometry as a type byte in slot 1 and a point list object in slot 2; its stream header
 * carries the id of embedded GIS geometries and 0 as the old class id.
 */
#include "gis/maps/vore_geometry.h"

#include "drawing/world_points_3d.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_Geometry, TV_Vardok, 1011,
                       {1, "GeometryType", "TV_PropertyByte"},
                       {2, "WorldPoints3D", "TVClass_WorldPoints3D"})

void TVClass_VORE_Geometry::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TVClass_WorldPoints3D>(2);
}

TSTMIdf TVClass_VORE_Geometry::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_VardokEmbeddedGISGeometry;
}

TVClass_WorldPoints3D* TVClass_VORE_Geometry::WorldPoints3D() const { return GetObjectAs<TVClass_WorldPoints3D>(2); }
