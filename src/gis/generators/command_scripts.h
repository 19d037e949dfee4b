#pragma once
// Named script texts of an outside program, held as a collection (the interpolation
// script container holds them as its scripts).

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

enum TSurferCSVTempFileFormat : quint8 { sctf_US = 0, sctf_LocalSettings = 1 };

class TVClass_CommandScript : public TV_Vardok {
  VARDOK_CLASS(TVClass_CommandScript, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  // DisplayName, or "Script" when it is empty.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 276; }

  QString DisplayName() const { return GetPVString(1); }
  void SetDisplayName(const QString& V) { SetPVString(1, V); }
  QString DescriptionText() const { return GetPVString(2); }
  void SetDescriptionText(const QString& V) { SetPVString(2, V); }
  QString Script() const { return GetPVString(3); }
  void SetScript(const QString& V) { SetPVString(3, V); }
  // A stored value other than 0 or 1 reads as the US format.
  TSurferCSVTempFileFormat GetCSVTempFileFormat() const;
  void SetCSVTempFileFormat(TSurferCSVTempFileFormat V) { SetPVByte(4, V); }
};

class TVClass_CommandScripts : public TV_Vardok {
  VARDOK_CLASS(TVClass_CommandScripts, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 277; }

  TVClass_CommandScript* Script(qint32 Index) const;
  TVClass_CommandScript* AddScript();
};
