#pragma once
// Drawn lines and polylines of a cross section turned back into the world: each with
// its vertices as world points (x, y, elevation) and a copy of the attribute record of
// the element it came from. The cross section makes them, the document writes them
// out as 3D Ungenerate files.

#include "framework/persistent/tv_vardok.h"

class TVClass_GraphicElementar;
class TVClass_Record;
class TVClass_WorldPoints3D;

class TVClass_World3DObject : public TV_Vardok {
  VARDOK_CLASS(TVClass_World3DObject, TV_Vardok)

 public:
  void InitProperties() override;
  // VLOT_DrawPolyLine for a closed polyline, VLOT_DrawLine otherwise.
  quint8 ObjectType() const { return GetPVByte(1); }
  void SetObjectType(quint8 V) { SetPVByte(1, V); }
  TVClass_WorldPoints3D* WorldPoints3D() const;
  TVClass_Record* AttributeRecord() const;
  // The copied record holds a value.
  bool HasAttributes() const;

  // The element it was made from; the document owns it. Not stored.
  const TVClass_GraphicElementar* GraphicDrawElement = nullptr;
};

class TVClass_World3DObjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_World3DObjects, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_World3DObject* Object(qint32 AIndex) const;

  // Objects of each kind, and of each kind with attribute values. Not stored.
  qint32 PolyLineObjectCount = 0;
  qint32 LineObjectCount = 0;
  qint32 AttrPolyLineObjectCount = 0;
  qint32 AttrLineObjectCount = 0;
};
