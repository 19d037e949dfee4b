#pragma once
// TVClass_GraphicAttributes: the binding of a graphic to an object type whose attribute
// tables describe the data that the graphic's lines and polylines carry. It keeps a copy
// of the type's identity (TVClass_ObjectTypeDescription) and of its two attribute table
// structures, so the graphic does not depend on the object-type definitions being loaded.
//
// This library holds the parts of the element framework that read the table model and
// the object-type metadata; the element library itself sits below them.

#include <QString>

#include "drawing/graphic_interfaces.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_ObjectType;
class TVClass_TableStructure;

// The identity of an object type as it was taken over.
class TVClass_ObjectTypeDescription : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectTypeDescription, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_ObjectTypeDescription)

 public:
  void InitProperties() override;

  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& V) { SetPVString(1, V); }
  QString DisplayName() const { return GetPVString(2); }
  void SetDisplayName(const QString& V) { SetPVString(2, V); }
  quint32 Options() const { return GetPVWord32(3); }
  void SetOptions(quint32 V) { SetPVWord32(3, V); }
};

class TVClass_GraphicAttributes : public TV_Vardok, public IVardokGraphicAttributes {
  VARDOK_CLASS(TVClass_GraphicAttributes, TV_Vardok)

 public:
  void InitProperties() override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

  TVClass_ObjectTypeDescription* ObjectTypeDescription() const;
  TVClass_TableStructure* LineAttributes() const;
  TVClass_TableStructure* PolylineAttributes() const;

  // An object type is bound (its descriptor is not empty).
  bool Defined() const override;
  // Takes over the type's identity and the attribute tables among its core structures
  // of kind 25: table option 2 gives the line table, 1 the polyline table (a later
  // structure of the same option replaces an earlier one).
  void SetFromObjectType(const TVClass_ObjectType* SourceObjectType);
  // The type of that descriptor in the global object-type definitions; nothing
  // changes when there is none.
  void SetNewLTPDescriptor(const QString& Value);
};
