/*
 * Reads and writes the description properties of a table structure by child number instead of
 * through class members. Description fetches child 1 or null and the other accessors for
 * description data go through it, so a null structure and one without a description behave alike:
 * getters fall back to an empty string, 0 or -1, and setters do nothing. The combined questions at
 * the end are built from these getters and inherit their fallbacks.
 */
#include "model/objecttypes/structure_access.h"

#include "framework/classes/localize_strings.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/field_defs.h"

namespace objecttype_structures {

namespace {
// These number the properties of the description. On the structure itself 1 and 2 are other
// things, the description and the field list, so the two numberings must not be mixed.
enum : quint8 { pidDesc = 1, pidPlainName = 2, pidOpt = 3, pidType = 4, pidLanguage = 5, pidInvType = 6,
                pidNames = 7 };
}  // namespace

TV_Vardok* Description(const TV_Vardok* AStructure) {
  return AStructure ? AStructure->GetObjectAs<TV_Vardok>(1) : nullptr;
}

TVClass_FieldDefs* FieldDefs(const TV_Vardok* AStructure) {
  return AStructure ? AStructure->GetObjectAs<TVClass_FieldDefs>(2) : nullptr;
}

TVClass_LocalizeStrings* DisplayNames(const TV_Vardok* AStructure) {
  TV_Vardok* d = Description(AStructure);
  return d ? d->GetObjectAs<TVClass_LocalizeStrings>(pidNames) : nullptr;
}

QString Descriptor(const TV_Vardok* AStructure) {
  TV_Vardok* d = Description(AStructure);
  return d ? d->GetPVString(pidDesc) : QString();
}

void SetDescriptor(TV_Vardok* AStructure, const QString& ADescriptor) {
  if (TV_Vardok* d = Description(AStructure)) d->SetPVString(pidDesc, ADescriptor);
}

quint32 TabOpt(const TV_Vardok* AStructure) {
  TV_Vardok* d = Description(AStructure);
  return d ? d->GetPVWord32(pidOpt) : 0;
}

void SetTabOpt(TV_Vardok* AStructure, quint32 AOptions) {
  if (TV_Vardok* d = Description(AStructure)) d->SetPVWord32(pidOpt, AOptions);
}

// ABit must lie between 0 and 31, because shifting a 32-bit value further is undefined. With
// options 0x400 bit 10 gives true and bit 8 false.
bool HasOption(const TV_Vardok* AStructure, int ABit) { return (TabOpt(AStructure) >> ABit) & 1u; }

// The 16-bit value is widened to a signed 32-bit one so that -1 cannot be confused with a stored
// kind from 0 to 65535.
qint32 Kind(const TV_Vardok* AStructure) {
  TV_Vardok* d = Description(AStructure);
  return d ? qint32(d->GetPVWord16(pidType)) : -1;
}

void SetKind(TV_Vardok* AStructure, quint16 AKind) {
  if (TV_Vardok* d = Description(AStructure)) d->SetPVWord16(pidType, AKind);
}

qint32 Language(const TV_Vardok* AStructure) {
  TV_Vardok* d = Description(AStructure);
  return d ? qint32(d->GetPVWord16(pidLanguage)) : -1;
}

void SetLanguage(TV_Vardok* AStructure, quint16 ALanguage) {
  if (TV_Vardok* d = Description(AStructure)) d->SetPVWord16(pidLanguage, ALanguage);
}

QString InvestigationType(const TV_Vardok* AStructure) {
  TV_Vardok* d = Description(AStructure);
  return d ? d->GetPVString(pidInvType) : QString();
}

void SetInvestigationType(TV_Vardok* AStructure, const QString& AInvType) {
  if (TV_Vardok* d = Description(AStructure)) d->SetPVString(pidInvType, AInvType);
}

QString InvTypeDesc(const TV_Vardok* AStructure) {
  const QString t = InvestigationType(AStructure);
  return t.size() < 3 ? QStringLiteral("???") : t.left(3);
}

void CorrectInvType(TV_Vardok* AStructure) {
  const QString t = InvestigationType(AStructure);
  if (t.size() < 3) SetInvestigationType(AStructure, t.leftJustified(3, u'?'));
}

// An existing but empty list of localised names counts as none and falls through to the plain
// name.
QString DisplayNameCLDefault(const TV_Vardok* AStructure) {
  TVClass_LocalizeStrings* names = DisplayNames(AStructure);
  if (names && names->Count() > 0) return names->GetUIString(gstr_automatic);
  TV_Vardok* d = Description(AStructure);
  return d ? d->GetPVString(pidPlainName) : QString();
}

void SetupDisplayName(TV_Vardok* AStructure, const QString& AName) {
  if (TVClass_LocalizeStrings* names = DisplayNames(AStructure)) names->SetupNew(AName);
}

bool IsObjectGroundDescription(const TV_Vardok* AStructure) {
  return Kind(AStructure) == 2 && HasOption(AStructure, optIsClassData);
}

}  // namespace objecttype_structures
