// The older form of "INVDEF.SYS" (major version 1 and below): one legacy
// description record, converted into today's classes, the data-type options of
// the side file "DTOPTION.VDO" (formulas, plausibility rules, programmes) and the
// comparison lists of "COMPLIST.SYS".

#include <QFileInfo>

#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/legacy/legacy_objecttypes.h"
#include "framework/persistent/vardok_stream.h"
#include "model/measurements/comparison_list_collection.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/plausibility.h"

// Copies one older table field into a field definition by plain assignment, with no checks of its
// own. Both the type and the numeric options are converted on the way, to a string and to an
// unsigned 32-bit value.
void AssignLegacyTblField(const TLTO_TblFldEntry& E, TVClass_FieldDef& F) {
  F.SetField_Name(E.FldName);
  F.SetField_Type(QString(E.FldType));
  F.SetField_Len(E.FldUnits1);
  F.SetField_Dec(E.FldUnits2);
  F.SetField_Cnt(E.FldCnt);
  F.SetField_Opt(quint32(E.FldOpt));
  F.Field_LongLocalizeStrings()->SetupNew(E.FldLong);
  F.SetField_Dic(E.FldDict);
  F.SetField_Grp(E.FldGroup);
  F.SetField_Unit(E.FldUnit);
  F.SetField_Fmt(E.FldFormat);
  F.SetField_Def(E.FldDefault);
  // This overload takes no argument and runs last, when type, length, decimals, unit and the
  // stored format have already been set.
  F.SetField_Fmt();
}

// Appends to both collections without emptying them or looking for duplicates, so a second call on
// the same description would add every entry again. LoadLegacyForm clears them before it calls
// this.
void AssignLegacyMeasurementDescription(const TIVO_INV& ALegacy, TVClass_MeasurementDescription& ADescription) {
  for (const TIVO_INVTYP* t : CollItems<TIVO_INVTYP>(ALegacy.INV_InvTypes.get())) {
    auto* inv = ADescription.InvTypes()->AddClassToCollection<TVClass_MeasurementInvType>();
    inv->SetDescriptor(t->IV_Desc);
    inv->DisplayName_LocalizeStrings()->SetupNew(t->IV_Name);
    inv->SetOptions(quint32(t->IV_Options));
    for (const QString& d : t->DatTypes) inv->DataTypes()->AddString(d);
  }
  for (const TIVO_DATTYP* d : CollItems<TIVO_DATTYP>(ALegacy.INV_DatTypes.get())) {
    auto* dt = ADescription.DataTypes()->AddClassToCollection<TVClass_MeasurementDataType>();
    dt->SetDescriptor(d->IV_Desc);
    // The older record holds a single name here, which is stored under the gstr_automatic key;
    // investigation types pass theirs to SetupNew instead.
    dt->DisplayName_LocalizeStrings()->SetString(gstr_automatic, d->IV_Name);
    dt->SetOptions(quint32(d->IV_Options));
    if (d->ShortCut) {
      dt->ShortCut()->SetShift(d->ShortCut->Shift);
      dt->ShortCut()->SetCtrl(d->ShortCut->Ctrl);
      dt->ShortCut()->SetAlt(d->ShortCut->Alt);
      dt->ShortCut()->SetLetter(d->ShortCut->Letter);
    }
    for (const TIVO_STFGRP* g : CollItems<TIVO_STFGRP>(d->STF_GRPS.get())) {
      auto* group = dt->MeasurementParameterGroups()->AddClassToCollection<TVClass_MeasurementParameterGroup>();
      group->SetDescriptor(g->IV_Desc);
      group->DisplayName_LocalizeStrings()->SetString(gstr_automatic, g->IV_Name);
      group->SetMeasurementGroupOptions(quint32(g->IV_Options));
      for (const TIVO_ExtField* x : CollItems<TIVO_ExtField>(g->STF_Fields.get())) {
        auto* f = group->ParamDefs()->AddClassToCollection<TVClass_FieldDef>();
        // A legacy field without a field object still yields a parameter, which then gets only its
        // id and properties. Skipping it would drop that id from the group.
        if (x->FieldObj) AssignLegacyTblField(*x->FieldObj, *f);
        f->SetParam_ID(quint32(x->Param_ID));
        // The property list becomes one text with CR LF between the entries: "A=1" and "B=2" give
        // "A=1\r\nB=2".
        f->SetField_Prp(x->Properties.join(QStringLiteral("\r\n")));
      }
    }
  }
}

// Finds its targets by descriptor among the root data types, so those must be in the description
// before this runs. Formulas, rules and programmes are appended to what a data type already holds.
void AssignLegacyDataTypeOptions(const TDTO_DTOptions& AOptions, TVClass_MeasurementDescription& ADescription) {
  const QList<TDTO_SetOfOptions*> sets = CollItems<TDTO_SetOfOptions>(AOptions.SetsOfOptions.get());
  // Only the first set of options is taken over, and first() must not be called on an empty list.
  if (sets.isEmpty()) return;
  for (const TDTO_DatType* o : CollItems<TDTO_DatType>(sets.first()->SO_DTOptions.get())) {
    TVClass_MeasurementDataType* dt = ADescription.DATATYPE_ROOT_FindDataType(o->IV_Desc);
    // Options for a descriptor that is no root data type are skipped, and the remaining entries
    // are still processed.
    if (!dt) continue;
    for (const TDTO_CalcFormula* c : CollItems<TDTO_CalcFormula>(o->Formeln.get())) {
      auto* f = dt->CalcFormulas()->AddClassToCollection<TVClass_CalcFormula>();
      f->SetName(c->CF_Name);
      f->SetFormula(c->CF_Formula);
      f->SetOptions(c->CF_Options);
    }
    for (const TDTO_Plausibility* p : CollItems<TDTO_Plausibility>(o->Plausibs.get())) {
      auto* rule = dt->Plausibilities()->AddClassToCollection<TVClass_Plausibility>();
      rule->SetName(p->PL_Name);
      rule->SetFormula(p->PL_Expression);
      rule->SetMessageMacro(p->PL_Message);
      // A rule that is neither of the error nor of the message type keeps the type it was created
      // with.
      if (p->IsErrorType())
        rule->SetPlausiType(pt_Error);
      else if (p->IsMessageType())
        rule->SetPlausiType(pt_Message);
    }
    for (const TDTO_FieldList* l : CollItems<TDTO_FieldList>(o->Fields.get())) {
      auto* program = dt->MesPrograms()->AddClassToCollection<TVClass_MesProgram>();
      program->SetName(l->FD_Name);
      for (const QString& name : l->FD_Fields) program->FieldList()->AddString(name);
      program->SetOptions(quint32(l->FD_Options));
      program->SetStandard(l->FD_Standard);
    }
  }
}

// The major version is the low byte of the stream version: 0x0301 gives 1 and is converted here,
// while 0x0102 gives 2 and returns false, leaving both collections untouched.
bool TVClass_MeasurementDescription::LoadLegacyForm(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_INVDEF);
  if (quint8(version & 0xFF) > 1) return false;
  // Texts of the older form are 8-bit; the text mode is Unicode again afterwards,
  // also after an error.
  RegisterLegacyStreamClasses();
  TStreamStringFormatScope ansi(0);
  // The record reader has to start at the beginning of the stream, whatever position the version
  // check left.
  S.SetPosition(0);
  TSReader R(S);
  std::unique_ptr<TSObject> legacy = R.Get();
  const auto* source = dynamic_cast<const TIVO_INV*>(legacy.get());
  if (!source) throw EVardokError::CreateRes(1631);
  // Emptied only once the record has been read and its class confirmed, so a failure up to that
  // point leaves the present contents in place.
  InvTypes()->FreeAll();
  DataTypes()->FreeAll();
  AssignLegacyMeasurementDescription(*source, *this);
  return true;
}

// Call this after the data types are loaded, since both files are matched to them by descriptor.
void TVClass_MeasurementDescription::LoadLegacySideFiles(const QString& AFolder) {
  LoadLegacyOptions(AFolder);
  LoadLegacyCompLists(AFolder);
}

void TVClass_MeasurementDescription::LoadLegacyOptions(const QString& AFolder) {
  const QString options = FindFileIgnoreCase(AFolder + QStringLiteral("DTOPTION.VDO"));
  // The side file is optional: when it is missing, the data types simply get no options from it.
  if (options.isEmpty() || !QFileInfo(options).isFile()) return;
  RegisterLegacyStreamClasses();
  TStreamStringFormatScope ansi(0);
  std::unique_ptr<TSObject> root = LoadSObjectFromFile(STMIdf_DTOPTIONS, options, 1630);
  // A root object of another class is ignored without an error, unlike in LoadLegacyForm, which
  // raises.
  if (const auto* dtOptions = dynamic_cast<const TDTO_DTOptions*>(root.get()))
    AssignLegacyDataTypeOptions(*dtOptions, *this);
}

void TVClass_MeasurementDescription::LoadLegacyCompLists(const QString& AFolder) {
  const QString file = FindFileIgnoreCase(AFolder + QStringLiteral("COMPLIST.SYS"));
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  // A temporary collection that lives only for this call; its groups are handed to the matching
  // data types below.
  auto lists = TVClass_CompListCollection::CreateLocal();
  lists->LoadVardokClassFromFile(file, true);
  for (qint32 i = 0; i < lists->Count(); ++i) {
    const TVClass_CompListDatTyp* item = lists->Item(i);
    // A null item or a descriptor without a root data type gives nil here, and that entry is
    // passed over.
    if (TVClass_MeasurementDataType* dt = item ? DATATYPE_ROOT_FindDataType(item->DatTyp()) : nullptr)
      dt->CompareLists()->AssignClass(item->Groups());
  }
}
