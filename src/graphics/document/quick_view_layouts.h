#pragma once
// The tree of layouts a quick view offers: layout lists (".VLL") with their report,
// group and all-layouts folders, and directories of single layout files (".VLO"),
// built from a configuration kept in the user registry. Graphics of list layouts are
// copies of the loaded list's; single layout files are loaded on demand by TQVLoader
// threads that only read and parse the file (one at a time, under QVLoaderLock); the
// document is prepared afterwards on the thread that owns the tree, through a queued
// completion. At most five loaders are alive; a node that finds five waits with a
// 100 ms retry timer. Everything but a loader's file reading runs on the owning thread.

#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

#include "graphics/document/quick_view_node_objects.h"
#include "model/framework/tv_vardok.h"

class QThread;
class QTimer;
class TQVLoader;
class TVClass_Graphic;
class TVClass_FavouredLayouts;
class TVClass_LayoutList;
class TVClass_LayoutReferenceList;
class TVClass_StringList;
class TVClass_VQResult;

enum QVLConfigRegOption : quint8 { CRG_FullSave, CRG_SingleLL };
enum QVLConfigAutoFullScreenType : quint8 { qvft_never, qvft_ever, qvft_startlayout, qvft_startportallayout };
enum TQVLayoutFolderType : quint8 { qvlft_LayoutList, qvlft_folder, qvlft_report, qvlft_group, qvlft_allLayouts };

// Held by every loader while it reads a file; never taken by the owning thread.
extern std::mutex QVLoaderLock;
// Loaders alive; changed only on the owning thread.
extern qint32 QVLoaderCount;
inline constexpr qint32 kMaxQVLoaders = 5;
inline constexpr qint32 kQVLoaderRetryMs = 100;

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
};

class TVClass_QVLayoutFolder : public TV_Vardok {
  VARDOK_CLASS(TVClass_QVLayoutFolder, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;

  QString FolderName() const { return GetPVString(1); }
  void SetFolderName(const QString& V) { SetPVString(1, V); }
  TVClass_QVLayoutFolderObjects* FolderObjects() const { return GetObjectAs<TVClass_QVLayoutFolderObjects>(2); }

  class TVClass_QVLayout* FindLayoutFile(const QString& AFileName) const;
  class TVClass_QVLayout* FindLayoutListLayout(const QString& AKey, TVClass_QVLayoutFolder*& AParentReport) const;
  bool HasLayouts() const;
  void RemoveEmptyFolders();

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

  void PrepareQVGraphic();
  void PrepareGraphicForQV();
  // 0: nothing to load; 1: a load runs or waits for a free loader; 2: a loader started.
  qint32 ExecuteGraphicLoader(void* AListItem);
  // Loads now, on this thread, unless the graphic is ready; a running loader is waited
  // for first (it never waits for this thread). Whether anything was done.
  bool GraphicNeeded();
  void QVListItemTimerHit();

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
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return ShowFavouredLayouts ? 291 : 95; }

  TVClass_QVLayoutsConfig* Config() const { return GetObjectAs<TVClass_QVLayoutsConfig>(1); }
  TVClass_QVLayoutFolders* LayoutFolders() const { return GetObjectAs<TVClass_QVLayoutFolders>(3); }
  TVClass_VQResult* VOMObjects() const;

  // Lists first, their layouts prepared, then the folders; errors of one entry go to
  // AErrorLines and the next entry follows.
  void PrepareFromConfig(QStringList& AErrorLines);
  // A ".VLL" list's or ".VLC" collection's root folder; nil for a missing file or another
  // extension.
  TVClass_QVLayoutFolder* AddLayoutList(const QString& AFileName, bool ARaiseErrors);
  TVClass_QVLayoutFolder* AddLayoutListFolder(TVClass_LayoutList& AList);
  // A report folder per report with a node per valid layout index.
  TVClass_QVLayoutFolder* AddLayoutCollection(TVClass_LayoutReferenceList& ACollection);
  // A directory's root folder; nil when the directory does not exist.
  TVClass_QVLayoutFolder* AddFolder(const QString& AFolderName);
  TVClass_QVLayout* AddSingleLayoutFile(const QString& AFileName);
  TVClass_QVLayoutFolder* FindARootFolder(TQVLayoutFolderType AType, const QString& ASourceName) const;
  TVClass_QVLayout* FindLayoutFile(const QString& AFileName) const;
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
  // The layout lists and collections loaded for the tree, owned here.
  std::vector<std::unique_ptr<TVClass_LayoutList>> FLayoutLists;
  std::vector<std::unique_ptr<TVClass_LayoutReferenceList>> FRuntimeVLCs;
};

