#pragma once
// What a new, empty database gets beside its system tables from the layers above it (the
// service's default map document): the program that serves the database installs it, and
// the database runs it once, when it makes its system tables.

#include <functional>

class TVClass_Database;

using TNewDatabaseContent = std::function<void(TVClass_Database& ADatabase)>;
void SetNewDatabaseContent(TNewDatabaseContent AContent);
