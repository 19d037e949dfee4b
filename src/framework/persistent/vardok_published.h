#pragma once
// Published properties: the named, typed read accessors of a model class that the
// JSON export presents (a class names the ones it exports in
// GetJSONExportPropertyNames).
//
// Each class registers its own published properties once, in one source file;
// the list of a class is its own properties in registration order, then those of
// its ancestors. A property without a getter exists but cannot be read.
//
//   VARDOK_PUBLISHED_PROPERTIES(TVClass_Font,
//       VPublished("Name", &TVClass_Font::Name),
//       VPublished("Height", &TVClass_Font::Height),
//       VPublished("Created", &TVClass_Font::Created, vpkDateTime),
//       VPublished("Items", &TVClass_Font::Items))   // a TV_Vardok descendant
//
// The kind follows from the getter's result type: bool, QString, QChar, integers
// (up to 32 bits, or 64), enumerations (by ordinal), floating point, and pointers
// to model objects. Date-time and time values are doubles: give the kind.
// Registration runs before main; afterwards the tables are only read.

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "framework/persistent/vardok_class_info.h"
#include "framework/persistent/vardok_variant.h"

class TV_Vardok;

enum TVardokPublishedKind : quint8 {
  vpkInteger,      // integers of 8 to 32 bits
  vpkInt64,        // 64-bit integers, signed or unsigned
  vpkChar,         // one character
  vpkString,       // text
  vpkBoolean,
  vpkEnumeration,  // any other enumeration: its ordinal
  vpkFloat,
  vpkDateTime,     // days since 1899-12-30, time of day as fraction
  vpkTime,         // fraction of a day
  vpkClass,        // an object reference
  vpkOther,        // sets, records, variants and the like: never exported
};

struct TVardokPublishedProperty {
  QString Name;
  TVardokPublishedKind Kind = vpkOther;
  // The value of the scalar kinds; empty when the property cannot be read.
  std::function<TVardokVariant(const TV_Vardok&)> GetValue;
  // The object of a class-typed property (nil when there is none or it is no
  // model object); empty when the property cannot be read.
  std::function<TV_Vardok*(const TV_Vardok&)> GetObject;

  bool IsReadable() const { return Kind == vpkClass ? bool(GetObject) : bool(GetValue); }
};

// Enters the class's own published properties (once per class; a second call
// for the same class replaces the first).
void RegisterPublishedProperties(TV_VardokClass AClass,
                                 std::vector<TVardokPublishedProperty> AProperties);
// The class's own properties, then its ancestors', in that order.
std::vector<const TVardokPublishedProperty*> GetPublishedProperties(TV_VardokClass AClass);

namespace vardok_detail {

template <class T>
using TPlain = std::remove_cv_t<std::remove_reference_t<T>>;

template <class T>
constexpr TVardokPublishedKind PublishedKindOf() {
  using P = TPlain<T>;
  if constexpr (std::is_same_v<P, bool>) return vpkBoolean;
  else if constexpr (std::is_same_v<P, QString>) return vpkString;
  else if constexpr (std::is_same_v<P, QChar>) return vpkChar;
  else if constexpr (std::is_enum_v<P>) return vpkEnumeration;
  else if constexpr (std::is_integral_v<P>) return sizeof(P) <= 4 ? vpkInteger : vpkInt64;
  else if constexpr (std::is_floating_point_v<P>) return vpkFloat;
  else if constexpr (std::is_pointer_v<P> &&
                     std::is_base_of_v<TV_Vardok, std::remove_cv_t<std::remove_pointer_t<P>>>)
    return vpkClass;
  else return vpkOther;
}

template <class T>
TVardokVariant PublishedToVariant(const T& v) {
  using P = TPlain<T>;
  if constexpr (std::is_same_v<P, bool>) return TVardokVariant(v);
  else if constexpr (std::is_same_v<P, QString>) return TVardokVariant(v);
  else if constexpr (std::is_same_v<P, QChar>) return TVardokVariant(QString(v));
  else if constexpr (std::is_enum_v<P>) return TVardokVariant(static_cast<qint64>(v));
  else if constexpr (std::is_integral_v<P> && std::is_signed_v<P>)
    return sizeof(P) <= 4 ? TVardokVariant(static_cast<qint32>(v))
                          : TVardokVariant(static_cast<qint64>(v));
  else if constexpr (std::is_integral_v<P>)
    return sizeof(P) <= 4 ? TVardokVariant(static_cast<quint32>(v))
                          : TVardokVariant(static_cast<quint64>(v));
  else if constexpr (std::is_floating_point_v<P>) return TVardokVariant(static_cast<double>(v));
  else return TVardokVariant();
}

struct TPublishedRegistration {
  TPublishedRegistration(TV_VardokClass AClass,
                         std::initializer_list<TVardokPublishedProperty> AProperties) {
    RegisterPublishedProperties(AClass, std::vector<TVardokPublishedProperty>(AProperties));
  }
};

}  // namespace vardok_detail

// A published property read through a const member function of class C. AKind
// overrides the kind taken from the result type (vpkDateTime, vpkTime).
template <class C, class R>
TVardokPublishedProperty VPublished(const char* AName, R (C::*AGetter)() const,
                                    TVardokPublishedKind AKind =
                                        vardok_detail::PublishedKindOf<R>()) {
  TVardokPublishedProperty p;
  p.Name = QString::fromLatin1(AName);
  p.Kind = AKind;
  if constexpr (vardok_detail::PublishedKindOf<R>() == vpkClass) {
    p.GetObject = [AGetter](const TV_Vardok& o) -> TV_Vardok* {
      const C* c = dynamic_cast<const C*>(&o);
      return c ? const_cast<TV_Vardok*>(static_cast<const TV_Vardok*>((c->*AGetter)()))
               : nullptr;
    };
  } else if constexpr (vardok_detail::PublishedKindOf<R>() != vpkOther) {
    p.GetValue = [AGetter](const TV_Vardok& o) -> TVardokVariant {
      const C* c = dynamic_cast<const C*>(&o);
      return c ? vardok_detail::PublishedToVariant((c->*AGetter)()) : TVardokVariant();
    };
  }
  return p;
}

// A published property that exists but cannot be read (a write-only property).
inline TVardokPublishedProperty VPublishedWriteOnly(const char* AName, TVardokPublishedKind AKind) {
  TVardokPublishedProperty p;
  p.Name = QString::fromLatin1(AName);
  p.Kind = AKind;
  return p;
}

#define VARDOK_PUBLISHED_PROPERTIES(Name, ...)                                   \
  namespace {                                                                   \
  const vardok_detail::TPublishedRegistration Name##_VardokPublishedRegistration( \
      &Name::ClassInfo, {__VA_ARGS__});                                         \
  }
