#pragma once
// Two thin methods of an object-query node: they hand the node's executed object query
// to the ground-description export and to the data-sequence unpacking, which do the work.

#include <QString>

#include "exchange/publication/publication_method.h"

class TVClass_PublicationMethodExportGroundDescriptions : public TVClass_PublicationMethod {
  VARDOK_CLASS(TVClass_PublicationMethodExportGroundDescriptions, TVClass_PublicationMethod)
 public:
  QString GetUserClassName() const override;
  void Execute() override;

  // The ground description to export (table descriptor, ":" and detail) and the
  // caller's index of that choice; set by the caller, not stored.
  QString FDescriptionTypeDesc;
  qint32 FDescriptionItemIndex = 0;
};

class TVClass_PublicationMethodUnzipDataSequences : public TVClass_PublicationMethod {
  VARDOK_CLASS(TVClass_PublicationMethodUnzipDataSequences, TVClass_PublicationMethod)
 public:
  QString GetUserClassName() const override;
  // Outside automation the success is shown.
  void Execute() override;
};
