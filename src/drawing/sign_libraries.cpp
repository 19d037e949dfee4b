/*
 * Reads text tables of fill signs into libraries and answers queries about signs and colours
 * through one registry. The table reader turns each bracketed header into a sign and the lines
 * below it into draw commands, checking sizes and extents on the way. The number index and both
 * colour palettes are derived from the signs, so the code that fills a library rebuilds them
 * afterwards. Registry queries find the library by descriptor first and give a fallback answer
 * when there is none. CreateSignRegistry has to run before SignRegistry is used.
 */
#include "drawing/sign_libraries.h"

#include <algorithm>
#include <climits>

#include "framework/classes/translation_types.h"
#include "core/user_registry.h"
#include "drawing/legacy_sign_libraries.h"

VARDOK_IMPLEMENT_CLASS(TVClass_SignLib, TV_Vardok, 976,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "DisplayName", "TV_PropertyString"},
                       {3, "Signs", "TVClass_BasicSigns"})

std::unique_ptr<TSGN_SgnReg> SignRegistry;
QString DefaultSignTable = DefaultSignSymbTable.toString();

// Accepts a descriptor only when it carries no path: separators, a colon, control characters and
// ".." are refused. "A.B" passes, "A..B" and an empty text do not.
bool IsPlainLibraryDescriptor(const QString& ADescriptor) {
  if (ADescriptor.isEmpty() || ADescriptor.contains(QLatin1String(".."))) return false;
  for (QChar c : ADescriptor)
    if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32) return false;
  return true;
}

namespace {

// ---- The text table ------------------------------------------------------------------

[[noreturn]] void RaiseLine(quint16 AMsg, const QString& ALine, qint32 ALineNo) {
  // Does not return, so the checks below can go on without an else, as after a row that was not
  // found.
  throw EVardokError::CreateResFmt(AMsg, {ALine, ALineNo});
}

// The text inside the last bracket pair of a header field: from the last "]" back to
// its matching "[" (nested pairs counted); the field itself when it has no "]".
QString BracketValue(const QString& AField) {
  const qint32 close = qint32(AField.lastIndexOf(u']'));
  if (close < 0) return AField.trimmed();
  qint32 depth = 0;
  // The depth becomes 1 at the last "]" and returns to 0 at its own "[", so "x [ Sand ]" gives
  // "Sand".
  for (qint32 i = close; i >= 0; --i) {
    if (AField[i] == u']') ++depth;
    if (AField[i] == u'[' && --depth == 0) return AField.mid(i + 1, close - i - 1).trimmed();
  }
  // No matching "[": "Sand]" gives "Sand".
  return AField.left(close).trimmed();
}

// Unreadable text counts as 0 and raises nothing: "12" gives 12, "12a" gives 0.
qint32 DecimalOrZero(const QString& AText) {
  bool ok = false;
  const qint32 v = AText.trimmed().toInt(&ok);
  return ok ? v : 0;
}

// A colour as "$RRGGBB"-style hex digits with an optional "$".
qint32 HexColor(const QString& AText, const QString& ALine, qint32 ALineNo) {
  QString t = AText.trimmed();
  if (t.startsWith(u'$')) t.remove(0, 1);
  bool ok = false;
  const quint32 v = t.toUInt(&ok, 16);
  // Blank text, a stray character or more than 32 bits ends here, so a colour field that is
  // present must be readable: "$FF8000" gives 16744448, "[]" raises 1618.
  if (!ok) RaiseLine(1618, ALine, ALineNo);
  return qint32(v);
}

// The position is the type: StartSign adds it to SgnNull, so "TYP2" at position 4 becomes SgnNull
// + 4. The order must follow TSgnDrawType.
constexpr const char* kTypeKeywords[] = {"TYPNULL", "TYP1A", "TYP1B", "TYP1C", "TYP2", "TYP3A",
                                         "TYP3B",   "TYP4A", "TYP4B", "TYP5A", "TYP5B"};

// These types count coordinates from 0 up to the sign's raster size; the others allow negative
// ones.
bool IsCellType(TSgnDrawType T) { return T == Sgn1A || T == Sgn1B || T == SgnWA || T == SgnWB; }

// How many of the three lists a sign type may use.
qint32 AllowedLists(TSgnDrawType T) {
  switch (T) {
    case Sgn12b:
    case SgnAddB: return 2;
    case Sgn12c: return 3;
    // With 0 lists every definition below such a header raises 1619, because FList starts at 0.
    case SgnNull:
    case SgnInvalid: return 0;
    default: return 1;
  }
}

// Starts inside out, so the first point sets both sides. An extent that is still inside out has
// met no point, which FinishSign detects by Left > Right.
struct TExtent {
  qint32 Left = INT_MAX, Top = INT_MAX, Right = -INT_MAX, Bottom = -INT_MAX;
  void AddX(qint32 X) {
    Left = std::min(Left, X);
    Right = std::max(Right, X);
  }
  void AddY(qint32 Y) {
    Top = std::min(Top, Y);
    Bottom = std::max(Bottom, Y);
  }
};

// Fills FLib with one open sign at a time: a header closes the previous sign and opens the next,
// definitions add to the open one, and closing it checks and stores its extents. FActZeile refers
// to the caller's variable, so it still names the line after an exception has left Read.
class TSignTableReader {
 public:
  TSignTableReader(TVClass_SignLib& ALib, qint32 AOff, qint32& AActZeile) : FLib(ALib), FOff(AOff), FActZeile(AActZeile) {}

  void Read(const QStringList& ALines) {
    for (const QString& line : ALines) {
      ++FActZeile;
      FLine = line;
      // Skipped but already counted. The semicolon marks a comment only in the first column.
      if (line.isEmpty() || line.startsWith(u';')) continue;
      // Any "[" makes the line a header, even beside a "=". The open sign is finished first,
      // because StartSign resets the extents it still needs.
      if (line.contains(u'[')) {
        FinishSign();
        StartSign(line);
      } else if (FSign && (line.contains(u'=') || line.contains(u':'))) {
        // Text before the first header never gets here, nor do lines with neither "=" nor ":".
        Definition(line);
      }
    }
    // The last sign has no following header to close it.
    FinishSign();
  }

 private:
  // Takes the fields by position: name with optional "#number", type, background colour, raster
  // size, sign colour. "[Sand#12][TYP2][$FFFF00][100,50]" gives the name "Sand", number 12 plus
  // FOff and a size of 100 x 50; the sign colour stays as the new sign has it.
  void StartSign(const QString& ALine) {
    ++FHeaders;
    FHeaderLine = FActZeile;
    QString text = ALine;
    // The added tab separates fields that stand side by side. Blank pieces drop out, but an empty
    // "[]" stays and keeps the later fields in position.
    text.replace(u']', QStringLiteral("]\t"));
    QStringList fields;
    for (const QString& f : text.split(u'\t'))
      if (!f.trimmed().isEmpty()) fields << BracketValue(f);
    FSign = FLib.Signs()->AddClassToCollection<TVClass_BasicSign>();
    FSign->SetSignNumber(quint16(FHeaders));
    if (fields.size() > 1)
      for (qint32 t = 0; t < qint32(std::size(kTypeKeywords)); ++t)
        if (fields[1].compare(QLatin1String(kTypeKeywords[t]), Qt::CaseInsensitive) == 0)
          FSign->SetSignType(TSgnDrawType(SgnNull + t));
    // A keyword that matches none leaves the type the new sign began with.
    if (FSign->SignType() == SgnInvalid) RaiseLine(1619, ALine, FActZeile);
    const QString first = fields.value(0);
    const qint32 hash = qint32(first.indexOf(u'#'));
    QString name = (hash < 0 ? first : first.left(hash)).trimmed();
    if (name.isEmpty()) name = QString::number(FHeaders);
    FSign->SetSignName(name);
    // With nothing after "#" the running header number stays.
    if (hash >= 0 && !first.mid(hash + 1).trimmed().isEmpty()) FSign->SetSignNumber(quint16(DecimalOrZero(first.mid(hash + 1))));
    // With FOff 100 the third header gets 103 and "#12" gets 112; the empty type is not shifted.
    if (FSign->SignType() != SgnNull) FSign->SetSignNumber(quint16(FSign->SignNumber() + FOff));
    if (fields.size() > 2) FSign->SetBKColor(HexColor(fields[2], ALine, FActZeile));
    if (fields.size() > 3) {
      const QString raster = fields[3];
      const qint32 comma = qint32(raster.indexOf(u','));
      const QString h = (comma < 0 ? raster : raster.left(comma)).trimmed();
      const QString v = comma < 0 ? QString() : raster.mid(comma + 1).trimmed();
      // Clamping comes before narrowing: 65636 would shrink to 100 as a quint16 and pass the size
      // check, while 65535 fails it. A missing part keeps the sign's own size.
      if (!h.isEmpty()) FSign->SetSignHWide(quint16(std::clamp(DecimalOrZero(h), 0, 65535)));
      if (!v.isEmpty()) FSign->SetSignVWide(quint16(std::clamp(DecimalOrZero(v), 0, 65535)));
    }
    if (fields.size() > 4) FSign->SetSYColor(HexColor(fields[4], ALine, FActZeile));
    // Applies to the empty type too, and to a size the header left out.
    if (FSign->SignHWide() < 10 || FSign->SignHWide() > 500 || FSign->SignVWide() < 10 || FSign->SignVWide() > 500)
      RaiseLine(1619, ALine, FActZeile);
    // Without this reset the sign would inherit the previous sign's extents and command list.
    FExt = TExtent{};
    FList = 0;
  }

  // Handles one line below a header. A "SymbolN:" line picks the command list; a "name=values"
  // line is checked, appended to that list and added to the extents.
  void Definition(const QString& ALine) {
    const QString trimmed = ALine.trimmed();
    for (qint32 i = 0; i < 3; ++i)
      if (trimmed.compare(QStringLiteral("Symbol%1:").arg(i + 1), Qt::CaseInsensitive) == 0) FList = i;
    // Tested after the switch of lists: a type with two lists takes "Symbol2:" (1) and raises at
    // "Symbol3:" (2).
    if (FList >= AllowedLists(FSign->SignType())) RaiseLine(1619, ALine, FActZeile);
    const qint32 eq = qint32(ALine.indexOf(u'='));
    if (eq < 0) return;
    const TTableCommand* row = FindTableCommand(ALine.left(eq).trimmed());
    if (!row) RaiseLine(1621, ALine, FActZeile);
    const QList<qint32> v = TableCommandValues(ALine.mid(eq + 1));
    // The code below reads v by fixed index, so Needed must cover the values each command type
    // uses, and Checked must not exceed it.
    if (v.size() < row->Needed) RaiseLine(1620, ALine, FActZeile);
    // For cell types the longer side is the limit, so a 100 x 50 cell lets y = 80 pass here; the
    // extent check in FinishSign then refuses it.
    qint32 lo = -11, hi = 11;
    const TSgnDrawType type = FSign->SignType();
    if (type == Sgn4) lo = -25, hi = 25;
    if (IsCellType(type)) lo = 0, hi = std::max(FSign->SignHWide(), FSign->SignVWide());
    // A negative Checked tests every value.
    const qint32 checked = row->Checked < 0 ? qint32(v.size()) : row->Checked;
    for (qint32 i = 0; i < checked; ++i)
      if (v[i] < lo || v[i] > hi) RaiseLine(1618, ALine, FActZeile);
    AppendTableCommand(FSign->GetCommands(FList, row->Fill), *row, v);
    switch (row->Type) {
      case SymEllipse:
      case SymRectangle:
        // The corners are taken as ordered, left-top before right-bottom: 5,0,-5,3 alone leaves
        // Left 5 above Right -5, and FinishSign raises 1618.
        FExt.Left = std::min(FExt.Left, v[0]);
        FExt.Top = std::min(FExt.Top, v[1]);
        FExt.Right = std::max(FExt.Right, v[2]);
        FExt.Bottom = std::max(FExt.Bottom, v[3]);
        break;
      case SymPoly:
        // An odd value at the end has no partner and adds no point.
        for (qint32 i = 0; i + 1 < v.size(); i += 2) FExt.AddX(v[i]), FExt.AddY(v[i + 1]);
        break;
      case SymCircle:
        // Centre 3,0 with radius 5 spans x -2..8 and y -5..5.
        FExt.AddX(v[0] - v[2]);
        FExt.AddX(v[0] + v[2]);
        FExt.AddY(v[1] - v[2]);
        FExt.AddY(v[1] + v[2]);
        // The radius can reach over the cell edge although the centre lies inside. Testing at once
        // lets the error name the circle's own line.
        if (IsCellType(type) && (FExt.Left < 0 || FExt.Top < 0 || FExt.Right > FSign->SignHWide() ||
                                 FExt.Bottom > FSign->SignVWide()))
          RaiseLine(1621, ALine, FActZeile);
        break;
      default:  // lines and the arc family: the first two points against both sides
        for (qint32 i = 0; i < 4; i += 2) FExt.AddX(v[i]), FExt.AddY(v[i + 1]);
        break;
    }
  }

  void FinishSign() {
    if (!FSign) return;
    TVClass_BasicSign* sign = FSign;
    // Cleared first, so closing twice does nothing.
    FSign = nullptr;
    if (sign->SignType() == SgnNull) return;
    // A lone vertical line at x = 3 is widened to 3..4 so that its rectangle has a width. Extents
    // without a point have unequal sides and stay inside out.
    if (FExt.Right == FExt.Left) FExt.Right = FExt.Left + 1;
    if (FExt.Bottom == FExt.Top) FExt.Bottom = FExt.Top + 1;
    bool valid = FExt.Left <= FExt.Right && FExt.Top <= FExt.Bottom;
    if (IsCellType(sign->SignType()))
      valid = valid && FExt.Left >= 0 && FExt.Top >= 0 && FExt.Right <= sign->SignHWide() &&
              FExt.Bottom <= sign->SignVWide();
    if (!valid || !sign->HasCommands()) {
      // The check concerns the sign as a whole, so the line number goes back to its header.
      FActZeile = FHeaderLine;
      RaiseLine(1618, FLine, FActZeile);
    }
    sign->DrawExt()->SetRect(FExt.Left, FExt.Top, FExt.Right, FExt.Bottom);
  }

  TVClass_SignLib& FLib;
  qint32 FOff;
  qint32& FActZeile;
  QString FLine;
  qint32 FHeaders = 0;
  qint32 FHeaderLine = 0;
  // Owned by the library's collection; null while no sign is open.
  TVClass_BasicSign* FSign = nullptr;
  TExtent FExt;
  qint32 FList = 0;
};

}  // namespace

// ---- The library ---------------------------------------------------------------------------

void TVClass_SignLib::InitProperties() {
  // The numbers must agree with the class table above and with the accessors in the header.
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_BasicSigns>(3);
}

void TVClass_SignLib::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The palettes lie outside the three declared properties, so they are made here and filled from
  // the signs.
  FColors = TVClass_ColorPalette::CreateRuntime();
  FUniqueColors = TVClass_ColorPalette::CreateRuntime();
}

void TVClass_SignLib::FreeRuntimeData() {
  FColors.reset();
  FUniqueColors.reset();
  FNumb2Idx.clear();
  inherited::FreeRuntimeData();
}

void TVClass_SignLib::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Without exceptions, so repeated numbers do not stop a library from being set up.
  CreateNumberIdxTab(false);
  CreateColorTab();
  CreateUniqueColorTab();
}

void TVClass_SignLib::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  // Rebuilt from this object's own signs, not copied from Source, so it must follow the inherited
  // assignment.
  CreateNumberIdxTab(false);
  CreateColorTab();
  CreateUniqueColorTab();
}

TSTMIdf TVClass_SignLib::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 1607;
  return STMIdf_SGNLIB;
}

void TVClass_SignLib::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_SGNLIB);
  // Only the low byte decides: 0x0102 counts as 2 and takes the object form.
  if ((version & 0xFF) >= 2) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // The converter writes into this library, so the tables are built after it.
  ConvertLegacySignLib(S, *this);
  CreateNumberIdxTab(false);
  CreateColorTab();
  CreateUniqueColorTab();
}

void TVClass_SignLib::CreateFromASCII(const QStringList& Lines, const QString& ADescriptor, qint32 Off,
                                      qint32& ActZeile) {
  SetDescriptor(ADescriptor);
  SetDisplayName(QStringLiteral("VARDOK-SGNTAB"));
  Signs()->FreeAll();
  // The old indices belong to the signs just freed. If Read raises, this table stays empty while
  // the signs read so far remain.
  FNumb2Idx.clear();
  ActZeile = 0;
  TSignTableReader(*this, Off, ActZeile).Read(Lines);
  if (SignCount() > 0) {
    // Given and running numbers can collide: "#2" on the first header and no number on the second
    // both give 2, which raises here.
    CreateNumberIdxTab(true);
    CreateColorTab();
    CreateUniqueColorTab();
  }
}

void TVClass_SignLib::CreateNumberIdxTab(bool WithExc) {
  FNumb2Idx.clear();
  for (qint32 i = 0; i < SignCount(); ++i) {
    const TVClass_BasicSign* s = Sign(i);
    if (!s) continue;
    if (FNumb2Idx.contains(s->SignNumber())) {
      if (WithExc) throw EVardokError::CreateResFmt(1616, {qint32(s->SignNumber())});
      continue;
    }
    FNumb2Idx.insert(s->SignNumber(), i);
  }
}

// Adds the signs in order, repeated colours included. Without a palette, as after FreeRuntimeData,
// it does nothing.
void TVClass_SignLib::CreateColorTab() {
  if (!FColors) return;
  FColors->FreeAll();
  for (qint32 i = 0; i < SignCount(); ++i)
    if (const TVClass_BasicSign* s = Sign(i)) FColors->AddColor(s->SignName(), s->BKColor());
}

// Signs coloured red, blue, red give two entries; the first sign with a colour lends it the name.
void TVClass_SignLib::CreateUniqueColorTab() {
  if (!FUniqueColors) return;
  FUniqueColors->FreeAll();
  for (qint32 i = 0; i < SignCount(); ++i)
    if (const TVClass_BasicSign* s = Sign(i); s && FUniqueColors->GetColorIndexByColor(s->BKColor()) < 0)
      FUniqueColors->AddColor(s->SignName(), s->BKColor());
}

// The range test has to precede the narrowing, or 65537 would become 1 and find another sign.
TVClass_BasicSign* TVClass_SignLib::GetSignByNumber(qint32 Number) const {
  if (Number < 0 || Number > 65535) return nullptr;
  const auto it = FNumb2Idx.constFind(quint16(Number));
  return it == FNumb2Idx.cend() ? nullptr : Sign(*it);
}

// 0 is also the first sign's index. Where an unknown number must be told apart, GetSignByNumber
// gives null.
qint32 TVClass_SignLib::GetSignIndexByNumber(qint32 Number) const {
  if (Number < 0 || Number > 65535) return 0;
  return FNumb2Idx.value(quint16(Number), 0);
}

qint32 TVClass_SignLib::GetSignNumberByIndex(qint32 Index) const {
  const TVClass_BasicSign* s = Sign(Index);
  return s ? s->SignNumber() : -1;
}

QString TVClass_SignLib::GetSignNameByIndex(qint32 Index) const {
  const TVClass_BasicSign* s = Sign(Index);
  return s ? s->SignName() : QString();
}

// Ignores case and takes the first match. A miss gives -1, unlike the search by number.
qint32 TVClass_SignLib::GetSignIndexByName(const QString& AName) const {
  for (qint32 i = 0; i < SignCount(); ++i)
    if (const TVClass_BasicSign* s = Sign(i); s && s->SignName().compare(AName, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// ---- The registry -------------------------------------------------------------------------

TSGN_SgnReg::TSGN_SgnReg(const QString& ASystemLibraryFolder)
    : TSGN_LibraryRegistry<TVClass_SignLib>(ASystemLibraryFolder, QStringLiteral(".SGN")) {
  // Built in code, so the empty sign exists without any file.
  auto lib = TVClass_SignLib::CreateRoot();
  lib->SetDescriptor(QStringLiteral("$TSISYTB"));
  lib->SetDisplayName(QStringLiteral("$TSISYTB"));
  auto* sign = lib->Signs()->AddClassToCollection<TVClass_BasicSign>();
  sign->SetSignNumber(0);
  sign->SetSignName(GetMsgText(1617));
  sign->SetSignType(SgnNull);
  sign->SetBKColor(0xFFFFFF);
  // The tables cover only the signs present now, so the sign is set up before; AddLib then takes
  // the library over.
  lib->CreateNumberIdxTab(false);
  lib->CreateColorTab();
  lib->CreateUniqueColorTab();
  AddLib(std::move(lib));
}

qint32 TSGN_SgnReg::GetSignCount(const QString& Descriptor) const {
  const TVClass_SignLib* lib = FindLib(Descriptor);
  return lib ? lib->SignCount() : 0;
}

// The pointer is borrowed and can be null when the global palette is not there, so the colour
// queries below test it again.
TVClass_ColorPalette* TSGN_SgnReg::GetColorTable(const QString& Descriptor) const {
  const TVClass_SignLib* lib = FindLib(Descriptor);
  return lib ? lib->Colors() : GlobalColorPalette.get();
}

TVClass_ColorPalette* TSGN_SgnReg::GetUniqueColorTable(const QString& Descriptor) const {
  const TVClass_SignLib* lib = FindLib(Descriptor);
  return lib ? lib->UniqueColors() : GlobalColorPalette.get();
}

qint32 TSGN_SgnReg::GetColorCount(const QString& Descriptor) const {
  const TVClass_ColorPalette* p = GetColorTable(Descriptor);
  return p ? p->Count() : 0;
}

qint32 TSGN_SgnReg::GetUniqueColorCount(const QString& Descriptor) const {
  const TVClass_ColorPalette* p = GetUniqueColorTable(Descriptor);
  return p ? p->Count() : 0;
}

QString TSGN_SgnReg::GetColorName(const QString& Descriptor, qint32 Index) const {
  const TVClass_ColorPalette* p = GetColorTable(Descriptor);
  return p ? p->GetColorName(Index) : QString();
}

qint32 TSGN_SgnReg::GetColorIndexByName(const QString& Descriptor, const QString& ColorName) const {
  const TVClass_ColorPalette* p = GetColorTable(Descriptor);
  return p ? p->GetColorIndexByName(ColorName) : -1;
}

qint32 TSGN_SgnReg::GetColorIndexByColor(const QString& Descriptor, qint32 AColor) const {
  const TVClass_ColorPalette* p = GetColorTable(Descriptor);
  return p ? p->GetColorIndexByColor(AColor) : -1;
}

qint32 TSGN_SgnReg::GetUniqueColorIndexByColor(const QString& Descriptor, qint32 AColor) const {
  const TVClass_ColorPalette* p = GetUniqueColorTable(Descriptor);
  return p ? p->GetColorIndexByColor(AColor) : -1;
}

qint32 TSGN_SgnReg::GetColorByIndex(const QString& Descriptor, qint32 Index) const {
  const TVClass_ColorPalette* p = GetColorTable(Descriptor);
  return p ? p->GetColor(Index) : 0;
}

qint32 TSGN_SgnReg::GetUniqueColorByIndex(const QString& Descriptor, qint32 Index) const {
  const TVClass_ColorPalette* p = GetUniqueColorTable(Descriptor);
  return p ? p->GetColor(Index) : 0;
}

QString TSGN_SgnReg::GetSignName(const QString& Descriptor, qint32 Index) const {
  const TVClass_SignLib* lib = FindLib(Descriptor);
  return lib ? lib->GetSignNameByIndex(Index) : QString();
}

qint32 TSGN_SgnReg::GetSignIndexByName(const QString& Descriptor, const QString& SignName) const {
  const TVClass_SignLib* lib = FindLib(Descriptor);
  return lib ? lib->GetSignIndexByName(SignName) : -1;
}

qint32 TSGN_SgnReg::GetSignIndexByNumber(const QString& Descriptor, qint32 Number) const {
  const TVClass_SignLib* lib = FindLib(Descriptor);
  return lib ? lib->GetSignIndexByNumber(Number) : 0;
}

TVClass_BasicSign* TSGN_SgnReg::GetSignByNumber(const QString& Descriptor, qint32 Number) const {
  const TVClass_SignLib* lib = FindLib(Descriptor);
  return lib ? lib->GetSignByNumber(Number) : nullptr;
}

qint32 TSGN_SgnReg::GetSignNumberByIndex(const QString& Descriptor, qint32 Index) const {
  const TVClass_SignLib* lib = FindLib(Descriptor);
  return lib ? lib->GetSignNumberByIndex(Index) : -1;
}

TSgnDrawType TSGN_SgnReg::GetSignType(const QString& Descriptor, qint32 Index) const {
  const TVClass_SignLib* lib = FindLib(Descriptor);
  const TVClass_BasicSign* s = lib ? lib->Sign(Index) : nullptr;
  return s ? s->SignType() : SgnNull;
}

// An unknown number becomes index 0, so the first sign's type is the answer.
TSgnDrawType TSGN_SgnReg::GetSignTypeByNumber(const QString& Descriptor, qint32 Number) const {
  if (!FindLib(Descriptor)) return SgnNull;
  return GetSignType(Descriptor, GetSignIndexByNumber(Descriptor, Number));
}

// SGN_List must be filled before. The stored setting comes first, then the language's table, then
// the fallback, and the name must be listed and load. The result is written back, so a language's
// table chosen once is the stored setting at the next start.
void TSGN_SgnReg::InitializeDefaultSignTable(const QString& AUILanguageSignTable) {
  const QString key = QStringLiteral("ChildWindows\\GRFMAIN");
  const QString section = QStringLiteral("UserPalOpt");
  const QString ident = QStringLiteral("DefaultSignLIB");
  const QString fallback = DefaultSignSymbTable.toString();
  QString name;
  try {
    name = RegReadString(key, section, ident, QString());
    if (name.isEmpty())
      name = AUILanguageSignTable.isEmpty() ? fallback : AUILanguageSignTable;
    if (!SGN_List.contains(name, Qt::CaseInsensitive)) {
      name = fallback;
    } else {
      try {
        // Must raise on failure, as the catch below is what switches to the fallback.
        LoadSignLib(name, false);
      } catch (const std::exception&) {
        name = fallback;
      }
    }
    DefaultSignTable = name;
    RegWriteString(key, section, ident, name);
  } catch (const std::exception&) {
    // A failed read leaves the name empty and gives the fallback; a failed write keeps the name
    // already chosen.
    DefaultSignTable = name.isEmpty() ? fallback : name;
  }
}

// The order matters: InitializeDefaultSignTable compares names with the list read here, and its
// fallback is loaded by then. If that load raises, SignRegistry is already set.
void CreateSignRegistry(const QString& ASystemLibraryFolder, const QString& AUILanguageSignTable) {
  SignRegistry = std::make_unique<TSGN_SgnReg>(ASystemLibraryFolder);
  SignRegistry->ReadSignList();
  SignRegistry->LoadSignLib(DefaultSignSymbTable.toString(), false);
  SignRegistry->InitializeDefaultSignTable(AUILanguageSignTable);
}

// Pointers to signs and palettes of the registry's libraries end here.
void FreeSignRegistry() { SignRegistry.reset(); }
