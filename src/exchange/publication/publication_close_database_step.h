#pragma once
// The close-database step of a job: asks the host to close the database after the job
// by queueing start-up request 81; its presence also makes the method ask to close.

#include "exchange/publication/publication.h"

class TVClass_PublicationElementCloseDatabase : public TVClass_PublicationElement {
  VARDOK_CLASS(TVClass_PublicationElementCloseDatabase, TVClass_PublicationElement)
 public:
  QString GetUserClassName() const override;
  bool Execute(TVClass_Database* Database, TV_Vardok* VOMClass) override;
};
