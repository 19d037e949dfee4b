#pragma once
// Publication jobs: TVClass_Publication is one job, the root of one ".VPC" file of the
// configuration folder; TVClass_Publications the jobs read from that folder (one list is
// global). A job holds where it is offered (TVClass_PublicationConfig), its input
// parameters and its steps (TVClass_PublicationElements of TVClass_PublicationElement).

#include <QImage>
#include <QString>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TVClass_Database;
class TVClass_IDList;
class TVClass_LocalizeStrings;
class TVClass_SQLParamsDef;
class TTV_ValidInfo;

class TVClass_PublicationConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_PublicationConfig, TV_Vardok)
 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 25; }
  void InitHelp() override { SetHelpClassID(10613); }

  QString DatabaseConditions() const { return GetPVString(1); }
  void SetDatabaseConditions(const QString& V) { SetPVString(1, V); }
  TVClass_IDList* VOMClassIDs() const;
};

// The base of every step. Steps run only inside a job's working copy (InExecuteMode).
class TVClass_PublicationElement : public TV_Vardok {
  VARDOK_CLASS(TVClass_PublicationElement, TV_Vardok)
 public:
  void InitProperties() override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  bool Active() const { return GetPVByte(2) != 0; }
  void SetActive(bool V) { SetPVByte(2, V ? 1 : 0); }

  // The class of the step's options page; nil when the step has none.
  virtual TV_VardokClass GetExecuteOptionsClass() const { return nullptr; }
  // Runs the step for a node of an open database; false stops the job. The base does nothing.
  virtual bool Execute(TVClass_Database* Database, TV_Vardok* VOMClass);
  virtual void BeforeCreateUserUI() {}
  virtual void AfterDestroyUserUI() {}
  // The file a save-data step writes in the current run; empty for other steps.
  virtual QString PreparedExportFileName() const { return QString(); }

  // S with "$PRJID$", "$LOCID$" and "$INVID$" (any case) replaced by the node's ids; S
  // unchanged when VOMClass is no object-manager node.
  static QString ParseIDs(TV_Vardok* VOMClass, const QString& S);
  QString ParsedName(TV_Vardok* VOMClass) const { return ParseIDs(VOMClass, GetUserClassName()); }
  // True inside the working copy of a user-configured method, false in the job list.
  bool InExecuteMode() const;
};

class TVClass_PublicationElements : public TV_Vardok {
  VARDOK_CLASS(TVClass_PublicationElements, TV_Vardok)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 58; }
  void InitHelp() override { SetHelpClassID(10612); }
  TVClass_PublicationElement* Element(qint32 Index) const;
};

class TVClass_Publication : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_Publication, TV_Vardok)
 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  void InitHelp() override { SetHelpClassID(10612); }
  qint32 GetImageIndex() const override { return 492; }
  // "Vardok-Publication" 1.0; no older stream class.
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // The name in the user's language; "untitled" when there is none.
  QString GetUserClassName() const override;
  // Parameter names are unique across the job's own and its active SQL steps' parameters.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  TVClass_LocalizeStrings* VOMNameLocalizeStrings() const;
  TVClass_LocalizeStrings* MethodHintLocalizeStrings() const;
  TVClass_PublicationConfig* Config() const;
  TVClass_PublicationElements* Elements() const;
  TVClass_SQLParamsDef* SQLParamsDef() const;

  // Whether the job is offered on that node of that database.
  bool CheckPublicationConditions(TVClass_Database* Database, TV_Vardok* VOMClass);
  // True when the steps hold a close-database step, active or not.
  bool CloseDatabaseAfterExecute() const;

  // The icon: a PNG in property 2. An empty or unreadable one gives the standard method image.
  TVardokStream* MethodIconDataNeeded();
  QImage GetMethodIconImage();
  void MethodIconImageClear();

  // The file the job was read from (not stored).
  QString FileName;
  // The error text when reading the file failed; empty when it was read (not stored).
  QString LoadException;
};

class TVClass_Publications : public TV_Vardok {
  VARDOK_CLASS(TVClass_Publications, TV_Vardok)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_Publication* Publication(qint32 Index) const;
  // Appends one job per "*.VPC" file of the folder (sorted, sub-folders not searched),
  // each loaded from its file with the header checked. A file that cannot be read keeps
  // its job with the error text in LoadException; a folder that cannot be listed adds
  // nothing. The library sits below the configuration, so the caller names the folder.
  void ReadFromConfig(const QString& AConfigFolder);
};

// An image of the global image list; this server draws no icons, so it is kept as its
// number (the text "ImageIndex").
QImage GlobalImage(qint32 AIndex);
// The standard method image, 150.
QImage StandardMethodImage();

// The one list of core start; empty (nil) before it and after core stop.
TVClass_Publications* VardokPublications();
void CreateVardokPublications();
void FreeVardokPublications();
