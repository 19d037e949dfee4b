#pragma once
// What a drawn element asks of the objects above it: the graphic document, its
// page, the enclosing group and the enclosing object frame. The interfaces are
// declared here and implemented by the classes above this library, so that
// dependencies point down; an element finds the nearest parent that offers one
// (TV_Vardok::ParentSupports) and gives a neutral answer without it.

#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "drawing/draw_options.h"

class TV_Vardok;
struct TV_VardokClassInfo;
using TV_VardokClass = const TV_VardokClassInfo*;
class TVClass_GraphicElementar;
class TVClass_GraphicObjects;
class TVClass_ScaleParams;
class TFlexPages;
class TVClass_DrawRectangle;
class TVClass_DrawLine;
class TVClass_DrawSymbol;
class TVClass_GraphicSymbol;
class TVClass_DrawText;
class TVClass_Font;
class TVClass_SignOutLine;
class TVClass_Line;
// Answered by the frames of the layers above; the elements only hand them on.
class TVClass_Database;
class TVClass_VQFrameQuery;
class TVClass_LoadedVardokObject;
class TVClass_MesdataInvidList;
class TVClass_VQSingleQuery;
class TVClass_LegendItems;
// The calculated-variable list of the macro language (above this library).
class TLTO_CalculatedLocTypeVars;
class TVClass_VardokTree;

// How a child of a group changed.
enum TVL_PUType : quint8 { VLPU_Delete = 0, VLPU_Text = 1, VLPU_Move = 2, VLPU_Master = 3, VLPU_NoMaster = 4 };

// The kind of figure being placed or dragged on a page.
enum TVL_ObjPType : quint8 { PPT_Curs = 0, PPT_Line = 1, PPT_Rect = 2, PPT_Circ = 3 };

// The position record of the element being placed or dragged, shared by the elements
// of a page: integers in world units (1/100 cm), reals in real-world units.
struct TVL_ObjPKoord {
  TVL_ObjPType ObjPointType = PPT_Curs;
  qint32 ObjPointX1 = 0, ObjPointY1 = 0, ObjPointX2 = 0, ObjPointY2 = 0;
  double ObjPointWX1 = 0, ObjPointWY1 = 0, ObjPointWX2 = 0, ObjPointWY2 = 0;
  quint8 ObjFixed = 0;
  // 0 first placeholder, 1 move, 2 last erase.
  quint8 ChangeStatus = 0;
  // The placeholder drawn last and the new one.
  qint32 OldNewPointX1 = 0, OldNewPointY1 = 0, OldNewPointX2 = 0, OldNewPointY2 = 0;
  qint32 NewPointX1 = 0, NewPointY1 = 0, NewPointX2 = 0, NewPointY2 = 0;
};

struct TPageInformation {
  qint32 PageCount = 1;
  qint32 CurrentPage = 1;
  // Copied in by the document before its pages are laid out: the page a portal shows
  // (its link map's page) and the query text of the portal request that produced it,
  // from which page jumps are built.
  bool IsTiledQuickLayout = false;
  qint32 LinkMapItemsPageNumber = 1;
  QString PortalServiceQuery{};
  // Tiling of many objects over the single-object frames of a layout: the objects to
  // show, the 0-based index of this page's first, and the pages that makes.
  qint32 Tiled_SingleFrameCount = 0;
  qint32 Tiled_VOMObjectCount = 0;
  qint32 Tiled_ObjectStartIndex = 0;
  qint32 Tiled_MaxPageCount = 0;
  qint32 Tiled_CurrentPage = 0;
  // Objects looked at and accepted while the frames were filled; -1 for none accepted.
  qint32 QVPrint_CheckedVOMObjects = 0;
  qint32 QVPrint_ValidVOMObjects = 0;
  qint32 QVPrint_FirstValidVOMObject = -1;
};

// The page of a graphic document.
class IVardokGraphicPage {
 public:
  static constexpr const char* IID = "{3C7B1E02-5A94-4D61-8F2B-6E0D9A4C7B15}";
  // The real-world coordinate of a page position.
  virtual double GetWX(qint32 X) const = 0;
  virtual double GetWY(qint32 Y) const = 0;
  // The page size in world units.
  virtual qint32 GetPageSizeX() const = 0;
  virtual qint32 GetPageSizeY() const = 0;
  virtual const TPageInformation& PageInformation() const = 0;
  virtual TVL_ObjPKoord& ObjPosPoint() = 0;

 protected:
  ~IVardokGraphicPage() = default;
};

// The graphic document, as far as its elements ask it.
class IVardokGraphic {
 public:
  static constexpr const char* IID = "{8F4D2A61-0B3E-4C7A-9D15-2E6B7C0A9F33}";
  virtual bool IsInLayout() const = 0;
  virtual bool PortalEnabled() const = 0;
  // The graphic's first calculation runs.
  virtual bool InPrimaryCalc() const = 0;
  // The graphic stores an undo step.
  virtual bool InBackStepStore() const = 0;
  // Marks the graphic for recalculation.
  virtual void SetGraphBad() = 0;
  virtual QString LAYER_GetName(qint32 ALayer) const = 0;
  // -1 for a name no layer has.
  virtual qint32 LAYER_GetNumber(const QString& AName) const = 0;
  virtual qint32 LAYER_ActLayer() const = 0;
  virtual bool LAYER_AllEnabled() const = 0;
  virtual bool LAYER_IsVisible(qint32 ALayer) const = 0;
  virtual bool LAYER_IsSectionObjectLayer(qint32 ALayer) const = 0;
  virtual bool LAYER_IsSitePlanLayer(qint32 ALayer) const = 0;
  virtual bool LAYER_IsEmbeddedLayoutLayer(qint32 ALayer) const = 0;
  // None of the three special kinds above.
  virtual bool LAYER_IsOrdinary(qint32 ALayer) const = 0;
  // The active layer, or any visible layer while all layers are enabled; ordinary in both cases.
  virtual bool LAYER_IsWorkLayer(qint32 ALayer) const = 0;
  // Whether the layer is drawn for a destination on the current page.
  virtual bool LAYER_IsOutput(qint32 ALayer, TVL_DestType ADest) const = 0;
  // Nil when the graphic has no page.
  virtual IVardokGraphicPage* GetGraphicPage() = 0;
  // The regions to repaint.
  virtual void ClearRectUpdNew() = 0;
  virtual void AddRectToUpdNew(const QRect& ARect) = 0;
  virtual void AddRectToUpdOld(const QRect& ARect) = 0;
  // Appends lines to the graphic's messages.
  virtual void AddExceptionLines(const QStringList& ALines) = 0;

  // ---- Document settings that data-bound elements and links ask; a document
  // without the setting gives the neutral answer.
  // The default unit system of the graphic's unit settings.
  virtual QString GetDefaultUnitSystem() const { return QString(); }
  // The object-type binding of lines and polylines; nil without one.
  virtual TV_Vardok* GetGraphicAttributes() const { return nullptr; }
  // The enclosing layout list, else the graphic's quick-view layout list.
  virtual TV_Vardok* GetPictureLayoutList() const { return nullptr; }
  // The documents cache.
  virtual TV_Vardok* GetADCObjectsCache() const { return nullptr; }
  // The selector of that name (ignoring case) of the quick-view selection setting.
  // The report names of the layout list named ALayoutListName beside the graphic's file:
  // one entry per list file found (".VLL", then ".VLC") that holds reports.
  virtual QList<QStringList> PORTAL_GetLayoutListReportNames(const QString& /*ALayoutListName*/) const {
    return {};
  }
  virtual TV_Vardok* QView_FindSelector(const QString& /*ASelectorName*/) const { return nullptr; }
  // The text with its selector references replaced by the selectors' values;
  // AFound tells whether it held one.
  virtual QString QView_ReplaceSelectorContent(const QString& AText, bool /*AUseRTFText*/, bool& AFound) const {
    AFound = false;
    return AText;
  }
  // The name of the scene object with that number on a section-object layer (the
  // master cross section first, then its sub-sections); empty when none knows it.
  virtual QString SECTION_GetSceneObjectName(qint32 /*ALayer*/, qint32 /*ANumber*/) const { return QString(); }
  // The cross section whose section objects use the layer (master first); nil when none.
  virtual TV_Vardok* SECTION_GetLayerSection(qint32 /*ALayer*/) const { return nullptr; }
  // The site plan of that name (ignoring case), master first; nil when none.
  virtual TV_Vardok* SITEPLAN_FindByName(const QString& /*AName*/) const { return nullptr; }
  // The names of the master and the sub-site plans, in that order.
  virtual QStringList SITEPLAN_GetNames() const { return QStringList(); }
  // Takes the loaded content of a layout snippet (its elements, layer and frame queries)
  // out of the graphic, or that of every snippet.
  virtual void LAYOUTSNIPPETS_RemoveLayout(TV_Vardok* /*ALayout*/) {}
  virtual void LAYOUTSNIPPETS_RemoveLayouts() {}
  // Appends a fixed rectangle (line) on the layer to the element list, with a copy of
  // the sign outline (line) when one is given; nil where the document makes none.
  virtual TVClass_DrawRectangle* OBJECTS_AddRectangle(TVClass_GraphicObjects* /*AElementList*/, qint32 /*AXPos*/,
                                                      qint32 /*AYPos*/, qint32 /*AXWide*/, qint32 /*AYWide*/,
                                                      quint8 /*ALayer*/, const TVClass_SignOutLine* /*ASignOutLine*/) {
    return nullptr;
  }
  virtual TVClass_DrawLine* OBJECTS_AddLine(TVClass_GraphicObjects* /*AElementList*/, qint32 /*AXPos*/,
                                            qint32 /*AYPos*/, qint32 /*AXWide*/, qint32 /*AYWide*/, quint8 /*ALayer*/,
                                            const TVClass_Line* /*ALine*/) {
    return nullptr;
  }
  // A symbol element centred on (AXPos, AYPos) in a box of AXWide x AYWide, with a copy
  // of the symbol when one is given.
  virtual TVClass_DrawSymbol* OBJECTS_AddSymbol(TVClass_GraphicObjects* /*AElementList*/, qint32 /*AXPos*/,
                                                qint32 /*AYPos*/, qint32 /*AXWide*/, qint32 /*AYWide*/,
                                                quint8 /*ALayer*/, const TVClass_GraphicSymbol* /*ASymbol*/) {
    return nullptr;
  }
  // Appends a fixed text at the point on the layer, aligned by AAlign with a copy of the
  // font when one is given, measured; nil where the document makes none.
  virtual TVClass_DrawText* OBJECTS_AddText(TVClass_GraphicObjects* /*AElementList*/, qint32 /*AXPos*/,
                                            qint32 /*AYPos*/, quint8 /*ALayer*/, const QString& /*AText*/,
                                            quint16 /*AAlign*/, const TVClass_Font* /*AFont*/) {
    return nullptr;
  }
  // The document's geothermic special function for its first single-object frame; a
  // document that has not switched it on does nothing.
  virtual void WELM_PrepareGeothermicFrame() {}
  // Appends the document's macro values to the calculated variables.
  virtual void INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars* /*ACalcVars*/) const {}
  // The layout of that name beside the graphic's file ("name.VLO" in its folder), read
  // into a document of its own: a node "Queries" with its frame-query names added to
  // the tree, or its quick-view setting entries ("image<TAB>caption") to the list.
  virtual void PORTAL_AddLayoutQueryNodes(const QString& /*ALayoutName*/, TVClass_VardokTree* /*ATree*/) const {}
  virtual void PORTAL_AddLayoutQVClassItems(const QString& /*ALayoutName*/, QStringList& /*AList*/) const {}
  // What handles a quick-view settings object of the graphic (an element, the layers or the
  // document itself); nil when nothing does. The settings object's editor asks it for its frame.
  virtual TV_Vardok* QView_GetQVClassHandler(TV_Vardok* /*AConfig*/) { return nullptr; }

 protected:
  ~IVardokGraphic() = default;
};

// Asked of an element by the objects inside it.
class IVardokGraphicElementar {
 public:
  static constexpr const char* IID = "{B27E0D45-93A1-4F6C-8E2D-5A7C1B9F0E38}";
  // The display name of a graphic parameter.
  virtual QString INFO_GetGraphicParamName(const QString& AGraphicParam) const = 0;
  // The editor frame of the element's position record.
  virtual TV_VardokClass GetPositionFrameClass() const = 0;
  // The frame's values, then the document's, appended to the calculated variables.
  virtual void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars* ACalcVars) const = 0;
  // The field names of a data type (of one of its measurement programmes when named).
  virtual void DATA_GetDataTypeFieldNames(const QString& ADescriptor, const QString& AProgram, QStringList& AStrings,
                                          bool AWithExtraFields) const = 0;
  // The picture of that name in the layout list holding the graphic; nil when none.
  virtual TV_Vardok* GetLayoutListPictureByName(const QString& APictureName) const = 0;
  // A copy of the page information of the element's graphic page; false without a page.
  virtual bool PORTAL_GetGraphicPageInfo(TPageInformation& AInfo) const = 0;

 protected:
  ~IVardokGraphicElementar() = default;
};

// The enclosing group.
class IVardokGraphicGroup {
 public:
  static constexpr const char* IID = "{D1E5A7C3-6F28-4B90-A3C4-71B2E8F05D6A}";
  // The group's members; nil when it holds none.
  virtual TVClass_GraphicObjects* GetGroupObjects() const = 0;
  // The group's extent.
  virtual bool GroupINFO_ExtRectangle(QRect& AExtRect) const = 0;
  // A member of a kind on the layer of a name; nil when none.
  virtual TVClass_GraphicElementar* GroupFIND_ElementByIdent(quint8 AKind, const QString& ALayerName) const = 0;
  // A member changed.
  virtual void FrameCALC_ChildUpdated(TVClass_GraphicElementar* AChild, TVL_PUType AUpdateType) = 0;

  // ---- Page layout the members ask; a group without a master or paging gives
  // the neutral answer.
  virtual TVClass_ScaleParams* INFO_GetGroupScaleParams() const { return nullptr; }
  // The member whose depth range drives the pages; nil when none.
  virtual TVClass_GraphicElementar* CALC_GetFrameMaster() const { return nullptr; }
  // Chooses the master anew.
  virtual TVClass_GraphicElementar* CALC_SetFrameMaster() { return nullptr; }
  virtual qint32 CALC_GetFrameMaxYBaseOffset() const { return 0; }
  virtual TFlexPages* CALC_GetFrameFlexPages() const { return nullptr; }
  virtual TV_Vardok* CALC_GetFrameVardokObjectGraphics() const { return nullptr; }
  virtual void CALC_CreateFramePictures() {}
  virtual void CALC_CheckScaleField() {}
  // Widens the group to hold its members, AValue more at the right and bottom; whether it grew.
  virtual bool EDIT_FrameExplose(qint32 /*AValue*/) { return false; }
  // Appends the frame's macro values to the calculated variables.
  virtual void INFO_AddGroupMacroParameters(TLTO_CalculatedLocTypeVars* /*ACalcVars*/) {}

 protected:
  ~IVardokGraphicGroup() = default;
};

// What an element offers a legend: its own legend items; nil when it keeps none.
class IVardokLegendItemProducer {
 public:
  static constexpr const char* IID = "{5E2B9D17-C4A0-4F83-9B6E-0D1A7F3C2E54}";
  virtual TVClass_LegendItems* LEGEND_GetItems() const = 0;

 protected:
  ~IVardokLegendItemProducer() = default;
};

// The attribute record of an element and the attribute kind it was made for.
class IVardokElementAttributes {
 public:
  virtual qint32 AttributeType() const = 0;
  virtual void SetAttributeType(qint32 AType) = 0;
  // Removes every value of the record.
  virtual void ClearAttributeRecord() = 0;
  // Whether the record holds no values (an empty record need not be stored).
  virtual bool AttributeRecordEmpty() const { return false; }

 protected:
  ~IVardokElementAttributes() = default;
};

// The document's object-type binding of lines and polylines.
class IVardokGraphicAttributes {
 public:
  virtual bool Defined() const = 0;

 protected:
  ~IVardokGraphicAttributes() = default;
};

// The enclosing object frame: its database, objects, measurement data and
// queries. Object indexes are 0-based; ids are the system's object ids.
class IVardokObjectFrame {
 public:
  static constexpr const char* IID = "{6A0C3F94-2D7B-4E15-B8A6-9C3E1D5F7024}";
  // The frame's open database; nil when none.
  virtual TVClass_Database* DATA_FrameDatabase() const = 0;
  virtual TVClass_VQFrameQuery* DATA_FrameQueryHelper() const = 0;
  virtual QString DATA_FrameProjectID() const = 0;
  // The id of the frame's (first) object.
  virtual QString DATA_FrameObjectINVID() const = 0;
  virtual void DATA_AddFrameObjectIDs(QStringList& AList) const = 0;
  // The object selected for the frame (quick view).
  virtual QString DATA_FrameSelectedINVID() const = 0;
  virtual qint32 DATA_FrameObjectCount() const = 0;
  // Whether the frame binds a measuring point to the object (then both ids are
  // that point's); the id of the object shown and of the bound point.
  virtual bool DATA_FrameObjectINVIDs(qint32 AObjectIndex, QString& AObjectINVID, QString& AMesPointINVID) const = 0;
  virtual QString DATA_GetObjectName(qint32 AObjectIndex) const = 0;
  virtual QString DATA_GetMessPointNameHint(quint8 ADataSourceType, qint32 AObjectIndex,
                                            qint32 AMesPointIndex) const = 0;
  virtual TVClass_LoadedVardokObject* DATA_FrameFirstObject() const = 0;
  virtual TVClass_MesdataInvidList* DATA_FrameMesData() const = 0;
  virtual TVClass_LoadedVardokObject* DATA_GetObject(qint32 AObjectIndex) const = 0;
  // The object of the frame's database with that project id and number, loaded
  // into the frame's cache when needed; nil when there is none.
  virtual TVClass_LoadedVardokObject* DATA_TryLoadLocation(const QString& AProjectID, qint32 ALocationID) = 0;
  // The stored object standing for the database.
  virtual TVClass_LoadedVardokObject* DATA_GetDBVardokObject() const = 0;
  // Adds the data-source names of the frame queries.
  virtual void DATA_AddQueryDataSources(QStringList& AList) const = 0;
  virtual TVClass_VQSingleQuery* DATA_GetSourceQuery(const QString& ASourceName) const = 0;
  // Whether the frame aligns its objects by elevation, and that elevation.
  virtual bool DATA_FrameAlignElevation(double& AElevation) const = 0;
  // The ground elevation of the frame's object and the top on paper of the element
  // that leads its drawing; false without object or leading element.
  virtual bool DATA_GetElevationInfo(double& AElevation, qint32& APaperYStart) const = 0;
  // The ground elevation the frame's object is drawn at where it has none stored (a cross
  // section places it at an assumed one); false where the frame assumes none.
  virtual bool DATA_FrameAssumedElevation(double& AElevation) const {
    AElevation = 0;
    return false;
  }
  // Where on paper the frame's object has its ground, for elements without a leading one
  // to count their depths from (a cross section's borehole without layers); false where
  // the frame gives none.
  virtual bool DATA_FrameGroundY(qint32& AY) const {
    AY = 0;
    return false;
  }

 protected:
  ~IVardokObjectFrame() = default;
};
