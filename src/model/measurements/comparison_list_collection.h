#pragma once
// The comparison lists of the data types as the side file "COMPLIST.SYS" keeps
// them next to an older measurement description; only read, never written.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"
#include "model/measurements/measurement_parameter_groups.h"

class TBWO_CompListObj;

class TVClass_CompListDatTyp : public TV_Vardok {
  VARDOK_CLASS(TVClass_CompListDatTyp, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(8081); }

  QString DatTyp() const { return GetPVString(1); }
  void SetDatTyp(const QString& V) { SetPVString(1, V); }
  TVClass_CompListGroups* Groups() const { return GetObjectAs<TVClass_CompListGroups>(2); }
  quint32 Options() const { return GetPVWord32(3); }
  void SetOptions(quint32 V) { SetPVWord32(3, V); }
};

class TVClass_CompListCollection : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_CompListCollection, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Current files load as usual; the older form (major version 1 and below) is
  // read with the record-by-record classes and converted.
  void LoadVardokClassFromStream(TVardokStream& S) override;

  TVClass_CompListDatTyp* Item(qint32 Index) const;
};

// The conversion of the older form (the table model's list classes are found by name).
void AssignLegacyCompLists(const TBWO_CompListObj& ALegacy, TVClass_CompListCollection& ACollection);
