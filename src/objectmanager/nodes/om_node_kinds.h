#pragma once
// The node kinds the tree base looks for above or below a node, in the least form the
// base needs: the database node with its database, the project node with its project
// parameters, the query, object, measuring-point, value-selection and document nodes.
// Each kind's presentation, children and methods are completed in place.

#include <memory>

#include "data/databases/project_params.h"

#include "objectmanager/nodes/om_database_nodes.h"
#include "objectmanager/nodes/om_document_nodes.h"
#include "objectmanager/nodes/om_elementar.h"

class TVClass_Database;

class TVOMDB_ObjectQuery : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_ObjectQuery, TVOM_Elementar)
 public:
  bool Publication_CanXMLExport() override { return true; }
  bool Publication_CanAGSExport() override;
  bool Publication_CanGMSExport() override;
  bool Publication_CanGroundDescriptionsExport() override;
};

class TVOMDB_MesQuery : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_MesQuery, TVOM_Elementar)
 public:
  bool Publication_CanMesExport() override;
};

class TVOMDB_Object : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_Object, TVOM_Elementar)
 public:
  // The document link id names this object: its project id, its object number and no
  // measuring point (characters 14 to 16 read as 0).
  bool IsADCINVID(const QString& AInvid) const;
  bool Publication_CanXMLExport() override { return true; }
  bool Publication_CanAGSExport() override;
};

class TVOMDB_MesPoint : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_MesPoint, TVOM_Elementar)
 public:
  bool Publication_CanMesExport() override;
};

class TVOMDB_MesSelection : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_MesSelection, TVOM_Elementar)
 public:
  bool Publication_CanMesExport() override;
};


// A folder below the query-definition folder.
class TVOMSY_Folder : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_Folder, TVOM_Elementar)
 public:
  // The full path with a trailing delimiter.
  QString FolderName;
  QString GetFolderName() const override { return FolderName; }
  // The last folder name of the path.
  QString GetUserClassName() const override { return FolderName.section(QLatin1Char('/'), -2, -2); }
  qint32 GetImageIndex() const override { return 129; }
};
