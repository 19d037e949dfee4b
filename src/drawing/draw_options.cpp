/*
 * Resets draw options to their defaults and picks the no-data flag by output destination.
 */
#include "drawing/draw_options.h"

void InitDrawOptions(quint8 ActLayer, TVL_DrawOptions& Options) {
  Options = TVL_DrawOptions{};
  Options.ActLayer = ActLayer;
}

bool DrawOptionsShowNoData(const TVL_DrawOptions& Options) {
  return Options.OutDest == VLDT_Screen ? Options.NoDataScreen : Options.NoDataOther;
}
