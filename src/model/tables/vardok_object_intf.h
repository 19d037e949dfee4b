#pragma once
// The view of a stored object that its tables ask for their structure: a table
// of a stored object owns no structure of its own and borrows the one its object's
// type defines for the table's descriptor.
//
// Implemented by the stored object (src/data/objects), which sits above the table
// model; the view is declared here so the table model needs nothing of it. No
// reference counting: the object's owner decides its lifetime.

#include <QString>

class TVClass_TableStructure;

class IVardokObject {
 public:
  static constexpr const char* IID = "{52B311AC-4ACF-4B01-9259-B18505BFD4AA}";

  // The data-table structure of the descriptor in the object's object-type
  // definitions; nil when the object has no object descriptor, cannot reach its
  // database, or its object type has no table of that descriptor.
  virtual TVClass_TableStructure* GetDataTableStructure(const QString& ATableDescriptor) const = 0;

 protected:
  ~IVardokObject() = default;
};
