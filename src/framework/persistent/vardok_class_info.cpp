#include "framework/persistent/vardok_class_info.h"

#include <QHash>

QStringList TVardokAttribute::PropertyNames() const {
  return QString::fromLatin1(FPropertyNames).split(QLatin1Char(','));
}

QString TVardokAttribute::PropertyName() const { return PropertyNames().constLast(); }

bool TVardokAttribute::IsClass() const {
  return QLatin1String(FVClassName).startsWith(QLatin1String("TVClass_"));
}

bool TV_VardokClassInfo::InheritsFrom(const TV_VardokClassInfo* Ancestor) const {
  for (const TV_VardokClassInfo* c = this; c; c = c->Parent)
    if (c == Ancestor) return true;
  return false;
}

namespace {
// Filled by static initialisers before main and read-only afterwards.
QHash<QString, TV_VardokClass>& Catalogue() {
  static QHash<QString, TV_VardokClass> catalogue;
  return catalogue;
}
}  // namespace

void CatalogueVardokClass(TV_VardokClass cls) { Catalogue().insert(cls->Name(), cls); }

TV_VardokClass FindBuiltVardokClass(const QString& className) {
  return Catalogue().value(className, nullptr);
}
