#pragma once
// Small actions the object-manager tree attaches to a database node to work with the
// map documents of that database: list the maps with preview pictures and jump to
// one, create a new map document, or open the map cache of the database. They hold no
// stored values; each works on one node and reports its end through its events.

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TMapCacheDatabase;
class TVClass_Table;
class TVOM_Elementar;

// Where the actions hand their start-up requests (method ident 2 with parameter 10:
// open the map; 166: analyse it) after selecting the node. The hosting shell may set
// it; nothing in the service does, so the requests are dropped.
using TMapActionStartupHandler = std::function<void(TVOM_Elementar* ANode, qint32 AMethodIdent, qint32 AMethodParam)>;
TMapActionStartupHandler& MapActionStartupHandler();

class TVClass_VORE_MapAction : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapAction, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_MapAction)

 public:
  using TNotifyEvent = std::function<void(TVClass_VORE_MapAction* Sender)>;

  void InitProperties() override;
  virtual void SetVOMClass(TVOM_Elementar* Value) { FVOMClass = Value; }
  TVOM_Elementar* VOMClass() const { return FVOMClass; }

  TNotifyEvent OnBackClicked;
  TNotifyEvent OnActionFinished;
  QString ActionName;

 protected:
  // Opens the document node of the id found below AStartNode (select, request by the
  // action's name); false when there is no such node.
  bool OpenMapNode(TVOM_Elementar* AStartNode, qint32 AADC_ID);
  // The first document node of the id, depth first from ANode itself.
  static TVOM_Elementar* FindDocumentNode(TVOM_Elementar* ANode, qint32 AADC_ID);
  TVOM_Elementar* FVOMClass = nullptr;
};

class TVClass_VORE_MapActions : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapActions, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

class TVClass_VORE_MapAction_ListMaps : public TVClass_VORE_MapAction {
  VARDOK_CLASS(TVClass_VORE_MapAction_ListMaps, TVClass_VORE_MapAction)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_MapAction_ListMaps)

 public:
  static constexpr qint32 kThumbSize = 128;

  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  // The maps of the node's database linked to a project, object or the database, by
  // name (ADC_ID, ADC_NAME, PRJ_ID, INVID); read on first use.
  TVClass_Table* InfoTable();
  // One 128 x 128 preview picture per row of the table, in row order.
  void FillPreviewThumbs();
  const QList<QImage>& ImageList() const { return FImageList; }
  void NavigateToADC(qint32 AADC_ID);

 private:
  QList<QImage> FImageList;
  std::unique_ptr<TVClass_Table> FInfoTable;
};

class TVClass_VORE_MapAction_NewMap : public TVClass_VORE_MapAction {
  VARDOK_CLASS(TVClass_VORE_MapAction_NewMap, TVClass_VORE_MapAction)

 public:
  // Whether the node's database holds a map document of exactly that name.
  bool CheckNameExisting(const QString& AName) const;
  // Stores a new map document with the defaults in the folder "Maps" of the database's
  // documents (made when missing), refreshes the documents branch and opens the map.
  // The new document's id.
  qint32 NewMap(const QString& AName, bool UseOSM, qint32 AEPSGCode);
};

class TVClass_VORE_MapAction_HandleCache : public TVClass_VORE_MapAction {
  VARDOK_CLASS(TVClass_VORE_MapAction_HandleCache, TVClass_VORE_MapAction)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_MapAction_HandleCache)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  // Stores the node and opens the map cache of its database's connection.
  void SetVOMClass(TVOM_Elementar* Value) override;
  TMapCacheDatabase* CacheDatabase() const { return FCacheDatabase.get(); }

 private:
  std::unique_ptr<TMapCacheDatabase> FCacheDatabase;
};
