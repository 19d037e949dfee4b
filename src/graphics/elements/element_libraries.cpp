// The sign and symbol libraries an element draws with, loaded before it draws: a
// library that is missing or damaged leaves the element drawing what it can.

#include "graphics/elements/graphic_elementar.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/symbol_libraries.h"

void TVClass_GraphicElementar::LoadSgnSymTabs(const QString& ASignTab) {
  if (const TVClass_SignOutLine* outline = SignOutLine()) {
    TVClass_MergedSign* defs = outline->GetSign() ? outline->GetSign()->GetSignDefs() : nullptr;
    if (defs) {
      if (!ASignTab.isEmpty()) defs->SetSignTab(ASignTab);
      if (SignRegistry) SignRegistry->LoadSignLib(defs->SignTab(), true);
    }
  }
  if (const TVClass_GraphicSymbol* symbol = Symbol(); symbol && symbol->GetSymbolDefs() && SymbolRegistry)
    SymbolRegistry->LoadSymbolLib(symbol->GetSymbolDefs()->SymbTab(), true);
}
