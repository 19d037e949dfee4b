/*
 * Holds symbol libraries and the registry through which they are looked up by descriptor. A
 * library is filled from a stream, from text lines or by code, and afterwards needs its number
 * table, which maps a symbol number to its position in the collection. Lookups by number rely on
 * that table, while lookups by name or index go to the collection directly. The registry adds its
 * built-in libraries on construction and answers queries by finding the library first and passing
 * the question on to it.
 */
#include "drawing/symbol_libraries.h"

#include "framework/classes/translation_types.h"
#include "drawing/legacy_sign_libraries.h"

// The property numbers in these tables must agree with the numbers and types that the
// InitProperties methods below use.
VARDOK_IMPLEMENT_CLASS(TVClass_BasicSymbol, TV_Vardok, 949,
                       {1, "SymbolNumber", "TV_PropertyWord16"},
                       {2, "SymbolName", "TV_PropertyString"},
                       {3, "FillDrawCommands", "TVClass_BasicDrawCommands"},
                       {4, "EmptyDrawCommands", "TVClass_BasicDrawCommands"})
VARDOK_IMPLEMENT_CLASS(TVClass_BasicSymbols, TV_Vardok, 950, {0, "BasicSymbol", "TVClass_BasicSymbol"})
VARDOK_IMPLEMENT_CLASS(TVClass_SymbolLib, TV_Vardok, 971,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "DisplayName", "TV_PropertyString"},
                       {3, "Symbols", "TVClass_BasicSymbols"})

std::unique_ptr<TSGN_SymReg> SymbolRegistry;

namespace {
// Never returns, so callers may go on to use a pointer or list right after the check that calls
// it.
[[noreturn]] void RaiseLine(quint16 AMsg, const QString& ALine, qint32 ALineNo) {
  throw EVardokError::CreateResFmt(AMsg, {ALine, ALineNo});
}

bool HasCommands(const TVClass_BasicSymbol* S) {
  return S->FillDrawCommands()->Count() > 0 || S->EmptyDrawCommands()->Count() > 0;
}
}  // namespace

void TVClass_BasicSymbol::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_BasicDrawCommands>(3);
  InitVardokClass<TVClass_BasicDrawCommands>(4);
}

void TVClass_BasicSymbols::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_BasicSymbol::StaticClass());
}

void TVClass_BasicSymbols::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_BasicSymbol::StaticClass();
}

void TVClass_SymbolLib::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_BasicSymbols>(3);
}

// The number table is derived from the symbols and is not a declared property; it starts empty and
// is filled by CreateNumberIdxTab.
void TVClass_SymbolLib::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FNumb2Idx.clear();
}

void TVClass_SymbolLib::FreeRuntimeData() {
  FNumb2Idx.clear();
  inherited::FreeRuntimeData();
}

void TVClass_SymbolLib::AfterInitProperties() {
  inherited::AfterInitProperties();
  CreateNumberIdxTab(false);
}

// The table is rebuilt from this library's own symbols instead of being taken over from Source.
void TVClass_SymbolLib::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  CreateNumberIdxTab(false);
}

TSTMIdf TVClass_SymbolLib::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 1605;
  return STMIdf_SYMLIB;
}

// Only the low byte of the version decides: 0x0102 goes to the inherited loader, 0x0201 is
// converted as a legacy library. The conversion fills this object in place, so the number table is
// built after it.
void TVClass_SymbolLib::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_SYMLIB);
  if ((version & 0xFF) > 1) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  ConvertLegacySymbolLib(S, *this);
  CreateNumberIdxTab(false);
}

// Does not check for a number already in use and does not update the number table; the caller runs
// CreateNumberIdxTab once all symbols are added.
TVClass_BasicSymbol* TVClass_SymbolLib::AddSymbol(quint16 ANumber, const QString& AName) {
  auto* s = Symbols()->AddClassToCollection<TVClass_BasicSymbol>();
  s->SetSymbolNumber(ANumber);
  s->SetSymbolName(AName);
  return s;
}

// Reads sections of the form [name#number] followed by command lines with "=". Earlier symbols are
// dropped at the start, and an error leaves the library partly filled, with ActZeile telling the
// position counted from 1.
void TVClass_SymbolLib::CreateFromASCII(const QStringList& Lines, const QString& ADescriptor, qint32& ActZeile) {
  SetDescriptor(ADescriptor);
  SetDisplayName(QStringLiteral("VARDOK-SYMTAB"));
  Symbols()->FreeAll();
  FNumb2Idx.clear();
  ActZeile = 0;
  qint32 headers = 0, headerLine = 0;
  TVClass_BasicSymbol* current = nullptr;
  QString line;
  // Closes the current section. It runs at each new header and once after the loop, so the last
  // symbol is also checked for having at least one command.
  const auto finish = [&] {
    if (current && !HasCommands(current)) {
      ActZeile = headerLine + 1;
      RaiseLine(1618, line, ActZeile);
    }
    current = nullptr;
  };
  for (const QString& l : Lines) {
    ++ActZeile;
    line = l;
    // Empty lines and lines starting with a semicolon are skipped only after counting, which keeps
    // ActZeile in step with the text.
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.contains(u'[')) {
      finish();
      headerLine = ActZeile;
      ++headers;
      // "[Well#12]" gives name Well and number 12. "[Well]" as the third header gets number 3, and
      // "[#12]" is named 12. Without a closing bracket the header counts as empty, and both name
      // and number come from the header count.
      const qint32 close = qint32(line.indexOf(u']'));
      QString header = close < 0 ? QString() : line.left(close);
      const qint32 open = qint32(header.indexOf(u'['));
      header = open < 0 ? header : header.mid(open + 1);
      const qint32 hash = qint32(header.indexOf(u'#'));
      QString name = (hash < 0 ? header : header.left(hash)).trimmed();
      // The default is the count of headers so far, not the next free number: "[A#2]" followed by
      // "[B]" gives 2 twice, which the table check at the end reports.
      qint32 number = headers;
      if (hash >= 0 && !header.mid(hash + 1).isEmpty()) {
        bool ok = false;
        number = header.mid(hash + 1).trimmed().toInt(&ok);
        if (!ok) number = 0;
      }
      if (name.isEmpty()) name = QString::number(number);
      current = AddSymbol(quint16(number), name);
      continue;
    }
    // Command lines ahead of the first header have no symbol to go to and are ignored, as are
    // lines without "=".
    if (!current || !line.contains(u'=')) continue;
    const qint32 eq = qint32(line.indexOf(u'='));
    const QString name = line.left(eq).trimmed();
    if (name.isEmpty()) continue;
    const TTableCommand* row = FindTableCommand(name);
    if (!row) RaiseLine(1621, line, ActZeile);
    const QList<qint32> v = TableCommandValues(line.mid(eq + 1));
    if (v.size() < row->Needed) RaiseLine(1620, line, ActZeile);
    // A negative Checked means that every value given must lie within 0 to 100, for commands with
    // a variable number of points.
    const qint32 checked = row->Checked < 0 ? qint32(v.size()) : row->Checked;
    for (qint32 i = 0; i < checked; ++i)
      if (i >= v.size() || v[i] < 0 || v[i] > 100) RaiseLine(1618, line, ActZeile);
    // The values are centre X, centre Y and radius. The whole circle has to fit the cell: centre X
    // 30 with radius 40 would reach -10 and is refused, although each value alone is in range.
    if (row->Type == SymCircle && (v[0] - v[2] < 0 || v[0] + v[2] > 100 || v[1] - v[2] < 0 || v[1] + v[2] > 100))
      RaiseLine(1618, line, ActZeile);
    AppendTableCommand(row->Fill ? current->FillDrawCommands() : current->EmptyDrawCommands(), *row, v);
  }
  finish();
  // Here a repeated number raises 1615, whereas loading and assigning accept it.
  if (SymbolCount() > 0) CreateNumberIdxTab(true);
}

// The table stores positions, so it has to be rebuilt whenever symbols are added, removed or
// reordered. Of several symbols with the same number the first one is found, unless WithExc turns
// the repetition into an error.
void TVClass_SymbolLib::CreateNumberIdxTab(bool WithExc) {
  FNumb2Idx.clear();
  for (qint32 i = 0; i < SymbolCount(); ++i) {
    const TVClass_BasicSymbol* s = Symbol(i);
    if (!s) continue;
    if (FNumb2Idx.contains(s->SymbolNumber())) {
      if (WithExc) throw EVardokError::CreateResFmt(1615, {qint32(s->SymbolNumber())});
      continue;
    }
    FNumb2Idx.insert(s->SymbolNumber(), i);
  }
}

TVClass_BasicSymbol* TVClass_SymbolLib::GetSymbolByNumber(qint32 Number) const {
  // The range is tested before the cast, since 65536 would otherwise wrap to 0 and find a
  // different symbol.
  if (Number < 0 || Number > 65535) return nullptr;
  const auto it = FNumb2Idx.constFind(quint16(Number));
  return it == FNumb2Idx.cend() ? nullptr : Symbol(*it);
}

// An unknown number gives 0, which is also the position of the first symbol; GetSymbolByNumber
// tells the two cases apart by returning nullptr.
qint32 TVClass_SymbolLib::GetSymbolIndexByNumber(qint32 Number) const {
  if (Number < 0 || Number > 65535) return 0;
  return FNumb2Idx.value(quint16(Number), 0);
}

qint32 TVClass_SymbolLib::GetSymbolNumberByIndex(qint32 Index) const {
  const TVClass_BasicSymbol* s = Symbol(Index);
  return s ? s->SymbolNumber() : -1;
}

QString TVClass_SymbolLib::GetSymbolNameByIndex(qint32 Index) const {
  const TVClass_BasicSymbol* s = Symbol(Index);
  return s ? s->SymbolName() : QString();
}

// Searches in collection order without regard to case and returns the first match, or -1.
qint32 TVClass_SymbolLib::GetSymbolIndexByName(const QString& AName) const {
  for (qint32 i = 0; i < SymbolCount(); ++i)
    if (const TVClass_BasicSymbol* s = Symbol(i); s && s->SymbolName().compare(AName, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// ---- The registry -----------------------------------------------------------------------------

TSGN_SymReg::TSGN_SymReg(const QString& ASystemLibraryFolder)
    : TSGN_LibraryRegistry<TVClass_SymbolLib>(ASystemLibraryFolder, QStringLiteral(".SYM")) {
  AddEmptySymLib();
  AddSymLibConsistency();
  AddSymLibSamples();
  AddSymLibGroundwater();
}

namespace {
QList<quint16> NumbersUpTo21() {
  QList<quint16> numbers;
  for (quint16 n = 0; n <= 21; ++n) numbers << n;
  return numbers;
}
}  // namespace

void TSGN_SymReg::AddEmptySymLib() { AddBuiltIn(QStringLiteral("$TSISYTB"), {0}, GetMsgText(1617)); }

// Numbers 1 to 44 without 42, which makes 43 symbols.
void TSGN_SymReg::AddSymLibConsistency() {
  QList<quint16> numbers;
  for (quint16 n = 1; n <= 44; ++n)
    if (n != 42) numbers << n;
  AddBuiltIn(QStringLiteral("$Consistency"), numbers, QString());
}

void TSGN_SymReg::AddSymLibSamples() { AddBuiltIn(QStringLiteral("$Sampletypes"), NumbersUpTo21(), QString()); }

void TSGN_SymReg::AddSymLibGroundwater() { AddBuiltIn(QStringLiteral("$Groundwater"), NumbersUpTo21(), QString()); }

// Builds a library whose symbols have a number and a name but no drawing commands. A non-empty
// AFirstName is given to every symbol; otherwise each is named after its number. The number table
// is built before AddLib because the move gives the library away.
void TSGN_SymReg::AddBuiltIn(const QString& ADescriptor, const QList<quint16>& ANumbers, const QString& AFirstName) {
  auto lib = TVClass_SymbolLib::CreateRoot();
  lib->SetDescriptor(ADescriptor);
  lib->SetDisplayName(ADescriptor);
  for (quint16 n : ANumbers) lib->AddSymbol(n, AFirstName.isEmpty() ? QString::number(n) : AFirstName);
  lib->CreateNumberIdxTab(false);
  AddLib(std::move(lib));
}

qint32 TSGN_SymReg::GetSymbolCount(const QString& Descriptor) const {
  const TVClass_SymbolLib* lib = FindLib(Descriptor);
  return lib ? lib->SymbolCount() : 0;
}

QString TSGN_SymReg::GetSymbolName(const QString& Descriptor, qint32 Index) const {
  const TVClass_SymbolLib* lib = FindLib(Descriptor);
  return lib ? lib->GetSymbolNameByIndex(Index) : QString();
}

qint32 TSGN_SymReg::GetSymbolIndexByName(const QString& Descriptor, const QString& AName) const {
  const TVClass_SymbolLib* lib = FindLib(Descriptor);
  return lib ? lib->GetSymbolIndexByName(AName) : -1;
}

// -1 means that the library was not found; a number missing from a library that was found gives 0.
qint32 TSGN_SymReg::GetSymbolIndexByNumber(const QString& Descriptor, qint32 Number) const {
  const TVClass_SymbolLib* lib = FindLib(Descriptor);
  return lib ? lib->GetSymbolIndexByNumber(Number) : -1;
}

qint32 TSGN_SymReg::GetSymbolNumberByIndex(const QString& Descriptor, qint32 Index) const {
  const TVClass_SymbolLib* lib = FindLib(Descriptor);
  return lib ? lib->GetSymbolNumberByIndex(Index) : -1;
}

// Replaces the list with the descriptors of the library files, followed by three of the built-in
// libraries; $TSISYTB is not added here.
void TSGN_SymReg::ReadSymbList() {
  SYM_List = LibraryFileDescriptors();
  SYM_List << QStringLiteral("$Consistency") << QStringLiteral("$Sampletypes") << QStringLiteral("$Groundwater");
}

// The global pointer is set first, because the next two steps work through it. The default library
// is requested last, when the built-in ones are already registered.
void CreateSymbolRegistry(const QString& ASystemLibraryFolder) {
  SymbolRegistry = std::make_unique<TSGN_SymReg>(ASystemLibraryFolder);
  SymbolRegistry->ReadSymbList();
  SymbolRegistry->LoadSymbolLib(DefaultSignSymbTable.toString(), false);
}

// Leaves the global pointer null, so it must not be dereferenced until CreateSymbolRegistry has
// run again.
void FreeSymbolRegistry() { SymbolRegistry.reset(); }
