/*
 * Answers lookups in the dictionary from two constant arrays, one of groups and one of headings.
 * Both are filled from the same include file, which is expanded twice with one of its two macros
 * producing nothing each time. The lookups scan the arrays from the start and return pointers into
 * them, so a caller never frees a result and may keep it. AGS41GroupHeader builds on AGS41Heading
 * to turn a list of headings into finished header rows.
 */
#include "exchange/formats/ags_dictionary.h"

#include <cstring>
#include <iterator>

namespace {

const TAGSDictionaryGroup kGroups[] = {
#define AGS_GROUP(name, parent) {name, parent},
#define AGS_HEADING(group, heading, order, status, type, unit)
#include "exchange/formats/ags41_dictionary.inc"
#undef AGS_GROUP
#undef AGS_HEADING
};

const TAGSDictionaryHeading kHeadings[] = {
#define AGS_GROUP(name, parent)
#define AGS_HEADING(group, heading, order, status, type, unit) {group, heading, order, status, type, unit},
#include "exchange/formats/ags41_dictionary.inc"
#undef AGS_GROUP
#undef AGS_HEADING
};

// Case counts: "loca" does not find the group "LOCA".
bool Same(const char* ALatin, const QString& AText) { return AText == QLatin1String(ALatin); }

}  // namespace

// A search within the text rather than a comparison, so that "KEY+REQUIRED" counts as key and as
// required.
bool TAGSDictionaryHeading::Key() const { return std::strstr(Status, "KEY") != nullptr; }
bool TAGSDictionaryHeading::Required() const { return std::strstr(Status, "REQUIRED") != nullptr; }

const TAGSDictionaryGroup* AGS41Group(const QString& AGroup) {
  for (const TAGSDictionaryGroup& g : kGroups)
    if (Same(g.Name, AGroup)) return &g;
  return nullptr;
}

const TAGSDictionaryHeading* AGS41Heading(const QString& AGroup, const QString& AHeading) {
  for (const TAGSDictionaryHeading& h : kHeadings)
    if (Same(h.Heading, AHeading) && Same(h.Group, AGroup)) return &h;
  return nullptr;
}

QList<const TAGSDictionaryHeading*> AGS41Headings(const QString& AGroup) {
  QList<const TAGSDictionaryHeading*> headings;
  for (const TAGSDictionaryHeading& h : kHeadings)
    if (Same(h.Group, AGroup)) headings << &h;
  return headings;
}

QList<QStringList> AGS41GroupHeader(const QString& AGroup, const QStringList& AHeadings) {
  QStringList heading = {QStringLiteral("HEADING")}, unit = {QStringLiteral("UNIT")}, type = {QStringLiteral("TYPE")};
  for (const QString& name : AHeadings) {
    const TAGSDictionaryHeading* known = AGS41Heading(AGroup, name);
    heading << name;
    // An unknown heading still adds an empty cell here and in the type row; without it the later
    // columns would slip under the wrong heading.
    unit << (known ? QString::fromLatin1(known->Unit) : QString());
    type << (known ? QString::fromLatin1(known->Type) : QString());
  }
  return {{QStringLiteral("GROUP"), AGroup}, heading, unit, type};
}
