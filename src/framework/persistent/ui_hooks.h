#pragma once
// The tree-view and list-view operations and the user-interface hooks of model
// objects are members of TV_Vardok (tv_vardok.h); this header adds what the
// framework needs from the layers above it.

#include <QtGlobal>
#include <functional>

#include "core/messages.h"

// The resource language of a translation type id. The translation types live
// above the framework: their global instance installs this while it is loaded
// and removes it (an empty function) when it is freed.
using TTranslationTypeResourceLanguageFunc = std::function<TResourceLanguage(qint32 ATranslationID)>;
void SetTranslationTypeResourceLanguageFunc(TTranslationTypeResourceLanguageFunc AFunc);
bool TranslationTypesLoaded();
