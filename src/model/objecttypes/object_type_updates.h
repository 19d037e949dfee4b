#pragma once
// The object types of a database whose stored version is older than the system's:
// one update pair per type (a copy of the stored type and of the system's type).

#include "model/framework/tv_vardok.h"
#include "model/objecttypes/object_type_versions.h"

class TVClass_ObjectType;

class TVClass_ObjectTypeUpdates : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectTypeUpdates, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_ObjectTypeUpdate* Update(qint32 Index) const;
  // Appends a pair holding copies of both object types.
  TVClass_ObjectTypeUpdate* AddUpdate(const TVClass_ObjectType& ASource,
                                      const TVClass_ObjectType& ADestination);
};
