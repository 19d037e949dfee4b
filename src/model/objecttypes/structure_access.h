#pragma once
// Reading and changing the table structures of the object-type definitions
// through their stored numbering: a structure holds its description as child 1 and
// its field list as child 2; the description holds Tab_Desc (1), the plain display
// name (2), Tab_Opt (3), Tab_Type (4), Tab_Language (5), Tab_InvestigationType (6)
// and the localised display names (7). The numbering is the stored format, so it
// reads any structure whatever library built its class.

#include <QString>
#include <QtGlobal>

class TV_Vardok;
class TVClass_FieldDefs;
class TVClass_LocalizeStrings;

namespace objecttype_structures {

// Class ids of the table model used by the definitions.
inline constexpr quint16 TableDescriptionClassID = 329;
inline constexpr quint16 TableStructureClassID = 330;
inline constexpr quint16 TableStructuresClassID = 820;

// Tab_Opt bits.
inline constexpr int optIsMainTab = 0;
inline constexpr int optUnVisible = 5;
inline constexpr int optLayerHasComponents = 8;
inline constexpr int optIsClassData = 10;

TV_Vardok* Description(const TV_Vardok* AStructure);
TVClass_FieldDefs* FieldDefs(const TV_Vardok* AStructure);
TVClass_LocalizeStrings* DisplayNames(const TV_Vardok* AStructure);

QString Descriptor(const TV_Vardok* AStructure);
void SetDescriptor(TV_Vardok* AStructure, const QString& ADescriptor);
quint32 TabOpt(const TV_Vardok* AStructure);
void SetTabOpt(TV_Vardok* AStructure, quint32 AOptions);
bool HasOption(const TV_Vardok* AStructure, int ABit);
qint32 Kind(const TV_Vardok* AStructure);  // -1 without description
void SetKind(TV_Vardok* AStructure, quint16 AKind);
qint32 Language(const TV_Vardok* AStructure);  // -1 without description
void SetLanguage(TV_Vardok* AStructure, quint16 ALanguage);
QString InvestigationType(const TV_Vardok* AStructure);
void SetInvestigationType(TV_Vardok* AStructure, const QString& AInvType);
// The first three characters of the investigation type, "???" when it is shorter.
QString InvTypeDesc(const TV_Vardok* AStructure);
// Pads the investigation type with "?" to three characters.
void CorrectInvType(TV_Vardok* AStructure);
// The localised display name in the interface language, else the plain one.
QString DisplayNameCLDefault(const TV_Vardok* AStructure);
// A new display name set (localised names made anew from the text).
void SetupDisplayName(TV_Vardok* AStructure, const QString& AName);
// Kind 2 holding class data.
bool IsObjectGroundDescription(const TV_Vardok* AStructure);

}  // namespace objecttype_structures
