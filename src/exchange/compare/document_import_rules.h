#pragma once
// Document-import rules: a named regular expression with named groups that reads the
// object name and, for depth-related documents, the depth interval (or else a suffix)
// from the file names of imported documents. The rules are kept as a list in a file
// of the object format ("Vardok-DocumentImportRegExStandards", or an older file
// without header that is written back once without one). Applying a rule to a file
// list gives one result per matching file.
//
// Expressions are matched by QRegularExpression (PCRE2) case-insensitively, under the
// library's match limit: an expression that backtracks without end gives no match
// instead of hanging the caller.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

enum TDIRSType : quint8 { dirs_Depth = 0, dirs_standard = 1 };
using TDIRSTypes = TEnumSet<TDIRSType>;

class TVClass_DocumentImportRegExStandard : public TV_Vardok {
  VARDOK_CLASS(TVClass_DocumentImportRegExStandard, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void InitHelp() override { SetHelpClassID(10359); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 50; }
  TVardokVariant GetSortValue() const override;
  // The expression must name the groups of the rule's kind (a plain text test,
  // ignoring case); an invalid rule puts its message into the info.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  QString RegEx() const { return GetPVString(2); }
  void SetRegEx(const QString& V) { SetPVString(2, V); }
  QString Example() const { return GetPVString(3); }
  void SetExample(const QString& V) { SetPVString(3, V); }
  bool IsDefault() const { return GetPVBoolean(4); }
  void SetIsDefault(bool V) { SetPVBoolean(4, V); }
  TDIRSType DIRSType() const { return static_cast<TDIRSType>(GetPVByte(5)); }
  void SetDIRSType(TDIRSType V) { SetPVByte(5, V); }

  bool FWithOutStreamVersion = false;
};

class TVClass_DocumentImportRegExStandards : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_DocumentImportRegExStandards, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void InitHelp() override { SetHelpClassID(10359); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 45; }
  // With the file's header the header is checked (1627 for a newer version); a
  // stream without header is read with plain Unicode texts.
  void LoadVardokClassFromStream(TVardokStream& S) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // Sorts the rules ascending by display name, case taken into account.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  // The empty identifier once after a read without header, else the file's.
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  TVClass_DocumentImportRegExStandard* Rule(qint32 AIndex) const;
  // Nothing when the list came from a file already (unless AForce) or the file is
  // missing; else loads it and keeps only the rules of ATypes (all when empty).
  void LoadConfigFile(const QString& AFileName, TDIRSTypes ATypes, bool AForce);
  // The first default rule stops being the default.
  void RemoveDefault();

  bool FWithOutStreamVersion = false;
  bool FLoadedFromFile = false;
};

// The result for one file: its list entry, the object name and the further values
// of the rule's kind by group name.
class TVClass_DocImportDepth : public TV_Vardok {
  VARDOK_CLASS(TVClass_DocImportDepth, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_DocImportDepth)

 public:
  using TParams = QList<QPair<QString, QString>>;

  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  qint32 GetImageIndex() const override { return 48; }
  TVardokVariant GetSortValue() const override;

  QString FileName() const { return GetPVString(1); }
  void SetFileName(const QString& V) { SetPVString(1, V); }
  QString ObjectName() const { return GetPVString(2); }
  void SetObjectName(const QString& V) { SetPVString(2, V); }

  // The keys of the rule's kind with empty values: "DEPTHTO" and "DEPTHFROM", or
  // "SUFFIX"; none for another kind.
  void PrepareStructure(const TVClass_DocumentImportRegExStandard* ARule);
  // The name followed by "_" and each value in the map's order.
  QString GetDocumentName(const QString& ADocumentName) const;
  QString Param(const QString& AKey) const;
  void SetParam(const QString& AKey, const QString& AValue);
  const TParams& Params() const { return FParams; }

 private:
  // In a fixed order: "DEPTHTO" before "DEPTHFROM".
  TParams FParams;
};

class TVClass_DocImportDepths : public TV_Vardok {
  VARDOK_CLASS(TVClass_DocImportDepths, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_DocImportDepth* Result(qint32 AIndex) const;
  // Clears the list and appends a result for every entry whose file name (without
  // folder and extension) the rule's expression matches.
  void ProcessExpression(const QStringList& AFileList, const TVClass_DocumentImportRegExStandard* ARule);
  // Clears the target and appends copies of the results of that object name (case ignored).
  void GetCollectionByObjectName(const QString& AObjectName, TVClass_DocImportDepths& ATarget) const;
};
