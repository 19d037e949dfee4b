#pragma once
// Hooks a higher layer installs so a database can use models it cannot include.

#include <QString>
#include <functional>
#include <memory>

class TV_Vardok;

// Turns a dictionary's stored row condition into the restriction text of its
// reading statement (empty: nothing restricts). The query model installs it.
using TDictionaryRowConditionHook = std::function<QString(TV_Vardok& ACondition)>;
void SetDictionaryRowConditionHook(TDictionaryRowConditionHook AHook);
const TDictionaryRowConditionHook& DictionaryRowConditionHook();

// The names one per-type project query is built from: the object type's display
// name and the tables as the gateway writes them (schema and prefix included).
struct TObjectTypeProjectQueryNames {
  QString DisplayName;
  QString ObjectTable;
  QString RegistryTable;
  QString ProjectTable;
};
// Builds the query of one object type over its objects in all projects; the query
// model installs it.
using TObjectTypeProjectQueryHook =
    std::function<std::unique_ptr<TV_Vardok>(const TObjectTypeProjectQueryNames& ANames)>;
void SetObjectTypeProjectQueryHook(TObjectTypeProjectQueryHook AHook);
const TObjectTypeProjectQueryHook& ObjectTypeProjectQueryHook();

// Re-points a stored query (AGroup: a fixed group of objects) from one project to
// another of the database ADatabaseName, as copying definitions between projects
// needs it; the query model installs it.
using TQueryProjectChangeHook = std::function<void(TV_Vardok& AQuery, bool AGroup, const QString& ADatabaseName,
                                                   const QString& ASourcePrjID, const QString& ADestPrjID)>;
void SetQueryProjectChangeHook(TQueryProjectChangeHook AHook);
const TQueryProjectChangeHook& QueryProjectChangeHook();
