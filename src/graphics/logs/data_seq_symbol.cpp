#include "graphics/logs/data_seq_symbol.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqSymbol, TV_Vardok, 231,
                       {1, "Symbol", "TVClass_GraphicSymbol"},
                       {2, "XWide", "TV_PropertyInt16"},
                       {3, "YWide", "TV_PropertyInt16"})

void TVClass_DataSeqSymbol::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicSymbol>(1, 1);
  if (InitProperty<TV_PropertyInt16>(2)) SetXWide(-1);
  if (InitProperty<TV_PropertyInt16>(3)) SetYWide(-1);
}
