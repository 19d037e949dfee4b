#pragma once
// Lends the query model to the databases layer, which sits below it.

// Installs the databases' hooks that need the query model (the row condition of a
// database dictionary, the per-type project queries, the default and
// system queries of projects). Called once at core start;
// tests call it themselves.
void VQ_InstallDatabaseHooks();
