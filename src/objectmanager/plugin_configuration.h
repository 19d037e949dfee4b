#pragma once
// TVClass_PluginConfiguration: the configuration of one plugin. Its multi-language
// texts at child ident 7 are display names and at child ident 11 descriptions.

#include "model/framework/tv_vardok.h"

class TVClass_PluginConfiguration : public TV_Vardok {
  VARDOK_CLASS(TVClass_PluginConfiguration, TV_Vardok)
};
