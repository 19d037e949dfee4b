#pragma once
// The script templates of the outside gridding program: the program's path, its command-line
// switch and the stored command scripts, kept in the configuration folder's template file.
// The program itself is never started here (it runs only on Windows hosts).

#include <QString>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TVClass_CommandScripts;

class TVClass_SurferScriptContainer : public TV_Vardok {
  VARDOK_CLASS(TVClass_SurferScriptContainer, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 129; }

  QString ScripterPath() const { return GetPVString(1); }
  void SetScripterPath(const QString& V) { SetPVString(1, V); }
  QString ScripterExecuteParam() const { return GetPVString(2); }
  void SetScripterExecuteParam(const QString& V) { SetPVString(2, V); }
  TVClass_CommandScripts* Scripts() const;
};

class TVClass_InterpolationExport : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_InterpolationExport, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 338; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // A stream of major version 3 or later loads as usual. An older one is offered for
  // conversion: Yes moves the template file to its ".bak" name and keeps the defaults,
  // any other answer raises 1044 with the template file's name.
  void LoadVardokClassFromStream(TVardokStream& S) override;

  TVClass_SurferScriptContainer* ScriptContainer() const;
  TVClass_CommandScripts* Scripts() const;
  bool ScriptsOK() const { return FScriptsOK; }

  // Whether the template file exists; when it does, it is loaded.
  bool Prepare();
  // Writes the object to the template file (its folder created when missing; 2759 when
  // that fails), replacing it.
  void UpdateToFile();
  // The configuration folder's "InterpolationTemplates.set".
  static QString TemplateFileName();

 private:
  bool FScriptsOK = false;
};
