#pragma once
// Fills StoredObjectQueryHooks() (src/data/objects) with the query layer's services:
// the configured plausibility rules evaluated by the macro parser. Core start calls it.
void VQ_InstallStoredObjectHooks();
