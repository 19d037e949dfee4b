#pragma once
// Portal links: the definition, stored inside a layout, that makes a drawn element, a
// report cell or a map object clickable in the portal (another portal page, a page of the
// same output, a web address, a portal report, a stored document or a data download), and
// the condition links that pick, per record or cell, which link applies and in which
// colour it shows.
//
// A link's texts are text macros, translated at output time against the current object,
// record and element; each translated text is percent-encoded as it joins the query text,
// so a value can never add an entry of its own. The links sit below the graphics: they
// reach the element and the document above them only through IVardokGraphicElementar and
// IVardokGraphic, and the macro translation of stored objects through the translator the
// stored-object side installs (PortalLinkTextTranslator).

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TLTO_CalculatedLocTypeVars;
class TVClass_Record;
class TVClass_TableStructure;
class TVClass_VardokObject;
class TVClass_VardokTree;
struct TPageInformation;

enum TVLinkType : quint8 {
  glinkt_None = 0, glinkt_GetPortalPage = 1, glinkt_GoToPage = 2, glinkt_GoToURL = 3,
  glinkt_GetPortalReport = 4, glinkt_ShowDocument = 5, glinkt_GetPortalData = 6,
};
enum TPortalPageOption : quint8 { ppo_CreateHTMLPage = 0, ppo_CreateImageOnly = 1, ppo_CreatePDF = 2 };
enum TGoToPageAction : quint8 { gotopa_first = 0, gotopa_prev = 1, gotopa_next = 2, gotopa_last = 3 };
// Whether a condition link always applies, on the current record or on the current cell text.
enum Tcltype : quint8 { tcl_withoutcondition = 0, tcl_recordcondition = 1, tcl_resultcondition = 2 };

// The key the running service encodes object ids of its links with ("ObjectID1=..."),
// so that only ids it handed out come back decoded; 0 until the service sets it.
quint16 PortalLinkObjectIDKey();
void SetPortalLinkObjectIDKey(quint16 AKey);

// A link text translated against the object's general data (with the calculated
// variables) and then against the record, or against the record alone; installed by the
// library that holds the stored objects. Without one the texts stay as written.
using TPortalLinkTextTranslator = QString (*)(const QString& AText, const TVClass_VardokObject* AObject,
                                              const TVClass_Record* ARecord, const TVClass_TableStructure* AStructure,
                                              const TLTO_CalculatedLocTypeVars* AVars);
TPortalLinkTextTranslator& PortalLinkTextTranslator();

// The query text of a page jump: the request's query (AServiceQuery, split at "&", items
// trimmed, empty ones dropped) without any "PORTAL" item (any case) and with exactly one
// "PageNumber" item set to ATarget, in the place of the first one, else appended.
QString PortalPageJumpQuery(const QString& AServiceQuery, qint32 ATarget);

// ---- The lists of a link target: object ids, queries with their parameters, quick-view
// settings with theirs; each collection holds items of its one class.
class TVClass_VLObjectID : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLObjectID, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VLObjectID)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5899); }
  // An object id or a macro that yields one.
  QString ObjectID() const { return GetPVString(1); }
  void SetObjectID(const QString& V) { SetPVString(1, V); }
};

class TVClass_VLObjectIDs : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLObjectIDs, TV_Vardok)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5886); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_VLObjectID* Item(qint32 AIndex) const { return dynamic_cast<TVClass_VLObjectID*>(CollectionItemClass(AIndex)); }
};

class TVClass_VLQueryParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLQueryParam, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VLQueryParam)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return Param().isEmpty() ? GetMsgText(3469) : Param(); }
  QString Param() const { return GetPVString(1); }
  void SetParam(const QString& V) { SetPVString(1, V); }
  bool IsDefined() const { return !Param().isEmpty(); }
};

class TVClass_VLQueryParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLQueryParams, TV_Vardok)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5911); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_VLQueryParam* Item(qint32 AIndex) const {
    return dynamic_cast<TVClass_VLQueryParam*>(CollectionItemClass(AIndex));
  }
};

class TVClass_VLQuery : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLQuery, TV_Vardok)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return QueryName().isEmpty() ? GetMsgText(2384) : QueryName(); }
  QString QueryName() const { return GetPVString(1); }
  void SetQueryName(const QString& V) { SetPVString(1, V); }
  TVClass_VLQueryParams* QueryParams() const { return GetObjectAs<TVClass_VLQueryParams>(2); }
  QString ExtendedParams() const { return GetPVString(3); }
  void SetExtendedParams(const QString& V) { SetPVString(3, V); }
};

class TVClass_VLQueries : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLQueries, TV_Vardok)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2991); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_VLQuery* Item(qint32 AIndex) const { return dynamic_cast<TVClass_VLQuery*>(CollectionItemClass(AIndex)); }
};

class TVClass_VLQLSettingParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLQLSettingParam, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VLQLSettingParam)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  // The value for the quick-view element's parameter at the same position.
  QString Param() const { return GetPVString(1); }
  void SetParam(const QString& V) { SetPVString(1, V); }
  // The description of its position in the parameter list of the setting's element
  // class; "Not used" without a setting or beyond the list.
  QString GetUserClassName() const override;
};

class TVClass_VLQLSettingParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLQLSettingParams, TV_Vardok)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5924); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_VLQLSettingParam* Item(qint32 AIndex) const {
    return dynamic_cast<TVClass_VLQLSettingParam*>(CollectionItemClass(AIndex));
  }
};

class TVClass_VLQLSetting : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLQLSetting, TV_Vardok)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  // The persistent class id of a quick-view configuration element class.
  quint16 QVClassID() const { return GetPVWord16(1); }
  void SetQVClassID(quint16 V) { SetPVWord16(1, V); }
  TVClass_VLQLSettingParams* QVCParams() const { return GetObjectAs<TVClass_VLQLSettingParams>(2); }
  // The element class's name and, in parentheses, how many parameters it takes; "not
  // defined" for an id that names no class.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  // The description at Index (0-based) of the element class's parameter list; "Not used"
  // for a negative index or one beyond the list.
  QString QVParamDescription(qint32 Index) const;
};

class TVClass_VLQLSettings : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLQLSettings, TV_Vardok)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3512); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_VLQLSetting* Item(qint32 AIndex) const { return dynamic_cast<TVClass_VLQLSetting*>(CollectionItemClass(AIndex)); }
};

// The computed parameters of one link: the service action ("/getportalpage?"), the query
// text with plain values (they are encoded where the reference is written) and the HREF.
class TVClass_VLLinkParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLLinkParams, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VLLinkParams)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  void CreateRuntimeData() override;

  QString VardokServiceAction() const { return GetPVString(1); }
  void SetVardokServiceAction(const QString& V) { SetPVString(1, V); }
  QString URLParams() const { return GetPVString(2); }
  void SetURLParams(const QString& V) { SetPVString(2, V); }
  QString HREFMacro() const { return GetPVString(3); }
  void SetHREFMacro(const QString& V) { SetPVString(3, V); }

  qint32 ClientJumpPageNumber = 0;
};

class TVClass_VLGetPortalPage : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLGetPortalPage, TV_Vardok)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5917); }
  QString LayoutName() const { return GetPVString(1); }
  void SetLayoutName(const QString& V) { SetPVString(1, V); }
  TPortalPageOption PortalPageOption() const { return TPortalPageOption(GetPVByte(5)); }
  void SetPortalPageOption(TPortalPageOption V) { SetPVByte(5, V); }
  TVClass_VLObjectIDs* ObjectIDs() const { return GetObjectAs<TVClass_VLObjectIDs>(2); }
  TVClass_VLQueries* Queries() const { return GetObjectAs<TVClass_VLQueries>(3); }
  TVClass_VLQLSettings* QLSettings() const { return GetObjectAs<TVClass_VLQLSettings>(4); }
  // The object ids become one entry per line, in order.
  void SetObjectIDsFromList(const QStringList& AObjectIDList);
  // Object ids (not below a time-line axis), queries and quick-view settings.
  void TreeViewUI_CreateChildNodes() override;
};

class TVClass_VLGoToPage : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLGoToPage, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VLGoToPage)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5918); }
  TGoToPageAction GoToPageAction() const { return TGoToPageAction(GetPVByte(1)); }
  void SetGoToPageAction(TGoToPageAction V) { SetPVByte(1, V); }
  bool CreateImageOnly() const { return GetPVByte(2) != 0; }
  void SetCreateImageOnly(bool V) { SetPVByte(2, V ? 1 : 0); }
};

class TVClass_VLGoToURL : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLGoToURL, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VLGoToURL)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5919); }
  QString URLMacro() const { return GetPVString(1); }
  void SetURLMacro(const QString& V) { SetPVString(1, V); }
};

class TVClass_VLGetPortalReport : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLGetPortalReport, TV_Vardok)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5929); }
  QString LayoutListName() const { return GetPVString(1); }
  void SetLayoutListName(const QString& V) { SetPVString(1, V); }
  QString ReportName() const { return GetPVString(2); }
  void SetReportName(const QString& V) { SetPVString(2, V); }
  TVClass_VLObjectIDs* ObjectIDs() const { return GetObjectAs<TVClass_VLObjectIDs>(3); }
  TVClass_VLQueries* Queries() const { return GetObjectAs<TVClass_VLQueries>(4); }
  // The report names the layout list offers, sorted, under a group "Available reports"
  // at the tree's root. The layout list is found beside the graphic that holds the link;
  // nothing without a layout-list name or outside a graphic.
  void AddReportNames(TVClass_VardokTree* Tree) const;
  // Object ids (not below a time-line axis) and queries.
  void TreeViewUI_CreateChildNodes() override;
};

class TVClass_VLShowDocument : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLShowDocument, TV_Vardok)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2890); }
  QString Params() const { return GetPVString(1); }
  void SetParams(const QString& V) { SetPVString(1, V); }
  TVClass_VLObjectIDs* ObjectIDs() const { return GetObjectAs<TVClass_VLObjectIDs>(2); }
};

class TVClass_VLGetPortalData : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLGetPortalData, TV_Vardok)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4613); }
  QString LayoutName() const { return GetPVString(1); }
  void SetLayoutName(const QString& V) { SetPVString(1, V); }
  TVClass_VLObjectIDs* VLObjectIDs() const { return GetObjectAs<TVClass_VLObjectIDs>(3); }
  TVClass_VLQueries* Queries() const { return GetObjectAs<TVClass_VLQueries>(4); }
  TVClass_VLQLSettings* QLSettings() const { return GetObjectAs<TVClass_VLQLSettings>(5); }
  void SetObjectIDsFromList(const QStringList& AObjectIDList);
};

class TVClass_VLLink : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLLink, TV_Vardok)

 public:
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5820); }
  qint32 GetImageIndex() const override { return 112; }
  // Only the target of the current kind; none without a kind.
  void TreeViewUI_CreateChildNodes() override;

  TVLinkType GetLinkType() const { return TVLinkType(GetPVByte(1)); }
  void SetLinkType(TVLinkType V) { SetPVByte(1, V); }
  QString HREFMacro() const { return GetPVString(7); }
  void SetHREFMacro(const QString& V) { SetPVString(7, V); }
  TVClass_VLGetPortalPage* LinkGetPortalPage() const { return GetObjectAs<TVClass_VLGetPortalPage>(2); }
  TVClass_VLGoToPage* LinkGoToPage() const { return GetObjectAs<TVClass_VLGoToPage>(3); }
  TVClass_VLGoToURL* LinkGoToURL() const { return GetObjectAs<TVClass_VLGoToURL>(4); }
  TVClass_VLGetPortalReport* LinkGetPortalReport() const { return GetObjectAs<TVClass_VLGetPortalReport>(5); }
  TVClass_VLShowDocument* LinkShowDocument() const { return GetObjectAs<TVClass_VLShowDocument>(6); }
  TVClass_VLGetPortalData* LinkGetPortalData() const { return GetObjectAs<TVClass_VLGetPortalData>(8); }

  // Empties the service action and query text of LinkParams and fills them for the
  // link's kind; true when the query text is not empty (false for a link without
  // target). The object, record and structure may be nil.
  bool GetLinkParams(TVClass_VLLinkParams* LinkParams, const QString& ActFrameObjectID,
                     const TVClass_VardokObject* StoredObject, const TVClass_Record* Record,
                     const TVClass_TableStructure* TableStructure) const;
  // The target layout of a portal-page or portal-data link; false (Name unchanged) otherwise.
  bool GetDestinationLayout(QString& Name) const;
  // The page information of the page the link is drawn on; false outside a graphic page.
  bool GetPageInformation(TPageInformation& AInfo) const;
  // Adds the field names the link's macros refer to, each once, with ":" as ".".
  void AddQueryFieldNames(QStringList& List) const;
  // A page jump only below a data-bound text element; the other kinds always.
  bool LinkTypeAvailable(quint8 ALinkType) const;
};

class TVClass_VLConditionLink : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLConditionLink, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  // The simple frame below a map layout, the name-only frame below a time-line axis or a
  // picture, else the default one.
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;

  QString ConditionLinkName() const { return GetPVString(1); }
  void SetConditionLinkName(const QString& V) { SetPVString(1, V); }
  Tcltype GetConditionLinkType() const { return Tcltype(GetPVByte(2)); }
  void SetConditionLinkType(Tcltype V) { SetPVByte(2, V); }
  QString Condition() const { return GetPVString(3); }
  void SetCondition(const QString& V) { SetPVString(3, V); }
  quint8 CellTextFormat() const { return GetPVByte(4); }
  void SetCellTextFormat(quint8 V) { SetPVByte(4, V); }
  TVClass_VLLink* GetVLLink() const { return GetObjectAs<TVClass_VLLink>(5); }
  qint32 FontColor() const { return GetPVInt32(6); }
  void SetFontColor(qint32 V) { SetPVInt32(6, V); }

  // False for a jump to the first or previous page on the first page and to the next
  // or last page on the last page; true for every other link and outside a page.
  bool CheckCanGoToPage() const;
  // The group "Calculated parameters" with the cell contents and the object count.
  void BuildCellTextParameters(TVClass_VardokTree* Tree) const;
  // The value kind of the cell text (GetValueKindForFieldType of CellTextFormat).
  quint8 CellFieldType() const;
};

// Which editor frame edits a condition link.
class TVFrame_VLConditionLink_Simple : public TVClass_VLConditionLink {
  VARDOK_CLASS(TVFrame_VLConditionLink_Simple, TVClass_VLConditionLink)
};
class TVFrame_VLConditionLink_NameOnly : public TVClass_VLConditionLink {
  VARDOK_CLASS(TVFrame_VLConditionLink_NameOnly, TVClass_VLConditionLink)
};

class TVClass_VLConditionLinks : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLConditionLinks, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5818); }
  // At most one link below a time-line axis.
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_VLConditionLink* Link(qint32 AIndex) const {
    return dynamic_cast<TVClass_VLConditionLink*>(CollectionItemClass(AIndex));
  }
  // The first link, in list order, that can be followed and whose condition holds: always
  // without condition; on the record (a structure given) for a record condition; on the
  // cell text, with "$%ObjectCount$" standing for ObjectCount, for a result condition.
  TVClass_VLConditionLink* FindTrueCondition(const QString& ConditionText, const TVClass_Record* Record,
                                             const TVClass_TableStructure* TableStructure,
                                             qint32 ObjectCount) const;
  // The fields the record conditions and the links refer to, each once, with ":" as ".".
  void AddQueryFieldNames(QStringList& List) const;
};
