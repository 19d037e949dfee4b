#pragma once
// The SEP1 export: the objects of a query node in the legacy SEP1 borehole text form,
// one file per object or one catalogue file with a list file of its parts. The text of
// an object is the stored object's own; this method picks the objects and the files.

#include <QString>

#include "exchange/publication/publication_method.h"

enum TExportSEPType : quint8 { texpst_SingleFiles, texpst_Catalog };

class TVClass_PublicationMethodExportSEP : public TVClass_PublicationMethod {
  VARDOK_CLASS(TVClass_PublicationMethodExportSEP, TVClass_PublicationMethod)
 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(2901); }
  QString GetUserClassName() const override;
  void Execute() override;
  qint32 MethodVUID() const override { return 65; }

  TExportSEPType GetExportType() const { return static_cast<TExportSEPType>(GetPVByte(6)); }
  void SetExportType(TExportSEPType V) { SetPVByte(6, V); }

  // The part name of the object at that position: the 1-based number with at least
  // five digits, then ".HY".
  static QString PartName(qint32 AIndex);

  // Single files: the path prefix of the files; catalogue: the catalogue file.
  QString FOutputDestination;
};
