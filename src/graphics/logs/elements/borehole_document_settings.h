#pragma once
// The settings of a log that shows documents (core photographs, borehole images)
// instead of layers. So far only the node itself, so that logs holding it load
// and store it.

#include "model/framework/tv_vardok.h"

class TVClass_LogBoreholeDocuments : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogBoreholeDocuments, TV_Vardok)
};
