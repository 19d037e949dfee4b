/*
 * Describes symbols, signs and user palettes as trees of stored objects. Libraries own a
 * collection of drawings, and a drawing in turn owns collections in an empty and a full variant.
 * Palettes share one base class and layout, while the subclasses only give the entry collection a
 * fitting name. Accessors return plain pointers that stay owned by the object asked, so they must
 * not be deleted or kept beyond its lifetime.
 */
#pragma once
// Older symbol libraries, sign libraries and user palettes.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

#include "framework/persistent/legacy/legacy_records.h"

// Numbered from SymNull = 0 to SymCircle = 8. DrawType is a plain quint8, so it can also hold a
// byte outside this range.
enum TSymDrawType : quint8 { SymNull, SymEllipse, SymRectangle, SymLine, SymPoly, SymArc, SymChord, SymPie, SymCircle };

class TSymBase : public TSObject {
 public:
  void Load(TSReader& reader) override;
  quint8 DrawType = 0;
};

class TSymCiRect : public TSymBase {
 public:
  void Load(TSReader& reader) override;
  qint16 X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

class TSymArc : public TSymBase {
 public:
  void Load(TSReader& reader) override;
  qint16 X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;
};

class TSymPoly : public TSymBase {
 public:
  void Load(TSReader& reader) override;
  // The count as stored; after a successful load it equals the size of PPolP.
  qint16 PCount = 0;
  // Empty when PCount is 0.
  QList<QPoint> PPolP;
};

class TSymDraw : public TSObject {
 public:
  void Load(TSReader& reader) override;
  qint16 SymNumb = 0;
  QString SymName;
  // Both collections start null, so test them before drawing.
  std::unique_ptr<TColl> EmptyDraw;
  std::unique_ptr<TColl> FullDraw;
};

class TAllSym : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Descriptor;
  QString DisplayName;
  qint32 SymOptions = 0;
  std::unique_ptr<TColl> Symbole;
};

// TSgnDraw::Load compares the stored byte with SgnWA (8) and SgnWB (9) to decide whether widths
// follow. Inserting a value before them would change how many bytes are read for existing signs.
enum TSgnDrawType : quint8 { SgnInvalid, SgnNull, Sgn12a, Sgn12b, Sgn12c, Sgn4, Sgn1A, Sgn1B, SgnWA, SgnWB, SgnAddA, SgnAddB };

class TSgnDraw : public TSObject {
 public:
  void Load(TSReader& reader) override;
  qint16 SgnNumb = 0;
  QString SgnName;
  quint8 SgnType = 0;
  quint32 SgnBkCol = 0;
  // Index i here belongs with index i in FullDraw; the two are loaded as pairs.
  std::array<std::unique_ptr<TColl>, 3> EmptyDraw;
  std::array<std::unique_ptr<TColl>, 3> FullDraw;
  QRect DrawExt;
  qint16 SgnHWide = 100;
  qint16 SgnVWide = 100;
  // Present only from library minor version 1 on; a new object loaded from an older one keeps 0.
  quint32 SgnVwCol = 0;
};

class TAllSgn : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Descriptor;
  QString DisplayName;
  qint32 SgnOptions = 0;
  std::unique_ptr<TColl> Signaturen;
};

class TPALO_UsrFillEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString FillName;
  TVLBT_BaseFillParam FillParam;
};

class TPALO_UsrLineEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString LineName;
  TVLBT_BaseLineParam LineParam;
};

class TPALO_UsrFontEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TVLBT_TextParam TextParam;
};

class TPALO_UsrSymbEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString SymbName;
  TVLBT_SymbolParam SymbParam;
};

// One palette: descriptor, name, options and its entries.
class TPALO_UsrPal : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Descriptor;
  QString DisplayName;
  qint32 Options = 0;
  std::unique_ptr<TColl> Entries;
};

// Signaturen gives the same collection as Entries under another name, null until one is loaded.
// The three classes below work in the same way.
class TPALO_UsrFillPal : public TPALO_UsrPal {
 public:
  TColl* Signaturen() const { return Entries.get(); }
};
class TPALO_UsrLinePal : public TPALO_UsrPal {
 public:
  TColl* Linien() const { return Entries.get(); }
};
class TPALO_UsrFontPal : public TPALO_UsrPal {
 public:
  TColl* Texte() const { return Entries.get(); }
};
class TPALO_UsrSymbPal : public TPALO_UsrPal {
 public:
  TColl* Symbole() const { return Entries.get(); }
};

// The four collections are public and may be null. The getters check the collection and the index,
// so prefer them to direct access and test the result.
class TPALO_UserPals : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TPALO_UsrFillPal* GetFillPal(qint32 index) const;
  TPALO_UsrLinePal* GetLinePal(qint32 index) const;
  TPALO_UsrFontPal* GetFontPal(qint32 index) const;
  TPALO_UsrSymbPal* GetSymbPal(qint32 index) const;
  std::unique_ptr<TColl> FillPals, LinePals, TextPals, SymbPals;
};
