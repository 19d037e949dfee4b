#pragma once
// Layout containers: the layout list (".VLL", layouts stored inside the file with named
// pictures, groups and reports) and the layout collection (".VLC", references to layout
// files of their own plus reports over them). Only a collection produces a portal report.

#include <QString>
#include <memory>

#include "model/framework/tv_vardok.h"
#include "model/framework/vardok_stream.h"

class TVClass_Graphic;
class TVClass_IDList;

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

// A named picture of a layout list. The picture itself (property 2) joins with the
// picture class of the graphic document.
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
  // Appends a copy of the layout under the first free list id and answers that id.
  qint32 AddLayout(const TVClass_Graphic& NewLayout);
  TVClass_Graphic* GetLayoutByLListID(qint32 ALListID, bool IfNotFoundGetFirst) const;
  // The layouts whose list ids are in IDList (a TVClass_IDList), in the order of its ids.
  void ListViewUI_AddClassesByIDs(TV_Vardok* ListViewClasses, TV_Vardok* IDList) override;
  qint32 GetFreeLListID() const;
  // Unique non-zero list ids; groups and reports keep only ids of existing layouts.
  void FirstCalculation();
  void SaveToFileExt(const QString& FileName);
  // A list cannot make the portal's PDF report; it answers why.
  QString PORTAL_ProduceReport(const QString& ARequestParams);

  QString ADCName;
  bool BadLayoutList = false;
  qint32 ActLayoutNumb = 0;

 private:
  QString FClassFileName;
};

// A reference to a layout file, relative to the collection's file.
class TVClass_LayoutReference : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayoutReference, TV_Vardok)

 public:
  void InitProperties() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void AfterAddCollectionItem() override;
  QString GetUserClassName() const override;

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
  // The report named by "REPORTNAME" as PDF bytes. Checks the collection and the report;
  // the pages are drawn by the graphic document's PDF output.
  QByteArray PORTAL_ProduceReport(const QString& ARequestParams);

 private:
  QString FClassFileName;
  std::unique_ptr<TV_Vardok> FRuntimeLayouts;
};
