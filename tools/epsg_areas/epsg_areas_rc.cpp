// Registration of the compiled-in areas of use. Static libraries drop unreferenced
// objects, so the reader calls this to pull the data into the program.
#include <QtCore/qglobal.h>

void InitEPSGAreaResources();

static void InitResourcesOnce() { Q_INIT_RESOURCE(epsg_areas); }

void InitEPSGAreaResources() {
  static const bool done = (InitResourcesOnce(), true);
  (void)done;
}
