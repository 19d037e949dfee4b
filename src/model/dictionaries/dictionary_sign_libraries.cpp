/*
 * Holds one global library pointer, which a setter replaces without freeing the old one.
 */
#include "model/dictionaries/dictionary_sign_libraries.h"

namespace {
IVardokSignLibraries* SignLibraries = nullptr;
}

IVardokSignLibraries* VardokSignLibraries() { return SignLibraries; }

void SetVardokSignLibraries(IVardokSignLibraries* ALibraries) { SignLibraries = ALibraries; }
