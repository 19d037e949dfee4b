/*
 * Builds the default sign and symbol libraries by handing their text tables to CreateFromASCII on
 * a fresh root object; the caller owns the result, and the line counter is dropped.
 */
#include "framework/classes/translation_types.h"
#include "drawing/default_libraries.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"

std::unique_ptr<TVClass_SignLib> CreateDefaultSignLib() {
  auto lib = TVClass_SignLib::CreateRoot();
  qint32 line = 0;
  lib->CreateFromASCII(DefaultSignTableLines(), DefaultSignSymbTable.toString(), 0, line);
  return lib;
}

std::unique_ptr<TVClass_SymbolLib> CreateDefaultSymbolLib() {
  auto lib = TVClass_SymbolLib::CreateRoot();
  qint32 line = 0;
  lib->CreateFromASCII(DefaultSymbolTableLines(), DefaultSignSymbTable.toString(), line);
  return lib;
}
