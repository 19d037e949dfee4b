#pragma once
// The system-wide catalogue of what a measured value's extension may name: the
// investigation methods (by number), the matrices and the research laboratories, kept
// in the system library's "MESVALEXT.SYS"; an older method list "METHODEN.SYS" is
// merged into it once.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TExcelAdapter;
class TIVO_Methoden;

inline constexpr const char16_t MesValueExtensionsFileName[] = u"MESVALEXT.SYS";
inline constexpr const char16_t LegacyMethodsFileName[] = u"METHODEN.SYS";

class TVClass_MesValueMethod : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesValueMethod, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(8107); }
  QString GetUserClassName() const override { return Name(); }
  TVardokVariant GetSortValue() const override;
  qint32 GetImageIndex() const override { return 110; }
  // A new method gets the number one above the highest of its list.
  void AfterAddCollectionItem() override;
  // An empty name, or a number that a method of another name uses, is invalid.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  qint32 Ident() const { return GetPVInt32(1); }
  void SetIdent(qint32 V) { SetPVInt32(1, V); }
  QString Name() const { return GetPVString(2); }
  void SetName(const QString& V) { SetPVString(2, V); }
  QString DIN() const { return GetPVString(3); }
  void SetDIN(const QString& V) { SetPVString(3, V); }
  QString EU() const { return GetPVString(4); }
  void SetEU(const QString& V) { SetPVString(4, V); }
  QString ISO() const { return GetPVString(5); }
  void SetISO(const QString& V) { SetPVString(5, V); }
  QString Comment() const { return GetPVString(6); }
  void SetComment(const QString& V) { SetPVString(6, V); }

  // The name, followed by "[<DIN>]" when there is a DIN standard the name does not mention.
  QString GetNameWithDIN() const;
};

class TVClass_MesValueMethods : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesValueMethods, TV_Vardok)

 public:
  void InitProperties() override;
  // Sorted by name whenever the list is made, loaded or copied.
  void AfterInitProperties() override;
  void InitHelp() override { SetHelpClassID(8107); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // Export from the editor: the methods go to a workbook the user names.
  void AfterExportVardokClass() override;
  // Import in the editor: a workbook the user chooses replaces the methods, after a
  // confirmation when there are some; false when nothing was chosen or confirmed.
  bool ImportCollectionClass() override;

  TVClass_MesValueMethod* Method(qint32 AIndex) const;
  TVClass_MesValueMethod* FindMethod(qint32 AMethodIdent) const;
  QString GetMethodName(qint32 AMethodIdent) const;
  // An empty first entry without method, then every method by name (or with its DIN).
  void GetNameList(QStringList& AList, QList<TVClass_MesValueMethod*>& AObjects, bool AWithDIN) const;
  // The entry of the method of that number in a list of GetNameList; 0 (the empty
  // entry) for a number of 0 or below or one not in the list.
  static qint32 GetListIndex(const QList<TVClass_MesValueMethod*>& AObjects, qint32 AMethodID);
  // The methods as a workbook: captions, then name, number, DIN, EU, ISO and comment;
  // success is shown.
  void ExportMethods(const QString& AFileName) const;
  // Replaces all methods by the rows of the workbook's first worksheet (captions in row
  // 0); nothing for a file that does not exist. A row without a name (8776) or with a
  // number that is no integer (8777) raises and leaves the methods as they were;
  // success is shown.
  void ImportMethods(const QString& AFileName);
  void ImportMethods(TExcelAdapter& ABook);
};

// A matrix or a research laboratory: a name and a comment.
class TVClass_MesValueMatrix : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesValueMatrix, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_MesValueMatrix)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(8112); }
  QString GetUserClassName() const override { return Name(); }
  qint32 GetImageIndex() const override { return 110; }
  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  QString Comment() const { return GetPVString(2); }
  void SetComment(const QString& V) { SetPVString(2, V); }
};

class TVClass_MesValueLaboratory : public TVClass_MesValueMatrix {
  VARDOK_CLASS(TVClass_MesValueLaboratory, TVClass_MesValueMatrix)

 public:
  void InitHelp() override { SetHelpClassID(8116); }
};

class TVClass_MesValueMatrixes : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesValueMatrixes, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(8112); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // An empty first entry, then every item by name.
  void GetNameList(QStringList& AList, QList<TVClass_MesValueMatrix*>& AObjects) const;

 protected:
  virtual TV_VardokClass ItemClass() const;
};

class TVClass_MesValueLaboratories : public TVClass_MesValueMatrixes {
  VARDOK_CLASS(TVClass_MesValueLaboratories, TVClass_MesValueMatrixes)

 public:
  void InitHelp() override { SetHelpClassID(8116); }
  QString GetUserClassName() const override;

 protected:
  TV_VardokClass ItemClass() const override;
};

class TVClass_MesValueExtensions : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_MesValueExtensions, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(8103); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 70; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Files of version 1.x hold their texts in the older 8-bit form.
  void LoadVardokClassFromStream(TVardokStream& S) override;

  TVClass_MesValueMethods* Methods() const { return GetObjectAs<TVClass_MesValueMethods>(1); }
  TVClass_MesValueMatrixes* Matrixes() const { return GetObjectAs<TVClass_MesValueMatrixes>(2); }
  TVClass_MesValueLaboratories* Laboratories() const { return GetObjectAs<TVClass_MesValueLaboratories>(3); }

  // "MESVALEXT.SYS" of the system library, then the methods of "METHODEN.SYS" whose
  // numbers are new; load errors raise. The merged catalogue is written (to a temporary
  // file renamed over the old one) before "METHODEN.SYS" is deleted; when writing or
  // deleting fails both files stay and the answer is that failure's text (empty: none).
  QString Initialize();
  // The methods of an older list whose numbers are new, in its order.
  void MergeLegacyMethods(const TIVO_Methoden& ALegacy);
  void SaveStandard();
  // The name of the global catalogue's method with that number; empty for a text that is
  // no number above 0, an unknown number or no catalogue.
  static QString GetMethodNameByID(const QString& AMethodId);
};

// Core start: the catalogue, or none when it cannot be read.
TVClass_MesValueExtensions* VardokMesValueExtensions();
// Makes and initialises the global catalogue; on a load error there is none. Answers
// the text of an ignored write failure of the merge (empty: none).
QString CreateVardokMesValueExtensions();
void FreeVardokMesValueExtensions();
