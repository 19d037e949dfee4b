#pragma once
// The tree of layouts a quick view offers: layout lists (".VLL") with their report,
// group and all-layouts folders, layout collections (".VLC") with their reports, and
// directories of single layout files (".VLO"), built from a configuration kept in the
// user registry. Graphics of list and collection layouts are copies of the loaded
// list's; single layout files are loaded on demand by TQVLoader threads. A loader holds
// QVLoaderLock from before it opens its file until the thread that owns the tree has
// prepared the document for the quick view, so one layout is loaded and prepared at a
// time. That thread runs the preparation from its event loop, or at once whenever it
// waits for a loader itself; it never takes the lock. At most five loaders are started
// by ExecuteGraphicLoader; a node that finds five waits with a 100 ms retry timer.

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>

#include "graphics/document/quick_view_node_objects.h"
#include "framework/persistent/tv_vardok.h"

class QThread;
class QTimer;
class TQVLoader;
class TVClass_Graphic;
class TVClass_FavouredLayouts;
class TVClass_IDList;
class TVClass_LayoutList;
class TVClass_LayoutLists;
class TVClass_LayoutReferenceList;
class TVClass_LayoutReferenceLists;
class TVClass_QVLayout;
class TVClass_QVLayouts;
class TVClass_StringList;
class TVClass_VQResult;

enum QVLConfigRegOption : quint8 { CRG_FullSave, CRG_SingleLL };
enum QVLConfigAutoFullScreenType : quint8 { qvft_never, qvft_ever, qvft_startlayout, qvft_startportallayout };
enum TQVLayoutFolderType : quint8 { qvlft_LayoutList, qvlft_folder, qvlft_report, qvlft_group, qvlft_allLayouts };

// Held by a loader from before it opens its file until its document is prepared; never
// taken by a thread that owns a tree.
extern std::mutex QVLoaderLock;
// Loaders alive; changed only on the owning thread.
extern qint32 QVLoaderCount;
inline constexpr qint32 kMaxQVLoaders = 5;
inline constexpr qint32 kQVLoaderRetryMs = 100;
// The program-wide tree, nil until a user interface makes one; the service makes none.
extern std::unique_ptr<TVClass_QVLayouts> GlobalQVLayouts;
// Runs, on the calling thread, every preparation that loaders started by this thread
// wait for; true when it ran any. The event loop runs it too; a thread without one calls
// it while it waits.
bool CheckQVSynchronize();

class TVClass_QVLayoutsConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_QVLayoutsConfig, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_StringList* LayoutLists() const;
  TVClass_StringList* LayoutFolders() const;
  // Below "ChildWindows\GRFMAIN": the lists and folders, the last layout and the
  // full-screen mode; system lists and folders of the main ini file are never written.
  void REGSave(QVLConfigRegOption AOption);
  void REGRestore(QVLConfigRegOption AOption);
  // The node becomes the last layout: its file, or its list's file, its report or group
  // folder ("REPORT:" or "GROUP:" + name) and its name.
  void MerkeLastLayout(TVClass_QVLayout* ANode);
  // Whether the name is one of the main ini file's layout lists or folders.
  bool IsListFromIniFile(const QString& AName) const;
  bool IsFolderFromIniFile(const QString& AName) const;

  QString LastLayoutList, LastLayoutParent, LastLayout;
  TV_Vardok* LastLayoutObject = nullptr;
  qint32 LastObjectStartIndex = 0;
  QVLConfigAutoFullScreenType AutoFullScreenType = qvft_never;
};

// Folders and layout nodes, mixed.
class TVClass_QVLayoutFolderObjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_QVLayoutFolderObjects, TV_Vardok)

 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  class TVClass_QVLayout* FindChildLayout(const QString& ALayoutName) const;
  // Appends the direct child layouts; AHasMFrame when one of them has a multi-object
  // frame, AHasSFrame when one has none.
  void AddLayoutsToList(QList<TVClass_QVLayout*>& AList, bool& AHasMFrame, bool& AHasSFrame) const;
};

class TVClass_QVLayoutFolder : public TV_Vardok {
  VARDOK_CLASS(TVClass_QVLayoutFolder, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;

  QString FolderName() const { return GetPVString(1); }
  void SetFolderName(const QString& V) { SetPVString(1, V); }
  TVClass_QVLayoutFolderObjects* FolderObjects() const { return GetObjectAs<TVClass_QVLayoutFolderObjects>(2); }

  class TVClass_QVLayout* FindLayoutFile(const QString& AFileName) const;
  // This folder or the first below it whose folder name is the name (trailing delimiters
  // and letter case aside).
  TVClass_QVLayoutFolder* FindFolder(const QString& AFolderName);
  class TVClass_QVLayout* FindLayoutListLayout(const QString& AKey, TVClass_QVLayoutFolder*& AParentReport) const;
  bool HasLayouts() const;
  void RemoveEmptyFolders();
  // Sub folders first, then the layouts, each by name.
  void ResortFolderObjects();
  // The graphics of the list and collection layouts at or below the folder, copied and
  // prepared where they are not yet.
  void PrepareLayouts();
  // Every layout below with a graphic reloads the snippets that use the file.
  void CheckLayoutSnippets(const QString& AAbsoluteName);
  // A portrait and a landscape map print layout for each sheet A4 to A0.
  void AddVOREFormatLayouts(bool ACurrentMapView);
  // " - " and each child's name (40 characters at most) per line.
  QString GetThumbPreviewText() const;
  // Whether a layout of the folder is calculated as soon as it is shown; kept per source
  // name in the user registry, true unless stored as 0.
  bool ImmediateCalculate() const;
  void SetImmediateCalculate(bool AValue);
  QString GetOptionsSection() const;
  void CreateRealTimeThumbs() {}

  TQVLayoutFolderType LayoutFolderType = qvlft_folder;
  QString SourceName;
  TVClass_LayoutList* PLayoutList = nullptr;
  qint32 SpecialImageIndex = -1;
};

class TVClass_QVLayoutFolders : public TV_Vardok {
  VARDOK_CLASS(TVClass_QVLayoutFolders, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_QVLayoutFolder* Folder(qint32 AIndex) const;
};

class TVClass_QVLayout : public TV_Vardok {
  VARDOK_CLASS(TVClass_QVLayout, TV_Vardok)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return IsPortalLayout() ? 287 : 145; }
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;
  QString GetFrameMainCaption() const override;
  QString GetFrameMainHint() const override;
  // The frames let go of their objects, except on a map print layout.
  void BeforeLeaveNode() override;

  void PrepareQVGraphic();
  void PrepareGraphicForQV();
  // 0: nothing to load; 1: a load runs or waits for a free loader; 2: a loader started.
  qint32 ExecuteGraphicLoader(void* AListItem);
  // Unless the graphic is ready: a loader is started (or the running one taken) and
  // waited for, its preparation run here. Whether anything was done.
  bool GraphicNeeded();
  void QVListItemTimerHit();
  void RemoveFromListItem() { QVListItem = nullptr; }
  // A running loader is waited for and completed here, before anything else touches
  // the graphic it fills.
  void FinishLoader();

  void SaveQVWork(TVClass_Graphic& ASourceGraphic, bool ARefreshGraphic);
  TVClass_QVLayout* SaveQVWorkAs(TVClass_Graphic& ASourceGraphic, const QString& ANewName);
  TVClass_QVLayoutFolder* GetSaveAsFolder() const;
  QString GetSaveAsNewFileName(const QString& ANewName) const;
  bool HasSaveAsNewName(const QString& ANewName) const;
  QString GetCOMParameter() const;
  QString LayoutFileName() const { return FParentVLL ? QString() : FileName; }
  // The node of that file (relative names in this node's folder) among this node's siblings.
  TVClass_QVLayout* FindPortalLayout(const QString& ALayoutName) const;
  bool IsPortalLayout() const;
  // The enclosing tree shows map print layouts.
  bool IsVOREPrintLayout() const;
  bool HasMFrame() const;
  // The folder's option (the list root's for a list layout); true outside a tree.
  bool ImmediateCalculate() const;
  // The thumbnail of the node's graphic, else of its source in the list; null when none.
  QImage ThumbNeeded();
  void CreateRealTimeThumb();
  void RedrawAllMFrameDataSequences();
  void SetParentLayoutList(TVClass_LayoutList* AList);
  void SetParentLayoutList(TVClass_LayoutReferenceList* ACollection);
  // Quick-view layouts are not printed from the tree.
  void Print() {}
  // The tree's objects handed to the graphic; the graphic's text without its first
  // character, at most 255 characters (empty without a graphic).
  QString AssignQVVOMObjects(bool AAllowAssignStartObjectOnly);
  // The objects of the enclosing tree; raises "IERR:ParentLayouts" outside a tree.
  TVClass_VQResult* VOMObjects() const;

  QString FileName;
  TVClass_LayoutList* FParentVLL = nullptr;
  // The layout collection of a collection layout (not owned); LayoutListID is then the
  // layout's index in it.
  TVClass_LayoutReferenceList* FParentVLC = nullptr;
  qint32 LayoutListID = -1;
  std::unique_ptr<TVClass_Graphic> GGraphic;
  bool GGraphicCalculated = false;
  bool InGraphicLoader = false;
  void* QVListItem = nullptr;
  std::unique_ptr<QTimer> QVListItemTimer;
  TVClass_Graphic* PLLGraphic = nullptr;
  qint32 SingleFrameCount = 0;
  qint32 ObjectStartIndex = 0;
  QString LoadException;
  // A document of the object the layout shows (not owned).
  TV_Vardok* ADCObject = nullptr;
  bool VOREPrintCalculated = false;
  bool ManualDataCalculated = false;
  std::unique_ptr<TVClass_IDList> PageStartsAtPerObject;
  // The caption of the attached list item after a load ("_").
  QString ListItemCaption;

 private:
  friend class TQVLoader;
  void StartLoader();
  void LoadGraphicDone(TQVLoader* ALoader);
  TQVLoader* FLoader = nullptr;
  // Cleared when the node goes, so that a late completion finds it gone.
  std::shared_ptr<bool> FAlive;
};

class TVClass_QVLayouts : public TV_Vardok {
  VARDOK_CLASS(TVClass_QVLayouts, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return ShowFavouredLayouts ? 291 : 95; }
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;
  // The favoured layouts in favoured mode, else the root folders.
  void TreeViewUI_CreateChildNodes() override;

  TVClass_QVLayoutsConfig* Config() const { return GetObjectAs<TVClass_QVLayoutsConfig>(1); }
  TVClass_LayoutLists* LayoutLists() const;
  TVClass_QVLayoutFolders* LayoutFolders() const { return GetObjectAs<TVClass_QVLayoutFolders>(3); }
  TVClass_VQResult* VOMObjects() const;
  TVClass_LayoutReferenceLists* RuntimeVLCs() const { return FRuntimeVLCs.get(); }

  // Lists first, their layouts prepared, then the folders; errors of one entry go to
  // AErrorLines and the next entry follows.
  void PrepareFromConfig(QStringList& AErrorLines);
  // Saves the configuration, drops everything built and builds the tree again.
  void RefreshFromConfig(QStringList& AErrorLines);
  // A ".VLL" list's or ".VLC" collection's root folder; nil for a missing file or another
  // extension.
  TVClass_QVLayoutFolder* AddLayoutList(const QString& AFileName, bool ARaiseErrors);
  // Finds the configuration's last layout among the new nodes when ASearchConfig is given.
  TVClass_QVLayoutFolder* AddLayoutListFolder(TVClass_LayoutList& AList, TVClass_QVLayoutsConfig* ASearchConfig);
  // A report folder per report with a node per valid layout index.
  TVClass_QVLayoutFolder* AddLayoutCollection(TVClass_LayoutReferenceList& ACollection);
  // A directory's root folder; nil when the directory does not exist.
  TVClass_QVLayoutFolder* AddFolder(const QString& AFolderName);
  TVClass_QVLayout* AddSingleLayoutFile(const QString& AFileName);
  // A directory (any type but qvlft_LayoutList) or a list or collection added after the
  // build; the roots are resorted and every layout prepared. List errors are raised.
  TVClass_QVLayoutFolder* AddRunTimeFolder(TQVLayoutFolderType AFolderType, const QString& AName);
  // The root folder goes, with its list or collection.
  void DeleteRunTimeFolder(TQVLayoutFolderType AFolderType, const QString& AName);
  TVClass_QVLayoutFolder* RefreshRunTimeFolder(TQVLayoutFolderType AFolderType, const QString& AName);
  TVClass_QVLayoutFolder* FindARootFolder(TQVLayoutFolderType AType, const QString& ASourceName) const;
  TVClass_QVLayout* FindLayoutFile(const QString& AFileName) const;
  TVClass_QVLayoutFolder* FindFolder(const QString& AFolderName) const;
  // The node of the file shows a prepared copy of the changed graphic.
  void CheckRefreshLayoutFile(const QString& AFileName, const TVClass_Graphic& AChangedGraphic);
  // The other nodes of the same list layout show a prepared copy of the source node's graphic.
  void CheckRefreshLayoutListLayout(const TVClass_QVLayout& ASourceNode);
  // Layout lists and collections first, then directories, each by name.
  void ResortRootFolders();
  void CheckLayoutSnippets(const QString& AAbsoluteName);
  // "LAYOUT:" or "REPORT:" (any case) + name, optionally "|" + list file, or a file name.
  TVClass_QVLayout* COMLayoutNeeded(const QString& AParameter, bool ARefreshTree,
                                    TVClass_QVLayoutFolder*& AParentReport);
  void PrepareAllLayouts();
  // The "LAYOUT:" node of that name in the root folder of the source's layout list.
  TVClass_QVLayout* FindLayoutListLayout(const TVClass_QVLayout& ASourceLayout, const QString& ALayoutName) const;

  // The node's objects become the objects to display (appended or after clearing);
  // anything that is no object-manager node clears them.
  void QVLayoutsHandleDataFromVOMObject(TV_Vardok* ANode, bool AAppend);
  // The favoured list's layouts become the active ones; an entry that fails adds its
  // error lines and the next follows.
  void FavouredLayoutsNeeded(const TVClass_FavouredLayouts* AFavoured, QStringList& AErrorLines);
  // Enters, refreshes or leaves favoured mode and selects the start node.
  void HandleFavouredLayouts(const TVClass_FavouredLayouts* AFavoured, QStringList& AErrorLines,
                             bool& ADoAutoFullScreen);
  void CheckSelectDefaultNode();
  // The destination of a portal link from the source layout; raises 1044 and 1123 when
  // there is none.
  TVClass_QVLayout* PortalLayoutNeeded(const TVClass_QVLayout& ASourceLayout, const QString& ALayoutName);
  // Jump nodes that are not selected leave the tree.
  void RemoveJumpLayouts();

  // A line of the active favoured or jump layouts: its text and its tree node.
  struct TActiveLayout {
    QString Text;
    TV_Vardok* Node = nullptr;
  };

  qint32 LayoutCount = 0;
  // The object-manager node the objects came from (not owned).
  TV_Vardok* VOMNode = nullptr;
  bool ShowFavouredLayouts = false;
  bool OnlyFavouredLayoutsAllowed = false;
  bool ShowVOREPrintLayouts = false;
  QString LastFavouredLayouts;
  QList<TActiveLayout> ActiveFavouredLayouts;
  QList<TActiveLayout> ActiveJumpLayouts;
  // The node the user interface shows as selected (not owned); the service has no tree view.
  TV_Vardok* SelectedNode = nullptr;

 private:
  bool IsActiveNode(const TV_Vardok* ANode) const;
  // Lines of the active lists, the selection and the last layout that lie in the folder go.
  void ForgetNodesIn(const TVClass_QVLayoutFolder& AFolder);
  // The loaded layout collections, owned here.
  std::unique_ptr<TVClass_LayoutReferenceLists> FRuntimeVLCs;
};

// The editor frames of the tree's nodes: a layout that failed to load, a map print
// layout, the favoured tree and the tree of map print layouts.
class TVFrame_QVErrorLayout : public TV_Vardok {
  VARDOK_CLASS(TVFrame_QVErrorLayout, TV_Vardok)
};
class TVFrame_VORE_PrintLayout : public TV_Vardok {
  VARDOK_CLASS(TVFrame_VORE_PrintLayout, TV_Vardok)
};
class TVFrame_QVLayoutsFavoured : public TV_Vardok {
  VARDOK_CLASS(TVFrame_QVLayoutsFavoured, TV_Vardok)
};
class TVFrame_QVLayoutsVOREPrint : public TV_Vardok {
  VARDOK_CLASS(TVFrame_QVLayoutsVOREPrint, TV_Vardok)
};

