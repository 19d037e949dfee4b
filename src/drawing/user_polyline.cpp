/*
 * Sets up a user-drawn polygon and presents it to the help system and the tree view.
 * InitProperties fills the eight numbered slots that the header's accessors read. InitHelp and
 * TreeViewUI_CreateChildNodes then reach through the outline to its sign and line, so both must
 * cope with an outline or sign that is absent.
 */
#include "drawing/user_polyline.h"

#include "drawing/graphic_sign.h"
#include "drawing/line.h"

VARDOK_IMPLEMENT_CLASS(TVClass_UserPolyLine, TV_Vardok, 403,
                       {1, "Name", "TV_PropertyString"},
                       {2, "PolyPoints", "TVClass_PolyPoints"},
                       {3, "SignOutLine", "TVClass_SignOutLine"},
                       {4, "Formula", "TV_PropertyString"},
                       {5, "Decimals", "TV_PropertyByte"},
                       {6, "PolyCurve", "TVClass_PolyCurve"},
                       {7, "AbsoluteCoords", "TV_PropertyByte"},
                       {8, "ClipPoly", "TV_PropertyByte"})

namespace {
// The grain-size chart setup edits the points of its areas itself.
constexpr qint32 kGrainChartSetupID = 724;
}  // namespace

// Slot numbers must agree with the class table above and with the accessors in the header; a
// changed number would make an accessor read another property.
void TVClass_UserPolyLine::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_PolyPoints>(2, 1);
  InitVardokClass<TVClass_SignOutLine>(3, 2);
  InitProperty<TV_PropertyString>(4);
  // The default of 2 decimals is written only when InitProperty returns true; otherwise the value
  // in the slot stays.
  if (InitProperty<TV_PropertyByte>(5)) SetDecimals(2);
  InitVardokClass<TVClass_PolyCurve>(6, 3);
  InitProperty<TV_PropertyByte>(7);
  InitProperty<TV_PropertyByte>(8);
}

void TVClass_UserPolyLine::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(1680);
  // A polyline loaded as stored may lack a declared child: help goes to those it has.
  if (TVClass_PolyPoints* points = PolyPoints()) points->SetHelpClassID(4050);
  // Without an outline there is neither sign nor line to reach, so the points alone have received
  // their help number.
  TVClass_SignOutLine* outline = SignOutLine();
  if (!outline) return;
  if (TVClass_GraphicSign* sign = outline->GetSign()) {
    if (TV_Vardok* defs = sign->GetSignDefs()) defs->SetHelpClassID(4053);
    if (TV_Vardok* colors = sign->GetColors()) colors->SetHelpClassID(4055);
  }
  if (TVClass_Line* line = outline->GetOutLine()) line->SetHelpClassID(4057);
}

QString TVClass_UserPolyLine::GetUserClassName() const {
  const QString name = Name();
  return name.isEmpty() ? GetMsgText(3458) : name;
}

// The tree is flattened: sign definition, colours and line hang directly under the polyline, and
// the outline and sign between them get no nodes of their own. The order of the calls is the order
// in which the nodes are added.
void TVClass_UserPolyLine::TreeViewUI_CreateChildNodes() {
  if (!HasAsParent(kGrainChartSetupID)) TreeViewUI_AddChildNode(PolyPoints(), this);
  TVClass_SignOutLine* outline = SignOutLine();
  TVClass_GraphicSign* sign = outline ? outline->GetSign() : nullptr;
  if (sign) {
    TreeViewUI_AddChildNode(sign->GetSignDefs(), this);
    TreeViewUI_AddChildNode(sign->GetColors(), this);
  }
  if (outline) TreeViewUI_AddChildNode(outline->GetOutLine(), this);
  TreeViewUI_AddChildNode(PolyCurve(), this);
}
