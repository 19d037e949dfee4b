#pragma once
// Hand-made binary object streams for the framework tests.

#include <QByteArray>
#include <QString>
#include <initializer_list>

#include "framework/persistent/vardok_stream.h"

// Writes nodes and items field by field, so tests can build streams that no
// class would write (foreign ids, wrong kinds, damaged counts).
class TStreamBuilder {
 public:
  TStreamBuilder() : FWriter(FStream) {}
  TStreamBuilder& Node(quint8 ident, quint16 classId, qint32 count) {
    FWriter.WriteByte(1);
    FWriter.WriteByte(ident);
    FWriter.WriteWord(classId);
    FWriter.WriteInt32(count);
    return *this;
  }
  // A child node inside an item list: the tag is written by Node.
  TStreamBuilder& String(quint8 ident, const QString& v) {
    FWriter.WriteByte(2);
    FWriter.WriteByte(ident);
    FWriter.WriteString(v);
    return *this;
  }
  TStreamBuilder& Byte(quint8 ident, quint8 v) {
    FWriter.WriteByte(3);
    FWriter.WriteByte(ident);
    FWriter.WriteByte(v);
    return *this;
  }
  TStreamBuilder& Int16(quint8 ident, qint16 v) {
    FWriter.WriteByte(4);
    FWriter.WriteByte(ident);
    FWriter.WriteInt16(v);
    return *this;
  }
  TStreamBuilder& Int32(quint8 ident, qint32 v) {
    FWriter.WriteByte(5);
    FWriter.WriteByte(ident);
    FWriter.WriteInt32(v);
    return *this;
  }
  TStreamBuilder& Real(quint8 ident, double v) {
    FWriter.WriteByte(8);
    FWriter.WriteByte(ident);
    FWriter.WriteDouble(v);
    return *this;
  }
  TStreamBuilder& Raw(std::initializer_list<quint8> bytes) {
    for (quint8 b : bytes) FWriter.WriteByte(b);
    return *this;
  }
  QByteArray Bytes() const { return FStream.Data(); }

 private:
  TVardokStream FStream;
  TSWriter FWriter;
};

inline QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// The bytes an object writes.
template <class T>
QByteArray StoredBytes(T& obj) {
  TVardokStream s;
  obj.SaveVardokClassToStream(s);
  return s.Data();
}

// Loads bytes into an object from position 0.
template <class T>
void LoadBytes(T& obj, const QByteArray& bytes) {
  TVardokStream s(bytes);
  obj.LoadVardokClassFromStream(s);
}
