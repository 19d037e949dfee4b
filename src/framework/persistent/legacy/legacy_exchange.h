#pragma once
// Older project parameters, document trees, SEP1 and data-sequence import
// filters and stored objects. The SEP1 filter list is the live form of
// "IMEXFLTR.SYS": it is read at every core start.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <memory>

#include "core/document_tree_entry_type.h"
#include "framework/persistent/legacy/legacy_objects.h"

class TLTO_GenericDes;
class TLTO_LTP;

// ---- Project parameters ---------------------------------------------------------------

class TPJO_BasicPrjParam : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString PrjId;
  QString PrjName;
  QString PrjAlias;
  QChar PrjType;
  qint32 PrjOpt = 0;
  QString PrjAutor;
  double PrjDate = 0;
  QString DBIdent;
};

// The database identifier from the first and third stored texts.
QString ChooseDBIdent(const QString& a, const QString& c);

class TPJO_PrjID : public TPJO_BasicPrjParam {
 public:
  void Load(TSReader& reader) override;
  void FillFromV2PrjParams(const TPJO_BasicPrjParam& source);
  // Extra project information (empty after a read).
  std::unique_ptr<QStringList> ExtPrjInfo = std::make_unique<QStringList>();
};

// ---- Document trees ---------------------------------------------------------------------


class TADCTreeEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;
  quint32 EntryID = 0;
  quint32 ParentID = 0;
  quint32 SortID = 0;
  quint8 EntryType = AdcTet_Unknown;
  QString EntryName;
};

// Entries keyed by EntryID, unsigned, ascending.
class TADCSortedTreeEntries : public TSortedColl {
 public:
  using TSortedColl::TSortedColl;
  int Compare(const TSKey& a, const TSKey& b) const override { return CompareKeysAscending(a, b); }
  TSKey KeyOf(const TSObject* item) const override;
  quint32 GetNextID() const;
};

// Sibling entries keyed by SortID; does not own its entries (empty it with
// DeleteAll before freeing).
class TADCSortIDTreeEntries : public TSortedColl {
 public:
  using TSortedColl::TSortedColl;
  ~TADCSortIDTreeEntries() override { DeleteAll(); }
  int Compare(const TSKey& a, const TSKey& b) const override { return CompareKeysAscending(a, b); }
  TSKey KeyOf(const TSObject* item) const override;
  // Leaves out (without freeing) an entry whose SortID is present when
  // duplicates are not allowed.
  bool Insert(TSObject* item) override;
};

class TADCDocumentTree : public TSObject {
 public:
  TADCDocumentTree();
  void Load(TSReader& reader) override;
  TADCTreeEntry* GetEntryByID(quint32 id) const;
  TADCTreeEntry* GetRootEntry() const { return GetEntryByID(1); }
  void GetSortedChildEntries(quint32 parentID, TADCSortIDTreeEntries& list) const;
  std::unique_ptr<TADCSortedTreeEntries> TreeEntries;
};

// ---- SEP1 filters ---------------------------------------------------------------------------

class TSVO_SEPEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;
  quint8 LineNr = 0;
  quint8 FBeg = 0;
  quint8 FLen = 0;
  quint8 FDec = 0;
  quint8 FPos = 0;
};

class TSVO_SEPFltr : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QList<TSVO_SEPEntry*> EntryList() const { return CollItems<TSVO_SEPEntry>(Entrys.get()); }
  QString HeadDesc;
  std::unique_ptr<TColl> Entrys;
};

class TSVO_SEPFltrs : public TColl {
 public:
  void Load(TSReader& reader) override;
  // The first filter whose HeadDesc equals the descriptor ignoring case.
  TSVO_SEPFltr* GetFltr(const QString& descriptor) const;
};

// Reads "IMEXFLTR.SYS" (the legacy filter list); failures carry message 1630
// and, outermost, 1686 with the file name.
std::unique_ptr<TSVO_SEPFltrs> LoadSEP1Filters(const QString& fileName);

// The filter list of the core: read from "IMEXFLTR.SYS" of the system-library
// folder at core start (which fails without it) and kept until core stop.
// Written on the main thread before other threads run; read-only afterwards.
void LoadSystemSEP1Filters(const QString& sysLibFolder);
TSVO_SEPFltrs* SystemSEP1Filters();
void FreeSystemSEP1Filters();

// One field of a filter as the generator writes it.
struct TSEP1FieldSpec {
  quint8 LineNr, FBeg, FLen, FDec, FPos;
};
struct TSEP1FilterSpec {
  QString HeadDesc;
  QList<TSEP1FieldSpec> Fields;
};
// The legacy stream of a filter list (class id, "Vardok20-IXFLTS" 0.1, filters).
QByteArray WriteSEP1FilterList(const QList<TSEP1FilterSpec>& filters);
// The small default filter list of a new system library (a SEP1 filter among them).
QList<TSEP1FilterSpec> DefaultSEP1Filters();
// Writes the default filter list to fileName; an existing file is never
// replaced. Raises on a write failure.
void WriteDefaultSEP1FilterFile(const QString& fileName);

// ---- Data-sequence import filters ------------------------------------------------------------

class TSVO_SONFltr : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Descriptor;
  QString DisplayName;
  qint32 Options = 0;
  bool IsUniPlot = false;
  qint16 ColOffset = 0;
  qint16 ColNumb = 0;
  qint16 DepthNumb = 0;
  QChar DecChar;
  qint16 DefRedukF = 0;
  std::array<qint16, 16> DecV{};
  std::array<QString, 16> SeriesName;
};

class TSVO_SONFltrs : public TColl {
 public:
  void Load(TSReader& reader) override;
};

// ---- Stored objects ---------------------------------------------------------------------------

class TSVO_ListEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;
  qint16 Idx = 0;
  QString HDat;
};

class TSVO_Liste : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TColl> Data;
};

class TSVO_ListData : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Descriptor;
  QString DisplayName;
  qint32 LocStrOptions = 0;
  qint32 LocStrTyp = 0;
  quint8 LocStrTrc = 0;
  QString LocStrInv;
  std::unique_ptr<TColl> TabData;
};

class TSVO_LOCOBJ : public TSObject {
 public:
  TSVO_LOCOBJ();
  ~TSVO_LOCOBJ() override;
  void Load(TSReader& reader) override;
  quint16 LocOptions = 0;
  QString PrjIDCreate;
  qint16 LOCID = 0;
  std::unique_ptr<TLTO_GenericDes> GenLTP;
  std::unique_ptr<TColl> AllTables;
  std::unique_ptr<TLTO_LTP> SVLTP;
  QString LoadedINVID;
  bool ImperialUnits = false;
};
