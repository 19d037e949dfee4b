#pragma once
// A project of an open database in the object-manager tree. Expanding it opens the
// project in the database collection, remembers it among the recently used projects
// and shows its branches.

#include <memory>

#include "data/databases/project_params.h"
#include "objectmanager/nodes/om_elementar.h"

class TVardokProjectItem;
class TVOMDB_Objects;
class TVOMDB_MesPoints;

// The recently used projects kept in the configuration.
inline constexpr qint32 ProjectHistoryMax = 5;

class TVOMDB_Project : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_Project, TVOM_Elementar)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override { return DisplayName(); }
  qint32 GetImageIndex() const override { return 99; }
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  bool GetADCLinkInfo(QString& AOwnerID, QString& ALinkID, bool& AReadOnly,
                      TADC_TreeEntryType& AEntryType) const override;
  TADCObjectNode GetADCLinkObjType() const override { return adcn_Project; }
  bool ShowDocumentsNodeOnlyIfDocsExists() const override { return false; }
  bool Publication_CanSendData() override;
  QString GetQueryTemplateObjectID() const override { return ProjectGUID(); }
  QString PRJ_ID() const override;

  TVClass_ProjectParams* ProjectParams() const { return FProjectParams.get(); }
  // The project manager's item of the project, looked up by GUID each time (a reload of
  // the project manager replaces its items); nil when none.
  TVardokProjectItem* Item() const;
  QString DisplayName() const;
  QString ProjectGUID() const;
  // The database collection holds the project open.
  bool IsOpen() const;
  // The project goes to the front of the recently used projects (at most five).
  void AddToHistory();
  // The first recently used entry with the project's id is removed.
  void DeleteFromHistory();
  // Closes the project in the collection and frees the branches.
  void Close();
  TVOMDB_Objects* GetLocationsNode() const;
  TVOMDB_MesPoints* GetMesPointsNode() const;
  // Query nodes whose SQL query ran are refreshed: objects first, then measurements.
  void RefreshOpenQuerys();
  // A newly used object type reaches the objects and measuring-points branches.
  void CheckForNewLTP(const QString& TheLTPDesc);

 private:
  std::unique_ptr<TVClass_ProjectParams> FProjectParams;
};
