#pragma once
// Job steps that work on the objects a node stands for: the node describes them as an
// object query, the database runs it, and a query method does the work (the
// ground-description export or the unpacking of data sequences). A node that cannot
// describe its objects leaves the step with nothing to do.

#include "exchange/publication/publication.h"

class TVClass_PublicationElementExportGroundDesc : public TVClass_PublicationElement {
  VARDOK_CLASS(TVClass_PublicationElementExportGroundDesc, TVClass_PublicationElement)
  VARDOK_FIXED_DECLARATIONS(TVClass_PublicationElementExportGroundDesc)
 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  bool Execute(TVClass_Database* Database, TV_Vardok* VOMClass) override;

  // A configuration part of the ground description, appended to the database's
  // descriptor after ":".
  QString DescriptionTypeMacro() const { return GetPVString(6); }
  void SetDescriptionTypeMacro(const QString& V) { SetPVString(6, V); }
};

class TVClass_PublicationElementUnzipDataSequences : public TVClass_PublicationElement {
  VARDOK_CLASS(TVClass_PublicationElementUnzipDataSequences, TVClass_PublicationElement)
 public:
  QString GetUserClassName() const override;
  bool Execute(TVClass_Database* Database, TV_Vardok* VOMClass) override;
};
