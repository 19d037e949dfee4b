#pragma once
// The memory stream of every stored object format: the format header (identifier
// and version) in front of it, and the typed little-endian reader and writer that
// the binary object stream and the record-by-record legacy readers are built on.
//
// Damaged input never crashes: every read checks the bytes that remain, and every
// length field is checked against them before anything is allocated; a short
// stream raises the stream read error ("Stream read error").
//
// The text mode of the readers (`StreamStringFormat`) and the loaded versions of
// the format identifiers are kept per thread, so two loads on two threads never
// see each other's settings.

#include <QByteArray>
#include <QLatin1String>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtEndian>
#include <QtGlobal>
#include <bit>
#include <cstring>
#include <memory>
#include <span>

#include "core/vardok_error.h"

class TSReader;
class TSWriter;

// ---- Format identifiers ------------------------------------------------------

// Identifies one file format: the identifier text written into the header and the
// version this program writes. The version of the last stream of the format read
// by a record-by-record reader (the loaded version) is kept per thread and starts
// equal to the written version.
struct TSTMIdf {
  QLatin1String STM_ID;  // ASCII; empty when the format has no header
  quint8 STM_SVHi = 0;   // major version written
  quint8 STM_SVLo = 0;   // minor version written

  // Loaded version of this identifier on the calling thread.
  quint8 STM_LVHi() const;
  quint8 STM_LVLo() const;
  void SetLoadedVersion(quint8 hi, quint8 lo) const;
  // STM_SVHi + STM_SVLo / 10 (the version number of the class JSON form).
  double HiAsReal() const;
  bool IsEmpty() const { return STM_ID.isEmpty(); }
};

// Sets the loaded version of the five graphic identifiers (CADGRF, CADSHB, LAYLST,
// SSCENE, PSCENE) back to their written version 0.18, on the calling thread.
void ResetSTMIdfLoadedVersions();

// Keeps the loaded version of one identifier and puts it back when the scope ends,
// also when a read fails.
class TSTMIdfLoadedVersionScope {
 public:
  explicit TSTMIdfLoadedVersionScope(const TSTMIdf& idf);
  ~TSTMIdfLoadedVersionScope();
  TSTMIdfLoadedVersionScope(const TSTMIdfLoadedVersionScope&) = delete;
  TSTMIdfLoadedVersionScope& operator=(const TSTMIdfLoadedVersionScope&) = delete;

 private:
  const TSTMIdf& FIdf;
  quint8 FHi;
  quint8 FLo;
};

// The identifier of plain objects: no header.
inline constexpr TSTMIdf STMIdf_None{};

// The format identifiers of every stored file kind.
inline constexpr TSTMIdf STMIdf_LOCOBJ{QLatin1String("Vardok20-LOCOBJ"), 1, 1};
inline constexpr TSTMIdf STMIdf_LTPDEF{QLatin1String("Vardok20-LTPDEF"), 2, 0};
inline constexpr TSTMIdf STMIdf_DICREG{QLatin1String("Vardok20-DICREG"), 2, 2};
inline constexpr TSTMIdf STMIdf_DICSTM{QLatin1String("Vardok20-DICSTM"), 2, 2};
inline constexpr TSTMIdf STMIdf_MSKREG{QLatin1String("Vardok20-MSKREG"), 2, 0};
inline constexpr TSTMIdf STMIdf_MASK{QLatin1String("Vardok20-MASK"), 6, 0};
inline constexpr TSTMIdf STMIdf_UGLCONFIG{QLatin1String("VARDOK-UGLCONFIG"), 1, 0};
inline constexpr TSTMIdf STMIdf_HALDENCONFIG{QLatin1String("VARDOK-HALDENCONFIG"), 3, 0};
inline constexpr TSTMIdf STMIdf_ONLINEOTVERSIONS{QLatin1String("VARDOK-ONLINEOTVERSIONS"), 1, 0};
inline constexpr TSTMIdf STMIdf_MESIMPORTCFG{QLatin1String("VARDOK-MESIMPORTCFG"), 1, 0};
inline constexpr TSTMIdf STMIdf_IMPORTOBJECTGROUPCFG{QLatin1String("VARDOK-IMPORTOBJECTGROUPCFG"), 1, 0};
inline constexpr TSTMIdf STMIdf_GRAINCONFIG{QLatin1String("VARDOK-GRAINCONFIG"), 1, 1};
inline constexpr TSTMIdf STMIdf_INVDEF{QLatin1String("Vardok20-INVDEF"), 2, 3};
inline constexpr TSTMIdf STMIdf_CompListObj{QLatin1String("Vardok20-CompListObj"), 2, 2};
inline constexpr TSTMIdf STMIdf_DTOPTIONS{QLatin1String("Vardok20-DTOPTIONS"), 1, 3};
inline constexpr TSTMIdf STMIdf_Methoden{QLatin1String("Vardok20-Methoden"), 1, 0};
inline constexpr TSTMIdf STMIdf_MESVALEXT{QLatin1String("Vardok-MESVALEXT"), 2, 0};
inline constexpr TSTMIdf STMIdf_SONFLT{QLatin1String("Vardok-SONFLT"), 1, 1};
inline constexpr TSTMIdf STMIdf_SolutionDesign{QLatin1String("Vardok-SolutionDesign"), 2, 0};
inline constexpr TSTMIdf STMIdf_USERSANDGROUPS{QLatin1String("VARDOK-USERSANDGROUPS"), 2, 0};
inline constexpr TSTMIdf STMIdf_UPDATES{QLatin1String("VARDOK-UPDATES"), 2, 0};
inline constexpr TSTMIdf STMIdf_UNITSYSTEM{QLatin1String("VARDOK-UNITSYSTEM"), 3, 0};
inline constexpr TSTMIdf STMIdf_USERUNITSYSTEM{QLatin1String("VARDOK-USERUNITSYSTEM"), 1, 0};
inline constexpr TSTMIdf STMIdf_ObjectConversion{QLatin1String("Vardok20-ObjectConversion"), 2, 0};
inline constexpr TSTMIdf STMIdf_VardokXMLTemplateConfiguration{QLatin1String("Vardok20-VardokXMLTemplateConfiguration"), 3, 0};
inline constexpr TSTMIdf STMIdf_VardokXMLDocumentTemplate{QLatin1String("Vardok20-VardokXMLDocumentTemplate"), 1, 0};
inline constexpr TSTMIdf STMIdf_VardokCxUserView{QLatin1String("Vardok-VardokCxUserView"), 1, 0};
inline constexpr TSTMIdf STMIdf_SystemConfig{QLatin1String("Vardok-SystemConfig"), 1, 0};
inline constexpr TSTMIdf STMIdf_VardokEmbeddedGISMap{QLatin1String("Vardok20-VardokEmbeddedGISMap"), 6, 0};
inline constexpr TSTMIdf STMIdf_VardokEmbeddedGISInterpolation{QLatin1String("Vardok-VardokEmbeddedGISInterpolation"), 1, 0};
inline constexpr TSTMIdf STMIdf_VardokEmbeddedGISGeometry{QLatin1String("Vardok-VardokEmbeddedGISGeometry"), 2, 0};
inline constexpr TSTMIdf STMIdf_VardokEmbeddedGISProcess{QLatin1String("Vardok-VardokEmbeddedGISProcess"), 1, 0};
inline constexpr TSTMIdf STMIdf_InterpolationExport{QLatin1String("Vardok20-InterpolationExport"), 3, 0};
inline constexpr TSTMIdf STMIdf_VardokDeveloperDocumentation{QLatin1String("Vardok-VardokDeveloperDocumentation"), 1, 0};
inline constexpr TSTMIdf STMIdf_SystemPaperSizes{QLatin1String("Vardok-SystemPaperSizes"), 1, 0};
inline constexpr TSTMIdf STMIdf_DynamicMeasurementData{QLatin1String("Vardok-DynamicMeasurementData"), 1, 0};
inline constexpr TSTMIdf STMIdf_CalcFormulas{QLatin1String("Vardok-CalcFormulas"), 1, 0};
inline constexpr TSTMIdf STMIdf_DocumentImportRegExStandards{QLatin1String("Vardok-DocumentImportRegExStandards"), 1, 0};
inline constexpr TSTMIdf STMIdf_HTTP_ServerErrorStack{QLatin1String("Vardok-HTTP_ServerErrorStack"), 1, 0};
inline constexpr TSTMIdf STMIdf_HTML_Templates{QLatin1String("Vardok-HTML-Templates"), 1, 0};
inline constexpr TSTMIdf STMIdf_HTTP_SQLPublications{QLatin1String("Vardok-HTTP-SQLPublications"), 1, 0};
inline constexpr TSTMIdf STMIdf_DSTypesHolder{QLatin1String("Vardok-DSTypesHolder"), 1, 0};
inline constexpr TSTMIdf STMIdf_LayoutReferenceList{QLatin1String("Vardok-LayoutReferenceList"), 1, 0};
inline constexpr TSTMIdf STMIdf_MeasurementDataTypes{QLatin1String("Vardok-MeasurementDataTypes"), 1, 0};
inline constexpr TSTMIdf STMIdf_VardokServiceConfiguration{QLatin1String("VardokServiceConfiguration"), 7, 0};
inline constexpr TSTMIdf STMIdf_VardokWMSConfiguration{QLatin1String("VardokWMSConfiguration"), 1, 0};
inline constexpr TSTMIdf STMIdf_DatabaseConnectionConfig{QLatin1String("Vardok Database Connection Config"), 1, 0};
inline constexpr TSTMIdf STMIdf_MethodRestrictionConfig{QLatin1String("Vardok Method Restriction Config"), 1, 0};
inline constexpr TSTMIdf STMIdf_MobileConfig{QLatin1String("Vardok Mobile Config"), 1, 0};
inline constexpr TSTMIdf STMIdf_PluginContainerConfig{QLatin1String("Vardok Plugin Container Config"), 1, 0};
inline constexpr TSTMIdf STMIdf_IXFLTS{QLatin1String("Vardok20-IXFLTS"), 0, 1};
inline constexpr TSTMIdf STMIdf_VLQOBJECT{QLatin1String("Vardok-VLQOBJECT"), 9, 0};
inline constexpr TSTMIdf STMIdf_Chart{QLatin1String("Vardok30-Chart"), 1, 0};
inline constexpr TSTMIdf STMIdf_Z_Layout{QLatin1String("Vardok30-Z-Layout"), 1, 0};
inline constexpr TSTMIdf STMIdf_CADGRF{QLatin1String("Vardok20-CADGRF"), 0, 18};
inline constexpr TSTMIdf STMIdf_CADSHB{QLatin1String("Vardok20-CADSHB"), 0, 18};
inline constexpr TSTMIdf STMIdf_LAYLST{QLatin1String("Vardok20-LAYLST"), 0, 18};
inline constexpr TSTMIdf STMIdf_SSCENE{QLatin1String("Vardok20-SSCENE"), 0, 18};
inline constexpr TSTMIdf STMIdf_PSCENE{QLatin1String("Vardok20-PSCENE"), 0, 18};
inline constexpr TSTMIdf STMIdf_SGNLIB{QLatin1String("Vardok20-SGNLIB"), 2, 2};
inline constexpr TSTMIdf STMIdf_SYMLIB{QLatin1String("Vardok20-SYMLIB"), 2, 0};
inline constexpr TSTMIdf STMIdf_USRPAL{QLatin1String("Vardok-USRPAL"), 3, 0};
inline constexpr TSTMIdf STMIdf_Publication{QLatin1String("Vardok-Publication"), 1, 0};
inline constexpr TSTMIdf STMIdf_DicRegItemLocal{QLatin1String("Vardok-DicRegItemLocal"), 1, 0};
inline constexpr TSTMIdf STMIdf_LOCMESQUERY{QLatin1String("Vardok30-LOCMESQUERY"), 5, 0};
inline constexpr TSTMIdf STMIdf_ADCSTRUC{QLatin1String("Vardok-ADCSTRUC"), 2, 0};
inline constexpr TSTMIdf STMIdf_Selection{QLatin1String("Vardok30-Selection"), 1, 0};

// One row of the list of every format identifier: the identifier and the
// record-by-record class id of the root of the format's older form (0 for none).
struct TSTMIdfListEntry {
  const TSTMIdf* Idf;
  quint16 OldStreamClassID;
};
// All format identifiers, the empty one first.
std::span<const TSTMIdfListEntry> STMIdfList();
// The identifier with exactly this text, nullptr when none.
const TSTMIdf* FindSTMIdf(QStringView id);

// ---- Interfaces of stored classes --------------------------------------------

// Implemented by every class that has a format identifier. Returns the identifier
// and, in OldStreamClassID, the value of the header's first field.
class IVardokStream {
 public:
  virtual TSTMIdf GetStmIdf(quint16& OldStreamClassID) = 0;

 protected:
  ~IVardokStream() = default;
};

// Implemented by classes that keep a history of their changes; the binary writer
// commits a modified object before its node is written.
class IVardokChangeTracker {
 public:
  virtual bool Modified() = 0;
  virtual void DoCommit() = 0;

 protected:
  ~IVardokChangeTracker() = default;
};

// ---- Text mode of the readers ------------------------------------------------

// How readers decode texts, per thread: 3 (default) = UTF-16LE with a 4-byte byte
// count; 0, 1, 2 = 8-bit texts in the system ANSI code page (0), code page 1251
// (1), or code page 1251 when the text looks Cyrillic (2). Writers always write 3.
quint8 StreamStringFormat();
void SetStreamStringFormat(quint8 format);

// Switches StreamStringFormat for one read and puts the previous value back when
// the scope ends, also on failure.
class TStreamStringFormatScope {
 public:
  explicit TStreamStringFormatScope(quint8 format);
  ~TStreamStringFormatScope();
  TStreamStringFormatScope(const TStreamStringFormatScope&) = delete;
  TStreamStringFormatScope& operator=(const TStreamStringFormatScope&) = delete;

 private:
  quint8 FPrevious;
};

// 8-bit texts in the system ANSI code page and in code page 1251.
QString DecodeAnsiString(const QByteArray& bytes);
QByteArray EncodeAnsiString(QStringView text);
QString DecodeCyrillicString(const QByteArray& bytes);

// ---- Errors --------------------------------------------------------------------

// The stream read error: a stream that ends inside a field, or a length field
// larger than the data that remains.
[[noreturn]] void RaiseStreamReadError();
inline constexpr const char* StreamReadErrorText = "Stream read error";

// ---- Record-by-record (legacy) objects ------------------------------------------

// Base of the objects of the older record-by-record stream form. A legacy object
// starts with all fields zero and its Load sets up everything it needs.
class TSObject {
 public:
  virtual ~TSObject() = default;
  virtual void Load(TSReader& reader);
};

// Creates an empty legacy object of the class registered under a stream class id;
// raises message 3208 for an id without class. The legacy framework installs it
// when its classes are registered.
using TSObjectCreateFunc = std::unique_ptr<TSObject> (*)(quint16 classID);
void SetSObjectCreateFunc(TSObjectCreateFunc func);
TSObjectCreateFunc GetSObjectCreateFunc();

// ---- Clipboard -----------------------------------------------------------------

// The clipboard the stream transfers go through. The service has no desktop
// clipboard: by default a process-wide in-memory one is used; a program with a
// desktop clipboard may install its own. While open, the first SetData empties
// the clipboard.
class TVardokClipboard {
 public:
  virtual ~TVardokClipboard() = default;
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool SetData(quint32 format, const QByteArray& data) = 0;
  virtual bool HasFormat(quint32 format) = 0;
  virtual QByteArray GetData(quint32 format) = 0;
};
TVardokClipboard& VardokClipboard();
// Installs another clipboard (not owned); nullptr restores the in-memory one.
void SetVardokClipboard(TVardokClipboard* clipboard);

// ---- The memory stream ------------------------------------------------------------

// A growable memory stream with a position. Writing past the end extends it;
// SetPosition may move past the end (reads there give nothing).
//
// The byte array may hold room beyond the stream's size, so that a run of small
// writes grows it geometrically instead of once per field; Data() answers exactly
// the stream's bytes.
class TVardokStream {
 public:
  TVardokStream() = default;
  explicit TVardokStream(const QByteArray& data) : FData(data), FSize(data.size()) {}

  qint64 Size() const { return FSize; }
  // Truncates or extends with zero bytes; the position is kept within the new size.
  void SetSize(qint64 size);
  qint64 Position() const { return FPosition; }
  void SetPosition(qint64 position) { FPosition = position < 0 ? 0 : position; }
  // Bytes between the position and the end (0 when the position is past the end).
  qint64 Remaining() const { return FPosition < FSize ? FSize - FPosition : 0; }
  void Clear();

  // Reads up to count bytes; answers how many were read.
  qint64 Read(void* buffer, qint64 count);
  // Reads exactly count bytes or raises the stream read error (reading nothing).
  void ReadBuffer(void* buffer, qint64 count) {
    if (count < 0 || count > Remaining()) RaiseStreamReadError();
    if (count == 0) return;
    std::memcpy(buffer, FData.constData() + FPosition, size_t(count));
    FPosition += count;
  }
  void Write(const void* buffer, qint64 count) {
    // Within the room already held and without a gap: a plain copy.
    if (count > 0 && FPosition <= FSize && count <= FData.size() - FPosition) {
      std::memcpy(FData.data() + FPosition, buffer, size_t(count));
      FPosition += count;
      if (FPosition > FSize) FSize = FPosition;
      return;
    }
    WriteGrowing(buffer, count);
  }

  // The stream's bytes (exactly Size() of them).
  const QByteArray& Data() const {
    if (FData.size() != FSize) FData.truncate(FSize);
    return FData;
  }
  // The first byte of the stream's content, valid up to Size() bytes and until
  // the stream is changed; no copy is made.
  const char* ConstData() const { return FData.constData(); }
  // Replaces the content; the position becomes 0.
  void SetData(const QByteArray& data);

  // True when the stream begins with a header carrying idf. Never raises. Leaves
  // the position at 0 except when the stream is too short for such a header.
  bool HasCorrectHeader(const TSTMIdf& idf);
  // Validates the header against idf and the program's version: 1633 for a short
  // stream or another identifier, 1627 for a newer version. Answers major + 256 x
  // minor of the stream. The position is 0 afterwards, also on failure.
  quint16 CheckStream(const TSTMIdf& idf);
  // Reads one record-by-record object at the current position (nullptr for id 0).
  std::unique_ptr<TSObject> Get();

  // The text in the system ANSI code page, all bytes, no length or terminator.
  void WriteSingleAnsiString(QStringView text);
  // The whole content decoded with the system ANSI code page, or with UTF-8.
  QString ReadSingleAnsiString();
  QString ReadSingleUTF8String();

  // Puts the whole content on the clipboard under the format. With
  // singleClipboardCopy the clipboard is opened before and closed after; else
  // the caller holds it open. A failure is not reported.
  void CopyToClipboardFormat(quint32 format, bool singleClipboardCopy);
  // When the clipboard offers the format, the stream becomes its content. Errors
  // are swallowed.
  void PasteFromClipboardFormat(quint32 format);

 private:
  void WriteGrowing(const void* buffer, qint64 count);

  // The stream's bytes, then possibly room: bytes beyond FSize are not content.
  mutable QByteArray FData;
  qint64 FSize = 0;
  qint64 FPosition = 0;
};

// ---- Typed reader ----------------------------------------------------------------

// Reads little-endian fields at the stream's position, which follows every byte
// consumed. Every read raises the stream read error when the stream ends early.
class TSReader {
 public:
  explicit TSReader(TVardokStream& stream) : FStream(stream) {}
  TSReader(const TSReader&) = delete;
  TSReader& operator=(const TSReader&) = delete;

  TVardokStream& Stream() { return FStream; }
  qint64 Remaining() const { return FStream.Remaining(); }

  // Raw read of exactly count bytes.
  void Read(void* buffer, qint64 count) { FStream.ReadBuffer(buffer, count); }
  // count raw bytes into a new array; the count is checked before allocating.
  QByteArray ReadBytes(qint64 count);
  void Skip(qint64 count);

  quint8 ReadByte() { return ReadLE<quint8>(); }
  qint8 ReadShortInt() { return ReadLE<qint8>(); }
  qint16 ReadInt16() { return ReadLE<qint16>(); }
  quint16 ReadWord() { return ReadLE<quint16>(); }
  qint32 ReadInt32() { return ReadLE<qint32>(); }
  quint32 ReadUInt32() { return ReadLE<quint32>(); }
  qint64 ReadInt64() { return ReadLE<qint64>(); }
  quint64 ReadUInt64() { return ReadLE<quint64>(); }
  float ReadSingle() { return std::bit_cast<float>(ReadUInt32()); }
  double ReadDouble() { return std::bit_cast<double>(ReadUInt64()); }

  // One byte as a character code 0..255.
  QChar ReadAnsiChar();
  // Fixed fields of 7, 17, 21, 41 bytes: a length byte and the characters (ANSI).
  QString ReadString6();
  QString ReadString16();
  QString ReadString20();
  QString ReadString40();
  // Fixed fields of 4 and 9 bytes: the characters up to the first zero byte (ANSI).
  QString ReadShortDescriptor();
  QString ReadDescriptor();
  // 2-byte unsigned length, or 4-byte length, then the raw 8-bit text.
  QByteArray ReadAnsiString();
  QByteArray ReadAnsiMemo();
  // A text in the form of StreamStringFormat: 3 = 4-byte byte count and UTF-16LE
  // (an odd last byte is consumed and ignored); else a 2-byte length (ReadString)
  // or 4-byte length (ReadMemo) and 8-bit text decoded by ConvertAnsiString. When
  // rawAnsi is given it receives the undecoded 8-bit bytes (empty in form 3).
  QString ReadString(QByteArray* rawAnsi = nullptr);
  // ReadString into Dest. In form 3 the text is decoded into Dest's own room when
  // Dest holds it alone and it fits without much to spare, so a reload of many
  // objects takes no text allocation each.
  void ReadStringInto(QString& Dest, QByteArray* rawAnsi = nullptr);
  // The form-3 text of byteCount checked bytes at data into Dest, as ReadStringInto
  // decodes it.
  static void DecodeUnicodeInto(QString& Dest, const char* data, qint32 byteCount);
  QString ReadMemo();
  // Not empty and either begins with "(RDC)" or has more bytes of 0xC0 or above
  // than below.
  static bool IsCyrillicAnsiString(const QByteArray& text);
  // Decodes by StreamStringFormat: 2 Cyrillic test, 1 code page 1251, else ANSI.
  static QString ConvertAnsiString(const QByteArray& text);
  // Marker 69, count, texts, one ignored byte: sorted, duplicates dropped.
  QStringList ReadStrColl();
  // Marker 70, count, texts: in stream order.
  QStringList ReadUSStrColl();
  // Two 2-byte signed values, sign-extended.
  QPoint Point16Read();
  // left, top, right, bottom; right() and bottom() of the QRect are the stored values.
  QRect Rect16Read();
  QRect Rect32Read();
  qint32 IntB16To32Read();
  // 6-byte 48-bit real, rounded to at most 11 significant digits and 8 decimals.
  double ReadReal();
  // 2-byte record-by-record class id, then the object; nullptr for id 0.
  std::unique_ptr<TSObject> Get();

  // Skips a format header (2 bytes, a 2-byte-length 8-bit text, 2 bytes) when idf
  // is not empty. Nothing is compared.
  void SkipStreamHeader(const TSTMIdf& idf);

 private:
  template <typename T>
  T ReadLE() {
    uchar buf[sizeof(T)];
    FStream.ReadBuffer(buf, sizeof(T));
    return qFromLittleEndian<T>(buf);
  }
  QString ReadFixedString(int capacity);
  QString ReadZeroTerminated(int width);
  TVardokStream& FStream;
};

// ---- Typed writer -----------------------------------------------------------------

// Writes little-endian fields at the stream's position.
class TSWriter {
 public:
  explicit TSWriter(TVardokStream& stream) : FStream(stream) {}
  TSWriter(const TSWriter&) = delete;
  TSWriter& operator=(const TSWriter&) = delete;

  TVardokStream& Stream() { return FStream; }

  // Raw write of count bytes.
  void Write(const void* buffer, qint64 count) { FStream.Write(buffer, count); }

  void WriteByte(quint8 value) { FStream.Write(&value, 1); }
  void WriteShortInt(qint8 value) { FStream.Write(&value, 1); }
  void WriteInt16(qint16 value) { WriteLE(value); }
  void WriteWord(quint16 value) { WriteLE(value); }
  void WriteInt32(qint32 value) { WriteLE(value); }
  void WriteUInt32(quint32 value) { WriteLE(value); }
  void WriteInt64(qint64 value) { WriteLE(value); }
  void WriteUInt64(quint64 value) { WriteLE(value); }
  void WriteSingle(float value) { WriteLE(std::bit_cast<quint32>(value)); }
  void WriteDouble(double value) { WriteLE(std::bit_cast<quint64>(value)); }

  // 4-byte byte count n of the UTF-16LE form, then the n bytes.
  void WriteString(QStringView text);
  void WriteMemo(QStringView text) { WriteString(text); }
  // 2-byte signed character count, then one byte per character (its low 8 bits).
  void WriteSTM_ID(const QString& id);

  // The format header when idf is not empty: OldStreamClassID (2 bytes), the
  // identifier by WriteSTM_ID, major and minor version. Nothing otherwise.
  void WriteStreamHeader(const TSTMIdf& idf, quint16 oldStreamClassID);

 private:
  template <typename T>
  void WriteLE(T value) {
    uchar buf[sizeof(T)];
    qToLittleEndian<T>(value, buf);
    FStream.Write(buf, sizeof(T));
  }
  TVardokStream& FStream;
};
