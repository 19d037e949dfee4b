/*
 * Sets up the page of a graphic document and the objects it consists of, and converts between page
 * positions, world coordinates and the texts shown for them. Each InitProperties fills the
 * properties registered at the top; the page then builds its paper, projection, unit lists and
 * view history from them. Coordinates go through the projection parameters in both directions, and
 * the text methods pass the page value and its world value on to GetKoordTxt, which picks the
 * unit. The paper size object holds the current size in cm, while the stored code, orientation and
 * page-unit sizes are derived from it before each store. The view history is a list with an active
 * index, which AddView, GetViewPrev and GetViewNext keep in step.
 */
#include "graphics/document/graphic_page.h"

#include "core/messages.h"
#include "core/real_numbers.h"
#include "core/vardok_format.h"
#include "graphics/elements/section_params.h"
#include "framework/persistent/tv_property.h"

// The numbers in these tables are the ones InitProperties and the GetPV/SetPV accessors use, so a
// property can only be renumbered in all of these places together. An entry 0 stands in the tables
// of the classes that load a class collection.
VARDOK_IMPLEMENT_CLASS(TVClass_ProjectionUnit, TV_Vardok, 170,
                       {1, "ProjectionUnitFactor", "TV_PropertyReal"},
                       {2, "ProjectionUnitName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_ProjectionUnits, TV_Vardok, 171,
                       {0, "ProjectionUnit", "TVClass_ProjectionUnit"})
VARDOK_IMPLEMENT_CLASS(TVClass_PageParams, TV_Vardok, 168,
                       {1, "PaperCode", "TV_PropertyByte"},
                       {2, "Landscape", "TV_PropertyByte"},
                       {3, "PrevPageSizeX", "TV_PropertyInt32"},
                       {4, "PrevPageSizeY", "TV_PropertyInt32"},
                       {5, "PaperSize", "TVClass_PaperSize"},
                       {6, "AllowQuickConfig", "TV_PropertyByte"},
                       {7, "PaperSizes", "TVClass_PaperSizes"},
                       {8, "QVC_AllowOrientationChange", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_PageView, TV_Vardok, 280,
                       {1, "CenterX", "TV_PropertyInt32"},
                       {2, "CenterY", "TV_PropertyInt32"},
                       {3, "Zoom", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_PageViews, TV_Vardok, 281,
                       {0, "PageView", "TVClass_PageView"})
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicPage, TV_Vardok, 172,
                       {1, "PageParams", "TVClass_PageParams"},
                       {2, "ProjectionParams", "TVClass_ProjectionParams"},
                       {3, "PositionUnits", "TVClass_ProjectionUnits"},
                       {4, "SizeUnits", "TVClass_ProjectionUnits"},
                       {5, "DefaultUnitFactor", "TV_PropertyReal"},
                       {6, "DefaultUnitName", "TV_PropertyString"},
                       {7, "PageViews", "TVClass_PageViews"},
                       {8, "ActivePageView", "TV_PropertyByte"})

namespace {
// 21.00 by 29.70 cm in 1/100 cm, an upright A4 sheet. These values also stand in when the page has
// no parameters or no paper size.
constexpr qint32 kDefaultPageSizeX = 2100;
constexpr qint32 kDefaultPageSizeY = 2970;
// Views beyond this many drop the oldest.
constexpr qint32 kMaxPageViews = 16;
}  // namespace

// ---- Units ------------------------------------------------------------------------------------

void TVClass_ProjectionUnit::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyReal>(1);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_ProjectionUnits::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ProjectionUnit::StaticClass());
}

void TVClass_ProjectionUnits::AfterInitProperties() {
  inherited::AfterInitProperties();
  // GetKoordTxt takes the first unit smaller than the value and falls back on the last one, so the
  // list must run from the largest factor to the smallest after reading too.
  SortDown(false);
}

void TVClass_ProjectionUnits::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ProjectionUnit::StaticClass();
}

TVClass_ProjectionUnit* TVClass_ProjectionUnits::Unit(qint32 Index) const {
  // The cast gives null for an item that is no unit.
  return dynamic_cast<TVClass_ProjectionUnit*>(CollectionItemClass(Index));
}

void TVClass_ProjectionUnits::AddUnit(double AUnitFactor, const QString& AUnitName) {
  auto* unit = AddClassToCollection<TVClass_ProjectionUnit>();
  unit->SetFactor(AUnitFactor);
  unit->SetUnitName(AUnitName);
  // The sort value is the factor, so sorting has to wait until the factor is set.
  SortDown(false);
}

// ---- Page parameters --------------------------------------------------------------------------

void TVClass_PageParams::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetPVByte(1, 1);
  if (InitProperty<TV_PropertyByte>(2)) SetPVBoolean(2, false);
  if (InitProperty<TV_PropertyInt32>(3)) SetPVInt32(3, kDefaultPageSizeX);
  if (InitProperty<TV_PropertyInt32>(4)) SetPVInt32(4, kDefaultPageSizeY);
  // Needs properties 3 and 4 from the lines above: the paper size is kept in cm, so 2100 page
  // units become 21.0.
  if (InitVardokClass<TVClass_PaperSize>(5)) {
    GetPaperSize()->SetWidth(PrevPageSizeX() / 100.0);
    GetPaperSize()->SetHeight(PrevPageSizeY() / 100.0);
  }
  if (InitProperty<TV_PropertyByte>(6)) SetPVBoolean(6, false);
  InitVardokClass<TVClass_PaperSizes>(7);
  if (InitProperty<TV_PropertyByte>(8)) SetPVBoolean(8, true);
}

void TVClass_PageParams::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  OldPaperSize = TVClass_PaperSize::CreateRoot();
  // Zero until SetOldPaperSize or a page change of the graphic fills them.
  OldPageSizeX = OldPageSizeY = 0;
}

void TVClass_PageParams::BeforeTVStore() {
  inherited::BeforeTVStore();
  // The paper size object decides; properties 1 to 4 are only rewritten from it here and can lag
  // behind it between two stores.
  qint32 code = -1, orientation = 1;
  FindPaperCodeForSize(GetPageSizeX(), GetPageSizeY(), code, orientation);
  // A size that is no standard sheet has the code -1, which is stored in the byte as 255.
  SetPVByte(1, quint8(code & 0xFF));
  // A square page counts as upright.
  SetPVBoolean(2, GetPageSizeX() > GetPageSizeY());
  SetPVInt32(3, GetPageSizeX());
  SetPVInt32(4, GetPageSizeY());
}

qint32 TVClass_PageParams::GetPageSizeX() const {
  const TVClass_PaperSize* p = GetPaperSize();
  // Rounded, not cut off, because a product such as 29.7 * 100 may fall just below the whole
  // number.
  return p ? qint32(Round(p->Width() * 100)) : kDefaultPageSizeX;
}

qint32 TVClass_PageParams::GetPageSizeY() const {
  const TVClass_PaperSize* p = GetPaperSize();
  return p ? qint32(Round(p->Height() * 100)) : kDefaultPageSizeY;
}

void TVClass_PageParams::SetPageSizeX(qint32 V) {
  // Without a paper size object the call has no effect, and the getter goes on returning the
  // default.
  if (TVClass_PaperSize* p = GetPaperSize()) p->SetWidth(V / 100.0);
}

void TVClass_PageParams::SetPageSizeY(qint32 V) {
  if (TVClass_PaperSize* p = GetPaperSize()) p->SetHeight(V / 100.0);
}

qint32 TVClass_PageParams::GetDefaultPageFormat() const {
  qint32 code = -1, orientation = 1;
  FindPaperCodeForSize(GetPageSizeX(), GetPageSizeY(), code, orientation);
  return code;
}

void TVClass_PageParams::SetDefaultPageSizes(qint32 AIndex, bool ALandscape) {
  // A5 to A0; the user sheet and the printer-only sizes are no default page.
  if (AIndex < 0 || AIndex > 5) return;
  const TStandardSheet& sheet = StandardSheets()[AIndex];
  // Landscape swaps the sheet's sides: its height becomes the page width and its width the page
  // height.
  SetPageSizeX(ALandscape ? sheet.Height : sheet.Width);
  SetPageSizeY(ALandscape ? sheet.Width : sheet.Height);
}

// Must run before the size is changed: the graphic hands OldPageSizeX and OldPageSizeY to its
// elements as the size before the change.
void TVClass_PageParams::SetOldPaperSize() {
  if (const TVClass_PaperSize* p = GetPaperSize()) OldPaperSize->AssignClass(p);
  OldPageSizeX = GetPageSizeX();
  OldPageSizeY = GetPageSizeY();
}

// ---- Views ------------------------------------------------------------------------------------

void TVClass_PageView::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyInt32>(2);
  InitProperty<TV_PropertyReal>(3);
}

void TVClass_PageViews::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_PageView::StaticClass());
}

void TVClass_PageViews::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_PageView::StaticClass();
}

TVClass_PageView* TVClass_PageViews::View(qint32 Index) const {
  return dynamic_cast<TVClass_PageView*>(CollectionItemClass(Index));
}

bool TVClass_PageViews::AddView(qint32 ACenterX, qint32 ACenterY, double AZoom) {
  // Compared before the limit is applied, so that a repeated view does not push out the oldest
  // one. The zoom must match exactly.
  if (ViewCount() > 0) {
    const TVClass_PageView* last = View(ViewCount() - 1);
    if (last->CenterX() == ACenterX && last->CenterY() == ACenterY && last->Zoom() == AZoom) return false;
  }
  // With 16 views the first one goes, which moves all later indexes down by one and keeps the
  // count at 16.
  if (ViewCount() >= kMaxPageViews) FreeCollectionItem(View(0));
  auto* view = AddClassToCollection<TVClass_PageView>();
  view->SetCenterX(ACenterX);
  view->SetCenterY(ACenterY);
  view->SetZoom(AZoom);
  return true;
}

// ---- The page ---------------------------------------------------------------------------------

void TVClass_GraphicPage::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_PageParams>(1);
  InitVardokClass<TVClass_ProjectionParams>(2);
  // Positions are divided by 100 and shown without a unit name.
  if (InitVardokClass<TVClass_ProjectionUnits>(3)) GetPositionUnits()->AddUnit(100, QString());
  if (InitVardokClass<TVClass_ProjectionUnits>(4)) {
    // The factors are world units per shown unit, so world lengths count in cm here: 250 is shown
    // as 2.50 m.
    GetSizeUnits()->AddUnit(100000, QStringLiteral("km"));
    GetSizeUnits()->AddUnit(100, QStringLiteral("m"));
    GetSizeUnits()->AddUnit(1, QStringLiteral("cm"));
  }
  // For page values, which are in 1/100 cm: 2100 is shown as 21.00 cm.
  if (InitProperty<TV_PropertyReal>(5)) SetPVReal(5, 100);
  if (InitProperty<TV_PropertyString>(6)) SetPVString(6, QStringLiteral("cm"));
  // The history starts with the middle of the default page, (1050, 1485), at zoom 1. The list's
  // own AddView is used because the page's AddView works with property 8, which is only set up
  // below.
  if (InitVardokClass<TVClass_PageViews>(7))
    GetPageViews()->AddView(kDefaultPageSizeX / 2, kDefaultPageSizeY / 2, 1);
  InitProperty<TV_PropertyByte>(8);
}

void TVClass_GraphicPage::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FPageInformation = TPageInformation();
  FObjPosPoint = TVL_ObjPKoord();
}

void TVClass_GraphicPage::AfterInitProperties() {
  inherited::AfterInitProperties();
  const TVClass_PageViews* views = GetPageViews();
  // A stored index past the end is moved to the last view, for example 7 to 2 when three views
  // were read.
  if (views && views->ViewCount() > 0 && ActivePageView() >= views->ViewCount())
    SetActivePageView(quint8(views->ViewCount() - 1));
}

TVClass_ProjectionParams* TVClass_GraphicPage::GetProjectionParams() const {
  return GetObjectAs<TVClass_ProjectionParams>(2);
}

// The scale is in world units per page unit, counted from a reference point known in both systems.
// With world 1000 at paper 100 and scale 5, page position 300 gives 1000 + 200 * 5 = 2000, or 0
// when X runs to the left. Without a projection the page value is returned as it is.
double TVClass_GraphicPage::GetWX(qint32 X) const {
  const TVClass_ProjectionParams* p = GetProjectionParams();
  if (!p) return X;
  return p->XDirectionRight() ? p->WorldPosX() + (X - p->PaperPosX()) * p->ScaleX()
                              : p->WorldPosX() + (p->PaperPosX() - X) * p->ScaleX();
}

double TVClass_GraphicPage::GetWY(qint32 Y) const {
  const TVClass_ProjectionParams* p = GetProjectionParams();
  if (!p) return Y;
  return p->YDirectionDown() ? p->WorldPosY() + (Y - p->PaperPosY()) * p->ScaleY()
                             : p->WorldPosY() + (p->PaperPosY() - Y) * p->ScaleY();
}

// The inverse of GetWX, rounded to whole page units: with the numbers given there, world 2000 is
// 200 units from the reference, hence 300 to the right or -100 to the left. Going there and back
// may therefore lose a fraction.
qint32 TVClass_GraphicPage::GetPX(double AWorldX) const {
  const TVClass_ProjectionParams* p = GetProjectionParams();
  if (!p) return qint32(Round(AWorldX));
  // A zero scale would divide by zero; every world value then falls on the reference point.
  if (p->ScaleX() == 0) return p->PaperPosX();
  const qint32 d = qint32(Round((AWorldX - p->WorldPosX()) / p->ScaleX()));
  return p->XDirectionRight() ? p->PaperPosX() + d : p->PaperPosX() - d;
}

qint32 TVClass_GraphicPage::GetPY(double AWorldY) const {
  const TVClass_ProjectionParams* p = GetProjectionParams();
  if (!p) return qint32(Round(AWorldY));
  if (p->ScaleY() == 0) return p->PaperPosY();
  const qint32 d = qint32(Round((AWorldY - p->WorldPosY()) / p->ScaleY()));
  return p->YDirectionDown() ? p->PaperPosY() + d : p->PaperPosY() - d;
}

qint32 TVClass_GraphicPage::GetPageSizeX() const {
  const TVClass_PageParams* p = GetPageParams();
  return p ? p->GetPageSizeX() : kDefaultPageSizeX;
}

qint32 TVClass_GraphicPage::GetPageSizeY() const {
  const TVClass_PageParams* p = GetPageParams();
  return p ? p->GetPageSizeY() : kDefaultPageSizeY;
}

QString TVClass_GraphicPage::GetKoordTxt(qint32 APageValue, double AWorldValue,
                                         const TVClass_ProjectionUnits* AUnits) const {
  QString unit = DefaultUnitName();
  double value = 0;
  const TVClass_ProjectionParams* p = GetProjectionParams();
  // The world value is shown only with the projection in use and at least one unit at hand;
  // otherwise the page value is shown in the default unit.
  if (p && p->UseProjection() && AUnits && AUnits->UnitCount() > 0) {
    // Preset to the smallest unit, which serves values no factor is below, such as 0.5 with
    // factors 100000, 100 and 1.
    const TVClass_ProjectionUnit* chosen = AUnits->Unit(AUnits->UnitCount() - 1);
    // The comparison is strict and ignores the sign: with km, m and cm, 250 and -250 are shown in
    // m, but exactly 100 is shown as 100.00 cm.
    for (qint32 i = 0; i < AUnits->UnitCount(); ++i)
      if (AUnits->Unit(i)->Factor() < qAbs(AWorldValue)) {
        chosen = AUnits->Unit(i);
        break;
      }
    // A zero factor leaves the value undivided instead of dividing by zero.
    value = chosen->Factor() != 0 ? AWorldValue / chosen->Factor() : AWorldValue;
    unit = chosen->UnitName();
  } else {
    value = DefaultUnitFactor() != 0 ? APageValue / DefaultUnitFactor() : APageValue;
  }
  return VFormat(QStringLiteral(": %0.2f %s"), {value, unit});
}

QString TVClass_GraphicPage::GetPosXTxt() {
  const TVL_ObjPKoord& o = FObjPosPoint;
  // The caption depends on whether the point is the bare cursor or belongs to an object; the value
  // comes from FObjPosPoint, which must have been filled before.
  return QStringLiteral(" ") + GetMsgText(o.ObjPointType != PPT_Curs ? 1249 : 1247) +
         GetKoordTxt(o.ObjPointX1, o.ObjPointWX1, GetPositionUnits());
}

QString TVClass_GraphicPage::GetPosYTxt() {
  const TVL_ObjPKoord& o = FObjPosPoint;
  return QStringLiteral(" ") + GetMsgText(o.ObjPointType != PPT_Curs ? 1250 : 1248) +
         GetKoordTxt(o.ObjPointY1, o.ObjPointWY1, GetPositionUnits());
}

QString TVClass_GraphicPage::GetWideXTxt() {
  const TVL_ObjPKoord& o = FObjPosPoint;
  // The bare cursor has no extent, so the text stays empty.
  if (o.ObjPointType == PPT_Curs) return QString();
  const quint16 caption = o.ObjPointType == PPT_Line ? 1244 : o.ObjPointType == PPT_Circ ? 1246 : 1242;
  return QStringLiteral(" ") + GetMsgText(caption) + GetKoordTxt(o.ObjPointX2, o.ObjPointWX2, GetSizeUnits());
}

QString TVClass_GraphicPage::GetWideYTxt() {
  const TVL_ObjPKoord& o = FObjPosPoint;
  // A circle is described by one measure, which GetWideXTxt gives, so there is no second text.
  if (o.ObjPointType == PPT_Curs || o.ObjPointType == PPT_Circ) return QString();
  const quint16 caption = o.ObjPointType == PPT_Line ? 1245 : 1243;
  return QStringLiteral(" ") + GetMsgText(caption) + GetKoordTxt(o.ObjPointY2, o.ObjPointWY2, GetSizeUnits());
}

QString TVClass_GraphicPage::GetPagePosXTxt(qint32 X) const {
  // Unlike the texts above, this one works on the argument alone and does not touch FObjPosPoint.
  return QStringLiteral(" ") + GetMsgText(1249) + GetKoordTxt(X, GetWX(X), GetPositionUnits());
}

QString TVClass_GraphicPage::GetPagePosYTxt(qint32 Y) const {
  return QStringLiteral(" ") + GetMsgText(1250) + GetKoordTxt(Y, GetWY(Y), GetPositionUnits());
}

QString TVClass_GraphicPage::GetPageSizeXTxt(qint32 X) const {
  return QStringLiteral(" ") + GetMsgText(1242) + GetKoordTxt(X, GetWX(X), GetPositionUnits());
}

QString TVClass_GraphicPage::GetPageSizeYTxt(qint32 Y) const {
  return QStringLiteral(" ") + GetMsgText(1243) + GetKoordTxt(Y, GetWY(Y), GetPositionUnits());
}

// Works like a browser's history. With five views and index 2 active, views 3 and 4 are dropped
// and the new one becomes index 3. If the new view equals the active one, nothing is added, but
// the later views are gone all the same.
void TVClass_GraphicPage::AddView(qint32 ACenterX, qint32 ACenterY, double AZoom) {
  TVClass_PageViews* views = GetPageViews();
  if (!views) return;
  while (views->ViewCount() > ActivePageView() + 1) views->FreeCollectionItem(views->View(views->ViewCount() - 1));
  views->AddView(ACenterX, ACenterY, AZoom);
  // The list holds at most 16 views after adding, so the index fits the byte; qMax covers an empty
  // list.
  SetActivePageView(quint8(qMax(0, views->ViewCount() - 1)));
}

bool TVClass_GraphicPage::GetViewPrev(qint32& ACenterX, qint32& ACenterY, double& AZoom) {
  const TVClass_PageViews* views = GetPageViews();
  // On false the arguments and the active index stay as they were, at the oldest view as well as
  // with an index outside the list.
  if (!views || ActivePageView() == 0 || ActivePageView() >= views->ViewCount()) return false;
  SetActivePageView(ActivePageView() - 1);
  const TVClass_PageView* v = views->View(ActivePageView());
  ACenterX = v->CenterX();
  ACenterY = v->CenterY();
  AZoom = v->Zoom();
  return true;
}

bool TVClass_GraphicPage::GetViewNext(qint32& ACenterX, qint32& ACenterY, double& AZoom) {
  const TVClass_PageViews* views = GetPageViews();
  // The sum is computed as an int, so it cannot wrap round at 255.
  if (!views || ActivePageView() + 1 >= views->ViewCount()) return false;
  SetActivePageView(ActivePageView() + 1);
  const TVClass_PageView* v = views->View(ActivePageView());
  ACenterX = v->CenterX();
  ACenterY = v->CenterY();
  AZoom = v->Zoom();
  return true;
}
