#pragma once
// What publication jobs and export methods need of an object-manager node. They sit
// above the tree and read a node only through these operations, which the tree's nodes
// install at load time, so the object manager keeps the list. A null operation or a
// VOMClass that is no node answers as "no node".

#include <QString>
#include <functional>

#include <QList>
#include <QStringList>

class TV_Vardok;
class TVClass_Database;
class TVClass_Publication;
class TVClass_Selectors;
class TVClass_VQQuery;
class TVClass_VQResultObject;

enum TPublicationNodeCapability {
  pnc_SendData,
  pnc_MesExport,
  pnc_SEPExport,
  pnc_SHPExport,
  pnc_CreateDatabaseReport,
  pnc_XMLExport,
  pnc_AGSExport,
  pnc_UnzipDataSequences,
  pnc_GroundDescriptionsExport,
};

// What an export sees a node as: the one object of an object node, or the objects of an
// object-query node.
enum TPublicationObjectNodeKind { ponk_None, ponk_ObjectQuery, ponk_Object };

// What an export method runs over: every object of a query node, or a node's one object.
enum TExportMode : quint8 { em_Query, em_singleObject };

struct TPublicationNodeIDs {
  QString PRJ_ID;
  qint32 LOC_ID = 0;
  QString INV_ID;
};

// The measuring points of a measurement node (the objects stay the node's).
struct TPublicationMesPoints {
  // A measuring-point node: its one point; else the executed query's points in order.
  bool SinglePoint = false;
  QList<const TVClass_VQResultObject*> Points;
  // The executed query of a query or selection node; nil for a point.
  const TVClass_VQQuery* Query = nullptr;
  // The pre-selection's selectors of a selection node; nil otherwise.
  const TVClass_Selectors* Selectors = nullptr;
};

struct TPublicationNodeAccess {
  // False when the object is no object-manager node.
  std::function<bool(TV_Vardok* ANode, TPublicationNodeIDs& AIDs)> IDs;
  std::function<qint32(TV_Vardok* ANode)> ChildCount;
  std::function<TV_Vardok*(TV_Vardok* ANode, qint32 AIndex)> Child;
  // Expands the node one level so that its children are there.
  std::function<void(TV_Vardok* ANode)> Expand;
  std::function<bool(TV_Vardok* ANode, TPublicationNodeCapability ACapability)> Can;
  // Fills the empty query (a TVClass_VQQuery) so that it finds the node's objects; false
  // when the node cannot describe its objects as a query.
  std::function<bool(TV_Vardok* ANode, TV_Vardok* AQuery)> PrepareObjectQuery;
  // False (and no points) for a node that is no measuring point, measurement query or
  // measurement selection.
  std::function<bool(TV_Vardok* ANode, TPublicationMesPoints& APoints)> MesPoints;
  std::function<TPublicationObjectNodeKind(TV_Vardok* ANode)> ObjectNodeKind;
  // The node's branch expanded and its object query executed (the query the node
  // keeps); nil when the node has none.
  std::function<TVClass_VQQuery*(TV_Vardok* ANode)> ExecutedObjectQuery;
  // The ids (as texts) of the documents below a documents node or a document folder;
  // false for a node that holds no documents.
  std::function<bool(TV_Vardok* ANode, QStringList& AIDs)> DocumentIDs;
};

const TPublicationNodeAccess& PublicationNodeAccess();
void SetPublicationNodeAccess(TPublicationNodeAccess AAccess);

// The publication jobs the tree shows. Their one list belongs to the publications above
// the tree, which install this access when their library is loaded; without it the tree
// shows no jobs.
struct TPublicationJobsAccess {
  // The list's jobs in order; false when there is no list (before core start, after its stop).
  std::function<bool(QList<TVClass_Publication*>& AJobs)> Jobs;
  // Empties the list and reads it again from the configuration folder when one is given;
  // nothing without a list.
  std::function<void(const QString* AConfigFolder)> Reload;
  // The file the job was read from.
  std::function<QString(const TVClass_Publication* AJob)> FileName;
};

const TPublicationJobsAccess& PublicationJobsAccess();
void SetPublicationJobsAccess(TPublicationJobsAccess AAccess);

// The export mode for the node's kind; AMode stays as it is for a node of neither kind
// (or while no node access is installed).
void SetExportModeFromNode(TV_Vardok* ANode, TExportMode& AMode);
