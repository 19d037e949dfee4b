#include "objectmanager/plugin_configuration.h"

VARDOK_IMPLEMENT_CLASS(TVClass_PluginConfiguration, TV_Vardok, 1542)
