/*
 * Keeps a description of an object type together with the table structures for its line and
 * polyline attributes. SetNewLTPDescriptor looks a type up by its descriptor and hands it to
 * SetFromObjectType, which copies the type's texts and options and picks the two structures from
 * the global object type definitions. Defined then tells by the descriptor whether a type has been
 * set.
 */
#include "graphics/elements/data/graphic_attributes.h"

#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypeDescription, TV_Vardok, 346,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "DisplayName", "TV_PropertyString"},
                       {3, "Options", "TV_PropertyWord32"})
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicAttributes, TV_Vardok, 509,
                       {1, "ObjectTypeDescription", "TVClass_ObjectTypeDescription"},
                       {2, "LineAttributes", "TVClass_TableStructure"},
                       {3, "PolylineAttributes", "TVClass_TableStructure"})

namespace {
// The kind of the attribute table structures of an object type.
constexpr qint32 kAttributeStructureKind = 25;
// These are compared with the whole option value of a table description, not tested as bits, so a
// value of 3 would select neither structure.
constexpr quint32 kLineAttributesOption = 2;
constexpr quint32 kPolylineAttributesOption = 1;
}  // namespace

void TVClass_ObjectTypeDescription::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyWord32>(3);
}

// The slot numbers must match the registration above and the accessors below, which fetch by the
// same numbers.
void TVClass_GraphicAttributes::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_ObjectTypeDescription>(1);
  InitVardokClass<TVClass_TableStructure>(2);
  InitVardokClass<TVClass_TableStructure>(3);
}

// The result is reset to its default whatever class is asked for, so nothing a caller left in it
// survives.
void TVClass_GraphicAttributes::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TVClass_ObjectTypeDescription* TVClass_GraphicAttributes::ObjectTypeDescription() const {
  return GetObjectAs<TVClass_ObjectTypeDescription>(1);
}

TVClass_TableStructure* TVClass_GraphicAttributes::LineAttributes() const {
  return GetObjectAs<TVClass_TableStructure>(2);
}

TVClass_TableStructure* TVClass_GraphicAttributes::PolylineAttributes() const {
  return GetObjectAs<TVClass_TableStructure>(3);
}

bool TVClass_GraphicAttributes::Defined() const {
  const TVClass_ObjectTypeDescription* d = ObjectTypeDescription();
  // Only the descriptor counts; a type without any attribute structures is still defined.
  return d && !d->Descriptor().isEmpty();
}

// A null source leaves everything as it was; it does not clear the attributes.
void TVClass_GraphicAttributes::SetFromObjectType(const TVClass_ObjectType* SourceObjectType) {
  if (!SourceObjectType) return;
  // Both structures are emptied first, because the loop below fills only those the new type has.
  // Otherwise a type with line attributes alone would keep the polyline attributes of the type
  // before it.
  LineAttributes()->ResetProperties();
  PolylineAttributes()->ResetProperties();
  TVClass_ObjectTypeDescription* d = ObjectTypeDescription();
  d->SetDescriptor(SourceObjectType->Descriptor());
  d->SetDisplayName(SourceObjectType->DisplayNameCLDefault());
  d->SetOptions(SourceObjectType->Options());
  const TVClass_ObjectTypeDefinitions* definitions = GlobalObjectTypeDefinitions();
  // Without global definitions the description is already set, and both structures stay reset.
  if (!definitions) return;
  for (TV_Vardok* item : definitions->ObjectTypeCoreStructures(SourceObjectType->Descriptor(), kAttributeStructureKind)) {
    const auto* structure = dynamic_cast<const TVClass_TableStructure*>(item);
    const TVClass_TableDescription* description = structure ? structure->Description() : nullptr;
    // Items that are not table structures, or have no description, cannot be assigned to a kind
    // and are passed over.
    if (!description) continue;
    // The loop does not stop at a match, so of several structures with the same option the last
    // one is assigned last.
    if (description->Tab_Opt() == kLineAttributesOption) LineAttributes()->AssignClass(structure);
    else if (description->Tab_Opt() == kPolylineAttributesOption) PolylineAttributes()->AssignClass(structure);
  }
}

void TVClass_GraphicAttributes::SetNewLTPDescriptor(const QString& Value) {
  const TVClass_ObjectTypeDefinitions* definitions = GlobalObjectTypeDefinitions();
  if (!definitions) return;
  // An unknown descriptor changes nothing: the type set before stays, and the caller is not told.
  if (const TVClass_ObjectType* type = definitions->FindObjectType(Value, false)) SetFromObjectType(type);
}
