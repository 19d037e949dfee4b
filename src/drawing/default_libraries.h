#pragma once
// The default sign and symbol libraries "VARDDEF" of the embedded system library,
// authored as text tables (libraries/VARDDEF.SGN.txt, VARDDEF.SYM.txt) and compiled
// into the program.

#include <QStringList>
#include <memory>

class TVClass_SignLib;
class TVClass_SymbolLib;

QStringList DefaultSignTableLines();
QStringList DefaultSymbolTableLines();
// The libraries built from those tables (number offset 0).
std::unique_ptr<TVClass_SignLib> CreateDefaultSignLib();
std::unique_ptr<TVClass_SymbolLib> CreateDefaultSymbolLib();
