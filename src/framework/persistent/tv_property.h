#pragma once
// Property items: small objects that each hold one value of a fixed kind and
// carry the ident under which their class declared them. Every write of a value, of
// any kind, is noted for watchers (TV_Object::Watch).

#include <QByteArray>
#include <QString>
#include <QSysInfo>
#include <cstring>
#include <iterator>
#include <memory>

#include "framework/persistent/tv_object.h"
#include "framework/persistent/vardok_class_info.h"
#include "framework/persistent/vardok_variant.h"

class TVardokStream;

class TV_Property : public TV_Object {
 public:
  TV_Property() : TV_Object(KindProperty) {}

  // A property needs less alignment than an object: its own head (item_blocks.h).
  static void* operator new(std::size_t ASize);
  static void* operator new(std::size_t, void* APlace) noexcept { return APlace; }
  static void operator delete(void* APtr) noexcept;
  static void operator delete(void*, void*) noexcept {}

  virtual TV_PropertyClass ClassType() const = 0;
  // Copies the value (not the ident) of a property of the same class.
  virtual void AssignValue(const TV_Property& Source) = 0;
  // The value as a variant of the kind's variant type.
  virtual TVardokVariant GetVariantValue() const = 0;
  // Converts the variant to the kind's value and stores it; on a conversion
  // failure the old value stays.
  virtual void SetVariantValue(const TVardokVariant& V) = 0;
  // The two-letter type code of the class XML.
  virtual QString GetClassXMLIdent() const = 0;
  // Whether the value counts as empty (left out by the text forms).
  virtual bool GetIsEmptyValue() const = 0;

  // A new property of the class with ident 0 and zero value.
  static std::unique_ptr<TV_Property> NewProperty(TV_PropertyClass PropertyClass);
  // The property class of a stream tag, nil for a tag that is no property kind.
  static TV_PropertyClass PropertyClassOfTag(quint8 Tag) {
    return Tag < std::size(TagClasses) ? TagClasses[Tag] : nullptr;
  }
  // The property class of an exact property class name, nil for any other name.
  static TV_PropertyClass PropertyClassByName(const QString& ClassName);

 private:
  static const TV_PropertyClass TagClasses[16];
};

// A property kind gives each member its initial value in its declaration: its
// instances are made without value-initialisation (tv_property.cpp).
#define VARDOK_PROPERTY_CLASS(Name)                                    \
 public:                                                               \
  static const TV_PropertyClassInfo ClassInfo;                         \
  static TV_PropertyClass StaticClass() { return &ClassInfo; }         \
  TV_PropertyClass ClassType() const override { return &ClassInfo; }   \
  void AssignValue(const TV_Property& Source) override;                \
  TVardokVariant GetVariantValue() const override;                     \
  void SetVariantValue(const TVardokVariant& V) override;              \
  QString GetClassXMLIdent() const override;                           \
  bool GetIsEmptyValue() const override;                               \
  void TVStore(TSWriter& W) override;                                  \
  void TVLoad(TSReader& R) override;

class TV_PropertyByte : public TV_Property {
  VARDOK_PROPERTY_CLASS(TV_PropertyByte)
  quint8 Value() const { return FValue; }
  void SetValue(quint8 V) {
    FValue = V;
    NoteWatchedChange();
  }
  bool AsBoolean() const { return FValue != 0; }
  void SetAsBoolean(bool V) {
    FValue = V ? 1 : 0;
    NoteWatchedChange();
  }

 private:
  quint8 FValue = 0;
};

class TV_PropertyInt16 : public TV_Property {
  VARDOK_PROPERTY_CLASS(TV_PropertyInt16)
  qint16 Value() const { return FValue; }
  void SetValue(qint16 V) {
    FValue = V;
    NoteWatchedChange();
  }

 private:
  qint16 FValue = 0;
};

class TV_PropertyInt32 : public TV_Property {
  VARDOK_PROPERTY_CLASS(TV_PropertyInt32)
  qint32 Value() const { return FValue; }
  void SetValue(qint32 V) {
    FValue = V;
    NoteWatchedChange();
  }

 private:
  qint32 FValue = 0;
};

class TV_PropertyWord16 : public TV_Property {
  VARDOK_PROPERTY_CLASS(TV_PropertyWord16)
  quint16 Value() const { return FValue; }
  void SetValue(quint16 V) {
    FValue = V;
    NoteWatchedChange();
  }

 private:
  quint16 FValue = 0;
};

class TV_PropertyWord32 : public TV_Property {
  VARDOK_PROPERTY_CLASS(TV_PropertyWord32)
  quint32 Value() const { return FValue; }
  void SetValue(quint32 V) {
    FValue = V;
    NoteWatchedChange();
  }

 private:
  quint32 FValue = 0;
};

class TV_PropertyUInt64 : public TV_Property {
  VARDOK_PROPERTY_CLASS(TV_PropertyUInt64)
  quint64 Value() const { return FValue; }
  void SetValue(quint64 V) {
    FValue = V;
    NoteWatchedChange();
  }

 private:
  quint64 FValue = 0;
};

class TV_PropertyReal : public TV_Property {
  VARDOK_PROPERTY_CLASS(TV_PropertyReal)
  double Value() const { return FValue; }
  void SetValue(double V) {
    FValue = V;
    NoteWatchedChange();
  }

 private:
  double FValue = 0;
};

// Days since 1899-12-30 with the time of day as fraction.
class TV_PropertyDateTime : public TV_Property {
  VARDOK_PROPERTY_CLASS(TV_PropertyDateTime)
  double Value() const { return FValue; }
  void SetValue(double V) {
    FValue = V;
    NoteWatchedChange();
  }

 private:
  double FValue = 0;
};

// Time of day as a fraction of a day.
class TV_PropertyTime : public TV_Property {
  VARDOK_PROPERTY_CLASS(TV_PropertyTime)
  double Value() const { return FValue; }
  void SetValue(double V) {
    FValue = V;
    NoteWatchedChange();
  }

 private:
  double FValue = 0;
};

class TV_PropertyString : public TV_Property {
  VARDOK_PROPERTY_CLASS(TV_PropertyString)
  const QString& Value() const { return FValue; }
  void SetValue(const QString& V) {
    FValue = V;
    NoteWatchedChange();
  }
  // The text before the first "=", empty when there is none.
  QString ParamName() const;
  // The text after the first "=", empty when there is none.
  QString ParamValue() const;
  // What TVLoad reads from the UTF-16 stream form, from the checked payload after
  // the ident: the text of AByteCount bytes at AText. A text read again over one of
  // the same length in room of its own (a tree reloaded) is copied where it stands,
  // inline; the room rule is the decoder's (TSReader::DecodeUnicodeInto).
  [[gnu::always_inline]] void LoadUnicode(quint8 AIdent, const char* AText, qint32 AByteCount) {
    const qsizetype units = AByteCount / 2;
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian && units > 0 && FValue.size() == units && !FAnsiValue &&
        FValue.isDetached() && FValue.capacity() <= 2 * units + 16) {
      FIdent = AIdent;
      CopyShort(const_cast<QChar*>(FValue.constData()), AText, size_t(units) * sizeof(QChar));
      NoteWatchedChange();
      return;
    }
    LoadUnicodeApart(AIdent, AText, AByteCount);
  }
  // The raw 8-bit bytes when the text was read from an 8-bit stream form.
  const QByteArray& AnsiValue() const { return FAnsiValue ? *FAnsiValue : NoAnsiValue; }
  void SetAnsiValue(const QByteArray& V);
  // Adds "Value" (the name the JSON export uses for string items).
  void GetJSONExportPropertyNames(QStringList& AList) const;

 private:
  QString FValue;
  // Held only once there are bytes: most texts come from the UTF-16 form.
  std::unique_ptr<QByteArray> FAnsiValue;
  static const QByteArray NoAnsiValue;
  void LoadUnicodeApart(quint8 AIdent, const char* AText, qint32 AByteCount);
  // Most texts are short: up to 32 bytes are copied by two moves of a fixed width that
  // overlap, without the library's call.
  [[gnu::always_inline]] static void CopyShort(void* ATo, const void* AFrom, size_t ABytes) {
    auto* to = static_cast<char*>(ATo);
    const auto* from = static_cast<const char*>(AFrom);
    auto two = [&]<size_t W>() __attribute__((always_inline)) {
      char head[W], tail[W];
      std::memcpy(head, from, W);
      std::memcpy(tail, from + ABytes - W, W);
      std::memcpy(to, head, W);
      std::memcpy(to + ABytes - W, tail, W);
    };
    if (ABytes > 32)
      std::memcpy(to, from, ABytes);
    else if (ABytes >= 16)
      two.template operator()<16>();
    else if (ABytes >= 8)
      two.template operator()<8>();
    else if (ABytes >= 4)
      two.template operator()<4>();
    else
      two.template operator()<2>();
  }
};

class TV_PropertyMemo : public TV_Property {
  VARDOK_PROPERTY_CLASS(TV_PropertyMemo)
  const QString& Value() const { return FValue; }
  void SetValue(const QString& V) {
    FValue = V;
    NoteWatchedChange();
  }

 private:
  QString FValue;
};

// Raw data; owns its stream. Reads as the 8-bit value 0 and ignores variant writes.
// A stream handed over or read is a change for watchers; bytes written into the held
// stream through Data() are not.
class TV_PropertyStream : public TV_Property {
  VARDOK_PROPERTY_CLASS(TV_PropertyStream)
  TV_PropertyStream();
  ~TV_PropertyStream() override;
  TVardokStream* Data() const { return FData.get(); }
  // Takes ownership of AData (none for nil); the stream held before is freed.
  void SetData(std::unique_ptr<TVardokStream> AData);
  // Gives up the held stream without freeing it (the caller owns it from then on).
  TVardokStream* ReleaseData() { return FData.release(); }
  // Holds a copy of the whole content of AStream when it exists and is not
  // empty, else nothing; the stream held before is freed.
  void AssignStreamData(const TVardokStream* AStream);
  // The held bytes (empty when there is no stream).
  QByteArray Bytes() const;
  // Holds the bytes as a new stream (none for no bytes).
  void SetBytes(const QByteArray& ABytes);

 private:
  std::unique_ptr<TVardokStream> FData;
};
