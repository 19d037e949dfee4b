/*
 * Moves stored bytes between memory and typed values: TVardokStream holds the bytes and a
 * position, and TSReader and TSWriter pass little-endian fields through it. CheckStream verifies a
 * header and rewinds, SkipStreamHeader then steps over it, and the field reads go on from there.
 * TSReader::Get creates older objects through an installed factory function, and their Load may
 * call back into the reader for nested objects. Text decoding and loaded versions depend on
 * per-thread state, which must be set on the loading thread before reading; the clipboard and the
 * factory are shared by the whole process.
 */
#include "framework/persistent/vardok_stream.h"

#include "core/identifiers.h"
#include "framework/persistent/stored_texts.h"

#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <mutex>
#include <system_error>

namespace {

// ---- Per-thread reader state ----------------------------------------------------

thread_local quint8 tStreamStringFormat = 3;

// Loaded versions that differ from the written one, by identifier text: hi | lo << 8.
QHash<QString, quint16>& LoadedVersions() {
  // An identifier without an entry counts as loaded in its written version. Version 2.3 is packed
  // as 2 + 3 * 256 = 770, the same layout that CheckStream returns.
  thread_local QHash<QString, quint16> versions;
  return versions;
}

// ---- Clipboard --------------------------------------------------------------------

class TMemoryClipboard final : public TVardokClipboard {
 public:
  bool Open() override {
    std::lock_guard lock(FMutex);
    FOpen = true;
    // Emptying waits for the first SetData. PasteFromClipboardFormat also opens the clipboard, and
    // clearing it here would destroy the content it is about to read.
    FEmptyPending = true;
    return true;
  }
  void Close() override {
    std::lock_guard lock(FMutex);
    FOpen = false;
  }
  bool SetData(quint32 format, const QByteArray& data) override {
    std::lock_guard lock(FMutex);
    if (!FOpen) return false;
    if (FEmptyPending) {
      FFormats.clear();
      FEmptyPending = false;
    }
    FFormats.insert(format, data);
    return true;
  }
  bool HasFormat(quint32 format) override {
    std::lock_guard lock(FMutex);
    return FFormats.contains(format);
  }
  QByteArray GetData(quint32 format) override {
    std::lock_guard lock(FMutex);
    // An absent format gives an empty array, just like stored empty data; only HasFormat tells the
    // two apart.
    return FFormats.value(format);
  }

 private:
  std::mutex FMutex;
  QHash<quint32, QByteArray> FFormats;
  bool FOpen = false;
  bool FEmptyPending = false;
};

TMemoryClipboard& MemoryClipboard() {
  static TMemoryClipboard clipboard;
  return clipboard;
}

// Null selects MemoryClipboard(). An installed clipboard is not owned, so it has to live until
// another one, or nullptr, is installed in its place.
std::atomic<TVardokClipboard*> gClipboard{nullptr};
std::atomic<TSObjectCreateFunc> gSObjectCreateFunc{nullptr};

// ---- 48-bit reals -------------------------------------------------------------------

// Rounds to at most 11 significant digits and at most 8 decimals, halves away from
// zero on the 17-digit decimal form, as formatting and reading back the text does.
double RoundReal48Value(double v) {
  // Zero, infinities and NaN have no digits to round and come back unchanged.
  if (v == 0.0 || !std::isfinite(v)) return v;
  char buf[64];
  // Precision 16 gives one digit before the point and 16 after it, the 17 digits that the mantissa
  // below collects.
  auto res = std::to_chars(buf, buf + sizeof(buf), std::fabs(v), std::chars_format::scientific, 16);
  if (res.ec != std::errc()) return v;
  // buf: d.dddddddddddddddde[+-]XX
  qint64 mantissa = 0;
  const char* p = buf;
  const char* end = res.ptr;
  for (; p < end && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') mantissa = mantissa * 10 + (*p - '0');
  int exponent = 0;
  // from_chars accepts a minus sign but no plus sign, so a plus is stepped over: for e+02 parsing
  // starts at 02.
  if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
  // value = mantissa * 10^(exponent - 16), mantissa with 17 digits
  const int keep = std::min(11, exponent + 9);
  // keep counts the leading digits that survive: at most 11, and none beyond the eighth decimal.
  // For 0.1 the exponent is -1, so keep is 8 and drop is 9; mantissa 10000000000000001 becomes q =
  // 10000000, and the text 10000000e-8 reads back as 0.1.
  const int drop = 17 - keep;
  // Below 1e-9 even rounding up cannot reach the eighth decimal. With drop at exactly 17 it still
  // can: 6e-9 gives q = 0 and a remainder of about 6e16, which rounds up to 1e-8. The limit also
  // keeps pow at 1e17 or less, within qint64.
  if (drop > 17) return 0.0;
  qint64 pow = 1;
  for (int i = 0; i < drop; ++i) pow *= 10;
  qint64 q = mantissa / pow;
  const qint64 r = mantissa % pow;
  if (r * 2 >= pow) ++q;
  if (q == 0) return 0.0;
  // Read the rounded decimal back without a decimal point (locale-free).
  const std::string text = std::to_string(q) + 'e' + std::to_string(exponent - 16 + drop);
  double out = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return v < 0 ? -out : out;
}

}  // namespace

// ---- TSTMIdf ----------------------------------------------------------------------

quint8 TSTMIdf::STM_LVHi() const {
  const auto& v = LoadedVersions();
  auto it = v.constFind(QString(STM_ID));
  return it == v.constEnd() ? STM_SVHi : quint8(*it & 0xFF);
}

quint8 TSTMIdf::STM_LVLo() const {
  const auto& v = LoadedVersions();
  auto it = v.constFind(QString(STM_ID));
  return it == v.constEnd() ? STM_SVLo : quint8(*it >> 8);
}

void TSTMIdf::SetLoadedVersion(quint8 hi, quint8 lo) const {
  auto& v = LoadedVersions();
  // Going back to the written version removes the entry, so the table keeps only the deviations.
  if (hi == STM_SVHi && lo == STM_SVLo)
    v.remove(QString(STM_ID));
  else
    v.insert(QString(STM_ID), quint16(hi | (lo << 8)));
}

double TSTMIdf::HiAsReal() const { return STM_SVHi + STM_SVLo / 10.0; }

void ResetSTMIdfLoadedVersions() {
  for (const TSTMIdf* idf : {&STMIdf_CADGRF, &STMIdf_CADSHB, &STMIdf_LAYLST, &STMIdf_SSCENE,
                             &STMIdf_PSCENE})
    idf->SetLoadedVersion(idf->STM_SVHi, idf->STM_SVLo);
}

// The identifier is held by reference and must outlive the scope. The values saved are the
// effective ones, so a version that had no entry is restored as the written version, again without
// an entry.
TSTMIdfLoadedVersionScope::TSTMIdfLoadedVersionScope(const TSTMIdf& idf)
    : FIdf(idf), FHi(idf.STM_LVHi()), FLo(idf.STM_LVLo()) {}

TSTMIdfLoadedVersionScope::~TSTMIdfLoadedVersionScope() { FIdf.SetLoadedVersion(FHi, FLo); }

std::span<const TSTMIdfListEntry> STMIdfList() {
  static const TSTMIdfListEntry list[] = {
      {&STMIdf_None, 0},
      {&STMIdf_LOCOBJ, 2000},
      {&STMIdf_LTPDEF, 2081},
      {&STMIdf_DICREG, 2051},
      {&STMIdf_DICSTM, 2049},
      {&STMIdf_MSKREG, 2083},
      {&STMIdf_MASK, 2022},
      {&STMIdf_UGLCONFIG, 0},
      {&STMIdf_HALDENCONFIG, 0},
      {&STMIdf_ONLINEOTVERSIONS, 0},
      {&STMIdf_MESIMPORTCFG, 0},
      {&STMIdf_IMPORTOBJECTGROUPCFG, 0},
      {&STMIdf_GRAINCONFIG, 0},
      {&STMIdf_INVDEF, 2104},
      {&STMIdf_CompListObj, 2109},
      {&STMIdf_DTOPTIONS, 0},
      {&STMIdf_Methoden, 0},
      {&STMIdf_MESVALEXT, 0},
      {&STMIdf_SONFLT, 2008},
      {&STMIdf_SolutionDesign, 0},
      {&STMIdf_USERSANDGROUPS, 0},
      {&STMIdf_UPDATES, 0},
      {&STMIdf_UNITSYSTEM, 0},
      {&STMIdf_USERUNITSYSTEM, 0},
      {&STMIdf_ObjectConversion, 0},
      {&STMIdf_VardokXMLTemplateConfiguration, 0},
      {&STMIdf_VardokXMLDocumentTemplate, 0},
      {&STMIdf_VardokCxUserView, 0},
      {&STMIdf_SystemConfig, 0},
      {&STMIdf_VardokEmbeddedGISMap, 0},
      {&STMIdf_VardokEmbeddedGISInterpolation, 0},
      {&STMIdf_VardokEmbeddedGISGeometry, 0},
      {&STMIdf_VardokEmbeddedGISProcess, 0},
      {&STMIdf_InterpolationExport, 0},
      {&STMIdf_VardokDeveloperDocumentation, 0},
      {&STMIdf_SystemPaperSizes, 0},
      {&STMIdf_DynamicMeasurementData, 0},
      {&STMIdf_CalcFormulas, 0},
      {&STMIdf_DocumentImportRegExStandards, 0},
      {&STMIdf_HTTP_ServerErrorStack, 0},
      {&STMIdf_HTML_Templates, 0},
      {&STMIdf_HTTP_SQLPublications, 0},
      {&STMIdf_DSTypesHolder, 0},
      {&STMIdf_LayoutReferenceList, 0},
      {&STMIdf_MeasurementDataTypes, 0},
      {&STMIdf_VardokServiceConfiguration, 0},
      {&STMIdf_VardokWMSConfiguration, 0},
      {&STMIdf_DatabaseConnectionConfig, 0},
      {&STMIdf_MethodRestrictionConfig, 0},
      {&STMIdf_MobileConfig, 0},
      {&STMIdf_PluginContainerConfig, 0},
      {&STMIdf_IXFLTS, 0},
      {&STMIdf_VLQOBJECT, 3627},
      {&STMIdf_Chart, 0},
      {&STMIdf_Z_Layout, 0},
      {&STMIdf_CADGRF, 3000},
      {&STMIdf_CADSHB, 3000},
      {&STMIdf_LAYLST, 3006},
      {&STMIdf_SSCENE, 3101},
      {&STMIdf_PSCENE, 3109},
      {&STMIdf_SGNLIB, 1607},
      {&STMIdf_SYMLIB, 1605},
      {&STMIdf_USRPAL, 1616},
      {&STMIdf_Publication, 0},
      {&STMIdf_DicRegItemLocal, 0},
      {&STMIdf_LOCMESQUERY, 3606},
      {&STMIdf_ADCSTRUC, 2094},
      {&STMIdf_Selection, 0},
  };
  // The span refers to a static array, so it and its entries stay valid for the whole run.
  return list;
}

const TSTMIdf* FindSTMIdf(QStringView id) {
  // A linear search with an exact, case-sensitive comparison. An empty id matches STMIdf_None, the
  // first entry, and therefore does not give nullptr.
  for (const TSTMIdfListEntry& e : STMIdfList())
    if (id == e.Idf->STM_ID) return e.Idf;
  return nullptr;
}

// ---- Text mode ------------------------------------------------------------------------

quint8 StreamStringFormat() { return tStreamStringFormat; }
void SetStreamStringFormat(quint8 format) { tStreamStringFormat = format; }

// Scopes may nest: each one restores the value it found, so they have to end in reverse order, as
// local variables do.
TStreamStringFormatScope::TStreamStringFormatScope(quint8 format) : FPrevious(tStreamStringFormat) {
  tStreamStringFormat = format;
}
TStreamStringFormatScope::~TStreamStringFormatScope() { tStreamStringFormat = FPrevious; }

namespace {
// Code pages whose bytes below 0x80 are the ASCII characters, whatever follows
// them: a text of such bytes only reads the same in each of them.
bool AsciiCompatibleCodePage(quint32 ACodePage) {
  // A page missing from this list costs speed, not correctness, because DecodeCodePage then hands
  // its text to the converter. A page may be added only if bytes below 0x80 can never be part of a
  // longer character there.
  return ACodePage == 65001 || ACodePage == 20127 || ACodePage == 874 || (ACodePage >= 1250 && ACodePage <= 1258) ||
         (ACodePage >= 28591 && ACodePage <= 28599) || ACodePage == 28603 || ACodePage == 28605;
}

bool AllAscii(const QByteArray& ABytes) {
  const char* p = ABytes.constData();
  const qsizetype n = ABytes.size();
  // Eight bytes at a time: the texts are long (a data sequence's lines).
  qsizetype i = 0;
  for (; i + 8 <= n; i += 8) {
    // memcpy allows any alignment. The mask tests the top bit of all eight bytes at once, so the
    // byte order of the machine does not matter.
    quint64 word;
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080ULL) return false;
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  return true;
}

// A text of ASCII bytes needs no converter (a data sequence's numbers are such a text).
QString DecodeCodePage(const QByteArray& ABytes, quint32 ACodePage) {
  // AllAscii is true for an empty array too; the first test sends that case to the converter,
  // which then decides what an empty text looks like.
  if (!ABytes.isEmpty() && AsciiCompatibleCodePage(ACodePage) && AllAscii(ABytes)) return QString::fromLatin1(ABytes);
  return StrFromCodePage(ABytes, ACodePage);
}
}  // namespace

// The system ANSI code page is the core's setting (Windows-1252 unless set otherwise).
QString DecodeAnsiString(const QByteArray& bytes) { return DecodeCodePage(bytes, GetAnsiCodePage()); }
QString DecodeCyrillicString(const QByteArray& bytes) { return DecodeCodePage(bytes, 1251); }
QByteArray EncodeAnsiString(QStringView text) { return StrToCodePage(text.toString(), 0); }

namespace {
const QByteArray kUTF8Mark = QByteArrayLiteral("\xEF\xBB\xBF");
}

// The code page's bytes unless they read back as another text (a character it lacks).
QByteArray EncodeAnsiOrUTF8String(QStringView text) {
  QByteArray ansi = EncodeAnsiString(text);
  // The round trip is the test: if a character was replaced or dropped while encoding, the decoded
  // text differs and the marked UTF-8 form is used instead.
  if (DecodeAnsiString(ansi) == text) return ansi;
  return kUTF8Mark + text.toUtf8();
}

QString DecodeAnsiOrUTF8String(const QByteArray& bytes) {
  // The three mark bytes are cut off, so they do not show up as a character at the start of the
  // text.
  if (bytes.startsWith(kUTF8Mark)) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
  return DecodeAnsiString(bytes);
}

// ---- Errors -----------------------------------------------------------------------------

void RaiseStreamReadError() {
  throw EVardokError::CreateStr(QString::fromLatin1(StreamReadErrorText));
}

// ---- Legacy objects -----------------------------------------------------------------------

void TSObject::Load(TSReader&) {}

void SetSObjectCreateFunc(TSObjectCreateFunc func) { gSObjectCreateFunc.store(func); }
TSObjectCreateFunc GetSObjectCreateFunc() { return gSObjectCreateFunc.load(); }

// ---- Clipboard ------------------------------------------------------------------------------

TVardokClipboard& VardokClipboard() {
  // The pointer is loaded once, so the test and the dereference see the same clipboard even if
  // another thread installs a new one in between.
  TVardokClipboard* c = gClipboard.load();
  return c ? *c : MemoryClipboard();
}

void SetVardokClipboard(TVardokClipboard* clipboard) { gClipboard.store(clipboard); }

// ---- TVardokStream ----------------------------------------------------------------------------

void TVardokStream::SetSize(qint64 size) {
  if (size < 0) size = 0;
  // The array only grows here. Shrinking a stream from 100 bytes to 10 lowers FSize and leaves the
  // array as it is, so later writes can use the room until Data() trims it.
  if (size > FData.size()) FData.resize(size);
  // The room beyond the old size may hold stale bytes.
  if (size > FSize) std::memset(FData.data() + FSize, 0, size_t(size - FSize));
  FSize = size;
  if (FPosition > size) FPosition = size;
}

void TVardokStream::Clear() {
  // Unlike SetSize(0), this also gives up the room held for later writes.
  FData.clear();
  FSize = 0;
  FPosition = 0;
}

qint64 TVardokStream::Read(void* buffer, qint64 count) {
  // A negative count reads nothing, and a short stream gives fewer bytes without raising, unlike
  // ReadBuffer; the caller has to look at the result.
  const qint64 n = std::min<qint64>(std::max<qint64>(count, 0), Remaining());
  if (n > 0) {
    std::memcpy(buffer, FData.constData() + FPosition, size_t(n));
    FPosition += n;
  }
  return n;
}

void TVardokStream::WriteGrowing(const void* buffer, qint64 count) {
  // An empty write changes nothing, even with the position past the end: the gap is filled only
  // once real bytes follow it.
  if (count <= 0) return;
  // Half the largest array size leaves headroom, so that neither the end position nor the doubling
  // below overflows.
  constexpr qint64 maxSize = std::numeric_limits<qsizetype>::max() / 2;
  if (FPosition > maxSize - count) throw std::bad_alloc();
  const qint64 end = FPosition + count;
  // Growth at least doubles the array and starts at 256 bytes. With 256 bytes held, writing 10
  // bytes at position 250 needs 260 and gets 512, so a run of small writes costs few copies.
  if (end > FData.size())
    FData.resize(std::max<qint64>(end, std::min<qint64>(maxSize, std::max<qint64>(256, 2 * FData.size()))));
  // A position past the end leaves a gap of zero bytes.
  if (FPosition > FSize) std::memset(FData.data() + FSize, 0, size_t(FPosition - FSize));
  std::memcpy(FData.data() + FPosition, buffer, size_t(count));
  FPosition = end;
  // Overwriting in the middle leaves the size alone; only a write that passes the old end extends
  // the stream.
  if (end > FSize) FSize = end;
}

void TVardokStream::SetData(const QByteArray& data) {
  // Qt shares the array's bytes instead of copying them; a later write through data() detaches
  // first, so the caller's array keeps its content.
  FData = data;
  FSize = data.size();
  FPosition = 0;
}

bool TVardokStream::HasCorrectHeader(const TSTMIdf& idf) {
  const qint64 n = idf.STM_ID.size();
  // A header takes 2 bytes of class id, 2 of text length, the n characters from offset 4, and 2 of
  // version. For the 15 characters of Vardok20-LOCOBJ that makes 21 bytes.
  if (Size() < n + 6) return false;
  FPosition = 0;
  return QLatin1String(ConstData() + 4, n) == idf.STM_ID;
}

quint16 TVardokStream::CheckStream(const TSTMIdf& idf) {
  // The destructor rewinds on every way out, including the two throws below.
  struct TRewind {
    TVardokStream& S;
    ~TRewind() { S.FPosition = 0; }
  } rewind{*this};
  const qint64 n = idf.STM_ID.size();
  if (Size() < n + 6 || QLatin1String(ConstData() + 4, n) != idf.STM_ID)
    throw EVardokError::CreateResFmt(1633, {QString(idf.STM_ID)});
  const auto major = static_cast<quint8>(ConstData()[4 + n]);
  const auto minor = static_cast<quint8>(ConstData()[5 + n]);
  // The major version decides first and the minor only on a tie. Against a written 2.2, streams of
  // 2.3 and 3.0 are refused while 1.9 passes and is returned as 1 + 9 * 256 = 2305. Recording that
  // as the loaded version is left to the caller.
  if (major > idf.STM_SVHi || (major == idf.STM_SVHi && minor > idf.STM_SVLo))
    throw EVardokError::CreateResFmt(1627, {int(idf.STM_SVHi), int(idf.STM_SVLo)});
  return quint16(major + 256 * minor);
}

std::unique_ptr<TSObject> TVardokStream::Get() {
  // The reader works directly on this stream, so the position stays behind the object after the
  // reader is gone.
  TSReader reader(*this);
  return reader.Get();
}

void TVardokStream::WriteSingleAnsiString(QStringView text) {
  const QByteArray bytes = EncodeAnsiString(text);
  Write(bytes.constData(), bytes.size());
}

QString TVardokStream::ReadSingleAnsiString() {
  // The whole content is decoded wherever the position stood; moving it to the end marks
  // everything as consumed.
  FPosition = Size();
  return DecodeAnsiString(Data());
}

QString TVardokStream::ReadSingleUTF8String() {
  FPosition = Size();
  return QString::fromUtf8(Data());
}

void TVardokStream::CopyToClipboardFormat(quint32 format, bool singleClipboardCopy) {
  TVardokClipboard& clipboard = VardokClipboard();
  try {
    // Without singleClipboardCopy the caller's own Open covers several calls, so a number of
    // formats can be placed side by side: the first SetData empties the clipboard and the others
    // add to it.
    if (singleClipboardCopy && !clipboard.Open()) return;
    clipboard.SetData(format, Data());
  } catch (...) {
  }
  if (singleClipboardCopy) clipboard.Close();
}

void TVardokStream::PasteFromClipboardFormat(quint32 format) {
  TVardokClipboard& clipboard = VardokClipboard();
  try {
    if (!clipboard.Open()) return;
    // When the format is absent the stream keeps its content and position; otherwise SetData
    // replaces the bytes and rewinds.
    if (clipboard.HasFormat(format)) SetData(clipboard.GetData(format));
  } catch (...) {
  }
  clipboard.Close();
}

// ---- TSReader ---------------------------------------------------------------------------------

QByteArray TSReader::ReadBytes(qint64 count) {
  if (count < 0 || count > Remaining()) RaiseStreamReadError();
  QByteArray out(count, Qt::Uninitialized);
  FStream.ReadBuffer(out.data(), count);
  return out;
}

void TSReader::Skip(qint64 count) {
  // SetPosition accepts positions past the end, so the bounds have to be checked here for a
  // damaged length to raise.
  if (count < 0 || count > Remaining()) RaiseStreamReadError();
  FStream.SetPosition(FStream.Position() + count);
}

// The byte becomes the character code directly, without a code page: 0x80 gives U+0080 whatever
// the ANSI setting is.
QChar TSReader::ReadAnsiChar() { return QChar(char16_t(ReadByte())); }

QString TSReader::ReadFixedString(int capacity) {
  char buf[64];
  // The whole field is consumed, however short its text is, which keeps the next field aligned.
  // The buffer limits capacity to 63; the callers use at most 40.
  FStream.ReadBuffer(buf, capacity + 1);
  // The length byte is read as unsigned and capped: a damaged 200 in a field of capacity 6 gives 6
  // characters instead of reading past the field.
  const int len = std::min<int>(static_cast<unsigned char>(buf[0]), capacity);
  return DecodeAnsiString(QByteArray(buf + 1, len));
}

QString TSReader::ReadString6() { return ReadFixedString(6); }
QString TSReader::ReadString16() { return ReadFixedString(16); }
QString TSReader::ReadString20() { return ReadFixedString(20); }
QString TSReader::ReadString40() { return ReadFixedString(40); }

QString TSReader::ReadZeroTerminated(int width) {
  char buf[16];
  // All width bytes are consumed, including those after the zero. The buffer limits width to 16;
  // the callers pass 4 and 9.
  FStream.ReadBuffer(buf, width);
  const char* zero = static_cast<const char*>(std::memchr(buf, 0, size_t(width)));
  return DecodeAnsiString(QByteArray(buf, zero ? zero - buf : width));
}

QString TSReader::ReadShortDescriptor() { return ReadZeroTerminated(4); }
QString TSReader::ReadDescriptor() { return ReadZeroTerminated(9); }

QByteArray TSReader::ReadAnsiString() { return ReadBytes(ReadWord()); }
QByteArray TSReader::ReadAnsiMemo() { return ReadBytes(ReadInt32()); }

QString TSReader::ReadString(QByteArray* rawAnsi) {
  // This method and ReadStringInto hand each other the format they do not handle themselves. Both
  // must keep testing for the same value, or they would call each other without end.
  if (tStreamStringFormat == 3) {
    QString out;
    ReadStringInto(out, rawAnsi);
    return out;
  }
  QByteArray raw = ReadAnsiString();
  QString out = ConvertAnsiString(raw);
  if (rawAnsi) *rawAnsi = std::move(raw);
  return out;
}

void TSReader::ReadStringInto(QString& Dest, QByteArray* rawAnsi) {
  if (tStreamStringFormat != 3) {
    Dest = ReadString(rawAnsi);
    return;
  }
  const qint32 byteCount = ReadInt32();
  // The check comes before decoding because DecodeUnicodeInto reads straight from the stream's
  // bytes and does no bounds check of its own.
  if (byteCount < 0 || byteCount > Remaining()) RaiseStreamReadError();
  DecodeUnicodeInto(Dest, FStream.ConstData() + FStream.Position(), byteCount);
  FStream.SetPosition(FStream.Position() + byteCount);
  if (rawAnsi) rawAnsi->clear();
}

void TSReader::DecodeUnicodeInto(QString& Dest, const char* data, qint32 byteCount) {
  // An odd byte count drops its last byte here: 7 bytes give 3 characters, while the caller still
  // advances by 7. For a text of 10 characters, Dest's room is reused when its capacity lies
  // between 10 and 36. A shared Dest gets a new string, since writing into it would first copy the
  // old text.
  const qint64 units = byteCount / 2;
  // Room kept beyond twice the text would stay held by a short text read over a
  // long one. An empty text is made as a new read makes it. A text of the same
  // length (a tree read again) is overwritten where it stands: no resize asked.
  const bool room = units > 0 && Dest.isDetached() && Dest.capacity() >= units && Dest.capacity() <= 2 * units + 16;
  if (room && Dest.size() == units) {
    qFromLittleEndian<char16_t>(data, units, Dest.data());
    return;
  }
  if (room)
    Dest.resize(units);
  else
    Dest = QString(units, Qt::Uninitialized);
  qFromLittleEndian<char16_t>(data, units, Dest.data());
}

QString TSReader::ReadMemo() {
  if (tStreamStringFormat == 3) return ReadString();
  return ConvertAnsiString(ReadAnsiMemo());
}

bool TSReader::IsCyrillicAnsiString(const QByteArray& text) {
  if (text.isEmpty()) return false;
  if (text.startsWith("(RDC)")) return true;
  // In code page 1251 the basic Russian letters lie from 0xC0 up. Spaces, digits and punctuation
  // count against them, and a tie is not enough: 6 high bytes out of 10 pass, 5 do not.
  qsizetype high = 0;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0xC0) ++high;
  return high > text.size() - high;
}

QString TSReader::ConvertAnsiString(const QByteArray& text) {
  switch (tStreamStringFormat) {
    case 1:
      return DecodeCyrillicString(text);
    case 2:
      return IsCyrillicAnsiString(text) ? DecodeCyrillicString(text) : DecodeAnsiString(text);
    // Format 0 ends up here, as does any value other than 1 and 2.
    default:
      return DecodeAnsiString(text);
  }
}

QStringList TSReader::ReadStrColl() {
  const quint16 marker = ReadWord();
  if (marker != 69) throw EVardokError::CreateResFmt(3208, {QString::number(marker)});
  const qint32 count = ReadInt32();
  QStringList list;
  // No reserve: the count comes from the stream; every text consumes bytes, so a
  // damaged count ends in the stream read error.
  for (qint32 i = 0; i < count; ++i) list.append(ReadString());
  // The closing byte belongs to the collection and must be consumed, or the next field would start
  // one byte early. The form read by ReadUSStrColl has no such byte.
  ReadByte();
  std::sort(list.begin(), list.end(),
            [](const QString& a, const QString& b) { return a.compare(b) < 0; });
  // unique removes only neighbouring duplicates, so it depends on the sort before it.
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

QStringList TSReader::ReadUSStrColl() {
  const quint16 marker = ReadWord();
  if (marker != 70) throw EVardokError::CreateResFmt(3208, {QString::number(marker)});
  const qint32 count = ReadInt32();
  QStringList list;
  for (qint32 i = 0; i < count; ++i) list.append(ReadString());
  return list;
}

QPoint TSReader::Point16Read() {
  // The values are read into locals because C++ does not fix the order in which function arguments
  // are evaluated; reading inside the QPoint call could swap x and y.
  const qint16 x = ReadInt16();
  const qint16 y = ReadInt16();
  return QPoint(x, y);
}

QRect TSReader::Rect16Read() {
  const QPoint topLeft = Point16Read();
  const QPoint bottomRight = Point16Read();
  return QRect(topLeft, bottomRight);
}

QRect TSReader::Rect32Read() {
  const qint32 left = ReadInt32();
  const qint32 top = ReadInt32();
  const qint32 right = ReadInt32();
  const qint32 bottom = ReadInt32();
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

qint32 TSReader::IntB16To32Read() { return ReadInt16(); }

double TSReader::ReadReal() {
  uchar b[6];
  FStream.ReadBuffer(b, 6);
  // Byte 0 is the exponent, and an exponent of 0 means zero whatever the other bytes hold.
  const int exponent = b[0];
  if (exponent == 0) return 0.0;
  quint64 fraction = 0;
  // Bytes 5 down to 1 form a 40-bit number whose top bit is the sign; the other 39 bits are the
  // fraction.
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | b[i];
  const bool negative = (fraction >> 39) & 1;
  fraction &= (quint64(1) << 39) - 1;
  // The leading one bit is not stored and is put back as bit 39. Exponent 129 with fraction 0
  // gives 2^39 * 2^-39 = 1.0.
  double v = std::ldexp(double((quint64(1) << 39) | fraction), exponent - 129 - 39);
  if (negative) v = -v;
  return RoundReal48Value(v);
}

namespace {
// Objects nested inside objects; a damaged stream could otherwise recurse
// until the stack is gone.
thread_local int gSObjectDepth = 0;
constexpr int MaxSObjectDepth = 256;

struct TSObjectDepthScope {
  TSObjectDepthScope() { ++gSObjectDepth; }
  ~TSObjectDepthScope() { --gSObjectDepth; }
};
}  // namespace

std::unique_ptr<TSObject> TSReader::Get() {
  const quint16 classID = ReadWord();
  // Id 0 is a stored null reference: nothing follows it, and it does not count towards the nesting
  // depth.
  if (classID == 0) return nullptr;
  const TSObjectDepthScope depth;
  std::unique_ptr<TSObject> object;
  try {
    // The scope above has already counted this object, so 256 levels load and the next one raises.
    // The test sits inside the try so that the error is wrapped like other damage.
    if (gSObjectDepth > MaxSObjectDepth) RaiseStreamReadError();
    const TSObjectCreateFunc create = GetSObjectCreateFunc();
    // With no factory installed, every id other than 0 ends in error 3208.
    object = create ? create(classID) : nullptr;
    if (!object) throw EVardokError::CreateResFmt(3208, {QString::number(classID)});
    object->Load(*this);
  } catch (const std::exception& e) {
    // An unknown class id is stream damage like any other: wrapped as a bad block.
    object.reset();
    RaiseWrappedErrorRes(e, 1, 1631);
  }
  return object;
}

// The counterpart of WriteStreamHeader. It reads from the current position, which CheckStream
// leaves at 0, and records no loaded version.
void TSReader::SkipStreamHeader(const TSTMIdf& idf) {
  if (idf.IsEmpty()) return;
  Skip(2);
  const qint16 length = ReadInt16();
  Skip(length);  // a negative length is damage and raises the stream read error
  Skip(2);
}

// ---- TSWriter ---------------------------------------------------------------------------------

void TSWriter::WriteString(QStringView text) {
  const qint64 byteCount = qint64(text.size()) * 2;
  // The count is in bytes, not characters: AB is written as 4 and then 41 00 42 00.
  // StreamStringFormat has no influence here, so reading the text back needs format 3.
  WriteInt32(qint32(byteCount));
  if (byteCount == 0) return;
  if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
    FStream.Write(text.utf16(), byteCount);
  } else {
    // On a big-endian machine the characters are swapped into a buffer first, so the stored bytes
    // are the same on every platform.
    QByteArray buf(byteCount, Qt::Uninitialized);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), buf.data());
    FStream.Write(buf.constData(), byteCount);
  }
}

void TSWriter::WriteSTM_ID(const QString& id) {
  const qint16 count = qint16(id.size());
  WriteInt16(count);
  for (qint16 i = 0; i < count; ++i) WriteByte(quint8(id[i].unicode() & 0xFF));
}

void TSWriter::WriteStreamHeader(const TSTMIdf& idf, quint16 oldStreamClassID) {
  if (idf.IsEmpty()) return;
  // The order must match the offsets used by CheckStream. LOCOBJ with class id 2000 gives D0 07,
  // 0F 00, the 15 characters, then 01 01.
  WriteWord(oldStreamClassID);
  WriteSTM_ID(QString(idf.STM_ID));
  WriteByte(idf.STM_SVHi);
  WriteByte(idf.STM_SVLo);
}
