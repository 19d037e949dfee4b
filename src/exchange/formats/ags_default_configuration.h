#pragma once
// The AGS 4.1 configuration a fresh installation exports with: a layout list for the
// default borehole type whose report "AGSExport" lists one layout per group, each a
// multi-object frame with one report. The first column's title holds the group's header
// rows (one per line), the columns give the DATA cells; the AGS export quotes every field.
//
// Groups, in file order after TRAN, each group's headings in the order of the 4.1
// dictionary, the header rows' units and types the dictionary's (ags_dictionary.h).
// LOCA_ID is written as the object id; the export turns it into the object's LOCA_ID,
// unique in the file.
//   PROJ  PROJ_ID, PROJ_NAME                      from the object's project
//   ABBR  ABBR_HDNG, ABBR_CODE, ABBR_DESC         the drilling methods, soil codes and sample
//                                                  kinds used, each once, with the dictionary
//                                                  text; the monitoring reading type "WDEP"
//   UNIT  the units all groups use                fixed rows
//   TYPE  the data types all groups use           fixed rows
//   LOCA  LOCA_ID, LOCA_TYPE (drilling method), LOCA_NATE, LOCA_NATN, LOCA_GL, LOCA_REM,
//         LOCA_FDEP, LOCA_STAR (drilling date)     from the general data "BOREHEAD"
//   GEOL  LOCA_ID, GEOL_TOP, GEOL_BASE, GEOL_DESC, GEOL_LEG (soil codes)
//                                                  from the layer table "BORELAY"
//   SAMP  LOCA_ID, SAMP_TOP, SAMP_REF, SAMP_TYPE, SAMP_ID, SAMP_BASE
//                                                  from the samples "BORESMP"
//   WSTG, WSTD, MONG, MOND                         written by the export from the ground
//                                                  water "BOREGW" (ags_water_levels.h)
//   DETL  written by the export from the ground descriptions

#include <QString>
#include <memory>

class TVClass_LayoutList;
struct TDefaultSystemLibrary;

// Its file name: the name that makes the export write TRAN_AGS "4.1".
inline constexpr const char16_t DefaultAGSConfigurationFileName[] = u"AGSExport_4-1.AED";

std::unique_ptr<TVClass_LayoutList> BuildDefaultAGSConfiguration();
// Written in the layout-list format with its stream header.
void WriteDefaultAGSConfiguration(const QString& AFileName);
// Adds the configuration to the default library's files of the configuration folder. Core
// start registers it as a contribution by name (a static registrar would be left out of a
// statically linked program that references nothing else of this file).
void AddAGSConfigurationToDefaultSystemLibrary(TDefaultSystemLibrary& ALibrary);
inline constexpr const char16_t DefaultAGSConfigurationContribution[] = u"AGS configuration";
