#pragma once
// Core start and stop: the process-wide roots of the data core brought up in a fixed
// order (configuration, global roots, then the system files of the system-library
// folder) and taken down in a fixed order.
//
// Each step is a named row of one table. A row without a body waits for its loader:
// the subsystem that builds the loader fills the row in place, in the same order.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct TVardokCoreStep {
  QString Name;
  // Runs the step; the argument is the system-library folder (with its delimiter).
  std::function<void(const QString& ASyslib)> Run;
  // The step recovers from its own failures (the start goes on).
  bool Recovers = false;
};

// The global roots, in creation order.
const std::vector<TVardokCoreStep>& VardokGlobalRootSteps();
// The system files and roots, in loading order (the folder check among them).
const std::vector<TVardokCoreStep>& VardokSystemFileSteps();
// The names of the steps that wait for their loaders.
QStringList PendingVardokCoreSteps();

// Builds the core: configuration, global roots, system files; raises what a step raises
// (a missing system-library folder raises 5032). Roots built before a failure stay until
// the next stop.
void Start_VardokCore();
// Takes the core down; safe without a start and when called twice.
void Stop_VardokCore();
void Reload_VardokCore();
// The program-data folder core start hands the configuration: empty (the default) lets
// the start-up arguments decide; set, it is used as an explicit folder.
void SetVardokCoreProgramDataFolder(const QString& AFolder);
bool VardokCoreStarted();
bool VardokSystemFilesLoaded();

// The first administrator: created when core start finds no users file. Its random
// password is stored only as a hash; the plain text goes once to stderr and to an
// owner-only file in the program-data folder, whose path is returned (empty when no
// administrator was created).
QString FirstAdministratorPasswordFile();

class TVClass_ObjectTypeUpdates;
// The object-type updates root; nil before start and after stop.
TVClass_ObjectTypeUpdates* VardokObjectTypeUpdates();
class TVClass_StructureDefinition;
// The columns of field-definition tables; nil before start and after stop.
TVClass_StructureDefinition* VardokStructureDefinition();

// The default system library (model/syslib) and the default filter list, written into
// the folder where its files are missing; the unit conversion file goes to
// AConfigFolder when one is given. Existing files are never replaced.
void WriteEmbeddedSystemLibrary(const QString& ASyslib, const QString& AConfigFolder = QString());
