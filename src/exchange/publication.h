#pragma once
// TVClass_Publication: a publication job, the root of one ".VPC" file of the
// configuration folder. The multi-language text it holds as child ident 3 is edited as a
// memo. TVClass_Publications: the jobs read from that folder; one list is global.

#include <QString>

#include "model/framework/tv_vardok.h"
#include "model/framework/vardok_stream.h"

class TVClass_Publication : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_Publication, TV_Vardok)
 public:
  void CreateRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  // "Vardok-Publication" 1.0; no older stream class.
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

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

// The one list of core start; empty (nil) before it and after core stop.
TVClass_Publications* VardokPublications();
void CreateVardokPublications();
void FreeVardokPublications();
