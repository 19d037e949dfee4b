#pragma once
// Symbol libraries and their registry. A symbol is a small vector drawing in a box of
// 0..100 symbol units; graphics refer to it by library descriptor and number.
// Libraries are ".SYM" files of the system-library folder in the binary object format
// (older generations converted on load) or are built from a text table. The registry
// also holds four built-in libraries: "$TSISYTB" (the empty symbol) and the special
// libraries "$Consistency", "$Sampletypes" and "$Groundwater", whose symbols have no
// commands and are drawn by their own drawers.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "drawing/basic_draw_commands.h"
#include "drawing/library_registry.h"
#include "framework/persistent/vardok_stream.h"

class TVClass_BasicSymbol : public TV_Vardok {
  VARDOK_CLASS(TVClass_BasicSymbol, TV_Vardok)

 public:
  void InitProperties() override;
  quint16 SymbolNumber() const { return GetPVWord16(1); }
  void SetSymbolNumber(quint16 V) { SetPVWord16(1, V); }
  QString SymbolName() const { return GetPVString(2); }
  void SetSymbolName(const QString& V) { SetPVString(2, V); }
  // Painted with the fill sign of the graphic symbol / with its outline pen only.
  TVClass_BasicDrawCommands* FillDrawCommands() const { return GetObjectAs<TVClass_BasicDrawCommands>(3); }
  TVClass_BasicDrawCommands* EmptyDrawCommands() const { return GetObjectAs<TVClass_BasicDrawCommands>(4); }
  // Appends the symbol as clear-text CGM, one element a line (symbol_cgm.cpp).
  void CreateCGM(QStringList& CGMLines) const;
};

class TVClass_BasicSymbols : public TV_Vardok {
  VARDOK_CLASS(TVClass_BasicSymbols, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_BasicSymbol* Symbol(qint32 Index) const {
    return dynamic_cast<TVClass_BasicSymbol*>(CollectionItemClass(Index));
  }
};

class TVClass_SymbolLib : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_SymbolLib, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Major version above 1: the object form; otherwise the older record form.
  void LoadVardokClassFromStream(TVardokStream& S) override;

  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& V) { SetPVString(1, V); }
  QString DisplayName() const { return GetPVString(2); }
  void SetDisplayName(const QString& V) { SetPVString(2, V); }
  TVClass_BasicSymbols* Symbols() const { return GetObjectAs<TVClass_BasicSymbols>(3); }
  TVClass_BasicSymbol* Symbol(qint32 Index) const { return Symbols() ? Symbols()->Symbol(Index) : nullptr; }
  qint32 SymbolCount() const { return Symbols() ? Symbols()->Count() : 0; }
  // A symbol without commands and with the number and name given.
  TVClass_BasicSymbol* AddSymbol(quint16 ANumber, const QString& AName);

  // Builds the library from a text table (see docs/design/drawing.md); on an error
  // ActZeile tells the line.
  void CreateFromASCII(const QStringList& Lines, const QString& ADescriptor, qint32& ActZeile);
  // The first symbol keeps a repeated number; with WithExc a repetition raises 1615.
  void CreateNumberIdxTab(bool WithExc);

  // Numbers are looked up as stored, unsigned 16-bit; others find nothing.
  TVClass_BasicSymbol* GetSymbolByNumber(qint32 Number) const;
  // 0 when the number is unknown.
  qint32 GetSymbolIndexByNumber(qint32 Number) const;
  // Symbol number to index, as CreateNumberIdxTab built it.
  const QHash<quint16, qint32>& Numb2Idx() const { return FNumb2Idx; }
  qint32 GetSymbolNumberByIndex(qint32 Index) const;
  QString GetSymbolNameByIndex(qint32 Index) const;
  qint32 GetSymbolIndexByName(const QString& AName) const;
  // One CGM file per symbol, "<Descriptor>_<number in 5 digits>.cgm", in the folder
  // (created with its parents; 2759 when that fails). Existing files are replaced.
  void CreateCGM(const QString& RootFolder) const;

 private:
  QHash<quint16, qint32> FNumb2Idx;
};

class TSGN_SymReg : public TSGN_LibraryRegistry<TVClass_SymbolLib> {
 public:
  // Creates the built-in libraries in the order "$TSISYTB", "$Consistency",
  // "$Sampletypes", "$Groundwater".
  explicit TSGN_SymReg(const QString& ASystemLibraryFolder);

  TVClass_SymbolLib* FindSymbolLib(const QString& Descriptor) const { return FindLib(Descriptor); }
  void LoadSymbolLib(const QString& Descriptor, bool IgnoreException) { LoadLib(Descriptor, IgnoreException); }
  void UnLoadSymbolLib(const QString& Descriptor) { UnLoadLib(Descriptor); }
  void StoreSymbolLib(const QString& Descriptor, const QString& FileName) { StoreLib(Descriptor, FileName); }
  void RefreshSymbolLib(const QString& Descriptor, std::unique_ptr<TVClass_SymbolLib> SymbolLib) {
    RefreshLib(Descriptor, std::move(SymbolLib));
  }
  bool IsLoaded(const QString& Descriptor) const { return FindLib(Descriptor) != nullptr; }
  qint32 LoadedCount() const { return LoadedLibs()->Count(); }
  // Owns the loaded libraries.
  TVClass_VardokCollection* LoadedSymbolLibs() const { return LoadedLibs(); }

  qint32 GetSymbolCount(const QString& Descriptor) const;
  QString GetSymbolName(const QString& Descriptor, qint32 Index) const;
  qint32 GetSymbolIndexByName(const QString& Descriptor, const QString& AName) const;
  // -1 when the library is not loaded, 0 for an unknown number.
  qint32 GetSymbolIndexByNumber(const QString& Descriptor, qint32 Number) const;
  qint32 GetSymbolNumberByIndex(const QString& Descriptor, qint32 Index) const;

  // The sorted ".SYM" descriptors of 1 to 8 characters, then the special libraries.
  void ReadSymbList();

  QStringList SYM_List;

 private:
  // The built-in libraries: "$TSISYTB" with the empty symbol 0, "$Consistency" with
  // 1..44 but 42, "$Sampletypes" and "$Groundwater" with 0..21.
  void AddEmptySymLib();
  void AddSymLibConsistency();
  void AddSymLibSamples();
  void AddSymLibGroundwater();
  void AddBuiltIn(const QString& ADescriptor, const QList<quint16>& ANumbers, const QString& AFirstName);
};

extern std::unique_ptr<TSGN_SymReg> SymbolRegistry;
// Core start: the registry, its file list and "VARDDEF" (a failure raises 1614 and
// ends the start). Core stop frees it with every loaded library.
void CreateSymbolRegistry(const QString& ASystemLibraryFolder);
void FreeSymbolRegistry();
