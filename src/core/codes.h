#pragma once
// Value types that many subsystems exchange, and tests of fixed codes: file-type
// codes of documents, object-type and table codes with built-in handling, the
// special value codes of measurements, and the fill-sign records with which layer
// descriptions are drawn. Colours are 32-bit 0x00BBGGRR values.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

inline constexpr quint32 SignWhiteColor = 0xFFFFFF;

// ---- Fill signs ----------------------------------------------------------------
struct TSignQ {
  qint32 Index = 0;
  quint8 Quantity = 0;
};

struct TDrawSign {
  std::array<TSignQ, 4> MainSign{};
  quint8 MainSignC = 0;
  TSignQ SubSign{};
  quint32 BackColor = 0;
  quint32 SignColor = 0;
  bool Transparent = false;
  std::array<qint32, 4> AddSign{};
  qint32 AddSignC = 0;

  void Reset();
  // Transparent is not compared.
  bool EqualWith(const TDrawSign& drawSign) const;
};

struct TCodeSignRef {
  qint32 Index = 0;
  quint8 Quantity = 0;
  quint32 BackColor = 0;
  quint32 SignColor = 0;
  quint8 Percent = 0;
  quint8 StartPercent = 0;
};

struct TSubSignsRefs {
  std::array<TCodeSignRef, 6> SubSigns{};
  qint32 SubSignsC = 0;

  // Percent and StartPercent are not compared.
  bool EqualWith(const TSubSignsRefs& subSignsRefs) const;
};

struct TLegendSign {
  qint32 SignIndex1 = 0;
  qint32 SignIndex2 = 0;
  quint32 BackColor = 0;
  quint32 SignColor = 0;
  QString LegendText;
};

enum TLayerSignType : quint8 {
  dlogst_auto,
  dlogst_merge,
  dlogst_nen,
  dlogst_maincols,
  dlogst_firstmainprozent,
  dlogst_mainprozent
};

struct TLayerSign {
  std::array<TCodeSignRef, 4> MainSigns{};
  qint32 MainSignsC = 0;
  std::array<TCodeSignRef, 6> SubSigns{};
  qint32 SubSignsC = 0;
  std::array<qint32, 4> AddSigns{};
  qint32 AddSignsC = 0;
  std::array<TLegendSign, 4> MainLegendSigns{};
  qint32 MainLegendSignsC = 0;
  std::array<TLegendSign, 6> SubLegendSigns{};
  qint32 SubLegendSignsC = 0;

  // The five counts to 0; entries stay.
  void Reset();
  // A draw sign of the main signs from Offset on, with the additional signs.
  TDrawSign CreateMainSign(qint32 Offset) const;
  // Puts the first sub sign (quantity 10 and more) into the draw sign.
  void AddSubSign(TDrawSign& DrawSign) const;
  // Copies the qualifying sub signs whose quantities fit under BreakProz; the sum.
  qint32 CalcSubSignsRefs(qint32 BreakProz, TSubSignsRefs& TheS) const;
  void CreateFromDrawSign(const TDrawSign& InpSgn);
  quint32 GetMainBackColor() const;
  void MergeSignAndBackColor(quint32 BackColor);
  bool EqualWith(const TLayerSign& LayerSign, qint32 BreakPercent,
                 TLayerSignType LayerSignType) const;
};

struct TCodeEditSign {
  QString SignTab;
  qint32 SignNr1 = 0;
  qint32 SignNr2 = 0;
  quint32 PenCol = 0;
  quint32 BackCol = 0;
  bool Transparent = false;
};

struct TConsistencyRef {
  qint32 DrawType = 0;
  qint32 SymbolNr = 0;
  TDrawSign FillSign{};
  QString LegendText;
};
using TConsistencyRefs = std::array<TConsistencyRef, 2>;

// Legend texts are not compared.
bool ConsistencyRefsEqual(const TConsistencyRefs& a, const TConsistencyRefs& b);
void ResetConsistencyRefs(TConsistencyRefs& refs);

// ---- Other records and enumerations ------------------------------------------------
struct TPJ_MiniPrjParam {
  qint32 PrjType = 0;
  QString DBName;
  QString PrjIdent;
  QString PrjName;

  // "type,database,project id,project name"; missing parts empty, type 0.
  void CreateMiniPrjParams(const QString& S);
};

enum TVardokImageFormat : quint8 {
  gifmt_unknown,
  gifmt_jpeg,
  gifmt_jpg,
  gifmt_bmp,
  gifmt_png,
  gifmt_tiff,
  gifmt_ico,
  gifmt_pcx,
  gifmt_tif
};

enum TVardokExtNode : quint8 { gen_Object, gen_Mes, gen_None, gen_ADC };

TVardokExtNode ExtNodeFromInt(qint32 value);

// The header line of a table export: none, field names, field names with unit,
// long names, long names with unit, or user defined (long names).
enum TExportHeaderType : quint8 {
  meh_None,
  meh_Shortname,
  meh_ShortWithUnit,
  meh_Longname,
  meh_LongWithUnit,
  meh_UserDefined,
};

// Page counting of a graphic page; TPageInformation belongs to the graphic
// documents, so these read any record with its fields.
template <class TPageInformation>
qint32 GetPageInfoPageCount(const TPageInformation& info) {
  if (info.FUsePrintPreviewPageCounts) return info.FPrintPreviewPageCount;
  if (info.FFolderMaxPage > 0) return info.FFolderMaxPage;
  return info.PageCount;
}
template <class TPageInformation>
qint32 GetPageInfoCurrentPage(const TPageInformation& info) {
  if (info.FUsePrintPreviewPageCounts) return info.FPrintPreviewCurrentPage;
  return info.CurrentPage + info.FFolderPageStartsAt;
}

// Ground-water marks in logs, in 1/100 cm.
qint32 GetWaterSignSize1(quint8 kind);
qint32 GetWaterSignSize2(quint8 kind);

// ---- Code tests (ASCII case-insensitive) ------------------------------------------
bool FindImageFormat(const QString& code, TVardokImageFormat& format);
bool IsImageFileType(const QString& code);
bool IsEmfFileType(const QString& code);
bool IsGraphicFileType(const QString& code);
bool IsInternalDocumentType(const QString& code);
bool IsSampleObjectType(const QString& code);
bool IsSampleOrComponentType(const QString& code);
bool IsMirtObjectType(const QString& code);
bool IsVLQObjectType(const QString& code);
bool IsVLQLayerTable(const QString& objectTypeCode, const QString& tableCode);
bool IsSEP3LayerTableCode(const QString& tableCode);

// The codes of customer-specific borehole databases, set from configuration at
// start-up; by default only the fixed codes apply.
struct TCustomerLayerCodes {
  // Further object types with layer queries (up to four are in use).
  QStringList VLQObjectTypes;
  // The object type whose layers only one table of its own holds, and that table.
  QString LayerTableObjectType;
  QString LayerTable;
  // Further layer tables of the SEP3 form.
  QStringList SEP3LayerTables;
};
TCustomerLayerCodes GetCustomerLayerCodes();
void SetCustomerLayerCodes(const TCustomerLayerCodes& codes);

// ---- Special value codes -99, -88, -66, -77 -------------------------------------------
bool IsMissingValueCode(double value);
bool IsMissingValueText(const QString& text);
bool StrEqualsNumber(const QString& text, double value);
bool StrIsMissingValueNumber(const QString& text);
