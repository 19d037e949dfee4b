#pragma once
// Installs what the macro parser and the stored queries read of a stored object
// (MacroParserObjectLinks). The stored object's own unit calls it before main, so every
// program that holds stored objects has the links.

bool InstallMacroParserObjectLinks();
