// Registration of the compiled-in message tables. Static libraries drop unreferenced
// objects, so the loader calls this to pull the resource data into the program.
#include <QtCore/qglobal.h>

void InitMessageTableResources();

static void InitResourcesOnce() { Q_INIT_RESOURCE(message_tables); }

void InitMessageTableResources() {
  static const bool done = (InitResourcesOnce(), true);
  (void)done;
}
