// The parameter text a map or GIS window hands the object-manager tree: the named
// objects, their kind and the method started with its stored parameters. Input: the text.
#include "core/user_registry.h"
#include "fuzz_common.h"
#include "objectmanager/nodes/om_url_params.h"

VARDOK_FUZZ_TARGET {
  static const bool registry = [] {
    SetUserRegistryFileName(fuzz::TempFolder() + QStringLiteral("/registry.ini"));
    return true;
  }();
  (void)registry;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  fuzz::Run([&] {
    const TVOMURLParams params(text);
    params.ObjectIDLines();
    params.ReplacesSelection();
    params.ExtNodeType();
    params.StartMethod();
  });
}
