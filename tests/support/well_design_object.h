#pragma once
// A well object type "WDW" with every table of a well construction, made through the
// object operations: borehole sections "WDWBL" (diameter and a code of dictionary
// "WBC"), back fill "WDWVF" (own width, code of "WFC"), casings "WDWEL" (piezometer,
// wall thickness, filter link, code of "WEC"), special elements "WDWSE" (code of
// "WEC") and filters "IBSPDATA" with a water level "SPDSTGW". The type "WDO" is the
// same with its filters in a table of another structure, "WDOFIL".
//
// Element codes of "WEC" (graphic type, draw order, line style, text alignment,
// sign intensity): "RR" pipe (1, 2, 1, 0, 3), "MP" measuring point (1, 3, 1, 0, 0),
// "GW" mark (4, 7, 0, 0, 0), "KO" tapered piece (5, 4, 1, 0, 0), "SI" side element
// (21, 5, 1, 0, 0), "OF" offset right (18, 5, 1, 0, 0), "OL" offset left (19, 5, 1,
// 0, 0), "SY" symbol on the axis (7, 6, 1, 2, 0) with symbol 12. Codes not listed
// have no definition. Fills: "K" gravel (orange), "T" clay (blue-grey); the signs
// are numbered 1, 2, ... in the order listed, all on white unless said.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "model/dictionaries/dictionary_fixture.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/syslib/default_system_library.h"
#include "model/objecttypes/table_dictionary_service.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace well_design {

struct TCodeGraphic {
  const char* Code;
  const char* Text;
  quint16 Type;
  quint8 Order;
  quint8 Line;
  quint8 Align;
  quint8 Intensity;
  quint16 Symbol;
  quint32 BackColor = 0xFFFFFF;
};

inline void SaveDictionary(const QString& AFolder, const QString& ADescriptor,
                           const std::vector<TCodeGraphic>& ACodes) {
  std::vector<std::pair<QString, QString>> texts;
  for (const TCodeGraphic& c : ACodes) texts.emplace_back(QString::fromLatin1(c.Code), QString::fromLatin1(c.Text));
  auto dic = MakeDictionary(ADescriptor, texts);
  qint32 signNumber = 0;
  for (const TCodeGraphic& c : ACodes) {
    TVClass_DictionaryCode* code = dic->Codes()->SEARCH_SearchCode(QString::fromLatin1(c.Code), false);
    TVClass_DictionaryCodeDef* def = code->CodeDefs()->DefaultCodeDef();
    def->Graphic()->SetPVWord16(1, c.Type);
    def->Graphic()->SetPVWord16(2, c.Symbol);
    def->Graphic()->SetPVByte(3, c.Line);
    def->Graphic()->SetPVByte(4, c.Order);
    def->Graphic()->SetPVByte(5, c.Align);
    def->Sign()->SetPVByte(1, c.Intensity);
    def->Sign()->SetPVWord16(2, quint16(++signNumber));
    def->Sign()->SetPVWord32(5, c.BackColor);
    if (QString::fromLatin1(c.Code) == u"MP") code->SetBaseOption(4, true);
  }
  dic->SaveVardokClassToFile(AFolder + u'/' + ADescriptor + QStringLiteral(".GSD"));
  VardokDictionaryRegistration->AddRegistrationItem(ADescriptor, ADescriptor, QStringLiteral(",;()"), 0, 1, QString());
  ASSERT_NE(VardokDictionaryRegistration->LoadStreamDictionary(ADescriptor), nullptr);
}

inline void SetDictionary(TVClass_TableStructure* AStructure, const char* AField, const char* ADictionary) {
  AStructure->FieldDefs()->FindFieldDef(QString::fromLatin1(AField))->SetField_Dic(QString::fromLatin1(ADictionary));
}

// The dictionaries of the element, fill and borehole codes, saved into AFolder and
// registered.
inline void SaveDictionaries(const QString& AFolder) {
  SaveDictionary(AFolder, QStringLiteral("WEC"),
                 {{"RR", "Pipe", 1, 2, 1, 0, 3, 0},
                  {"MP", "Measuring point [screen]", 1, 3, 1, 0, 0, 0},
                  {"GW", "Mark", 4, 7, 0, 0, 0, 0},
                  {"KO", "Cone", 5, 4, 1, 0, 0, 0},
                  {"SI", "Side pipe", 21, 5, 1, 0, 0, 0},
                  {"OF", "Offset right", 18, 5, 1, 0, 0, 0},
                  {"OL", "Offset left", 19, 5, 1, 0, 0, 0},
                  {"SY", "Pump", 7, 6, 1, 2, 0, 12}});
  SaveDictionary(AFolder, QStringLiteral("WFC"),
                 {{"K", "Gravel", 0, 0, 0, 0, 0, 0, 0x60C0F0}, {"T", "Clay", 0, 0, 0, 0, 0, 0, 0xA08060}});
  SaveDictionary(AFolder, QStringLiteral("WBC"), {{"B1", "Rotary", 0, 0, 3, 0, 0, 0}});
}

// The construction tables: borehole sections, back fill, casings and special elements.
inline QStringList AddConstructionStructures(TVClass_ObjectTypeDefinitions& ADefs) {
  SetDictionary(object_test::AddStructure(&ADefs, "WDWBL", "ASBBOHRL", 4, 0, "WDW", {"BLCODE:C:8:0"}), "BLCODE",
                "WBC");
  SetDictionary(object_test::AddStructure(&ADefs, "WDWVF", "ASBVERFL", 5, 0, "WDW", {"VFWIDE:N:4:0"}), "VFCODE",
                "WFC");
  SetDictionary(object_test::AddStructure(&ADefs, "WDWEL", "ASBRTOUR", 6, 0, "ROH", {"ELTHICKN:N:4:1"}), "ELCODE",
                "WEC");
  SetDictionary(object_test::AddStructure(&ADefs, "WDWSE", "ASBSEINB", 7, 0, "WDW", {"ELTHICKN:N:4:1"}), "ELCODE",
                "WEC");
  return {QStringLiteral("WDWBL"), QStringLiteral("WDWVF"), QStringLiteral("WDWEL"), QStringLiteral("WDWSE")};
}

// The construction tables added to the default library's borehole type, their
// dictionaries saved into the system folder.
inline void AddConstructionToBoreholeType(const QString& AFolder, TVClass_ObjectTypeDefinitions& ADefs) {
  SaveDictionaries(AFolder);
  TVClass_ObjectType* type = ADefs.FindObjectType(QString::fromUtf16(DefaultBoreholeObjectType));
  ASSERT_NE(type, nullptr);
  // The fixture's construction tables take the place of the default ones, whose
  // dictionaries hold other codes.
  for (const char* t : {"BOREDIA", "BOREBKF", "BORECAS", "BORESPE"}) type->DeleteCoreTableDescriptor(QString::fromLatin1(t));
  for (const QString& t : AddConstructionStructures(ADefs)) type->CoreTableNames()->AddString(t);
}

// The registration, the table dictionary service, the dictionaries and both types.
inline void Install(const QString& AFolder, TVClass_ObjectTypeDefinitions& ADefs) {
  object_test::InitRegistry();
  CreateVardokDictionaryRegistration(AFolder + u'/');
  InstallTableDictionaryService();
  SaveDictionaries(AFolder);
  object_test::AddStructure(&ADefs, "WDWHEAD", "LOCHEAD", 1, 1u << 0, "WDW", {"LONGNAME:C:60:0", "ZCOORDB:N:8:2"});
  const QStringList construction = AddConstructionStructures(ADefs);
  object_test::AddStructure(&ADefs, "IBSPDATA", "ASBFILTR", 8, 0, "FIL", {"SPDSTGW:N:8:2"});
  object_test::AddStructure(&ADefs, "WDOFIL", "ASBFILTR", 8, 0, "FIL", {"SPDSTGW:N:8:2"});
  object_test::AddType(&ADefs, "WDW", QStringList{QStringLiteral("WDWHEAD")} + construction + QStringList{QStringLiteral("IBSPDATA")});
  object_test::AddType(&ADefs, "WDO", QStringList{QStringLiteral("WDWHEAD")} + construction + QStringList{QStringLiteral("WDOFIL")});
}

inline void Remove() {
  RemoveTableDictionaryService();
  FreeVardokDictionaryRegistration();
}

// One record of a table of the object, its fields given as {name, value}.
inline TVClass_Record* AddRecord(TVClass_VardokObject& AObject, const char* ATable,
                                 std::initializer_list<std::pair<const char*, QString>> AValues) {
  TVClass_Record* r = AObject.TABLES_TableNeeded(QString::fromLatin1(ATable))->AppendObjectRecord();
  for (const auto& [field, value] : AValues) r->SetValue(QString::fromLatin1(field), value);
  return r;
}

inline void AddBorehole(TVClass_VardokObject& AObject, double ATop, double ABottom, const QString& AWidth,
                        const char* ACode = "") {
  AddRecord(AObject, "WDWBL",
            {{"BLBEG", QString::number(ATop)},
             {"BLEND", QString::number(ABottom)},
             {"BLWIDE", AWidth},
             {"BLCODE", QString::fromLatin1(ACode)}});
}

inline void AddFill(TVClass_VardokObject& AObject, double ATop, double ABottom, const char* ACode,
                    const QString& AWidth = QString()) {
  AddRecord(AObject, "WDWVF",
            {{"VFBEG", QString::number(ATop)},
             {"VFEND", QString::number(ABottom)},
             {"VFCODE", QString::fromLatin1(ACode)},
             {"VFWIDE", AWidth}});
}

inline void AddCasing(TVClass_VardokObject& AObject, qint32 APiezometer, const char* ACode, double ATop,
                      double ABottom, double AWidth, const QString& AThickness = QString(),
                      const QString& AInvID = QString()) {
  AddRecord(AObject, "WDWEL",
            {{"TOURID", QString::number(APiezometer)},
             {"ELCODE", QString::fromLatin1(ACode)},
             {"ELBEG", QString::number(ATop)},
             {"ELEND", QString::number(ABottom)},
             {"ELWIDE", QString::number(AWidth)},
             {"ELTHICKN", AThickness},
             {"INVID", AInvID}});
}

inline void AddSpecial(TVClass_VardokObject& AObject, const char* ACode, double ATop, double ABottom, double AWidth) {
  AddRecord(AObject, "WDWSE",
            {{"ELCODE", QString::fromLatin1(ACode)},
             {"ELBEG", QString::number(ATop)},
             {"ELEND", QString::number(ABottom)},
             {"ELWIDE", QString::number(AWidth)}});
}

}  // namespace well_design
