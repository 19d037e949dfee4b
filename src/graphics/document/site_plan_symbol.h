#pragma once
// The point symbol a site plan draws for each object: which symbol, its colour and size,
// each fixed or read from a data field of the object, and the pen of its outline.

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_Line;

class TVClass_SitePlanSymbolType : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanSymbolType, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 32; }
  QString SymbTab() const { return GetPVString(1); }
  void SetSymbTab(const QString& V) { SetPVString(1, V); }
  quint16 Index() const { return GetPVWord16(2); }
  void SetIndex(quint16 V) { SetPVWord16(2, V); }
  bool ReadFromData() const { return GetPVBoolean(3); }
  void SetReadFromData(bool V) { SetPVBoolean(3, V); }
  // The data field whose dictionary code gives the symbol.
  QString DataSource() const { return GetPVString(4); }
  void SetDataSource(const QString& V) { SetPVString(4, V); }
  quint16 SymbolAngle() const { return GetPVWord16(5); }
  void SetSymbolAngle(quint16 V) { SetPVWord16(5, V); }
  // Only a named field can give the symbol.
  bool MustReadFromData() const { return ReadFromData() && !DataSource().isEmpty(); }
};

class TVClass_SitePlanColorType : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanColorType, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 68; }
  qint32 Color() const { return GetPVInt32(1); }
  void SetColor(qint32 V) { SetPVInt32(1, V); }
  bool ReadFromData() const { return GetPVBoolean(2); }
  void SetReadFromData(bool V) { SetPVBoolean(2, V); }
  // The data field whose value n picks colour n (from 1) of the sign library's table.
  QString DataSource() const { return GetPVString(3); }
  void SetDataSource(const QString& V) { SetPVString(3, V); }
  bool Transparent() const { return GetPVBoolean(4); }
  void SetTransparent(bool V) { SetPVBoolean(4, V); }
  bool MustReadFromData() const { return ReadFromData() && !DataSource().isEmpty(); }
};

class TVClass_SitePlanSizeType : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanSizeType, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 24; }
  quint16 SizeX() const { return GetPVWord16(1); }
  void SetSizeX(quint16 V) { SetPVWord16(1, V); }
  quint16 SizeY() const { return GetPVWord16(2); }
  void SetSizeY(quint16 V) { SetPVWord16(2, V); }
  bool ReadFromData() const { return GetPVBoolean(3); }
  void SetReadFromData(bool V) { SetPVBoolean(3, V); }
  QString DataSource() const { return GetPVString(4); }
  void SetDataSource(const QString& V) { SetPVString(4, V); }
  bool MustReadFromData() const { return ReadFromData() && !DataSource().isEmpty(); }
};

class TVClass_SitePlanSymbolParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanSymbolParams, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 31; }
  TVClass_Line* Line() const;
  // The outline pen takes the symbol colour.
  bool LineColorFromSymbol() const { return GetPVBoolean(2); }
  void SetLineColorFromSymbol(bool V) { SetPVBoolean(2, V); }
};

class TVClass_SitePlanSymbol : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanSymbol, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 19; }
  TVClass_SitePlanSymbolType* SymbolType() const;
  TVClass_SitePlanColorType* ColorType() const;
  TVClass_SitePlanSizeType* SizeType() const;
  TVClass_SitePlanSymbolParams* SymbolParams() const;
};
