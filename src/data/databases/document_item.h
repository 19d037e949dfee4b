#pragma once
// One document of a database, a project or a stored object, and the plain list of
// them. The item is the in-memory form of one row of the document table: the row is
// its stored form, so the class carries no persistent class id. The database side
// fills, stores and prepares items; the item itself never touches the database.

#include <QIcon>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/collections.h"
#include "data/databases/document_map_info.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/record.h"

class QPaintDevice;
class QPainter;

// What is shown in place of a document that cannot be drawn.
class TADCInfo : public TObject {
 public:
  QString ADC_Info;
  quint16 ADC_MsgID = 0;
};

// Placement of a borehole picture along the borehole.
class TADCPicLogInfo : public TObject {
 public:
  double DepthBottom = 0, DepthTop = 0, OverFrom = 0, OverTo = 0;
  qint32 Angle = 0, PixHeaderTop = 0, PixHeaderBottom = 0, PixTop = 0, PixBottom = 0,
         PixLeft = 0, PixRight = 0;
};

class TADC_DepthInfo : public TObject {
 public:
  double DepthTop = 0, DepthBottom = 0;
};

// A prepared graphic or map document held as the prepared object of an item.
class TADCPreparedVardok : public TObject {
 public:
  explicit TADCPreparedVardok(std::unique_ptr<TV_Vardok> AVardok);
  // Shows an object its caller keeps: it is never freed here.
  static std::unique_ptr<TADCPreparedVardok> Borrowing(TV_Vardok* AVardok);
  ~TADCPreparedVardok() override;
  std::unique_ptr<TV_Vardok> Vardok;

 private:
  bool FBorrowed = false;
};

// "URL", "NULL" or "ADCL", ignoring case: documents without data of their own.
bool IsSpecialDocumentType(const QString& AType);
bool IsGISFileType(const QString& AType);

class TVClass_DocumentItem : public TV_Vardok {
  VARDOK_CLASS(TVClass_DocumentItem, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_DocumentItem)

 public:
  enum : quint8 {
    pidADC_ID = 1, pidADC_NAME, pidADC_TYPE, pidADC_DESC, pidADC_OPT, pidADC_FILE,
    pidADC_DATETIME, pidADC_SIZE, pidADC_GUID, pidADCLink_DatabaseName, pidADCLink_PRJID,
    pidADCLink_INVID
  };
  // Entry archives above this size are refused when expanded: a stored document is
  // limited by its column, and a small archive must not expand into all memory.
  static constexpr qint64 kMaxUnzippedSize = qint64(1) << 30;

  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override { return ADC_NAME(); }

  qint32 ADC_ID() const { return GetPVInt32(pidADC_ID); }
  void SetADC_ID(qint32 V) { SetPVInt32(pidADC_ID, V); }
  QString ADC_NAME() const { return GetPVString(pidADC_NAME); }
  void SetADC_NAME(const QString& V) { SetPVString(pidADC_NAME, V); }
  QString ADC_TYPE() const { return GetPVString(pidADC_TYPE); }
  void SetADC_TYPE(const QString& V) { SetPVString(pidADC_TYPE, V); }
  QString ADC_DESC() const { return GetPVString(pidADC_DESC); }
  void SetADC_DESC(const QString& V) { SetPVString(pidADC_DESC, V); }
  qint32 ADC_OPT() const { return GetPVInt32(pidADC_OPT); }
  void SetADC_OPT(qint32 V) { SetPVInt32(pidADC_OPT, V); }
  QString ADC_FILE() const { return GetPVString(pidADC_FILE); }
  void SetADC_FILE(const QString& V) { SetPVString(pidADC_FILE, V); }
  double ADC_DATETIME() const { return GetPVTDateTime(pidADC_DATETIME); }
  void SetADC_DATETIME(double V) { SetPVTDateTime(pidADC_DATETIME, V); }
  qint32 ADC_SIZE() const { return GetPVInt32(pidADC_SIZE); }
  void SetADC_SIZE(qint32 V) { SetPVInt32(pidADC_SIZE, V); }
  QString ADC_GUID() const { return GetPVString(pidADC_GUID); }
  void SetADC_GUID(const QString& V) { SetPVString(pidADC_GUID, V); }
  QString ADCLink_DatabaseName() const { return GetPVString(pidADCLink_DatabaseName); }
  void SetADCLink_DatabaseName(const QString& V) { SetPVString(pidADCLink_DatabaseName, V); }
  QString ADCLink_PRJID() const { return GetPVString(pidADCLink_PRJID); }
  void SetADCLink_PRJID(const QString& V) { SetPVString(pidADCLink_PRJID, V); }
  QString ADCLink_INVID() const { return GetPVString(pidADCLink_INVID); }
  void SetADCLink_INVID(const QString& V) { SetPVString(pidADCLink_INVID, V); }

  // Option bits of ADC_OPT.
  bool DataCompressed() const { return GetItemOption(pidADC_OPT, 0); }
  void SetDataCompressed(bool V) { SetItemOption(pidADC_OPT, 0, V); }
  bool IsReadOnly() const { return GetItemOption(pidADC_OPT, 1); }
  void SetIsReadOnly(bool V) { SetItemOption(pidADC_OPT, 1, V); }
  bool NoOLEEdit() const { return GetItemOption(pidADC_OPT, 2); }

  // ---- Run-time members --------------------------------------------------------------
  std::unique_ptr<TVClass_Record> ADC_DESCRecord;
  std::unique_ptr<TVardokStream> ADC_DATA;
  // The prepared document; freed with the item unless borrowed.
  TObject* ADC_PRDATA = nullptr;
  bool ADC_ForeignPRDATA = false;
  bool ADC_PRINTICON = false;
  bool ADC_CreateFromURL = false;
  // The system's icon of the document's file type, when the preparing side made one.
  std::unique_ptr<QIcon> ADC_ICON;
  std::unique_ptr<TADCPicLogInfo> ADC_PicLogInfo;
  std::unique_ptr<TADC_VOREMapInfo> ADC_VOREMapInfo;
  std::unique_ptr<TADC_DepthInfo> ADC_DepthInfo;

  // ---- Data handling --------------------------------------------------------------------
  void UnLoadData();
  void UnPrepareData();
  void ClearData();
  void ResetDocumentItem();
  // A new data stream holding a copy of the source's data.
  void CopyADC_DATA(const TVClass_DocumentItem& SourceADCObject);
  // Gives the item new data (a copy of the bytes).
  void SetData(const QByteArray& ABytes);
  // Compresses the data in place; the size before compression.
  qint32 ZipData();
  static double ZipProzent(qint32 OriSize, qint32 ZipSize);
  // Expands the data in place; with WithObjParams the size and flag follow.
  void UnZip(bool WithObjParams);
  QString GetZipName() const;

  // ---- Kinds -------------------------------------------------------------------------------
  bool IsURL() const;
  bool IsNULL() const;
  bool IsADCL() const;
  bool IsUAN() const { return IsSpecialDocumentType(ADC_TYPE()); }
  bool StoredInDB() const { return ADC_FILE().isEmpty() && !IsUAN(); }
  bool IsLinkToFile() const { return !StoredInDB() && !IsUAN(); }
  bool IsRTF() const { return IsFileType(QStringLiteral("RTF")); }
  bool IsPDF() const { return IsFileType(QStringLiteral("PDF")); }
  bool IsVOREMap() const { return IsFileType(QStringLiteral("VGM")); }
  bool IsVideo() const;
  bool IsFileType(const QString& AFileType) const;
  bool IsVardokInternal() const;
  bool DoShowWithExplorer() const { return !IsVardokInternal() && !IsNULL() && !IsADCL(); }
  // The prepared graphic or map document (class ids 135 and 684 or derived); nil otherwise.
  TV_Vardok* PreparedVardok() const;
  bool IsPreparedVardokGraphic() const;
  bool IsPreparedVOREMap() const;

  // ---- Drawing -------------------------------------------------------------------------------
  // Pixel size of a prepared raster picture; -1 and -1 otherwise. True when both are known.
  bool GetImageSize(qint32& AWidth, qint32& AHeight) const;
  // Draws the prepared document into DestRect (a fitted picture narrows it). True
  // when a picture, metafile or graphic was drawn, or what the map reports.
  bool StrBlt(QPainter* DrawDC, QRect& DestRect, const QRect& ClipRect, bool Fit, bool DisplayInGraph,
              qint32 PixelsPerInch);
  // White background over the whole paint device, then the document fitted into it.
  void DrawPreview(QPaintDevice* PaintBox);
  // Creates the map information once and connects it to the map layout.
  void VORE_CreateMapInfo(TV_Vardok* AMapLayout);

  // ---- Names and display texts -----------------------------------------------------------
  QString GetStoredFileName() const { return ADC_FILE(); }
  QString GetParentDocumentName() const;
  QString GetFileNameString(const QString& RealFileName) const;
  QString GetDocumentTypeName() const;
  QString GetFileSaveFilter() const;
  qint64 GetSize(const QString& RealFileName) const;
  QString GetSizeString(const QString& RealFileName) const;
  double GetLastDate(const QString& RealFileName) const;
  QString GetLastDateString(const QString& RealFileName) const;
  qint32 GetTreeViewImageIndex() const;

  // ---- Link ids ------------------------------------------------------------------------------
  QString GetVardokProjectID() const;
  QString GetINVID_PRJID() const;
  void ChangeADCLink(const QString& NewPrjID, qint32 NewLocID);
};

// The link text of an item or a document set moved to another project and object.
QString ChangeADCLinkINVID(const QString& AINVID, const QString& NewPrjID, qint32 NewLocID);

class TVClass_DocumentItems : public TV_Vardok {
  VARDOK_CLASS(TVClass_DocumentItems, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  qint32 Count() const { return CountChildClasses(TVClass_DocumentItem::StaticClass()); }
  TVClass_DocumentItem* Item(qint32 Index) const;
  TVClass_DocumentItem* AddItem() { return AddClassToCollection<TVClass_DocumentItem>(); }
  QString GetDocumentName(qint32 AIndex) const;
  void AddDocumentName(const QString& AName);
};
