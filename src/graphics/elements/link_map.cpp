/*
 * Turns link parameters into clickable rectangles, finds the one under a point and writes them as
 * an HTML image map. AddLinkItem stores the corners and the link. GetHTML later composes the
 * address of each rectangle, keeps it in the item as DynamicREF and, if given a second list, has
 * that list register it. CheckAddStaticRef on the second list reads DynamicREF, so the address has
 * to be set before the call. GetNotExecuted then yields the registered entries whose
 * StaticREFProduced flag is still off.
 */
#include "graphics/elements/link_map.h"

#include <QStringList>
#include <QUrl>

#include "core/file_utils.h"
#include "core/portal_escaping.h"
#include "model/links/portal_links.h"
#include "drawing/poly_points.h"
#include "drawing/world_system.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"

// The numbers are the property idents that InitProperties and the accessors use directly, so a
// changed ident must change in all three places.
VARDOK_IMPLEMENT_CLASS(TVClass_LinkMapItem, TV_Vardok, 885,
                       {1, "ItemType", "TV_PropertyByte"},
                       {2, "PolyPoints", "TVClass_PolyPoints"},
                       {3, "VardokServiceAction", "TV_PropertyString"},
                       {4, "URLParams", "TV_PropertyString"},
                       {5, "HintText", "TV_PropertyString"},
                       {6, "HREFMacro", "TV_PropertyString"},
                       {7, "ClientJumpPageNumber", "TV_PropertyWord16"},
                       {8, "DynamicREF", "TV_PropertyString"},
                       {9, "StaticCall", "TV_PropertyByte"},
                       {10, "StaticREF", "TV_PropertyString"},
                       {11, "StaticREFProduced", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_LinkMapItems, TV_Vardok, 886, {0, "LinkMapItem", "TVClass_LinkMapItem"})

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPortalPage = QStringLiteral("/getportalpage?");
const QString kPortalReport = QStringLiteral("/getportalreport?");

// The value of a name=value entry of the reference's query part (names ignoring case),
// decoded from its percent-encoding.
QString QueryValue(const QString& AReference, const QString& AName) {
  // A reference without "?" has no query, so the loop below finds nothing and the result is empty.
  const qsizetype q = AReference.indexOf(QLatin1Char('?'));
  const QString query = q < 0 ? QString() : AReference.mid(q + 1);
  // The text is split before it is decoded, so an encoded "%26" inside a value cannot end the
  // entry early. With "/getportalpage?LAYOUT=Plan%20A&X=1" and the name "layout" the result is
  // "Plan A".
  for (const QString& raw : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
    const QString entry = raw.trimmed();
    if (entry.isEmpty()) continue;
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    const QString name = (eq < 0 ? entry : entry.left(eq)).trimmed();
    if (name.compare(AName, Qt::CaseInsensitive) != 0) continue;
    // The first matching name wins. A name without "=" gives an empty string, which the caller
    // cannot tell from a missing name.
    return eq < 0 ? QString() : QUrl::fromPercentEncoding(entry.mid(eq + 1).trimmed().toUtf8());
  }
  return QString();
}

}  // namespace

// ---- One area ---------------------------------------------------------------------------------

void TVClass_LinkMapItem::InitProperties() {
  inherited::InitProperties();
  // The default is written only when InitProperty reports true; otherwise the byte is left as it
  // is.
  if (InitProperty<TV_PropertyByte>(1)) SetPVByte(1, lmitype_rectangle);
  InitVardokClass<TVClass_PolyPoints>(2);
  for (qint32 ident = 3; ident <= 6; ++ident) InitProperty<TV_PropertyString>(ident);
  InitProperty<TV_PropertyWord16>(7);
  InitProperty<TV_PropertyString>(8);
  if (InitProperty<TV_PropertyByte>(9)) SetPVByte(9, lmisc_unknown);
  InitProperty<TV_PropertyString>(10);
  InitProperty<TV_PropertyByte>(11);
}

TVClass_PolyPoints* TVClass_LinkMapItem::GetPolyPoints() const { return GetObjectAs<TVClass_PolyPoints>(2); }

// The corners are stored as given, without sorting. With left and right exchanged, FindItem could
// never hit the area.
void TVClass_LinkMapItem::SetRectangle(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  SetItemType(lmitype_rectangle);
  TVClass_PolyPoints* points = GetPolyPoints();
  // Old points must go first: GetRectangle and GetHTML read the corners by index 0 and 1, so
  // appended points would leave the former rectangle in force.
  points->FreeAll();
  points->AddSimplePoint(Left, Top);
  points->AddSimplePoint(Right, Bottom);
}

void TVClass_LinkMapItem::GetRectangle(QRect& Rect) const {
  const TVClass_PolyPoints* points = GetPolyPoints();
  const TVClass_PolyPoint* topLeft = points->PointAt(0);
  const TVClass_PolyPoint* bottomRight = points->PointAt(1);
  // setCoords keeps the second point unchanged as right() and bottom(), whereas a width computed
  // from the points would shift them by one. FindItem depends on these exact values.
  Rect.setCoords(topLeft->X(), topLeft->Y(), bottomRight->X(), bottomRight->Y());
}

QString TVClass_LinkMapItem::FullURL() const { return VardokServiceAction() + URLParams(); }

QString TVClass_LinkMapItem::HintURL() const {
  QString hint = FullURL();
  // For example "X=1&Y=2|3" becomes "X=1", a carriage return and "&Y=2 3".
  hint.replace(QLatin1Char('&'), QStringLiteral("\r&"));
  hint.replace(QLatin1Char('|'), QLatin1Char(' '));
  return hint;
}

// Nil when the parent is not a link map list, for example for an item that stands alone.
const TVClass_LinkMapItems* TVClass_LinkMapItem::Owner() const {
  return dynamic_cast<const TVClass_LinkMapItems*>(ParentVardok);
}

// The image extension depends on the list's ImageType, not on the item, so changing ImageType
// later also changes the names returned for entries already registered.
QString TVClass_LinkMapItem::StaticRefWithExtension() const {
  const TVClass_LinkMapItems* owner = Owner();
  if (!owner) return QString();
  switch (GetStaticCall()) {
    case lmisc_html:
      return StaticREF() + QStringLiteral(".HTML").toLower();
    case lmisc_image:
      return StaticREF() + (owner->ImageType == vpimt_jpg ? QStringLiteral(".JPG") : QStringLiteral(".PNG"));
    case lmisc_report:
      return StaticREF() + QStringLiteral(".PDF");
    case lmisc_unknown:
      break;
  }
  return StaticREF() + QStringLiteral(".unknown");
}

// ---- The list -------------------------------------------------------------------------------

void TVClass_LinkMapItems::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_LinkMapItem::StaticClass());
}

// Sets the run-time state to its starting values; the strings such as Service and ImageURL are not
// touched here.
void TVClass_LinkMapItems::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FPortal = 0;
  FoundedItem = nullptr;
  PageNumber = 1;
  Resolution = 800;
  ImageType = vpimt_png;
}

void TVClass_LinkMapItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_LinkMapItem::StaticClass();
}

// FoundedItem is cleared first, so a miss does not leave the result of an earlier search behind.
TVClass_LinkMapItem* TVClass_LinkMapItems::FindItem(const QPoint& APoint) {
  FoundedItem = nullptr;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_LinkMapItem* item = Item(i);
    if (!item || item->GetItemType() != lmitype_rectangle) continue;
    QRect r;
    item->GetRectangle(r);
    // Half-open test: corners (10,20) and (110,60) cover x 10 to 109 and y 20 to 59, so two areas
    // sharing an edge never both claim a point on it.
    if (r.left() <= APoint.x() && APoint.x() < r.right() && r.top() <= APoint.y() && APoint.y() < r.bottom()) {
      FoundedItem = item;
      return item;
    }
  }
  return nullptr;
}

QString TVClass_LinkMapItems::DynamicReference(const TVClass_LinkMapItem& AItem) const {
  // A web address (no service action) is the whole address: only its query values of a
  // service call are encoded, never the parts of a written address.
  if (AItem.VardokServiceAction().isEmpty()) return AItem.URLParams();
  // PORTAL is appended after the encoding, so its "&" and "=" stay separators. With FPortal 0 the
  // address ends in "&PORTAL=0".
  return Service + AItem.VardokServiceAction() + StrEncodeUrlQuery(AItem.URLParams()) + QStringLiteral("&PORTAL=") +
         QString::number(FPortal);
}

QString TVClass_LinkMapItems::CheckAddStaticRef(const TVClass_LinkMapItem* Item) {
  if (!Item) return QString();
  const QString reference = Item->DynamicREF();
  const bool page = reference.contains(kPortalPage, Qt::CaseInsensitive);
  // Only portal pages and reports get a static file; other addresses are handed back and leave the
  // list unchanged.
  if (!page && !reference.contains(kPortalReport, Qt::CaseInsensitive)) return reference;
  // The whole reference is compared, ignoring case, so a target linked from several areas is
  // registered once. "this->" is needed because the parameter Item hides the method of that name.
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_LinkMapItem* known = this->Item(i);
        known && known->DynamicREF().compare(reference, Qt::CaseInsensitive) == 0)
      return known->StaticRefWithExtension();
  auto* added = static_cast<TVClass_LinkMapItem*>(AddClassCopyToCollection(Item));
  // The page is written into the export folder: the layout or report name from the link
  // becomes a plain file name there, never a path.
  QString name = MakeValidFileName(QueryValue(reference, page ? QStringLiteral("LAYOUT") : QStringLiteral("REPORTNAME")));
  // Count() already includes the entry just added, so the first entry without a usable name
  // becomes "Page0001".
  if (name.isEmpty()) name = QStringLiteral("Page%1").arg(Count(), 4, 10, QLatin1Char('0'));
  added->SetStaticREF(name);
  // The kind must be set before the return below, since StaticRefWithExtension picks the extension
  // from it.
  if (page)
    added->SetStaticCall(reference.contains(QLatin1String("IMAGEONLY")) ? lmisc_image : lmisc_html);
  else
    added->SetStaticCall(lmisc_report);
  return added->StaticRefWithExtension();
}

QString TVClass_LinkMapItems::GetHTML(TVClass_LinkMapItems* StaticPages, bool CreateNULLMap) {
  if (Count() == 0 && !CreateNULLMap) return QString();
  QString html = QStringLiteral("<MAP NAME=\"LinkMap\">") + kCrLf;
  // Stands in for the areas when the list is empty, so the map still contains one AREA element.
  if (Count() == 0) html += QStringLiteral("  <AREA SHAPE=RECT COORDS=\"0,0,1,1\" HREF=\"NULL\">");
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_LinkMapItem* item = Item(i);
    if (!item || item->GetItemType() != lmitype_rectangle) continue;
    const TVClass_PolyPoints* points = item->GetPolyPoints();
    const TVClass_PolyPoint* p0 = points->PointAt(0);
    const TVClass_PolyPoint* p1 = points->PointAt(1);
    html += QStringLiteral("  <AREA SHAPE=RECT COORDS=\"%1,%2,%3,%4\"").arg(p0->X()).arg(p0->Y()).arg(p1->X()).arg(p1->Y());
    // DynamicREF must be stored before CheckAddStaticRef, which reads it from the item and copies
    // it into the new entry. The file name returned there is not used: the map keeps the dynamic
    // address.
    item->SetDynamicREF(DynamicReference(*item));
    if (StaticPages) StaticPages->CheckAddStaticRef(item);
    // The script escaping is the inner one because the browser decodes the attribute first and
    // only then reads the script string. In the reverse order the script would see text still
    // escaped for HTML.
    html += QStringLiteral(" HREF=\"#\" onClick=\"sendGetPage('") +
            StrEscapeHtmlAttribute(StrEscapeScriptString(item->DynamicREF())) + QStringLiteral("')\">") + kCrLf;
  }
  return html + QStringLiteral("</MAP>") + kCrLf;
}

// The caller has to set StaticREFProduced on the entry before asking again, or the same entry is
// returned.
TVClass_LinkMapItem* TVClass_LinkMapItems::GetNotExecuted() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_LinkMapItem* item = Item(i); item && !item->StaticREFProduced()) return item;
  return nullptr;
}

void TVClass_LinkMapItems::CheckPageNumber(qint32 AGraphicPageCount) {
  // With 5 pages, 5 stays and 6 becomes 1. A page count of 0 also gives 1.
  if (PageNumber < 1 || PageNumber > AGraphicPageCount) PageNumber = 1;
}

TVClass_LinkMapItem* TVClass_LinkMapItems::AddLinkItem(const TWO_System& World, const QRect& AWorldRect,
                                                       const TVClass_VLLinkParams& AParams, const QString& AHintText) {
  TVClass_LinkMapItem* item = AddItem();
  // World converts the corners to device coordinates here, once; the item keeps no link to World,
  // so a later change of scale does not move the area.
  item->SetRectangle(World.ConWX(AWorldRect.left()), World.ConWY(AWorldRect.top()), World.ConWX(RectRight(AWorldRect)),
                     World.ConWY(RectBottom(AWorldRect)));
  item->SetVardokServiceAction(AParams.VardokServiceAction());
  item->SetURLParams(AParams.URLParams());
  item->SetHREFMacro(AParams.HREFMacro());
  item->SetHintText(AHintText);
  return item;
}
