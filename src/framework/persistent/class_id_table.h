#pragma once
// The persistent class ids: every stored object tree names the class of each node
// by these 16-bit ids, so the pairs of id and class name never change. This is
// data only; looking a row up registers nothing.

#include <QLatin1String>
#include <QStringView>
#include <QtGlobal>
#include <span>

struct TVardokClassIdRow {
  quint16 id;
  const char* name;
  // The start-up registration table that registers the class: 1 data-core classes,
  // 2 the remaining model classes, 3 the map classes, 4 the service-host classes
  // (after the message tables are loaded); 0 for TV_Vardok, which the framework's
  // initialisation registers.
  quint8 table;
};

// All rows in id order (1329 rows).
std::span<const TVardokClassIdRow> VardokClassIdTable();
// The row of an id, nullptr when no class carries it.
const TVardokClassIdRow* FindClassIdRowById(quint16 id);
// The row of a class name spelled exactly (case-sensitive), nullptr when none.
const TVardokClassIdRow* FindClassIdRowByName(QStringView name);
const TVardokClassIdRow* FindClassIdRowByName(QLatin1String name);
