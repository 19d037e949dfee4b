/*
 * Keeps the calculated fields of the measurement statistics and the grain-size analysis as
 * constant tables and hands each table out as a read-only span. The arrays have static storage, so
 * a span or a name pointer taken from them stays valid while the program runs, and nobody has to
 * free it. Each accessor returns its rows in the order written here.
 */
#include "model/links/runtime_calculated_params.h"

namespace {

// Numeric rows have length 20, with 4 decimals for measured values and 0 for counts. For example,
// %MESPARAMMID is a number of length 20 with 4 decimals titled by message 6149, while
// %MESPARAMFIRSTDATE is a date of length 10 titled by message 3529.
constexpr TLTO_RuntimeCalculatedParam kMesStatistics[] = {
    {"%MESPARAMLONG", 'C', 80, 0, 3712},          {"%MESPARAMSHORT", 'C', 80, 0, 3713},
    {"%MESPARAMUNIT", 'C', 80, 0, 7090},          {"%MESPARAMCOUNT", 'N', 20, 0, 4843},
    {"%MESPARAMMID", 'N', 20, 4, 6149},           {"%MESPARAMMAX", 'N', 20, 4, 6148},
    {"%MESPARAMMIN", 'N', 20, 4, 6152},           {"%MESPARAMYEAR", 'C', 20, 0, 3724},
    {"%MESPARAMMONTH", 'C', 20, 0, 6585},         {"%MESPARAMCOUNTNN", 'N', 20, 0, 3725},
    {"%MESPARAMCOUNTNB", 'N', 20, 0, 3726},       {"%MESPARAMCOUNTUN", 'N', 20, 0, 3727},
    {"%MESPARAMMEDIAN", 'N', 20, 4, 6150},        {"%MESPARAMSTDDEV", 'N', 20, 4, 3728},
    {"%MESPARAMVARIANCE", 'N', 20, 4, 6164},      {"%MESPARAMSUM", 'N', 20, 4, 6695},
    {"%MESPARAMFIRST", 'N', 20, 4, 7415},         {"%MESPARAMFIRSTDATE", 'D', 10, 0, 3529},
    {"%MESPARAMLAST", 'N', 20, 4, 7416},          {"%MESPARAMLASTDATE", 'D', 10, 0, 3530},
    {"%MESPARAMMINIMUMDATE", 'D', 10, 0, 3531},   {"%MESPARAMMAXIMUMDATE", 'D', 10, 0, 3532},
    {"%MESPARAMCOUNTALL", 'N', 20, 0, 4844},      {"%MESPARAMWEIGHTEDAVERAGE", 'N', 20, 4, 4849},
};

// Every grain-size row is a text of 50 characters.
constexpr TLTO_RuntimeCalculatedParam Grain(const char* AName, quint16 AMessage) { return {AName, 'C', 50, 0, AMessage}; }

// These seven rows serve both sieving tables, so a row added or removed here changes both.
constexpr TLTO_RuntimeCalculatedParam kGrainSieve[] = {
    Grain("%GRAINWetMassF", 5313),    Grain("%GRAINWaterPercent", 5314), Grain("%GRAINSampleMassF", 4801),
    Grain("%GRAINDryMassF", 5798),    Grain("%GRAINRemainderF", 4803),   Grain("%GRAINLossF", 4804),
    Grain("%GRAINLargestGrainFPre", 4805),
};

constexpr TLTO_RuntimeCalculatedParam kGrainHydrometer[] = {
    Grain("%GRAINAreometerName", 5780),         Grain("%GRAINAreometerVolume", 5787),
    Grain("%GRAINAreometerSquare", 5789),       Grain("%GRAINAreometerLengthBody", 5790),
    Grain("%GRAINAreometerLengthScale", 5786),  Grain("%GRAINAreometerDiffBodyScale", 5307),
    Grain("%GRAINAreometerConst", 5783),        Grain("%GRAINDispersion", 5797),
    Grain("%GRAINDryMassA", 4813),              Grain("%GRAINMuA", 5470),
    Grain("%GRAINDensity", 4817),
};

// Even figures such as %GRAINd10 are declared as text here, because Grain fixes the type letter to
// 'C'; code that reads these fields can't expect a numeric column.
constexpr TLTO_RuntimeCalculatedParam kGrainResults[] = {
    Grain("%GRAININDICATORS", 5404),      Grain("%GRAINKeyName", 5412),   Grain("%GRAIN_U", 5405),
    Grain("%GRAIN_C", 5411),              Grain("%GRAINKf_Beyer", 5406),  Grain("%GRAINKf_BeyerLagerung", 8378),
    Grain("%GRAINKf_Hazen", 5407),        Grain("%GRAINKf_Seelheim", 5409), Grain("%GRAINKf_USBR", 5408),
    Grain("%GRAINExNr", 5319),            Grain("%GRAINExType", 5321),    Grain("%GRAINExPerson", 5322),
    Grain("%GRAINAccDate", 5323),         Grain("%GRAINExDate", 5324),    Grain("%GRAINComment", 1825),
    Grain("%GRAINSoilType", 1822),        Grain("%GRAINd10", 5391),       Grain("%GRAINd30", 5392),
    Grain("%GRAINd50", 5602),             Grain("%GRAINd60", 5393),       Grain("%GRAINd90", 5603),
};

// The macro names share the prefix %GRAIN with the other grain tables, so the prefix alone does
// not tell which table a name comes from.
constexpr TLTO_RuntimeCalculatedParam kGrainGroups[] = {
    Grain("%GRAINDg", 5678), Grain("%GRAINFg", 5679),     Grain("%GRAINDs", 5680),
    Grain("%GRAINKorngrp", 5681), Grain("%GRAINDIN18196", 9245),
};

}  // namespace

// The span takes its length from the array type, so a new row needs no count to be updated.
std::span<const TLTO_RuntimeCalculatedParam> MesStatisticParams() { return kMesStatistics; }
std::span<const TLTO_RuntimeCalculatedParam> GrainSieveParams() { return kGrainSieve; }
// Refers to the same array as GrainSieveParams; rows that differ between the two tables would need
// an array of their own.
std::span<const TLTO_RuntimeCalculatedParam> GrainSieveParams2() { return kGrainSieve; }
std::span<const TLTO_RuntimeCalculatedParam> GrainHydrometerParams() { return kGrainHydrometer; }
std::span<const TLTO_RuntimeCalculatedParam> GrainResultParams() { return kGrainResults; }
std::span<const TLTO_RuntimeCalculatedParam> GrainGroupParams() { return kGrainGroups; }
