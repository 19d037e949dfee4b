/*
 * Shared helpers for settings trees: one adds the enclosing graphic's scale node to an editor
 * tree, one loads drawing libraries by translation type, and the others keep a text macro's plain
 * string in step with its translation list. They hold no state of their own; the caller passes the
 * node, the property number and the list, which may be null.
 */
#include "graphics/logs/elements/log_settings_common.h"

#include <exception>

#include "framework/classes/localize_strings.h"
#include "framework/classes/translation_types.h"
#include "drawing/font.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"

namespace {

constexpr qint32 kGraphicClassID = 135;
constexpr qint32 kScaleParamsClassID = 108;

}  // namespace

void AddGraphicScaleNode(TV_Vardok& ASettings, qint32 AHelpID) {
  TV_Vardok* graphic = ASettings.GetParentClass(kGraphicClassID);
  TV_Vardok* scale = graphic ? graphic->FindChildClass(kScaleParamsClassID) : nullptr;
  if (!scale) return;
  scale->SetHelpClassID(AHelpID);
  ASettings.TreeViewUI_AddChildClass(scale);
}

void LoadSgnSymTabsOfTRC(quint16 ATRC) {
  try {
    // Without the translation types there is no table to look up, while a missing registry skips
    // just its own library.
    if (!VardokTranslationTypes) return;
    if (SignRegistry) SignRegistry->LoadSignLib(VardokTranslationTypes->GetSignTable(ATRC), true);
    if (SymbolRegistry) SymbolRegistry->LoadSymbolLib(VardokTranslationTypes->GetSymbTable(ATRC), true);
  } catch (const std::exception&) {
    // The element draws with the libraries that are there.
  }
}

QString MacroText(const TV_Vardok& AMacro, qint32 AIdent, const TVClass_LocalizeStrings* ATexts) {
  return ATexts && ATexts->Count() > 0 ? ATexts->GetUIString(gstr_automatic) : AMacro.GetPVString(AIdent);
}

void SetMacroText(TV_Vardok& AMacro, qint32 AIdent, TVClass_LocalizeStrings* ATexts, const QString& AText) {
  AMacro.SetPVString(AIdent, AText);
  if (ATexts) ATexts->SetUIString(AText);
}

void AdoptMacroTranslation(const TV_Vardok& AMacro, qint32 AIdent, TVClass_LocalizeStrings* ATexts) {
  // The test for an empty list keeps existing translations from being overwritten, and an empty
  // macro adds no entry, so MacroText goes on reading the plain property.
  if (ATexts && ATexts->Count() == 0 && !AMacro.GetPVString(AIdent).isEmpty()) ATexts->SetUIString(AMacro.GetPVString(AIdent));
}

void CheckMacroCyrillic(TV_Vardok* AMacro, quint8 AIdent, TVClass_LocalizeStrings* ATexts, const TVClass_Font* AFont) {
  if (!AMacro || !AFont) return;
  // Kept from before the check, because translations still holding this first decoding are
  // recognised by comparing with it.
  const QString before = AMacro->GetPVString(AIdent);
  AFont->CheckCyrillicProperty(AMacro, AIdent);
  const QString after = AMacro->GetPVString(AIdent);
  if (after == before || !ATexts) return;
  // The macro's own after-load step ran first and took the text as first decoded
  // into its translations: that entry takes the decoded text as well.
  for (qint32 i = 0; i < ATexts->Count(); ++i)
    if (TVClass_LocalizeString* item = ATexts->StringItem(i); item && item->Content() == before) item->SetContent(after);
}
