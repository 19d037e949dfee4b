#pragma once
// The reference to a symbol of a library that elements, legends and palettes hold:
// library descriptor, symbol number and rotation. The special libraries
// "$Consistency", "$Sampletypes" and "$Groundwater" stand for consistency marks,
// sample pictograms and ground-water marks; their symbols are never rotated.

#include <QString>
#include <QtGlobal>
#include <array>

#include "core/codes.h"
#include "core/log_picture_codes.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_Line;

class TVClass_SingleSymbol : public TV_Vardok {
  VARDOK_CLASS(TVClass_SingleSymbol, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  // 173 inside a user symbol, else 32.
  qint32 GetImageIndex() const override;
  quint16 GetClassChangeMsg() const override { return 209; }

  // The symbol's number in its library.
  quint16 Index() const { return GetPVWord16(1); }
  void SetIndex(quint16 V) { SetPVWord16(1, V); }
  QString SymbTab() const { return GetPVString(2); }
  void SetSymbTab(const QString& V) { SetPVString(2, V); }
  // Tenths of a degree, 0..3599 when set through ConvertAngleToWord.
  quint16 SymbolAngle() const { return GetPVWord16(3); }
  void SetSymbolAngle(quint16 V) { SetPVWord16(3, V); }
  // A rotated symbol shrinks so that it stays inside its box.
  bool ScaleRotatedSymbol() const { return GetPVBoolean(4); }
  void SetScaleRotatedSymbol(bool V) { SetPVBoolean(4, V); }

  bool IsConsistencySymbol() const;
  bool IsSampleTypesSymbol() const;
  bool IsGroundwaterSymbol() const;
  // False for the special libraries: their marks keep their orientation.
  bool UseSymbolAngle() const;
  // The angle in tenths of a degree reduced to 0..3599.
  static quint16 ConvertAngleToWord(qint32 AAngle);
};

// A symbol of a library with the fill and outline it is painted with; samples,
// consistency marks and ground-water marks of logs become symbols of the special
// libraries so that legends and symbol elements show them like any other symbol.
class TVClass_GraphicSymbol : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicSymbol, TV_Vardok)

 public:
  // A new fill is a symbol's default fill (sign 1, transparent).
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2494); }
  qint32 GetImageIndex() const override { return 33; }
  quint16 GetClassChangeMsg() const override { return 202; }
  // The reference; for a consistency mark the fill only of a fill mark (43), for a
  // sample only of a filled sample (0), and then the outline; otherwise the fill and
  // outline as one node.
  void TreeViewUI_CreateChildNodes() override;

  TVClass_SingleSymbol* GetSymbolDefs() const { return GetObjectAs<TVClass_SingleSymbol>(1); }
  TVClass_SignOutLine* GetSignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(2); }

  // The sample's pictogram of "$Sampletypes" in LineType; a filled sample (0) takes
  // its fill from SgnTabDesc, a sample shown by a symbol (8) its symbol from SymTabDesc.
  void PrepareFromSample(const TSVO_SamplePic& SamplePic, const QString& SgnTabDesc, const QString& SymTabDesc,
                         const TVClass_Line& LineType);
  // The consistency mark of "$Consistency"; a fill mark (43) takes the reference's fill.
  void PrepareFromConsistency(const TConsistencyRef& ConsistencyRef, const QString& SgnTabDesc,
                              const TVClass_Line& LineType);
  // The ground-water mark of "$Groundwater" for the picture's type under the mark
  // convention Language (0, 2 or 4), solid in the picture's colour when
  // SymbolColorFromDictionary and it has one (not -1), else in LineType's colour.
  void PrepareFromGroundwater(quint8 GWType, qint32 GWColor, qint32 Language, const TVClass_Line& LineType,
                              bool SymbolColorFromDictionary);
};

// The symbols 0..21 of "$Groundwater": the mark each draws (its offset from the box
// centre, the size convention DrawTRC and the ground-water type) and the pairs
// (convention, ground-water type) of log pictures it stands for; the first pair is
// the one drawn.
struct TGroundwaterSymbol {
  qint32 DX;
  qint32 DY;
  qint32 DrawTRC;
  qint32 GWType;
  // Up to three pairs; unused ones are (-1, -1).
  std::array<std::array<qint32, 2>, 3> Pairs;
};
inline constexpr qint32 GroundwaterSymbolCount = 22;
extern const std::array<TGroundwaterSymbol, GroundwaterSymbolCount> GroundwaterSymbols;
// The symbol whose pairs hold (AConvention, AGWType), the last such row winning; when
// none does, the same search with convention 0; 0 when that fails too.
quint16 GroundwaterSymbolIndex(qint32 AConvention, qint32 AGWType);
