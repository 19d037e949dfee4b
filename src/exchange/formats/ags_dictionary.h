#pragma once
// The AGS 4.1 standard dictionary as the AGS export writes by it and its rule check reads
// it: each group with its parent, each heading with its place, status, data type and unit.
// The facts are generated from the published dictionary (scripts/ags-dictionary.py into
// ags41_dictionary.inc), so the export's headers cannot drift from it.

#include <QList>
#include <QString>
#include <QStringList>

struct TAGSDictionaryHeading {
  const char* Group;
  const char* Heading;
  // Its place in the group's heading order, from 1.
  int Order;
  // "KEY", "REQUIRED", "KEY+REQUIRED", "OTHER" or "DEPRECATED", as published.
  const char* Status;
  const char* Type;
  const char* Unit;
  bool Key() const;
  bool Required() const;
};

struct TAGSDictionaryGroup {
  const char* Name;
  // "-" for a group without one.
  const char* Parent;
};

const TAGSDictionaryGroup* AGS41Group(const QString& AGroup);
const TAGSDictionaryHeading* AGS41Heading(const QString& AGroup, const QString& AHeading);
// In dictionary order.
QList<const TAGSDictionaryHeading*> AGS41Headings(const QString& AGroup);

// The four header rows of a group with these headings (GROUP, HEADING, UNIT, TYPE), units
// and types from the dictionary; a heading it does not know has neither.
QList<QStringList> AGS41GroupHeader(const QString& AGroup, const QStringList& AHeadings);
