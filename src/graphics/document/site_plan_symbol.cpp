/*
 * Holds the settings of a map symbol: which symbol, its colour, its size and its line. Each group
 * is a persistent class of its own whose InitProperties fills in defaults, and the symbol class
 * ties the four together as numbered child objects. Callers reach a setting through the symbol's
 * getters, after its InitProperties has set the children up.
 */
#include "graphics/document/site_plan_symbol.h"

#include "core/messages.h"
#include "drawing/line.h"
#include "framework/persistent/tv_property.h"

// The numbers in these tables have to match those used in InitProperties and in the getters and
// setters.
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanSymbolType, TV_Vardok, 300,
                       {1, "SymbTab", "TV_PropertyString"},
                       {2, "Index", "TV_PropertyWord16"},
                       {3, "ReadFromData", "TV_PropertyBoolean"},
                       {4, "DataSource", "TV_PropertyString"},
                       {5, "SymbolAngle", "TV_PropertyWord16"})
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanColorType, TV_Vardok, 301,
                       {1, "Color", "TV_PropertyInt32"},
                       {2, "ReadFromData", "TV_PropertyBoolean"},
                       {3, "DataSource", "TV_PropertyString"},
                       {4, "Transparent", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanSizeType, TV_Vardok, 302,
                       {1, "SizeX", "TV_PropertyWord16"},
                       {2, "SizeY", "TV_PropertyWord16"},
                       {3, "ReadFromData", "TV_PropertyBoolean"},
                       {4, "DataSource", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanSymbolParams, TV_Vardok, 303,
                       {1, "Line", "TVClass_Line"},
                       {2, "LineColorFromSymbol", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanSymbol, TV_Vardok, 304,
                       {1, "SymbolType", "TVClass_SitePlanSymbolType"},
                       {2, "ColorType", "TVClass_SitePlanColorType"},
                       {3, "SizeType", "TVClass_SitePlanSizeType"},
                       {4, "SymbolParams", "TVClass_SitePlanSymbolParams"})

void TVClass_SitePlanSymbolType::InitProperties() {
  inherited::InitProperties();
  // Table and index are defaulted separately, each only where InitProperty returns true, so a
  // value already there is not overwritten.
  if (InitProperty<TV_PropertyString>(1)) SetSymbTab(QStringLiteral("VARDDEF"));
  if (InitProperty<TV_PropertyWord16>(2)) SetIndex(17);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyWord16>(5);
}

QString TVClass_SitePlanSymbolType::GetUserClassName() const { return GetMsgText(1375); }

void TVClass_SitePlanColorType::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyString>(3);
  // A colour without this property becomes transparent; the colour value itself gets no explicit
  // default here.
  if (InitProperty<TV_PropertyByte>(4)) SetTransparent(true);
}

QString TVClass_SitePlanColorType::GetUserClassName() const { return GetMsgText(1460); }

void TVClass_SitePlanSizeType::InitProperties() {
  inherited::InitProperties();
  // Width and height are separate properties, so an object that has only one of them keeps it and
  // gets 20 for the other.
  if (InitProperty<TV_PropertyWord16>(1)) SetSizeX(20);
  if (InitProperty<TV_PropertyWord16>(2)) SetSizeY(20);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyString>(4);
}

QString TVClass_SitePlanSizeType::GetUserClassName() const { return GetMsgText(1461); }

void TVClass_SitePlanSymbolParams::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Line>(1);
  // The line takes part in the symbol's colour by default, although it is a full line object with
  // settings of its own.
  if (InitProperty<TV_PropertyByte>(2)) SetLineColorFromSymbol(true);
}

QString TVClass_SitePlanSymbolParams::GetUserClassName() const { return GetMsgText(1462); }

TVClass_Line* TVClass_SitePlanSymbolParams::Line() const { return GetObjectAs<TVClass_Line>(1); }

// The slots 1 to 4 are the ones the getters at the end read, each with its fixed class; reordering
// them means changing both places.
void TVClass_SitePlanSymbol::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SitePlanSymbolType>(1, 1);
  InitVardokClass<TVClass_SitePlanColorType>(2, 2);
  InitVardokClass<TVClass_SitePlanSizeType>(3, 3);
  InitVardokClass<TVClass_SitePlanSymbolParams>(4, 4);
}

void TVClass_SitePlanSymbol::InitHelp() {
  inherited::InitHelp();
  // One help page for the symbol and all of its settings.
  constexpr qint32 kHelp = 7456;
  SetHelpClassID(kHelp);
  // The casts give the list one element type, which the braces need for the loop to compile. A
  // child that is nil is skipped.
  for (TV_Vardok* child : {static_cast<TV_Vardok*>(SymbolType()), static_cast<TV_Vardok*>(ColorType()),
                           static_cast<TV_Vardok*>(SizeType()), static_cast<TV_Vardok*>(SymbolParams())})
    if (child) child->SetHelpClassID(kHelp);
  // The line belongs to the parameters, one level deeper than the loop goes, so it gets the help
  // page separately, once both levels are known to exist.
  if (SymbolParams() && SymbolParams()->Line()) SymbolParams()->Line()->SetHelpClassID(kHelp);
}

QString TVClass_SitePlanSymbol::GetUserClassName() const { return GetMsgText(1061); }

TVClass_SitePlanSymbolType* TVClass_SitePlanSymbol::SymbolType() const {
  return GetObjectAs<TVClass_SitePlanSymbolType>(1);
}
TVClass_SitePlanColorType* TVClass_SitePlanSymbol::ColorType() const { return GetObjectAs<TVClass_SitePlanColorType>(2); }
TVClass_SitePlanSizeType* TVClass_SitePlanSymbol::SizeType() const { return GetObjectAs<TVClass_SitePlanSizeType>(3); }
TVClass_SitePlanSymbolParams* TVClass_SitePlanSymbol::SymbolParams() const {
  return GetObjectAs<TVClass_SitePlanSymbolParams>(4);
}
