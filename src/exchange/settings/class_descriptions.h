/*
 * Declares the tree of descriptions as persistent classes whose accessors keep no fields of their
 * own but read and write numbered properties of the base class. The root leads to class
 * descriptions, and these lead to their property descriptions and to references naming possible
 * child classes. InitProperties has to have created a property before its accessor is of use, and
 * the root alone also takes the stream role.
 */
#pragma once
// The developer documentation file: model classes described for people and programs
// outside the system (class id, name, description, numbered properties and the classes
// a class may hold). The system only keeps, loads and saves it.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

// One property of a described class. The described limits, default and type are plain data here
// and do not affect how this object stores its own values.
class TVClass_VardokPropertyDescription : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokPropertyDescription, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return PropertyName(); }

  // One byte, so 0 to 255: a larger number is cut on the way in, and 300 would arrive as 44.
  quint8 PropertyIndex() const { return GetPVByte(1); }
  void SetPropertyIndex(quint8 V) { SetPVByte(1, V); }
  QString PropertyXMLID() const { return GetPVString(2); }
  void SetPropertyXMLID(const QString& V) { SetPVString(2, V); }
  QString PropertyStreamType() const { return GetPVString(3); }
  void SetPropertyStreamType(const QString& V) { SetPVString(3, V); }
  QString PropertyName() const { return GetPVString(4); }
  void SetPropertyName(const QString& V) { SetPVString(4, V); }
  QString PropertyDescription() const { return GetPVString(5); }
  void SetPropertyDescription(const QString& V) { SetPVString(5, V); }
  // Kept as text whatever the described type is, while the limits below are real numbers.
  QString PropertyDefaultValue() const { return GetPVString(6); }
  void SetPropertyDefaultValue(const QString& V) { SetPVString(6, V); }
  // Stored as given; the two limits are not compared with each other or with the default value.
  double PropertyMin() const { return GetPVReal(7); }
  void SetPropertyMin(double V) { SetPVReal(7, V); }
  double PropertyMax() const { return GetPVReal(8); }
  void SetPropertyMax(double V) { SetPVReal(8, V); }
};

class TVClass_VardokPropertyDescriptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokPropertyDescriptions, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

// A class that may appear as a child.
class TVClass_VardokClassDescriptionRef : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokClassDescriptionRef, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VardokClassDescriptionRef)

 public:
  void InitProperties() override;
  // A byte like PropertyIndex, with the same range.
  quint8 ClassIndex() const { return GetPVByte(1); }
  void SetClassIndex(quint8 V) { SetPVByte(1, V); }
  // The link to the described class is this text, not a pointer, so renaming a class description
  // does not change the references to it.
  QString VClassName() const { return GetPVString(2); }
  void SetVClassName(const QString& V) { SetPVString(2, V); }
  QString DisplayName() const { return GetPVString(3); }
  void SetDisplayName(const QString& V) { SetPVString(3, V); }
};

class TVClass_VardokSubClassDescriptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokSubClassDescriptions, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

// The two collections have getters but no setters: they are filled in place and not exchanged.
class TVClass_VardokClassDescription : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokClassDescription, TV_Vardok)

 public:
  void InitProperties() override;
  qint32 ClassID() const { return GetPVInt32(1); }
  void SetClassID(qint32 V) { SetPVInt32(1, V); }
  QString VardokClassName() const { return GetPVString(2); }
  void SetVardokClassName(const QString& V) { SetPVString(2, V); }
  QString ClassDescription() const { return GetPVString(3); }
  void SetClassDescription(const QString& V) { SetPVString(3, V); }
  // The index has to match the one in InitProperties, since the cast to the collection's type
  // depends on it.
  TVClass_VardokPropertyDescriptions* GetVardokPropertyDescriptions() const {
    return GetObjectAs<TVClass_VardokPropertyDescriptions>(4);
  }
  TVClass_VardokSubClassDescriptions* GetVardokSubClassDescriptions() const {
    return GetObjectAs<TVClass_VardokSubClassDescriptions>(5);
  }
};

class TVClass_VardokClassDescriptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokClassDescriptions, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

// Inherits the stream interface besides the persistent base, which gives the whole tree its own
// stream identifier.
class TVClass_VardokDeveloperDocumentation : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_VardokDeveloperDocumentation, TV_Vardok)

 public:
  void InitProperties() override;
  // OldStreamClassID is an output, written on each call.
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  TVClass_VardokClassDescriptions* GetVardokClassDescriptions() const {
    return GetObjectAs<TVClass_VardokClassDescriptions>(1);
  }
};
