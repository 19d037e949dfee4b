#pragma once
// Sign (fill pattern) libraries and their registry. A sign library is a named set of
// numbered signs; layer descriptions, dictionaries and graphic signs refer to a sign
// by library descriptor and number. Libraries are ".SGN" files of the system-library
// folder in the binary object format (older generations converted on load), or are
// built from a text table. The one registry loads them on demand and keeps them.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/codes.h"
#include "drawing/basic_draw_commands.h"
#include "drawing/library_registry.h"
#include "drawing/palettes.h"
#include "framework/persistent/vardok_stream.h"

class QRect;
class QRegion;
class TVClass_GraphicSign;
class TVClass_GraphicSymbol;
class TVClass_Line;
class TVDeviceContext;
class TWO_System;
struct TSVO_SamplePic;

class TVClass_SignLib : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_SignLib, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Major version 2 and above: the object form; 0 and 1: the older record form.
  void LoadVardokClassFromStream(TVardokStream& S) override;

  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& V) { SetPVString(1, V); }
  QString DisplayName() const { return GetPVString(2); }
  void SetDisplayName(const QString& V) { SetPVString(2, V); }
  TVClass_BasicSigns* Signs() const { return GetObjectAs<TVClass_BasicSigns>(3); }
  TVClass_BasicSign* Sign(qint32 Index) const { return Signs() ? Signs()->Sign(Index) : nullptr; }
  qint32 SignCount() const { return Signs() ? Signs()->Count() : 0; }

  // Builds the library from a text table (see docs/design/drawing.md); ActZeile is the
  // 1-based number of the line read last, or of the line an error names.
  void CreateFromASCII(const QStringList& Lines, const QString& ADescriptor, qint32 Off, qint32& ActZeile);
  // The first sign keeps a repeated number; with WithExc a repetition raises 1616.
  void CreateNumberIdxTab(bool WithExc);
  void CreateColorTab();
  void CreateUniqueColorTab();

  TVClass_BasicSign* GetSignByNumber(qint32 Number) const;
  // 0 when the number is unknown.
  qint32 GetSignIndexByNumber(qint32 Number) const;
  // Sign number to index, as CreateNumberIdxTab built it.
  const QHash<quint16, qint32>& Numb2Idx() const { return FNumb2Idx; }
  qint32 GetSignNumberByIndex(qint32 Index) const;
  QString GetSignNameByIndex(qint32 Index) const;
  qint32 GetSignIndexByName(const QString& AName) const;
  // One colour per sign (name, background colour) and the distinct colours.
  TVClass_ColorPalette* Colors() const { return FColors.get(); }
  TVClass_ColorPalette* UniqueColors() const { return FUniqueColors.get(); }

  // Fills FiRgn (region units: world units divided by SHFactor) with the draw sign
  // (sign_fill.cpp). MaxXWide is the filled width in world units (100 when not
  // known). With ParentIO (an export group) the signs become its items instead of
  // being painted; DrawDC may then be nil. The caller's record is not changed, the
  // context keeps its state, and the fill never raises: an error ends it quietly.
  void FillWithHatch(TVDeviceContext* DrawDC, const TWO_System& World, const QRegion& FiRgn,
                     const TDrawSign& TheDrawSign, bool WhiteToHollow, bool AutoScaleSign, qint32 PenWidth,
                     qint32 SHFactor, qint32 MaxXWide, TV_Vardok* ParentIO) const;
  // The raster size of a fill with the draw sign: 100 x 100, or the size of a
  // whole-cell sign (SgnWA, SgnWB) that takes the fill over.
  void FillRasterSize(const TDrawSign& TheDrawSign, qint32& RasterH, qint32& RasterV) const;

 private:
  QHash<quint16, qint32> FNumb2Idx;
  std::unique_ptr<TVClass_ColorPalette> FColors;
  std::unique_ptr<TVClass_ColorPalette> FUniqueColors;
};

class TSGN_SgnReg : public TSGN_LibraryRegistry<TVClass_SignLib> {
 public:
  // Holds the built-in library "$TSISYTB" with the empty sign 0.
  explicit TSGN_SgnReg(const QString& ASystemLibraryFolder);

  TVClass_SignLib* FindSignLib(const QString& Descriptor) const { return FindLib(Descriptor); }
  void LoadSignLib(const QString& Descriptor, bool IgnoreException) { LoadLib(Descriptor, IgnoreException); }
  void UnLoadSignLib(const QString& Descriptor) { UnLoadLib(Descriptor); }
  void StoreSignLib(const QString& Descriptor, const QString& FileName) { StoreLib(Descriptor, FileName); }
  void RefreshSignLib(const QString& Descriptor, std::unique_ptr<TVClass_SignLib> SignLib) {
    RefreshLib(Descriptor, std::move(SignLib));
  }
  bool IsLoaded(const QString& Descriptor) const { return FindLib(Descriptor) != nullptr; }
  qint32 LoadedCount() const { return LoadedLibs()->Count(); }
  // Owns the loaded libraries.
  TVClass_VardokCollection* LoadedSignLibs() const { return LoadedLibs(); }

  qint32 GetSignCount(const QString& Descriptor) const;
  // A library that is not loaded answers from GlobalColorPalette.
  TVClass_ColorPalette* GetColorTable(const QString& Descriptor) const;
  TVClass_ColorPalette* GetUniqueColorTable(const QString& Descriptor) const;
  qint32 GetColorCount(const QString& Descriptor) const;
  qint32 GetUniqueColorCount(const QString& Descriptor) const;
  QString GetColorName(const QString& Descriptor, qint32 Index) const;
  qint32 GetColorIndexByName(const QString& Descriptor, const QString& ColorName) const;
  qint32 GetColorIndexByColor(const QString& Descriptor, qint32 AColor) const;
  qint32 GetUniqueColorIndexByColor(const QString& Descriptor, qint32 AColor) const;
  qint32 GetColorByIndex(const QString& Descriptor, qint32 Index) const;
  qint32 GetUniqueColorByIndex(const QString& Descriptor, qint32 Index) const;
  QString GetSignName(const QString& Descriptor, qint32 Index) const;
  qint32 GetSignIndexByName(const QString& Descriptor, const QString& SignName) const;
  qint32 GetSignIndexByNumber(const QString& Descriptor, qint32 Number) const;
  TVClass_BasicSign* GetSignByNumber(const QString& Descriptor, qint32 Number) const;
  qint32 GetSignNumberByIndex(const QString& Descriptor, qint32 Index) const;
  TSgnDrawType GetSignType(const QString& Descriptor, qint32 Index) const;
  TSgnDrawType GetSignTypeByNumber(const QString& Descriptor, qint32 Number) const;

  // ---- Fills (sign_fill.cpp); nothing when the library is not loaded ----------------------
  void FillWithHatch(TVDeviceContext* DrawDC, const TWO_System& World, const QRegion& FiRgn,
                     const QString& Descriptor, const TDrawSign& TheDrawSign, bool WhiteToHollow, bool AutoScaleSign,
                     qint32 PenWidth, qint32 SHFactor, qint32 MaxXWide, TV_Vardok* ParentIO) const;
  // One raster cell of the fill on the background colour, WMRastH x WMRastV pixels
  // of World; a null image when it cannot be made.
  QImage CreateSignBitmap(TVDeviceContext* DrawDC, const TWO_System& World, const QString& Descriptor,
                          const TDrawSign& TheS, bool WhiteToHollow, bool AutoScaleSign, qint32 MaxXWide,
                          qint32& WMRastH, qint32& WMRastV) const;
  // Fills the layer rectangle OP (world, left-top-right-bottom form) with its layer
  // sign in the style TRC_GRAF1; with ParentClass into a new export group of it.
  // Never raises.
  void DINFillRect(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World, quint8 LayerNumb,
                   const QString& BlockName, bool BMPFill, const QRect& OP, const QString& Descriptor,
                   const TLayerSign& AnSign, quint8 SignLineWide, const TVClass_Line* RandLine,
                   const TVClass_Line* GrenzeLine, bool DrawWithCol, bool Transparent, bool AutoScaleSign,
                   TLayerSignType TRC_GRAF1, qint32 BreakProz) const;
  // The background colour of main sign 1 in its library for a vector sign, white for
  // a brush sign; the sign colour is always black.
  void GetDefaultSignColors(const TVClass_GraphicSign& AGraphicSign, qint32& BackColor, qint32& SignColor) const;
  // Previews of a graphic sign and of a sign being edited in a device rectangle.
  void DrawVectorSignPreview(const TVClass_GraphicSign& AGraphicSign, TVDeviceContext& DrawDC, const QRect& DestRect,
                             qint32 VectorWide) const;
  void ShowCodeEditSign(TVDeviceContext& DrawDC, const QRect& DestRect, qint32 Wide, const QString& Descriptor,
                        const TCodeEditSign& FillS) const;

  // The descriptors of the folder's ".SGN" files with 1 to 8 characters.
  void ReadSignList() { SGN_List = LibraryFileDescriptors(); }
  // Chooses DefaultSignTable: the user's setting, else the sign table of the
  // user-interface language (which the caller asks the translation types for), and
  // "VARDDEF" for a table that is not listed or does not load. Never raises.
  void InitializeDefaultSignTable(const QString& AUILanguageSignTable);

  QStringList SGN_List;

  // ---- Special marks of logs and legends (sample_drawing.cpp) -------------------------
  // Painted on DrawDC or, with an export parent, exported; colours from the line's
  // Color. None raises for a kind it does not know: it draws nothing.
  // The sample's pictogram in the world rectangle (left, top, right, bottom).
  void DrawSample(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World, quint8 LayerNumb,
                  bool BMPFill, const TSVO_SamplePic& Sample, const TVClass_Line& SymbolLine,
                  const QRect& DestinationRectangle, const QString& SgnTabDesc, const QString& SymTabDesc,
                  bool UseColors);
  // The consistency marks of both entries about the centre line X1 from Y1 to Y2, Breite
  // wide, the second entry's line marks Abstand to the right.
  void DrawKons(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World, quint8 LayerNumb,
                const QString& BlockName, bool BMPFill, qint32 X1, qint32 Y1, qint32 Y2, qint32 Breite,
                qint32 Abstand, const TConsistencyRefs& TheKons, const QString& TheSymTable,
                const QString& TheSgnTable, const TVClass_Line& LineType);
  // The symbol in the world box (X, Y) .. (X + XWide, Y + YWide); a symbol of the
  // special libraries draws its mark. Errors are swallowed: a symbol never stops a page.
  void DrawSymbolToWorld(TVDeviceContext* DC, TV_Vardok* ParentClass, TVClass_GraphicSymbol& AGraphicSymbol,
                         const TWO_System& World, quint8 Layer, qint32 X, qint32 Y, qint32 XWide, qint32 YWide);
};

// The global registry and the default sign library's descriptor.
extern std::unique_ptr<TSGN_SgnReg> SignRegistry;
extern QString DefaultSignTable;
// Core start: the registry, its file list, "VARDDEF" (a failure raises 1614) and the
// default table. Core stop frees it with every loaded library.
void CreateSignRegistry(const QString& ASystemLibraryFolder, const QString& AUILanguageSignTable);
void FreeSignRegistry();
