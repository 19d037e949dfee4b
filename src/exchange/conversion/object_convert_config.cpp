/*
 * Registers the conversion configuration as a Vardok class without properties.
 */
#include "exchange/conversion/object_convert_config.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ObjectConvertConfig, TV_Vardok, 832)
