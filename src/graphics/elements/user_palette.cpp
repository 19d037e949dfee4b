/*
 * Keeps the user's palettes in memory and paints the preview cells of the pickers.
 * LoadUserPalettesAtStartup reads the folder and the active name from the settings, builds the
 * registry and lets LoadPalettes fill it; a file of an older generation is converted while it
 * loads. The registry owns the palettes, and ActiveUserPalette only points at one of them. The
 * active palette and SelectedPaletteEntryIndex together decide which entry the Selected methods
 * return. DrawCell turns a style and an index into a small drawing and finds the user styles
 * through ActiveUserPalette, so these cells stay white before startup has loaded a palette.
 */
#include "graphics/elements/user_palette.h"

#include "core/file_utils.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "graphics/elements/palette_legacy_import.h"
#include "drawing/basic_draw_commands.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/sign_outline.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/legacy/legacy_symbols.h"
#include "framework/persistent/vardok_stream.h"

// The numbers 1 to 9 are the ones InitProperties and the accessors pass, so 5 here,
// InitVardokClass at 5 and GetObjectAs at 5 all mean the font palette. Renumbering one entry needs
// the same change in all these places and in the loop of InitHelp.
VARDOK_IMPLEMENT_CLASS(TVClass_UserPalette, TV_Vardok, 285,
                       {1, "PaletteName", "TV_PropertyString"},
                       {2, "SignPalette", "TVClass_GraphicSignPalette"},
                       {3, "ColorPalette", "TVClass_ColorPalette"},
                       {4, "LinePalette", "TVClass_LinePalette"},
                       {5, "FontPalette", "TVClass_FontPalette"},
                       {6, "SymbolPalette", "TVClass_SymbolPalette"},
                       {7, "AssignBackColor", "TV_PropertyBoolean"},
                       {8, "AssignSignColor", "TV_PropertyBoolean"},
                       {9, "AssignSymbolOutLine", "TV_PropertyBoolean"})

std::unique_ptr<TVRF_UserPalettesREG> UserPalettesRegistry;
TVClass_UserPalette* ActiveUserPalette = nullptr;
// An index that is good for one palette may lie past the end of another: with 5, a colour palette
// of eight entries yields its sixth, while a line palette of three yields nil.
qint32 SelectedPaletteEntryIndex = 0;

namespace {
// Key and section are shared by both settings read at startup. Values stored under the present
// names are no longer found once either text changes.
const QString kPaletteKey = QStringLiteral("ChildWindows\\GRFMAIN");
const QString kPaletteSection = QStringLiteral("UserPalOpt");

// The entry at SelectedPaletteEntryIndex of a palette, as class T; nil outside it.
template <class T>
T* SelectedEntry(const TV_Vardok* APalette) {
  // A nil palette, a nil entry and an entry of another class all end as nil here, so the Selected
  // methods need to test just one pointer.
  return APalette ? dynamic_cast<T*>(APalette->CollectionItemClass(SelectedPaletteEntryIndex)) : nullptr;
}
}  // namespace

// ---- TVClass_UserPalette -------------------------------------------------------------------

void TVClass_UserPalette::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_GraphicSignPalette>(2, 1);
  InitVardokClass<TVClass_ColorPalette>(3, 2);
  InitVardokClass<TVClass_LinePalette>(4, 3);
  InitVardokClass<TVClass_FontPalette>(5, 4);
  InitVardokClass<TVClass_SymbolPalette>(6, 5);
  // The assign options start switched on, so a new palette hands over its colours together with
  // the sign until an option is cleared.
  if (InitProperty<TV_PropertyByte>(7)) SetAssignBackColor(true);
  if (InitProperty<TV_PropertyByte>(8)) SetAssignSignColor(true);
  if (InitProperty<TV_PropertyByte>(9)) SetAssignSymbolOutLine(true);
}

void TVClass_UserPalette::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(3231);
  // Numbers 2 to 6 are the five child palettes; 1 and 7 to 9 hold plain values and have no help id
  // of their own.
  for (qint32 i = 2; i <= 6; ++i)
    if (TV_Vardok* child = GetObjectAs<TV_Vardok>(i)) child->SetHelpClassID(3231);
}

QString TVClass_UserPalette::GetUserClassName() const {
  // The substitute text is for display only. PaletteName itself stays empty, and LoadPalettes
  // compares that stored name, not this one.
  return PaletteName().isEmpty() ? GetMsgText(1042) : PaletteName();
}

TVClass_ColorPalette* TVClass_UserPalette::GetColorPalette() const { return GetObjectAs<TVClass_ColorPalette>(3); }

TSTMIdf TVClass_UserPalette::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 1616;
  return STMIdf_USRPAL;
}

void TVClass_UserPalette::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_USRPAL);
  // Only the low byte selects the reader. A version of 0x0103 gives 3 and takes the current form,
  // 0x0102 gives 2 and takes the 8-bit texts; the high byte plays no part in the choice.
  const quint8 major = quint8(version & 0xFF);
  if (major >= 3) {
    inherited::LoadVardokClassFromStream(S);
  } else if (major == 2) {
    // The object form with the 8-bit texts of its generation.
    TStreamStringFormatScope texts(0);
    // The scope object lives exactly as long as this branch, also when loading throws, so it must
    // be declared before the inherited call and in the same block.
    inherited::LoadVardokClassFromStream(S);
  } else {
    // One record-by-record palette object from the stream's start, read completely
    // before this palette changes.
    std::unique_ptr<TPALO_UserPals> legacy = ReadLegacyStreamRoot<TPALO_UserPals>(S);
    if (!legacy) throw EVardokError::CreateRes(1631);
    // The conversion sets the name to "USER", so at startup a file of this generation becomes
    // active by name only if the stored active name is "USER" in upper or lower case.
    ConvertLegacyUserPalette(*legacy, *this);
  }
  // Runs after all three branches, because the names of the libraries are known only once the
  // entries have been read or converted.
  CheckLoadSgnSymTabs();
}

// The one place that ties a user style to its palette; the count, name and search methods below go
// through it. The library styles are separate values: sbsUsrLine gives the line palette, whereas
// sbsLine gives nil.
TV_Vardok* TVClass_UserPalette::PaletteOfStyle(TSignStyle ASgnStyle) const {
  switch (ASgnStyle) {
    case sbsUsrFill: return GetSignPalette();
    case sbsUsrLine: return GetLinePalette();
    case sbsUsrFont: return GetFontPalette();
    case sbsUsrSymb: return GetSymbolPalette();
    case sbsUsrColor: return GetColorPalette();
    default: return nullptr;
  }
}

qint32 TVClass_UserPalette::PaletteCount(TSignStyle ASgnStyle) const {
  const TV_Vardok* palette = PaletteOfStyle(ASgnStyle);
  return palette ? palette->Count() : 0;
}

void TVClass_UserPalette::GetPaletteEntryNames(TSignStyle ASgnStyle, TVardokStringList& List) const {
  // For a style without a palette List is not touched and keeps what the caller had in it.
  if (const TV_Vardok* palette = PaletteOfStyle(ASgnStyle)) palette->GetCollectionItemNames(List);
}

QString TVClass_UserPalette::GetEntryNameByIdx(TSignStyle ASgnStyle, qint32 Index) const {
  const TV_Vardok* palette = PaletteOfStyle(ASgnStyle);
  const TV_Vardok* entry = palette ? palette->CollectionItemClass(Index) : nullptr;
  // The name is the displayed one, the same that GetEntryIndexByName compares, so a name obtained
  // here can be used for a search there.
  return entry ? entry->GetUserClassName() : QString();
}

qint32 TVClass_UserPalette::GetEntryIndexByName(TSignStyle ASgnStyle, const QString& AName) const {
  const TV_Vardok* palette = PaletteOfStyle(ASgnStyle);
  if (!palette) return -1;
  // The first match wins. Entries converted from an old palette all get the same name, so a search
  // for that name returns 0 however many there are.
  for (qint32 i = 0; i < palette->Count(); ++i)
    if (const TV_Vardok* entry = palette->CollectionItemClass(i); entry && entry->GetUserClassName() == AName)
      return i;
  return -1;
}

void TVClass_UserPalette::CheckLoadSgnSymTabs() const {
  // A missing or damaged library leaves its entries drawing as the library allows.
  if (const TVClass_GraphicSignPalette* signs = GetSignPalette(); signs && SignRegistry)
    for (qint32 i = 0; i < signs->Count(); ++i)
      if (const TVClass_NamedGraphicSign* e = signs->Item(i); e && e->GraphicSign()) try {
          // The try block encloses a single entry, so a library that fails to load does not keep
          // the entries after it from loading theirs.
          SignRegistry->LoadSignLib(e->GraphicSign()->GetSignDefs()->SignTab(), true);
        } catch (const std::exception&) {
        }
  if (const TVClass_SymbolPalette* symbols = GetSymbolPalette(); symbols && SymbolRegistry)
    for (qint32 i = 0; i < symbols->Count(); ++i)
      if (const TVClass_NamedSymbol* e = symbols->Item(i); e && e->GraphicSymbol()) try {
          SymbolRegistry->LoadSymbolLib(e->GraphicSymbol()->GetObjectAs<TVClass_SingleSymbol>(1)->SymbTab(), true);
        } catch (const std::exception&) {
        }
}

// Needs PaletteFileName to be set, which LoadPalettes does for loaded and default palettes alike.
// The default palette exists only in memory until this is called.
void TVClass_UserPalette::SaveChanges() { SaveVardokClassToFile(PaletteFileName); }

TVClass_GraphicSign* TVClass_UserPalette::SelectedGraphicSign() const {
  const auto* e = SelectedEntry<TVClass_NamedGraphicSign>(GetSignPalette());
  return e ? e->GraphicSign() : nullptr;
}

qint32 TVClass_UserPalette::SelectedColor() const {
  const auto* e = SelectedEntry<TVClass_NamedColor>(GetColorPalette());
  // White also stands for "no entry", so a caller cannot tell a missing selection from an entry
  // that really is white.
  return e ? e->Color() : 0xFFFFFF;
}

TVClass_Line* TVClass_UserPalette::SelectedLine() const {
  const auto* e = SelectedEntry<TVClass_NamedLine>(GetLinePalette());
  return e ? e->Line() : nullptr;
}

TVClass_Font* TVClass_UserPalette::SelectedFont() const {
  const auto* e = SelectedEntry<TVClass_NamedFont>(GetFontPalette());
  return e ? e->Font() : nullptr;
}

TVClass_GraphicSymbol* TVClass_UserPalette::SelectedSymbol() const {
  const auto* e = SelectedEntry<TVClass_NamedSymbol>(GetSymbolPalette());
  return e ? e->GraphicSymbol() : nullptr;
}

// Works in two independent steps: first definitions and pen width, then the colours. A vector sign
// offered to a symbol skips only the first step, so with AssignSignColor on the symbol still
// receives the sign colour and the result is true.
bool TVClass_UserPalette::SelectedGraphicSignToSign(TVClass_GraphicSign* DestSign, TVL_OType ObjType) const {
  const TVClass_GraphicSign* selected = SelectedGraphicSign();
  if (!selected || !DestSign) return false;
  bool result = false;
  // A symbol's fill commands know brush fills only.
  if (!(ObjType == VLOT_DrawSymbol && selected->GetSignDefs()->GetSignType() == FTVL_Vector)) {
    DestSign->GetSignDefs()->AssignClass(selected->GetSignDefs());
    DestSign->GetColors()->SetPenWidth(selected->GetColors()->PenWidth());
    result = true;
  }
  // With both colour options off, the result depends on the first step alone: false for a vector
  // sign on a symbol, whose DestSign is then unchanged, and true otherwise.
  if (!AssignBackColor() && !AssignSignColor()) return result;
  TVClass_SignColors* dest = DestSign->GetColors();
  const TVClass_SignColors* source = selected->GetColors();
  dest->SetUserDefined(true);
  // Transparency belongs to the background and travels with it; with this option off the element
  // keeps both of its own values.
  if (AssignBackColor()) {
    dest->SetBackColor(source->BackColor());
    dest->SetTransparent(source->Transparent());
  }
  if (AssignSignColor()) dest->SetSignColor(source->SignColor());
  return true;
}

// ---- Older palettes --------------------------------------------------------------------------

namespace {
// Replaces the entries of APalette by one per legacy entry of class L, each named
// "untitled" and filled by AImport; the palette keeps at least one entry.
template <class L, class TPalette, class F>
void ConvertLegacyEntries(const TPALO_UsrPal* ALegacyPalette, TPalette& APalette, F AImport) {
  // The old entries go first, so nothing from the palette's initial state mixes with the imported
  // ones. Three legacy entries give three new ones; a nil legacy palette or an empty list gives
  // the single entry that CheckMinOneEntry adds. The sort ids come last so that this added entry
  // is numbered too.
  APalette.FreeAll();
  if (ALegacyPalette && ALegacyPalette->Entries)
    for (const L* legacy : CollItems<L>(ALegacyPalette->Entries.get()))
      AImport(*legacy, *APalette.AddEntry(GetMsgText(1042)));
  APalette.CheckMinOneEntry();
  APalette.SetSortIDsByOrder();
}
}  // namespace

void ConvertLegacyUserPalette(const TPALO_UserPals& ALegacy, TVClass_UserPalette& APalette) {
  APalette.SetPaletteName(QStringLiteral("USER"));
  ConvertLegacyEntries<TPALO_UsrFillEntry>(ALegacy.GetFillPal(0), *APalette.GetSignPalette(),
                                           [](const TPALO_UsrFillEntry& l, TVNamedEntryBase& e) {
                                             // The static_cast is unchecked: it relies on the sign
                                             // palette's AddEntry creating
                                             // TVClass_NamedGraphicSign. Legacy entry class,
                                             // target palette and cast must therefore be changed
                                             // together, here and in the three calls below.
                                             ImportLegacyFill(l.FillParam,
                                                              *static_cast<TVClass_NamedGraphicSign&>(e).GraphicSign());
                                           });
  ConvertLegacyEntries<TPALO_UsrLineEntry>(ALegacy.GetLinePal(0), *APalette.GetLinePalette(),
                                           [](const TPALO_UsrLineEntry& l, TVNamedEntryBase& e) {
                                             ImportLegacyLine(l.LineParam, *static_cast<TVClass_NamedLine&>(e).Line());
                                           });
  ConvertLegacyEntries<TPALO_UsrFontEntry>(ALegacy.GetFontPal(0), *APalette.GetFontPalette(),
                                           [](const TPALO_UsrFontEntry& l, TVNamedEntryBase& e) {
                                             ImportLegacyTextFont(l.TextParam, *static_cast<TVClass_NamedFont&>(e).Font());
                                           });
  ConvertLegacyEntries<TPALO_UsrSymbEntry>(
      ALegacy.GetSymbPal(0), *APalette.GetSymbolPalette(), [](const TPALO_UsrSymbEntry& l, TVNamedEntryBase& e) {
        ImportLegacySymbol(l.SymbParam, *static_cast<TVClass_NamedSymbol&>(e).GraphicSymbol());
      });
}

// ---- TVRF_UserPalettesREG ------------------------------------------------------------------

void TVRF_UserPalettesREG::LoadPalettes(const QString& SearchPath, const QString& ActivePal) {
  qint32 active = -1;
  if (!SearchPath.isEmpty()) {
    QStringList files;
    try {
      // A folder that cannot be searched counts as one without palettes. The list is cleared in
      // case some names were collected before the error.
      CollectFiles(SearchPath, QStringLiteral("*.PAL"), files, false);
    } catch (const std::exception&) {
      files.clear();
    }
    for (const QString& file : files) {
      std::unique_ptr<TVClass_UserPalette> palette = TVClass_UserPalette::CreateRoot();
      palette->PaletteFileName = file;
      try {
        // On failure the half-filled palette is destroyed with its unique_ptr and never reaches
        // the registry, so it takes up no index.
        palette->LoadVardokClassFromFile(file, true);
      } catch (const std::exception&) {
        continue;  // an unreadable palette file is skipped
      }
      // Count is read before Add, so it is the index this palette is about to get: with two
      // palettes already loaded, a match stores 2. A later match overwrites an earlier one.
      if (palette->PaletteName().compare(ActivePal, Qt::CaseInsensitive) == 0) active = FPalettes.Count();
      FPalettes.Add(std::move(palette));
    }
  }
  if (FPalettes.Count() == 0) {
    std::unique_ptr<TVClass_UserPalette> palette = TVClass_UserPalette::CreateRoot();
    // The folder with its delimiter: the default palette is saved inside it.
    palette->PaletteFileName =
        (SearchPath.isEmpty() ? QString() : IncludeTrailingPathDelimiter(SearchPath)) + QStringLiteral("USER.PAL");
    FPalettes.Add(std::move(palette));
  }
  // The block above guarantees at least one palette, so index 0 is valid when no name matched. The
  // pointer is not an owner and lasts only as long as the registry keeps the palette.
  ActiveUserPalette = FPalettes.At(active < 0 ? 0 : active);
}

void LoadUserPalettesAtStartup() {
  // Both settings default to an empty text. Without a folder LoadPalettes searches nothing and
  // goes straight to its default palette.
  const QString folder = RegReadString(kPaletteKey, kPaletteSection, QStringLiteral("Directory"), QString());
  const QString active = RegReadString(kPaletteKey, kPaletteSection, QStringLiteral("Active"), QString());
  // Makes a second call possible: the old palettes are gone and ActiveUserPalette is nil before
  // the new registry is built.
  FreeUserPalettes();
  UserPalettesRegistry = std::make_unique<TVRF_UserPalettesREG>();
  UserPalettesRegistry->LoadPalettes(folder, active);
}

void FreeUserPalettes() {
  // Cleared before the registry is destroyed, so the pointer does not refer to a freed palette at
  // any moment.
  ActiveUserPalette = nullptr;
  UserPalettesRegistry.reset();
}

// ---- Preview cells of the pickers --------------------------------------------------------------

namespace {

// A world box of AWidth x AHeight mapped onto the device rectangle, Y up; fitted boxes
// keep their proportions (with the program's fitting switch) and sit in the middle.
TWO_System CellWorld(const QRect& ARect, qint32 AWidth, qint32 AHeight, bool AFitted) {
  // The far edges are computed as left + width and top + height because QRect::right() and
  // bottom() are one less: a rectangle from 0 with width 40 ends at 40 here, while right() returns
  // 39. When fitted, a box of 200 x 100 in a 40 x 40 rectangle covers 40 x 20 in its middle.
  return TWO_System(0, AHeight, AWidth, 0, ARect.left(), ARect.top() + ARect.height(), ARect.left() + ARect.width(),
                    ARect.top(), AFitted && WO_Fitting, AFitted ? Center : UnFit);
}

// The preview box of a library sign by its kind; a sign of no kind takes the common box.
QSize VectorSignBox(const TVClass_BasicSign& ASign) {
  // The box sets the proportions of the preview, since the vector cell is drawn fitted. Only SgnWA
  // and SgnWB bring their own measurements.
  switch (ASign.SignType()) {
    case SgnNull:
    case Sgn12a:
    case Sgn12b:
    case Sgn12c:
      return QSize(92, 52);
    case SgnWA:
    case SgnWB:
      return QSize(ASign.SignHWide(), ASign.SignVWide());
    default:
      return QSize(200, 100);
  }
}

// The device rectangle in a solid colour with a black one-pixel frame.
void ColorCell(TVDeviceContext& ADC, const QRect& ARect, quint32 AColor) {
  // The previous pen and brush are put back, so the caller's selection survives the cell.
  const TDCPen oldPen = ADC.SelectPen(TDCPen::Create(PS_SOLID, 0, 0));
  const TDCBrush oldBrush = ADC.SelectBrush(TDCBrush::Solid(AColor));
  ADC.Rectangle(ARect.left(), ARect.top(), ARect.left() + ARect.width(), ARect.top() + ARect.height());
  ADC.SelectBrush(oldBrush);
  ADC.SelectPen(oldPen);
}

// The symbol in a box of 100 x 100 fitted on the rectangle shrunk by 3 pixels.
void SymbolCell(TVDeviceContext& ADC, const QRect& ARect, TVClass_GraphicSymbol& ASymbol) {
  if (!SignRegistry) return;
  // DrawCell has already taken one pixel off each side. A cell of 40 x 30 arrives here as 38 x 28,
  // and the symbol gets 32 x 22.
  const TWO_System world = CellWorld(ARect.adjusted(3, 3, -3, -3), 100, 100, true);
  SignRegistry->DrawSymbolToWorld(&ADC, nullptr, ASymbol, world, 1, 0, 0, 100, 100);
}

// A sign outline's filled rectangle (0, 0)-(100, 100) in the box of that size.
void SignOutLineCell(TVDeviceContext& ADC, const QRect& ARect, TVClass_SignOutLine& AOutLine, qint32 ABox) {
  const TWO_System world = CellWorld(ARect, ABox, ABox, false);
  AOutLine.DrawRectangle(&ADC, nullptr, world, 1, 0, 0, 100, 100, false);
}

void LineCell(TVDeviceContext& ADC, const QRect& ARect, const TVClass_Line& ALine) {
  // Draws a level line at half height with a tenth of the width free at both ends: in a rectangle
  // 50 pixels wide it runs from about 5 to 45.
  ALine.DrawDCWorld(ADC, CellWorld(ARect, 100, 50, false), 10, 25, 90, 25);
}

// Nil counts as empty, so one comparison with SgnIdx covers both a missing palette and an index
// past its end.
qint32 EntryCount(const TV_Vardok* ASource) { return ASource ? ASource->Count() : 0; }

}  // namespace

void TVRF_UserPalettesREG::DrawCell(TVDeviceContext& Cnvs, TSignStyle SgnStyle, const QString& TheSgnTable,
                                    const QString& TheSymTable, const QString& TheColTable, qint32 SgnIdx,
                                    bool UseDefaultVectorColor, const QRect& ARect) const {
  // The whole cell is cleared before the index is tested, so a cell without an entry shows white
  // and not what was painted there before.
  Cnvs.FillRect(ARect, TDCBrush::Solid(0xFFFFFF));
  const QRect R = ARect.adjusted(1, 1, -1, -1);
  if (SgnIdx < 0) return;
  const TVClass_UserPalette* active = ActiveUserPalette;
  // Taken after the early return, so that each saved state meets the RestoreDC at the end. The
  // cases leave with break and not with return for the same reason.
  const qint32 level = Cnvs.SaveDC();
  try {
    switch (SgnStyle) {
      case sbsBitMap: {
        if (!GlobalBrushStylePalette || SgnIdx >= GlobalBrushStylePalette->Count()) break;
        auto outline = TVClass_SignOutLine::CreateRoot();
        TVClass_GraphicSign* sign = outline->GetSign();
        sign->GetSignDefs()->SetSignType(FTVL_Brush);
        sign->GetSignDefs()->MainSign(1)->SetIndex(quint16(SgnIdx));
        sign->GetColors()->SetSignColor(0);
        outline->GetOutLine()->SetStyle(0);
        SignOutLineCell(Cnvs, R, *outline, 100);
        break;
      }
      case sbsVector: {
        const TVClass_SignLib* lib = SignRegistry ? SignRegistry->FindSignLib(TheSgnTable) : nullptr;
        const TVClass_BasicSign* basic = lib && SgnIdx < lib->SignCount() ? lib->Sign(SgnIdx) : nullptr;
        if (!basic) break;
        const QSize box = VectorSignBox(*basic);
        TDrawSign drawSign;
        // SgnIdx is a position in the library, while the drawing wants the sign's own number.
        // Signs of the two additional kinds go into AddSign, the others into MainSign, and the
        // matching counter must be 1 for the sign to be listed.
        if (basic->SignType() == SgnAddA || basic->SignType() == SgnAddB) {
          drawSign.AddSign[0] = basic->SignNumber();
          drawSign.AddSignC = 1;
        } else {
          drawSign.MainSign[0] = {basic->SignNumber(), 1};
          drawSign.MainSignC = 1;
        }
        drawSign.BackColor = UseDefaultVectorColor ? quint32(basic->BKColor()) : 0xFFFFFFu;
        drawSign.SignColor = UseDefaultVectorColor ? quint32(basic->SYColor()) : 0u;
        // Fills all of R, including the two-pixel margin the sign itself leaves free, so its
        // background reaches the edge of the preview.
        if (UseDefaultVectorColor) Cnvs.FillRect(R, TDCBrush::Solid(drawSign.BackColor));
        const TWO_System world = CellWorld(R.adjusted(2, 2, -2, -2), box.width(), box.height(), true);
        SignRegistry->FillWithHatch(&Cnvs, world, QRegion(0, 0, box.width(), box.height()), TheSgnTable, drawSign,
                                    false, true, 0, 1, 100, nullptr);
        break;
      }
      case sbsSymbol: {
        const TVClass_SymbolLib* lib = SymbolRegistry ? SymbolRegistry->FindSymbolLib(TheSymTable) : nullptr;
        if (!lib || SgnIdx >= lib->SymbolCount()) break;
        auto symbol = TVClass_GraphicSymbol::CreateRoot();
        symbol->GetSymbolDefs()->SetSymbTab(TheSymTable);
        // The position in the list is translated to the symbol's number, since the two need not
        // agree.
        symbol->GetSymbolDefs()->SetIndex(quint16(lib->GetSymbolNumberByIndex(SgnIdx)));
        symbol->GetSignOutLine()->SetSolidSingleColor(0);
        SymbolCell(Cnvs, R, *symbol);
        break;
      }
      case sbsColor:
      case sbsUniqueColor: {
        const TVClass_ColorPalette* colors =
            !SignRegistry                ? nullptr
            : SgnStyle == sbsColor       ? SignRegistry->GetColorTable(TheColTable)
                                         : SignRegistry->GetUniqueColorTable(TheColTable);
        if (SgnIdx < EntryCount(colors)) ColorCell(Cnvs, R, quint32(colors->Entry(SgnIdx)->Color()));
        break;
      }
      case sbsLine: {
        if (!GlobalPenStylePalette || SgnIdx >= GlobalPenStylePalette->Count()) break;
        auto line = TVClass_Line::CreateRoot();
        // The position in the pen style palette is itself the style number, so the order of that
        // palette must follow the styles.
        line->SetStyle(quint8(SgnIdx));
        LineCell(Cnvs, R, *line);
        break;
      }
      case sbsUsrFill: {
        const TVClass_GraphicSignPalette* signs = active ? active->GetSignPalette() : nullptr;
        if (SgnIdx >= EntryCount(signs)) break;
        const TVClass_GraphicSign* entry = signs->Item(SgnIdx)->GraphicSign();
        auto outline = TVClass_SignOutLine::CreateRoot();
        outline->GetSign()->AssignClass(entry);
        // A box of 101 for a rectangle of 100 keeps its right and upper edges inside the cell, so
        // the outline there stays visible.
        SignOutLineCell(Cnvs, R, *outline, 101);
        // A vector fill is painted after the outline, with the same 101 box, so that its region of
        // 100 x 100 covers the rectangle just drawn.
        if (entry->GetSignDefs()->GetSignType() == FTVL_Vector && SignRegistry)
          SignRegistry->FillWithHatch(&Cnvs, CellWorld(R, 101, 101, false), QRegion(0, 0, 100, 100),
                                      entry->GetSignDefs()->SignTab(), entry->GetDrawSign(), false, true, 0, 1, 100,
                                      nullptr);
        break;
      }
      case sbsUsrLine: {
        const TVClass_LinePalette* lines = active ? active->GetLinePalette() : nullptr;
        if (SgnIdx < EntryCount(lines)) LineCell(Cnvs, R, *lines->Item(SgnIdx)->Line());
        break;
      }
      case sbsUsrFont: {
        const TVClass_FontPalette* fonts = active ? active->GetFontPalette() : nullptr;
        if (SgnIdx >= EntryCount(fonts)) break;
        const TVClass_NamedFont* entry = fonts->Item(SgnIdx);
        const TVClass_Font* font = entry->Font();
        // The canvas keeps its size; name, style and colour come from the entry.
        TDCFont f = Cnvs.CurrentFont();
        f.lfFaceName = font->FontName();
        f.lfWeight = font->FontBold() ? FW_BOLD : FW_NORMAL;
        f.lfItalic = font->FontItalic();
        f.lfUnderline = font->FontUnderline();
        f.lfStrikeOut = font->FontStrikeOut();
        Cnvs.SelectFont(f);
        Cnvs.SetTextColor(quint32(font->FontColor()));
        Cnvs.SetBkMode(TRANSPARENT);
        Cnvs.SetTextAlign(TA_LEFT | TA_TOP);
        const QString text = entry->GetUserClassName();
        const qint32 textHeight = Cnvs.GetTextExtentPoint(text).height();
        // Centres the name vertically: in a cell 20 pixels high, a text of 14 starts 3 pixels
        // below the top. The font, colour and alignment set above are undone by RestoreDC.
        Cnvs.TextOut(R.left() + 3, R.top() + (R.height() - textHeight) / 2, text);
        break;
      }
      case sbsUsrSymb: {
        const TVClass_SymbolPalette* symbols = active ? active->GetSymbolPalette() : nullptr;
        if (SgnIdx < EntryCount(symbols)) SymbolCell(Cnvs, R, *symbols->Item(SgnIdx)->GraphicSymbol());
        break;
      }
      case sbsUsrColor: {
        const TVClass_ColorPalette* colors = active ? active->GetColorPalette() : nullptr;
        if (SgnIdx < EntryCount(colors)) ColorCell(Cnvs, R, quint32(colors->Entry(SgnIdx)->Color()));
        break;
      }
    }
  } catch (...) {
  }
  // Reached after an exception as well, so a failed cell leaves no font, pen or colour behind for
  // the next one.
  Cnvs.RestoreDC(level);
}
