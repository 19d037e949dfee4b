#pragma once
// An object type "SEP" for the SEP1 import: general data whose field positions the
// filter names, a SEP-compatible layer table (optional), samples, diameter, fillings,
// filter pipes and filters; and a filter with one entry per header line 1 to 18.

#include <memory>

#include "framework/persistent/legacy/legacy_exchange.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "object_fixture.h"

namespace sep_test {

inline std::unique_ptr<TVClass_ObjectTypeDefinitions> SepDefinitions(bool AWithLayers) {
  object_test::InitRegistry();
  auto defs = TVClass_ObjectTypeDefinitions::CreateRoot();
  using object_test::AddStructure;
  AddStructure(defs.get(), "SEPHEAD", "LOCHEAD", 1, 1u << 0, "SEP",
               {"LONGNAME:C:60:0", "TK25:C:4:0", "ARFACH:C:2:0", "ARNUM:C:4:0", "BOHRDAT:D:10:0", "KOMMENTAR:C:80:0",
                "ZCOORDB:N:8:2", "ENDTEUFE:N:7:2"});
  QStringList tables = {"SEPHEAD", "SEPSMP", "SEPBL", "SEPVF", "SEPRT", "SEPFIL"};
  if (AWithLayers) {
    QStringList fields;
    for (int i = 3; i <= 15; ++i) fields.append(QStringLiteral("L%1:C:60:0").arg(i));
    AddStructure(defs.get(), "SEPLAY", "LOCDEPTH", 2, 0, "SEP", fields)->Description()->SetIsSEP1Compatible(true);
    tables.append(QStringLiteral("SEPLAY"));
  }
  AddStructure(defs.get(), "SEPSMP", "LOCPRBS", 9, 0, "PRB",
               {"F6:C:20:0", "F7:C:20:0", "F8:C:20:0", "F9:C:20:0", "F10:C:20:0", "F11:C:20:0"});
  AddStructure(defs.get(), "SEPBL", "ASBBOHRL", 4, 0, "SEP");
  AddStructure(defs.get(), "SEPVF", "ASBVERFL", 5, 0, "SEP", {"VFTYP:C:20:0"});
  AddStructure(defs.get(), "SEPRT", "ASBRTOUR", 6, 0, "ROH", {"ELTYP:C:20:0", "ELMAT:C:20:0"});
  AddStructure(defs.get(), "SEPFIL", "ASBFILTR", 8, 0, "FIL");
  object_test::AddType(defs.get(), "SEP", tables);
  return defs;
}

// Lines from 1 to 18 are header lines, one filter entry each.
inline std::unique_ptr<TSVO_SEPFltr> SepFilter() {
  auto filter = std::make_unique<TSVO_SEPFltr>();
  filter->HeadDesc = QStringLiteral("SEP");
  filter->Entrys = std::make_unique<TColl>();
  auto add = [&](quint8 line, quint8 beg, quint8 len, quint8 dec, quint8 pos) {
    auto* e = new TSVO_SEPEntry();
    e->LineNr = line, e->FBeg = beg, e->FLen = len, e->FDec = dec, e->FPos = pos;
    filter->Entrys->Insert(e);
  };
  add(1, 1, 0, 0, 8);     // comment
  add(2, 1, 4, 0, 4);     // TK25
  add(2, 5, 2, 0, 5);     // ARFACH
  add(2, 7, 4, 0, 6);     // ARNUM ("0" when empty)
  add(2, 14, 20, 0, 3);   // LONGNAME
  add(3, 14, 8, 0, 7);    // BOHRDAT, ddmmyyyy
  add(3, 30, 7, 2, 10);   // ENDTEUFE
  add(4, 14, 8, 2, 9);    // ZCOORDB
  for (quint8 line = 5; line <= 18; ++line) add(line, 1, 4, 0, 0);
  return filter;
}

}  // namespace sep_test
