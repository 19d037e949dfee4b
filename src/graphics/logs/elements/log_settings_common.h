#pragma once
// Pieces the settings trees of logs, samples and wells share: defaults of stored
// Booleans, the scale node of an enclosing graphic in the editor's tree, the sign
// and symbol libraries of a translation type, and translated text macros.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_LocalizeStrings;

// A Boolean (stored as a byte) that a stored tree lacks starts with ADefault.
inline void InitBoolean(TV_Vardok& AOwner, qint32 AIdent, bool ADefault) {
  if (AOwner.InitProperty<TV_PropertyByte>(AIdent) && ADefault) AOwner.SetPVBoolean(AIdent, true);
}

// The scale parameters of the graphic document that holds ASettings, as the first
// node of its editor tree with the help id; nothing outside a graphic.
void AddGraphicScaleNode(TV_Vardok& ASettings, qint32 AHelpID);

// Loads the sign and symbol libraries of the translation type; a library that
// cannot be loaded is left out without a word.
void LoadSgnSymTabsOfTRC(quint16 ATRC);

// A text macro kept as plain text (property AIdent) and as translations: the
// interface language's translation when there are any, else the plain text.
QString MacroText(const TV_Vardok& AMacro, qint32 AIdent, const TVClass_LocalizeStrings* ATexts);
// Stored as plain text and as the interface language's translation.
void SetMacroText(TV_Vardok& AMacro, qint32 AIdent, TVClass_LocalizeStrings* ATexts, const QString& AText);
// After loading: a macro stored before translations existed becomes the interface
// language's translation.
void AdoptMacroTranslation(const TV_Vardok& AMacro, qint32 AIdent, TVClass_LocalizeStrings* ATexts);
// After loading: a macro read from 8-bit text is decoded in the character set of
// the text font, and the translation taken from the first decoding follows.
void CheckMacroCyrillic(TV_Vardok* AMacro, quint8 AIdent, TVClass_LocalizeStrings* ATexts, const TVClass_Font* AFont);
