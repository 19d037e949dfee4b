#pragma once
// The run-time calculated parameters that the report statistics and the grain-size
// analysis add to their result structures: one calculated field per row (macro name,
// field type letter, length, decimals), offered in parameter-selection trees under the
// long name of its message.

#include <QtGlobal>
#include <span>

struct TLTO_RuntimeCalculatedParam {
  const char* MacroVarName;
  char VarType;      // "C", "N" or "D", as in table field definitions
  quint8 VarUnit1;   // field length
  quint8 VarUnit2;   // decimals
  quint16 LongnameRes;
};

// Measurement statistics.
std::span<const TLTO_RuntimeCalculatedParam> MesStatisticParams();
// Grain sizes: the two sieving tables (the same rows), the hydrometer, the results and the
// grain groups.
std::span<const TLTO_RuntimeCalculatedParam> GrainSieveParams();
std::span<const TLTO_RuntimeCalculatedParam> GrainSieveParams2();
std::span<const TLTO_RuntimeCalculatedParam> GrainHydrometerParams();
std::span<const TLTO_RuntimeCalculatedParam> GrainResultParams();
std::span<const TLTO_RuntimeCalculatedParam> GrainGroupParams();
