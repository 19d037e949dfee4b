/*
 * Sets up a symbol with its size and picks its name, image and help by context: inside a curve
 * result (class 1134) it shows text 1061 and image 350, elsewhere 2557 and 314.
 */
#include "graphics/logs/data_seq_symbol.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqSymbol, TV_Vardok, 231,
                       {1, "Symbol", "TVClass_GraphicSymbol"},
                       {2, "XWide", "TV_PropertyInt16"},
                       {3, "YWide", "TV_PropertyInt16"})

void TVClass_DataSeqSymbol::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicSymbol>(1, 1);
  if (InitProperty<TV_PropertyInt16>(2)) SetXWide(20);
  if (InitProperty<TV_PropertyInt16>(3)) SetYWide(20);
}

namespace {

constexpr qint32 kCurveVisualResultClassID = 1134;

}  // namespace

void TVClass_DataSeqSymbol::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(1519);
  // The symbol, its definitions and its outline are each tested, so help ids are given only to the
  // parts that exist.
  if (TVClass_GraphicSymbol* s = Symbol()) {
    if (s->GetSymbolDefs()) s->GetSymbolDefs()->SetHelpClassID(1523);
    if (s->GetSignOutLine()) s->GetSignOutLine()->SetHelpClassID(1525);
  }
}

QString TVClass_DataSeqSymbol::GetUserClassName() const {
  return GetMsgText(HasAsParent(kCurveVisualResultClassID) ? 1061 : 2557);
}

qint32 TVClass_DataSeqSymbol::GetImageIndex() const { return HasAsParent(kCurveVisualResultClassID) ? 350 : 314; }
