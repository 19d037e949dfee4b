#pragma once
// Database reports as OpenDocument texts: a template whose placeholders ask for a text
// or an image of a layout, a macro value or a value the user enters. The filler works on
// the XML text of the package's "content.xml" and "styles.xml" and writes the images of
// layouts over the pictures of the unpacked package; a protocol keeps what was replaced
// and what failed. In marking mode the placeholders stay, green when filled, red with
// the reason when not.

#include <QString>
#include <QStringList>
#include <memory>

#include "exchange/publication/publication_method.h"

class TVClass_Database;
class TVClass_Graphic;
class TVClass_InputPropertiesValues;

enum TODTMakroType : quint8 { odtmt_ImageFormat, odtmt_ProduceImage, odtmt_ProduceText, odtmt_ProduceMakro };
enum TODTMessageType : quint8 { odtmet_success, odtmet_warning, odtmet_error };

class TVClass_ODTChangeProtocol : public TV_Vardok {
  VARDOK_CLASS(TVClass_ODTChangeProtocol, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_ODTChangeProtocol)
 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return MakroText(); }
  TVardokVariant GetSortValue() const override;

  QString MakroText() const { return GetPVString(1); }
  void SetMakroText(const QString& V) { SetPVString(1, V); }
  QString ProtocolText() const { return GetPVString(2); }
  void SetProtocolText(const QString& V) { SetPVString(2, V); }
  TODTMakroType MakroType() const { return static_cast<TODTMakroType>(GetPVByte(3)); }
  void SetMakroType(TODTMakroType V) { SetPVByte(3, V); }
  TODTMessageType MessageType() const { return static_cast<TODTMessageType>(GetPVByte(4)); }
  void SetMessageType(TODTMessageType V) { SetPVByte(4, V); }
};

class TVClass_ODTChangeProtocols : public TV_Vardok {
  VARDOK_CLASS(TVClass_ODTChangeProtocols, TV_Vardok)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  TVClass_ODTChangeProtocol* Item(qint32 Index) const;
  void Add(TODTMakroType AType, TODTMessageType AMessage, const QString& AMakro, const QString& AText);
};

class TVCLASS_VardokOpenDocumentText : public TV_Vardok {
  VARDOK_CLASS(TVCLASS_VardokOpenDocumentText, TV_Vardok)
 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  // Unpacks the template (into AExtractFolder, else a temporary folder removed at close)
  // and collects its input placeholders. Raises for a missing file, a file that is no
  // package and a package without "content.xml".
  void OpenDocument(const QString& AFileName, const QString& AExtractFolder = QString());
  void PrepareDocument();
  void ProducePropertiesValues();
  bool PropertiesValuesFilled() const;
  // Images first, then texts, from the layouts the placeholders name, over the open
  // database (its login never goes into a request).
  void ProduceLayouts(TVClass_Database* ADatabase, bool AReplace);
  void ProduceMakros(bool AReplace);
  // Writes the package; an empty name writes the template itself.
  void SaveToFile(const QString& AFileName);
  void ResetDocument();
  void CloseDocument();

  const QString& Content() const { return FDocument; }
  const QString& Styles() const { return FStyles; }
  const QString& ExtractFolder() const { return FExtractFolder; }

  TVClass_InputPropertiesValues* InputPropertiesValues() const { return FInputPropertiesValues.get(); }
  TVClass_ODTChangeProtocols* ODTChangeProtocols() const { return FODTChangeProtocols.get(); }

 private:
  void CollectInputs();
  // The placeholder replaced in content and styles: plainly (AReplace), or marked
  // green with the value after it, or (AError) red with the reason.
  void ReplacePlaceholder(const QString& APlaceholder, const QString& AValue, bool AReplace, bool AError,
                          bool AFirstOnly);
  void ProduceImages(TVClass_Database* ADatabase);
  void ProduceTexts(TVClass_Database* ADatabase, bool AReplace);
  QString RequestText(const QString& AParams, const QString& AImageType) const;
  QString TemplateFolder() const;

  QString FDocument;
  QString FDocumentSave;
  QString FStyles;
  QString FStylesSave;
  QString FFileName;
  QString FExtractFolder;
  bool FIsTempFolder = false;
  bool FReplace = false;
  std::unique_ptr<TVClass_InputPropertiesValues> FInputPropertiesValues;
  std::unique_ptr<TVClass_ODTChangeProtocols> FODTChangeProtocols;
};

class TVClass_PublicationMethodCreateDatabaseReport : public TVClass_PublicationMethod {
  VARDOK_CLASS(TVClass_PublicationMethodCreateDatabaseReport, TVClass_PublicationMethod)
 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 MethodVUID() const override { return 54; }
  bool GetExecuteEnabled() const override { return !FileName.isEmpty() && !FileNameTarget.isEmpty(); }
  void Execute() override;

  QString FileName;
  QString FileNameTarget;
  bool DoReplace = false;
  TVCLASS_VardokOpenDocumentText* VardokODT() const { return FVardokODT.get(); }

 private:
  std::unique_ptr<TVCLASS_VardokOpenDocumentText> FVardokODT;
};
