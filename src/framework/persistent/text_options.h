#pragma once
// The options of text output and macro expansion, shared by the table model, the
// stored objects and the drawn texts, so each of them finds them below itself.

#include <QtGlobal>

#include "framework/persistent/collection_options.h"

// Text transformation options of field output.
enum TSVO_TransOpt : quint8 {
  to_UseChar13,
  to_DBBackSlashTag,
  to_DBFieldCharSpace,
  to_WithOutReformat,
  to_AsRTF,
  to_StringInApostroph,
  to_DateToFloat,
  to_WithOutCalc,
  to_IgnoreUnknownFields,
  to_WithOutOr,
  to_KeepEmptyFieldMacro,
  to_AppendBlanks,
  to_OnlyKlarTexte,
  to_UseInputLanguage,
  to_UseUILanguage,
  to_GKtoSymbol,
  to_SymboltoGK
};
using TSVO_TransOpts = TEnumSet<TSVO_TransOpt>;
