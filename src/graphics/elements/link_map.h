#pragma once
// Link maps: the clickable areas of a portal page's image, each with the service call it
// leads to, written as the image map "LinkMap" beside the image. The graphic document keeps
// one list per graphic, fills its run-time fields from the portal request and lets every
// element add its areas in image pixels. A static export of a portal keeps a second list
// with one entry per distinct target page, each with the file name of its static page.
//
// References are written through the portal escaping of the core (query values
// percent-encoded, then escaped for the script string and the attribute), so a value from
// a layout or a request never leaves the sendGetPage('...') call it is placed in.

#include <QRect>
#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_PolyPoints;
class TVClass_LinkMapItems;
class TVClass_VLLinkParams;
class TWO_System;

enum TLinkMapItemType : quint8 { lmitype_rectangle = 0 };
enum TLinkMapItemStaticCall : quint8 { lmisc_unknown = 0, lmisc_html = 1, lmisc_image = 2, lmisc_report = 3 };
enum TVardokPortalImageType : quint8 { vpimt_png = 0, vpimt_jpg = 1 };

class TVClass_LinkMapItem : public TV_Vardok {
  VARDOK_CLASS(TVClass_LinkMapItem, TV_Vardok)

 public:
  void InitProperties() override;

  TLinkMapItemType GetItemType() const { return TLinkMapItemType(GetPVByte(1)); }
  void SetItemType(TLinkMapItemType V) { SetPVByte(1, V); }
  TVClass_PolyPoints* GetPolyPoints() const;
  QString VardokServiceAction() const { return GetPVString(3); }
  void SetVardokServiceAction(const QString& V) { SetPVString(3, V); }
  QString URLParams() const { return GetPVString(4); }
  void SetURLParams(const QString& V) { SetPVString(4, V); }
  QString HintText() const { return GetPVString(5); }
  void SetHintText(const QString& V) { SetPVString(5, V); }
  QString HREFMacro() const { return GetPVString(6); }
  void SetHREFMacro(const QString& V) { SetPVString(6, V); }
  quint16 ClientJumpPageNumber() const { return GetPVWord16(7); }
  void SetClientJumpPageNumber(quint16 V) { SetPVWord16(7, V); }
  QString DynamicREF() const { return GetPVString(8); }
  void SetDynamicREF(const QString& V) { SetPVString(8, V); }
  TLinkMapItemStaticCall GetStaticCall() const { return TLinkMapItemStaticCall(GetPVByte(9)); }
  void SetStaticCall(TLinkMapItemStaticCall V) { SetPVByte(9, V); }
  QString StaticREF() const { return GetPVString(10); }
  void SetStaticREF(const QString& V) { SetPVString(10, V); }
  bool StaticREFProduced() const { return GetPVBoolean(11); }
  void SetStaticREFProduced(bool V) { SetPVBoolean(11, V); }

  // The area becomes the rectangle: its points are (Left, Top) and (Right, Bottom).
  void SetRectangle(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom);
  // Left, top, right and bottom from the two points (QRect::setCoords); a list of fewer
  // than two points raises the list's index error.
  void GetRectangle(QRect& Rect) const;
  // The service action followed by the query text.
  QString FullURL() const;
  // The full address with one parameter per line ("&" preceded by a line break) and "|" as blanks.
  QString HintURL() const;
  // The static page's file name with the extension of its kind; empty outside a list.
  QString StaticRefWithExtension() const;

 private:
  const TVClass_LinkMapItems* Owner() const;
};

class TVClass_LinkMapItems : public TV_Vardok {
  VARDOK_CLASS(TVClass_LinkMapItems, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_LinkMapItem* Item(qint32 AIndex) const {
    return dynamic_cast<TVClass_LinkMapItem*>(CollectionItemClass(AIndex));
  }
  TVClass_LinkMapItem* AddItem() { return AddClassToCollection<TVClass_LinkMapItem>(); }
  // A new item over the world rectangle (in device coordinates of World) that follows
  // the link parameters, with the hint.
  TVClass_LinkMapItem* AddLinkItem(const TWO_System& World, const QRect& AWorldRect,
                                   const TVClass_VLLinkParams& AParams, const QString& AHintText);

  // The first rectangle, in list order, that holds the point (the right and bottom edges
  // lie outside); it also becomes FoundedItem. Nil when none does.
  TVClass_LinkMapItem* FindItem(const QPoint& APoint);
  // Run on the list of static pages: the static file (with extension) of the item's
  // reference, registering a new entry for a portal-page or report reference not seen yet;
  // any other reference comes back unchanged.
  QString CheckAddStaticRef(const TVClass_LinkMapItem* Item);
  // The image map; empty for a list without areas unless CreateNULLMap asks for the map
  // with its one empty area. With StaticPages every reference is registered there too.
  QString GetHTML(TVClass_LinkMapItems* StaticPages, bool CreateNULLMap);
  // The first entry whose static page has not been written; nil when all have.
  TVClass_LinkMapItem* GetNotExecuted() const;
  // A page number outside 1 .. AGraphicPageCount becomes 1.
  void CheckPageNumber(qint32 AGraphicPageCount);

  qint32 Portal() const { return FPortal; }

  TVClass_LinkMapItem* FoundedItem = nullptr;
  qint32 PageNumber = 1;
  qint32 Resolution = 800;
  QString Service;
  QString ServiceQuery;
  QString ImageURL;
  QString TmpImageFileName;
  TVardokPortalImageType ImageType = vpimt_png;

 private:
  QString DynamicReference(const TVClass_LinkMapItem& AItem) const;

  qint32 FPortal = 0;
};
