#pragma once
// Layout containers: the layout list (".VLL", layouts stored inside the file with named
// pictures, groups and reports) and the layout collection (".VLC", references to layout
// files of their own plus reports over them). Only a collection produces a portal report.

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TVClass_Graphic;
class TVClass_IDList;
class TVClass_Picture;
class TVardokSynPDFDocument;
class TVO_PortalData;

// A name with an ordered list of 32-bit ids.
class TVClass_NamedIDList : public TV_Vardok {
  VARDOK_CLASS(TVClass_NamedIDList, TV_Vardok)

 public:
  void InitProperties() override;
  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  TVClass_IDList* IDs() const;
};

// A named group of layouts, given by their ids.
class TVClass_LayoutGroup : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayoutGroup, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 129; }
  void InitHelp() override { SetHelpClassID(3728); }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // The layouts of its ids, from the layout list that holds the group; nothing elsewhere.
  void ListViewUI_AddClasses(TV_Vardok* ListViewClasses) override;
  TVClass_NamedIDList* NamedIDs() const { return GetObjectAs<TVClass_NamedIDList>(1); }
  TVClass_IDList* LayoutIDs() const;
};

// A report: the layouts of its ids, in report order.
class TVClass_LayoutReport : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayoutReport, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 266; }
  void InitHelp() override { SetHelpClassID(3728); }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // The layouts of its ids, from the layout list that holds the report, else from the
  // layout collection that holds it.
  void ListViewUI_AddClasses(TV_Vardok* ListViewClasses) override;
  TVClass_NamedIDList* NamedIDs() const { return GetObjectAs<TVClass_NamedIDList>(1); }
  TVClass_IDList* LayoutIDs() const;
};

class TVClass_LayoutGroups : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayoutGroups, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

class TVClass_LayoutReports : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayoutReports, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_LayoutReport* Report(qint32 Index) const;
  TVClass_LayoutReport* AddReport(const QString& AName);
  // The first report whose name equals the text ignoring case; -1 / nil when none.
  qint32 GetReportIdxByName(const QString& ReportName) const;
  TVClass_LayoutReport* GetReportByName(const QString& ReportName) const;
};

// A named picture of a layout list; the layouts' picture elements find it by name.
class TVClass_LayoutListPicture : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayoutListPicture, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return PictureName(); }
  qint32 GetImageIndex() const override { return 70; }
  void InitHelp() override { SetHelpClassID(3728); }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  QString PictureName() const { return GetPVString(1); }
  void SetPictureName(const QString& V) { SetPVString(1, V); }
  TVClass_Picture* Picture() const;
};

class TVClass_LayoutListPictures : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayoutListPictures, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

// The layouts of a list: graphics marked as layouts.
class TVClass_LayoutCollection : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayoutCollection, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_Graphic* Layout(qint32 Index) const;
  void SetAllToLayoutStyle();
  // The user class names of all layouts differ pairwise, ignoring case.
  bool IsLayoutNamesUnique() const;
};

class TVClass_LayoutList : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_LayoutList, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  QString GetClassFileName() const override { return FClassFileName; }
  void SetClassFileName(const QString& V) override { FClassFileName = V; }
  void LoadVardokClassFromStream(TVardokStream& S) override;

  TVClass_LayoutCollection* Layouts() const { return GetObjectAs<TVClass_LayoutCollection>(1); }
  TVClass_LayoutListPictures* LayoutListPictures() const { return GetObjectAs<TVClass_LayoutListPictures>(2); }
  TVClass_LayoutGroups* LayoutGroups() const { return GetObjectAs<TVClass_LayoutGroups>(3); }
  TVClass_LayoutReports* Reports() const { return GetObjectAs<TVClass_LayoutReports>(4); }

  qint32 LayoutCount() const;
  qint32 IndexOfLayout(const TVClass_Graphic* AnLayout) const;
  void AtFreeLayout(qint32 Idx);
  // Takes the layout over (no change mark).
  void AtInsertLayout(qint32 Idx, std::unique_ptr<TV_Vardok> AnLayout);
  // Appends a copy of the layout under the first free list id and answers that id.
  qint32 AddLayout(const TVClass_Graphic& NewLayout);
  // OldLayout takes NewLayout's content and keeps its own list id and place.
  void ExchangeLayout(TVClass_Graphic* OldLayout, const TVClass_Graphic& NewLayout);
  // Frees the first layout of that id and drops the id from every group and report
  // (its first occurrence in each).
  void DeleteLayout(qint32 ID);
  TVClass_Graphic* GetLayoutByLListID(qint32 ALListID, bool IfNotFoundGetFirst) const;
  // The id of the first layout whose non-empty description equals the name exactly; -1.
  qint32 GetLListIDByName(const QString& AName) const;
  TVClass_LayoutListPicture* GetLayoutListPictureByName(const QString& AName) const;
  TVClass_Picture* GetPictureByName(const QString& AName) const;
  void GetImageNames(QStringList& LayoutListImages) const;
  // Every existing layout of the report has the page size of its first; true when the
  // report has no ids or its first id names no layout.
  bool EqualReportPageSizes(const TVClass_LayoutReport* Report) const;
  qint32 GetFirstLayoutIdxOfReport(const TVClass_LayoutReport* Report) const;
  qint32 GetFirstLayoutIdxOfReport(qint32 Idx) const;
  TVClass_Graphic* GetFirstLayoutOfReport(const TVClass_LayoutReport* Report) const;
  // The layouts whose list ids are in IDList (a TVClass_IDList), in the order of its ids.
  void ListViewUI_AddClassesByIDs(TV_Vardok* ListViewClasses, TV_Vardok* IDList) override;
  qint32 GetFreeLListID() const;
  // Unique non-zero list ids; groups and reports keep only ids of existing layouts.
  void FirstCalculation();
  void SaveToFileExt(const QString& FileName);
  // Writes every layout into a file of its own in the folder named after AFileName (cut
  // before its first ".") and a layout collection over them into AFileName.
  void SaveTOVLR(const QString& AFileName);
  using TV_Vardok::AssignRuntime;
  void AssignRuntime(const TVClass_LayoutList& Source);
  // A list cannot make the portal's PDF report; it answers why.
  QString PORTAL_ProduceReport(const QString& ARequestParams);

  QString ADCName;
  bool BadLayoutList = false;
  qint32 ActLayoutNumb = 0;
  // The quick-view folder that shows all layouts of the list (not owned).
  TV_Vardok* PAllQVLayoutsFolder = nullptr;

 private:
  QString FClassFileName;
};

// The layout lists loaded for a quick-view tree.
class TVClass_LayoutLists : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayoutLists, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  TVClass_LayoutList* List(qint32 Index) const;
  // Takes the list over; this collection becomes its parent.
  TVClass_LayoutList* AddList(std::unique_ptr<TVClass_LayoutList> AList);
};

// A reference to a layout file, relative to the collection's file.
class TVClass_LayoutReference : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayoutReference, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_LayoutReference)

 public:
  void InitProperties() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void AfterAddCollectionItem() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;

  QString RelativeFileName() const { return GetPVString(1); }
  void SetRelativeFileName(const QString& V) { SetPVString(1, V); }
  quint16 ID() const { return GetPVWord16(2); }
  void SetID(quint16 V) { SetPVWord16(2, V); }
  QString RealFileName() const;
  void SetRealFileName(const QString& V);
  // Loads the referenced layout once the collection has a file name and the file exists.
  void AddLayoutRuntimeInstance();
  void ClearLayoutRuntimeInstance();
  TVClass_Graphic* ReferencedLayout() const;

 private:
  class TVClass_LayoutReferenceList* Collection() const;
  std::unique_ptr<TV_Vardok> FReferencedLayout;
};

class TVClass_LayoutReferences : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayoutReferences, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_LayoutReference* Reference(qint32 Index) const;
  // The first free ID counting from 1.
  quint16 GetFreeID() const;
  TVClass_LayoutReference* AddLayoutReference(const QString& ARealFileName);
  // A reference to a layout exported from a layout list, under its old list id.
  TVClass_LayoutReference* AddLayoutReferenceFromVLL(const QString& ALayoutFileName, quint16 AOldLListID);
  void BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) override;
};

class TVClass_LayoutReferenceList : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_LayoutReferenceList, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  QString GetClassFileName() const override { return FClassFileName; }
  void SetClassFileName(const QString& V) override { FClassFileName = V; }

  TVClass_LayoutReferences* LayoutReferences() const { return GetObjectAs<TVClass_LayoutReferences>(1); }
  TVClass_LayoutReports* LayoutReports() const { return GetObjectAs<TVClass_LayoutReports>(2); }
  // The loaded layouts of the references whose IDs are in IDList, in the order of its ids.
  void ListViewUI_AddClassesByIDs(TV_Vardok* ListViewClasses, TV_Vardok* IDList) override;
  bool WasLoaded() const { return !FClassFileName.isEmpty(); }
  // The file name without folder, cut before its first "."; empty without a ".".
  QString Displayname() const;
  // Copies of the referenced layouts by ascending ID (an empty graphic for a missing one).
  void PrepareRuntimeLayouts();
  TVClass_LayoutCollection* RuntimeLayouts() const;
  bool GetIsValidLayout(qint32 AIndex) const;
  // A deleted reference's ID leaves every report (its first occurrence in each).
  void BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) override;
  // The report named by "REPORTNAME" as the bytes of one PDF of its layouts' pages.
  QByteArray PORTAL_ProduceReport(const QString& ARequestParams);
  void PORTAL_WriteReportPDF(const QString& ReportName, TVO_PortalData& PortalData, const QString& FileName);

 private:
  // The run-time layout of report id AID when its reference has a loaded layout.
  TVClass_Graphic* ReportLayout(qint64 AID) const;
  // After entry AEntry filled a multi-object frame: the following single-object layouts
  // once per object of that frame. Answers the last entry so handled.
  qint32 PORTAL_AppendObjectPages(const TVClass_IDList& AIDs, qint32 AEntry, TVClass_Graphic& ALayout,
                                  const TVO_PortalData& APortalData, TVardokSynPDFDocument& APDF, qint32& ANextPage);
  QString FClassFileName;
  std::unique_ptr<TV_Vardok> FRuntimeLayouts;
};

// The layout collections loaded for a quick-view tree.
class TVClass_LayoutReferenceLists : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayoutReferenceLists, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_LayoutReferenceList* Collection(qint32 Index) const;
  // Takes the collection over; this collection becomes its parent.
  TVClass_LayoutReferenceList* AddCollection(std::unique_ptr<TVClass_LayoutReferenceList> ACollection);
};
