/*
 * Reads older project parameters, document trees, import filters and stored objects from a
 * sequential stream, and can also write a SEP1 filter list in the same layout. Each Load consumes
 * its fields strictly in stored order, and nested objects are created from the class ids
 * registered at the end, so registration has to come before reading. The SEP1 filters in use live
 * in one process-wide list that is replaced only after a complete read. Tree entries belong to
 * their document tree, while child lists merely borrow them.
 */
#include "framework/persistent/legacy/legacy_exchange.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "core/file_utils.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "framework/persistent/legacy/legacy_objecttypes.h"

// ---- Project parameters ---------------------------------------------------------------

QString ChooseDBIdent(const QString& a, const QString& c) {
  if (c.isEmpty()) return a;
  if (a.isEmpty()) return c;
  // With both texts present, c wins only if it holds a backslash and a names one of the two
  // markers: a "X_PDB_1" with c "D:\data" gives c, but a "Main" with the same c gives a.
  if (c.contains(QLatin1Char('\\')) && (a.contains(QLatin1String("LocDataBase")) || a.contains(QLatin1String("_PDB_"))))
    return c;
  return a;
}

// The fields have no tags, so each skip and each discarded read is needed to keep the later ones
// aligned. The texts a and c are held back until the end, where DBIdent is chosen from them.
void TPJO_BasicPrjParam::Load(TSReader& r) {
  r.Skip(1);
  const QString a = r.ReadString();
  r.ReadString();  // kept by no one
  const QString c = r.ReadString();
  r.Skip(2);
  PrjId = r.ReadString6();
  PrjName = r.ReadString40();
  PrjAlias = r.ReadString40();
  PrjType = r.ReadAnsiChar();
  PrjOpt = r.ReadInt32();
  PrjAutor = r.ReadString20();
  PrjDate = r.ReadDouble();
  DBIdent = ChooseDBIdent(a, c);
}

// The stream layout is that of the base class. The list is replaced by an empty one, so loading
// into a used object drops its earlier extra information.
void TPJO_PrjID::Load(TSReader& r) {
  TPJO_BasicPrjParam::Load(r);
  ExtPrjInfo = std::make_unique<QStringList>();
}

// Copies the base fields only; ExtPrjInfo keeps what it held.
void TPJO_PrjID::FillFromV2PrjParams(const TPJO_BasicPrjParam& s) {
  PrjId = s.PrjId;
  PrjName = s.PrjName;
  PrjAlias = s.PrjAlias;
  PrjType = s.PrjType;
  PrjOpt = s.PrjOpt;
  PrjAutor = s.PrjAutor;
  PrjDate = s.PrjDate;
  DBIdent = s.DBIdent;
}

// ---- Document trees ---------------------------------------------------------------------

void TADCTreeEntry::Load(TSReader& r) {
  EntryID = r.ReadUInt32();
  ParentID = r.ReadUInt32();
  SortID = r.ReadUInt32();
  EntryType = r.ReadByte();
  EntryName = r.ReadString();
}

// Widening to qint64 keeps large ids positive: 4000000000 stays itself instead of turning into
// -294967296 and sorting first. A null or foreign item gets key 0.
TSKey TADCSortedTreeEntries::KeyOf(const TSObject* item) const {
  const auto* e = dynamic_cast<const TADCTreeEntry*>(item);
  return qint64(e ? e->EntryID : 0);
}

// Relies on the ascending order, in which the last entry has the highest id: ids 1, 2, 7 give 8,
// and gaps are not reused. An empty tree gives 1, the id that GetRootEntry looks up.
quint32 TADCSortedTreeEntries::GetNextID() const {
  if (Count() == 0) return 1;
  const auto* last = AtAs<TADCTreeEntry>(Count() - 1);
  return last ? last->EntryID + 1 : 1;
}

TSKey TADCSortIDTreeEntries::KeyOf(const TSObject* item) const {
  const auto* e = dynamic_cast<const TADCTreeEntry*>(item);
  return qint64(e ? e->SortID : 0);
}

// Search also supplies the insert position when the key is absent, so inserting at index keeps the
// list sorted. A false result means that the entry was left out.
bool TADCSortIDTreeEntries::Insert(TSObject* item) {
  qint32 index = 0;
  if (Search(KeyOf(item), index) && !FDuplicates) return false;  // owned by the tree: not freed
  FItems.insert(index, item);
  return true;
}

TADCDocumentTree::TADCDocumentTree() : TreeEntries(std::make_unique<TADCSortedTreeEntries>(false)) {}

void TADCDocumentTree::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_ADCSTRUC);
  TreeEntries = GetAs<TADCSortedTreeEntries>(r);
}

// Returns null for a missing tree as well as for an unknown id. The entry stays owned by
// TreeEntries.
TADCTreeEntry* TADCDocumentTree::GetEntryByID(quint32 id) const {
  if (!TreeEntries) return nullptr;
  qint32 index = 0;
  if (!TreeEntries->Search(qint64(id), index)) return nullptr;
  return TreeEntries->AtAs<TADCTreeEntry>(index);
}

// Scans all entries in id order; the SortID order comes from the list's Insert. The list is not
// cleared first, and whether siblings with equal SortID all appear depends on its duplicates
// setting.
void TADCDocumentTree::GetSortedChildEntries(quint32 parentID, TADCSortIDTreeEntries& list) const {
  for (TADCTreeEntry* e : CollItems<TADCTreeEntry>(TreeEntries.get()))
    if (e->ParentID == parentID) list.Insert(e);
}

// ---- SEP1 filters ---------------------------------------------------------------------------

void TSVO_SEPEntry::Load(TSReader& r) {
  // These five bytes must stay in the order in which WriteSEP1FilterList writes them.
  LineNr = r.ReadByte();
  FBeg = r.ReadByte();
  FLen = r.ReadByte();
  FDec = r.ReadByte();
  FPos = r.ReadByte();
}

void TSVO_SEPFltr::Load(TSReader& r) {
  HeadDesc = r.ReadDescriptor();
  Entrys = GetAs<TColl>(r);
}

void TSVO_SEPFltrs::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_IXFLTS, false);
  TColl::Load(r);
}

TSVO_SEPFltr* TSVO_SEPFltrs::GetFltr(const QString& descriptor) const {
  for (TSVO_SEPFltr* f : CollItems<TSVO_SEPFltr>(this))
    if (QString::compare(f->HeadDesc, descriptor, Qt::CaseInsensitive) == 0) return f;
  return nullptr;
}

std::unique_ptr<TSVO_SEPFltrs> LoadSEP1Filters(const QString& fileName) {
  std::unique_ptr<TSObject> root = LoadSObjectFromFile(STMIdf_IXFLTS, fileName, 1630);
  auto* list = dynamic_cast<TSVO_SEPFltrs*>(root.get());
  // The cast yields null both for no object and for one of another class; both cases raise message
  // 1630 wrapped in 1686.
  if (!list) {
    const EVardokError e = EVardokError::CreateRes(1630);
    RaiseWrappedErrorRes(e, 2, 1686, {fileName});
  }
  // Ownership moves to the typed pointer only after the cast has succeeded; until then root frees
  // the object if anything throws.
  root.release();
  return std::unique_ptr<TSVO_SEPFltrs>(list);
}

namespace {
// Returns a reference to the owning pointer itself, so that callers can replace or reset the list.
// The static is created on first use.
std::unique_ptr<TSVO_SEPFltrs>& SystemFilters() {
  static std::unique_ptr<TSVO_SEPFltrs> filters;
  return filters;
}
}  // namespace

void LoadSystemSEP1Filters(const QString& sysLibFolder) {
  // Class ids in the stream can be resolved only once their classes are registered.
  RegisterLegacyStreamClasses();
  // The old list stays until the new one has been read completely.
  const QString path = QDir(sysLibFolder).filePath(QStringLiteral("IMEXFLTR.SYS"));
  // The file may be stored in another letter case, which matters on case-sensitive file systems.
  // If nothing is found, the expected path is passed on so that the error names it.
  const QString found = FindFileIgnoreCase(path);
  std::unique_ptr<TSVO_SEPFltrs> list = LoadSEP1Filters(found.isEmpty() ? path : found);
  SystemFilters() = std::move(list);
}

// Null before the first load and after FreeSystemSEP1Filters. Pointers taken from the old list
// become invalid when a new one is loaded.
TSVO_SEPFltrs* SystemSEP1Filters() { return SystemFilters().get(); }
void FreeSystemSEP1Filters() { SystemFilters().reset(); }

namespace {
// Cuts or pads by encoded bytes, not characters: "SEP1" at width 9 becomes four bytes and five
// zeros, and a longer text loses its end.
void WriteDescriptor(TSWriter& w, const QString& text, int width) {
  QByteArray bytes = EncodeAnsiString(text).left(width);
  bytes.append(QByteArray(width - bytes.size(), '\0'));
  w.Write(bytes.constData(), width);
}
}  // namespace

// Each object is preceded by its class id, which must match RegisterLegacyExchangeClasses, and
// each collection by its item count. The default SEP1 filter takes 2+9+2+4 bytes plus four fields
// of 2+5, which is 45 bytes.
QByteArray WriteSEP1FilterList(const QList<TSEP1FilterSpec>& filters) {
  TVardokStream s;
  TSWriter w(s);
  w.WriteStreamHeader(STMIdf_IXFLTS, 2006);
  w.WriteInt32(qint32(filters.size()));
  for (const TSEP1FilterSpec& f : filters) {
    w.WriteWord(2005);
    WriteDescriptor(w, f.HeadDesc, 9);
    w.WriteWord(50);  // the entries: a plain collection
    w.WriteInt32(qint32(f.Fields.size()));
    for (const TSEP1FieldSpec& e : f.Fields) {
      w.WriteWord(2004);
      for (quint8 b : {e.LineNr, e.FBeg, e.FLen, e.FDec, e.FPos}) w.WriteByte(b);
    }
  }
  return s.Data();
}

// Columns count from 1 and adjoin: in SEP1 the first line is split into 1 to 7, 8 to 67 and 68 to
// 79, while SEP1KURZ lets the description run from 8 to 79.
QList<TSEP1FilterSpec> DefaultSEP1Filters() {
  // Line, first column, width, decimals, target field of the fixed-column
  // layer text: depth to, description, colour, remark; a short variant
  // without colour and remark.
  return {
      {QStringLiteral("SEP1"), {{1, 1, 7, 2, 1}, {1, 8, 60, 0, 2}, {1, 68, 12, 0, 3}, {2, 1, 80, 0, 4}}},
      {QStringLiteral("SEP1KURZ"), {{1, 1, 7, 2, 1}, {1, 8, 72, 0, 2}}},
  };
}

void WriteDefaultSEP1FilterFile(const QString& fileName) {
  if (QFileInfo::exists(fileName)) return;
  const QByteArray bytes = WriteSEP1FilterList(DefaultSEP1Filters());
  // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write leaves
  // no half-written filter list under the final name.
  QSaveFile f(fileName);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
    throw EVardokError::CreateStr(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, f.errorString()),
                                  EC_IOError);
}

// ---- Data-sequence import filters ------------------------------------------------------------

void TSVO_SONFltr::Load(TSReader& r) {
  Descriptor = r.ReadDescriptor();
  DisplayName = r.ReadString();
  Options = r.ReadInt32();
  IsUniPlot = r.ReadByte() != 0;
  ColOffset = r.ReadInt16();
  ColNumb = r.ReadInt16();
  DepthNumb = r.ReadInt16();
  DecChar = r.ReadAnsiChar();
  DefRedukF = r.ReadInt16();
  // A stored 0 counts as not set and becomes the neutral factor 1.
  if (DefRedukF == 0) DefRedukF = 1;
  // The stream holds all 16 numbers and then all 16 names, used or not, so the array sizes are
  // part of the format.
  for (qint16& v : DecV) v = r.ReadInt16();
  for (QString& n : SeriesName) n = r.ReadString();
}

void TSVO_SONFltrs::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_SONFLT);
  TColl::Load(r);
}

// ---- Stored objects ---------------------------------------------------------------------------

void TSVO_ListEntry::Load(TSReader& r) {
  Idx = r.ReadInt16();
  HDat = r.ReadString();
}

void TSVO_Liste::Load(TSReader& r) { Data = GetAs<TColl>(r); }

void TSVO_ListData::Load(TSReader& r) {
  Descriptor = r.ReadDescriptor();
  DisplayName = r.ReadString();
  LocStrOptions = r.ReadInt32();
  LocStrTyp = r.ReadInt32();
  LocStrTrc = r.ReadByte();
  LocStrInv = r.ReadShortDescriptor();
  TabData = GetAs<TColl>(r);
}

// Defined here rather than in the header, where TLTO_GenericDes and TLTO_LTP are only
// forward-declared and unique_ptr could not destroy them.
TSVO_LOCOBJ::TSVO_LOCOBJ() = default;
TSVO_LOCOBJ::~TSVO_LOCOBJ() = default;

void TSVO_LOCOBJ::Load(TSReader& r) {
  ImperialUnits = false;
  quint8 trc = 0;
  QString inv = QStringLiteral("???");
  ReadLegacyVersionHeader(r, STMIdf_LOCOBJ);
  LocOptions = r.ReadWord();
  PrjIDCreate = r.ReadString6();
  LOCID = r.ReadInt16();
  GenLTP = GetAs<TLTO_GenericDes>(r);
  SVLTP = GetAs<TLTO_LTP>(r);
  if (SVLTP) {
    // The first location type, when there is one, overrides the display name that GenLTP was read
    // with.
    const QList<TSObject*> types = CollItems<TSObject>(SVLTP->LTP_LocTypes.get());
    if (!types.isEmpty() && GenLTP)
      if (auto* first = dynamic_cast<TLTO_LocType*>(types.first())) GenLTP->DisplayName = first->DisplayName;
    if (TLTO_LocStrs* s = SVLTP->LTPTableStrucByType(1)) {
      trc = s->LocStrTrc;
      inv = s->LocStrInv;
    }
  }
  {
    // Code 22 switches the string format to 1 for the tables alone; the braces end the scope
    // before anything else is handled. SVLTP has to be read first because it supplies the code.
    const TStreamStringFormatScope format(trc == 22 ? 1 : 0);
    AllTables = GetAs<TColl>(r);
  }
  // Project "ABC123", LOCID 7 and inv "XYZ" give "ABC1230007XYZ000".
  LoadedINVID = PrjIDCreate + StrFormatIntZeroPad(LOCID, 4) + inv + QStringLiteral("000");
  // Bit 0 of the options decides: 5 gives true, 4 gives false.
  ImperialUnits = IsIntBitSet(LocOptions, 0);
}

// The numbers are part of the stored format, and WriteSEP1FilterList repeats 2004 to 2006 as
// literals, so a change here has to be made there too.
void RegisterLegacyExchangeClasses() {
  RegisterSObject<TSVO_LOCOBJ>("TSVO_LOCOBJ", 2000);
  RegisterSObject<TSVO_ListEntry>("TSVO_ListEntry", 2001);
  RegisterSObject<TSVO_Liste>("TSVO_Liste", 2002);
  RegisterSObject<TSVO_ListData>("TSVO_ListData", 2003);
  RegisterSObject<TSVO_SEPEntry>("TSVO_SEPEntry", 2004);
  RegisterSObject<TSVO_SEPFltr>("TSVO_SEPFltr", 2005);
  RegisterSObject<TSVO_SEPFltrs>("TSVO_SEPFltrs", 2006);
  RegisterSObject<TSVO_SONFltr>("TSVO_SONFltr", 2007);
  RegisterSObject<TSVO_SONFltrs>("TSVO_SONFltrs", 2008);
  RegisterSObject<TPJO_BasicPrjParam>("TPJO_BasicPrjParam", 2085);
  RegisterSObject<TPJO_PrjID>("TPJO_PrjID", 2086);
  RegisterSObject<TADCTreeEntry>("TADCTreeEntry", 2092);
  RegisterSObject<TADCSortedTreeEntries>("TADCSortedTreeEntries", 2093);
  RegisterSObject<TADCDocumentTree>("TADCDocumentTree", 2094);
}
