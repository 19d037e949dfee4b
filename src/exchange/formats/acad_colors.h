#pragma once
// The colour index table of DXF drawings: index numbers 1 to 255 with their RGB
// colours, the nearest index of a drawing colour, and the changes of the system
// library's "ACAD_COLORS.TXT".

#include <QString>
#include <memory>

#include "framework/persistent/tv_vardok.h"

inline constexpr const char16_t ACADColorsFileName[] = u"ACAD_COLORS.TXT";

class TVClass_ACADColor : public TV_Vardok {
  VARDOK_CLASS(TVClass_ACADColor, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_ACADColor)

 public:
  void InitProperties() override;
  qint32 ColorIndex() const { return GetPVInt32(1); }
  void SetColorIndex(qint32 V) { SetPVInt32(1, V); }
  quint8 Red() const { return GetPVByte(2); }
  void SetRed(quint8 V) { SetPVByte(2, V); }
  quint8 Green() const { return GetPVByte(3); }
  void SetGreen(quint8 V) { SetPVByte(3, V); }
  quint8 Blue() const { return GetPVByte(4); }
  void SetBlue(quint8 V) { SetPVByte(4, V); }
};

class TVClass_ACADColors : public TV_Vardok {
  VARDOK_CLASS(TVClass_ACADColors, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_ACADColor* Color(qint32 AIndex) const;
  TVClass_ACADColor* AddColor(qint32 ANumber, quint8 ARed, quint8 AGreen, quint8 ABlue);
  // The first entry with exactly these components; none when there is none.
  TVClass_ACADColor* FindRGB(quint8 ARed, quint8 AGreen, quint8 ABlue) const;
  // The index of a colour value (red in the low byte, green in the second, blue in the
  // third): the values 1 to 9 are index numbers already; else the entry nearest in the
  // sum of the component differences, the earlier one of equals (0 without entries).
  quint8 GetDXFColor(quint32 AColor) const;
  // The 255 built-in entries in their order.
  void AddDefaultColors();
  // "ACAD_COLORS.TXT" of the folder, when there is one.
  void LoadColorFile(const QString& AFolder);
  // Lines "red,green,blue=index": an entry of these components gets the index, else a new
  // entry is appended; lines starting with ";", without "=" or with bad numbers are skipped.
  void LoadColorLines(const QString& AText);
};

// Core start: the built-in table with the system library's changes; freed at core stop.
extern std::unique_ptr<TVClass_ACADColors> VardokACADColors;
void CreateVardokACADColors(const QString& ASyslib);
void FreeVardokACADColors();
