#pragma once
// The converters of sign and symbol libraries of the older record form (stored major version
// below 2) into the current library objects; a stream that holds no such library raises 1631.

class TVardokStream;
class TVClass_SignLib;
class TVClass_SymbolLib;

void ConvertLegacySignLib(TVardokStream& S, TVClass_SignLib& ALib);
void ConvertLegacySymbolLib(TVardokStream& S, TVClass_SymbolLib& ALib);
