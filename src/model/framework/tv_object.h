#pragma once
// TV_Object: the root of everything that stands in the item list of a model
// object: one ident byte and the two stream operations.

#include <QtGlobal>

class TSReader;
class TSWriter;

class TV_Object {
 public:
  TV_Object() = default;
  TV_Object(const TV_Object&) = delete;
  TV_Object& operator=(const TV_Object&) = delete;
  virtual ~TV_Object() = default;

  // The item's number within the object that holds it; 0 after construction.
  quint8 Ident() const { return FIdent; }
  void SetIdent(quint8 AIdent) { FIdent = AIdent; }

  // Writes the item (tag, ident and payload) to the binary object stream.
  virtual void TVStore(TSWriter& W) = 0;
  // Reads the item's ident and payload; the tag has been consumed by the caller.
  virtual void TVLoad(TSReader& R) = 0;

  // Kind tests without run-time type lookups: the item list holds both.
  bool IsProperty() const { return FKind == KindProperty; }
  bool IsVardok() const { return FKind == KindVardok; }

 protected:
  enum : quint8 { KindOther = 0, KindProperty = 1, KindVardok = 2 };
  explicit TV_Object(quint8 AKind) : FKind(AKind) {}

  quint8 FIdent = 0;

 private:
  quint8 FKind = KindOther;
};
