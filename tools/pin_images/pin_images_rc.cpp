// Registration of the compiled-in pin images. Static libraries drop unreferenced
// objects, so the resource loader calls this to pull the image data into the program.
#include <QtCore/qglobal.h>

void InitPinImageResources();

static void InitResourcesOnce() { Q_INIT_RESOURCE(pin_images); }

void InitPinImageResources() {
  static const bool done = (InitResourcesOnce(), true);
  (void)done;
}
