#pragma once
// Shared set-up of the fuzz targets: one process-wide start like the service's
// (class registry, message tables), and helpers that cut the fuzzer's bytes into
// the arguments of the parser under test. An EVardokError or any other
// std::exception is a parser's defined answer to bad input; a crash, a sanitizer
// report, a leak, a timeout or a huge allocation is a finding.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "framework/persistent/class_id_table.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"

namespace fuzz {

// Qt, the class registry with every linked class, the message tables; once.
inline void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  static int argc = 1;
  static char name[] = "vardok-fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  (void)app;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  InitVardokClassRegistry();
  for (int table = 1; table <= 3; ++table) RegisterVardokClassTable(table);
  LoadMessageTables();
  RegisterVardokClassTable(4);
}

// A private folder for the targets that read files; removed at exit.
inline const QString& TempFolder() {
  static QTemporaryDir dir;
  static const QString path = dir.path();
  return path;
}

// Writes the bytes into the file (replaced), when its folder exists.
inline void WriteFile(const QString& AFileName, const QByteArray& ABytes) {
  QFile f(AFileName);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(ABytes);
}

// Whether the path lies below the folder (both as texts, the folder without a closing "/").
inline bool PathBelow(const QString& APath, const QString& AFolder) {
  return APath.startsWith(AFolder + QLatin1Char('/'));
}

// Reads the fuzzer's bytes front to back: single bytes and numbers from the front,
// texts as runs up to a zero byte (the last text takes the rest).
class TInput {
 public:
  TInput(const uint8_t* data, size_t size) : FData(reinterpret_cast<const char*>(data)), FSize(size) {}
  bool AtEnd() const { return FPos >= FSize; }
  uint8_t Byte() { return AtEnd() ? 0 : static_cast<uint8_t>(FData[FPos++]); }
  uint16_t Word() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
  int32_t Int32() { return static_cast<int32_t>(Word() | (static_cast<uint32_t>(Word()) << 16)); }
  double Double() {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(Byte()) << (8 * i);
    double d;
    static_assert(sizeof d == sizeof bits);
    memcpy(&d, &bits, sizeof d);
    return d;
  }
  QByteArray Bytes() {
    const size_t start = FPos;
    while (FPos < FSize && FData[FPos] != '\0') ++FPos;
    QByteArray b(FData + start, static_cast<qsizetype>(FPos - start));
    if (FPos < FSize) ++FPos;
    return b;
  }
  QString Text() { return QString::fromUtf8(Bytes()); }
  QByteArray Rest() {
    QByteArray b(FData + FPos, static_cast<qsizetype>(FSize - FPos));
    FPos = FSize;
    return b;
  }

 private:
  const char* FData;
  size_t FSize;
  size_t FPos = 0;
};

// Runs one call; the parsers' own errors are their answers.
template <class F>
void Run(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

// The ids of every registered class with a factory, in id order.
inline const std::vector<quint16>& ClassIds() {
  static const std::vector<quint16> ids = [] {
    std::vector<quint16> v;
    for (const TVardokClassIdRow& row : VardokClassIdTable())
      if (GetVardokClass(row.id)) v.push_back(row.id);
    return v;
  }();
  return ids;
}

// A class id: the two bytes as an id when it is a registered class with a factory,
// else one of those classes picked by them.
inline quint16 PickClassId(TInput& in) {
  const quint16 w = in.Word();
  if (GetVardokClass(w)) return w;
  return ClassIds()[w % ClassIds().size()];
}

// Loads the bytes as a stored file into a new root of class T, with the class's
// current header in front when asked.
template <class T>
void LoadFile(QByteArray bytes, bool withHeader) {
  auto o = T::CreateRoot();
  if (withHeader) {
    quint16 oldID = 0;
    const TSTMIdf idf = o->GetStmIdf(oldID);
    TVardokStream h;
    TSWriter(h).WriteStreamHeader(idf, oldID);
    bytes.prepend(h.Data());
  }
  TVardokStream s(bytes);
  o->LoadVardokClassFromStream(s);
}

}  // namespace fuzz

// Defines the target's entry points with the shared start-up; the body follows as
// that of a function of (const uint8_t* data, size_t size).
#define VARDOK_FUZZ_TARGET                                                     \
  static void VardokFuzzOneInput(const uint8_t* data, size_t size);            \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                         \
    fuzz::Init();                                                              \
    return 0;                                                                  \
  }                                                                            \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {    \
    VardokFuzzOneInput(data, size);                                            \
    return 0;                                                                  \
  }                                                                            \
  static void VardokFuzzOneInput(const uint8_t* data, size_t size)
