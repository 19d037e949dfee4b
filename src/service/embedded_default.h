#pragma once
// The embedded default installation: on a fresh program-data folder (neither "VARDOK.INI"
// nor a system library in it) the service writes its main ini file, the system-library
// and configuration folders and an SQLite database, and later adds a data pool for that
// database to the service configuration. A folder that holds either is left as it is.

#include <QString>

class TVClass_VardokService;

// The program-data folder the start-up arguments choose: the existing "-af" folder, else
// the application folder; with a trailing "/".
QString StartProgramDataFolder();
// Writes the default into the folder when it is fresh; true when it did.
bool WriteEmbeddedDefaultIfFresh(const QString& AProgramDataFolder);
// The name of the default database and of its data pool.
inline constexpr char EmbeddedDatabaseName[] = "Vardok";
// Adds the default data pool (unless one of that name exists), points an unset web root at the
// program's own web folder and saves the configuration.
void AddEmbeddedDataPool(TVClass_VardokService& AService, const QString& AProgramDataFolder);

// Takes the rights of other local users from what the service keeps in its program-data
// folder (the main ini file, its own configuration files, the administrator's password
// file, and the system library, configuration, database, portal, layout, query, log and
// further folders of the program's data), as an installation of an earlier version left
// them or an administrator wrote them before the first start; the folder itself and anything
// else in it stay as they are.
void RestrictDataFolderToOwner(const QString& AProgramDataFolder);
